#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/retenues.h"

namespace {

// A table and the number of times it had to compute; the results differ from one argument to
// the next (checked where a test counts on it).
template <std::size_t N>
struct RetenuesComptees {
    base::ResultatsRetenus<N, double> table;
    int calculs = 0;
    double demande(const std::array<double, N>& a) {
        return table.retrouve(a, [&] {
            ++calculs;
            double r = 0;
            for (double x : a) r = r * 1000 + static_cast<double>(std::bit_cast<std::uint64_t>(x) % 997);
            return r;
        });
    }
};

}  // namespace

TEST(ResultatsRetenus, AskedAgainGivesTheResultWithoutComputingAndOtherArgumentsCompute) {
    RetenuesComptees<1> t;
    const double a = t.demande({0.5});
    EXPECT_EQ(t.calculs, 1);
    EXPECT_EQ(t.demande({0.5}), a);
    EXPECT_EQ(t.calculs, 1);
    t.demande({0.25});
    EXPECT_EQ(t.calculs, 2);

    RetenuesComptees<2> d;  // both arguments count, in their order
    d.demande({3, 4});
    d.demande({3, 4});
    EXPECT_EQ(d.calculs, 1);
    for (const auto& autre : {std::array<double, 2>{4, 3}, {3, 5}, {2, 4}}) d.demande(autre);
    EXPECT_EQ(d.calculs, 4);
}

// An empty table finds nothing, whatever the bits asked for: zero and the smallest bits included.
TEST(ResultatsRetenus, AnEmptyTableComputesEveryKey) {
    const double plusPetit = std::bit_cast<double>(std::uint64_t{1});
    RetenuesComptees<1> t;
    for (double a : {0.0, plusPetit, -0.0}) t.demande({a});
    EXPECT_EQ(t.calculs, 3);
    RetenuesComptees<2> d;
    for (const auto& a : {std::array<double, 2>{0.0, 0.0}, {plusPetit, 0.0}, {0.0, plusPetit}}) d.demande(a);
    EXPECT_EQ(d.calculs, 3);
}

// Keys are bits: 0.0 and -0.0 are two keys, a NaN finds its own result and not another NaN's.
TEST(ResultatsRetenus, KeysAreComparedByTheirBits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double autreNan = std::bit_cast<double>(std::bit_cast<std::uint64_t>(nan) | 1);
    RetenuesComptees<1> t;
    for (double a : {0.0, -0.0, nan, autreNan}) t.demande({a});
    EXPECT_EQ(t.calculs, 4);
    for (double a : {0.0, -0.0, nan, autreNan}) t.demande({a});
    EXPECT_EQ(t.calculs, 4);
    EXPECT_NE(t.demande({0.0}), t.demande({-0.0}));
    EXPECT_NE(t.demande({nan}), t.demande({autreNan}));
}

namespace {

// Two keys meeting in one slot: the later replaces the former, and neither is ever given the
// other's result. With two arguments, keys alike in either one of them.
template <std::size_t N>
void retenuesCollision(std::array<double, N> a, std::size_t varie) {
    using Table = base::ResultatsRetenus<N, double>;
    const auto cles = [](const std::array<double, N>& x) {
        typename Table::Cles c;
        for (std::size_t i = 0; i < N; ++i) c[i] = std::bit_cast<std::uint64_t>(x[i]);
        return c;
    };
    std::array<double, N> b = a;
    do b[varie] = std::nextafter(b[varie], 1e300);
    while (Table::emplacement(cles(b)) != Table::emplacement(cles(a)));
    RetenuesComptees<N> t;
    const double ra = t.demande(a), rb = t.demande(b);
    ASSERT_NE(ra, rb);
    for (int fois = 0; fois < 3; ++fois) {
        EXPECT_EQ(t.demande(a), ra) << varie;
        EXPECT_EQ(t.demande(b), rb) << varie;
    }
    EXPECT_EQ(t.calculs, 8) << varie;
}

}  // namespace

TEST(ResultatsRetenus, TwoKeysInOneSlotReplaceEachOther) {
    retenuesCollision<1>({1.5}, 0);
    retenuesCollision<2>({3, 4}, 0);
    retenuesCollision<2>({3, 4}, 1);
}
