// Drawing of expressions and of math-text lines: the edge cases, read from the recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/chainefixe.h"
#include "base/etat.h"
#include "base/textesbase.h"
#include "base/gardes.h"
#include "dessin.h"
#include "plane/mathtext/dessinexpression.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/memory.h"
#include "testing/substituts.h"

using namespace vr;
using plat::DrawKind;
using plat::RecorderDc;

namespace plat {
std::ostream& operator<<(std::ostream& o, const Point& p) { return o << "(" << p.x << ", " << p.y << ")"; }
}  // namespace plat

namespace {

base::ChaineCourte courte(std::string_view t) {
    base::ChaineCourte c{};
    c.affecte(t);
    return c;
}

using DessinCas = vrtest::DessinMath;
using Texte = vrtest::TexteEcrit;
using vrtest::Trace;
using vrtest::traces;

std::vector<Texte> textes(const RecorderDc& dc) { return vrtest::textes(dc, false); }

const Texte* trouve(const std::vector<Texte>& t, std::string_view quoi, int rang = 0) {
    for (const Texte& x : t)
        if (x.texte == quoi && rang-- == 0) return &x;
    return nullptr;
}

std::string resume(const std::vector<Texte>& t) {
    std::string r;
    for (const Texte& x : t) r += x.texte + "@" + std::to_string(x.x) + "," + std::to_string(x.y) + " ";
    return r;
}

// One line drawn with one colour and style, at size 0 from the cell (0, 0).
void ligne(RecorderDc& dc, std::string_view texte, std::int32_t couleur = 1, std::int32_t style = 0) {
    KRexpformTailleTypCol(dc, texte, 0, 0, 0, style, couleur);
}

}  // namespace

TEST_F(DessinCas, FractionBetweenTwoWordsOnOneLine) {
    RecorderDc dc;
    ligne(dc, "a \\x/2\\ b");
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 4u) << resume(t);
    // a, then x over 2 centred in the two cells from column 2, then b after a space.
    EXPECT_EQ(t[0].texte, "a");
    EXPECT_EQ(t[0].x, 0);
    EXPECT_EQ(t[1].texte, "x");
    EXPECT_EQ(t[1].x, 20);
    EXPECT_EQ(t[1].y, -9);
    EXPECT_EQ(t[2].texte, "2");
    EXPECT_EQ(t[2].x, 20);
    EXPECT_EQ(t[2].y, 10);
    EXPECT_EQ(t[3].texte, "b");
    EXPECT_EQ(t[3].x, 40);
    EXPECT_EQ(t[3].y, 0);
    // The bar between them, from half a cell in to half a cell before the end.
    const auto p = traces(dc);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].points, (std::vector<plat::Point>{{20, 9}, {28, 9}}));

    // The current point ends after b (the one-line entry gives the DC back as it was).
    RecorderDc seul;
    std::int32_t typeExpression = 0, couleur = 1;
    dessineLigneMath(seul, "a \\x/2\\ b", 0, 0, 0, typeExpression, couleur);
    EXPECT_EQ(seul.currentPosition(), (plat::Point{48, 0}));
    plat::deleteObject(seul.selectObject(plat::getStockObject(plat::SYSTEM_FONT)));
}

TEST_F(DessinCas, UnclosedBackslashLeavesTextAndLineEndingWithAnExpressionEndsAfterIt) {
    vr::setSaveDCautorise(false);  // so that the current point is left where the line ends
    RecorderDc dc;
    ligne(dc, "a \\b");
    auto t = textes(dc);
    ASSERT_EQ(t.size(), 2u) << resume(t);
    EXPECT_EQ(t[1].texte, "b");
    EXPECT_EQ(t[1].x, 16);
    EXPECT_EQ(dc.currentPosition(), (plat::Point{24, 0}));

    dc.clear();
    ligne(dc, "a \\xy\\");
    t = textes(dc);
    ASSERT_EQ(t.size(), 3u) << resume(t);
    EXPECT_EQ(trouve(t, "y")->x, 25);  // x y: a product, 0.1 cell apart
    EXPECT_EQ(dc.currentPosition(), (plat::Point{33, 0}));
}

