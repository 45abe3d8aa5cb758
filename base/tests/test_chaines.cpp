/*
 * Checks the base text helpers: capped strings, sets of 256 elements, counting, trimming,
 * replacing, and cutting text into names, fields, words and two-part groups. Most tests run a
 * table of inputs against expected outputs. Helpers that extract something shorten the text they
 * are given, so their tables also fix what is left for the next call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "base/chaines.h"

using namespace base;

TEST(ChaineFixe, CutsAtItsCapacity) {
    const std::string longue(300, 'x');
    EXPECT_EQ(ChaineCourte::de(longue).longueur, 255);
    EXPECT_EQ(Chaine10::de("abcdefghijklm").str(), "abcdefghij");
    Chaine80 c{};
    EXPECT_TRUE(c.estVide());
    c.affecte("abc");
    EXPECT_EQ(c, "abc");
}

TEST(Chaines, PremierElement) {
    // The empty set and the set holding only 255 give the same answer, so a caller that must tell
    // them apart has to test for emptiness.
    EXPECT_EQ(premierElement(Ensemble256{}), 255);
    EXPECT_EQ(premierElement(Ensemble256::de({0})), 0);
    EXPECT_EQ(premierElement(Ensemble256::de({255})), 255);
    EXPECT_EQ(premierElement(Ensemble256::de({200, 37})), 37);
}

TEST(Ensemble256, UnionIntersectionDifference) {
    // Elements in different bytes and at both ends, so a byte-wise slip shows.
    const auto a = Ensemble256::de({0, 7, 8, 100, 255});
    const auto b = Ensemble256::de({7, 9, 100, 254});
    EXPECT_EQ(a | b, Ensemble256::de({0, 7, 8, 9, 100, 254, 255}));
    EXPECT_EQ(a & b, Ensemble256::de({7, 100}));
    EXPECT_EQ(a - b, Ensemble256::de({0, 8, 255}));
    EXPECT_EQ(b - a, Ensemble256::de({9, 254}));
    auto c = a;
    c -= a;
    EXPECT_TRUE(c.estVide());
}

// Sets declared without a value, then added to, hold what was added and nothing else.
TEST(Ensemble256, ADeclaredSetStartsEmpty) {
    alignas(Ensemble256) unsigned char place[sizeof(Ensemble256)];
    // Filled with ones first: a constructor that left its memory alone would show every element as
    // present.
    std::memset(place, 0xFF, sizeof place);
    auto* e = new (place) Ensemble256;
    EXPECT_TRUE(e->estVide());
    e->ajoute(3);
    EXPECT_EQ(*e, Ensemble256::de({3}));
}

TEST(Chaines, Occurrences) {
    EXPECT_EQ(compteOccurrences("aa", "aaaa"), 2);
    // Matches do not overlap: the second letter is used up by the first match, and one letter is
    // not enough for another.
    EXPECT_EQ(compteOccurrences("aa", "aaa"), 1);
    EXPECT_EQ(compteOccurrences("", "abc"), 0);
    EXPECT_EQ(compteOccurrences("b", "abcb"), 2);
    const char* texte = "ab;ab;ab";
    // The length argument bounds the search, not the terminating zero: five characters are
    // "ab;ab", and four are "ab;a".
    EXPECT_EQ(compteOccurrencesPChar("ab", texte, 5), 2);  // the third lies past the end
    EXPECT_EQ(compteOccurrencesPChar("ab", texte, 4), 1);  // the second is cut by the end
    EXPECT_EQ(compteOccurrencesPChar("", texte, 8), 0);
    EXPECT_STREQ(texte, "ab;ab;ab");
}

TEST(Chaines, CaseAndBlanks) {
    // Only unaccented letters are raised. The literals are split because the letter a after \xE9
    // would be read as another digit of the escape.
    EXPECT_EQ(majuscules("\xE9" "a1"), "\xE9" "A1");
    // Spaces go wherever they stand, but a tab is kept, as it is by the trimming below.
    EXPECT_EQ(supprimeBlancs(" a b\tc "), "ab\tc");
    struct Cas {
        const char* entree;
        const char* attendu;
    } cas[] = {{"  ab c  ", "ab c"}, {"     ", ""}, {"", ""}, {"\tx ", "\tx"}};
    for (const Cas& c : cas) {
        std::string t = c.entree;
        oteBlancsExtremes(t);
        EXPECT_EQ(t, c.attendu) << c.entree;
    }
    std::string dix = "  abcdefghijkl";
    oteBlancsExtremes10(dix);
    // The cut to ten characters comes before the trimming: "  abcdefgh" is kept, then loses its
    // two blanks, leaving eight.
    EXPECT_EQ(dix, "abcdefgh");
}

// Because the search restarts, a replacement can form a new match: "aaa" becomes "aa" and then
// "a". Growth stops at the capacity: "abcdefghij" with "12" for "a" would need eleven characters,
// so the j is lost.
TEST(Chaines, ReplacingRestartsAtTheFirstCharacterAndKeepsTheCapacity) {
    struct Cas {
        std::string texte, motif, remplacement;
        std::size_t capacite;
        std::string attendu;
    } cas[] = {
        {"x;y", ";", ", ", 255, "x, y"},
        {"abcdefghij", "a", "12", 10, "12bcdefghi"},
        {"aaa", "aa", "a", 255, "a"},
        {"abc", "", "z", 255, "abc"},
        {"0123456789AB-0123456789AB", "0123456789AB", "!", 255, "!AB-!AB"},  // pattern cut to 10
        {"a.b.c", ".", "..", 255, "a..b..c"},  // replacement holding its pattern ends
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        remplaceTout(t, c.motif, c.remplacement, c.capacite);
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
    // This variant is not held to 255 characters: 300 letters, each doubled, give 600.
    std::string longue(300, 'a');
    remplaceToutLong(longue, "a", "bb");
    EXPECT_EQ(longue.size(), 600u);
    std::string t80(80, 'a');
    remplaceTout80(t80, "a", "bb");
    // Doubling all 80 letters would need 160 characters; the 80 that fit are all b.
    EXPECT_EQ(t80, std::string(80, 'b'));
}

// A name starts with an unaccented letter and takes at most four characters, primes included, so
// "M12345" splits after "M123". Blanks and commas around it are consumed. When no name starts
// there, the text stays whole.
TEST(Chaines, ExtraitNomObjet) {
    struct Cas {
        const char* texte;
        const char* nom;
        const char* reste;
    } cas[] = {
        {"A1'', B", "A1''", "B"},
        {"M12345", "M123", "45"},
        {"C d", "C", "d"},
        {"2A", "", "2A"},
        {" , P3", "P3", ""},
        {"", "", ""},
        {"\xE9t", "", "\xE9t"},  // an accented letter is no letter here
    };
    for (const Cas& c : cas) {
        // The name starts filled, so that a call finding none must be seen to clear it.
        std::string t = c.texte, nom = "avant";
        extraitNomObjet(t, nom);
        EXPECT_EQ(nom, c.nom) << c.texte;
        EXPECT_EQ(t, c.reste) << c.texte;
    }
}

TEST(Chaines, ExtraitChamp) {
    struct Cas {
        const char* texte;
        const char* champ;
        const char* reste;
    } cas[] = {{"a;b;c", "a", "b;c"}, {";x", "", "x"}, {"abc", "abc", ""}, {"", "", ""}};
    // The semicolon is consumed with its field. A leading one gives an empty field, and a text
    // without any is taken whole.
    for (const Cas& c : cas) {
        std::string t = c.texte, champ;
        extraitChamp(t, champ);
        EXPECT_EQ(champ, c.champ);
        EXPECT_EQ(t, c.reste);
    }
}

// The three ways of cutting a list; the plain and formula ways are also checked by the plane.
TEST(Chaines, WordsOfAList) {
    using Mots = std::vector<std::string>;
    // partout cuts at every blank and comma. profondeur keeps commas inside parentheses but still
    // cuts at blanks there. horsParentheses cuts at neither inside them, and narrows a run of
    // blanks to one. A closing parenthesis without its opening does not stop the comma after it
    // from separating.
    struct Cas {
        const char* texte;
        Mots partout;
        Mots profondeur;
        Mots horsParentheses;
    } cas[] = {
        {"A, B,,C", {"A", "B", "C"}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"  A   B ", {"A", "B"}, {"A", "B"}, {"A", "B"}},
        {"", {}, {}, {}},
        {"min(1, 2) 3", {"min(1", "2)", "3"}, {"min(1,", "2)", "3"}, {"min(1, 2)", "3"}},
        {"f(g(1,  2),3),4", {"f(g(1", "2)", "3)", "4"}, {"f(g(1,", "2),3)", "4"}, {"f(g(1, 2),3)", "4"}},
        {"1),2 x", {"1)", "2", "x"}, {"1)", "2", "x"}, {"1)", "2", "x"}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(motsDeListe(c.texte), c.partout) << c.texte;
        EXPECT_EQ(motsDeListeProfondeur(c.texte), c.profondeur) << c.texte;
        EXPECT_EQ(motsHorsParentheses(c.texte), c.horsParentheses) << c.texte;
    }
    // Only the first 255 characters are read.
    const std::string longue = std::string(254, 'a') + " b";
    // The blank is character 255 and the b is character 256, so the b is never seen.
    EXPECT_EQ(motsDeListe(longue), Mots{std::string(254, 'a')});
}

TEST(Chaines, GroupsOfTwoParts) {
    struct Cas {
        const char* texte;
        LectureGroupe lecture;
        const char* premier;
        const char* second;
        const char* reste;
    } cas[] = {
        {" ,(A,1) (B,2)", LectureGroupe::lu, "A", "1", " (B,2)"},
        {"(A,min(1,2)),x", LectureGroupe::lu, "A", "min(1,2)", ",x"},
        {"(f(1,2),k)", LectureGroupe::lu, "f(1,2)", "k", ""},
        {" , ", LectureGroupe::fin, "", "", ""},
        {"(A,1", LectureGroupe::syntaxe, "", "", "(A,1"},
        {"A,1)", LectureGroupe::syntaxe, "", "", "A,1)"},
        {"x(A,1)", LectureGroupe::syntaxe, "", "", ""},
        {"(A 1)", LectureGroupe::syntaxe, "", "", ""},
        {"() (A,1)", LectureGroupe::vide, "", "", " (A,1)"},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        // A fresh group for each case, so the empty parts expected after a failure cannot be left
        // over from an earlier success.
        TgroupeArgument g;
        // A failure does not always leave the text alone: an unclosed group stays, while a closed
        // one with a stray letter or no comma is consumed. An empty group is consumed too, so a
        // loop can go on to the next.
        EXPECT_EQ(lisGroupe(t, g, sansLimite), c.lecture) << c.texte;
        EXPECT_EQ(g.premier, c.premier) << c.texte;
        EXPECT_EQ(g.second, c.second) << c.texte;
        EXPECT_EQ(t, c.reste) << c.texte;
    }
    // A group is cut before it is split: its comma may fall beyond the cut.
    std::string t = "(AB,1)";
    TgroupeArgument g;
    EXPECT_EQ(lisGroupe(t, g, 3), LectureGroupe::syntaxe);
}

TEST(Chaines, CharacterSetsAndSemicolons) {
    std::string t = "a-b+c";
    supprimeCaracteres(t, Ensemble256::de({'-', '+'}));
    EXPECT_EQ(t, "abc");

    std::string champ = "f(1;2);x";
    // Semicolons inside a field would end it early: extraitChamp would return "f(1". They are
    // swapped for character 255 before the field joins a list and restored after it is extracted.
    pointVirguleEnCode255(champ);
    EXPECT_EQ(champ.find(';'), std::string::npos);
    std::string liste = champ + ";suite", premier;
    extraitChamp(liste, premier);
    EXPECT_EQ(liste, "suite");
    code255EnPointVirgule(premier);
    EXPECT_EQ(premier, "f(1;2);x");

    std::string v = "a;b";
    pointVirguleEnVirgule(v);
    EXPECT_EQ(v, "a,b");
}
