/*
 * Checks the pointer's position and the cursor's shape against what Qt reports. Shapes go by
 * handle: loadCursor gives one, setCursor makes it current and returns the former, and Qt's
 * override cursor tells what is displayed, the arrow being the absence of an override. Each test
 * makes its own application in its body, so what holds without one can be checked first.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "platform/cursor.h"
#include "testing/applicationqt.h"

using namespace plat;

TEST(Cursor, PositionOnlyWithAnApplication) {
    Point p{7, 8};
    if (!QCoreApplication::instance()) {
        EXPECT_FALSE(getCursorPos(p));
        // A failed call leaves the point as it was.
        EXPECT_EQ(p.x, 7);
    }
    vktest::ApplicationQt<QGuiApplication> application;
    ASSERT_TRUE(getCursorPos(p));
    const QPoint q = QCursor::pos();
    EXPECT_EQ(p.x, q.x());
    EXPECT_EQ(p.y, q.y());
}

TEST(Cursor, PositionIsNotKnownOffscreenAndPuttingItThereIsHarmless) {
    if (!QCoreApplication::instance()) { EXPECT_FALSE(cursorPositionKnown()); }
    vktest::ApplicationQt<QGuiApplication> application;
    // The suite's tests run on the offscreen platform, where the pointer is nobody's.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) { EXPECT_FALSE(cursorPositionKnown()); }
    Point p{};
    setCursorPos({40, 50});
    // Only an answer is asked for, not the point 40, 50: a platform without a pointer of its own
    // need not move one.
    EXPECT_TRUE(getCursorPos(p));
}

TEST(Cursor, ShapesByHandleGiveBackTheFormerOne) {
    vktest::ApplicationQt<QGuiApplication> application;
    const HCursor attente = loadCursor(SystemCursor::Wait);
    const HCursor main = loadCursor("main"), pincee = loadCursor("mainPincee");
    EXPECT_NE(attente, 0u);
    EXPECT_NE(main, pincee);
    EXPECT_EQ(loadCursor("inconnu"), 0u);
    for (SystemCursor c : {SystemCursor::Arrow, SystemCursor::AppStarting, SystemCursor::No, SystemCursor::SizeNS,
                           SystemCursor::SizeWE})
        EXPECT_NE(loadCursor(c), 0u);

    const HCursor avant = setCursor(attente);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Each call returns the handle it replaces: attente here, pincee at the next change.
    EXPECT_EQ(setCursor(pincee), attente);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    EXPECT_EQ(getCursor(), pincee);
    // Back to the arrow: no shape is forced on the application any more.
    EXPECT_EQ(setCursor(avant), pincee);
    setCursor(loadCursor(SystemCursor::Arrow));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // An unknown handle shows the arrow.
    setCursor(12345);
    // The unknown number is not kept: the current cursor reads 0, not 12345.
    EXPECT_EQ(getCursor(), 0u);
}

TEST(Cursor, TurningHandsAreTheSuitesOwnPictures) {
    vktest::ApplicationQt<QGuiApplication> application;
    const HCursor tournante = loadCursor("mainTournante"), plate = loadCursor("mainPlateTournante");
    ASSERT_NE(tournante, 0u);
    ASSERT_NE(plate, 0u);
    EXPECT_NE(tournante, plate);
    EXPECT_NE(tournante, loadCursor("main"));
    for (HCursor c : {tournante, plate}) {
        setCursor(c);
        EXPECT_EQ(getCursor(), c);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
        // The shape alone does not prove that there is a picture behind it, so the pixmap is
        // checked too.
        EXPECT_FALSE(QGuiApplication::overrideCursor()->pixmap().isNull());
    }
    setCursor(loadCursor(SystemCursor::Arrow));
}
