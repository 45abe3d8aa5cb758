/*
 * Checks the clipboard from both sides: the handles the program puts on it and gets back, and what
 * Qt's clipboard then shows. Data it accepts belongs to it and is freed when it is emptied, or
 * when contents taken from it are dropped. Each test has its own application and must end with as
 * many global blocks as it began with, so a leak fails the test that made it.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>
#include <memory>

#include "platform/clipboard.h"
#include "platform/memory.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

class PressePapiers : public ::testing::Test {
protected:
    void SetUp() override { blocs_ = globalBlockCount(); }
    void TearDown() override {
        // A block the clipboard still holds counts as allocated, so it is emptied before the
        // counts are compared.
        if (openClipboard(0)) {
            emptyClipboard();
            closeClipboard();
        }
        EXPECT_EQ(globalBlockCount(), blocs_);
    }
    // As a member it is made before SetUp and goes after TearDown, so the clipboard can still be
    // emptied there.
    vktest::ApplicationQt<QGuiApplication> application_;
    std::size_t blocs_ = 0;
};

// Wraps a metafile in the record that CF_METAFILEPICT takes, its extents in hundredths of a
// millimetre at 27 to the pixel: 40 by 20 gives 1080 by 540. The caller owns the block until the
// clipboard accepts it.
HGlobal blocImage(HMetafile m, std::int32_t l, std::int32_t h) {
    const HGlobal b = globalAlloc(GMEM_MOVEABLE, sizeof(MetafilePict));
    const MetafilePict r{MM_ANISOTROPIC, l * 27, h * 27, std::uint32_t(m)};
    std::memcpy(globalLock(b), &r, sizeof r);
    globalUnlock(b);
    return b;
}

}  // namespace

TEST_F(PressePapiers, MetafilePictureGoesOutAsEmfAndPng) {
    auto dc = createMetafile();
    dc->setMapMode(MM_ANISOTROPIC);
    dc->setWindowOrgEx(0, 0);
    dc->setWindowExtEx(40, 20);
    // A Colorref has red in its low byte, so 0x0000FF is the qRgb(255, 0, 0) read back below.
    const HBrush rouge = createSolidBrush(0x0000FF);
    dc->fillRect({0, 0, 20, 20}, rouge);
    deleteObject(rouge);
    const HMetafile m = closeMetafile(std::move(dc));
    ASSERT_TRUE(isMetafile(m));
    const HGlobal b = blocImage(m, 40, 20);

    EXPECT_FALSE(setClipboardData(CF_METAFILEPICT, b));  // not open
    ASSERT_TRUE(openClipboard(0));
    EXPECT_FALSE(openClipboard(0));
    ASSERT_TRUE(emptyClipboard());
    ASSERT_TRUE(setClipboardData(CF_METAFILEPICT, b));
    ASSERT_TRUE(closeClipboard());

    // The clipboard is closed by now, and still gives the very handle that was put on it.
    EXPECT_EQ(getClipboardData(CF_METAFILEPICT), b);
    const auto image = lastClipboardPicture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->record.mm, MM_ANISOTROPIC);
    EXPECT_EQ(image->record.xExt, 1080);
    EXPECT_EQ(image->record.yExt, 540);
    QImage png;
    ASSERT_TRUE(png.loadFromData(image->png.data(), int(image->png.size()), "PNG"));
    EXPECT_EQ(png.width(), 40);
    EXPECT_EQ(png.height(), 20);
    // The fill covers columns 0 to 19 of 40, so column 5 is red and column 30 keeps the white
    // ground.
    EXPECT_EQ(png.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(png.pixel(30, 5), qRgb(255, 255, 255));
    ASSERT_GE(image->emf.size(), 108u);
    std::int32_t cadre[4];
    // The EMF header's frame rectangle starts at byte 24, after the type, the size and the bounds
    // (4 + 4 + 16); its right and bottom are in the record's own unit and must equal its extents.
    std::memcpy(cadre, image->emf.data() + 24, sizeof cadre);
    EXPECT_EQ(cadre[2], 1080);
    EXPECT_EQ(cadre[3], 540);

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasFormat("image/x-emf"));
    EXPECT_TRUE(mime->hasImage());

    // Emptying frees the block and the metafile with it.
    ASSERT_TRUE(openClipboard(0));
    emptyClipboard();
    closeClipboard();
    EXPECT_FALSE(isMetafile(m));
    EXPECT_FALSE(isClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_FALSE(lastClipboardPicture());
}

TEST_F(PressePapiers, TextAndRefusedData) {
    const HGlobal t = globalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(globalLock(t), "ab\xE9", 4);
    globalUnlock(t);
    ASSERT_TRUE(openClipboard(0));
    emptyClipboard();
    EXPECT_TRUE(setClipboardData(CF_TEXT, t));
    const HGlobal faux = blocImage(0x1234, 10, 10);  // no such metafile
    EXPECT_FALSE(setClipboardData(CF_METAFILEPICT, faux));
    EXPECT_FALSE(setClipboardData(99, faux));
    // A refused block stays the caller's, so the test frees it; the text accepted earlier is
    // untouched by the refusals.
    globalFree(faux);
    closeClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("abé"));
    EXPECT_EQ(getClipboardData(CF_TEXT), t);
}

TEST_F(PressePapiers, PlayedBackTheWindowFillsThePicture) {
    auto dc = createMetafile();
    dc->setMapMode(MM_ANISOTROPIC);
    dc->setWindowExtEx(10, 10);
    dc->fillRect({5, 5, 10, 10}, getStockObject(BLACK_BRUSH));
    const HMetafile m = closeMetafile(std::move(dc));
    QImage png;
    const auto octets = metafileToPng(m, 40, 40);  // four times larger than its window
    ASSERT_TRUE(png.loadFromData(octets.data(), int(octets.size()), "PNG"));
    // Scaled by 4, the fill from 5 to 10 covers pixels 20 to 39: 21 and 39 are black, 19 is still
    // outside.
    EXPECT_EQ(png.pixel(21, 21), qRgb(0, 0, 0));
    EXPECT_EQ(png.pixel(39, 39), qRgb(0, 0, 0));
    EXPECT_EQ(png.pixel(19, 19), qRgb(255, 255, 255));
    EXPECT_TRUE(deleteMetafile(m));
    EXPECT_TRUE(metafileToPng(m, 40, 40).empty());
}

// A caller that borrows the clipboard takes every format out and puts each back as it was; what
// it put there meanwhile is freed, and nothing leaks when the contents are never put back.
TEST_F(PressePapiers, ContentsTakenAndPutBackInEveryFormat) {
    const auto texte = [](const char* t) {
        const HGlobal b = globalAlloc(GMEM_MOVEABLE, std::strlen(t) + 1);
        std::memcpy(globalLock(b), t, std::strlen(t) + 1);
        globalUnlock(b);
        return b;
    };
    const HBitmap bitmap = createBitmap(4, 3);
    auto dc = createMetafile();
    dc->setPixel(1, 1, 0);
    const HMetafile emf = closeMetafile(std::move(dc));

    EXPECT_TRUE(takeClipboardContents().empty());  // closed: nothing taken
    ASSERT_TRUE(openClipboard(0));
    emptyClipboard();
    const HGlobal t = texte("garde");
    ASSERT_TRUE(setClipboardData(CF_TEXT, t));
    ASSERT_TRUE(setClipboardData(CF_BITMAP, bitmap));
    ASSERT_TRUE(setClipboardData(CF_ENHMETAFILE, emf));
    ClipboardContents gardes = takeClipboardContents();
    EXPECT_EQ(gardes.formats(), (std::vector<std::uint32_t>{CF_TEXT, CF_BITMAP, CF_ENHMETAFILE}));
    EXPECT_FALSE(isClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(setClipboardData(CF_TEXT, texte("provisoire")));
    ASSERT_TRUE(restoreClipboardContents(std::move(gardes)));
    EXPECT_TRUE(gardes.empty());
    // The same handles come back, not copies. The block of the text set meanwhile must be gone, or
    // the count in TearDown would show it.
    EXPECT_EQ(getClipboardData(CF_TEXT), t);
    EXPECT_STREQ(static_cast<const char*>(globalLock(t)), "garde");
    globalUnlock(t);
    EXPECT_EQ(getClipboardData(CF_BITMAP), bitmap);
    EXPECT_EQ(getClipboardData(CF_ENHMETAFILE), emf);
    EXPECT_TRUE(isMetafile(emf));

    // Taken and dropped: the blocks go with the contents.
    { ClipboardContents perdus = takeClipboardContents(); }
    EXPECT_FALSE(isMetafile(emf));
    EXPECT_EQ(objectType(bitmap), ObjectType::None);
    closeClipboard();
    // Put back on a closed clipboard: refused, and freed all the same.
    ASSERT_TRUE(openClipboard(0));
    ASSERT_TRUE(setClipboardData(CF_TEXT, texte("x")));
    ClipboardContents c = takeClipboardContents();
    closeClipboard();
    // The text's block must go even though the call fails: TearDown would find it in the count
    // otherwise.
    EXPECT_FALSE(restoreClipboardContents(std::move(c)));
}
