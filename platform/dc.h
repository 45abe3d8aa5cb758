#pragma once
// Device contexts with the semantics the suite's pictures were made with: stock objects, pens,
// brushes and fonts by handle, the current position, text colour and background mode, arcs
// from radial points, right and bottom edges left out, save/restore and the mapping modes.
//
// One interface, several backends: an image (QPainter on a QImage; widgets and printers use the
// same painting code through platform/painterdc.h) and a recorder whose calls tests read.
// No Qt header is needed to use this one.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

#include "platform/types.h"

class QImage;
class QPainter;

namespace plat {

namespace detail {
struct QtTextMask;
// How many objects were deleted so far: what a DC keeps of a handle it looked up holds while
// this stays the same (a value never changes, a handle is never given again).
extern std::uint64_t objectsDeleted;
}

class PreparedTexts;

// 0x00BBGGRR: red in the low byte.
using Colorref = std::uint32_t;
constexpr Colorref rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Colorref(r) | (Colorref(g) << 8) | (Colorref(b) << 16);
}
constexpr std::uint8_t redOf(Colorref c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t greenOf(Colorref c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t blueOf(Colorref c) { return std::uint8_t((c >> 16) & 0xFF); }
constexpr Colorref CLR_INVALID = 0xFFFFFFFF;

struct Size {
    std::int32_t cx;
    std::int32_t cy;
};

// Nearest integer, halves to even; empty when the result does not fit in 32 signed bits.
std::optional<std::int32_t> roundCoordinate(double v);

// Handles of drawing objects (pens, brushes, fonts, bitmaps), one table for the process.
using HGdiObj = std::uintptr_t;
using HPen = HGdiObj;
using HBrush = HGdiObj;
using HFont = HGdiObj;
using HBitmap = HGdiObj;

enum : std::int32_t {  // pen styles
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

enum : std::uint32_t {  // brush styles
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HOLLOW = 1,
    BS_HATCHED = 2,
};

enum : std::int32_t {  // hatch styles
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

enum : std::int32_t {  // background modes
    TRANSPARENT = 1,
    OPAQUE = 2,
};

enum : std::int32_t {  // stock objects
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14,
    SYSTEM_FIXED_FONT = 16,
    DEFAULT_GUI_FONT = 17,
};

enum : std::int32_t {  // mapping modes
    MM_TEXT = 1,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8,
};

enum : std::uint32_t {  // raster operations of block transfers
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    NOTSRCCOPY = 0x00330008,
    PATCOPY = 0x00F00021,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

enum : std::uint8_t {  // pitch bits of LogFont::pitchAndFamily
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
};

enum : std::uint8_t {  // character sets
    ANSI_CHARSET = 0,
    SYMBOL_CHARSET = 2,
};

enum : std::int32_t {
    FW_NORMAL = 400,
    FW_BOLD = 700,
};

struct LogPen {
    std::int32_t style = PS_SOLID;
    std::int32_t width = 1;
    Colorref color = 0;
    bool operator==(const LogPen&) const = default;
};

struct LogBrush {
    std::uint32_t style = BS_SOLID;
    Colorref color = 0;
    std::int32_t hatch = 0;
    bool operator==(const LogBrush&) const = default;
};

// A logical font. height > 0 asks for that cell height (ascent + descent), height < 0 for that
// character height, 0 for the default; width 0 keeps the face's own proportions.
struct LogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = FW_NORMAL;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = ANSI_CHARSET;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;  // Windows-1252, at most 31 bytes are kept
    bool operator==(const LogFont&) const = default;
};

enum class ObjectType { None, Pen, Brush, Font, Bitmap };

HPen createPen(std::int32_t style, std::int32_t width, Colorref color);
HPen createPenIndirect(const LogPen& pen);
HBrush createSolidBrush(Colorref color);
HBrush createHatchBrush(std::int32_t hatch, Colorref color);
HBrush createBrushIndirect(const LogBrush& brush);
HFont createFontIndirect(const LogFont& font);
// A bitmap of the given size, white; 0 for a size that is not positive or too large.
HBitmap createBitmap(std::int32_t width, std::int32_t height);
// A new bitmap of that size holding the source's block from (x, y), white where the block leaves
// the source; 0 when the source is not a bitmap or that size cannot be made.
HBitmap copyBitmapPart(HBitmap source, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// Stock objects are never deleted; 0 for an unknown index.
HGdiObj getStockObject(std::int32_t index);
// False for a handle that is not a live object; true (and nothing done) for stock objects.
// A DC keeps what it has selected: deleting a selected object never spoils its drawing.
bool deleteObject(HGdiObj object);
ObjectType objectType(HGdiObj object);
bool isStockObject(HGdiObj object);
std::optional<LogPen> penOf(HGdiObj object);
std::optional<LogBrush> brushOf(HGdiObj object);
std::optional<LogFont> fontOf(HGdiObj object);
std::optional<Size> bitmapSize(HGdiObj object);
// Pixels of a bitmap, for tests and transfers; CLR_INVALID outside it.
Colorref bitmapPixel(HBitmap bitmap, std::int32_t x, std::int32_t y);
// Live objects that are not stock, for leak checks.
std::size_t gdiObjectCount();

// What a DC draws with at one moment.
struct DcState {
    LogPen pen;
    LogBrush brush;
    LogFont font;
    HPen penHandle = 0;
    HBrush brushHandle = 0;
    HFont fontHandle = 0;
    Colorref textColor = 0;
    Colorref bkColor = 0xFFFFFF;
    std::int32_t bkMode = OPAQUE;
    Point position{0, 0};
    std::int32_t mapMode = MM_TEXT;
    Point windowOrg{0, 0};
    Size windowExt{1, 1};
    Point viewportOrg{0, 0};
    Size viewportExt{1, 1};
    // Drawing is kept inside this rectangle of device units (right and bottom left out); none
    // when empty. Saved and restored with the rest.
    std::optional<Rect> clip;
};

// One drawing call as a backend receives it, in logical coordinates.
//   Line: points {from, to} (the last pixel is not drawn)
//   Polyline, Polygon: the points
//   Rectangle, Ellipse, FillRect: {(left, top), (right, bottom)}; FillRect uses `brush`
//   Arc, Chord, Pie: {(left, top), (right, bottom), start radial point, end radial point}
//   Text: {position}, `text` in Windows-1252 bytes (the Symbol face reads them in its encoding)
//   SetPixel: {position}, `color`
//   BitBlt: {(x, y), (width, height), (source x, source y)}, `rop`, `source`
//   StretchBlt: as BitBlt, then (source width, source height)
enum class DrawKind { Line, Polyline, Polygon, Rectangle, Ellipse, Arc, Chord, Pie, Text, FillRect, SetPixel, BitBlt, StretchBlt };

struct DrawCall {
    DrawKind kind = DrawKind::Line;
    std::vector<Point> points;
    std::string text;
    Colorref color = 0;
    LogBrush brush;
    std::uint32_t rop = 0;
    HBitmap source = 0;
    std::shared_ptr<QImage> sourceImage;  // the source's pixels at the time of the call
};

class Dc {
public:
    Dc();
    virtual ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    // Returns the handle that was selected, or 0 when the object cannot be selected here.
    // Inline for the stock pens and brushes, which a figure puts back around each object it
    // draws: their values are read from a table made once rather than looked up.
    HGdiObj selectObject(HGdiObj object) {
        if (const HGdiObj i = object - stock_.premier; i < Stock::nombre) {
            if (stock_.types[i] == ObjectType::Pen) {
                const HGdiObj former = state_.penHandle;
                state_.pen = stock_.pens[i];
                state_.penHandle = object;
                return former;
            }
            if (stock_.types[i] == ObjectType::Brush) {
                const HGdiObj former = state_.brushHandle;
                state_.brush = stock_.brushes[i];
                state_.brushHandle = object;
                return former;
            }
        }
        // The pen or brush looked up last, as a figure selects again for its next object.
        if (object == plumeLue_.handle && plumeLue_.deleted == detail::objectsDeleted) {
            const HGdiObj former = state_.penHandle;
            state_.pen = plumeLue_.pen;
            state_.penHandle = object;
            return former;
        }
        if (object == brosseLue_.handle && brosseLue_.deleted == detail::objectsDeleted) {
            const HGdiObj former = state_.brushHandle;
            state_.brush = brosseLue_.brush;
            state_.brushHandle = object;
            return former;
        }
        return selectObjectLu(object);
    }
    // Inline: a figure asks which pen and brush are in place around each object it draws.
    HGdiObj currentObject(ObjectType type) const {
        switch (type) {
        case ObjectType::Pen: return state_.penHandle;
        case ObjectType::Brush: return state_.brushHandle;
        case ObjectType::Font: return state_.fontHandle;
        case ObjectType::Bitmap: return selectedBitmap();
        case ObjectType::None: break;
        }
        return 0;
    }

    Colorref setTextColor(Colorref color) {
        const Colorref former = state_.textColor;
        state_.textColor = color & 0xFFFFFF;
        return former;
    }
    Colorref textColor() const { return state_.textColor; }
    Colorref setBkColor(Colorref color);
    Colorref bkColor() const { return state_.bkColor; }
    // Returns the former mode, 0 for a mode that is neither TRANSPARENT nor OPAQUE.
    std::int32_t setBkMode(std::int32_t mode);
    std::int32_t bkMode() const { return state_.bkMode; }

    bool moveToEx(std::int32_t x, std::int32_t y, Point* old = nullptr) {
        if (old) *old = state_.position;
        state_.position = {x, y};
        return true;
    }
    Point currentPosition() const { return state_.position; }
    // Draws from the current position to (x, y), leaving out that last pixel, and moves there.
    bool lineTo(std::int32_t x, std::int32_t y) {
        appelReutilise(DrawKind::Line, {state_.position, {x, y}});
        state_.position = {x, y};
        return dispatchReutilise();
    }
    bool polyline(std::span<const Point> points);
    bool polygon(std::span<const Point> points);
    // Outlined with the pen, filled with the brush; the right and bottom edges are left out.
    bool rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    bool ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
        appelReutilise(DrawKind::Ellipse, {{left, top}, {right, bottom}});
        return dispatchReutilise();
    }
    // The ellipse in the box, from where the ray from its centre through the start point meets
    // it, counter-clockwise on the screen to the end ray. Equal rays draw the whole ellipse.
    bool arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t xStart,
             std::int32_t yStart, std::int32_t xEnd, std::int32_t yEnd);
    bool chord(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t xStart,
               std::int32_t yStart, std::int32_t xEnd, std::int32_t yEnd);
    bool pie(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t xStart,
             std::int32_t yStart, std::int32_t xEnd, std::int32_t yEnd);
    // Text in Windows-1252 bytes, its cell's top-left corner at (x, y).
    bool textOut(std::int32_t x, std::int32_t y, std::string_view text);
    // The text's extent in logical units with the selected font.
    Size textExtent(std::string_view text) const;
    // Fills without outline, right and bottom edges left out.
    bool fillRect(const Rect& rect, HBrush brush);
    Colorref setPixel(std::int32_t x, std::int32_t y, Colorref color);
    // The colour at a device pixel, CLR_INVALID when this DC has no pixels there.
    virtual Colorref getPixel(std::int32_t x, std::int32_t y) const;
    // Copies a block from a DC with pixels (an image DC) through the raster operation.
    bool bitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const Dc& source,
                std::int32_t xSource, std::int32_t ySource, std::uint32_t rop);
    // The same, the source block stretched or shrunk to the destination's size.
    bool stretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const Dc& source,
                    std::int32_t xSource, std::int32_t ySource, std::int32_t widthSource, std::int32_t heightSource,
                    std::uint32_t rop);

    // Keeps drawing inside the rectangle in device units, or anywhere for null; false (and no
    // clip kept) for a rectangle with no inside.
    bool selectClipRect(const Rect* device);
    std::optional<Rect> clipRect() const { return state_.clip; }

    // Returns the new depth (1 for the first save).
    std::int32_t saveDc();
    // level > 0: back to the state that save number `level` kept; level < 0: that many saves
    // back. False (and nothing changed) for a level that was not saved.
    bool restoreDc(std::int32_t level);
    std::int32_t saveDepth() const { return std::int32_t(saved_.size()); }

    // Returns the former mode, 0 for a mode that is not supported.
    std::int32_t setMapMode(std::int32_t mode);
    std::int32_t mapMode() const { return state_.mapMode; }
    bool setWindowOrgEx(std::int32_t x, std::int32_t y, Point* old = nullptr);
    // Extents change only in the isotropic and anisotropic modes; a zero extent is refused.
    bool setWindowExtEx(std::int32_t cx, std::int32_t cy, Size* old = nullptr);
    bool setViewportOrgEx(std::int32_t x, std::int32_t y, Point* old = nullptr);
    bool setViewportExtEx(std::int32_t cx, std::int32_t cy, Size* old = nullptr);
    bool offsetViewportOrgEx(std::int32_t dx, std::int32_t dy, Point* old = nullptr);
    bool offsetWindowOrgEx(std::int32_t dx, std::int32_t dy, Point* old = nullptr);
    Point windowOrg() const { return state_.windowOrg; }
    Size windowExt() const;
    Point viewportOrg() const { return state_.viewportOrg; }
    Size viewportExt() const;
    // Logical to device coordinates and back, by the current mapping.
    // Inline for the plain mapping with both origins at 0, where a figure draws: every point of
    // every call goes through it.
    Point toDevice(Point p) const {
        if (state_.mapMode == MM_TEXT && state_.windowOrg == Point{0, 0} && state_.viewportOrg == Point{0, 0}) return p;
        return toDeviceMappe(p);
    }
    Point toLogical(Point p) const;
    // Scale factors of the mapping (device units per logical unit, with sign).
    double scaleX() const { return state_.mapMode == MM_TEXT ? 1.0 : echelleX(); }
    double scaleY() const { return state_.mapMode == MM_TEXT ? 1.0 : echelleY(); }

    const DcState& state() const { return state_; }
    // Draws a recorded call with the state it was recorded with; the DC keeps that state.
    void play(const DrawCall& call, const DcState& state);
    // Draws prepared texts with `origin` where they were recorded with theirs, pixel for pixel as
    // their text calls would; false, with nothing drawn, where this DC would draw them otherwise
    // (the caller then makes the calls). The DC's state is left as it is.
    virtual bool drawPrepared(const PreparedTexts& texts, Point origin);

protected:
    // Each backend draws one call with the state in force.
    virtual void output(const DrawCall& call, const DcState& state) = 0;
    // Memory DCs take bitmaps; the others refuse them.
    virtual bool selectBitmap(HBitmap bitmap, HBitmap& former);
    virtual HBitmap selectedBitmap() const { return 0; }
    virtual std::shared_ptr<QImage> surface() const { return nullptr; }

private:
    Point toDeviceMappe(Point p) const;
    double echelleX() const;
    double echelleY() const;
    bool dispatch(DrawCall&& call);
    bool arcLike(DrawKind kind, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                 std::int32_t xStart, std::int32_t yStart, std::int32_t xEnd, std::int32_t yEnd);
    // The record of a call a figure makes by the thousand, reused with its points' storage:
    // set back to a new call's values but for its kind and points.
    DrawCall& appelReutilise(DrawKind kind, std::initializer_list<Point> points) {
        return appelReutilise(kind, std::span<const Point>(points.begin(), points.size()));
    }
    DrawCall& appelReutilise(DrawKind kind, std::span<const Point> points);
    // Backends take the call by reference and keep nothing of it but copies.
    bool dispatchReutilise() {
        output(reutilise_, state_);
        return true;
    }
    HGdiObj selectObjectLu(HGdiObj object);

    // The stock pens' and brushes' values, read when the library loads: they are never deleted
    // and never change. Before that (zeros) every handle takes the look-up.
    struct Stock {
        static constexpr std::size_t nombre = 18;
        HGdiObj premier = 0;
        std::array<ObjectType, nombre> types{};
        std::array<LogPen, nombre> pens{};
        std::array<LogBrush, nombre> brushes{};
    };
    static const Stock stock_;

    // The last pen and brush this DC looked up, with the count of deletions then: none at first.
    struct PlumeLue {
        HGdiObj handle = 0;
        std::uint64_t deleted = ~std::uint64_t(0);
        LogPen pen;
    };
    struct BrosseLue {
        HGdiObj handle = 0;
        std::uint64_t deleted = ~std::uint64_t(0);
        LogBrush brush;
    };
    PlumeLue plumeLue_;
    BrosseLue brosseLue_;

    DcState state_;
    std::vector<DcState> saved_;
    DrawCall reutilise_;
};

namespace detail {
// A picture's words as the calls that write them directly see them: RGB32 and not shared.
struct DirectPixels {
    unsigned char* bits = nullptr;
    std::int64_t line = 0;
    std::int32_t width = 0, height = 0;
};
}  // namespace detail

// Draws into a bitmap of its own (or one selected into it), as the image backend.
class ImageDc final : public Dc {
public:
    // A white picture of the given size (at least 1 x 1).
    ImageDc(std::int32_t width, std::int32_t height);
    ~ImageDc() override;
    std::int32_t width() const;
    std::int32_t height() const;
    Colorref getPixel(std::int32_t x, std::int32_t y) const override;
    // The bitmap drawn into; it lives as long as it is selected here or not deleted.
    HBitmap bitmap() const { return bitmap_; }
    bool savePng(const std::string& path) const;
    std::vector<std::uint8_t> pngBytes() const;

    // While a run lives, the drawing calls share one painter on the picture instead of opening
    // one each, which makes a whole figure many times faster to draw. The picture must not be
    // copied meanwhile (reading pixels is fine); runs may nest.
    class Run {
    public:
        explicit Run(ImageDc& dc);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        ImageDc& dc_;
    };

    bool drawPrepared(const PreparedTexts& texts, Point origin) override;

protected:
    void output(const DrawCall& call, const DcState& state) override;
    bool selectBitmap(HBitmap bitmap, HBitmap& former) override;
    HBitmap selectedBitmap() const override { return bitmap_; }
    std::shared_ptr<QImage> surface() const override;

private:
    void endPainter() const;
    // The picture's words, or null when they are not to be written directly. Asked of the
    // picture once a run and kept while it lives, the picture being neither copied then nor
    // replaced; asked at each call outside runs, and again after the picture is handed out.
    const detail::DirectPixels* pixels() const;

    HBitmap own_;
    HBitmap bitmap_;
    std::shared_ptr<QImage> image_;
    int runs_ = 0;
    mutable std::unique_ptr<QPainter> painter_;
    mutable detail::DirectPixels pixels_;
};

// Keeps every call with the state in force, for tests to read.
class RecorderDc final : public Dc {
public:
    struct Entry {
        DrawCall call;
        DcState state;
    };
    const std::vector<Entry>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Only the text calls, in order.
    std::vector<Entry> texts() const;

protected:
    void output(const DrawCall& call, const DcState& state) override { calls_.push_back({call, state}); }

private:
    std::vector<Entry> calls_;
};

// Texts recorded once, their glyphs shaped and their coverage taken then, to be drawn again at
// other places without being made again: a name painted at every repaint.
class PreparedTexts {
public:
    // From the calls a RecorderDc kept, placed by `origin`. Usable only when every call is a text
    // in an unturned font on a transparent background, recorded with the plain mapping, and Qt
    // draws each as the coverage of its glyphs; and when they lie together, within 8192 pixels
    // across and four million in all, counted again for each glyph laid over another.
    PreparedTexts(std::span<const RecorderDc::Entry> calls, Point origin);
    // None: not usable.
    PreparedTexts() = default;
    ~PreparedTexts();
    PreparedTexts(const PreparedTexts&) = delete;
    PreparedTexts& operator=(const PreparedTexts&) = delete;
    // The texts move; the one they leave is not usable.
    PreparedTexts(PreparedTexts&& other) noexcept;
    PreparedTexts& operator=(PreparedTexts&& other) noexcept;
    bool usable() const { return usable_; }

    // How rows are blended: the widest way the processor has, chosen once; tests take each in
    // turn. Choosing one the processor lacks does nothing and gives false.
    enum class Blend { plain, sse2, avx2 };
    static Blend blend();
    static bool chooseBlend(Blend blend);

private:
    friend class ImageDc;
    // The texts as layers of rows over their box, a pixel's ink share in each: a pixel becomes
    // share + its former value times (255 - the share's alpha) / 255. The inks are opaque, so
    // a share's alpha is its glyph's coverage: 0 leaves the pixel as it was, 255 puts the ink.
    // A glyph goes in a layer after every glyph before it that touches one of its pixels, so each
    // pixel still takes its glyphs in drawing order, and the layers are blended one after the
    // other. Each row is trimmed to its touched pixels and padded with untouched ones to whole
    // groups of four, which the wide blends take at once.
    // All in one stream read once from end to end: each row's head (dy, dx from the origin,
    // the touched length, the padded one), then its padded shares.
    bool usable_ = false;
    Rect bounds_{};  // of the touched pixels, from the origin
    Rect padded_{};  // the same with the rows' padding
    std::vector<std::uint32_t> rows_;
};

// The Symbol face's encoding: the character its byte stands for.
char32_t symbolToUnicode(std::uint8_t byte);
// The family drawn for a face name: "Courier New" -> Liberation Mono and so on; "Symbol" is
// drawn in a face whose characters the text is mapped to by symbolToUnicode.
std::string mappedFamily(std::string_view faceName);
bool isSymbolFace(std::string_view faceName);

// Fonts need a GUI application; hosts have one, tests and tools without one get it here.
void ensureGuiApplication();

}  // namespace plat
