// Drawing objects by handle, the Symbol encoding and the face map.
#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <array>
#include <vector>

#include "platform/cp1252.h"
#include "platform/gdiinternal.h"

namespace plat {

namespace {

// Keeps pens, brushes, fonts and bitmaps in one process-wide table and gives callers numeric
// handles to them; the table is built on first use with its stock objects in place. The create
// functions check and normalise their input, then store it through ajoute. Readers and
// deleteObject find it again through trouveObjet, which turns a stale handle into null. No lock is
// taken, so calls must not overlap between threads. Beside the table stand the Symbol face's
// byte-to-Unicode mapping, the replacement of Windows face names by installed families, and the
// release at exit of an application made on demand.
struct Objet {
    ObjectType type = ObjectType::None;
    LogPen pen;
    LogBrush brush;
    LogFont font;
    // Set for bitmaps only. It is shared, so a holder of the pointer keeps the pixels after the
    // handle is deleted.
    std::shared_ptr<QImage> image;
    bool stock = false;
};

constexpr HGdiObj baseStock = 0x7F00;
constexpr std::int32_t nombreStock = 18;

// Objects live in slots used again once freed, as a figure makes and deletes a pen or a brush
// for nearly every object it draws. A handle holds its slot and a number given once: a deleted
// handle stays dead even when its slot holds another object.
constexpr unsigned bitsPlace = 20;
// The low 20 bits of a handle hold the slot's index plus one, so a slot part of 0 is no object;
// the bits above hold the serial number.
constexpr HGdiObj masquePlace = (HGdiObj(1) << bitsPlace) - 1;

struct Entree {
    HGdiObj handle = 0;  // 0: a free slot
    Objet objet;
};

// Stock objects have their own fixed array and never take a slot. `libres` lists the indexes of
// freed entries, last freed first out, and `serie` only grows, which is what tells two users of
// one slot apart.
struct TableObjets {
    std::array<Objet, nombreStock> stock{};
    std::vector<Entree> entrees;
    std::vector<std::uint32_t> libres;
    HGdiObj serie = 0;

