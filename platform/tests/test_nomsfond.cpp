// The words of the picture an image DC writes directly, kept while a run lives: dropped when the
// picture is replaced or handed out, asked for again when the next run starts.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dc.h"
#include "platform/gdiinternal.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

// The words of every picture a sequence of calls drew in, those calls made in runs or each on its
// own: outside runs the picture's words are asked for at each call, which the runs must match.
class MotsGardes : public ::testing::Test {
protected:
    static std::vector<QRgb> motsBitmap(HBitmap b) {
        const std::shared_ptr<QImage> image = detail::bitmapImage(b);
        std::vector<QRgb> p;
        for (int y = 0; y < image->height(); ++y) {
            const QRgb* const ligne = reinterpret_cast<const QRgb*>(image->constScanLine(y));
            p.insert(p.end(), ligne, ligne + image->width());
        }
        return p;
    }

    static void traits(ImageDc& dc, int w, int h, Colorref encre) {
        const HPen plume = createPen(PS_SOLID, 1, encre);
        const HGdiObj avant = dc.selectObject(plume);
        dc.moveToEx(0, 0);
        dc.lineTo(w - 1, h - 1);
        dc.moveToEx(w - 1, 0);
        dc.lineTo(-1, h);
        dc.ellipse(w / 4, h / 4, w - 2, h - 1);
        dc.arc(2, 2, w + 30, h + 20, w, 0, 0, h);
        dc.selectObject(avant);
        deleteObject(plume);
    }

    // A picture drawn, another of another size selected and drawn, a small one selected and drawn
    // past its edges, the first put back, blitted to a second DC and drawn again; each step
    // through every direct way in.
    static std::vector<std::vector<QRgb>> sequence(bool enRuns, const PreparedTexts& textes) {
        ImageDc a(40, 30), b(50, 40);
        const HBitmap grand = createBitmap(90, 70), petit = createBitmap(23, 17);
        {
            std::optional<ImageDc::Run> runA, runB;
            if (enRuns) runA.emplace(a), runB.emplace(b);
            const HBrush vert = createSolidBrush(rgb(20, 200, 40));
            a.fillRect({3, 3, 37, 12}, vert);
            traits(a, 40, 30, rgb(200, 0, 0));
            const HGdiObj ancien = a.selectObject(grand);
            traits(a, 90, 70, rgb(0, 0, 200));
            a.fillRect({60, 0, 90, 20}, vert);
            a.setBkMode(TRANSPARENT);
            a.textOut(45, 45, "Wx");
            a.drawPrepared(textes, {10, 50});
            a.selectObject(petit);
            traits(a, 90, 70, rgb(0, 120, 0));
            a.fillRect({-5, 10, 100, 100}, vert);
            a.drawPrepared(textes, {2, 1});
            a.selectObject(ancien);
            traits(a, 20, 30, rgb(90, 90, 0));
            b.bitBlt(0, 0, 40, 30, a, 0, 0, SRCCOPY);
            a.moveToEx(0, 15);
            a.lineTo(39, 15);
            a.drawPrepared(textes, {5, 5});
            b.bitBlt(10, 10, 20, 20, b, 0, 0, SRCCOPY);
            traits(b, 50, 40, rgb(0, 0, 0));
            deleteObject(vert);
        }
        std::vector<std::vector<QRgb>> mots{motsBitmap(a.bitmap()), motsBitmap(grand), motsBitmap(petit), motsBitmap(b.bitmap())};
        deleteObject(grand);
        deleteObject(petit);
        return mots;
    }

    // A text in Arial on a transparent background, prepared from the origin.
    static PreparedTexts prepare(const char* texte, int hauteur) {
        LogFont police;
        police.faceName = "Arial";
        police.height = hauteur;
        RecorderDc enregistreur;
        enregistreur.setBkMode(TRANSPARENT);
        const HFont f = createFontIndirect(police);
        enregistreur.selectObject(f);
        enregistreur.textOut(0, 0, texte);
        enregistreur.selectObject(getStockObject(SYSTEM_FONT));
        deleteObject(f);
        return PreparedTexts(enregistreur.calls(), {0, 0});
    }

    vktest::ApplicationQt<QGuiApplication> application_;
};

}  // namespace

// Selecting another picture, or handing one out to be copied, drops the words kept for the last.
TEST_F(MotsGardes, APaintAfterAnotherPictureIsSelectedOrHandedOutGoesIntoTheRightOne) {
    const PreparedTexts textes = prepare("Ab", 14);
    ASSERT_TRUE(textes.usable());
    const auto seuls = sequence(false, textes), enRuns = sequence(true, textes);
    ASSERT_EQ(seuls.size(), enRuns.size());
    for (std::size_t k = 0; k < seuls.size(); ++k) EXPECT_EQ(enRuns[k], seuls[k]) << "picture " << k;
    // The sequence drew in each picture.
    for (const auto& mots : seuls) EXPECT_NE(std::count(mots.begin(), mots.end(), mots.front()), std::ptrdiff_t(mots.size()));
}

// A picture copied between two runs shares its words with the copy: the next run writes into a
// picture of its own, never into the copy.
TEST_F(MotsGardes, ARunAfterThePictureWasCopiedLeavesTheCopyAlone) {
    ImageDc dc(30, 20);
    traits(dc, 30, 20, rgb(255, 0, 0));  // outside a run: the words asked for, and left
    const QImage copie = *detail::bitmapImage(dc.bitmap());
    const QImage avant = copie.copy();
    {
        const ImageDc::Run run(dc);
        traits(dc, 20, 20, rgb(0, 0, 255));
        dc.moveToEx(0, 10);
        dc.lineTo(29, 10);
    }
    EXPECT_EQ(copie, avant);
    EXPECT_NE(*detail::bitmapImage(dc.bitmap()), avant);

    // Names first in the run, before any call has opened a painter (which would have made the
    // picture its own): they never go into the copy.
    const PreparedTexts textes = prepare("Mm", 12);
    ASSERT_TRUE(textes.usable());
    const QImage seconde = *detail::bitmapImage(dc.bitmap());
    const QImage secondeAvant = seconde.copy();
    {
        const ImageDc::Run run(dc);
        dc.drawPrepared(textes, {2, 2});
    }
    EXPECT_EQ(seconde, secondeAvant);
}
