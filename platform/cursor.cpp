#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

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
    curseurVR,
    curseurPlume,
    curseurPlumeVide,
    curseurMainTournante,
    curseurMainPlateTournante,
    curseurKR,
    curseurDernier = curseurKR,
};

HCursor curseurCourant = 0;

bool avecApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

bool plateformeWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

Qt::CursorShape formeCurseur(HCursor c) {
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

// A hand turning the view: a round arrow about the pointer's spot, drawn as a circle seen
// from the front, or flattened when the view turns in its own plane.
QCursor curseurTournant(bool plat) {
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        const QRectF tour = plat ? QRectF(3, 9, 26, 14) : QRectF(4, 4, 24, 24);
        p.drawArc(tour, 30 * 16, 300 * 16);
        // The arrow's head at the end of the turn.
        const QPointF bout = plat ? QPointF(27, 12) : QPointF(26.4, 10);
        const QPointF tete[] = {bout, bout + QPointF(-6, -2), bout + QPointF(0, 6)};
        p.setBrush(Qt::black);
        p.drawPolygon(tete, 3);
        p.drawEllipse(QPointF(16, 16), 2, 2);
    }
    return QCursor(image, 16, 16);
}

// The suite's own shapes, drawn here: a cross for the figures, a pen for writing (with a ring
// at its point when nothing is written yet), the turning hands.
QCursor curseurQt(HCursor c) {
    if (c == curseurMainTournante || c == curseurMainPlateTournante)
        return curseurTournant(c == curseurMainPlateTournante);
    if (c != curseurVR && c != curseurKR && c != curseurPlume && c != curseurPlumeVide)
        return QCursor(formeCurseur(c));
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 1));
        if (c == curseurVR) {
            p.drawLine(16, 4, 16, 28);
            p.drawLine(4, 16, 28, 16);
            p.drawEllipse(12, 12, 8, 8);
            return QCursor(image, 16, 16);
        }
        if (c == curseurKR) {
            // The cross of the figures with a small cube seen from a corner about its centre.
            p.drawLine(16, 2, 16, 10);
            p.drawLine(16, 22, 16, 30);
            p.drawLine(2, 16, 10, 16);
            p.drawLine(22, 16, 30, 16);
            p.drawRect(11, 13, 8, 8);
            p.drawLine(11, 13, 14, 10);
            p.drawLine(19, 13, 22, 10);
            p.drawLine(19, 21, 22, 18);
            p.drawLine(14, 10, 22, 10);
            p.drawLine(22, 10, 22, 18);
            return QCursor(image, 16, 16);
        }
        p.setBrush(Qt::black);
        const QPointF plume[] = {{2, 30}, {6, 20}, {24, 2}, {30, 8}, {12, 26}};
        p.drawPolygon(plume, 5);
        if (c == curseurPlumeVide) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(0, 24, 7, 7);
        }
    }
    return QCursor(image, 2, 30);
}

// The shape is shown over every widget of the application while it is set, as the system's
// cursor is; the arrow takes the override away.
void montre(HCursor c) {
    if (!avecApplication()) return;
    const bool fleche = c == 0 || c == curseurFleche;
    if (fleche) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(curseurQt(c));
    } else {
        QGuiApplication::setOverrideCursor(curseurQt(c));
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
    if (name == "mainTournante") return curseurMainTournante;
    if (name == "mainPlateTournante") return curseurMainPlateTournante;
    if (name == "VR") return curseurVR;
    if (name == "KR") return curseurKR;
    if (name == "QUILLMARK") return curseurPlume;
    if (name == "QUILLMARK0") return curseurPlumeVide;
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