    TableObjets() {
        // Room for the first 1024 objects without moving them; past that, growth moves the entries
        // and pointers into them die.
        entrees.reserve(1024);
        // An index that no call below fills keeps type None, and trouveObjet then treats its
        // handle as dead.
        auto stocke = [&](std::int32_t index, Objet o) {
            o.stock = true;
            stock[std::size_t(index)] = std::move(o);
        };
        auto brosse = [&](std::int32_t index, std::uint32_t style, Colorref c) {
            Objet o;
            o.type = ObjectType::Brush;
            o.brush = {style, c, 0};
            stocke(index, o);
        };
        brosse(WHITE_BRUSH, BS_SOLID, 0xFFFFFF);
        brosse(LTGRAY_BRUSH, BS_SOLID, 0xC0C0C0);
        brosse(GRAY_BRUSH, BS_SOLID, 0x808080);
        brosse(DKGRAY_BRUSH, BS_SOLID, 0x404040);
        brosse(BLACK_BRUSH, BS_SOLID, 0);
        brosse(NULL_BRUSH, BS_NULL, 0);
        auto plume = [&](std::int32_t index, std::int32_t style, Colorref c) {
            Objet o;
            o.type = ObjectType::Pen;
            o.pen = {style, 1, c};
            stocke(index, o);
        };
        plume(WHITE_PEN, PS_SOLID, 0xFFFFFF);
        plume(BLACK_PEN, PS_SOLID, 0);
        plume(NULL_PEN, PS_NULL, 0);
        auto police = [&](std::int32_t index, const char* face, std::int32_t hauteur, std::int32_t poids,
                          std::uint8_t pas) {
            Objet o;
            o.type = ObjectType::Font;
            o.font.faceName = face;
            o.font.height = hauteur;
            o.font.weight = poids;
            o.font.pitchAndFamily = pas;
            stocke(index, o);
        };
        police(OEM_FIXED_FONT, "Courier New", 12, FW_NORMAL, FIXED_PITCH);
        police(ANSI_FIXED_FONT, "Courier New", 13, FW_NORMAL, FIXED_PITCH);
        police(ANSI_VAR_FONT, "Arial", 13, FW_NORMAL, VARIABLE_PITCH);
        police(SYSTEM_FONT, "System", 16, FW_BOLD, VARIABLE_PITCH);
        police(DEVICE_DEFAULT_FONT, "System", 16, FW_BOLD, VARIABLE_PITCH);
        police(SYSTEM_FIXED_FONT, "Courier New", 15, FW_NORMAL, FIXED_PITCH);
        police(DEFAULT_GUI_FONT, "Arial", -11, FW_NORMAL, VARIABLE_PITCH);
    }
};

// Never destroyed, as the rest of the layer: libraries unloading at exit may still free objects.
TableObjets& tableObjets() {
    static TableObjets* t = new TableObjets;
    return *t;
}

// Inline: a DC looks up each pen and brush it selects that is not a stock one.
[[gnu::always_inline]] inline Objet* trouveObjet(HGdiObj h) {
    // The pointer given back is into the table: for an object that is not a stock one, the next
    // ajoute may move it, so it must not be kept across a creation.
    TableObjets& t = tableObjets();
    if (h >= baseStock && h < baseStock + nombreStock) {
        Objet& o = t.stock[h - baseStock];
        return o.type == ObjectType::None ? nullptr : &o;
    }
    // Stock handles were dealt with above; any other handle names a slot, counted from 1.
    const HGdiObj place = h & masquePlace;
    if (place == 0 || place > t.entrees.size()) return nullptr;
    Entree& e = t.entrees[place - 1];
    // The whole handle is compared, serial number included. A freed entry holds 0, which cannot
    // match here since the slot part of h is not 0.
    return e.handle == h ? &e.objet : nullptr;
}

// Gives the stored object's handle, or 0 when the slots run out. On a new table the first object
// gets 0x100001 and the second 0x200002; if the first is then deleted, the next takes its slot as
// 0x300001, and 0x100001 no longer matches.
HGdiObj ajoute(Objet o) {
    TableObjets& t = tableObjets();
    std::size_t place;
    if (!t.libres.empty()) {
        place = t.libres.back();
        t.libres.pop_back();
    } else {
        // The index plus one must fit in the 20 bits of the slot part, hence at most 0xFFFFF
        // entries; one more would spill into the serial number.
        if (t.entrees.size() >= masquePlace) return 0;
        t.entrees.emplace_back();
        place = t.entrees.size() - 1;
    }
    // The first number is above the stock objects' handles.
    const HGdiObj h = (++t.serie << bitsPlace) | HGdiObj(place + 1);
    t.entrees[place].handle = h;
    t.entrees[place].objet = std::move(o);
    return h;
}

}  // namespace

std::optional<std::int32_t> roundCoordinate(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);  // the default rounding mode: halves to even
    if (r < double(std::numeric_limits<std::int32_t>::min()) || r > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int32_t(r);
}

HPen createPen(std::int32_t style, std::int32_t width, Colorref color) {
    return createPenIndirect({style, width, color});
}

HPen createPenIndirect(const LogPen& pen) {
    // An unknown style makes no object, whereas a negative width is merely brought to 0 below.
    if (pen.style < PS_SOLID || pen.style > PS_INSIDEFRAME) return 0;
    Objet o;
    o.type = ObjectType::Pen;
    o.pen = pen;
    if (o.pen.width < 0) o.pen.width = 0;
    // Only the three colour bytes are kept: 0x02FFFFFF is stored as 0xFFFFFF.
    o.pen.color &= 0xFFFFFF;
    return ajoute(std::move(o));
}

HBrush createSolidBrush(Colorref color) { return createBrushIndirect({BS_SOLID, color, 0}); }

HBrush createHatchBrush(std::int32_t hatch, Colorref color) {
    // The hatch is checked here because createBrushIndirect looks at the style alone and stores
    // whatever hatch it is given.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return 0;
    return createBrushIndirect({BS_HATCHED, color, hatch});
}

HBrush createBrushIndirect(const LogBrush& brush) {
    if (brush.style > BS_HATCHED) return 0;
    Objet o;
    o.type = ObjectType::Brush;
    o.brush = brush;
    o.brush.color &= 0xFFFFFF;
    return ajoute(std::move(o));
}

HFont createFontIndirect(const LogFont& font) {
    Objet o;
    o.type = ObjectType::Font;
    o.font = font;
    // A Windows logical font has 32 bytes for the face name, the final zero included, so 31
    // remain; a longer name is cut, not refused.
    if (o.font.faceName.size() > 31) o.font.faceName.resize(31);
    return ajoute(std::move(o));
}

HBitmap createBitmap(std::int32_t width, std::int32_t height) {
    // The product is taken in 64 bits, since 65536 by 65536 would wrap to 0 in 32. The limit is
    // 2^28 pixels, 1 GiB at four bytes each: 16384 by 16384 passes, one more column does not.
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > (std::int64_t(1) << 28)) return 0;
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    if (image->isNull()) return 0;
    // A new QImage's pixels are uninitialised, so they are painted white before anyone can read
    // them.
    image->fill(Qt::white);
    Objet o;
    o.type = ObjectType::Bitmap;
    o.image = std::move(image);
    return ajoute(std::move(o));
}

