// Picture files of the four kinds read into bitmaps of their size; anything else refused with a
// reason, never a crash.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/dc.h"
#include "platform/filenames.h"
#include "platform/pictures.h"

using namespace plat;

namespace {

constexpr Colorref blanc = 0xFFFFFF, rouge = 0x0000FF, bleu = 0xFF0000;

class Images : public ::testing::Test {
protected:
    std::string dossier = ::testing::TempDir();
    // The program's name of a file written here: the temporary folder may hold accents.
    static std::string interne(const std::string& chemin) { return plat::programName(chemin).value_or(chemin); }
    std::vector<std::string> fichiers;
    void TearDown() override {
        for (const std::string& f : fichiers) std::remove(f.c_str());
    }
    // A 5 x 3 picture, red with a blue pixel at (4, 2), saved in the format.
    std::string ecrit(const char* format, const std::string& nom) {
        QImage image(5, 3, QImage::Format_ARGB32);
        image.fill(QColor(255, 0, 0));
        image.setPixelColor(4, 2, QColor(0, 0, 255));
        const std::string chemin = dossier + nom;
        EXPECT_TRUE(image.save(QString::fromStdString(chemin), format)) << format;
        fichiers.push_back(chemin);
        return chemin;
    }
    std::string ecritOctets(const std::string& nom, const std::string& octets) {
        const std::string chemin = dossier + nom;
        std::ofstream(chemin, std::ios::binary) << octets;
        fichiers.push_back(chemin);
        return chemin;
    }
};

TEST_F(Images, EachKindReadsIntoABitmapOfItsSizeWhateverItsExtension) {
    for (const char* format : {"PNG", "BMP", "ICO"}) {
        // The content decides: a wrong extension does not matter.
        const std::string chemin = ecrit(format, std::string("image_") + format + ".dat");
        std::string raison;
        const HBitmap b = loadPictureFile(interne(chemin), &raison);
        ASSERT_NE(b, 0u) << format << ": " << raison;
        EXPECT_EQ(bitmapSize(b)->cx, 5);
        EXPECT_EQ(bitmapSize(b)->cy, 3);
        EXPECT_EQ(bitmapPixel(b, 0, 0), rouge) << format;
        EXPECT_EQ(bitmapPixel(b, 4, 2), bleu) << format;
        deleteObject(b);
    }
    // JPEG is lossy: the size and the colour roughly.
    const HBitmap j = loadPictureFile(interne(ecrit("JPG", "image.jpg")));
    ASSERT_NE(j, 0u);
    EXPECT_EQ(bitmapSize(j)->cx, 5);
    EXPECT_GT(bitmapPixel(j, 0, 0) & 0xFF, 0xC0u) << std::hex << bitmapPixel(j, 0, 0);
    EXPECT_LT(bitmapPixel(j, 0, 0) >> 16, 0x40u) << std::hex << bitmapPixel(j, 0, 0);
    deleteObject(j);
}

TEST_F(Images, TransparentPartsLieOnWhite) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(1, 0, QColor(255, 0, 0));
    const std::string chemin = dossier + "transparente.png";
    ASSERT_TRUE(image.save(QString::fromStdString(chemin), "PNG"));
    fichiers.push_back(chemin);
    const HBitmap b = loadPictureFile(interne(chemin));
    ASSERT_NE(b, 0u);
    EXPECT_EQ(bitmapPixel(b, 0, 0), blanc);
    EXPECT_EQ(bitmapPixel(b, 1, 0), rouge);
    deleteObject(b);
}

TEST_F(Images, MissingDamagedAndOtherFilesAreRefusedWithAReason) {
    const std::size_t objets = gdiObjectCount();
    const std::string png = ecrit("PNG", "coupee.png");
    std::string octets;
    {
        std::ifstream f(png, std::ios::binary);
        octets.assign(std::istreambuf_iterator<char>(f), {});
    }
    const std::string cas[] = {
        dossier + "absente.png",
        ecritOctets("tronquee.png", octets.substr(0, octets.size() / 2)),
        ecritOctets("texte.png", "Figure Varenda\r\n"),
        ecritOctets("vide.bmp", ""),
        // A picture, but not of the four kinds: a 1 x 1 GIF.
        ecritOctets("image.png", std::string("GIF89a\x01\0\x01\0\x80\0\0\xFF\xFF\xFF\0\0\0!\xF9\x04\x01\0\0\0\0"
                                             ",\0\0\0\0\x01\0\x01\0\0\x02\x02D\x01\0;",
                                             43)),
    };
    for (const std::string& chemin : cas) {
        std::string raison;
        EXPECT_EQ(loadPictureFile(interne(chemin), &raison), 0u) << chemin;
        EXPECT_FALSE(raison.empty()) << chemin;
    }
    EXPECT_EQ(loadPictureFile(""), 0u);
    EXPECT_EQ(gdiObjectCount(), objets);
}

}  // namespace
