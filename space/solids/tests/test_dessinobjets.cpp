/*
 * Checks the step that turns a pre-drawn figure into screen records in pixels: positions, label
 * places, cut segments, hidden marks and texts. A test builds objects, calls ecrane() to pre-draw
 * and screen them, then reads the records with dessin<T>(). A change of geometry or view goes
 * through ecrane() again, while several tests rerun calculeDessinFigure alone after changing
 * styles, flags or validity. An isolated plane needs restreintDessinsAuPlanIsole between the two
 * steps. The tests work on the figure f and on a global font size.
 */
#include "space/solids/dessinobjets.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>

#include "cacheessai.h"
#include "plane/mathtext/polices.h"
#include "space/foundation/styles.h"
#include "space/model/stockage.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"

namespace kr {
namespace {

std::array<std::int32_t, 4> cotes(const plat::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
using Cotes = std::array<std::int32_t, 4>;

class DessinObjets : public essai::Caches {
protected:
    void SetUp() override {
        Caches::SetUp();
        enregistreBlocDessin();
    }
    void TearDown() override {
        // The font size is global and tests change it; putting it back keeps one test's size from
        // reaching the next.
        SetFontTailleEtType(0, 0);
        Caches::TearDown();
    }

    // Pre-drawn, hiding solids prepared, then screened.
    void ecrane() {
        prepare();
        calculeDessinFigure(f);
    }
    template <class T>
    const T& dessin(int n) {
        const TdessinObjet* d = dessinObjet(f, n);
        // Throws instead of following a null pointer, so a missing record fails the test with the
        // object's number. commeDessin then checks the kind. A later screening may drop the
        // record, so the reference has to be taken again after each one.
        if (!d) throw std::logic_error("no screen record of object " + std::to_string(n));
        return commeDessin<T>(*d);
    }
    // This overload hides the inherited point(name, x, y, z) that creates a point, which is why
    // the using-declaration below is needed.
    const TdessinPoint& point(int n) { return dessin<TdessinPoint>(n); }

    std::uint8_t reel(const char* nom, double v) {
        return objet(codeVariableReelleLibre, nom, {}, {v, v}, {"0"});
    }
    // A text display placed at (x, y).
    std::uint8_t texte(double x, double y, const char* t = "texte") {
        return essai::creeObjet(f, codeAffichageTexte, "", {}, {x, y}, {}, t);
    }
    using Caches::point;

    // A point hidden behind the centre c of an opaque solid, d along the view.
    P3 derriere(P3 c, double d) {
        prepare();
        const auto& v = f.directionVue;
        P3 p{c[0] + d * v[0], c[1] + d * v[1], c[2] + d * v[2]};
        // Which way directionVue points is not assumed: +d is tried first, then -d, and if neither
        // place is hidden the solid or the distance does not suit the test.
        if (!cache(p)) p = {c[0] - d * v[0], c[1] - d * v[1], c[2] - d * v[2]};
        if (!cache(p)) throw std::logic_error("no point behind the solid");
        return p;
    }
    // A unit vector across the view, along the screen's x.
    P3 travers() const {
        const auto& l = f.ligneEcranX;
        const double n = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
        return {l[0] / n, l[1] / n, l[2] / n};
    }
};

// The default figure in its 491 x 263 window: the origin is the window's centre.
TEST_F(DessinObjets, unPointAUnEnregistrementEtSonNomPlaceLoinDuCentre) {
    const int a = point("A", 0, 0, 0), b = point("B", 0, 0, 1);
    ecrane();
    EXPECT_EQ(point(a).x, 246);
    EXPECT_EQ(point(a).y, 132);
    EXPECT_EQ(point(a).nom, "A");
    EXPECT_EQ(point(a).nomMathematique, 0);
    // A is on the centre, so its name goes 2 pixels right and down: 246 + 2 and 132 + 2. B is
    // above the centre, so the cell height comes off as well: 108 - 15 - 2 = 91.
    EXPECT_EQ(point(a).xNom, 248);
    EXPECT_EQ(point(a).yNom, 134);
    EXPECT_EQ(point(b).x, 246);
    EXPECT_EQ(point(b).y, 108);
    EXPECT_EQ(point(b).xNom, 248);
    EXPECT_EQ(point(b).yNom, 91);
    EXPECT_TRUE(existeObjetDessine(f));
}

TEST_F(DessinObjets, unPointSansMarqueNiNomPerdSonEnregistrementSaufSIlGardeSaTrace) {
    const int a = point("A", 0, 0, 0), b = point("B", 0, 0, 1);
    ecrane();
    ASSERT_NE(dessinObjet(f, a), nullptr);
    f.nomsPointsAffiches = 0;
    // Only a display setting changed, so the pre-drawing is still good and screening alone is run
    // again.
    calculeDessinFigure(f);
    EXPECT_NE(dessinObjet(f, a), nullptr) << "its mark is still drawn";
    for (int n : {a, b}) appliqueStyle(objetNumero(f, n).style, commandeStyleSansMarque);
    calculeDessinFigure(f);
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    EXPECT_EQ(dessinObjet(f, b), nullptr);
    objetNumero(f, b).style.motStyle |= styleTrace;
    calculeDessinFigure(f);
    EXPECT_NE(dessinObjet(f, b), nullptr);
    // A hidden object loses its record.
    objetNumero(f, b).style.motStyle |= styleNonDessine;
    objetNumero(f, b).style.motStyle &= static_cast<std::uint16_t>(~styleTrace);
    calculeDessinFigure(f);
    EXPECT_EQ(dessinObjet(f, b), nullptr);
}

TEST_F(DessinObjets, unPointHorsDeLaFenetreNEstPasDessineEtRevientAvecElle) {
    const int a = point("A", 0, 0, 0);
    ecrane();
    ASSERT_NE(dessinObjet(f, a), nullptr);
    place(a, {0, 30, 0});
    // The point has moved, so it must be pre-drawn again, not just screened.
    ecrane();
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    place(a, {0, 0, 0});
    ecrane();
    EXPECT_NE(dessinObjet(f, a), nullptr);
}

// Whatever math-text size another window set last, a label is measured in the cells it is
// painted in: 8 x 15, with thick lines 14 x 18, or 26 x 45 for a math label of style bit 13.
TEST_F(DessinObjets, uneEtiquetteSeMesureDansLesCellulesOuElleEstPeinte) {
    const int b = point("B", 0, 0, 1);
    // Left of and above the centre: the label goes left and above, by its size.
    const int c = essai::creeObjet(f, codePointLibreEspace, "C", {}, {0, -2, 1, 0}, {"0"});
    const int m = essai::creeObjet(f, codePointLibreEspace, "M", {}, {0, -2, 1, 0}, {"0"}, "M");
    struct Cas {
        const char* nom;
        int taillePrecedente;
        bool epais;
        std::int32_t largeurC, hauteurC, largeurM, hauteurM;
    };
    for (const Cas& cas : {Cas{"normal", 0, false, 8, 15, 8, 15}, Cas{"after a large size", 4, false, 8, 15, 8, 15},
                           Cas{"thick lines", 0, true, 14, 18, 14, 18}}) {
        SCOPED_TRACE(cas.nom);
        f.traitsEpais = cas.epais ? 1 : 0;
        // Leaves the global font at another size first: a label measured without selecting its own
        // size would give wrong offsets here.
        SetFontTailleEtType(cas.taillePrecedente, 0);
        ecrane();
        EXPECT_EQ(point(b).yNom, point(b).y - cas.hauteurC - 2);
        EXPECT_EQ(point(c).xNom, point(c).x - cas.largeurC - 2);
        EXPECT_EQ(point(c).yNom, point(c).y - cas.hauteurC - 2);
        EXPECT_EQ(point(m).nomMathematique, 1);
        EXPECT_EQ(point(m).xNom, point(m).x - cas.largeurM - 2);
        EXPECT_EQ(point(m).yNom, point(m).y - cas.hauteurM - 2);
    }
    // Style bit 13 enlarges a math label with thick lines only, and never a plain name.
    for (int n : {c, m}) objetNumero(f, n).style.motStyle |= styleMarquesNumeriques;
    f.traitsEpais = 1;
    ecrane();
    EXPECT_EQ(point(c).xNom, point(c).x - 14 - 2);
    EXPECT_EQ(point(m).xNom, point(m).x - 26 - 2);
    EXPECT_EQ(point(m).yNom, point(m).y - 45 - 2);
}

TEST_F(DessinObjets, laPositionDuNomSuitLeStyle) {
    const int a = point("AB", 0, 0, 0);  // 16 x 22
    struct Cas {
        std::uint16_t bits;
        std::int32_t dx, dy;
    };
    // The style overrides the automatic side. For the 16 x 22 name, left is -16 - 2, right is +2
    // and centred is -16 / 2 = -8; vertically centred is -22 / 2 = -11. The gap grows from 2 to 4
    // when the name sits straight above, below or beside the point.
    for (const Cas& cas : {Cas{styleNomAuDessus | styleNomAGauche, -16 - 2, -22 - 2},
                           Cas{styleNomAuDessus, -8, -22 - 4}, Cas{styleNomAuDessus | styleNomADroite, 2, -22 - 2},
                           Cas{styleNomAuDessous | styleNomAGauche, -16 - 2, 2}, Cas{styleNomAuDessous, -8, 4},
                           Cas{styleNomAuDessous | styleNomADroite, 2, 2}, Cas{styleNomAGauche, -16 - 4, -11},
                           Cas{styleNomADroite, 4, -11}}) {
        SCOPED_TRACE(cas.bits);
        TstyleObjet& s = objetNumero(f, a).style;
        // The old position bits are cleared first, otherwise the cases would pile up in the same
        // style word.
        s.motStyle = static_cast<std::uint16_t>((s.motStyle & ~stylePositionNom) | cas.bits);
        ecrane();
        EXPECT_EQ(point(a).xNom - point(a).x, cas.dx);
        EXPECT_EQ(point(a).yNom - point(a).y, cas.dy);
    }
}

TEST_F(DessinObjets, lesAffichagesRestentDansLaFenetreEtLeurZone) {
    vue(f.angleVertical, f.angleHorizontal, f.angleFrontal, f.zoom, 300, 200);
    f.hauteurZoneAffichages = 50;
    struct Cas {
        double x, y;
        std::int32_t xEcran, yEcran;
    };
    // With this 300 x 200 window and a zone 50 high, x is held to 1..250 and y to 2..36, so (280,
    // 10) lands at (250, 10) and (-3, -7) at (1, 2). Values such as 1e12 and 1e300 do not fit a
    // 32-bit integer, so they must be limited while still doubles.
    for (const Cas& cas : {Cas{280, 10, 250, 10}, Cas{-3, -7, 1, 2}, Cas{5, 40, 5, 36}, Cas{1e12, -1e12, 250, 2},
                           Cas{-1e12, 1e300, 1, 36}}) {
        SCOPED_TRACE(cas.x);
        const int t = texte(cas.x, cas.y);
        ecrane();
        EXPECT_EQ(dessin<TdessinAffichage>(t).x, cas.xEcran);
        EXPECT_EQ(dessin<TdessinAffichage>(t).y, cas.yEcran);
    }
}

TEST_F(DessinObjets, unAffichageNumeriqueInvalideSeLitEtoile) {
    const int a = reel("a", 2.5);
    const int v = essai::creeObjet(f, codeAffichageValeur, "", {static_cast<std::uint8_t>(a)}, {10, 10, 2}, {"2"});
    f.hauteurZoneAffichages = 50;
    ecrane();
    EXPECT_EQ(dessin<TdessinAffichage>(v).texte, "\\a;s:a\\:2.5");
    objetNumero(f, v).objetInvalide = 1;
    // An invalid numeric display keeps its record: the part after the colon becomes " *" and its
    // size is still measured.
    calculeDessinFigure(f);
    const auto& d = dessin<TdessinAffichage>(v);
    EXPECT_EQ(d.texte, "\\a;s:a\\: *");
    EXPECT_GT(d.largeur, 0);
    EXPECT_GT(d.hauteur, 0);
}

// A display is measured in its painted cells too: 26 x 45 with thick lines.
TEST_F(DessinObjets, unAffichageSeMesureDansSesCellules) {
    const int t = texte(10, 10, "abc");
    f.hauteurZoneAffichages = 100;
    for (int precedente : {0, 3}) {
        SetFontTailleEtType(precedente, 0);
        f.traitsEpais = 0;
        ecrane();
        // Three characters of 8 pixels give 24; with thick lines three of 26 give 78.
        EXPECT_EQ(dessin<TdessinAffichage>(t).largeur, 24);
        EXPECT_EQ(dessin<TdessinAffichage>(t).hauteur, 15);
        f.traitsEpais = 1;
        calculeDessinFigure(f);
        EXPECT_EQ(dessin<TdessinAffichage>(t).largeur, 78);
        EXPECT_EQ(dessin<TdessinAffichage>(t).hauteur, 45);
    }
}

TEST_F(DessinObjets, lesZonesSeparentLesAffichagesDuReste) {
    calculeZonesDeDessin(f);
    EXPECT_EQ(cotes(f.rectangleImage), (Cotes{0, 0, 491, 263}));
    EXPECT_EQ(imageDessin().largeur, 492);
    EXPECT_EQ(imageDessin().hauteur, 264);
    EXPECT_EQ(cotes(f.blocDessin->zoneAffichage), (Cotes{}));
    EXPECT_EQ(cotes(f.blocDessin->zoneDessin), (Cotes{0, 0, 491, 263}));
    f.hauteurZoneAffichages = 50;
    calculeZonesDeDessin(f);
    // The boundary at 50 leaves 2 pixels free on each side: displays end at 48 and the drawing
    // starts at 52.
    EXPECT_EQ(cotes(f.blocDessin->zoneAffichage), (Cotes{0, 0, 491, 48}));
    EXPECT_EQ(cotes(f.blocDessin->zoneDessin), (Cotes{0, 52, 491, 263}));
    // Printing with the image frame: inside it, clear of its lines.
    f.impressionEnCours = 1;
    f.cadreImageAffiche = 1;
    f.cadreImage = {0.1, 0.1, 0.9, 0.9};
    vue(f.angleVertical, f.angleHorizontal, f.angleFrontal, f.zoom, 400, 300);
    calculeZonesDeDessin(f);
    // The frame's fractions of a 400 x 300 window give 40, 30, 360 and 270. The picture starts 4
    // pixels inside on the left and top and ends 2 pixels inside on the right and bottom, hence
    // 44, 34, 358 and 268.
    EXPECT_EQ(cotes(f.rectangleImage), (Cotes{44, 34, 358, 268}));
    EXPECT_EQ(imageDessin().gauche, 44);
    EXPECT_EQ(imageDessin().largeur, 316);
}

// The opaque cube [0,2]^3 in the default view: three edges behind it.
TEST_F(DessinObjets, lesAretesDUnCubeOpaqueCacheesDerriereLui) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    for (int pointilles : {0, 1}) {
        SCOPED_TRACE(pointilles);
        f.pointillesCaches = static_cast<std::uint8_t>(pointilles);
        ecrane();
        const auto& d = dessin<TdessinPolyedre>(c);
        ASSERT_EQ(d.nombreAretes, 12);
        int visibles = 0, cachees = 0;
        for (std::size_t i = 0; i < d.nombreAretes; ++i) {
            ASSERT_EQ(d.areteNonDessinee[i], 0);
            const TsegmentDecoupe& a = d.aretes[i];
            // An edge of a lone convex solid is wholly in front or wholly behind, so it has one
            // piece and premierCache settles the whole edge. The three hidden ones meet at the
            // corner farthest from the viewer.
            ASSERT_EQ(a.nombreMorceaux, 1) << i;
            (a.premierCache ? cachees : visibles) += 1;
        }
        EXPECT_EQ(visibles, 9);
        EXPECT_EQ(cachees, 3);
    }
    f.filDeFer = 1;
    ecrane();
    const auto& d = dessin<TdessinPolyedre>(c);
    // Wireframe turns hiding off even though the cube is still opaque.
    for (std::size_t i = 0; i < d.nombreAretes; ++i) EXPECT_EQ(d.aretes[i].premierCache, 0);
}

// With the plane z = 0 isolated, only the cube's four edges in it are drawn; its net has its
// record of the same kind.
TEST_F(DessinObjets, unPlanIsoleNeGardeQueLesAretesQuiYSont) {
    const int c = cubeEn({0, 0, 0}, 2);
    const int p = objet(codePatron, "n", {static_cast<std::uint8_t>(c)}, {0.5}, {"0.5"});
    ecrane();
    EXPECT_EQ(dessin<TdessinPolyedre>(p).genre, genreDessinPolyedre);
    EXPECT_GT(dessin<TdessinPolyedre>(p).nombreAretes, 0);
    f.planIsoleActif = 1;
    f.equationPlanIsole = {0, 0, 1, 0};
    f.constantePlanIsoleEntiere = 0;
    // ecrane() cannot be used here: the restriction has to come after the pre-drawing and before
    // the screening.
    prepare();
    restreintDessinsAuPlanIsole(f);
    calculeDessinFigure(f);
    const auto& d = dessin<TdessinPolyedre>(c);
    int dessinees = 0;
    // Edges left out are flagged in areteNonDessinee, so nombreAretes is not the count of edges
    // drawn.
    for (std::size_t i = 0; i < d.nombreAretes; ++i) dessinees += d.areteNonDessinee[i] ? 0 : 1;
    EXPECT_EQ(dessinees, 4);
}

TEST_F(DessinObjets, unPointCacheParUnSolideNEstDessineQuEnPointillesOuFilDeFer) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    const P3 q = derriere({1, 1, 1}, 3);
    const int p = point("P", q[0], q[1], q[2]);
    struct Cas {
        std::uint8_t pointilles, filDeFer;
        bool dessine;
    };
    // Behind an opaque cube the point has no record by default. Either setting is enough to bring
    // it back: dotted hidden lines still show it, and wireframe hides nothing.
    for (const Cas& cas : {Cas{0, 0, false}, Cas{1, 0, true}, Cas{0, 1, true}}) {
        f.pointillesCaches = cas.pointilles;
        f.filDeFer = cas.filDeFer;
        ecrane();
        EXPECT_EQ(dessinObjet(f, p) != nullptr, cas.dessine) << int(cas.pointilles) << int(cas.filDeFer);
    }
}

TEST_F(DessinObjets, unCercleHachureACesHachuresEtSesSommets) {
    const int c = cercle({0, 0, 0}, {0, 0, 1}, 2, {1, 0, 0});
    hachure(c);
    ecrane();
    const auto& d = dessin<TdessinCourbe>(c);
    EXPECT_GT(d.nombreSommets, 10);
    EXPECT_TRUE(sommetDebutDeTrait(d.sommets[0]));
    for (int i = 0; i < d.nombreSommets; ++i) EXPECT_FALSE(sommetCache(d.sommets[static_cast<std::size_t>(i)]));
    ASSERT_NE(d.hachures, nullptr);
    EXPECT_GT(d.hachures->nombre, 0);
    sansRemplissage(c);
    ecrane();
    // Hatching is optional in the record: once the fill is removed the pointer is null, while the
    // curve itself stays.
    EXPECT_EQ(dessin<TdessinCourbe>(c).hachures, nullptr);
}

TEST_F(DessinObjets, unObjetInvalideOuHorsDuPlanIsolePerdSonEnregistrement) {
    const int a = point("A", 0, 0, 0), b = point("B", 0, 0, 1);
    const int s = segment({0, 0, 0}, {0, 1, 0});
    const int t = texte(10, 10);
    f.hauteurZoneAffichages = 50;
    ecrane();
    ASSERT_NE(dessinObjet(f, s), nullptr);
    // The plane z = 0 isolated: A and the segment lie in it, B does not; displays stay.
    f.planIsoleActif = 1;
    f.planIsoleIndefini = 0;
    f.equationPlanIsole = {0, 0, 1, 0};
    f.constantePlanIsoleEntiere = 0;
    prepare();
    restreintDessinsAuPlanIsole(f);
    calculeDessinFigure(f);
    EXPECT_NE(dessinObjet(f, a), nullptr);
    EXPECT_NE(dessinObjet(f, s), nullptr);
    EXPECT_EQ(dessinObjet(f, b), nullptr);
    EXPECT_NE(dessinObjet(f, t), nullptr);
    // With isolation active but the plane undefined, A disappears too although it lay in z = 0;
    // the display does not depend on the plane.
    f.planIsoleIndefini = 1;
    calculeDessinFigure(f);
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    EXPECT_NE(dessinObjet(f, t), nullptr);
    f.planIsoleActif = 0;
    calculeDessinFigure(f);
    ASSERT_NE(dessinObjet(f, a), nullptr);
    // An invalid object is removed; an invalid display is kept.
    objetNumero(f, a).objetInvalide = 1;
    objetNumero(f, t).objetInvalide = 1;
    calculeDessinFigure(f);
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    EXPECT_NE(dessinObjet(f, t), nullptr);
}

// The axes are drawn with the frame Rxyz; each letter goes beside its far end, away from the
// window's centre, in the size it is painted in.
TEST_F(DessinObjets, lesAxesPortentLeurLettreLoinDuCentre) {
    ecrane();
    EXPECT_EQ(dessinObjet(f, objetAxeX), nullptr);
    // The axes start out hidden because their frame Rxyz is; clearing the bit on the frame alone
    // makes all three appear.
    objetNumero(f, objetRxyz).style.motStyle &= static_cast<std::uint16_t>(~styleNonDessine);
    for (int epais : {0, 1}) {
        f.traitsEpais = static_cast<std::uint8_t>(epais);
        const std::int32_t w = epais ? 14 : 8, h = epais ? 18 : 15;
        ecrane();
        for (int n : {static_cast<int>(objetAxeX), static_cast<int>(objetAxeY), static_cast<int>(objetAxeZ)}) {
            SCOPED_TRACE(n);
            const auto& d = dessin<TdessinAxe>(n);
            // Indexing "xyz" this way relies on the three axes having consecutive object numbers.
            EXPECT_EQ(d.lettre, "xyz"[n - objetAxeX]);
            EXPECT_EQ(d.finVisible, 1);
            EXPECT_GT(d.segment.nombreMorceaux, 0);
            const auto& p = commePreDessin<TpreDessinAxeGradue>(*preDessinObjet(f, n));
            const std::int32_t ex = xEcranPoint(f, p.seconde), ey = yEcranPoint(f, p.seconde);
            // The far end is projected again from the pre-drawing to get the expected place. With
            // thick lines an end at x = 100, left of the centre, puts the letter at 100 - 14 - 2 =
            // 84; an end at 300, right of it, puts the letter at 302.
            EXPECT_EQ(d.xLettre, ex > f.largeurFenetre / 2 ? ex + 2 : ex - w - 2);
            EXPECT_EQ(d.yLettre, ey > f.hauteurFenetre / 2 ? ey + 2 : ey - h - 2);
        }
    }
}

TEST_F(DessinObjets, unSegmentEtUnCercleDerriereUnCubeOpaqueSontCoupes) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    const P3 q = derriere({1, 1, 1}, 3), u = travers();
    // The segment runs 4 units each way from q, further than the cube's half-diagonal of about
    // 1.73, so both ends stick out of the shadow: visible, hidden, visible, which makes three
    // pieces starting with a visible one.
    const int s = segment({q[0] - 4 * u[0], q[1] - 4 * u[1], q[2] - 4 * u[2]}, {q[0] + 4 * u[0], q[1] + 4 * u[1], q[2] + 4 * u[2]});
    const auto& v = f.directionVue;
    // The circle's normal is the view direction, so it faces the viewer and keeps its shape: at
    // radius 3 it passes right round the shadow.
    const int k = cercle(q, {v[0], v[1], v[2]}, 3, u);
    ecrane();
    const TsegmentDecoupe& m = dessin<TdessinLigne>(s).segment;
    EXPECT_EQ(m.nombreMorceaux, 3);
    EXPECT_EQ(m.premierCache, 0);
    // The circle round the cube's shadow: hidden vertices, each one and the one after it
    // starting a stroke.
    const auto& d = dessin<TdessinCourbe>(k);
    int caches = 0;
    for (int i = 0; i < d.nombreSommets; ++i) {
        const TsommetEcran& x = d.sommets[static_cast<std::size_t>(i)];
        if (!sommetCache(x)) continue;
        ++caches;
        EXPECT_TRUE(sommetDebutDeTrait(x)) << i;
        if (i + 1 < d.nombreSommets) {
            EXPECT_TRUE(sommetDebutDeTrait(d.sommets[static_cast<std::size_t>(i + 1)])) << i;
        }
    }
    EXPECT_EQ(caches, 0) << "a circle of radius 3 around the shadow of a cube of half-diagonal 1.8";
    // The cube contains a ball of radius 1 about its centre, so a facing circle of radius 0.5 lies
    // wholly in its shadow and each vertex is hidden.
    const int petit = cercle(q, {v[0], v[1], v[2]}, 0.5, u);
    ecrane();
    const auto& e = dessin<TdessinCourbe>(petit);
    for (int i = 0; i < e.nombreSommets; ++i) EXPECT_TRUE(sommetCache(e.sommets[static_cast<std::size_t>(i)])) << i;
    f.filDeFer = 1;
    ecrane();
    EXPECT_EQ(dessin<TdessinLigne>(s).segment.nombreMorceaux, 1);
    const auto& g = dessin<TdessinCourbe>(petit);
    for (int i = 0; i < g.nombreSommets; ++i) EXPECT_FALSE(sommetCache(g.sommets[static_cast<std::size_t>(i)])) << i;
}