HGdiObj getStockObject(std::int32_t index) {
    if (index < 0 || index >= nombreStock) return 0;
    const HGdiObj h = baseStock + HGdiObj(index);
    // An index in range may still have no object behind it, and then gives 0.
    return trouveObjet(h) ? h : 0;
}

// True for a stock object too, which is left untouched; false for a dead handle, so a second
// deletion fails and cannot put the slot in the free list twice.
bool deleteObject(HGdiObj object) {
    Objet* o = trouveObjet(object);
    if (!o) return false;
    if (!o->stock) {
        TableObjets& t = tableObjets();
        const std::size_t place = (object & masquePlace) - 1;
        Entree& e = t.entrees[place];
        // From here the handle is dead, though the slot's contents stay until ajoute writes over
        // them.
        e.handle = 0;
        e.objet.image.reset();  // a bitmap's pixels go now; the rest is written over when the place is used
        t.libres.push_back(std::uint32_t(place));
        ++detail::objectsDeleted;
    }
    return true;
}

ObjectType objectType(HGdiObj object) {
    const Objet* o = trouveObjet(object);
    return o ? o->type : ObjectType::None;
}

bool isStockObject(HGdiObj object) {
    const Objet* o = trouveObjet(object);
    return o && o->stock;
}

// Gives a copy, which outlives the object; a dead handle and an object of another type both give
// nothing. brushOf, fontOf and bitmapSize answer likewise.
std::optional<LogPen> penOf(HGdiObj object) {
    const Objet* o = trouveObjet(object);
    if (!o || o->type != ObjectType::Pen) return std::nullopt;
    return o->pen;
}

std::optional<LogBrush> brushOf(HGdiObj object) {
    const Objet* o = trouveObjet(object);
    if (!o || o->type != ObjectType::Brush) return std::nullopt;
    return o->brush;
}

std::optional<LogFont> fontOf(HGdiObj object) {
    const Objet* o = trouveObjet(object);
    if (!o || o->type != ObjectType::Font) return std::nullopt;
    return o->font;
}

std::optional<Size> bitmapSize(HGdiObj object) {
    const Objet* o = trouveObjet(object);
    if (!o || o->type != ObjectType::Bitmap) return std::nullopt;
    return Size{o->image->width(), o->image->height()};
}

