// Painting of drawing calls with QPainter, shared by the image, widget and printer backends.
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif
#if defined(__x86_64__)
#include <cpuid.h>
#endif
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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

struct CleFonte {
    LogFont police;
    double sx, sy;
    bool operator==(const CleFonte&) const = default;
};

struct HachageFonte {
    std::size_t operator()(const CleFonte& c) const {
        const LogFont& f = c.police;
        std::size_t h = std::hash<std::string>()(f.faceName);
        auto mele = [&](std::uint64_t v) { h ^= std::hash<std::uint64_t>()(v) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
        mele((std::uint64_t(std::uint32_t(f.height)) << 32) | std::uint32_t(f.width));
        mele((std::uint64_t(std::uint32_t(f.escapement)) << 32) | std::uint32_t(f.weight));
        mele((std::uint64_t(f.italic) << 24) | (std::uint64_t(f.underline) << 16) | (std::uint64_t(f.strikeOut) << 8) |
             f.pitchAndFamily);
        mele(std::hash<double>()(c.sx));
        mele(std::hash<double>()(c.sy));
        return h;
    }
};

using TableFontes = std::unordered_map<CleFonte, QtFontEntry, HachageFonte>;

// Never destroyed, as the rest of the layer; emptied when the application goes, whose font
// database its fonts and glyphs come from.
TableFontes& fontes() {
    static auto* table = new TableFontes;
    return *table;
}

bool videAvecApplication = false;

// The font of the last text: most texts come in runs of one font. Forgotten with the table.
struct DerniereFonte {
    const CleFonte* cle = nullptr;
    QtFontEntry* entree = nullptr;
} derniere;

void videFontes() {
    fontes().clear();
    derniere = {};
    videAvecApplication = false;
}

}  // namespace

QtFontEntry& cachedFont(const LogFont& font, double scaleX, double scaleY) {
    if (derniere.cle && derniere.cle->sx == scaleX && derniere.cle->sy == scaleY && derniere.cle->police == font)
        return *derniere.entree;
    TableFontes& table = fontes();
    CleFonte cle{font, scaleX, scaleY};
    auto it = table.find(cle);
    if (it != table.end()) {
        derniere = {&it->first, &it->second};
        return it->second;
    }
    if (table.size() >= 256) {
        table.clear();
        derniere = {};
    }
    if (!videAvecApplication && QCoreApplication::instance()) {
        qAddPostRoutine(videFontes);  // called once, as the application is destroyed
        videAvecApplication = true;
    }
    const QFont f = qtFont(font, scaleX, scaleY);
    const QFontMetricsF m(f);
    const auto nouvelle = table.emplace(std::move(cle), QtFontEntry{f, m, m.ascent(), m.height(), {}}).first;
    derniere = {&nouvelle->first, &nouvelle->second};
    return nouvelle->second;
}

