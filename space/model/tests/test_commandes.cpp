// Command objects of space figures run: keys, drawing by steps and in block, repetitions on
// the figure window's timers, view commands.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "objetessai.h"
#include "space/model/constructions/points.h"
#include "space/model/crochets.h"
#include "space/model/moteur.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/commandes.h"
#include "testing/tirageforce.h"

using namespace kr;
using namespace kr::essai;

namespace {

// The hook lambdas set in SetUp capture nothing, so they reach the running test's log through this
// pointer. It points at the fixture's own vector from SetUp until the end of TearDown and is null
// outside that span, so a hook that logs must not outlive the test.
std::vector<std::string>* journalCommandes = nullptr;

// Ties a new figure to a window, a clock moved by hand and hooks that log their calls instead of
// drawing. The effect of a command is then read in two places: the styles of its targets, and the
// order of the strings in appels.
class ObjetsCommandes : public ::testing::Test {
protected:
    FigureNeuve f;
    std::unique_ptr<plat::FunctionWindow> fenetre;
    std::vector<std::string> appels;

    void SetUp() override {
        plat::useManualClock(true);
        journalCommandes = &appels;
        // The figure window's message handling: ticks 0..270 go to the repetitions.
        fenetre = std::make_unique<plat::FunctionWindow>(
            [this](plat::Hwnd h, std::uint32_t message, plat::WParam w, plat::LParam) -> plat::LResult {
                // When avanceRepetition returns true, the ticks still queued under this id are
                // taken out before the next message is handled. Ids above 270, such as the 271
                // used further down, never reach the repetitions.
                if (message == plat::WM_TIMER && w <= 270 && avanceRepetition(*f, static_cast<std::uint32_t>(w)))
                    retireTickCommande(h, static_cast<std::uint32_t>(w));
                return 0;
            });
        f->fenetreFigure = fenetre->handle();
        CrochetsCommandes& c = crochetsCommandes();
        // The hooks are global, so the whole struct is emptied before some of its fields are set.
        // A field not set here stays empty until a test fills it in.
        c = {};
        c.preDessineObjet = [](TfigureKorimble&, int o) { journalCommandes->push_back("predessin " + std::to_string(o)); };
        c.calculeDessinObjet = [](TfigureKorimble&, int o) { journalCommandes->push_back("dessin " + std::to_string(o)); };
        c.redessineFigure = [](TfigureKorimble&) { journalCommandes->push_back("redessine"); };
        c.tourneVueEtRedessine = [](TfigureKorimble&, double, double, double, double) {
            journalCommandes->push_back("tourne");
            return true;
        };
        c.tourneVueAutourAxeEcran = [](TfigureKorimble&, double, double, double, double) {
            journalCommandes->push_back("axe ecran");
            return true;
        };
        c.memoriseVue = [](TfigureKorimble&) { journalCommandes->push_back("memorise"); };
    }
    // Timers are stopped while the figure still holds the window handle, and the hooks are emptied
    // before the log they write to goes away. The handle is cleared before the window is
    // destroyed, so the figure does not keep a dead one, and the last pump runs while the clock is
    // still manual.
    void TearDown() override {
        arreteMinuteries(*f);
        crochetsCommandes() = {};
        f->fenetreFigure = 0;
        fenetre.reset();
        plat::pumpUntilIdle();
        plat::useManualClock(false);
        journalCommandes = nullptr;
    }
    static void retireTickCommande(plat::Hwnd h, std::uint32_t id) {
        std::vector<plat::Msg> autres;
        // This takes every timer message of the window out of the queue and sets aside those with
        // another id. They are posted back after the loop, in their old order; posting them inside
        // it would make the loop find them again and never end.
        while (auto m = plat::peekMessage(h, plat::WM_TIMER, plat::WM_TIMER, true))
            if (m->wParam != id) autres.push_back(*m);
        for (const plat::Msg& m : autres) plat::post(h, m.message, m.wParam, m.lParam);
    }
    void avanceHorloge(std::uint32_t ms) {
        // Time moves by steps of 10 ms with the queue emptied after each, so a timer that falls
        // due is handled before the clock goes further. The last step takes what is left: 25 ms is
        // cut into 10, 10 and 5.
        for (std::uint32_t t = 0; t < ms; t += 10) {
            plat::advanceClock(std::min<std::uint32_t>(10, ms - t));
            plat::pumpUntilIdle();
        }
    }
    std::uint8_t pointCache(const std::string& nom, double x) {
        const std::uint8_t p = creeObjet(*f, codePointLibreEspace, nom, {}, {x, 0, 0, 0}, {"0"});
        // The point starts hidden, so the first press of a drawing command has something to show
        // and dessinesParmi starts from 0.
        appliqueStyle(objetNumero(*f, p).style, commandeStyleNonDessine);
        return p;
    }
    std::uint8_t commande(std::uint8_t code, const std::string& nom, char touche, const std::vector<std::uint8_t>& ant,
                          const std::vector<double>& reels = {}, const std::vector<FormuleObjet>& formules = {}) {
        const std::uint8_t c = creeObjet(*f, code, nom, ant, reels, formules);
        // The key is attached after creation, and several commands may share one; the tests use
        // this to start two commands with a single press.
        fixeToucheCommande(objetNumero(*f, c), static_cast<std::uint8_t>(touche));
        return c;
    }
    int dessinesParmi(const std::vector<std::uint8_t>& objets) {
        int n = 0;
        for (auto o : objets) n += objetDessine(objetNumero(*f, o).style);
        return n;
    }
    // The reals are given as the engine leaves them.
    std::uint8_t repetition(char touche, std::uint8_t cible, double fois, double delai) {
        // The third real counts the rounds already done and starts at 0. The two formulas carry
        // the same count and delay as the first two reals, so the text and the values agree.
        return commande(codeRepetitionCommandes, "r", touche, {cible}, {fois, delai, 0},
                        {std::to_string(fois).c_str(), std::to_string(delai).c_str()});
    }
};

TEST_F(ObjetsCommandes, UneToucheLanceSesCommandesDansLOrdreEtMarqueLaFigure) {
    const auto a = pointCache("A", 0), b = pointCache("B", 1);
    // This command is created first but targets b, the later point, so the log can tell the order
    // of the commands from the order of the points.
    commande(codeDessinEnBloc, "c1", 'k', {b});
    commande(codeDessinEnBloc, "c2", 'k', {a});
    commande(codeDessinEnBloc, "c3", 'j', {a, b});
    EXPECT_EQ(commandesDeTouche(*f, 'k').size(), 2u);
    // Cleared here so that the checks below measure the key press and not the creation of the
    // objects above.
    f->figureModifiee = 0;
    EXPECT_FALSE(executeCommandesDeTouche(*f, 'z'));
    EXPECT_EQ(f->figureModifiee, 0);
    EXPECT_TRUE(appels.empty());
    EXPECT_TRUE(executeCommandesDeTouche(*f, 'k'));
    EXPECT_EQ(f->figureModifiee, 1);
    EXPECT_EQ(dessinesParmi({a, b}), 2);
    // Both commands log their own pre-drawing, drawing and redraw: the second starts after the
    // first has redrawn, and the two redraws are not merged into one.
    const std::vector<std::string> attendu{"predessin " + std::to_string(b), "dessin " + std::to_string(b), "redessine",
                                           "predessin " + std::to_string(a), "dessin " + std::to_string(a), "redessine"};
    EXPECT_EQ(appels, attendu);
    // A block command toggles: its targets were shown by the first press, so the second hides
    // both.
    executeCommandesDeTouche(*f, 'k');
    EXPECT_EQ(dessinesParmi({a, b}), 0);
}

TEST_F(ObjetsCommandes, UnSolidePleinDessineEnBlocRefaitLesCachesEtToutLeDessin) {
    const auto a = pointCache("A", 0), b = pointCache("B", 1);
    const auto c = commande(codeDessinEnBloc, "c", 'c', {a, b});
    CrochetsCommandes& h = crochetsCommandes();
    // The pre-drawing of a (standing for an opaque cube) finds a filled surface.
    static int plein = 0;
    // The lambda below can read a static local without capturing it. The value is assigned apart
    // from the declaration because a static's initializer runs once, while the number of a may
    // differ from one run to the next.
    plein = a;
    h.preDessineObjet = [](TfigureKorimble& fig, int o) {
        journalCommandes->push_back("predessin " + std::to_string(o));
        // Raising the flag during the pre-drawing is what changes the rest of the command: it must
        // look at the flag after the pre-drawing of its targets, not before.
        if (o == plein) fig.surfacesPleinesPresentes = 1;
    };
    h.prepareSolidesCachants = [](TfigureKorimble&) { journalCommandes->push_back("cachants"); };
    h.calculeDessinFigure = [](TfigureKorimble&) { journalCommandes->push_back("dessin figure"); };
    executeObjetCommande(*f, c);
    // Both targets are pre-drawn first, even though a has already raised the flag. No "dessin"
    // entry for a or b follows, since the drawing of the whole figure takes the place of theirs.
    EXPECT_EQ(appels, (std::vector<std::string>{"predessin " + std::to_string(a), "predessin " + std::to_string(b),
                                                "cachants", "dessin figure", "redessine"}));
}

TEST_F(ObjetsCommandes, LeDessinParEtapesMontreUnObjetParPressionPuisCacheTout) {
    const auto a = pointCache("A", 0), b = pointCache("B", 1), c = pointCache("C", 2);
    commande(codeDessinParEtapes, "e", 'e', {a, b, c});
    // Press n leaves n points shown, so a press adds one and keeps the earlier ones.
    for (int n = 1; n <= 3; ++n) {
        executeCommandesDeTouche(*f, 'e');
        EXPECT_EQ(dessinesParmi({a, b, c}), n);
    }
    EXPECT_TRUE(objetDessine(objetNumero(*f, a).style) && objetDessine(objetNumero(*f, c).style));
    // With the three points shown there is nothing left to add, so the fourth press hides them
    // together and the cycle can start again.
    executeCommandesDeTouche(*f, 'e');
    EXPECT_EQ(dessinesParmi({a, b, c}), 0);
}

TEST_F(ObjetsCommandes, UneRepetitionTourneSurSaMinuterieEtSArreteApresSonCompte) {
    const auto a = pointCache("A", 0), b = pointCache("B", 1), c = pointCache("C", 2);
    const auto e = commande(codeDessinParEtapes, "e", 'e', {a, b, c});
    const auto r = repetition('r', e, 3, 500);
    ASSERT_FALSE(objetInvalide(*f, r));
    executeCommandesDeTouche(*f, 'r');
    EXPECT_EQ(f->repetitionsEnMarche, 1);
    // The timer's id is the object number of the repetition, which is how the window's handler
    // finds the object from a tick.
    EXPECT_TRUE(plat::timerExists(fenetre->handle(), r));
    for (int n = 1; n <= 3; ++n) {
        // The period is split into 490 and 10 ms to pin the moment of the tick: in the first round
        // nothing is drawn at 490 ms and one point is at 500. It also shows that starting the
        // repetition does not run the command at once.
        avanceHorloge(490);
        EXPECT_EQ(dessinesParmi({a, b, c}), n - 1);
        avanceHorloge(10);
        EXPECT_EQ(dessinesParmi({a, b, c}), n);
    }
    EXPECT_FALSE(plat::timerExists(fenetre->handle(), r));
    EXPECT_EQ(f->repetitionsEnMarche, 0);
    EXPECT_FALSE(repetitionEnCours(*f));
    // Two more periods go by. A fourth round would hide the three points, so a count still at 3
    // proves that the command did not run again.
    avanceHorloge(1000);
    EXPECT_EQ(dessinesParmi({a, b, c}), 3);

    // Pressed while it runs it stops; pressed again it starts over.
    executeCommandesDeTouche(*f, 'r');
    avanceHorloge(500);
    // The count of rounds was 3 at the end of the first run and is 1 here, so the new start began
    // again from 0.
    EXPECT_EQ(reelObjet(*f, r, 3), 1);
    executeCommandesDeTouche(*f, 'r');
    EXPECT_FALSE(plat::timerExists(fenetre->handle(), r));
    EXPECT_EQ(f->repetitionsEnMarche, 0);
    executeCommandesDeTouche(*f, 'r');
    // The stop left the count at 1; starting again puts it back to 0, so a stopped run is not
    // resumed where it was.
    EXPECT_EQ(reelObjet(*f, r, 3), 0);
    EXPECT_TRUE(plat::timerExists(fenetre->handle(), r));
}

TEST_F(ObjetsCommandes, UneRepetitionSansFenetreOuDePeriodeHorsBornesNeDemarrePas) {
    const auto a = pointCache("A", 0);
    const auto e = commande(codeDessinEnBloc, "e", 'e', {a});
    const auto r = repetition('r', e, 3, 500);
    // The timer belongs to the figure's window, so without a handle the repetition must stay
    // stopped and the running flag must stay at 0.
    f->fenetreFigure = 0;
    basculeRepetition(*f, r);
    EXPECT_EQ(f->repetitionsEnMarche, 0);
    EXPECT_FALSE(plat::timerExists(fenetre->handle(), r));
    f->fenetreFigure = fenetre->handle();
    // A period below the reader's bound (even one the engine let through) starts nothing.
    objetNumero(*f, r).objetInvalide = 0;
    // premierReel is the index of the object's first real, so adding 1 reaches the second, the
    // delay. It drops from 500 to 20 while the object is still marked valid, which leaves the
    // refusal to basculeRepetition itself.
    reelNumero(*f, objetNumero(*f, r).premierReel + 1L) = 20;
    basculeRepetition(*f, r);
    EXPECT_EQ(f->repetitionsEnMarche, 0);
    // This word holds the timer number while a repetition runs, and 0 means stopped. A refused
    // start must leave it at 0, or a later tick could be taken for a live one.
    EXPECT_EQ(objetNumero(*f, r).premierPointCourbe, 0);
    EXPECT_FALSE(plat::timerExists(fenetre->handle(), r));
}

TEST_F(ObjetsCommandes, UnTickDUnObjetQuiNEstPlusSaRepetitionNeFaitRien) {
    const auto a = pointCache("A", 0);
    const auto e = commande(codeDessinEnBloc, "e", 'e', {a});
    const auto r = repetition('r', e, 3, 500);
    EXPECT_FALSE(avanceRepetition(*f, r));  // stopped: its timer word is 0
    // The object exists but is a drawing command, so a tick bearing its number must not run it.
    EXPECT_FALSE(avanceRepetition(*f, e));
    // No object created by this test has this number, so the number has to be checked before the
    // object is read.
    EXPECT_FALSE(avanceRepetition(*f, 250));
    EXPECT_EQ(dessinesParmi({a}), 0);
}

TEST_F(ObjetsCommandes, ArreteMinuteriesTueTouteLesMinuteries) {
    const auto a = pointCache("A", 0), b = pointCache("B", 1);
    const auto e1 = commande(codeDessinEnBloc, "e1", 'e', {a});
    const auto e2 = commande(codeDessinEnBloc, "e2", 'e', {b});
    const auto r1 = repetition('r', e1, 5, 100);
    const auto r2 = repetition('r', e2, 5, 200);
    executeCommandesDeTouche(*f, 'r');
    // This id lies just past the range of the repetitions, so the loop below also checks that
    // arreteMinuteries stops a timer that is not tied to an object.
    ASSERT_TRUE(plat::setTimer(fenetre->handle(), 271, 1000));
    f->horlogeEnMarche = 1;
    const plat::Hmenu menu = plat::createPopupMenu();
    // The item starts checked, so the last check can see the mark being removed.
    plat::appendMenu(menu, plat::MF_STRING | plat::MF_CHECKED, 7, phraseDeNumero(99));
    f->menuFigure = menu;
    // Two repetitions are running and the value is still 1: it is a flag, not a count, and must
    // not be used as one.
    ASSERT_EQ(f->repetitionsEnMarche, 1);
    arreteMinuteries(*f);
    for (std::uint32_t t : {std::uint32_t{r1}, std::uint32_t{r2}, 271u})
        EXPECT_FALSE(plat::timerExists(fenetre->handle(), t)) << t;
    EXPECT_EQ(f->repetitionsEnMarche, 0);
    EXPECT_EQ(f->horlogeEnMarche, 0);
    EXPECT_EQ(objetNumero(*f, r1).premierPointCourbe, 0);
    EXPECT_EQ(plat::getMenuState(menu, 7, plat::MF_BYCOMMAND) & plat::MF_CHECKED, 0u);
    // TearDown calls arreteMinuteries again, so the figure has to forget the menu before it is
    // destroyed.
    f->menuFigure = {};
    plat::destroyMenu(menu);
}

TEST_F(ObjetsCommandes, LaProjectionObliqueSeMetEtSEnleve) {
    const auto o = commande(codeProjectionOblique, "o", 'o', {}, {0.5, 0}, {"0.5", "0"});
    // Two zero parameters mean no oblique projection, so this command removes what the first one
    // sets.
    const auto n = commande(codeProjectionOblique, "n", 'n', {}, {0, 0}, {"0", "0"});
    ASSERT_FALSE(objetInvalide(*f, o));
    executeObjetCommande(*f, o);
    EXPECT_EQ(f->projectionOblique, 1);
    EXPECT_EQ(f->parametresOblique[0], 0.5);
    EXPECT_EQ(f->parametresOblique[1], 0);
    executeObjetCommande(*f, n);
    EXPECT_EQ(f->projectionOblique, 0);
    // Setting and removing the projection turn the view once each, which is what redraws the
    // figure with the new state.
    EXPECT_EQ(appels, (std::vector<std::string>{"tourne", "tourne"}));
    appels.clear();
    executeObjetCommande(*f, n);  // already off: nothing
    EXPECT_TRUE(appels.empty());
}

// Plays the same part as journalCommandes for a hook that captures nothing: it points at a local
// vector of the test below and is set back to null before that vector goes away.
std::vector<int>* tranchesPlacees = nullptr;

TEST_F(ObjetsCommandes, LesAffectationsDirectesPlacentToutesLeursCiblesParTranches) {
    std::vector<std::uint8_t> cibles, sources;
    for (int i = 0; i < 14; ++i) cibles.push_back(creeObjet(*f, codePointLibreEspace, "P" + std::to_string(i), {}, {0, 0, 0, 0}, {"0"}));
    for (int i = 0; i < 14; ++i)
        sources.push_back(creeObjet(*f, codePointLibreEspace, "S" + std::to_string(i), {}, {double(i), 1, 2, 0}, {"0"}));
    // The targets come first, then the sources in the same order, so with 14 pairs target i is
    // matched with antecedent i + 14.
    std::vector<std::uint8_t> ant = cibles;
    ant.insert(ant.end(), sources.begin(), sources.end());
    const auto c = commande(codeAffectationsDirectes, "c", 'c', ant);
    std::vector<int> tranches;
    tranchesPlacees = &tranches;
    crochetsCommandes().placeObjetsLibres = [](TfigureKorimble& fig, const TensembleObjets& e, std::span<const double> v, bool) {
        int n = 0;
        // Counting starts at 14, the number of the first object the test creates. The targets are
        // 14 to 27 and the sources 28 to 41, so a source wrongly put in the set would be counted
        // too.
        for (int o = 14; o <= fig.nombreObjets; ++o) n += e.contient(o);
        EXPECT_EQ(v.size(), 3u * n);
        tranchesPlacees->push_back(n);
        return true;
    };
    executeObjetCommande(*f, c);
    // 14 points of three values each: the list's 40 values take 13 of them, the 14th goes next.
    EXPECT_EQ(tranches, (std::vector<int>{13, 1}));
    // The last target is in the second slice, so this value also shows that both slices were gone
    // through in order.
    EXPECT_EQ(f->dernierLibreBouge, cibles.back());

    // A first target that cannot take its place: nothing is placed.
    tranches.clear();
    // The refusal hits object 14, the first target, while the other thirteen are accepted. The
    // empty list then shows that one refusal cancels the whole command rather than one slice.
    crochetsCommandes().parametresObjetLibre = [](TfigureKorimble&, int o, const std::array<double, 3>&,
                                                  std::array<double, 3>&) { return o != 14; };
    executeObjetCommande(*f, c);
    EXPECT_TRUE(tranches.empty());
    tranchesPlacees = nullptr;
}

TEST_F(ObjetsCommandes, LesPositionsMemoriseesRendentSesReelsAUnPointSurUneSphere) {
    const auto p = creeObjet(*f, codePointLibreSphere, "P", {}, {0, 0, 0, 0, 0}, {"0"});
    // The checks below read reals 4 and 5, so the object must have them; otherwise the reads would
    // go past its own reals.
    ASSERT_GE(objetNumero(*f, p).nbReels, 5);
    const auto c = commande(66, "m", 'm', {p}, {30, -40});
    // The command's two reals, 30 and -40, go to reals 4 and 5 of the point, and the point is
    // recorded as the last one moved.
    executeObjetCommande(*f, c);
    EXPECT_EQ(reelObjet(*f, p, 4), 30);
    EXPECT_EQ(reelObjet(*f, p, 5), -40);
    EXPECT_EQ(f->dernierLibreBouge, p);
}

TEST_F(ObjetsCommandes, LesValeursAleatoiresRestentDansLeurDomaine) {
    const auto d = creeObjet(*f, codePointLibreEspace, "A", {}, {0, 0, 0, 0}, {"0"});
    const auto p = creeObjet(*f, codePointDroiteGraduee, "P", {d}, {0, 0, 0, 0}, {"0"});
    ASSERT_GE(objetNumero(*f, p).nbReels, 4);
    const auto c = commande(codeAffectationsAleatoires, "h", 'h', {p});
    // A fixed seed makes the thousand draws the same on each run, so the set of values seen does
    // not depend on luck.
    plat::setRandomSeed(12345);
    std::set<double> vus;
    for (int i = 0; i < 1000; ++i) {
        executeObjetCommande(*f, c);
        vus.insert(reelObjet(*f, p, 4));
    }
    EXPECT_EQ(vus, (std::set<double>{-3, -2, -1, 0}));
    std::vector<double> bouts;
    // The body is run at the two ends of the random range, which gives one value for each. This
    // checks the limits exactly, where the thousand draws above only make them likely to appear.
    vktest::auxDeuxBouts([&] {
        executeObjetCommande(*f, c);
        bouts.push_back(reelObjet(*f, p, 4));
    });
    EXPECT_EQ(bouts, (std::vector<double>{-3, 0})) << "each end of the graduations, and no further";
    // The flag and the set serve during the draw; if they stayed filled, a later recalculation
    // would still see a random placement under way.
    EXPECT_EQ(f->placementAleatoire, 0);
    EXPECT_TRUE(f->objetsPlacesAleatoirement.estVide());
}

TEST_F(ObjetsCommandes, UnEntierLibreTropLargeEmpecheToutLeTirage) {
    const auto x = creeObjet(*f, codeReelDansIntervalle, "x", {}, {0.5, 0, 1, 0.5}, {"0", "1"});
    // The current value is 0.25, not an integer, so any draw for n would show in the check below.
    const auto n = creeObjet(*f, codeEntierDansIntervalle, "n", {}, {5, 0, 40000, 0.25}, {"0", "40000"});
    ASSERT_GE(objetNumero(*f, n).nbReels, 4);
    const auto c = commande(codeAffectationsAleatoires, "h", 'h', {x, n});
    crochetsCommandes().recalculeEtRedessineDependants = [](TfigureKorimble&, TensembleObjets) {
        journalCommandes->push_back("recalcule");
    };
    plat::setRandomSeed(7);
    executeObjetCommande(*f, c);
    // x could be drawn by itself and comes first in the list, yet it keeps its value: the
    // intervals must be checked before the first value is written.
    EXPECT_EQ(reelObjet(*f, x, 4), 0.5);
    EXPECT_EQ(reelObjet(*f, n, 4), 0.25);
    EXPECT_TRUE(appels.empty());
}

TEST_F(ObjetsCommandes, LesCommandesDeVueSuiventLeursReels) {
    struct Vue { double v, h, fr; };
    // Static so that the hook, which captures nothing, can write to it.
    static Vue vue{};
    crochetsCommandes().fixeVueEtMemorise = [](TfigureKorimble&, double v, double h, double fr) { vue = {v, h, fr}; };
    const auto m = commande(codeVueMemorisee, "v", 'v', {}, {0.1, 0.2, 0.3});
    executeObjetCommande(*f, m);
    EXPECT_EQ(vue.v, 0.1);
    EXPECT_EQ(vue.h, 0.2);
    EXPECT_EQ(vue.fr, 0.3);
    // The two commands differ in their fourth real alone. At 0 the view is neither turned nor
    // memorised; at 0.5 it is turned first and memorised after, so the stored view is the new one.
    const auto nul = commande(169, "r0", 'r', {}, {0, 0, 1, 0});
    const auto tour = commande(169, "r1", 's', {}, {0, 0, 1, 0.5});
    executeObjetCommande(*f, nul);
    EXPECT_TRUE(appels.empty());
    executeObjetCommande(*f, tour);
    EXPECT_EQ(appels, (std::vector<std::string>{"axe ecran", "memorise"}));
}

// A name rule as the figure text's: at most three digits after the letters.
void regleNomCommandes(TcategorieObjet, std::string_view nom, std::uint16_t& erreur) {
    // Digits are counted back from the end and the count stops at the first other character:
    // "A1B22" gives 2. The size test comes first, so a name made of digits alone does not read
    // before its start.
    std::size_t chiffres = 0;
    while (chiffres < nom.size() && std::isdigit(static_cast<unsigned char>(nom[nom.size() - 1 - chiffres]))) ++chiffres;
    if (chiffres > 3) erreur = 637;
}

// Adds what an iteration needs: the point calculations, a rule for new names, and two points at x
// = 0 and x = 8 whose midpoints are easy to follow.
class IterationsCommandes : public ObjetsCommandes {
protected:
    std::uint8_t a{}, b{}, m{}, it{};
    void SetUp() override {
        ObjetsCommandes::SetUp();
        enregistreCalculsPoints();
        crochetsCreation.verifieNom = regleNomCommandes;
        a = creeObjet(*f, codePointLibreEspace, "A", {}, {0, 0, 0, 0}, {"0"});
        b = creeObjet(*f, codePointLibreEspace, "B", {}, {8, 0, 0, 0}, {"0"});
    }
    void TearDown() override {
        // The name rule is global, so it is removed here; left in place it would go on judging the
        // names of other tests.
        crochetsCreation.verifieNom = nullptr;
        ObjetsCommandes::TearDown();
    }
    // M midpoint of A and B, iterated replacing A, B by B, M.
    void iteration(const std::string& nomMilieu) {
        m = creeObjet(*f, codeMilieu, nomMilieu, {a, b}, {0, 0, 0});
        recalculeObjet(*f, m);
        // The first antecedent is the object to iterate; the pairs after it give the replaced
        // object and its replacement: a by b, then b by m.
        it = commande(61, "it", 'i', {m, a, b, b, m});
        objetNumero(*f, it).premierPointCourbe = 1;
    }
    double abscisse(const std::string& nom) {
        // The point is looked up by name because an iteration inserts objects and shifts numbers.
        // An unknown name gives 0, which fails the test without ending it, and -1 is returned
        // instead of reading a real of object 0.
        const int n = numeroObjetDesigne(*f, nom);
        EXPECT_NE(n, 0) << nom;
        return n ? reelObjet(*f, n, 1) : -1;
    }
};

TEST_F(IterationsCommandes, NomLibreSuivantCompteEtRespecteLesRegles) {
    for (const char* nom : {"M1", "P9", "A999", "ABCDEFGH99"}) creeObjet(*f, codePointLibreEspace, nom, {}, {0, 0, 0, 0}, {"0"});
    struct Cas { const char* nom; const char* attendu; };
    // M1 is taken, so "M" gives M2, while Q9 is free and comes back as it is. A999 would need
    // A1000, whose four digits the rule refuses. ABCDEFGH100 has three digits and passes that
    // rule, so its empty answer comes from another limit.
    for (const Cas& c : {Cas{"M", "M2"}, Cas{"M1", "M2"}, Cas{"A", "A1"}, Cas{"P9", "P10"}, Cas{"Q9", "Q9"}, Cas{"A999", ""},
                         Cas{"ABCDEFGH99", ""}})
        EXPECT_EQ(nomLibreSuivant(*f, false, c.nom, categoriePoint), c.attendu) << c.nom;
    // Names in the list count as taken even though no object bears them yet: M1 exists, M2 and M3
    // are reserved, so M4 is next.
    EXPECT_EQ(nomLibreSuivant(*f, false, "M", categoriePoint, {"M2", "M3"}), "M4");
}

TEST_F(IterationsCommandes, UneRepetitionDIterationSuitSesObjetsRenumerotes) {
    iteration("M");
    EXPECT_EQ(reelObjet(*f, m, 1), 4);
    const auto r = repetition('r', it, 2, 100);
    executeCommandesDeTouche(*f, 'r');
    avanceHorloge(100);
    // The first round takes the midpoint of B and M, (8 + 4) / 2 = 6.
    EXPECT_EQ(abscisse("M1"), 6);
    // The command and its repetition went after the copy; the timer went with the repetition.
    const int r1 = r + 1;
    ASSERT_EQ(objetNumero(*f, r1).codeConstruction, 22);
    // The word that marks the repetition as running must follow the renumbering, or the next tick
    // would not be recognised.
    EXPECT_EQ(objetNumero(*f, r1).premierPointCourbe, r1);
    EXPECT_TRUE(plat::timerExists(fenetre->handle(), r1));
    EXPECT_FALSE(plat::timerExists(fenetre->handle(), r));
    EXPECT_EQ(reelObjet(*f, r1, 3), 1);
    avanceHorloge(100);
    // The second round takes M and M1, (4 + 6) / 2 = 5, so the replacements move on from one round
    // to the next.
    EXPECT_EQ(abscisse("M2"), 5);
    EXPECT_EQ(f->repetitionsEnMarche, 0);
    // The second copy shifted the repetition once more, so the whole range of object numbers is
    // searched for a timer left behind under an old one.
    for (std::uint32_t t = 14; t <= 255; ++t) EXPECT_FALSE(plat::timerExists(fenetre->handle(), t)) << t;
    avanceHorloge(300);
    EXPECT_EQ(numeroObjetDesigne(*f, "M3"), 0);
}

TEST_F(IterationsCommandes, UneIterationSansNomPossibleNeFaitRien) {
    // The next name would be A1000, which the rule refuses. The object count, the text of names
    // and the first antecedent are compared because a copy begun and then given up could leave a
    // trace in any of them.
    iteration("A999");
    const int avant = f->nombreObjets;
    const auto noms = f->texteNoms;
    executeObjetCommande(*f, it);
    EXPECT_EQ(f->nombreObjets, avant);
    EXPECT_EQ(f->texteNoms, noms);
    EXPECT_EQ(antecedentObjet(*f, it, 1), m);
}

}  // namespace
