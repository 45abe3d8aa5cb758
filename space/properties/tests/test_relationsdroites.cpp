// Lines, half-lines, segments and planes compared with a reference line or with a plane, and
// planes compared with each other, through the relation table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "space/properties/tests/objetsrelationsessai.h"
#include "space/properties/tests/relationsessai.h"

namespace kr {
namespace {

using essai::Issue;

// One row of a test table. The entries are object numbers in operand order, the compared objects
// first and the reference last. A line, half-line or segment takes two entries, a plane three. An
// operand is spelled out by its points, or given as one object padded with 0, as in {axe, 0} or
// {oxy, 0, 0}.
struct Cas {
    std::string nom;
    std::uint8_t type;
    // The list length tells how many objects are compared: {O, X, U, X, Y, XY} is three lines, {O,
    // X, Y, XY, O, X, Y} is two lines and a plane.
    std::vector<int> entrees;
    // In the rows the first value is the verdict and the second is 1 when an operand is undefined.
    // Where four values stand, the last is the rank of the undefined operand, so {1, 1, 1, 2}
    // holds with the second one undefined.
    Issue attendu;
    // Last, with a default, so that a row without a tolerance may leave it out.
    std::uint8_t t = 0;
};

class Droites : public essai::Relations {
protected:
    // The scale turns a tolerance of t = 3 into 3 / 50 = 0.06 units. O2 is a second object at the
    // coordinates of O, so a pair (O, O2) coincides by position and not by number. U is created
    // with real coordinates and then marked undefined; a relation that read it anyway would
    // compute with (5, 5, 5).
    void SetUp() override {
        f.pixelsParUnite = 50;
        O = point(0, 0, 0);
        O2 = point(0, 0, 0);
        X = point(1, 0, 0);
        X2 = point(2, 0, 0);
        Xm = point(-1, 0, 0);
        Y = point(0, 1, 0);
        Z = point(0, 0, 1);
        XY = point(1, 1, 0);
        XZ = point(1, 0, 1);
        YZ = point(0, 1, 1);
        U = point(5, 5, 5);
        indefini(U);
    }

    // Uses EXPECT, so a failing row is reported under its name and the following rows still run.
    void verifie(const std::vector<Cas>& cas) {
        for (const Cas& c : cas)
            EXPECT_EQ(essai::issue(essai::evalue(f, c.type, essai::argumentsDe(c.entrees), c.t)), c.attendu) << c.nom;
    }