TEST_F(DessinObjets, leContourDUneSphereEstUnCercleDeLEcranEtSesHachuresSaMoitieAvant) {
    const int s = sphere({0, 0, 0}, 2);
    hachure(s);
    ecrane();
    const auto& d = dessin<TdessinSphere>(s);
    ASSERT_GT(d.nombreSommets, 10);
    const double cx = f.decalageX, cy = f.decalageY;
    double min = 1e9, max = 0;
    for (int i = 0; i < d.nombreSommets; ++i) {
        const TsommetEcran& x = d.sommets[static_cast<std::size_t>(i)];
        EXPECT_FALSE(sommetCache(x));
        const double r = std::hypot(xSommetEcran(x) - cx, ySommetEcran(x) - cy);
        min = std::min(min, r);
        max = std::max(max, r);
    }
    EXPECT_LT(max - min, 1.0);
    // The sphere is centred on the origin, which falls at (decalageX, decalageY) on the screen.
    // Its outline keeps the true radius, 2 units times pixelsParUnite, within half a pixel.
    EXPECT_NEAR(max, 2 * f.pixelsParUnite, 0.5);
    ASSERT_NE(d.reseau, nullptr);
    EXPECT_GT(d.reseau->nombre, 0);
    for (int i = 0; i < d.reseau->nombre; ++i) EXPECT_FALSE(sommetCache(d.reseau->sommets[static_cast<std::size_t>(i)]));
    const int entiere = d.nombreSommets;
    // Cut by the box: the samples outside it are skipped, the next kept one starts a stroke.
    f.filDeFer = 1;
    place(s, {49, 0, 0});
    // The sphere's solid is recomputed for the new centre before the next pre-drawing. At x = 49
    // with radius 2 the sphere reaches x = 51.
    calculeSolideSphere(f, s);
    ecrane();
    const auto& e = dessin<TdessinSphere>(s);
    EXPECT_EQ(e.reseau, nullptr);
    int traits = 0;
    for (int i = 0; i < e.nombreSommets; ++i) traits += sommetDebutDeTrait(e.sommets[static_cast<std::size_t>(i)]) ? 1 : 0;
    EXPECT_GE(traits, 1);
    EXPECT_LT(e.nombreSommets, entiere);
}

