/*
 * Checks how a typed formula becomes coded text. prepareTexteAnalyse rewrites the string in place,
 * fills the tables of symbol and function names, and sets an error code when it refuses. Prepare
 * runs that step and keeps text, tables and result together for the tests to compare. A symbol's
 * code byte is its slot in nomsSymboles, so the expected texts depend on the table order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plane/mathtext/expressions.h"

namespace {

using namespace std::string_literals;

struct Prepare {
    vr::TarbreAnalyse a;
    std::string t;
    bool ok;
    // The call rewrites t, which afterwards holds the coded text and no longer the text given.
    explicit Prepare(std::string texte) : t(std::move(texte)) { ok = vr::prepareTexteAnalyse(a, t); }
    std::vector<std::string> symboles() const {
        std::vector<std::string> r;
        for (const auto& s : a.nomsSymboles) {
            if (s.empty()) break;
            r.push_back(s);
        }
        return r;
    }
};

struct CasCode {
    const char* entree;
    // A std::string because 0 is a real symbol code: the s suffix keeps that byte, where a C
    // string would end.
    std::string code;  // with its end mark
};

TEST(Normaliseur, CodesKeywordsFunctionsSymbolsAndProducts) {
    // A declared function is coded as 128 plus its number, so f, number 29, gives 0x9D. Without
    // guillemets "theta" splits into t, h, the keyword "et" and a, hence 3, 2, 0xF4 and 1. "cos"
    // with no parenthesis after it is likewise c*o*s.
    const CasCode cas[] = {
        {"2pi r", "2*\x00*\x01\xFF"s},
        {"PI", "\x00\xFF"s},
        // a, b, c go in reverse order of appearance after pi.
        {"a<=b et non c", "\x03\xF3\x02\xF4\xF6\x01\xFF"s},
        {"theta", "\x03*\x02\xF4\x01\xFF"s},
        {"\xABtheta\xBB", "\x00\xFF"s},
        {"rac(2)", "\x8F(2)\xFF"s},
        {"x\xB2", "\x01^2\xFF"s},
        {"cos x", "\x04*\x03*\x02*\x01\xFF"s},
        {"cos(x)", "\x86(\x01)\xFF"s},
        {"f(x);f:f;s:x", "\x9D(\x01)\xFF"s},
        {"f(x);s:x;f:f", "\x9D(\x01)\xFF"s},
        {"f(x);f:f", "\x9D(x)\xFF"s},
        {"A*B+dist(AB)", "\x02*\x01+\x94(\x02\x01)\xFF"s},
        {"vec(AB)x", "\xF8(AB)*\x01\xFF"s},
        {"vecteur(u)", "\xF8(u)\xFF"s},
        {"x(y+1)", "\x02*(\x01+1)\xFF"s},
        {"(a)(b)", "(\x02)*(\x01)\xFF"s},
        {"3!x", "3!*\x01\xFF"s},
        {"2sin(x)", "2*\x87(\x01)\xFF"s},
        {"12.5a", "12.5*\x01\xFF"s},
        {"a>=b<>c", "\x03\xF2\x02\xF7\x01\xFF"s},
        {"u\xA7v", "\x02\xFB\x01\xFF"s},
        {"inf", "\x00\xFF"s},  // "~" and the infinity sign: a Greek-style symbol
        {"~a+~b", "\x01+\x00\xFF"s},
        {"~\xBB", "\x00\xFF"s},  // the Symbol-font sign after "~" is no closing mark
    };
    for (const auto& c : cas) {
        Prepare p(c.entree);
        EXPECT_TRUE(p.ok) << c.entree << " error " << p.a.codeErreur;
        EXPECT_EQ(p.t, c.code) << c.entree;
    }
}

TEST(Normaliseur, SymbolTableOrder) {
    // Longer names come first, then the latest among equal lengths: "~p" has two characters, and y
    // appears after x.
    EXPECT_EQ(Prepare("x+y").symboles(), (std::vector<std::string>{"~p", "y", "x"}));
    // Guillemets are stored as 0xF9 and 0xFA. The literal is split because a and b are hex digits
    // and would join the escape.
    EXPECT_EQ(Prepare("\xAB" "ab\xBB+x").symboles(), (std::vector<std::string>{"\xF9" "ab\xFA", "~p", "x"}));
    EXPECT_EQ(Prepare("\xABtheta\xBB").symboles(), (std::vector<std::string>{"\xF9theta\xFA", "~p"}));
    // Nested guillemets: only the outermost name is collected.
    EXPECT_EQ(Prepare("\xAB" "a\xAB" "b\xBB\xBB").symboles(),
              (std::vector<std::string>{"\xF9" "a\xF9" "b\xFA\xFA", "~p"}));
    Prepare declare("f(x)+g(y);f:f,gg;s:x,y");
    EXPECT_EQ(declare.a.nomFonction(29), "gg");
    EXPECT_EQ(declare.a.nomFonction(30), "f");
}

// Error 2 means there is nothing to analyse before the ";", error 1 that the parenthesis counts
// differ.
TEST(Normaliseur, FailuresOfThePreparation) {
    struct {
        const char* entree;
        std::int16_t erreur;
    } cas[] = {
        {"   ", 2}, {"", 2}, {";s:x", 2}, {"(a", 1}, {"a)", 1}, {"dist(", 1},
    };
    for (const auto& c : cas) {
        Prepare p(c.entree);
        EXPECT_FALSE(p.ok) << c.entree;
        EXPECT_EQ(p.a.codeErreur, c.erreur) << c.entree;
    }
    // A ")" before its "(" passes the count.
    EXPECT_TRUE(Prepare(")(").ok);
}

TEST(Normaliseur, CodedTextWithoutRoomForItsEndMarkFails) {
    // Adding two characters at a time keeps the length odd, so the loop stops at exactly 253 and
    // the end mark makes 254.
    std::string t = "1";
    while (t.size() < 253) t += "+1";
    Prepare court(t);
    EXPECT_TRUE(court.ok);
    EXPECT_EQ(court.t.size(), 254u);
    Prepare long_(t + "+1");  // 255 characters
    EXPECT_FALSE(long_.ok);
    EXPECT_EQ(long_.a.codeErreur, vr::erreurTexteTropLong);
    // Implicit products that push the text past 255 are cut, and refused too.
    Prepare produits(std::string(200, 'a') + std::string(55, 'b'));
    EXPECT_FALSE(produits.ok);
}

TEST(Normaliseur, TableOverflow) {
    // 32 one-letter symbols: the oldest one leaves the table and stays uncoded.
    std::string t;
    // With "~p" these letters make 33 names for 32 slots. F, the newest, takes slot 1 and b slot
    // 31, which leaves none for a.
    const std::string lettres = "abcdefghijklmnopqrstuvwxyzABCDEF";
    for (char c : lettres) t += std::string(t.empty() ? "" : "+") + c;
    Prepare p(t);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.symboles().size(), 32u);
    EXPECT_EQ(p.a.nomsSymboles[31], "b");
    EXPECT_EQ(p.t[0], 'a');
    // 26 user functions: the last is ignored.
    std::string decl = "1;f:";
    // Names fa to fz compete for the 25 numbers 29 to 53. Here the newcomer fz loses, whereas the
    // symbol table gives up its oldest letter.
    for (int i = 0; i < 26; ++i) decl += std::string(i ? "," : "") + "f" + std::string(1, 'a' + i);
    Prepare f(decl);
    EXPECT_EQ(f.a.nomFonction(29), "fy");  // equal lengths: the newest first
    EXPECT_EQ(f.a.nomFonction(53), "fa");
}

TEST(Normaliseur, SymbolLongerThanEverySlotLeavesTheTableAlone) {
    // 32 guillemet names fill the table; a one-letter name then finds no place.
    std::string t;
    for (int i = 0; i < 32; ++i) t += std::string(i ? "+" : "") + "\xAB" + std::string(1, 'a' + i % 26) + std::string(i / 26 + 1, 'z') + "\xBB";
    t += "+q";
    Prepare p(t);
    ASSERT_TRUE(p.ok);
    for (const auto& s : p.a.nomsSymboles) EXPECT_NE(s, "q");
    EXPECT_NE(p.t.find('q'), std::string::npos);
}

TEST(Normaliseur, InsertsProducts) {
    EXPECT_EQ(vr::insereMultiplications("\x01\x02"s), "\x01*\x02"s);
    EXPECT_EQ(vr::insereMultiplications("12"), "12");
    EXPECT_EQ(vr::insereMultiplications(")("), ")*(");
    EXPECT_EQ(vr::insereMultiplications("2\xB5("), "2*\xB5(");   // 181: the 25th user function
    EXPECT_EQ(vr::insereMultiplications("2\xB4("), "2*\xB4(");
    EXPECT_EQ(vr::insereMultiplications("2\xB6("), "2\xB6(");    // past the user functions
    EXPECT_EQ(vr::insereMultiplications("\x94(\x01\x02)"s), "\x94(\x01\x02)"s);
    EXPECT_EQ(vr::insereMultiplications("\x94(\x01\x02"s), "\x94(\x01\x02"s);  // no ")" at all
    // The text already has 255 characters, so the inserted "*" pushes the final symbol out.
    const std::string plein = std::string(254, '1') + "\x01";
    const std::string r = vr::insereMultiplications(plein);
    EXPECT_EQ(r.size(), 255u);
    EXPECT_EQ(r.back(), '*');
}

TEST(Normaliseur, SmallTextHelpers) {
    std::string l = "a\nb\xB6" "c";
    vr::normaliseFinsDeLigne(l);
    EXPECT_EQ(l, "ab\rc");
    char z[] = "\n1\xB6\n2";
    vr::normaliseFinsDeLigneZ(z);
    EXPECT_STREQ(z, "1\r2");
    // a, b and c count; the "$1" code, the "~" prefix and the lone final "$" do not.
    EXPECT_EQ(vr::longueurVisible("$1ab~c$"), 3);
    std::string m = "AbZ\xC9";
    vr::minusculesAscii(m);
    EXPECT_EQ(m, "abz\xC9");
    vr::TarbreAnalyse a;
    a.nomsSymboles[0] = "~p";
    EXPECT_EQ(vr::nomSymbole(a, 0), "~p");
    EXPECT_EQ(vr::nomSymbole(a, 32), "");
}

}  // namespace
