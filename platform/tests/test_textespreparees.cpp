// Prepared texts blended from their rows of shares, by each of the blends the processor has,
// against the same texts written the ordinary way, glyph after glyph.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/gdiinternal.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

class TextesPrepares : public ::testing::Test {
protected:
    void SetUp() override { blend_ = PreparedTexts::blend(); }
    void TearDown() override { PreparedTexts::chooseBlend(blend_); }

    // The blends this processor has, the plain one always.
    static std::vector<PreparedTexts::Blend> blends() {
        std::vector<PreparedTexts::Blend> b;
        for (const auto m : {PreparedTexts::Blend::plain, PreparedTexts::Blend::sse2, PreparedTexts::Blend::avx2})
            if (PreparedTexts::chooseBlend(m)) b.push_back(m);
        return b;
    }

    // The picture's words as they are, alpha too: an RGB32 picture's pixels stay opaque.
    static std::vector<QRgb> pixelsDe(const ImageDc& dc) {
        const std::shared_ptr<QImage> image = detail::bitmapImage(dc.bitmap());
        std::vector<QRgb> p;
        for (int y = 0; y < image->height(); ++y) {
            const QRgb* const ligne = reinterpret_cast<const QRgb*>(image->constScanLine(y));
            p.insert(p.end(), ligne, ligne + image->width());
        }
        return p;
    }

    // 0: white; 1: white crossed by lines; 2: every pixel of its own colour; 3: dark.
    static void fond(ImageDc& dc, int genre, std::uint32_t graine) {
        const ImageDc::Run suite(dc);
        std::mt19937 h(graine);
        const auto octet = [&] { return std::uint8_t(std::uniform_int_distribution<int>(0, 255)(h)); };
        switch (genre) {
        case 1:
            for (int k = 0; k < dc.width(); k += 7) {
                dc.moveToEx(k, 0);
                dc.lineTo(dc.width() - k / 2, dc.height());
            }
            break;
        case 2:
            for (int y = 0; y < dc.height(); ++y)
                for (int x = 0; x < dc.width(); ++x) dc.setPixel(x, y, rgb(octet(), octet(), octet()));
            break;
        case 3:
            for (int y = 0; y < dc.height(); ++y)
                for (int x = 0; x < dc.width(); ++x) dc.setPixel(x, y, rgb(std::uint8_t(x & 31), std::uint8_t(y & 15), 8));
            break;
        default:
            break;
        }
    }

    // One text call of a set: where from the set's place, in which font and ink.
    struct Appel {
        Point decalage;
        LogFont police;
        Colorref encre;
        std::string texte;
    };

    static void ecritAppels(Dc& dc, const std::vector<Appel>& appels, Point o) {
        dc.setBkMode(TRANSPARENT);
        for (const Appel& a : appels) {
            const HFont f = createFontIndirect(a.police);
            dc.selectObject(f);
            dc.setTextColor(a.encre);
            dc.textOut(o.x + a.decalage.x, o.y + a.decalage.y, a.texte);
            dc.selectObject(getStockObject(SYSTEM_FONT));
            deleteObject(f);
        }
    }

    // Prepared from the calls recorded at `prise`, drawn at o into `prepare`, or written there
    // the ordinary way where it refuses; written the ordinary way into `attendu`. True when
    // the prepared texts drew.
    static bool dessineLesDeux(ImageDc& attendu, ImageDc& prepare, const PreparedTexts& textes,
                               const std::vector<Appel>& appels, Point o) {
        const bool fait = prepare.drawPrepared(textes, o);
        if (!fait) ecritAppels(prepare, appels, o);
        ecritAppels(attendu, appels, o);
        return fait;
    }

