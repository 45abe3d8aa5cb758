// Relations decided on the figure's present values: tolerances, undefined arguments, negated
// kinds, values, functions, sequences and polygons.
#include <gtest/gtest.h>

#include "figuretest.h"
#include "plane/properties/argumentstest.h"
#include "plane/properties/relations.h"

namespace vr::test {
namespace {

class RelationsTest : public FigureTest {
protected:
    // A, B, C and D are the corners (0,0), (4,0), (4,3) and (0,3) of a rectangle 4 by 3, whose
    // diagonals measure 5. Most expected answers can be worked out from these lengths.
    RelationsTest() {
        lit({"A point libre", "B point libre", "C point libre", "D point libre", "Objet libre A, param\xE8tres: 0, 0",
             "Objet libre B, param\xE8tres: 4, 0", "Objet libre C, param\xE8tres: 4, 3",
             "Objet libre D, param\xE8tres: 0, 3"});
        // The tolerance is shared by the whole program and not held by the figure, so it is set to
        // 0 before each test and again after it.
        fixeToleranceTest(0);
    }
    ~RelationsTest() override { fixeToleranceTest(0); }

    // The analysis of the text, then one evaluation from a zeroed result.
    TresultatTest evalue(std::uint8_t genre, std::string_view texte) {
        // Follows the path of a sentence: the text is first analysed into arguments, which must
        // succeed, and then the relation is evaluated. The result starts at zero, so a flag found
        // set was set by the evaluation.
        std::uint8_t ok = 1;
        TargumentsTest a{};
        analyseArgumentsDeTest(f, genre, texte, ok, a);
        EXPECT_EQ(ok, 1) << texte;
        TresultatTest r{};
        evalueRelation(f, genre, a, r);
        return r;
    }
    // The points given by name in their slots, for the kinds no request carries.
    TresultatTest evalueSurPoints(std::uint8_t genre, std::initializer_list<std::string_view> points) {
        // Skips the analysis and fills the arguments by hand. The slots beyond the given points
        // keep emplacementLitteral, so they do not look like object numbers.
        TargumentsTest a{};
        a.objets.fill(emplacementLitteral);
        for (std::string_view p : points) a.objets[a.nombre++] = objet(p);
        TresultatTest r{};
        evalueRelation(f, genre, a, r);
        return r;
    }
    // Changes the flag alone and leaves the coordinates as they were: a relation that read them
    // without looking at the flag would give a different answer.
    void rendNonDefini(std::string_view nom) { f.objets[objet(nom)].nonValide = 1; }
};

// holds, undefined, partly undefined, position
std::array<int, 4> sortie(const TresultatTest& r) {
    // Puts the four outputs side by side, so a test compares them in one go and a failure prints
    // them together.
    return {r.vrai, r.nonDefini, r.partiellementNonDefini, r.positionNonDefinie};
}

TEST_F(RelationsTest, ATolerancePositionsCountsInScreenPixels) {
    // Three pixels at 30 pixels per unit make 0.1 unit: a gap of 0.09 is accepted and 0.11
    // refused.
    f.pixelsParUnite = 30;
    fixeToleranceTest(3);  // 0.1 unit
    place("B", 0.09, 0);
    EXPECT_EQ(evalue(7, "A;B").vrai, 1);
    EXPECT_EQ(evalue(17, "A;B").vrai, 0) << "the negation";
    place("B", 0.11, 0);
    EXPECT_EQ(evalue(7, "A;B").vrai, 0);
    fixeToleranceTest(0);
    // With a tolerance of 0 the comparison is still not exact: 1e-7 counts as the same point and
    // 1e-5 does not.
    place("B", 1e-7, 0);
    EXPECT_EQ(evalue(7, "A;B").vrai, 1) << "without tolerance, the fixed bound of coinciding points";
    place("B", 1e-5, 0);
    EXPECT_EQ(evalue(7, "A;B").vrai, 0);
}

TEST_F(RelationsTest, UndefinedArgumentsNeverMakeARelationFail) {
    rendNonDefini("B");
    // B is the second argument, hence position 2. An argument without a value cannot disprove the
    // relation, so it holds, and the undefined flags tell the caller why.
    EXPECT_EQ(sortie(evalue(7, "A;B")), (std::array<int, 4>{1, 1, 1, 2}));
    EXPECT_EQ(sortie(evalue(17, "A;B")), (std::array<int, 4>{1, 1, 1, 2})) << "nor does their negation";
    rendNonDefini("A");
    // With both points undefined the relation is no longer partly undefined but wholly so, and no
    // position is given.
    EXPECT_EQ(sortie(evalue(7, "A;B")), (std::array<int, 4>{1, 1, 0, 0}));
    // Three points, the middle one undefined: the others still compared.
    f.objets[objet("A")].nonValide = 0;
    // A and C are still compared. They differ, so the relation is false even though the undefined
    // B is reported.
    EXPECT_EQ(sortie(evalue(7, "A;B;C")), (std::array<int, 4>{0, 1, 1, 2}));
}

TEST_F(RelationsTest, OrthogonalityPassesOverAnUndefinedFirstLine) {
    lit({"d droite (AB)", "e droite (AD)", "h droite (BD)"});
    EXPECT_EQ(evalue(22, "d;e").vrai, 1);
    EXPECT_EQ(evalue(22, "d;h").vrai, 0);
    // Kind 28 denies kind 22: d and h are not perpendicular, so it holds.
    EXPECT_EQ(evalue(28, "d;h").vrai, 1);
    rendNonDefini("d");
    // The defined lines would give false here, so the answer 1 comes from the missing line. Unlike
    // equal points, this relation reports neither a partial state nor a position.
    EXPECT_EQ(sortie(evalue(22, "d;h")), (std::array<int, 4>{1, 1, 0, 0}));
    rendNonDefini("h");
    // d is made valid again by hand while h stays undefined, which moves the gap to the last
    // argument.
    f.objets[objet("d")].nonValide = 0;
    EXPECT_EQ(sortie(evalue(22, "d;h")), (std::array<int, 4>{1, 1, 0, 0})) << "the last line undefined";
    // Parallel lines: a single defined line holds.
    EXPECT_EQ(evalue(21, "d;h").vrai, 1);
}

TEST_F(RelationsTest, ASupportWithCoincidingPointsCountsAsUndefined) {
    // With B on A the line (AB) has no direction. The relation and its negation then both hold, as
    // they do for an undefined argument.
    place("B", 0, 0);
    EXPECT_EQ(sortie(evalue(1, "C;(AB)")), (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(sortie(evalue(11, "C;(AB)")), (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(evalue(3, "C;[AB)").vrai, 1);
    // A segment is no line: the point test itself fails.
    EXPECT_EQ(evalue(2, "C;[AB]").vrai, 0);
}

TEST_F(RelationsTest, PointsOnSupports) {
    lit({"M point libre", "c cercle de centre A passant par B"});
    // (6,0) is on the line but beyond B: it fails on the segment and passes on the half-line,
    // while (-1,0) fails behind its origin A. The circle has radius 4, so (0,-4) is on it. Kinds
    // 11 and 16 give the opposite of 1 and 6.
    const struct {
        double x, y;
        std::uint8_t genre;
        const char* texte;
        int vrai;
    } cas[] = {
        {2, 0, 1, "M;(AB)", 1},   {2, 1e-3, 1, "M;(AB)", 0}, {6, 0, 2, "M;[AB]", 0}, {2, 0, 2, "M;[AB]", 1},
        {-1, 0, 3, "M;[AB)", 0},  {6, 0, 3, "M;[AB)", 1},    {0, -4, 4, "M;c", 1},   {1, 1, 4, "M;c", 0},
        {6, 0, 11, "M;(AB)", 0},  {1, 1, 11, "M;(AB)", 1},   {2, 0, 6, "A;M;B", 1},  {2, 1, 16, "A;M;B", 1},
    };
    for (const auto& c : cas) {
        place("M", c.x, c.y);
        // The figure is recomputed after each move, so the objects that depend on the points are
        // up to date when the relation reads them.
        recalculeTout();
        EXPECT_EQ(evalue(c.genre, c.texte).vrai, c.vrai) << c.texte << " kind " << int(c.genre) << " at " << c.x << "," << c.y;
    }
}

TEST_F(RelationsTest, ShapesOfThreeAndFourPoints) {
    // The right angle is looked for at the last point named. The triangle is the same in the next
    // line, but C is then the last point and the angle there is not right.
    EXPECT_EQ(evalue(43, "A;C;B").vrai, 1) << "right angle at B";
    EXPECT_EQ(evalue(43, "A;B;C").vrai, 0);
    EXPECT_EQ(evalueSurPoints(44, {"A", "B", "C"}).vrai, 1) << "some apex";
    EXPECT_EQ(evalue(46, "A;B;C;D").vrai, 1);
    EXPECT_EQ(evalue(48, "A;B;C;D").vrai, 1);
    EXPECT_EQ(evalue(49, "A;B;C;D").vrai, 0) << "4 by 3 is no square";
    // The same four points taken in the order A, C, B, D cross each other, so the order of the
    // arguments matters.
    EXPECT_EQ(evalue(46, "A;C;B;D").vrai, 0);
    // Kind 41 takes its apex last and kind 42 first. At B the sides are 4 and 3, at A they are 5
    // and 4, so neither is isosceles.
    EXPECT_EQ(evalue(41, "A;C;B").vrai, 0);
    EXPECT_EQ(evalueSurPoints(42, {"A", "C", "B"}).vrai, 0);
    // From (2,2) the distances to A and B are both the square root of 8, so D is an apex in either
    // position.
    place("D", 2, 2);
    EXPECT_EQ(evalue(41, "A;B;D").vrai, 1);
    EXPECT_EQ(evalueSurPoints(42, {"D", "A", "B"}).vrai, 1) << "isosceles at its first point";
    rendNonDefini("D");
    // One undefined vertex is enough to make the whole shape undefined: it holds, without a
    // partial flag or a position.
    EXPECT_EQ(sortie(evalue(46, "A;B;C;D")), (std::array<int, 4>{1, 1, 0, 0}));
}

TEST_F(RelationsTest, TrianglesEqualInSomeOrder) {
    lit({"E point libre", "F point libre", "G point libre"});
    place("E", 0, 3);
    place("F", 4, 0);
    place("G", 0, 0);
    // G, F and E lie on A, B and D, so the two triangles have the same vertices. With C in place
    // of D one vertex has no counterpart and the equality fails.
    EXPECT_EQ(evalue(50, "A;B;D;G;F;E").vrai, 1);
    EXPECT_EQ(evalue(50, "A;B;C;G;F;E").vrai, 0);
    // The second triangle is moved by 10 in both directions. Its sides are still 3, 4 and 5, but
    // no vertex coincides any more. The vertices are also named in another order, which the
    // relation has to sort out.
    place("E", 10, 13);
    place("F", 14, 10);
    place("G", 10, 10);
    EXPECT_EQ(evalue(51, "A;B;D;F;E;G").vrai, 1) << "isometric, not equal";
    EXPECT_EQ(evalue(50, "A;B;D;F;E;G").vrai, 0);
}

TEST_F(RelationsTest, ValuesAndTheirOrder) {
    lit({"p = 3", "q = 1", "r = 2"});
    EXPECT_EQ(evalue(61, "p;3").vrai, 1);
    EXPECT_EQ(evalue(61, "p;3.001").vrai, 0);
    // A tolerance of 1 allows a gap of a hundredth between values, well above the 0.001 of this
    // comparison.
    fixeToleranceTest(1);
    EXPECT_EQ(evalue(61, "p;3.001").vrai, 1) << "a hundredth";
    EXPECT_EQ(evalue(62, "q;p").vrai, 1);
    EXPECT_EQ(evalue(62, "p;q").vrai, 0);
    EXPECT_EQ(evalue(63, "p;q").vrai, 1);
    EXPECT_EQ(evalue(63, "2;q").vrai, 1) << "literals exchanged too";
    EXPECT_EQ(evalue(64, "q;r;p").vrai, 1);
    EXPECT_EQ(evalue(64, "q;p;r").vrai, 0);
    rendNonDefini("q");
    // For equality the undefined argument is reported with its position, here the first. The
    // orders tested below report neither position nor partial state.
    EXPECT_EQ(sortie(evalue(61, "q;1")), (std::array<int, 4>{1, 1, 1, 1}));
    // q undefined, p above r: the two others are compared.
    EXPECT_EQ(sortie(evalue(64, "p;q;r")), (std::array<int, 4>{0, 1, 0, 0}));
    // With q left out, 2 and 3 are in order, so the relation holds but is still marked undefined.
    EXPECT_EQ(sortie(evalue(64, "r;q;p")), (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(sortie(evalue(62, "q;p")), (std::array<int, 4>{1, 1, 0, 0}));
}

TEST_F(RelationsTest, FunctionsAndSequencesAgreeOnTheirSamples) {
    // h is x^2 for x at or above 0 and its opposite below, so whether f and h agree depends on
    // which side of 0 the samples are taken.
    lit({"f fonction: x|->x^2", "g fonction: x|->x*x", "h fonction: x|->abs(x)*x", "k = 1"});
    EXPECT_EQ(evalue(65, "f;g;0;5;100").vrai, 1);
    EXPECT_EQ(evalue(65, "f;h;0;5;100").vrai, 1);
    EXPECT_EQ(evalue(65, "f;h;0;-5;100").vrai, 0) << "the ends exchanged: from -5 to 0";
    // At -1 the values are 1 and -1, so the single sample is enough to refuse. At 1, in the next
    // line, both are 1.
    EXPECT_EQ(evalue(65, "f;h;-1;5;1").vrai, 0) << "one sample: at a alone";
    EXPECT_EQ(evalue(65, "f;h;1;5;1").vrai, 1);
    EXPECT_EQ(evalue(65, "f;h;1;-5;1").vrai, 0) << "the ends exchanged first: the sample is at -5";
    // The sample count may be given by an object: k = 1 behaves like the literal 1.
    EXPECT_EQ(evalue(65, "f;h;-1;5;k").vrai, 0);
    // A sample count of 0 from an object never agrees.
    lit({"z = 0"});
    EXPECT_EQ(evalue(65, "f;g;0;5;z").vrai, 0);

    lit({"u suite d\xE9""finie \xE0 partir de 0 par u(n)=n^2", "v suite d\xE9""finie \xE0 partir de 0 par v(n)=n*n"});
    // The first rank must be close to a whole number: 2.05 is accepted and 2.2 is not.
    const auto accepte = evalue(66, "u;v;2.05;6");
    EXPECT_EQ(sortie(accepte), (std::array<int, 4>{1, 0, 0, 0}));
    const auto refuse = evalue(66, "u;v;2.2;6");
    EXPECT_EQ(refuse.positionNonDefinie, positionEchantillonnageInutilisable);
    EXPECT_EQ(refuse.partiellementNonDefini, 1);
    // -1 is a whole number, but it lies before rank 0, where both sequences start, so the sampling
    // is unusable as well.
    EXPECT_EQ(evalue(66, "u;v;-1;6").positionNonDefinie, positionEchantillonnageInutilisable);
    rendNonDefini("v");
    EXPECT_EQ(sortie(evalue(66, "u;v;0;6")), (std::array<int, 4>{1, 1, 1, 2}));
}

TEST_F(RelationsTest, PolygonsEqualWhateverTheirFirstVertexAndDirection) {
    // q is p started from C and r is p run backwards, so r compared with q combines both changes.
    // s has the same four vertices with the last two exchanged, which changes the neighbours and
    // hence the polygon.
    lit({"p polygone ABCD", "q polygone CDAB", "r polygone DCBA", "s polygone ABDC", "t polygone ABC"});
    for (const char* texte : {"p;q", "p;r", "r;q"}) EXPECT_EQ(evalue(52, texte).vrai, 1) << texte;
    EXPECT_EQ(evalue(52, "p;s").vrai, 0);
    EXPECT_EQ(evalue(52, "p;t").vrai, 0) << "a different number of vertices";
    rendNonDefini("q");
    EXPECT_EQ(sortie(evalue(52, "p;q")), (std::array<int, 4>{1, 1, 1, 2}));
}

TEST_F(RelationsTest, AKindWithoutARelationChangesNothing) {
    TargumentsTest a{};
    a.nombre = 2;
    a.objets[0] = objet("A");
    a.objets[1] = objet("B");
    for (std::uint8_t genre : {0, 19, 20, 26, 29, 30, 37, 39, 40, 55, 57, 60, 68, 70, 72, 255}) {
        // The result is filled with 7, a value that no flag takes in these tests, so any write by
        // the evaluation would show, even a write of 0.
        TresultatTest r{7, 7, 7, 7, 7};
        evalueRelation(f, genre, a, r);
        EXPECT_EQ(sortie(r), (std::array<int, 4>{7, 7, 7, 7})) << int(genre);
    }
    // Kind 42 does have a verifier although no request carries it, so it must not be counted among
    // the kinds without a relation.
    EXPECT_EQ(genreRelation(42)->verificateur != nullptr, true);
}

}  // namespace
}  // namespace vr::test
