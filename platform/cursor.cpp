#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace plat {

namespace {

// Handles are the shape's number plus one, so that 0 stays "none".
enum : HCursor {
    curseurFleche = 1,
    curseurAttente,
    curseurDemarrage,
    curseurInterdit,
    curseurNordSud,
    curseurOuestEst,
    curseurMain,
    curseurMainPincee,
    curseurDernier = curseurMainPincee,
};

HCursor curseurCourant = 0;

bool avecApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

bool plateformeWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

Qt::CursorShape forme(HCursor c) {
    switch (c) {
    case curseurAttente: return Qt::WaitCursor;
    case curseurDemarrage: return Qt::BusyCursor;
    case curseurInterdit: return Qt::ForbiddenCursor;
    case curseurNordSud: return Qt::SizeVerCursor;
    case curseurOuestEst: return Qt::SizeHorCursor;
    case curseurMain: return Qt::OpenHandCursor;
    case curseurMainPincee: return Qt::ClosedHandCursor;
    default: return Qt::ArrowCursor;
    }
}

// The shape is shown over every widget of the application while it is set, as the system's
// cursor is; the arrow takes the override away.
void montre(HCursor c) {
    if (!avecApplication()) return;
    const bool fleche = c == 0 || c == curseurFleche;
    if (fleche) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(QCursor(forme(c)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(forme(c)));
    }
}

}  // namespace

bool getCursorPos(Point& p) {
    if (!avecApplication()) return false;
    const QPoint q = QCursor::pos();
    p = {q.x(), q.y()};
    return true;
}

bool cursorPositionKnown() {
    if (!avecApplication()) return false;
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal") && !plateformeWayland();
}

void setCursorPos(Point p) {
    // Where nobody's pointer is there (offscreen) or the desktop forbids it (Wayland).
    if (!cursorPositionKnown()) return;
    QCursor::setPos(p.x, p.y);
}

HCursor loadCursor(SystemCursor cursor) {
    switch (cursor) {
    case SystemCursor::Arrow: return curseurFleche;
    case SystemCursor::Wait: return curseurAttente;
    case SystemCursor::AppStarting: return curseurDemarrage;
    case SystemCursor::No: return curseurInterdit;
    case SystemCursor::SizeNS: return curseurNordSud;
    case SystemCursor::SizeWE: return curseurOuestEst;
    }
    return 0;
}

HCursor loadCursor(std::string_view name) {
    if (name == "main") return curseurMain;
    if (name == "mainPincee") return curseurMainPincee;
    return 0;
}

HCursor setCursor(HCursor cursor) {
    if (cursor > curseurDernier) cursor = 0;
    const HCursor ancien = curseurCourant;
    curseurCourant = cursor;
    montre(cursor);
    return ancien;
}

HCursor getCursor() { return curseurCourant; }

}  // namespace plat
