/*
 * Checks that a dialog taken from its parent ends hidden, parentless and still a window, and stays
 * so when detached again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <memory>

#include "platform/widgets.h"
#include "testing/applicationqt.h"

TEST(Widgets, HiddenAndDetachedFromItsParent) {
    vktest::ApplicationQt<QApplication> application;
    QWidget hote;
    auto* fiche = new QDialog(&hote);
    fiche->show();
    plat::hideAndDetach(fiche);
    // Declared last, so the dialog is deleted before the host and the application, which Qt
    // widgets must not outlive.
    std::unique_ptr<QDialog> libre(fiche);  // no parent owns it any more
    EXPECT_FALSE(fiche->isVisible());
    EXPECT_EQ(fiche->parentWidget(), nullptr);
    EXPECT_TRUE(fiche->isWindow());
    plat::hideAndDetach(fiche);  // already free: only hidden
    plat::hideAndDetach(nullptr);
    EXPECT_EQ(fiche->parentWidget(), nullptr);
}
