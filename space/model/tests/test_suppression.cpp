// Deleting objects from a space figure: the dependants go too, the numbers close up, protected
// objects refuse the user's deletion, the snapshot comes first; and the protection of a set.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "annulationessai.h"
#include "base/tablepartagee.h"
#include "objetessai.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/commandes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/suppression.h"
#include "testing/substituts.h"

// Gives access to the table in which figures' lists of shared variables are registered, so that
// tests can compare it with the figure's own pointer.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

using namespace kr;
using essai::creeObjet;

namespace {

// A figure of slot 1 whose drawing rebuilds and menu updates are counted; its snapshots are
// copies of it.
class Suppression : public ::testing::Test {
protected:
    // Declared before the figure, so it is built before it and destroyed after it.
    essai::InstantanesParCopie instantanes;
    essai::FigureNeuve f;
    vktest::BoitesNotees boites;
    // The hooks below are lambdas without captures and can reach only static counters; these
    // survive from one test to the next, so SetUp resets them.
    inline static int reconstructions = 0;
    inline static int misesAJourMenus = 0;

    void SetUp() override {
        // Figure numbers start at 1, so figure 1 sits at index 0 of the table of open figures.
        f->numeroFigure = 1;
        tableFiguresOuvertes[0] = f.f;
        reconstructions = misesAJourMenus = 0;
        crochetsFigure().reconstruitDessinFigure = [](TfigureKorimble&) { ++reconstructions; };
        crochetsFigure().metAJourEtatMenus = [](TfigureKorimble&) { ++misesAJourMenus; };
    }
    void TearDown() override {
        // Snapshots are dropped while the figure still exists, then the simulated allocation
        // failures and the hooks are cleared so that they do not leak into the next test.
        oublieAnnulations(*f);
        faitEchouerAllocationsAnnulation(0);
        videCrochetsFigure();
    }

    std::uint8_t point(const std::string& nom, double x = 0) {
        return creeObjet(*f, codePointLibreEspace, nom, {}, {x, 0, 0, 0}, {"0"});
    }
    std::uint8_t reel(const std::string& nom, double v = 1) {
        return creeObjet(*f, codeVariableReelleLibre, nom, {}, {v, v}, {"0"});
    }
    // Looks up by current number: after a deletion the same number may designate another object.
    TdescripteurObjet& objet(int n) { return objetNumero(*f, n); }
    static TensembleObjets ensemble(std::initializer_list<unsigned> e) { return TensembleObjets::de(e); }
    static std::string message573(const std::string& nom) {
        std::string t = phraseAvecSautsDeLigne(erreurSuppressionProtege);
        // Replaces the two characters of the marker #1. The message must contain it, otherwise
        // replace throws on the position not found.
        t.replace(t.find("#1"), 2, nom);
        return t;
    }
    // The list the exchange of shared variables holds under that registration number.
    static const TlisteVariablesPartagees* listeInscrite(std::int32_t numero) {
        const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        // Registration numbers start at 1; a missing table, zero or a negative number gives null.
        return t && numero >= 1 ? t->listesInscrites[static_cast<std::size_t>(numero - 1)] : nullptr;
    }
};

TEST_F(Suppression, UnitColourObjectsAndFormulasFollowTheirNewNumbers) {
    // A new figure already holds 13 objects, so these take 14 to 20: a 14, b 15, u 16, c 17, r 18,
    // d 19, M 20. Deleting b lowers each number above 15 by one.
    const auto a = reel("a"), b = reel("b");
    const auto u = creeObjet(*f, codeUniteLongueur, "u", {}, {2, 1, 0, 0});
    const auto c = reel("c"), r = reel("r");
    const auto d = creeObjet(*f, codeCalculAlgebrique, "d", {}, {}, {"a+c"});
    const auto m = point("M");
    ASSERT_EQ(m, 20);
    objet(m).objetUnite = u;
    // Mixes a reference that will shift, an empty one and one to the object about to go: {18, 0,
    // 15} must become {17, 0, 0}. Using b as a colour does not make M a dependant, so M survives.
    objet(m).style.objetsCouleur = {r, 0, b};

    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({b})));

    EXPECT_EQ(f->nombreObjets, 19);
    EXPECT_EQ(nomObjet(*f, 19), "M");
    EXPECT_EQ(objet(19).objetUnite, 15);
    EXPECT_EQ(objet(19).style.objetsCouleur, (std::array<std::uint8_t, 3>{17, 0, 0}));
    EXPECT_EQ(nomObjet(*f, d - 1), "d");
    // The formula a+c now refers to 14 and 16, c having moved down from 17.
    EXPECT_EQ(ensembleAntecedents(*f, d - 1), ensemble({a, c - 1u}));
    // The descriptor left behind the last object is reset to its default state.
    EXPECT_EQ(objet(20), TdescripteurObjet{});
    EXPECT_EQ(nbAnnulations(f.f), 1);
    EXPECT_EQ(reconstructions, 1);
    EXPECT_EQ(f->figureModifiee, 1);
}

