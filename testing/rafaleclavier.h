#pragma once
// Keys typed faster than a figure handles them, on its window's client as the keyboard gives
// them: the figures of both libraries are checked through this.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/window.h"

namespace vktest {

// N typed on the client with or without Shift, each key pressed and released with every key
// waiting before the figure handles the first: Shift+N shows or hides the names, a plain n does
// not; an n typed behind Shift+N (whose key-down the figure coalesces) leaves Shift+N as typed.
inline void majNEnRafale(QWidget* client, const std::function<bool()>& nomsAffiches) {
    ASSERT_NE(client, nullptr);
    const struct {
        const char* nom;
        std::vector<Qt::KeyboardModifiers> frappes;  // of N, in turn
        bool bascule;
    } cas[] = {
        {"Shift+N", {Qt::ShiftModifier}, true},
        {"n", {Qt::NoModifier}, false},
        {"Shift+N, then n", {Qt::ShiftModifier, Qt::NoModifier}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        plat::pumpUntilIdle();
        const bool avant = nomsAffiches();
        // QTest presses Shift before N and releases it after.
        for (const Qt::KeyboardModifiers m : c.frappes) {
            QTest::keyPress(client, Qt::Key_N, m);
            QTest::keyRelease(client, Qt::Key_N, m);
        }
        plat::pumpUntilIdle();
        EXPECT_EQ(nomsAffiches() != avant, c.bascule);
    }
}

}  // namespace vktest
