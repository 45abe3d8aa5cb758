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
        EXPECT_EQ(p.x, 7);
    }
    vktest::ApplicationQt<QGuiApplication> application;
    ASSERT_TRUE(getCursorPos(p));
    const QPoint q = QCursor::pos();
    EXPECT_EQ(p.x, q.x());
    EXPECT_EQ(p.y, q.y());
}