TEST_F(DessinCas, ExpressionThatDoesNotAnalyseIsWrittenUpToItsDeclarations) {
    RecorderDc dc;
    ligne(dc, "\\(x+;f:x\\ z");
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 4u) << resume(t);
    EXPECT_EQ(t[0].texte, "(");
    EXPECT_EQ(t[1].texte, "x");
    EXPECT_EQ(t[2].texte, "+");
    EXPECT_EQ(t[3].texte, "z");
    EXPECT_EQ(t[3].x, 32);  // three cells written, then the space
    EXPECT_TRUE(traces(dc).empty());
}

TEST_F(DessinCas, RadicalSignReachesOverItsArgument) {
    RecorderDc dc;
    ligne(dc, "\\sqrt(x)\\");
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 1u) << resume(t);
    const auto p = traces(dc);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].points.size(), 4u);
    const auto& s = p[0].points;
    // Down to the bottom of the box, up again, then over the argument to its right edge.
    EXPECT_LT(s[0].y, s[1].y);
    EXPECT_EQ(s[2].y, s[0].y);
    EXPECT_EQ(s[3].y, s[0].y);
    EXPECT_LE(s[2].x, t[0].x);
    EXPECT_GE(s[3].x, t[0].x + 7);
    EXPECT_LE(s[0].y, t[0].y);  // over the letter
}

TEST_F(DessinCas, ParenthesesWhereTheLayoutPutsThem) {
    RecorderDc dc;
    ligne(dc, "\\(a+b)*c\\");
    auto t = textes(dc);
    ASSERT_EQ(t.size(), 6u) << resume(t);
    // Width 6.3: "(" in the first cell, ")" in the last cell of the parenthesised sum.
    EXPECT_EQ(t[0].texte, "(");
    EXPECT_EQ(t[0].x, 0);
    EXPECT_EQ(trouve(t, "a")->x, 8);
    EXPECT_EQ(trouve(t, "+")->x, arrondiPixel(2.1 * 8));
    EXPECT_EQ(trouve(t, "b")->x, arrondiPixel(3.2 * 8));
    EXPECT_EQ(trouve(t, ")")->x, arrondiPixel(4.2 * 8));
    EXPECT_EQ(trouve(t, "c")->x, arrondiPixel(5.3 * 8));
    EXPECT_TRUE(traces(dc).empty());

    // A box taller than 1.2 lines gets drawn parentheses as tall as the box.
    dc.clear();
    ligne(dc, "\\(x/2+1)*c\\");
    t = textes(dc);
    EXPECT_EQ(trouve(t, "("), nullptr) << resume(t);
    const auto p = traces(dc);
    ASSERT_EQ(p.size(), 3u);  // the bar and two parentheses
    const auto hauteur = [](const Trace& x) { return x.points.back().y - x.points.front().y; };
    EXPECT_EQ(p[0].points.size(), 6u);
    EXPECT_EQ(p[2].points.size(), 6u);
    EXPECT_GT(hauteur(p[0]), 30);
    EXPECT_EQ(hauteur(p[0]), hauteur(p[2]));
    EXPECT_GT(p[2].points[0].x, p[0].points[0].x);
}

TEST_F(DessinCas, NamesWithIndexesPrimesAndGreekLetters) {
    struct Cas {
        const char* expression;
        std::vector<std::pair<const char*, plat::Point>> textes;
    } cas[] = {
        {"x1;s:x1", {{"x", {0, 0}}, {"1", {8, 8}}}},   // half a line (15 / 2) lower, rounded to even
        {"~a1;s:~a1", {{"a", {0, -2}}, {"1", {8, 8}}}},  // alpha two pixels higher, in the Symbol face
        {"pi", {{"p", {0, -2}}}},
        {"PI", {{"p", {0, -2}}}},
    };
    for (const Cas& c : cas) {
        RecorderDc dc;
        ligne(dc, std::string("\\") + c.expression + "\\");
        const auto t = textes(dc);
        ASSERT_EQ(t.size(), c.textes.size()) << c.expression << ": " << resume(t);
        for (std::size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].texte, c.textes[i].first) << c.expression;
            EXPECT_EQ((plat::Point{t[i].x, t[i].y}), c.textes[i].second) << c.expression << " " << t[i].texte;
        }
    }
    // A Greek letter is drawn in the Symbol face.
    RecorderDc dc;
    ligne(dc, "\\~a1;s:~a1\\");
    EXPECT_EQ(textes(dc)[0].face, "Symbol");
}

