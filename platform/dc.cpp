// The device-context state shared by every backend: selection, colours, position, save and
// restore, mapping.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/gdiinternal.h"

namespace plat {

Dc::Dc() {
    // These go through selectObject rather than setting the fields, so value and handle are filled
    // together and the first selection of another pen, brush or font gives back a stock handle
    // instead of 0.
    selectObject(getStockObject(BLACK_PEN));
    selectObject(getStockObject(WHITE_BRUSH));
    selectObject(getStockObject(SYSTEM_FONT));
    state_.textColor = 0;
    state_.bkColor = 0xFFFFFF;
}

Dc::~Dc() = default;

namespace {

// The stock objects' values, looked up once: they are never deleted and never change, and a
// figure selects them by the thousand (a point's dot is drawn with the null pen).
struct ValeursStock {
    static constexpr std::size_t nombre = SYSTEM_FIXED_FONT + 2;  // to DEFAULT_GUI_FONT
    HGdiObj premier = 0;
    std::array<detail::GdiValue, nombre> valeurs{};
    ValeursStock() {
        premier = getStockObject(WHITE_BRUSH);
        // An index with no object behind it, such as 9, fails the comparison and keeps the type
        // None. The table is indexed by a handle's distance from the first one, so a stock object
        // enters it only when its handle lies at exactly that distance.
        for (std::size_t i = 0; i < nombre; ++i)
            if (const HGdiObj h = getStockObject(std::int32_t(i)); h == premier + i) valeurs[i] = detail::gdiValue(h);
    }
};

// Apart, so that selecting a pen or a brush does not pay for a font's name being copied.
[[gnu::noinline]] void copiePolice(LogFont& police, const LogFont& valeur) { police = valeur; }

// Read when the library loads: the table of objects is made on its first use, whenever that is.
const ValeursStock valeursStock;

}  // namespace

// The table behind the inline part of selectObject, holding copies of the pens and brushes. Stock
// fonts keep the type None here, so selecting one falls through to selectObjectLu.
const Dc::Stock Dc::stock_ = [] {
    Stock s;
    const HGdiObj premier = getStockObject(WHITE_BRUSH);
    for (std::size_t i = 0; i < Stock::nombre; ++i) {
        const HGdiObj h = getStockObject(std::int32_t(i));
        if (h != premier + i) continue;
        if (const auto p = penOf(h)) {
            s.types[i] = ObjectType::Pen;
            s.pens[i] = *p;
        } else if (const auto b = brushOf(h)) {
            s.types[i] = ObjectType::Brush;
            s.brushes[i] = *b;
        }
    }
    s.premier = premier;
    return s;
}();

namespace {

detail::GdiValue valeurObjet(HGdiObj object) {
    // The subtraction is unsigned: a handle below the first one wraps to a huge number, so the
    // single comparison checks both ends of the range. A first handle of 0 means the table is not
    // filled yet, and the look-up below answers instead.
    if (const HGdiObj i = object - valeursStock.premier; i < ValeursStock::nombre && valeursStock.premier != 0)
        return valeursStock.valeurs[i];
    return detail::gdiValue(object);
}

}  // namespace

// The slow path of selectObject, taken by fonts, bitmaps, and pens or brushes that are neither
// stock nor the last looked up. An object of type None leaves the state as it was and gives 0.
HGdiObj Dc::selectObjectLu(HGdiObj object) {
    HGdiObj former = 0;
    const detail::GdiValue v = valeurObjet(object);
    // An object's value never changes and its handle is never given again: the one selected
    // already is not copied again (a font's name would be).
    switch (v.type) {
    case ObjectType::Pen:
        former = state_.penHandle;
        if (object != former) state_.pen = *v.pen;
        state_.penHandle = object;
        // Kept with the current count of deletions: once another object is deleted the counts
        // differ and selectObject comes back here, so a handle deleted meanwhile is not selected
        // from this copy.
        plumeLue_ = {object, detail::objectsDeleted, *v.pen};
        return former;
    case ObjectType::Brush:
        former = state_.brushHandle;
        if (object != former) state_.brush = *v.brush;
        state_.brushHandle = object;
        brosseLue_ = {object, detail::objectsDeleted, *v.brush};
        return former;
    case ObjectType::Font:
        former = state_.fontHandle;
        if (object != former) copiePolice(state_.font, *v.font);
        state_.fontHandle = object;
        return former;
    case ObjectType::Bitmap:
        // The bitmap is held by the backend and not in DcState, so saveDc and restoreDc do not
        // bring a former one back.
        return selectBitmap(object, former) ? former : 0;
    case ObjectType::None:
        break;
    }
    return 0;
}

bool Dc::selectBitmap(HBitmap, HBitmap&) { return false; }

Colorref Dc::setBkColor(Colorref color) {
    const Colorref former = state_.bkColor;
    // Only the three colour bytes are kept, so CLR_INVALID would be stored as white, 0xFFFFFF.
    state_.bkColor = color & 0xFFFFFF;
    return former;
}

std::int32_t Dc::setBkMode(std::int32_t mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    const std::int32_t former = state_.bkMode;
    state_.bkMode = mode;
    return former;
}

bool Dc::dispatch(DrawCall&& call) {
    output(call, state_);
    return true;
}

void Dc::play(const DrawCall& call, const DcState& state) {
    // The recorded handles come along with the values, so the next selectObject gives back a
    // handle of the recorded state. The stack of saves is not touched.
    state_ = state;
    output(call, state_);
}

bool Dc::drawPrepared(const PreparedTexts&, Point) { return false; }

// Only the colour, the brush and the text are ever set on this record (pixels, fills, texts):
// its operation and source stay empty.
DrawCall& Dc::appelReutilise(DrawKind kind, std::span<const Point> points) {
    // There is one record per DC, so the reference holds a call's values only until the next one
    // is prepared. The points given must not lie in this record's own vector, since resizing it
    // may move them.
    DrawCall& c = reutilise_;
    c.kind = kind;
    // Most calls in a row have as many points as the one before: nothing to size then.
    if (c.points.size() != points.size()) c.points.resize(points.size());
    std::copy(points.begin(), points.end(), c.points.begin());
    c.text.clear();
    c.color = 0;
    c.brush = LogBrush{};
    return c;
}

bool Dc::polyline(std::span<const Point> points) {
    // Refused before the record is touched: fewer than two points make no segment, and the backend
    // is not called.
    if (points.size() < 2) return false;
    appelReutilise(DrawKind::Polyline, points);
    return dispatchReutilise();
}

bool Dc::polygon(std::span<const Point> points) {
    if (points.size() < 2) return false;
    appelReutilise(DrawKind::Polygon, points);
    return dispatchReutilise();
}

bool Dc::rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    appelReutilise(DrawKind::Rectangle, {{left, top}, {right, bottom}});
    return dispatchReutilise();
}

