// The command dialog's commands on a space figure: the argument text of its fields, the clock,
// the copy and print settings, the oblique view, the object to modify, the front and isolated
// planes, limited drawings, the assignments of free objects, and the backup and undo around a
// creation.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "annulationessai.h"
#include "base/tablepartagee.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/model/crochets.h"
#include "space/model/sauvegardefigure.h"
#include "valeursessai.h"

// Runs the dialog commands on a space figure whose drawing, parsing and notification hooks are
// replaced by small recorders and simplified parsers. The fixture fills the figure's dialog model
// with field texts and calls executeCommandeDialogue. The assertions then read the figure, the
// message boxes caught by the responder, and the journal the hooks wrote to. Some tests skip the
// dialog and call the command functions directly, as for commands coming from the figure text.
// Hooks are shared global tables, so SetUp must install them before a command runs and TearDown
// must put them back before the journal disappears.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

using namespace kr;

namespace {

using essai::champs;
using essai::mots;

// What the hooks of the dialog tests saw.
struct JournalDialogue {
    // Names in call order. Some tests compare the whole list, so a hook that adds an entry or
    // changes place breaks them.
    std::vector<std::string> appels;
    int exportations = 0;
    std::vector<int> raisons;
    // The redraw flag of each call to dlgPlace, in order.
    std::vector<bool> redessins;
    std::array<double, 4> tour{};  // steps and direction of the last step-by-step turn
};
// The hooks are free functions and lambdas without captures, so they reach the running fixture's
// journal through this pointer. It is set in SetUp and null again after TearDown.
JournalDialogue* journalDialogue = nullptr;

// The name is stored in nomErreur1 before the lookup, so that a refusal can quote it. The number
// is written only when the object exists in the wanted category; otherwise the caller's value
// stays and only the error changes.
void dlgObjetExistant(const TfigureKorimble& f, TcategorieObjet categorie, std::string_view nom, std::uint8_t,
                      std::uint8_t& numero, std::uint16_t& erreur) {
    const int n = numeroObjetDesigne(f, nom);
    nomErreur1.affecte(nom);
    if (n == 0) erreur = erreurNomInconnu;
    else if (objetNumero(f, n).categorie != categorie) erreur = 596;
    else numero = static_cast<std::uint8_t>(n);
}

// "(name)" a plane object, else three point names.
void dlgAnalysePlan(const TfigureKorimble& f, std::string_view texte, std::uint8_t, std::uint8_t& a, std::uint8_t& b,
                    std::uint8_t& c, std::uint16_t& erreur) {
    // A lone "()" holds no name, so it goes to the three-word form instead.
    if (texte.size() > 2 && texte.front() == '(' && texte.back() == ')') {
        a = static_cast<std::uint8_t>(numeroObjetDesigne(f, texte.substr(1, texte.size() - 2)));
        // Zeros in the second and third places mark a plane given by one object: "(oxy)" gives
        // {11, 0, 0} in the tests below.
        b = c = 0;
    } else {
        const std::vector<std::string> m = mots(texte);
        if (m.size() != 3) {
            erreur = 666;
            return;
        }
        a = static_cast<std::uint8_t>(numeroObjetDesigne(f, m[0]));
        b = static_cast<std::uint8_t>(numeroObjetDesigne(f, m[1]));
        c = static_cast<std::uint8_t>(numeroObjetDesigne(f, m[2]));
    }
    if (a == 0) erreur = erreurNomInconnu;
}

// Stops at the first unknown name; the count then covers only the names before it, and the error
// tells the caller to drop the list.
void dlgListeDessinables(const TfigureKorimble& f, std::string_view item, std::uint8_t, std::uint8_t& nombre,
                         std::array<std::uint8_t, 256>& liste, std::uint16_t& erreur) {
    nombre = 0;
    for (const std::string& m : mots(item)) {
        const int n = numeroObjetDesigne(f, m);
        if (n == 0) {
            erreur = erreurNomInconnu;
            return;
        }
        liste[nombre++] = static_cast<std::uint8_t>(n);
    }
}

// A free real takes the value, a free point of space the position; anything else is not free.
void dlgParametres(const TfigureKorimble& f, int n, double& p1, double x, double y, double z, double& p2, double& p3,
                   std::uint16_t& erreur) {
    // On refusal the three parameters keep the caller's values.
    if (!objetLibre(objetNumero(f, n))) {
        erreur = erreurDialoguePasLibre;
        return;
    }
    p1 = x, p2 = y, p3 = z;
}

// Stands in for the placing of free objects: writes the same values into every object of the set
// and recomputes nothing that depends on them.
bool dlgPlace(TfigureKorimble& f, const TensembleObjets& ensemble, std::span<const double> valeurs, bool redessine) {
    for (int n = 1; n <= f.nombreObjets; ++n) {
        if (!ensemble.contient(static_cast<unsigned>(n))) continue;
        // The offset of the free part counts from 1 within the object's own reals, hence the -1.
        // With an object starting at real 20 and an offset of 1, three values go to reals 20, 21
        // and 22.
        const TobjetLibre& l = objetLibreDeGenre(genreLibre(objetNumero(f, n).codeConstruction));
        for (std::size_t k = 0; k < valeurs.size(); ++k)
            reelNumero(f, objetNumero(f, n).premierReel + l.premierReel - 1 + static_cast<long>(k)) = valeurs[k];
    }
    journalDialogue->redessins.push_back(redessine);
    return true;
}

// "name;formula" for a calculation, the only creation these tests make.
void dlgAnalyseCreation(TfigureKorimble& f, TdemandeCreation& d) {
    const std::vector<std::string> c = champs(d.texteArguments.vue(), ';');
    // Another construction code, or a text that does not split into exactly two fields, is refused
    // before the request is touched.
    if (d.descripteurDemande.codeConstruction != codeCalculAlgebrique || c.size() != 2) {
        d.erreur = 533;
        return;
    }
    d.nomDemande.affecte(c[0]);
    TanalyseExpression& a = d.expressionsDemande[0];
    // The expected type, the origin and the text are set before the analysis, which receives them
    // through the same structure.
    a.typeResultat = typeReel;
    a.modeAcces = d.origine;
    a.texteCode.affecte(c[1]);
    // A faulty formula such as "a+" is reported through the request's error, which the failing
    // creation test depends on.
    analyseExpression(f, a, false, d.erreur);
    // Objects are numbered from 1 and a new one goes at the end, so its number is the present
    // count plus one.
    d.numeroObjet = static_cast<std::uint8_t>(f.nombreObjets + 1);
}

// Gives a test a figure with a window, a dialog model, a manual clock and recording hooks. Message
// boxes are kept in a list instead of waiting for an answer.
class CommandeDialogueEspace : public essai::Valeurs {
protected:
    JournalDialogue journal;
    std::vector<plat::MessageBoxRequest> boites;
    plat::MessageBoxResponder ancienRepondeur;
    std::unique_ptr<plat::FunctionWindow> fenetre;
    // This table is saved and put back whole, whereas the dialog, command and creation tables are
    // simply emptied.
    CrochetsFigure crochetsFigureAvant;

