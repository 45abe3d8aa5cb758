/*
 * Drives the layer's message queue through small windows whose handlers record or answer what
 * reaches them. A sent message runs its handler at once, while a posted one and a timer's tick
 * wait in one queue until a pump hands them out. The tests of the Messages fixture run under a
 * manual clock, so ticks fall due only when advanceClock or pauseMs moves time, and a pump must
 * follow before a handler sees them. Focus, activation and destruction are checked through the
 * handles that remain afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/timer.h"
#include "platform/window.h"

using namespace plat;

namespace {

// A window that records what it handles.
struct Journal {
    // Pairs of message and first parameter, in the order handled. Declared before the window, so
    // it is still alive for whatever the handler records while the window is being destroyed.
    std::vector<std::pair<std::uint32_t, WParam>> recus;
    // The handler holds this, so a Journal must stay where it was built: a copy or a move would
    // leave it writing into the old object.
    FunctionWindow fenetre{[this](Hwnd, std::uint32_t m, WParam w, LParam) -> LResult {
        recus.push_back({m, w});
        return static_cast<LResult>(m + w);
    }};
    Hwnd h() const { return fenetre.handle(); }
};

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is stopped before the queue is drained, so each test starts with an empty
        // queue and no real time running.
        useManualClock(true);
        pumpUntilIdle();
    }
    void TearDown() override {
        // The windows of the test body are already destroyed here, since its locals end before
        // TearDown.
        pumpUntilIdle();
        useManualClock(false);
    }
};

}  // namespace

TEST_F(Messages, SendIsHandledBeforeItReturnsAndMayNest) {
    std::vector<int> ordre;
    FunctionWindow b([&](Hwnd, std::uint32_t m, WParam, LParam) -> LResult {
        ordre.push_back(2);
        return 7;
    });
    FunctionWindow a([&](Hwnd, std::uint32_t m, WParam, LParam) -> LResult {
        if (m != WM_USER) return 0;
        ordre.push_back(1);
        // b's handler runs to its end inside a's, so 2 lands between 1 and 3, and its 7 doubled
        // gives the 14 expected below.
        const LResult r = send(b.handle(), WM_USER + 1);
        ordre.push_back(3);
        return r * 2;
    });
    EXPECT_EQ(send(a.handle(), WM_USER), 14);
    EXPECT_EQ(ordre, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(send(0, WM_USER), 0);
}

TEST_F(Messages, PostedMessagesWaitForThePumpAndComeInOrder) {
    Journal j;
    EXPECT_TRUE(post(j.h(), WM_USER, 1));
    EXPECT_TRUE(post(j.h(), WM_USER, 2));
    EXPECT_TRUE(post(j.h(), WM_USER, 3));
    EXPECT_TRUE(j.recus.empty());
    EXPECT_EQ(pumpUntilIdle(), 3u);
    ASSERT_EQ(j.recus.size(), 3u);
    EXPECT_EQ(j.recus[0].second, 1u);
    EXPECT_EQ(j.recus[2].second, 3u);
    // A handle that names no window is refused with false, and nothing is queued.
    EXPECT_FALSE(post(12345, WM_USER));
}

TEST_F(Messages, PumpMessagesLeavesWhatHandlersPostForTheNextRound) {
    int vus = 0;
    FunctionWindow w([&](Hwnd h, std::uint32_t m, WParam, LParam) -> LResult {
        // The first and second handling each post one more message and the third posts none, so
        // the chain ends at 3.
        if (m == WM_USER && ++vus < 3) post(h, WM_USER);
        return 0;
    });
    post(w.handle(), WM_USER);
    // One round handles only what was queued when it began: the message posted by the handler is
    // still waiting afterwards.
    EXPECT_EQ(pumpMessages(), 1u);
    EXPECT_EQ(queuedMessageCount(), 1u);
    pumpUntilIdle();
    EXPECT_EQ(vus, 3);
}

TEST_F(Messages, RemovalByWindowAndRange) {
    Journal a, b;
    post(a.h(), WM_MOUSEMOVE);
    post(a.h(), WM_KEYDOWN);
    post(b.h(), WM_MOUSEMOVE);
    post(a.h(), WM_LBUTTONDOWN);
    post(a.h(), WM_USER);

    // The last argument, false, leaves the message found in the queue, hence the 5 still counted.
    auto m = peekMessage(a.h(), WM_MOUSEFIRST, WM_MOUSELAST, false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->message, static_cast<std::uint32_t>(WM_MOUSEMOVE));
    EXPECT_EQ(queuedMessageCount(), 5u);

    // The move and the button press of a fall in the mouse range; its key, its WM_USER and the
    // move of b stay, 5 - 2 = 3.
    EXPECT_EQ(removeMessages(a.h(), WM_MOUSEFIRST, WM_MOUSELAST), 2u);
    EXPECT_EQ(queuedMessageCount(), 3u);
    pumpUntilIdle();
    ASSERT_EQ(a.recus.size(), 2u);
    EXPECT_EQ(a.recus[0].first, static_cast<std::uint32_t>(WM_KEYDOWN));
    EXPECT_EQ(a.recus[1].first, static_cast<std::uint32_t>(WM_USER));
    ASSERT_EQ(b.recus.size(), 1u);
}

TEST_F(Messages, RemovalByFirstParameterKeepsOtherKeysAndTimers) {
    Journal a, b;
    post(a.h(), WM_KEYDOWN, 37);
    post(a.h(), WM_KEYDOWN, 13);
    post(a.h(), WM_KEYDOWN, 37);
    post(a.h(), WM_TIMER, 9);
    post(a.h(), WM_TIMER, 10);
    post(b.h(), WM_KEYDOWN, 37);
    EXPECT_EQ(removeMessagesWithParam(a.h(), WM_KEYDOWN, 37), 2u);
    // A tick carries its timer's id as first parameter, so one timer's ticks can be dropped while
    // those of timer 10 stay.
    EXPECT_EQ(removeMessagesWithParam(a.h(), WM_TIMER, 9), 1u);
    pumpUntilIdle();
    EXPECT_EQ(a.recus, (std::vector<std::pair<std::uint32_t, WParam>>{{WM_KEYDOWN, 13}, {WM_TIMER, 10}}));
    EXPECT_EQ(b.recus.size(), 1u);
}

TEST_F(Messages, DestroyedWindowLosesItsHandleMessagesAndTimers) {
    auto j = std::make_unique<Journal>();
    const Hwnd h = j->h();
    post(h, WM_USER);
    setTimer(h, 5, 10);
    // WM_DESTROY reaches the handler during the call, without a pump, and the posted WM_USER is
    // dropped unhandled.
    j->fenetre.destroy();
    EXPECT_EQ(j->recus.back().first, static_cast<std::uint32_t>(WM_DESTROY));
    EXPECT_FALSE(isWindow(h));
    EXPECT_EQ(queuedMessageCount(), 0u);
    EXPECT_FALSE(timerExists(h, 5));
    j.reset();
    // Ten periods go by after the Journal is freed: a timer left behind would queue ticks for a
    // handler that no longer exists.
    advanceClock(100);
    EXPECT_EQ(pumpUntilIdle(), 0u);
}

TEST_F(Messages, TimerTicksCoalesceAndStopWhenKilled) {
    Journal j;
    const std::uint32_t id = 0xFFFFFFF0u;  // any 32-bit id
    ASSERT_TRUE(setTimer(j.h(), id, 100));
    advanceClock(99);
    EXPECT_EQ(queuedMessageCount(), 0u);
    advanceClock(1);
    EXPECT_EQ(queuedMessageCount(), 1u);
    advanceClock(1000);  // ten more ticks fall due while one is waiting
    EXPECT_EQ(queuedMessageCount(), 1u);
    pumpUntilIdle();
    ASSERT_EQ(j.recus.size(), 1u);
    EXPECT_EQ(j.recus[0].first, static_cast<std::uint32_t>(WM_TIMER));
    EXPECT_EQ(j.recus[0].second, id);

    // Once the waiting tick has been handled, the next period queues a new one.
    advanceClock(100);
    EXPECT_EQ(queuedMessageCount(), 1u);
    EXPECT_TRUE(killTimer(j.h(), id));
    EXPECT_EQ(queuedMessageCount(), 0u);  // the waiting tick goes too
    advanceClock(1000);
    EXPECT_EQ(queuedMessageCount(), 0u);
    EXPECT_FALSE(killTimer(j.h(), id));
}

TEST_F(Messages, APauseUnderTheManualClockAdvancesItAndHandlesNothing) {
    Journal j;
    setTimer(j.h(), 3, 100);
    const std::uint32_t debut = tickCount();
    // Ticks fall due at 100 and 200, and the second joins the one already waiting.
    pauseMs(250);
    EXPECT_EQ(tickCount() - debut, 250u);
    // The ticks that fell due wait in the queue, one per timer: the pause handled nothing.
    EXPECT_TRUE(j.recus.empty());
    EXPECT_EQ(queuedMessageCount(), 1u);
    pauseMs(0);
    EXPECT_EQ(tickCount() - debut, 250u);
}

TEST(Pause, ARealPauseLastsAtLeastItsLength) {
    // Outside the fixture, so the real clock is asked for here. Only the lower bound is checked,
    // since the system may wake the thread late.
    useManualClock(false);
    const auto debut = std::chrono::steady_clock::now();
    pauseMs(20);
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(20));
}

TEST_F(Messages, TwoTimersOfOneWindowTickSeparately) {
    Journal j;
    setTimer(j.h(), 1, 30);
    setTimer(j.h(), 2, 50);
    advanceClock(60);  // 1 at 30, 2 at 50; 1 at 60 joins its waiting tick
    pumpUntilIdle();
    ASSERT_EQ(j.recus.size(), 2u);
    EXPECT_EQ(j.recus[0].second, 1u);
    EXPECT_EQ(j.recus[1].second, 2u);
    advanceClock(30);  // 1 at 90
    pumpUntilIdle();
    ASSERT_EQ(j.recus.size(), 3u);
    EXPECT_EQ(j.recus[2].second, 1u);
    EXPECT_FALSE(setTimer(0, 1, 10));
}

TEST_F(Messages, FocusMovesWithKillAndSetFocus) {
    Journal a, b;
    // setFocus returns the previous holder, so the focus is cleared first to make the next answer
    // 0 whatever ran before.
    setFocus(0);
    EXPECT_EQ(setFocus(a.h()), 0u);
    EXPECT_EQ(getFocus(), a.h());
    EXPECT_EQ(setFocus(b.h()), a.h());
    EXPECT_EQ(a.recus.back().first, static_cast<std::uint32_t>(WM_KILLFOCUS));
    EXPECT_EQ(b.recus.back().first, static_cast<std::uint32_t>(WM_SETFOCUS));
    // Destroying the holder leaves the focus nowhere; it does not go back to a.
    b.fenetre.destroy();
    EXPECT_EQ(getFocus(), 0u);
}

TEST_F(Messages, RootWindowIsTheOutermostAncestor) {
    Journal haut;
    FunctionWindow milieu(nullptr, haut.h());
    FunctionWindow bas(nullptr, milieu.handle());
    EXPECT_EQ(rootWindow(bas.handle()), haut.h());
    EXPECT_EQ(rootWindow(milieu.handle()), haut.h());
    // The outermost window has no ancestor and gets 0, not its own handle.
    EXPECT_EQ(rootWindow(haut.h()), 0u);
}

TEST_F(Messages, ActivationAndClientRectangleOfAWindowWithoutWidget) {
    Journal a, b;
    EXPECT_TRUE(activateWindow(a.h()));
    EXPECT_EQ(getActiveWindow(), a.h());
    EXPECT_FALSE(activateWindow(0));
    EXPECT_EQ(getActiveWindow(), a.h());
    EXPECT_TRUE(activateWindow(b.h()));
    EXPECT_EQ(getActiveWindow(), b.h());
    b.fenetre.destroy();
    EXPECT_EQ(getActiveWindow(), 0u);

    // Filled with other values first, so that the 0 read back shows the call wrote it.
    Rect r{1, 2, 3, 4};
    EXPECT_TRUE(getClientRect(a.h(), r));
    EXPECT_EQ(r.right, 0);
    a.fenetre.setClientSize(491, 263);
    ASSERT_TRUE(getClientRect(a.h(), r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 491);
    EXPECT_EQ(r.bottom, 263);
    // A refused call leaves the caller's rectangle as it was.
    Rect inchange{5, 6, 7, 8};
    EXPECT_FALSE(getClientRect(0, inchange));
    EXPECT_EQ(inchange.right, 7);
}