// The cone of apex (0,0,4) on the disc of centre o and radius 2: its two outline generatrices run
// from its base to its apex, clipped to the box, unless it is seen along its axis or a plane is
// isolated.
TEST_F(DessinObjets, lesGeneratricesDuContourDUnCone) {
    const int s = point("S", 0, 0, 4), o = point("O", 0, 0, 0);
    const int c = objet(codeCone, "c", {static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(o)}, {2}, {"2"});
    opaque(c);
    ecrane();
    // The apex is expressed in the figure's integer coordinates, so it can be matched exactly,
    // without a tolerance.
    const TpointEntier sommet{0, 0, coordonneeEntiere(f, 4)};
    {
        const auto& d = dessin<TdessinCylindre>(c);
        const auto& p = commePreDessin<TpreDessinRevolution>(*preDessinObjet(f, c));
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d.generatriceNonDessinee[i], 0);
            EXPECT_TRUE(p.premieresGeneratrices[i] == sommet || p.secondesGeneratrices[i] == sommet);
        }
        // The two first ends differ, so they cannot both be the apex: the outlines start at
        // separate points of the base and meet at the top.
        EXPECT_NE(p.premieresGeneratrices[0], p.premieresGeneratrices[1]);
    }
    // Not filled: the solid hides nothing, and is prepared for the view by its drawing.
    sansRemplissage(c);
    ecrane();
    EXPECT_EQ(dessin<TdessinCylindre>(c).generatriceNonDessinee, (std::array<std::uint8_t, 2>{0, 0}));
    opaque(c);
    vue(0, std::numbers::pi / 2, 0);
    ecrane();
    // Seen along the axis, the apex falls inside the outline of the base disc, so no generatrix is
    // on the contour and both are flagged as not drawn.
    EXPECT_EQ(dessin<TdessinCylindre>(c).generatriceNonDessinee, (std::array<std::uint8_t, 2>{1, 1}))
        << f.directionVue[0] << " " << f.directionVue[1] << " " << f.directionVue[2];
}

