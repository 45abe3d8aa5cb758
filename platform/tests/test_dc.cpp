#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "platform/dc.h"
#include "platform/dchandle.h"
#include "platform/gdiinternal.h"
#include "platform/painterdc.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

constexpr Colorref noir = 0, blanc = 0xFFFFFF, rouge = 0x0000FF;

// Fonts need a GUI application; each test has its own.
class Dessin : public ::testing::Test {
protected:
    void SetUp() override { objets_ = gdiObjectCount(); }
    void TearDown() override { EXPECT_EQ(gdiObjectCount(), objets_) << "drawing objects left behind"; }
    vktest::ApplicationQt<QGuiApplication> application_;
    std::size_t objets_ = 0;
};

bool encreDans(const ImageDc& dc, int x0, int y0, int x1, int y1, Colorref fond = blanc) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (dc.getPixel(x, y) != fond) return true;
    return false;
}

}  // namespace

TEST(Coordonnees, RoundHalfToEvenWithin32Bits) {
    struct Cas {
        double v;
        std::optional<std::int32_t> attendu;
    } cas[] = {{2.5, 2},      {3.5, 4},          {-2.5, -2},          {-0.5, 0}, {1.49, 1},
               {2147483647.4, 2147483647}, {2147483647.5, std::nullopt}, {-2147483648.0, -2147483647 - 1},
               {-2147483649.0, std::nullopt}, {NAN, std::nullopt}, {INFINITY, std::nullopt}};
    for (const Cas& c : cas) EXPECT_EQ(roundCoordinate(c.v), c.attendu) << c.v;
}