bool Dc::arcLike(DrawKind kind, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                 std::int32_t xStart, std::int32_t yStart, std::int32_t xEnd, std::int32_t yEnd) {
    appelReutilise(kind, {{left, top}, {right, bottom}, {xStart, yStart}, {xEnd, yEnd}});
    return dispatchReutilise();
}

bool Dc::arc(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::int32_t xs, std::int32_t ys,
             std::int32_t xe, std::int32_t ye) {
    return arcLike(DrawKind::Arc, l, t, r, b, xs, ys, xe, ye);
}

bool Dc::chord(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::int32_t xs, std::int32_t ys,
               std::int32_t xe, std::int32_t ye) {
    return arcLike(DrawKind::Chord, l, t, r, b, xs, ys, xe, ye);
}

bool Dc::pie(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::int32_t xs, std::int32_t ys,
             std::int32_t xe, std::int32_t ye) {
    return arcLike(DrawKind::Pie, l, t, r, b, xs, ys, xe, ye);
}

bool Dc::textOut(std::int32_t x, std::int32_t y, std::string_view text) {
    appelReutilise(DrawKind::Text, {{x, y}}).text.assign(text);
    return dispatchReutilise();
}

Size Dc::textExtent(std::string_view text) const {
    ensureGuiApplication();
    // The font is measured at the size it has on the device, then divided back to logical units:
    // 31 device pixels at scale 2 give 15.5, rounded to 16. The signs are dropped because a
    // mirrored axis does not make a text's size negative.
    const double sx = std::abs(scaleX()), sy = std::abs(scaleY());
    const detail::QtFontEntry& f = detail::cachedFont(state_.font, sx, sy);
    const double largeur = f.metrics.horizontalAdvance(detail::textFor(state_.font, text));
    // A scale can be 0 when an isotropic extent rounds down to nothing; dividing by 1 then avoids
    // a division by zero.
    return {std::int32_t(std::lround(largeur / (sx > 0 ? sx : 1))),
            std::int32_t(std::lround(f.height / (sy > 0 ? sy : 1)))};
}