Qt::BrushStyle qtHatchStyle(std::int32_t hatch) {
    static constexpr Qt::BrushStyle motifs[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return motifs[std::clamp(hatch, 0, 5)];
}

const QtShapedText& shapedText(QtFontEntry& entry, const LogFont& font, const std::string& bytes) {
    auto it = entry.texts.find(bytes);
    if (it != entry.texts.end()) return it->second;
    if (entry.texts.size() >= 1024) entry.texts.clear();
    const QString s = textFor(font, bytes);
    QTextLayout mise(s, entry.font);
    mise.beginLayout();
    const QTextLine ligne = mise.createLine();
    mise.endLayout();
    QList<QGlyphRun> runs = mise.glyphRuns();
    // The layout puts the baseline at the line's ascent: bring it to 0.
    const double base = ligne.ascent();
    for (QGlyphRun& r : runs) {
        QList<QPointF> positions = r.positions();
        for (QPointF& q : positions) q.ry() -= base;
        r.setPositions(positions);
    }
    return entry.texts.emplace(bytes, QtShapedText{std::move(runs), entry.metrics.horizontalAdvance(s)}).first->second;
}

namespace {

// The opaque pixel of a colour, as QColor's rgb() gives it, without making a QColor: the direct
// ways into the picture ask for one at every call.
[[gnu::always_inline]] constexpr QRgb pixelDe(Colorref c) {
    return 0xFF000000u | (QRgb(redOf(c)) << 16) | (QRgb(greenOf(c)) << 8) | QRgb(blueOf(c));
}

// Device pen width: geometric widths scale with the mapping; 0 and 1 are one pixel.
int largeurPlume(const LogPen& lp, double sx) {
    if (sx == 1 || sx == -1) return std::max(1, int(lp.width));  // whole widths under the plain mapping
    return std::max(1, int(std::lround(lp.width * std::abs(sx))));
}

QPen faitPlume(const LogPen& lp, int w, Colorref couleurForcee) {
    if (lp.style == PS_NULL) return QPen(Qt::NoPen);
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

QBrush faitBrosse(const LogBrush& lb) {
    switch (lb.style) {
    case BS_SOLID: return QBrush(toQColor(lb.color));
    case BS_HATCHED: return QBrush(toQColor(lb.color), qtHatchStyle(lb.hatch));
    default: return QBrush(Qt::NoBrush);
    }
}

// Qt pens and brushes made once for each value drawn with, not on every call. Keyed by value,
// they can never go stale; a table that grows past its bound starts again.
template <class Valeur>
class Memoire {
public:
    template <class Fabrique>
    Valeur& obtient(std::uint64_t cle, Fabrique fabrique) {
        // Runs of calls ask for one value (a figure's points' dots): the last one found is kept.
        // Its place in the table stays while the table is not emptied.
        if (dernier_ && cle == derniereCle_) return *dernier_;
        auto it = table_.find(cle);
        if (it == table_.end()) {
            if (table_.size() >= 512) table_.clear();
            it = table_.emplace(cle, fabrique()).first;
        }
        derniereCle_ = cle;
        dernier_ = &it->second;
        return *dernier_;
    }

private:
    std::unordered_map<std::uint64_t, Valeur> table_;
    std::uint64_t derniereCle_ = 0;
    Valeur* dernier_ = nullptr;
};

// Painting happens on the GUI thread only; never destroyed, as the rest of the layer.
Memoire<QPen>& plumes() {
    static auto* m = new Memoire<QPen>;
    return *m;
}

Memoire<QBrush>& brosses() {
    static auto* m = new Memoire<QBrush>;
    return *m;
}

const QPen& qtPen(const LogPen& lp, double sx, Colorref couleurForcee = CLR_INVALID) {
    const int w = lp.style == PS_NULL ? 0 : largeurPlume(lp, sx);
    const bool forcee = couleurForcee != CLR_INVALID;
    const Colorref couleur = (forcee ? couleurForcee : lp.color) & 0xFFFFFF;
    const std::uint64_t cle = (std::uint64_t(std::uint32_t(w)) << 32) | (std::uint64_t(couleur) << 8) |
                              (std::uint64_t(std::uint32_t(lp.style) & 0x7F) << 1) | (forcee ? 1 : 0);
    return plumes().obtient(cle, [&] { return faitPlume(lp, w, couleurForcee); });
}

bool stylee(const LogPen& lp, double sx) {
    return lp.style >= PS_DASH && lp.style <= PS_DASHDOTDOT && largeurPlume(lp, sx) <= 1;
}

// The pen texts are drawn in: only its colour counts.
const QPen& plumeTexte(Colorref couleur) {
    static auto* m = new Memoire<QPen>;
    return m->obtient(couleur & 0xFFFFFF, [&] { return QPen(toQColor(couleur)); });
}

const QBrush& qtBrush(const LogBrush& lb) {
    const std::uint32_t style = lb.style == BS_SOLID || lb.style == BS_HATCHED ? lb.style : BS_NULL;
    const std::uint32_t motif = style == BS_HATCHED ? std::uint32_t(std::clamp(lb.hatch, 0, 5)) : 0;
    const Colorref couleur = style == BS_NULL ? 0 : lb.color & 0xFFFFFF;
    const std::uint64_t cle = (std::uint64_t(couleur) << 8) | (motif << 2) | style;
    return brosses().obtient(cle, [&] { return faitBrosse(lb); });
}

struct Boite {
    int l, t, r, b;
};

// A DC's device point: the same point under the plain mapping most drawing is made with.
Point versAppareil(const Dc& dc, Point p) {
    const DcState& e = dc.state();
    const bool simple =
        e.mapMode == MM_TEXT && e.windowOrg.x == 0 && e.windowOrg.y == 0 && e.viewportOrg.x == 0 && e.viewportOrg.y == 0;
    if (simple) return p;
    return dc.toDevice(p);
}

Boite boite(const Dc& dc, Point a, Point b) {
    const Point p = versAppareil(dc, a), q = versAppareil(dc, b);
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

// Qt hands a fill of 96 spans or more to its thread pool, whose wake-ups cost more than the
// fill itself. A tall fill on the picture is cut into bands of fewer rows: Qt steps each edge
// down the rows from where it enters the band, in whole fixed-point steps, so the rows kept
// are those of the whole fill.
struct Bandes {
    int haut = 0, bas = -1, pas = 0, largeur = 0;
    bool actives() const { return pas > 0; }
};

// `etendue`: the fill's box; `spansParLigne`: how many runs one row of it can hold at most.
Bandes bandesPour(const QImage* image, const QRectF& etendue, int spansParLigne) {
    constexpr int spansSansPool = 95;
    if (!image) return {};
    const int haut = std::max(0, int(std::floor(etendue.top())));
    const int bas = std::min(image->height() - 1, int(std::ceil(etendue.bottom())));
    const int pas = std::max(4, spansSansPool / std::max(1, spansParLigne));
    if (bas - haut < spansSansPool) return {};
    return {haut, bas, pas, image->width()};
}

// How a shape's fill may be made other than with its outline in one Qt call: written into the
// picture by the layer itself (polygons), or cut into bands.
struct Remplissage {
    QImage* image = nullptr;
    const QPolygonF* polygone = nullptr;
    Bandes bandes;
    bool separe() const { return (image && polygone) || bandes.actives(); }
};

// Fills and outlines a shape; hatches get the background colour in their gaps when opaque,
// styled lines likewise. Outlines are never cut into bands: the line stroker clips its lines.
template <class Dessin>
void forme(QPainter& p, const DcState& st, double sx, bool avecBrosse, Dessin dessin, const Remplissage& r = {}) {
    const auto remplis = [&](const LogBrush& brosse) {
        if (r.image && r.polygone && remplitPolygone(*r.image, std::span(r.polygone->constData(), r.polygone->size()), brosse))
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(qtBrush(brosse));
        if (!r.bandes.actives()) return dessin();
        for (int y = r.bandes.haut; y <= r.bandes.bas; y += r.bandes.pas) {
            p.setClipRect(QRect(0, y, r.bandes.largeur, r.bandes.pas));
            dessin();
        }
        p.setClipping(false);
    };
    if (avecBrosse && st.brush.style == BS_HATCHED && st.bkMode == OPAQUE) remplis(LogBrush{BS_SOLID, st.bkColor, 0});
    if (stylee(st.pen, sx) && st.bkMode == OPAQUE) {
        p.setPen(qtPen(st.pen, sx, st.bkColor));
        p.setBrush(Qt::NoBrush);
        dessin();
    }
    if (avecBrosse && r.separe() && st.brush.style != BS_NULL) {
        remplis(st.brush);
        avecBrosse = false;
    }
    p.setPen(qtPen(st.pen, sx));
    if (avecBrosse)
        p.setBrush(qtBrush(st.brush));
    else
        p.setBrush(Qt::NoBrush);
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

// A plain copy between two RGB32 pictures, both blocks wholly inside, goes row by row: Qt would
// copy the block out first, then draw it.
bool copieDirecte(QImage& image, const Dc& dc, const DrawCall& c) {
    const auto& source = c.sourceImage;
    if (c.rop != SRCCOPY || !source || source.get() == &image || dc.scaleX() != 1 || dc.scaleY() != 1) return false;
    if (image.format() != QImage::Format_RGB32 || source->format() != QImage::Format_RGB32 || !image.isDetached() ||
        image.constBits() == source->constBits())
        return false;
    const Point d = dc.toDevice(c.points[0]), s = c.points[2];
    const int w = c.points[1].x, h = c.points[1].y;
    if (w <= 0 || h <= 0 || d.x < 0 || d.y < 0 || s.x < 0 || s.y < 0 || d.x + w > image.width() ||
        d.y + h > image.height() || s.x + w > source->width() || s.y + h > source->height())
        return false;
    uchar* const cible = image.bits();
    const uchar* const origine = source->constBits();
    const qsizetype ligneCible = image.bytesPerLine(), ligneOrigine = source->bytesPerLine();
    for (int y = 0; y < h; ++y)
        std::memcpy(cible + (d.y + y) * ligneCible + d.x * 4, origine + (s.y + y) * ligneOrigine + s.x * 4,
                    std::size_t(w) * 4);
    return true;
}

// Thin solid lines go straight into an RGB32 picture, pixel for pixel as the raster engine's
// cosmetic stroker puts them: one pixel per step along the major axis from the lower end, the
// minor coordinate advancing in 16.16 steps, half a step ahead when the step is positive, the far
// end left out. That spares its one span per pixel, which most of a figure's drawing is. Only ends
// at most a pixel outside the picture, which the engine does not move before stepping.
//
// Both coordinates move one way only along a line, so the steps whose pixel is in the picture
// are one stretch: the steps outside are cut off at both ends first and the rest written
// without a test per pixel.
struct PasLigne {
    int debut, n;          // the first step along the major axis, and how many
    std::int64_t mineur;   // the minor coordinate at the first step, 16.16
    std::int64_t pas;
};

// Keeps the steps with the major coordinate in [0, majeurMax) and the minor one in [0, mineurMax).
void garde(PasLigne& l, int majeurMax, int mineurMax) {
    if (l.debut < 0) {
        const int saut = std::min(l.n, -l.debut);
        l.debut += saut, l.n -= saut, l.mineur += saut * l.pas;
    }
    l.n = std::min(l.n, majeurMax - l.debut);
    const auto dehors = [&](std::int64_t v) { return std::uint64_t(v >> 16) >= std::uint64_t(mineurMax); };
    while (l.n > 0 && dehors(l.mineur)) ++l.debut, --l.n, l.mineur += l.pas;
    while (l.n > 0 && dehors(l.mineur + (l.n - 1) * l.pas)) --l.n;
}

bool ligneFine(const DirectPixels& image, Point a, Point b, QRgb couleur) {
    const int w = image.width, h = image.height;
    auto bornee = [&](Point q) { return q.x >= -1 && q.x <= w && q.y >= -1 && q.y <= h; };
    if (!bornee(a) || !bornee(b)) return false;
    uchar* const bits = image.bits;
    const qsizetype ligne = image.line;
    if (std::abs(b.x - a.x) < std::abs(b.y - a.y)) {
        if (a.y > b.y) std::swap(a, b);
        const std::int64_t pas = (std::int64_t(b.x - a.x) << 16) / (b.y - a.y);
        PasLigne l{a.y, b.y - a.y, (std::int64_t(a.x) << 16) + (pas > 0 ? (32 * pas) >> 6 : 0), pas};
        garde(l, h, w);
        std::int64_t x = l.mineur;
        uchar* rangee = bits + l.debut * ligne;
        int k = 0;
        // Four rows a turn: the loop's own steps were half the work.
        for (; k + 4 <= l.n; k += 4, x += 4 * pas, rangee += 4 * ligne) {
            reinterpret_cast<QRgb*>(rangee)[x >> 16] = couleur;
            reinterpret_cast<QRgb*>(rangee + ligne)[(x + pas) >> 16] = couleur;
            reinterpret_cast<QRgb*>(rangee + 2 * ligne)[(x + 2 * pas) >> 16] = couleur;
            reinterpret_cast<QRgb*>(rangee + 3 * ligne)[(x + 3 * pas) >> 16] = couleur;
        }
        for (; k < l.n; ++k, x += pas, rangee += ligne) reinterpret_cast<QRgb*>(rangee)[x >> 16] = couleur;
        return true;
    }
    if (a.x > b.x) std::swap(a, b);
    const std::int64_t pas = (std::int64_t(b.y - a.y) << 16) / (b.x - a.x);
    PasLigne l{a.x, b.x - a.x, (std::int64_t(a.y) << 16) + (pas > 0 ? (32 * pas) >> 6 : 0), pas};
    garde(l, w, h);
    std::int64_t y = l.mineur;
    const int fin = l.debut + l.n;
    if (std::abs(pas) < (1 << 14)) {
        // Shallow: the pixels come in rows of four or more, each filled at once, its length
        // the steps for which the row stays: the fewest that take the row coordinate out of
        // it. Past the first row each row is entered within a step of its edge, so its length
        // is within one of a whole row's steps: found by trying, not by dividing.
        const auto sort = [&](std::int64_t rangee, std::int64_t k) {
            return pas > 0 ? y + k * pas >= (rangee + 1) * 65536 : y + k * pas < rangee * 65536;
        };
        const std::int64_t parRangee = pas != 0 ? 65536 / std::abs(pas) : 0;
        for (int x = l.debut; x < fin;) {
            const std::int64_t rangee = y >> 16;
            std::int64_t n;
            if (x == l.debut) {
                n = pas > 0   ? ((rangee + 1) * 65536 - y + pas - 1) / pas
                    : pas < 0 ? (y - rangee * 65536) / -pas + 1
                              : fin - x;
            } else {
                n = parRangee;
                while (!sort(rangee, n)) ++n;
                while (n > 1 && sort(rangee, n - 1)) --n;
            }
            n = std::min<std::int64_t>(n, fin - x);
            QRgb* const p = reinterpret_cast<QRgb*>(bits + rangee * ligne) + x;
            std::fill(p, p + n, couleur);
            x += int(n);
            y += n * pas;
        }
    } else {
        int x = l.debut;
        for (; x + 4 <= fin; x += 4, y += 4 * pas) {
            reinterpret_cast<QRgb*>(bits + (y >> 16) * ligne)[x] = couleur;
            reinterpret_cast<QRgb*>(bits + ((y + pas) >> 16) * ligne)[x + 1] = couleur;
            reinterpret_cast<QRgb*>(bits + ((y + 2 * pas) >> 16) * ligne)[x + 2] = couleur;
            reinterpret_cast<QRgb*>(bits + ((y + 3 * pas) >> 16) * ligne)[x + 3] = couleur;
        }
        for (; x < fin; ++x, y += pas) reinterpret_cast<QRgb*>(bits + (y >> 16) * ligne)[x] = couleur;
    }
    return true;
}

// Thin solid curves (the arcs of circles the window cuts) go straight into an RGB32 picture,
// pixel for pixel as the raster engine's cosmetic stroker puts them: Qt still makes the arc's
// cubic pieces; each is halved until flat, at most six times, and each chord stepped as a thin
// line from 26.6 fixed-point ends clipped a pixel beyond the picture, the last pixel of one chord
// kept to neither draw it twice nor leave a gap where the stepping turns. The stroker's spans of
// one pixel cost more than the arc's arithmetic.
class CourbeFine {
public:
    CourbeFine(const DirectPixels& image, QRgb couleur)
        : bits_(image.bits), ligne_(image.line), largeur_(image.width), hauteur_(image.height), couleur_(couleur),
          xmin_(-1), xmax_(image.width + 1), ymin_(-1), ymax_(image.height + 1) {}

    // False, with nothing drawn, for a path this does not step: closed outlines (whose first
    // chord depends on the last) and anything but lines and cubic pieces.
    bool trace(const QPainterPath& chemin) {
        const int n = chemin.elementCount();
        if (n < 2 || !chemin.elementAt(0).isMoveTo()) return false;
        for (int i = 0, debut = 0; i <= n; ++i) {
            if (i < n && (i == 0 || !chemin.elementAt(i).isMoveTo())) continue;
            const QPainterPath::Element &a = chemin.elementAt(debut), &b = chemin.elementAt(i - 1);
            if (a.x == b.x && a.y == b.y) return false;
            debut = i;
        }
        for (int i = 0; i < n;) {
            QPointF p = chemin.elementAt(i++);
            dernier_ = {INT_MIN, INT_MIN};
            while (i < n && !chemin.elementAt(i).isMoveTo()) {
                const QPainterPath::Element& e = chemin.elementAt(i);
                if (e.isLineTo()) {
                    segment(p.x(), p.y(), e.x, e.y, 0);
                    p = e;
                    ++i;
                } else if (e.isCurveTo() && i + 2 < n) {
                    const QPointF c2 = chemin.elementAt(i + 1), fin = chemin.elementAt(i + 2);
                    PointR pts[3 * subdivisions + 4];
                    pts[3] = {p.x(), p.y()};
                    pts[2] = {e.x, e.y};
                    pts[1] = {c2.x(), c2.y()};
                    pts[0] = {fin.x(), fin.y()};
                    cubique(pts, subdivisions);
                    p = fin;
                    i += 3;
                } else {
                    return true;  // a curve cut short: nothing more drawn, as Qt
                }
            }
        }
        return true;
    }

private:
    static constexpr int subdivisions = 6;
    enum Sens : int { hautBas = 1, basHaut = 2, gaucheDroite = 4, droiteGauche = 8, vertical = 3, horizontal = 12 };
    enum Bout : int { bout1 = 1, bout2 = 2 };
    struct PointR {
        double x, y;
    };
    struct PointE {
        int x, y;
    };

    // pts[3] to pts[0], the control points between; a half's points laid after the other's.
    void cubique(PointR* pts, int niveau) {
        if (niveau > 0) {
            const double dx = pts[3].x - pts[0].x, dy = pts[3].y - pts[0].y;
            const double longueur = 0.25 * (std::abs(dx) + std::abs(dy));
            if (std::abs(dx * (pts[0].y - pts[2].y) - dy * (pts[0].x - pts[2].x)) >= longueur ||
                std::abs(dx * (pts[0].y - pts[1].y) - dy * (pts[0].x - pts[1].x)) >= longueur) {
                coupeEnDeux(pts);
                cubique(pts + 3, niveau - 1);
                cubique(pts, niveau - 1);
                return;
            }
        }
        segment(pts[3].x, pts[3].y, pts[0].x, pts[0].y, 0);
    }

    static void coupeEnDeux(PointR* pts) {
        const auto moitie = [&](double PointR::* c) {
            pts[6].*c = pts[3].*c;
            const double c1 = pts[1].*c, c2 = pts[2].*c;
            const double a = (pts[0].*c + c1) * 0.5, b = (pts[3].*c + c2) * 0.5, m = (c1 + c2) * 0.5;
            pts[1].*c = a;
            pts[5].*c = b;
            const double a2 = (a + m) * 0.5, b2 = (b + m) * 0.5;
            pts[2].*c = a2;
            pts[4].*c = b2;
            pts[3].*c = (a2 + b2) * 0.5;
        };
        moitie(&PointR::x);
        moitie(&PointR::y);
    }

    // True when nothing of the chord is left.
    bool coupe(double& x1, double& y1, double& x2, double& y2) {
        if (x1 < xmin_) {
            if (x2 <= xmin_) return rien();
            y1 += (y2 - y1) / (x2 - x1) * (xmin_ - x1);
            x1 = xmin_;
        } else if (x1 > xmax_) {
            if (x2 >= xmax_) return rien();
            y1 += (y2 - y1) / (x2 - x1) * (xmax_ - x1);
            x1 = xmax_;
        }
        if (x2 < xmin_) {
            dernier_.x = INT_MIN;
            y2 += (y2 - y1) / (x2 - x1) * (xmin_ - x2);
            x2 = xmin_;
        } else if (x2 > xmax_) {
            dernier_.x = INT_MIN;
            y2 += (y2 - y1) / (x2 - x1) * (xmax_ - x2);
            x2 = xmax_;
        }
        if (y1 < ymin_) {
            if (y2 <= ymin_) return rien();
            x1 += (x2 - x1) / (y2 - y1) * (ymin_ - y1);
            y1 = ymin_;
        } else if (y1 > ymax_) {
            if (y2 >= ymax_) return rien();
            x1 += (x2 - x1) / (y2 - y1) * (ymax_ - y1);
            y1 = ymax_;
        }
        if (y2 < ymin_) {
            dernier_.x = INT_MIN;
            x2 += (x2 - x1) / (y2 - y1) * (ymin_ - y2);
            y2 = ymin_;
        } else if (y2 > ymax_) {
            dernier_.x = INT_MIN;
            x2 += (x2 - x1) / (y2 - y1) * (ymax_ - y2);
            y2 = ymax_;
        }
        return false;
    }

    bool rien() {
        dernier_.x = INT_MIN;
        return true;
    }

    static int fixe26(double v) { return int(v * 64.); }
    static int divise16(int a, int b) { return int((std::int64_t(a) << 16) / b); }

    void pixel(int x, int y) {
        if (unsigned(x) < unsigned(largeur_) && unsigned(y) < unsigned(hauteur_))
            reinterpret_cast<QRgb*>(bits_ + y * ligne_)[x] = couleur_;
    }

    // `n` pixels, one a row from row y, the column x stepped by `pas` in 16.16. Both move one way
    // only: with the first and the last pixel in the picture, every one is.
    void colonne(int x, int y, int n, int pas) {
        const int xFin = (x + (n - 1) * pas) >> 16;
        if (unsigned(x >> 16) < unsigned(largeur_) && unsigned(xFin) < unsigned(largeur_) && y >= 0 &&
            y + n <= hauteur_) {
            const qsizetype ligne = ligne_;
            const QRgb c = couleur_;
            uchar* p = bits_ + y * ligne;
            int k = 0;
            for (; k + 4 <= n; k += 4, x += 4 * pas, p += 4 * ligne) {
                reinterpret_cast<QRgb*>(p)[x >> 16] = c;
                reinterpret_cast<QRgb*>(p + ligne)[(x + pas) >> 16] = c;
                reinterpret_cast<QRgb*>(p + 2 * ligne)[(x + 2 * pas) >> 16] = c;
                reinterpret_cast<QRgb*>(p + 3 * ligne)[(x + 3 * pas) >> 16] = c;
            }
            for (; k < n; ++k, x += pas, p += ligne) reinterpret_cast<QRgb*>(p)[x >> 16] = c;
            return;
        }
        for (int k = 0; k < n; ++k, x += pas) pixel(x >> 16, y + k);
    }

    // `n` pixels, one a column from column x, the row y stepped by `pas` in 16.16.
    void rangee(int x, int y, int n, int pas) {
        const int yFin = (y + (n - 1) * pas) >> 16;
        if (unsigned(y >> 16) < unsigned(hauteur_) && unsigned(yFin) < unsigned(hauteur_) && x >= 0 &&
            x + n <= largeur_) {
            const qsizetype ligne = ligne_;
            const QRgb c = couleur_;
            uchar* const p = bits_ + qsizetype(x) * 4;
            int k = 0;
            for (; k + 4 <= n; k += 4, y += 4 * pas) {
                reinterpret_cast<QRgb*>(p + (y >> 16) * ligne)[k] = c;
                reinterpret_cast<QRgb*>(p + ((y + pas) >> 16) * ligne)[k + 1] = c;
                reinterpret_cast<QRgb*>(p + ((y + 2 * pas) >> 16) * ligne)[k + 2] = c;
                reinterpret_cast<QRgb*>(p + ((y + 3 * pas) >> 16) * ligne)[k + 3] = c;
            }
            for (; k < n; ++k, y += pas) reinterpret_cast<QRgb*>(p + (y >> 16) * ligne)[k] = c;
            return;
        }
        for (int k = 0; k < n; ++k, y += pas) pixel(x + k, y >> 16);
    }

    // A turn back along the same axis moves the chord's start half a pixel, as an end cap would.
    static void recule(int bouts, int& debut, int& fin, int& mineur, int pas) {
        if (bouts & bout1) {
            debut -= 32;
            mineur -= pas >> 1;
        }
        if (bouts & bout2) fin += 32;
    }

    void segment(double rx1, double ry1, double rx2, double ry2, int bouts) {
        if (coupe(rx1, ry1, rx2, ry2)) return;
        int x1 = fixe26(rx1), y1 = fixe26(ry1), x2 = fixe26(rx2), y2 = fixe26(ry2);
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        PointE fin = dernier_;
        if (dx < dy) {
            int sens = hautBas;
            bool inverse = false;
            if (y1 > y2) {
                inverse = true;
                std::swap(y1, y2);
                std::swap(x1, x2);
                bouts = ((bouts & bout1) << 1) | ((bouts & bout2) >> 1);
                sens = basHaut;
            }
            const int pas = divise16(x2 - x1, y2 - y1);
            int x = x1 * 1024;
            if ((sens_ ^ vertical) == sens) bouts |= inverse ? bout2 : bout1;
            recule(bouts, y1, y2, x, pas);
            int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
            const int arrondi = pas > 0 ? 32 : 0;
            if (y == ys) {
                dernier_ = fin;
                return;
            }
            x += (((y << 6) + arrondi - y1) * pas) >> 6;
            PointE premier{x >> 16, y};
            fin = {(x + (ys - y - 1) * pas) >> 16, ys - 1};
            if (inverse) std::swap(premier, fin);
            const bool aligne = std::abs(pas) < (1 << 14);
            if (dernier_.x > INT_MIN) {
                if (premier.x == dernier_.x && premier.y == dernier_.y) {
                    if (inverse) --ys;
                    else ++y, x += pas;
                } else if (sens_ != sens && (((aligne && dernierAligne_) && dernier_.x != premier.x &&
                                              dernier_.y != premier.y) ||
                                             std::abs(dernier_.x - premier.x) > 1 || std::abs(dernier_.y - premier.y) > 1)) {
                    if (inverse) ++ys;
                    else --y, x -= pas;
                }
            }
            sens_ = sens;
            dernierAligne_ = aligne;
            colonne(x, y, std::max(1, ys - y), pas);
        } else {
            if (dx == 0) return;
            int sens = gaucheDroite;
            bool inverse = false;
            if (x1 > x2) {
                inverse = true;
                std::swap(x1, x2);
                std::swap(y1, y2);
                bouts = ((bouts & bout1) << 1) | ((bouts & bout2) >> 1);
                sens = droiteGauche;
            }
            const int pas = divise16(y2 - y1, x2 - x1);
            int y = y1 * 1024;
            if ((sens_ ^ horizontal) == sens) bouts |= inverse ? bout2 : bout1;
            recule(bouts, x1, x2, y, pas);
            int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
            const int arrondi = pas > 0 ? 32 : 0;
            if (x == xs) {
                dernier_ = fin;
                return;
            }
            y += (((x << 6) + arrondi - x1) * pas) >> 6;
            PointE premier{x, y >> 16};
            fin = {xs - 1, (y + (xs - x - 1) * pas) >> 16};
            if (inverse) std::swap(premier, fin);
            const bool aligne = std::abs(pas) < (1 << 14);
            if (dernier_.x > INT_MIN) {
                if (premier.x == dernier_.x && premier.y == dernier_.y) {
                    if (inverse) --xs;
                    else ++x, y += pas;
                } else if (sens_ != sens && (((aligne && dernierAligne_) && dernier_.x != premier.x &&
                                              dernier_.y != premier.y) ||
                                             std::abs(dernier_.x - premier.x) > 1 || std::abs(dernier_.y - premier.y) > 1)) {
                    if (inverse) ++xs;
                    else --x, y -= pas;
                }
            }
            sens_ = sens;
            dernierAligne_ = aligne;
            rangee(x, y, std::max(1, xs - x), pas);
        }
        dernier_ = fin;
    }

    uchar* bits_;
    qsizetype ligne_;
    int largeur_, hauteur_;
    QRgb couleur_;
    double xmin_, xmax_, ymin_, ymax_;
    int sens_ = 0;  // none yet
    PointE dernier_{INT_MIN, INT_MIN};  // none at INT_MIN: a pixel a step beyond the picture counts
    bool dernierAligne_ = false;
};

// A figure draws its ellipses in a few sizes (point marks, circles of one radius). Without
// antialiasing, the pixels the raster engine gives an ellipse only move with its box: each size
// and pen is drawn once by Qt in stand-in colours, kept as runs of pen, fill and background
// pixels, and written straight into the picture after that. Only boxes whose drawing lies wholly
// inside the picture, and fills without hatching (its pattern stays put as the box moves).
enum class Role : std::uint8_t { plume, brosse, fond };

struct RunEllipse {
    std::int16_t dy, x0, x1;  // from the box's top left corner, x1 excluded
    Role role;
};

struct FormeEllipse {
    bool vue = false;  // drawn once by Qt: a size seen only once (a circle growing) is not worth the shape
    bool faite = false;
    bool cachable = false;
    std::vector<RunEllipse> runs;
};

constexpr Colorref plumeEssai = 0x0000FF, brosseEssai = 0x00FF00, fondEssai = 0xFF0000;

FormeEllipse faitFormeEllipse(int w, int h, const DcState& st, double sx, int marge, int largeur) {
    FormeEllipse resultat;
    QImage essai(w + 2 * marge, h + 2 * marge, QImage::Format_ARGB32);
    essai.fill(Qt::transparent);
    DcState e = st;
    e.pen.color = plumeEssai;
    e.brush.color = brosseEssai;
    e.bkColor = fondEssai;
    {
        QPainter q(&essai);
        preparePainter(q);
        const QRectF r = rectPour(Boite{marge, marge, marge + w, marge + h}, largeur, st.pen.style == PS_INSIDEFRAME);
        forme(q, e, sx, true, [&] { q.drawEllipse(r); });
    }
    const QRgb plume = toQColor(plumeEssai).rgb(), brosse = toQColor(brosseEssai).rgb(), fond = toQColor(fondEssai).rgb();
    const int largeurEssai = essai.width(), hauteurEssai = essai.height();
    for (int y = 0; y < hauteurEssai; ++y) {
        const QRgb* ligne = reinterpret_cast<const QRgb*>(essai.constScanLine(y));
        for (int x = 0; x < largeurEssai;) {
            const QRgb v = ligne[x];
            if (qAlpha(v) == 0) {
                ++x;
                continue;
            }
            if (v != plume && v != brosse && v != fond) return resultat;  // blended: not a plain shape
            // A pixel drawn in the margin's outer ring would be clipped at the picture's edge.
            if (x == 0 || y == 0 || x == largeurEssai - 1 || y == hauteurEssai - 1) return resultat;
            int fin = x + 1;
            while (fin < largeurEssai && ligne[fin] == v) ++fin;
            const Role role = v == plume ? Role::plume : v == brosse ? Role::brosse : Role::fond;
            resultat.runs.push_back({std::int16_t(y - marge), std::int16_t(x - marge), std::int16_t(fin - marge), role});
            x = fin;
        }
    }
    resultat.cachable = true;
    return resultat;
}

bool ellipseDirecte(const DirectPixels& image, const Boite& bx, const DcState& st, double sx, int largeur) {
    if (st.brush.style == BS_HATCHED) return false;
    const int w = bx.r - bx.l, h = bx.b - bx.t;
    const int marge = largeur + 2;
    // Wide pens are stroked in floating point: a box too small for them may change with its place.
    if (w > 2000 || h > 2000 || (largeur > 1 && std::min(w, h) < 4 * largeur) || bx.l - marge < 0 ||
        bx.t - marge < 0 || bx.r + marge > image.width || bx.b + marge > image.height)
        return false;
    const bool opaque = st.bkMode == OPAQUE && stylee(st.pen, sx);
    const std::uint64_t cle = (std::uint64_t(w) << 48) | (std::uint64_t(h) << 32) |
                              (std::uint64_t(std::uint16_t(largeur)) << 16) | (std::uint64_t(st.pen.style & 0xFF) << 8) |
                              (opaque ? 2u : 0u) | (st.brush.style == BS_SOLID ? 1u : 0u);
    static auto* formes = new Memoire<FormeEllipse>;
    FormeEllipse& forme = formes->obtient(cle, [] { return FormeEllipse{}; });
    if (!forme.faite) {
        if (!std::exchange(forme.vue, true)) return false;
        forme = faitFormeEllipse(w, h, st, sx, marge, largeur);
        forme.faite = true;
    }
    if (!forme.cachable) return false;
    const QRgb couleurs[] = {pixelDe(st.pen.color), pixelDe(st.brush.color), pixelDe(st.bkColor)};
    uchar* const bits = image.bits;
    const qsizetype ligne = image.line;
    for (const RunEllipse& r : forme.runs) {
        QRgb* const p = reinterpret_cast<QRgb*>(bits + (bx.t + r.dy) * ligne) + bx.l;
        std::fill(p + r.x0, p + r.x1, couleurs[static_cast<int>(r.role)]);
    }
    return true;
}

// Thin solid pens and plain fills: the raster engine draws an ellipse whose box has whole
// coordinates by the integer midpoint algorithm, in runs of whole pixels, the fill's runs of a
// row before the pen's; that is written here straight into the picture, clipped to it, for any
// size and place (circles change size at every step of a drag).
class EllipseMilieu {
public:
    // `l, t, w, h`: the box as the engine takes it; a null colour draws nothing.
    EllipseMilieu(const DirectPixels& image, int l, int t, int w, int h, const QRgb* plume, const QRgb* brosse)
        : bits_(image.bits), ligne_(image.line), largeur_(image.width), hauteur_(image.height),
          l_(l), t_(t), w_(w), h_(h), mx_(l + (w + 1) / 2), my_(t + (h + 1) / 2), plume_(plume), brosse_(brosse),
          // The rows stay within a pixel of the box: two rows of room spare their clipping. The
          // columns are checked as the runs go.
          dedans_(std::int64_t(l) - 2 >= 0 && std::int64_t(t) - 2 >= 0 && std::int64_t(l) + w + 2 < largeur_ &&
                  std::int64_t(t) + h + 2 < hauteur_) {}

    void trace() {
        const double a = double(w_) / 2, b = double(h_) / 2;
        const double a2 = a * a, b2 = b * b;
        double d = b2 - (a2 * b) + 0.25 * a2;
        int x = 0, y = (h_ + 1) / 2, debut = 0;
        // The products of the steps are followed by sums: below 2^45 in quarters, every one is
        // exact, so d takes the very values it would with the products made again.
        const double pasA = 2 * a2, pasB = 2 * b2;
        double gauche = a2 * (2 * y - 1), droite = 2 * b2 * (x + 1);
        double est = b2 * (2 * x + 3), sud = a2 * (-2 * y + 2);
        // The rows stay within the box, but not the columns: a flat ellipse's last rows can run
        // on far beyond its sides, as the engine's do. The largest step whose two pixels (and the
        // fill's run between them) are in the picture's columns:
        const int xSur = std::min(largeur_ - 1 - mx_, mx_ - (w_ & 1) - 1);
        // Where the slope is under 1: a step east at each pixel, south now and then.
        if (dedans_ && plume_ && !brosse_) {
            // An outline alone, in the picture: each pixel written as it is stepped, in the four
            // quarters, rather than gathered into runs. Where the quarters meet the same pixel is
            // written twice in the same colour.
            const QRgb c = *plume_;
            const int impairH = h_ & 1;
            QRgb* haut = reinterpret_cast<QRgb*>(bits_ + qsizetype(my_ - y) * ligne_);
            QRgb* bas = reinterpret_cast<QRgb*>(bits_ + qsizetype(my_ + y - impairH) * ligne_);
            const int droit = mx_, gauchePixel = mx_ - (w_ & 1);
            bool deux = 2 * y > impairH;
            const auto pixels = [&] {
                haut[droit + x] = c;
                haut[gauchePixel - x] = c;
                if (deux) {
                    bas[droit + x] = c;
                    bas[gauchePixel - x] = c;
                }
            };
            while (gauche > droite && x <= xSur) {
                pixels();
                if (d < 0) {
                    d += est;
                } else {
                    d += est + sud;
                    --y;
                    haut = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(haut) + ligne_);
                    bas = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(bas) - ligne_);
                    deux = 2 * y > impairH;
                    gauche -= pasA;
                    sud += pasA;
                }
                ++x;
                droite += pasB;
                est += pasB;
            }
            debut = x;  // the pixels before it are written; the rest, if any, in runs clipped
        }
        while (gauche > droite) {
            if (d < 0) {
                d += est;
            } else {
                d += est + sud;
                quatre(debut, y, x - debut + 1);
                debut = x + 1;
                --y;
                gauche -= pasA;
                sud += pasA;
            }
            ++x;
            droite += pasB;
            est += pasB;
        }
        quatre(debut, y, x - debut + 1);
        // Then a step south at each row.
        d = b2 * (x + 0.5) * (x + 0.5) + a2 * ((y - 1) * (y - 1) - b2);
        const int basMin = h_ & 1;
        double estSud = b2 * (2 * x + 2), sudSeul = a2 * (-2 * y + 3);
        // One step south, and one to the side now and then (told to `deCote`), down to the middle
        // row, each pair of rows written by `ecrit(x, y)`. `garde`: stops before a step to the
        // side past xSur.
        const auto pente = [&]<bool garde>(std::bool_constant<garde>, auto deCote, auto ecrit) {
            while (y > basMin) {
                if (d < 0) {
                    if constexpr (garde)
                        if (x >= xSur) break;
                    d += estSud + sudSeul;
                    ++x;
                    deCote();
                    estSud += pasB;
                } else {
                    d += sudSeul;
                }
                --y;
                sudSeul += pasA;
                ecrit(x, y);
            }
        };
        // In the picture while the columns are: a step to the side that would leave them stops
        // this before it is made, the rest going run by run, clipped.
        if (dedans_ && x <= xSur && plume_ && !brosse_) {
            // An outline alone: its two pixels on each of the two rows, the left one the right
            // one again where they meet.
            // Kept in locals: the picture's pixels could otherwise be taken for this object's own.
            const QRgb c = *plume_;
            const int impairH = h_ & 1;
            const qsizetype ligne = ligne_;
            QRgb* haut = reinterpret_cast<QRgb*>(bits_ + qsizetype(my_ - y) * ligne);
            QRgb* bas = reinterpret_cast<QRgb*>(bits_ + qsizetype(my_ + y - impairH) * ligne);
            int droit = mx_ + x, gauchePixel = mx_ - x - (w_ & 1);
            const auto deCote = [&] { ++droit, --gauchePixel; };
            pente(std::true_type{}, deCote, [&](int, int) {
                haut = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(haut) + ligne);
                bas = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(bas) - ligne);
                // An odd height keeps y above 0 here; at an even one's y = 0 the two rows are
                // one, and its pixels are written twice in one colour.
                haut[droit] = c;
                haut[gauchePixel] = c;
                bas[droit] = c;
                bas[gauchePixel] = c;
            });
        } else if (dedans_ && x <= xSur) {
            // One pixel a side on each row: the two rows followed down and up the picture, not
            // found again at each.
            const int impairW = w_ & 1, impairH = h_ & 1;
            uchar* haut = bits_ + qsizetype(my_ - y) * ligne_;
            uchar* bas = bits_ + qsizetype(my_ + y - impairH) * ligne_;
            pente(std::true_type{}, [] {}, [&](int x, int y) {
                haut += ligne_;
                bas -= ligne_;
                quatreDedans(reinterpret_cast<QRgb*>(haut), reinterpret_cast<QRgb*>(bas), mx_ + x, mx_ - x - impairW, 1,
                             2 * y > impairH);
            });
        }
        pente(std::false_type{}, [] {}, [&](int x, int y) { quatre(x, y, 1); });
    }

private:
    struct Run {
        int x, n, y;
    };

    void remplit(const Run& r, QRgb couleur) {
        if (r.y < 0 || r.y >= hauteur_) return;
        const int x0 = std::max(r.x, 0);
        const int x1 = std::min<std::int64_t>(std::int64_t(r.x) + r.n, largeur_);
        if (x1 <= x0) return;
        QRgb* const p = reinterpret_cast<QRgb*>(bits_ + r.y * ligne_);
        std::fill(p + x0, p + x1, couleur);
    }

    // The run of `n` pixels from (x, y), counted from the middle upwards, in the four quarters.
    // A run of the pen: along the steep sides of an ellipse every run is one pixel, written
    // without the clipping arithmetic when it is in the picture.
    void remplitPlume(const Run& r) {
        if (r.n == 1 && unsigned(r.x) < unsigned(largeur_) && unsigned(r.y) < unsigned(hauteur_)) {
            reinterpret_cast<QRgb*>(bits_ + r.y * ligne_)[r.x] = *plume_;
            return;
        }
        remplit(r, *plume_);
    }

    // The runs of `n` pixels from `px` and from `gauche` on the row `haut`, and on `bas` when
    // `deux`: every one in the picture, written without clipping.
    [[gnu::always_inline]] void quatreDedans(QRgb* haut, QRgb* bas, int px, int gauche, int n, bool deux) {
        const int nGauche = std::min(n, px - gauche);
        if (brosse_ && gauche + nGauche < px) {
            const int xh = gauche + nGauche - 1;
            std::fill(haut + xh, haut + px, *brosse_);
            if (deux) std::fill(bas + xh, bas + px, *brosse_);
        }
        if (!plume_) return;
        const QRgb c = *plume_;
        if (n == 1) {
            if (nGauche > 0) haut[gauche] = c;
            haut[px] = c;
            if (deux) {
                if (nGauche > 0) bas[gauche] = c;
                bas[px] = c;
            }
            return;
        }
        for (int k = 0; k < nGauche; ++k) haut[gauche + k] = c;
        for (int k = 0; k < n; ++k) haut[px + k] = c;
        if (deux) {
            for (int k = 0; k < nGauche; ++k) bas[gauche + k] = c;
            for (int k = 0; k < n; ++k) bas[px + k] = c;
        }
    }

    void quatre(int x, int y, int n) {
        if (n == 0) return;
        const int mx = mx_, my = my_;
        const int px = x + mx, py = my - y;
        const int gauche = mx + (mx - px) - (n - 1) - (w_ & 1);
        const int basY = my + (my - py) - (h_ & 1);
        if (dedans_ && gauche > 0 && px + n <= largeur_) {
            quatreDedans(reinterpret_cast<QRgb*>(bits_ + py * ligne_), reinterpret_cast<QRgb*>(bits_ + basY * ligne_), px,
                         gauche, n, py < basY);
            return;
        }
        const Run hautGauche{gauche, std::min(n, px - gauche), py}, hautDroit{px, n, py};
        const Run basGauche{gauche, hautGauche.n, basY}, basDroit{px, n, basY};
        if (brosse_ && hautGauche.x + hautGauche.n < hautDroit.x) {
            const int xh = hautGauche.x + hautGauche.n - 1, xb = basGauche.x + basGauche.n - 1;
            remplit({xh, std::max(0, hautDroit.x - xh), py}, *brosse_);
            if (py < basY) remplit({xb, std::max(0, basDroit.x - xb), basY}, *brosse_);
        }
        if (plume_) {
            remplitPlume(hautGauche);
            remplitPlume(hautDroit);
            if (hautDroit.y < basGauche.y) {
                remplitPlume(basGauche);
                remplitPlume(basDroit);
            }
        }
    }

    uchar* bits_;
    qsizetype ligne_;
    int largeur_, hauteur_;
    int l_, t_, w_, h_;
    int mx_, my_;  // the middle pixel the quarters are mirrored about
    const QRgb* plume_;
    const QRgb* brosse_;
    bool dedans_;
};

bool ellipseMilieu(const DirectPixels& image, const Boite& bx, const DcState& st, int largeur) {
    constexpr int limite = 32767;
    const bool sansPlume = st.pen.style == PS_NULL;
    const bool plumeFine = (st.pen.style == PS_SOLID || st.pen.style == PS_INSIDEFRAME) && largeur <= 1;
    if (!(sansPlume || plumeFine) || (st.brush.style != BS_SOLID && st.brush.style != BS_NULL)) return false;
    // The box the engine gets leaves out the right and bottom edges; an empty one is not drawn so.
    const std::int64_t w = std::int64_t(bx.r) - bx.l - 1, h = std::int64_t(bx.b) - bx.t - 1;
    if (w < 1 || h < 1 || w >= limite || h >= limite || std::abs(bx.l) > 8 * limite || std::abs(bx.t) > 8 * limite)
        return false;
    const QRgb plume = pixelDe(st.pen.color), brosse = pixelDe(st.brush.color);
    EllipseMilieu(image, bx.l, bx.t, int(w), int(h), sansPlume ? nullptr : &plume,
                  st.brush.style == BS_SOLID ? &brosse : nullptr)
        .trace();
    return true;
}

// Texts are drawn from the coverage of their glyphs, each blended into the picture as the
// raster engine blends a glyph into an opaque pixel.
bool couvertureGlyphe(const QtFontEntry& f, const QGlyphRun& glyphe, double largeur, QtGlyphCoverage& g) {
    const int marge = int(std::ceil(f.height)) + 2;
    const int w = int(std::ceil(largeur)) + 2 * marge, h = int(std::ceil(f.height)) + 2 * marge;
    if (w > 4000 || h > 1000) return false;
    QImage essai(w, h, QImage::Format_RGB32);
    essai.fill(Qt::black);
    {
        QPainter q(&essai);
        preparePainter(q);
        q.setPen(QPen(Qt::white));
        q.drawGlyphRun(QPointF(marge, marge + f.ascent), glyphe);
    }
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb* ligne = reinterpret_cast<const QRgb*>(essai.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb v = ligne[x];
            if ((v & 0xFFFFFF) == 0) continue;
            // Coloured fringes (subpixel rendering) or ink on the border: Qt draws it itself.
            if (qRed(v) != qGreen(v) || qRed(v) != qBlue(v) || x == 0 || y == 0 || x == w - 1 || y == h - 1) return false;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return true;
    g.left = x0 - marge, g.top = y0 - marge, g.width = x1 - x0 + 1, g.height = y1 - y0 + 1;
    // Runs of full ink, and runs of partial coverage whose bytes are kept in order.
    for (int y = 0; y < g.height; ++y) {
        const QRgb* ligne = reinterpret_cast<const QRgb*>(essai.constScanLine(y0 + y)) + x0;
        for (int x = 0; x < g.width;) {
            const int c = qRed(ligne[x]);
            if (c == 0) {
                ++x;
                continue;
            }
            const bool plein = c == 255;
            const auto debut = std::uint32_t(g.coverage.size());
            int fin = x;
            for (; fin < g.width; ++fin) {
                const int v = qRed(ligne[fin]);
                if (v == 0 || (v == 255) != plein) break;
                if (!plein) g.coverage.push_back(std::uint8_t(v));
            }
            g.runs.push_back({std::int16_t(y), std::int16_t(x), std::int16_t(fin - x), plein, debut});
            x = fin;
        }
    }
    return true;
}

std::shared_ptr<const QtTextMask> faitMasque(const QtFontEntry& f, const QtShapedText& t) {
    auto m = std::make_shared<QtTextMask>();
    for (const QGlyphRun& r : t.runs) {
        if (r.underline() || r.strikeOut() || r.overline()) return m;
        const QList<quint32> indices = r.glyphIndexes();
        const QList<QPointF> positions = r.positions();
        for (qsizetype i = 0; i < indices.size() && i < positions.size(); ++i) {
            QGlyphRun un(r);
            un.setGlyphIndexes({indices[i]});
            un.setPositions({positions[i]});
            QtGlyphCoverage g;
            if (!couvertureGlyphe(f, un, t.advance, g)) return m;
            if (!g.runs.empty()) m->glyphs.push_back(std::move(g));
        }
    }
    m->usable = true;
    return m;
}

// Each channel of x times a / 255, with the raster engine's rounding.
constexpr QRgb multiplie255(QRgb x, std::uint32_t a) {
    std::uint32_t t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    std::uint32_t u = ((x >> 8) & 0xff00ff) * a;
    u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return u | t;
}

bool masqueDansImage(const DirectPixels& image, const QtTextMask& m, Point o) {
    for (const QtGlyphCoverage& g : m.glyphs) {
        const int x0 = o.x + g.left, y0 = o.y + g.top;
        if (x0 < 0 || y0 < 0 || x0 + g.width > image.width || y0 + g.height > image.height) return false;
    }
    return true;
}

// The glyphs blended one after the other at o, which masqueDansImage accepted.
void fondMasque(const DirectPixels& image, const QtTextMask& m, Point o, QRgb couleur) {
    uchar* const bits = image.bits;
    const qsizetype ligne = image.line;
    for (const QtGlyphCoverage& g : m.glyphs) {
        for (const QtCoverageRun& r : g.runs) {
            QRgb* p = reinterpret_cast<QRgb*>(bits + (o.y + g.top + r.dy) * ligne) + o.x + g.left + r.dx;
            if (r.full) {
                std::fill(p, p + r.length, couleur);
                continue;
            }
            const std::uint8_t* c = g.coverage.data() + r.start;
            if ((couleur & 0xFFFFFF) == 0) {
                // Black ink, most texts: only the alpha byte of the ink's share is not 0.
                for (int k = 0; k < r.length; ++k, ++c, ++p) *p = (QRgb(*c) << 24) + multiplie255(*p, 255u - *c);
            } else {
                for (int k = 0; k < r.length; ++k, ++c, ++p) *p = multiplie255(couleur, *c) + multiplie255(*p, 255u - *c);
            }
        }
    }
}

// A prepared text's rows blended into the picture, from its stream of rows (see PreparedTexts)
// placed at `coin`: each pixel p becomes s + p * (255 - s's alpha) / 255, channel by channel
// with multiplie255's rounding. No channel of the sum passes 255 (the share and the rest are the
// ink's and the pixel's parts of one whole). `complets`: each row's padding is in the picture,
// and the wide blends take its whole groups of four; else only its touched pixels.
struct RangeesPreparees {
    uchar* coin;
    qsizetype ligne;
    const std::uint32_t* debut;
    const std::uint32_t* fin;
    bool complets;
};
constexpr std::size_t teteRangee = 4;

[[gnu::always_inline]] inline void melangeSimple(QRgb* p, const std::uint32_t* s, int n) {
    for (int k = 0; k < n; ++k) p[k] = s[k] + multiplie255(p[k], 255u - (s[k] >> 24));
}

// The same a pixel at a time, leaving the untouched ones and setting the full ones, which the
// formula gives too.
void melangeSimpleSaut(QRgb* p, const std::uint32_t* s, int n) {
    for (int k = 0; k < n; ++k) {
        const std::uint32_t a = s[k] >> 24;
        if (a == 0) continue;
        p[k] = a == 255 ? s[k] : s[k] + multiplie255(p[k], 255u - a);
    }
}

void rangeesSimples(const RangeesPreparees& r) {
    for (const std::uint32_t* q = r.debut; q < r.fin; q += teteRangee + q[3])
        melangeSimpleSaut(reinterpret_cast<QRgb*>(r.coin + std::int32_t(q[0]) * r.ligne) + std::int32_t(q[1]), q + teteRangee,
                          int(q[2]));
}

#if defined(__x86_64__)
// Four pixels at a time in 16-bit lanes: x * a + (x * a >> 8) + 0x80 stays under 2^16.
[[gnu::always_inline]] inline __m128i melange4(__m128i p, __m128i s) {
    // 255 - alpha in both halves of each pixel's 32 bits, then in the four lanes of its channels.
    __m128i r = _mm_xor_si128(_mm_srli_epi32(s, 24), _mm_set1_epi32(0xFF));
    r = _mm_or_si128(r, _mm_slli_epi32(r, 16));
    const __m128i zero = _mm_setzero_si128(), demi = _mm_set1_epi16(0x80);
    __m128i bas = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi32(r, r));
    __m128i haut = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi32(r, r));
    bas = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(bas, _mm_srli_epi16(bas, 8)), demi), 8);
    haut = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(haut, _mm_srli_epi16(haut, 8)), demi), 8);
    return _mm_add_epi32(_mm_packus_epi16(bas, haut), s);
}

