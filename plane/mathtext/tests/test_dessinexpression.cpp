#include <gtest/gtest.h>

#include "dessin.h"
#include "plane/mathtext/dessinexpression.h"
#include "plane/mathtext/polices.h"

using namespace vr;
using plat::DrawKind;
using plat::RecorderDc;

namespace {

class DessinExpression : public vrtest::DessinMath {
protected:
    // Draws at line 0, column 0, size 0.
    double dessine(RecorderDc& dc, std::string_view e) {
        // Starting from 0 makes the returned cursor the width of the expression in cells.
        double curseur = 0;
        // Colour 1 is almost black but differs from the 0 of a black pen, so a pen left at its
        // default would show in the colour check.
        std::int32_t couleur = 1, style = 0;
        dessinePartieExpression(dc, e, 0, 0, 0, 0, curseur, couleur, style);
        return curseur;
    }
};

using vrtest::textes;

// Keeps the strokes in drawing order and drops their colours; texts are not included, so its size
// counts strokes only.
std::vector<std::vector<plat::Point>> lignes(const RecorderDc& dc) {
    std::vector<std::vector<plat::Point>> r;
    for (const auto& t : vrtest::traces(dc)) r.push_back(t.points);
    return r;
}

}  // namespace

TEST_F(DessinExpression, FractionCentredOverItsBar) {
    RecorderDc dc;
    EXPECT_DOUBLE_EQ(dessine(dc, "a/b"), 2);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].texte, "a");
    EXPECT_EQ(t[0].x, 4);   // half a cell in: centred over the bar
    EXPECT_EQ(t[0].y, -9);  // the numerator against the top
    EXPECT_EQ(t[1].texte, "b");
    EXPECT_EQ(t[1].x, 4);
    EXPECT_EQ(t[1].y, 10);
    const auto l = lignes(dc);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0][0].x, 4);
    EXPECT_EQ(l[0][1].x, 12);
    EXPECT_EQ(l[0][0].y, 9);
    EXPECT_EQ(dc.calls()[0].state.pen.color, 1u);  // drawn in the text colour
    EXPECT_EQ(dc.currentPosition().x, 16);  // after the expression
    // The pen and saved states must be back as before the call, or they would leak into the
    // caller's next drawing.
    EXPECT_EQ(dc.currentObject(plat::ObjectType::Pen), plat::getStockObject(plat::BLACK_PEN));
    EXPECT_EQ(dc.saveDepth(), 0);
}

TEST_F(DessinExpression, NamesIndicesAndSymbols) {
    struct Cas {
        const char* expression;
        std::vector<std::tuple<std::string, int, int, std::string>> attendu;
    } cas[] = {
        {"x1;s:x1", {{"x", 0, 0, "Courier New"}, {"1", 8, 8, "Courier New"}}},
        {"~a1;s:~a1", {{"a", 0, -2, "Symbol"}, {"1", 8, 8, "Courier New"}}},
        {"f'1;s:f'1", {{"f", 0, 0, "Courier New"}, {"'", 8, 0, "Courier New"}, {"1", 8, 8, "Courier New"}}},
        {"pi", {{"p", 0, -2, "Symbol"}}},
        {"PI", {{"p", 0, -2, "Symbol"}}},
        {"2*3", {{"2", 0, 0, "Courier New"}, {"\xD7", 9, 0, "Courier New"}, {"3", 18, 0, "Courier New"}}},
        {"a>=b", {{"a", 0, 0, "Courier New"}, {"\xB3", 10, -2, "Symbol"}, {"b", 19, 0, "Courier New"}}},
    };
    for (const Cas& c : cas) {
        RecorderDc dc;
        dessine(dc, c.expression);
        const auto t = textes(dc);
        // Stops the test before the indexing below can run past the shorter list.
        ASSERT_EQ(t.size(), c.attendu.size()) << c.expression;
        for (std::size_t i = 0; i < t.size(); ++i) {
            // Pixels are rounded cells: in 2*3 the sign falls at 1.1 x 8 = 8.8, so 9, and the 3 at
            // 2.2 x 8 = 17.6, so 18.
            const auto& [texte, x, y, face] = c.attendu[i];
            EXPECT_EQ(t[i].texte, texte) << c.expression << " " << i;
            EXPECT_EQ(t[i].x, x) << c.expression << " " << i;
            EXPECT_EQ(t[i].y, y) << c.expression << " " << i;
            EXPECT_EQ(t[i].face, face) << c.expression << " " << i;
        }
    }
}

TEST_F(DessinExpression, FunctionsRadicalsAndTallParentheses) {
    RecorderDc dc;
    EXPECT_NEAR(dessine(dc, "sin(x+1)"), 8.3, 1e-9);
    auto t = textes(dc);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0].texte, "s");
    // Joining the pieces checks the text and its order without depending on how it is split into
    // calls.
    std::string tout;
    for (const auto& e : t) tout += e.texte;
    EXPECT_EQ(tout, "sin(x+1)");

    dc.clear();
    EXPECT_NEAR(dessine(dc, "sqrt(x)"), 1.6, 1e-9);
    auto l = lignes(dc);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].size(), 4u);  // the radical

    // Without this the radical would still be counted among the three strokes expected next.
    dc.clear();
    dessine(dc, "(a/b+1)*c");  // a box taller than 1.2 lines: drawn parentheses
    l = lignes(dc);
    EXPECT_EQ(l.size(), 3u);  // bar and the two parentheses
    for (const auto& e : textes(dc)) {
        EXPECT_NE(e.texte, "(");
        EXPECT_NE(e.texte, ")");
    }
}

TEST_F(DessinExpression, SumsIntegralsAndLimits) {
    RecorderDc dc;
    dessine(dc, "sigma(k=1,n,k^2)");
    auto l = lignes(dc);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].size(), 7u);  // the summation sign
    dc.clear();
    dessine(dc, "integrale(0,1,x^2,x)");
    l = lignes(dc);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].size(), 8u);
    // The expression holds no d, so finding one shows that the layout adds the differential
    // itself.
    bool d = false;
    for (const auto& e : textes(dc)) d = d || e.texte == "d";
    EXPECT_TRUE(d);
    dc.clear();
    dessine(dc, "lim(x,0,f(x))");
    std::string tout;
    for (const auto& e : textes(dc)) tout += e.texte;
    EXPECT_NE(tout.find("lim"), std::string::npos);
    // 0xAE is the right arrow in the Symbol font's encoding.
    EXPECT_NE(tout.find('\xAE'), std::string::npos);
}

TEST_F(DessinExpression, WhatDoesNotAnalyseIsWrittenAsText) {
    RecorderDc dc;
    // A cursor that is not 0 shows that it adds to the column: the text starts at (2 + 3) x 8 =
    // 40.
    double curseur = 3;
    std::int32_t couleur = 0xFF, style = 0;
    dessinePartieExpression(dc, "a+;f:g", 0, 0, 1, 2, curseur, couleur, style);
    // Two characters move it from 3 to 5; the declaration after the semicolon is neither written
    // nor counted.
    EXPECT_DOUBLE_EQ(curseur, 5);
    const auto t = textes(dc);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].texte, "a");
    EXPECT_EQ(t[0].x, 40);
    EXPECT_EQ(t[0].y, 15);
    EXPECT_EQ(dc.texts()[0].state.textColor, 0xFFu);
    EXPECT_EQ(dc.currentPosition().x, 56);  // column 2 + 5 cells
}
