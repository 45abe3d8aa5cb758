// Styles, flags, predicates by construction code and command keys of a descriptor.
#include <gtest/gtest.h>

#include <string>

#include "base/chaines.h"
#include "plane/foundation/phrases.h"
#include "plane/model/styles.h"

using namespace vr;

namespace {

// Everything except the word and the curve byte starts at zero, so a test sees only the bits it
// put in.
TstyleObjet style(std::uint16_t mot, std::uint8_t courbe = 0) {
    TstyleObjet s{};
    s.motStyle = mot;
    s.octetCourbe = courbe;
    return s;
}

// Mask that splits a style word in two: the part the name-position command may change and the part
// it must leave alone.
constexpr std::uint16_t positions = styleNomAuDessus | styleNomAuDessous | styleNomAGauche | styleNomADroite;

}  // namespace

// Applies the same command again and again to one object, so each step starts from the word the
// step before left. The starting word holds no position bit, and the first command must then give
// left. Corners are two bits together, for example H | G.
TEST(Styles, NamePositionCyclesThroughTheEightAndBackToLeft) {
    constexpr std::uint16_t H = styleNomAuDessus, B = styleNomAuDessous, G = styleNomAGauche, D = styleNomADroite;
    // Eight distinct positions and a ninth entry equal to the first, which proves that the ring
    // closes.
    const std::uint16_t attendu[] = {G, H | G, H, H | D, D, B | D, B, B | G, G};
    // Other bits ride along untouched.
    TstyleObjet s = style(styleNonDessine | styleEpais);
    // The word is checked in two halves after each step: a position bit left over from the
    // previous step fails the first check, and a lost or added foreign bit fails the second.
    for (std::uint16_t position : attendu) {
        appliqueStyle(s, commandeStylePositionNom);
        EXPECT_EQ(s.motStyle & positions, position);
        EXPECT_EQ(s.motStyle & ~positions, styleNonDessine | styleEpais);
    }
    // The ring stops on a plain side and not on a corner, so just one of the four readers may
    // answer true.
    EXPECT_TRUE(nomAGauche(s));
    EXPECT_FALSE(nomAuDessus(s) || nomAuDessous(s) || nomADroite(s));
}

// One command on a style word, for an ordinary object and for a curve.
TEST(Styles, CommandsChangeOnlyTheirBits) {
    // One row: the command, the word before it, the curve byte and the whole word expected after
    // it. Comparing whole words is what catches a command that touches a bit outside its own.
    struct Cas {
        std::uint8_t commande;
        std::uint16_t avant;
        std::uint8_t courbe;
        std::uint16_t apres;
    };
    // Fifteen bits set, so a command that clears shows exactly what it clears: 16 must leave
    // 0x71FF, and commandeStyleMontrer 0x3FFF.
    constexpr std::uint16_t tout = 0x7FFF;
    // Bits 0x0600 hold the mark size and 0x0800 hides the name of an ordinary object. Command 19
    // thus gives 0x0200 + 0x0800 = 0x0A00, size 1 with a hidden name, and 18 turns 0x0800 into
    // 0x0600, size 3 with the name back. Bits 0x0070 hold the fill pattern: 34 gives pattern 5 as
    // 0x0050 next to 0x2000. Commands 23 to 26 have two rows each because the curve byte changes
    // their result.
    const Cas cas[] = {
        {16, tout, 0, tout & ~0x0E00},
        {17, 0x0000, 0, 0x0400},                  // normal mark, name drawn
        {18, 0x0800, 0, 0x0600},                  // thick mark, name drawn
        {19, 0x0000, 0, 0x0A00},                  // fine mark, name hidden
        {20, 0x0200, 0, 0x0C00},
        {21, 0x0000, 0, 0x0E00},
        {23, 0x0300, 0, 0x0000},
        {23, 0x0300, 1, 0x0800},                  // a curve's points joined
        {24, 0x0100, 0, 0x0200},
        {24, 0x0100, 1, 0x0A00},
        {25, 0x0200, 0, 0x0100},                  // dashed
        {25, 0x0B00, 1, 0x0000},                  // separate points
        {26, 0x0900, 1, 0x0200},                  // thick separate points
        {26, 0x0900, 0, 0x0900},                  // nothing for other objects
        {27, 0x2800, 0, 0x0400},
        {28, 0x2C00, 0, 0x0000},
        {29, 0x0400, 0, 0x2000},                  // numeric marks, graduated again without grid
        {29, 0x0C00, 0, 0x2C00},                  // with a grid the graduation stays off
        {30, 0x0000, 0, 0x0C00},
        {31, 0x2000, 0, 0x0000},
        {32, 0x0000, 0, 0x2070},                  // fill patterns 7, 0, 5, 6, 4, 1, 2, 3
        {33, 0x00F0, 0, 0x2000},
        {34, 0x0000, 0, 0x2050},
        {35, 0x0000, 0, 0x2060},
        {36, 0x0000, 0, 0x2040},
        {37, 0x0000, 0, 0x2010},
        {38, 0x0000, 0, 0x2020},
        {39, 0x0000, 0, 0x2030},
        {commandeStyleCacher, 0x0001, 0, 0x4001},
        {commandeStyleMontrer, tout, 0, tout & ~0x4000},
        {42, 0x1234, 0, 0x1234},                  // unknown commands change nothing
        {100, 0x1234, 0, 0x1234},
        {121, 0x1234, 0, 0x1234},
    };
    for (const Cas& k : cas) {
        // A fresh style for each row, so the rows do not depend on their order.
        TstyleObjet s = style(k.avant, k.courbe);
        appliqueStyle(s, k.commande);
        EXPECT_EQ(s.motStyle, k.apres) << "command " << int(k.commande) << " curve " << int(k.courbe);
    }
}

