#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace plat {

bool getCursorPos(Point& p) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QPoint q = QCursor::pos();
    p = {q.x(), q.y()};
    return true;
}

}  // namespace plat
