/*
 * Exercises polyhedra, polygons, sections, intersections and nets through the Solides fixture.
 * Tests create numbered points, pass those numbers as parents of an object with a given code, then
 * read either its refusal reason or the computed solid. A result's number can in turn be a parent,
 * which is how sections, volumes and intersections are chained. Geometry is compared with values
 * worked out by hand, within small tolerances, and the error names are read straight after the
 * refused construction they belong to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "solidesessai.h"
#include "space/model/formules.h"
#include "space/solids/interieur.h"
#include "space/solids/polyedres.h"

namespace kr {
namespace {

using essai::Solides;

Tpoint3 moins(const Tpoint3& a, const Tpoint3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// Right-handed cross product: x cross y gives z. The orientation check relies on this sign, so
// swapping the operands would reverse the turning sense it accepts.
Tpoint3 vectoriel(const Tpoint3& a, const Tpoint3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double scalaire(const Tpoint3& a, const Tpoint3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Every face plane leaves the centre behind it, holds its vertices, and its list turns
// counter-clockwise seen from outside.
void attendFacesOrientees(const TsolidePolyedre& p) {
    for (int k = 0; k < p.nombreFaces; ++k) {
        const TfacePolyedre& face = p.faces[static_cast<std::size_t>(k)];
        const Tpoint3 n{face.plan[0], face.plan[1], face.plan[2]};
        // The centre must lie behind the plane by a clear margin, not merely on it. A flat polygon
        // would fail here because its centre is in its own plane, so this helper suits solids with
        // volume only.
        EXPECT_LT(scalaire(n, p.centre) + face.plan[3], -1e-3) << "face " << k + 1;
        // The vertex list is closed: the entry after the last side repeats the first vertex, so a
        // face with n sides uses n + 1 entries.
        EXPECT_EQ(face.sommets[face.nombreCotes], face.sommets[0]) << "face " << k + 1;
        for (int i = 0; i < face.nombreCotes; ++i) {
            // Vertex numbers in a face start at 1, hence the subtraction before indexing. The
            // modulo lets i + 1 and i + 2 wrap past the last side: in a square, side 3 is followed
            // by vertices 0 and 1.
            const auto s = [&](int j) { return p.sommets[face.sommets[static_cast<std::size_t>(j % face.nombreCotes)] - 1u]; };
            EXPECT_NEAR(scalaire(n, s(i)) + face.plan[3], 0, 1e-9);
            // The cross product of two successive sides points along the outward normal at a left
            // turn. Being strictly positive, it also rejects a straight corner, so a vertex left
            // in the middle of a side would fail.
            EXPECT_GT(scalaire(vectoriel(moins(s(i + 1), s(i)), moins(s(i + 2), s(i + 1))), n), 0) << "face " << k + 1;
        }
    }
}

TEST_F(Solides, cubeDeSesHuitSommets) {
    const int c = cube();
    // The assertion stops the test before the solid of a refused object is read, and prints the
    // refusal reason.
    ASSERT_TRUE(valide(c)) << raison(c);
    const TsolidePolyedre& p = polyedre(c);
    EXPECT_EQ(p.nombreSommets, 8);
    EXPECT_EQ(p.nombreFaces, 6);
    EXPECT_EQ(p.nombreAretes, 12);
    for (int k = 0; k < p.nombreFaces; ++k) EXPECT_EQ(p.faces[static_cast<std::size_t>(k)].nombreCotes, 4);
    attendFacesOrientees(p);
    // Every edge joins two different faces.
    for (int k = 0; k < p.nombreAretes; ++k)
        EXPECT_NE(p.aretes[static_cast<std::size_t>(k)].premiereFace, p.aretes[static_cast<std::size_t>(k)].secondeFace);
    EXPECT_NEAR(volumePolyedre(p), 1, 1e-12);
    EXPECT_NEAR(airePolyedre(p), 6, 1e-12);

    // A unit length of 2 divides volumes by 2 cubed and areas by 2 squared: 1 / 8 = 0.125 and 6 /
    // 4 = 1.5.
    const auto unite = essai::creeObjet(f, codeUniteLongueur, "u", {}, {2, 1, 0, 0});
    const auto volume = essai::creeObjet(f, codeVolume, "v", {static_cast<std::uint8_t>(c)});
    const auto aire = essai::creeObjet(f, codeAireConvexe, "s", {static_cast<std::uint8_t>(c)});
    objetNumero(f, volume).objetUnite = unite;
    objetNumero(f, aire).objetUnite = unite;
    // The unit is attached after creation, so both measures must be recalculated before they are
    // read.
    recalculeObjet(f, volume);
    recalculeObjet(f, aire);
    EXPECT_NEAR(r(volume, 1), 0.125, 1e-12);
    EXPECT_NEAR(r(aire, 1), 1.5, 1e-12);
}

TEST_F(Solides, sommetInterieurRefuseParNomOuOublie) {
    std::vector<std::uint8_t> liste = sommetsCube();
    // P is strictly inside the unit cube. The same nine points are then given to two
    // constructions: the one by listed vertices refuses a point that is not a vertex, while the
    // hull drops it.
    liste.push_back(point("P", 0.5, 0.5, 0.25));
    const int nomme = objet(codePolyedreSommets, "p1", liste);
    EXPECT_EQ(raison(nomme), raisonInterieurPolyedre);
    EXPECT_EQ(nomErreur1.str(), "P");
    EXPECT_EQ(nomErreur2.str(), "ABCDEFGH");

    const int enveloppe = objet(codePolyedreEnveloppe, "p2", liste);
    ASSERT_TRUE(valide(enveloppe)) << raison(enveloppe);
    const TsolidePolyedre& p = polyedre(enveloppe);
    EXPECT_EQ(p.nombreFaces, 6);
    EXPECT_EQ(p.nombreSommets, 8);
    EXPECT_NEAR(p.centre[0], 0.5, 1e-12);
    EXPECT_NEAR(p.centre[1], 0.5, 1e-12);
    // The centre is the mean of all nine given points, including the dropped one. In z the cube
    // contributes 4 and P 0.25, hence 4.25 / 9; a mean of the eight kept vertices would give 0.5.
    EXPECT_NEAR(p.centre[2], 4.25 / 9, 1e-12);
    EXPECT_NEAR(volumePolyedre(p), 1, 1e-12);
}

TEST_F(Solides, sommetsAlignesCoplanairesOuConfondus) {
    const auto Q = point("Q", 0, 0, 0), M = point("M", 1, 0, 0), R = point("R", 2, 0, 0), S = point("S", 0, 2, 0),
               T = point("T", 0, 0, 2);
    // M is the midpoint of QR, so it cannot be a vertex of the solid. The first error name is the
    // offending point, the second the edge that carries it.
    const int surArete = objet(codePolyedreSommets, "p1", {Q, M, R, S, T});
    EXPECT_EQ(raison(surArete), raisonSurArete);
    EXPECT_EQ(nomErreur1.str(), "M");
    EXPECT_EQ(nomErreur2.str(), "QR");

    // The polygon construction is more lenient: M on side QR is dropped and the triangle QRS
    // remains, with legs 2 and 2, area 2 and hypotenuse sqrt(8).
    const int polygone = objet(codePolygoneSommets, "p2", {Q, M, R, S});
    ASSERT_TRUE(valide(polygone)) << raison(polygone);
    EXPECT_EQ(polyedre(polygone).nombreSommets, 3);
    EXPECT_EQ(polyedre(polygone).faces[0].nombreCotes, 3);
    EXPECT_NEAR(airePolyedre(polyedre(polygone)), 2, 1e-12);
    EXPECT_NEAR(perimetrePolygone(polyedre(polygone)), 4 + std::sqrt(8.0), 1e-12);

    // The position of a duplicate decides the reason expected: Q repeated at the start is reported
    // as coincident, whereas R repeated at the end is reported as lying on an edge.
    const struct {
        std::uint16_t code;
        std::vector<std::uint8_t> sommets;
        std::uint16_t raison;
    } cas[] = {
        {codePolygoneSommets, {Q, R, S, T}, raisonSommetsNonCoplanaires},
        {codePolyedreSommets, {Q, R, S}, raisonSommetsCoplanaires},
        {codePolygoneSommets, {Q, R}, raisonSommetsAlignes},
        {codePolyedreSommets, {Q, M, R}, raisonSommetsAlignes},
        {codePolyedreSommets, {Q, R, S, T, R}, raisonSurArete},
        {codePolyedreSommets, {Q, Q, R, S, T}, raisonSommetsConfondus},
    };
    for (const auto& c : cas) {
        const int n = objet(static_cast<std::uint8_t>(c.code), "x", c.sommets);
        EXPECT_EQ(raison(n), c.raison) << c.code << " of " << c.sommets.size();
    }
    // A duplicate in a named polygon is dropped.
    const int double_ = objet(codePolygoneSommets, "p3", {Q, R, R, S});
    ASSERT_TRUE(valide(double_)) << raison(double_);
    EXPECT_EQ(polyedre(double_).nombreSommets, 3);
}

TEST_F(Solides, listeDeSommetsBorneeAvantLeCentre) {
    const auto Q = point("Q", 0, 0, 0), R = point("R", 2, 0, 0), S = point("S", 0, 2, 0), T = point("T", 0, 0, 2);
    // 161 given points cannot enter the record: refused before a vertex is copied.
    std::vector<std::uint8_t> longue;
    const std::uint8_t quatre[] = {Q, R, S, T};
    // One more point than the capacity, cycling through four existing points so that the length of
    // the list is what exceeds the limit.
    for (int k = 0; k < capaciteSommetsPolyedre + 1; ++k) longue.push_back(quatre[k % 4]);
    EXPECT_EQ(raison(objet(codePolyedreSommets, "long", longue)), raisonSommetsPolyedre);
    EXPECT_EQ(raison(objet(codePolygoneSommets, "long", longue)), raisonSommetsPolyedre);
    // Fewer than 3 points: aligned, and the centre is never a mean of nothing.
    const int seul = objet(codePolyedreSommets, "seul", {Q});
    EXPECT_EQ(raison(seul), raisonSommetsAlignes);
    EXPECT_FALSE(std::isnan(polyedre(seul).centre[0]));
    EXPECT_EQ(raison(objet(codePolygoneSommets, "rien", {})), raisonSommetsAlignes);
}

TEST_F(Solides, polygoneRegulierEtPrisme) {
    const auto O = point("O", 0, 0, 0), K = point("K", 0, 0, 1), P = point("P", 1, 0, 0);
    // The number of sides must be a whole number from 3 to 40: 2.5 is not whole, 41 is just above
    // and 2 just below. The 40-sided prism below covers the upper bound.
    for (const char* n : {"2.5", "41", "2"})
        EXPECT_EQ(raison(objet(codePolygoneRegulier, "x", {O, K, P}, {std::stod(n)}, {n})), raisonNombreSommets) << n;
    // O and K give the axis and P the first vertex, so the circle has radius 1 here.
    const int penta = objet(codePolygoneRegulier, "penta", {O, K, P}, {5}, {"5"});
    ASSERT_TRUE(valide(penta)) << raison(penta);
    const TsolidePolyedre& p = polyedre(penta);
    ASSERT_EQ(p.nombreSommets, 5);
    EXPECT_NEAR(p.sommets[0][0], 1, 1e-12);
    EXPECT_NEAR(p.sommets[0][1], 0, 1e-12);
    // Clockwise about the axis: the second vertex at -72 degrees.
    EXPECT_NEAR(p.sommets[1][1], -std::sin(2 * std::numbers::pi / 5), 1e-12);
    // With O given again as the starting point, the radius is zero and no polygon can be turned
    // about the axis.
    EXPECT_EQ(raison(objet(codePolygoneRegulier, "x", {O, K, O}, {5}, {"5"})), raisonPointSurAxe);

    // A tiny positive height is refused like a negative one, so the test for zero has a tolerance
    // larger than 1e-7.
    EXPECT_EQ(raison(objet(codePrismeRegulier, "x", {O, K, P}, {1e-7, 4, 0}, {"0.0000001", "4"})), raisonHauteurNonPositive);
    EXPECT_EQ(raison(objet(codePrismeRegulier, "x", {O, K, P}, {-1, 4, 0}, {"-1", "4"})), raisonHauteurNonPositive);
    const int prisme = objet(codePrismeRegulier, "prisme", {O, K, P}, {2, 4, 0}, {"2", "4"});
    ASSERT_TRUE(valide(prisme)) << raison(prisme);
    EXPECT_EQ(polyedre(prisme).nombreSommets, 8);
    EXPECT_EQ(polyedre(prisme).nombreFaces, 6);
    attendFacesOrientees(polyedre(prisme));
    EXPECT_NEAR(volumePolyedre(polyedre(prisme)), 2 * 2, 1e-12);  // square of diagonal 2, height 2
    const int pyramide = objet(codePyramideReguliere, "pyr", {O, K, P}, {3, 4, 0}, {"3", "4"});
    ASSERT_TRUE(valide(pyramide)) << raison(pyramide);
    EXPECT_EQ(polyedre(pyramide).nombreFaces, 5);
    // The base is the same square of area 2, so the volume is 2 * 3 / 3 = 2. The five faces are
    // four sides and the base.
    EXPECT_NEAR(volumePolyedre(polyedre(pyramide)), 2.0, 1e-12);
}

TEST_F(Solides, prismeDeQuaranteCotes) {
    const auto O = point("O", 0, 0, 0), K = point("K", 0, 0, 1), P = point("P", 1, 0, 0);
    const int prisme = objet(codePrismeRegulier, "prisme", {O, K, P}, {1, 40, 0}, {"1", "40"});
    ASSERT_TRUE(valide(prisme)) << raison(prisme);
    const TsolidePolyedre& p = polyedre(prisme);
    // Two rings of 40 vertices, 40 sides plus two bases, and 40 edges in each ring plus 40 upright
    // ones; 80 - 120 + 42 = 2 agrees with Euler.
    EXPECT_EQ(p.nombreSommets, 80);
    EXPECT_EQ(p.nombreFaces, 42);
    EXPECT_EQ(p.nombreAretes, 120);
    attendFacesOrientees(p);
    // The base is 40 triangles with two sides of length 1 and an angle of 2 pi / 40 between them,
    // each of area sin(2 pi / 40) / 2; the height is 1.
    EXPECT_NEAR(volumePolyedre(p), 40 * std::sin(2 * std::numbers::pi / 40) / 2, 1e-9);
}

TEST_F(Solides, capacitesDesFacesEtDesCotes) {
    // 41 points of a circle: a face of 41 sides.
    std::vector<std::uint8_t> cercle;
    for (int k = 0; k < 41; ++k) {
        const double t = 2 * std::numbers::pi * k / 41;
        cercle.push_back(point("", std::cos(t), std::sin(t), 0));
    }
    EXPECT_EQ(raison(objet(codePolygoneSommets, "x", cercle)), raisonCotesFace);
    // 50 points of a sphere: a hull of 96 triangles.
    std::vector<std::uint8_t> sphere;
    for (int k = 0; k < 50; ++k) {
        // Heights are the middles of 50 equal slices, from 0.98 down to -0.98, so no point falls
        // on a pole. Turning by about 2.4 radians each time scatters the points; n points in
        // general position give 2n - 4 triangles.
        const double z = 1 - (2 * k + 1) / 50.0, t = k * std::numbers::pi * (3 - std::sqrt(5.0));
        const double rho = std::sqrt(1 - z * z);
        sphere.push_back(point("", rho * std::cos(t), rho * std::sin(t), z));
    }
    EXPECT_EQ(raison(objet(codePolyedreEnveloppe, "x", sphere)), raisonFacesPolyedre);
    // 20 of them fit: a closed hull with Euler's count.
    sphere.resize(20);
    const int vingt = objet(codePolyedreEnveloppe, "y", sphere);
    ASSERT_TRUE(valide(vingt)) << raison(vingt);
    const TsolidePolyedre& p = polyedre(vingt);
    EXPECT_EQ(p.nombreSommets - p.nombreAretes + p.nombreFaces, 2);
    attendFacesOrientees(p);
    for (int k = 0; k < p.nombreAretes; ++k)
        EXPECT_NE(p.aretes[static_cast<std::size_t>(k)].premiereFace, p.aretes[static_cast<std::size_t>(k)].secondeFace);
}

TEST_F(Solides, nomsDesSommetsRefuses) {
    // Q and Q2 have the same coordinates under different names, so the error has to name both
    // objects rather than one repeated number.
    const auto Q = point("Q", 0, 0, 0), Q2 = point("Q2", 0, 0, 0), R = point("R", 2, 0, 0), S = point("S", 0, 2, 0),
               T = point("T", 0, 0, 2), I = point("I", 0.5, 0.5, 0);
    EXPECT_EQ(raison(objet(codePolyedreSommets, "x", {Q, Q2, R, S, T})), raisonSommetsConfondus);
    EXPECT_EQ(nomErreur1.str(), "Q");
    EXPECT_EQ(nomErreur2.str(), "Q2");

    EXPECT_EQ(raison(objet(codePolygoneSommets, "x", {Q, R, S, I})), raisonInterieurPolygone);
    EXPECT_EQ(nomErreur1.str(), "I");
    std::string face = nomErreur2.str();
    // Sorting the letters checks which vertices the face has without depending on where its list
    // starts or which way it turns.
    std::sort(face.begin(), face.end());
    EXPECT_EQ(face, "QRS");

    std::vector<std::uint8_t> liste = sommetsCube();
    liste.push_back(point("J", 0.5, 0.5, 0));
    EXPECT_EQ(raison(objet(codePolyedreSommets, "x", liste)), raisonInterieurFace);
    EXPECT_EQ(nomErreur1.str(), "J");
    face = nomErreur2.str();
    std::sort(face.begin(), face.end());
    EXPECT_EQ(face, "BDEG");  // the face z = 0
}

TEST_F(Solides, intersectionDeDeuxPrismesTournes) {
    // Builds a 40-sided prism whose first vertex is at the given angle. Its vertices are 360 / 40
    // = 9 degrees apart, so a turn of 10 degrees amounts to a shift of 1 degree, and a turn of 9
    // to none.
    const auto prisme = [&](double angle) {
        const auto O = point("", 0, 0, 0), K = point("", 0, 0, 1), P = point("", std::cos(angle), std::sin(angle), 0);
        return static_cast<std::uint8_t>(objet(codePrismeRegulier, "", {O, K, P}, {1, 40, 0}, {"1", "40"}));
    };
    // Turned by 10 degrees, the common base has 80 sides: more than a face holds.
    const auto a = prisme(0);
    EXPECT_EQ(raison(objet(codeIntersectionPolyedres, "x", {a, prisme(10 * std::numbers::pi / 180)})), raisonCotesFace);
    // Turned by one step, the prisms coincide: every cut lies on a face.
    const int inter = objet(codeIntersectionPolyedres, "inter", {a, prisme(9 * std::numbers::pi / 180)});
    ASSERT_TRUE(valide(inter)) << raison(inter);
    // Coincident planes must not be counted twice: the result keeps the 40 sides and two bases of
    // one prism.
    EXPECT_EQ(polyedre(inter).nombreFaces, 42);
    EXPECT_NEAR(volumePolyedre(polyedre(inter)), volumePolyedre(polyedre(a)), 1e-9);
}

TEST_F(Solides, sectionsEtIntersections) {
    const int c = cube();
    const auto plan = [&](Tpoint3 a, Tpoint3 b, Tpoint3 d) {
        return std::vector<std::uint8_t>{point("", a[0], a[1], a[2]), point("", b[0], b[1], b[2]),
                                         point("", d[0], d[1], d[2])};
    };
    auto milieu = plan({0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5});
    // A section takes the polyhedron first and then the three points of the plane. The half-space
    // intersection further down takes the polyhedron last.
    milieu.insert(milieu.begin(), static_cast<std::uint8_t>(c));
    const int section = objet(codeSectionPolyedre, "sec", milieu);
    ASSERT_TRUE(valide(section)) << raison(section);
    EXPECT_EQ(polyedre(section).nombreSommets, 4);
    const int perimetre = objet(codePerimetre, "per", {static_cast<std::uint8_t>(section)});
    EXPECT_NEAR(r(perimetre, 1), 4, 1e-12);

    // This is the plane x + y + z = 3, which meets the unit cube at the corner (1, 1, 1) alone.
    // Touching does not count as cutting.
    auto touche = plan({3, 0, 0}, {0, 3, 0}, {0, 0, 3});
    touche.insert(touche.begin(), static_cast<std::uint8_t>(c));
    EXPECT_EQ(raison(objet(codeSectionPolyedre, "x", touche)), raisonPolyedrePlanNonSecants);

    auto demi = plan({0.5, 0, 0}, {0.5, 1, 0}, {0.5, 0, 1});
    // The fourth point selects the side to keep. The origin keeps x below 0.5, which the first
    // vertex of the result confirms.
    demi.push_back(point("", 0, 0, 0));
    demi.push_back(static_cast<std::uint8_t>(c));
    const int moitie = objet(codeIntersectionPolyedreDemiEspace, "moitie", demi);
    ASSERT_TRUE(valide(moitie)) << raison(moitie);
    EXPECT_NEAR(volumePolyedre(polyedre(moitie)), 0.5, 1e-12);
    EXPECT_LT(polyedre(moitie).sommets[0][0], 0.5 + 1e-9);
    // A point lying on the plane x = 0.5 chooses neither side, so the half-space is undefined.
    demi[3] = point("", 0.5, 0.3, 0.3);
    EXPECT_EQ(raison(objet(codeIntersectionPolyedreDemiEspace, "x", demi)), raisonDemiEspaceNonDefini);
    // A point beyond the plane, even far outside the cube, keeps the other half; the volume is
    // again 0.5.
    demi[3] = point("", 7, 0, 0);
    const int autreMoitie = objet(codeIntersectionPolyedreDemiEspace, "x", demi);
    EXPECT_NEAR(volumePolyedre(polyedre(autreMoitie)), 0.5, 1e-12);

    const auto O = point("", 0, 0, 0);
    // Creates a translation from O to the given point and returns the number of the cube's image
    // under it.
    const auto deplace = [&](double x, double y, double z) {
        const auto t = objet(codeTranslationDeuxPoints, "t", {O, point("", x, y, z)},
                             {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
        return objet(codeImagePolyedre, "img", {static_cast<std::uint8_t>(c), t});
    };
    const int decale = deplace(0.5, 0.5, 0.5);
    ASSERT_TRUE(valide(decale)) << raison(decale);
    EXPECT_NEAR(volumePolyedre(polyedre(decale)), 1, 1e-12);
    const int inter = objet(codeIntersectionPolyedres, "inter", {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(decale)});
    ASSERT_TRUE(valide(inter)) << raison(inter);
    // A shift of 0.5 along each axis leaves a common cube of side 0.5, and 0.5 cubed is 0.125.
    EXPECT_NEAR(volumePolyedre(polyedre(inter)), 0.125, 1e-12);
    EXPECT_EQ(polyedre(inter).nombreFaces, 6);
    // The cube is 1 wide, so a shift of 2 leaves a gap of 1 between the two solids.
    const int loin = deplace(2, 0, 0);
    EXPECT_EQ(raison(objet(codeIntersectionPolyedres, "x", {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(loin)})),
              raisonPolyedresNonSecants);
}

TEST_F(Solides, patronDuCube) {
    const auto c = static_cast<std::uint8_t>(cube());
    // The number is the degree of opening, from 0 for the closed solid to 1 for the flat net.
    // Closed, the net has the cube's own 8 vertices and 12 edges.
    const int ferme = objet(codePatron, "n0", {c}, {0}, {"0"});
    ASSERT_TRUE(valide(ferme)) << raison(ferme);
    EXPECT_EQ(patron(ferme).nombreSommets, 8);
    EXPECT_EQ(patron(ferme).nombreAretes, 12);

    const int plat = objet(codePatron, "n1", {c}, {1}, {"1"});
    ASSERT_TRUE(valide(plat)) << raison(plat);
    const TsolidePatron& p = patron(plat);
    // Six separate squares have 24 sides and 24 corners. Five folds join them, each merging two
    // sides and two pairs of corners: 24 - 5 = 19 edges and 24 - 10 = 14 vertices.
    EXPECT_EQ(p.nombreSommets, 14);
    EXPECT_EQ(p.nombreAretes, 19);
    // Face 1 serves as the reference: the flat net must lie wholly in its plane.
    const Tplan& plan1 = p.faces[0].plan;
    for (int k = 0; k < p.nombreSommets; ++k) {
        const Tpoint3& s = p.sommets[static_cast<std::size_t>(k)];
        EXPECT_NEAR(plan1[0] * s[0] + plan1[1] * s[1] + plan1[2] * s[2] + plan1[3], 0, 1e-12) << k + 1;
    }
    // Flat faces all face the way face 1 does, and no two new vertices coincide.
    for (int g = 0; g < p.nombreFaces; ++g)
        EXPECT_NEAR(p.faces[static_cast<std::size_t>(g)].plan[0] * plan1[0] + p.faces[static_cast<std::size_t>(g)].plan[1] * plan1[1] +
                        p.faces[static_cast<std::size_t>(g)].plan[2] * plan1[2],
                    1, 1e-12);
    for (int i = 0; i < p.nombreSommets; ++i)
        for (int j = i + 1; j < p.nombreSommets; ++j) {
            const Tpoint3 d = moins(p.sommets[static_cast<std::size_t>(i)], p.sommets[static_cast<std::size_t>(j)]);
            EXPECT_GT(scalaire(d, d), 1e-6) << i + 1 << " " << j + 1;
        }
    // Unfolding moves faces without stretching them, so the area is still that of six unit
    // squares.
    EXPECT_NEAR(aireSolide(f, plat), 6, 1e-12);

    // Values just outside the interval from 0 to 1 are refused rather than clamped to the nearest
    // bound.
    EXPECT_EQ(raison(objet(codePatron, "x", {c}, {1.01}, {"1.01"})), raisonHorsLimites);
    EXPECT_EQ(raison(objet(codePatron, "x", {c}, {-0.01}, {"-0.01"})), raisonHorsLimites);
}

}  // namespace
}  // namespace kr
