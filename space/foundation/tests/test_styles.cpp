/*
 * Checks how style commands change the bits of motStyle, how colours are set, and what the style
 * queries read back. appliqueStyle replaces the bits that belong to a command and leaves the
 * others, so the tests start from words with extra bits set. Some bits are shared: 4 to 6 take
 * part in the position of a name and also in the filling, and the meaning depends on the query or
 * command used.
 */
#include <gtest/gtest.h>

#include "space/foundation/styles.h"

namespace kr {
namespace {

constexpr std::uint16_t b(int n) { return static_cast<std::uint16_t>(1u << n); }

TEST(StylesEspace, positionDuNomFaitLeTour) {
    TstyleObjet s{};
    s.motStyle = b(9) | b(12);  // other bits stay
    // With no position bit set, the first command puts the name on the left. The eight that follow
    // go round once and return there.
    appliqueStyle(s, commandeStylePositionNom);
    EXPECT_EQ(s.motStyle & stylePositionNom, b(6));
    EXPECT_TRUE(nomAGauche(s));
    // left, above left, above, above right, right, below right, below, below left, left
    const std::uint16_t tour[] = {b(6) | b(4), b(4), b(4) | b(7), b(7), b(7) | b(5), b(5), b(5) | b(6), b(6)};
    for (std::uint16_t attendu : tour) {
        appliqueStyle(s, commandeStylePositionNom);
        EXPECT_EQ(s.motStyle & stylePositionNom, attendu);
    }
    EXPECT_EQ(s.motStyle & ~stylePositionNom, b(9) | b(12));
}

// One command applied to a fresh style: avant and apres are the whole word, so a bit changed by
// mistake fails the case.
struct CasStyle {
    std::uint16_t avant;
    bool ensemblePoints;
    int commande;
    std::uint16_t apres;
};

// Commands 23 to 26 depend on ensemblePoints: 26 gives bits 8 and 9 for a line but bit 9 alone for
// a set of points. Command 37 depends on the earlier word: bit 10 alone is dropped, but bits 10
// and 11 together are kept, and bit 13 is added in both cases.
TEST(StylesEspace, commandesDeStyle) {
    const CasStyle cas[] = {
        {0xFFFF & ~b(15), false, 16, static_cast<std::uint16_t>((0xFFFF & ~b(15)) & ~(b(9) | b(10) | b(11)))},
        {b(11), false, 17, b(10)},
        {0, false, 18, b(9) | b(10)},
        {0, false, 19, b(9) | b(11)},
        {b(9), false, 20, b(10) | b(11)},
        {0, false, 21, b(9) | b(10) | b(11)},
        {b(8) | b(9), true, 23, b(11)},
        {b(8) | b(9), false, 23, 0},
        {b(8), true, 24, b(9) | b(11)},
        {b(8) | b(9) | b(11), true, 25, 0},
        {b(9), false, 25, b(8)},
        {b(8) | b(11), true, 26, b(9)},
        {0, false, 26, b(8) | b(9)},
        {b(4) | b(5) | b(8) | b(9) | b(11), false, 28, 0},
        {b(8), false, 29, b(11) | b(4)},
        {0, false, 34, b(11) | b(9) | b(5)},
        {b(11) | b(13), false, 35, b(10)},
        {b(10) | b(11) | b(13), false, 36, 0},
        {b(10), false, 37, b(13)},
        {b(10) | b(11), false, 37, b(10) | b(11) | b(13)},
        {0, false, 38, b(10) | b(11)},
        {b(4) | b(5), false, 40, b(4)},
        {0, false, 41, b(6)},
        {0, false, 42, b(4) | b(6)},
        {0, false, 43, b(5)},
        {0, false, 44, b(4) | b(5)},
        {b(4) | b(6), false, 39, 0},
        {0, false, 45, b(14)},
        {b(14), false, 46, 0},
        {b(3), false, 47, b(3)},   // not a style command
        {b(0), false, 100, b(0)},  // nor this
        {b(0), false, 4, 0},       // a colour makes it defined again
    };
    for (const auto& c : cas) {
        TstyleObjet s{};
        s.motStyle = c.avant;
        s.ensemblePoints = c.ensemblePoints;
        appliqueStyle(s, c.commande);
        EXPECT_EQ(s.motStyle, c.apres) << "command " << c.commande;
    }
}

TEST(StylesEspace, couleursParCode) {
    TstyleObjet s{};
    s.objetsCouleur = {14, 15, 16};
    // Code 0 stores (1, 0, 0), which counts as a standard colour while (0, 0, 0) does not. It also
    // drops the links to objects 14, 15 and 16.
    fixeCouleurParCode(s, 0);
    EXPECT_EQ(s.rouge, 1);
    EXPECT_EQ(s.vert, 0);
    EXPECT_EQ(s.bleu, 0);
    EXPECT_EQ(s.objetsCouleur, (std::array<std::uint8_t, 3>{}));
    fixeCouleurParCode(s, 14);
    // The packed value is red + 256 x green + 65536 x blue, here yellow with no blue.
    EXPECT_EQ(couleurRVB(s), 255 + 256 * 255);
    fixeCouleurParCode(s, 16);  // no colour: only the two bits go
    EXPECT_EQ(couleurRVB(s), 255 + 256 * 255);
    fixeCouleurParCode(s, 101);
    EXPECT_TRUE(couleurStandard(s));

    const struct {
        std::uint8_t r, v, b;
        bool standard;
    } cas[] = {{1, 2, 3, false}, {1, 0, 0, true}, {255, 255, 0, true}, {192, 192, 192, true}, {0, 0, 0, false}};
    for (const auto& c : cas) {
        fixeRVB(s, c.r, c.v, c.b);
        EXPECT_EQ(couleurStandard(s), c.standard) << int(c.r) << "," << int(c.v) << "," << int(c.b);
    }
    // Linked to object 20, the colour is no longer standard. Setting a whole colour afterwards
    // removes the link; its low byte is red, 0x56, and its high byte blue, 0x12.
    fixeCouleurVariable(s, 255, 0, 0, 20, 0, 0);
    EXPECT_FALSE(couleurStandard(s));
    fixeCouleurEntiere(s, 0x123456);
    EXPECT_EQ(s.rouge, 0x56);
    EXPECT_EQ(s.bleu, 0x12);
    EXPECT_EQ(s.objetsCouleur[0], 0);
}

TEST(StylesEspace, testsDeStyle) {
    TstyleObjet s{};
    s.motStyle = b(8) | b(9);
    EXPECT_TRUE(traitTirete(s));
    EXPECT_EQ(epaisseurTrait(s), 2);
    // The same word now reads differently: for a set of points, bits 8 and 9 mean neither dashes
    // nor a width of 2.
    s.ensemblePoints = 1;
    EXPECT_FALSE(traitTirete(s));
    EXPECT_EQ(epaisseurTrait(s), 1);
    s.motStyle = b(9) | b(10);
    EXPECT_TRUE(marqueEpaisse(s));
    EXPECT_FALSE(repereGradue(s));
    s.motStyle = b(4) | b(5);
    // Bits 4 to 6 read as a number: bits 4 and 5 give 1 + 2 = 3. Type 4 is bit 6 alone, which
    // command 41 sets; type 6 has no command, hence 0.
    EXPECT_EQ(typeRemplissage(s), 3);
    EXPECT_TRUE(surfaceHachuree(s));
    EXPECT_EQ(codeStyleRemplissage(4), 41);
    EXPECT_EQ(codeStyleRemplissage(6), 0);
    marqueCouleurIndefinie(s, true);
    EXPECT_TRUE(couleurIndefinie(s));
    marqueCouleurIndefinie(s, false);
    EXPECT_FALSE(couleurIndefinie(s));

    TdescripteurObjet d{};
    // Bit 14 is already set, to show that it does not disturb the key that is read back.
    d.style.motStyle = 0x4000;
    fixeToucheCommande(d, 'K');
    EXPECT_EQ(toucheCommande(d), 'K');
}

}  // namespace
}  // namespace kr