    void SetUp() override {
        Valeurs::SetUp();
        journalDialogue = &journal;
        // Time moves only through advanceClock, so the timer tests can check a tick to the
        // millisecond.
        plat::useManualClock(true);
        // The timer and its messages need a window handle; the window itself answers 0 to
        // everything.
        fenetre = std::make_unique<plat::FunctionWindow>(
            [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; });
        f.fenetreFigure = fenetre->handle();
        f.modeleDialogue = new TmodeleDialogue{};
        // A neutral mark. Tests that need the top list as a frame set '.', and those that need it
        // as a yes or no choice set '1'.
        f.modeleDialogue->marqueGroupe = '-';
        // The table is emptied first, so a hook left by an earlier test cannot answer in this one.
        crochetsCreation = {};
        crochetsCreation.objetExistant = dlgObjetExistant;
        crochetsCreation.analysePlan = dlgAnalysePlan;
        crochetsCreation.analyseListeObjetsDessinables = dlgListeDessinables;
        crochetsCreation.analyseArgumentsCommande = dlgAnalyseCreation;
        crochetsCreation.exporteValeursPartagees = [](TfigureKorimble&) { ++journalDialogue->exportations; };
        crochetsTexte.parametresObjetLibre = dlgParametres;
        CrochetsCommandes& c = crochetsCommandes();
        c = {};
        c.placeObjetsLibres = dlgPlace;
        c.tourneVuePasAPas = [](TfigureKorimble&, std::uint8_t n, double x, double y, double z) {
            journalDialogue->appels.push_back("pas a pas");
            // Element 0 is the number of steps, elements 1 to 3 the direction.
            journalDialogue->tour = {double(n), x, y, z};
        };
        c.memoriseVue = [](TfigureKorimble&) { journalDialogue->appels.push_back("memorise"); };
        c.tourneVueEtRedessine = [](TfigureKorimble&, double, double, double, double) {
            journalDialogue->appels.push_back("redessine vue");
            return true;
        };
        c.calculeDessinFigure = [](TfigureKorimble&) { journalDialogue->appels.push_back("ecran"); };
        c.redessineFigure = [](TfigureKorimble&) { journalDialogue->appels.push_back("repeint"); };
        c.signaleMouvementPilote = [](TfigureKorimble&, int r) { journalDialogue->raisons.push_back(r); };
        CrochetsDialogue& d = crochetsDialogue();
        d = {};
        // The picture is 400 pixels wide; the print test computes its resolution from this width.
        d.calculeRectangleImage = [](TfigureKorimble&) { return plat::Rect{0, 0, 400, 300}; };
        d.remplitBitmapImpressionCopie = [](TfigureKorimble&) { journalDialogue->appels.push_back("bitmap"); };
        d.restreintDessinsAuPlanIsole = [](TfigureKorimble&) { journalDialogue->appels.push_back("restreint"); };
        crochetsFigureAvant = crochetsFigure();
        crochetsFigure().reconstruitDessinFigure = [](TfigureKorimble&) {
            journalDialogue->appels.push_back("reconstruit");
        };
        crochetsFigure().metAJourEtatMenus = [](TfigureKorimble&) { journalDialogue->appels.push_back("menus"); };
        // Answers OK at once, so a refusal does not block the run, and keeps the request for
        // refuse() to examine.
        ancienRepondeur = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back(r);
            return plat::IDOK;
        });
    }
    void TearDown() override {
        // The hooks go before the journal pointer is cleared, since they write through it. The
        // timer is killed while the window handle is still known, then the handle is zeroed, the
        // window destroyed and the remaining messages pumped before the clock leaves manual mode.
        plat::setMessageBoxResponder(ancienRepondeur);
        while (nombreSauvegardes() > 0) libereSauvegardeFigure();
        crochetsFigure() = crochetsFigureAvant;
        crochetsDialogue() = {};
        crochetsCommandes() = {};
        crochetsTexte.parametresObjetLibre = nullptr;
        crochetsCreation = {};
        plat::killTimer(f.fenetreFigure, minuterieTemps);
        f.horlogeEnMarche = 0;
        f.fenetreFigure = 0;
        fenetre.reset();
        plat::pumpUntilIdle();
        plat::useManualClock(false);
        journalDialogue = nullptr;
    }

    // The dialog of command c with its fields 1.. filled (field 0 is the top list).
    bool commande(std::uint16_t c, const std::vector<std::string>& textes, std::string premier = {}) {
        TmodeleDialogue& m = *f.modeleDialogue;
        // Both field markers restart at 0, so the field read after a refusal was set by this
        // command and not by the previous one.
        m.champACorriger = m.champCourant = 0;
        m.nombreChamps = static_cast<std::uint8_t>(textes.size());
        m.champs[0].texteChamp.affecte(premier);
        // An empty top list counts as unused, which lets a command fall back on its default, as
        // the coordinate assignment does with its frame.
        m.champs[0].utilise = premier.empty() ? 0 : 1;
        for (std::size_t k = 0; k < textes.size(); ++k) {
            m.champs[k + 1].texteChamp.affecte(textes[k]);
            m.champs[k + 1].utilise = 1;
        }
        f.commandeDialogue = c;
        // Forgets earlier boxes, so refuse() judges this command alone.
        boites.clear();
        return executeCommandeDialogue(f);
    }
    // The one box shown is message n (its text as the phrase gives it, #1 replaced).
    ::testing::AssertionResult refuse(std::uint16_t n, int champ, const std::string& nom = {}) {
        // Exactly one box is required: none would mean a silent refusal, two a message repeated.
        if (boites.size() != 1) return ::testing::AssertionFailure() << boites.size() << " boxes";
        std::string attendu = phraseDeNumero(n);
        if (const auto p = attendu.find("#1"); p != std::string::npos) attendu.replace(p, 2, nom);
        // The comparison covers the first 12 characters after the name has replaced #1, so the
        // name counts only as far as it falls within them.
        if (boites[0].text.find(attendu.substr(0, 12)) == std::string::npos)
            return ::testing::AssertionFailure() << "box \"" << boites[0].text << "\" for " << n;
        // A refusal must leave the user on the field at fault; 0 is the top list.
        if (f.modeleDialogue->champCourant != champ)
            return ::testing::AssertionFailure() << "current field " << int(f.modeleDialogue->champCourant);
        // A command that backed up the figure must have released the backup by the time it
        // refuses.
        if (nombreSauvegardes() != 0) return ::testing::AssertionFailure() << "a backup left";
        return ::testing::AssertionSuccess();
    }
    std::uint8_t reelLibre(std::string_view nom, double v) {
        return objet(codeVariableReelleLibre, nom, {}, {v, v}, {"0"});
    }
    // Ignores order and repetition; tests that care about them compare the list itself.
    bool appele(const std::string& quoi) const {
        return std::find(journal.appels.begin(), journal.appels.end(), quoi) != journal.appels.end();
    }
};