[[gnu::always_inline]] inline void melange4En(QRgb* p, const std::uint32_t* s) {
    __m128i* const q = reinterpret_cast<__m128i*>(p);
    _mm_storeu_si128(q, melange4(_mm_loadu_si128(q), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s))));
}

void rangeesSse2(const RangeesPreparees& r) {
    for (const std::uint32_t* q = r.debut; q < r.fin; q += teteRangee + q[3]) {
        QRgb* const p = reinterpret_cast<QRgb*>(r.coin + std::int32_t(q[0]) * r.ligne) + std::int32_t(q[1]);
        const std::uint32_t* const s = q + teteRangee;
        const int n = int(r.complets ? q[3] : q[2]), groupes = n & ~3;
        for (int k = 0; k < groupes; k += 4) melange4En(p + k, s + k);
        melangeSimple(p + groupes, s + groupes, n - groupes);
    }
}

// Eight pixels: unpacking and packing keep to each 128-bit half, so the order comes back.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i melange8(__m256i p, __m256i s) {
    // Each pixel's alpha byte put in its four channels' lanes, and taken from 255.
    const __m256i alphasBas = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3, -1,
                                               3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i alphasHaut = _mm256_add_epi8(alphasBas, _mm256_set1_epi16(8));
    const __m256i plein = _mm256_set1_epi16(0xFF), zero = _mm256_setzero_si256(), demi = _mm256_set1_epi16(0x80);
    __m256i bas = _mm256_mullo_epi16(_mm256_unpacklo_epi8(p, zero), _mm256_xor_si256(_mm256_shuffle_epi8(s, alphasBas), plein));
    __m256i haut = _mm256_mullo_epi16(_mm256_unpackhi_epi8(p, zero), _mm256_xor_si256(_mm256_shuffle_epi8(s, alphasHaut), plein));
    bas = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(bas, _mm256_srli_epi16(bas, 8)), demi), 8);
    haut = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(haut, _mm256_srli_epi16(haut, 8)), demi), 8);
    return _mm256_add_epi32(_mm256_packus_epi16(bas, haut), s);
}

