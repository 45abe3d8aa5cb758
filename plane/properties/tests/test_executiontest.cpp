// The driver: a request on the current figure or in general position, its outcomes, and the
// figure put back exactly as it was.
#include <gtest/gtest.h>

#include "figuretest.h"
#include "plane/model/annulation.h"
#include "plane/properties/executiontest.h"

namespace vr::test {
namespace {

// Runs whole requests through the driver and checks both the outcome and the state of the figure
// afterwards. The fixture puts A and B on the same spot, (1, 2), so a relation between them can
// hold on the present figure and fail once the free objects move. Most tests go through the
// execute functions, which put the figure back; the helper essais calls the trial loop directly,
// to see its evaluation count and raw result, and leaves the figure moved.
class ExecutionTest : public FigureTest {
protected:
    ExecutionTest() {
        lit({"A point libre", "B point libre", "Objet libre A, param\xE8tres: 1, 2", "Objet libre B, param\xE8tres: 1, 2"});
    }
    // A test may install a drawing hook that writes to one of its own locals, so the hooks must be
    // cleared before another test can trigger them.
    ~ExecutionTest() override { crochetsRendu = {}; }

    // The trials of a request whose arguments resolve.
    int essais(std::uint8_t genre, std::string_view texte, TresultatTest& r) {
        std::uint8_t ok = 1;
        TargumentsTest a{};
        analyseArgumentsDeTest(f, genre, texte, ok, a);
        // A non-fatal check, since the ASSERT macros return without a value and cannot be used in
        // a function returning int.
        EXPECT_EQ(ok, 1);
        // The tolerance is shared state that a direct call to the trials does not receive as an
        // argument, so it is set here rather than inherited from an earlier request.
        fixeToleranceTest(0);
        return effectueEssaisAleatoires(f, genre, a, listeObjetsLibresNonCites(f, ""), nombreAgitations, r);
    }
};

TEST_F(ExecutionTest, PointsTogetherOnlyHereAreEqualHereNotInGeneral) {
    EXPECT_EQ(executeDemandeDeTest(f, "A;B", categoriePoint, 0, modeFigureActuelle), issueVraie);
    EXPECT_EQ(executeDemandeDeTest(f, "A;B", categoriePoint, 0, modeEnGeneral), issueFausse);
    // Both points started at (1, 2), so these values show that the general-position request undid
    // its moves.
    EXPECT_EQ(reel("A", 1), 1);
    EXPECT_EQ(reel("B", 2), 2);
}

TEST_F(ExecutionTest, AlwaysEqualMidpointsHoldAfterFiftyOneEvaluationsAndLeaveNoTrace) {
    lit({"I milieu du segment [AB]", "J milieu du segment [BA]", "c cercle de centre I passant par A"});
    place("B", 5, -3);
    recalculeTout();
    const std::array<double, capaciteReels> avant = f.reels;
    const std::vector<TdescripteurObjet> objetsAvant(f.objets.begin(), f.objets.end());
    const int annulations = nbAnnulations(f);
    TfigureVarenda* sauvegarde = nullptr;
    copieFigure(f, sauvegarde);  // a backup some command made before the test
    int dessins = 0;
    // The hook's lambda captures nothing, so it reaches the local counter through this static
    // pointer.
    static int* compteur = nullptr;
    compteur = &dessins;
    crochetsRendu.calculeDessinFigure = [](TfigureVarenda&) { ++*compteur; };

    EXPECT_EQ(executeDemandeDeTest(f, "I;J", categoriePoint, 0, modeEnGeneral), issueVraie);
    EXPECT_EQ(f.reels, avant) << "every real as before";
    EXPECT_TRUE(std::equal(objetsAvant.begin(), objetsAvant.end(), f.objets.begin())) << "validity as before";
    EXPECT_EQ(nbAnnulations(f), annulations) << "no undo snapshot";
    EXPECT_EQ(dessins, 1) << "the screen records computed again once";

    TresultatTest r{};
    // One evaluation on the present figure plus one per agitation, as no trial fails.
    EXPECT_EQ(essais(7, "I;J", r), nombreAgitations + 1);
    EXPECT_EQ(r.vrai, 1);
    EXPECT_NE(f.reels, avant) << "the trials alone do move the free objects";

    // The command's backup still puts the figure back.
    restaureCopieFigure(f, sauvegarde);
    EXPECT_EQ(f.reels, avant);
    EXPECT_EQ(sauvegarde, nullptr);
}

TEST_F(ExecutionTest, AFailingTrialStopsTheTrials) {
    TresultatTest r{};
    // The first evaluation holds because A and B coincide; the first move separates them and ends
    // the loop.
    EXPECT_EQ(essais(7, "A;B", r), 2) << "the current figure, then one agitation";
    EXPECT_EQ(r.vrai, 0);
}

TEST_F(ExecutionTest, UndefinedArgumentsShowInTheOutcome) {
    lit({"c cercle de centre A passant par B", "e cercle de centre B passant par A", "d droite (AB)",
         "M point libre sur le cercle e"});
    // Both circles are undefined while A and B coincide: nothing to say.
    EXPECT_EQ(executeDemandeDeTest(f, "c;e", categorieCercle, 0, modeFigureActuelle), issueVraie);
    // The circles now have centres (1, 2) and (3, 2), both with radius 2: defined, but different.
    place("B", 3, 2);
    recalculeTout();
    EXPECT_EQ(executeDemandeDeTest(f, "c;e", categorieCercle, 0, modeFigureActuelle), issueFausse);
    // The validity flag is set by hand, without recalculating, so that exactly one argument is
    // undefined; it is cleared the same way before the next case.
    f.objets[objet("e")].nonValide = 1;
    EXPECT_EQ(executeDemandeDeTest(f, "c;e", categorieCercle, 0, modeFigureActuelle), issueSecondNonDefini);
    f.objets[objet("e")].nonValide = 0;
    f.objets[objet("M")].nonValide = 1;
    EXPECT_EQ(executeDemandeDeTestDAppartenance(f, "M;d", categorieDroite, 0, modeFigureActuelle), issuePremierNonDefini);
    f.objets[objet("M")].nonValide = 0;
    // M is bound to e and stays on it through the moves, while nothing ties it to c.
    EXPECT_EQ(executeDemandeDeTestDAppartenance(f, "M;e", categorieCercle, 0, modeEnGeneral), issueVraie);
    EXPECT_EQ(executeDemandeDeTestDAppartenance(f, "M;c", categorieCercle, 0, modeEnGeneral), issueFausse);
}

TEST_F(ExecutionTest, AnArgumentUndefinedInSomeTrialsIsReportedNotFailed) {
    // y is x as long as the two circles meet; the random moves part them now and then.
    lit({"C point libre", "D point libre", "Objet libre A, param\xE8tres: 0, 0", "Objet libre B, param\xE8tres: 2, 0",
         "Objet libre C, param\xE8tres: 3, 0", "Objet libre D, param\xE8tres: 3, 2", "c1 cercle de centre A passant par B",
         "c2 cercle de centre C passant par D", "I point d'intersection 1 des cercles c1 et c2", "x = 2", "y = x+0*AI"});
    ASSERT_EQ(f.objets[objet("y")].nonValide, 0);
    EXPECT_EQ(executeDemandeDeTest(f, "x;y", categorieReel, 0, modeFigureActuelle), issueVraie);
    EXPECT_EQ(executeDemandeDeTest(f, "x;y", categorieReel, 0, modeEnGeneral), issueSecondNonDefini);
    // Swapping the fields changes the outcome, which follows the position in the request and not
    // the object.
    EXPECT_EQ(executeDemandeDeTest(f, "y;x", categorieReel, 0, modeEnGeneral), issuePremierNonDefini);
    EXPECT_EQ(f.objets[objet("y")].nonValide, 0) << "put back";
}

TEST_F(ExecutionTest, FunctionsAreSampledAtAHundredPoints) {
    // The literals are split after some escapes because a hex escape takes every hex digit that
    // follows: without the split, the "e" of "el" would join \xE9. With k at 0, h equals f until
    // the moves change k.
    lit({"k r\xE9""el libre", "Objet libre k, param\xE8tre: 0", "f fonction: x|->x^2", "g fonction: x|->x*x",
         "h fonction: x|->x^2+k", "n = 3", "u suite d\xE9""finie \xE0 partir de 0 par u(n)=n^2",
         "v suite d\xE9""finie \xE0 partir de 0 par v(n)=n*n"});
    EXPECT_EQ(executeDemandeDeTest(f, "f;g;-3;3", categorieFonction, 0, modeEnGeneral), issueVraie);
    EXPECT_EQ(executeDemandeDeTest(f, "f;h;-3;3", categorieFonction, 0, modeFigureActuelle), issueVraie);
    EXPECT_EQ(executeDemandeDeTest(f, "f;h;-3;3", categorieFonction, 0, modeEnGeneral), issueFausse);
    EXPECT_EQ(executeDemandeDeTest(f, "u;v;0;20", categorieSuite, 0, modeEnGeneral), issueVraie);
    // Sequences are compared at integers, so a bound of 0.5 gives a sampling outcome, not a false
    // one.
    EXPECT_EQ(executeDemandeDeTest(f, "u;v;0.5;20", categorieSuite, 0, modeEnGeneral), issueEchantillonnage);
    // Bounds that the random moves make unusable end the trials at once.
    EXPECT_EQ(executeDemandeDeTest(f, "u;v;k;20", categorieSuite, 0, modeFigureActuelle), issueVraie);
    EXPECT_EQ(executeDemandeDeTest(f, "u;v;k;20", categorieSuite, 0, modeEnGeneral), issueEchantillonnage);
    // An undefined bound is also reported as a sampling problem, not as an undefined first or
    // second argument.
    f.objets[objet("n")].nonValide = 1;
    EXPECT_EQ(executeDemandeDeTest(f, "u;v;n;20", categorieSuite, 0, modeFigureActuelle), issueEchantillonnage);
    EXPECT_EQ(executeDemandeDeTest(f, "f;g;n;20", categorieFonction, 0, modeEnGeneral), issueEchantillonnage);
}

TEST_F(ExecutionTest, CategoriesWithoutEqualityAndBadArgumentsNeverHold) {
    // A and B coincide here, so a false outcome comes from the category and not from the
    // positions.
    for (std::uint8_t c : {0, 13, 16, 17, 19, 20, 23, 24, 30})
        EXPECT_EQ(executeDemandeDeTest(f, "A;B", c, 0, modeFigureActuelle), issueFausse) << int(c);
    EXPECT_EQ(executeDemandeDeTest(f, "A;Z", categoriePoint, 0, modeEnGeneral), issueFausse);
    // The text is cut to 80 characters before it is read: "2000...e-74" loses its last digit.
    lit({"x = 2"});
    // The first text is 3 + 73 + 4 = 80 characters and reads as 2. The second has 81; cut to 80 it
    // ends in "e-7", giving 2e67, which is not 2.
    const std::string a80 = "x;2" + std::string(73, '0') + "e-73", a81 = "x;2" + std::string(74, '0') + "e-74";
    ASSERT_EQ(a80.size(), 80u);
    EXPECT_EQ(executeDemandeDeTest(f, a80, categorieReel, 0, modeFigureActuelle), issueVraie);
    EXPECT_EQ(executeDemandeDeTest(f, a81, categorieReel, 0, modeFigureActuelle), issueFausse);
}

TEST_F(ExecutionTest, TheFigureComesBackEvenWhenATrialFails) {
    // A free real whose value lies past the pool of reals: its draw is refused, after A and B
    // have moved.
    lit({"k r\xE9""el libre"});
    // The bad index makes the draw throw in the middle of a trial, so the checks below cover
    // restoring on the exception path; the index itself must also come back as set here.
    f.objets[objet("k")].premierReel = capaciteReels + 1;
    const std::array<double, capaciteReels> avant = f.reels;
    EXPECT_THROW(executeDemandeDeTest(f, "A;B", categoriePoint, 0, modeEnGeneral), base::ErreurIntervalle);
    EXPECT_EQ(f.reels, avant);
    EXPECT_EQ(f.objets[objet("k")].premierReel, capaciteReels + 1);
}

// Entry i counts argument i + 1, and the result is numbered from 1. On a tie the earlier argument
// wins: {2, 2} gives 1.
TEST(PlusSouventIndefini, ThePositionCountedMostOften) {
    using C = std::array<std::uint8_t, nombreMaxChampsTest>;
    EXPECT_EQ(argumentLePlusSouventIndefini(C{3, 1}), 1);
    EXPECT_EQ(argumentLePlusSouventIndefini(C{1, 3}), 2);
    EXPECT_EQ(argumentLePlusSouventIndefini(C{2, 2}), 1);
    EXPECT_EQ(argumentLePlusSouventIndefini(C{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10);
}

}  // namespace
}  // namespace vr::test