TEST(Symbole, EncodingToUnicode) {
    struct Cas {
        std::uint8_t octet;
        char32_t unicode;
    } cas[] = {{'p', U'π'}, {'a', U'α'}, {'W', U'Ω'}, {0xA3, U'≤'}, {0xB3, U'≥'}, {0xB9, U'≠'},
               {0xD9, U'∧'}, {0xAE, U'→'}, {0xBB, U'≈'}, {0xC6, U'∅'}, {0xC7, U'∩'}, {0xC8, U'∪'},
               {0xA5, U'∞'}, {'~', U'∼'}, {'1', U'1'}, {0xF2, U'∫'}};
    for (const Cas& c : cas) EXPECT_EQ(symbolToUnicode(c.octet), c.unicode) << int(c.octet);
    EXPECT_EQ(mappedFamily("courier new"), "Liberation Mono");
    EXPECT_EQ(mappedFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(mappedFamily("Times New Roman"), "Liberation Serif");
    EXPECT_TRUE(isSymbolFace("Symbol"));
}

TEST(Objets, StockSelectionAndDeletion) {
    const std::size_t avant = gdiObjectCount();
    RecorderDc dc;
    EXPECT_EQ(dc.currentObject(ObjectType::Pen), getStockObject(BLACK_PEN));
    EXPECT_EQ(dc.currentObject(ObjectType::Brush), getStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.currentObject(ObjectType::Font), getStockObject(SYSTEM_FONT));
    EXPECT_EQ(dc.bkMode(), OPAQUE);

    const HPen rougeEpais = createPen(PS_SOLID, 3, rouge);
    EXPECT_EQ(dc.selectObject(rougeEpais), getStockObject(BLACK_PEN));
    EXPECT_TRUE(deleteObject(rougeEpais));  // still drawn with while selected
    dc.moveToEx(0, 0);
    dc.lineTo(5, 5);
    ASSERT_EQ(dc.calls().size(), 1u);
    EXPECT_EQ(dc.calls()[0].state.pen, (LogPen{PS_SOLID, 3, rouge}));
    EXPECT_FALSE(deleteObject(rougeEpais));
    EXPECT_TRUE(deleteObject(getStockObject(NULL_PEN)));
    EXPECT_EQ(objectType(getStockObject(NULL_PEN)), ObjectType::Pen);
    EXPECT_EQ(dc.selectObject(12345), 0u);
    EXPECT_EQ(getStockObject(99), 0u);
    EXPECT_EQ(createHatchBrush(9, 0), 0u);
    EXPECT_EQ(gdiObjectCount(), avant);
}

// Handles are never given twice: the object made after a deletion takes its place, not its
// handle, and the deleted handle names nothing.
TEST(Objets, ADeletedHandleStaysDeadWhenItsPlaceIsUsedAgain) {
    const HPen mort = createPen(PS_SOLID, 1, rouge);
    ASSERT_TRUE(deleteObject(mort));
    const HBrush vivant = createSolidBrush(rouge);
    EXPECT_NE(vivant, mort);
    EXPECT_EQ(objectType(mort), ObjectType::None);
    EXPECT_FALSE(deleteObject(mort));
    EXPECT_EQ(objectType(vivant), ObjectType::Brush);
    RecorderDc dc;
    EXPECT_EQ(dc.selectObject(mort), 0u);
    EXPECT_TRUE(deleteObject(vivant));
}

TEST(Etat, SaveAndRestoreByLevel) {
    RecorderDc dc;
    dc.setTextColor(rouge);
    dc.setBkMode(TRANSPARENT);
    EXPECT_EQ(dc.saveDc(), 1);
    dc.setTextColor(0x00FF00);
    dc.selectObject(getStockObject(NULL_PEN));
    dc.moveToEx(7, 8);
    EXPECT_EQ(dc.saveDc(), 2);
    dc.setBkMode(OPAQUE);
    EXPECT_TRUE(dc.restoreDc(-1));
    EXPECT_EQ(dc.bkMode(), TRANSPARENT);
    EXPECT_EQ(dc.currentPosition().x, 7);
    EXPECT_TRUE(dc.restoreDc(1));
    EXPECT_EQ(dc.textColor(), rouge);
    EXPECT_EQ(dc.currentObject(ObjectType::Pen), getStockObject(BLACK_PEN));
    EXPECT_EQ(dc.currentPosition().x, 0);
    EXPECT_EQ(dc.saveDepth(), 0);
    EXPECT_FALSE(dc.restoreDc(1));
    EXPECT_FALSE(dc.restoreDc(-1));
    EXPECT_EQ(dc.setBkMode(5), 0);
}

TEST(Etat, AnisotropicMapping) {
    RecorderDc dc;
    EXPECT_TRUE(dc.setWindowExtEx(10, 10));  // ignored in the text mode
    EXPECT_EQ(dc.windowExt().cx, 1);
    EXPECT_EQ(dc.setMapMode(MM_ANISOTROPIC), MM_TEXT);
    dc.setWindowExtEx(100, 100);
    dc.setViewportExtEx(200, -50);
    dc.setViewportOrgEx(0, 50);
    dc.setWindowOrgEx(10, 0);
    EXPECT_EQ(dc.toDevice({60, 100}).x, 100);
    EXPECT_EQ(dc.toDevice({60, 100}).y, 0);
    EXPECT_EQ(dc.toLogical({100, 0}).x, 60);
    EXPECT_FALSE(dc.setWindowExtEx(0, 5));
    dc.offsetViewportOrgEx(5, 5);
    EXPECT_EQ(dc.viewportOrg().x, 5);

    dc.setMapMode(MM_ISOTROPIC);
    dc.setWindowExtEx(100, 100);
    dc.setViewportExtEx(300, 200);  // the smaller scale wins on both axes
    EXPECT_DOUBLE_EQ(dc.scaleX(), 2.0);
    EXPECT_DOUBLE_EQ(dc.scaleY(), 2.0);
}

TEST_F(Dessin, LineLeavesOutItsLastPixelAndMovesThere) {
    ImageDc dc(30, 30);
    dc.moveToEx(2, 2);
    dc.lineTo(10, 2);
    EXPECT_EQ(dc.getPixel(2, 2), noir);
    EXPECT_EQ(dc.getPixel(9, 2), noir);
    EXPECT_EQ(dc.getPixel(10, 2), blanc);
    EXPECT_EQ(dc.currentPosition().x, 10);
    dc.lineTo(10, 2);  // zero length, thin pen: nothing
    EXPECT_EQ(dc.getPixel(10, 2), blanc);
    const Point brisee[] = {{2, 20}, {10, 20}, {10, 28}};
    dc.polyline(brisee);
    EXPECT_EQ(dc.getPixel(10, 20), noir);  // inner vertices are drawn
    EXPECT_EQ(dc.getPixel(10, 27), noir);
    EXPECT_EQ(dc.getPixel(10, 28), blanc);
}

TEST_F(Dessin, WidePensDrawSolidAndZeroLengthGivesADot) {
    ImageDc dc(80, 40);
    const HPen tiret = createPen(PS_DASH, 3, noir);
    dc.selectObject(tiret);
    dc.moveToEx(5, 10);
    dc.lineTo(70, 10);
    for (int x = 6; x < 69; ++x) ASSERT_EQ(dc.getPixel(x, 10), noir) << x;
    dc.moveToEx(40, 30);
    dc.lineTo(40, 30);
    EXPECT_EQ(dc.getPixel(40, 30), noir);
    EXPECT_EQ(dc.getPixel(41, 30), noir);
    EXPECT_EQ(dc.getPixel(44, 34), blanc);
    const HPen fin = createPen(PS_DASH, 1, noir);
    deleteObject(dc.selectObject(fin));
    dc.setBkMode(TRANSPARENT);
    dc.moveToEx(5, 20);
    dc.lineTo(70, 20);
    int trous = 0;
    for (int x = 5; x < 70; ++x) trous += dc.getPixel(x, 20) == blanc;
    EXPECT_GT(trous, 5);  // a thin dashed line has gaps
    dc.selectObject(getStockObject(BLACK_PEN));
    deleteObject(fin);
}

TEST_F(Dessin, RectangleAndEllipseLeaveOutRightAndBottomEdges) {
    ImageDc dc(40, 40);
    dc.selectObject(getStockObject(HOLLOW_BRUSH));
    dc.rectangle(10, 10, 20, 20);
    EXPECT_EQ(dc.getPixel(10, 10), noir);
    EXPECT_EQ(dc.getPixel(19, 19), noir);
    EXPECT_EQ(dc.getPixel(20, 15), blanc);
    EXPECT_EQ(dc.getPixel(15, 20), blanc);
    EXPECT_EQ(dc.getPixel(15, 15), blanc);  // hollow

    const HBrush rougeB = createSolidBrush(rouge);
    dc.selectObject(rougeB);
    dc.selectObject(getStockObject(NULL_PEN));
    dc.rectangle(22, 22, 32, 32);  // without a pen the fill is a pixel smaller
    EXPECT_EQ(dc.getPixel(22, 22), rouge);
    EXPECT_EQ(dc.getPixel(30, 30), rouge);
    EXPECT_EQ(dc.getPixel(31, 31), blanc);

    dc.selectObject(getStockObject(BLACK_PEN));
    dc.ellipse(0, 22, 21, 40);
    EXPECT_EQ(dc.getPixel(10, 22), noir);
    EXPECT_EQ(dc.getPixel(10, 39), noir);
    EXPECT_EQ(dc.getPixel(20, 31), noir);
    EXPECT_EQ(dc.getPixel(21, 31), blanc);
    EXPECT_EQ(dc.getPixel(10, 31), rouge);
    dc.selectObject(getStockObject(WHITE_BRUSH));
    deleteObject(rougeB);
}

TEST_F(Dessin, ArcsGoCounterClockwiseFromTheStartRay) {
    ImageDc dc(101, 101);
    dc.arc(0, 0, 100, 100, 100, 50, 0, 50);
    EXPECT_TRUE(encreDans(dc, 45, 0, 54, 1));  // the top is drawn
    EXPECT_FALSE(encreDans(dc, 5, 60, 95, 100));  // the bottom is not
    EXPECT_TRUE(encreDans(dc, 0, 40, 2, 49));

    ImageDc bas(101, 101);
    bas.arc(0, 0, 100, 100, 0, 50, 100, 50);
    EXPECT_FALSE(encreDans(bas, 5, 0, 95, 40));
    EXPECT_TRUE(encreDans(bas, 45, 97, 54, 99));

    // The start ray passes through a point far outside: only its direction counts.
    ImageDc quart(101, 101);
    quart.arc(0, 0, 100, 100, 1000, 50, 50, -1000);
    EXPECT_TRUE(encreDans(quart, 85, 10, 99, 45));
    EXPECT_FALSE(encreDans(quart, 0, 0, 40, 100));

    ImageDc part(101, 101);
    const HBrush rougeB = createSolidBrush(rouge);
    part.selectObject(rougeB);
    part.pie(0, 0, 100, 100, 100, 50, 50, 0);  // upper right quarter
    EXPECT_EQ(part.getPixel(70, 30), rouge);
    EXPECT_EQ(part.getPixel(30, 30), blanc);
    part.chord(0, 0, 100, 100, 0, 50, 100, 50);  // lower half, chord on the diameter
    EXPECT_EQ(part.getPixel(50, 80), rouge);
    part.selectObject(getStockObject(WHITE_BRUSH));
    deleteObject(rougeB);
}

TEST_F(Dessin, HatchesAndOpaqueBackground) {
    ImageDc dc(40, 40);
    const HBrush hachure = createHatchBrush(HS_HORIZONTAL, noir);
    dc.setBkColor(rouge);
    dc.fillRect({0, 0, 40, 40}, hachure);
    int noirs = 0, rouges = 0;
    for (int y = 0; y < 40; ++y) {
        noirs += dc.getPixel(5, y) == noir;
        rouges += dc.getPixel(5, y) == rouge;
    }
    EXPECT_GT(noirs, 2);
    EXPECT_EQ(noirs + rouges, 40);
    deleteObject(hachure);
}

TEST_F(Dessin, TextInTheTextColourWithTheCellAtItsPosition) {
    ImageDc dc(200, 60);
    LogFont lf;
    lf.height = 16;
    lf.faceName = "Courier New";
    const HFont f = createFontIndirect(lf);
    const HFont ancienne = dc.selectObject(f);
    EXPECT_EQ(ancienne, getStockObject(SYSTEM_FONT));
    const Size s = dc.textExtent("abcd");
    EXPECT_NEAR(s.cy, 16, 1);
    dc.setTextColor(rouge);
    dc.setBkMode(TRANSPARENT);
    dc.textOut(10, 10, "W");
    EXPECT_TRUE(encreDans(dc, 10, 10, 10 + s.cx / 4, 26));
    EXPECT_FALSE(encreDans(dc, 0, 0, 199, 9));
    EXPECT_FALSE(encreDans(dc, 0, 27, 199, 59));
    int rouges = 0;  // smoothed edges aside, the strokes are red
    for (int y = 10; y < 26; ++y)
        for (int x = 10; x < 20; ++x) {
            const Colorref c = dc.getPixel(x, y);
            rouges += redOf(c) > 200 && greenOf(c) < 100;
        }
    EXPECT_GT(rouges, 3);

    lf.width = 12;  // a wider font
    const HFont large = createFontIndirect(lf);
    dc.selectObject(large);
    EXPECT_NEAR(dc.textExtent("abcd").cx, 48, 3);
    dc.setBkMode(OPAQUE);
    dc.setBkColor(0x00FF00);
    dc.textOut(100, 30, "i");
    EXPECT_EQ(dc.getPixel(100, 31), 0x00FF00u);  // the cell is filled in opaque mode

    lf.faceName = "Symbol";
    lf.width = 0;
    const HFont symbole = createFontIndirect(lf);
    dc.selectObject(symbole);
    dc.setBkMode(TRANSPARENT);
    dc.textOut(150, 10, "p");
    EXPECT_TRUE(encreDans(dc, 150, 10, 165, 28));
    dc.selectObject(ancienne);
    for (HFont h : {f, large, symbole}) deleteObject(h);
}

// A picture drawn by the layer beside the same calls drawn by Qt's painter on a white picture
// (through a DC, or by the painter itself).
struct DessinContreQt {
    static QImage blanche(int w, int h) {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::white);
        return i;
    }
    DessinContreQt(int w, int h) : dc(w, h), attendu(blanche(w, h)), p(&attendu), reference(p) {}
    // The same calls into both.
    template <class Appels>
    void dansLesDeux(Appels appels) {
        for (Dc* d : {static_cast<Dc*>(&dc), static_cast<Dc*>(&reference)}) appels(d);
    }
    // The first pixel where the two differ so far, or nothing; both may be drawn on after, the
    // painter in its first state again.
    std::optional<Point> ecart() {
        p.end();
        std::optional<Point> e;
        for (int y = 0; y < attendu.height() && !e; ++y)
            for (int x = 0; x < attendu.width() && !e; ++x)
                if (dc.getPixel(x, y) != detail::fromQRgb(attendu.pixel(x, y))) e = Point{x, y};
        p.begin(&attendu);
        return e;
    }

    ImageDc dc;
    QImage attendu;
    QPainter p;
    PainterDc reference;
};