TEST_F(DessinCas, UserFunctionWithPrimeAndIndexThenItsArguments) {
    RecorderDc dc;
    ligne(dc, "\\f'1(x,y);f:f'1;s:x,y\\");
    const auto t = textes(dc);
    // f in the first cell, the prime and the index in the second, the 1 half a line lower.
    ASSERT_GE(t.size(), 3u) << resume(t);
    EXPECT_EQ(t[0].texte, "f");
    EXPECT_EQ(t[1].texte, "'");
    EXPECT_EQ(t[1].x, 8);
    EXPECT_EQ(t[1].y, 0);
    EXPECT_EQ(t[2].texte, "1");
    EXPECT_EQ(t[2].x, 8);
    EXPECT_EQ(t[2].y, 8);
    // The index makes the node 1.5 lines high: parentheses drawn as tall as the node, the
    // opening one in the cell after the name's two cells, the closing one in the last cell.
    EXPECT_EQ(trouve(t, "x")->x, 24);
    EXPECT_EQ(trouve(t, ",")->x, 32);
    EXPECT_EQ(trouve(t, "y")->x, 40);
    EXPECT_EQ(trouve(t, "("), nullptr);
    const auto p = traces(dc);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].points.front(), (plat::Point{arrondiPixel(16 + 0.8 * 8), 0}));
    EXPECT_EQ(p[0].points.back(), (plat::Point{arrondiPixel(16 + 0.8 * 8), arrondiPixel(1.5 * 15)}));
    EXPECT_EQ(p[1].points.front(), (plat::Point{arrondiPixel(48 + 0.2 * 8), 0}));
}

TEST_F(DessinCas, DistanceAndNamedVector) {
    RecorderDc dc;
    ligne(dc, "\\dist(A,B)\\");
    auto t = textes(dc);
    ASSERT_EQ(t.size(), 2u) << resume(t);
    EXPECT_EQ(t[0].texte, "A");
    EXPECT_EQ(t[0].x, 0);
    EXPECT_EQ(t[1].texte, "B");
    EXPECT_EQ(t[1].x, 8);

    dc.clear();
    ligne(dc, "\\vec(A,B)\\");
    t = textes(dc);
    ASSERT_EQ(t.size(), 2u) << resume(t);
    EXPECT_EQ(t[1].x, 8);
    const auto p = traces(dc);
    ASSERT_EQ(p.size(), 3u);  // the shaft and the two strokes of the head
    EXPECT_EQ(p[0].points, (std::vector<plat::Point>{{0, 0}, {16, 0}}));
    EXPECT_EQ(p[1].points.back(), (plat::Point{16, 0}));
}

TEST_F(DessinCas, OmittedArgumentsLeaveTheirPlacesEmpty) {
    RecorderDc dc;
    ligne(dc, "\\integrale(,,,)\\");
    EXPECT_TRUE(textes(dc).empty()) << resume(textes(dc));
    const auto p = traces(dc);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].points.size(), 8u);  // the integral sign alone

    // A summation without an upper bound puts its sign at the top of the box.
    dc.clear();
    ligne(dc, "\\sigma(i=1,,i)\\");
    const auto s = traces(dc);
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(s[0].points.size(), 7u);
    double dessus = 0, dessous = 0;
    {
        std::int32_t haut0 = 0, bas0 = 0, largeur = 0;
        std::uint8_t drapeau = 0;
        const auto texte = courte("\\sigma(i=1,,i)\\");
        EncombrementExpG(&texte, &haut0, &bas0, &drapeau, &largeur);
        dessus = haut0;
        dessous = bas0;
    }
    EXPECT_NEAR(s[0].points[1].y, dessus, 1);
    EXPECT_LT(s[0].points[4].y, dessous);
}