TEST_F(DessinObjets, lesTextesDesAffichages) {
    const auto A = static_cast<std::uint8_t>(point("A", 0, 0, 0)), B = static_cast<std::uint8_t>(point("B", 0, 0, 1));
    const auto C = static_cast<std::uint8_t>(point("C", 0, 1, 0));
    const auto a = static_cast<std::uint8_t>(reel("a", 2.5));
    f.hauteurZoneAffichages = 100;
    // The texts come from the display's stored values, not from the points: A is the origin yet
    // (1,2.3,-3) is written, and A and B are 1 apart yet the length reads 1.5. 2.26 is rounded to
    // 2.3, while 1 and -3 get no decimals.
    const int coordonnees = essai::creeObjet(f, codeAffichageCoordonnees, "", {objetRxyz, A}, {10, 10, 1, 1, 2.26, -3});
    const int longueur = essai::creeObjet(f, codeAffichageLongueur, "", {A, B}, {10, 10, 2, 1.5});
    const int equation = essai::creeObjet(f, codeAffichageEquationPlan, "", {objetRxyz, A, B, C}, {10, 10, 0});
    const int valeur = texte(10, 10, "a=val(a,1)");
    // a - a is 0, so the quotient cannot be computed. A text display or a point label containing
    // it costs the object its whole record, whereas the equation display flagged invalid below
    // keeps its record and shows " *".
    const int fausse = texte(10, 10, "val(1/(a-a),1)");
    const int m = essai::creeObjet(f, codePointLibreEspace, "M", {}, {0, 1, 1, 0}, {"0"}, "M=val(1/(a-a),1)");
    objetNumero(f, equation).objetInvalide = 1;
    ecrane();
    EXPECT_EQ(dessinObjet(f, m), nullptr) << "a point whose label cannot be computed";
    EXPECT_EQ(dessin<TdessinAffichage>(coordonnees).texte, "\\A;s:A\\:(1,2.3,-3)");
    EXPECT_EQ(dessin<TdessinAffichage>(longueur).texte, "\\A;s:A\\\\B;s:B\\:1.5");
    EXPECT_EQ(dessin<TdessinAffichage>(equation).texte, "\\A;s:A\\\\B;s:B\\\\C;s:C\\: *");
    EXPECT_EQ(dessin<TdessinAffichage>(valeur).texte, "a=2.5");
    // A value that cannot be computed drops the text display.
    EXPECT_EQ(dessinObjet(f, fausse), nullptr);
    // Vectors and the predefined unit and time are written without their symbol.
    EXPECT_EQ(designationAffichage(f, objetVecteurI), "\\i\\");
    EXPECT_EQ(designationAffichage(f, objetUxyz), "\\Uxyz\\");
    EXPECT_EQ(designationAffichage(f, a), "\\a;s:a\\");
}

