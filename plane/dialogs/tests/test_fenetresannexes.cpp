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