// Four pixels the same way, for a row's last four.
[[gnu::target("avx2"), gnu::always_inline]] inline void melange4Large(QRgb* d, const std::uint32_t* partage) {
    const __m128i alphasBas = _mm_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m128i alphasHaut = _mm_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m128i plein = _mm_set1_epi16(0xFF), zero = _mm_setzero_si128(), demi = _mm_set1_epi16(0x80);
    __m128i* const q = reinterpret_cast<__m128i*>(d);
    const __m128i p = _mm_loadu_si128(q), s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(partage));
    __m128i bas = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_xor_si128(_mm_shuffle_epi8(s, alphasBas), plein));
    __m128i haut = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_xor_si128(_mm_shuffle_epi8(s, alphasHaut), plein));
    bas = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(bas, _mm_srli_epi16(bas, 8)), demi), 8);
    haut = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(haut, _mm_srli_epi16(haut, 8)), demi), 8);
    _mm_storeu_si128(q, _mm_add_epi32(_mm_packus_epi16(bas, haut), s));
}

[[gnu::target("avx2")]] void rangeesAvx2(const RangeesPreparees& r) {
    for (const std::uint32_t* q = r.debut; q < r.fin; q += teteRangee + q[3]) {
        QRgb* const p = reinterpret_cast<QRgb*>(r.coin + std::int32_t(q[0]) * r.ligne) + std::int32_t(q[1]);
        const std::uint32_t* const s = q + teteRangee;
        const int n = int(r.complets ? q[3] : q[2]), groupes = n & ~3;
        int k = 0;
        for (; k + 8 <= groupes; k += 8) {
            __m256i* const d = reinterpret_cast<__m256i*>(p + k);
            _mm256_storeu_si256(d, melange8(_mm256_loadu_si256(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k))));
        }
        if (k < groupes) melange4Large(p + k, s + k);
        melangeSimple(p + groupes, s + groupes, n - groupes);
    }
}
#endif

