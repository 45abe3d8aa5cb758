/*
 * Checks the math-text parser through the trees it builds, its error numbers and its ownership of
 * nodes, then the C entry points Syntax and ListeDesVariables. Parser tests build an Analyse,
 * which parses at once, and compare its compact tree or its error code. The entry-point tests pass
 * C strings; a returned global block goes through litBloc, which checks, copies and frees it.
 * Expected strings and numbers are written out in tables, so a change in precedence, function
 * numbering or symbol order shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "outils.h"
#include "plane/mathtext/expressions.h"
#include "platform/memory.h"

// Declared by hand with C linkage, so the linker does not compare parameter types: these
// signatures must be kept equal to the definitions.
extern "C" std::int16_t Syntax(const char* texte);
extern "C" plat::HGlobal ListeDesVariables(const char* texte);

namespace {

using vrtest::Analyse;

// The cases fix the binding order: unary minus takes a whole product but not a sum, and "ou" binds
// tighter than "et". Parentheses stay in the tree as a node of their own, hence the doubled ones
// in u!((+(n,1))).
TEST(Analyse, TreesAndPrecedence) {
    struct {
        const char* texte;
        const char* arbre;
    } cas[] = {
        {"a+b*c", "+(a,*(b,c))"},
        {"(a+b)*c", "*((+(a,b)),c)"},
        {"a*b/c", "/(*(a,b),c)"},
        {"a-b-c", "-(-(a,b),c)"},
        {"-a*b", "u-(*(a,b))"},
        {"-a+b", "+(u-(a),b)"},
        {"-x^2", "u-(^(x,2))"},
        {"(x_1)^2", "^((_(x,1)),2)"},
        {"2*vec(u)", "nv(2,vec[u])"},
        {"vec(u)/2", "vn(vec[u],2)"},
        {"vec(u)&vec(v)", "&(vec[u],vec[v])"},
        {"vec(u)\xA7vec(v)", "vx(vec[u],vec[v])"},
        {"vec(u)^2", "^(vec[u],2)"},
        {"-vec(u)+vec(v)", "v+(v-(vec[u]),vec[v])"},
        {"vec(u)=vec(v)", "=(vec[u],vec[v])"},
        {"a<b<c", "<(<(a,b),c)"},
        {"a<b et c<d ou e=f", "et(<(a,b),ou(<(c,d),=(e,f)))"},
        {"sigma(k,,n)", "f21(k,_,n)"},
        {"integrale(,,,)", "f10(_,_,_,_)"},
        {"integrale(f,0,1,x)", "f10(f,0,1,x)"},
        {"3!", "u!(3)"},
        {"(n+1)!", "u!((+(n,1)))"},
        {"f''", "u'(u'(f))"},
        {"\xB5(x>0)", "f16(>(x,0))"},
        {"min(a,b)", "f3(a,b)"},
        {"lim(x,+~o,0)", "f23(x,u+(~o),0)"},
        {"norm(vec(u))", "f17(vec[u])"},
        {"f(x,y);f:f;s:x,y", "f29(x,y)"},
        {"f(x,y,2);f:f;s:x,y", "f29(x,y,2)"},
        {"dist(AB)", "dist[AB]"},
        {"12345678901+1", "+(12345678901,1)"},
        {"123456789012345", "123456789012345"},
        {"non(a<b)", "non((<(a,b)))"},
        {"(a<b) et non (c<d)", "et((<(a,b)),non((<(c,d))))"},
        {"non non (a<b)", "non(non((<(a,b))))"},
        {"a+b\xFFjunk", "+(a,b)"},  // an end mark inside the text ends it
        // 25 names of one letter: the first declared takes the last slot, code 181.
        {"A(x)+Y(x);f:A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y;s:x", "+(f53(x),f29(x))"},
    };
    for (const auto& c : cas) {
        Analyse a(c.texte);
        EXPECT_EQ(a.erreur(), 0) << c.texte;
        EXPECT_EQ(a.arbre(), c.arbre) << c.texte;
    }
}

// The condition flag passes up through parentheses and "non", while parentheses around a plain sum
// stay unflagged.
TEST(Analyse, ConditionsAreMarked) {
    Analyse a("(a<b) et non (c<d)");
    ASSERT_NE(a.a->racine, nullptr);
    EXPECT_TRUE(a.a->racine->estBooleen);
    EXPECT_TRUE(a.a->racine->fils1->estBooleen);          // parentheses around a condition
    EXPECT_TRUE(a.a->racine->fils2->estBooleen);          // non
    EXPECT_EQ(a.a->racine->fils2->genre, 4);
    EXPECT_EQ(a.a->racine->fils2->code, 246);
    Analyse b("(a+b)");
    EXPECT_FALSE(b.a->racine->estBooleen);
}

// The number depends on the form of the mistake: sin(a<b) gives 35, but with the condition in its
// own parentheses it gives 30. Order matters too: a/b*c is refused with 14, although a*b/c is
// accepted by the tree test.
TEST(Analyse, ErrorNumbers) {
    struct {
        const char* texte;
        std::int16_t erreur;
    } cas[] = {
        {"a/b*c", 14}, {"a/b/c", 14}, {"x^2^3", 14}, {"x_1^2", 14},
        {"sin(a<b)", 35}, {"sin((a<b))", 30}, {"sin(vec(u))", -1},
        {"vec(u)*2", -3}, {"vec(u)*vec(v)", -3}, {"a/vec(u)", -3}, {"a&b", -3},
        {"vec(u)^3", -2}, {"2^vec(u)", -2},
        {"vec(u)+a", -4}, {"vec(u)<vec(v)", -4}, {"(a)<vec(u)", -4},
        {"lim(x,,0)", 9}, {"lim(x,y)", 8}, {"min(a)", 8}, {"integrale(a,b)", 8},
        {"min((a<b),c)", 31}, {"sigma(k,1,(n<2))", 33}, {"lim(x,1,(a<b))", 33},
        {"integrale((a<b),0,1,x)", 34}, {"\xB5(a)", 7},
        {"1.2.3", 4}, {"1234567890123456", 3},
        {"a)+(b", 17}, {")(", 121}, {"a<b et c", 28}, {"(a<b)^2", 29},
        {"non a", 29}, {"a non (b<c)", 17}, {"non", 121},
        {"f x;f:f;s:x", 6}, {"integrale(x<1,0,1,x)", 34}, {"vec u", 57}, {"vec()", 10}, {"dist()", 10},
        {"sin(a,b<c)", 35}, {"sin(a,b,c<d)", 33},
        {"a*-b", 121}, {"a^-1", 121}, {".5", 121}, {"a+~", 121}, {"~", 121},
        {"f(x);f:f", 121}, {"(a", 1}, {"", 2},
        {"min(a,b", 1}, {"(a,b)", 11},
        // Characters of the user-function codes, written where no such function is declared.
        {"\xB5x", 121}, {"2\xB5", 121}, {"\xB1(x)", 121}, {"f(x)+\xB1(x);f:f;s:x", 121},
    };
    for (const auto& c : cas) {
        Analyse a(c.texte);
        // A refused text must leave no partial tree behind, so callers can rely on a null root
        // after any of these errors.
        EXPECT_EQ(a.erreur(), c.erreur) << c.texte;
        EXPECT_EQ(a.a->racine, nullptr) << c.texte;
    }
}

TEST(Analyse, EveryOneOfTwentyFiveUserFunctionsCanBeCalled) {
    std::string noms;
    // Builds the declaration list "A,B,C" and so on, with a comma before every name but the first.
    for (char c = 'A'; c < 'A' + vr::nombreFonctionsUtilisateur; ++c) noms += std::string(noms.empty() ? "" : ",") + c;
    for (int k = 0; k < vr::nombreFonctionsUtilisateur; ++k) {
        const char nom = static_cast<char>('A' + k);
        Analyse a(std::string(1, nom) + "(x,2);f:" + noms + ";s:x");
        EXPECT_EQ(a.erreur(), 0) << nom;
        // Names of one length: the last declared comes first.
        EXPECT_EQ(a.arbre(), "f" + std::to_string(vr::derniereFonctionUtilisateur - k) + "(x,2)") << nom;
    }
}

// The limit is on pending operands, not on parentheses: 60 of them must be refused with an error,
// 20 must pass, and 100 bare parentheses must pass.
TEST(Analyse, DeepNestingIsRefusedNotOverrun) {
    // Every "(a+" leaves one pending operand on the stack.
    std::string t;
    for (int i = 0; i < 60; ++i) t += "(a+";
    t += "a";
    t += std::string(60, ')');
    Analyse a(t);
    EXPECT_EQ(a.erreur(), vr::erreurPileSaturee);
    std::string t2;
    for (int i = 0; i < 20; ++i) t2 += "(a+";
    t2 += "a" + std::string(20, ')');
    EXPECT_EQ(Analyse(t2).erreur(), 0);
    // Parentheses alone nest without pending operands.
    EXPECT_EQ(Analyse(std::string(100, '(') + "a" + std::string(100, ')')).erreur(), 0);
}

// The table of kinds against the trees the parser builds: every kind's children are where its
// row says, and the tree owns exactly the nodes that hang from its root.
TEST(Analyse, EveryKindHasTheChildrenOfItsRow) {
    std::set<int> vus;
    // Returns the number of nodes in the subtree, checking each against its row on the way. It is
    // a std::function because the lambda has to call itself.
    std::function<std::size_t(const vr::TnoeudAnalyse*)> verifie = [&](const vr::TnoeudAnalyse* n) -> std::size_t {
        const vr::FaitsGenre& f = vr::faits(n->genre);
        vus.insert(n->genre);
        EXPECT_EQ(f.vecteur, n->genre < 0);
        // Text is present exactly in the kinds whose row gives it a capacity.
        EXPECT_EQ(f.capaciteTexte > 0, !n->texte.empty()) << int(n->genre);
        std::size_t noeuds = 1;
        for (int k = 1; k <= 4; ++k) {
            // Children fill the slots from 1 without gaps: a kind with two has fils(1) and fils(2)
            // set, and fils(3) and fils(4) null.
            EXPECT_EQ(n->fils(k) != nullptr, k <= f.nombreFils) << int(n->genre) << " child " << k;
            if (n->fils(k)) noeuds += verifie(n->fils(k));
        }
        return noeuds;
    };
    for (const char* texte : {"a+b*c<2 et non (a>b)", "sin(x)+min(a,b)+f(x,y,2);f:f;s:x,y,a,b", "3!", "-a+x''",
                              "sigma(k,,n)*integrale(f,0,1,x)+dist(AB)", "-vec(u)+vec(v)\xA7vec(w)",
                              "2*vec(u)=(vec(u)/2)"}) {
        Analyse a(texte);
        // Must stop the test here, since verifie dereferences the root without checking it.
        ASSERT_EQ(a.erreur(), 0) << texte;
        // A node owned but not reachable from the root would make the right side larger; one
        // reached twice would make the left side larger.
        EXPECT_EQ(verifie(a.a->racine), a.a->noeuds.taille()) << texte;
    }
    // The texts above must together produce every kind in the table, so a new row needs an
    // expression here that uses it.
    EXPECT_EQ(vus.size(), vr::faitsGenres.size());
    // An analysis that fails keeps no node; analysing again releases the former tree.
    Analyse b("a+b*c");
    b.a->texteSource = "a+(b";
    vr::analyseArbre(*b.a);
    EXPECT_EQ(b.a->racine, nullptr);
    EXPECT_EQ(b.a->noeuds.taille(), 0u);
    b.a->texteSource = "min(a,b";
    vr::analyseArbre(*b.a);
    EXPECT_EQ(b.a->noeuds.taille(), 0u);
    // The same tree object works again after two failures, with a single node for the single
    // symbol.
    b.a->texteSource = "a";
    vr::analyseArbre(*b.a);
    EXPECT_EQ(b.a->noeuds.taille(), 1u);
}

TEST(Analyse, SourceTextStaysAsWritten) {
    Analyse a("2pi r");
    EXPECT_EQ(a.a->texteSource, "2pi r");
}

// The result is -1 when all is well and 0 on an error. Text outside backslashes is not analysed,
// so "a/b/c outside" passes, while an unclosed backslash, an empty pair, an empty text and a null
// pointer give 0.
TEST(Syntax, ChecksEveryExpressionBetweenBackslashes) {
    struct {
        const char* texte;
        std::int16_t attendu;
    } cas[] = {
        {"", 0}, {"abc", -1}, {"a \\b", 0}, {"x=\\a+b\\ et \\c\\", -1},
        {"\\a+b\\ then \\a/b/c\\", 0}, {"\\\\", 0}, {"a/b/c outside", -1},
    };
    for (const auto& c : cas) {
        std::string copie = c.texte;
        EXPECT_EQ(Syntax(copie.c_str()), c.attendu) << c.texte;
        EXPECT_EQ(copie, c.texte);  // the caller's text is left alone
    }
    EXPECT_EQ(Syntax(nullptr), 0);
}

// Takes over the block and frees it, so each handle may be read only once. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value.
std::string litBloc(plat::HGlobal h) {
    EXPECT_NE(h, 0u);
    EXPECT_EQ(plat::globalSize(h), 255u);
    const char* p = static_cast<const char*>(plat::globalLock(h));
    // The length is bounded by the block size, so a missing terminator is reported by the next
    // check instead of being read past.
    std::string r(p, strnlen(p, 255));
    EXPECT_LT(r.size(), 255u);
    plat::globalUnlock(h);
    plat::globalFree(h);
    return r;
}

// The symbol met first is listed last: "x+y" gives "y;x;". The constant pi is left out, and
// guillemets come back as the bytes F9 and FA.
TEST(ListeDesVariables, ListsSymbolsInTableOrder) {
    EXPECT_EQ(litBloc(ListeDesVariables("x+y")), "y;x;");
    EXPECT_EQ(litBloc(ListeDesVariables("2pi r")), "r;");
    // The literals are split because a hex escape swallows every hex digit after it, and "ab"
    // would be taken as part of it.
    EXPECT_EQ(litBloc(ListeDesVariables("\xAB" "ab\xBB+~a")), "\xF9" "ab\xFA;~a;");
    EXPECT_EQ(litBloc(ListeDesVariables("a/b/c")), "Erreur");
    EXPECT_EQ(litBloc(ListeDesVariables(nullptr)), "Erreur");
    // Slot 31 is listed too.
    std::string t;
    for (char c : std::string("abcdefghijklmnopqrstuvwxyzABCDE")) t += std::string(t.empty() ? "" : "+") + c;
    const std::string l = litBloc(ListeDesVariables(t.c_str()));
    // 31 one-letter names, each followed by a semicolon, make 62 characters; the first one
    // written, a, ends the list.
    EXPECT_EQ(l.size(), 62u);
    EXPECT_EQ(l.substr(l.size() - 2), "a;");
}

TEST(ListeDesVariables, LongListIsCutAtASeparator) {
    // Ten guillemet names of 30 characters: more than the block holds.
    std::string t;
    for (int i = 0; i < 10; ++i) t += std::string(i ? "+" : "") + "\xAB" + std::string(20, static_cast<char>('a' + i)) + "\xBB";
    const std::string l = vr::listeDesVariables(t);
    EXPECT_LE(l.size(), 254u);
    // Stops here on an empty list, because back() on an empty string is undefined.
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), ';');
    EXPECT_EQ(l.size() % 23, 0u);  // whole names only
    EXPECT_EQ(litBloc(ListeDesVariables(t.c_str())), l);
}

}  // namespace
