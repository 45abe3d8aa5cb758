// The figure-free text work on typed relations and "val(" items.
#include <gtest/gtest.h>

#include <string>

#include "base/nombres.h"
#include "base/relationsformules.h"

namespace {

struct RelationsFormulesCasForme {
    const char* relation;
    bool comparaison;
    const char* forme;
};

// The cut is at the first semicolon, and blanks are removed at the two ends alone: those inside
// the relation stay.
TEST(RelationsFormules, TheRelationIsTheFirstFieldOfTheArgumentsTrimmed) {
    EXPECT_EQ(base::relationDesArguments("  x + y = 1 ;d;2"), "x + y = 1");
    EXPECT_EQ(base::relationDesArguments(" x<2 "), "x<2");
    EXPECT_EQ(base::relationDesArguments(""), "");
}

// Blanks are dropped and the right side is put in parentheses, so that the minus applies to the
// whole of it. A right side of 0 adds nothing: "x - 1 = 0" gives "x-1".
TEST(RelationsFormules, TheFormIsLeftMinusRightOnTheLastComparisonOutsideParentheses) {
    const RelationsFormulesCasForme cas[] = {
        {"2x + y = 3", true, "2x+y-(3)"},
        {" x - 1 = 0 ", true, "x-1"},
        {"x < y", true, "x-(y)"},
        {"f(a<b) > 2", true, "f(a<b)-(2)"},  // the comparison inside the parentheses is not the relation's
        {"x + y", false, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.relation);
        std::string forme;
        EXPECT_EQ(base::formeRelation(c.relation, forme), c.comparaison);
        // Without a comparison there is no form to rely on, so the string is compared only on
        // success.
        if (c.comparaison) {
            EXPECT_EQ(forme, c.forme);
        }
    }
    // Each side, and the form, is cut to 80 characters.
    std::string forme;
    // The left side alone fills the permitted length, so nothing of the subtraction or of the
    // right side remains in the form.
    ASSERT_TRUE(base::formeRelation(std::string(100, 'x') + "=" + std::string(100, 'y'), forme));
    EXPECT_EQ(forme.size(), base::longueurMaxCoteRelation);
    EXPECT_EQ(forme.substr(0, 80), std::string(80, 'x'));
}

TEST(RelationsFormules, TheDummyLettersTakeTheValuesAndNothingOfTheLastCompilationStays) {
    base::TanalyseExpression a;
    base::prepareAnalyseRelation(a, base::typeReel, 0, "XYZ2A+B*C", 2);
    EXPECT_EQ(a.nbVariables, 2);
    EXPECT_EQ(a.lettresVariables[1], 'Y');
    EXPECT_EQ(a.lettresVariables[2], 0);
    EXPECT_EQ(a.categoriesVariables[2], 0);
    EXPECT_EQ(base::sansLettresVariables(a), "Z2A+B*C");
    // These fields are dirtied on purpose: the substitution below has to reset them, or the next
    // compilation would start with the constants and image length of the previous one.
    a.estConstante = 1;
    a.longueurImage = 7;
    a.derniereConstante = base::premierRegistreConstante + 3;
    const double valeurs[2] = {1.5, -2};
    // With two variables the letter C is left as it is.
    EXPECT_EQ(base::texteVariablesSubstituees(a, valeurs),
              "XYZ2(" + base::texteReel(1.5) + ")+(" + base::texteReel(-2) + ")*C");
    EXPECT_EQ(a.estConstante, 0);
    EXPECT_EQ(a.longueurImage, 0);
    EXPECT_EQ(a.derniereConstante, base::premierRegistreConstante - 1);
}

TEST(RelationsFormules, AValItemEndsAtItsParenthesisAndItsCommaIsTheLastOutsideStoredFormulas) {
    // The item opens at 2 and closes at 22, past the parenthesis at 11 that ends f(1,2). With
    // false the comma found is the one at 19, inside the backslashes; with true it is the one at
    // 12, before them.
    const std::string t = "a val(f(1,2),\\x;s:1,2\\) b";
    base::ItemVal item{};
    ASSERT_TRUE(base::litItemVal(t, 2, item, false));
    EXPECT_EQ(item.fermante, t.find(')', t.find('\\')));
    EXPECT_EQ(item.virgule, t.rfind(','));
    ASSERT_TRUE(base::litItemVal(t, 2, item, true));
    EXPECT_EQ(item.virgule, t.find(",\\"));
    EXPECT_FALSE(base::litItemVal("val(1,2", 0, item, true));

    // Reading and accepting are two steps: these items are read successfully, then refused because
    // one side of the comma is empty.
    const std::string virgules[] = {"val(,2)", "val(1,)"};
    for (const std::string& v : virgules) {
        ASSERT_TRUE(base::litItemVal(v, 0, item, false));
        EXPECT_FALSE(base::virguleItemAcceptee(item)) << v;
    }
    ASSERT_TRUE(base::litItemVal("val(1,2)", 0, item, false));
    EXPECT_TRUE(base::virguleItemAcceptee(item));
    // The backslashes and what follows the semicolon are removed only from a text that is
    // delimited; a bare one comes back whole, semicolon included.
    EXPECT_EQ(base::formuleEcrite("\\x+1;s:2\\"), "x+1");
    EXPECT_EQ(base::formuleEcrite("x+1;s:2"), "x+1;s:2");
}

TEST(RelationsFormules, AValItemInsideAFormulaIsMarkedOnce) {
    // The opening mark pushes the item to the right, so p is moved along and must still point at
    // "val(". The positions stored in the item are then stale, which is why it is read again
    // before the second call; that call reports success and adds no second pair of marks.
    std::string t = "\\1+val(x)\\";
    std::size_t p = t.find("val(");
    base::ItemVal item{};
    ASSERT_TRUE(base::litItemVal(t, p, item, false));
    ASSERT_TRUE(base::marqueItemValDansFormule(t, p, item, 255));
    const std::string attendu = std::string("\\1+") + base::guillemetOuvrant + "val(x)" + base::guillemetFermant + "\\";
    EXPECT_EQ(t, attendu);
    EXPECT_EQ(t.compare(p, 4, "val("), 0);
    ASSERT_TRUE(base::litItemVal(t, p, item, false));
    EXPECT_TRUE(base::marqueItemValDansFormule(t, p, item, 255));
    EXPECT_EQ(t, attendu);

    // Outside backslashes there is no formula to mark in: the call returns false and the text is
    // unchanged.
    std::string dehors = "val(x)";
    std::size_t q = 0;
    ASSERT_TRUE(base::litItemVal(dehors, q, item, false));
    EXPECT_FALSE(base::marqueItemValDansFormule(dehors, q, item, 255));
    EXPECT_EQ(dehors, "val(x)");
}

}  // namespace
