/*
 * Checks that a dialog taken from its parent is hidden, becomes a window of its own and can be
 * owned by the caller.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <memory>

#include "base/fenetres.h"

TEST(Fiches, HiddenAndDetachedFromItsParent) {
    // QApplication keeps a reference to argc, so it must outlive app.
    int argc = 1;
    char nom[] = "test";
    char* argv[] = {nom, nullptr};
    QApplication app(argc, argv);
    QWidget hote;
    auto* fiche = new QDialog(&hote);
    fiche->show();
    base::cacheEtDetacheFiche(fiche);
    std::unique_ptr<QDialog> libre(fiche);  // no parent owns it any more
    EXPECT_FALSE(fiche->isVisible());
    EXPECT_EQ(fiche->parentWidget(), nullptr);
    EXPECT_TRUE(fiche->isWindow());
    base::cacheEtDetacheFiche(fiche);  // already free: only hidden
    base::cacheEtDetacheFiche(nullptr);
    EXPECT_EQ(fiche->parentWidget(), nullptr);
}
