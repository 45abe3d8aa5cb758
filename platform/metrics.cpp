/*
 * Answers layout questions about caption size, screen resolution and system colours. Each function
 * that consults Qt first checks that the application object is a QGuiApplication, and otherwise
 * returns fixed values, so callers get an answer in console programs too.
 */
#include "platform/metrics.h"

#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "platform/qtext.h"

namespace plat {

namespace {

constexpr std::int32_t hauteurLegende = 19;
constexpr std::int32_t hauteurCurseurVertical = 16;
constexpr std::int32_t largeurCaractereLegende = 8;
// The icon, the minimise, maximise and close boxes and the margins around them, as wide as
// openbox's frame draws them.
constexpr std::int32_t largeurBoutonsLegende = 4 * hauteurLegende + 34;

Colorref colorOf(const QColor& c) {
    return rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

}  // namespace

std::int32_t getSystemMetrics(std::int32_t index) {
    switch (index) {
        case SM_CYCAPTION: return hauteurLegende;
        case SM_CYVTHUMB: return hauteurCurseurVertical;
        default: return 0;
    }
}

std::int32_t captionWidth(std::string_view caption) {
    // The cast gives null both when there is no application and when it is a plain
    // QCoreApplication; fonts need the GUI one. Here a caption of 3 characters gives 3 * 8 + 110 =
    // 134.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return static_cast<std::int32_t>(caption.size()) * largeurCaractereLegende + largeurBoutonsLegende;
    QFont police = QGuiApplication::font();
    // Changes this copy only; the application's font keeps its weight.
    police.setBold(true);
    return QFontMetrics(police).horizontalAdvance(toQString(caption)) + largeurBoutonsLegende;
}

std::int32_t screenPixelsPerInch() {
    constexpr std::int32_t pixelsParPouceDefaut = 96;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return pixelsParPouceDefaut;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const double ppp = ecran ? ecran->logicalDotsPerInchX() : 0;
    // A missing screen gives 0 and falls back to 96, as does a NaN, which fails both comparisons.
    // The upper bound keeps the rounded value well inside 32 bits; 95.6 becomes 96.
    return ppp >= 1 && ppp < 10000 ? static_cast<std::int32_t>(std::lround(ppp)) : pixelsParPouceDefaut;
}

Colorref getSysColor(std::int32_t index) {
    const bool palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    switch (index) {
        case COLOR_BTNFACE:
            // The Active group is named explicitly, so the colour does not depend on which window
            // has the focus.
            return palette ? colorOf(QGuiApplication::palette().color(QPalette::Active, QPalette::Button))
                           : rgb(240, 240, 240);
        case COLOR_ACTIVECAPTION:
            return palette ? colorOf(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight))
                           : rgb(153, 180, 209);
        case COLOR_WINDOW:
            return palette ? colorOf(QGuiApplication::palette().color(QPalette::Active, QPalette::Base))
                           : rgb(255, 255, 255);
        default: return 0;
    }
}

}  // namespace plat
