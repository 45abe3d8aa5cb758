// The dialog models' shared steps: lists kept whole, automatic names, dummy-variable prefixes.
#include <gtest/gtest.h>

#include "base/listesdialogue.h"

namespace {

// An item that does not fit is skipped whole and the join goes on: within 8 characters "abc;defgh"
// would take 9, so "defgh" drops out, yet "ij" still fits.
TEST(ListesDialogue, ItemsAreKeptWholeOrLeftOut) {
    EXPECT_EQ(base::jointItems({"abc", "", "defgh", "ij"}, 8), "abc;ij");
    // The limit counts the separators and is inclusive, since "abc;de" is exactly 6 long.
    EXPECT_EQ(base::jointItems({"abc", "de"}, 6), "abc;de");
    // The head is not repeated where it already stood in the list; one the list lacks is simply
    // put first.
    EXPECT_EQ(base::avecEnTete("R1", "Rxyz;R1;R2", 255), "R1;Rxyz;R2");
    EXPECT_EQ(base::avecEnTete("R9", "Rxyz;;R1", 255), "R9;Rxyz;R1");
    EXPECT_EQ(base::largeurListe("a;bcd;ef"), 3);
    EXPECT_EQ(base::largeurListe(""), 1);
}

TEST(ListesDialogue, AnObjectListPutsTheDefaultThenTheFixedOneThenTheOthers) {
    const std::vector<std::string> noms{"", "R1", "R2", "R3", "R4", "R5"};
    auto nom = [&](int k) { return noms[static_cast<std::size_t>(k)]; };
    auto impairs = [](int k) { return k % 2 == 1; };
    EXPECT_EQ(base::listeObjets(3, 1, 2, 5, nom, impairs, 255), "R3;R1;R5");
    EXPECT_EQ(base::listeObjets(1, 1, 2, 5, nom, impairs, 255), "R1;R3;R5");
    // The default 4 is listed although the even number fails the filter, and the fixed entry 0 has
    // an empty name, so it leaves no gap.
    EXPECT_EQ(base::listeObjets(4, 0, 1, 5, nom, impairs, 255), "R4;R1;R3;R5");
    EXPECT_EQ(base::listeObjets(3, 1, 2, 5, nom, impairs, 6), "R3;R1");
}

TEST(ListesDialogue, TheFirstFreeName) {
    EXPECT_EQ(base::nomLibre("Af", [](const std::string& n) { return n == "Af0" || n == "Af1"; }), "Af2");
    EXPECT_EQ(base::nomLibre("Cm", [](const std::string&) { return false; }), "Cm0");
}

TEST(ListesDialogue, DummyVariablesAndSequenceNames) {
    struct Cas {
        std::vector<std::string> muettes;
        std::uint16_t erreur;
        const char* texte;
    };
    const Cas cas[] = {
        {{"x", "y"}, 0, "xy;x+y"}, {{"x", "x"}, 677, "x+y"}, {{"x", ""}, 603, "x+y"}, {{"x", "y", "z"}, 0, "xyz;x+y"}};
    for (const Cas& c : cas) {
        std::string t = "x+y";
        // A refused prefix must leave the text as it was, so t is rebuilt for each case.
        EXPECT_EQ(base::prefixeMuettes(c.muettes, t, 603, 677), c.erreur);
        EXPECT_EQ(t, c.texte);
    }
    std::string t = "u(n-1)";
    EXPECT_EQ(base::prefixeTermeSuite("", t, 577, 595), 577);
    EXPECT_EQ(base::prefixeTermeSuite("n", t, 577, 595), 595);
    EXPECT_EQ(base::prefixeTermeSuite("1", t, 577, 595), 595);
    EXPECT_EQ(t, "u(n-1)");
    // Only the first letter of "uv" goes in, after a semicolon.
    EXPECT_EQ(base::prefixeTermeSuite("uv", t, 577, 595), 0);
    EXPECT_EQ(t, ";uu(n-1)");
}

}  // namespace