// Thin solid lines are put into the picture by the layer itself: pixel for pixel Qt's own, for
// every slope and direction, ends on the edges and outside included.
TEST_F(Dessin, ThinLinesDrawnDirectlyAreQtsLines) {
    constexpr int w = 61, h = 43;
    DessinContreQt c(w, h);
    ImageDc& dc = c.dc;
    std::mt19937 hasard(7);
    const ImageDc::Run run(dc);
    for (int i = 0; i < 3000; ++i) {
        const int marge = i % 4 == 0 ? 6 : 1, portee = i % 2 ? 8 : 80;
        std::uniform_int_distribution<int> ux(-marge, w - 1 + marge), uy(-marge, h - 1 + marge), d(-portee, portee);
        const int x1 = ux(hasard), y1 = uy(hasard);
        const int x2 = std::clamp(x1 + d(hasard), -marge, w - 1 + marge), y2 = std::clamp(y1 + d(hasard), -marge, h - 1 + marge);
        const Colorref couleur = rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13));
        const HPen plume = createPen(i % 3 ? PS_SOLID : PS_INSIDEFRAME, i % 5 ? 1 : 0, couleur);
        dc.selectObject(plume);
        dc.moveToEx(x1, y1);
        dc.lineTo(x2, y2);
        deleteObject(dc.selectObject(getStockObject(BLACK_PEN)));
        QPen qp(QColor(redOf(couleur), greenOf(couleur), blueOf(couleur)));
        qp.setWidth(0);
        qp.setCapStyle(Qt::FlatCap);
        c.p.setRenderHint(QPainter::Antialiasing, false);
        c.p.setPen(qp);
        if (x1 != x2 || y1 != y2) c.p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        if (i % 100 == 99) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") at " << ecart->x << ","
                                << ecart->y;
        }
    }
}

// Ellipses the layer writes itself (from a shape drawn once per size, or run by run) are Qt's
// own, pixel for pixel: every pen width and kind, with and without a fill, near the edges and
// across them, small and larger than the picture.
TEST_F(Dessin, EllipsesDrawnFromTheirShapeAreQtsEllipses) {
    constexpr int w = 97, h = 71;
    DessinContreQt c(w, h);
    std::mt19937 hasard(11);
    const ImageDc::Run run(c.dc);
    for (int i = 0; i < 1500; ++i) {
        std::uniform_int_distribution<int> ux(-10, w + 10), uy(-10, h + 10), taille(1, i % 3 ? 16 : i % 9 ? 60 : 300);
        const int x1 = ux(hasard), y1 = uy(hasard);
        const int x2 = x1 + taille(hasard), y2 = y1 + (i % 4 ? taille(hasard) : x1 - x2 + 2 * (x2 - x1));
        const Colorref couleur = rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13));
        const Colorref fond = rgb(std::uint8_t(i * 53), std::uint8_t(i * 17), std::uint8_t(i * 29));
        static constexpr std::int32_t styles[] = {PS_SOLID, PS_INSIDEFRAME, PS_NULL, PS_DASH, PS_DOT, PS_DASHDOTDOT};
        static constexpr std::int32_t largeurs[] = {0, 1, 2, 3, 5};
        c.dansLesDeux([&](Dc* d) {
            const HPen plume = createPen(styles[i % 6], largeurs[(i / 6) % 5], couleur);
            d->setBkMode(i % 4 == 1 ? TRANSPARENT : OPAQUE);
            d->setBkColor(rgb(std::uint8_t(i * 7), 200, std::uint8_t(i * 3)));
            const HBrush brosse = i % 7 == 0 ? createHatchBrush(i % 6, fond) : i % 2 ? createSolidBrush(fond) : 0;
            const HGdiObj anciennePlume = d->selectObject(plume);
            const HGdiObj ancienneBrosse = d->selectObject(brosse ? brosse : getStockObject(NULL_BRUSH));
            d->ellipse(x1, y1, x2, y2);
            d->selectObject(anciennePlume);
            d->selectObject(ancienneBrosse);
            deleteObject(plume);
            if (brosse) deleteObject(brosse);
        });
        if (i % 50 == 49) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") #" << i << " at "
                                << ecart->x << "," << ecart->y;
        }
    }
}

// Plain fills the layer writes itself are Qt's fills: white and black (set a block at a time),
// other colours, whole rows and parts of them, across the picture's edges and wholly outside.
TEST_F(Dessin, PlainFillsAreQtsFills) {
    constexpr int w = 83, h = 57;
    DessinContreQt c(w, h);
    std::mt19937 hasard(29);
    const ImageDc::Run run(c.dc);
    for (int i = 0; i < 600; ++i) {
        std::uniform_int_distribution<int> ux(-30, w + 30), uy(-30, h + 30);
        Point a{ux(hasard), uy(hasard)}, b{ux(hasard), uy(hasard)};
        if (i % 4 == 0) a.x = -5, b.x = w + i % 3;  // whole rows
        static constexpr Colorref couleurs[] = {rgb(255, 255, 255), rgb(0, 0, 0), rgb(12, 200, 77), rgb(128, 128, 128)};
        const Colorref couleur = i % 5 == 4 ? rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13)) : couleurs[i % 4];
        c.dansLesDeux([&](Dc* d) {
            const HBrush brosse = createSolidBrush(couleur);
            d->fillRect({a.x, a.y, b.x, b.y}, brosse);
            deleteObject(brosse);
        });
        if (i % 20 == 19) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") #" << i << " at "
                                << ecart->x << "," << ecart->y;
        }
    }
}

// Fills of whole large pictures, written as one run (by a string store where the processor has
// fast ones), and their rows, on either side of the length where that starts: Qt's pixels.
TEST_F(Dessin, WholeLargePictureFillsAreQtsFills) {
    static constexpr Size tailles[] = {{256, 255}, {256, 256}, {257, 256}, {1000, 700}, {333, 197}};
    std::mt19937 hasard(53);
    for (const Size& t : tailles) {
        DessinContreQt c(t.cx, t.cy);
        for (int i = 0; i < 8; ++i) {
            const Colorref couleur = i % 2 ? rgb(255, 255, 255) : rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), 13);
            std::uniform_int_distribution<int> uy(0, t.cy);
            Rect r{i % 3 == 2 ? 1 : 0, 0, t.cx, t.cy};
            if (i % 4 == 3) r.top = uy(hasard), r.bottom = std::max(r.top, uy(hasard));  // whole rows, not all
            c.dansLesDeux([&](Dc* d) {
                const HBrush brosse = createSolidBrush(couleur);
                d->fillRect(r, brosse);
                deleteObject(brosse);
                d->setPixel(i, i, rgb(1, 2, 3));  // something to cover next
            });
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << t.cx << "x" << t.cy << " #" << i << " at " << ecart->x << "," << ecart->y;
        }
    }
}

// Very large thin ellipses, which the layer steps in floating point, are Qt's too where their
// edge crosses the picture: the steps' sums stay exact up to the largest box drawn so.
TEST_F(Dessin, VeryLargeThinEllipsesAreQtsEllipses) {
    constexpr int w = 90, h = 70;
    std::mt19937 hasard(31);
    for (int i = 0; i < 40; ++i) {
        DessinContreQt c(w, h);
        const int tw = std::uniform_int_distribution<int>(1000, 32000)(hasard);
        const int th = i % 2 ? tw : std::uniform_int_distribution<int>(1000, 32000)(hasard);
        // The box's left side, top side, right side or bottom side through the picture.
        int x1 = w / 2 - tw / 2, y1 = h / 2 - th / 2;
        const int decalage = std::uniform_int_distribution<int>(-20, 20)(hasard);
        switch (i % 4) {
        case 0: x1 = w / 2 + decalage; break;
        case 1: y1 = h / 2 + decalage; break;
        case 2: x1 = w / 2 + decalage - tw; break;
        default: y1 = h / 2 + decalage - th; break;
        }
        c.dansLesDeux([&](Dc* d) {
            const HPen plume = createPen(PS_SOLID, i % 3 ? 1 : 0, rgb(200, 0, 0));
            const HBrush brosse = createSolidBrush(rgb(0, 90, 200));
            const HGdiObj anciennePlume = d->selectObject(plume);
            const HGdiObj ancienneBrosse = d->selectObject(i % 5 ? brosse : getStockObject(NULL_BRUSH));
            d->ellipse(x1, y1, x1 + tw, y1 + th);
            d->selectObject(anciennePlume);
            d->selectObject(ancienneBrosse);
            deleteObject(plume);
            deleteObject(brosse);
        });
        const auto ecart = c.ecart();
        ASSERT_FALSE(ecart) << "(" << x1 << "," << y1 << ") " << tw << "x" << th << " at " << ecart->x << "," << ecart->y;
    }
}