PreparedTexts::Blend blendLePlusLarge() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2") ? PreparedTexts::Blend::avx2 : PreparedTexts::Blend::sse2;
#else
    return PreparedTexts::Blend::plain;
#endif
}

// Painting happens on the GUI thread only.
PreparedTexts::Blend& blendChoisi() {
    static PreparedTexts::Blend b = blendLePlusLarge();
    return b;
}

bool imageDirecte(const QImage& image) { return image.format() == QImage::Format_RGB32 && image.isDetached(); }

bool texteDirect(const DirectPixels& image, const QtFontEntry& f, const QtShapedText& t, Point o, QRgb couleur) {
    if (!t.mask) t.mask = faitMasque(f, t);
    const QtTextMask& m = *t.mask;
    if (!m.usable || !masqueDansImage(image, m, o)) return false;
    fondMasque(image, m, o, couleur);
    return true;
}

// A plain fill goes straight into an RGB32 picture, clipped to it: a figure's background is most
// of a paint's bytes, set 32 bytes a time where the processor can.
#if defined(__x86_64__)
[[gnu::target("avx2")]] void remplitLigneLarge(QRgb* p, std::size_t n, QRgb couleur) {
    const __m256i v = _mm256_set1_epi32(int(couleur));
    std::size_t k = 0;
    for (; k + 64 <= n; k += 64) {
        __m256i* const q = reinterpret_cast<__m256i*>(p + k);
        _mm256_storeu_si256(q, v), _mm256_storeu_si256(q + 1, v), _mm256_storeu_si256(q + 2, v);
        _mm256_storeu_si256(q + 3, v), _mm256_storeu_si256(q + 4, v), _mm256_storeu_si256(q + 5, v);
        _mm256_storeu_si256(q + 6, v), _mm256_storeu_si256(q + 7, v);
    }
    for (; k + 8 <= n; k += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + k), v);
    std::fill(p + k, p + n, couleur);
}
#endif

