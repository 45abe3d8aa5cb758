#include "space/text/actions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/blocreponse.h"
#include "base/chaines.h"
#include "base/commandesphrase.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/model/fonctionsobjets.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/model/sauvegardefigure.h"
#include "space/model/suppression.h"
#include "space/text/crochetsinterface.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"
#include "space/text/execution.h"
#include "space/text/gestionnaires.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/reglagesfigure.h"

namespace kr {

namespace {

// The error shown (silent under the no-message flag) and left as the sentence's code.
void refuseAction(TphraseAnalysee& a, std::uint16_t e) {
    afficheErreur(e);
    a.erreur = e;
}

// The reader's refusal passed on when it stops the work; reasons below 533 let it go on.
bool actionBloquee(TphraseAnalysee& a, std::uint16_t e) {
    if (!bloque(e)) return false;
    refuseAction(a, e);
    return true;
}

// A start-up sentence waits for the figure's window while the reader defers it.
bool actionDifferee(TphraseAnalysee& a) {
    if (!demarrageDiffere) return false;
    a.erreur = resultatDemarrageDiffere;
    return true;
}

void acMenusAJour(TfigureKorimble& f) {
    if (crochetsFigure().metAJourEtatMenus) crochetsFigure().metAJourEtatMenus(f);
}

void acDessinReconstruit(TfigureKorimble& f) {
    if (crochetsFigure().reconstruitDessinFigure) crochetsFigure().reconstruitDessinFigure(f);
}

void acFigureRedessinee(TfigureKorimble& f) {
    if (crochetsCommandes().redessineFigure) crochetsCommandes().redessineFigure(f);
}

bool acTraceEnCours(const TfigureKorimble& f) { return f.modeTrace || f.modeTraceALaDemande; }

void acTraceDemarree(TfigureKorimble& f, bool aLaDemande) {
    CrochetsCommandes& c = crochetsCommandes();
    if (auto demarre = aLaDemande ? c.demarreTraceALaDemande : c.demarreModeTrace) demarre(f);
    acMenusAJour(f);
}

// 2267 and 2268.
void acDemarreTraces(TfigureKorimble& f, TphraseAnalysee& a) {
    if (actionDifferee(a) || acTraceEnCours(f)) return;
    acTraceDemarree(f, a.numeroPhrase == phraseDemarreTraceALaDemande);
}

// The number of runs: a whole number from 1 to 32000; refused with the sentence's own message.
bool acNombreExecutions(const TfigureKorimble& f, TphraseAnalysee& a, std::uint16_t refus, int& n) {
    std::uint16_t e = 0;
    double v = 0;
    valeurExpression(f, a.parametre(1), a.niveauAcces, e, v);
    if (actionBloquee(a, e)) return false;
    if (e != 0 || !std::isfinite(v) || v != std::floor(v) || v < 1 || v > repetitionsMax) {
        nomErreur1.affecte(a.parametre(1));
        refuseAction(a, refus);
        return false;
    }
    n = static_cast<int>(v);
    return true;
}

// The space's command objects.
struct CommandesEspace {
    using Figure = TfigureKorimble;
    static std::vector<std::uint8_t> commandesDeTouche(Figure& f, std::uint8_t touche) { return kr::commandesDeTouche(f, touche); }
    static bool commandesDeVueSeule(const Figure& f, const std::vector<std::uint8_t>& objets) {
        return kr::commandesDeVueSeule(f, objets);
    }
    static std::string nomObjet(const Figure& f, int objet) { return kr::nomObjet(f, objet); }
    static int chercheCommande(const Figure& f, std::string_view nom) { return chercheObjetDeCategorie(f, nom, categorieCommande); }
    static void executeCommandesDeTouche(Figure& f, std::uint8_t touche) { kr::executeCommandesDeTouche(f, touche); }
    static void executeObjetCommande(Figure& f, int objet) { kr::executeObjetCommande(f, objet); }
};

// 2269, 2270, 2300 and 2301: the commands of a key, or those of a list in list order, run n
// times. The arguments are checked before a start-up sentence waits, so that a faulty one is a
// faulty line of the text that holds it.
void acExecuteCommandes(TfigureKorimble& f, TphraseAnalysee& a) {
    const std::uint16_t p = a.numeroPhrase;
    const bool demarrage = p == phraseDemarreCommandesTouche || p == phraseDemarreCommandes;
    const bool parTouche = p == phraseDemarreCommandesTouche || p == phraseExecuteCommandesTouche;
    int n = 0;
    const std::uint16_t refus = demarrage ? std::uint16_t{erreurDonneeIncorrecteTexte} : std::uint16_t{erreurValeurIncorrecte};
    if (!acNombreExecutions(f, a, refus, n)) return;
    std::uint8_t touche = 0, nombre = 0;
    std::array<std::uint8_t, capaciteObjets> liste{};
    std::uint16_t e = 0;
    if (parTouche) analyseTouche(a.parametre(2), touche, e);
    else analyseListeCommandes(f, a.parametre(2), a.niveauAcces, nombre, liste, e);
    if (actionBloquee(a, e) || (demarrage && actionDifferee(a))) return;
    base::executeCommandesPhrase<CommandesEspace>(f, parTouche, touche, std::span(liste).first(nombre), n, a.vueSeule);
}

// 2271 and 2288: the time object starts on the figure's own window.
void acTempsActif(TfigureKorimble& f, TphraseAnalysee& a) {
    if (a.numeroPhrase == phraseDemarreTemps ? actionDifferee(a) : demarrageDiffere) return;
    if (f.horlogeEnMarche || f.fenetreFigure == 0) return;
    if (crochetsInterface().demarreMinuterieTemps) crochetsInterface().demarreMinuterieTemps(f);
    f.horlogeEnMarche = 1;
    acMenusAJour(f);
}

void acDemarreCommentaire(TfigureKorimble& f, TphraseAnalysee& a) {
    if (actionDifferee(a)) return;
    if (crochetsInterface().afficheCommentaire) crochetsInterface().afficheCommentaire(f.numeroFigure);
}

// 2276: points of a function by values removed over a domain.
void acSupprimeImages(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    chercheObjetParNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (actionBloquee(a, e)) return;
    if (objet(f, k).codeConstruction != codeFonctionParValeurs) {
        nomErreur1.affecte(a.parametre(1));
        refuseAction(a, erreurPasFonctionParValeurs);
        return;
    }
    f.ensembleDialogue.ajoute(k);  // the objects a host's lines bring up to date
    analyseDomaine(f, objet(f, k).fonctionObjet, a.parametre(2), e);
    actionBloquee(a, e);
}

// 2277 and 2278: flags cleared on the user objects the list names; other names are passed over.
void acEnleveMarques(TfigureKorimble& f, TphraseAnalysee& a) {
    const std::uint16_t masque = a.numeroPhrase == phraseAutoriseAcces
                                     ? std::uint16_t{marqueAccesInterdit}
                                     : static_cast<std::uint16_t>(marqueProtege | marqueProtegeSaufRedefinition);
    const TensembleObjets e = ensembleObjetsNommes(f, a.parametre(1));
    for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k)
        if (e.contient(static_cast<unsigned>(k))) fixeMarqueObjet(objetNumero(f, k), masque, false);
}

// 2279: the renaming reports its own refusal; the figure is then as before.
void acRenomme(TfigureKorimble& f, TphraseAnalysee& a) {
    a.erreur = renommeObjetAvecSauvegarde(f, a.niveauAcces, a.parametre(1) + ";" + a.parametre(2));
    if (a.erreur == 0 && a.redessiner) acDessinReconstruit(f);
}

// 2280 to 2282: the free object placed, and redrawn with the sentence's redraw.
void acAffecte(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint16_t r = 0;
    const std::uint8_t dessin = a.redessiner ? 1 : 0;
    switch (a.numeroPhrase) {
        case phraseAffecteVariable:
            affecteVariable(f, a.parametre(1), a.parametre(2), r, dessin, a.niveauAcces);
            break;
        case phraseAffectePoint:
            affectePointSurPoint(f, a.parametre(1), a.parametre(2), r, dessin, a.niveauAcces);
            break;
        default:
            affectePointParCoordonnees(f, a.parametre(1), a.parametre(5), r, dessin, a.niveauAcces, a.parametre(2),
                                       a.parametre(3), a.parametre(4));
            break;
    }
    if (r != 0) refuseAction(a, r);
}

void acHistorique(TfigureKorimble& f, TphraseAnalysee&) {
    if (f.fenetreFigure != 0 && crochetsInterface().posteCommande) crochetsInterface().posteCommande(f, commandeHistorique);
}

// 2284 and 2294: piloting allowed again, up to the first object that is not free.
void acAutorisePilotage(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t nombre = 0;
    std::array<std::uint8_t, capaciteObjets> liste{};
    std::uint16_t e = 0;
    analyseListeObjets(f, a.parametre(1), a.niveauAcces, nombre, liste, e);
    for (int i = 0; i < nombre; ++i) {
        const std::uint8_t k = liste[static_cast<std::size_t>(i)];
        if (!objetLibre(objet(f, k))) {
            nomErreur1.affecte(nomObjet(f, k));
            refuseAction(a, erreurObjetNonLibre);
            return;
        }
        fixeMarqueObjet(objetNumero(f, k), marqueSansPilotage, false);
    }
    actionBloquee(a, e);
}

void acSortTraces(TfigureKorimble& f, TphraseAnalysee&) {
    if (!acTraceEnCours(f)) return;
    if (crochetsCommandes().arreteModesTrace) crochetsCommandes().arreteModesTrace(f);
    acMenusAJour(f);
}

void acModeTrace(TfigureKorimble& f, TphraseAnalysee& a) {
    acTraceDemarree(f, a.numeroPhrase == phraseModeTraceALaDemande);
}

void acTempsInactif(TfigureKorimble& f, TphraseAnalysee&) {
    if (demarrageDiffere || !f.horlogeEnMarche || fenetreDessinFigure(f) == 0) return;
    if (crochetsInterface().arreteMinuterieTemps) crochetsInterface().arreteMinuterieTemps(f);
    f.horlogeEnMarche = 0;
    acMenusAJour(f);
}

void acCadrageAutorise(TfigureKorimble& f, TphraseAnalysee&) { f.cadrageInterdit = 0; }

void acNomsPointsAffiches(TfigureKorimble& f, TphraseAnalysee& a) {
    if (demarrageDiffere || f.nomsPointsAffiches) return;
    f.nomsPointsAffiches = 1;
    if (a.redessiner) acDessinReconstruit(f);
    acMenusAJour(f);
}

// 2292 and 2293: the hidden objects of the list shown, or the drawn ones hidden, up to the
// first one that cannot be drawn; curves shown again are computed, since a hidden one is not.
void acMontreOuCache(TfigureKorimble& f, TphraseAnalysee& a) {
    const bool montre = a.numeroPhrase == phraseDessiner;
    std::uint8_t nombre = 0;
    std::array<std::uint8_t, capaciteObjets> liste{};
    std::uint16_t e = 0;
    analyseListeObjetsDessinables(f, a.parametre(1), a.niveauAcces, nombre, liste, e);
    TensembleObjets changes{};
    for (int i = 0; i < nombre; ++i) {
        const std::uint8_t k = liste[static_cast<std::size_t>(i)];
        TdescripteurObjet& o = objetNumero(f, k);
        if (!objetDessinable(o)) break;
        if (objetDessine(o.style) == montre) continue;
        appliqueStyle(o.style, montre ? commandeStyleDessine : commandeStyleNonDessine);
        if (montre && o.categorie == categorieCourbe) recalculeObjet(f, k);
        changes.ajoute(k);
    }
    if (a.redessiner && !changes.estVide()) {
        for (int k = objetRxyz; k <= f.nombreObjets; ++k)
            if (changes.contient(static_cast<unsigned>(k)) && crochetsCommandes().calculeDessinObjet)
                crochetsCommandes().calculeDessinObjet(f, k);
        acFigureRedessinee(f);
    }
    actionBloquee(a, e);
}

// 2295: each position of the comma-separated list allowed again; the popup menu is dropped
// before each, so that it is built again at its next display.
void acAutoriseOptions(TfigureKorimble& f, TphraseAnalysee& a) {
    if (demarrageDiffere) return;
    std::string_view reste = a.parametre(1);
    while (!reste.empty()) {
        const std::size_t virgule = reste.find(',');
        std::string position(reste.substr(0, virgule));
        reste = virgule == std::string_view::npos ? std::string_view{} : reste.substr(virgule + 1);
        base::oteBlancsExtremes(position);
        if (position.empty()) continue;
        if (crochetsFigure().detruitMenuFigure) crochetsFigure().detruitMenuFigure(f);
        std::uint16_t e = erreurPositionMenu;
        if (crochetsInterface().autoriseMenu) {
            e = 0;
            crochetsInterface().autoriseMenu(position, f.commandesPermises, e);
        }
        if (e != 0) {
            nomErreur1.affecte(position);
            refuseAction(a, erreurPositionMenu);
            return;
        }
    }
}

void acImportationInactive(TfigureKorimble& f, TphraseAnalysee&) {
    if (!f.echangeActif) return;
    f.echangeActif = 0;
    libereVariablesPartagees(f);
    acMenusAJour(f);
}

void acPlanNonIsole(TfigureKorimble& f, TphraseAnalysee&) {
    f.planIsoleActif = 0;
    acDessinReconstruit(f);
    acMenusAJour(f);
}

void acProjectionOrthogonale(TfigureKorimble& f, TphraseAnalysee& a) {
    f.projectionOblique = 0;
    calculeRepereEcran(f);
    acMenusAJour(f);
    if (a.redessiner) acDessinReconstruit(f);
}

// 2305 and 2308: wire frame off, hidden parts dotted or not.
void acModeCaches(TfigureKorimble& f, TphraseAnalysee& a) {
    f.filDeFer = 0;
    f.pointillesCaches = a.numeroPhrase == phraseModePointilles ? 1 : 0;
    if (a.redessiner) acDessinReconstruit(f);
    acMenusAJour(f);
}

void acRepereNonAffiche(TfigureKorimble& f, TphraseAnalysee& a) {
    appliqueStyle(objetNumero(f, objetRxyz).style, commandeStyleNonDessine);
    if (a.redessiner) acDessinReconstruit(f);
    acMenusAJour(f);
}

void acPlanDeFaceNonMaintenu(TfigureKorimble& f, TphraseAnalysee&) {
    f.planDeFaceMaintenu = 0;
    acMenusAJour(f);
}

void acVueAutorisee(TfigureKorimble& f, TphraseAnalysee&) { f.vueModifiable = 1; }

// 2314: the user objects of the list deleted with what is built on them. A list that cannot be
// read deletes nothing, and the sentence passes.
void acSupprime(TfigureKorimble& f, TphraseAnalysee& a) {
    TensembleObjets ensemble{};
    std::uint16_t e = 0;
    analyseEnsembleObjets(f, a.parametre(1), a.niveauAcces, ensemble, e);
    if (e != 0) return;
    for (int k = 0; k < premierObjetUtilisateur; ++k) ensemble.retire(static_cast<unsigned>(k));
    if (ensemble.estVide()) return;
    supprimeEnsembleSansSauvegarde(f, ensemble);
    // The objects after them have new numbers: every drawing record is rebuilt.
    if (a.redessiner) acDessinReconstruit(f);
}

// 2315: particulars added to the style of each drawable object of the list, up to the first
// error.
void acChangeDessin(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t nombre = 0;
    std::array<std::uint8_t, capaciteObjets> liste{};
    std::uint16_t e = 0;
    analyseListeObjetsDessinables(f, a.parametre(1), a.niveauAcces, nombre, liste, e);
    for (int i = 0; i < nombre; ++i) {
        const std::uint8_t k = liste[static_cast<std::size_t>(i)];
        if (!objetDessinable(objet(f, k))) break;
        appliqueParticularites(f, k, a, false);
        if (a.erreur != 0) {
            afficheErreur(a.erreur);
            return;
        }
    }
    actionBloquee(a, e);
}

// The answer written, or 535 when it does not fit.
void repondRequete(TfigureKorimble& f, TphraseAnalysee& a, std::string_view texte) {
    if (!ecritReponseRequete(f, texte, false)) refuseAction(a, phraseStructureSaturee);
}

void texteFigureRequete(TfigureKorimble& f, TphraseAnalysee& a) {
    if (!f.modeRequete) return;
    std::string t;
    if (const std::uint16_t e = ecritTexteFigure(f, t); e != 0) refuseAction(a, e);
    else repondRequete(f, a, t);
}

// 2317 and 2318: the object named, 537 when none.
std::uint8_t objetDeRequete(const TfigureKorimble& f, TphraseAnalysee& a) {
    const int k = numeroObjetDesigne(f, a.parametre(1));
    if (k > 0) return static_cast<std::uint8_t>(k);
    nomErreur1.affecte(a.parametre(1));
    refuseAction(a, erreurNomInconnu);
    return 0;
}

void creationDeRequete(TfigureKorimble& f, TphraseAnalysee& a) {
    if (!f.modeRequete) return;
    const std::uint8_t k = objetDeRequete(f, a);
    if (k == 0) return;
    repondRequete(f, a, k >= premierObjetUtilisateur ? phraseCreationObjet(f, k)
                                                     : std::string(finDeLigneTexte) + phraseDefinitionObjet(f, k));
}

// 2318: the definition of the object after the one named (never a predefined one), then the
// creation sentences of the objects after it.
void creationsAuDelaRequete(TfigureKorimble& f, TphraseAnalysee& a) {
    if (!f.modeRequete) return;
    const std::uint8_t k = objetDeRequete(f, a);
    if (k == 0) return;
    const int premier = std::max<int>(k, nombreObjetsPredefinis) + 1;
    std::string t;
    if (premier <= f.nombreObjets) t = phraseDefinitionObjet(f, premier);
    for (int j = premier + 1; j <= f.nombreObjets; ++j) t += phraseCreationObjet(f, j);
    repondRequete(f, a, t);
}

void dernierLibreBougeRequete(TfigureKorimble& f, TphraseAnalysee& a) {
    if (f.modeRequete) repondRequete(f, a, nomObjet(f, f.dernierLibreBouge));
}

void objetPiloteRequete(TfigureKorimble& f, TphraseAnalysee& a) {
    if (f.modeRequete) repondRequete(f, a, nomObjet(f, f.objetPilote));
}

struct EntreeAction {
    std::uint16_t numero;
    TgestionnairePhrase gestionnaire;
};

constexpr EntreeAction tableActions[] = {
    {phraseDemarreTrace, acDemarreTraces},
    {phraseDemarreTraceALaDemande, acDemarreTraces},
    {phraseDemarreCommandesTouche, acExecuteCommandes},
    {phraseDemarreCommandes, acExecuteCommandes},
    {phraseDemarreTemps, acTempsActif},
    {phraseDemarreCommentaire, acDemarreCommentaire},
    {phraseSupprimeImages, acSupprimeImages},
    {phraseAutoriseAcces, acEnleveMarques},
    {phraseDeproteger, acEnleveMarques},
    {phraseRenommer, acRenomme},
    {phraseAffecteVariable, acAffecte},
    {phraseAffectePoint, acAffecte},
    {phraseAffecteCoordonnees, acAffecte},
    {phraseHistorique, acHistorique},
    {phraseAutorisePiloter, acAutorisePilotage},
    {phraseSortirTrace, acSortTraces},
    {phraseModeTrace, acModeTrace},
    {phraseModeTraceALaDemande, acModeTrace},
    {phraseTempsActif, acTempsActif},
    {phraseTempsInactif, acTempsInactif},
    {phraseCadrageAutorise, acCadrageAutorise},
    {phraseNomsPointsAffiches, acNomsPointsAffiches},
    {phraseDessiner, acMontreOuCache},
    {phraseGommer, acMontreOuCache},
    {phraseDebloquer, acAutorisePilotage},
    {phraseAutoriseOptions, acAutoriseOptions},
    {phraseImportationInactive, acImportationInactive},
    {phraseExecuteCommandesTouche, acExecuteCommandes},
    {phraseExecuteCommandes, acExecuteCommandes},
    {phrasePlanNonIsole, acPlanNonIsole},
    {phraseProjectionOrthogonale, acProjectionOrthogonale},
    {phraseModeOpaque, acModeCaches},
    {phraseRepereNonAffiche, acRepereNonAffiche},
    {phrasePlanDeFaceNonMaintenu, acPlanDeFaceNonMaintenu},
    {phraseModePointilles, acModeCaches},
    {phraseVueAutorisee, acVueAutorisee},
    {phraseSupprimer, acSupprime},
    {phraseChangerDessin, acChangeDessin},
    {phraseTexteFigure, texteFigureRequete},
    {phraseCreationDe, creationDeRequete},
    {phrasesCreationAuDela, creationsAuDelaRequete},
    {phraseDernierLibreBouge, dernierLibreBougeRequete},
    {phraseNomObjetPilote, objetPiloteRequete},
};

}  // namespace

bool ecritReponseRequete(TfigureKorimble& f, std::string_view texte, bool ajoute) {
    return base::ecritDansBlocReponse(f.reponseRequete, texte, ajoute);
}

TgestionnairePhrase gestionnaireAction(std::uint16_t numero) {
    for (const EntreeAction& e : tableActions)
        if (e.numero == numero) return e.gestionnaire;
    return nullptr;
}

}  // namespace kr