TEST_F(CommandeDialogueEspace, ArgumentsJoinUsedFieldsWithTheirSemicolonsCoded) {
    TmodeleDialogue m{};
    m.marqueGroupe = '.';
    m.nombreChamps = 2;
    // A semicolon separates arguments, so one typed inside a field has to be coded as the byte FF
    // or it would split the field in two.
    m.champs[1].texteChamp.affecte("A;B");
    m.champs[1].utilise = 1;
    m.champs[2].texteChamp.affecte("C");
    // With the mark '.', an empty top list gives the default frame Rxyz. Field 2 is left out
    // because it is not marked as used. The literal is cut after \xFF because the B would
    // otherwise be read as a further hexadecimal digit.
    EXPECT_EQ(argumentsDuDialogue(m), "Rxyz;A\xFF" "B");
    m.champs[2].utilise = 1;
    // One optional field follows the two counted ones, so field 3 joins the text although its own
    // used flag is still 0.
    m.dernierChampOptionnel = 1;
    m.champs[3].texteChamp.affecte("u");
    EXPECT_EQ(argumentsDuDialogue(m), "Rxyz;A\xFF" "B;C;u");
    // With the mark '1', the top list and the last optional field are coded as digits: the two
    // phrases fetched here give 1, while "Non" and "bouclé" give 0.
    m.marqueGroupe = '1';
    m.champs[0].texteChamp.affecte(phraseDeNumero(phraseDialogueOui));
    m.champs[3].texteChamp.affecte(phraseDeNumero(phraseDialogueNonBoucle));
    EXPECT_EQ(argumentsDuDialogue(m), "1;A\xFF" "B;C;1");
    m.champs[0].texteChamp.affecte("Non");
    m.champs[3].texteChamp.affecte("bouclé");
    EXPECT_EQ(argumentsDuDialogue(m), "0;A\xFF" "B;C;0");
}