TEST_F(Suppression, AProtectedDependantRefusesTheDeletionNamingTheObjectItIsBuiltOn) {
    const auto a = point("A"), b = point("B", 1);
    const auto s = creeObjet(*f, codeSegmentDeuxPoints, "", {a, b});
    // Either protection mark on the segment blocks the deletion of A, and the refusal must leave
    // the count, the snapshots, the drawing and the modified flag untouched.
    for (const std::uint16_t marque : {marqueProtege, marqueProtegeSaufRedefinition}) {
        objet(s).marques = marque;
        boites.demandes.clear();
        EXPECT_FALSE(supprimeEnsemble(*f, ensemble({a})));
        EXPECT_EQ(f->nombreObjets, 16);
        EXPECT_EQ(nbAnnulations(f.f), 0);
        EXPECT_EQ(reconstructions, 0);
        EXPECT_EQ(f->figureModifiee, 0);
        ASSERT_EQ(boites.demandes.size(), 1u);
        // The message names A, the object whose deletion was asked, and not the unnamed protected
        // segment that prevents it.
        EXPECT_EQ(boites.demandes[0].text, message573("A"));
    }
    // Asked for itself, a protected object goes.
    TensembleObjets seul = ensemble({s});
    // False means that nothing stands in the way: protection stops an object from going as a
    // dependant, not when it is itself in the set.
    EXPECT_FALSE(verifieSuppression(*f, seul));

    objet(s).marques = 0;
    boites.demandes.clear();
    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({a})));
    EXPECT_TRUE(boites.demandes.empty());
    // The segment goes with A, so 16 objects become 14 and B moves from 15 to 14.
    EXPECT_EQ(f->nombreObjets, 14);
    EXPECT_EQ(nomObjet(*f, 14), "B");
    EXPECT_EQ(nbAnnulations(f.f), 1);
    EXPECT_EQ(reconstructions, 1);
    // An empty set is reported as nothing done and must not add a snapshot.
    EXPECT_FALSE(supprimeEnsemble(*f, TensembleObjets{}));
    EXPECT_EQ(nbAnnulations(f.f), 1);
    // The snapshot holds the figure before the deletion.
    ASSERT_TRUE(annule(*f));
    // Undoing brings back both objects and the old numbers: A is 14 again and the segment 16.
    EXPECT_EQ(f->nombreObjets, 16);
    EXPECT_EQ(nomObjet(*f, 14), "A");
    EXPECT_EQ(objet(s).codeConstruction, codeSegmentDeuxPoints);
}

TEST_F(Suppression, AStuckPointLosesADeletedPointAndFollowsALaterOne) {
    // The numbers are A 14, C 15, P 16 and Q 17.
    const auto a = point("A"), c = point("C", 1), p = point("P", 2), q = point("Q", 3);
    objet(p).pointColle = a;
    objet(q).pointColle = c;
    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({a})));
    EXPECT_EQ(nomObjet(*f, p - 1), "P");
    // Being stuck to a point is a link and not a dependency: P stays and merely loses it, while
    // Q's link moves from 15 to 14 along with C.
    EXPECT_EQ(objet(p - 1).pointColle, 0);
    EXPECT_EQ(nomObjet(*f, q - 1), "Q");
    EXPECT_EQ(objet(q - 1).pointColle, c - 1);
}

