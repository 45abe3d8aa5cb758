#pragma once
// Inside the layer: the pixels behind bitmap handles and the painting code shared by the image,
// widget and printer backends.
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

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

// A text shaped once in a font: its glyphs with the baseline at 0, and its advance.
// What a text drawn at an integer origin puts on a picture: the coverage of each of its glyphs,
// blended one after the other, made once by Qt the first time it is drawn there. Not usable when
// Qt's drawing is more than that.
struct QtCoverageRun {
    std::int16_t dy, dx, length;  // from the glyph box's top left corner
    bool full;                    // full ink; else `length` bytes of coverage from `start`
    std::uint32_t start;
};
struct QtGlyphCoverage {
    int left = 0, top = 0, width = 0, height = 0;  // the glyph's box, from the origin
    std::vector<QtCoverageRun> runs;
    std::vector<std::uint8_t> coverage;  // of the partial runs, one after the other
};
struct QtTextMask {
    bool usable = false;
    std::vector<QtGlyphCoverage> glyphs;
};

struct QtShapedText {
    QList<QGlyphRun> runs;
    double advance;
    mutable std::shared_ptr<const QtTextMask> mask = nullptr;
};

// A Qt font with its metrics and the texts shaped in it, made once for each logical font and
// scale and kept by value, so a handle deleted, or its number given again, never brings back
// another font. The reference holds until the next call; all is dropped with the application.
struct QtFontEntry {
    QFont font;
    QFontMetricsF metrics;
    double ascent;
    double height;
    std::unordered_map<std::string, QtShapedText> texts;  // by the text's bytes
};
// The object behind a handle as a DC selects it, found once: its type and its value, valid
// until the next object is made or deleted. Type None for a dead handle.
struct GdiValue {
    ObjectType type = ObjectType::None;
    const LogPen* pen = nullptr;
    const LogBrush* brush = nullptr;
    const LogFont* font = nullptr;
};
// Inside the layer only: DCs call it directly, not through the library's table of symbols.
[[gnu::visibility("hidden")]] GdiValue gdiValue(HGdiObj object);

// The Qt pattern of a hatch style (HS_HORIZONTAL...); out-of-range styles are clamped.
Qt::BrushStyle qtHatchStyle(std::int32_t hatch);

QtFontEntry& cachedFont(const LogFont& font, double scaleX, double scaleY);
const QtShapedText& shapedText(QtFontEntry& entry, const LogFont& font, const std::string& bytes);

// Draws one call on a painter whose device is in the DC's device coordinates; the painter's
// state is put back after.
void paintCall(QPainter& painter, const Dc& dc, const DrawCall& call, const DcState& state);

// Sets up a painter only this layer draws with, once: each call then leaves it as prepared, so
// nothing is saved or restored around it.
void preparePainter(QPainter& painter);

// Fills a polygon with the odd-even rule straight into an RGB32 picture, as Qt's aliased fill
// with that brush would; false, with nothing drawn, where it leaves the fill to Qt.
bool remplitPolygone(QImage& image, std::span<const QPointF> points, const LogBrush& brush);

// The application made on demand is released at exit, before the process ends, with its caches.
// Qt makes some statics of its own only once the application runs (the icon cache of a box's
// icon), each with a clean-up that the application's destructor calls; exit handlers run last
// registered first, so once a modal loop of the layer (a box, a dialog, a menu) has run, the
// release is done by a thread-local object, which the thread that ends the process destroys
// before any exit handler runs: one entry for the process, however many boxes follow. Nothing is
// done for an application the host made.
void releaseMadeApplicationAtExit(QCoreApplication* application);
void releaseMadeApplicationAfterQtStatics();
// How many exit entries the release took so far in this process (and thread).
int madeApplicationReleaseEntries();

// An application of that kind made on demand, when the process has none, for hosts and tools
// without one.
template <class Application>
void makeApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char nom[] = "vk";
    static char* argv[] = {nom, nullptr};
    releaseMadeApplicationAtExit(new Application(argc, argv));
}

}  // namespace plat::detail
