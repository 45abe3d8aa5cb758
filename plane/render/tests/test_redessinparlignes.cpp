// A host moving free objects by lines redraws only what moved, and the picture is the one a
// full rebuild of the drawing gives, pixel for pixel, on the sample figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plane/model/catalogue.h"
#include "plane/model/styles.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/execution.h"

using namespace vr;
using namespace vr::test;

namespace {

class RedessinParLignes : public Rendu {
protected:
    std::vector<std::uint8_t> image(std::int32_t n) { return figure(n).blocDessin->tampon->pngBytes(); }
};

TEST_F(RedessinParLignes, MovingAFreePointGivesThePictureOfAFullRebuild) {
    for (const char* nom : {"glissement.v2w", "tous-dessins.v2w", "grande-figure.v2w"}) {
        const std::int32_t n = ouvre(vktest::figureDonnees(nom));
        ASSERT_GT(n, 0) << nom;
        TfigureVarenda& f = figure(n);
        ASSERT_GT(f.nbObjets, 20) << nom;
        ASSERT_NE(f.blocDessin, nullptr);
        // The first free point of the plane, moved a little at each line.
        int libre = 0;
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets && libre == 0; ++k)
            if (f.objets[static_cast<std::size_t>(k)].codeConstruction == codePointLibrePlan) libre = k;
        ASSERT_NE(libre, 0) << nom;
        const std::string point = nomObjet(f, libre);
        const double x0 = reelObjet1(f, libre), y0 = reelObjet2(f, libre);
        for (int pas = 1; pas <= 3; ++pas) {
            char ligne[96];
            std::snprintf(ligne, sizeof ligne, "Objet libre %s, param\xE8tres: %.3f, %.3f", point.c_str(),
                          x0 + 0.37 * pas, y0 - 0.21 * pas);
            VRExecuteLigneFigEtRedessine(static_cast<std::int16_t>(n), ligne);
            ASSERT_DOUBLE_EQ(reelObjet1(f, libre), x0 + 0.37 * pas) << nom;
            const std::vector<std::uint8_t> parLigne = image(n);
            reconstruitDessinFigure(f);
            EXPECT_TRUE(parLigne == image(n)) << nom << " step " << pas;
        }
        VRdetruitFigureMeme(n);
    }
}

// Lines run without a redraw may have moved anything: the next redraw by lines rebuilds it all.
TEST_F(RedessinParLignes, LinesRunWithoutARedrawAreShownByTheNextOne) {
    const std::int32_t n = ouvre(vktest::figureDonnees("glissement.v2w"));
    ASSERT_GT(n, 0);
    TfigureVarenda& f = figure(n);
    const auto numero = static_cast<std::int16_t>(n);
    VRExecuteLigneFigEtRedessine(numero, "Objet libre A, param\xE8tres: -5.5, -4");
    VRExecuteLigneFig(numero, "Objet libre B, param\xE8tres: 5, -2");
    VRExecuteLigneFigEtRedessine(numero, "Objet libre A, param\xE8tres: -5, -4");
    const std::vector<std::uint8_t> parLigne = image(n);
    reconstruitDessinFigure(f);
    EXPECT_TRUE(parLigne == image(n));
    // Then the drawing is up to date again, and the next line redraws only what it moves.
    VRExecuteLigneFigEtRedessine(numero, "Objet libre C, param\xE8tres: 1, 5.5");
    const std::vector<std::uint8_t> suivante = image(n);
    reconstruitDessinFigure(f);
    EXPECT_TRUE(suivante == image(n));
}

}  // namespace
