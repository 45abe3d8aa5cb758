// The relation table, the dispatch, the tolerances, the validity of argument items and the
// shared predicates.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <set>
#include <vector>

#include "space/properties/relations.h"
#include "space/properties/tests/relationsessai.h"

namespace kr::essai {
namespace {

using Octets = std::array<int, 5>;

// The bounds come first: types 0, 72 and 255 have no row, while the loop demands one for each type
// from 1 to typeRelationMax, which must therefore stay below 72.
TEST(TableRelations, OneRowPerTypeAndTheTypesWithoutAChecker) {
    EXPECT_EQ(ligneRelation(0), nullptr);
    EXPECT_EQ(ligneRelation(72), nullptr);
    EXPECT_EQ(ligneRelation(255), nullptr);
    // Only the absence of a checker is asserted. A type outside this set may have a null checker
    // too without failing here, which is why the tests of types 30 and 63 look at the table first
    // and skip when a checker they need is not built.
    const std::set<int> sansVerificateur = {35, 36, 37, 38, 39, 40, 43, 44, 45, 50, 54, 57, 58, 60, 68, 69, 70};
    for (int t = 1; t <= typeRelationMax; ++t) {
        const TligneRelation* l = ligneRelation(static_cast<std::uint8_t>(t));
        // ASSERT rather than EXPECT, because the lines below dereference the row and a missing one
        // has to end the test.
        ASSERT_NE(l, nullptr) << t;
        EXPECT_EQ(l->type, t);
        if (sansVerificateur.count(t)) {
            EXPECT_EQ(l->verificateur, nullptr) << t;
            EXPECT_EQ(l->disposition, DispositionRelation::aucune) << t;
        }
        // A tolerance rule always names its fallback.
        EXPECT_EQ(l->tolerance == ToleranceRelation::aucune, l->repli == 0) << t;
    }
}

// A negation has no checker of its own. Its row repeats the checker, the argument layout, the
// fallback and ecritPartiel of the type it negates, and differs by the negation flag. So 13 runs
// the checker of 1 and gives the opposite answer: at 5e-5 from a line, 1 gives 1 and 13 gives 0.
// Changing one row of a pair means changing the other.
TEST(TableRelations, NegationsUseTheCheckerOfTheTypeNegated) {
    const std::vector<std::pair<int, int>> negations = {{13, 1}, {14, 2}, {15, 3}, {16, 4}, {17, 5}, {18, 6},
                                                        {19, 7}, {20, 9}, {21, 11}, {32, 22}, {33, 23}};
    // Each pair is the negation first, then the type it negates.
    for (const auto& [negation, type] : negations) {
        const TligneRelation& n = *ligneRelation(static_cast<std::uint8_t>(negation));
        const TligneRelation& t = *ligneRelation(static_cast<std::uint8_t>(type));
        EXPECT_TRUE(n.negation) << negation;
        EXPECT_FALSE(t.negation) << type;
        EXPECT_EQ(n.verificateur, t.verificateur) << negation;
        EXPECT_EQ(n.disposition, t.disposition) << negation;
        EXPECT_EQ(n.repli, t.repli) << negation;
        EXPECT_EQ(n.ecritPartiel, t.ecritPartiel) << negation;
    }
    // The sum counts the rows whose flag is set. Eleven is the length of the list above, so a type
    // marked as a negation but absent from the list fails here.
    int negatifs = 0;
    for (int t = 1; t <= typeRelationMax; ++t) negatifs += ligneRelation(static_cast<std::uint8_t>(t))->negation;
    EXPECT_EQ(negatifs, 11);
}

TEST(TableRelations, TheTypesThatSayWhichArgumentIsUndefined) {
    // Checked both ways: a listed type must have the flag and an unlisted one must not. A negation
    // and its type belong in the set together, as 19 and 7 do, or the comparison of ecritPartiel
    // in the previous test fails.
    const std::set<int> partiels = {7, 8, 19, 24, 25, 26, 34, 41, 46, 49, 51, 52, 53, 55, 59, 61, 65, 66, 67, 71};
    for (int t = 1; t <= typeRelationMax; ++t)
        EXPECT_EQ(ligneRelation(static_cast<std::uint8_t>(t))->ecritPartiel, partiels.count(t) == 1) << t;
}

TEST_F(Relations, ATypeWithoutACheckerLeavesTheResultAsPreset) {
    const int a = point(0, 0, 0), b = point(0, 0, 0);
    // Two ways to have nothing to run: 35, 40, 54 and 70 have a row with a null checker, while 0,
    // 72 and 200 have no row at all. Both must leave the result alone.
    for (std::uint8_t type : {35, 40, 54, 70, 0, 72, 200}) {
        // Five different values, so that a write to one of the fields, even a plain reset to 0,
        // shows in the comparison below.
        TresultatTest r{0, 1, 7, 8, 9};
        fixeToleranceRelation(0);
        evalueRelation(f, type, arguments({a, b}), r);
        EXPECT_EQ(octets(r), (std::array<int, 5>{0, 1, 7, 8, 9})) << int(type);
    }
}

// The tolerance is not an argument of evalueRelation: it is state set beforehand by
// fixeToleranceRelation and read by the evaluations that follow. A caller that needs another
// tolerance must set it before evaluating.
TEST_F(Relations, TheToleranceOfTheRequestIsKeptUntilTheNext) {
    EXPECT_EQ(toleranceRelation(), 0);
    fixeToleranceRelation(255);
    EXPECT_EQ(toleranceRelation(), 255);
    // p lies 0.5 from the line (a b): well within 255 units, and far outside the 1e-4 or so that
    // type 1 allows at tolerance 0.
    const int a = point(0, 0, 0), b = point(1, 0, 0), p = point(0.5, 0.5, 0);
    TresultatTest r;
    evalueRelation(f, 1, arguments({p, a, b}), r);  // 255 pixels at scale 0: 255 units
    EXPECT_EQ(r.vrai, 1);
    fixeToleranceRelation(0);
    r = {};
    evalueRelation(f, 1, arguments({p, a, b}), r);
    EXPECT_EQ(r.vrai, 0);
}

// The argument is the value to use at tolerance 0, and it is returned unchanged. Otherwise it
// plays no part: a length is the tolerance divided by the pixels per unit, 3 / 50 = 0.06, and a
// direction is the tolerance over 100, 3 / 100 = 0.03, whatever the scale of the view.
TEST_F(Relations, LengthsInPixelsOfTheViewAndDirectionsInHundredths) {
    f.pixelsParUnite = 50;
    const TcontexteRelation zero{f, 0, false}, trois{f, 3, false};
    EXPECT_EQ(zero.toleranceLongueur(1e-4), 1e-4);
    EXPECT_EQ(zero.toleranceCentiemes(1e-8), 1e-8);
    EXPECT_DOUBLE_EQ(trois.toleranceLongueur(1e-4), 0.06);
    EXPECT_DOUBLE_EQ(trois.toleranceCentiemes(1e-4), 0.03);
}

// The line (a b) along x; points at the given distance from it, between a and b.
struct CasDistance {
    std::uint8_t type;
    // In pixels for the distance itself; at the 50 pixels per unit set by the test, 3 stands for
    // 0.06 units.
    std::uint8_t tolerance;
    // Measured along z from the middle of (a b), hence perpendicular to the line.
    double distance;
    int vrai;
};

TEST_F(Relations, PointsNearALineOrASegmentStrictlyWithinTheTolerance) {
    f.pixelsParUnite = 50;
    const int a = point(0, 0, 0), b = point(4, 0, 0);
    // For type 2 at t = 3, a point 0.01 off the middle tilts each half by 0.01 / 2 = 0.005 in
    // opposite ways, about 0.01 between the two directions, which is below 0.03. At 0.05 the tilt
    // is 0.025 each, about 0.05 together: the point is still within the 0.06 of the distance, but
    // fails on direction.
    const CasDistance cas[] = {
        {1, 0, 5e-5, 1},  {1, 0, 2e-4, 0},  {1, 3, 0.05, 1}, {1, 3, 0.07, 0},
        // On a segment the two halves must also be collinear: within 1e-8 at t = 0, and
        // within 0.03 at t = 3, which 0.05 from the middle of a segment of 4 is not.
        {2, 0, 1e-9, 1},  {2, 0, 5e-7, 0},  {2, 0, 5e-6, 0},  {2, 3, 0.01, 1}, {2, 3, 0.05, 0},
        {2, 3, 0.07, 0},
        {13, 0, 5e-5, 0}, {13, 0, 2e-4, 1}, {14, 3, 0.07, 1},
    };
    for (const CasDistance& c : cas) {
        const int p = point(2, 0, c.distance);
        EXPECT_EQ(evalue(c.type, {p, a, b}, c.tolerance).vrai, c.vrai)
            << "type " << int(c.type) << " t " << int(c.tolerance) << " at " << c.distance;
    }
}

TEST_F(Relations, TheOrderOfTwoNumbersIsTheirOtherTypeWithTheOperandsExchanged) {
    // Type 63 reaches the checker of 62 with operands 1 and 2 exchanged: without it, nothing.
    if (!ligneRelation(62)->verificateur) GTEST_SKIP() << "the order of numbers is not built here";
    // The items carry no object, since the operands are the two numbers given last. With 3 and 2,
    // type 63 asks the checker of 62 about 2 and 3, which holds; type 62 asked directly about 3
    // and 2 does not.
    const auto r63 = evalue(63, {entreeSansObjet, entreeSansObjet}, 0, {3, 2});
    const auto r62 = evalue(62, {entreeSansObjet, entreeSansObjet}, 0, {3, 2});
    EXPECT_EQ(r63.vrai, 1);
    EXPECT_EQ(r62.vrai, 0);
}

TEST_F(Relations, TwoLinesAreSecantWhenCoplanarAndNotParallel) {
    // Type 30 combines the answers of 31 (coplanar) and 22 (parallel), so it can be tested only
    // when both have their checker.
    if (!ligneRelation(31)->verificateur || !ligneRelation(22)->verificateur)
        GTEST_SKIP() << "coplanar and parallel lines are not built here";
    // a, b, c and d are the corners of a unit square in z = 0, so its sides give parallel lines
    // and its diagonals (a d) and (b c) cross at (0.5, 0.5, 0). e stands above c, which makes (c
    // e) a vertical line that never meets (a b).
    const int a = point(0, 0, 0), b = point(1, 0, 0), c = point(0, 1, 0), d = point(1, 1, 0), e = point(0, 1, 1);
    const int u = point(5, 5, 5);
    indefini(u);
    EXPECT_EQ(octets(evalue(30, {a, b, c, d})), (Octets{0, 1, 0, 0, 0}));  // parallel
    // The same parallel lines are coplanar, so the 0 of type 30 just above comes from the parallel
    // test and not from the coplanar one.
    EXPECT_EQ(evalue(31, {a, b, c, d}).vrai, 1);
    EXPECT_EQ(octets(evalue(30, {a, d, b, c})), (Octets{1, 1, 0, 0, 0}));  // crossing
    EXPECT_EQ(octets(evalue(30, {a, b, c, e})), (Octets{0, 1, 0, 0, 0}));  // skew
    // One undefined point among the four is enough to raise objetIndefini.
    EXPECT_EQ(evalue(30, {a, b, c, u}).objetIndefini, 1);
}

// ---- Validity ---------------------------------------------------------------------------------

struct CasBilan {
    std::vector<bool> indefinis;  // item 1 first
    bool tousDefinis, tousIndefinis;
    // Ranks start at 1; premierIndefini is 0 when no item is undefined.
    int premierIndefini, premierDefini, dernierDefini;
};

TEST(BilanValidite, FirstAndLastDefinedAndUndefinedItems) {
    // The empty list follows the rule for no defined item: first 1 and last equal to the number of
    // items, here 0. A loop from the first to the last defined item then runs zero times. An empty
    // list also counts as all undefined and not as all defined.
    const CasBilan cas[] = {
        {{false, false, false}, true, false, 0, 1, 3},
        {{true, false, false}, false, false, 1, 2, 3},
        {{false, true, false}, false, false, 2, 1, 3},
        {{false, false, true}, false, false, 3, 1, 2},
        {{true, false, true}, false, false, 1, 2, 2},
        {{true, true, true}, false, true, 1, 1, 3},  // none defined: 1 and the number of items
        {{false}, true, false, 0, 1, 1},
        {{}, false, true, 0, 1, 0},
    };
    for (const CasBilan& c : cas) {
        // Flags are indexed by item rank, so entry 0 is unused and the array needs one more place
        // than the capacity.
        std::array<bool, capaciteEntreesRelation + 1> drapeaux{};
        for (std::size_t i = 0; i < c.indefinis.size(); ++i) drapeaux[i + 1] = c.indefinis[i];
        const TbilanValidite b = bilanValidite(drapeaux, static_cast<int>(c.indefinis.size()));
        SCOPED_TRACE(::testing::PrintToString(c.indefinis));
        EXPECT_EQ(b.tousDefinis, c.tousDefinis);
        EXPECT_EQ(b.tousIndefinis, c.tousIndefinis);
        EXPECT_EQ(b.premierIndefini, c.premierIndefini);
        EXPECT_EQ(b.premierDefini, c.premierDefini);
        EXPECT_EQ(b.dernierDefini, c.dernierDefini);
        for (std::size_t i = 0; i < c.indefinis.size(); ++i) EXPECT_EQ(b.indefini[i + 1], c.indefinis[i]);
    }
}

namespace {
// Builds the summary straight from flags, item 1 first, so that the shared helpers can be tested
// without objects. The list may hold at most capaciteEntreesRelation flags, as the array has no
// room for more.
TbilanValidite relationsBilanDe(std::initializer_list<bool> indefinis) {
    std::array<bool, capaciteEntreesRelation + 1> drapeaux{};
    std::size_t i = 1;
    for (bool x : indefinis) drapeaux[i++] = x;
    return bilanValidite(drapeaux, static_cast<int>(indefinis.size()));
}
}  // namespace

// The early results every item checker shares: the flags it owns are cleared over a dirty result,
// the rank is written only where asked, and the value undefined items give is the checker's.
TEST(BilanValidite, EarlyResultsEndTheCheckOnlyWhenNoItemIsDefined) {
    struct Cas {
        // Initialising cas with braces keeps the arrays behind these lists alive as long as cas
        // itself. A Cas copied out of it would still point to them and must not outlive it.
        std::initializer_list<bool> indefinis;
        bool rang;
        // Goes into vrai as soon as one item is undefined, even when the check goes on with the
        // others.
        std::uint8_t siIndefini;
        bool termine;
        TresultatTest attendu;  // vrai, argumentsResolus, objetIndefini, indefiniPartiel, rangIndefini
    };
    // A 9 means the field is left as it was. With {false, true, true} and the rank asked for, vrai
    // takes 1, objetIndefini 1, indefiniPartiel 1 and rangIndefini 2, the first undefined item,
    // and the check continues. When all are undefined the check ends, and partial and rank are 0
    // because there is no single item to point at.
    const Cas cas[] = {
        {{false, false}, true, 1, false, {9, 9, 0, 0, 0}},
        {{false, false}, false, 1, false, {9, 9, 0, 9, 9}},
        {{true, true}, true, 1, true, {1, 9, 1, 0, 0}},
        {{true, true}, true, 0, true, {0, 9, 1, 0, 0}},
        {{false, true, true}, true, 1, false, {1, 9, 1, 1, 2}},
        {{false, true, true}, false, 1, false, {1, 9, 1, 9, 9}},
        {{true, false}, true, 0, false, {0, 9, 1, 1, 1}},
    };
    for (const Cas& c : cas) {
        TresultatTest r{9, 9, 9, 9, 9};
        SCOPED_TRACE(::testing::PrintToString(std::vector<bool>(c.indefinis)) + (c.rang ? " rang" : ""));
        EXPECT_EQ(bilanTermineLaVerification(relationsBilanDe(c.indefinis), r, c.rang, c.siIndefini), c.termine);
        EXPECT_EQ(r.vrai, c.attendu.vrai);
        // Argument resolution belongs to another step, so this helper must not touch its flag.
        EXPECT_EQ(r.argumentsResolus, 9);
        EXPECT_EQ(r.objetIndefini, c.attendu.objetIndefini);
        EXPECT_EQ(r.indefiniPartiel, c.attendu.indefiniPartiel);
        EXPECT_EQ(r.rangIndefini, c.attendu.rangIndefini);
    }
}

// A support is looked at only when some item is defined, and an undefined one holds.
TEST(BilanValidite, AnUndefinedSupportHoldsAndIsAskedOnlyWithADefinedItem) {
    struct Cas {
        std::initializer_list<bool> indefinis;
        bool supportIndefini;
        bool termine;
        bool demande;
        std::uint8_t vrai;
    };
    // The first row ends without calling the lambda. In the last, everything is defined, so the
    // check goes on and vrai keeps its 9 for the checker to fill in.
    const Cas cas[] = {
        {{true, true}, false, true, false, 1},
        {{false, true}, true, true, true, 1},
        {{false, false}, true, true, true, 1},
        {{false, false}, false, false, true, 9},
    };
    for (const Cas& c : cas) {
        TresultatTest r{9, 9, 9, 9, 9};
        bool demande = false;
        const bool termine = bilanOuSupportTermine(relationsBilanDe(c.indefinis), r, [&] {
            demande = true;
            return c.supportIndefini;
        });
        SCOPED_TRACE(::testing::PrintToString(std::vector<bool>(c.indefinis)));
        EXPECT_EQ(termine, c.termine);
        EXPECT_EQ(demande, c.demande);
        EXPECT_EQ(r.vrai, c.vrai);
        // The condition reads as (termine or second item undefined) ? 1 : 0. It looks at the
        // second flag directly, so a new row needs at least two items, with any undefined item in
        // second place if the check is not to end.
        EXPECT_EQ(r.objetIndefini, c.termine || c.indefinis.begin()[1] ? 1 : 0);
        EXPECT_EQ(r.indefiniPartiel, 9);
    }
}

// Against the last defined item: undefined items pass, the walk stops at the first failure, and
// a lone defined item is compared with itself.
TEST(BilanValidite, ItemsAreComparedWithTheLastDefinedOneUntilOneFails) {
    std::vector<std::pair<int, int>> vus;
    TresultatTest r;
    // Items 1, 3 and 4 are defined, so 4 is the reference. Item 2 is passed over, 1 succeeds, and
    // 3 fails and ends the walk with vrai at 0.
    compareALaReference(relationsBilanDe({false, true, false, false}), r, [&](int i, int reference) {
        vus.emplace_back(i, reference);
        return i != 3;
    });
    EXPECT_EQ(r.vrai, 0);
    EXPECT_EQ(vus, (std::vector<std::pair<int, int>>{{1, 4}, {3, 4}}));

    vus.clear();
    compareALaReference(relationsBilanDe({true, false, true}), r, [&](int i, int reference) {
        vus.emplace_back(i, reference);
        return true;
    });
    EXPECT_EQ(r.vrai, 1);
    EXPECT_EQ(vus, (std::vector<std::pair<int, int>>{{2, 2}}));

    vus.clear();
    // Same walk without a reference, and the answer is returned instead of written to a result.
    // Items 2, 4 and 5 are defined; 4 fails, so 5 is never asked. The 0 only fills the second half
    // of the pair.
    const bool tous = itemsDefinisSatisfont(relationsBilanDe({true, false, true, false, false}), [&](int i) {
        vus.emplace_back(i, 0);
        return i != 4;
    });
    EXPECT_FALSE(tous);
    EXPECT_EQ(vus, (std::vector<std::pair<int, int>>{{2, 0}, {4, 0}}));
}

TEST_F(Relations, ALineItemIsUndefinedWithAnUndefinedObjectOrTwoPointsThatCoincide) {
    // b and c are two distinct objects at the same place, so (b c) must be found undefined from
    // the coordinates, not from equal indices.
    const int a = point(0, 0, 0), b = point(1, 0, 0), c = point(1, 0, 0), u = point(3, 3, 3);
    const int d = droite({0, 0, 0}, {0, 1, 0}), e = droite({0, 0, 0}, {0, 0, 1});
    indefini(u);
    indefini(e);
    // (a b), (b c) coincide, (d), (u a), (a u), (e): items 2, 4, 5, 6 undefined.
    const TbilanValidite v = bilanValiditeDroites(f, arguments({a, b, b, c, d, 0, u, a, a, u, e, 0}), 12);
    // Entries go two by two: either two points, or a line object followed by 0. Twelve entries
    // give six items, and u is tried in both positions of a pair.
    EXPECT_EQ(v.nombre, 6);
    const std::array<bool, 7> attendus = {false, false, true, false, true, true, true};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(v.indefini[static_cast<std::size_t>(i)], attendus[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(v.premierIndefini, 2);
    EXPECT_EQ(v.dernierDefini, 3);
    // Item counts: entries / 2 rounded half to even, at most 10.
    EXPECT_EQ(bilanValiditeDroites(f, arguments({a, b, d}), 3).nombre, 2);
    // 5 / 2 = 2.5 goes to the even 2, leaving the fifth entry out, whereas 3 / 2 = 1.5 on the line
    // above goes up to 2.
    EXPECT_EQ(bilanValiditeDroites(f, arguments({a, b, d, 0, a}), 5).nombre, 2);
    EXPECT_EQ(bilanValiditeDroites(f, arguments({}), 20).nombre, 10);
}

TEST_F(Relations, APlaneItemIsUndefinedWithAnUndefinedObjectOrThreeAlignedPoints) {
    // u is not aligned with a and b, so the items holding it can be undefined only through its own
    // mark. m is aligned with them and is itself defined, which tests the other cause.
    const int a = point(0, 0, 0), b = point(1, 0, 0), c = point(0, 1, 0), m = point(2, 0, 0), u = point(0, 0, 1);
    // Same equation for both, so that only the mark put on q tells them apart.
    const int p = plan(0, 0, 1, 0), q = plan(0, 0, 1, 0);
    indefini(u);
    indefini(q);
    const TbilanValidite v =
        bilanValiditePlans(f, arguments({a, b, c, a, b, m, p, 0, 0, q, 0, 0, a, b, u, a, u, b}), 18);
    EXPECT_EQ(v.nombre, 6);
    const std::array<bool, 7> attendus = {false, false, true, false, true, true, true};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(v.indefini[static_cast<std::size_t>(i)], attendus[static_cast<std::size_t>(i)]) << i;
    // Entries go three by three here; 4 / 3 rounds to 1, and the trailing p makes no item.
    EXPECT_EQ(bilanValiditePlans(f, arguments({a, b, c, p}), 4).nombre, 1);

    std::array<double, 4> e{};
    EXPECT_FALSE(planSupportIndefini(f, a, b, c, e));
    // The absolute value is taken because the normal of a plane through three points may face
    // either way, depending on their order.
    EXPECT_NEAR(std::fabs(e[2]), 1, 1e-12);
    EXPECT_TRUE(planSupportIndefini(f, a, b, m, e));
    EXPECT_TRUE(planSupportIndefini(f, a, u, c, e));
    EXPECT_TRUE(planSupportIndefini(f, q, 0, 0, e));
    EXPECT_FALSE(planSupportIndefini(f, p, 0, 0, e));
    // e holds the equation written by the call on p just above, so this check must stay directly
    // after it.
    EXPECT_EQ(e, (std::array<double, 4>{0, 0, 1, 0}));
}

// ---- Predicates -------------------------------------------------------------------------------

TEST_F(Relations, SameWayComparesTheFirstComponentOfTheFirstVectorThatIsNotSmall) {
    // Tolerance 10 gives a limit of 10 / 100 = 0.1 for the directions.
    const TcontexteRelation exact{f, 0, false}, large{f, 10, false};
    struct Cas {
        Tvecteur3 u, v;
        bool exact, large;
    };
    // In the last row the minor is 0.05 * 0.99875 + 0.99875 * 0.05 = 0.099875, just under 0.1, so
    // the wide form takes the vectors as collinear. It then skips x, as 0.05 is small, and finds
    // both y positive. In the row before, the minor 0.045 passes 0.1 but not the exact limit.
    const Cas cas[] = {
        {{1, 0, 0}, {1, 0, 0}, true, true},
        {{1, 0, 0}, {-1, 0, 0}, false, false},
        {{0, 0, 1}, {0, 0, 1}, true, true},
        {{0, 0, 1}, {0, 0, -1}, false, false},
        {{0, 1, 0}, {0, 1, 0}, true, true},
        // Not quite collinear: only the wide tolerance (minors below 0.1) accepts it.
        {{1, 0, 0}, {0.999, 0.045, 0}, false, true},
        // |u.x| below 0.1 but above 1e-4: the large form looks at y, the exact form at x.
        {{0.05, 0.99875, 0}, {-0.05, 0.99875, 0}, false, true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(memeSensExact(c.u, c.v), c.exact) << c.u.x << " " << c.u.y << " " << c.u.z;
        EXPECT_EQ(memeSensAvecTolerance(large, c.u, c.v), c.large) << c.u.x << " " << c.u.y << " " << c.u.z;
        // At tolerance 0 the form with a tolerance must agree with the exact one.
        EXPECT_EQ(memeSensAvecTolerance(exact, c.u, c.v), c.exact);
    }
}

TEST_F(Relations, ValuesAndRealsEqualStrictlyWithinE) {
    EXPECT_TRUE(troisValeursEgales(0.1, {1, 2, 3}, {1.05, 2, 2.95}));
    EXPECT_FALSE(troisValeursEgales(0.1, {1, 2, 3}, {1, 2, 3.1}));  // 0.1 is not below 0.1
    EXPECT_TRUE(quatreValeursEgales(1e-4, {0, 0, 1, 2}, {0, 0, 1, 2.00005}));
    // Values are compared one by one, signs included: 1 and -1 are 2 apart, and no overall change
    // of sign is tried.
    EXPECT_FALSE(quatreValeursEgales(1e-4, {0, 0, 1, 2}, {0, 0, -1, 2}));
    std::array<double, 8> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    EXPECT_TRUE(huitValeursEgales(1e-9, a, b));
    // The gap is put in the last value, so a comparison that stopped before the eighth would be
    // caught.
    b[7] = 8.1;
    EXPECT_FALSE(huitValeursEgales(0.05, a, b));
    const int p = transformation({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const int q = transformation({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5});
    // The last argument is how many reals to compare. The two objects differ only in the twelfth,
    // by 0.5: 11 leaves it out, 12 includes it, and 0.6 is wide enough to accept it.
    EXPECT_TRUE(reelsObjetsEgaux(f, p, q, 1e-4, 11));
    EXPECT_FALSE(reelsObjetsEgaux(f, p, q, 1e-4, 12));
    EXPECT_TRUE(reelsObjetsEgaux(f, p, q, 0.6, 12));
}

TEST_F(Relations, APointInAPlaneAndOrthogonalDirections) {
    const TcontexteRelation zero{f, 0, false}, un{f, 1, false};
    const std::array<double, 4> z1{0, 0, 1, -1};  // z = 1
    EXPECT_TRUE(pointDansPlanAvecTolerance(zero, z1, {5, -3, 1 + 5e-7}));
    EXPECT_FALSE(pointDansPlanAvecTolerance(zero, z1, {5, -3, 1 + 2e-6}));
    // At tolerance 1 the limit is 0.01, a hundredth and not a pixel, although a distance is being
    // measured: 0.009 off the plane passes and 0.01 does not.
    EXPECT_TRUE(pointDansPlanAvecTolerance(un, z1, {5, -3, 1.009}));
    EXPECT_FALSE(pointDansPlanAvecTolerance(un, z1, {5, -3, 1.01}));
    // The dot product is compared with the limit: 5e-5 passes at tolerance 0 and 2e-4 does not.
    EXPECT_TRUE(orthogonauxAvecTolerance(zero, {1, 0, 0}, {5e-5, 1, 0}));
    EXPECT_FALSE(orthogonauxAvecTolerance(zero, {1, 0, 0}, {2e-4, 1, 0}));
    // The largest minor is 0.009 here and 0.011 below, on either side of the 0.01 that tolerance 1
    // gives.
    EXPECT_TRUE(colineairesAvecTolerance(un, {1, 0, 0}, {1, 0.009, 0}));
    EXPECT_FALSE(colineairesAvecTolerance(un, {1, 0, 0}, {1, 0, 0.011}));
}

}  // namespace
}  // namespace kr::essai
