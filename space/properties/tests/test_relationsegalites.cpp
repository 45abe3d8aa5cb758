// Whole objects compared with the first defined one, circles in a plane or on a sphere,
// polyhedra and polygons, and the relations of numbers, functions and sequences, through the
// relation table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "space/properties/tests/objetsrelationsessai.h"
#include "space/properties/relationsegalites.h"

namespace kr {
namespace {

using essai::Issue;
constexpr int N = entreeSansObjet;  // an operand given as a number
// Fills the places of valeurs that no number uses, either because the operand is an object or
// because the relation has fewer operands.
constexpr double rien = valeurNonDonnee;

using Egalites = essai::ObjetsRelations;

// For type 34, n is 3: a change of 0.5e-4 in the third real is within the bound of 1e-4, one of
// 2e-4 is beyond it, and a change of 1 in the fourth real goes unnoticed. At t = 3 the 2e-4 is
// accepted too.
TEST_F(Egalites, ObjectsComparedOnTheirFirstReals) {
    // Each type compares the first n reals of its objects: a difference in real n shows, one
    // in real n + 1 does not.
    struct Genre {
        std::uint8_t type;
        TcategorieObjet categorie;
        // Number of leading reals that the type compares. It must stay at 12 or below, since the
        // objects are given 13 reals and real n + 1 is altered as well.
        int n;
    };
    for (const Genre g : {Genre{34, categorieVecteur, 3}, Genre{49, categorieArc, 11}, Genre{51, categorieSphere, 4},
                          Genre{59, categorieTransformation, 12}, Genre{67, categorieUniteLongueur, 1},
                          Genre{71, categorieRepere, 12}}) {
        // Makes a new object on each call, so the copies differ in real k alone. k counts from 1,
        // and 0 leaves the object as it is.
        const auto avec = [&](int k, double ecart) {
            const int o = brut(g.categorie, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
            // premierReel is the number of the object's first real, so real k is at premierReel +
            // k - 1.
            if (k > 0) reelNumero(f, objetNumero(f, o).premierReel + k - 1) += ecart;
            return o;
        };
        // In order: the reference, a copy within the bound, one beyond it, and one that differs
        // just past the compared reals.
        const int a = avec(0, 0), b = avec(g.n, 0.5e-4), c = avec(g.n, 2e-4), d = avec(g.n + 1, 1);
        const std::string nom = "type " + std::to_string(g.type);
        EXPECT_EQ(evalue(g.type, {a, b}), (Issue{1, 0})) << nom;
        EXPECT_EQ(evalue(g.type, {a, c}), (Issue{0, 0})) << nom;
        EXPECT_EQ(evalue(g.type, {a, c}, 3), (Issue{1, 0})) << nom << " at t = 3";
        EXPECT_EQ(evalue(g.type, {a, b, d}), (Issue{1, 0})) << nom;
    }
}

// The reference is the first defined object, not the first operand. In {x, u, w} x is skipped, u
// becomes the reference and w differs from it in the third real, 4 against 3, giving 0 with rank
// 1. The rank is left out when no object is defined, as in {x, y}.
TEST_F(Egalites, UndefinedObjectsAreReportedByRank) {
    const int u = brut(categorieVecteur, {1, 2, 3}), v = brut(categorieVecteur, {1, 2, 3});
    const int w = brut(categorieVecteur, {1, 2, 4});
    // Its reals differ from those of u, so a comparison that read them in spite of the mark would
    // turn the verdict of {u, x, v} into 0.
    const int x = indefini(brut(categorieVecteur, {0, 0, 0}));
    const int y = indefini(brut(categorieVecteur, {0, 0, 0}));
    EXPECT_EQ(evalue(34, {u, x, v}), (Issue{1, 1, 1, 2}));
    EXPECT_EQ(evalue(34, {u, x, w}), (Issue{0, 1, 1, 2}));
    EXPECT_EQ(evalue(34, {x, u, w}), (Issue{0, 1, 1, 1}));
    EXPECT_EQ(evalue(34, {x, y}), (Issue{1, 1}));
    EXPECT_EQ(evalue(34, {u}), (Issue{1, 0}));
    EXPECT_EQ(evalue(34, {x, u}), (Issue{1, 1, 1, 1}));
}

// The seven reals are the centre, the normal and the radius. Only the normal may change sign: a
// radius of -2 is not equal to 2.
TEST_F(Egalites, CirclesEqualWhateverTheSignOfTheirNormal) {
    const int c = brut(categorieCercle, {1, 2, 3, 0, 0, 1, 2});
    // Each row after the first two changes one thing at a time or leaves only the sign of the
    // normal in common with the equal case, so a failure points to the part that was compared
    // wrongly.
    const std::vector<std::pair<int, Issue>> cas{
        {brut(categorieCercle, {1, 2, 3, 0, 0, -1, 2}), {1, 0}},
        {brut(categorieCercle, {1, 2, 3, 0, 0, 1, 2.5}), {0, 0}},
        {brut(categorieCercle, {1, 2, 3, 0, 0, -1, -2}), {0, 0}},
        {brut(categorieCercle, {1, 2, 3.5, 0, 0, 1, 2}), {0, 0}},
        {brut(categorieCercle, {1, 2, 3, 0, 1, 0, 2}), {0, 0}},
    };
    // The trace prints the number of the second circle, the only thing that tells the rows apart.
    for (const auto& [autre, attendu] : cas) EXPECT_EQ(evalue(46, {c, autre}), attendu) << autre;
}

// A circle lies in the plane when its centre does and its normal is along the plane's, either way.
// An undefined circle is skipped and flagged, while an undefined plane makes the relation hold
// whatever the circles are, as for penche with the aligned points O, X, X2.
TEST_F(Egalites, CirclesInAPlane) {
    const int oxy = brut(categoriePlan, {0, 0, 1, 0});
    const int O = brut(categoriePoint, {0, 0, 0}), X = brut(categoriePoint, {1, 0, 0}), X2 = brut(categoriePoint, {2, 0, 0});
    const int Y = brut(categoriePoint, {0, 1, 0});
    // With dehors below, this brackets the bound on the centre's height: 0.5e-6 passes and 2e-6
    // does not. Its normal points down to show that the sign is ignored.
    const int dans = brut(categorieCercle, {0, 0, 0.5e-6, 0, 0, -1, 1});
    const int dehors = brut(categorieCercle, {0, 0, 2e-6, 0, 0, 1, 1});
    // The centre is in the plane and the normal is of length 1, since 0.36 + 0.64 = 1, so only the
    // tilt can make it fail.
    const int penche = brut(categorieCercle, {0, 0, 0, 0, 0.6, 0.8, 1});
    // Placed at height 5, where it would fail if its reals were read.
    const int perdu = indefini(brut(categorieCercle, {0, 0, 5, 0, 0, 1, 1}));
    EXPECT_EQ(evalue(47, {dans, oxy, 0, 0}), (Issue{1, 0}));
    EXPECT_EQ(evalue(47, {dans, O, Y, X}), (Issue{1, 0}));
    EXPECT_EQ(evalue(47, {dans, dehors, oxy, 0, 0}), (Issue{0, 0}));
    EXPECT_EQ(evalue(47, {penche, oxy, 0, 0}), (Issue{0, 0}));
    EXPECT_EQ(evalue(47, {perdu, dans, oxy, 0, 0}), (Issue{1, 1}));
    EXPECT_EQ(evalue(47, {perdu, penche, oxy, 0, 0}), (Issue{0, 1}));
    EXPECT_EQ(evalue(47, {penche, O, X, X2}), (Issue{1, 1}));
}

// A circle is on the sphere when the square of its centre's distance plus the square of its radius
// equals the square of the sphere's radius, and its axis passes through the sphere's centre. For
// parallele, 1 + 3 = 4.
TEST_F(Egalites, CirclesOnASphere) {
    const int s = brut(categorieSphere, {0, 0, 0, 2});
    // A great circle: its centre is that of the sphere, so its normal may take any direction.
    const int grand = brut(categorieCercle, {0, 0, 0, 0.6, 0, 0.8, 2});
    const int parallele = brut(categorieCercle, {0, 0, 1, 0, 0, -1, std::sqrt(3.0)});
    // Centre and radius of parallele, so the lengths still agree, but the normal is across the
    // line joining the two centres.
    const int horsAxe = brut(categorieCercle, {0, 0, 1, 1, 0, 0, std::sqrt(3.0)});
    // The axis is right and the lengths are not: 1 + 2.25 = 3.25 instead of 4.
    const int petit = brut(categorieCercle, {0, 0, 1, 0, 0, 1, 1.5});
    const int sansSphere = indefini(brut(categorieSphere, {0, 0, 0, 2}));
    EXPECT_EQ(evalue(48, {grand, parallele, s}), (Issue{1, 0}));
    EXPECT_EQ(evalue(48, {grand, horsAxe, s}), (Issue{0, 0}));
    EXPECT_EQ(evalue(48, {petit, s}), (Issue{0, 0}));
    EXPECT_EQ(evalue(48, {grand, sansSphere}), (Issue{1, 1}));
}

// The comparison is on the shape and not on the kind of object: a frustum with two radii of 1
// equals the cylinder on the same points. The cone on the same points with the same radius does
// not.
TEST_F(Egalites, SolidsOfRevolutionInEitherOrderOfTheirBases) {
    const auto O = point("O", 0, 0, 0), K = point("K", 0, 0, 1), L = point("L", 0, 0, 2);
    const int tronc = objet(codeTroncCone, "t1", {O, K}, {2, 1}, {"2", "1"});
    // Points and radii are exchanged together, so radius 2 is still at O and radius 1 at K.
    // Exchanging only one of the lists would give another solid.
    const int troncRenverse = objet(codeTroncCone, "t2", {K, O}, {1, 2}, {"1", "2"});
    const int cylindre = objet(codeCylindre, "c1", {O, K}, {1}, {"1"});
    const int cylindreRenverse = objet(codeCylindre, "c2", {K, O}, {1}, {"1"});
    const int troncDroit = objet(codeTroncCone, "t3", {O, K}, {1, 1}, {"1", "1"});
    const int plusHaut = objet(codeCylindre, "c3", {O, L}, {1}, {"1"});
    const int cone = objet(codeCone, "k", {K, O}, {1}, {"1"});
    // Stops the test here, with the reason, if a solid could not be built; otherwise the failure
    // would show up later as a wrong comparison.
    for (const int n : {tronc, troncRenverse, cylindre, cylindreRenverse, troncDroit, plusHaut, cone})
        ASSERT_TRUE(valide(n)) << raison(n);
    // Object numbers are passed as bytes. The cast wraps above 255, so the objects of a test must
    // stay below that.
    const auto u8 = [](int n) { return static_cast<std::uint8_t>(n); };
    EXPECT_EQ(evalue(52, {u8(tronc), u8(troncRenverse)}), (Issue{1, 0}));
    EXPECT_EQ(evalue(52, {u8(cylindre), u8(cylindreRenverse), u8(troncDroit)}), (Issue{1, 0}));
    EXPECT_EQ(evalue(52, {u8(cylindre), u8(plusHaut)}), (Issue{0, 0}));
    EXPECT_EQ(evalue(52, {u8(cylindre), u8(cone)}), (Issue{0, 0}));
    // Marked only after the comparisons that need it defined.
    indefini(u8(troncRenverse));
    EXPECT_EQ(evalue(52, {u8(tronc), u8(troncRenverse)}), (Issue{1, 1, 1, 2}));
}

// The vertices are matched by position, whatever their order in the list. One undefined solid is
// named by its rank, 2 in {c1, c2} and 1 in {c2, c1}; once both are undefined no rank is given.
TEST_F(Egalites, PolyhedraWithTheSameVerticesInAnotherOrder) {
    std::vector<std::uint8_t> sommets = sommetsCube();
    const auto u8 = [](int n) { return static_cast<std::uint8_t>(n); };
    const auto c1 = u8(objet(codePolyedreSommets, "c1", sommets));
    // The same eight points in reverse, so vertex i of one cube is not vertex i of the other.
    std::reverse(sommets.begin(), sommets.end());
    const auto c2 = u8(objet(codePolyedreSommets, "c2", sommets));
    // The same cube moved up by 0.5e-4, then by 2e-4.
    const auto deplace = [&](const char* nom, double dz) {
        std::vector<std::uint8_t> s;
        for (const int p : sommetsCube()) {
            // The third real of a point is its z. The vertices are moved before the solid is made
            // from them, so the whole cube is shifted and keeps its shape.
            reelNumero(f, objetNumero(f, p).premierReel + 2) += dz;
            s.push_back(p);
        }
        return u8(objet(codePolyedreSommets, nom, s));
    };
    // On either side of the bound of 1e-4 that applies at t = 0.
    const auto proche = deplace("c3", 0.5e-4), loin = deplace("c4", 2e-4);
    // A pyramid on the cube's base: other counts.
    const auto pyramide = u8(objet(codePolyedreSommets, "p", {point("P", 0, 0, 0), point("Q", 1, 0, 0),
                                                              point("R", 1, 1, 0), point("S", 0, 1, 0),
                                                              point("T", 0.5, 0.5, 1)}));
    for (const int n : {c1, c2, proche, loin, pyramide}) ASSERT_TRUE(valide(n)) << raison(n);
    EXPECT_EQ(evalue(53, {c1, c2}), (Issue{1, 0}));
    EXPECT_EQ(evalue(53, {c1, proche}), (Issue{1, 0}));
    EXPECT_EQ(evalue(53, {c1, loin}), (Issue{0, 0}));
    // 3 pixels at 50 pixels a unit.
    EXPECT_EQ(evalue(53, {c1, loin}, 3), (Issue{1, 0}));
    // Five vertices against eight.
    EXPECT_EQ(evalue(53, {c1, pyramide}), (Issue{0, 0}));
    // The marks add up from here on: c2 first, for the two orders, then c1, for the case where
    // nothing is defined.
    indefini(c2);
    EXPECT_EQ(evalue(53, {c1, c2}), (Issue{1, 1, 1, 2}));
    EXPECT_EQ(evalue(53, {c2, c1}), (Issue{1, 1, 1, 1}));
    indefini(c1);
    EXPECT_EQ(evalue(53, {c1, c2}), (Issue{1, 1}));
}

// Type 55 is symmetric, 56 is not: it asks whether the first polygon lies in the second. The
// triangle S, Q, R is half of the square, so it is in it without being equal to it, and the square
// is not in the triangle. With an undefined polygon 55 gives the rank and 56 only the flag.
TEST_F(Egalites, PolygonsEqualOrOneInTheOther) {
    const auto u8 = [](int n) { return static_cast<std::uint8_t>(n); };
    const auto Q = point("Q", 0, 0, 0), R = point("R", 1, 0, 0), S = point("S", 1, 1, 0), T = point("T", 0, 1, 0);
    const auto Q1 = point("Q1", 0, 0, 1), R1 = point("R1", 1, 0, 1), S1 = point("S1", 1, 1, 1);
    const auto carre = u8(objet(codePolygoneSommets, "carre", {Q, R, S, T}));
    // The same outline, started from another vertex.
    const auto carre2 = u8(objet(codePolygoneSommets, "carre2", {S, T, Q, R}));
    const auto triangle = u8(objet(codePolygoneSommets, "tri", {S, Q, R}));
    // Right above a half of the square, so it fails by its plane alone.
    const auto triangleHaut = u8(objet(codePolygoneSommets, "tri1", {Q1, R1, S1}));
    // In the square's plane, with two vertices on the square and the third outside it.
    const auto triangleHors = u8(objet(codePolygoneSommets, "tri2", {Q, R, point("U", 2, 2, 0)}));
    for (const int n : {carre, carre2, triangle, triangleHaut, triangleHors}) ASSERT_TRUE(valide(n)) << raison(n);
    EXPECT_EQ(evalue(55, {carre, carre2}), (Issue{1, 0}));
    EXPECT_EQ(evalue(55, {triangle, carre}), (Issue{0, 0}));
    EXPECT_EQ(evalue(56, {triangle, carre}), (Issue{1, 0}));
    EXPECT_EQ(evalue(56, {carre, triangle}), (Issue{0, 0}));
    EXPECT_EQ(evalue(56, {triangleHaut, carre}), (Issue{0, 0}));
    EXPECT_EQ(evalue(56, {triangleHors, carre}), (Issue{0, 0}));
    indefini(carre2);
    EXPECT_EQ(evalue(55, {carre, carre2}), (Issue{1, 1, 1, 2}));
    EXPECT_EQ(evalue(56, {carre2, triangle}), (Issue{1, 1}));
}

// Type 62 asks for the first operand at most the second, 63 for the reverse, 64 for three in
// order. In 64 an undefined operand is dropped and the other two are still compared: with b
// undefined, 1 and 2 hold, 3 and 2 do not. With one operand left there is nothing to compare, and
// it holds.
TEST_F(Egalites, NumbersEqualAndInOrder) {
    const int trois = brut(categorieReel, {3});
    // Holds 0, which is more than -5: the row "62 an undefined operand" would give 0 if this value
    // were read.
    const int perdu = indefini(brut(categorieReel, {0}));
    struct Cas {
        std::string nom;
        std::uint8_t type;
        std::vector<int> entrees;
        // Matched by position with entrees: place i is read when entry i is N.
        std::array<double, 3> valeurs;
        Issue attendu;
    };
    const std::vector<Cas> cas{
        {"61 within 1e-4", 61, {N, N}, {1.00005, 1, rien}, {1, 0}},
        {"61 beyond", 61, {N, N}, {1.0002, 1, rien}, {0, 0}},
        {"61 a real object and a number", 61, {trois, N}, {rien, 3, rien}, {1, 0}},
        {"61 the first undefined", 61, {perdu, N}, {rien, 3, rien}, {1, 1, 1, 1}},
        {"61 the second undefined", 61, {N, perdu}, {3, rien, rien}, {1, 1, 1, 2}},
        {"61 both undefined", 61, {perdu, perdu}, {rien, rien, rien}, {1, 1}},
        {"62 3 <= 2", 62, {trois, N}, {rien, 2, rien}, {0, 0}},
        {"63 2 <= 3", 63, {trois, N}, {rien, 2, rien}, {1, 0}},
        {"62 equal operands", 62, {N, N}, {2, 2, rien}, {1, 0}},
        {"63 equal operands", 63, {N, N}, {2, 2, rien}, {1, 0}},
        {"62 an undefined operand", 62, {perdu, N}, {rien, -5, rien}, {1, 1}},
        {"64 in order", 64, {N, trois, N}, {1, rien, 3}, {1, 0}},
        {"64 out of order", 64, {N, trois, N}, {1, rien, 2}, {0, 0}},
        {"64 b undefined, a <= c", 64, {N, perdu, N}, {1, rien, 2}, {1, 1}},
        {"64 b undefined, a > c", 64, {N, perdu, N}, {3, rien, 2}, {0, 1}},
        {"64 a undefined, b > c", 64, {perdu, N, N}, {rien, 3, 2}, {0, 1}},
        {"64 two undefined", 64, {perdu, perdu, N}, {rien, rien, 2}, {1, 1}},
    };
    for (const Cas& c : cas) EXPECT_EQ(evalue(c.type, c.entrees, 0, c.valeurs), c.attendu) << c.nom;
}

// The operands are two functions, then a, b and the number of samples n, and valeurs covers the
// last three. The n points run evenly from a to b, both included. A bad a or n gives 0 with rank
// 255, whereas an undefined function gives 1 with its own rank.
TEST_F(Egalites, FunctionsAgreeAtTheirSamples) {
    const auto u8 = [](int n) { return static_cast<std::uint8_t>(n); };
    const auto racine = u8(objet(codeFonctionUneVariable, "f", {}, {}, {"sqrt(x)"}));
    // Adding and taking away x leaves the value unchanged, and the root keeps it undefined below
    // 0.
    const auto racine2 = u8(objet(codeFonctionUneVariable, "g", {}, {}, {"sqrt(x)+x-x"}));
    // The absolute value of x: equal to x from 0 up, and defined at -1, where sqrt(x) is not.
    const auto valeurAbsolue = u8(objet(codeFonctionUneVariable, "h", {}, {}, {"sqrt(x*x)"}));
    const auto identite = u8(objet(codeFonctionUneVariable, "i", {}, {}, {"x"}));
    const auto carre = u8(objet(codeFonctionUneVariable, "k", {}, {}, {"x*x"}));
    // More samples than the relation accepts; 500 still pass.
    const int six = brut(categorieReel, {600});
    const int perdu = indefini(brut(categorieReel, {0}));
    const int perdue = indefini(brut(categorieFonction, {}));
    struct Cas {
        std::string nom;
        std::vector<int> entrees;
        std::array<double, 3> valeurs;
        Issue attendu;
    };
    // Rounding shows with n = 1.5: it becomes 2, so the ends 1 and 5 are both sampled and 5
    // against 25 fails. Rounded down to 1, it would sample only 1 and hold.
    const std::vector<Cas> cas{
        // Both undefined below 0, equal above.
        {"undefined together", {racine, racine2, N, N, N}, {-1, 1, 5}, {1, 0}},
        {"one undefined where the other is not", {racine, valeurAbsolue, N, N, N}, {-1, 1, 5}, {0, 0}},
        {"equal on [0, 1], ends exchanged", {identite, valeurAbsolue, N, N, N}, {1, 0, 5}, {1, 0}},
        {"unequal on [-1, 1]", {identite, valeurAbsolue, N, N, N}, {-1, 1, 5}, {0, 0}},
        // x and x*x meet at 0 and 1 only.
        {"one sample at a alone", {identite, carre, N, N, N}, {1, 5, 1}, {1, 0}},
        {"two samples", {identite, carre, N, N, N}, {1, 5, 2}, {0, 0}},
        {"n rounded half to even", {identite, carre, N, N, N}, {1, 5, 1.5}, {0, 0}},
        {"no sample", {identite, identite, N, N, N}, {1, 5, 0}, {0, 0}},
        {"500 samples", {identite, identite, N, N, N}, {1, 5, 500}, {1, 0}},
        {"n from a real of 600", {identite, identite, N, N, six}, {1, 5, rien}, {0, 1, 1, 255}},
        {"n negative", {identite, identite, N, N, N}, {1, 5, -1}, {0, 1, 1, 255}},
        {"a undefined", {identite, identite, perdu, N, N}, {rien, 5, 3}, {0, 1, 1, 255}},
        {"the second function undefined", {identite, perdue, N, N, N}, {1, 5, 3}, {1, 1, 1, 2}},
        {"both functions undefined", {perdue, perdue, N, N, N}, {1, 5, 3}, {1, 1}},
    };
    for (const Cas& c : cas) EXPECT_EQ(evalue(65, c.entrees, 0, c.valeurs), c.attendu) << c.nom;
    // Two samples are 0 and 1, where x and x*x meet. A third adds 0.5, where 0.5 and 0.25 differ,
    // so the next call fails.
    EXPECT_TRUE(valeursFonctionsEgales(f, identite, carre, 0, 1, 2, 1e-4));
    EXPECT_FALSE(valeursFonctionsEgales(f, identite, carre, 0, 1, 3, 1e-4));
}

TEST_F(Egalites, SequencesAgreeOnARangeOfIndices) {
    const auto u8 = [](int n) { return static_cast<std::uint8_t>(n); };
    const auto suite = [&](const char* nom, const char* formule) {
        return u8(objet(codeSuite, nom, {}, {0, 0}, {"0", formule}));
    };
    // Equal from 2 to 5, 24 apart at 1 and 6.
    const auto u = suite("u", "n"), v = suite("v", "n+(n-2)*(n-3)*(n-4)*(n-5)");
    const int perdue = indefini(brut(categorieSuite, {}));
    struct Cas {
        std::string nom;
        std::vector<int> entrees;
        std::array<double, 3> valeurs;
        Issue attendu;
    };
    // The size limit counts terms and not the last index: 0 to 65534 makes 65,535 terms and is
    // accepted, 0 to 65535 makes one more and is refused.
    const std::vector<Cas> cas{
        {"2.05 to 5 compares 2 to 5", {u, v, N, N}, {2.05, 5, rien}, {1, 0}},
        {"ends exchanged", {u, v, N, N}, {5, 2, rien}, {1, 0}},
        {"1 to 5", {u, v, N, N}, {1, 5, rien}, {0, 0}},
        {"2 to 6", {u, v, N, N}, {2, 6, rien}, {0, 0}},
        {"2.5 is no index", {u, v, N, N}, {2.5, 5, rien}, {0, 1, 1, 255}},
        {"a negative index", {u, v, N, N}, {-1, 5, rien}, {0, 1, 1, 255}},
        {"65,535 terms", {u, u, N, N}, {0, 65534, rien}, {1, 0}},
        {"more than 65,535 terms", {u, u, N, N}, {0, 65535, rien}, {0, 1, 1, 255}},
        {"the first sequence undefined", {perdue, v, N, N}, {2, 5, rien}, {1, 1, 1, 1}},
    };
    for (const Cas& c : cas) EXPECT_EQ(evalue(66, c.entrees, 0, c.valeurs), c.attendu) << c.nom;
}

}  // namespace
}  // namespace kr
