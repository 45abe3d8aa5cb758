/*
 * Checks the metafile writer from both sides: its bytes are walked record by record, and a scene
 * played back from them must match, pixel for pixel, the same scene drawn straight on an image.
 * scene draws through the Dc interface, so one list of calls feeds both paths. enregistrements
 * splits the bytes into records, Lecteur reads their fields, and rejoue turns shape records back
 * into Dc calls. Text takes no part in the playback, so its records are checked field by field
 * instead.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstring>
#include <map>
#include <memory>

#include "platform/emfdc.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

struct Lecteur {
    const std::vector<std::uint8_t>& o;
    std::uint32_t u32(std::size_t at) const {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(o.at(at + i)) << (8 * i);
        return v;
    }
    std::int32_t i32(std::size_t at) const { return std::int32_t(u32(at)); }
};

struct Enregistrement {
    std::uint32_t type;
    std::size_t debut;
    std::uint32_t taille;
};

// Walks the file as a reader would, checking the framing on the way.
std::vector<Enregistrement> enregistrements(const std::vector<std::uint8_t>& o) {
    Lecteur l{o};
    std::vector<Enregistrement> r;
    std::size_t at = 0;
    while (at < o.size()) {
        const std::uint32_t taille = l.u32(at + 4);
        EXPECT_EQ(taille % 4, 0u);
        EXPECT_GE(taille, 8u);
        // The expectations above record a failure but go on, so the walk has to be stopped here: a
        // size of 0 would loop forever, and one too large would hand out a record whose fields lie
        // past the end.
        if (taille < 8 || at + taille > o.size()) {
            ADD_FAILURE() << "record overruns the file";
            break;
        }
        r.push_back({l.u32(at), at, taille});
        at += taille;
    }
    return r;
}

// Plays the shape records back on a DC, as another program would.
void rejoue(const std::vector<std::uint8_t>& o, Dc& dc) {
    Lecteur l{o};
    // Handles by slot number. A slot freed by a type 40 record may be created again later, so the
    // map holds what is live at this point of the playback.
    std::map<std::uint32_t, HGdiObj> objets;
    for (const Enregistrement& e : enregistrements(o)) {
        const std::size_t p = e.debut + 8;
        auto rect = [&](std::size_t at) { return Rect{l.i32(at), l.i32(at + 4), l.i32(at + 8), l.i32(at + 12)}; };
        switch (e.type) {
        case 17: dc.setMapMode(l.i32(p)); break;
        case 9: dc.setWindowExtEx(l.i32(p), l.i32(p + 4)); break;
        case 10: dc.setWindowOrgEx(l.i32(p), l.i32(p + 4)); break;
        case 11: dc.setViewportExtEx(l.i32(p), l.i32(p + 4)); break;
        case 12: dc.setViewportOrgEx(l.i32(p), l.i32(p + 4)); break;
        case 18: dc.setBkMode(l.i32(p)); break;
        case 25: dc.setBkColor(l.u32(p)); break;
        case 24: dc.setTextColor(l.u32(p)); break;
        case 27: dc.moveToEx(l.i32(p), l.i32(p + 4)); break;
        case 54: dc.lineTo(l.i32(p), l.i32(p + 4)); break;
        case 3:
        case 4: {
            // After 16 bytes of bounds come the count at p + 16 and the points from p + 20, 8
            // bytes apiece: point 1 has its x at p + 28 and its y at p + 32.
            std::vector<Point> pts(l.u32(p + 16));
            for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = {l.i32(p + 20 + 8 * i), l.i32(p + 24 + 8 * i)};
            e.type == 3 ? dc.polygon(pts) : dc.polyline(pts);
            break;
        }
        case 42:
        case 43: {
            const Rect r = rect(p);
            e.type == 42 ? dc.ellipse(r.left, r.top, r.right, r.bottom) : dc.rectangle(r.left, r.top, r.right, r.bottom);
            break;
        }
        case 45:
        case 46:
        case 47: {
            const Rect r = rect(p);
            const std::int32_t a = l.i32(p + 16), b = l.i32(p + 20), c = l.i32(p + 24), d = l.i32(p + 28);
            if (e.type == 45) dc.arc(r.left, r.top, r.right, r.bottom, a, b, c, d);
            if (e.type == 46) dc.chord(r.left, r.top, r.right, r.bottom, a, b, c, d);
            if (e.type == 47) dc.pie(r.left, r.top, r.right, r.bottom, a, b, c, d);
            break;
        }
        // The pen's width is stored as a point whose y, at p + 12, is passed over, so the colour
        // sits at p + 16.
        case 38: objets[l.u32(p)] = createPen(l.i32(p + 4), l.i32(p + 8), l.u32(p + 16)); break;
        case 39: objets[l.u32(p)] = createBrushIndirect({l.u32(p + 4), l.u32(p + 8), l.i32(p + 12)}); break;
        case 37: {
            const std::uint32_t h = l.u32(p);
            // The high bit marks a stock object, with its index in the low byte: 0x80000007
            // selects stock object 7. Other values are slots in the map.
            dc.selectObject(h & 0x80000000 ? getStockObject(std::int32_t(h & 0xFF)) : objets[h]);
            break;
        }
        case 40:
            deleteObject(objets[l.u32(p)]);
            // Without the erase, the loop at the end would delete this handle a second time.
            objets.erase(l.u32(p));
            break;
        case 15: dc.setPixel(l.i32(p), l.i32(p + 4), l.u32(p + 8)); break;
        default: break;
        }
    }
    // Stock objects go in first, since GDI does not delete a pen or brush that is still selected
    // in a device context.
    dc.selectObject(getStockObject(BLACK_PEN));
    dc.selectObject(getStockObject(WHITE_BRUSH));
    for (auto& [slot, h] : objets) deleteObject(h);
}

// A scene of shapes with mapping, pens, brushes and modes.
void scene(Dc& dc) {
    const HPen rouge = createPen(PS_SOLID, 3, 0x0000FF);
    const HPen tirets = createPen(PS_DASH, 1, 0x008000);
    const HBrush bleu = createSolidBrush(0xFF0000);
    const HBrush hachure = createHatchBrush(HS_DIAGCROSS, 0x000080);
    dc.moveToEx(5, 5);
    dc.lineTo(90, 20);
    dc.selectObject(rouge);
    dc.lineTo(90, 60);
    dc.moveToEx(20, 70);
    dc.lineTo(20, 70);
    dc.selectObject(bleu);
    dc.rectangle(30, 30, 60, 50);
    dc.selectObject(tirets);
    dc.setBkColor(0x00FFFF);
    dc.selectObject(hachure);
    dc.ellipse(60, 60, 110, 95);
    dc.setBkMode(TRANSPARENT);
    dc.selectObject(getStockObject(NULL_BRUSH));
    dc.arc(0, 0, 100, 100, 100, 50, 0, 50);
    const Point tri[] = {{100, 5}, {115, 40}, {85, 40}};
    dc.selectObject(bleu);
    dc.selectObject(getStockObject(BLACK_PEN));
    dc.polygon(tri);
    dc.pie(5, 80, 45, 118, 45, 100, 25, 80);
    dc.setMapMode(MM_ANISOTROPIC);
    dc.setWindowExtEx(10, 10);
    dc.setViewportExtEx(20, 20);
    dc.setViewportOrgEx(0, 100);
    // Doubled, then shifted down by 100: the corners land at device (100, 102) and (116, 116),
    // inside the 130 by 130 images compared below.
    dc.rectangle(50, 1, 58, 8);
    dc.setPixel(3, 3, 0x00FF00);
    dc.selectObject(getStockObject(WHITE_BRUSH));
    dc.selectObject(getStockObject(BLACK_PEN));
    for (HGdiObj h : {rouge, tirets, bleu, hachure}) deleteObject(h);
}

class Metafichier : public ::testing::Test {
protected:
    vktest::ApplicationQt<QGuiApplication> application_;
};

}  // namespace

TEST_F(Metafichier, HeaderRecordsAndEndAreConsistent) {
    EmfDc dc;
    scene(dc);
    dc.setTextColor(0x0000FF);
    dc.textOut(10, 10, "a\xE9");
    const std::vector<std::uint8_t> o = dc.bytes();
    Lecteur l{o};
    const auto r = enregistrements(o);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.front().type, 1u);
    EXPECT_EQ(l.u32(40), 0x464D4520u);
    EXPECT_EQ(l.u32(48), o.size());
    EXPECT_EQ(l.u32(52), r.size());
    EXPECT_EQ(r.size(), dc.recordCount());
    EXPECT_EQ(r.back().type, 14u);
    // Every object slot used is within the header's count.
    const std::uint32_t emplacements = l.u32(56) & 0xFFFF;
    for (const auto& e : r) {
        // Records that create a pen, a brush or a font. Slot 0 stands for the metafile itself and
        // is part of the count, so a count of 4 allows slots 1 to 3.
        if (e.type == 38 || e.type == 39 || e.type == 82) {
            EXPECT_LT(l.u32(e.debut + 8), emplacements);
        }
    }
    // The text record holds the characters as UTF-16.
    bool texte = false;
    for (const auto& e : r)
        if (e.type == 84) {
            EXPECT_EQ(l.u32(e.debut + 44), 2u);
            const std::size_t s = e.debut + l.u32(e.debut + 48);
            EXPECT_EQ(o[s], 'a');
            EXPECT_EQ(o[s + 2], 0xE9);
            texte = true;
        }
    EXPECT_TRUE(texte);
    const auto b = dc.bounds();
    ASSERT_TRUE(b);
    EXPECT_LE(b->left, 5);
    EXPECT_GE(b->bottom, 117);
}

TEST_F(Metafichier, PlayedBackItDrawsWhatTheImageDraws) {
    ImageDc direct(130, 130);
    scene(direct);
    EmfDc emf;
    scene(emf);
    // This local hides the function of the same name, hence the :: in the call below.
    ImageDc rejoue(130, 130);
    ::rejoue(emf.bytes(), rejoue);
    int differents = 0;
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 130; ++x) differents += direct.getPixel(x, y) != rejoue.getPixel(x, y);
    EXPECT_EQ(differents, 0);
    EXPECT_EQ(direct.getPixel(45, 40), 0xFF0000u);  // the blue rectangle is there at all
}

TEST_F(Metafichier, SymbolTextIsWrittenAsUnicode) {
    EmfDc dc;
    LogFont lf;
    lf.height = 17;
    lf.faceName = "Symbol";
    const HFont f = createFontIndirect(lf);
    dc.selectObject(f);
    dc.textOut(0, 0, "p\xA3");
    dc.selectObject(getStockObject(SYSTEM_FONT));
    deleteObject(f);
    const std::vector<std::uint8_t> o = dc.bytes();
    Lecteur l{o};
    bool vu = false;
    for (const auto& e : enregistrements(o)) {
        if (e.type == 82) {
            // The slot number takes the 4 bytes at 8, so the font description begins at 12, with
            // its height first.
            EXPECT_EQ(l.i32(e.debut + 12), 17);
        }
        if (e.type == 84) {
            const std::size_t s = e.debut + l.u32(e.debut + 48);
            // In the Symbol font the byte p is a pi, U+03C0, stored as C0 03; 0xA3 is the
            // less-or-equal sign, U+2264.
            EXPECT_EQ(o[s] | (o[s + 1] << 8), 0x03C0);
            EXPECT_EQ(o[s + 2] | (o[s + 3] << 8), 0x2264);
            vu = true;
        }
    }
    EXPECT_TRUE(vu);
}