Colorref bitmapPixel(HBitmap bitmap, std::int32_t x, std::int32_t y) {
    const auto image = detail::bitmapImage(bitmap);
    // The bounds are checked first because QImage::pixel gives no meaningful colour outside the
    // picture.
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height()) return CLR_INVALID;
    return detail::fromQRgb(image->pixel(x, y));
}

std::size_t gdiObjectCount() {
    const TableObjets& t = tableObjets();
    // Stock objects are not counted, being outside the entries: three made and one deleted leave 3
    // - 1 = 2.
    return t.entrees.size() - t.libres.size();
}

namespace detail {

// Raised by deleteObject for each slot it frees; deleting a stock object or a dead handle leaves
// it alone.
std::uint64_t objectsDeleted = 0;

GdiValue gdiValue(HGdiObj object) {
    const Objet* o = trouveObjet(object);
    if (!o) return {};
    // All three pointers are set whatever the type; only the one that the type names holds the
    // object's value, and for a bitmap none does.
    return {o->type, &o->pen, &o->brush, &o->font};
}

std::shared_ptr<QImage> bitmapImage(HBitmap bitmap) {
    const Objet* o = trouveObjet(bitmap);
    if (!o || o->type != ObjectType::Bitmap) return nullptr;
    return o->image;
}

QColor toQColor(Colorref c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// The alpha is dropped. `plat::rgb` is written in full because the parameter `rgb` hides the
// function.
Colorref fromQRgb(QRgb rgb) { return plat::rgb(std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb))); }

}  // namespace detail

char32_t symbolToUnicode(std::uint8_t b) {
    // The Symbol face's code page, from 0x20 to 0x7E and from 0xA0 to 0xFE; other bytes are
    // read as Windows-1252.
    static constexpr char16_t bas[0x7F - 0x20] = {
        u' ',     u'!',     u'\u2200', u'#',     u'\u2203', u'%',     u'&',     u'\u220B',  // 20
        u'(',     u')',     u'\u2217', u'+',     u',',      u'\u2212', u'.',    u'/',       // 28
        u'0',     u'1',     u'2',     u'3',     u'4',      u'5',     u'6',     u'7',       // 30
        u'8',     u'9',     u':',     u';',     u'<',      u'=',     u'>',     u'?',       // 38
        u'\u2245', u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393',  // 40
        u'\u0397', u'\u0399', u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039F',  // 48
        u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5', u'\u03C2', u'\u03A9',  // 50
        u'\u039E', u'\u03A8', u'\u0396', u'[',     u'\u2234', u']',     u'\u22A5', u'_',       // 58
        u'\u203E', u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3',  // 60
        u'\u03B7', u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BF',  // 68
        u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5', u'\u03D6', u'\u03C9',  // 70
        u'\u03BE', u'\u03C8', u'\u03B6', u'{',     u'|',      u'}',     u'\u223C',              // 78
    };
    // Indexed from 0xA0: byte 0xB3 is entry 19, U+2265. The first table works the same from 0x20,
    // so that 0x61, an "a", is entry 65, the Greek alpha.
    static constexpr char16_t haut[0xFF - 0xA0] = {
        u'\u20AC', u'\u03D2', u'\u2032', u'\u2264', u'\u2044', u'\u221E', u'\u0192', u'\u2663',  // A0
        u'\u2666', u'\u2665', u'\u2660', u'\u2194', u'\u2190', u'\u2191', u'\u2192', u'\u2193',  // A8
        u'\u00B0', u'\u00B1', u'\u2033', u'\u2265', u'\u00D7', u'\u221D', u'\u2202', u'\u2022',  // B0
        u'\u00F7', u'\u2260', u'\u2261', u'\u2248', u'\u2026', u'\u23D0', u'\u23AF', u'\u21B5',  // B8
        u'\u2135', u'\u2111', u'\u211C', u'\u2118', u'\u2297', u'\u2295', u'\u2205', u'\u2229',  // C0
        u'\u222A', u'\u2283', u'\u2287', u'\u2284', u'\u2282', u'\u2286', u'\u2208', u'\u2209',  // C8
        u'\u2220', u'\u2207', u'\u00AE', u'\u00A9', u'\u2122', u'\u220F', u'\u221A', u'\u22C5',  // D0
        u'\u00AC', u'\u2227', u'\u2228', u'\u21D4', u'\u21D0', u'\u21D1', u'\u21D2', u'\u21D3',  // D8
        u'\u25CA', u'\u2329', u'\u00AE', u'\u00A9', u'\u2122', u'\u2211', u'\u239B', u'\u239C',  // E0
        u'\u239D', u'\u23A1', u'\u23A2', u'\u23A3', u'\u23A7', u'\u23A8', u'\u23A9', u'\u23AA',  // E8
        u' ',      u'\u232A', u'\u222B', u'\u2320', u'\u23AE', u'\u2321', u'\u239E', u'\u239F',  // F0
        u'\u23A0', u'\u23A4', u'\u23A5', u'\u23A6', u'\u23AB', u'\u23AC', u'\u23AD',             // F8
    };
    // The upper bounds are exclusive, as the tables have no entry for 0x7F or 0xFF.
    if (b >= 0x20 && b < 0x7F) return bas[b - 0x20];
    if (b >= 0xA0 && b < 0xFF) return haut[b - 0xA0];
    return cp1252ToUnicode(b);
}

