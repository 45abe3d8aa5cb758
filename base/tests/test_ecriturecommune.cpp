// What the two libraries' text writers and readers share, with each library's choice where they
// differ: start-up lines in the neutral form, a function's points in pieces, a name's shape, a
// request's answer in its block.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/blocreponse.h"
#include "base/ecriturecommune.h"
#include "base/formenoms.h"
#include "platform/memory.h"

namespace {

// The cursor passes leading blanks and line ends and stops before the line end that closes the
// line: "  \r\nA point libre  \r\nB" moves it 4 + 13 + 2 = 19 characters, though the two trailing
// blanks are left out of the text. In the neutral form ;\; comes before the number and before each
// argument, and between two arguments it is given back as a plain ';'. A number out of range gives
// 0, yet the line still counts as neutral.
TEST(EcritureCommune, StartUpLinesInTheNeutralForm) {
    struct Cas {
        const char* texte;
        std::string ligne;
        bool neutre;
        std::uint16_t numero;
        bool avecArguments;
        std::string arguments;
        std::size_t lus;  // characters the cursor moves past
    } cas[] = {
        {"  \r\nA point libre  \r\nB", "A point libre", false, 0, false, "", 19},
        {";\\;2204;\\;A;\\;rouge\r\n", ";\\;2204;\\;A;\\;rouge", true, 2204, true, "A;rouge", 19},
        {";\\;2250", ";\\;2250", true, 2250, false, "", 7},
        {";\\;99999999;\\;x", ";\\;99999999;\\;x", true, 0, true, "x", 15},  // past 65535: no sentence
        {";\\;12345678901", ";\\;12345678901", true, 0, false, "", 14},        // ten digits at most
        {" \t\r\n", "", false, 0, false, "", 4},
    };
    for (const Cas& c : cas) {
        const char* curseur = c.texte;
        const base::LigneDemarrage l = base::lisLigneDemarrage(curseur);
        EXPECT_EQ(l.texte, c.ligne) << c.texte;
        EXPECT_EQ(l.neutre, c.neutre) << c.texte;
        EXPECT_EQ(l.numero, c.numero) << c.texte;
        EXPECT_EQ(l.avecArguments, c.avecArguments) << c.texte;
        EXPECT_EQ(l.arguments, c.arguments) << c.texte;
        EXPECT_EQ(static_cast<std::size_t>(curseur - c.texte), c.lus) << c.texte;
    }
}

// A piece closes once it is longer than the length, whatever point comes next.
TEST(EcritureCommune, FunctionPointsInPiecesJustOverTheLength) {
    const std::array<double, 4> x{1, 2, 3, 4}, y{10, 20, 30, 40};
    EXPECT_EQ(base::morceauxPointsFonction(x, y, 3, 100), std::vector<std::string>{"(1,10) (2,20) (3,30)"});
    EXPECT_EQ(base::morceauxPointsFonction(x, y, 4, 7), (std::vector<std::string>{"(1,10) (2,20)", "(3,30) (4,40)"}));
    // "(1,10)" has six characters and already closes at length 6, while at 7 it takes a second
    // point. That fits a count with the blank after the point: 7 is over 6 but not over 7.
    EXPECT_EQ(base::morceauxPointsFonction(x, y, 4, 6),
              (std::vector<std::string>{"(1,10)", "(2,20)", "(3,30)", "(4,40)"}));
    EXPECT_TRUE(base::morceauxPointsFonction(x, y, 0, 7).empty());
    // A count past the tables reads no further than they go.
    EXPECT_EQ(base::morceauxPointsFonction(x, y, 9, 100).front(), "(1,10) (2,20) (3,30) (4,40)");
}

TEST(EcritureCommune, BackgroundColourText) {
    // Red is the low byte and blue the third: 0x00FF8000 gives 0x00, 0x80, 0xFF, so 0, 128, 255.
    EXPECT_EQ(base::texteCouleurRVB("RVB(", 0x00FF8000), "RVB(0,128,255)");
    // A long prefix is cut so that the whole text keeps to 80 characters.
    EXPECT_EQ(base::texteCouleurRVB(std::string(90, 'a'), 0).size(), 80u);
}

// The first fault met decides the number: 1 for an empty or too long name, 2 for the first
// character, 3 for a coordinate's name, 4 for "n" or "un" under the sequence rule, then 5, 6 and 7
// for the second, third and fourth characters. Only these last three ask for the name to be shown.
TEST(FormeNoms, EachRuleWithItsErrorInTheOrderChecked) {
    constexpr base::ErreursNom e{1, 2, 3, 4, 5, 6, 7};
    static constexpr std::string_view coordonnees[] = {"x", "y"};
    const base::RegleNom point{4, base::SecondCaractereNom::primeOuChiffre, true, false, coordonnees};
    const base::RegleNom fonction{4, base::SecondCaractereNom::chiffreOuLettre, false, false, {}};
    const base::RegleNom autre{4, base::SecondCaractereNom::toutes, false, false, {}};
    const base::RegleNom suite{4, base::SecondCaractereNom::toutes, false, true, {}};
    struct Cas {
        const base::RegleNom& regle;
        const char* nom;
        std::uint16_t erreur;
        bool montreNom;
    } cas[] = {
        {point, "A'1", 0, false},   {point, "", 1, false},     {point, "ABCDE", 1, false},
        {point, "1A", 2, false},    {point, "x", 3, false},    {autre, "x", 0, false},
        {suite, "n", 4, false},     {suite, "un", 4, false},   {suite, "u", 0, false},
        {point, "AB", 5, true},     {fonction, "f'", 5, true}, {fonction, "fg", 0, false},
        {autre, "a'b", 0, false},   {point, "A'B", 6, true},   {point, "A12'", 7, true},
        {autre, "ab'", 6, true},    {autre, "\xE9t", 2, false},
    };
    for (const Cas& c : cas) {
        const base::FauteNom f = base::fauteFormeNom(c.nom, c.regle, e);
        EXPECT_EQ(f.erreur, c.erreur) << c.nom;
        EXPECT_EQ(f.montreNom, c.montreNom) << c.nom;
    }
}

TEST(BlocReponse, TheTextFitsWithItsEndOrTheBlockStaysAsItWas) {
    const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_ZEROINIT, 8);
    // Reading is bounded by the block's 8 bytes, so a text written without its final zero would
    // show up as a wrong string and not as a read past the block.
    auto texte = [&] {
        const char* p = static_cast<const char*>(plat::globalLock(bloc));
        std::string t(p, strnlen(p, 8));
        plat::globalUnlock(bloc);
        return t;
    };
    EXPECT_TRUE(base::ecritDansBlocReponse(bloc, "abc", false));
    // With true the text goes after what the block holds: 3 + 4 characters and the final zero fill
    // the 8 bytes exactly.
    EXPECT_TRUE(base::ecritDansBlocReponse(bloc, "defg", true));
    EXPECT_EQ(texte(), "abcdefg");
    EXPECT_FALSE(base::ecritDansBlocReponse(bloc, "h", true));  // no room for the end
    EXPECT_EQ(texte(), "abcdefg");
    // Even when replacing, the final zero needs its place: 8 characters would take 9 bytes.
    EXPECT_FALSE(base::ecritDansBlocReponse(bloc, "12345678", false));
    EXPECT_TRUE(base::ecritDansBlocReponse(bloc, "1234567", false));
    EXPECT_EQ(texte(), "1234567");
    EXPECT_FALSE(base::ecritDansBlocReponse(plat::HGlobal{}, "a", false));
    plat::globalFree(bloc);
}

}  // namespace