TEST_F(DessinObjets, unAffichageDeCouleurIndefinieNEstPasDessine) {
    const auto a = static_cast<std::uint8_t>(reel("a", 100));
    const int t = texte(10, 10);
    f.hauteurZoneAffichages = 50;
    // Red is taken from the value of object a, so the colour follows that variable: 100 is
    // accepted, but 300 is beyond the 0..255 of a colour component and the display is dropped.
    objetNumero(f, t).style.objetsCouleur = {a, 0, 0};
    ecrane();
    ASSERT_NE(dessinObjet(f, t), nullptr);
    EXPECT_EQ(dessin<TdessinAffichage>(t).style.rouge, 100);
    reelNumero(f, objetNumero(f, a).premierReel) = 300;
    ecrane();
    EXPECT_EQ(dessinObjet(f, t), nullptr);
}

// Of a hosted figure drawing into the host's window, the picture leaves the host's frame.
TEST_F(DessinObjets, uneFigureHebergeeLaisseLeCadreDeSonHote) {
    f.fenetreHote = 7;
    f.fenetreDessinHote = 8;
    f.fenetreFigure = 9;
    calculeRectangleDessin(f);
    EXPECT_EQ(cotes(f.rectangleImage), (Cotes{0, 0, 491, 263}));
    // The figure now draws in the host's drawing window itself, both being 8, so the right and
    // bottom sides are pulled in by 2: 491 to 489 and 263 to 261. With window 9 nothing was taken
    // off.
    f.fenetreFigure = 8;
    calculeRectangleDessin(f);
    EXPECT_EQ(cotes(f.rectangleImage), (Cotes{0, 0, 489, 261}));
    EXPECT_EQ(imageDessin().largeur, 491);
    EXPECT_EQ(imageDessin().hauteur, 262);
    f.fenetreHote = 0;
}