// The starting style carries a mark that must go, a fill bit that must stay and three colour
// objects that must be dropped, so each effect of a colour command shows separately.
TEST(Styles, ColourCommandsSetTheColourAndDropTheColourObjects) {
    struct Cas {
        std::uint8_t code;
        std::uint8_t r, v, b;
    };
    for (const Cas& k : {Cas{0, 1, 0, 0}, Cas{1, 0, 0, 255}, Cas{4, 255, 0, 0}, Cas{14, 255, 255, 0},
                         Cas{15, 255, 255, 255}, Cas{101, 0xFF, 0xFF, 0xC0}, Cas{120, 0xFF, 0xFF, 0x80}}) {
        TstyleObjet s = style(styleCouleurIndefinie | styleRempli);
        // The earlier colour and the three object numbers are all non-zero, so whatever the
        // command fails to replace remains visible.
        fixeCouleurVariable(s, 9, 9, 9, 10, 11, 12);
        appliqueStyle(s, k.code);
        EXPECT_EQ(s.motStyle, styleRempli) << int(k.code);
        EXPECT_EQ(couleurRVB(s), base::couleurRGB(k.r, k.v, k.b)) << int(k.code);
        // Objects left in place would add up to 33; keeping even one of them gives a sum other
        // than zero.
        EXPECT_EQ(s.objetRouge + s.objetVert + s.objetBleu, 0);
        EXPECT_TRUE(couleurStandard(s));
    }
    // Any other code only clears the undefined-colour mark.
    TstyleObjet s = style(styleCouleurIndefinie);
    fixeCouleurVariable(s, 9, 8, 7, 1, 0, 0);
    // Called directly because appliqueStyle takes 16 as a mark command, the one that clears 0x0E00
    // in the table above. The colour (9, 8, 7) and the red object must both survive.
    fixeCouleurParCode(s, 16);
    EXPECT_FALSE(couleurIndefinie(s));
    EXPECT_EQ(couleurRVB(s), base::couleurRGB(9, 8, 7));
    EXPECT_EQ(s.objetRouge, 1);
}

