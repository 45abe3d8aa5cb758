// The rows of a table of values on a small dependency graph of its own: which objects are
// computed again, the variable's values row by row, and the figure put back however it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "fenetres/tableauvaleurs.h"

namespace fen {
namespace {

// Objects 1..8: each one's whole set of antecedents.
struct TabGraphe {
    std::map<int, std::vector<int>> antecedents;
    base::Ensemble256 de(int o) const {
        base::Ensemble256 e;
        if (const auto i = antecedents.find(o); i != antecedents.end())
            for (int a : i->second) e.ajoute(static_cast<unsigned>(a));
        return e;
    }
};

TEST(TableauValeursCommun, OnlyTheObjectsBetweenTheVariableAndAColumnAreComputedAgain) {
    // 3 = f(2), 4 = f(1) (not on the variable), 5 = f(3, 4), 6 = f(2) (no column needs it),
    // 7 = f(5) past the last column, 8 = f(2) the last column.
    const TabGraphe g{{{3, {2}}, {4, {1}}, {5, {2, 3, 4}}, {6, {2}}, {7, {2, 3, 4, 5}}, {8, {2}}}};
    const auto antecedents = [&g](int o) { return g.de(o); };
    struct Cas {
        std::vector<std::uint8_t> colonnes;  // the variable first
        int dernier;
        std::vector<std::uint8_t> attendu;
    };
    const Cas cas[] = {
        {{2, 5}, 8, {3, 5}},
        {{2, 5, 8}, 8, {3, 5, 8}},
        {{2, 4}, 8, {}},             // a column that does not depend on the variable
        {{2, 8}, 6, {}},             // a column past the figure's last object is not run
        {{2}, 8, {}},                // the variable alone
    };
    for (const Cas& c : cas)
        EXPECT_EQ(listeARecalculerTableau(c.colonnes[0], c.colonnes, c.dernier, antecedents), c.attendu)
            << testing::PrintToString(c.colonnes);
}

// A figure of one variable x and a column y = 2x whose computation fails between 1.2 and 5.
struct TabFigure {
    TvariableTableau x{7, 1, 12};
    double y = 0;
    bool yInvalide = false;
    bool echoue = false;
    std::vector<std::uint8_t> recalcules;

    TcalculTableau calcul() {
        return {.lit = [this] { return x; },
                .remet = [this](const TvariableTableau& e) { x = e; },
                .recalcule =
                    [this](std::uint8_t o) {
                        recalcules.push_back(o);
                        if (echoue && x.valeur > 1.2 && x.valeur < 5) throw std::runtime_error("calcul");
                        y = 2 * x.valeur;
                        yInvalide = x.invalide != 0;
                    },
                .cellule = [this](std::size_t j) {
                    return yInvalide ? std::string("*") : std::to_string(j == 0 ? x.valeur : y).substr(0, 4);
                }};
    }
};

TEST(TableauValeursCommun, RowsRunTheVariableFromTheirFirstRowAndPutItBack) {
    TabFigure f;
    TcolonnesBrutes brutes;
    calculeLignesTableau(f.calcul(), {3}, 2, 2, 3, 0.0, 0.5, brutes);
    // Rows 3 to 5: 1, 1.5, 2; the variable counts as valid while they run.
    ASSERT_EQ(brutes.size(), 2u);
    EXPECT_EQ(brutes[0], (std::vector<std::string>{"1.00", "1.50", "2.00"}));
    EXPECT_EQ(brutes[1], (std::vector<std::string>{"2.00", "3.00", "4.00"}));
    // Put back, and its dependants computed on its former value.
    EXPECT_EQ(f.x.valeur, 7);
    EXPECT_EQ(f.x.invalide, 1);
    EXPECT_EQ(f.x.raison, 12);
    EXPECT_EQ(f.recalcules.back(), 3);
    EXPECT_EQ(f.y, 14);
}

TEST(TableauValeursCommun, AFailedRowStillPutsTheVariableAndItsDependantsBack) {
    TabFigure f;
    f.echoue = true;
    TcolonnesBrutes brutes;
    EXPECT_THROW(calculeLignesTableau(f.calcul(), {3}, 2, 0, 5, 0.0, 0.5, brutes), std::runtime_error);
    EXPECT_EQ(f.x.valeur, 7);
    EXPECT_EQ(f.x.invalide, 1);
    EXPECT_EQ(f.x.raison, 12);
    // Rows 0, 0.5 and 1, the failed 1.5, then the dependant on the former value.
    EXPECT_EQ(f.recalcules.size(), 5u);
    EXPECT_EQ(f.y, 14);
}

// A number n in [0, x] keeping its parameter t as a free number in an interval does: without a
// value below 1, else t x rounded, t taken back from it. The rows move t; the figure writes n.
struct TabIntervalle {
    TvariableTableau x{7, 0, 0};
    double n = 3, t = 3.0 / 7;
    std::uint8_t nInvalide = 0;
    bool echoue = false;

    TcalculTableau calcul() {
        return {.lit = [this] { return x; },
                .remet = [this](const TvariableTableau& e) { x = e; },
                .recalcule =
                    [this](std::uint8_t) {
                        if (echoue && x.valeur > 1.2 && x.valeur < 5) throw std::runtime_error("calcul");
                        nInvalide = x.valeur < 1;
                        if (nInvalide) return;
                        n = std::nearbyint(t * x.valeur);
                        t = n / x.valeur;
                    },
                .cellule = [this](std::size_t j) { return j == 0 || !nInvalide ? std::to_string(j ? n : x.valeur) : "*"; },
                .litObjet = [this](std::uint8_t) { return TobjetTableau{{n, t}, nInvalide, 0}; },
                .remetObjet =
                    [this](std::uint8_t, const TobjetTableau& e) {
                        n = e.reels[0];
                        t = e.reels[1];
                        nInvalide = e.invalide;
                    }};
    }
};

TEST(TableauValeursCommun, TheListGetsBackTheValuesItHadHoweverTheRowsEnd) {
    for (const bool echoue : {false, true}) {
        SCOPED_TRACE(echoue ? "a row fails" : "every row computed");
        TabIntervalle f;
        f.echoue = echoue;
        TcolonnesBrutes brutes;
        const auto calcule = [&] { calculeLignesTableau(f.calcul(), {3}, 2, 0, 4, 0.0, 0.5, brutes); };
        if (echoue) EXPECT_THROW(calcule(), std::runtime_error);
        else {
            calcule();
            EXPECT_EQ(brutes[1][0], "*");
            EXPECT_EQ(brutes[1][2], "0.000000");
        }
        EXPECT_EQ(f.x.valeur, 7);
        EXPECT_EQ(f.n, 3);
        EXPECT_EQ(f.t, 3.0 / 7);
        EXPECT_EQ(f.nInvalide, 0);
    }
}

TEST(TableauValeursCommun, DecimalsAreRoundedAndKeptWithinAByte) {
    EXPECT_EQ(decimalesTableau(2.6), 3);
    EXPECT_EQ(decimalesTableau(-4), 0);
    EXPECT_EQ(decimalesTableau(1000), 255);
    EXPECT_EQ(decimalesTableau(std::nan("")), 0);
}

}  // namespace
}  // namespace fen