TEST_F(CommandeDialogueEspace, ClockRhythmRefusesWhatIsNoWholeNumberInRange) {
    f.delaiHorloge = 100;
    // The first two values are not whole; 60001 and 49 are whole but out of range.
    for (const char* v : {"49.5", "50.5", "60001", "49"}) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(commande(commandeDialogueRythmeTemps, {v}));
        EXPECT_TRUE(refuse(erreurDialogueValeurIncorrecte, 1, v));
        EXPECT_EQ(f.delaiHorloge, 100);
    }
}

TEST_F(CommandeDialogueEspace, ClockRhythmResetsTheRunningTimerOnlyWhenItChanges) {
    f.delaiHorloge = 100;
    // The running state and the timer are set by hand, as the command resets a timer only for a
    // clock already running.
    f.horlogeEnMarche = 1;
    plat::setTimer(f.fenetreFigure, minuterieTemps, 100);
    plat::advanceClock(60);
    // The same value: the timer keeps its phase and ticks 40 ms later.
    EXPECT_TRUE(commande(commandeDialogueRythmeTemps, {"100"}));
    // 60 + 40 ms completes the first period of 100. Had the unchanged value restarted the timer,
    // the tick would come only at 160.
    plat::advanceClock(40);
    EXPECT_TRUE(plat::peekMessage(f.fenetreFigure, plat::WM_TIMER, plat::WM_TIMER, true).has_value());
    EXPECT_TRUE(commande(commandeDialogueRythmeTemps, {"300"}));
    EXPECT_EQ(f.delaiHorloge, 300);
    // The new period counts from the command: nothing at 299 ms, a tick at 300.
    plat::advanceClock(299);
    EXPECT_FALSE(plat::peekMessage(f.fenetreFigure, plat::WM_TIMER, plat::WM_TIMER, true).has_value());
    plat::advanceClock(1);
    EXPECT_TRUE(plat::peekMessage(f.fenetreFigure, plat::WM_TIMER, plat::WM_TIMER, true).has_value());
    EXPECT_TRUE(boites.empty());
}