#if defined(__x86_64__)
// A whole picture's run (its background) goes faster as one string store where the processor
// makes those fast; each run of a row does not, the string's start costing more than it saves.
bool chainesRapides() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & (1u << 9)) != 0;
}

void remplitLigneChaine(QRgb* p, std::size_t n, QRgb couleur) {
    asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(couleur) : "memory");
}
#endif

void remplitLigne(QRgb* p, std::size_t n, QRgb couleur) {
#if defined(__x86_64__)
    constexpr std::size_t longueChaine = 1 << 16;
    static const bool chaines = chainesRapides();
    if (chaines && n >= longueChaine) return remplitLigneChaine(p, n, couleur);
    static const bool large = __builtin_cpu_supports("avx2");
    if (large) return remplitLigneLarge(p, n, couleur);
#endif
    std::fill(p, p + n, couleur);
}

bool remplissageDirect(const DirectPixels& image, const Boite& bx, QRgb couleur) {
    const int l = std::max(bx.l, 0), t = std::max(bx.t, 0);
    const int r = std::min(bx.r, image.width), b = std::min(bx.b, image.height);
    if (r <= l || b <= t) return true;
    uchar* const bits = image.bits;
    const qsizetype ligne = image.line;
    if (l == 0 && r == image.width && ligne == qsizetype(r) * 4) {
        // Whole rows of a picture without padding: one run.
        remplitLigne(reinterpret_cast<QRgb*>(bits + t * ligne), std::size_t(b - t) * std::size_t(r), couleur);
        return true;
    }
    for (int y = t; y < b; ++y) remplitLigne(reinterpret_cast<QRgb*>(bits + y * ligne) + l, std::size_t(r - l), couleur);
    return true;
}

