// Start-up, action and query sentences of space figure texts, each recognised by the matcher
// and handed to its handler, on the small shared figure: what they change, what they ask of the
// windows, and what they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "figurelistes.h"
#include "platform/cp1252.h"
#include "platform/memory.h"
#include "space/foundation/modeles.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/commandes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/stockfonctions.h"
#include "space/solids/mouvement.h"
#include "space/text/actions.h"
#include "space/text/crochetsinterface.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"
#include "space/text/execution.h"
#include "space/text/gestionnaires.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"
#include "space/text/reglagesfigure.h"
#include "testing/substituts.h"

using namespace kr;

namespace {

// What the sentences asked of the windows and the drawing.
struct AppelsActions {
    // Kept in call order with repeats, so comparing the whole vector also checks the order of the
    // calls and that none came twice.
    std::vector<std::string> appels;
    std::vector<std::string> positionsRefusees;
};
// The hooks installed in SetUp are lambdas without captures, so they can reach the log only
// through an object of namespace scope. SetUp empties it, so no test sees the calls of the one
// before.
AppelsActions appelsActions;

void noteAction(std::string texte) { appelsActions.appels.push_back(std::move(texte)); }

// Runs one sentence at a time through the matcher and its handler, with the window and drawing
// hooks replaced by stubs that only log. As a stub changes nothing in the figure, a flag that
// changes during a sentence was changed by the handler, and a flag that a real hook might change
// must be set by the test itself.
class Actions : public kr::essai::FigureListes {
protected:
    vktest::BoitesNotees boites;
    // These initialisers run when the fixture is constructed, before SetUp, so the four members
    // hold the values in force before the stubs go in. TearDown puts them back.
    bool ancienDiffere = demarrageDiffere;
    CrochetsCommandes ancienCommandes = crochetsCommandes();
    CrochetsFigure ancienFigure = crochetsFigure();
    CrochetsInterface ancienInterface = crochetsInterface();

    void SetUp() override {
        // Paired with libereModeles in TearDown: execute matches its sentences against templates.
        initialiseModeles();
        FigureListes::SetUp();
        installeCrochetsNoms();
        installeCrochetsListes();
        installeCrochetsParametresLibres();
        appelsActions = {};
        // Start-up sentences act at once by default; a test about waiting sets this to true
        // itself.
        demarrageDiffere = false;
        // Must be a reference: the assignments below have to reach the live hook set, not a copy
        // of it.
        CrochetsCommandes& c = crochetsCommandes();
        c.demarreModeTrace = [](TfigureKorimble&) { noteAction("trace"); };
        c.demarreTraceALaDemande = [](TfigureKorimble&) { noteAction("trace a la demande"); };
        c.arreteModesTrace = [](TfigureKorimble&) { noteAction("fin trace"); };
        crochetsFigure().metAJourEtatMenus = [](TfigureKorimble&) { noteAction("menus"); };
        crochetsFigure().detruitMenuFigure = [](TfigureKorimble&) { noteAction("menu detruit"); };
        crochetsFigure().reconstruitDessinFigure = [](TfigureKorimble&) { noteAction("dessin"); };
        // Logs the command's number instead of posting it, so a test sees which command was asked
        // for without carrying it out.
        crochetsInterface().posteCommande = [](TfigureKorimble&, std::uint16_t n) {
            noteAction("commande " + std::to_string(n));
        };
        crochetsInterface().demarreMinuterieTemps = [](TfigureKorimble&) { noteAction("temps"); };
        crochetsInterface().arreteMinuterieTemps = [](TfigureKorimble&) { noteAction("fin temps"); };
        crochetsInterface().afficheCommentaire = [](std::int32_t n) { noteAction("commentaire " + std::to_string(n)); };
        // Logs the option before judging it, so a refused one appears in the log too. Only "9-9"
        // is refused, through the error passed by reference; every other position is accepted.
        crochetsInterface().autoriseMenu = [](std::string_view p, TensembleObjets&, std::uint16_t& e) {
            noteAction("option " + std::string(p));
            if (p == "9-9") e = erreurPositionMenu;
        };
    }
    void TearDown() override {
        crochetsCommandes() = ancienCommandes;
        crochetsFigure() = ancienFigure;
        crochetsInterface() = ancienInterface;
        demarrageDiffere = ancienDiffere;
        libereModeles();
    }

