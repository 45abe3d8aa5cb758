// Clicked names joined for a dialog field: whole names only, within the field's 80 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fenetres/fenetredialogue.h"

namespace fen {
namespace {

TEST(FenDialogueNoms, NamesAreGluedOrBlankSeparatedAndPointsTold) {
    const std::vector<NomClique> ab{{"A", true}, {"B", true}};
    EXPECT_EQ(joinsNomsCliques(ab, false).texte, "AB");
    EXPECT_EQ(joinsNomsCliques(ab, true).texte, "A B");
    EXPECT_FALSE(joinsNomsCliques(ab, false).pasPoint);
    const std::vector<NomClique> s{{"s", false}};
    const NomsJoints j = joinsNomsCliques(s, false);
    EXPECT_EQ(j.texte, "s");
    EXPECT_TRUE(j.pasPoint);
    EXPECT_TRUE(joinsNomsCliques({}, true).texte.empty());
}

TEST(FenDialogueNoms, ANameThatWouldNotFitIsLeftOutNeverCut) {
    const std::string long79(79, 'p');
    struct Cas {
        std::vector<NomClique> noms;
        bool liste;
        std::string attendu;
        bool pasPoint;
    };
    const std::vector<Cas> cas{
        // 79 + "q" is exactly 80; a blank more in a list is 81: q left out.
        {{{long79, true}, {"q", false}}, false, long79 + "q", true},
        {{{long79, true}, {"q", false}}, true, long79, false},
        // An object left out tells nothing of its kind, nor do those after it.
        {{{"A", true}, {std::string(80, 'c'), false}, {"B", false}}, true, "A", false},
        {{{std::string(81, 'x'), true}}, false, "", false},
    };
    for (const Cas& c : cas) {
        const NomsJoints j = joinsNomsCliques(c.noms, c.liste);
        EXPECT_EQ(j.texte, c.attendu);
        EXPECT_LE(j.texte.size(), longueurMaxNomsCliques);
        EXPECT_EQ(j.pasPoint, c.pasPoint) << c.attendu.size();
    }
}

TEST(FenDialogueNoms, AFieldsLengthAndKindTellWhetherNamesAddOrReplace) {
    const std::vector<NomClique> point{{"B", true}}, droite{{"d", false}}, deux{{"(AB)", false}, {"P", true}};
    struct Cas {
        const std::vector<NomClique>* noms;
        unsigned longueur, genre;
        const char* edit;
        const char* texte;
        bool vide;
    };
    const Cas cas[] = {
        {&point, 8, 2, "A", "B", false},         // a segment's points glued one click after another
        {&droite, 8, 2, "AB", "d", true},        // other than a point: in place of what is typed
        {&point, 4, 0, "M", "B", true},          // a single name
        {&point, 9, 0, "", "B", true},
        {&deux, 80, 5, "(CD)", " (AB) P", false},  // a list: blank-separated after a blank
        {&deux, 80, 5, "(CD) ", "(AB) P", false},
        {&deux, 100, 51, "A", " (AB) P", false},  // a longer list as well
        {&deux, 80, 98, "x", "(AB)P", false},    // an expression is no list
        {&deux, 120, 0, "", "(AB)P", false},     // nor a model sentence
        {&deux, 80, 1, "", "(AB)P", false},
    };
    for (const Cas& c : cas) {
        const InsertionCliques r = insertionCliques(*c.noms, c.longueur, c.genre, c.edit);
        EXPECT_EQ(r.texte, c.texte) << c.longueur << ' ' << c.genre << ' ' << c.edit;
        EXPECT_EQ(r.videLeChamp, c.vide) << c.longueur << ' ' << c.genre << ' ' << c.edit;
    }
    // Nothing that fits: nothing inserted, nothing emptied.
    const std::vector<NomClique> trop{{std::string(81, 'x'), false}};
    const InsertionCliques r = insertionCliques(trop, 4, 0, "A");
    EXPECT_TRUE(r.texte.empty());
    EXPECT_FALSE(r.videLeChamp);
}

}  // namespace
}  // namespace fen
