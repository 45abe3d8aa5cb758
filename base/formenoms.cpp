/*
 * Tests a name against a rule from its first character on and returns the error of the first test
 * that fails, or an empty fault when all pass, so the order of the tests decides which error is
 * reported.
 */
#include "base/formenoms.h"

#include <algorithm>

namespace base {

namespace {

bool lettreNom(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool chiffreNom(char c) { return c >= '0' && c <= '9'; }
bool marquePrimeNom(char c) { return c == '"' || c == '\''; }

}  // namespace

FauteNom fauteFormeNom(std::string_view s, const RegleNom& regle, const ErreursNom& erreurs) {
    // An empty name shares the length error; returning here also makes reading s[0] valid.
    if (s.empty() || s.size() > regle.longueurMax) return {erreurs.tropLong};
    if (!lettreNom(s[0])) return {erreurs.sansLettre};
    if (std::ranges::find(regle.interdits, s) != regle.interdits.end()) return {erreurs.interdit};
    if (regle.suite && (s.size() > 1 || s == "n")) return {erreurs.suite};
    if (s.size() == 1) return {};
    const char x = s[1];
    bool second = marquePrimeNom(x) || chiffreNom(x) || lettreNom(x);
    if (regle.second == SecondCaractereNom::primeOuChiffre) second = marquePrimeNom(x) || chiffreNom(x);
    if (regle.second == SecondCaractereNom::chiffreOuLettre) second = chiffreNom(x) || lettreNom(x);
    if (!second) return {erreurs.deuxieme, true};
    // Prime marks always fail from the third character on, letters only under chiffresApres: there
    // "A1b" gives troisieme and "A12b" quatrieme, which serves all later positions.
    for (std::size_t i = 2; i < s.size(); ++i)
        if (!chiffreNom(s[i]) && (regle.chiffresApres || !lettreNom(s[i])))
            return {i == 2 ? erreurs.troisieme : erreurs.quatrieme, true};
    return {};
}

}  // namespace base
