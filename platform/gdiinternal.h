#pragma once
// Inside the layer: the pixels behind bitmap handles and the painting code shared by the image,
// widget and printer backends.
#include <QFont>
#include <QImage>
#include <QPainter>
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

}  // namespace plat::detail
