// The inputs the fuzz target found faults with (testdata/figures/fuzz): each is read into a new
// figure and the figure written; that text must read again without a failing line and write
// back the same sentences.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/formelue.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

TEST_F(TexteFigure, InputsFoundByTheFuzzerReadBackWhatIsWritten) {
    const char* dossier = std::getenv("VK_TESTDATA");
    ASSERT_NE(dossier, nullptr);
    int fichiers = 0;
    for (const auto& entree : std::filesystem::directory_iterator(std::filesystem::path(dossier) / "figures" / "fuzz")) {
        const std::string nom = entree.path().filename().string();
        ++fichiers;
        const std::string texte = fichierFigure("fuzz/" + nom);
        Figure g;
        litTexteFigure(*g, texte.c_str(), origineTexte);
        std::string ecrit;
        if (ecritTexteFigure(*g, ecrit) != 0) continue;
        Figure relue;
        EXPECT_EQ(litTexteFigure(*relue, ecrit.c_str(), origineTexte), 0) << nom;
        std::string reecrit;
        EXPECT_EQ(ecritTexteFigure(*relue, reecrit), 0) << nom;
        EXPECT_EQ(vktest::formeLue(reecrit), vktest::formeLue(ecrit)) << nom;
    }
    EXPECT_GT(fichiers, 0);
}

}  // namespace
