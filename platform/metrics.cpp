#include "platform/metrics.h"

#include <QGuiApplication>
#include <QPalette>

namespace plat {

namespace {

constexpr std::int32_t hauteurLegende = 19;
constexpr std::int32_t hauteurCurseurVertical = 16;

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

Colorref getSysColor(std::int32_t index) {
    const bool palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    switch (index) {
        case COLOR_BTNFACE:
            return palette ? colorOf(QGuiApplication::palette().color(QPalette::Active, QPalette::Button))
                           : rgb(240, 240, 240);
        case COLOR_ACTIVECAPTION:
            return palette ? colorOf(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight))
                           : rgb(153, 180, 209);
        default: return 0;
    }
}

}  // namespace plat
