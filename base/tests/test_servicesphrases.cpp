// The phrase services over a table that is not the plane's.
#include <gtest/gtest.h>

#include <string>

#include "base/servicesphrases.h"

namespace {

std::string phraseServices(std::uint16_t n) {
    switch (n) {
    // The literal is split after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows, and the f of "fini" is one.
    case 536: return "Les objets #1 et #2 ne peuvent chacun$\xEAtre d\xE9" "fini \xE0 partir de l'autre.";
    case 537: return "Le nom #1 est inconnu.";
    case 2204: return "Dessin de #1: #2";
    default: return "absente";
    }
}

}  // namespace

// Text already inserted is not searched again, so a field "#2" stays as it is. A missing field
// leaves its placeholder visible, and the byte 0xFF stands for a semicolon that must not separate
// fields.
TEST(ServicesPhrases, PlaceholdersAreFilledFromTheList) {
    struct Cas {
        std::uint16_t numero;
        std::string parametres, attendu;
    } cas[] = {
        {537, "x;y", "Le nom x;y est inconnu."},  // the one placeholder takes the whole list
        {2204, "A;rouge", "Dessin de A: rouge"},
        {2204, "#2;B", "Dessin de #2: B"},  // a '#' of a field is never a placeholder
        {2204, "A", "Dessin de A: #2"},
        {2204, "", "Dessin de #1: #2"},
        {2204, std::string("a\xFF" "b;c"), "Dessin de a;b: c"},
    };
    for (const Cas& c : cas) EXPECT_EQ(base::phraseAvecParametres(phraseServices, c.numero, c.parametres), c.attendu);
}

TEST(ServicesPhrases, FieldsLoseTheirBlanksWhereTheLibraryAsks) {
    EXPECT_EQ(base::phraseAvecParametres(phraseServices, 2204, "  A  ;rouge"), "Dessin de   A  : rouge");
    EXPECT_EQ(base::phraseAvecParametres(phraseServices, 2204, "  A  ; rouge ", true), "Dessin de A: rouge");
    // The line form puts a line break and the given number of blanks, here 1, before the phrase.
    EXPECT_EQ(base::lignePhraseAvecParametres(phraseServices, 2204, " A; rouge", 1, true), "\r\n Dessin de A: rouge");
}

TEST(ServicesPhrases, LinesAndLineBreaks) {
    EXPECT_EQ(base::lignePhraseAvecParametres(phraseServices, 2204, "A;rouge", 2), "\r\n  Dessin de A: rouge");
    const std::string t = base::phraseAvecSautsDeLigne(phraseServices, 536);
    EXPECT_NE(t.find("chacun\r\n\xEAtre"), std::string::npos);
    EXPECT_EQ(t.find('$'), std::string::npos);
    const std::string longue(300, 'x');
    EXPECT_EQ(base::phraseAvecParametres(phraseServices, 537, longue).size(), 255u);
    // The phrase has 22 characters, 20 without its placeholder, so 320 are kept here, where the
    // plain form above stops at 255.
    EXPECT_EQ(base::phraseAvecTousParametres(phraseServices, 537, longue).size(), 300u + 20);
}