// Thin solid arcs the layer steps itself are Qt's own arcs, pixel for pixel: small and much
// larger than the picture, whole turns and slivers, ends inside and far outside, both ways round.
TEST_F(Dessin, ThinArcsSteppedByTheLayerAreQtsArcs) {
    constexpr int w = 160, h = 120;
    DessinContreQt c(w, h);
    std::mt19937 hasard(17);
    const ImageDc::Run run(c.dc);
    for (int i = 0; i < 3000; ++i) {
        static constexpr int tailles[] = {3, 12, 40, 150, 400, 1500, 9000};
        std::uniform_int_distribution<int> taille(1, tailles[i % 7]), ux(-60, w + 60), uy(-60, h + 60);
        const int tw = taille(hasard), th = i % 3 ? tw : taille(hasard);
        int x1 = ux(hasard) - tw / 2, y1 = uy(hasard) - th / 2;
        if (i % 5 == 1) x1 = ux(hasard) - tw;  // the right side through the picture
        if (i % 5 == 2) y1 = uy(hasard);       // the top side through it
        const Point a{ux(hasard), uy(hasard)}, b = i % 11 == 0 ? a : Point{ux(hasard), uy(hasard)};
        const Colorref couleur = rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13));
        c.dansLesDeux([&](Dc* d) {
            const HPen plume = createPen(i % 4 == 3 ? PS_INSIDEFRAME : PS_SOLID, i % 2, couleur);
            const HGdiObj anciennePlume = d->selectObject(plume);
            d->arc(x1, y1, x1 + tw, y1 + th, a.x, a.y, b.x, b.y);
            d->selectObject(anciennePlume);
            deleteObject(plume);
        });
        if (i % 10 == 9) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after (" << x1 << "," << y1 << ") " << tw << "x" << th << " from (" << a.x << "," << a.y
                                << ") to (" << b.x << "," << b.y << ") #" << i << " at " << ecart->x << "," << ecart->y;
        }
    }
}

// Long thin lines with their ends on the picture's sides, a pixel beyond them, or anywhere in it,
// as the window's clipping leaves them: the pixels in the picture are Qt's, however few.
TEST_F(Dessin, LongThinLinesOnAndAcrossTheSidesAreQtsLines) {
    constexpr int w = 233, h = 171;
    DessinContreQt c(w, h);
    ImageDc& dc = c.dc;
    std::mt19937 hasard(41);
    const ImageDc::Run run(dc);
    const auto bout = [&](int i, int cote) -> Point {
        std::uniform_int_distribution<int> ux(-1, w), uy(-1, h);
        static constexpr int bordsX[] = {-1, 0, w - 1, w}, bordsY[] = {-1, 0, h - 1, h};
        switch ((i + cote) % 3) {
        case 0: return {bordsX[(i / 3 + cote) % 4], uy(hasard)};
        case 1: return {ux(hasard), bordsY[(i / 5 + cote) % 4]};
        default: return {ux(hasard), uy(hasard)};
        }
    };
    for (int i = 0; i < 4000; ++i) {
        Point a = bout(i, 0), b = bout(i, 1);
        if (i % 7 == 0) b.x = a.x + (i % 3) - 1;  // nearly upright
        if (i % 7 == 1) b.y = a.y + (i % 3) - 1;  // nearly level
        const Colorref couleur = rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13));
        c.dansLesDeux([&](Dc* d) {
            const HPen plume = createPen(PS_SOLID, i % 2, couleur);
            const HGdiObj ancienne = d->selectObject(plume);
            d->moveToEx(a.x, a.y);
            d->lineTo(b.x, b.y);
            d->selectObject(ancienne);
            deleteObject(plume);
        });
        if (i % 40 == 39) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") #" << i << " at "
                                << ecart->x << "," << ecart->y;
        }
    }
}

// Ellipses and circles of every size up to larger than the picture, odd and even, slivers,
// outlines alone, filled, and fills without a pen, inside the picture (written without clipping)
// and across its sides: Qt's pixels.
TEST_F(Dessin, EllipsesOfAnySizeInAndAcrossThePictureAreQtsEllipses) {
    constexpr int w = 260, h = 200;
    DessinContreQt c(w, h);
    ImageDc& dc = c.dc;
    std::mt19937 hasard(43);
    const ImageDc::Run run(dc);
    for (int i = 0; i < 1200; ++i) {
        std::uniform_int_distribution<int> taille(17, i % 5 ? 190 : 400), mince(1, 8);
        int tw = taille(hasard), th = i % 2 ? tw : taille(hasard);
        if (i % 8 == 2) tw = mince(hasard);  // slivers: one side a few pixels, the other long
        if (i % 8 == 4) th = mince(hasard);
        const bool dedans = i % 4 != 3 && tw + 6 < w && th + 6 < h;
        std::uniform_int_distribution<int> ux(dedans ? 2 : -tw, dedans ? w - tw - 3 : w);
        std::uniform_int_distribution<int> uy(dedans ? 2 : -th, dedans ? h - th - 3 : h);
        int x1 = ux(hasard), y1 = uy(hasard);
        if (dedans && i % 6 == 1) x1 = i % 12 == 1 ? 2 : w - tw - 3;  // as near the sides as is written unclipped
        if (dedans && i % 10 == 5) y1 = i % 20 == 5 ? 2 : h - th - 3;
        const Colorref couleur = rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13));
        const Colorref fond = rgb(std::uint8_t(i * 53), std::uint8_t(i * 17), std::uint8_t(i * 29));
        c.dansLesDeux([&](Dc* d) {
            const HPen plume = i % 6 == 5 ? 0 : createPen(i % 3 == 2 ? PS_INSIDEFRAME : PS_SOLID, i % 2, couleur);
            const HBrush brosse = i % 3 == 0 ? createSolidBrush(fond) : 0;
            const HGdiObj anciennePlume = d->selectObject(plume ? plume : getStockObject(NULL_PEN));
            const HGdiObj ancienneBrosse = d->selectObject(brosse ? brosse : getStockObject(NULL_BRUSH));
            d->ellipse(x1, y1, x1 + tw, y1 + th);
            d->selectObject(anciennePlume);
            d->selectObject(ancienneBrosse);
            if (plume) deleteObject(plume);
            if (brosse) deleteObject(brosse);
        });
        if (i % 5 == 4) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after (" << x1 << "," << y1 << ") " << tw << "x" << th << " #" << i << " at " << ecart->x
                                << "," << ecart->y;
        }
    }
}

// Flat ellipses well inside the picture: the engine's last rows of them run on beyond their sides,
// to the picture's edge; the layer's are the same pixels, and never written past the picture.
TEST_F(Dessin, FlatEllipsesRunOnToThePicturesEdgeAsQtsDo) {
    constexpr int w = 300, h = 60;
    std::mt19937 hasard(59);
    for (int i = 0; i < 300; ++i) {
        DessinContreQt c(w, h);
        const int tw = i == 0 ? 290 : std::uniform_int_distribution<int>(17, 290)(hasard);
        const int th = i == 0 ? 2 : std::uniform_int_distribution<int>(1, 6)(hasard);
        const int x1 = std::uniform_int_distribution<int>(3, w - tw - 3)(hasard);
        const int y1 = std::uniform_int_distribution<int>(3, h - th - 3)(hasard);
        c.dansLesDeux([&](Dc* d) {
            const HPen plume = i % 4 == 3 ? 0 : createPen(PS_SOLID, i % 2, rgb(200, 0, 0));
            const HBrush brosse = i % 3 ? createSolidBrush(rgb(0, 90, 200)) : 0;
            const HGdiObj anciennePlume = d->selectObject(plume ? plume : getStockObject(NULL_PEN));
            const HGdiObj ancienneBrosse = d->selectObject(brosse ? brosse : getStockObject(NULL_BRUSH));
            d->ellipse(x1, y1, x1 + tw, y1 + th);
            d->selectObject(anciennePlume);
            d->selectObject(ancienneBrosse);
            if (plume) deleteObject(plume);
            if (brosse) deleteObject(brosse);
        });
        const auto ecart = c.ecart();
        ASSERT_FALSE(ecart) << "(" << x1 << "," << y1 << ") " << tw << "x" << th << " #" << i << " at " << ecart->x << ","
                            << ecart->y;
    }
}

