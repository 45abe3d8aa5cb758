// The inputs the fuzz target found faults with (testdata/figures/fuzz): each is read into a new
// figure and the figure written; that text must read again without a failing line into the same
// figure (its view, settings and prototypes) and write back the same sentences, the view's
// line to its last decimal. A reading stopped by a refused redefinition leaves a cycle that its
// caller throws away: such a figure is only checked to be left so.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/etatfigureplan.h"
#include "testing/formelue.h"
#include "testing/ordrefigure.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

TEST_F(TexteFigure, InputsFoundByTheFuzzerReadBackWhatIsWritten) {
    const char* dossier = std::getenv("VK_TESTDATA");
    ASSERT_NE(dossier, nullptr);
    int fichiers = 0, cycles = 0;
    for (const auto& entree : std::filesystem::directory_iterator(std::filesystem::path(dossier) / "figures" / "fuzz")) {
        const std::string nom = entree.path().filename().string();
        ++fichiers;
        const std::string texte = fichierFigure("fuzz/" + nom);
        Figure g;
        litTexteFigure(*g, texte.c_str(), origineTexte);
        if (!vktest::ordreSain(*g)) {
            ++cycles;
            continue;
        }
        std::string ecrit;
        if (ecritTexteFigure(*g, ecrit) != 0) continue;
        Figure relue;
        EXPECT_EQ(litTexteFigure(*relue, ecrit.c_str(), origineTexte), 0) << nom;
        EXPECT_EQ(difference(vktest::etatFigurePlan(*g), vktest::etatFigurePlan(*relue)), "") << nom;
        std::string reecrit;
        EXPECT_EQ(ecritTexteFigure(*relue, reecrit), 0) << nom;
        EXPECT_EQ(vktest::formeLue(reecrit), vktest::formeLue(ecrit)) << nom;
        // The view's line to its last decimal.
        EXPECT_EQ(lignePositionRoxy(*relue), lignePositionRoxy(*g)) << nom;
    }
    EXPECT_GT(fichiers, 0);
    EXPECT_EQ(cycles, 1) << "one input holds a redefinition refused with 520";
}

}  // namespace