bool Dc::fillRect(const Rect& rect, HBrush brush) {
    const auto b = brushOf(brush);
    if (!b) return false;
    // The brush travels in the call and the selected one stays in the state, so a backend has to
    // read the call's brush for this kind.
    appelReutilise(DrawKind::FillRect, {{rect.left, rect.top}, {rect.right, rect.bottom}}).brush = *b;
    return dispatchReutilise();
}

Colorref Dc::setPixel(std::int32_t x, std::int32_t y, Colorref color) {
    appelReutilise(DrawKind::SetPixel, {{x, y}}).color = color & 0xFFFFFF;
    dispatchReutilise();
    // Gives back the colour asked for, without its high byte, and not one read from the backend.
    return color & 0xFFFFFF;
}

Colorref Dc::getPixel(std::int32_t, std::int32_t) const { return CLR_INVALID; }

bool Dc::bitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const Dc& source,
                std::int32_t xSource, std::int32_t ySource, std::uint32_t rop) {
    // These four operations read no source pixels, so they are accepted even from a DC that has no
    // surface.
    const bool sansSource = rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY || rop == DSTINVERT;
    auto image = source.surface();
    if (!sansSource && !image) return false;
    // A record of its own: appelReutilise does not reset the operation, the source or its image,
    // so the shared record would carry them into later calls and keep the image alive.
    DrawCall c;
    c.kind = DrawKind::BitBlt;
    // The source point is mapped here by the source's own mapping, while the destination stays in
    // this DC's logical units. With a source in MM_TEXT whose viewport origin is (10, 0), x 5
    // becomes 15.
    const Point s = source.toDevice({xSource, ySource});
    c.points = {{x, y}, {width, height}, s};
    c.rop = rop;
    if (!sansSource) {
        c.source = source.selectedBitmap();
        c.sourceImage = std::move(image);
    }
    return dispatch(std::move(c));
}

std::int32_t Dc::saveDc() {
    saved_.push_back(state_);
    return saveDepth();
}

bool Dc::restoreDc(std::int32_t level) {
    const std::int32_t n = saveDepth();
    // With three saves, -1 becomes 3, the latest, and -3 becomes 1, the first; -4 becomes 0 and is
    // refused below.
    if (level < 0) level = n + 1 + level;
    if (level < 1 || level > n) return false;
    // Copied before the stack is cut, which destroys this entry and the later ones: going back to
    // level 2 of 3 leaves one save.
    state_ = saved_[std::size_t(level - 1)];
    saved_.resize(std::size_t(level - 1));
    // The objects come back as they were selected, even if their handles were deleted since.
    return true;
}

bool Dc::selectClipRect(const Rect* device) {
    if (!device) {
        state_.clip.reset();
        return true;
    }
    if (device->right <= device->left || device->bottom <= device->top) {
        state_.clip.reset();
        return false;
    }
    // Kept in device units as given, so a later change of mapping does not move it.
    state_.clip = *device;
    return true;
}

std::int32_t Dc::setMapMode(std::int32_t mode) {
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return 0;
    const std::int32_t former = state_.mapMode;
    state_.mapMode = mode;
    // The extents are lost here but the origins stay. Coming back to a scaled mode starts from 1
    // to 1, so the extents have to be set after the mode.
    if (mode == MM_TEXT) {
        state_.windowExt = {1, 1};
        state_.viewportExt = {1, 1};
    }
    return former;
}

bool Dc::setWindowOrgEx(std::int32_t x, std::int32_t y, Point* old) {
    if (old) *old = state_.windowOrg;
    state_.windowOrg = {x, y};
    return true;
}

bool Dc::offsetWindowOrgEx(std::int32_t dx, std::int32_t dy, Point* old) {
    if (old) *old = state_.windowOrg;
    state_.windowOrg.x += dx;
    state_.windowOrg.y += dy;
    return true;
}

bool Dc::setWindowExtEx(std::int32_t cx, std::int32_t cy, Size* old) {
    if (old) *old = windowExt();
    if (state_.mapMode == MM_TEXT) return true;  // ignored, as fixed modes do
    // The scales divide by the window extent, so a zero must never be stored.
    if (cx == 0 || cy == 0) return false;
    state_.windowExt = {cx, cy};
    return true;
}

