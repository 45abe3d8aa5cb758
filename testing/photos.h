#pragma once
// Pictures of windows for a person to look at, written beside the test program, and counts of
// their pixels for the tests.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <string>

#include "testing/attente.h"

namespace vktest {

// A window and the frame the window manager put around it, as they are now. Not
// QWidget::frameGeometry(): that keeps the frame Qt measured when the window last moved or was
// resized, which on a loaded machine can be the manager's frame before the manager sized it (1
// pixel wide); the QWindow measures its frame again after each change the manager makes.
inline QRect cadreEcran(const QWidget* w) {
    const QWindow* f = w->isWindow() ? w->windowHandle() : nullptr;
    return f ? f->frameGeometry() : w->frameGeometry();
}

// What a person would see: the window on the X screen, or its widgets drawn offscreen.
inline QImage photo(QWidget* w) {
    calme();
    if (QGuiApplication::platformName() == "xcb" && QTest::qWaitForWindowExposed(w, limiteAttenteMs)) {
        calme();
        // The screen where the window lies, as the X server shows it.
        const QRect g = cadreEcran(w);
        return w->screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
    }
    return w->grab().toImage();
}

// <folder>/<base>-<platform>.png
inline std::string nomImage(const std::string& dossier, const char* base) {
    return dossier + "/" + base + "-" + QGuiApplication::platformName().toStdString() + ".png";
}

inline int pixelsDe(const QImage& image, QColor couleur, int tolerance = 40) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - couleur.red()) + std::abs(c.green() - couleur.green()) +
                     std::abs(c.blue() - couleur.blue()) <=
                 tolerance;
        }
    return n;
}

}  // namespace vktest
