#include <gtest/gtest.h>

#include "base/fenetremere.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace {

// Two mother windows, as the two libraries have, driven by the manual clock.
class MeresBase : public ::testing::Test {
protected:
    MeresBase() { plat::useManualClock(true); }
    ~MeresBase() override {
        a.detruit();
        b.detruit();
        plat::removeMessages(0, 0, 0);
        plat::useManualClock(false);
    }
    base::FenetreMere a, b;
    static inline int recusA = 0;
    static inline int recusB = 0;
};

TEST_F(MeresBase, EachWindowHasItsOwnHandlers) {
    recusA = recusB = 0;
    a.cree();
    b.cree();
    const plat::Hwnd h = a.handle();
    a.cree();  // already there
    EXPECT_EQ(a.handle(), h);
    EXPECT_NE(a.handle(), b.handle());
    a.installeGestionnaire(2079, [](plat::WParam, plat::LParam l) -> plat::LResult { return recusA += int(l); });
    b.installeGestionnaire(2079, [](plat::WParam, plat::LParam) -> plat::LResult { return ++recusB; });
    EXPECT_EQ(plat::send(a.handle(), 2079, 0, 5), 5);
    EXPECT_EQ(recusB, 0);
    EXPECT_EQ(plat::send(b.handle(), 2079, 0, 5), 1);
    EXPECT_EQ(plat::send(a.handle(), 2082, 0, 0), 0);  // no handler
    // Removing gives the former handler back.
    EXPECT_NE(a.installeGestionnaire(2079, nullptr), nullptr);
    EXPECT_EQ(plat::send(a.handle(), 2079, 0, 5), 0);
    EXPECT_EQ(recusA, 5);
}

TEST_F(MeresBase, TimersTakeOneSlotEachAHundredAtMostPerWindowAllKilledWithIt) {
    a.cree();
    b.cree();
    EXPECT_TRUE(a.demarreMinuterie(65537, 100));
    EXPECT_TRUE(a.demarreMinuterie(65537, 100));  // re-armed in its own slot
    EXPECT_EQ(a.nombreMinuteriesEnCours(), 1u);
    EXPECT_FALSE(a.demarreMinuterie(0, 100));
    for (std::uint32_t id = 2; id <= base::nombreMinuteriesMere; ++id) ASSERT_TRUE(a.demarreMinuterie(id * 65536 + 1, 100));
    // A full table refuses rather than lose a timer it could never stop; the other window's
    // table is its own.
    EXPECT_FALSE(a.demarreMinuterie(7, 100));
    EXPECT_FALSE(plat::timerExists(a.handle(), 7));
    EXPECT_TRUE(b.demarreMinuterie(7, 100));
    EXPECT_EQ(b.nombreMinuteriesEnCours(), 1u);
    a.arreteMinuterie(2 * 65536 + 1);
    EXPECT_FALSE(a.minuterieEnCours(2 * 65536 + 1));
    EXPECT_FALSE(plat::timerExists(a.handle(), 2 * 65536 + 1));
    EXPECT_TRUE(a.demarreMinuterie(7, 100));
    a.arreteMinuterie(12345);  // not running: nothing
    EXPECT_EQ(a.nombreMinuteriesEnCours(), base::nombreMinuteriesMere);
    const plat::Hwnd h = a.handle();
    a.detruit();
    EXPECT_EQ(a.nombreMinuteriesEnCours(), 0u);
    EXPECT_FALSE(plat::timerExists(h, 65537));
    EXPECT_FALSE(a.demarreMinuterie(65537, 100));  // no window
    EXPECT_TRUE(b.minuterieEnCours(7));
    b.arreteToutesMinuteries();
    EXPECT_FALSE(plat::timerExists(b.handle(), 7));
    EXPECT_EQ(b.nombreMinuteriesEnCours(), 0u);
}

}  // namespace