TEST_F(DessinCas, BarsArrowsHatsAndArcsOverTheirArgument) {
    struct Cas {
        const char* expression;
        std::size_t polylignes, arcs;
    } cas[] = {
        {"abs(x)", 2, 0},   {"norm(x)", 4, 0},   {"bar(x)", 1, 0},   {"fleche(x)", 3, 0},
        {"hat(x)", 2, 0},   {"arc(x)", 0, 1},    {"arcor(x)", 2, 1}, {"angle(A,B)", 2, 0},
        {"root(3,x)", 1, 0},
    };
    for (const Cas& c : cas) {
        RecorderDc dc;
        ligne(dc, std::string("\\") + c.expression + "\\");
        std::size_t arcs = 0;
        for (const auto& e : dc.calls()) arcs += e.call.kind == DrawKind::Arc;
        EXPECT_EQ(traces(dc).size(), c.polylignes) << c.expression;
        EXPECT_EQ(arcs, c.arcs) << c.expression;
    }
    // The arc of arc(AB) spans the product A B (2.1 cells), half a line above and below the base
    // 3 pixels under the top of the letters, from its right end over the top to its left end.
    RecorderDc dc;
    ligne(dc, "\\arc(AB)\\");
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 2u) << resume(t);
    EXPECT_EQ(t[0].y, 0);
    for (const auto& e : dc.calls()) {
        if (e.call.kind != DrawKind::Arc) continue;
        const auto& p = e.call.points;
        EXPECT_EQ(p[0], (plat::Point{0, arrondiPixel(3 - 7.5)}));
        EXPECT_EQ(p[1], (plat::Point{17, arrondiPixel(3 + 7.5)}));
        EXPECT_EQ(p[2], (plat::Point{17, 0}));
        EXPECT_EQ(p[3], (plat::Point{0, 0}));
    }
}

TEST_F(DessinCas, DerivativePrimeAtTheTopOfItsOperand) {
    RecorderDc dc;
    ligne(dc, "\\(x/2)'\\");
    const auto t = textes(dc);
    const Texte* prime = trouve(t, "'");
    ASSERT_NE(prime, nullptr) << resume(t);
    // The fraction is put between parentheses: the prime goes after the four cells, at the top
    // of the box (-0.65 line).
    EXPECT_EQ(prime->y, -10);
    EXPECT_EQ(prime->x, 32);
}

TEST_F(DessinCas, ArrangementLetterDrawnWhenTall) {
    RecorderDc dc;
    ligne(dc, "\\anp(5,2)\\");
    auto t = textes(dc);
    EXPECT_NE(trouve(t, "A"), nullptr) << resume(t);
    dc.clear();
    ligne(dc, "\\cnp(n/2,k)\\");
    t = textes(dc);
    EXPECT_EQ(trouve(t, "C"), nullptr) << resume(t);
    EXPECT_EQ(traces(dc).size(), 2u);  // the bar of n/2 and the large C
}

TEST_F(DessinCas, StyleCodeOfATextPartBecomesTheExpressionStyle) {
    RecorderDc dc;
    ligne(dc, "$gx \\y\\ $m z \\w\\");
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 4u) << resume(t);
    EXPECT_EQ(t[0].poids, plat::FW_BOLD);
    EXPECT_EQ(t[1].texte, "y");
    EXPECT_EQ(t[1].poids, plat::FW_BOLD);
    EXPECT_EQ(t[2].poids, plat::FW_NORMAL);
    EXPECT_EQ(t[3].texte, "w");
    EXPECT_EQ(t[3].poids, plat::FW_NORMAL);
}

TEST_F(DessinCas, ColoursAndStylesComeBackAsThoseInForceAtTheEnd) {
    RecorderDc dc;
    std::int32_t colExp = 12345, colTxt = 0xFF0000, typExp = 0, typTxt = 0;
    ExpFormColExpColTxtTypExpTypTxtTaille(dc, "a \\x+1\\ $r$gb", colExp, 0, 0, colTxt, typExp, typTxt, 0);
    EXPECT_EQ(colTxt, 0x0000FF);
    EXPECT_EQ(colExp, 0x0000FF);
    EXPECT_EQ(typTxt, 2);
    EXPECT_EQ(typExp, 2);
    // The expression was drawn in the colour in force where it stood.
    const auto t = textes(dc);
    EXPECT_EQ(trouve(t, "x")->couleur, 0xFF0000u);
    EXPECT_EQ(trouve(t, "b")->couleur, 0x0000FFu);
    EXPECT_EQ(dc.saveDepth(), 0);
    EXPECT_EQ(dc.currentObject(plat::ObjectType::Font), plat::getStockObject(plat::SYSTEM_FONT));

    // The pen of an expression takes the text colour too.
    dc.clear();
    ligne(dc, "\\x/2\\", 0x00FF00);
    ASSERT_EQ(traces(dc).size(), 1u);
    EXPECT_EQ(traces(dc)[0].couleur, 0x00FF00u);

    // One colour and one style by value: the caller's stay as they were.
    std::int32_t couleur = 0x00FF00, style = 1;
    KRexpformTailleTypCol(dc, "$r$g\\x\\", 0, 0, 0, style, couleur);
    EXPECT_EQ(couleur, 0x00FF00);
    EXPECT_EQ(style, 1);
}

