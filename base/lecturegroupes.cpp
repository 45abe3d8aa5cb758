/*
 * Reads pairs such as "(x,y)" off the front of a text, one per call. lisGroupe measures a group
 * with finPremierGroupe, takes it off the caller's text and splits its inside with
 * virguleHorsParentheses. Both scans count nesting, so either half may hold calls with commas of
 * their own.
 */
#include "base/lecturegroupes.h"

#include <algorithm>

namespace base {

std::size_t virguleHorsParentheses(std::string_view texte) {
    int profondeur = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '(') ++profondeur;
        else if (texte[i] == ')') --profondeur;
        else if (texte[i] == ',' && profondeur == 0) return i;
    }
    return std::string_view::npos;
}

// "((a),b)c" gives 7, as the inner ")" only lowers the count from 2 to 1. Characters before the
// first "(" count in the length.
std::size_t finPremierGroupe(std::string_view texte) {
    int ouvertes = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '(') {
            ++ouvertes;
        } else if (texte[i] == ')') {
            if (ouvertes == 1) return i + 1;
            --ouvertes;
        }
    }
    return 0;
}

bool lisGroupe(std::string& texte, std::size_t longueurMax, const MessagesGroupe& messages, GroupeArgument& groupe,
               std::uint16_t& erreur) {
    texte.erase(0, std::min(texte.find_first_not_of(" ,"), texte.size()));
    if (texte.empty()) return false;
    const std::size_t fin = finPremierGroupe(texte);
    if (fin == 0) {
        erreur = messages.syntaxe;
        return false;
    }
    std::string g = texte.substr(0, std::min(fin, longueurMax));
    // Taken off before the checks below: a group they refuse is gone from the text, while one that
    // never closes stays in it.
    texte.erase(0, fin);
    if (g.front() != '(') {
        erreur = messages.syntaxe;
        return false;
    }
    g = g.size() >= 2 ? g.substr(1, g.size() - 2) : std::string();
    if (g.empty()) {
        erreur = messages.donneeManquante;
        return false;
    }
    const std::size_t virgule = virguleHorsParentheses(g);
    if (virgule == std::string::npos) {
        erreur = messages.syntaxe;
        return false;
    }
    groupe.premier = g.substr(0, virgule);
    // Either half may be empty: "(,)" is accepted.
    groupe.second = g.substr(virgule + 1);
    return true;
}

}  // namespace base