TEST_F(Suppression, DeletingAnObjectOfTheIsolatedPlaneEndsTheIsolation) {
    const auto x = reel("x");
    const auto a = point("A"), b = point("B", 1), c = point("C", 2);
    f->planIsole = {a, b, c};
    f->planIsoleActif = 1;
    f->planDeFace = {a, b, c};
    // The three points had numbers 15, 16 and 17; deleting x, number 14, moves them down by one.
    const std::array<std::uint8_t, 3> renumerotes{14, 15, 16};

    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({x})));
    EXPECT_EQ(f->planIsole, renumerotes);
    EXPECT_EQ(f->planIsoleActif, 1);
    EXPECT_EQ(f->planDeFace, renumerotes);
    // Renumbering keeps the plane isolated, so the menus need no update.
    EXPECT_EQ(misesAJourMenus, 0);

    // Number 15 is now B. Losing one of its three points is enough to clear the whole isolated
    // plane and the plane seen face on, with a single menu update.
    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({15})));
    EXPECT_EQ(f->planIsole, (std::array<std::uint8_t, 3>{}));
    EXPECT_EQ(f->planIsoleActif, 0);
    EXPECT_EQ(f->planDeFace, (std::array<std::uint8_t, 3>{}));
    EXPECT_EQ(misesAJourMenus, 1);
}

TEST_F(Suppression, TheZoneOfDisplaysClosesWithTheLastDisplay) {
    const auto a = reel("a");
    creeObjet(*f, codeAffichageValeur, "v", {a}, {0, 0, 0}, {"a"});
    const auto b = reel("b");
    creeObjet(*f, codeAffichageValeur, "w", {b}, {0, 0, 0}, {"b"});
    f->hauteurZoneAffichages = 40;
    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({b})));
    // The numbers were a 14, v 15, b 16 and w 17. The display w goes with b, but v remains, so the
    // zone keeps its height.
    EXPECT_EQ(f->nombreObjets, 15);
    EXPECT_EQ(f->hauteurZoneAffichages, 40);
    supprimeEnsembleSansSauvegarde(*f, ensemble({a}));
    EXPECT_EQ(f->nombreObjets, 13);
    // Deleting a takes v, the last display, and the height drops to 0.
    EXPECT_EQ(f->hauteurZoneAffichages, 0);
}

// The text's deletion checks nothing, pushes nothing and redraws nothing; drawings limited by
// a convex that goes are no longer limited, and those limited by a later one follow it.
TEST_F(Suppression, TheTextsDeletionTakesProtectedDependantsAndFreesLimitedDrawings) {
    // The numbers are x 14, K 15, P 16 and d 17; d depends on x through its formula alone.
    const auto x = reel("x");
    const auto k = creeObjet(*f, codeSphere, "K", {objetOrigine}, {}, {"1"});
    const auto p = point("P");
    const auto d = creeObjet(*f, codeCalculAlgebrique, "d", {}, {}, {"x+1"});
    objet(d).marques = marqueProtege;
    objet(objetAxeX).boiteLimite = k;
    objet(p).boiteLimite = k;

    supprimeEnsembleSansSauvegarde(*f, ensemble({x}));
    // Both x and d go, although d is protected, leaving 15 objects. The user's deletion would have
    // refused.
    EXPECT_EQ(f->nombreObjets, 15);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(nbAnnulations(f.f), 0);
    EXPECT_EQ(reconstructions, 0);
    // The axis keeps its own number, but the limit it refers to follows K from 15 to 14; P, now
    // 15, follows it too.
    EXPECT_EQ(objet(objetAxeX).boiteLimite, 14);
    EXPECT_EQ(objet(15).boiteLimite, 14);

    supprimeEnsembleSansSauvegarde(*f, ensemble({14}));
    EXPECT_EQ(f->nombreObjets, 14);
    // P is limited by K without depending on it, so it survives, takes number 14 and has its limit
    // cleared.
    EXPECT_EQ(nomObjet(*f, 14), "P");
    EXPECT_EQ(objet(objetAxeX).boiteLimite, 0);
    EXPECT_EQ(objet(14).boiteLimite, 0);
    supprimeEnsembleSansSauvegarde(*f, TensembleObjets{});
    EXPECT_EQ(f->nombreObjets, 14);
}