    // The sentence recognised and carried out by its handler: its code.
    std::uint16_t execute(std::string_view utf8, bool redessiner = false, std::uint8_t mode = 1) {
        // Starts from a fresh analysis so that neither the error nor the code of the previous
        // sentence carries over. It is a member, so it can still be looked at after the call.
        derniere = TphraseAnalysee{};
        // The sources are UTF-8 but the sentences are matched in code page 1252, where an accented
        // letter such as é is one byte instead of two.
        derniere.phraseLue = plat::utf8ToCp1252(utf8);
        derniere.niveauAcces = mode;
        derniere.redessiner = redessiner;
        prepareAnalysePhrase(derniere);
        reconnaissancePhrases().reconnaitPhrase(derniere);
        // EXPECT records the failure and goes on, which is why the return below is needed before
        // the handler is called.
        EXPECT_EQ(derniere.erreur, 0) << utf8 << ": no template";
        const TgestionnairePhrase g = gestionnaireAction(derniere.numeroPhrase);
        EXPECT_NE(g, nullptr) << utf8 << " read as " << derniere.numeroPhrase;
        // Avoids calling a null handler. The value stands for "not carried out"; the test has
        // already failed by one of the two checks above, even where the caller merely expects
        // something other than 0.
        if (derniere.erreur != 0 || !g) return 0xffff;
        g(f, derniere);
        // The error was 0 before the handler ran, so whatever is returned here is the handler's
        // own verdict.
        return derniere.erreur;
    }
    std::vector<std::string> appels() const { return appelsActions.appels; }
    // Counts whole entries only: "fin trace" is not counted when asking for "trace".
    long compteAppels(const std::string& appel) const {
        return std::count(appelsActions.appels.begin(), appelsActions.appels.end(), appel);
    }
    // The name that goes with the latest refusal. It is shared state outside the figure, so a loop
    // over several refusals clears it before each one.
    std::string nomErreur() const { return std::string(nomErreur1.vue()); }

