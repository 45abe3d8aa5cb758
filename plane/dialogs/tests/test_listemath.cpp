// The math-row list: rows as high as their text, selection kept by row, keys and double click
// handed to the owner, and the painting of plain and selected rows.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "plane/dialogs/listemath.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/polices.h"
#include "platform/keys.h"

using namespace vr;

namespace {

struct ListeMathTest : ::testing::Test {
    void SetUp() override {
        initialisePolices();
        initialiseDessinTexteMath();
    }
};

TEST_F(ListeMathTest, RowsTakeTheHeightOfTheirTextAndKeepTheirNumber) {
    ListeMath liste;
    TItemChaineMath fraction;
    creeItemChaineMath(fraction, "\\x/2\\");
    const int a = liste.ajoute("A", 7);
    const int b = liste.ajoute(fraction, 9);
    ASSERT_EQ(liste.nombre(), 2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(liste.donnee(1), 9);
    // A fraction stands higher than a plain line, and its row is as high as the fraction.
    EXPECT_GT(ListeMath::hauteurLigne(liste.ligne(1)), ListeMath::hauteurLigne(liste.ligne(0)));
    liste.resize(200, 200);
    liste.show();
    EXPECT_EQ(liste.visualItemRect(liste.item(1)).height(), ListeMath::hauteurLigne(liste.ligne(1)));
    liste.vide();
    EXPECT_EQ(liste.nombre(), 0);
    EXPECT_EQ(liste.count(), 0);
}

TEST_F(ListeMathTest, MultipleOrSingleSelection) {
    ListeMath liste;
    for (const char* t : {"A", "B", "C"}) liste.ajoute(t);
    liste.choisit(0, true);
    liste.choisit(2, true);
    EXPECT_EQ(liste.choisies(), (std::vector<int>{0, 2}));
    liste.choisit(0, false);
    EXPECT_EQ(liste.choisies(), (std::vector<int>{2}));
    liste.choixMultiple(false);
    liste.clearSelection();
    liste.choisit(0, true);
    liste.choisit(1, true);
    EXPECT_EQ(liste.choisies(), (std::vector<int>{1}));
    liste.choisit(7, true);  // no such row: nothing
    EXPECT_EQ(liste.choisies(), (std::vector<int>{1}));
}

TEST_F(ListeMathTest, KeysAndDoubleClickGoToTheOwner) {
    ListeMath liste;
    liste.ajoute("A");
    liste.ajoute("B");
    liste.resize(200, 100);
    liste.show();
    std::vector<std::uint32_t> touches;
    liste.toucheBas = [&](std::uint32_t vk) {
        touches.push_back(vk);
        return vk == plat::VK_ESCAPE;
    };
    int doubles = 0;
    liste.doubleClic = [&] { ++doubles; };
    liste.choisit(0, true);
    liste.setCurrentRow(0);
    QTest::keyClick(&liste, Qt::Key_Escape);
    QTest::keyClick(&liste, Qt::Key_Down);  // not taken: the list moves on
    EXPECT_EQ(touches, (std::vector<std::uint32_t>{plat::VK_ESCAPE, plat::VK_DOWN}));
    EXPECT_EQ(liste.currentRow(), 1);
    const QPoint b = liste.visualItemRect(liste.item(1)).center();
    QTest::mouseDClick(liste.viewport(), Qt::LeftButton, {}, b);
    EXPECT_EQ(doubles, 1);
    // Below the last row, no row is double-clicked.
    QTest::mouseDClick(liste.viewport(), Qt::LeftButton, {}, QPoint(5, 95));
    EXPECT_EQ(doubles, 1);
}

TEST_F(ListeMathTest, SelectedRowsShowUnlessReadOnly) {
    ListeMath liste;
    liste.ajoute("MMMM");
    liste.ajoute("MMMM");
    liste.resize(200, 100);
    liste.choisit(1, true);
    const auto compte = [&](int ligne, QColor c) {
        const QImage image = liste.viewport()->grab().toImage();
        const QRect r = liste.visualItemRect(liste.item(ligne));
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += image.pixelColor(x, y) == c;
        return n;
    };
    const QColor marque = liste.palette().color(QPalette::Active, QPalette::Highlight);
    // Row 0: white ground, blue text from 10 pixels in; row 1: the highlight.
    EXPECT_GT(compte(0, Qt::white), 0);
    EXPECT_GT(compte(0, QColor(0, 0, 255)), 0);
    EXPECT_EQ(compte(0, marque), 0);
    EXPECT_GT(compte(1, marque), compte(1, Qt::white));
    EXPECT_EQ(compte(1, QColor(0, 0, 255)), 0);
    liste.lectureSeule(true);
    EXPECT_EQ(compte(1, marque), 0);
    EXPECT_GT(compte(1, QColor(0, 0, 255)), 0);
    // Nothing is drawn left of the margin but the ground.
    const QImage image = liste.viewport()->grab().toImage();
    const QRect r = liste.visualItemRect(liste.item(0));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x < r.left() + ListeMath::marge; ++x) ASSERT_EQ(image.pixelColor(x, y), Qt::white);
}

}  // namespace
