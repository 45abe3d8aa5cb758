// The rows both libraries write for what reading a code's arguments checks and adds, and the
// numbered entries of a request.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "base/erreurs.h"
#include "base/lignesarguments.h"
#include "base/rangs.h"

namespace {

using ComplementEssai = void (*)(int);
void complementEssai(int) {}

// A row of two checks, as the plane's, and one of three, as the space's.
template <std::size_t N>
struct SuiteEssai {
    std::uint16_t code = 0;
    std::array<base::TcontroleArgument, N> controles{};
    std::array<base::TreelFixe, 4> reelsFixes{};
    ComplementEssai complement = nullptr;
};
template <std::size_t N>
struct LigneEssai : base::LigneSuite<SuiteEssai<N>, LigneEssai<N>> {
    using base::LigneSuite<SuiteEssai<N>, LigneEssai<N>>::LigneSuite;
};

TEST(LignesArguments, ARowKeepsWhatItsChainGives) {
    using namespace base::controles;
    const SuiteEssai<2> deux = LigneEssai<2>(7).controles(entier(1, 2, 3, 9, 600, 4)).reels({{2, 1.5}, {3, -1}});
    EXPECT_EQ(deux.code, 7);
    EXPECT_EQ(deux.controles[0].genre, base::controleEntierEntre);
    EXPECT_EQ(deux.controles[0].i, 1);
    EXPECT_EQ(deux.controles[0].j, 2);
    EXPECT_EQ(deux.controles[0].max, 9);
    EXPECT_EQ(deux.controles[0].erreur, 600);
    EXPECT_EQ(deux.controles[0].champ, 4);
    EXPECT_EQ(deux.controles[1].genre, 0);  // a check not given checks nothing
    EXPECT_EQ(deux.reelsFixes[1].reel, 3);
    EXPECT_EQ(deux.reelsFixes[1].valeur, -1);
    EXPECT_EQ(deux.reelsFixes[2].reel, 0);
    EXPECT_EQ(deux.complement, nullptr);

    const SuiteEssai<3> trois = LigneEssai<3>(8)
                                    .complement(complementEssai)
                                    .controles(nonNul(1, 1, 601, 1), entre(2, 2, 0, 1, 602, 2), distincts(1, 2, 603, 3));
    EXPECT_EQ(trois.complement, &complementEssai);  // later links keep what earlier ones set
    EXPECT_EQ(trois.controles[0].genre, base::controleNonNul);
    EXPECT_EQ(trois.controles[1].genre, base::controleEntre);
    EXPECT_EQ(trois.controles[2].genre, base::controleDistincts);
    EXPECT_EQ(trois.controles[2].erreur, 603);
}

TEST(Rangs, EntriesCountFromOneAndNoFurtherThanTheTable) {
    std::array<int, 3> t{10, 20, 30};
    EXPECT_EQ(base::entreeDeRang(t, 1, "t"), 10);
    base::entreeDeRang(t, 3, "t") = 5;
    EXPECT_EQ(t[2], 5);
    EXPECT_THROW(base::entreeDeRang(t, 0, "t"), base::ErreurIntervalle);
    EXPECT_THROW(base::entreeDeRang(t, 4, "t"), base::ErreurIntervalle);
}

}  // namespace
