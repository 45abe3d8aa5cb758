// Measuring and painting for the mathematical-text control, read from the recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plane/mathtext/dessinlignes.h"
#include "dessin.h"
#include "plane/mathtext/ecrivaincontrole.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/widgetwindow.h"

using namespace vr;
using plat::DrawKind;
using plat::RecorderDc;

namespace {

class EcrivainControle : public vrtest::DessinMath {
protected:
    // The window only gives its size; it needs no widget.
    plat::Hwnd fenetre(int largeur, int hauteur) {
        plat::moveWindow(fenetre_.handle(), 0, 0, largeur, hauteur);
        return fenetre_.handle();
    }
    plat::WidgetWindow fenetre_;
};

struct Texte {
    std::string t;
    int x, y;
    std::int32_t poids;
    bool italique;
};

std::vector<Texte> textes(const RecorderDc& dc) {
    std::vector<Texte> r;
    for (const auto& e : dc.texts())
        if (e.call.text != " ")
            r.push_back({e.call.text, e.call.points[0].x, e.call.points[0].y, e.state.font.weight,
                         e.state.font.italic != 0});
    return r;
}

const Texte* trouve(const std::vector<Texte>& t, std::string_view quoi) {
    for (const Texte& x : t)
        if (x.t == quoi) return &x;
    return nullptr;
}

std::vector<std::vector<plat::Point>> traits(const RecorderDc& dc) {
    std::vector<std::vector<plat::Point>> r;
    for (const auto& e : dc.calls())
        if (e.call.kind == DrawKind::Polyline || e.call.kind == DrawKind::Line) r.push_back(e.call.points);
    return r;
}

// Columns are separated by 135, the entries of a column by 134.
const std::string col = "\x87", ent = "\x86";

}  // namespace