// The colour a text is drawn in on the picture.
QRgb encre(Colorref couleur) { return pixelDe(couleur); }

// Draws one call on a prepared painter and leaves it prepared; `image`, when given, is the
// picture the painter draws on, unclipped, and `px` its words when they can be written directly.
void dessine(QPainter& p, const Dc& dc, const DrawCall& c, const DcState& st, QImage* image, const DirectPixels* px) {
    const double sx = dc.scaleX(), sy = dc.scaleY();
    const int largeur = st.pen.style == PS_NULL ? 0 : largeurPlume(st.pen, sx);
    switch (c.kind) {
    case DrawKind::Line: {
        const Point a = versAppareil(dc, c.points[0]), b = versAppareil(dc, c.points[1]);
        if (a.x == b.x && a.y == b.y) {
            // A zero-length line: nothing with a thin pen, a round dot with a wide one.
            if (largeur > 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(toQColor(st.pen.color));
                p.drawEllipse(centre(a, largeur), largeur / 2.0, largeur / 2.0);
            }
            break;
        }
        const bool pleine = st.pen.style == PS_SOLID || st.pen.style == PS_INSIDEFRAME;
        if (px && pleine && largeur <= 1 && ligneFine(*px, a, b, pixelDe(st.pen.color))) break;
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
            forme(p, st, sx, true, [&] { p.drawPolygon(poly, Qt::OddEvenFill); },
                  {image, &poly, bandesPour(image, poly.boundingRect(), int(poly.size()) / 2)});
        break;
    }
    case DrawKind::Rectangle:
    case DrawKind::Ellipse: {
        const Boite bx = boite(dc, c.points[0], c.points[1]);
        if (bx.r - bx.l < 1 || bx.b - bx.t < 1) break;
        const auto r = [&] { return rectPour(bx, largeur, st.pen.style == PS_INSIDEFRAME); };
        if (c.kind == DrawKind::Rectangle)
            forme(p, st, sx, true, [&, r = r()] { p.drawRect(r); });
        else if (!px) {
            forme(p, st, sx, true, [&, r = r()] { p.drawEllipse(r); });
        } else {
            // Small ones (points' discs) are written faster from their kept shape than stepped.
            const bool petite = bx.r - bx.l <= 16 && bx.b - bx.t <= 16;
            if (!((petite && ellipseDirecte(*px, bx, st, sx, largeur)) || ellipseMilieu(*px, bx, st, largeur) ||
                  (!petite && ellipseDirecte(*px, bx, st, sx, largeur))))
                forme(p, st, sx, true, [&, r = r()] { p.drawEllipse(r); });
        }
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
        // A drag draws dozens of arcs a picture: one path kept and cleared keeps its room.
        thread_local QPainterPath chemin;
        chemin.clear();
        if (c.kind == DrawKind::Pie) {
            chemin.moveTo(r.center());
            chemin.arcTo(r, debut, etendue);
            chemin.closeSubpath();
        } else {
            chemin.arcMoveTo(r, debut);
            chemin.arcTo(r, debut, etendue);
            if (c.kind == DrawKind::Chord) chemin.closeSubpath();
        }
        const bool pleine = st.pen.style == PS_SOLID || st.pen.style == PS_INSIDEFRAME;
        if (c.kind == DrawKind::Arc && px && pleine && largeur <= 1 && CourbeFine(*px, pixelDe(st.pen.color)).trace(chemin))
            break;
        // Chords and pies are convex: one run per row.
        forme(p, st, sx, c.kind != DrawKind::Arc, [&] { p.drawPath(chemin); }, {image, nullptr, bandesPour(image, r, 1)});
        break;
    }
    case DrawKind::Text: {
        if (c.text.empty()) break;
        ensureGuiApplication();
        const Point d = dc.toDevice(c.points[0]);
        QtFontEntry& f = cachedFont(st.font, std::abs(sx), std::abs(sy));
        const QtShapedText& t = shapedText(f, st.font, c.text);
        // Turned texts, and those printers and widgets get, are drawn from a moved origin.
        QPointF o(d.x, d.y);
        const bool decale = st.font.escapement != 0 || !image;
        if (decale) {
            p.translate(d.x, d.y);
            if (st.font.escapement != 0) p.rotate(-st.font.escapement / 10.0);
            o = {0, 0};
        }
        if (st.bkMode == OPAQUE) p.fillRect(QRectF(o.x(), o.y(), t.advance, f.height), toQColor(st.bkColor));
        p.setPen(plumeTexte(st.textColor));
        if (image) {
            if (px && st.font.escapement == 0 && texteDirect(*px, f, t, d, encre(st.textColor))) break;
            for (const QGlyphRun& r : t.runs) p.drawGlyphRun(QPointF(o.x(), o.y() + f.ascent), r);
        } else {
            // Printers get the text itself, which documents keep as text.
            p.setFont(f.font);
            p.drawText(QPointF(o.x(), o.y() + f.ascent), textFor(st.font, c.text));
        }
        if (decale) p.resetTransform();
        break;
    }
    case DrawKind::FillRect: {
        const Boite bx = boite(dc, c.points[0], c.points[1]);
        if (px && c.brush.style == BS_SOLID && remplissageDirect(*px, bx, pixelDe(c.brush.color))) break;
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
        if (image && copieDirecte(*image, dc, c)) break;
        blt(p, dc, c, st);
        break;
    case DrawKind::StretchBlt: blt(p, dc, c, st); break;
    }
}

}  // namespace

void preparePainter(QPainter& p) {
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setBackgroundMode(Qt::TransparentMode);
}

// Draws one call on a painter set up by preparePainter and leaves it so; `px`, when given, are the
// words of the painter's unclipped picture, which some calls then write themselves.
void paintImageCall(QPainter& p, const Dc& dc, const DrawCall& c, const DcState& st, QImage* image, const DirectPixels* px) {
    if (!st.clip) {
        dessine(p, dc, c, st, image, px);
        return;
    }
    // Clipped calls go through the painter: the direct ways into the picture know no clip.
    const Rect& r = *st.clip;
    p.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    dessine(p, dc, c, st, nullptr, nullptr);
    p.setClipping(false);
}

