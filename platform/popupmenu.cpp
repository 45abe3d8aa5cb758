/*
 * Gets a menu choice from the installed responder or from a QMenu run on the spot, then posts it
 * to the owner. Both ways give an id with 0 for no choice, so the posting is the same for either.
 * The call blocks while the QMenu is open.
 */
#include "platform/popupmenu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/cursor.h"
#include "platform/gdiinternal.h"
#include "platform/qtmenu.h"
#include "platform/window.h"

namespace plat {

namespace {

PopupMenuResponder& repondeurMenu() {
    static PopupMenuResponder* r = new PopupMenuResponder;
    return *r;
}

std::uint32_t menuQt(Hmenu menu, std::uint32_t flags, Point point) {
    // A QMenu is a widget: a plain QGuiApplication is not enough.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    std::uint32_t choisi = 0;
    // The callback writes to a local, which is sound because the menu is run and deleted before
    // this function returns.
    QMenu* q = buildQMenu(menu, nullptr, [&choisi](std::uint32_t id) { choisi = id; });
    if (!q) return 0;
    const QSize taille = q->sizeHint();
    QPoint coin(point.x, point.y);
    if (flags & TPM_RIGHTALIGN) coin.rx() -= taille.width();
    if (flags & TPM_BOTTOMALIGN) coin.ry() -= taille.height();
    const QScreen* ecran = QGuiApplication::screenAt(QPoint(point.x, point.y));
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    if (ecran) {
        const QRect r = ecran->availableGeometry();
        // QRect's right() is the last pixel inside, hence the + 1. On a screen 1920 wide, a menu
        // 200 wide asked at 1850 moves to 1720. The max keeps clamp's bounds in order when the
        // menu is wider than the screen: it then starts at the left edge.
        coin.setX(std::clamp(coin.x(), r.left(), std::max(r.left(), r.right() + 1 - taille.width())));
        coin.setY(std::clamp(coin.y(), r.top(), std::max(r.top(), r.bottom() + 1 - taille.height())));
    }
    q->exec(coin);
    detail::releaseMadeApplicationAfterQtStatics();
    delete q;
    return choisi;
}

}  // namespace

PopupMenuResponder setPopupMenuResponder(PopupMenuResponder responder) {
    PopupMenuResponder ancien = std::move(repondeurMenu());
    repondeurMenu() = std::move(responder);
    return ancien;
}

std::uint32_t trackPopupMenu(Hmenu menu, std::uint32_t flags, Point point, Hwnd owner) {
    if (!isMenu(menu)) return 0;
    const std::uint32_t id = repondeurMenu() ? repondeurMenu()({menu, owner, point, flags}) : menuQt(menu, flags, point);
    if (id != 0) post(owner, WM_COMMAND, id, 0);
    return id;
}

bool cursorPosOnScreen(Point& p) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    return getCursorPos(p);
}

}  // namespace plat