TEST_F(EcrivainControle, OneLineTextsMeasureTwiceTheirLargerHalf) {
    struct Cas {
        const char* texte;
        std::int32_t hauteur, largeur, dessus, dessous;
    } cas[] = {
        {"ab", 30, 20, 0, 15},
        // The fraction rises 9 above the reference line and goes 25 below: twice 25.
        {"\\x/2\\", 50, 20, -9, 25},
        // A leading brace without a carriage return is a character of the line.
        {"{ab", 30, 30, 0, 15},
        // So are a bracket and a bar, except for the width, which looks at the first character.
        {"[ab]", 30, 20, 0, 15},
        {"", 0, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        // Every size argument gives the same measure, made with cells of 10 by 15.
        for (std::uint8_t taille : {0, 1, 2, 4, 7}) {
            EXPECT_EQ(HauteurExpression(c.texte, taille), c.hauteur) << c.texte;
            EXPECT_EQ(AudessusExpression(c.texte, taille), c.dessus) << c.texte;
            EXPECT_EQ(AudessousExpression(c.texte, taille), c.dessous) << c.texte;
        }
        EXPECT_EQ(LargeurExpression(c.texte, 4), c.largeur) << c.texte;
    }
    EXPECT_EQ(HauteurExpression(nullptr, 0), 0);
    vr::SetFontTaille(4);
    LargeurExpression("ab", 1);
    EXPECT_EQ(vr::larg(), 10);
    EXPECT_EQ(vr::haut(), 15);
}

TEST_F(EcrivainControle, TextsOfSeveralLinesAndTheBrace) {
    EXPECT_EQ(HauteurExpression("a\rbc", 0), 30);
    EXPECT_EQ(AudessousExpression("a\rbc", 0), 30);
    EXPECT_EQ(HauteurExpression("\\x/2\\\rb", 0), 49);  // bottom - top, not twice a half
    // The brace takes one cell more than the text after it.
    EXPECT_EQ(LargeurExpression("{a\rbc", 0), LargeurExpression("a\rbc", 0) + 10);
    EXPECT_EQ(HauteurExpression("{a\rbc", 0), 30);

    // The caller's text is read, never changed; 182 and line feeds count as they do in place.
    char texte[] = "a\xB6" "bc\n";
    const std::string avant = texte;
    EXPECT_EQ(HauteurExpression(texte, 0), HauteurExpression("a\rbc", 0));
    EXPECT_EQ(LargeurExpression(texte, 0), 20);
    EXPECT_EQ(texte, avant);
}

TEST_F(EcrivainControle, MatrixLayoutFromItsEntries) {
    vr::SetFontTaille(5);
    // Three columns of 3, 3 and 2 entries: 2 rows, the third entries of the first two ignored.
    const MatriceTexte m = analyseMatrice("[a" + ent + "b" + ent + "c" + col + "dd" + ent + "\\x/2\\" + ent + "f" + col +
                                          "g" + ent + "h]^2");
    ASSERT_TRUE(m.valide);
    EXPECT_EQ(m.colonnes, 3);
    EXPECT_EQ(m.lignes, 2);
    EXPECT_EQ(m.suffixe, "2");
    EXPECT_EQ(m.largeurs[0], 10);
    EXPECT_EQ(m.largeurs[1], 20);
    EXPECT_EQ(m.hauteurs[0], 15);
    EXPECT_EQ(m.hauteurs[1], 34);  // the fraction, -9 to 25
    EXPECT_EQ(m.sommets[1], -9);
    EXPECT_EQ(m.largeur, 10 + 20 + 10 + 10);  // the suffix's width is added
    EXPECT_EQ(m.hauteur, 15 + 34);

    // A missing entry is empty; the last bar closes a determinant, what follows is its suffix.
    const MatriceTexte d = analyseMatrice("|a" + col + "b" + ent + "c|x|y");
    ASSERT_TRUE(d.valide);
    EXPECT_EQ(d.lignes, 2);
    EXPECT_EQ(d.entrees[0][1], "");
    EXPECT_EQ(d.entrees[1][0], "b");
    EXPECT_EQ(d.suffixe, "y");
    EXPECT_EQ(analyseMatrice("[a" + ent + "b").suffixe, "");  // unclosed: all body

    std::string onze = "[";
    for (int j = 0; j < 11; ++j) onze += (j ? col : "") + "a";
    EXPECT_FALSE(analyseMatrice(onze + "]").valide);
    std::string longue = "[a";
    for (int i = 0; i < 10; ++i) longue += ent + "a";
    EXPECT_FALSE(analyseMatrice(longue + "]").valide);
    EXPECT_EQ(LargeurExpression((onze + "]").c_str(), 0), 0);
    EXPECT_EQ(HauteurExpression((onze + "\r]").c_str(), 0), 0);

    // Measured through the entry points: a matrix holding a carriage return stands centred.
    const std::string texte = "[a" + ent + "\\x/2\\" + col + "b" + ent + "c\r]";
    EXPECT_EQ(LargeurExpression(texte.c_str(), 0), 20 + 10);
    EXPECT_EQ(HauteurExpression(texte.c_str(), 0), 49);
    EXPECT_EQ(AudessousExpression(texte.c_str(), 0), 24);  // 24.5, halves to even
    EXPECT_EQ(AudessusExpression(texte.c_str(), 0), -24);
}

TEST_F(EcrivainControle, MatrixPaintedRowsFillingTheWindowBetweenBrackets) {
    const std::string texte = "[a" + ent + "b" + ent + "c" + col + "d" + ent + "e" + ent + "f" + col + "g" + ent + "h]^2";
    RecorderDc dc;
    // Size value 2: cells 8 by 15; the rows, 15 each, fill 60 pixels: scale 2.
    PeindreFenQuillmark(fenetre(100, 60), &dc, texte.c_str(), 0, 2);
    const auto t = textes(dc);
    for (const char* c : {"a", "b", "d", "e", "g", "h", "2"}) ASSERT_NE(trouve(t, c), nullptr) << c;
    EXPECT_EQ(trouve(t, "c"), nullptr);
    EXPECT_EQ(trouve(t, "f"), nullptr);
    EXPECT_EQ(trouve(t, "a")->x, 0);
    EXPECT_EQ(trouve(t, "b")->y, trouve(t, "a")->y + 30);
    EXPECT_EQ(trouve(t, "d")->x, 8);
    EXPECT_EQ(trouve(t, "g")->x, 16);
    EXPECT_EQ(trouve(t, "2")->x, 24);  // the exponent after the columns, at the top
    EXPECT_EQ(trouve(t, "2")->y, trouve(t, "a")->y);
    // Formulas of the entries are bold whatever the flags say.
    RecorderDc gras;
    PeindreFenQuillmark(fenetre(100, 60), &gras, "[\\y\\]", 0, 2 + 24);
    const auto g = textes(gras);
    ASSERT_NE(trouve(g, "y"), nullptr);
    EXPECT_EQ(trouve(g, "y")->poids, plat::FW_BOLD);

    // The closing bracket moves left by the exponent's width: it ends 8 pixels further left.
    RecorderDc sans;
    PeindreFenQuillmark(fenetre(100, 60), &sans, ("[a" + ent + "b]").c_str(), 0, 2);
    int droiteAvec = 0, droiteSans = 0;
    for (const auto& p : traits(dc))
        for (const auto& q : p) droiteAvec = std::max(droiteAvec, q.x);
    for (const auto& p : traits(sans))
        for (const auto& q : p) droiteSans = std::max(droiteSans, q.x);
    EXPECT_EQ(droiteSans - droiteAvec, 8);
    EXPECT_LT(droiteSans, 100);

    // Eleven columns paint nothing.
    std::string onze = "[";
    for (int j = 0; j < 11; ++j) onze += (j ? col : "") + "a";
    RecorderDc rien;
    PeindreFenQuillmark(fenetre(100, 60), &rien, (onze + "]").c_str(), 0, 2);
    EXPECT_TRUE(rien.calls().empty());
}

TEST_F(EcrivainControle, DeterminantBarsAreOnePixelLinesTheWholeHeight) {
    RecorderDc dc;
    PeindreFenQuillmark(fenetre(100, 60), &dc, ("|a" + ent + "b|").c_str(), 0, 2);
    const auto l = traits(dc);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], (std::vector<plat::Point>{{2, 0}, {2, 59}}));    // 8 / 4
    EXPECT_EQ(l[1], (std::vector<plat::Point>{{98, 0}, {98, 59}}));  // 100 - 8 / 4
}