TEST_F(Suppression, WithoutMemoryForTheSnapshotNothingGoesAndTheExchangeGoesOn) {
    // The numbers are a 14, P 15 and b 16; the two reals are the shared variables counted below.
    const auto a = reel("a");
    point("P");
    const auto b = reel("b");
    f->echangeActif = 1;
    inscritVariablesPartagees(*f);
    ASSERT_NE(f->variablesPartagees, nullptr);
    // Makes the snapshot's allocations fail until the setting is put back to 0; the user's
    // deletion must then give up before removing anything.
    faitEchouerAllocationsAnnulation(100);
    EXPECT_FALSE(supprimeEnsemble(*f, ensemble({a})));
    EXPECT_EQ(f->nombreObjets, 16);
    EXPECT_EQ(nbAnnulations(f.f), 0);
    EXPECT_EQ(reconstructions, 0);
    ASSERT_NE(f->variablesPartagees, nullptr);
    // The table must hold the very list the figure points to; otherwise the exchange would go on
    // working with a list the figure no longer uses.
    EXPECT_EQ(listeInscrite(f->variablesPartagees->numeroInscription), f->variablesPartagees);
    EXPECT_EQ(f->variablesPartagees->nombreVariables, 2);

    faitEchouerAllocationsAnnulation(0);
    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({a})));
    ASSERT_NE(f->variablesPartagees, nullptr);
    EXPECT_EQ(listeInscrite(f->variablesPartagees->numeroInscription), f->variablesPartagees);
    ASSERT_EQ(f->variablesPartagees->nombreVariables, 1);
    // With a gone, b is the only variable left and its entry moves from 16 to 15.
    EXPECT_EQ(f->variablesPartagees->objetsVariables[0], b - 1);

    // The text's deletion keeps the registered list on the objects' new numbers too.
    supprimeEnsembleSansSauvegarde(*f, ensemble({14}));
    ASSERT_NE(f->variablesPartagees, nullptr);
    EXPECT_EQ(listeInscrite(f->variablesPartagees->numeroInscription), f->variablesPartagees);
    // Number 14 was P by then, which is not a shared variable, yet its deletion still shifts b
    // from 15 to 14.
    EXPECT_EQ(f->variablesPartagees->objetsVariables[0], 14);
}

TEST_F(Suppression, ProtectingASetClearsTheProtectionExceptFromARedefinition) {
    const auto a = point("A"), b = point("B", 1);
    objet(a).marques = marqueProtegeSaufRedefinition;
    // The angle mark is added to show that only the protection bits are changed when the command
    // runs on b.
    objet(b).marques = marqueProtegeSaufRedefinition | marqueAngleDegres;
    EXPECT_TRUE(appliqueAttributEnsemble(*f, ensemble({a}), true));
    // Protecting replaces the weaker mark instead of adding to it, so exactly marqueProtege
    // remains.
    EXPECT_EQ(objet(a).marques, marqueProtege);
    EXPECT_EQ(nbAnnulations(f.f), 1);
    EXPECT_EQ(f->figureModifiee, 1);

    // Without a snapshot the command still runs.
    faitEchouerAllocationsAnnulation(100);
    oublieAnnulations(*f);
    // Unlike a deletion, this command succeeds when no snapshot can be made, and the count of
    // snapshots then stays at 0.
    EXPECT_TRUE(appliqueAttributEnsemble(*f, ensemble({a, b}), false));
    EXPECT_EQ(objet(a).marques, 0);
    EXPECT_EQ(objet(b).marques, marqueAngleDegres);
    EXPECT_EQ(nbAnnulations(f.f), 0);

    faitEchouerAllocationsAnnulation(0);
    // An empty set returns false and takes no snapshot, even with allocations working again.
    EXPECT_FALSE(appliqueAttributEnsemble(*f, TensembleObjets{}, true));
    EXPECT_EQ(nbAnnulations(f.f), 0);
}

