#pragma once
// Groups "(first,second)" read off a text: the points of a function by values, and the pairs
// the figure texts give.
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// The first "," outside parentheses, npos when there is none.
std::size_t virguleHorsParentheses(std::string_view texte);

// The length of the text's first parenthesised group, up to the ")" that closes its first "(",
// 0 when none does.
std::size_t finPremierGroupe(std::string_view texte);

// Message numbers, which differ between the libraries.
struct MessagesGroupe {
    std::uint16_t syntaxe{};
    std::uint16_t donneeManquante{};
};

struct GroupeArgument {
    std::string premier;
    std::string second;
};

// Takes the next group off the text, after leading blanks and commas, cut to longueurMax
// characters, and splits it at its first comma outside parentheses: false, the error untouched,
// when only blanks and commas are left; false with the error set when there is no closing ")",
// no "(" first or no comma (syntaxe), or nothing inside (donneeManquante).
bool lisGroupe(std::string& texte, std::size_t longueurMax, const MessagesGroupe& messages, GroupeArgument& groupe,
               std::uint16_t& erreur);

}  // namespace base