TEST_F(EcrivainControle, OneLineCentredAndTheDocumentVariantHangingFromTheTop) {
    RecorderDc dc;
    // Size value 2 (15 by 8): line 105 / 30 - 0.5 = 3, whatever the formula's extent.
    PeindreFenQuillmark(fenetre(200, 105), &dc, "ab \\x/2\\", 0, 2);
    auto t = textes(dc);
    ASSERT_NE(trouve(t, "a"), nullptr);
    EXPECT_EQ(trouve(t, "a")->y, 45);
    EXPECT_EQ(trouve(t, "x")->poids, plat::FW_BOLD);  // formula style 0 of the flags: bold
    EXPECT_EQ(trouve(t, "a")->poids, plat::FW_NORMAL);

    // In a document: from the top, the reference line 1.2 times the extent above it down.
    RecorderDc page;
    PeindreFenQuillmarkDansWord(fenetre(200, 105), &page, "ab \\x/2\\", 0, 2);
    t = textes(page);
    EXPECT_EQ(trouve(t, "a")->y, 11);  // 1.2 x 9 = 10.8
    RecorderDc petite;
    PeindreFenQuillmarkDansWord(fenetre(200, 105), &petite, "ab \\x/2\\", 0, 1);  // size value 1: 0.9
    EXPECT_EQ(trouve(textes(petite), "a")->y, std::lround(0.9 * 6));

    // Formula styles from the flags' upper bits: 1 italic, 2 bold italic, 3 normal.
    struct Cas {
        std::uint8_t drapeaux;
        std::int32_t poids;
        bool italique;
    } cas[] = {{2 + 8, plat::FW_NORMAL, true}, {2 + 16, plat::FW_BOLD, true}, {2 + 24, plat::FW_NORMAL, false}};
    for (const Cas& c : cas) {
        RecorderDc s;
        PeindreFenQuillmark(fenetre(200, 105), &s, "\\x\\", 0, c.drapeaux);
        const auto ts = textes(s);
        const Texte* x = trouve(ts, "x");
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->poids, c.poids) << int(c.drapeaux);
        EXPECT_EQ(x->italique, c.italique) << int(c.drapeaux);
    }
}

TEST_F(EcrivainControle, SeveralLinesCentredAsABlockAndTheBraceOverThem) {
    RecorderDc dc;
    // Two lines of 15 in 90 pixels: the block starts 30 down.
    PeindreFenQuillmark(fenetre(200, 90), &dc, "ab\rcd", 0, 2);
    auto t = textes(dc);
    EXPECT_EQ(trouve(t, "a")->y, 30);
    EXPECT_EQ(trouve(t, "c")->y, 45);
    // Flags exactly 1 (size value 1, lines of 10): 0.35 line higher than with another style.
    RecorderDc remonte, italique;
    PeindreFenQuillmark(fenetre(200, 90), &remonte, "ab\rcd", 0, 1);
    PeindreFenQuillmark(fenetre(200, 90), &italique, "ab\rcd", 0, 1 + 8);
    const int ecart = trouve(textes(italique), "a")->y - trouve(textes(remonte), "a")->y;
    EXPECT_TRUE(ecart == 3 || ecart == 4) << ecart;
    EXPECT_EQ(trouve(textes(italique), "a")->y, 35);  // (90 - 20) / 2

    RecorderDc accolade;
    PeindreFenQuillmark(fenetre(200, 90), &accolade, "{ab\rcd", 0, 2);
    t = textes(accolade);
    EXPECT_EQ(trouve(t, "a")->x, 8);  // one cell after the brace
    EXPECT_EQ(trouve(t, "a")->y, 30);
    ASSERT_FALSE(traits(accolade).empty());
    int haut = 1000, bas = 0;
    for (const auto& p : traits(accolade))
        for (const auto& q : p) haut = std::min(haut, q.y), bas = std::max(bas, q.y);
    EXPECT_GE(haut, 29);
    EXPECT_LE(bas, 61);

    // Nothing for an empty text, a null DC or a handle that is not a window.
    RecorderDc vide;
    PeindreFenQuillmark(fenetre(200, 90), &vide, "", 0, 2);
    PeindreFenQuillmark(12345, &vide, "ab", 0, 2);
    PeindreFenQuillmark(fenetre(200, 90), nullptr, "ab", 0, 2);
    EXPECT_TRUE(vide.calls().empty());
}