TEST_F(DessinCas, LinesOfATextUnderOneAnother) {
    const auto lignesDe = [](const char* texte) {
        RecorderDc dc;
        expformTexte(dc, texte, 0, 0);
        std::vector<int> y;
        for (const Texte& t : textes(dc)) y.push_back(t.y);
        return y;
    };
    EXPECT_EQ(lignesDe("a\r\n\r\nb"), (std::vector<int>{0, 30}));
    EXPECT_EQ(lignesDe("a\nb"), (std::vector<int>{0, 15}));
    EXPECT_EQ(lignesDe("a\xB6" "b"), (std::vector<int>{0, 15}));
    // A line that rises above itself is pushed down by its top.
    EXPECT_EQ(lignesDe("a\r\n\\x/2\\"), (std::vector<int>{0, 15 + 9 - 9, 15 + 9 + 10}));

    // The same within one line of the one-line entry: carriage returns stack the pieces.
    RecorderDc dc;
    ligne(dc, "a\rb\r\rc");
    std::vector<int> y;
    for (const Texte& t : textes(dc)) y.push_back(t.y);
    EXPECT_EQ(y, (std::vector<int>{0, 15, 45}));
}

TEST_F(DessinCas, LeadingBraceSpansAllLines) {
    RecorderDc dc;
    expformTexte(dc, "{a\r\nb\r\nc", 0, 0);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 3u);
    for (const Texte& x : t) EXPECT_EQ(x.x, 8);
    const auto p = traces(dc);
    ASSERT_EQ(p.size(), 1u);
    const auto [minX, maxX] = std::minmax_element(p[0].points.begin(), p[0].points.end(),
                                                  [](auto a, auto b) { return a.x < b.x; });
    EXPECT_GE(minX->x, 0);
    EXPECT_LT(maxX->x, 8);
    EXPECT_EQ(p[0].points.front().y, 0);
    EXPECT_EQ(p[0].points.back().y, 45);
    EXPECT_EQ(dc.saveDepth(), 0);

    // Empty lines at the end are lines of the text too: the brace spans them, as the measure.
    dc.clear();
    expformTexte(dc, "{a\r\n\r\n", 0, 0);
    std::int32_t dessus = 0, dessous = 0, largeur = 0;
    EncomBrementTexteG("a\r\n\r\n", &dessus, &dessous, &largeur);
    ASSERT_EQ(traces(dc).size(), 1u);
    EXPECT_EQ(traces(dc)[0].points.back().y, 30);
    EXPECT_EQ(dessous, 30);
}

TEST_F(DessinCas, MultiLineColoursAndStylesRunOnFromLineToLine) {
    RecorderDc dc;
    expformTexteColExpColTxtTypExpTypTxtTaille(dc, "$ra\r\n\\x\\\r\nb", 1, 0, 0, 1, 0, 0, 0);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 3u);
    for (const Texte& x : t) EXPECT_EQ(x.couleur, 0x0000FFu) << x.texte;
    EXPECT_EQ(t[2].y, 30);
}

TEST_F(DessinCas, MultiLineTextFromAViewEndsWhereTheViewEnds) {
    RecorderDc dc;
    const std::string texte = "a\r\nb\r\nc";
    expformTexteColExpColTxtTypExpTypTxtTaille(dc, std::string_view(texte).substr(0, 4), 1, 0, 0, 1, 0, 0, 0);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 2u) << resume(t);
    EXPECT_EQ(t[1].texte, "b");
    EXPECT_EQ(t[1].y, 15);
}

TEST_F(DessinCas, ListItemIsMeasuredAndDrawnWithBoldExpressions) {
    TItemChaineMath item;
    creeItemChaineMath(item, "a \\x/2\\");
    EXPECT_EQ(item.texte.back(), '\0');
    EXPECT_EQ(item.largeur, 32);
    EXPECT_EQ(item.dessus, -9);
    EXPECT_EQ(item.dessous, 25);

    RecorderDc dc;
    dessineItemChaineMath(item, dc, 1, 16, 30, 0xFF0000);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 3u) << resume(t);
    EXPECT_EQ((plat::Point{t[0].x, t[0].y}), (plat::Point{16, 30}));
    EXPECT_EQ(t[0].poids, plat::FW_NORMAL);
    EXPECT_EQ(t[1].poids, plat::FW_BOLD);
    EXPECT_EQ(t[0].couleur, 0xFF0000u);
}

