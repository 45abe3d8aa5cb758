// The sentence tree of the figure-text editors read from its written form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fenetres/editeur.h"

namespace fen {
namespace {

std::string arbreEnTexte(const std::vector<TnoeudPhrase>& noeuds) {
    std::string t;
    for (const TnoeudPhrase& n : noeuds)
        t += std::to_string(n.phrase) + ":" + std::to_string(n.profondeur) + (n.motCle ? "*" : "") + " ";
    return t;
}

TEST(FenEditeurArbre, EntriesComeInDisplayOrderWithTheirDepthsAndWordMarks) {
    const struct {
        const char* ecrit;
        const char* lu;
    } cas[] = {
        {"", ""},
        {"11054", "11054:0 "},
        // Back up two levels at once, then a sibling at the top.
        {"1(2(3,4*),5),6", "1:0 2:1 3:2 4:2* 5:1 6:0 "},
        // Line breaks and blanks between entries count for nothing; numbers above 9999 read whole.
        {"95(2423,\n 9932, 11162*)", "95:0 2423:1 9932:1 11162:1* "},
    };
    for (const auto& c : cas) EXPECT_EQ(arbreEnTexte(lisArbrePhrases(c.ecrit)), c.lu) << c.ecrit;
}

}  // namespace
}  // namespace fen
