/*
 * Reads names by checking text against character classes and fixed word lists. A point name is
 * peeled off the front of a text that is shortened in place, so calling again takes the next name
 * of a run such as AB'C1. Reserved words and key names are looked up on an upper-cased copy of at
 * most ten characters, and nothing is kept between calls.
 */
#include "base/nomsobjets.h"

#include "base/chaines.h"

namespace base {

namespace {

constexpr std::size_t longueurNomLu = 10;
constexpr std::size_t marquesApresLettre = 3;

// In the order they are looked for: the first one found is the one reported.
constexpr std::string_view motsReservesNoms[] = {
    "MIN", "MAX", "NORM", "DIST", "ANP", "CNP", "ABS", "COS", "SIN", "TAN", "EXP", "INT", "LN",
    "PI",  "SQRT", "VEC", "ET",   "OU",  "NON", "RAC", "ARC", "HAT", "PROD", "LIM", "BAR", "ROOT",
};

constexpr std::uint8_t codeEspace = 32;
constexpr std::uint8_t codeAucune = 255;
constexpr std::uint8_t codeMain = 227;
constexpr std::uint8_t decalageCtrl = 64;

std::string majuscules10(std::string_view texte) { return majuscules(texte.substr(0, longueurNomLu)); }

}  // namespace

bool extraitNomPoint(std::string& texte, std::string& nom) {
    nom.clear();
    const std::size_t debut = texte.find_first_not_of(" ,");
    texte.erase(0, debut == std::string::npos ? texte.size() : debut);
    if (texte.empty()) return true;
    if (!estLettre(texte[0])) return false;
    std::size_t n = 1;
    // Here n already counts the letter, so the name stops at four characters: A1234 gives A123 and
    // leaves 4.
    while (n < texte.size() && n <= marquesApresLettre &&
           (estChiffre(texte[n]) || texte[n] == '"' || texte[n] == '\''))
        ++n;
    nom = texte.substr(0, n);
    texte.erase(0, n);
    return true;
}

std::string_view motReserveDansNom(std::string_view nom) {
    const std::string t = majuscules10(nom);
    // The table order decides, not the place in the name: ARCCOS reports COS, which is listed
    // before ARC.
    for (std::string_view mot : motsReservesNoms)
        if (t.find(mot) != std::string::npos) return mot;
    return {};
}

std::uint8_t codeTouche(std::string_view texte, std::string_view nomEspace, std::string_view nomAucune,
                        std::string_view nomMain) {
    const std::string t = majuscules10(texte);
    if (t == majuscules(nomEspace)) return codeEspace;
    if (t == majuscules(nomAucune)) return codeAucune;
    // Without the emptiness test, an empty text would match the default nomMain and return the
    // hand code.
    if (!nomMain.empty() && t == majuscules(nomMain)) return codeMain;
    if (t.size() == 1 && (estChiffre(t[0]) || estLettre(t[0]))) return static_cast<std::uint8_t>(t[0]);
    constexpr std::string_view ctrl = "CTRL-";
    if (t.size() == ctrl.size() + 1 && t.starts_with(ctrl)) {
        const char c = t.back();
        if (estLettre(c) && c != 'B' && c != 'M') return static_cast<std::uint8_t>(c + decalageCtrl);
    }
    return 0;
}

}  // namespace base