void paintCall(QPainter& p, const Dc& dc, const DrawCall& c, const DcState& st) {
    p.save();
    preparePainter(p);
    if (st.clip) {
        const Rect& r = *st.clip;
        p.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), Qt::IntersectClip);
    }
    dessine(p, dc, c, st, nullptr, nullptr);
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

ImageDc::Run::Run(ImageDc& dc) : dc_(dc) {
    // The picture may have been copied since the words were last asked for.
    if (dc_.runs_++ == 0) dc_.pixels_ = {};
}

ImageDc::Run::~Run() {
    if (--dc_.runs_ == 0) {
        dc_.endPainter();
        dc_.pixels_ = {};
    }
}

const detail::DirectPixels* ImageDc::pixels() const {
    if (runs_ > 0 && pixels_.bits) return &pixels_;
    pixels_ = {};
    if (!image_ || !detail::imageDirecte(*image_)) return nullptr;
    pixels_ = {image_->bits(), image_->bytesPerLine(), image_->width(), image_->height()};
    return &pixels_;
}

void ImageDc::endPainter() const { painter_.reset(); }

std::shared_ptr<QImage> ImageDc::surface() const {
    // Another DC copies from it: every call made so far must be in the picture. It may copy the
    // picture too: its words are asked for again.
    endPainter();
    pixels_ = {};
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
        detail::preparePainter(p);
        detail::paintImageCall(p, *this, call, state, image_.get(), pixels());
        return;
    }
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_.get());
        detail::preparePainter(*painter_);
    }
    detail::paintImageCall(*painter_, *this, call, state, image_.get(), pixels());
}

bool ImageDc::selectBitmap(HBitmap bitmap, HBitmap& former) {
    auto image = detail::bitmapImage(bitmap);
    if (!image) return false;
    endPainter();
    pixels_ = {};
    former = bitmap_;
    bitmap_ = bitmap;
    image_ = std::move(image);
    return true;
}

PreparedTexts::PreparedTexts(std::span<const RecorderDc::Entry> calls, Point origin) {
    ensureGuiApplication();
    // The glyphs in drawing order, each with its place from the origin and its ink.
    struct Glyphe {
        const detail::QtGlyphCoverage* couverture;
        int x, y;
        QRgb encre;
    };
    std::vector<Glyphe> glyphes;
    // Kept here: the next font asked for may drop the last one's shaped texts.
    std::vector<std::shared_ptr<const detail::QtTextMask>> masques;
    int gauche = INT_MAX, haut = INT_MAX, droite = INT_MIN, bas = INT_MIN;
    for (const RecorderDc::Entry& e : calls) {
        const DcState& st = e.state;
        if (e.call.kind != DrawKind::Text || e.call.points.size() != 1) return;
        if (e.call.text.empty()) continue;
        // The plain mapping, as an image DC's calls are drawn: device points are logical ones.
        if (st.mapMode != MM_TEXT || st.windowOrg.x != 0 || st.windowOrg.y != 0 || st.viewportOrg.x != 0 ||
            st.viewportOrg.y != 0 || st.font.escapement != 0 || st.bkMode == OPAQUE || st.clip)
            return;
        detail::QtFontEntry& f = detail::cachedFont(st.font, 1, 1);
        const detail::QtShapedText& t = detail::shapedText(f, st.font, e.call.text);
        if (!t.mask) t.mask = detail::faitMasque(f, t);
        if (!t.mask->usable) return;
        masques.push_back(t.mask);
        const Point p = e.call.points[0];
        for (const detail::QtGlyphCoverage& g : masques.back()->glyphs) {
            const int gx = p.x - origin.x + g.left, gy = p.y - origin.y + g.top;
            gauche = std::min(gauche, gx), haut = std::min(haut, gy);
            droite = std::max(droite, gx + g.width), bas = std::max(bas, gy + g.height);
            glyphes.push_back({&g, gx, gy, detail::encre(st.textColor)});
        }
    }
    if (glyphes.empty()) {
        usable_ = true;
        return;
    }
    // Texts spread far apart are left to their calls.
    const int w = droite - gauche, h = bas - haut;
    if (w > 8192 || std::int64_t(w) * h > (std::int64_t(1) << 22)) return;
    // Each glyph's shares in the first layer after those of the glyphs before it that touch
    // its pixels; `dessus` is the last layer that touched each pixel.
    std::vector<std::int32_t> dessus(std::size_t(w) * h, -1);
    std::vector<std::vector<std::uint32_t>> couches;
    for (const Glyphe& gl : glyphes) {
        const detail::QtGlyphCoverage& g = *gl.couverture;
        const auto place = [&](const detail::QtCoverageRun& r) {
            return std::size_t(gl.y - haut + r.dy) * w + std::size_t(gl.x - gauche + r.dx);
        };
        std::int32_t couche = 0;
        for (const detail::QtCoverageRun& r : g.runs)
            for (int k = 0; k < r.length; ++k) couche = std::max(couche, dessus[place(r) + k] + 1);
        if (std::size_t(couche) == couches.size()) {
            // Many large glyphs over one another: left to their calls too.
            if ((couches.size() + 1) * std::size_t(w) * std::size_t(h) > (std::size_t(1) << 22)) return;
            couches.emplace_back(std::size_t(w) * h, 0u);
        }
        std::vector<std::uint32_t>& parts = couches[std::size_t(couche)];
        for (const detail::QtCoverageRun& r : g.runs) {
            const std::size_t i = place(r);
            for (int k = 0; k < r.length; ++k) {
                // Opaque inks: a share's alpha is its coverage, never 0 where the glyph touches.
                parts[i + k] = r.full ? gl.encre : detail::multiplie255(gl.encre, g.coverage[r.start + k]);
                dessus[i + k] = couche;
            }
        }
    }
    bounds_ = {gauche, haut, droite, bas};
    padded_ = bounds_;
    for (const std::vector<std::uint32_t>& parts : couches) {
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* const rangee = parts.data() + std::size_t(y) * w;
            int x0 = 0, x1 = w;
            while (x0 < w && rangee[x0] == 0) ++x0;
            if (x0 == w) continue;
            while (rangee[x1 - 1] == 0) --x1;
            const int longueur = x1 - x0, complet = (longueur + 3) & ~3;
            rows_.insert(rows_.end(), {std::uint32_t(haut + y), std::uint32_t(gauche + x0), std::uint32_t(longueur),
                                       std::uint32_t(complet)});
            rows_.insert(rows_.end(), rangee + x0, rangee + x1);
            rows_.resize(rows_.size() + std::size_t(complet - longueur), 0u);
            padded_.right = std::max(padded_.right, gauche + x0 + complet);
        }
    }
    usable_ = true;
}

PreparedTexts::~PreparedTexts() = default;

PreparedTexts::PreparedTexts(PreparedTexts&& other) noexcept
    : usable_(std::exchange(other.usable_, false)), bounds_(other.bounds_), padded_(other.padded_),
      rows_(std::move(other.rows_)) {
    other.rows_.clear();
}

PreparedTexts& PreparedTexts::operator=(PreparedTexts&& other) noexcept {
    if (this == &other) return *this;
    usable_ = std::exchange(other.usable_, false);
    bounds_ = other.bounds_;
    padded_ = other.padded_;
    rows_ = std::move(other.rows_);
    other.rows_.clear();
    return *this;
}

PreparedTexts::Blend PreparedTexts::blend() { return detail::blendChoisi(); }

bool PreparedTexts::chooseBlend(Blend blend) {
    if (blend > detail::blendLePlusLarge()) return false;
    detail::blendChoisi() = blend;
    return true;
}

bool ImageDc::drawPrepared(const PreparedTexts& texts, Point origin) {
    // The stream is rarely in the cache by now: asked for first, it comes in while the rest is
    // looked at.
    const std::uint32_t* const debut = texts.rows_.data();
    const std::uint32_t* const fin = debut + texts.rows_.size();
    for (const std::uint32_t* q = debut; q < fin; q += 16) __builtin_prefetch(q);
    const DcState& st = state();
    if (!texts.usable() || st.clip || st.mapMode != MM_TEXT || st.windowOrg.x != 0 || st.windowOrg.y != 0 ||
        st.viewportOrg.x != 0 || st.viewportOrg.y != 0)
        return false;
    const detail::DirectPixels* const px = pixels();
    if (!px) return false;
    if (texts.rows_.empty()) return true;
    const int largeur = px->width, hauteur = px->height;
    const auto dedans = [&](const Rect& b) {
        return origin.x + b.left >= 0 && origin.y + b.top >= 0 && origin.x + b.right <= largeur &&
               origin.y + b.bottom <= hauteur;
    };
    if (!dedans(texts.bounds_)) return false;
    // Whole groups of four where the padding is in the picture too, else the touched spans.
    const bool complets = dedans(texts.padded_);
    const qsizetype ligne = px->line;
    uchar* const coin = px->bits + origin.y * ligne + origin.x * 4;
    const detail::RangeesPreparees r{coin, ligne, debut, fin, complets};
    switch (detail::blendChoisi()) {
#if defined(__x86_64__)
    case PreparedTexts::Blend::avx2:
        detail::rangeesAvx2(r);
        break;
    case PreparedTexts::Blend::sse2:
        detail::rangeesSse2(r);
        break;
#endif
    default: {
        // A pixel at a time is slow enough that the rows under the texts, all asked for first,
        // come in while it works; the wide blends are not.
        const Rect& b = complets ? texts.padded_ : texts.bounds_;
        for (int y = b.top; y < b.bottom; ++y) {
            const uchar* const rangee = coin + y * ligne;
            for (int x = b.left; x < b.right; x += 16) __builtin_prefetch(rangee + x * 4, 1);
            __builtin_prefetch(rangee + (b.right - 1) * 4, 1);
        }
        detail::rangeesSimples(r);
        break;
    }
    }
    return true;
}

void PainterDc::output(const DrawCall& call, const DcState& state) { detail::paintCall(painter_, *this, call, state); }

}  // namespace plat
