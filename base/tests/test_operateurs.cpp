/*
 * Runs operators and functions chosen by a numeric code over tables of operands, and checks how
 * codes are sorted into classes. A row gives the code, the operands, the expected fate of the
 * failure flag and the result. The test loops seed the result with -12345 and the flag according
 * to the row, make the call, then hand both to one shared check. Limits are probed by rows on
 * either side of them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/operateurs.h"

namespace {

// Failure is 1, success 0, and 2 a flag left untouched (the flag starts from a sentinel).
enum Drapeau { succes = 0, echoue = 1, intact = 2 };

// The flag and the result an operator left, against what the case expects.
void verifieIssue(Drapeau attendu, bool echec, bool avant, double r, double resultat) {
    // On failure the result is not looked at, so the 0 in such rows is a mere filler.
    switch (attendu) {
    case succes:
        EXPECT_FALSE(echec);
        EXPECT_DOUBLE_EQ(r, resultat);
        break;
    case echoue: EXPECT_TRUE(echec); break;
    case intact:
        EXPECT_EQ(echec, avant);
        EXPECT_DOUBLE_EQ(r, resultat);
        break;
    }
}

struct Binaire {
    int code;
    double x, y;
    Drapeau drapeau;
    double resultat;  // checked when the code succeeds or leaves the flag untouched
};

// Limits bear on the operands: code 31 accepts 1e306 + 1e306 but refuses 1.1e306 + 0. Code 41
// rounds its exponent, halves to even, so 3 with 2.5 gives 3^2 = 9 and with 3.5 gives 3^4 = 81.
// Code 42 keeps a fractional exponent but snaps one very near an integer: 3.0000000001 acts as 3.
// Codes 47 and 48 take just the value 1 as true, so 2 counts as false.
const Binaire casBinaires[] = {
    {31, 1e306, 1e306, succes, 2e306},
    {31, 1.1e306, 0, echoue, 0},
    {32, 1e306, -1e306, succes, 2e306},
    {32, 1e306, 2e306, echoue, 0},
    {32, 5, 7, succes, -2},
    {33, 1e150, 2, succes, 2e150},
    {33, 2, -1.1e150, echoue, 0},
    {34, 1, 1e-101, succes, 1e101},
    {34, 1, 1e-103, echoue, 0},
    {34, 1e151, 1, echoue, 0},
    {34, 0, 0, echoue, 0},
    {35, 2, 2, intact, 1},
    {35, 0.9999999999, 1, intact, 0},
    {36, 2, 3, intact, 1},
    {37, 3, 2, intact, 1},
    {38, 3, 2, intact, 0},
    {39, 2, 2, intact, 1},
    {40, 3, 2, intact, 0},
    {41, 3, 2.5, succes, 9},
    {41, 3, 3.5, succes, 81},
    {41, 2, 5e9, echoue, 0},
    {41, 2, std::nan(""), echoue, 0},
    {41, 0, 0, echoue, 0},
    {42, 4, 0.5, succes, 2},
    {42, 2, 3.0000000001, succes, 8},
    {42, 0, 0.5, intact, 0},
    {42, 0, 0, echoue, 0},
    {42, -8, 1.0 / 3, echoue, 0},
    {42, 10, 45, echoue, 0},
    {42, 2, 0.5, succes, std::sqrt(2.0)},
    {42, 10, 100.5, echoue, 0},
    {43, 1, 2, intact, 1},
    {43, -0.0, 0.0, intact, 0.0},
    {44, 1, 2, intact, 2},
    {45, 5, 2, succes, 20},
    {45, 3, 5, echoue, 0},
    {46, 5, 2, succes, 10},
    {46, 129, 1, echoue, 0},
    {47, 1, 1, intact, 1},
    {47, 1, 0, intact, 0},
    {47, 2, 1, intact, 0},
    {47, 0.9999999999, 1, intact, 0},
    {48, 1, 1, intact, 1},
    {48, 1, 0, intact, 1},
    {48, 2, 1, intact, 1},
    {48, 2, 0, intact, 0},
};

TEST(Operateurs, Binaires) {
    for (const Binaire& c : casBinaires) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " (" << c.x << ", " << c.y << ")");
        double r = -12345;
        bool echec = c.drapeau == succes;  // the opposite of what success expects
        const bool avant = echec;
        base::appliqueOperateurBinaire(static_cast<std::uint8_t>(c.code), c.x, c.y, r, echec);
        verifieIssue(c.drapeau, echec, avant, r, c.resultat);
        // EXPECT_DOUBLE_EQ holds 0.0 and -0.0 equal, so the sign bit is compared apart; code 43 on
        // (-0.0, 0.0) must give the positive zero.
        if (c.drapeau == intact) { EXPECT_EQ(std::signbit(r), std::signbit(c.resultat)); }
    }
}

struct Unaire {
    int code;
    double x;
    Drapeau drapeau;
    double resultat;
};

// Code 20 rounds down, except just under an integer: 2.9999995 gives 3, while -2.5 gives -3. Code
// 18 returns exactly 0 at -20, where the exponential is still about 2e-9. Code 14 has to refuse
// the double nearest to pi / 2 explicitly, because std::tan returns a large finite number there.
const Unaire casUnaires[] = {
    {1, 2, intact, -2},
    {2, 4, succes, 0.25},
    {2, 1e-11, echoue, 0},
    {3, -3, succes, 9},
    {3, 1.1e150, echoue, 0},
    {4, -2, succes, -8},
    {4, 1.1e100, echoue, 0},
    {5, 4, succes, 24},
    {5, 2.5, echoue, 0},
    {6, 0.25, intact, 0.75},
    {11, 9, succes, 3},
    {11, -1e-300, echoue, 0},
    {12, 0, intact, 1},
    {13, 0, intact, 0},
    {14, 0.5, succes, std::tan(0.5)},
    {14, 3.14159265358979323846 / 2, echoue, 0},
    {15, -1, succes, 3.14159265358979323846},
    {15, 1.0000001, echoue, 0},
    {16, 1, succes, 3.14159265358979323846 / 2},
    {16, -1.5, echoue, 0},
    {17, 1, intact, 3.14159265358979323846 / 4},
    {18, -20, succes, 0},
    {18, -19.9, succes, std::exp(-19.9)},
    {18, 100, succes, std::exp(100.0)},
    {18, 100.5, echoue, 0},
    {19, 1e-11, echoue, 0},
    {19, 1, succes, 0},
    {20, 2.5, intact, 2},
    {20, -2.5, intact, -3},
    {20, 2.9999995, intact, 3},
    {20, -0.0000004, intact, 0},
    {20, -3, intact, -3},
    {21, -4, intact, 4},
};

TEST(Operateurs, Unaires) {
    for (const Unaire& c : casUnaires) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " (" << c.x << ")");
        double r = -12345;
        bool echec = c.drapeau == succes;
        const bool avant = echec;
        base::appliqueFonctionUnaire(static_cast<std::uint8_t>(c.code), c.x, r, echec);
        verifieIssue(c.drapeau, echec, avant, r, c.resultat);
    }
}

// Both functions run in turn on the same result and flag, so a write by either one shows. The
// codes include gaps inside the unary range, such as 7 and 10, as well as values beyond both
// tables.
TEST(Operateurs, CodesNotHandledTouchNothing) {
    for (int code : {0, 7, 10, 22, 30, 49, 50, 100, 255}) {
        SCOPED_TRACE(code);
        double r = -12345;
        bool echec = true;
        base::appliqueOperateurBinaire(static_cast<std::uint8_t>(code), 1, 2, r, echec);
        base::appliqueFonctionUnaire(static_cast<std::uint8_t>(code), 1, r, echec);
        EXPECT_EQ(r, -12345);
        EXPECT_TRUE(echec);
    }
}

TEST(Operateurs, ClasseOperateur) {
    int compte[3] = {0, 0, 0};
    for (int code = 0; code <= 255; ++code) {
        const int classe = base::classeOperateur(static_cast<std::uint8_t>(code));
        // The class is used as an index just below; the assertion ends the test before a larger
        // value could write past the three counters.
        ASSERT_LE(classe, 2);
        ++compte[classe];
    }
    // The counts cover the 256 codes: 35 in class 1 and 39 in class 2 leave 182 in class 0. A code
    // moved between classes changes a total, and the pairs below pin the edges of the ranges.
    EXPECT_EQ(compte[1], 30 + 5);
    EXPECT_EQ(compte[2], 20 + 4 + 2 + 3 + 6 + 4);
    const std::pair<int, int> bornes[] = {{0, 0},   {30, 1},  {31, 2},  {50, 2},  {51, 1},
                                          {53, 0},  {74, 2},  {101, 1}, {112, 2}, {136, 2},
                                          {164, 2}, {165, 0}, {182, 1}, {183, 0}};
    for (auto [code, classe] : bornes)
        EXPECT_EQ(base::classeOperateur(static_cast<std::uint8_t>(code)), classe) << code;
}

}  // namespace
