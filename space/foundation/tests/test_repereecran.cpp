/*
 * Checks the values calculeRepereEcran derives from the window size, zoom and projection of a
 * figure, and the pixels that points then fall on. Each test fills the input fields through
 * figureVue, calls calculeRepereEcran, and reads the derived fields; a changed input has no effect
 * on them until the next call. Points are given in integer coordinates, so 10240 stands for one
 * unit at zoom 0.1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "space/foundation/objets.h"
#include "space/foundation/repereecran.h"

namespace kr {
namespace {

std::unique_ptr<TfigureKorimble> figureVue(std::int32_t largeur, std::int32_t hauteur) {
    auto f = std::make_unique<TfigureKorimble>();
    f->zoom = 0.1;
    f->largeurDomaine = 10;
    f->positionX = 0.5;
    f->positionY = 0.5;
    f->largeurFenetre = largeur;
    f->hauteurFenetre = hauteur;
    f->parametresOblique = {-0.3, -0.3};
    return f;
}

TEST(RepereEcran, champsDerives) {
    auto f = figureVue(491, 263);
    calculeRepereEcran(*f);
    // 263 x 0.1 = 26.3 pixels for one unit. The offsets are the middle of the window, 491 / 2 and
    // 263 / 2.
    EXPECT_DOUBLE_EQ(f->pixelsParUnite, 26.3);
    EXPECT_DOUBLE_EQ(f->borneMax, 50);
    EXPECT_DOUBLE_EQ(f->borneMin, -50);
    EXPECT_DOUBLE_EQ(f->echelleEntiere, 10240);
    EXPECT_DOUBLE_EQ(f->pasHachures, 0.35);
    EXPECT_DOUBLE_EQ(f->decalageX, 245.5);
    EXPECT_DOUBLE_EQ(f->decalageY, 131.5);
    // 245.5 + 26.3 = 271.8, rounded to 272. Screen y grows downwards, so one unit up gives 131.5 -
    // 26.3 = 105.2, hence 105.
    EXPECT_EQ(xEcranPoint(*f, {0, 10240, 0}), 272);
    EXPECT_EQ(yEcranPoint(*f, {0, 0, 10240}), 105);
    // Unsheared, the depth is world x and the viewer looks along it.
    EXPECT_NEAR(f->axeProfondeur[0], 1, 1e-15);
    EXPECT_NEAR(f->directionVue[0], 1, 1e-15);

    f->projectionOblique = 1;
    calculeRepereEcran(*f);
    // The oblique parameters shift a point along x by -0.3 x 26.3 = -7.89 pixels: 237.61 gives 238
    // across and 139.39 gives 139 down.
    EXPECT_EQ(xEcranPoint(*f, {10240, 0, 0}), 238);
    EXPECT_EQ(yEcranPoint(*f, {10240, 0, 0}), 139);
    EXPECT_NEAR(f->axeProfondeur[0], 1, 1e-15);

    // Oblique parameters (0, 0) draw as the orthogonal projection.
    auto g = figureVue(491, 263);
    g->angleVertical = 0.4;
    g->angleHorizontal = -0.2;
    calculeRepereEcran(*g);
    const auto lignes = std::make_pair(g->ligneEcranX, g->ligneEcranY);
    g->projectionOblique = 1;
    g->parametresOblique = {0, 0};
    calculeRepereEcran(*g);
    EXPECT_EQ(std::make_pair(g->ligneEcranX, g->ligneEcranY), lignes);
}

TEST(RepereEcran, zoomDoubleEtFenetreLarge) {
    auto f = figureVue(491, 263);
    f->zoom = 0.2;
    calculeRepereEcran(*f);
    // Doubling the zoom halves the bounds and doubles the integer scale, so a coordinate at the
    // bound keeps the same integer value, 50 x 10240 = 25 x 20480.
    EXPECT_DOUBLE_EQ(f->borneMax, 25);
    EXPECT_DOUBLE_EQ(f->echelleEntiere, 20480);
    EXPECT_DOUBLE_EQ(f->pixelsParUnite, 52.6);
    auto carre = figureVue(263, 263);
    calculeRepereEcran(*carre);
    EXPECT_DOUBLE_EQ(carre->pixelsParUnite, 26.3);
}

TEST(RepereEcran, fenetreSansSurfaceGardeLeRepere) {
    for (auto [largeur, hauteur] : {std::pair{0, 263}, std::pair{491, 0}, std::pair{-5, 263}}) {
        auto f = figureVue(491, 263);
        f->projectionOblique = 1;
        calculeRepereEcran(*f);
        // A copy of the last good state. A width or height of zero or less must leave the derived
        // fields as they were, with no NaN in the view direction.
        auto avant = std::make_unique<TfigureKorimble>(*f);
        f->largeurFenetre = largeur;
        f->hauteurFenetre = hauteur;
        calculeRepereEcran(*f);
        EXPECT_EQ(f->pixelsParUnite, 26.3);
        EXPECT_EQ(f->echelleEntiere, avant->echelleEntiere);
        EXPECT_EQ(f->ligneEcranX, avant->ligneEcranX);
        EXPECT_EQ(f->ligneEcranY, avant->ligneEcranY);
        EXPECT_EQ(f->directionVue, avant->directionVue);
        EXPECT_EQ(f->decalageX, avant->decalageX);
        for (double v : f->directionVue) EXPECT_FALSE(std::isnan(v));
        EXPECT_EQ(xEcranPoint(*f, {10240, 0, 0}), 238);
    }
}

TEST(RepereEcran, planIsoleALEchelleEntiere) {
    auto f = figureVue(491, 263);
    f->planIsoleActif = 1;
    f->equationPlanIsole = {0, 0, 1, -2};
    calculeRepereEcran(*f);
    // Only the constant is scaled, -2 x 10240, so that the equation can be evaluated directly on
    // integer coordinates.
    EXPECT_DOUBLE_EQ(f->constantePlanIsoleEntiere, -20480);
}

}  // namespace
}  // namespace kr
