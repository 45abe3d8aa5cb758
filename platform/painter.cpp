// Painting of drawing calls with QPainter, shared by the image, widget and printer backends.
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/cp1252.h"
#include "platform/gdiinternal.h"
#include "platform/painterdc.h"

namespace plat {

namespace detail {

QFont qtFont(const LogFont& lf, double scaleX, double scaleY) {
    QFont f(QString::fromStdString(mappedFamily(lf.faceName)));
    if ((lf.pitchAndFamily & 3) == FIXED_PITCH) f.setStyleHint(QFont::Monospace);
    f.setWeight(QFont::Weight(std::clamp(lf.weight == 0 ? FW_NORMAL : lf.weight, 1, 1000)));
    f.setItalic(lf.italic != 0);
    f.setUnderline(lf.underline != 0);
    f.setStrikeOut(lf.strikeOut != 0);
    f.setKerning(false);
    double h = lf.height == 0 ? 16.0 : lf.height;
    h *= scaleY > 0 ? scaleY : 1.0;
    double pixels;
    if (h < 0) {
        pixels = -h;  // character height: the em square
    } else {
        // Cell height: ascent and descent together fill it.
        QFont essai(f);
        essai.setPixelSize(100);
        const double cellule = QFontMetricsF(essai).height();
        pixels = cellule > 0 ? h * 100.0 / cellule : h;
    }
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    if (lf.width != 0) {
        const double moyenne = QFontMetricsF(f).averageCharWidth();
        const double voulu = std::abs(double(lf.width)) * (scaleX > 0 ? scaleX : 1.0);
        if (moyenne > 0) f.setStretch(std::clamp(int(std::lround(100.0 * voulu / moyenne)), 1, 4000));
    }
    return f;
}

QString textFor(const LogFont& font, std::string_view bytes) {
    if (!isSymbolFace(font.faceName)) return QString::fromStdString(cp1252ToUtf8(bytes));
    std::u32string u;
    for (char c : bytes) u.push_back(symbolToUnicode(static_cast<std::uint8_t>(c)));
    return QString::fromStdU32String(u);
}

namespace {

// Device pen width: geometric widths scale with the mapping; 0 and 1 are one pixel.
int largeurPlume(const LogPen& lp, double sx) {
    return std::max(1, int(std::lround(lp.width * std::abs(sx))));
}

QPen qtPen(const LogPen& lp, double sx, Colorref couleurForcee = CLR_INVALID) {
    if (lp.style == PS_NULL) return QPen(Qt::NoPen);
    const int w = largeurPlume(lp, sx);
    QPen pen(toQColor(couleurForcee == CLR_INVALID ? lp.color : couleurForcee));
    if (w <= 1) {
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);  // the last pixel of a line is left out
        pen.setJoinStyle(Qt::MiterJoin);
        if (couleurForcee == CLR_INVALID) {
            switch (lp.style) {
            case PS_DASH: pen.setDashPattern({18, 6}); break;
            case PS_DOT: pen.setDashPattern({3, 3}); break;
            case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
            case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
            default: break;
            }
        }
    } else {
        // Styled pens wider than one pixel draw solid, with round ends and joins.
        pen.setWidth(w);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

bool stylee(const LogPen& lp, double sx) {
    return lp.style >= PS_DASH && lp.style <= PS_DASHDOTDOT && largeurPlume(lp, sx) <= 1;
}

QBrush qtBrush(const LogBrush& lb) {
    switch (lb.style) {
    case BS_SOLID: return QBrush(toQColor(lb.color));
    case BS_HATCHED: {
        static constexpr Qt::BrushStyle motifs[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(toQColor(lb.color), motifs[std::clamp(lb.hatch, 0, 5)]);
    }
    default: return QBrush(Qt::NoBrush);
    }
}

struct Boite {
    int l, t, r, b;
};

Boite boite(const Dc& dc, Point a, Point b) {
    const Point p = dc.toDevice(a), q = dc.toDevice(b);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// The outline path of a box, right and bottom edges left out; wide pens are centred on it.
QRectF rectPour(const Boite& bx, int largeur, bool interieur) {
    if (largeur <= 1) return QRectF(bx.l, bx.t, bx.r - bx.l - 1, bx.b - bx.t - 1);
    QRectF r(bx.l + 0.5, bx.t + 0.5, bx.r - bx.l - 1, bx.b - bx.t - 1);
    if (interieur) r.adjust(largeur / 2.0, largeur / 2.0, -largeur / 2.0, -largeur / 2.0);
    return r;
}

// Angle in degrees, for Qt's parametric arcs, of the point where the ray from the centre
// through p meets the ellipse.
double angleRayon(const QRectF& r, Point p) {
    const QPointF c = r.center();
    const double dx = p.x - c.x(), dy = c.y() - p.y;
    const double a = r.width() / 2, b = r.height() / 2;
    const double t = (a > 0 && b > 0) ? std::atan2(a * dy, b * dx) : std::atan2(dy, dx);
    return t * 180.0 / std::numbers::pi;
}

// Fills and outlines a shape; hatches get the background colour in their gaps when opaque,
// styled lines likewise.
template <class Dessin>
void forme(QPainter& p, const DcState& st, double sx, bool avecBrosse, Dessin dessin) {
    if (avecBrosse && st.brush.style == BS_HATCHED && st.bkMode == OPAQUE) {
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(st.bkColor));
        dessin();
    }
    if (stylee(st.pen, sx) && st.bkMode == OPAQUE) {
        p.setPen(qtPen(st.pen, sx, st.bkColor));
        p.setBrush(Qt::NoBrush);
        dessin();
    }
    p.setPen(qtPen(st.pen, sx));
    p.setBrush(avecBrosse ? qtBrush(st.brush) : QBrush(Qt::NoBrush));
    dessin();
}

QPointF centre(Point d, int largeur) {
    return largeur <= 1 ? QPointF(d.x, d.y) : QPointF(d.x + 0.5, d.y + 0.5);
}

void blt(QPainter& p, const Dc& dc, const DrawCall& c, const DcState& st) {
    const Point d = dc.toDevice(c.points[0]);
    const int w = int(std::lround(c.points[1].x * dc.scaleX()));
    const int h = int(std::lround(c.points[1].y * dc.scaleY()));
    const QRect cible(d.x, d.y, w, h);
    const QRect cibleNormale = cible.normalized();
    switch (c.rop) {
    case BLACKNESS: p.fillRect(cibleNormale, Qt::black); return;
    case WHITENESS: p.fillRect(cibleNormale, Qt::white); return;
    case PATCOPY: p.fillRect(cibleNormale, qtBrush(st.brush)); return;
    case DSTINVERT:
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(cibleNormale, Qt::white);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    default: break;
    }
    const auto& image = c.sourceImage;
    if (!image) return;
    const Point s = c.points[2];
    const Point taille = c.kind == DrawKind::StretchBlt ? c.points[3] : c.points[1];
    const QImage morceau = image->copy(QRect(s.x, s.y, std::abs(taille.x), std::abs(taille.y)));
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    switch (c.rop) {
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; break;
    default: break;
    }
    p.setCompositionMode(mode);
    p.drawImage(cibleNormale, morceau);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace

void paintCall(QPainter& p, const Dc& dc, const DrawCall& c, const DcState& st) {
    p.save();
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    const double sx = dc.scaleX(), sy = dc.scaleY();
    const int largeur = st.pen.style == PS_NULL ? 0 : largeurPlume(st.pen, sx);
    switch (c.kind) {
    case DrawKind::Line: {
        const Point a = dc.toDevice(c.points[0]), b = dc.toDevice(c.points[1]);
        if (a.x == b.x && a.y == b.y) {
            // A zero-length line: nothing with a thin pen, a round dot with a wide one.
            if (largeur > 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(toQColor(st.pen.color));
                p.drawEllipse(centre(a, largeur), largeur / 2.0, largeur / 2.0);
            }
            break;
        }
        forme(p, st, sx, false, [&] { p.drawLine(centre(a, largeur), centre(b, largeur)); });
        break;
    }
    case DrawKind::Polyline:
    case DrawKind::Polygon: {
        QPolygonF poly;
        for (const Point& q : c.points) poly << centre(dc.toDevice(q), largeur);
        if (c.kind == DrawKind::Polyline)
            forme(p, st, sx, false, [&] { p.drawPolyline(poly); });
        else
            forme(p, st, sx, true, [&] { p.drawPolygon(poly, Qt::OddEvenFill); });
        break;
    }
    case DrawKind::Rectangle:
    case DrawKind::Ellipse: {
        const Boite bx = boite(dc, c.points[0], c.points[1]);
        if (bx.r - bx.l < 1 || bx.b - bx.t < 1) break;
        const QRectF r = rectPour(bx, largeur, st.pen.style == PS_INSIDEFRAME);
        if (c.kind == DrawKind::Rectangle)
            forme(p, st, sx, true, [&] { p.drawRect(r); });
        else
            forme(p, st, sx, true, [&] { p.drawEllipse(r); });
        break;
    }
    case DrawKind::Arc:
    case DrawKind::Chord:
    case DrawKind::Pie: {
        const Boite bx = boite(dc, c.points[0], c.points[1]);
        if (bx.r - bx.l < 1 || bx.b - bx.t < 1) break;
        const QRectF r = rectPour(bx, largeur, false);
        const double debut = angleRayon(r, dc.toDevice(c.points[2]));
        const double fin = angleRayon(r, dc.toDevice(c.points[3]));
        double etendue = std::fmod(fin - debut, 360.0);
        if (etendue <= 1e-9) etendue += 360.0;
        QPainterPath chemin;
        if (c.kind == DrawKind::Pie) {
            chemin.moveTo(r.center());
            chemin.arcTo(r, debut, etendue);
            chemin.closeSubpath();
        } else {
            chemin.arcMoveTo(r, debut);
            chemin.arcTo(r, debut, etendue);
            if (c.kind == DrawKind::Chord) chemin.closeSubpath();
        }
        forme(p, st, sx, c.kind != DrawKind::Arc, [&] { p.drawPath(chemin); });
        break;
    }
    case DrawKind::Text: {
        if (c.text.empty()) break;
        ensureGuiApplication();
        const Point d = dc.toDevice(c.points[0]);
        const QFont f = qtFont(st.font, std::abs(sx), std::abs(sy));
        const QString s = textFor(st.font, c.text);
        const QFontMetricsF m(f);
        p.translate(d.x, d.y);
        if (st.font.escapement != 0) p.rotate(-st.font.escapement / 10.0);
        if (st.bkMode == OPAQUE) p.fillRect(QRectF(0, 0, m.horizontalAdvance(s), m.height()), toQColor(st.bkColor));
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(f);
        p.setPen(toQColor(st.textColor));
        p.drawText(QPointF(0, m.ascent()), s);
        break;
    }
    case DrawKind::FillRect: {
        const Boite bx = boite(dc, c.points[0], c.points[1]);
        const QRect r(bx.l, bx.t, bx.r - bx.l, bx.b - bx.t);
        if (c.brush.style == BS_HATCHED) p.fillRect(r, toQColor(st.bkColor));
        p.fillRect(r, qtBrush(c.brush));
        break;
    }
    case DrawKind::SetPixel: {
        const Point d = dc.toDevice(c.points[0]);
        p.fillRect(QRect(d.x, d.y, 1, 1), toQColor(c.color));
        break;
    }
    case DrawKind::BitBlt:
    case DrawKind::StretchBlt: blt(p, dc, c, st); break;
    }
    p.restore();
}

}  // namespace detail

ImageDc::ImageDc(std::int32_t width, std::int32_t height)
    : own_(createBitmap(std::max(1, width), std::max(1, height))), bitmap_(own_) {
    image_ = detail::bitmapImage(own_);
}

ImageDc::~ImageDc() {
    endPainter();
    deleteObject(own_);
}

ImageDc::Run::Run(ImageDc& dc) : dc_(dc) { ++dc_.runs_; }

ImageDc::Run::~Run() {
    if (--dc_.runs_ == 0) dc_.endPainter();
}

void ImageDc::endPainter() const { painter_.reset(); }

std::shared_ptr<QImage> ImageDc::surface() const {
    // Another DC copies from it: every call made so far must be in the picture.
    endPainter();
    return image_;
}

std::int32_t ImageDc::width() const { return image_ ? image_->width() : 0; }
std::int32_t ImageDc::height() const { return image_ ? image_->height() : 0; }

Colorref ImageDc::getPixel(std::int32_t x, std::int32_t y) const {
    if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return CLR_INVALID;
    return detail::fromQRgb(image_->pixel(x, y));
}

bool ImageDc::savePng(const std::string& path) const {
    endPainter();
    return image_ && image_->save(QString::fromStdString(path), "PNG");
}

std::vector<std::uint8_t> ImageDc::pngBytes() const {
    if (!image_) return {};
    endPainter();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image_->save(&tampon, "PNG");
    return {octets.begin(), octets.end()};
}

void ImageDc::output(const DrawCall& call, const DcState& state) {
    if (!image_) return;
    if (runs_ == 0) {
        QPainter p(image_.get());
        detail::paintCall(p, *this, call, state);
        return;
    }
    if (!painter_) painter_ = std::make_unique<QPainter>(image_.get());
    detail::paintCall(*painter_, *this, call, state);
}

bool ImageDc::selectBitmap(HBitmap bitmap, HBitmap& former) {
    auto image = detail::bitmapImage(bitmap);
    if (!image) return false;
    endPainter();
    former = bitmap_;
    bitmap_ = bitmap;
    image_ = std::move(image);
    return true;
}

void PainterDc::output(const DrawCall& call, const DcState& state) { detail::paintCall(painter_, *this, call, state); }

}  // namespace plat