    // Object numbers, filled by SetUp. GoogleTest builds a new fixture for each test, so a mark or
    // an object added in one test does not reach the next.
    int O{}, O2{}, X{}, X2{}, Xm{}, Y{}, Z{}, XY{}, XZ{}, YZ{}, U{};
};

// Type 32 is the negation of 22, which is why a single line gives 1 for 22 and 0 for 32. The
// negation is dropped when no line is defined: both then give {1, 1}. An undefined line is skipped
// but still flagged: in {O, Y, U, X, Y, XY} the y direction is set against the x direction, giving
// {0, 1}.
TEST_F(Droites, LinesComparedWithTheLastLine) {
    // Through the points (O, X) the x axis; (Y, XY) parallel to it; (O, Y) and (O, XY) cut it.
    verifie({
        {"22 parallel", 22, {O, X, Y, XY}, {1, 0}},
        {"22 secant", 22, {O, X, O, Y}, {0, 0}},
        {"22 the middle line undefined, the others parallel", 22, {O, X, U, X, Y, XY}, {1, 1}},
        {"22 the middle line undefined, the first not parallel", 22, {O, Y, U, X, Y, XY}, {0, 1}},
        {"22 a line whose points coincide is undefined", 22, {O, X, O, O2, Y, XY}, {1, 1}},
        {"22 a single line", 22, {O, X}, {1, 0}},
        {"32 a single line", 32, {O, X}, {0, 0}},
        {"32 secant", 32, {O, X, O, Y}, {1, 0}},
        {"32 parallel", 32, {O, X, Y, XY}, {0, 0}},
        {"22 every line undefined", 22, {U, X, O, O2}, {1, 1}},
        {"32 every line undefined: not inverted", 32, {U, X, O, O2}, {1, 1}},
    });
}

// Without the last line there is no reference, and both types give {1, 1}. With only the first
// undefined the reference exists but nothing is left to compare: 23 holds and 33 is its inverse,
// {0, 1}.
TEST_F(Droites, OrthogonalLinesAreComparedWithTheLastLineOnly) {
    verifie({
        // x and (1, 1, 0) are not orthogonal, but each is to z.
        {"23 each orthogonal to the last", 23, {O, X, O, XY, O, Z}, {1, 0}},
        {"23 one not orthogonal to the last", 23, {O, X, O, XZ, O, Z}, {0, 0}},
        {"33 one not orthogonal to the last", 33, {O, X, O, XZ, O, Z}, {1, 0}},
        {"23 parallel lines", 23, {O, X, Y, XY}, {0, 0}},
        {"33 parallel lines", 33, {O, X, Y, XY}, {1, 0}},
        {"23 the last line undefined", 23, {O, X, U, Y}, {1, 1}},
        {"33 the last line undefined: not inverted", 33, {O, X, U, Y}, {1, 1}},
        // The reference is never compared with itself: no line is orthogonal to itself, and an
        // undefined first line must not make the relation fail.
        {"23 the first line undefined", 23, {U, X, O, Z}, {1, 1}},
        {"33 the first line undefined", 33, {U, X, O, Z}, {0, 1}},
        {"23 a single line", 23, {O, Z}, {1, 0}},
        {"33 a single line", 33, {O, Z}, {0, 0}},
    });
}

// The two types part when everything is undefined: 24 holds, 25 does not, both flagged. Half-lines
// need the same origin and the same way, so [O X) and [X X2) differ though they share a support,
// while {X2, O} and {Xm, X} are one line run in opposite ways.
TEST_F(Droites, EqualLinesAndHalfLinesSayWhichIsUndefined) {
    const int axe = droite({0, 0, 0}, {1, 0, 0});
    // The same ray as from O through X2: the second point may lie anywhere on it beyond the
    // origin.
    const int demi = demiDroite({0, 0, 0}, {1, 0, 0});
    verifie({
        {"24 parallel distinct lines", 24, {O, X, Y, XY}, {0, 0}},
        {"24 a line object and two of its points", 24, {axe, 0, X, X2}, {1, 0}},
        {"24 the same line by other points, reversed", 24, {X2, O, Xm, X}, {1, 0}},
        {"24 the second line undefined", 24, {O, X, U, X}, {1, 1, 1, 2}},
        {"24 every line undefined", 24, {U, X, O, O2}, {1, 1}},
        {"25 every half-line undefined", 25, {U, X, O, O2}, {0, 1}},
        {"25 the same half-line by two points and as an object", 25, {demi, 0, O, X2}, {1, 0}},
        {"25 opposite half-lines from one origin", 25, {O, X, O, Xm}, {0, 0}},
        {"25 the same way from other origins", 25, {O, X, X, X2}, {0, 0}},
        {"25 the first undefined, the reference alone", 25, {U, X, O, X}, {1, 1, 1, 1}},
    });
}

TEST_F(Droites, EqualSegmentsInEitherOrder) {
    // 0.05 from X, between the bound at t = 0 and the 0.06 of t = 3.
    const int presqueX = point(1.05, 0, 0);
    verifie({
        {"26 [O X] and [X O]", 26, {O, X, X, O}, {1, 0}},
        {"26 another end", 26, {O, X, O, X2}, {0, 0}},
        {"26 the second undefined", 26, {O, X, U, X}, {1, 1, 1, 2}},
        {"26 coincident ends are a segment", 26, {O, O2, O2, O}, {1, 0}},
        {"26 0.05 apart at t = 0", 26, {O, X, O, presqueX}, {0, 0}},
        // 3 pixels at 50 pixels a unit: 0.06.
        {"26 0.05 apart at t = 3", 26, {O, X, O, presqueX}, {1, 0}, 3},
    });
}

// The line (Z, YZ) passes one unit above the x axis in the y direction, so the two are neither
// parallel nor coplanar and both types fail. An undefined line makes 30 give 0 with the flag,
// unlike 22, which goes on with the lines that remain.
TEST_F(Droites, SecantIsCoplanarAndNotParallel) {
    verifie({
        {"31 parallel lines are coplanar", 31, {O, X, Y, XY}, {1, 0}},
        {"30 parallel lines are not secant", 30, {O, X, Y, XY}, {0, 0}},
        {"31 cutting lines", 31, {O, X, Y, XY, O, Y}, {1, 0}},
        {"30 cutting lines", 30, {O, X, O, Y}, {1, 0}},
        {"31 skew lines", 31, {O, X, Z, YZ}, {0, 0}},
        {"30 skew lines", 30, {O, X, Z, YZ}, {0, 0}},
        {"30 one line undefined", 30, {O, X, U, Y}, {0, 1}},
    });
}

TEST_F(Droites, DirectionsWithinTheTolerance) {
    // A line turned by about a hundredth of a radian from the x axis.
    const int penche = point(1, 0.02, 0);
    // Its direction has a component of about 0.02 along x, the counterpart for orthogonality of
    // the 0.02 slope of penche. The slope is refused at t = 1 and accepted at t = 3, which fits a
    // bound of t hundredths.
    const int presqueZ = point(0.02, 0, 1);
    verifie({
        {"22 at t = 0", 22, {O, X, O, penche}, {0, 0}},
        {"22 at t = 3", 22, {O, X, O, penche}, {1, 0}, 3},
        {"22 at t = 1", 22, {O, X, O, penche}, {0, 0}, 1},
        {"23 at t = 0", 23, {O, X, O, presqueZ}, {0, 0}},
        {"23 at t = 3", 23, {O, X, O, presqueZ}, {1, 0}, 3},
        {"25 the same way within t", 25, {O, X, O, penche}, {1, 0}, 3},
    });
}

// The plane takes the last three entries. The line (Z, XZ) runs along x at height 1, so it is
// parallel to z = 0 without lying in it and separates 28 from 27. Three aligned points give no
// normal; the plane is then undefined and the relation holds with the flag, even for the line (O,
// Z).
TEST_F(Droites, LinesAgainstAPlane) {
    // Coefficients a, b, c, d of ax + by + cz + d = 0, here z = 0.
    const int oxy = plan(0, 0, 1, 0);
    verifie({
        {"27 two lines in the plane", 27, {O, X, Y, XY, O, X, Y}, {1, 0}},
        {"27 the second leaves it", 27, {O, X, O, Z, O, X, Y}, {0, 0}},
        {"27 parallel above it", 27, {Z, XZ, oxy, 0, 0}, {0, 0}},
        {"28 parallel above it", 28, {Z, XZ, oxy, 0, 0}, {1, 0}},
        {"28 crossing it", 28, {O, XZ, oxy, 0, 0}, {0, 0}},
        {"29 two perpendiculars", 29, {O, Z, X, XZ, oxy, 0, 0}, {1, 0}},
        {"29 only the second is not", 29, {O, Z, O, XZ, oxy, 0, 0}, {0, 0}},
        {"27 a line undefined, the other in it", 27, {U, X, O, X, oxy, 0, 0}, {1, 1}},
        {"27 every line undefined", 27, {U, X, oxy, 0, 0}, {1, 1}},
        {"27 a plane of aligned points", 27, {O, Z, O, X, X2}, {1, 1}},
        {"27 a plane with an undefined point", 27, {O, Z, O, X, U}, {1, 1}},
    });
}

// Exchanging two points reverses the normal without changing the plane: (O, X, Y) gives (0, 0, 1)
// and (O, Y, X) gives (0, 0, -1). Type 41 names the undefined plane by rank as long as another is
// defined, while 42 raises the flag alone, and raises it even for a single defined plane.
TEST_F(Droites, PlanesEqualOrParallel) {
    const int oxy = plan(0, 0, 1, 0);
    // The plane z = 1, parallel to oxy but not equal to it.
    const int z1 = plan(0, 0, 1, -1);
    verifie({
        {"41 (O, X, Y) and (O, Y, X)", 41, {O, X, Y, O, Y, X}, {1, 0}},
        {"41 a plane object and three of its points", 41, {oxy, 0, 0, XY, X, O}, {1, 0}},
        {"41 parallel planes", 41, {oxy, 0, 0, z1, 0, 0}, {0, 0}},
        {"41 the second of aligned points", 41, {oxy, 0, 0, O, X, X2}, {1, 1, 1, 2}},
        {"41 every plane undefined", 41, {U, X, Y, O, X, X2}, {1, 1}},
        {"42 opposite normals and another d", 42, {oxy, 0, 0, Z, YZ, XZ}, {1, 0}},
        {"42 secant planes", 42, {oxy, 0, 0, O, Y, Z}, {0, 0}},
        {"42 a single plane", 42, {oxy, 0, 0}, {1, 1}},
        {"42 the first undefined", 42, {U, X, Y, oxy, 0, 0, z1, 0, 0}, {1, 1}},
        {"41 an undefined plane between two equal ones", 41, {O, X, Y, U, X, Y, O, Y, X}, {1, 1, 1, 2}},
        {"41 the first differs from the last, one undefined between", 41, {z1, 0, 0, U, X, Y, oxy, 0, 0}, {0, 1, 1, 2}},
        {"42 only the first of two defined", 42, {oxy, 0, 0, O, X, X2}, {1, 1}},
    });
}

}  // namespace
}  // namespace kr