// Pens and the kept shapes of small ellipses are found again after their tables have been
// emptied and filled anew, and the last one asked for is never another's: Qt's pixels throughout.
TEST_F(Dessin, KeptPensAndShapesStayRightAcrossTheirTablesRenewal) {
    constexpr int w = 120, h = 90;
    DessinContreQt c(w, h);
    ImageDc& dc = c.dc;
    const ImageDc::Run run(dc);
    static constexpr std::int32_t styles[] = {PS_SOLID, PS_INSIDEFRAME, PS_NULL};
    for (int i = 0; i < 1400; ++i) {
        // More than a table holds, then the first ones again, each twice in a row.
        const int k = (i < 1200 ? i : i - 1200) / 2;
        const Colorref couleur = rgb(std::uint8_t(k), std::uint8_t(k / 256 * 50 + 3), std::uint8_t(255 - k % 200));
        const int x = (k * 7) % (w - 24) + 2, y = (k * 11) % (h - 24) + 2;
        c.dansLesDeux([&](Dc* d) {
            // One pen and one shape between each new one: the one asked for just before a table
            // is emptied is asked for again just after it.
            const HPen large = createPen(PS_SOLID, 3, rgb(10, 20, 30)), fine = createPen(PS_SOLID, 1, rgb(90, 20, 30));
            const HPen plume = createPen(PS_SOLID, 2 + k % 3, couleur);
            const HPen contour = createPen(styles[(k / 256) % 3], 1, couleur);
            const HBrush brosse = createSolidBrush(rgb(std::uint8_t(k * 3), 40, std::uint8_t(k)));
            const HGdiObj anciennePlume = d->selectObject(large);
            const HGdiObj ancienneBrosse = d->selectObject(brosse);
            d->moveToEx(x, y + 2);
            d->lineTo(x + 9, y + 2);
            d->selectObject(plume);
            d->moveToEx(x, y);
            d->lineTo(x + 15, y + (k % 5));
            d->selectObject(large);
            d->moveToEx(x + 3, y + 3);
            d->lineTo(x + 12, y + 4);
            d->selectObject(fine);
            d->ellipse(x + 2, y + 6, x + 8, y + 12);
            d->selectObject(contour);
            d->ellipse(x, y + 4, x + 1 + k % 16, y + 5 + (k / 16) % 16);
            d->selectObject(fine);
            d->ellipse(x + 3, y + 7, x + 9, y + 13);
            d->selectObject(anciennePlume);
            d->selectObject(ancienneBrosse);
            for (const HGdiObj o : {large, fine, plume, contour, brosse}) deleteObject(o);
        });
        if (i % 25 == 24) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "#" << i << " at " << ecart->x << "," << ecart->y;
        }
    }
}

// Thin arcs wholly in the picture and across its sides, whose chords the layer writes without
// clipping where they are inside: Qt's pixels.
TEST_F(Dessin, ThinArcsInAndAcrossThePictureAreQtsArcs) {
    constexpr int w = 240, h = 180;
    DessinContreQt c(w, h);
    ImageDc& dc = c.dc;
    std::mt19937 hasard(47);
    const ImageDc::Run run(dc);
    for (int i = 0; i < 2000; ++i) {
        std::uniform_int_distribution<int> taille(4, i % 4 ? 170 : 600);
        const int tw = taille(hasard), th = i % 3 ? tw : taille(hasard);
        const bool dedans = i % 3 != 2 && tw + 4 < w && th + 4 < h;
        std::uniform_int_distribution<int> ux(dedans ? 2 : -tw, dedans ? w - tw - 2 : w);
        std::uniform_int_distribution<int> uy(dedans ? 2 : -th, dedans ? h - th - 2 : h);
        const int x1 = ux(hasard), y1 = uy(hasard);
        std::uniform_int_distribution<int> vx(-50, w + 50), vy(-50, h + 50);
        const Point a{vx(hasard), vy(hasard)}, b{vx(hasard), vy(hasard)};
        const Colorref couleur = rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13));
        c.dansLesDeux([&](Dc* d) {
            const HPen plume = createPen(PS_SOLID, i % 2, couleur);
            const HGdiObj anciennePlume = d->selectObject(plume);
            d->arc(x1, y1, x1 + tw, y1 + th, a.x, a.y, b.x, b.y);
            d->selectObject(anciennePlume);
            deleteObject(plume);
        });
        if (i % 5 == 4) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after (" << x1 << "," << y1 << ") " << tw << "x" << th << " from (" << a.x << "," << a.y
                                << ") to (" << b.x << "," << b.y << ") #" << i << " at " << ecart->x << "," << ecart->y;
        }
    }
}

// Arcs the layer steps, arcs Qt strokes (dashed, wide), pies and chords, one after another into
// two pictures: each shape is made afresh from its own call, whatever came before it.
TEST_F(Dessin, ArcsPiesAndChordsInTurnAreQtsShapes) {
    constexpr int w = 200, h = 150;
    DessinContreQt paires[2] = {{w, h}, {w, h}};
    std::mt19937 hasard(83);
    for (int i = 0; i < 1200; ++i) {
        std::uniform_int_distribution<int> taille(2, i % 6 ? 220 : 900), ux(-80, w + 80), uy(-80, h + 80);
        const int tw = taille(hasard), th = i % 3 ? tw : taille(hasard);
        const int x1 = ux(hasard) - tw / 2, y1 = uy(hasard) - th / 2;
        const Point a{ux(hasard), uy(hasard)}, b{ux(hasard), uy(hasard)};
        DessinContreQt& c = paires[i % 2];
        const Colorref couleur = rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13));
        c.dansLesDeux([&](Dc* d) {
            const int genre = (i / 2) % 5;
            const HPen plume = createPen(genre == 1 ? PS_DASH : PS_SOLID, genre == 2 ? 3 : i % 2, couleur);
            const HBrush brosse = createSolidBrush(rgb(std::uint8_t(i * 53), 90, std::uint8_t(i * 29)));
            const HGdiObj anciennePlume = d->selectObject(plume);
            const HGdiObj ancienneBrosse = d->selectObject(brosse);
            if (genre == 3)
                d->pie(x1, y1, x1 + tw, y1 + th, a.x, a.y, b.x, b.y);
            else if (genre == 4)
                d->chord(x1, y1, x1 + tw, y1 + th, a.x, a.y, b.x, b.y);
            else
                d->arc(x1, y1, x1 + tw, y1 + th, a.x, a.y, b.x, b.y);
            d->selectObject(anciennePlume);
            d->selectObject(ancienneBrosse);
            deleteObject(plume);
            deleteObject(brosse);
        });
        if (i % 10 >= 8) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after (" << x1 << "," << y1 << ") " << tw << "x" << th << " from (" << a.x << ","
                                << a.y << ") to (" << b.x << "," << b.y << ") #" << i << " at " << ecart->x << ","
                                << ecart->y;
        }
    }
}

// Polygons the layer fills itself, and tall fills it cuts into bands, are Qt's own fills, pixel
// for pixel: polygons crossing themselves, pies and chords, hatched and opaque, small and tall,
// across the picture's sides too.
TEST_F(Dessin, FillsTheLayerMakesItselfAreQtsFills) {
    constexpr int w = 150, h = 330;
    DessinContreQt c(w, h);
    std::mt19937 hasard(5);
    const ImageDc::Run run(c.dc);
    for (int i = 0; i < 1000; ++i) {
        std::uniform_int_distribution<int> ux(i % 5 ? 1 : -60, i % 5 ? w - 2 : w + 60), uy(-40, h + 40);
        std::vector<Point> points(3 + i % 9);
        for (Point& q : points) q = {ux(hasard), uy(hasard)};
        if (i % 3 == 2)
            for (Point& q : points) q = {points[0].x + ux(hasard) % 40, points[0].y + uy(hasard) % 40};
        if (i % 8 == 1) {
            // Clipped to the window: upright and level edges on the picture's sides and beyond.
            static constexpr int bords[] = {-3, 0, w - 1, w, w + 3};
            const int a = bords[(i / 8) % 5], b = bords[(i / 40 + 2) % 5];
            points = {{a, uy(hasard)}, {b, points[0].y}, {b, uy(hasard)}, {ux(hasard), uy(hasard)}, {a, uy(hasard)}};
        }
        const Colorref couleur = rgb(std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 13));
        const Colorref fond = rgb(std::uint8_t(i * 53), std::uint8_t(i * 17), std::uint8_t(i * 29));
        c.dansLesDeux([&](Dc* d) {
            const HPen plume = createPen(i % 3 ? PS_SOLID : PS_DASH, (i / 3) % 3, couleur);
            d->setBkMode(i % 4 == 1 ? TRANSPARENT : OPAQUE);
            d->setBkColor(rgb(std::uint8_t(i * 7), 200, std::uint8_t(i * 3)));
            const HBrush brosse = i % 7 == 0 ? createHatchBrush(i % 6, fond) : createSolidBrush(fond);
            const HGdiObj anciennePlume = d->selectObject(plume);
            const HGdiObj ancienneBrosse = d->selectObject(brosse);
            switch (i % 4) {
            case 0:
            case 1: d->polygon(points); break;
            case 2: d->pie(points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y, 0, 0); break;
            case 3: d->chord(points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y, w, h); break;
            }
            d->selectObject(anciennePlume);
            d->selectObject(ancienneBrosse);
            deleteObject(plume);
            deleteObject(brosse);
        });
        if (i % 20 == 19) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "#" << i << " at " << ecart->x << "," << ecart->y;
        }
    }
}