TEST_F(CommandeDialogueEspace, ObliqueProjectionChecksBothParameters) {
    struct Cas {
        const char* a;
        const char* b;
        std::uint16_t erreur;
        int champ;
    };
    const std::array<double, 2> avant = f.parametresOblique;
    // Two zeros are each valid but together give an orthogonal view, which has its own message.
    // The other cases put a single bad value in field 1, then in field 2.
    for (const Cas& c : {Cas{"0", "0", erreurDialogueProjectionOrthogonale, 2},
                         Cas{"3", "0", erreurDialogueValeurIncorrecte, 1},
                         Cas{"0", "-2.5", erreurDialogueValeurIncorrecte, 2}}) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_FALSE(commande(commandeDialogueProjectionOblique, {c.a, c.b}));
        // Only the incorrect value message quotes what was typed.
        const char* nom = c.erreur != erreurDialogueValeurIncorrecte ? "" : c.champ == 1 ? c.a : c.b;
        EXPECT_TRUE(refuse(c.erreur, c.champ, nom));
        EXPECT_EQ(f.parametresOblique, avant);
    }
    EXPECT_FALSE(appele("redessine vue"));
    // One zero is accepted as long as the other parameter is not zero.
    EXPECT_TRUE(commande(commandeDialogueProjectionOblique, {"0.5", "0"}));
    EXPECT_EQ(f.parametresOblique, (std::array<double, 2>{0.5, 0}));
    EXPECT_TRUE(appele("redessine vue"));
}