// A colour is standard when its components are among the accepted ones and no object drives it.
// The last row shows the second condition alone: (255, 0, 0) is the colour of code 4, yet object 3
// makes it non-standard.
TEST(Styles, StandardColours) {
    struct Cas {
        std::uint8_t r, v, b, objet;
        bool standard;
    };
    for (const Cas& k : {Cas{1, 2, 3, 0, false}, Cas{1, 0, 0, 0, true}, Cas{255, 255, 0, 0, true},
                         Cas{0, 0, 0, 0, false},  // black is stored as (1, 0, 0)
                         Cas{192, 192, 192, 0, true}, Cas{0x40, 0x40, 0xC0, 0, false}, Cas{0xC0, 0x40, 0x40, 0, true},
                         Cas{255, 0, 0, 3, false}}) {
        TstyleObjet s{};
        // The row's object goes to the green component; red and blue get none.
        fixeCouleurVariable(s, k.r, k.v, k.b, 0, k.objet, 0);
        EXPECT_EQ(couleurStandard(s), k.standard) << int(k.r) << "," << int(k.v) << "," << int(k.b);
    }
}

// The curve byte changes how the same bits are read. The dashed bit gives dots on an ordinary
// object and a solid line on a curve, and thick with dashed gives width 2 on the one and 1 on the
// other.
TEST(Styles, ReadersOfLinesMarksAndFills) {
    EXPECT_EQ(traitTirete(style(styleTirete)), plat::PS_DOT);
    EXPECT_EQ(traitTirete(style(styleTirete, 1)), plat::PS_SOLID);
    EXPECT_EQ(epaisseurTrait(style(styleEpais)), 2);
    EXPECT_EQ(epaisseurTrait(style(styleEpais | styleTirete)), 2);
    EXPECT_EQ(epaisseurTrait(style(styleEpais | styleTirete, 1)), 1);  // a thin curve
    EXPECT_EQ(epaisseurTrait(style(0)), 1);
    for (std::uint8_t taille = 0; taille < 4; ++taille) {
        // The size sits in bits 9 and 10, so the loop tries 0x0000, 0x0200, 0x0400 and 0x0600.
        // Size 2 is drawn but is neither fine nor thick.
        const TstyleObjet s = style(static_cast<std::uint16_t>(taille << 9));
        EXPECT_EQ(tailleMarque(s), taille);
        EXPECT_EQ(marqueDessinee(s), taille != 0);
        EXPECT_EQ(marqueFine(s), taille == 1);
        EXPECT_EQ(marqueEpaisse(s), taille == 3);
    }
    // Fill patterns 0..7: hatch style, brush, background fill.
    const std::int32_t hachures[] = {0, plat::HS_BDIAGONAL, plat::HS_CROSS, plat::HS_DIAGCROSS,
                                     plat::HS_FDIAGONAL, plat::HS_HORIZONTAL, plat::HS_VERTICAL, 0};
    for (std::uint16_t m = 0; m < 8; ++m) {
        // The pattern goes in bits 4 to 6 beside the fill bit: m = 3 adds 0x0030.
        const TstyleObjet s = style(static_cast<std::uint16_t>(styleRempli | m << 4));
        EXPECT_EQ(motifHachures(s), hachures[m]) << m;
        // Patterns 0 and 7 both use a solid brush and hatch value 0; only rempliCouleurFond tells
        // them apart.
        EXPECT_EQ(genreBrosse(s), m >= 1 && m <= 6 ? plat::BS_HATCHED : plat::BS_SOLID) << m;
        EXPECT_EQ(rempliCouleurFond(s), m == 7) << m;
    }
    TstyleObjet s{};
    marqueCouleurIndefinie(s, true);
    EXPECT_TRUE(couleurIndefinie(s));
    marqueCouleurIndefinie(s, false);
    // Back to a word of zero: setting and clearing the mark leaves no other bit behind.
    EXPECT_EQ(s.motStyle, 0);
}

// The cancelling depends on the mask being exactly marqueProtege, and it happens whether the
// protection is switched on or off.
TEST(Flags, ProtectingCancelsTheProtectionExceptFromRedefinition) {
    for (bool actif : {true, false}) {
        TdescripteurObjet d{};
        d.marques = marqueProtegeSaufRedefinition | marqueDegres;
        fixeMarqueObjet(d, marqueProtege, actif);
        EXPECT_EQ(d.marques, (actif ? marqueProtege : 0) | marqueDegres);
        EXPECT_FALSE(protegeSaufRedefinition(d));
    }
    // Another mask leaves it.
    TdescripteurObjet d{};
    d.marques = marqueProtegeSaufRedefinition;
    // With a second flag in the mask the cancelling does not take place, so an object can end up
    // holding both protections.
    fixeMarqueObjet(d, marqueAccesInterdit | marqueProtege, true);
    EXPECT_TRUE(protegeSaufRedefinition(d));
    EXPECT_TRUE(accesInterdit(d));
    fixeMarqueObjet(d, marqueAccesInterdit, false);
    EXPECT_EQ(d.marques, marqueProtegeSaufRedefinition | marqueProtege);
}