// A mesh of 2 x 2 points: undefined, defined and visible, or hidden behind an opaque cube.
TEST_F(DessinObjets, unMaillageMarqueSesPointsIndefinisEtCaches) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    const P3 q = derriere({1, 1, 1}, 3);
    const std::uint8_t place = ajouteMaillage(f, typeMaillageGraphe);
    ASSERT_NE(place, 0);
    // ajouteMaillage returns a position counted from 1, with 0 for failure, so 1 is taken off to
    // index the array; the descriptor's rangementObjet keeps the number as returned.
    Tmaillage& m = *f.maillages->maillages[place - 1u];
    m.n1 = m.n2 = 2;
    m.nombrePoints = 4;
    const P3 points[4] = {{0, -4, 0}, {0, 4, 0}, q, {0, 0, 5}};
    for (std::size_t k = 0; k < 4; ++k) {
        m.x[k] = static_cast<float>(points[k][0]);
        m.y[k] = static_cast<float>(points[k][1]);
        m.z[k] = static_cast<float>(points[k][2]);
    }
    m.indefini[1] = 1;
    const int n = ++f.nombreObjets;
    TdescripteurObjet& d = objetNumero(f, n);
    d.categorie = categorieMaillage;
    d.codeConstruction = codeGrapheDeuxVariables;
    d.rangementObjet = place;
    ecrane();
    const auto& e = dessin<TdessinMaillage>(n);
    EXPECT_EQ(e.nU, 2);
    EXPECT_EQ(e.nV, 2);
    EXPECT_EQ(e.maillageComplet, 0);
    EXPECT_EQ(e.sommets[0].marques, 128);
    EXPECT_EQ(e.sommets[1].marques, 0);
    // 128 marks a defined point and 2 a hidden one, so the point behind the cube has 130, while an
    // undefined point has 0. Wireframe, tried below, removes only the 2.
    EXPECT_EQ(e.sommets[2].marques, 128 | 2);
    EXPECT_EQ(e.sommets[3].marques, 128);
    f.filDeFer = 1;
    ecrane();
    EXPECT_EQ(dessin<TdessinMaillage>(n).sommets[2].marques, 128);
}

}  // namespace
}  // namespace kr