TEST_F(CommandeDialogueEspace, ObjectToModifyMustBeAUserObjectOpenToTheUser) {
    const std::uint8_t a = reelLibre("a", 1);
    const std::uint8_t p = reelLibre("p", 2);
    // The mark alone makes p refused; a, built the same way, is accepted below.
    fixeMarqueObjet(objetNumero(f, p), marqueRappelLimite, true);
    struct Cas {
        const char* nom;
        std::uint16_t erreur;
    };
    for (const Cas& c : {Cas{"Rxyz", erreurDialoguePasModifiable}, Cas{"zz", erreurNomInconnu},
                         Cas{"p", erreurDialogueProtegeRappelLimite}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(commande(commandeDialogueModifie, {c.nom}));
        EXPECT_TRUE(refuse(c.erreur, 1, c.nom));
    }
    EXPECT_TRUE(commande(commandeDialogueModifie, {"a"}));
    EXPECT_EQ(f.objetDialogue, a);
}

TEST_F(CommandeDialogueEspace, FrontPlaneNeedsStepsInRangeAndAPlane) {
    // A, B and C lie on one line and so define no plane; D is off that line and gives a valid one
    // with A and B.
    point("A", 0, 0, 0);
    point("B", 1, 1, 1);
    point("C", 2, 2, 2);
    point("D", 1, 0, 0);
    for (const char* etapes : {"0", "51"}) {
        EXPECT_FALSE(commande(commandeDialoguePlanDeFace, {"(oxy)", etapes}));
        EXPECT_TRUE(refuse(erreurDialogueValeurIncorrecte, 2, etapes));
    }
    EXPECT_FALSE(commande(commandeDialoguePlanDeFace, {"A B C", "10"}));
    EXPECT_TRUE(refuse(raisonPlanNonValide, 1));
    // The refusals above must not have recorded even part of a plane.
    EXPECT_EQ(f.planDeFace, (std::array<std::uint8_t, 3>{0, 0, 0}));
    // From the dialog the plane is only recorded.
    EXPECT_TRUE(commande(commandeDialoguePlanDeFace, {"A B D", "10"}));
    EXPECT_EQ(f.planDeFace[2], numeroObjetDesigne(f, "D"));
    EXPECT_EQ(f.etapesPlanDeFace, 10);
    EXPECT_FALSE(appele("pas a pas"));
}

TEST_F(CommandeDialogueEspace, FrontPlaneFromTheFigureTextTurnsTheViewAtOnce) {
    f.directionVue = {0, 0, -1};
    std::uint8_t champ = 9;
    // Origin 0 stands for the figure text here: the plane and 7 steps come in one string and the
    // turn happens within the call.
    EXPECT_TRUE(mettreDeFaceCommande(f, 0, "(oxy);7", champ));
    EXPECT_EQ(f.planDeFace, (std::array<std::uint8_t, 3>{11, 0, 0}));
    ASSERT_TRUE(appele("pas a pas"));
    EXPECT_EQ(journal.tour[0], 7);
    // The normal of oxy turned toward the view direction.
    EXPECT_EQ(journal.tour[3], -1);
    EXPECT_TRUE(appele("memorise"));
}

TEST_F(CommandeDialogueEspace, FrontPlaneUnsetOrUndefinedTurnsNothing) {
    // No plane has been recorded yet.
    metPlanDeFace(f);
    const std::uint8_t a = point("A", 0, 0, 0);
    const std::uint8_t b = point("B", 1, 1, 1);
    const std::uint8_t c = point("C", 2, 2, 2);
    f.planDeFace = {a, b, c};
    f.etapesPlanDeFace = 5;
    metPlanDeFace(f);
    // A third point missing or invalid makes no plane either.
    f.planDeFace = {a, b, 0};
    metPlanDeFace(f);
    // D is off the line, so its invalid flag is the only thing that prevents a plane.
    const std::uint8_t d = point("D", 1, 0, 0);
    objetNumero(f, d).objetInvalide = 1;
    f.planDeFace = {a, b, d};
    metPlanDeFace(f);
    // Checked once for all the calls above: no hook that draws or turns may have run.
    EXPECT_TRUE(journal.appels.empty());
}

TEST_F(CommandeDialogueEspace, IsolatedPlaneWithItsChoiceOfFacing) {
    f.directionVue = {0, 0, 1};
    // Set to a nonzero count so that the reset made by the isolation can be seen.
    f.nombreSolidesCachants = 3;
    // The dialog's "Oui" gives the prefix "1;".
    f.modeleDialogue->marqueGroupe = '1';
    f.optionPlanIsole = 0;
    EXPECT_TRUE(commande(commandeDialogueIsolePlan, {"(oxy)"}, phraseDeNumero(phraseDialogueOui)));
    EXPECT_EQ(f.planIsole, (std::array<std::uint8_t, 3>{11, 0, 0}));
    EXPECT_EQ(f.planIsoleActif, 1);
    EXPECT_EQ(f.nombreSolidesCachants, 0);
    EXPECT_EQ(f.optionPlanIsole, 1);
    // The drawings are restricted to the plane before the view turns, and the menus are updated
    // last.
    EXPECT_EQ(journal.appels, (std::vector<std::string>{"restreint", "pas a pas", "memorise", "menus"}));
    // A single step, along the normal that agrees with the view direction set above.
    EXPECT_EQ(journal.tour, (std::array<double, 4>{1, 0, 0, 1}));
    journal.appels.clear();
    std::uint8_t champ = 0;
    // With "0;" the view keeps its direction, so the figure is recomputed and repainted instead of
    // turned.
    EXPECT_TRUE(isolePlanCommande(f, origineDialogue, "0;(oxy)", champ));
    EXPECT_EQ(f.optionPlanIsole, 0);
    EXPECT_EQ(journal.appels, (std::vector<std::string>{"restreint", "ecran", "repeint", "menus"}));
    // Aligned points isolate nothing.
    point("A", 0, 0, 0);
    point("B", 1, 1, 1);
    point("C", 2, 2, 2);
    boites.clear();
    EXPECT_FALSE(isolePlanCommande(f, origineDialogue, "A B C", champ));
    EXPECT_EQ(boites.size(), 1u);
    // The plane isolated earlier survives the refusal.
    EXPECT_EQ(f.planIsole, (std::array<std::uint8_t, 3>{11, 0, 0}));
}

TEST_F(CommandeDialogueEspace, PrintSettingsRefuseAPictureWiderThanThePage) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    ASSERT_NE(t, nullptr);
    t->largeurImprimableMm = 100;
    // The height is made ample so that only the width can be at fault: 150 mm for a 400 by 300
    // picture needs 112.5 mm of height.
    t->hauteurImprimableMm = 1000;
    f.referenceLargeurImage = 0;
    f.millimetresReference = 20;
    const std::string largeur = phraseDeNumero(phraseDialogueLargeurImage);
    EXPECT_FALSE(commande(commandeDialogueReglagesImpression, {"501"}, largeur));
    EXPECT_TRUE(refuse(erreurDialogueValeurIncorrecte, 1, "501"));
    // 150 passes the check that stops 501 but exceeds the 100 mm printable width. This box has its
    // own caption and quotes the limit, so it is examined directly and not through refuse().
    EXPECT_FALSE(commande(commandeDialogueReglagesImpression, {"150"}, largeur));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, phraseDeNumero(phraseImpressionImpossible));
    EXPECT_NE(boites[0].text.find("(100 mm)"), std::string::npos) << boites[0].text;
    EXPECT_EQ(f.referenceLargeurImage, 0);
    EXPECT_EQ(f.millimetresReference, 20);
    EXPECT_EQ(f.modeleDialogue->champCourant, 1);
    EXPECT_FALSE(appele("bitmap"));
    EXPECT_TRUE(commande(commandeDialogueReglagesImpression, {"80"}, largeur));
    EXPECT_EQ(f.millimetresReference, 80);
    EXPECT_EQ(f.referenceLargeurImage, 1);
    EXPECT_EQ(t->largeurImage, 400);
    // 80 mm is about 3.15 inches, and 400 pixels over that width give 127 pixels per inch.
    EXPECT_EQ(t->pixelsParPouce, std::lround(400 / (80 / 25.4)));
    EXPECT_TRUE(appele("bitmap"));
}

