/*
 * Carries out the sentences of a figure's text that act on it instead of describing it: traces,
 * commands, time, renaming, assignments, showing, hiding and deleting. gestionnaireAction picks a
 * handler from the sentence number, and the handler reads its parameters from the analysed
 * sentence and reports failure through its erreur field. Work that belongs to the display goes
 * through hooks, which may be unset. The flag executionLigneALigne decides the rest: while a whole
 * text is read, start sentences are put off with a special result and the other actions are passed
 * over.
 */
#include "plane/text/actions.h"

#include <string>
#include <vector>

#include "base/commandesphrase.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/commandes.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/text/lecture.h"
#include "plane/text/listes.h"
#include "plane/text/outilsphrases.h"
#include "plane/text/phrasesfigure.h"
#include "plane/text/reglagesfigure.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vr {

// The one set of hooks for the actions. Handlers test the hook they need before calling it, so an
// unset one gives an error on the sentence and not a crash.
CrochetsActions crochetsActions;

namespace {

// A double, since it is compared with the computed value before that becomes an int.
constexpr double repetitionsMax = 32000;

// A start sentence waits for the figure's window while a whole text is read.
bool differe(TphraseAnalysee& a) {
    // Returning true means "stop here". The result put in erreur then is no failure: it tells the
    // reader of the text to run the sentence later.
    if (executionLigneALigne) return false;
    a.erreur = resultatDemarrage;
    return true;
}

// The action the hook carries out, or 602 when nothing does.
template <class Crochet>
bool disponible(TphraseAnalysee& a, Crochet crochet) {
    if (crochet) return true;
    echoue(a, erreurLigneNonExecutable);
    return false;
}

// For hooks whose absence is no error: without a display there is simply nothing to redraw or
// start.
void appelle(void (*crochet)(TfigureVarenda&), TfigureVarenda& f) {
    if (crochet) crochet(f);
}

// The menus are refreshed after the mode has changed, so that they show the new state.
void traces(TfigureVarenda& f, void (*demarre)(TfigureVarenda&)) {
    appelle(demarre, f);
    metAJourMenus(f);
}

// 2234 and 2235.
void demarreTraces(TfigureVarenda& f, TphraseAnalysee& a) {
    // The wait is tested first, so a start sentence in a text is put off whatever the current
    // mode. Once run, it does nothing if either trace mode is already on.
    if (differe(a) || f.modeTrace || f.modeTraceALaDemande) return;
    traces(f, a.numeroPhrase == phraseDemarreTrace ? crochetsRendu.demarreModeTrace
                                                   : crochetsRendu.demarreTraceALaDemande);
}

// The number of runs of the command sentences: a whole number from 1 to 32000.
bool nombreDeFois(const TfigureVarenda& f, TphraseAnalysee& a, int& n) {
    double v = 0;
    if (!valeur(f, a, a.parametre(1), v)) return false;
    // The range is checked on the double, because converting one that does not fit in an int is
    // undefined. 1 and 32000 pass; 0, 2.5 and 32001 are refused, with the text of the parameter
    // kept for the message.
    if (!entier(v) || v < 1 || v > repetitionsMax) {
        nomErreur1.affecte(a.parametre(1));
        echoue(a, erreurDonneeIncorrecte);
        return false;
    }
    n = static_cast<int>(v);
    return true;
}

// The plane's command objects, run through the hooks of its display.
struct CommandesPlan {
    using Figure = TfigureVarenda;
    // The vr:: is needed: inside this struct the bare name would find the member itself and call
    // it without end.
    static std::vector<std::uint8_t> commandesDeTouche(Figure& f, std::uint8_t touche) { return vr::commandesDeTouche(f, touche); }
    static bool commandesDeVueSeule(const Figure& f, const std::vector<std::uint8_t>& objets) {
        return vr::commandesDeVueSeule(f, objets);
    }
    static std::string nomObjet(const Figure& f, int objet) { return vr::nomObjet(f, objet); }
    // Only objects of the command category are found, so a point with the same name is not taken
    // for a command.
    static int chercheCommande(const Figure& f, std::string_view nom) { return chercheObjetDeCategorie(f, nom, categorieCommande); }
    // The hook is called unchecked here and in the next function. commandes tests the one it will
    // use before it starts the run.
    static void executeCommandesDeTouche(Figure& f, std::uint8_t touche) { crochetsActions.executeCommandesDeTouche(f, touche); }
    static void executeObjetCommande(Figure& f, int objet) { crochetsActions.executeObjetCommande(f, objet); }
};

// 2236, 2237, 2267 and 2268: the command objects of a key, or those of a list in list order,
// run n times. The arguments are checked even when the sentence waits for the start-up text.
void commandes(TfigureVarenda& f, TphraseAnalysee& a) {
    const std::uint16_t p = a.numeroPhrase;
    const bool demarrage = p == phraseDemarreCommandesTouche || p == phraseDemarreCommandes;
    const bool parTouche = p == phraseDemarreCommandesTouche || p == phraseExecuteCommandesTouche;
    // An execute sentence met in a whole text is dropped in silence, before its arguments are
    // looked at.
    if (!demarrage && !executionLigneALigne) return;
    int n = 0;
    if (!nombreDeFois(f, a, n)) return;
    std::uint8_t touche = 0, nombre = 0;
    TlisteObjets liste{};
    std::uint16_t e = 0;
    if (parTouche) analyseTouche(a.parametre(2), touche, e);
    else analyseListeCommandes(f, a.parametre(2), a.niveauAcces, nombre, liste, e);
    // The order matters: a bad key or list is reported at once, and only a correct start sentence
    // is put off.
    if (echec(a, e) || (demarrage && differe(a))) return;
    const CrochetsActions& c = crochetsActions;
    if (!disponible(a, parTouche ? c.executeCommandesDeTouche != nullptr : c.executeObjetCommande != nullptr)) return;
    // The list is a fixed array, so only its first nombre entries are passed on. For a key nombre
    // is 0 and the list is empty.
    base::executeCommandesPhrase<CommandesPlan>(f, parTouche, touche, std::span(liste).first(nombre), n, a.vueSeule);
}

// 2238 and 2255: the time object starts on the window the figure draws into.
void tempsActif(TfigureVarenda& f, TphraseAnalysee& a) {
    // A start sentence waits for the window, while the plain one is ignored in a whole text. Both
    // then share the code below.
    if (a.numeroPhrase == phraseDemarreTemps ? differe(a) : !executionLigneALigne) return;
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    // The timer belongs to a window, so nothing starts without one. A clock already running is not
    // started twice.
    if (f.tempsActif || fenetre == 0) return;
    plat::setTimer(fenetre, minuterieTemps, f.periodeTemps);
    f.tempsActif = 1;
    metAJourMenus(f);
}

void demarreCommentaire(TfigureVarenda& f, TphraseAnalysee& a) {
    if (differe(a)) return;
    if (crochetsDialogues.afficheCommentaire) crochetsDialogues.afficheCommentaire(f.numeroFigure);
}

// The action sentences below are passed over while a whole text is read.
using Action = void (*)(TfigureVarenda& figure, TphraseAnalysee& phrase);

// The handler is a template argument, so that each wrapped action is still a plain function whose
// address gestionnaireAction can return.
template <Action A>
void action(TfigureVarenda& f, TphraseAnalysee& a) {
    if (executionLigneALigne) A(f, a);
}

// 2244 and 2245: flags cleared on the user objects the text names.
template <std::uint16_t Masque>
void enleveMarque(TfigureVarenda& f, TphraseAnalysee& a) {
    // The loop starts after the predefined objects, so their flags stay as they are even if the
    // text names them.
    const TensembleObjets e = ensembleObjetsDeNoms(f, a.parametre(1));
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (e.contient(static_cast<unsigned>(k))) fixeMarqueObjet(objetNumero(f, k), Masque, false);
}

void renomme(TfigureVarenda& f, TphraseAnalysee& a) {
    if (!disponible(a, crochetsActions.renommeObjetAvecSauvegarde)) return;
    // The hook takes both names in one text, so A renamed to B is passed as "A;B". Its result
    // replaces the sentence's error directly.
    a.erreur = crochetsActions.renommeObjetAvecSauvegarde(f, a.niveauAcces, a.parametre(1) + ";" + a.parametre(2));
}

// 2247 to 2249: the assignment reports its own result through the sentence.
void affecte(TfigureVarenda& f, TphraseAnalysee& a) {
    // Stays 0 unless a hook reports an error, and is handed to the sentence once at the end,
    // whichever case ran.
    std::uint16_t r = 0;
    switch (a.numeroPhrase) {
        case phraseAffecteVariable:
            if (!disponible(a, crochetsActions.affecteVariable)) return;
            crochetsActions.affecteVariable(f, a.parametre(1), a.parametre(2), r, a.redessiner, a.niveauAcces);
            break;
        case phraseAffectePoint:
            if (!disponible(a, crochetsActions.affectePointSurPoint)) return;
            crochetsActions.affectePointSurPoint(f, a.parametre(1), a.parametre(2), r, a.redessiner, a.niveauAcces);
            break;
        // Only the three assignment sentences are sent here, so what remains is the point placed
        // by coordinates: name and coordinates come in four parameters.
        default:
            if (!disponible(a, crochetsActions.affectePointParCoordonnees)) return;
            crochetsActions.affectePointParCoordonnees(f, a.parametre(1), a.parametre(2), a.parametre(3),
                                                       a.parametre(4), r, a.redessiner, a.niveauAcces);
            break;
    }
    echec(a, r);
}

void historique(TfigureVarenda& f, TphraseAnalysee&) {
    // Goes through the window's own menu command. Without a window the sentence has no effect.
    if (const plat::Hwnd fenetre = fenetreDessinFigure(f)) plat::send(fenetre, plat::WM_COMMAND, commandeHistorique);
}

void sortTraces(TfigureVarenda& f, TphraseAnalysee&) {
    // One hook stops both modes, and is called only if one of them is on.
    if (f.modeTrace || f.modeTraceALaDemande) traces(f, crochetsRendu.arreteModesTrace);
}

void modeTrace(TfigureVarenda& f, TphraseAnalysee& a) {
    // Unlike the start sentences, this one calls the hook even when a trace mode is already on.
    traces(f, a.numeroPhrase == phraseModeTrace ? crochetsRendu.demarreModeTrace
                                                : crochetsRendu.demarreTraceALaDemande);
}

void tempsInactif(TfigureVarenda& f, TphraseAnalysee&) {
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    // The reverse of tempsActif: the timer is killed on the same window before the flag is
    // cleared, and nothing is done if no clock runs.
    if (!f.tempsActif || fenetre == 0) return;
    plat::killTimer(fenetre, minuterieTemps);
    f.tempsActif = 0;
    metAJourMenus(f);
}

void cadrageAutorise(TfigureVarenda& f, TphraseAnalysee&) { f.cadrageInterdit = 0; }

void nomsPointsAffiches(TfigureVarenda& f, TphraseAnalysee&) {
    // Left early when the names already show, which spares a menu refresh.
    if (f.nomsPointsAffiches) return;
    f.nomsPointsAffiches = 1;
    metAJourMenus(f);
}

// 2259 and 2260: the hidden objects of the list shown, or the drawn ones hidden; curves shown
// again are computed, since a hidden curve is not.
void montreOuCache(TfigureVarenda& f, TphraseAnalysee& a) {
    const bool montre = a.numeroPhrase == phraseDessiner;
    std::uint8_t nombre = 0;
    TlisteObjets liste{};
    std::uint16_t e = 0;
    analyseListeObjetsDessinables(f, a.parametre(1), a.niveauAcces, nombre, liste, e);
    if (echec(a, e)) return;
    TensembleObjets changes{};
    for (int i = 0; i < nombre; ++i) {
        const std::uint8_t k = liste[static_cast<std::size_t>(i)];
        TdescripteurObjet& o = objetNumero(f, k);
        // An object already in the wanted state is skipped, so it is neither recomputed nor
        // redrawn. One listed twice is changed on its first turn only.
        if (objetDessine(o.styleObjet) == montre) continue;
        // The style changes before the recalculation below: while the curve still counts as hidden
        // it would not be computed.
        appliqueStyle(o.styleObjet, montre ? commandeStyleMontrer : commandeStyleCacher);
        if (montre && o.categorie == categorieCourbe) recalculeObjet(f, k);
        changes.ajoute(k);
    }
    // The styles are changed by now. Only the drawing is left out when the sentence asks for none
    // or nothing changed.
    if (!a.redessiner || changes.estVide()) return;
    // Goes through the objects by number and not in list order, computing each changed drawing
    // once before the single redraw at the end.
    for (int k = objetRoxy; k <= f.nbObjets; ++k)
        if (changes.contient(static_cast<unsigned>(k)) && crochetsRendu.calculeDessinObjet)
            crochetsRendu.calculeDessinObjet(f, k);
    appelle(crochetsRendu.redessineFigure, f);
}

void autoriseOptions(TfigureVarenda& f, TphraseAnalysee& a) { appliqueOptionsMenu(f, a, true); }

void importationInactive(TfigureVarenda& f, TphraseAnalysee&) {
    if (!f.importationActive) return;
    f.importationActive = 0;
    // The shared variables are released only when importing was on. Run a second time, the
    // sentence stops at the test above.
    libereVariablesPartagees(f.numeroFigure);
    metAJourMenus(f);
}

void exportationAutorisee(TfigureVarenda& f, TphraseAnalysee&) { f.exportationPermise = 1; }

// 2269: the user objects the text names, deleted with what is built on them.
void supprime(TfigureVarenda& f, TphraseAnalysee& a) {
    const TensembleObjets e = ensembleObjetsDeNoms(f, a.parametre(1));
    // Names that match no object leave an empty set, and the sentence then ends without an error,
    // before the hook is even needed.
    if (e.estVide() || !disponible(a, crochetsActions.supprimeEnsembleSansSauvegarde)) return;
    crochetsActions.supprimeEnsembleSansSauvegarde(f, e);
    // The objects after them have changed their numbers: every drawing record is rebuilt.
    if (a.redessiner) appelle(crochetsRendu.reconstruitDessinFigure, f);
}

}  // namespace