// Texts written from their coverage blend into what lies under them as Qt's own drawing does:
// any colour over any colour, overlapping, near the edges and across them.
TEST_F(Dessin, TextsWrittenFromTheirCoverageBlendAsQtDoes) {
    constexpr int w = 120, h = 80;
    DessinContreQt c(w, h);
    std::mt19937 hasard(5);
    const char* const textes[] = {"A", "AB", "x\xB2", "(d)", "Wy", "\xE9t\xE9", "M 2"};
    const char* const faces[] = {"Arial", "Times New Roman", "Courier New", "Symbol"};
    const ImageDc::Run run(c.dc);
    for (int i = 0; i < 600; ++i) {
        std::uniform_int_distribution<int> ux(-15, w + 5), uy(-15, h + 5), octet(0, 255);
        const int x = ux(hasard), y = uy(hasard);
        const Colorref fond = rgb(std::uint8_t(octet(hasard)), std::uint8_t(octet(hasard)), std::uint8_t(octet(hasard)));
        const Colorref couleur = rgb(std::uint8_t(octet(hasard)), std::uint8_t(octet(hasard)), std::uint8_t(octet(hasard)));
        const Colorref encre = i % 3 == 0 ? 0 : couleur;  // black, as labels mostly are
        LogFont lf;
        lf.faceName = faces[i % 4];
        lf.height = (i % 2 ? -1 : 1) * (10 + i % 13);
        lf.weight = i % 5 == 0 ? FW_BOLD : FW_NORMAL;
        lf.italic = i % 7 == 0;
        c.dansLesDeux([&](Dc* d) {
            if (i % 3 == 0) {
                const HBrush b = createSolidBrush(fond);
                d->fillRect(Rect{x - 3, y + 2, x + 25, y + 9}, b);
                deleteObject(b);
            }
            const HFont f = createFontIndirect(lf);
            const HGdiObj ancienne = d->selectObject(f);
            d->setTextColor(encre);
            d->setBkMode(i % 11 == 0 ? OPAQUE : TRANSPARENT);
            d->setBkColor(fond);
            d->textOut(x, y, textes[i % 7]);
            d->selectObject(ancienne);
            deleteObject(f);
        });
        if (i % 20 == 19) {
            const auto ecart = c.ecart();
            ASSERT_FALSE(ecart) << "after " << textes[i % 7] << " at (" << x << "," << y << ") #" << i << ", pixel "
                                << ecart->x << "," << ecart->y;
        }
    }
}

// Texts are shaped once per font and drawn from that: the picture is Qt's own text drawing.
TEST_F(Dessin, TextDrawnFromItsShapingIsQtsText) {
    auto police = [](const char* face, std::int32_t hauteur, auto change) {
        LogFont lf;
        lf.faceName = face;
        lf.height = hauteur;
        change(lf);
        return lf;
    };
    const struct {
        LogFont police;
        const char* texte;
    } cas[] = {
        {police("Courier New", 16, [](LogFont&) {}), "Wy"},
        {police("Arial", -13, [](LogFont& f) { f.weight = FW_BOLD; }), "fil A2"},
        {police("Times New Roman", 18, [](LogFont& f) { f.italic = f.underline = 1; }), "Ag"},
        {police("Arial", 15, [](LogFont& f) { f.strikeOut = 1; }), "M "},
        {police("Symbol", 16, [](LogFont&) {}), "pa\xB3"},
        {police("Courier New", 16, [](LogFont& f) { f.width = 12; }), "ab"},
        {police("Arial", 16, [](LogFont& f) { f.escapement = 900; }), "Ab"},
        {police("Arial", 16, [](LogFont&) {}), "\xE9t\xE9"},
    };
    for (const auto& c : cas) {
        for (const std::int32_t fond : {TRANSPARENT, OPAQUE}) {
            DessinContreQt paire(60, 60);
            ImageDc& dc = paire.dc;
            const HFont f = createFontIndirect(c.police);
            dc.selectObject(f);
            dc.setTextColor(rouge);
            dc.setBkColor(0x00FF00);
            dc.setBkMode(fond);
            {
                const ImageDc::Run run(dc);
                dc.textOut(12, 30, c.texte);
                dc.textOut(12, 30, c.texte);  // the second from what the first shaped
            }
            dc.selectObject(getStockObject(SYSTEM_FONT));
            deleteObject(f);

            QPainter& p = paire.p;
            const QFont qf = detail::qtFont(c.police, 1, 1);
            const QString s = detail::textFor(c.police, c.texte);
            const QFontMetricsF m(qf);
            p.translate(12, 30);
            p.rotate(-c.police.escapement / 10.0);
            for (int fois = 0; fois < 2; ++fois) {
                if (fond == OPAQUE) p.fillRect(QRectF(0, 0, m.horizontalAdvance(s), m.height()), QColor(0, 255, 0));
                p.setFont(qf);
                p.setPen(QColor(255, 0, 0));
                p.drawText(QPointF(0, m.ascent()), s);
            }
            const auto ecart = paire.ecart();
            ASSERT_FALSE(ecart) << c.police.faceName << " " << c.texte << " " << fond << " at " << ecart->x << ","
                                << ecart->y;
            int encre = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x) encre += dc.getPixel(x, y) != blanc;
            EXPECT_GT(encre, 10) << c.texte;
        }
    }
}

// Drawing objects are remembered by value: a deleted object and one made after it, a font
// changed under the same texts, never draw with what was made for another.
TEST_F(Dessin, DrawingObjectsMadeOnceNeverComeBackStale) {
    ImageDc dc(60, 40);
    const ImageDc::Run run(dc);
    const HPen rougeEpais = createPen(PS_SOLID, 3, rouge);
    dc.selectObject(rougeEpais);
    dc.moveToEx(5, 5);
    dc.lineTo(50, 5);
    deleteObject(dc.selectObject(getStockObject(BLACK_PEN)));
    const HPen bleu = createPen(PS_SOLID, 3, rgb(0, 0, 255));
    dc.selectObject(bleu);
    dc.moveToEx(5, 15);
    dc.lineTo(50, 15);
    EXPECT_EQ(dc.getPixel(20, 5), rouge);
    EXPECT_EQ(dc.getPixel(20, 15), rgb(0, 0, 255));
    EXPECT_EQ(dc.getPixel(20, 16), rgb(0, 0, 255));  // the width came along too
    deleteObject(dc.selectObject(getStockObject(BLACK_PEN)));

    const HBrush hachure = createHatchBrush(HS_VERTICAL, rouge);
    dc.fillRect({0, 20, 60, 25}, hachure);
    deleteObject(hachure);
    const HBrush plein = createSolidBrush(rgb(0, 0, 255));
    dc.fillRect({0, 25, 60, 30}, plein);
    deleteObject(plein);
    for (int x = 0; x < 60; ++x) ASSERT_EQ(dc.getPixel(x, 27), rgb(0, 0, 255)) << x;

    ImageDc texte(60, 40);
    const ImageDc::Run suite(texte);
    LogFont lf;
    lf.faceName = "Arial";
    lf.height = 10;
    const HFont petite = createFontIndirect(lf);
    texte.selectObject(petite);
    texte.setBkMode(TRANSPARENT);
    const Size a = texte.textExtent("WW");
    texte.textOut(0, 0, "WW");
    EXPECT_TRUE(encreDans(texte, 0, 0, 59, 11));
    EXPECT_FALSE(encreDans(texte, 0, 12, 59, 39));
    lf.height = 30;
    const HFont grande = createFontIndirect(lf);
    deleteObject(texte.selectObject(grande));
    const Size b = texte.textExtent("WW");
    EXPECT_GT(b.cx, a.cx * 2);
    EXPECT_GT(b.cy, a.cy * 2);
    texte.textOut(0, 0, "WW");
    EXPECT_TRUE(encreDans(texte, 0, 14, 59, 39));
    texte.selectObject(getStockObject(SYSTEM_FONT));
    deleteObject(grande);
}