    // A set of one to three calls: a name and its index, italics leaning on their neighbours, a
    // text written again one pixel off in another ink.
    static std::vector<Appel> appelsAuHasard(std::mt19937& h) {
        static constexpr const char* faces[] = {"Courier New", "Arial", "Times New Roman", "Symbol"};
        static constexpr const char* textes[] = {"A",   "M1",   "P'",  "ff",  "fj",   "W",    "Qg",
                                                 "T17", "\xE9t\xE9", "ab", "Vf", "x\xB2", "//", "Il"};
        const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(h); };
        const auto police = [&] {
            LogFont p;
            p.faceName = faces[entre(0, 3)];
            p.height = entre(0, 5) == 0 ? -entre(7, 30) : entre(7, 40);
            p.italic = std::uint8_t(entre(0, 2) == 0);
            p.weight = entre(0, 3) == 0 ? FW_BOLD : FW_NORMAL;
            return p;
        };
        const auto encre = [&]() -> Colorref {
            switch (entre(0, 4)) {
            case 0: return rgb(0, 0, 0);
            case 1: return rgb(255, 255, 255);
            case 2: return rgb(255, 0, 0);
            default: return rgb(std::uint8_t(entre(0, 255)), std::uint8_t(entre(0, 255)), std::uint8_t(entre(0, 255)));
            }
        };
        std::vector<Appel> a{{{0, 0}, police(), encre(), textes[entre(0, 13)]}};
        switch (entre(0, 3)) {
        case 1: {  // an index half a line lower, overlapping the name's box
            LogFont p = a[0].police;
            p.height = std::max(7, std::abs(p.height) * 2 / 3);
            const int d = std::abs(a[0].police.height) / 2;
            a.push_back({{d, d}, p, a[0].encre, textes[entre(0, 13)]});
            break;
        }
        case 2:  // the same again, one pixel off, over itself
            a.push_back({{1, entre(-1, 1)}, a[0].police, encre(), a[0].texte});
            break;
        case 3:
            a.push_back({{entre(-3, 12), entre(-3, 12)}, police(), encre(), textes[entre(0, 13)]});
            a.push_back({{entre(-3, 12), entre(-3, 12)}, police(), encre(), textes[entre(0, 13)]});
            break;
        default:
            break;
        }
        return a;
    }

    vktest::ApplicationQt<QGuiApplication> application_;
    PreparedTexts::Blend blend_{};
};

}  // namespace

// Many sets drawn over one another on every kind of background, anywhere, against their calls.
TEST_F(TextesPrepares, EachBlendGivesThePixelsOfTheCalls) {
    constexpr int w = 150, h = 100;
    for (const PreparedTexts::Blend blend : blends()) {
        ASSERT_TRUE(PreparedTexts::chooseBlend(blend));
        std::mt19937 hasard(71);
        int prepares = 0;
        for (int image = 0; image < 16; ++image) {
            ImageDc attendu(w, h), prepare(w, h);
            fond(attendu, image % 4, std::uint32_t(image));
            fond(prepare, image % 4, std::uint32_t(image));
            for (int i = 0; i < 40; ++i) {
                const std::vector<Appel> appels = appelsAuHasard(hasard);
                RecorderDc enregistreur;
                ecritAppels(enregistreur, appels, {0, 0});
                const PreparedTexts textes(enregistreur.calls(), {0, 0});
                if (!textes.usable()) continue;
                const Point o{std::uniform_int_distribution<int>(-10, w)(hasard),
                              std::uniform_int_distribution<int>(-10, h)(hasard)};
                prepares += dessineLesDeux(attendu, prepare, textes, appels, o);
            }
            ASSERT_EQ(pixelsDe(prepare), pixelsDe(attendu)) << "blend " << int(blend) << ", picture " << image;
        }
        EXPECT_GT(prepares, 16 * 40 / 3) << "blend " << int(blend);
    }
}

// Along every edge, one pixel at a time: where the rows' padding would pass the picture the
// touched pixels alone are blended, and past the edge the calls are made instead.
TEST_F(TextesPrepares, AtThePicturesEdgesOnlyTheTextsPixelsChange) {
    constexpr int w = 101, h = 83;
    for (const PreparedTexts::Blend blend : blends()) {
        ASSERT_TRUE(PreparedTexts::chooseBlend(blend));
        std::mt19937 hasard(5);
        for (int jeu = 0; jeu < 8; ++jeu) {
            const std::vector<Appel> appels = appelsAuHasard(hasard);
            RecorderDc enregistreur;
            ecritAppels(enregistreur, appels, {3, 4});
            const PreparedTexts textes(enregistreur.calls(), {3, 4});
            if (!textes.usable()) continue;
            for (int cote = 0; cote < 4; ++cote) {
                ImageDc attendu(w, h), prepare(w, h);
                fond(attendu, 2, std::uint32_t(jeu));
                fond(prepare, 2, std::uint32_t(jeu));
                int prepares = 0;
                for (int k = -60; k <= 12; ++k) {
                    const Point o = cote == 0   ? Point{w - 20 + k, 10}
                                    : cote == 1 ? Point{10, h - 20 + k}
                                    : cote == 2 ? Point{-k - 10, 5}
                                                : Point{5, -k - 10};
                    prepares += dessineLesDeux(attendu, prepare, textes, appels, o);
                }
                ASSERT_EQ(pixelsDe(prepare), pixelsDe(attendu)) << "blend " << int(blend) << ", set " << jeu << ", side " << cote;
                EXPECT_GT(prepares, 0);
            }
        }
    }
}

