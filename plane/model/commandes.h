#pragma once
// Command objects: what running them does, their repetition timers on the figure's drawing
// window, and the commands bound to keys.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plane/model/figures.h"
#include "plane/model/renumerotation.h"

namespace vr {

// Runs one command object by its code; any other object does nothing.
void executeObjetCommande(TfigureVarenda& figure, int objet);

// The command objects bound to the key (compared as bytes), in increasing object order; the
// count goes to nbCommandesTouche.
std::vector<std::uint8_t> commandesDeTouche(TfigureVarenda& figure, std::uint8_t touche);
// Whether every one of the command objects changes the view alone (base/genrescommandes.h).
bool commandesDeVueSeule(const TfigureVarenda& figure, const std::vector<std::uint8_t>& objets);
// Runs every command object bound to the key, the figure marked modified unless every one changes
// the view alone; false when none is (or a hosted figure's host takes the key back for a table of
// values), and then the figure is not marked.
bool executeCommandesDeTouche(TfigureVarenda& figure, std::uint8_t touche);
// The last command object of that name (first 10 characters) run; false when there is none.
bool executeCommandeNommee(TfigureVarenda& figure, std::string_view nom);

// Starts the repetition when its timer is not set, stops it otherwise.
void basculeRepetition(TfigureVarenda& figure, int objet);
// One tick of timer n: true when n is a repetition, whose list then ran once.
bool avanceRepetition(TfigureVarenda& figure, std::uint32_t identifiant);
// Stops the time object and every repetition.
void arreteMinuteries(TfigureVarenda& figure);
// Stops every running repetition, the time object going on: what must happen before the figure
// is rebuilt, so that no timer id names another object.
void arreteRepetitions(TfigureVarenda& figure);
bool testeRepetitionsActives(const TfigureVarenda& figure);
// Objects have taken the new numbers: a running repetition's timer follows it to its new number
// (its counter and list move with it), and the lists of commands being run (a key's, a
// repetition's tick) follow, so that their next commands are still the ones they named.
void numerosCommandesChanges(TfigureVarenda& figure, const TnouveauxNumeros& nouveaux);

// The first name from the given one, its trailing number counting up (a name with none gets 1),
// that no object takes (as "vec(" name ")" for a vector); empty when the name rules refuse it
// for the category. Names already chosen count as taken.
std::string nomLibreSuivant(const TfigureVarenda& figure, std::string_view nom, TcategorieObjet categorie,
                            const std::vector<std::string>& dejaChoisis = {});

// The runners, each named by its code's catalogue row.
void executeCreationIterative(TfigureVarenda& figure, int objet);
void executeDessinEnBloc(TfigureVarenda& figure, int objet);
void executeDessinParEtapes(TfigureVarenda& figure, int objet);
void executeTrace(TfigureVarenda& figure, int objet);
void executeTraceALaDemande(TfigureVarenda& figure, int objet);
void executeSortieModeTrace(TfigureVarenda& figure, int objet);
void executeAffectationsDirectes(TfigureVarenda& figure, int objet);
void executePositionsMemorisees(TfigureVarenda& figure, int objet);
void executeAffectationsAleatoires(TfigureVarenda& figure, int objet);
void executeSelectionPilotage(TfigureVarenda& figure, int objet);
void executeZoomSurPoint(TfigureVarenda& figure, int objet);
// Shows the table of values in its window.
void executeTableauValeurs(TfigureVarenda& figure, int objet);

}  // namespace vr