// Gives null for a number that is no action sentence, so the caller must test the result.
// Sentences that share a handler are told apart inside it by their number. Those wrapped in action
// are ignored in a whole text, while the unwrapped ones at the top decide for themselves whether
// to wait.
TgestionnairePhrase gestionnaireAction(std::uint16_t numero) {
    switch (numero) {
        case phraseDemarreTrace: case phraseDemarreTraceALaDemande: return demarreTraces;
        case phraseDemarreCommandesTouche: case phraseExecuteCommandesTouche: case phraseDemarreCommandes:
        case phraseExecuteCommandes: return commandes;
        case phraseDemarreTemps: case phraseTempsActif: return tempsActif;
        case phraseDemarreCommentaire: return demarreCommentaire;
        case phraseAutoriseAcces: return action<enleveMarque<marqueAccesInterdit>>;
        case phraseDeproteger: return action<enleveMarque<marqueProtege>>;
        case phraseRenommer: return action<renomme>;
        case phraseAffecteVariable: case phraseAffectePoint: case phraseAffecteCoordonnees: return action<affecte>;
        case phraseHistorique: return action<historique>;
        case phraseSortirTrace: return action<sortTraces>;
        case phraseModeTrace: case phraseModeTraceALaDemande: return action<modeTrace>;
        case phraseTempsInactif: return action<tempsInactif>;
        case phraseCadrageAutorise: return action<cadrageAutorise>;
        case phraseNomsPointsAffiches: return action<nomsPointsAffiches>;
        case phraseDessiner: case phraseGommer: return action<montreOuCache>;
        case phraseAutoriseOptions: return action<autoriseOptions>;
        case phraseImportationInactive: return action<importationInactive>;
        case phraseExportationAutorisee: return action<exportationAutorisee>;
        case phraseSupprimer: return action<supprime>;
        default: return nullptr;
    }
}

}  // namespace vr
