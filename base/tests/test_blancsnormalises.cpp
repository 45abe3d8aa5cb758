// A line's blanks normalised in one pass give what trimming and then oteBlancsAutour for each
// sign in turn give, on lines drawn at random from blanks, signs and letters.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/chaines.h"
#include "base/modeles.h"

namespace {

std::string blancsParEtapes(std::string t, std::size_t capacite) {
    base::coupe(t, capacite);
    base::oteBlancsExtremes(t);
    for (char c : {' ', ':', ',', '#', '='}) base::oteBlancsAutour(c, t);
    return t;
}

}  // namespace

TEST(BlancsNormalises, OnePassEqualsTheSignsInTurn) {
    std::mt19937 aleas(54);
    const std::string alphabet = "   :,#=ab;(\t";
    for (int essai = 0; essai < 20000; ++essai) {
        std::string ligne(aleas() % 24, ' ');
        for (char& c : ligne) c = alphabet[aleas() % alphabet.size()];
        const std::size_t capacite = essai % 7 == 0 ? 10 : 255;
        std::string t = ligne;
        base::normaliseBlancs(t, capacite);
        ASSERT_EQ(t, blancsParEtapes(ligne, capacite)) << '"' << ligne << '"';
    }
}