TEST_F(CommandeDialogueEspace, CopySettingsTakeAWidthUpTo900) {
    f.millimetresReference = 20;
    EXPECT_FALSE(commande(commandeDialogueReglagesCopie, {"901"}));
    EXPECT_TRUE(refuse(erreurDialogueValeurIncorrecte, 1, "901"));
    EXPECT_EQ(f.millimetresReference, 20);
    // Cleared so that the accepted command can be seen to mark the figure as modified.
    f.figureModifiee = 0;
    EXPECT_TRUE(commande(commandeDialogueReglagesCopie, {"900"}, phraseDeNumero(phraseDialogueVectoriseeCouleur)));
    EXPECT_EQ(f.millimetresReference, 900);
    EXPECT_EQ(f.typeCopie, 2);
    EXPECT_EQ(f.figureModifiee, 1);
}

TEST_F(CommandeDialogueEspace, LimitedDrawingsNeedAConvexObjectAndNoDisplay) {
    const std::uint8_t s = essai::creeObjet(f, codeSphereDonnee, "s", {}, {0, 0, 0, 1});
    point("A", 1, 0, 0);
    const std::uint8_t a = point("B", 0, 1, 0);
    essai::creeObjet(f, codeAffichageTexte, "t", {}, {0, 0});
    EXPECT_FALSE(commande(commandeDialogueLimiteDessins, {"A", "B"}));
    EXPECT_TRUE(refuse(erreurDialoguePasConvexe, 1));
    // B could be limited but t is a display, so the whole list is refused and B must keep no
    // limit.
    EXPECT_FALSE(commande(commandeDialogueLimiteDessins, {"s", "B t"}));
    EXPECT_TRUE(refuse(erreurDialogueAffichageLimite, 2));
    EXPECT_EQ(objetNumero(f, a).boiteLimite, 0);
    EXPECT_TRUE(commande(commandeDialogueLimiteDessins, {"s", "A B"}));
    EXPECT_EQ(objetNumero(f, a).boiteLimite, s);
    EXPECT_EQ(objetNumero(f, numeroObjetDesigne(f, "A")).boiteLimite, s);
    EXPECT_TRUE(appele("reconstruit"));
}

TEST_F(CommandeDialogueEspace, AssignmentsOfTheFigureTextExportExceptByCoordinates) {
    const std::uint8_t a = reelLibre("a", 1);
    objet(codeCalculAlgebrique, "b", {}, {}, {"a+1"});
    const std::uint8_t m = point("M", 0, 0, 0);
    point("N", 4, 5, 6);
    std::uint16_t e = 0;
    // The text is evaluated as an expression, so "2*3" stores 6.
    affecteVariable(f, "a", "2*3", e, 1, 0);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(r(a, 1), 6);
    EXPECT_EQ(journal.exportations, 1);
    affectePointSurPoint(f, "M", "N", e, 0, 0);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(essai::proches(r3(m, 1), Tvecteur3{4, 5, 6}));
    EXPECT_EQ(journal.exportations, 2);
    // The flags follow the fifth argument of the two calls, 1 then 0.
    EXPECT_EQ(journal.redessins, (std::vector<bool>{true, false}));
    affectePointParCoordonnees(f, "M", "Rxyz", e, 1, 0, "1", "2", "3");
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(essai::proches(r3(m, 1), Tvecteur3{1, 2, 3}));
    // The count stays at 2: an assignment by coordinates exports nothing.
    EXPECT_EQ(journal.exportations, 2);
    // b is a calculation, so dlgParametres refuses it. The error stays in e, which is deliberately
    // not reset before the next call.
    affecteVariable(f, "b", "2", e, 1, 0);
    EXPECT_EQ(e, erreurDialoguePasLibre);
    EXPECT_EQ(nomErreur1.vue(), "b");
    // A refusal stands: nothing more runs.
    affecteVariable(f, "a", "7", e, 1, 0);
    EXPECT_EQ(r(a, 1), 6);
    // These functions report through their error argument and show no box.
    EXPECT_TRUE(boites.empty());
}