// The fonts and shaped texts kept go with the application their glyphs come from; the next
// application draws the same text anew.
TEST(TextesGardes, DroppedWithTheApplication) {
    auto dessine = [] {
        ImageDc dc(40, 30);
        LogFont lf;
        lf.faceName = "Arial";
        lf.height = 18;
        const HFont f = createFontIndirect(lf);
        dc.selectObject(f);
        dc.textOut(3, 3, "Rg");
        dc.selectObject(getStockObject(SYSTEM_FONT));
        deleteObject(f);
        std::vector<Colorref> pixels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) pixels.push_back(dc.getPixel(x, y));
        return pixels;
    };
    std::vector<Colorref> premier;
    {
        vktest::ApplicationQt<QGuiApplication> application;
        premier = dessine();
    }
    vktest::ApplicationQt<QGuiApplication> autre;
    EXPECT_EQ(dessine(), premier);
}

TEST_F(Dessin, MappingAppliesToDrawing) {
    ImageDc dc(100, 100);
    dc.setMapMode(MM_ANISOTROPIC);
    dc.setWindowExtEx(10, 10);
    dc.setViewportExtEx(100, -100);
    dc.setViewportOrgEx(0, 100);
    const HBrush rougeB = createSolidBrush(rouge);
    dc.fillRect({0, 0, 5, 5}, rougeB);  // the lower-left quarter on the screen
    EXPECT_EQ(dc.getPixel(10, 90), rouge);
    EXPECT_EQ(dc.getPixel(10, 10), blanc);
    EXPECT_EQ(dc.getPixel(90, 90), blanc);
    deleteObject(rougeB);
}

TEST_F(Dessin, BlockTransfersFromAnImage) {
    ImageDc source(10, 10), cible(30, 30);
    const HBrush rougeB = createSolidBrush(rouge);
    source.fillRect({0, 0, 10, 10}, rougeB);
    source.setPixel(0, 0, noir);
    EXPECT_TRUE(cible.bitBlt(5, 5, 10, 10, source, 0, 0, SRCCOPY));
    EXPECT_EQ(cible.getPixel(5, 5), noir);
    EXPECT_EQ(cible.getPixel(14, 14), rouge);
    EXPECT_EQ(cible.getPixel(15, 15), blanc);
    EXPECT_EQ(cible.getPixel(4, 4), blanc);
    EXPECT_TRUE(cible.bitBlt(5, 5, 10, 10, source, 0, 0, SRCINVERT));
    EXPECT_EQ(cible.getPixel(14, 14), noir);
    EXPECT_TRUE(cible.bitBlt(0, 0, 2, 2, source, 0, 0, BLACKNESS));
    EXPECT_EQ(cible.getPixel(1, 1), noir);
    RecorderDc sansPixels;
    EXPECT_FALSE(cible.bitBlt(0, 0, 2, 2, sansPixels, 0, 0, SRCCOPY));

    // A bitmap of one's own selected into an image DC, drawn on, then read back.
    const HBitmap b = createBitmap(4, 4);
    const HBitmap propre = source.bitmap();
    ASSERT_NE(propre, 0u);
    const HBitmap avant = source.selectObject(b);
    // The former bitmap comes back, and the new one is the one drawn into.
    EXPECT_EQ(avant, propre);
    EXPECT_EQ(source.bitmap(), b);
    source.setPixel(1, 1, rouge);
    EXPECT_EQ(bitmapPixel(b, 1, 1), rouge);
    EXPECT_EQ(source.selectObject(avant), b);
    EXPECT_EQ(source.bitmap(), propre);
    EXPECT_EQ(source.getPixel(0, 0), noir);
    deleteObject(b);
    deleteObject(rougeB);
}

TEST(Enregistreur, KeepsCallsWithTheirState) {
    RecorderDc dc;
    dc.setTextColor(rouge);
    dc.textOut(3, 4, "ab");
    dc.moveToEx(1, 1);
    dc.lineTo(2, 3);
    ASSERT_EQ(dc.calls().size(), 2u);
    const auto textes = dc.texts();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].call.text, "ab");
    EXPECT_EQ(textes[0].call.points[0].y, 4);
    EXPECT_EQ(textes[0].state.textColor, rouge);
    EXPECT_EQ(dc.calls()[1].call.kind, DrawKind::Line);
    EXPECT_EQ(dc.calls()[1].call.points[0].x, 1);
    EXPECT_EQ(dc.calls()[1].call.points[1].y, 3);
}