// Glyphs over glyphs in one set, each ink over the last: the order of the calls is kept.
TEST_F(TextesPrepares, OverlappingGlyphsKeepTheirOrder) {
    for (const PreparedTexts::Blend blend : blends()) {
        ASSERT_TRUE(PreparedTexts::chooseBlend(blend));
        std::vector<Appel> appels;
        LogFont gras;
        gras.faceName = "Arial";
        gras.height = 30;
        gras.weight = FW_BOLD;
        LogFont penche = gras;
        penche.faceName = "Times New Roman";
        penche.italic = 1;
        static constexpr Colorref encres[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000, 0xFFFFFF, 0x808080};
        for (int k = 0; k < 6; ++k) appels.push_back({{k, k / 2}, k % 2 ? penche : gras, encres[k], k % 2 ? "fff" : "WM"});
        RecorderDc enregistreur;
        ecritAppels(enregistreur, appels, {0, 0});
        const PreparedTexts textes(enregistreur.calls(), {0, 0});
        ASSERT_TRUE(textes.usable());
        for (int genre = 0; genre < 4; ++genre) {
            ImageDc attendu(80, 50), prepare(80, 50);
            fond(attendu, genre, 9);
            fond(prepare, genre, 9);
            ASSERT_TRUE(dessineLesDeux(attendu, prepare, textes, appels, {6, 4}));
            ASSERT_EQ(pixelsDe(prepare), pixelsDe(attendu)) << "blend " << int(blend) << ", background " << genre;
        }
    }
}

// The blend in use is the widest the processor has; choosing one it lacks changes nothing.
TEST_F(TextesPrepares, TheWidestBlendIsChosen) {
    const std::vector<PreparedTexts::Blend> b = blends();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.front(), PreparedTexts::Blend::plain);
    EXPECT_EQ(blend_, b.back());
#if defined(__x86_64__)
    EXPECT_GE(b.size(), 2u) << "x86-64 always has SSE2";
#endif
    PreparedTexts::chooseBlend(PreparedTexts::Blend::plain);
    if (b.back() != PreparedTexts::Blend::avx2) {
        EXPECT_FALSE(PreparedTexts::chooseBlend(PreparedTexts::Blend::avx2));
        EXPECT_EQ(PreparedTexts::blend(), PreparedTexts::Blend::plain);
    }
}

// Texts kept by moving them draw as before; those they leave draw nothing and say so.
TEST_F(TextesPrepares, MovedTextsDrawAsBefore) {
    std::mt19937 hasard(12);
    const std::vector<Appel> appels = appelsAuHasard(hasard);
    RecorderDc enregistreur;
    ecritAppels(enregistreur, appels, {0, 0});
    PreparedTexts textes(enregistreur.calls(), {0, 0});
    ASSERT_TRUE(textes.usable());
    PreparedTexts gardes(std::move(textes));
    PreparedTexts encore;
    EXPECT_FALSE(encore.usable());
    encore = std::move(gardes);
    ImageDc attendu(80, 60), prepare(80, 60);
    fond(attendu, 2, 4);
    fond(prepare, 2, 4);
    EXPECT_FALSE(prepare.drawPrepared(textes, {20, 20}));
    EXPECT_FALSE(prepare.drawPrepared(gardes, {20, 20}));
    ASSERT_TRUE(dessineLesDeux(attendu, prepare, encore, appels, {20, 20}));
    EXPECT_EQ(pixelsDe(prepare), pixelsDe(attendu));
}

// Texts far apart, or large glyphs piled high, would make layers of millions of pixels: they are
// not prepared, and their calls draw them.
TEST_F(TextesPrepares, TextsTooSpreadOrPiledAreLeftToTheirCalls) {
    LogFont grand;
    grand.faceName = "Arial";
    grand.height = 200;
    const std::vector<Appel> loin{{{0, 0}, grand, 0, "A"}, {{9000, 0}, grand, 0, "B"}};
    RecorderDc enregistreur;
    ecritAppels(enregistreur, loin, {0, 0});
    EXPECT_FALSE(PreparedTexts(enregistreur.calls(), {0, 0}).usable());
    std::vector<Appel> pile(400, Appel{{0, 0}, grand, 0, "W"});
    enregistreur.clear();
    ecritAppels(enregistreur, pile, {0, 0});
    EXPECT_FALSE(PreparedTexts(enregistreur.calls(), {0, 0}).usable());
    // A few piled up are prepared, and draw as their calls.
    pile.resize(6);
    enregistreur.clear();
    ecritAppels(enregistreur, pile, {0, 0});
    const PreparedTexts textes(enregistreur.calls(), {0, 0});
    ASSERT_TRUE(textes.usable());
    ImageDc attendu(260, 260), prepare(260, 260);
    fond(attendu, 3, 0);
    fond(prepare, 3, 0);
    ASSERT_TRUE(dessineLesDeux(attendu, prepare, textes, pile, {10, 10}));
    EXPECT_EQ(pixelsDe(prepare), pixelsDe(attendu));
}
