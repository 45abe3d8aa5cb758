/*
 * Checks the font settings and the drawing of styled text, boxes, lines and braces against calls
 * captured by a RecorderDc. The font description, the character cell (larg, haut) and the text
 * colour are shared state that outlives a call, so tests set a size before relying on positions.
 * Text advances by cells, not by measured glyphs, which is why expected coordinates are multiples
 * of the cell size. The vr functions take references and can throw on range errors, while the
 * global entry points take pointers and draw nothing instead.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "base/erreurs.h"
#include "dessin.h"
#include "plane/mathtext/polices.h"

using namespace vr;
using plat::DrawKind;
using plat::RecorderDc;

namespace {

using Polices = vrtest::DessinMath;
using vrtest::textes;

}  // namespace

TEST_F(Polices, SizeCodesSetFaceSizesAndCells) {
    struct Cas {
        int code;
        const char* face;
        int hauteur, largeur, larg, haut;
    } cas[] = {{0, "Courier New", 16, 0, 8, 15},  {1, "Courier New", 14, 7, 7, 10}, {2, "Courier New", 20, 8, 8, 18},
               {3, "Courier New", 20, 14, 14, 18}, {4, "Arial", 55, 16, 26, 45},     {5, "Courier New", 18, 0, 10, 15}};
    // The cell is kept apart from the font's own height and width: size 4 has a font of 55 by 16
    // but a cell of 45 by 26.
    for (const Cas& c : cas) {
        vr::SetFontTailleEtType(c.code, 0);
        EXPECT_EQ(policeCourante().faceName, c.face) << c.code;
        EXPECT_EQ(policeCourante().height, c.hauteur) << c.code;
        EXPECT_EQ(policeCourante().width, c.largeur) << c.code;
        EXPECT_EQ(vr::larg(), c.larg) << c.code;
        EXPECT_EQ(vr::haut(), c.haut) << c.code;
        EXPECT_EQ(taillePoliceCourante(), c.code);
    }
    // An unknown code keeps the sizes and cells but puts the face back.
    vr::SetFontTaille(4);
    vr::SetFontTaille(9);
    EXPECT_EQ(policeCourante().faceName, "Courier New");
    EXPECT_EQ(policeCourante().height, 55);
    EXPECT_EQ(vr::larg(), 26);
}

TEST_F(Polices, SizeKeepsPitchAndStyleWhileStyleStartsAgain) {
    vr::SetFontTaille(4);
    vr::SetFontTaille(0);
    EXPECT_EQ(policeCourante().faceName, "Courier New");
    EXPECT_EQ(policeCourante().height, 16);
    // The low two bits hold the pitch. It is still the variable pitch left by Arial at size 4,
    // because SetFontTaille does not reset it; SetFontTailleEtType does.
    EXPECT_EQ(policeCourante().pitchAndFamily & 3, plat::VARIABLE_PITCH);
    EXPECT_EQ(vr::larg(), 8);
    EXPECT_EQ(vr::haut(), 15);
    vr::SetFontTailleEtType(0, 0);
    EXPECT_EQ(policeCourante().pitchAndFamily & 3, plat::FIXED_PITCH);
    EXPECT_EQ(policeCourante().outPrecision, 4);
    EXPECT_EQ(policeCourante().quality, 2);
}

TEST_F(Polices, SymbolStyleHasItsOwnSizesButNotItsOwnCells) {
    vr::SetFontTailleEtType(2, 8);
    EXPECT_EQ(policeCourante().faceName, "Symbol");
    EXPECT_EQ(policeCourante().height, 20);
    EXPECT_EQ(policeCourante().width, 12);
    EXPECT_EQ(policeCourante().pitchAndFamily & 3, plat::VARIABLE_PITCH);
    EXPECT_EQ(vr::larg(), 8);
    EXPECT_EQ(vr::haut(), 18);
    // The size read back is not always the one set: with the Symbol face, 2 reads as 3 and 5 reads
    // as 0. Code that saves and restores a size this way must allow for it.
    EXPECT_EQ(taillePoliceCourante(), 3);
    vr::SetFontTailleEtType(5, 8);
    EXPECT_EQ(taillePoliceCourante(), 0);

    vr::SetFontTailleEtType(0, 2);
    vr::SetFontTailleEtType(0, 8);  // keeps the weight it found
    EXPECT_EQ(policeCourante().faceName, "Symbol");
    EXPECT_EQ(policeCourante().height, 17);
    EXPECT_EQ(policeCourante().weight, plat::FW_BOLD);
}

TEST_F(Polices, StyleCodesReadBack) {
    for (int style = 0; style <= 7; ++style) {
        vr::SetFontTailleEtType(0, style);
        EXPECT_EQ(typePoliceCourant(), style);
    }
    vr::SetFontTailleEtType(0, 12);
    EXPECT_EQ(typePoliceCourant(), 0);
    // Style 8 changes the face and leaves the attributes of style 3 in place, so 3 is what reads
    // back.
    vr::SetFontTailleEtType(0, 3);
    vr::SetFontTailleEtType(0, 8);
    EXPECT_EQ(typePoliceCourant(), 3);  // the Symbol face is never reported
}

TEST_F(Polices, EmessGDrawsOneCharacterPerCellWithSymbolsHigher) {
    RecorderDc dc;
    // The "~" takes no cell and sends the next character to the Symbol face, two pixels higher.
    // With cells of 8 the three characters fall at x = 10, 18 and 26, and p at y = 20 - 2 = 18.
    vr::EmessG(dc, "a~pb", 10, 20);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].texte, "a");
    EXPECT_EQ(t[0].x, 10);
    EXPECT_EQ(t[0].y, 20);
    EXPECT_EQ(t[0].face, "Courier New");
    EXPECT_EQ(t[1].texte, "p");
    EXPECT_EQ(t[1].x, 18);
    EXPECT_EQ(t[1].y, 18);
    EXPECT_EQ(t[1].face, "Symbol");
    EXPECT_EQ(t[1].hauteur, 17);
    EXPECT_EQ(t[2].texte, "b");
    EXPECT_EQ(t[2].x, 26);
    EXPECT_EQ(t[2].face, "Courier New");
    EXPECT_EQ(dc.currentObject(plat::ObjectType::Font), plat::getStockObject(plat::SYSTEM_FONT));

    dc.clear();
    // 0.5 rounds to 0 and 1.5 to 2, and the raised "~" then lands at 2 - 2 = 0.
    vr::EmessG(dc, "a~", 0.5, 1.5);  // a final "~" is drawn itself; halves go to even
    const auto u = textes(dc);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].x, 0);
    EXPECT_EQ(u[0].y, 2);
    EXPECT_EQ(u[1].texte, "~");
    EXPECT_EQ(u[1].face, "Symbol");
    EXPECT_EQ(u[1].y, 0);

    dc.clear();
    vr::EmessG(dc, "", 0, 0);
    EXPECT_TRUE(dc.calls().empty());
}

// "$" and the character after it form a code that takes no cell. "$$" returns to the starting x
// one cell height lower, 50 + 15 = 65. An unknown code such as "$z" is swallowed without effect,
// so b still falls at 108, and a lone final "$" draws nothing.
TEST_F(Polices, StyledTextCodes) {
    struct Cas {
        const char* texte;
        std::vector<std::tuple<std::string, int, int, plat::Colorref>> attendu;  // text, x, y, colour
    } cas[] = {
        {"x$$y", {{"x", 100, 50, 1}, {"y", 100, 65, 1}}},
        {"a$rb", {{"a", 100, 50, 1}, {"b", 108, 50, 0xFF}}},
        {"a$zb", {{"a", 100, 50, 1}, {"b", 108, 50, 1}}},
        {"a$", {{"a", 100, 50, 1}}},
        {"~ab$kc", {{"a", 100, 48, 1}, {"b", 108, 50, 1}, {"c", 116, 50, 0xFF0000}}},
    };
    for (const Cas& c : cas) {
        RecorderDc dc;
        // Colour and style are passed by reference and changed by the codes, so they start afresh
        // for each text.
        std::int32_t couleur = 1, style = 0;
        ecritTexteStylePixels(dc, c.texte, couleur, 100, 50, style);
        const auto t = textes(dc);
        ASSERT_EQ(t.size(), c.attendu.size()) << c.texte;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const auto& [texte, x, y, coul] = c.attendu[i];
            EXPECT_EQ(t[i].texte, texte) << c.texte;
            EXPECT_EQ(t[i].x, x) << c.texte << " " << i;
            EXPECT_EQ(t[i].y, y) << c.texte << " " << i;
            EXPECT_EQ(t[i].couleur, coul) << c.texte << " " << i;
        }
    }
}

TEST_F(Polices, StyledTextHandsBackColourAndStyleAndRestoresTheDescription) {
    vr::SetFontTailleEtType(2, 1);
    RecorderDc dc;
    std::int32_t couleur = 0xFF, style = 0;
    ecritTexteStylePixels(dc, "a$gb$<c$Vd", couleur, 0, 0, style);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].texte, "b");
    EXPECT_EQ(dc.texts()[1].state.font.weight, plat::FW_BOLD);
    EXPECT_EQ(t[2].hauteur, 14);  // "$<": size 1, its cells of 7 from then on
    // a and b advance by the 8 of size 2, then c by the 7 of size 1, so d starts at 23.
    EXPECT_EQ(t[3].x, 8 + 8 + 7);
    EXPECT_EQ(t[3].couleur, 0x008000u);
    EXPECT_EQ(style, 2);
    EXPECT_EQ(couleur, 0x008000);
    EXPECT_EQ(vr::CouleurTexte(), 0x008000);
    EXPECT_EQ(taillePoliceCourante(), 2);  // the entry size and style come back, cells not
    EXPECT_EQ(typePoliceCourant(), 1);

    dc.clear();
    vr::SetFontTailleEtType(0, 0);
    std::int32_t c2 = 1, s2 = 0;
    ecritTexteStyleCellules(dc, "q", c2, 2, 3, s2);
    ASSERT_EQ(dc.texts().size(), 1u);
    EXPECT_EQ(dc.texts()[0].call.points[0].x, 16);
    EXPECT_EQ(dc.texts()[0].call.points[0].y, 45);
}

// The width is that of the longest line, in cells, and codes count for nothing. A "~" does count
// here, so "~a" measures 2 although EmessG draws such a pair in one cell. A final "$$" still opens
// a line, while an empty text has none.
TEST(MesureTexte, CellsLinesAndUnderlining) {
    struct Cas {
        const char* texte;
        int largeur, lignes;
        bool souligne;
    } cas[] = {{"", 0, 0, false},     {"~a$$bcd", 3, 2, false}, {"~a", 2, 1, false},
               {"ab$rcd", 4, 1, false}, {"$Sab", 2, 1, true},    {"a$Ib$Gc", 3, 1, true},
               {"abc$$", 3, 2, false},  {"ab$", 2, 1, false},     {"$$$$x", 1, 3, false}};
    for (const Cas& c : cas) {
        const MesureTexteStyle m = mesureTexteStyle(c.texte);
        EXPECT_EQ(m.largeur, c.largeur) << c.texte;
        EXPECT_EQ(m.lignes, c.lignes) << c.texte;
        EXPECT_EQ(m.souligne, c.souligne) << c.texte;
    }
}

TEST_F(Polices, StyledTextCentredInAFilledBox) {
    RecorderDc dc;
    // Set to the mode that is not the DC's default, so that the check after the call can tell a
    // restored mode from a reset one.
    dc.setBkMode(plat::TRANSPARENT);
    const plat::HBrush avant = dc.currentObject(plat::ObjectType::Brush);
    vr::EmessStylePave(dc, "ab$$c", 0xFF, 10, 20, 110, 80, 0x00FFFF, 0);
    ASSERT_FALSE(dc.calls().empty());
    const auto& fond = dc.calls()[0];
    EXPECT_EQ(fond.call.kind, DrawKind::Rectangle);
    EXPECT_EQ(fond.state.brush.color, 0x00FFFFu);
    EXPECT_EQ(fond.state.pen.style, plat::PS_NULL);
    auto t = textes(dc);
    ASSERT_EQ(t.size(), 3u);
    // The box is centred on (60, 50). The longest line is 2 cells, 16 pixels, so x = 60 - 8 = 52;
    // two lines take 30 pixels, so y = 50 - 15 = 35.
    EXPECT_EQ(t[0].x, 52);
    EXPECT_EQ(t[0].y, 35);
    EXPECT_EQ(t[2].y, 50);
    EXPECT_EQ(t[0].couleur, 0xFFu);
    EXPECT_EQ(dc.texts()[0].state.bkMode, plat::TRANSPARENT);
    EXPECT_EQ(dc.bkMode(), plat::TRANSPARENT);
    EXPECT_EQ(dc.currentObject(plat::ObjectType::Brush), avant);

    dc.clear();
    vr::EmessStylePave(dc, "$Sab$$c", 0xFF, 10, 20, 110, 80, 0x00FFFF, 0);
    t = textes(dc);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].x, 52);
    // Underlining in the text moves the block up by one pixel, from 35 to 34.
    EXPECT_EQ(t[0].y, 34);
}

TEST_F(Polices, RectangleSegmentAndDelimiters) {
    RecorderDc dc;
    vr::DessineRectangle(dc, 2, 0xFF, 1, 2, 30.5, 40);
    ASSERT_EQ(dc.calls().size(), 1u);
    const auto& r = dc.calls()[0];
    EXPECT_EQ(r.call.kind, DrawKind::Rectangle);
    EXPECT_EQ(r.call.points[1].x, 30);
    EXPECT_EQ(r.state.pen, (plat::LogPen{plat::PS_SOLID, 2, 0xFF}));
    EXPECT_EQ(r.state.brush.style, plat::BS_NULL);
    EXPECT_EQ(r.state.bkMode, plat::TRANSPARENT);
    // Background mode and pen are back after the call, while the brush found in the DC is the
    // stock hollow one.
    EXPECT_EQ(dc.bkMode(), plat::OPAQUE);
    EXPECT_EQ(dc.currentObject(plat::ObjectType::Pen), plat::getStockObject(plat::BLACK_PEN));
    EXPECT_EQ(dc.currentObject(plat::ObjectType::Brush), plat::getStockObject(plat::HOLLOW_BRUSH));

    dc.clear();
    vr::DessineSegment(dc, 3, 0x00FF00, 1, 2, 3, 4);
    ASSERT_EQ(dc.calls().size(), 1u);
    EXPECT_EQ(dc.calls()[0].call.points[0].x, 1);
    EXPECT_EQ(dc.calls()[0].call.points[1].y, 4);
    EXPECT_EQ(dc.calls()[0].state.pen.width, 3);

    dc.clear();
    dessineAccolade(dc, 0xFF, 2, 1, 3);  // u = 15 * 3 / 16 = 2.8125 from (16, 15)
    ASSERT_EQ(dc.calls().size(), 1u);
    const auto& p = dc.calls()[0].call.points;
    ASSERT_EQ(p.size(), 11u);
    // 16 + 2.8125 rounds to 19. The next point lies two units down, 15 + 5.625, rounded to 21, and
    // the last sixteen units down, 15 + 45 = 60, the bottom of the third line.
    EXPECT_EQ(p[0].x, 19);
    EXPECT_EQ(p[0].y, 15);
    EXPECT_EQ(p[1].x, 16);
    EXPECT_EQ(p[1].y, 21);
    EXPECT_EQ(p[10].y, 60);
    dc.clear();
    dessineCrochetOuvrant(dc, 1, 0, 0, 1);
    dessineCrochetFermant(dc, 1, 0, 0, 1);
    ASSERT_EQ(dc.calls().size(), 2u);
    EXPECT_EQ(dc.calls()[0].call.points[2].y, 15);
    EXPECT_EQ(dc.calls()[1].call.points[1].x, 1);
    EXPECT_THROW(dessineAccolade(dc, -1, 0, 0, 1), base::ErreurIntervalle);
}

// Covers negative colours, coordinates beyond 32 bits, a null text and a null DC. In the case
// where b would not fit, a cell of 8 takes 2147483640 to 2147483648, one past the largest 32-bit
// value, so positions must be checked before the first character is drawn.
TEST_F(Polices, EntryPointsDrawNothingOnRangeErrors) {
    RecorderDc dc;
    ::DessineSegment(&dc, 1, -1, 0, 0, 5, 5);
    ::DessineRectangle(&dc, 1, 0, 0, 0, 5e12, 5);
    ::EmessStylePave(&dc, nullptr, 0, 0, 0, 10, 10, 0, 0);
    const base::ChaineCourte ab = base::ChaineCourte::de("ab");
    ::EmessStylePave(&dc, &ab, 0, 0, 0, 10, 10, -5, 0);
    ::EmessStylePave(&dc, &ab, -2, 0, 0, 10, 10, 0, 0);
    ::EmessG(&dc, &ab, 3e9, 0);
    ::EmessG(&dc, &ab, 2147483640.0, 0);  // "a" would fit, "b" not: neither is drawn
    ::EmessG(nullptr, &ab, 0, 0);
    EXPECT_TRUE(dc.calls().empty());
    EXPECT_EQ(dc.currentObject(plat::ObjectType::Pen), plat::getStockObject(plat::BLACK_PEN));

    std::int32_t negative = -1, style = 0;
    // The vr form reports the same error by throwing, also before it draws anything.
    EXPECT_THROW(ecritTexteStylePixels(dc, "ab", negative, 0, 0, style), base::ErreurIntervalle);
    EXPECT_TRUE(dc.calls().empty());

    ::SetTexteCoul(&dc, -7);  // stored, then refused
    EXPECT_EQ(::CouleurTexte(), -7);
    EXPECT_EQ(dc.textColor(), 0u);
    ::SetTexteCoul(&dc, 0xFF);
    EXPECT_EQ(dc.textColor(), 0xFFu);

    ::SetFontTailleEtType(2, 8);
    EXPECT_EQ(::larg(), 8);
    EXPECT_EQ(::haut(), 18);
    ::SetFontTaille(0);
    EXPECT_EQ(::haut(), 15);
    ::EmessG(&dc, &ab, 1, 2);
    EXPECT_EQ(dc.texts().size(), 2u);
    // The return value is the permission now in force, not the previous one: the last call returns
    // true although false was set before it. That call also leaves the permission on for later
    // tests.
    EXPECT_FALSE(::setSaveDCautorise(false));
    EXPECT_FALSE(vr::saveDCautorise());
    EXPECT_TRUE(::setSaveDCautorise(true));
}

// Setting a (size, style) again while it is in force is skipped; any other writer of the
// description or the cells makes the next setting count again. Every pair, after every pair,
// gives what a setting from a forgotten state gives.
TEST_F(Polices, SettingThePairInForceAgainChangesNothing) {
    auto polices_etat = [] { return std::tuple(policeCourante(), int(vr::larg()), int(vr::haut())); };
    for (int t0 = 0; t0 <= 5; ++t0)
        for (int s0 = 0; s0 <= 8; ++s0)
            for (int t = 0; t <= 5; ++t)
                for (int s = 0; s <= 8; s += 4) {
                    // The starting pair matters because style 8 keeps the weight it finds, so the
                    // same setting can end differently after another one.
                    vr::SetFontTailleEtType(t0, s0);
                    vr::SetFontTailleEtType(t, s);
                    vr::SetFontTailleEtType(t, s);
                    const auto memorise = polices_etat();
                    // Writing back the same description alters nothing visible, but it forces the
                    // next call to do its work in full, which gives the reference to compare with.
                    remetPolice(policeCourante());  // forgets the pair in force
                    vr::SetFontTailleEtType(t, s);
                    EXPECT_EQ(memorise, polices_etat()) << t0 << ' ' << s0 << ' ' << t << ' ' << s;
                }

    struct Cas {
        const char* quoi;
        void (*ecrit)();
    } cas[] = {{"size", [] { vr::SetFontTaille(4); }},
               {"description", [] {
                    plat::LogFont p = policeCourante();
                    p.height = 55;
                    p.weight = plat::FW_BOLD;
                    remetPolice(p);
                }},
               {"default", [] {
                    vr::SetFontTaille(4);
                    remetPoliceParDefaut();
                }}};
    // Each writer acts while (0, 0) is in force. If it did not cancel that pair, the second (0, 0)
    // would be skipped and leave, for example, the 26 by 45 cells of size 4.
    for (const Cas& c : cas) {
        vr::SetFontTailleEtType(0, 0);
        c.ecrit();
        vr::SetFontTailleEtType(0, 0);
        EXPECT_EQ(policeCourante().faceName, "Courier New") << c.quoi;
        EXPECT_EQ(policeCourante().height, 16) << c.quoi;
        EXPECT_EQ(policeCourante().weight, plat::FW_NORMAL) << c.quoi;
        EXPECT_EQ(vr::larg(), 8) << c.quoi;
        EXPECT_EQ(vr::haut(), 15) << c.quoi;
    }
    // Loading starts again from the default description, whatever was in force.
    vr::SetFontTailleEtType(4, 2);
    // Must also forget the pair in force, or the identical setting that follows would be skipped
    // and the default face would stay instead of bold Arial.
    initialisePolices();
    vr::SetFontTailleEtType(4, 2);
    EXPECT_EQ(policeCourante().faceName, "Arial");
    EXPECT_EQ(policeCourante().weight, plat::FW_BOLD);
}
