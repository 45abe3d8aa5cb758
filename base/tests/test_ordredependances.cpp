// The walk that puts objects after those they are built from, over a figure of bare sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/ordredependances.h"

namespace {

// Objects 1 to n (0 unused), each with the set of objects it is built from; a move renumbers
// every reference as the libraries' moves do.
struct OrdreDependancesFigure {
    std::vector<base::Ensemble256> antecedents;
    int deplacements = 0;

    explicit OrdreDependancesFigure(int n) : antecedents(static_cast<std::size_t>(n + 1)) {}
    void construitDe(int objet, int de) {
        antecedents[static_cast<std::size_t>(objet)].ajoute(static_cast<unsigned>(de));
    }
    int nombre() const { return static_cast<int>(antecedents.size()) - 1; }

    void deplace(int m, int j) {
        ++deplacements;
        std::vector<int> nouveaux(antecedents.size());
        std::iota(nouveaux.begin(), nouveaux.end(), 0);
        nouveaux[static_cast<std::size_t>(m)] = j;
        for (int k = m + 1; k <= j; ++k) nouveaux[static_cast<std::size_t>(k)] = k - 1;
        std::rotate(antecedents.begin() + m, antecedents.begin() + m + 1, antecedents.begin() + j + 1);
        for (auto& a : antecedents) {
            base::Ensemble256 b{};
            for (unsigned e = 1; e < antecedents.size(); ++e)
                if (a.contient(e)) b.ajoute(static_cast<unsigned>(nouveaux[e]));
            a = b;
        }
    }
    base::BilanDependances ordonne(long maximum = 1000) {
        return base::ordonneDependances(
            1, nombre(), maximum, [this](int k) { return antecedents[static_cast<std::size_t>(k)]; },
            [this](int m, int j) { deplace(m, j); });
    }
    bool enOrdre() const {
        for (int i = 1; i <= nombre(); ++i)
            for (int e = i; e <= nombre(); ++e)
                if (antecedents[static_cast<std::size_t>(i)].contient(static_cast<unsigned>(e))) return false;
        return true;
    }
};

TEST(OrdreDependances, TheFirstMemberAboveANumber) {
    base::Ensemble256 s{};
    EXPECT_EQ(base::premierMembreApres(s, 0), 0);
    s.ajoute(3);
    s.ajoute(17);
    s.ajoute(255);
    EXPECT_EQ(base::premierMembreApres(s, 0), 3);
    EXPECT_EQ(base::premierMembreApres(s, 3), 17);
    EXPECT_EQ(base::premierMembreApres(s, 16), 17);
    EXPECT_EQ(base::premierMembreApres(s, 17), 255);
    EXPECT_EQ(base::premierMembreApres(s, 255), 0);
}

TEST(OrdreDependances, ObjectsBuiltFromLaterOnesAreMovedAfterThem) {
    // 1 from 3, 2 from 1, 3 free, 4 from 2: 1 and 2 go after 3.
    OrdreDependancesFigure f(4);
    f.construitDe(1, 3);
    f.construitDe(2, 1);
    f.construitDe(4, 2);
    const base::BilanDependances b = f.ordonne();
    EXPECT_FALSE(b.autoDependance);
    EXPECT_FALSE(b.mutuelle);
    EXPECT_TRUE(f.enOrdre());
    EXPECT_GT(f.deplacements, 0);

    OrdreDependancesFigure deja(3);
    deja.construitDe(3, 1);
    deja.ordonne();
    EXPECT_EQ(deja.deplacements, 0);
}

TEST(OrdreDependances, ACycleOrAnObjectBuiltFromItselfStopsTheWalk) {
    OrdreDependancesFigure soi(3);
    soi.construitDe(2, 2);
    base::BilanDependances b = soi.ordonne();
    EXPECT_TRUE(b.autoDependance);
    EXPECT_EQ(b.i, 2);

    // 1 from 2 and 2 from 1: no move orders them; i is the object built from the later j.
    OrdreDependancesFigure cycle(3);
    cycle.construitDe(1, 2);
    cycle.construitDe(2, 1);
    b = cycle.ordonne();
    EXPECT_TRUE(b.mutuelle);
    EXPECT_EQ(b.i, 1);
    EXPECT_EQ(b.j, 2);

    // Past the allowed moves an order that could be had is given up.
    OrdreDependancesFigure long_(4);
    long_.construitDe(1, 4);
    b = long_.ordonne(0);
    EXPECT_TRUE(b.mutuelle);
    EXPECT_EQ(long_.deplacements, 0);
}

}  // namespace