TEST_F(CommandeDialogueEspace, AssignmentFromTheDialogMovesAndTellsTheHost) {
    const std::uint8_t a = reelLibre("a", 1);
    objet(codeCalculAlgebrique, "b", {}, {}, {"a+1"});
    const std::uint8_t m = point("M", 0, 0, 0);
    EXPECT_FALSE(commande(commandeDialogueAffecteReel, {"b", "3"}));
    EXPECT_TRUE(refuse(erreurDialoguePasLibre, 1, "b"));
    EXPECT_FALSE(commande(commandeDialogueAffecteReel, {"a", "1/"}));
    // The unfinished formula is in field 2; only the field is checked, not the message.
    EXPECT_EQ(f.modeleDialogue->champCourant, 2);
    EXPECT_EQ(r(a, 1), 1);
    EXPECT_TRUE(commande(commandeDialogueAffecteReel, {"a", "5"}));
    EXPECT_EQ(r(a, 1), 5);
    EXPECT_EQ(f.dernierLibreBouge, a);
    // The frame is the top list (field 0), the point field 1.
    f.modeleDialogue->marqueGroupe = '.';
    // M remains a free point; the mark alone forbids the assignment until it is removed below.
    fixeMarqueObjet(objetNumero(f, m), marqueSansPilotage, true);
    EXPECT_FALSE(commande(commandeDialogueAffecteCoordonnees, {"M", "1", "2", "3"}, "Rxyz"));
    EXPECT_TRUE(refuse(erreurDialoguePilotageInterdit, 1, "M"));
    fixeMarqueObjet(objetNumero(f, m), marqueSansPilotage, false);
    // An empty top list: the default frame.
    EXPECT_TRUE(commande(commandeDialogueAffecteCoordonnees, {"M", "1", "2", "3"}));
    EXPECT_TRUE(essai::proches(r3(m, 1), Tvecteur3{1, 2, 3}));
    // The host hears only of the two accepted assignments, in order, and of none of the refusals.
    EXPECT_EQ(journal.raisons, (std::vector<int>{raisonAffecteReel, raisonAffecteCoordonnees}));
}

TEST_F(CommandeDialogueEspace, FailingCreationLeavesTheFigureAndPushesNoSnapshot) {
    essai::InstantanesParCopie instantanes;
    reelLibre("a", 1);
    essai::creeObjet(f, codeSphereDonnee, "s", {}, {0, 0, 0, 1});
    (*f.pointsCourbes)[5].x = 77;
    // Counts, names, expressions, reals and curve points are all copied by value here, to compare
    // with the figure after the failed command.
    const int objets = f.nombreObjets, reels = f.nombreReels;
    const std::string noms = f.texteNoms, expressions = f.texteExpressions;
    const auto valeurs = f.reels;
    const auto points = *f.pointsCourbes;
    const int annulations = nbAnnulations(&f);
    EXPECT_FALSE(commande(codeCalculAlgebrique, {"c", "a+"}));
    EXPECT_EQ(nombreSauvegardes(), 0);
    EXPECT_EQ(nbAnnulations(&f), annulations);
    EXPECT_EQ(f.nombreObjets, objets);
    EXPECT_EQ(f.nombreReels, reels);
    EXPECT_EQ(f.texteNoms, noms);
    EXPECT_EQ(f.texteExpressions, expressions);
    EXPECT_EQ(f.reels, valeurs);
    // Compares the curve points byte for byte, including the value planted above.
    EXPECT_EQ(std::memcmp(f.pointsCourbes->data(), points.data(), sizeof points), 0);
    // The same name c is used again, so the failed attempt must not have kept it.
    EXPECT_TRUE(commande(codeCalculAlgebrique, {"c", "a+1"}));
    EXPECT_EQ(f.nombreObjets, objets + 1);
    EXPECT_EQ(nbAnnulations(&f), annulations + 1);
    // The backup is released after a success as well as after a failure.
    EXPECT_EQ(nombreSauvegardes(), 0);
    // The snapshot is the state before the command.
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nombreObjets, objets);
}

// A creation after which the figure's text would no longer fit is refused with its message, as
// a failing one is: the figure as before, no snapshot, no backup left.
TEST_F(CommandeDialogueEspace, ACreationAfterWhichTheTextWouldNotFitIsRefused) {
    reelLibre("a", 1);
    // Static because the hook below is a lambda without captures and could not read an ordinary
    // local.
    static int objetsEcrivibles = 0;
    // Leaves room for one more object: b fits exactly, c goes one past the limit.
    objetsEcrivibles = f.nombreObjets + 1;
    crochetsTexte.texteEcrivible = [](const TfigureKorimble& g) { return g.nombreObjets <= objetsEcrivibles; };
    EXPECT_TRUE(commande(codeCalculAlgebrique, {"b", "a+1"}));
    const int objets = f.nombreObjets;
    const int annulations = nbAnnulations(&f);
    EXPECT_FALSE(commande(codeCalculAlgebrique, {"c", "a+2"}));
    // Removed as soon as the command is done, since TearDown does not reset this hook.
    crochetsTexte.texteEcrivible = nullptr;
    // The refusal concerns the whole figure, so no field is designated and the current one stays
    // 0.
    EXPECT_TRUE(refuse(erreurStructureSaturee, 0));
    EXPECT_EQ(f.nombreObjets, objets);
    EXPECT_EQ(nbAnnulations(&f), annulations);
}

}  // namespace
