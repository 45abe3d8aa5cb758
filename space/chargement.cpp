// Load and unload of the space library's units, in the order they depend on each other: each
// unit loads after the units it uses and unloads before them. A unit takes one line of the
// table. The unload routine runs after the library's static destructors: what it frees or
// touches is plain load-time state (base/etatcharge.h) or never destroyed.
#include <array>
#include <iterator>

#include "base/etat.h"
#include "base/textesbase.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/modeles.h"
#include "space/foundation/phrases.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/nombres.h"
#include "space/model/constructions/points.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/annulation.h"
#include "space/model/formules.h"
#include "space/model/commandes.h"
#include "space/model/commandedialogue.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/cadrage.h"
#include "space/solids/calculssolides.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/mouvement.h"
#include "space/solids/tracesecran.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/solids/sortieimage.h"
#include "space/solids/traces.h"
#include "space/solids/vues.h"
#include "space/text/argumentscommande.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"
#include "space/properties/phrasestest.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/editeur.h"
#include "space/ui/fenetremere.h"
#include "space/ui/installation.h"
#include "platform/types.h"

namespace {

// Base's own texts come from the space tables.
void donnePhrasesABase() { base::phraseDeNumeroBase = kr::phraseDeNumero; }

// The command objects draw, trace and turn the view through the solids; the figure's release
// stops their timers.
void installeCrochetsCommandes() {
    kr::CrochetsCommandes& c = kr::crochetsCommandes();
    c.preDessineObjet = kr::preDessineObjet;
    c.calculeDessinObjet = kr::calculeDessinObjet;
    c.prepareSolidesCachants = kr::prepareSolidesCachants;
    c.calculeDessinFigure = kr::calculeDessinFigure;
    c.redessineFigure = kr::redessineFigure;
    c.ensembleDesAntecedents = kr::ensembleDesAntecedents;
    c.demarreModeTrace = kr::demarreModeTrace;
    c.demarreTraceALaDemande = kr::demarreTraceALaDemande;
    c.arreteModesTrace = kr::arreteModesTrace;
    c.fixeVueEtMemorise = kr::fixeVueEtMemorise;
    c.tourneVuePasAPas = kr::tourneVuePasAPas;
    c.memoriseVue = kr::memoriseVue;
    c.tourneVueAutourAxeEcran = kr::tourneVueAutourAxeEcran;
    c.tourneVueEtMemorise = kr::tourneVueEtMemorise;
    c.tourneVueEtRedessine = kr::tourneVueEtRedessine;
    c.placeObjetsLibres = kr::placeObjetsLibres;
    c.recalculeEtRedessineDependants = kr::recalculeEtRedessineDependants;
    // The text's reader of free parameters: a value it refuses leaves the command undone.
    c.parametresObjetLibre = [](kr::TfigureKorimble& f, int objet, const std::array<double, 3>& valeur,
                                std::array<double, 3>& parametres) {
        std::uint16_t erreur = 0;
        kr::parametresObjetLibre(f, objet, parametres[0], valeur[0], valeur[1], valeur[2], parametres[1],
                                 parametres[2], erreur);
        return erreur == 0;
    };
    c.retireMessagesEnAttente = [](kr::TfigureKorimble& f) { kr::retireMessagesEnAttente(f, plat::WM_TIMER); };
    kr::crochetsFigure().arreteMinuteries = kr::arreteMinuteries;
}

// The dialog commands measure, fill and restrict the picture through the solids.
void installeCrochetsDialogue() {
    kr::CrochetsDialogue& c = kr::crochetsDialogue();
    c.calculeRectangleImage = kr::calculeRectangleImage;
    c.remplitBitmapImpressionCopie = kr::remplitBitmapImpressionFigure;
    c.restreintDessinsAuPlanIsole = kr::restreintDessinsAuPlanIsole;
}

struct UniteEspace {
    void (*charge)();
    void (*decharge)();
};

constexpr UniteEspace unites[] = {
    // Unloaded last, once nothing can ask for them again.
    {nullptr, [] { kr::libereFenetreMereKR(), kr::libereArbreEditeur(); }},
    {base::initialiseUnitesBase, nullptr},
    {donnePhrasesABase, nullptr},
    {kr::initialiseModeles, kr::libereModeles},
    {kr::videTableFigures, nullptr},
    {kr::initialiseFormules, nullptr},
    {kr::videCrochetsFigure, kr::videCrochetsFigure},
    {[] { kr::crochetsFigure().libereAnnulations = kr::oublieAnnulations; }, nullptr},
    {kr::initialiseMoteur, nullptr},
    // The families of constructions register their computations after the catalogue.
    {nullptr, kr::oublieCalculs},
    {kr::enregistreCalculsConstructions, nullptr},
    {kr::enregistrePreDessins, nullptr},
    {kr::enregistreTraces, nullptr},
    {[] { kr::enregistreBlocDessin(), kr::crochetsFigure().reconstruitDessinFigure = kr::reconstruitDessinFigure; }, nullptr},
    {kr::installeCrochetsNoms, nullptr},
    {kr::installeCrochetsArguments, nullptr},
    {[] { kr::installePrototypes(), kr::crochetsFigure().evalueCouleurVariable = kr::evalueCouleurVariable; }, nullptr},
    {kr::enregistreVues, nullptr},
    {installeCrochetsCommandes, [] { kr::crochetsCommandes() = {}; }},
    {installeCrochetsDialogue, [] { kr::crochetsDialogue() = {}; }},
    {kr::installeCrochetsParametresLibres, nullptr},
    {kr::installeCrochetsDefinitions, nullptr},
    {kr::installeCrochetsEcriture, nullptr},
    {kr::installeCrochetsLecture, nullptr},
    {kr::installeVerification, nullptr},
    {kr::installeInterfaceEspace, nullptr},
    {nullptr, kr::libereFenetresFigures},
    // The mother window goes first: its timers and its handle in the shared table with it.
    {nullptr, kr::detruitFenetreMereKR},
};

__attribute__((constructor)) void chargeKorimble() {
    for (const UniteEspace& u : unites)
        if (u.charge) u.charge();
}

__attribute__((destructor)) void dechargeKorimble() {
    for (auto u = std::rbegin(unites); u != std::rend(unites); ++u)
        if (u->decharge) u->decharge();
}

}  // namespace
