// The tool-window manager's table: each kind closes and shows again through what it registered.
#include <gtest/gtest.h>

#include <vector>

#include "plane/dialogs/fenetresannexes.h"
#include "plane/foundation/variablespartagees.h"

using namespace vr;

namespace {

std::vector<int> appels;
bool drapeauPendantFermeture = false;

struct FenetresAnnexes : ::testing::Test {
    void SetUp() override {
        initialiseTablePartagee();
        appels.clear();
        enregistreGenreFenetreAnnexe(3, [] {
            appels.push_back(-3);
            drapeauPendantFermeture = tablePartagee()->fermetureAnnexeEnCours;
        }, [] { appels.push_back(3); });
    }
    void TearDown() override {
        enregistreGenreFenetreAnnexe(3, nullptr, nullptr);
        libereTablePartagee();
    }
};

TEST_F(FenetresAnnexes, LeGenreOuvertEstFermeSousLeDrapeauPuisOublie) {
    TtableDesVariablesPartagees* t = tablePartagee();
    t->typeFenetreAnnexe = 3;
    remontreFenetreAnnexe();
    fermeFenetreAnnexe();
    EXPECT_EQ(appels, (std::vector<int>{3, -3}));
    EXPECT_TRUE(drapeauPendantFermeture);
    EXPECT_FALSE(t->fermetureAnnexeEnCours);
    EXPECT_EQ(t->typeFenetreAnnexe, 0);
    fermeFenetreAnnexe();
    remontreFenetreAnnexe();
    EXPECT_EQ(appels.size(), 2u);
}

TEST_F(FenetresAnnexes, UnGenreNonEnregistreNeFaitQueLibererLaPlace) {
    TtableDesVariablesPartagees* t = tablePartagee();
    t->typeFenetreAnnexe = 9;
    remontreFenetreAnnexe();
    fermeFenetreAnnexe();
    EXPECT_TRUE(appels.empty());
    EXPECT_EQ(t->typeFenetreAnnexe, 0);
}

}  // namespace

namespace {

TEST(LargeurCombo, LePlusLongElementCompteOuQuilSoit) {
    EXPECT_EQ(largeurComboTexte(""), 1u);
    EXPECT_EQ(largeurComboTexte(";;"), 1u);
    const std::uint32_t trois = largeurComboTexte("abc");
    EXPECT_GT(trois, 1u);
    EXPECT_EQ(largeurComboTexte("a;ab;abc"), trois);
    EXPECT_EQ(largeurComboTexte("abc;a;ab"), trois);
    EXPECT_EQ(largeurComboTexte("a;;abc"), trois);
    // About 7.5 pixels a unit: a long item is many units wide.
    const std::uint32_t long_ = largeurComboTexte("a;Segment de droite passant par deux points;b");
    EXPECT_GT(long_, 20u);
    EXPECT_LT(long_, 60u);
}

}  // namespace
