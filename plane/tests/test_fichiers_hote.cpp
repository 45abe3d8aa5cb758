// The figure files of the test data through the library as shipped, bound by name as a host
// binds it: its own menu tree and hooks, not the tests' stand-ins. A process of its own, with the
// application the layer makes for the library, apart from the widget application of the other
// host tests. The library stays loaded to the end, as a host's does.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/nominterne.h"

namespace {

// Every figure file of the test data, opened and saved by the library as shipped (its own menu
// tree and hooks), comes back byte for byte in its own language. The two inputs written by hand
// in a free order (displays and commands among the objects, a plain "-0") come back in the
// writer's order, which then saves back unchanged.
TEST(FichiersVR32, EveryFigureFileOfTheTestDataSavesBackByteForByte) {
    void* lib = dlopen(VR32_CHEMIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const auto lie = [lib](const char* nom) { return dlsym(lib, nom); };
    auto cree =
        reinterpret_cast<std::int32_t (*)(std::uintptr_t, const char*, std::int32_t)>(lie("creeFigureVRPourFenetreExterne"));
    auto sauve = reinterpret_cast<std::int32_t (*)(std::int32_t, const char*)>(lie("VRsauveFigure"));
    auto detruit = reinterpret_cast<void (*)(std::int32_t)>(lie("VRdetruitFigureMeme"));
    auto langue = reinterpret_cast<void (*)(std::int16_t)>(lie("VRappliqueLangue"));
    ASSERT_TRUE(cree && sauve && detruit && langue);
    const char* donnees = std::getenv("VK_TESTDATA");
    ASSERT_NE(donnees, nullptr);
    const auto lis = [](const std::filesystem::path& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    };
    // Opened, then saved in the language given: the text saved.
    // The library takes its names in the code page, the checkout's folder may hold accents.
    const auto relis = [&](const std::filesystem::path& chemin, std::int16_t l, const std::filesystem::path& copie) {
        const std::int32_t n = cree(0, vktest::nomInterne(chemin).c_str(), 0xFFFFFF);
        EXPECT_NE(n, 0) << chemin;
        langue(l);
        EXPECT_EQ(sauve(n, vktest::nomInterne(copie).c_str()), 0) << chemin;
        langue(1);
        detruit(n);
        return lis(copie);
    };
    const std::filesystem::path copie = std::filesystem::path(::testing::TempDir()) / "relue.v2w";
    const std::filesystem::path copie2 = std::filesystem::path(::testing::TempDir()) / "relue2.v2w";
    int fichiers = 0;
    for (const auto& entree : std::filesystem::directory_iterator(std::filesystem::path(donnees) / "figures")) {
        if (entree.path().extension() != ".v2w") continue;
        const std::string nom = entree.path().filename().string();
        ++fichiers;
        const std::string racine = entree.path().stem().string();
        const std::int16_t l = racine.ends_with("-en") ? 2 : racine.ends_with("-de") ? 3 : 1;
        const std::string sauvee = relis(entree.path(), l, copie);
        if (nom == "grande-figure.v2w" || nom == "tous-dessins.v2w")
            EXPECT_EQ(relis(copie, l, copie2), sauvee) << nom;
        else
            EXPECT_EQ(sauvee, lis(entree.path())) << nom;
    }
    EXPECT_GE(fichiers, 14);
}

}  // namespace
