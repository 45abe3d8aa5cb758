#pragma once
// Inside the layer: the pixels behind bitmap handles and the painting code shared by the image,
// widget and printer backends.
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "platform/dc.h"

namespace plat::detail {

// The image of a live bitmap, shared with the DCs that have it selected.
std::shared_ptr<QImage> bitmapImage(HBitmap bitmap);

QColor toQColor(Colorref color);
Colorref fromQRgb(QRgb rgb);

// The Qt font for a logical font at the given device scale (device units per logical unit).
QFont qtFont(const LogFont& font, double scaleX, double scaleY);
// The text to draw for Windows-1252 bytes in the given face.
QString textFor(const LogFont& font, std::string_view bytes);

// Draws one call on a painter whose device is in the DC's device coordinates.
void paintCall(QPainter& painter, const Dc& dc, const DrawCall& call, const DcState& state);

// An application of that kind made on demand, when the process has none, for hosts and tools
// without one. It is gone before the process ends, with its caches.
template <class Application>
void makeApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char nom[] = "vk";
    static char* argv[] = {nom, nullptr};
    static Application* application = nullptr;
    application = new Application(argc, argv);
    std::atexit([] {
        delete application;
        application = nullptr;
    });
}

}  // namespace plat::detail