// Made on demand for hosts and tools without one, and gone at exit with its font caches.
TEST(ApplicationGraphique, MadeOnDemandAndReleasedAtExit) {
    EXPECT_EXIT(
        {
            if (!QCoreApplication::instance()) ensureGuiApplication();
            ImageDc dc(40, 20);
            LogFont lf;
            lf.height = 16;
            lf.faceName = "Courier New";
            const HFont f = createFontIndirect(lf);
            dc.selectObject(f);
            dc.textOut(0, 0, "ab");
            std::exit(QCoreApplication::instance() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Widgets and printers paint through any QPainter with the same code as images.
TEST_F(Dessin, PainterBackendDrawsLikeTheImage) {
    QImage cible(40, 40, QImage::Format_RGB32);
    cible.fill(Qt::white);
    {
        QPainter peintre(&cible);
        PainterDc dc(peintre);
        dc.rectangle(10, 10, 20, 20);
        dc.moveToEx(0, 30);
        dc.lineTo(10, 30);
        dc.setTextColor(rouge);
        dc.textOut(22, 2, "Ab");
    }
    ImageDc image(40, 40);
    image.rectangle(10, 10, 20, 20);
    image.moveToEx(0, 30);
    image.lineTo(10, 30);
    image.setTextColor(rouge);
    image.textOut(22, 2, "Ab");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(detail::fromQRgb(cible.pixel(x, y)), image.getPixel(x, y)) << x << "," << y;
}

TEST(ImageDcRun, OnePainterForARunGivesTheSamePictureAndEndsBeforeItIsRead) {
    vktest::ApplicationQt<QGuiApplication> application;
    auto dessine = [](ImageDc& dc) {
        const HPen plume = createPen(PS_SOLID, 3, rgb(200, 0, 0));
        const HGdiObj ancienne = dc.selectObject(plume);
        dc.moveToEx(5, 5);
        dc.lineTo(60, 40);
        dc.ellipse(10, 20, 50, 60);
        dc.textOut(20, 10, "Ab");
        dc.selectObject(ancienne);
        deleteObject(plume);
    };
    ImageDc seul(80, 80), suite(80, 80);
    dessine(seul);
    {
        const ImageDc::Run run(suite);
        dessine(suite);
        // Another DC copying from it sees every call made so far.
        ImageDc copie(80, 80);
        copie.bitBlt(0, 0, 80, 80, suite, 0, 0, SRCCOPY);
        EXPECT_EQ(copie.getPixel(30, 22), seul.getPixel(30, 22));
    }
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 80; ++y) ASSERT_EQ(suite.getPixel(x, y), seul.getPixel(x, y)) << x << "," << y;
}

namespace {

// Every pixel of two pictures of one size.
std::vector<Colorref> pixels(const ImageDc& dc) {
    std::vector<Colorref> p;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) p.push_back(dc.getPixel(x, y));
    return p;
}

// A picture with a pattern of colours, for texts blended onto it and blocks copied from it.
void bariole(ImageDc& dc) {
    const ImageDc::Run suite(dc);
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) dc.setPixel(x, y, rgb(std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t((x + y) * 3)));
}

// Texts as a label writes them: one cell per character, an index lower, a Symbol character.
void ecrit(Dc& dc, Point o) {
    LogFont courier;
    courier.faceName = "Courier New";
    courier.height = 16;
    courier.pitchAndFamily = FIXED_PITCH;
    LogFont symbole;
    symbole.faceName = "Symbol";
    symbole.height = 17;
    const HFont c = createFontIndirect(courier), s = createFontIndirect(symbole);
    dc.selectObject(c);
    dc.textOut(o.x, o.y, "P");
    dc.textOut(o.x + 8, o.y + 7, "2");
    dc.selectObject(s);
    dc.textOut(o.x + 16, o.y - 2, "a");
    dc.selectObject(getStockObject(SYSTEM_FONT));
    deleteObject(c);
    deleteObject(s);
}

}  // namespace

TEST_F(Dessin, PreparedTextsGiveThePixelsOfTheirCallsWhereverTheyGo) {
    RecorderDc enregistreur;
    enregistreur.setBkMode(TRANSPARENT);
    for (const Colorref couleur : {noir, rouge, rgb(0, 128, 0)}) {
        enregistreur.clear();
        enregistreur.setTextColor(couleur);
        ecrit(enregistreur, {10, 10});
        const PreparedTexts textes(enregistreur.calls(), {10, 10});
        ASSERT_TRUE(textes.usable());
        for (const Point o : {Point{10, 10}, Point{31, 4}, Point{2, 17}}) {
            ImageDc attendu(60, 40), prepare(60, 40);
            // On colours everywhere, or on white crossed by lines.
            for (ImageDc* d : {&attendu, &prepare}) {
                if (o.x != 31) {
                    bariole(*d);
                    continue;
                }
                for (int k = 0; k < 60; k += 5) {
                    d->moveToEx(k, 0);
                    d->lineTo(60 - k, 40);
                }
            }
            attendu.setBkMode(TRANSPARENT);
            attendu.setTextColor(couleur);
            ecrit(attendu, o);
            ASSERT_TRUE(prepare.drawPrepared(textes, o));
            EXPECT_EQ(pixels(prepare), pixels(attendu)) << couleur << " at " << o.x << ", " << o.y;
        }
        // A glyph past the picture's edge: nothing drawn, the caller draws it the ordinary way.
        ImageDc bord(60, 40);
        EXPECT_FALSE(bord.drawPrepared(textes, {55, 10}));
        EXPECT_FALSE(encreDans(bord, 0, 0, 59, 39));
        // Only pictures take them.
        RecorderDc autre;
        EXPECT_FALSE(autre.drawPrepared(textes, {10, 10}));
    }
}

// Prepared names drawn over one another, on white crossed by lines and on colours, against the
// same texts written the ordinary way: names of one to four characters, an index lower, several
// sizes and inks, placed anywhere their glyphs fit.
TEST_F(Dessin, ThousandsOfPreparedNamesAreTheirTexts) {
    constexpr int w = 120, h = 90;
    std::mt19937 hasard(23);
    static constexpr const char* noms[] = {"A", "B1", "P'", "Q12", "M''", "W", "j", "T17", "g7", "Il"};
    static constexpr std::int32_t hauteurs[] = {13, 16, 20};
    for (int image = 0; image < 30; ++image) {
        ImageDc attendu(w, h), prepare(w, h);
        for (ImageDc* d : {&attendu, &prepare}) {
            const ImageDc::Run suite(*d);
            if (image % 3 == 2) {
                bariole(*d);
                continue;
            }
            for (int k = 0; k < w; k += 9) {
                d->moveToEx(k, 0);
                d->lineTo(w - k / 2, h);
            }
        }
        for (int i = 0; i < 100; ++i) {
            const int n = image * 100 + i;
            LogFont police;
            police.faceName = "Courier New";
            police.height = hauteurs[n % 3];
            police.pitchAndFamily = FIXED_PITCH;
            const HFont fonte = createFontIndirect(police);
            const std::string nom = noms[std::uniform_int_distribution<int>(0, 9)(hasard)];
            const Colorref couleur = n % 4 == 0 ? rgb(0, 0, 0) : rgb(std::uint8_t(n * 37), std::uint8_t(n * 91), std::uint8_t(n * 13));
            const std::size_t tete = nom.size() >= 2 && (nom[1] == '\'' || nom[1] == '"') ? 2 : 1;
            const auto ecritNom = [&](Dc& dc, Point o) {
                dc.selectObject(fonte);
                dc.textOut(o.x, o.y, nom.substr(0, tete));
                if (nom.size() > tete) dc.textOut(o.x + police.height / 2, o.y + police.height / 2, nom.substr(tete));
                dc.selectObject(getStockObject(SYSTEM_FONT));
            };
            RecorderDc enregistreur;
            enregistreur.setBkMode(TRANSPARENT);
            enregistreur.setTextColor(couleur);
            ecritNom(enregistreur, {0, 0});
            const PreparedTexts textes(enregistreur.calls(), {0, 0});
            ASSERT_TRUE(textes.usable()) << nom;
            const Point o{std::uniform_int_distribution<int>(-4, w - 20)(hasard), std::uniform_int_distribution<int>(-4, h - 20)(hasard)};
            // Past an edge the prepared texts refuse, and the name is written the ordinary way.
            if (!prepare.drawPrepared(textes, o)) {
                prepare.setBkMode(TRANSPARENT);
                prepare.setTextColor(couleur);
                ecritNom(prepare, o);
            }
            attendu.setBkMode(TRANSPARENT);
            attendu.setTextColor(couleur);
            ecritNom(attendu, o);
            deleteObject(fonte);
        }
        ASSERT_EQ(pixels(prepare), pixels(attendu)) << "picture " << image;
    }
}

TEST_F(Dessin, OnlyPlainTextsArePrepared) {
    RecorderDc opaque;
    opaque.setBkMode(OPAQUE);
    opaque.textOut(0, 0, "A");
    EXPECT_FALSE(PreparedTexts(opaque.calls(), {0, 0}).usable());
    RecorderDc ligne;
    ligne.setBkMode(TRANSPARENT);
    ligne.textOut(0, 0, "A");
    ligne.moveToEx(0, 0);
    ligne.lineTo(5, 5);
    EXPECT_FALSE(PreparedTexts(ligne.calls(), {0, 0}).usable());
    RecorderDc echelle;
    echelle.setBkMode(TRANSPARENT);
    echelle.setViewportOrgEx(3, 0);
    echelle.textOut(0, 0, "A");
    EXPECT_FALSE(PreparedTexts(echelle.calls(), {0, 0}).usable());
}

// Blocks wholly inside both pictures are copied row by row; the others as before: either way
// the pixels of the source's block.
TEST_F(Dessin, CopiedBlocksHoldTheSourcePixels) {
    ImageDc source(50, 40);
    bariole(source);
    struct Cas {
        Point cible, origine, taille;
    };
    for (const Cas& c : {Cas{{0, 0}, {0, 0}, {50, 40}}, Cas{{7, 3}, {11, 5}, {20, 17}}, Cas{{40, 30}, {2, 2}, {30, 30}},
                         Cas{{-5, 2}, {0, 0}, {20, 10}}}) {
        ImageDc cible(60, 45);
        ASSERT_TRUE(cible.bitBlt(c.cible.x, c.cible.y, c.taille.x, c.taille.y, source, c.origine.x, c.origine.y, SRCCOPY));
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 60; ++x) {
                const int sx = x - c.cible.x + c.origine.x, sy = y - c.cible.y + c.origine.y;
                const bool dedans = x >= c.cible.x && x < c.cible.x + c.taille.x && y >= c.cible.y &&
                                    y < c.cible.y + c.taille.y && sx < 50 && sy < 40;
                ASSERT_EQ(cible.getPixel(x, y), dedans ? source.getPixel(sx, sy) : blanc) << x << ", " << y;
            }
    }
}

// A DC named by number from outside: one handle per DC while registered, and a number the layer
// did not give out (or gave out and took back) names nothing.
TEST(HandlesDc, OneHandlePerDcAndUnknownHandlesNameNothing) {
    plat::ImageDc a(4, 4);
    plat::ImageDc b(4, 4);
    const plat::HDc ha = plat::dcHandle(&a);
    const plat::HDc hb = plat::dcHandle(&b);
    ASSERT_NE(ha, 0u);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(plat::dcHandle(&a), ha);
    EXPECT_EQ(plat::dcFromHandle(ha), &a);
    EXPECT_EQ(plat::dcFromHandle(hb), &b);
    EXPECT_EQ(plat::dcHandle(nullptr), 0u);
    EXPECT_EQ(plat::dcFromHandle(0), nullptr);
    EXPECT_EQ(plat::dcFromHandle(ha ^ 0x7000000u), nullptr);
    EXPECT_TRUE(plat::releaseDcHandle(ha));
    EXPECT_FALSE(plat::releaseDcHandle(ha));
    EXPECT_EQ(plat::dcFromHandle(ha), nullptr);
    EXPECT_NE(plat::dcHandle(&a), ha);  // a new registration, a new number
    plat::releaseDcHandle(plat::dcHandle(&a));
    plat::releaseDcHandle(hb);
}