namespace {

// Compares without regard to case, so "ARIAL" is "Arial". The casts matter: std::tolower is
// undefined for a negative char, which an accented byte may be.
bool memeNom(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool isSymbolFace(std::string_view faceName) { return memeNom(faceName, "Symbol"); }

std::string mappedFamily(std::string_view faceName) {
    static const struct {
        const char* face;
        const char* famille;
    } correspondances[] = {
        {"Courier New", "Liberation Mono"},  {"Courier", "Liberation Mono"},
        {"Arial", "Liberation Sans"},        {"Helvetica", "Liberation Sans"},
        {"System", "Liberation Sans"},       {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
        {"Symbol", "DejaVu Serif"},
    };
    for (const auto& c : correspondances)
        if (memeNom(faceName, c.face)) return c.famille;
    // A face not in the table keeps its own name, turned into UTF-8 for Qt; an empty one gets the
    // sans serif family.
    if (faceName.empty()) return "Liberation Sans";
    return cp1252ToUtf8(faceName);
}

// Does nothing when an application exists, of whatever kind, so the first one made stays.
void ensureGuiApplication() { detail::makeApplication<QGuiApplication>(); }

namespace detail {

namespace {

// The application this layer made; null when it made none or has already released it.
QCoreApplication* applicationFaite = nullptr;
int inscriptionsLiberation = 0;

// May run twice, from the thread-local object and then from the exit handler: the pointer is
// cleared, so the second run deletes null.
void libereApplicationFaite() {
    delete applicationFaite;
    applicationFaite = nullptr;
}

// Destroyed as the thread that ran the loop ends; for the thread that ends the process, before
// every exit handler, those of the statics Qt makes later included.
struct LiberationAvantStatiques {
    LiberationAvantStatiques() { ++inscriptionsLiberation; }
    ~LiberationAvantStatiques() {
        // Acts only while the current application is still the one made here.
        if (QCoreApplication::instance() == applicationFaite) libereApplicationFaite();
    }
};

}  // namespace

void releaseMadeApplicationAtExit(QCoreApplication* application) {
    applicationFaite = application;
    std::atexit(libereApplicationFaite);
    ++inscriptionsLiberation;
}

void releaseMadeApplicationAfterQtStatics() {
    if (!applicationFaite || QCoreApplication::instance() != applicationFaite) return;
    // Built the first time a thread gets past the test above, and once only in that thread. The
    // count of entries is thus 1 after the application is made, 2 after a first loop, and still 2
    // after later loops in that thread.
    static thread_local LiberationAvantStatiques liberation;
}

int madeApplicationReleaseEntries() { return inscriptionsLiberation; }

}  // namespace detail

}  // namespace plat