TEST_F(DessinCas, EntryPointsRefuseNullAndStopAtRangeErrors) {
    RecorderDc dc;
    const auto texte = courte("a \\x\\");
    std::int32_t c = 1, t = 0, e = 0, s = 0;
    ::ExpFormColExpColTxtTypExpTypTxtTaille(nullptr, &texte, &c, 0, 0, &t, &e, &s, 0);
    ::ExpFormColExpColTxtTypExpTypTxtTaille(&dc, &texte, nullptr, 0, 0, &t, &e, &s, 0);
    ::expformTexte(&dc, nullptr, 0, 0);
    EXPECT_TRUE(dc.calls().empty());
    // A column beyond 32-bit pixels stops the drawing without reaching the caller.
    ::KRexpformTailleTypCol(&dc, &texte, 0, 1e12, 0, 0, 1);
    ::expformTexte(&dc, "a \\x/2\\", 1e12, 0);
    EXPECT_TRUE(dc.calls().empty());
    ::ExpFormColExpColTxtTypExpTypTxtTaille(&dc, &texte, &c, 0, 0, &t, &e, &s, 0);
    EXPECT_EQ(textes(dc).size(), 2u);
    // Fonts and pens of the stopped drawings are given back.
    EXPECT_EQ(dc.saveDepth(), 0);
}

namespace {

class Copie : public DessinCas {
protected:
    void SetUp() override {
        DessinCas::SetUp();
        base::modeSilencieux = false;
    }
    void TearDown() override {
        plat::openClipboard(0);
        plat::emptyClipboard();
        plat::closeClipboard();
        DessinCas::TearDown();
    }
    static std::string lignes(int simples, int puissances) {
        std::string t;
        for (int i = 0; i < simples; ++i) t += "a\r\n";
        for (int i = 0; i < puissances; ++i) t += "\\x^2\\\r\n";
        return t;
    }
    static std::int32_t hauteur(const std::string& t) {
        std::int32_t dessus = 0, dessous = 0, largeur = 0;
        EncomBrementTexteG(t.c_str(), &dessus, &dessous, &largeur);
        return dessous - dessus;
    }
    vktest::BoitesNotees boites;
    base::ValeurPendant<base::FonctionPhrase> phrases_{base::phraseDeNumeroBase, vktest::phraseNumerotee};
};

}  // namespace

TEST_F(Copie, TextUpTo900PixelsHighGoesToTheClipboardAsAPicture) {
    const std::string texte = lignes(60, 0);
    ASSERT_EQ(hauteur(texte), 900);
    EXPECT_EQ(::copieDessinTexte(texte.c_str()), 1);
    EXPECT_TRUE(boites.demandes.empty());
    ASSERT_TRUE(plat::isClipboardFormatAvailable(plat::CF_METAFILEPICT));
    const auto image = plat::lastClipboardPicture();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->record.mm, plat::MM_ANISOTROPIC);
    EXPECT_EQ(image->record.xExt, 8 * 27);
    EXPECT_EQ(image->record.yExt, 900 * 27);
    EXPECT_FALSE(image->emf.empty());
    EXPECT_FALSE(image->png.empty());
    EXPECT_TRUE(saveDCautorise());
}

TEST_F(Copie, TooHighOrEmptyTextLeavesTheClipboardAlone) {
    plat::openClipboard(0);
    plat::emptyClipboard();
    const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_MOVEABLE, 2);
    std::memcpy(plat::globalLock(bloc), "z", 2);
    plat::globalUnlock(bloc);
    plat::setClipboardData(plat::CF_TEXT, bloc);
    plat::closeClipboard();

    const std::string texte = lignes(57, 2);
    ASSERT_EQ(hauteur(texte), 901);
    EXPECT_EQ(::copieDessinTexte(texte.c_str()), 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "phrase 11445");
    EXPECT_EQ(boites.demandes[0].caption, "phrase 11444");
    EXPECT_EQ(boites.demandes[0].style & 0xFF, 48u);

    EXPECT_EQ(::copieDessinTexte(""), 0);
    EXPECT_EQ(::copieDessinTexte(nullptr), 0);
    EXPECT_EQ(boites.demandes.size(), 1u);
    EXPECT_TRUE(plat::isClipboardFormatAvailable(plat::CF_TEXT));
    EXPECT_FALSE(plat::isClipboardFormatAvailable(plat::CF_METAFILEPICT));
}
