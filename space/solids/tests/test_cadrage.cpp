/*
 * Checks the framing commands of a 3D figure and the display toggles beside them: zoom, shift,
 * picture frame, display zone, point names, axes, thick lines and label separation. Most tests
 * build the drawing records, call one command, then read the figure's fields and the rebuilt
 * records. An accepted command returns true where it returns a value, and sets figureModifiee to
 * 1. A refused one returns false and leaves both the figure and that flag alone, which is why the
 * flag is cleared before most calls. Records are looked up again by object number after each
 * command, since a rebuild may replace them.
 */
#include "space/solids/cadrage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "base/tablepartagee.h"
#include "cacheessai.h"
#include "plane/mathtext/polices.h"
#include "platform/dc.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/points.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/options.h"
#include "space/solids/peinture.h"

// Declared at global scope with C linkage; inside namespace kr without it, the name would
// designate another function.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {
namespace {

using CotesImage = std::array<std::int32_t, 4>;
// In the rectangle returned by calculeRectangleImage, right and bottom carry the width and the
// height, not the far sides: {44, 34, 314, 234} is a picture 314 wide starting at 44. As an array
// it compares directly with imagePartagee.
CotesImage cotesImage(const plat::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
// Reads the picture's origin and size back from the shared table, in the same order as cotesImage,
// to check that calculeRectangleImage publishes what it returns.
CotesImage imagePartagee() {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    return {t->origineImageX, t->origineImageY, t->largeurImage, t->hauteurImage};
}

// The default figure in its 491 x 263 window, drawn whole.
class CadrageImage : public essai::Caches {
protected:
    void SetUp() override {
        Caches::SetUp();
        // The calculations and the drawing block are registered before a test creates its first
        // point or display.
        enregistreCalculsLignesEtSurfaces();
        enregistreCalculsPoints();
        enregistreBlocDessin();
        plat::ensureGuiApplication();
        // The figure's own angles are passed back, so that the default orientation is kept.
        vue(f.angleVertical, f.angleHorizontal, f.angleFrontal);
        // Cleared last, so that a 1 read later comes from the command under test and not from this
        // preparation.
        f.figureModifiee = 0;
    }
    // The font setting is made without reference to the figure, so it is put back to 0, 0 here;
    // otherwise a test that switches to the large fonts could change the text sizes measured by
    // the next one.
    void TearDown() override {
        ::SetFontTailleEtType(0, 0);
        Caches::TearDown();
    }

    // T must be the record type of the object's kind. The result is null when the object has no
    // record, and it should not be kept across a rebuild: callers that need an earlier value copy
    // it first.
    template <class T>
    T* enregistrement(int n) {
        TdessinObjet* d = dessinObjet(f, n);
        return d ? &commeDessin<T>(*d) : nullptr;
    }
    // The position is stored in the object's reals 1 and 2, which a rebuild reads to place the
    // display again.
    std::uint8_t affichageTexte(double x, double y) {
        return essai::creeObjet(f, codeAffichageTexte, "", {}, {x, y}, {}, "texte");
    }
    // The view fields a refused zoom or shift must leave as they were.
    struct Vue {
        double zoom, positionX, positionY, decalageX;
        // Exact comparison of doubles: a refusal may not even disturb the last bit. A NaN that
        // reached one of these fields would also be caught, since it differs from itself.
        bool operator==(const Vue&) const = default;
    };
    Vue vueActuelle() const { return {f.zoom, f.positionX, f.positionY, f.decalageX}; }
};

// ---------------------------------------------------------------------------------------------
// Zoom and shift

TEST_F(CadrageImage, zoomerMultiplieLeZoomEtRefaitLeDessin) {
    // The point is off the origin, so that a change of scale moves it on the screen.
    const std::uint8_t a = point("A", 0, 2, 0);
    prepareDessinComplet(f);
    const std::int32_t avant = enregistrement<TdessinPoint>(a)->x;
    EXPECT_TRUE(zoomeCadrage(f, 1.05));
    EXPECT_DOUBLE_EQ(f.zoom, 0.105);
    // The bound varies as the inverse of the zoom: it is 50 at zoom 0.1, and 50 / 1.05, about
    // 47.6, at 0.105.
    EXPECT_DOUBLE_EQ(f.borneMax, 50 / 1.05);
    EXPECT_EQ(f.figureModifiee, 1);
    // The record follows the new scale.
    ASSERT_NE(enregistrement<TdessinPoint>(a), nullptr);
    EXPECT_NE(enregistrement<TdessinPoint>(a)->x, avant);
    EXPECT_TRUE(zoomeCadrage(f, 1 / 1.05));
    // The factor and its inverse bring the zoom back to within the few last-place units that
    // EXPECT_DOUBLE_EQ tolerates, not necessarily bit for bit.
    EXPECT_DOUBLE_EQ(f.zoom, 0.1);
}

TEST_F(CadrageImage, zoomerEstRefuseEnModeTraceOuQuandLeCadrageEstInterdit) {
    prepareDessinComplet(f);
    struct Cas {
        std::uint8_t trace, aLaDemande, interdit;
    };
    // Each case raises a single flag, so each one must be enough by itself to refuse the zoom.
    for (const Cas c : {Cas{1, 0, 0}, Cas{0, 1, 0}, Cas{0, 0, 1}}) {
        f.modeTrace = c.trace;
        f.modeTraceALaDemande = c.aLaDemande;
        f.cadrageInterdit = c.interdit;
        const Vue avant = vueActuelle();
        EXPECT_FALSE(zoomeCadrage(f, 1.05));
        EXPECT_EQ(vueActuelle(), avant);
        EXPECT_EQ(f.figureModifiee, 0);
    }
    f.modeTrace = f.modeTraceALaDemande = f.cadrageInterdit = 0;
}

TEST_F(CadrageImage, zoomerSArreteAuxBornesDuZoom) {
    point("A", 0, 0, 0);
    for (const double z : {zoomMaximal, zoomMinimal}) {
        f.zoom = z;
        // The zoom is written directly into the figure, so the values derived from it must be
        // recomputed before the records are built and the view is saved for comparison.
        calculeRepereEcran(f);
        prepareDessinComplet(f);
        const Vue avant = vueActuelle();
        EXPECT_FALSE(zoomeCadrage(f, z == zoomMaximal ? 1.05 : 1 / 1.05));
        EXPECT_EQ(vueActuelle(), avant);
        // At a limit only the outward direction is blocked: a figure at the maximum can still
        // shrink, and one at the minimum can still grow.
        EXPECT_TRUE(zoomeCadrage(f, z == zoomMaximal ? 1 / 1.05 : 1.05));
    }
}

TEST_F(CadrageImage, decalerJusquAuBordEstAccepteMaisPasAuDela) {
    const std::uint8_t a = point("A", 0, 0, 0);
    prepareDessinComplet(f);
    const std::int32_t x = enregistrement<TdessinPoint>(a)->x;
    EXPECT_TRUE(decaleCadrage(f, 10, 0));
    // The default centre is at half of 491, or 245.5 pixels, and the shift of 10 adds to it.
    EXPECT_DOUBLE_EQ(f.decalageX, 255.5);
    ASSERT_NE(enregistrement<TdessinPoint>(a), nullptr);
    EXPECT_EQ(enregistrement<TdessinPoint>(a)->x, x + 10);
    EXPECT_EQ(f.figureModifiee, 1);

    // From the middle, 245.5 / 491 adds exactly 0.5 and the position reaches 1.0, the last
    // accepted value.
    f.positionX = f.positionY = 0.5;
    EXPECT_TRUE(decaleCadrage(f, 245.5, 0));
    EXPECT_EQ(f.positionX, 1.0);

    // Refused as a whole: neither position moves, even when only one test fails.
    struct Cas {
        double dx, dy;
        std::uint8_t interdit;
    };
    // The first dx passes the edge by 0.00005 pixel, about 1e-7 of the width, so the limit has no
    // tolerance even that small. Vertically the half-height is 131.5, hence 131.6. In the first
    // four cases the other shift is valid, which would reveal a command that applied one axis
    // before testing the second.
    for (const Cas c : {Cas{245.50005, 10, 0}, Cas{-245.6, 10, 0}, Cas{10, 131.6, 0}, Cas{10, -131.6, 0},
                        Cas{10, 10, 1}, Cas{std::nan(""), 0, 0}}) {
        SCOPED_TRACE(c.dx);
        f.positionX = f.positionY = 0.5;
        f.cadrageInterdit = c.interdit;
        // decalageX follows from positionX, so it is brought up to date before the view is saved;
        // otherwise the comparison would start from the previous case's offset.
        calculeRepereEcran(f);
        f.figureModifiee = 0;
        const Vue avant = vueActuelle();
        EXPECT_FALSE(decaleCadrage(f, c.dx, c.dy));
        EXPECT_EQ(vueActuelle(), avant);
        EXPECT_EQ(f.figureModifiee, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The picture rectangle and the double frame

TEST_F(CadrageImage, leRectangleImageEstLaFenetreOuLInterieurDuDoubleCadre) {
    vue(f.angleVertical, f.angleHorizontal, f.angleFrontal, 0.1, 400, 300);
    // The picture counts one pixel more than the window dimensions given to vue, in each
    // direction.
    EXPECT_EQ(cotesImage(calculeRectangleImage(f)), (CotesImage{0, 0, 401, 301}));
    EXPECT_EQ(imagePartagee(), (CotesImage{0, 0, 401, 301}));
    f.cadreImage = {0.1, 0.1, 0.9, 0.9};
    // The frame kept but not shown: the whole window.
    EXPECT_EQ(cotesImage(calculeRectangleImage(f)), (CotesImage{0, 0, 401, 301}));
    f.cadreImageAffiche = 1;
    // The frame's left side is at 0.1 * 400 = 40 and the picture starts 4 pixels further in, at
    // 44. The right side is at 360 and the last column is 3 pixels before it, at 357, so the width
    // is 357 - 44 + 1 = 314. Vertically, 34 to 267 gives 234.
    EXPECT_EQ(cotesImage(calculeRectangleImage(f)), (CotesImage{44, 34, 314, 234}));
    EXPECT_EQ(imagePartagee(), (CotesImage{44, 34, 314, 234}));
    // The drawing code holds its own copy of the rectangle, which must agree with the returned one
    // and the shared one.
    const TimageDessin& image = imageDessin();
    EXPECT_EQ((CotesImage{image.gauche, image.haut, image.largeur, image.hauteur}), (CotesImage{44, 34, 314, 234}));
    // A frame reaching out of the window is brought back to it.
    f.cadreImage = {-0.5, -0.5, 1.5, 1.5};
    EXPECT_EQ(cotesImage(calculeRectangleImage(f)), (CotesImage{0, 0, 401, 301}));
}

TEST_F(CadrageImage, unCadreTropEtroitApresRedimensionnementNeDonnePasDImageNegative) {
    f.cadreImageAffiche = 1;
    f.cadreImage = {0.5, 0.5, 0.51, 0.51};
    struct Cas {
        std::int32_t largeur, hauteur;
        CotesImage image;
    };
    // 400 x 300: sides 204 and 201 cross; 1000 x 1000: the picture is 4 x 4.
    for (const Cas c : {Cas{400, 300, {204, 154, 0, 0}}, Cas{1000, 1000, {504, 504, 4, 4}}, Cas{40, 3, {24, 6, 0, 0}}}) {
        vue(f.angleVertical, f.angleHorizontal, f.angleFrontal, 0.1, c.largeur, c.hauteur);
        EXPECT_EQ(cotesImage(calculeRectangleImage(f)), c.image) << c.largeur;
        EXPECT_EQ(imagePartagee(), c.image) << c.largeur;
    }
}

TEST_F(CadrageImage, unCoteDuCadreGlisseSeRangeEnCentiemesDeLaFenetre) {
    vue(f.angleVertical, f.angleHorizontal, f.angleFrontal, 0.1, 200, 150);
    f.cadreImageAffiche = 1;
    f.cadreImage = {0.1, 0.1, 0.9, 0.9};
    // Pixel 1 of 200 is stored as 0.01, not as 0: a side never lands on the window's very edge
    // here.
    EXPECT_TRUE(deplaceBordImage(f, 1, 0, coteGauche));
    EXPECT_EQ(f.cadreImage, (std::array<double, 4>{0.01, 0.1, 0.9, 0.9}));
    EXPECT_EQ(f.figureModifiee, 1);

    struct Cas {
        std::int32_t x, y;
        int cote;
        bool accepte;
        std::array<double, 4> cadre;
    };
    const std::array<double, 4> depart{0.1, 0.1, 0.9, 0.9};
    // Pixels become rounded hundredths: 20 / 150 = 0.133 gives 0.13, and x = 250 is first brought
    // back to 198, which gives 0.99. The starting sides are at 20 and 180 horizontally, 15 and 135
    // vertically, and a frame under 20 pixels across is refused. A move that changes nothing and a
    // side number that does not exist are refused too.
    for (const Cas c : {
             Cas{0, 20, coteHaut, true, {0.1, 0.13, 0.9, 0.9}},
             Cas{0, 149, coteBas, true, {0.1, 0.1, 0.9, 0.99}},
             Cas{0, 500, coteBas, true, {0.1, 0.1, 0.9, 0.99}},   // past the window: 2 pixels in
             Cas{250, 0, coteDroit, true, {0.1, 0.1, 0.99, 0.9}},
             Cas{39, 0, coteDroit, false, depart},                 // 19 pixels wide
             Cas{40, 0, coteDroit, true, {0.1, 0.1, 0.2, 0.9}},    // 20 pixels
             Cas{0, 120, coteHaut, false, depart},                 // 15 pixels high
             Cas{20, 0, coteGauche, false, depart},                // the side where it was
             Cas{50, 50, 5, false, depart},
         }) {
        SCOPED_TRACE(std::to_string(c.cote) + " " + std::to_string(c.x) + " " + std::to_string(c.y));
        f.cadreImage = depart;
        f.figureModifiee = 0;
        EXPECT_EQ(deplaceBordImage(f, c.x, c.y, c.cote), c.accepte);
        // Compared exactly, so the stored side must be the very double that the two-decimal
        // literal denotes.
        EXPECT_EQ(f.cadreImage, c.cadre);
        EXPECT_EQ(f.figureModifiee, c.accepte ? 1 : 0);
    }
    // The right side dragged past the left one: they change places.
    f.cadreImage = {0.5, 0.1, 0.9, 0.9};
    // Pixel 10 is 0.05 of the width, left of the left side at 0.5. The dragged side becomes the
    // left one and the old left becomes the right one, which keeps the sides in order.
    EXPECT_TRUE(deplaceBordImage(f, 10, 0, coteDroit));
    EXPECT_EQ(f.cadreImage, (std::array<double, 4>{0.05, 0.1, 0.5, 0.9}));
}

// ---------------------------------------------------------------------------------------------
// The display zone and the displays

TEST_F(CadrageImage, laLimiteDeLaZoneDesAffichagesResteDansLaFenetre) {
    f.hauteurZoneAffichages = 50;
    struct Cas {
        std::int32_t y, zone;
        bool change;
    };
    // The limit is kept between 3 and 258, five less than the height of 263. The zone is not reset
    // between cases: the third one changes nothing only because the second has just left it at
    // 258.
    for (const Cas c : {Cas{1, 3, true}, Cas{270, 258, true}, Cas{258, 258, false}, Cas{100, 100, true}}) {
        f.figureModifiee = 0;
        EXPECT_EQ(deplaceLimiteZoneAffichage(f, c.y), c.change) << c.y;
        EXPECT_EQ(f.hauteurZoneAffichages, c.zone) << c.y;
        EXPECT_EQ(f.figureModifiee, c.change ? 1 : 0) << c.y;
    }
}

TEST_F(CadrageImage, unAffichageDeplaceGardeSaPlaceApresUneReconstruction) {
    f.hauteurZoneAffichages = 50;
    const std::uint8_t t = affichageTexte(10, 10);
    prepareDessinComplet(f);
    ASSERT_NE(enregistrement<TdessinAffichage>(t), nullptr);
    // A forced width makes the right limit independent of the font: 491 - 100 = 391. It lives only
    // in the record, so it lasts only as long as no rebuild measures the text again.
    enregistrement<TdessinAffichage>(t)->largeur = 100;
    const std::int32_t hauteur = enregistrement<TdessinAffichage>(t)->hauteur;
    ASSERT_GT(hauteur, 0);

    struct Cas {
        std::int32_t x, y, xAttendu, yAttendu;
    };
    // A position outside the zone is brought back rather than refused: x = 450 becomes 391 and x =
    // -5 becomes 2. At y = 40 the display would cross the zone's limit of 50, so it is raised
    // until its bottom rests there.
    for (const Cas c : {Cas{450, 0, 391, 1}, Cas{-5, 40, 2, 50 - hauteur}, Cas{30, 20, 30, 20}}) {
        SCOPED_TRACE(c.x);
        f.figureModifiee = 0;
        EXPECT_TRUE(deplaceAffichage(f, t, c.x, c.y));
        EXPECT_EQ(f.figureModifiee, 1);
        const TdessinAffichage& a = *enregistrement<TdessinAffichage>(t);
        EXPECT_EQ(a.x, c.xAttendu);
        EXPECT_EQ(a.y, c.yAttendu);
        // The move is written both to the record, for the current drawing, and to the object's
        // reals, for later rebuilds.
        EXPECT_EQ(reelObjet(f, t, 1), c.xAttendu);
        EXPECT_EQ(reelObjet(f, t, 2), c.yAttendu);
    }
    // The same place again: nothing.
    f.figureModifiee = 0;
    EXPECT_FALSE(deplaceAffichage(f, t, 30, 20));
    EXPECT_EQ(f.figureModifiee, 0);
    // Rebuilt from its reals, the display stays where it was put.
    reconstruitDessinFigure(f);
    ASSERT_NE(enregistrement<TdessinAffichage>(t), nullptr);
    EXPECT_EQ(enregistrement<TdessinAffichage>(t)->x, 30);
    EXPECT_EQ(enregistrement<TdessinAffichage>(t)->y, 20);
    // Only a display's record moves.
    const std::uint8_t a = point("A", 0, 0, 0);
    prepareDessinComplet(f);
    EXPECT_FALSE(deplaceAffichage(f, a, 30, 20));
}

// ---------------------------------------------------------------------------------------------
// Display options

TEST_F(CadrageImage, basculerLesNomsDeuxFoisRemetChaqueEtiquette) {
    const std::uint8_t a = point("A", 1, 0, 0), b = point("B", 0, 1, 2);
    f.nomsPointsAffiches = 1;
    prepareDessinComplet(f);
    // Copied by value, because the two toggles may replace the records that the pointers
    // designate.
    const TdessinPoint pa = *enregistrement<TdessinPoint>(a), pb = *enregistrement<TdessinPoint>(b);
    ASSERT_TRUE(basculeNomsDesPoints(f));
    EXPECT_EQ(f.nomsPointsAffiches, 0);
    EXPECT_EQ(f.figureModifiee, 1);
    ASSERT_TRUE(basculeNomsDesPoints(f));
    EXPECT_EQ(f.nomsPointsAffiches, 1);
    for (const auto& [n, avant] : {std::pair{a, pa}, std::pair{b, pb}}) {
        const TdessinPoint* p = enregistrement<TdessinPoint>(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->xNom, avant.xNom);
        EXPECT_EQ(p->yNom, avant.yNom);
    }
    f.commandesPermises.retire(commandeNomsPoints);
    f.figureModifiee = 0;
    EXPECT_FALSE(basculeNomsDesPoints(f));
    EXPECT_EQ(f.nomsPointsAffiches, 1);
    EXPECT_EQ(f.figureModifiee, 0);
}

TEST_F(CadrageImage, basculerLeRepereCacheRxyzEtRetireSesAxes) {
    // Counts the records held by the objects numbered from the origin to the z axis; an object
    // that is not drawn has none.
    auto axes = [&] {
        int n = 0;
        for (int o = objetOrigine; o <= objetAxeZ; ++o) n += dessinObjet(f, o) != nullptr;
        return n;
    };
    prepareDessinComplet(f);
    const bool montre = objetDessine(objetNumero(f, objetRxyz).style);
    // Shown, then hidden, whichever way the figure started.
    for (const bool attendu : {!montre, montre, !montre}) {
        f.figureModifiee = 0;
        EXPECT_TRUE(basculeRepereAffiche(f));
        EXPECT_EQ(objetDessine(objetNumero(f, objetRxyz).style), attendu);
        EXPECT_EQ(f.figureModifiee, 1);
        if (attendu)
            EXPECT_GT(axes(), 0);
        else
            EXPECT_EQ(axes(), 0);
    }
    f.commandesPermises.retire(commandeRepereAffiche);
    EXPECT_FALSE(basculeRepereAffiche(f));
    EXPECT_EQ(objetDessine(objetNumero(f, objetRxyz).style), !montre);
}

TEST_F(CadrageImage, lesTraitsEpaisRefontLesEnregistrementsAuxGrandesPolices) {
    f.hauteurZoneAffichages = 100;
    const std::uint8_t t = affichageTexte(10, 10);
    prepareDessinComplet(f);
    const std::int32_t fine = enregistrement<TdessinAffichage>(t)->largeur;
    basculeTraitsEpais(f);
    EXPECT_EQ(f.traitsEpais, 1);
    // The text is the same, so a greater width shows that it was measured again with the larger
    // font.
    EXPECT_GT(enregistrement<TdessinAffichage>(t)->largeur, fine);
    basculeTraitsEpais(f);
    EXPECT_EQ(f.traitsEpais, 0);
    EXPECT_EQ(enregistrement<TdessinAffichage>(t)->largeur, fine);
}

// ---------------------------------------------------------------------------------------------
// Labels pulled apart

TEST_F(CadrageImage, separerLesNomsDePointsConfondusDeplaceLesEtiquettesSuivantes) {
    f.nomsPointsAffiches = 1;
    // Three points in the same place give three labels in the same place, the case where each
    // following label has to look for another position.
    const std::uint8_t a = point("A", 0, 0, 1), b = point("B", 0, 0, 1), c = point("C", 0, 0, 1);
    prepareDessinComplet(f);
    const TdessinPoint pa = *enregistrement<TdessinPoint>(a);
    ASSERT_EQ(enregistrement<TdessinPoint>(b)->xNom, pa.xNom);
    ASSERT_EQ(enregistrement<TdessinPoint>(b)->yNom, pa.yNom);
    const double zB = reelObjet(f, b, 3);
    EXPECT_TRUE(separeNomsDesPoints(f));
    EXPECT_EQ(f.figureModifiee, 1);
    const TencombrementTexte t = tailleTexteSimple("A", taillePoliceNormale);
    const std::int32_t h = t.bas - t.haut, w = t.largeur;
    // A keeps its place; B flips above or below the point; C, with both taken, flips sideways.
    const TdessinPoint &na = *enregistrement<TdessinPoint>(a), &nb = *enregistrement<TdessinPoint>(b),
                       &nc = *enregistrement<TdessinPoint>(c);
    EXPECT_EQ(na.xNom, pa.xNom);
    EXPECT_EQ(na.yNom, pa.yNom);
    EXPECT_EQ(nb.xNom, pa.xNom);
    // A flip mirrors the label across its point: 2 pixels below it, or above it by the text height
    // plus 2. Sideways, it goes 2 pixels to the right, or to the left by the text width plus 3.
    // The tests on pa choose the side opposite to the default placement, whichever that is.
    EXPECT_EQ(nb.yNom, pa.yNom < pa.y ? pa.y + 2 : pa.y - h - 2);
    EXPECT_EQ(nc.xNom, pa.xNom < pa.x ? pa.x + 2 : pa.x - w - 3);
    EXPECT_EQ(nc.yNom, pa.yNom);
    // No object changed: a rebuild puts the labels back.
    EXPECT_EQ(reelObjet(f, b, 3), zB);
    calculeDessinFigure(f);
    EXPECT_EQ(enregistrement<TdessinPoint>(b)->yNom, pa.yNom);
}

TEST_F(CadrageImage, separerLesNomsNeFaitRienSansNomsEnModeTraceOuInterdit) {
    point("A", 0, 0, 1);
    // Both points coincide, so there are labels to pull apart and an unchanged yNom really comes
    // from the refusal.
    const std::uint8_t b = point("B", 0, 0, 1);
    f.nomsPointsAffiches = 1;
    prepareDessinComplet(f);
    const std::int32_t y = enregistrement<TdessinPoint>(b)->yNom;
    struct Cas {
        std::uint8_t noms, trace, aLaDemande;
        bool permis;
    };
    // The case without permission comes last, because the withdrawn command is not granted again
    // within the loop.
    for (const Cas c : {Cas{0, 0, 0, true}, Cas{1, 1, 0, true}, Cas{1, 0, 1, true}, Cas{1, 0, 0, false}}) {
        f.nomsPointsAffiches = c.noms;
        f.modeTrace = c.trace;
        f.modeTraceALaDemande = c.aLaDemande;
        if (!c.permis) f.commandesPermises.retire(commandeSepareNoms);
        f.figureModifiee = 0;
        EXPECT_FALSE(separeNomsDesPoints(f));
        EXPECT_EQ(f.figureModifiee, 0);
        EXPECT_EQ(enregistrement<TdessinPoint>(b)->yNom, y);
    }
    f.modeTrace = f.modeTraceALaDemande = 0;
}

}  // namespace
}  // namespace kr
