/*
 * Checks that a clip rectangle bounds drawing whichever device context carries it: an image,
 * recorded calls played through a QPainter, or the bytes of a metafile. The clip is in device
 * units, half open, and part of the state that saveDc and restoreDc handle. Pixel tests draw past
 * it and probe both sides of its edges; the metafile test finds its records with recordsOfType and
 * reads them with lu32. Two more tests tie the offscreen resolution and the window colour to Qt.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <vector>

#include "platform/emfdc.h"
#include "platform/metrics.h"
#include "platform/painterdc.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

// Lowest byte first: 30 00 00 00 in hex reads as 48. The checked at() throws when a field would
// run past the end of the bytes.
std::uint32_t lu32(const std::vector<std::uint8_t>& o, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(o.at(at + i)) << (8 * i);
    return v;
}

// Offsets of the records of one type in a metafile's bytes.
std::vector<std::size_t> recordsOfType(const std::vector<std::uint8_t>& o, std::uint32_t type) {
    std::vector<std::size_t> r;
    for (std::size_t at = 0; at + 8 <= o.size();) {
        const std::uint32_t taille = lu32(o, at + 4);
        // A size counts the record's own 8 bytes of type and size. Zero would leave the walk stuck
        // here forever, so it ends with the records found so far.
        if (taille < 8) break;
        if (lu32(o, at) == type) r.push_back(at);
        at += taille;
    }
    return r;
}

class DecoupageDc : public ::testing::Test {
protected:
    vktest::ApplicationQt<QGuiApplication> application_;
};

}  // namespace

TEST_F(DecoupageDc, ImageDrawsOnlyInsideTheClipInDeviceUnits) {
    ImageDc dc(60, 60);
    // Device units: a mapping that doubles and shifts does not move the clip.
    dc.setMapMode(MM_ANISOTROPIC);
    dc.setWindowExtEx(1, 1);
    dc.setViewportExtEx(2, 2);
    dc.setWindowOrgEx(5, 5);
    // Right and bottom are exclusive: pixel 29 is the last one inside, 30 the first outside.
    const Rect clip{10, 10, 30, 30};
    ASSERT_TRUE(dc.selectClipRect(&clip));
    const HBrush noir = createSolidBrush(0);
    dc.fillRect({0, 0, 40, 40}, noir);  // device 0..70
    // Logical y 20 maps to (20 - 5) * 2 = device row 30, the first row below the clip, which the
    // probe at (20, 30) expects untouched.
    dc.moveToEx(5, 20);
    dc.lineTo(40, 20);
    dc.setPixel(6, 6, 0);  // device (2, 2), outside
    deleteObject(noir);
    for (const auto& [x, y, dedans] : std::vector<std::tuple<int, int, bool>>{
             {10, 10, true}, {29, 29, true}, {20, 20, true}, {9, 20, false}, {30, 20, false},
             {20, 30, false}, {2, 2, false}, {50, 50, false}})
        EXPECT_EQ(dc.getPixel(x, y) == 0, dedans) << x << "," << y;
}

TEST_F(DecoupageDc, PainterBackendAndPlayedCallsKeepTheClip) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    RecorderDc enregistre;
    const Rect clip{5, 5, 15, 15};
    enregistre.selectClipRect(&clip);
    const HBrush noir = createSolidBrush(0);
    enregistre.fillRect({0, 0, 30, 30}, noir);
    // Deleted before the calls are played, so the recording has to draw black without the live
    // handle.
    deleteObject(noir);
    {
        QPainter peintre(&image);
        PainterDc dc(peintre);
        // As a printed page is drawn: the recorded calls played with their states.
        for (const RecorderDc::Entry& e : enregistre.calls()) dc.play(e.call, e.state);
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(14, 14), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(4, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(25, 25), QColor(Qt::white));
}

TEST_F(DecoupageDc, ClipIsSavedAndRestoredWithTheDc) {
    RecorderDc dc;
    EXPECT_FALSE(dc.clipRect());
    const Rect a{0, 0, 10, 10}, b{2, 3, 4, 5};
    dc.selectClipRect(&a);
    const std::int32_t niveau = dc.saveDc();
    dc.selectClipRect(&b);
    dc.moveToEx(0, 0);
    dc.lineTo(1, 1);
    // Selecting clips, saving and moving add no call. The line is the one entry, and it carries
    // the clip in force when it was drawn: b, with left 2.
    ASSERT_EQ(dc.calls().size(), 1u);
    ASSERT_TRUE(dc.calls()[0].state.clip);
    EXPECT_EQ(dc.calls()[0].state.clip->left, 2);
    ASSERT_TRUE(dc.restoreDc(niveau));
    ASSERT_TRUE(dc.clipRect());
    EXPECT_EQ(dc.clipRect()->right, 10);
    dc.selectClipRect(nullptr);
    EXPECT_FALSE(dc.clipRect());
    // A rectangle with no inside keeps no clip.
    const Rect vide{5, 5, 5, 9};
    EXPECT_FALSE(dc.selectClipRect(&vide));
    EXPECT_FALSE(dc.clipRect());
}

TEST_F(DecoupageDc, MetafileWritesTheClipRegionAndItsRemoval) {
    EmfDc dc;
    const Rect clip{4, 6, 40, 60};
    dc.selectClipRect(&clip);
    dc.moveToEx(0, 0);
    dc.lineTo(50, 50);
    dc.selectClipRect(nullptr);
    dc.lineTo(60, 50);
    const std::vector<std::uint8_t> o = dc.bytes();
    const std::vector<std::size_t> r = recordsOfType(o, 75);
    ASSERT_EQ(r.size(), 2u);
    // Region data of one rectangle, copied: header of 32 bytes, then the bounds and the rectangle.
    EXPECT_EQ(lu32(o, r[0] + 8), 48u);
    EXPECT_EQ(lu32(o, r[0] + 12), 5u);
    EXPECT_EQ(lu32(o, r[0] + 16), 32u);
    EXPECT_EQ(lu32(o, r[0] + 20), 1u);
    EXPECT_EQ(lu32(o, r[0] + 24), 1u);
    // Region data starts 16 bytes into the record, so the bounds lie at 16 + 16 = 32 and the
    // rectangle at 16 + 32 = 48. With one rectangle both hold the same four values.
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = r[0] + 32 + 16 * std::size_t(i);
        EXPECT_EQ(lu32(o, at), 4u);
        EXPECT_EQ(lu32(o, at + 4), 6u);
        EXPECT_EQ(lu32(o, at + 8), 40u);
        EXPECT_EQ(lu32(o, at + 12), 60u);
    }
    // The second removes it: no region data.
    EXPECT_EQ(lu32(o, r[1] + 8), 0u);
    EXPECT_LT(r[0], r[1]);
}

TEST_F(DecoupageDc, ScreenHasNinetySixPixelsPerInchOffscreen) {
    // Elsewhere the resolution depends on the user's screen, so 96 is expected of the offscreen
    // platform alone.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP();
    EXPECT_EQ(screenPixelsPerInch(), 96);
}

TEST_F(DecoupageDc, WindowBackgroundColourIsThePalettesBase) {
    // Controls whose background defaults to the system colour of windows read it here.
    EXPECT_EQ(getSysColor(COLOR_WINDOW),
              rgb(QGuiApplication::palette().color(QPalette::Active, QPalette::Base).red(),
                  QGuiApplication::palette().color(QPalette::Active, QPalette::Base).green(),
                  QGuiApplication::palette().color(QPalette::Active, QPalette::Base).blue()));
    EXPECT_NE(getSysColor(COLOR_WINDOW), getSysColor(99));
}
