/*
 * Checks the measuring and placing of mathematical text, from one expression to texts of several
 * lines, by comparing computed boxes with tables of expected values. Expressions are first parsed
 * and laid out as a tree in units of character cells; the later tests then go through the
 * functions that round to pixels with a fixed grid. In both, 0 is the top of an ordinary line, so
 * a negative `dessus` rises above it and `dessous` is measured downwards. The entry points at the
 * end use the current font instead, a global setting that their test must put back. The last tests
 * cover how a text is cut into lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "outils.h"
#include "plane/mathtext/expressions.h"
#include "plane/mathtext/lignesmath.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"

namespace {

using vrtest::Analyse;

// An analysed expression, laid out from column 0.
struct Place : Analyse {
    // A text that does not parse leaves no root, and placing is then skipped. The column shifts
    // the whole tree to the right.
    explicit Place(const std::string& texte, double colonne = 0) : Analyse(texte) {
        if (a->racine) vr::placeArbre(*a, colonne);
    }
    // Dereferences the root without a check, so it may be called only for a text that parsed.
    const vr::TnoeudAnalyse& racine() const { return *a->racine; }
};

// Cells 8 pixels wide and 15 high; the pixel values in the tables below depend on it.
constexpr vr::Grille grille{8, 15};

TEST(MiseEnPage, BoxesInCells) {
    // Widths add up from left to right. In "a+b" the sign takes 1.2 cells: 1 + 1.2 + 1 = 3.2. A
    // product without a sign takes 0.1, hence 2.1 for "a*b". A function name is followed by 0.1,
    // and shown parentheses take one cell each and 0.05 above and below: "sin(x+1)" is 3 + 0.1 + 1
    // + 3.2 + 1 = 8.3. What follows a ";" declares names and takes no room.
    struct {
        const char* texte;
        double largeur, dessus, dessous;
    } cas[] = {
        {"x", 1, 0, 1},
        {"12.5", 4, 0, 1},
        {"a/b", 2, -0.6, 1.65},
        {"x^2", 2, -0.5, 1},
        {"x_1", 2, 0, 1.5},
        {"a+b", 3.2, 0, 1},
        {"a*b", 2.1, 0, 1},
        {"2*3", 3.2, 0, 1},
        {"2*3*x", 4.3, 0, 1},
        {"sin(x)", 4.1, 0, 1},
        {"sin(x+1)", 8.3, -0.05, 1.05},
        {"exp(x)", 6.1, -0.05, 1.05},
        {"sin(x)*y", 7.2, -0.05, 1.05},  // a function followed by a factor is closed off
        {"x*sin(x)", 5.2, 0, 1},
        {"sin(x)^2", 7.1, -0.55, 1.05},
        {"sqrt(x)", 1.6, -0.25, 1},
        {"abs(x)", 3.1, -0.125, 1.125},
        {"bar(x)", 1, -0.125, 1},
        {"hat(x)", 1, -1, 1},
        {"(a+b)*c", 6.3, -0.05, 1.05},
        {"(a+b)+c", 5.4, 0, 1},
        {"(a+b)^2", 6.2, -0.55, 1.05},
        {"a-(-b)", 6.2, -0.05, 1.05},
        {"a<b et c<d", 9.2, 0, 1},
        {"non(a<b)", 8.9, -0.05, 1.05},
        {"-x", 2, 0, 1},
        {"3!", 2, 0, 1},
        {"pi", 1, 0, 1},
        {"\xAB" "ab\xBB+x", 4.2, 0, 1},
        {"x1;s:x1", 2, 0, 1.5},
        {"~a", 1, 0, 1},
        {"f(x);f:f;s:x", 4.1, -0.05, 1.05},  // a user function always shows its parentheses
        {"f(x,y);f:f;s:x,y", 6, 0, 1},
        {"g1(x);f:g1;s:x", 5.1, -0.05, 1.5},
        {"min(a,b)", 8, 0, 1},
        {"sqrt(a,b)", 9, 0, 1},  // written with two arguments the radical is only its name
        {"abs(a,b)", 7, 0, 1},
        {"anp(n,p)", 2, -0.5, 1.5},
        {"root(3,x)", 3.5, -0.5, 1},
        {"angle(a,b)", 3, -1.2, 1},
        {"sigma(k=1,n,k^2)", 5.7, -1.75, 2.25},
        {"sigma(k,,k)", 4, -0.25, 2.25},
        {"lim(x,0,1/x)", 6, -0.6, 2},
        {"integrale(,,,)", 1, -1, 1.5},
        {"integrale(0,1,x^2,x)", 5.5, -2, 2.5},
        {"dist(A,B)", 2, 0, 1},
        {"dist(AB)", 1, 0, 1.5},
        {"vec(u)", 1, -0.2, 1},
        {"vec(AB)", 2, -0.2, 1.5},
        {"vec(u)+vec(v)", 3.2, -0.2, 1},
        {"vec(u)\xA7vec(v)", 3.4, -0.2, 1},
        {"2*vec(u)", 2.1, -0.2, 1},
        {"vec(u)/2", 2, -1.2, 1.65},
        {"vec(u)&vec(v)", 3.2, -0.2, 1},
    };
    for (const auto& c : cas) {
        Place p(c.texte);
        // Must stop the test on failure, as there may be no root to read below.
        ASSERT_EQ(p.erreur(), 0) << c.texte;
        // Compared with a tolerance, since sums of tenths are not exact in binary.
        EXPECT_NEAR(p.racine().largeur, c.largeur, 1e-9) << c.texte;
        EXPECT_NEAR(p.racine().dessus, c.dessus, 1e-9) << c.texte;
        EXPECT_NEAR(p.racine().dessous, c.dessous, 1e-9) << c.texte;
    }
}

TEST(MiseEnPage, ParenthesesAndProductSign) {
    {
        Place p("(a+b)*c");
        const auto& produit = p.racine();
        EXPECT_EQ(produit.code, '*');
        EXPECT_FALSE(produit.fils1->avecParentheses);  // the written ones pass their mark inside
        EXPECT_TRUE(produit.fils1->fils1->avecParentheses);
    }
    {
        Place p("(a+b)+c");
        // Parentheses that a sum does not need are not shown: the width is 3.2 + 1.2 + 1 = 5.4,
        // without two more cells.
        EXPECT_FALSE(p.racine().fils1->fils1->avecParentheses);
    }
    {
        Place p("2*3*x");
        EXPECT_EQ(p.racine().code, '*');
        // Code 215 marks a product shown with its sign, as between two numbers; '*' marks one
        // whose factors stand side by side. Here (2 215 3) is the first factor of '*'.
        EXPECT_EQ(p.racine().fils1->code, 215);
    }
    {
        Place p("2*3^2");  // a power of a number starts with a number
        EXPECT_EQ(p.racine().code, 215);
    }
    {
        Place p("sin(x)");
        EXPECT_FALSE(p.racine().fils1->avecParentheses);
    }
    {
        Place p("sin(x+1)");
        EXPECT_TRUE(p.racine().fils1->avecParentheses);
    }
    {
        Place p("integrale(,,,)*x");  // an empty integral is a bare sign, even before a factor
        EXPECT_FALSE(p.racine().fils1->avecParentheses);
    }
    {
        Place p("x^(y^2)");
        // A power used as an exponent keeps its parentheses; the mark is again on the node inside
        // the written pair.
        EXPECT_TRUE(p.racine().fils2->fils1->avecParentheses);
    }
}

TEST(MiseEnPage, Positions) {
    {
        // Laid out from column 3, which moves the horizontal positions only. The numerator covers
        // -0.6 to 0.4 and the denominator 0.65 to 1.65, leaving 0.25 between them.
        Place p("a/b", 3);
        const auto& r = p.racine();
        EXPECT_DOUBLE_EQ(r.posX, 3);
        EXPECT_NEAR(r.fils1->posY, -0.6, 1e-9);  // numerator against the top
        EXPECT_NEAR(r.fils2->posY, 0.65, 1e-9);  // denominator against the bottom
        EXPECT_DOUBLE_EQ(r.fils1->posX, 3);
        EXPECT_DOUBLE_EQ(r.fils2->posX, 3);
    }
    {
        Place p("x^2");
        EXPECT_NEAR(p.racine().fils2->posY, -0.5, 1e-9);
        EXPECT_NEAR(p.racine().fils2->posX, 1, 1e-9);
    }
    {
        Place p("x_1");
        EXPECT_NEAR(p.racine().fils2->posY, 0.5, 1e-9);
    }
    {
        Place p("a+b");
        // One cell for "a" and 1.2 for the sign.
        EXPECT_NEAR(p.racine().fils2->posX, 2.2, 1e-9);
    }
    {
        Place p("sin(x+1)");
        EXPECT_NEAR(p.racine().fils1->posX, 3.1, 1e-9);
        EXPECT_NEAR(p.racine().fils1->fils2->posX, 3.1 + 1 + 2.2, 1e-9);  // inside its "("
    }
    {
        Place p("sigma(k=1,n,k^2)");
        const auto& r = p.racine();
        EXPECT_NEAR(r.fils3->posX, 3.7, 1e-9);  // m + 2 with m = 3.4 / 2
        EXPECT_NEAR(r.fils1->posX, 0, 1e-9);    // the bounds centred on the sign
        // The lower bound is 3.4 wide, so its middle is at 1.7; the upper one, a single cell,
        // starts at 1.7 - 0.5 = 1.2.
        EXPECT_NEAR(r.fils2->posX, 1.2, 1e-9);
        EXPECT_NEAR(r.fils1->posY, 2.25 - 1, 1e-9);
        EXPECT_NEAR(r.fils2->posY, -1.75, 1e-9);
    }
    {
        // The variable follows the integrand, parentheses or not.
        Place p("integrale(0,1,x^2,x)");
        EXPECT_NEAR(p.racine().fils4->posX, 4.5, 1e-9);
        Place q("integrale(0,1,x^2,x)*y");
        const auto& i = *q.racine().fils1;
        ASSERT_TRUE(i.avecParentheses);
        EXPECT_NEAR(i.fils3->posX, 2.5, 1e-9);
        // The opening parenthesis moves the variable one cell, from 4.5 to 5.5. The integrand ends
        // at 2.5 + 2 = 4.5, which leaves one cell before the variable.
        EXPECT_NEAR(i.fils4->posX, 5.5, 1e-9);
    }
    {
        Place p("lim(x,0,1/x)");
        const auto& r = p.racine();
        EXPECT_NEAR(r.fils1->posY, 0.75, 1e-9);
        EXPECT_NEAR(r.fils2->posX, 2.5, 1e-9);
        // The fraction is 2 wide and fills 4 to 6, the right end of the whole.
        EXPECT_NEAR(r.fils3->posX, 4, 1e-9);
    }
}

TEST(MiseEnPage, ExpressionInPixels) {
    // Cells times the grid, then rounded: "a/b" gives -0.6 * 15 = -9, 1.65 * 15 = 24.75, so 25,
    // and 2 * 8 = 16. A text that does not parse is measured as plain characters on one line: "a+"
    // is 2 * 8 = 16.
    struct {
        const char* texte;
        bool analysee;
        int dessus, dessous, largeur;
    } cas[] = {
        {"a/b", true, -9, 25, 16},
        {"x_1", true, 0, 22, 16},  // 22.5 rounds to the even neighbour
        {"sqrt(x)", true, -4, 15, 13},
        {"a+", false, 0, 15, 16},
        {"a+;s:a", false, 0, 15, 16},  // written without its declarations
        {"", false, 0, 15, 0},
    };
    for (const auto& c : cas) {
        // Starts as the opposite of the expected answer, so a function that forgot to write it
        // would fail.
        bool analysee = !c.analysee;
        const vr::Encombrement e = vr::mesureExpression(c.texte, analysee, grille);
        EXPECT_EQ(analysee, c.analysee) << c.texte;
        EXPECT_EQ(e.dessus, c.dessus) << c.texte;
        EXPECT_EQ(e.dessous, c.dessous) << c.texte;
        EXPECT_EQ(e.largeur, c.largeur) << c.texte;
    }
}

TEST(MiseEnPage, LinesInPixels) {
    struct {
        const char* texte;
        int dessus, dessous, largeur;
    } cas[] = {
        {"", 0, 15, 1},
        {"\r", 0, 15, 1},
        {"ab", 0, 15, 16},
        {"$ga~b", 0, 15, 16},  // style codes and Symbol marks take no cell
        {"a \\x/2\\ b", -9, 25, 48},
        {"a \\b", 0, 15, 24},  // unclosed: plain text
        {"\\x^2\\\\a/b\\", -9, 25, 32},
    };
    for (const auto& c : cas) {
        bool drapeau = true;
        const vr::Encombrement e = vr::mesureLigne(c.texte, drapeau, grille);
        EXPECT_EQ(e.dessus, c.dessus) << c.texte;
        EXPECT_EQ(e.dessous, c.dessous) << c.texte;
        EXPECT_EQ(e.largeur, c.largeur) << c.texte;
    }
}

TEST(MiseEnPage, SetNotationsMeasuredAsShown) {
    {
        // Shown as "[", the expression 0, ",", the expression 1, "]".
        bool drapeau = false;
        const vr::Encombrement e = vr::mesureLigne("\\[0,1]\\", drapeau, grille);
        // Five pieces of one cell each: 5 * 8 = 40.
        EXPECT_EQ(e.largeur, 40);
        EXPECT_TRUE(drapeau);
    }
    {
        bool drapeau = true;
        const vr::Encombrement e = vr::mesureLigne("\\[1,\\", drapeau, grille);
        EXPECT_EQ(e.largeur, 24);  // left as an expression, which does not analyse
        EXPECT_FALSE(drapeau);
    }
}

TEST(MiseEnPage, FlagTellsWhetherEveryPartAnalyses) {
    // The flag is both read and written. A correct expression raises it only if none before it in
    // the text failed; a failure lowers it for good; a text without expressions leaves it alone.
    struct {
        const char* texte;
        bool avant, apres;
    } cas[] = {
        {"plain", true, true},
        {"plain", false, false},  // no expression: left as it was
        {"\\x\\", false, true},
        {"\\x+\\", true, false},
        {"\\x+\\ and \\y\\", true, false},  // a later correct part does not hide an earlier fault
        {"\\y\\ and \\x+\\", true, false},
        {"\\x+\\\r\\y\\", true, false},  // the same across the lines of one text
    };
    for (const auto& c : cas) {
        bool drapeau = c.avant;
        vr::encombrementExpression(c.texte, drapeau, grille);
        EXPECT_EQ(drapeau, c.apres) << c.texte;
    }
}

TEST(MiseEnPage, StackedLines) {
    // `dessus` is the first line's, and each further line adds its full height below: the fraction
    // on line two spans 25 + 9 = 34, so the total is 25 + 34 = 59. The width is that of the widest
    // line. The character \xB6 ends a line like a carriage return.
    struct {
        const char* texte;
        int dessus, dessous, largeur;
    } cas[] = {
        {"ab\rcde", 0, 30, 24},
        {"ab\xB6" "cde", 0, 30, 24},
        {"a\nb", 0, 15, 16},  // a line feed is dropped
        {"a\r", 0, 15, 8},    // a final carriage return adds nothing
        {"a\r\r", 0, 30, 8},
        {"a\r\rb", 0, 45, 8},
        {"\\a/b\\\r\\x/2\\", -9, 25 + 34, 16},
        {"a\r\\x/2\\", 0, 15 + 34, 16},
    };
    for (const auto& c : cas) {
        bool drapeau = true;
        const vr::Encombrement e = vr::encombrementExpression(c.texte, drapeau, grille);
        EXPECT_EQ(e.dessus, c.dessus) << c.texte;
        EXPECT_EQ(e.dessous, c.dessous) << c.texte;
        EXPECT_EQ(e.largeur, c.largeur) << c.texte;
    }
}

TEST(MiseEnPage, TextsOfSeveralLines) {
    // Unlike the function above, a carriage return and line feed pair counts as one line end, and
    // an empty text is 1 pixel wide. The tab reaches column 8, so "\tx" is 9 cells, or 72 pixels.
    struct {
        const char* texte;
        int dessus, dessous, largeur;
    } cas[] = {
        {"", 0, 15, 1},
        {"abc", 0, 15, 24},
        {"a\nb", 0, 30, 8},  // here a line feed ends a line
        {"a\r\nb", 0, 30, 8},
        {"a\r\n\r\nb", 0, 45, 8},
        {"a\r\r", 0, 30, 8},
        {"\rb", 0, 30, 8},
        {"\tx", 0, 15, 72},
        {"\\a/b\\\n\\x/2\\", -9, 25 + 34, 16},
    };
    for (const auto& c : cas) {
        const vr::Encombrement e = vr::encombrementTexte(c.texte, grille);
        EXPECT_EQ(e.dessus, c.dessus) << c.texte;
        EXPECT_EQ(e.dessous, c.dessous) << c.texte;
        EXPECT_EQ(e.largeur, c.largeur) << c.texte;
    }
}

TEST(MiseEnPage, EntryPointsMeasureInTheCurrentCells) {
    SetFontTailleEtType(0, 0);
    const auto ligne = base::ChaineCourte::de("\\a/b\\");
    // The 7s match none of the expected results, so an output left unwritten would be noticed.
    std::int32_t dessus = 7, dessous = 7, largeur = 7;
    std::uint8_t drapeau = 0;
    EncombrementExpG(&ligne, &dessus, &dessous, &drapeau, &largeur);
    EXPECT_EQ(dessus, -9);
    EXPECT_EQ(dessous, 25);
    EXPECT_EQ(largeur, 16);
    EXPECT_EQ(drapeau, 1);

    double d = 0, b = 0, l = 0;
    drapeau = 0;
    EncombrementExp(&ligne, &d, &b, &drapeau, &l);
    EXPECT_DOUBLE_EQ(d, -9.0 / 15);
    // The version in cells divides the rounded pixels back: 25 / 15 is about 1.667, not the 1.65
    // of the layout itself.
    EXPECT_DOUBLE_EQ(b, 25.0 / 15);
    EXPECT_DOUBLE_EQ(l, 2);

    SetFontTailleEtType(2, 0);  // cells of 8 x 18
    EncombrementExpG(&ligne, &dessus, &dessous, &drapeau, &largeur);
    // With 18 pixels a line, -0.6 * 18 = -10.8 gives -11 and 1.65 * 18 = 29.7 gives 30.
    EXPECT_EQ(dessus, -11);
    EXPECT_EQ(dessous, 30);
    EncomBrementTexteG("ab\r\ncde", &dessus, &dessous, &largeur);
    EXPECT_EQ(dessus, 0);
    EXPECT_EQ(dessous, 36);
    EXPECT_EQ(largeur, 24);
    // The font setting is shared by the whole program; left at 2, it would change later
    // measurements in the current cells.
    SetFontTailleEtType(0, 0);

    // Null pointers measure nothing.
    dessus = 7;
    EncombrementExpG(nullptr, &dessus, &dessous, &drapeau, &largeur);
    EncombrementExpG(&ligne, &dessus, &dessous, nullptr, &largeur);
    EncomBrementTexteG(nullptr, &dessus, &dessous, &largeur);
    EncomBrementTexteG("a", nullptr, &dessous, &largeur);
    EXPECT_EQ(dessus, 7);
}

TEST(LignesMath, Pieces) {
    // The pair, \xB6 and a lone carriage return each end one piece, so \xB6 followed by a carriage
    // return encloses an empty one. A final line end leaves an empty last piece, and an empty text
    // still gives one.
    EXPECT_EQ(vr::decoupeLignesMath("a\r\nb\xB6\rc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(vr::decoupeLignesMath(""), (std::vector<std::string>{""}));
    EXPECT_EQ(vr::decoupeLignesMath("a\r"), (std::vector<std::string>{"a", ""}));
}

TEST(LignesMath, Reader) {
    // The reader skips empty lines and reports how many came before the line it returns: 2 before
    // "b", none for the two line feeds before "c". At the end it returns false with the empty
    // lines left over, here 1, and a further call reports 0.
    vr::LecteurLignesMath l("a\r\n\r\n\xB6" "b\n\nc\r\r");
    std::string ligne;
    int vides = -1;
    ASSERT_TRUE(l.suivante(ligne, vides));
    EXPECT_EQ(ligne, "a");
    EXPECT_EQ(vides, 0);
    ASSERT_TRUE(l.suivante(ligne, vides));
    EXPECT_EQ(ligne, "b");
    EXPECT_EQ(vides, 2);
    ASSERT_TRUE(l.suivante(ligne, vides));
    EXPECT_EQ(ligne, "c");
    EXPECT_EQ(vides, 0);
    EXPECT_FALSE(l.suivante(ligne, vides));
    EXPECT_EQ(vides, 1);
    EXPECT_FALSE(l.suivante(ligne, vides));
    EXPECT_EQ(vides, 0);
}

}  // namespace