// The predicates are read from the construction code of an otherwise blank descriptor, then again
// with a prototype number.
TEST(Flags, PredicatesByCode) {
    struct Cas {
        std::uint16_t code;
        bool dessinable, libre, intervalle, aleatoire, pilote;
    };
    const Cas cas[] = {
        {1, true, true, false, true, false},    {3, true, true, false, true, true},
        {4, true, true, false, false, false},   {6, true, true, false, true, true},
        {8, true, false, false, false, false},  {22, false, false, false, false, false},
        {44, false, true, true, true, true},    {55, true, false, false, false, false},
        {74, false, true, false, false, false}, {75, false, true, false, false, false},
        {126, true, false, false, false, false}, {132, true, true, false, true, false},
        {133, true, true, false, true, false},  {159, false, false, false, false, false},
        {178, false, false, false, false, false}, {182, true, false, false, false, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.code);
        TdescripteurObjet d{};
        d.codeConstruction = k.code;
        // Blocked in every row, so interditDePilotage comes down to whether the object is free and
        // can be compared with the same column.
        d.marques = marqueBloque;
        EXPECT_EQ(objetDessinable(d), k.dessinable);
        EXPECT_EQ(objetLibre(d), k.libre);
        EXPECT_EQ(interditDePilotage(d), k.libre);
        EXPECT_EQ(nombreLibreDansIntervalle(d), k.intervalle);
        EXPECT_EQ(convientAffectationAleatoire(d), k.aleatoire);
        EXPECT_EQ(peutEtrePilote(d), k.pilote);
        // Made by a prototype, nothing is free; drawable stays.
        d.numeroPrototype = 3;
        EXPECT_EQ(objetDessinable(d), k.dessinable);
        EXPECT_FALSE(objetLibre(d) || interditDePilotage(d) || nombreLibreDansIntervalle(d) ||
                     convientAffectationAleatoire(d) || peutEtrePilote(d));
    }
}

// The key lives in the low byte of the style word. The upper byte, 0x42 here, has to survive the
// change: with 'k' the word becomes 0x426B.
TEST(Flags, CommandKeysAndTheirTexts) {
    TdescripteurObjet d{};
    d.styleObjet.motStyle = 0x4200;
    fixeToucheCommande(d, 'k');
    EXPECT_EQ(toucheCommande(d), 'k');
    EXPECT_EQ(d.styleObjet.motStyle, 0x4200 | 'k');
    EXPECT_EQ(texteToucheCommande(d), "k");
    // Codes from 129 stand for CTRL with a letter, the letter being the code less 64: 129 gives
    // 65, 'A', and 154 gives 90, 'Z'.
    fixeToucheCommande(d, 129);
    EXPECT_EQ(texteToucheCommande(d), "CTRL-A");
    fixeToucheCommande(d, 130);
    EXPECT_EQ(texteToucheCommande(d), "CTRL-B");
    fixeToucheCommande(d, 154);
    EXPECT_EQ(texteToucheCommande(d), "CTRL-Z");
    fixeToucheCommande(d, ' ');
    // The space and the absence of a key take their text from a phrase, cut to ten characters.
    EXPECT_EQ(texteToucheCommande(d).str(), phraseDeNumero(2365).substr(0, 10));
    fixeToucheCommande(d, toucheAucune);
    EXPECT_EQ(texteToucheCommande(d).str(), base::majuscules(phraseDeNumero(4417)).substr(0, 10));
    // Makes sure the phrase is not already in capitals within its first ten characters, without
    // which the check above would prove nothing about the conversion.
    EXPECT_NE(texteToucheCommande(d).str(), phraseDeNumero(4417).substr(0, 10));
}