bool Dc::setViewportOrgEx(std::int32_t x, std::int32_t y, Point* old) {
    if (old) *old = state_.viewportOrg;
    state_.viewportOrg = {x, y};
    return true;
}

bool Dc::offsetViewportOrgEx(std::int32_t dx, std::int32_t dy, Point* old) {
    if (old) *old = state_.viewportOrg;
    state_.viewportOrg.x += dx;
    state_.viewportOrg.y += dy;
    return true;
}

bool Dc::setViewportExtEx(std::int32_t cx, std::int32_t cy, Size* old) {
    // In the isotropic mode this gives the shrunk extent, while the state keeps the one asked for,
    // from which a later window extent is worked out afresh.
    if (old) *old = viewportExt();
    if (state_.mapMode == MM_TEXT) return true;
    if (cx == 0 || cy == 0) return false;
    state_.viewportExt = {cx, cy};
    return true;
}

Size Dc::windowExt() const { return state_.windowExt; }

Size Dc::viewportExt() const {
    if (state_.mapMode != MM_ISOTROPIC) return state_.viewportExt;
    // Isotropic: the viewport extent shrinks on one axis so both axes scale alike.
    const double sx = double(state_.viewportExt.cx) / state_.windowExt.cx;
    const double sy = double(state_.viewportExt.cy) / state_.windowExt.cy;
    // Window 100 x 100 with viewport 200 x -300 gives scales 2 and -3: the height becomes -1 * 2 *
    // 100 = -200, so the smaller scale wins and the axis keeps its direction.
    Size v = state_.viewportExt;
    if (std::abs(sx) > std::abs(sy))
        v.cx = std::int32_t(std::lround((sx < 0 ? -1 : 1) * std::abs(sy) * state_.windowExt.cx));
    else if (std::abs(sy) > std::abs(sx))
        v.cy = std::int32_t(std::lround((sy < 0 ? -1 : 1) * std::abs(sx) * state_.windowExt.cy));
    return v;
}

double Dc::echelleX() const {
    if (state_.mapMode == MM_TEXT) return 1.0;
    return double(viewportExt().cx) / state_.windowExt.cx;
}

double Dc::echelleY() const {
    if (state_.mapMode == MM_TEXT) return 1.0;
    return double(viewportExt().cy) / state_.windowExt.cy;
}

namespace {

std::int32_t borne(double v) {
    // The negated comparisons also catch a value that is not a number, which becomes the minimum
    // here. Values in range are rounded with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (!(v > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    if (!(v < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(std::lround(v));
}

}  // namespace

Point Dc::toDeviceMappe(Point p) const {
    if (state_.mapMode == MM_TEXT) {
        // One to one: the same sums in integers, bounded alike.
        auto borneEntier = [](std::int64_t v) {
            return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
        };
        // Summed in 64 bits, since coordinates near the 32-bit limits would overflow before they
        // could be bounded.
        return {borneEntier(std::int64_t(p.x) - state_.windowOrg.x + state_.viewportOrg.x),
                borneEntier(std::int64_t(p.y) - state_.windowOrg.y + state_.viewportOrg.y)};
    }
    // With window origin 10, scale 2 and viewport origin 5, a logical 20 gives (20 - 10) * 2 + 5 =
    // 25.
    const double x = double(p.x - std::int64_t(state_.windowOrg.x)) * scaleX() + state_.viewportOrg.x;
    const double y = double(p.y - std::int64_t(state_.windowOrg.y)) * scaleY() + state_.viewportOrg.y;
    return {borne(x), borne(y)};
}

// Undoes the mapping in the reverse order, but rounding means it is not an exact inverse: at scale
// 0.5 with origins at 0, a logical 3 goes to device 2 and comes back as 4.
Point Dc::toLogical(Point p) const {
    const double x = double(p.x - std::int64_t(state_.viewportOrg.x)) / scaleX() + state_.windowOrg.x;
    const double y = double(p.y - std::int64_t(state_.viewportOrg.y)) / scaleY() + state_.windowOrg.y;
    return {borne(x), borne(y)};
}

// Gives copies, which stay valid after clear() or further drawing, unlike references into calls().
std::vector<RecorderDc::Entry> RecorderDc::texts() const {
    std::vector<Entry> r;
    for (const Entry& e : calls_)
        if (e.call.kind == DrawKind::Text) r.push_back(e);
    return r;
}

}  // namespace plat
