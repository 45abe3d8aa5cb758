#pragma once
// Command objects of a space figure: what running them does, the commands bound to a key, and
// the repetition timers on the window the figure draws in (id the repetition's object number).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "space/foundation/figure.h"

namespace kr {

// The timer of the time object; a repetition's timer is its object number.
constexpr std::uint32_t minuterieTemps = 271;

// What the commands ask of the drawing, the figure text and the windows, built above the
// model; they fill these when they load. An empty hook does nothing (an empty
// parametresObjetLibre takes the value as the parameters).
struct CrochetsCommandes {
    void (*preDessineObjet)(TfigureKorimble& f, int objet) = nullptr;
    void (*calculeDessinObjet)(TfigureKorimble& f, int objet) = nullptr;
    void (*prepareSolidesCachants)(TfigureKorimble& f) = nullptr;
    void (*calculeDessinFigure)(TfigureKorimble& f) = nullptr;
    void (*redessineFigure)(TfigureKorimble& f) = nullptr;
    // The trace selection becomes the object's antecedents.
    void (*ensembleDesAntecedents)(TfigureKorimble& f, int objet) = nullptr;
    void (*demarreModeTrace)(TfigureKorimble& f) = nullptr;
    void (*demarreTraceALaDemande)(TfigureKorimble& f) = nullptr;
    void (*arreteModesTrace)(TfigureKorimble& f) = nullptr;
    void (*fixeVueEtMemorise)(TfigureKorimble& f, double vertical, double horizontal, double frontal) = nullptr;
    void (*tourneVuePasAPas)(TfigureKorimble& f, std::uint8_t etapes, double dx, double dy, double dz) = nullptr;
    void (*memoriseVue)(TfigureKorimble& f) = nullptr;
    bool (*tourneVueAutourAxeEcran)(TfigureKorimble& f, double a1, double a2, double a3, double angle) = nullptr;
    bool (*tourneVueEtMemorise)(TfigureKorimble& f, double ax, double ay, double az, double angle) = nullptr;
    bool (*tourneVueEtRedessine)(TfigureKorimble& f, double ax, double ay, double az, double angle) = nullptr;
    // The free objects of the set take their placing reals from the list (at most 40 values).
    bool (*placeObjetsLibres)(TfigureKorimble& f, const TensembleObjets& ensemble, std::span<const double> valeurs,
                              bool redessine) = nullptr;
    void (*recalculeEtRedessineDependants)(TfigureKorimble& f, TensembleObjets ensemble) = nullptr;
    // The free parameters a value (a point's three coordinates, a number's value in [0]) gives
    // the free object; false when it cannot take that position.
    bool (*parametresObjetLibre)(TfigureKorimble& f, int objet, const std::array<double, 3>& valeur,
                                 std::array<double, 3>& parametres) = nullptr;
    // The timer messages waiting for the figure's window dropped.
    void (*retireMessagesEnAttente)(TfigureKorimble& f) = nullptr;
    // The object made the keyboard-piloted one (an invalid one refused).
    void (*choisitObjetPilote)(TfigureKorimble& f, int objet) = nullptr;
    void (*signaleMouvementPilote)(TfigureKorimble& f, int raison) = nullptr;
    void (*afficheTableauDeValeurs)(std::int32_t numeroFigure, int objet) = nullptr;
    // The figure's objects renumbered (0 for one gone): the tool windows follow them.
    void (*renumeroteObjets)(const TfigureKorimble& figure, const std::array<std::uint8_t, 256>& nouveaux) = nullptr;
};
CrochetsCommandes& crochetsCommandes();

// Runs one command object by its construction code; any other code does nothing.
void executeObjetCommande(TfigureKorimble& figure, int objet);
// The command objects bound to the key, in increasing number.
std::vector<std::uint8_t> commandesDeTouche(const TfigureKorimble& figure, std::uint8_t touche);
// Whether every one of the command objects changes the view alone (base/genrescommandes.h).
bool commandesDeVueSeule(const TfigureKorimble& figure, const std::vector<std::uint8_t>& objets);
// Runs every command object bound to the key, the figure marked modified unless every one changes
// the view alone; false, the figure not marked, when none is.
bool executeCommandesDeTouche(TfigureKorimble& figure, std::uint8_t touche);

// Starts the repetition's timer when it is stopped, stops it when it runs.
void basculeRepetition(TfigureKorimble& figure, int objet);
// One tick of timer t: true when object t is a running repetition, whose list then ran once.
bool avanceRepetition(TfigureKorimble& figure, std::uint32_t t);
bool repetitionEnCours(const TfigureKorimble& figure);
// Stops the time object's timer and every repetition.
void arreteMinuteries(TfigureKorimble& figure);
// Stops every running repetition; the time object's timer goes on.
void arreteRepetitions(TfigureKorimble& figure);

// A running repetition's timer follows its object to its new number (same period and counter);
// the timer of one that is gone is killed. Called by the one renumbering routine.
void numerosRepetitionsChanges(TfigureKorimble& figure, const std::array<std::uint8_t, 256>& nouveaux);

// The name from the given one, its trailing number counting up ("1" appended when it has none),
// that no object bears (as "vec(" name ")" for a vector) and the name rules accept, and that is
// not among those already chosen; empty when none of at most 10 characters is.
std::string nomLibreSuivant(const TfigureKorimble& figure, bool vecteur, std::string_view nom,
                            TcategorieObjet categorie, const std::vector<std::string>& dejaChoisis = {});
// Builds the next step of an iterated construction (code 61): copies of the objects to
// reproduce, the replaced objects replaced by their replacements, then the command moved on.
void creeParIteration(TfigureKorimble& figure, int objet);

// The free-parameter count a direct assignment gives a free object of that code.
int nombreParametresLibres(std::uint8_t code);

}  // namespace kr
