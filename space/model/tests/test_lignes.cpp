/*
 * Checks the lines, segments, circles and arcs that the engine computes from points, planes,
 * spheres, vectors and transformations. The antecedents are mostly made straight from their reals;
 * calcule() then creates and recomputes one construction, whose reals, reason for invalidity or
 * disc are compared with values worked out by hand. A line reads as a point in reals 1 to 3 and a
 * unit direction in 4 to 6. A circle reads as a centre, a normal in 4 to 6, a radius in 7 and the
 * origin of angles in 8 to 10. Degenerate input has to leave the object invalid, with a precise
 * reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/solides.h"
#include "space/model/tests/objetessai.h"

namespace kr {
namespace {

using essai::creeObjet;

// A new figure whose lines, circles and curves are computed by the engine.
struct FigureLignes : essai::FigureNeuve {
    // The calculations are registered on construction, so a test has to build a FigureLignes
    // before it recomputes an object or looks up a calculation by its code.
    FigureLignes() { enregistreCalculsLignesEtSurfaces(); }

    // The coordinates are written directly as reals and the point is not recomputed.
    int point(const char* nom, double x, double y, double z) {
        return creeObjet(**this, codePointLibreEspace, nom, {}, {x, y, z, 0});
    }
    // A plane object a x + b y + c z + d = 0 with (a, b, c) of length 1.
    int plan(const char* nom, double a, double b, double c, double d) {
        // d is divided along with the normal, so the plane stays where it was: (0, 0, -2, 3)
        // becomes (0, 0, -1, 1.5), still z = 1.5. The normal must not be null, or n would be 0.
        const double n = std::sqrt(a * a + b * b + c * c);
        return creeObjet(**this, codePlanNomme, nom, {objetOrigine, objetOrigine, objetOrigine},
                         {a / n, b / n, c / n, d / n});
    }
    int sphere(const char* nom, double x, double y, double z, double r) {
        // The radius fills two reals, and the solid is then filled directly, since the sphere does
        // not go through recalculeObjet.
        const int s = creeObjet(**this, codeSphere, nom, {objetOrigine}, {x, y, z, r, r});
        calculeSolideSphere(**this, s);
        return s;
    }
    // The object made and computed by the engine.
    int calcule(std::uint8_t code, const char* nom, const std::vector<std::uint8_t>& antecedents,
                const std::vector<double>& reels = {}, const std::vector<essai::FormuleObjet>& formules = {}) {
        // Only the new object is recomputed, so its antecedents must already hold their values.
        const int n = creeObjet(**this, code, nom, antecedents, reels, formules);
        recalculeObjet(**this, n);
        return n;
    }
    const TdescripteurObjet& objet(int n) { return objetNumero(**this, n); }
    double reel(int n, int k) { return reelObjet(**this, n, k); }
};

// Compares consecutive reals of object n, starting from the one numbered premier; numbers count
// from 1. A failure names the real concerned.
void attendReels(FigureLignes& e, int n, int premier, std::vector<double> valeurs, double tolerance = 1e-12) {
    for (std::size_t k = 0; k < valeurs.size(); ++k)
        EXPECT_NEAR(e.reel(n, premier + static_cast<int>(k)), valeurs[k], tolerance) << "real " << premier + k;
}

// Creation helpers return int while antecedents are listed as bytes, so an object number has to
// fit in 8 bits.
std::uint8_t u8(int n) { return static_cast<std::uint8_t>(n); }

TEST(LignesEspace, chaqueCodeDesLignesEtSurfacesASonCalcul) {
    // The figure is needed only for its constructor, which registers the calculations looked up
    // below.
    FigureLignes e;
    constexpr std::uint8_t codes[] = {23,  30,  31,  32,  33,  34,  35,  36,  71,  125, 130, 131, 141,
                                      142, 144, 146, 147, 151, 153, 162, 170, 173, 182, 184, 210};
    for (std::uint8_t code : codes) EXPECT_NE(calculConstruction(code), nullptr) << int(code);
}

TEST(LignesEspace, droitesParDeuxPointsConfondus) {
    FigureLignes e;
    // B is 1e-11 away from A: a different number as a double, but close enough for the two points
    // to count as one.
    const auto a = u8(e.point("A", 1, 2, 3)), b = u8(e.point("B", 1, 2, 3 + 1e-11));
    // The four constructions fail on the same input, but the half-line through two points reports
    // a reason of its own.
    const struct {
        std::uint8_t code;
        std::uint16_t raison;
    } cas[] = {{codeDemiDroiteDeuxPoints, raisonPointsUtilisesConfondus},
               {codeDroiteDeuxPoints, raisonDroitePointsConfondus},
               {codeDroiteNommee, raisonDroitePointsConfondus},
               {codeDemiDroiteOriginePoint, raisonDroitePointsConfondus}};
    for (const auto& c : cas) {
        const int d = e.calcule(c.code, "d", {a, b});
        EXPECT_TRUE(e.objet(d).objetInvalide) << int(c.code);
        EXPECT_EQ(e.objet(d).raisonInvalidite, c.raison) << int(c.code);
    }
    const auto c = u8(e.point("C", 1, 4, 3));
    const int d = e.calcule(codeDemiDroiteDeuxPoints, "h", {a, c});
    ASSERT_FALSE(e.objet(d).objetInvalide);
    // From (1, 2, 3) towards (1, 4, 3) the vector is (0, 2, 0), stored as the unit direction (0,
    // 1, 0).
    attendReels(e, d, 1, {1, 2, 3, 0, 1, 0});
}

TEST(LignesEspace, bissectrices) {
    FigureLignes e;
    const auto s = u8(e.point("S", 1, 1, 1));
    const auto a = u8(e.point("A", 3, 1, 1)), b = u8(e.point("B", 1, 4, 1));
    const auto plat = u8(e.point("P", -2, 1, 1)), meme = u8(e.point("M", 5, 1, 1));
    // The sides have lengths 2 and 3, yet both components of the result are sqrt(0.5): the
    // bisector comes from the unit vectors (1, 0, 0) and (0, 1, 0), not from the sides themselves.
    const int droit = e.calcule(codeBissectrice, "b1", {a, s, b});
    ASSERT_FALSE(e.objet(droit).objetInvalide);
    attendReels(e, droit, 1, {1, 1, 1, std::sqrt(0.5), std::sqrt(0.5), 0});
    // A null angle is valid: both sides point the same way and the bisector takes that direction.
    const int nul = e.calcule(codeBissectrice, "b2", {a, s, meme});
    ASSERT_FALSE(e.objet(nul).objetInvalide);
    attendReels(e, nul, 4, {1, 0, 0});
    // In a flat angle the two unit vectors cancel out, which leaves no direction.
    const int aplati = e.calcule(codeBissectrice, "b3", {a, s, plat});
    EXPECT_TRUE(e.objet(aplati).objetInvalide);
    EXPECT_EQ(e.objet(aplati).raisonInvalidite, raisonBissectriceNonDefinie);
    // The first point is the apex itself, so one side has no length and the angle does not exist,
    // which is a different reason from the flat case.
    const int sansCote = e.calcule(codeBissectrice, "b4", {s, s, a});
    EXPECT_EQ(e.objet(sansCote).raisonInvalidite, raisonAngleNonDefini);
}

TEST(LignesEspace, parallelesEtPerpendiculaires) {
    FigureLignes e;
    const auto a = u8(e.point("A", 0, 0, 0)), b = u8(e.point("B", 2, 0, 0)), p = u8(e.point("P", 1, 3, 4));
    const auto surDroite = u8(e.point("Q", 5, 0, 0));
    const int par = e.calcule(codeParallele, "d1", {a, b, p});
    attendReels(e, par, 1, {1, 3, 4, 1, 0, 0});
    // The direction runs from P to its foot (1, 0, 0) on the line: (0, -3, -4) divided by 5. A
    // point already on the line gives a null vector, hence the refusal of d3.
    const int perp = e.calcule(codePerpendiculaire, "d2", {a, b, p});
    ASSERT_FALSE(e.objet(perp).objetInvalide);
    attendReels(e, perp, 1, {1, 3, 4, 0, -0.6, -0.8});
    const int surLaDroite = e.calcule(codePerpendiculaire, "d3", {a, b, surDroite});
    EXPECT_EQ(e.objet(surLaDroite).raisonInvalidite, raisonPointSurDroite);
    // A plane takes three antecedent slots: a plane object and two zeros, or three points as in
    // d5. There A, B and Q are aligned and define no plane.
    const int perpPlan = e.calcule(codePerpendiculairePlan, "d4", {objetPlanOxy, 0, 0, p});
    attendReels(e, perpPlan, 1, {1, 3, 4, 0, 0, 1});
    const int planAligne = e.calcule(codePerpendiculairePlan, "d5", {a, b, surDroite, p});
    EXPECT_EQ(e.objet(planAligne).raisonInvalidite, raisonPlanNonValide);
}

TEST(LignesEspace, droitesParUnVecteur) {
    FigureLignes e;
    const auto a = u8(e.point("A", 1, 2, 3));
    // The number of B is not kept because the formula finds the point by its name. vec(A,B) is (0,
    // 3, 4), of length 5, hence the direction (0, 0.6, 0.8).
    e.point("B", 1, 5, 7);
    const int d = e.calcule(codeDroitePointVecteur, "d", {a}, {}, {essai::FormuleObjet("vec(A,B)", {}, typeVecteur)});
    ASSERT_FALSE(e.objet(d).objetInvalide) << e.objet(d).raisonInvalidite;
    attendReels(e, d, 1, {1, 2, 3, 0, 0.6, 0.8});
    const int nul = e.calcule(codeDroitePointVecteur, "n", {a}, {}, {essai::FormuleObjet("vec(A,A)", {}, typeVecteur)});
    EXPECT_EQ(e.objet(nul).raisonInvalidite, raisonVecteurDirecteurNul);

    std::vector<essai::FormuleObjet> gradue{essai::FormuleObjet("2*vec(j)", {}, typeVecteur), "1", "2", "3"};
    // Constant formulas keep their values in the reals they go to.
    const std::vector<double> graduations{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
    const int g = e.calcule(codeDroiteMunieRepere, "g", {a}, graduations, gradue);
    ASSERT_FALSE(e.objet(g).objetInvalide);
    // The reals are the point, the unit direction, the base vector with its own length (0, 2, 0),
    // then the three numbers 1, 2 and 3.
    attendReels(e, g, 1, {1, 2, 3, 0, 1, 0, 0, 2, 0, 1, 2, 3});
    gradue[0] = essai::FormuleObjet("0*vec(j)", {}, typeVecteur);
    const int sansVecteur = e.calcule(codeDroiteMunieRepere, "h", {a}, graduations, gradue);
    EXPECT_EQ(e.objet(sansVecteur).raisonInvalidite, raisonVecteurBaseNul);
}

TEST(LignesEspace, intersectionDePlans) {
    FigureLignes e;
    const int oxz = e.calcule(codeIntersectionPlans, "d1", {objetPlanOxy, 0, 0, objetPlanOzx, 0, 0});
    ASSERT_FALSE(e.objet(oxz).objetInvalide);
    // The two planes meet along the x axis, and either sense of the line is accepted, so only the
    // size of the component is compared.
    EXPECT_NEAR(std::fabs(e.reel(oxz, 4)), 1, 1e-12);
    attendReels(e, oxz, 5, {0, 0});
    EXPECT_EQ(e.reel(oxz, 1), 0);

    // x + y + z = 3 and x - y = 1 meet along (1, 1, -2) through (2, 1, 0).
    const auto p1 = u8(e.plan("P", 1, 1, 1, -3)), p2 = u8(e.plan("Q", 1, -1, 0, -1));
    const int d = e.calcule(codeIntersectionPlans, "d2", {p1, 0, 0, p2, 0, 0});
    ASSERT_FALSE(e.objet(d).objetInvalide);
    const double x = e.reel(d, 1), y = e.reel(d, 2), z = e.reel(d, 3);
    EXPECT_NEAR(x + y + z, 3, 1e-12);
    EXPECT_NEAR(x - y, 1, 1e-12);
    // The point kept is the one where the line crosses z = 0: x + y = 3 and x - y = 1 give (2, 1,
    // 0).
    EXPECT_EQ(z, 0);
    const double s = 1 / std::sqrt(6.0);
    // The sense is read from the third component, so that the expected direction is (1, 1, -2) /
    // sqrt(6) or its opposite, as a whole.
    const double sens = e.reel(d, 6) < 0 ? 1 : -1;
    attendReels(e, d, 4, {sens * s, sens * s, -2 * sens * s});

    // These are the planes z = 4 and z = 1.5, with normals along and against that of Oxy. Parallel
    // planes have to be recognised for both signs.
    const auto parallele = u8(e.plan("R", 0, 0, 1, -4)), oppose = u8(e.plan("S", 0, 0, -2, 3));
    for (std::uint8_t autre : {parallele, oppose}) {
        const int n = e.calcule(codeIntersectionPlans, "n", {objetPlanOxy, 0, 0, autre, 0, 0});
        EXPECT_EQ(e.objet(n).raisonInvalidite, raisonPlansNonSecants) << int(autre);
    }
}

TEST(LignesEspace, imagesDeDroitesEtSegments) {
    FigureLignes e;
    const auto a = u8(e.point("A", 0, 0, 0)), b = u8(e.point("B", 1, 0, 0));
    // x' = 1 + 2x, y' = 2 + 2y, z' = 3 + 2z; and a transformation that flattens x onto nothing.
    const auto t = u8(creeObjet(*e, codeTranslationVecteur, "t", {}, {1, 2, 0, 0, 2, 0, 2, 0, 3, 0, 0, 2}));
    // The twelve reals form three rows, each a constant followed by the coefficients of x, y and
    // z. Here x' = 0, so A and B both land on (0, 0, 0) and their image has no direction.
    const auto plat = u8(creeObjet(*e, codeTranslationVecteur, "p", {}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    const int image = e.calcule(codeImageDroite, "d", {a, b, t});
    ASSERT_FALSE(e.objet(image).objetInvalide);
    // A goes to (1, 2, 3) and B to (3, 2, 3), so the direction is (2, 0, 0) brought back to length
    // 1.
    attendReels(e, image, 1, {1, 2, 3, 1, 0, 0});
    const int ecrasee = creeObjet(*e, codeImageDroite, "n", {a, b, plat});
    // The test puts this reason in place itself before the computation. The last check therefore
    // shows that it is still there afterwards, not that the computation wrote it.
    objetNumero(*e, ecrasee).raisonInvalidite = raisonCalculImpossible;
    recalculeObjet(*e, ecrasee);
    EXPECT_TRUE(e.objet(ecrasee).objetInvalide);
    EXPECT_EQ(e.objet(ecrasee).raisonInvalidite, raisonCalculImpossible);

    for (std::uint8_t code : {codeSegmentDeuxPoints, codeSegmentNomme}) {
        // The ends are stored in the order of the antecedents, B before A.
        const int s = e.calcule(code, "s", {b, a});
        attendReels(e, s, 1, {1, 0, 0, 0, 0, 0});
    }
}

TEST(CerclesEspace, cerclesDuTriangleEtArcOntLeursValeurs) {
    FigureLignes e;
    const auto o = u8(e.point("O", 0, 0, 0)), a = u8(e.point("A", 4, 0, 0)), b = u8(e.point("B", 0, 3, 0));
    // The triangle has its right angle at O and sides 3, 4 and 5. The circumscribed circle is
    // centred on the middle of the hypotenuse, (2, 1.5, 0), with radius 2.5; the inscribed one has
    // radius (3 + 4 - 5) / 2 = 1.
    const int circonscrit = e.calcule(codeCercleCirconscrit, "c", {o, a, b});
    ASSERT_FALSE(e.objet(circonscrit).objetInvalide);
    attendReels(e, circonscrit, 1, {2, 1.5, 0}, 1e-9);
    EXPECT_NEAR(e.reel(circonscrit, 7), 2.5, 1e-9);
    ASSERT_NE(solideObjet(*e, circonscrit), nullptr);
    EXPECT_NEAR(static_cast<const TsolideDisque*>(solideObjet(*e, circonscrit))->rayon, 2.5, 1e-9);
    const int inscrit = e.calcule(codeCercleInscrit, "i", {o, a, b});
    ASSERT_FALSE(e.objet(inscrit).objetInvalide);
    EXPECT_NEAR(static_cast<const TsolideDisque*>(solideObjet(*e, inscrit))->rayon, 1, 1e-9);
    const auto c = u8(e.point("C", 8, 0, 0));
    const int aligne = e.calcule(codeCercleInscrit, "j", {o, a, c});
    EXPECT_EQ(e.objet(aligne).raisonInvalidite, raisonPointsAlignes);

    const auto z = u8(e.point("Z", 0, 0, 1)), p = u8(e.point("P", 2, 0, 3)), q = u8(e.point("Q", 0, 2, 3));
    // O and Z give the axis. Seen along it, P and Q are a quarter turn apart, so real 11 holds pi
    // / 2. Unlike the circles above, the arc has no solid.
    const int arc = e.calcule(codeArcAxe, "a", {o, z, p, q});
    ASSERT_FALSE(e.objet(arc).objetInvalide);
    EXPECT_NEAR(e.reel(arc, 11), std::acos(0.0), 1e-12);
    EXPECT_EQ(solideObjet(*e, arc), nullptr);
}

TEST(CerclesEspace, centreEtRayonDansUnPlan) {
    FigureLignes e;
    std::vector<double> reels(11, 0.0);
    reels[10] = 2;
    // A gap of 1e-7 between centre and plane is tolerated and one of 1e-5 is not. A reason of 0
    // stands for a valid circle.
    const struct {
        double ecart;
        double rayon;
        std::uint16_t raison;
    } cas[] = {{1e-7, 2, 0}, {1e-5, 2, raisonCentreHorsPlan}, {0, 0, raisonRayonNonPositif}, {0, -1, raisonRayonNonPositif}};
    for (const auto& c : cas) {
        const auto centre = u8(e.point("C", 1, 2, c.ecart));
        reels[10] = c.rayon;
        const std::string r = std::to_string(c.rayon);
        const int k = e.calcule(codeCercleCentreRayon, "c", {objetPlanOxy, 0, 0, centre}, reels, {r.c_str()});
        EXPECT_EQ(e.objet(k).objetInvalide, c.raison != 0) << c.ecart << " " << c.rayon;
        if (c.raison) {
            EXPECT_EQ(e.objet(k).raisonInvalidite, c.raison);
            continue;
        }
        // The third real stays at 1e-7: a centre accepted within the tolerance keeps its own
        // height and is not projected onto the plane.
        attendReels(e, k, 1, {1, 2, 1e-7, 0, 0, 1, 2});
        const auto* disque = static_cast<const TsolideDisque*>(solideObjet(*e, k));
        ASSERT_NE(disque, nullptr);
        EXPECT_NEAR(disque->rayon, 2, 1e-12);
        // The origin of angles lies on the circle, in its plane.
        const double dx = e.reel(k, 8) - 1, dy = e.reel(k, 9) - 2, dz = e.reel(k, 10) - 1e-7;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 2, 1e-12);
        EXPECT_NEAR(dz, 0, 1e-12);
    }
}

TEST(CerclesEspace, leRayonDonneSeMesureDansLUniteDuCercle) {
    FigureLignes e;
    const auto unite = u8(creeObjet(*e, codeUniteLongueur, "u", {}, {2, 1, 0, 0}));
    const auto centre = u8(e.point("C", 0, 0, 0));
    std::vector<double> reels(11, 0.0);
    reels[10] = 3;
    // The object is created without calcule(), because its unit has to be attached before the
    // computation.
    const int k = creeObjet(*e, codeCercleCentreRayon, "c", {objetPlanOxy, 0, 0, centre}, reels, {"3"});
    objetNumero(*e, k).objetUnite = unite;
    recalculeObjet(*e, k);
    ASSERT_FALSE(e.objet(k).objetInvalide);
    // Real 11 keeps the radius as given, 3. Real 7 and the disc hold it multiplied by the 2 of the
    // unit, which makes 6.
    EXPECT_EQ(e.reel(k, 11), 3);
    EXPECT_EQ(e.reel(k, 7), 6);
    EXPECT_NEAR(static_cast<const TsolideDisque*>(solideObjet(*e, k))->rayon, 6, 1e-12);
}

TEST(CerclesEspace, centreEtPointDansUnPlan) {
    FigureLignes e;
    const auto c = u8(e.point("C", 0, 0, 0)), p = u8(e.point("P", 3, 4, 0));
    const auto haut = u8(e.point("H", 0, 0, 1)), pHaut = u8(e.point("Q", 3, 4, 1));
    // H and Q lie one unit above the plane, so each of the two points is checked against it
    // separately. The last case gives the same point twice, which would mean a radius of 0.
    const struct {
        std::uint8_t centre, point;
        std::uint16_t raison;
    } cas[] = {{c, p, 0}, {haut, p, raisonCentreHorsPlan}, {c, pHaut, raisonPointHorsPlan}, {c, c, raisonCentrePointConfondus}};
    for (const auto& k : cas) {
        const int cercle = e.calcule(codeCercleCentrePoint, "c", {objetPlanOxy, 0, 0, k.centre, k.point});
        EXPECT_EQ(e.objet(cercle).raisonInvalidite, k.raison);
        // The radius is the distance 5 from (0, 0, 0) to (3, 4, 0), and that point also becomes
        // the origin of angles.
        if (k.raison == 0) attendReels(e, cercle, 1, {0, 0, 0, 0, 0, 1, 5, 3, 4, 0});
    }
    const auto a = u8(e.point("A", 0, 0, 0)), b = u8(e.point("B", 0, 0, 2));
    // The centre is the foot of the point on the axis: (3, 4, 1) falls on (0, 0, 1), at distance
    // 5. A point on the axis itself, as in the next case, leaves no radius.
    const int autourAxe = e.calcule(codeCercleAxePoint, "k", {a, b, pHaut});
    ASSERT_FALSE(e.objet(autourAxe).objetInvalide);
    attendReels(e, autourAxe, 1, {0, 0, 1, 0, 0, 1, 5, 3, 4, 1});
    EXPECT_NE(solideObjet(*e, autourAxe), nullptr);
    const int surAxe = e.calcule(codeCercleAxePoint, "l", {a, b, haut});
    EXPECT_EQ(e.objet(surAxe).raisonInvalidite, raisonPointSurAxe);
}

TEST(CerclesEspace, sectionsDeSpheres) {
    FigureLignes e;
    const auto s = u8(e.sphere("S", 0, 0, 0, 5));
    const auto coupe = u8(e.plan("P", 0, 0, 1, -3)), tangent = u8(e.plan("T", 0, 0, 1, -5));
    // The plane z = 3 cuts the sphere of radius 5 in a circle of radius sqrt(25 - 9) = 4. The
    // plane z = 5 only touches it at one point, which counts as not secant.
    const int section = e.calcule(codeSectionSphere, "c", {s, coupe, 0, 0});
    ASSERT_FALSE(e.objet(section).objetInvalide);
    attendReels(e, section, 1, {0, 0, 3, 0, 0, 1, 4});
    EXPECT_NEAR(static_cast<const TsolideDisque*>(solideObjet(*e, section))->rayon, 4, 1e-12);
    const int touche = e.calcule(codeSectionSphere, "t", {s, tangent, 0, 0});
    EXPECT_EQ(e.objet(touche).raisonInvalidite, raisonPlanSphereNonSecants);

    const auto voisine = u8(e.sphere("V", 6, 0, 0, 5)), tangente = u8(e.sphere("W", 10, 0, 0, 5));
    const auto concentrique = u8(e.sphere("X", 0, 0, 0, 3));
    // The centres are 6 apart and the radii equal, so the circle lies halfway, at x = 3, with
    // radius sqrt(25 - 9) = 4. Its normal points from the first sphere to the second.
    const int cercle = e.calcule(codeCercleIntersectionSpheres, "i", {s, voisine});
    ASSERT_FALSE(e.objet(cercle).objetInvalide);
    attendReels(e, cercle, 1, {3, 0, 0, 1, 0, 0, 4});
    // The first sphere touches at one point, its centre being 5 + 5 = 10 away. The other shares
    // the centre, so there is no line of centres to carry a normal.
    for (std::uint8_t autre : {tangente, concentrique}) {
        const int n = e.calcule(codeCercleIntersectionSpheres, "n", {s, autre});
        EXPECT_EQ(e.objet(n).raisonInvalidite, raisonSpheresNonSecantes) << int(autre);
    }
}

TEST(CerclesEspace, unCercleInvalideGardeSonDisque) {
    FigureLignes e;
    const auto s = u8(e.sphere("S", 0, 0, 0, 5));
    const auto p = u8(e.plan("P", 0, 0, 1, -3));
    const int c = e.calcule(codeSectionSphere, "c", {s, p, 0, 0});
    reelNumero(*e, objetNumero(*e, p).premierReel + 3L) = -6;  // z = 6: above the sphere
    recalculeObjet(*e, c);
    EXPECT_EQ(e.objet(c).raisonInvalidite, raisonPlanSphereNonSecants);
    // The disc still has the centre of the section by z = 3, from the last valid computation.
    // Finding a disc therefore does not prove that the circle is valid; objetInvalide has to be
    // read for that.
    EXPECT_NEAR(static_cast<const TsolideDisque*>(solideObjet(*e, c))->centre[2], 3, 1e-12);
}

}  // namespace
}  // namespace kr