    TphraseAnalysee derniere;
};

using Appels = std::vector<std::string>;

TEST(TableActions, EachSentenceOfTheRangeHasAHandlerAndTheOthersNone) {
    const std::uint16_t avecGestionnaire[] = {2267, 2268, 2269, 2270, 2271, 2272, 2276, 2277, 2278, 2279, 2280,
                                              2281, 2282, 2283, 2284, 2285, 2286, 2287, 2288, 2289, 2290, 2291,
                                              2292, 2293, 2294, 2295, 2298, 2300, 2301, 2303, 2304, 2305, 2306,
                                              2307, 2308, 2309, 2314, 2315, 2316, 2317, 2318, 2319, 2320};
    // Together the two lists pin the table down: 2267 and 2320 are its ends, 2266 and 2321 lie
    // just outside, and codes such as 2273 or 2299 are gaps inside. Giving one of those gaps a
    // handler means moving its code to the first list.
    for (std::uint16_t n : avecGestionnaire) EXPECT_NE(gestionnaireAction(n), nullptr) << n;
    // Settings, sentences accepted without effect, and tests belong elsewhere.
    for (std::uint16_t n : {2000, 2204, 2226, 2266, 2273, 2296, 2297, 2299, 2302, 2310, 2313, 2321, 2422})
        EXPECT_EQ(gestionnaireAction(n), nullptr) << n;
}

// --- Start-up sentences --------------------------------------------------------------------

TEST_F(Actions, StartUpSentencesWaitWhileDeferredAndActOtherwise) {
    struct Cas {
        const char* phrase;
        Appels appels;  // when not deferred
    };
    // Starting time needs a window, and any nonzero handle will do. The figure number 5 comes back
    // in the expected "commentaire 5".
    f.fenetreFigure = 77;
    f.numeroFigure = 5;
    const Cas cas[] = {
        {"Démarrer en mode trace", {"trace", "menus"}},
        {"Démarrer en mode trace à la demande", {"trace a la demande", "menus"}},
        {"Démarrer avec le temps actif", {"temps", "menus"}},
        {"Démarrer en affichant le commentaire", {"commentaire 5"}},
    };
    // Each sentence runs twice, first deferred, then not. The first run must leave the log empty,
    // so the calls compared after the second belong to that run alone.
    for (const Cas& c : cas) {
        demarrageDiffere = true;
        appelsActions = {};
        EXPECT_EQ(execute(c.phrase), resultatDemarrageDiffere) << c.phrase;
        EXPECT_TRUE(appels().empty()) << c.phrase;
        demarrageDiffere = false;
        EXPECT_EQ(execute(c.phrase), 0) << c.phrase;
        EXPECT_EQ(appels(), c.appels) << c.phrase;
        // A clock marked as running makes a sentence that starts time do nothing, so the mark must
        // not pass to the next row.
        f.horlogeEnMarche = 0;
    }
}

TEST_F(Actions, StartingATraceModeOrTimeThatRunsAlreadyDoesNothing) {
    // On-demand tracing also counts as tracing here: the plain start-up sentence is accepted but
    // starts nothing.
    f.modeTraceALaDemande = 1;
    EXPECT_EQ(execute("Démarrer en mode trace"), 0);
    f.modeTraceALaDemande = 0;
    f.horlogeEnMarche = 1;
    f.fenetreFigure = 77;
    EXPECT_EQ(execute("Démarrer avec le temps actif"), 0);
    // Time needs a window of the figure's own.
    f.horlogeEnMarche = 0;
    f.fenetreFigure = 0;
    EXPECT_EQ(execute("Temps actif"), 0);
    // The log has not been cleared since SetUp, so this covers all three sentences; not even a
    // menu update was asked for.
    EXPECT_TRUE(appels().empty());
    EXPECT_EQ(f.horlogeEnMarche, 0);
}

// The commands of key A (q leaves trace mode: each run is one call, trace mode being kept on).
TEST_F(Actions, CommandsOfAKeyOrAListRunTheGivenNumberOfTimes) {
    // A command object keeps its key in its style word, which is how "touche A" finds q.
    objetNumero(f, q).style.motStyle = 'A';
    // Leaving trace mode calls its hook only while the mode is on. The stub never clears the flag,
    // so 3 runs of q give exactly 3 entries.
    f.modeTrace = 1;
    EXPECT_EQ(execute("Démarrer en exécutant 3 fois la ou les commandes associées à la touche A"), 0);
    EXPECT_EQ(compteAppels("fin trace"), 3);
    appelsActions = {};
    EXPECT_EQ(execute("Exécuter 2 fois les commandes q"), 0);
    EXPECT_EQ(compteAppels("fin trace"), 2);
    appelsActions = {};
    demarrageDiffere = true;
    EXPECT_EQ(execute("Démarrer en exécutant  2 fois les commandes q"), resultatDemarrageDiffere);
    EXPECT_TRUE(appels().empty());
    // Not deferred: the direct forms act while a text is read.
    EXPECT_EQ(execute("Exécuter 1 fois la ou les commandes associées à la touche A"), 0);
    EXPECT_FALSE(appels().empty());
}

// A faulty count is a faulty line even while the start-up sentence would wait.
TEST_F(Actions, CommandsRefuseABadCountOrKeyOrListBeforeWaiting) {
    struct Cas {
        const char* phrase;
        // Whether start-up is deferred while the sentence runs. The faulty start-up sentences must
        // give their error even when this is true, not the result that means waiting.
        bool differe;
        std::uint16_t erreur;
        // The text expected in nomErreur1; null where the name is not checked.
        const char* nom1;
    };
    // The counts tried are 0, 32001 and 1.5. A bad count gives erreurDonneeIncorrecteTexte in the
    // start-up form and 624 in the direct form. Error 596 comes from a list naming A, a point and
    // not a command, and 597 from a key that cannot be read.
    const Cas cas[] = {
        {"Démarrer en exécutant 0 fois la ou les commandes associées à la touche A", true, erreurDonneeIncorrecteTexte,
         "0"},
        {"Démarrer en exécutant 0 fois la ou les commandes associées à la touche A", false, erreurDonneeIncorrecteTexte,
         "0"},
        {"Démarrer en exécutant  32001 fois les commandes q", true, erreurDonneeIncorrecteTexte, "32001"},
        {"Démarrer en exécutant  1.5 fois les commandes q", true, erreurDonneeIncorrecteTexte, "1.5"},
        {"Démarrer en exécutant  2 fois les commandes A", true, 596, nullptr},
        {"Exécuter 0 fois les commandes q", false, 624, "0"},
        {"Exécuter 32001 fois la ou les commandes associées à la touche A", false, 624, "32001"},
        {"Exécuter 2 fois la ou les commandes associées à la touche %%", false, 597, nullptr},
    };
    // The key and trace mode are set so that any run of q would log "fin trace"; without them the
    // empty log at the end would prove nothing.
    objetNumero(f, q).style.motStyle = 'A';
    f.modeTrace = 1;
    for (const Cas& c : cas) {
        demarrageDiffere = c.differe;
        nomErreur1.vide();
        EXPECT_EQ(execute(c.phrase), c.erreur) << c.phrase;
        if (c.nom1) { EXPECT_EQ(nomErreur(), c.nom1) << c.phrase; }
    }
    EXPECT_TRUE(appels().empty());
}

// --- Actions -------------------------------------------------------------------------------

TEST_F(Actions, AccessProtectionAndPilotingFlagsClearedOnTheListedObjects) {
    // The shared figure already protects Q; with this second mark the sentence has to clear both.
    fixeMarqueObjet(objetNumero(f, Q), marqueProtegeSaufRedefinition, true);
    fixeMarqueObjet(objetNumero(f, A), marqueSansPilotage, true);
    fixeMarqueObjet(objetNumero(f, k), marqueSansPilotage, true);
    // Zzz names nothing, yet the sentence passes and F is still opened. Deleting is stricter:
    // there an unknown name spares the whole list.
    EXPECT_EQ(execute("Autoriser accès à F, Zzz", false, 2), 0);
    EXPECT_FALSE(accesInterdit(objet(f, F)));
    EXPECT_EQ(execute("Déprotéger Q"), 0);
    EXPECT_FALSE(objetProtege(objet(f, Q)));
    EXPECT_FALSE(protegeSaufRedefinition(objet(f, Q)));
    EXPECT_EQ(execute("Autoriser piloter A k"), 0);
    EXPECT_FALSE(marque(objet(f, A), marqueSansPilotage));
    EXPECT_FALSE(marque(objet(f, k), marqueSansPilotage));
    // Stops at the first object that is not free; those before it keep the change.
    fixeMarqueObjet(objetNumero(f, A), marqueSansPilotage, true);
    // B comes after m in the list, so its mark surviving shows that the walk stopped at m, which
    // is computed from k and not free.
    fixeMarqueObjet(objetNumero(f, B), marqueSansPilotage, true);
    EXPECT_EQ(execute("Débloquer A, m, B"), erreurObjetNonLibre);
    EXPECT_EQ(nomErreur(), "m");
    EXPECT_FALSE(marque(objet(f, A), marqueSansPilotage));
    EXPECT_TRUE(marque(objet(f, B), marqueSansPilotage));
}

TEST_F(Actions, TraceModesStartAndEnd) {
    // Outside trace mode this is accepted and asks for nothing. The flag is set by hand further
    // down because the stubs do not start the mode.
    EXPECT_EQ(execute("Sortir du mode Trace"), 0);
    EXPECT_TRUE(appels().empty());
    EXPECT_EQ(execute("Mode trace"), 0);
    EXPECT_EQ(execute("Mode Trace à la demande"), 0);
    f.modeTrace = 1;
    EXPECT_EQ(execute("Sortir du mode Trace"), 0);
    EXPECT_EQ(appels(), (Appels{"trace", "menus", "trace a la demande", "menus", "fin trace", "menus"}));
}

TEST_F(Actions, DirectSentencesDoNothingWhileDeferred) {
    // With a window present, the empty log below can only be due to the deferral, not to a missing
    // window.
    f.fenetreFigure = 77;
    f.nomsPointsAffiches = 0;
    demarrageDiffere = true;
    // Unlike the start-up forms, which return resultatDemarrageDiffere, a direct sentence that is
    // skipped returns 0.
    EXPECT_EQ(execute("Temps actif"), 0);
    f.horlogeEnMarche = 1;
    EXPECT_EQ(execute("Temps inactif"), 0);
    EXPECT_EQ(execute("Nom des points affichés"), 0);
    EXPECT_EQ(execute("Autoriser les options : 2-1-11"), 0);
    EXPECT_TRUE(appels().empty());
    EXPECT_EQ(f.nomsPointsAffiches, 0);
    demarrageDiffere = false;
    // The clock is still marked as running from the deferred part, so there is something to stop.
    EXPECT_EQ(execute("Temps inactif"), 0);
    EXPECT_EQ(f.horlogeEnMarche, 0);
    EXPECT_EQ(execute("Nom des points affichés", true), 0);
    EXPECT_EQ(f.nomsPointsAffiches, 1);
    // The drawing is rebuilt before the menus are updated, and only because redrawing was asked
    // for in the last call.
    EXPECT_EQ(appels(), (Appels{"fin temps", "menus", "dessin", "menus"}));
}

TEST_F(Actions, HistoryOpensTheStepReviewOnlyInTheFiguresOwnWindow) {
    // Without a window the sentence is accepted and posts nothing.
    EXPECT_EQ(execute("Historique"), 0);
    EXPECT_TRUE(appels().empty());
    f.fenetreFigure = 77;
    EXPECT_EQ(execute("Historique"), 0);
    EXPECT_EQ(appels(), Appels{"commande 94"});
}

TEST_F(Actions, ShowingAndHidingStopAtTheFirstObjectThatCannotBeDrawn) {
    EXPECT_EQ(execute("Gommer A, B", true), 0);
    EXPECT_FALSE(objetDessine(objet(f, A).style));
    EXPECT_FALSE(objetDessine(objet(f, B).style));
    // A is shown again, then k, a real number, stops the list; B stays hidden from the sentence
    // before.
    EXPECT_EQ(execute("Dessiner A, k, B"), erreurObjetNonDessinable);
    EXPECT_TRUE(objetDessine(objet(f, A).style));
    EXPECT_FALSE(objetDessine(objet(f, B).style));
}

TEST_F(Actions, AllowedOptionsDropThePopupMenuBeforeEachAndStopAtAnUnknownOne) {
    EXPECT_EQ(execute("Autoriser les options : 2-1-11, 9-9, 3-1"), erreurPositionMenu);
    EXPECT_EQ(nomErreur(), "9-9");
    // The menu is dropped before the refused option as well, and 3-1 is never reached.
    EXPECT_EQ(appels(), (Appels{"menu detruit", "option 2-1-11", "menu detruit", "option 9-9"}));
}

TEST_F(Actions, ViewAndDrawingSettings) {
    // Each flag starts at the opposite of what its sentence must give, so a sentence without
    // effect would be noticed.
    f.cadrageInterdit = 1;
    f.vueModifiable = 0;
    f.planIsoleActif = 1;
    f.planDeFaceMaintenu = 1;
    f.filDeFer = 1;
    f.pointillesCaches = 1;
    f.projectionOblique = 1;
    appliqueStyle(objetNumero(f, objetRxyz).style, commandeStyleDessine);
    EXPECT_EQ(execute("Changement de cadrage autorisé"), 0);
    EXPECT_EQ(execute("Changement de vue autorisé"), 0);
    EXPECT_EQ(execute("Ne plus isoler un plan"), 0);
    EXPECT_EQ(execute("Plan de face non maintenu de face"), 0);
    EXPECT_EQ(execute("Mode opaque"), 0);
    EXPECT_EQ(f.filDeFer, 0);
    EXPECT_EQ(f.pointillesCaches, 0);
    // The opaque mode has just cleared this, so it is set again to show that the dotted mode
    // clears it too.
    f.filDeFer = 1;
    EXPECT_EQ(execute("Mode avec pointillés"), 0);
    EXPECT_EQ(f.filDeFer, 0);
    EXPECT_EQ(f.pointillesCaches, 1);
    EXPECT_EQ(execute("Projection orthogonale"), 0);
    EXPECT_EQ(execute("Repère Rxyz non affiché"), 0);
    EXPECT_EQ(f.cadrageInterdit, 0);
    EXPECT_EQ(f.vueModifiable, 1);
    EXPECT_EQ(f.planIsoleActif, 0);
    EXPECT_EQ(f.planDeFaceMaintenu, 0);
    EXPECT_EQ(f.projectionOblique, 0);
    EXPECT_FALSE(objetDessine(objet(f, objetRxyz).style));
}

TEST_F(Actions, ImportOffReleasesTheSharedVariablesOnce) {
    f.echangeActif = 1;
    EXPECT_EQ(execute("Importation inactive"), 0);
    EXPECT_EQ(f.echangeActif, 0);
    EXPECT_EQ(execute("Importation inactive"), 0);
    // One entry for two sentences: the second finds the exchange already off and asks for no menu
    // update.
    EXPECT_EQ(appels(), Appels{"menus"});
}

TEST_F(Actions, RemovingImagesOfAFunctionByValuesOverADomain) {
    const std::uint8_t g = essai::creeObjet(f, codeFonctionParValeurs, "g");
    Tfonction* fonction = fonctionObjet(f, g);
    ASSERT_NE(fonction, nullptr);
    // Five points, x giving x, at -1, 0, 1, 2 and 3. The range -inf..0 takes -1 and 0, its bound
    // included, and the single value takes 2. That leaves 1 and 3, moved down to places 0 and 1.
    for (const double x : {-1.0, 0.0, 1.0, 2.0, 3.0}) ASSERT_TRUE(base::ajoutePointFonction(*fonction, x, x));
    EXPECT_EQ(execute("Supprimer pour g les images de: -inf..0, 2"), 0);
    ASSERT_EQ(fonction->nbPoints, 2);
    EXPECT_EQ(fonction->abscisses[0], 1);
    EXPECT_EQ(fonction->abscisses[1], 3);
    EXPECT_TRUE(f.ensembleDialogue.contient(g));  // brought up to date after a host's lines
}

TEST_F(Actions, RemovingImagesNeedsAFunctionByValues) {
    EXPECT_EQ(execute("Supprimer pour A les images de: 1..2"), erreurPasFonctionParValeurs);
    EXPECT_EQ(nomErreur(), "A");
    // A name that designates nothing gives a different error from an object of the wrong kind.
    EXPECT_EQ(execute("Supprimer pour Zzz les images de: 1"), erreurNomInconnu);
}

TEST_F(Actions, DeletingTakesTheDependantsAlong) {
    const int avant = f.nombreObjets;
    EXPECT_EQ(execute("Supprimer A'"), 0);
    EXPECT_EQ(f.nombreObjets, avant - 2);  // A' and the tetrahedron on it
    EXPECT_EQ(numeroObjetDesigne(f, "A'"), 0);
    EXPECT_EQ(numeroObjetDesigne(f, "H"), 0);
    // T rests on A, B and C only, so it outlives A'. A lookup giving 0 means that no object has
    // the name.
    EXPECT_NE(numeroObjetDesigne(f, "T"), 0);
}

TEST_F(Actions, DeletingWithRedrawRebuildsTheDrawing) {
    EXPECT_EQ(execute("Supprimer H", true), 0);
    EXPECT_EQ(appels(), Appels{"dessin"});
}

TEST_F(Actions, ParticularsAddedToEachObjectUpToTheFirstError) {
    EXPECT_EQ(execute("Changer le dessin de A, B, particularités: tireté"), 0);
    EXPECT_TRUE(objet(f, A).style.motStyle & styleTirete);
    EXPECT_TRUE(objet(f, B).style.motStyle & styleTirete);
    // Added, not replacing: the dash stays.
    EXPECT_EQ(execute("Changer le dessin de A, particularités: trait épais"), 0);
    EXPECT_TRUE(objet(f, A).style.motStyle & styleTirete);
    // The unknown keyword is the one reported, although a valid one stands before it.
    EXPECT_EQ(execute("Changer le dessin de C, particularités: tireté, zigzag"), erreurMotCleInconnu);
    EXPECT_EQ(nomErreur(), "zigzag");
    // D precedes k, which cannot be drawn, and gets the dash; E follows it and does not.
    EXPECT_EQ(execute("Changer le dessin de D, k, E, particularités: tireté"), erreurObjetNonDessinable);
    EXPECT_TRUE(objet(f, D).style.motStyle & styleTirete);
    EXPECT_FALSE(objet(f, E).style.motStyle & styleTirete);
}

TEST_F(Actions, AssignmentsPlaceFreeObjectsOrReportTheirRefusal) {
    // SetUp leaves this hook alone, so the real routine is installed here; TearDown restores the
    // saved set.
    crochetsCommandes().placeObjetsLibres = placeObjetsLibres;
    // The value is an expression and is evaluated: 2*4 stores 8.
    EXPECT_EQ(execute("Affecter la variable numérique k, valeur: 2*4"), 0);
    EXPECT_DOUBLE_EQ(reelObjet1(f, k), 8);
    EXPECT_EQ(execute("Affecter le point libre A, valeur: A'"), 0);
    // A takes the place of A' (1,1,1), so its third coordinate goes from 0 to 1.
    EXPECT_DOUBLE_EQ(reelObjet3(f, A), 1);
    EXPECT_EQ(execute("Affecter le point libre B, coordonnées: (1,2,3) dans le repère Rxyz"), 0);
    EXPECT_DOUBLE_EQ(reelObjet2(f, B), 2);
    EXPECT_DOUBLE_EQ(reelObjet3(f, B), 3);
    EXPECT_EQ(execute("Affecter la variable numérique m, valeur: 5"), erreurObjetNonLibre);
    EXPECT_EQ(nomErreur(), "m");
    EXPECT_DOUBLE_EQ(reelObjet1(f, k), 8);
}

TEST_F(Actions, RenamingUnderABackup) {
    EXPECT_EQ(execute("Renommer A: Z", true), 0);
    EXPECT_EQ(nomObjet(f, A), "Z");
    EXPECT_EQ(appels(), Appels{"dessin"});
    // Refused: the figure is as it was.
    const int avant = f.nombreObjets;
    // B is already the name of another point. The log still holds only the redraw of the first
    // renaming, so a refusal redraws nothing.
    EXPECT_NE(execute("Renommer Z: B", true), 0);
    EXPECT_EQ(nomObjet(f, A), "Z");
    EXPECT_EQ(f.nombreObjets, avant);
    EXPECT_EQ(appels(), Appels{"dessin"});
}

// A list that cannot be read deletes nothing, and the line is no faulty line.
TEST_F(Actions, DeletingAnUnknownNameDeletesNothingAndPasses) {
    const int avant = f.nombreObjets;
    // In the second sentence A exists but is spared, as the list is read whole before anything is
    // deleted. The third names a predefined object.
    for (const char* phrase : {"Supprimer Zzz", "Supprimer A Zzz", "Supprimer Rxyz"}) {
        EXPECT_EQ(execute(phrase, true), 0) << phrase;
        EXPECT_EQ(f.nombreObjets, avant) << phrase;
    }
    EXPECT_TRUE(appels().empty());
}

// --- Queries -------------------------------------------------------------------------------

class Requetes : public Actions {
protected:
    void SetUp() override {
        Actions::SetUp();
        // GHND memory starts zeroed, so a block that no sentence wrote to reads as an empty
        // answer.
        f.reponseRequete = plat::globalAlloc(plat::GHND, capaciteReponseRequete);
        f.modeRequete = 1;
    }
    void TearDown() override {
        plat::globalFree(f.reponseRequete);
        // The figure must not keep a handle to memory already freed, so this is cleared before the
        // base teardown.
        f.reponseRequete = 0;
        Actions::TearDown();
    }
    std::string reponse() {
        const char* bloc = static_cast<const char*>(plat::globalLock(f.reponseRequete));
        // Copied into a string of its own while the block is locked, since the pointer is not to
        // be used after unlocking.
        std::string r(bloc, strnlen(bloc, capaciteReponseRequete));
        plat::globalUnlock(f.reponseRequete);
        return r;
    }
};

TEST_F(Requetes, TheAnswersGoIntoTheBlock) {
    objetNumero(f, q).style.motStyle = 'A';  // a command without a key would write a zero
    std::string texte;
    ASSERT_EQ(ecritTexteFigure(f, texte), 0);
    EXPECT_EQ(execute("Texte de la figure"), 0);
    EXPECT_EQ(reponse(), texte);
    EXPECT_EQ(execute("Phrase de création de E"), 0);
    EXPECT_EQ(reponse(), phraseCreationObjet(f, E));
    // A creation sentence begins with its line break, so sentences can be joined without adding
    // one.
    EXPECT_EQ(reponse().substr(0, 2), "\r\n");
    f.dernierLibreBouge = B;
    EXPECT_EQ(execute("Nom du dernier objet libre bougé"), 0);
    EXPECT_EQ(reponse(), "B");
    f.objetPilote = k;
    EXPECT_EQ(execute("Nom de l'objet pilotable au clavier"), 0);
    EXPECT_EQ(reponse(), "k");
}

TEST_F(Requetes, CreationSentencesBeyondAnObject) {
    EXPECT_EQ(execute("Phrases de création au-delà de S"), 0);
    // The first sentence is written in its definition form and the later ones in their creation
    // form, which brings the line break between them. Here m directly follows S, so the loop adds
    // nothing; it serves objects added after m.
    std::string attendu = phraseDefinitionObjet(f, S + 1);
    for (int j = S + 2; j <= f.nombreObjets; ++j) attendu += phraseCreationObjet(f, j);
    EXPECT_EQ(reponse(), attendu);
    // From a predefined object the text starts with the first user object.
    EXPECT_EQ(execute("Phrases de création au-delà de Uxyz"), 0);
    EXPECT_EQ(reponse().substr(0, phraseDefinitionObjet(f, A).size()), phraseDefinitionObjet(f, A));
    // After the last object: nothing.
    EXPECT_EQ(execute("Phrases de création au-delà de m"), 0);
    // The block held the previous answer, so an empty result must overwrite it, not leave it
    // there.
    EXPECT_EQ(reponse(), "");
}

TEST_F(Requetes, AnUnknownNameIsRefusedAndNothingIsWritten) {
    EXPECT_EQ(execute("Phrase de création de Zzz"), erreurNomInconnu);
    EXPECT_EQ(nomErreur(), "Zzz");
    EXPECT_EQ(execute("Phrases de création au-delà de Zzz"), erreurNomInconnu);
    EXPECT_EQ(reponse(), "");
}

TEST_F(Requetes, OutsideQueryModeNothingIsWritten) {
    // The block is still allocated, so the mode alone decides that nothing is written; the
    // sentences themselves are accepted.
    f.modeRequete = 0;
    f.dernierLibreBouge = B;
    for (const char* phrase : {"Texte de la figure", "Phrase de création de A", "Nom du dernier objet libre bougé"})
        EXPECT_EQ(execute(phrase), 0) << phrase;
    EXPECT_EQ(reponse(), "");
}

// A block too small for the answer is left as it was.
TEST_F(Requetes, AnAnswerThatDoesNotFitIsRefused) {
    plat::globalFree(f.reponseRequete);
    // Replaces the block of SetUp; TearDown frees whichever one the figure holds.
    f.reponseRequete = plat::globalAlloc(plat::GHND, 8);
    EXPECT_EQ(execute("Texte de la figure"), phraseStructureSaturee);
    // The new block started zeroed, so reading it as empty shows that no part of the text was
    // copied.
    EXPECT_EQ(reponse(), "");
    f.dernierLibreBouge = A;
    EXPECT_EQ(execute("Nom du dernier objet libre bougé"), 0);
    // One letter and its final zero fit in 8 bytes: the earlier refusal does not prevent a later
    // answer.
    EXPECT_EQ(reponse(), "A");
}

}  // namespace
