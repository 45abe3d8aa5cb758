// Frames and lines with a frame: ticks, grids, numeric marks and where their texts go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plane/mathtext/polices.h"
#include "plane/model/styles.h"
#include "plane/render/cadrage.h"
#include "plane/render/dessinobjet.h"
#include "plane/render/peinture.h"
#include "plane/render/reperes.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/lecture.h"

namespace vr::test {
namespace {

// Checks the computed geometry of frames and graduated lines, from the choice of label side up to
// the painted texts. The fixture opens a small figure as number 1; its tests then either compute a
// frame into a local drawing with a given style, or write the style into the object, rebuild, and
// read the drawing the figure holds. Panning and recalculation act on that held drawing, so the
// style has to be in place and rebuilt first. Painted texts are read by putting a recorder in
// place of the figure's buffer for one paint. The free tests at the top need no figure and check
// the orientation and text corner rules by themselves.
class Reperes : public Rendu {
protected:
    TfigureVarenda* f = nullptr;

    void SetUp() override {
        ASSERT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
        f = &figure(1);
    }
    // Roxy's reals set by hand: origin, unit vectors, ranges and steps.
    void fixeRoxy(double xmin, double xmax, double ymin, double ymax) {
        // Real k is reels[k - 1], so the ranges land in reals 7 to 10 and the two steps, both 1,
        // in reals 11 and 12.
        const double reels[] = {0, 0, 1, 0, 0, 1, xmin, xmax, ymin, ymax, 1, 1};
        for (int k = 1; k <= 12; ++k) fixeReelObjet(*f, objetRoxy, k, reels[k - 1]);
    }
    // Computes into a local drawing, so the caller gets a copy to compare with a later one; the
    // style passed here is not written into the object.
    TdessinRepereEcran repere(std::uint16_t style) {
        TdessinObjet r;
        r.style.motStyle = style;
        EXPECT_TRUE(calculeDessinRepere(*f, objetRoxy, r));
        return std::get<TdessinRepereEcran>(r.donnees);
    }
    // The style goes into the object before the rebuild, which derives the held drawing from it.
    // Tests fetch the drawing again after calling this.
    void montreRoxy(std::uint16_t style) {
        objetNumero(*f, objetRoxy).styleObjet.motStyle = style;
        reconstruitDessinFigure(*f);
    }
    // What painting Roxy writes, recorded.
    std::vector<plat::RecorderDc::Entry> textesRoxy() {
        plat::RecorderDc dc;
        f->dcTampon = &dc;
        dessineObjet(*f, objetRoxy);
        // The recorder is a local, so the figure must let go of it before this returns or it would
        // keep a dangling pointer.
        f->dcTampon = nullptr;
        return dc.texts();
    }
};

constexpr std::uint16_t grilleEtMarques = styleNomCache | styleNonGradue | styleRempli;

TEST(Graduations, OrientationOfAnAxisFromItsDirection) {
    struct Cas {
        double ux, uy;
        std::uint8_t orientation;
    };
    // Vertical gives 1 and horizontal 2. Steep directions give 3 when the two components have the
    // same sign and 4 otherwise; shallow ones give 5 and 6 likewise. The tie (1, 1) counts as
    // shallow.
    for (const Cas c : {Cas{0, 1, 1}, Cas{1, 0, 2}, Cas{1, 3, 3}, Cas{-1, 3, 4}, Cas{3, 1, 5}, Cas{3, -1, 6}, Cas{1, 1, 5}})
        EXPECT_EQ(orientationGraduation(c.ux, c.uy), c.orientation) << c.ux << "," << c.uy;
}

TEST(Graduations, MarkTextCornersBySide) {
    const Grille g{8, 15};
    struct Cas {
        std::uint8_t orientation;
        plat::Point coin;
    };
    // Three characters: 24 pixels wide.
    for (const Cas c : {Cas{1, {74, 50}}, Cas{2, {88, 52}}, Cas{3, {74, 35}}, Cas{4, {74, 50}}, Cas{5, {100, 52}},
                        Cas{6, {76, 52}}}) {
        // With cells of 8 by 15 the text is 3 * 8 = 24 wide. From (100, 50), orientation 1 puts it
        // 2 pixels clear on the left, 100 - 24 - 2 = 74; orientation 2 centres it, 100 - 12 = 88,
        // and drops it 2 pixels; orientation 3 lifts it by a whole cell, 50 - 15 = 35.
        const plat::Point p = decaleEtiquetteGraduation(g, "-10", c.orientation, {100, 50});
        EXPECT_EQ(p.x, c.coin.x) << int(c.orientation);
        EXPECT_EQ(p.y, c.coin.y) << int(c.orientation);
    }
}

TEST_F(Reperes, TicksOnlyWithinTheRangeAndNoneBeyondFiftySteps) {
    fixeRoxy(3.2, 7.5, -2.5, 2.5);
    const TdessinRepereEcran d = repere(0);
    // A step of 1 inside 3.2 to 7.5 leaves 4, 5, 6 and 7.
    ASSERT_EQ(d.nbFamille2, 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d.famille2[static_cast<std::size_t>(k)].x, xEcranPoint(*f, 4 + k));
    EXPECT_EQ(d.nbFamille1, 4);  // -2, -1, 1, 2
    EXPECT_EQ(std::hypot(d.dxAxe2, d.dyAxe2), 4);
    // The range wholly below 0 counts from its upper end.
    fixeRoxy(-7.5, -3.2, -2.5, 2.5);
    const TdessinRepereEcran n = repere(0);
    ASSERT_EQ(n.nbFamille2, 4);
    // Inside -7.5 to -3.2 the first tick is -4, the one nearest 0, and not -7.
    EXPECT_EQ(n.famille2[0].x, xEcranPoint(*f, -4));

    fixeRoxy(-30, 30.5, -2.5, 2.5);
    const TdessinRepereEcran l = repere(0);
    // The first range spans 60.5 steps, over the limit. The second spans just 5, yet its ticks go
    // too: one axis over the limit clears both families.
    EXPECT_EQ(l.nbFamille1, 0);
    EXPECT_EQ(l.nbFamille2, 0);
    EXPECT_NE(l.axe1Debut.x, l.axe1Fin.x);
    // Not graduated and no grid: axes only.
    fixeRoxy(3.2, 7.5, -2.5, 2.5);
    EXPECT_EQ(repere(styleNonGradue).nbFamille2, 0);
}

TEST_F(Reperes, FrameMarksNeverLabelZeroAndStayOrdinaryWithTheOriginInView) {
    montreRoxy(styleRempli);
    const auto& d = std::get<TdessinRepereEcran>(dessinObjet(*f, objetRoxy)->donnees);
    EXPECT_EQ(d.modeBord, 0);
    ASSERT_GT(d.nbMarques, 4);
    for (int k = 0; k < d.nbMarques; ++k) EXPECT_NE(d.marques[static_cast<std::size_t>(k)].texte.vue(), "0");
    // Grid and marks with 8 to 40 steps across and 6 to 30 up, the origin seen: marks on the axes.
    montreRoxy(grilleEtMarques);
    const auto& g = std::get<TdessinRepereEcran>(dessinObjet(*f, objetRoxy)->donnees);
    EXPECT_EQ(g.modeBord, 0);
    for (int k = 0; k < g.nbMarques; ++k) {
        const TmarqueNumerique& m = g.marques[static_cast<std::size_t>(k)];
        // Orientation 2 marks belong to the horizontal axis and must share its height; orientation
        // 1 marks belong to the vertical axis and must share its x.
        if (m.orientation == 2) { EXPECT_EQ(m.y, yEcranPoint(*f, 0)); }
        if (m.orientation == 1) { EXPECT_EQ(m.x, xEcranPoint(*f, 0)); }
    }
}

TEST_F(Reperes, OriginPannedAwayPutsMarksAtTheEdgesOverAGridTwiceAsDense) {
    montreRoxy(grilleEtMarques);
    // The pan has to be large enough to take the origin out of view, since that is what switches
    // modeBord to 1.
    ASSERT_TRUE(decaleCadrage(*f, 250, -150));
    const auto& d = std::get<TdessinRepereEcran>(dessinObjet(*f, objetRoxy)->donnees);
    ASSERT_EQ(d.modeBord, 1);
    EXPECT_EQ(d.marquesAxe1EnBas, 1);
    EXPECT_EQ(d.marquesAxe2AGauche, 1);
    std::vector<std::int32_t> xMarques, yMarques;
    for (int k = 0; k < d.nbMarques; ++k) {
        const TmarqueNumerique& m = d.marques[static_cast<std::size_t>(k)];
        if (m.orientation == 2) {
            EXPECT_EQ(m.y, f->hauteurFenetre - 15);
            xMarques.push_back(m.x);
        } else {
            EXPECT_EQ(m.x, 20);
            yMarques.push_back(m.y);
        }
    }
    ASSERT_GE(xMarques.size(), 2u);
    ASSERT_GE(d.nbFamille2, 2);
    // Grid lines cross the window: vertical ones from the bottom edge, half a mark apart.
    const std::int32_t ecartMarques = std::abs(xMarques[1] - xMarques[0]);
    std::vector<std::int32_t> xGrille;
    for (int k = 0; k < d.nbFamille2; ++k) xGrille.push_back(d.famille2[static_cast<std::size_t>(k)].x);
    // Sorted because the check needs neighbouring lines, whatever order the family is stored in.
    std::sort(xGrille.begin(), xGrille.end());
    // Positions are whole pixels and doubling the grid gap doubles its rounding error, hence the
    // tolerance of 2.
    EXPECT_NEAR(std::abs(xGrille[1] - xGrille[0]) * 2, ecartMarques, 2);
    EXPECT_EQ(std::abs(d.dyAxe2), std::abs(d.axe2Fin.y - d.axe2Debut.y));

    // Painted: second-axis texts from x = 2, first-axis texts on the bottom line.
    bool gauche = false, bas = false;
    // The pan changed the held drawing, and this paints from it, so the recorded texts show where
    // edge marks end up on screen.
    for (const auto& t : textesRoxy()) {
        if (t.call.points[0].x == 2) gauche = true;
        if (t.call.points[0].y == f->hauteurFenetre - 15 - 1) bas = true;
    }
    EXPECT_TRUE(gauche);
    EXPECT_TRUE(bas);
}

TEST_F(Reperes, EdgeMarksSitOnTheCellTheyArePaintedIn) {
    montreRoxy(grilleEtMarques);
    // Thick strokes raise the bottom marks: 18 pixels above the window's lower edge instead of the
    // 15 of the previous test.
    f->traitsEpais = 1;
    ASSERT_TRUE(decaleCadrage(*f, 250, -150));
    SetFontTaille(4);  // whatever the last paint left
    // Recalculated after the font size was changed, to show that the mark height does not depend
    // on the size left selected.
    calculeDessinObjet(*f, objetRoxy);
    // The font size outlives this call, so it is put back before anything else measures or paints
    // text.
    SetFontTaille(0);
    const auto& d = std::get<TdessinRepereEcran>(dessinObjet(*f, objetRoxy)->donnees);
    for (int k = 0; k < d.nbMarques; ++k)
        if (d.marques[static_cast<std::size_t>(k)].orientation == 2) {
            EXPECT_EQ(d.marques[static_cast<std::size_t>(k)].y, f->hauteurFenetre - 18);
        }
}

TEST_F(Reperes, GraduatedLineLabelsZeroAndTicksEachStep) {
    ASSERT_EQ(executePhrase(*f, "g droite munie du rep\xE8re (A,vec(i)) graduation 1", true, origineTexte), 0);
    const int g = numeroObjetDesigne(*f, "g");
    TdessinObjet* r = dessinObjet(*f, g);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->typeDessin, dessinDroiteGraduee);
    objetNumero(*f, g).styleObjet.motStyle = styleRempli;
    calculeDessinObjet(*f, g);
    const auto& d = std::get<TdessinDroiteGradueeEcran>(dessinObjet(*f, g)->donnees);
    EXPECT_EQ(d.orientation, 2);
    bool zero = false;
    // Unlike a frame, a graduated line does label its origin.
    for (int k = 0; k < d.nbMarques; ++k) zero = zero || d.textesMarques[static_cast<std::size_t>(k)].vue() == "0";
    EXPECT_TRUE(zero);
    ASSERT_GT(d.nbGraduations, 2);
    EXPECT_EQ(d.graduations[0].x, xEcranPoint(*f, 0));  // the origin first
    // A step of 0 gives no ticks, and the line stays.
    fixeReelObjet(*f, g, 7, 0);
    calculeDessinObjet(*f, g);
    EXPECT_EQ(std::get<TdessinDroiteGradueeEcran>(dessinObjet(*f, g)->donnees).nbGraduations, 0);
}

}  // namespace
}  // namespace vr::test