// Running repetitions keep their timers under their new numbers; a deleted one's timer stops.
class SuppressionMinuteries : public Suppression {
protected:
    std::unique_ptr<plat::FunctionWindow> fenetre;

    void SetUp() override {
        Suppression::SetUp();
        // The clock is driven by hand before any timer exists, so that no repetition fires in real
        // time during a test.
        plat::useManualClock(true);
        fenetre = std::make_unique<plat::FunctionWindow>([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) {
            return plat::LResult{0};
        });
        f->fenetreFigure = fenetre->handle();
    }
    void TearDown() override {
        // Timers are stopped while their window still exists. The figure then forgets the handle
        // before the window is destroyed, pending messages are drained, and the base clean-up
        // comes last because it undoes the first step of SetUp.
        arreteMinuteries(*f);
        f->fenetreFigure = 0;
        fenetre.reset();
        plat::pumpUntilIdle();
        plat::useManualClock(false);
        Suppression::TearDown();
    }
    // Creates a repetition acting on the target and starts it at once, so its timer exists when
    // the number is returned.
    std::uint8_t repetition(const std::string& nom, std::uint8_t cible) {
        const auto r = creeObjet(*f, codeRepetitionCommandes, nom, {cible}, {3, 500, 0}, {"3", "500"});
        basculeRepetition(*f, r);
        return r;
    }
    // A repetition's timer is identified by the object's number, which is why renumbering has to
    // move timers as well.
    bool minuterie(std::uint32_t t) const { return plat::timerExists(fenetre->handle(), t); }
};

TEST_F(SuppressionMinuteries, RepetitionTimersFollowTheirObjects) {
    const auto x = reel("x");
    const auto a = point("A");
    const auto e = creeObjet(*f, codeDessinEnBloc, "e", {a});
    const auto r1 = repetition("r1", e), r2 = repetition("r2", e);
    ASSERT_TRUE(minuterie(r1) && minuterie(r2));

    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({x})));
    // The repetitions go from 17 and 18 to 16 and 17, and their timers with them; 18 must no
    // longer exist.
    EXPECT_TRUE(minuterie(r1 - 1u));
    EXPECT_TRUE(minuterie(r2 - 1u));
    EXPECT_FALSE(minuterie(r2));
    // A running repetition stores its own number in this field, so the value has to be renumbered
    // with it.
    EXPECT_EQ(objet(r2 - 1).premierPointCourbe, r2 - 1);

    ASSERT_TRUE(supprimeEnsemble(*f, ensemble({r1 - 1u})));
    EXPECT_EQ(nomObjet(*f, r1 - 1), "r2");
    EXPECT_EQ(objet(r1 - 1).premierPointCourbe, r1 - 1);
    // Timer 16 belonged to r1 and now serves r2, which moved down from 17; the old timer 17 must
    // be gone.
    EXPECT_TRUE(minuterie(r1 - 1u));
    EXPECT_FALSE(minuterie(r2 - 1u));
    EXPECT_EQ(f->repetitionsEnMarche, 1);

    supprimeEnsembleSansSauvegarde(*f, ensemble({a - 1u}));
    // A, now 14, takes the block e and through it the repetition r2, so the 16 remaining objects
    // become 13 and the last timer stops.
    EXPECT_EQ(f->nombreObjets, 13);
    EXPECT_FALSE(minuterie(r1 - 1u));
    EXPECT_EQ(f->repetitionsEnMarche, 0);
}

}  // namespace
