// Pictures going out: stretched transfers on every backend, JPEG files, bitmaps and enhanced
// metafiles on the clipboard, and the current printer's page.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/clipboard.h"
#include "platform/emfdc.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/jpeg.h"
#include "platform/pictures.h"
#include "platform/printer.h"
#include "testing/applicationqt.h"
#include "testing/numerotest.h"

using namespace plat;

namespace {

constexpr Colorref rouge = rgb(255, 0, 0), bleu = rgb(0, 0, 255), blanc = rgb(255, 255, 255);

// A 2 x 2 picture: red on the top row, blue on the bottom one.
struct Source {
    ImageDc dc{2, 2};
    Source() {
        dc.setPixel(0, 0, rouge);
        dc.setPixel(1, 0, rouge);
        dc.setPixel(0, 1, bleu);
        dc.setPixel(1, 1, bleu);
    }
};

// Gives each test a folder of its own, named from the process id and the test's number so that
// test programs running side by side do not share files. The Qt application is a member, alive for
// the whole test.
class Dossier : public ::testing::Test {
protected:
    Dossier() {
        dossier_ = std::filesystem::temp_directory_path() /
                   ("vk_sortie_" + std::to_string(::getpid()) + "_" + vktest::numeroDuTest());
        std::filesystem::create_directories(dossier_);
    }
    // Done in the destructor, so the folder goes even when an ASSERT ends the test early.
    ~Dossier() override { std::filesystem::remove_all(dossier_); }
    // A name in the folder as the program names it (the temporary folder may hold accents), and
    // the system's file of it.
    std::string chemin(const std::string& nom) const {
        return plat::programName(dossier_.string()).value_or("") + "/" + nom;
    }
    std::filesystem::path fichier(const std::string& nom) const { return plat::systemName(chemin(nom)); }
    vktest::ApplicationQt<QGuiApplication> application_;
    std::filesystem::path dossier_;
};

TEST(Etirement, ImageDcStretchesTheSourceBlockOverTheDestination) {
    Source s;
    ImageDc cible(6, 6);
    // Each source pixel covers 4 / 2 = 2 pixels each way: rows 1 and 2 are red, rows 3 and 4 blue,
    // and the border at 0 and 5 keeps the white of a new image.
    ASSERT_TRUE(cible.stretchBlt(1, 1, 4, 4, s.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(cible.getPixel(0, 0), blanc);
    EXPECT_EQ(cible.getPixel(1, 1), rouge);
    EXPECT_EQ(cible.getPixel(4, 2), rouge);
    EXPECT_EQ(cible.getPixel(1, 3), bleu);
    EXPECT_EQ(cible.getPixel(4, 4), bleu);
    EXPECT_EQ(cible.getPixel(5, 5), blanc);
    // Shrinking keeps one pixel of each row.
    ImageDc petit(1, 2);
    ASSERT_TRUE(petit.stretchBlt(0, 0, 1, 2, s.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(petit.getPixel(0, 0), rouge);
    EXPECT_EQ(petit.getPixel(0, 1), bleu);
    // A source without pixels or an empty source block is refused.
    RecorderDc sansPixels;
    EXPECT_FALSE(cible.stretchBlt(0, 0, 4, 4, sansPixels, 0, 0, 2, 2, SRCCOPY));
    EXPECT_FALSE(cible.stretchBlt(0, 0, 4, 4, s.dc, 0, 0, 0, 2, SRCCOPY));
}

TEST(Etirement, RecorderAndMetafileKeepBothSizes) {
    Source s;
    RecorderDc r;
    ASSERT_TRUE(r.stretchBlt(3, 4, 20, 10, s.dc, 0, 0, 2, 2, SRCCOPY));
    ASSERT_EQ(r.calls().size(), 1u);
    const DrawCall& c = r.calls()[0].call;
    EXPECT_EQ(c.kind, DrawKind::StretchBlt);
    // The order kept is destination corner, destination size, source corner, source size; the
    // sizes are not turned into opposite corners.
    EXPECT_EQ(c.points, (std::vector<Point>{{3, 4}, {20, 10}, {0, 0}, {2, 2}}));
    // The call carries the picture itself, which is what a later playback draws from.
    ASSERT_TRUE(c.sourceImage);

    EmfDc emf;
    ASSERT_TRUE(emf.stretchBlt(3, 4, 20, 10, s.dc, 0, 0, 2, 2, SRCCOPY));
    const std::vector<std::uint8_t> o = emf.bytes();
    // The stretched picture's record: destination 20 x 10 at (3, 4), source 2 x 2.
    auto entier = [&](std::size_t at) {
        // Copied byte by byte, since an offset in the buffer need not be aligned for a 32-bit
        // read.
        std::int32_t v = 0;
        std::memcpy(&v, o.data() + at, 4);
        return v;
    };
    // Each record starts with its type and then its length in bytes, so adding the length leads to
    // the next one. The loop stops at the first record of type 81, and its bound keeps both reads
    // inside the buffer; without such a record the check below fails.
    std::size_t at = 0;
    while (at + 8 <= o.size() && entier(at) != 81) at += std::size_t(entier(at + 4));
    ASSERT_LT(at, o.size());
    // The offsets count from the start of the record, its type and length included.
    EXPECT_EQ(entier(at + 24), 3);  // x, y destination
    EXPECT_EQ(entier(at + 28), 4);
    EXPECT_EQ(entier(at + 40), 2);  // width, height source
    EXPECT_EQ(entier(at + 44), 2);
    EXPECT_EQ(entier(at + 72), 20);  // width, height destination
    EXPECT_EQ(entier(at + 76), 10);
    // Played back, the metafile's picture is the image DC's.
    ImageDc image(30, 20);
    // Each call is played with the state recorded beside it. The block then covers x 3 to 22 and y
    // 4 to 13, red down to row 8 and blue from row 9, which places the two pixels read below.
    for (const auto& e : emf.calls()) image.play(e.call, e.state);
    EXPECT_EQ(image.getPixel(5, 5), rouge);
    EXPECT_EQ(image.getPixel(20, 12), bleu);
}

TEST(CopieDeBloc, NewBitmapOfTheBlockWhiteWhereItLeavesTheSource) {
    Source s;
    struct Cas {
        std::int32_t x, y, largeur, hauteur;
        std::vector<Colorref> attendu;  // row by row
    };
    // The block may start before the source or lie wholly outside it. At 1,1 only the source's
    // last pixel falls inside, so one blue is followed by three whites; at -1,0 the first column
    // is outside and the second is the red of column 0.
    const Cas cas[] = {
        {0, 0, 2, 2, {rouge, rouge, bleu, bleu}},
        {1, 1, 2, 2, {bleu, blanc, blanc, blanc}},
        {-1, 0, 2, 1, {blanc, rouge}},
        {5, 5, 1, 1, {blanc}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const HBitmap b = copyBitmapPart(s.dc.bitmap(), c.x, c.y, c.largeur, c.hauteur);
        ASSERT_NE(b, 0u);
        EXPECT_EQ(bitmapSize(b)->cx, c.largeur);
        EXPECT_EQ(bitmapSize(b)->cy, c.hauteur);
        // The index runs row by row: in a block 2 wide, i = 3 is column 3 % 2 = 1 of row 3 / 2 =
        // 1.
        for (std::size_t i = 0; i < c.attendu.size(); ++i)
            EXPECT_EQ(bitmapPixel(b, std::int32_t(i) % c.largeur, std::int32_t(i) / c.largeur), c.attendu[i]) << i;
        // The copy belongs to the caller, who must delete it.
        deleteObject(b);
    }
    // An empty block or a missing source gives 0, so there is nothing to delete.
    EXPECT_EQ(copyBitmapPart(s.dc.bitmap(), 0, 0, 0, 2), 0u);
    EXPECT_EQ(copyBitmapPart(0, 0, 0, 2, 2), 0u);
}

using Jpeg = Dossier;

TEST_F(Jpeg, WrittenAtTopQualityAndReadBack) {
    Source s;
    ImageDc grand(40, 30);
    // Stretched to 40 x 30, the picture is red down to row 14 and blue from row 15. The rows read
    // back, 3 and 25, lie far from that edge, where JPEG blends the two colours.
    grand.stretchBlt(0, 0, 40, 30, s.dc, 0, 0, 2, 2, SRCCOPY);
    std::string erreur;
    // The accents are single bytes, as the program writes its names, so the save and the load must
    // both turn them into the system's name.
    ASSERT_TRUE(saveBitmapJpeg(grand.bitmap(), chemin("\xE9t\xE9.jpg"), 100, &erreur)) << erreur;
    const HBitmap lu = loadPictureFile(chemin("\xE9t\xE9.jpg"));
    ASSERT_NE(lu, 0u);
    EXPECT_EQ(bitmapSize(lu)->cx, 40);
    EXPECT_EQ(bitmapSize(lu)->cy, 30);
    const Colorref haut = bitmapPixel(lu, 5, 3), bas = bitmapPixel(lu, 5, 25);
    // JPEG loses a little even at quality 100, so the colours are checked within a margin instead
    // of exactly.
    EXPECT_GT(redOf(haut), 240);
    EXPECT_LT(blueOf(haut), 16);
    EXPECT_GT(blueOf(bas), 240);
    EXPECT_LT(redOf(bas), 16);
    deleteObject(lu);
}

TEST_F(Jpeg, FailuresAreReportedNeverFatal) {
    Source s;
    std::string erreur;
    // The folder of the target does not exist, and a failed save must not create it.
    EXPECT_FALSE(saveBitmapJpeg(s.dc.bitmap(), chemin("absent/x.jpg"), 100, &erreur));
    EXPECT_FALSE(erreur.empty());
    EXPECT_FALSE(std::filesystem::exists(fichier("absent")));
    EXPECT_FALSE(saveBitmapJpeg(0, chemin("x.jpg"), 100, &erreur));
    // The error text is optional: this call passes no string for it and still gets its false.
    EXPECT_FALSE(saveBitmapJpeg(s.dc.bitmap(), "", 100));
    EXPECT_FALSE(std::filesystem::exists(fichier("x.jpg")));
    // A device that refuses the bytes: the encoder's write error comes back as false.
    if (std::filesystem::exists("/dev/full")) {
        // /dev/full is a Linux device that accepts being opened and answers writes with a full
        // disk, so the failure comes from the writing and not from the name.
        ImageDc grand(200, 200);
        EXPECT_FALSE(saveBitmapJpeg(grand.bitmap(), "/dev/full", 100, &erreur));
        EXPECT_FALSE(erreur.empty());
    }
}

// A picture saved over another on a disk that fills up: the old picture keeps every byte and no
// temporary file stays behind.
TEST_F(Jpeg, AFailedSaveKeepsTheOldPicture) {
    Source s;
    ImageDc grand(200, 200);
    const std::string jpg = chemin("ancien.jpg"), emf = chemin("ancien.emf");
    ASSERT_TRUE(saveBitmapJpeg(s.dc.bitmap(), jpg, 100));
    EmfDc metafichier;
    metafichier.lineTo(10, 10);
    ASSERT_TRUE(metafichier.save(emf));
    // Reads the whole file in binary, so that the comparisons below are byte for byte.
    auto lit = [](const std::string& nom) {
        std::ifstream f(plat::systemName(nom), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string avantJpg = lit(jpg), avantEmf = lit(emf);
    // The fault stays set for both saves. Only EXPECT checks stand before it is cleared: an ASSERT
    // would leave the test early and the fault would remain for the next ones.
    setWriteFault(WriteFault{100, ENOSPC});
    std::string erreur;
    EXPECT_FALSE(saveBitmapJpeg(grand.bitmap(), jpg, 100, &erreur));
    EXPECT_FALSE(erreur.empty());
    EmfDc autre;
    for (int i = 0; i < 50; ++i) autre.lineTo(i, 2 * i);
    EXPECT_FALSE(autre.save(emf));
    setWriteFault(std::nullopt);
    EXPECT_EQ(lit(jpg), avantJpg);
    EXPECT_EQ(lit(emf), avantEmf);
    // Exactly the two old files remain; a temporary one left behind would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier_), {}), 2);
}

class PressePapiersImages : public ::testing::Test {
protected:
    // The clipboard owns what was put on it, so it is emptied before the objects are counted. The
    // count must then be back where the test began, which catches an object leaked or left on the
    // clipboard.
    void TearDown() override {
        if (openClipboard(0)) {
            emptyClipboard();
            closeClipboard();
        }
        EXPECT_EQ(gdiObjectCount(), objets_);
    }
    vktest::ApplicationQt<QGuiApplication> application_;
    // Members are initialised in order, so the count is taken once the application exists and
    // before the test body creates anything.
    std::size_t objets_ = gdiObjectCount();
};

TEST_F(PressePapiersImages, BitmapIsOwnedByTheClipboardAndOfferedAsAnImage) {
    Source s;
    const HBitmap b = createBitmap(3, 2);
    {
        // The DC lives only for the drawing, and the bitmap is taken out of it before going to the
        // clipboard.
        ImageDc dc(1, 1);
        const HGdiObj ancienne = dc.selectObject(b);
        dc.bitBlt(0, 0, 2, 2, s.dc, 0, 0, SRCCOPY);
        dc.selectObject(ancienne);
    }
    EXPECT_FALSE(setClipboardData(CF_BITMAP, b));  // not open
    ASSERT_TRUE(openClipboard(0));
    ASSERT_TRUE(emptyClipboard());
    EXPECT_FALSE(setClipboardData(CF_BITMAP, 12345));
    // From here the clipboard owns b, and the test must not delete it. The refused calls above
    // left it with the test.
    ASSERT_TRUE(setClipboardData(CF_BITMAP, b));
    closeClipboard();
    // The same handle comes back, not a copy, and it can be read after the clipboard is closed.
    EXPECT_EQ(getClipboardData(CF_BITMAP), b);
    const QImage offerte = QGuiApplication::clipboard()->image();
    EXPECT_EQ(offerte.size(), QSize(3, 2));
    EXPECT_EQ(offerte.pixelColor(0, 1), QColor(0, 0, 255));
    // Emptying frees it.
    ASSERT_TRUE(openClipboard(0));
    emptyClipboard();
    closeClipboard();
    EXPECT_EQ(objectType(b), ObjectType::None);
}

TEST_F(PressePapiersImages, EnhancedMetafileGoesOutWithItsFrameAsExtents) {
    std::unique_ptr<EmfDc> dc = createMetafile();
    // The frame is in hundredths of a millimetre, so this one is 50 x 25 mm; the same figures come
    // back as the extents of the clipboard record.
    dc->setFrame({0, 0, 5000, 2500});
    dc->setWindowOrgEx(10, 10);
    const HBrush brosse = createSolidBrush(rouge);
    dc->fillRect({10, 10, 30, 20}, brosse);
    deleteObject(brosse);
    // The DC is given up to closeMetafile, and what remains usable is the handle m.
    const HMetafile m = closeMetafile(std::move(dc));
    ASSERT_TRUE(openClipboard(0));
    emptyClipboard();
    ASSERT_TRUE(setClipboardData(CF_ENHMETAFILE, m));
    closeClipboard();
    EXPECT_EQ(getClipboardData(CF_ENHMETAFILE), m);
    EXPECT_NE(metafileDc(m), nullptr);
    const auto image = lastClipboardPicture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->record.xExt, 5000);
    EXPECT_EQ(image->record.yExt, 2500);
    EXPECT_EQ(image->emf, metafileBytes(m));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_TRUE(mime->hasFormat("image/x-emf"));
    // 50 x 25 millimetres at 96 pixels per inch, the window origin at the picture's corner.
    QImage png;
    ASSERT_TRUE(png.loadFromData(image->png.data(), int(image->png.size()), "PNG"));
    // 50 mm x 96 / 25.4 = 188.98, rounded to 189, and 25 mm gives 94.49, rounded to 94.
    EXPECT_EQ(png.size(), QSize(189, 94));
    // The rectangle starts at the window origin (10, 10), so it lands on the picture's corner. It
    // is 20 units wide, which leaves x = 25 outside it and white.
    EXPECT_EQ(png.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(png.pixelColor(25, 5), QColor(255, 255, 255));
    ASSERT_TRUE(openClipboard(0));
    emptyClipboard();
    closeClipboard();
    // Emptying the clipboard frees the metafile it owned, so its handle is no longer valid.
    EXPECT_FALSE(isMetafile(m));
}

class Imprimante : public Dossier {
protected:
    // Runs before the base destructor, so the default printer is back before the folder holding
    // the PDF files is removed.
    ~Imprimante() override { useDefaultPrinter(); }
};

TEST_F(Imprimante, PdfPageMeasuredFromPaperResolutionAndMargins) {
    struct Cas {
        PdfPrinter imprimante;
        PrinterPage attendu;
    };
    // Sizes and margins are in millimetres, the resolution in dots per inch. For b.pdf the margins
    // leave 210 - 20 = 190 by 297 - 40 = 257 mm; 190 x 300 / 25.4 gives 2244 pixels, and the
    // margins of 10 and 20 mm give the offsets 118 and 236.
    const Cas cas[] = {
        {{chemin("a.pdf"), 210, 297, 300, 0, 0, 0, 0}, {2480, 3508, 210, 297, 0, 0}},
        {{chemin("b.pdf"), 210, 297, 300, 10, 20, 10, 20}, {2244, 3035, 190, 257, 118, 236}},
        {{chemin("c.pdf"), 100, 50, 600, 0, 0, 0, 0}, {2362, 1181, 100, 50, 0, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.imprimante.path);
        usePdfPrinter(c.imprimante);
        EXPECT_TRUE(printerAvailable());
        const auto p = printerPage();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->pageWidth, c.attendu.pageWidth);
        EXPECT_EQ(p->pageHeight, c.attendu.pageHeight);
        EXPECT_EQ(p->horzSize, c.attendu.horzSize);
        EXPECT_EQ(p->vertSize, c.attendu.vertSize);
        EXPECT_EQ(p->physicalOffsetX, c.attendu.physicalOffsetX);
        EXPECT_EQ(p->physicalOffsetY, c.attendu.physicalOffsetY);
    }
}

TEST_F(Imprimante, OnePageJobKeepsItsCallsAndWritesTheFile) {
    usePdfPrinter({chemin("page.pdf"), 210, 297, 300, 0, 0, 0, 0});
    // The count covers the pages printed so far in the process, so only its increase is checked.
    const std::size_t avant = printedPageCount();
    // The function given draws the page. By the time the call returns, its two calls are kept for
    // lastPrintedPage and the PDF is on disk.
    ASSERT_TRUE(printOnePage("essai", [](Dc& dc) {
        dc.rectangle(100, 100, 400, 300);
        dc.textOut(100, 400, "\xC9t\xE9");
    }));
    EXPECT_EQ(printedPageCount(), avant + 1);
    const auto page = lastPrintedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "essai");
    ASSERT_EQ(page->calls.size(), 2u);
    EXPECT_EQ(page->calls[0].call.kind, DrawKind::Rectangle);
    EXPECT_EQ(page->calls[1].call.text, "\xC9t\xE9");
    std::ifstream f(fichier("page.pdf"), std::ios::binary);
    // Starts as four null characters, so a file that is missing or empty fails the comparison.
    std::string debut(4, '\0');
    f.read(debut.data(), 4);
    EXPECT_EQ(debut, "%PDF");

    useNoPrinter();
    EXPECT_FALSE(printerAvailable());
    EXPECT_FALSE(printerPage());
    bool dessine = false;
    // Without a printer the job is refused before the drawing function is called, and no page is
    // counted.
    EXPECT_FALSE(printOnePage("rien", [&](Dc&) { dessine = true; }));
    EXPECT_FALSE(dessine);
    EXPECT_EQ(printedPageCount(), avant + 1);
}

}  // namespace
