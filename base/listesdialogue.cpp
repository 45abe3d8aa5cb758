/*
 * Builds and reads the ";" separated lists of the dialogs, finds free names and puts prefixes
 * before expressions. The list builders collect their items in a vector in the wanted order and
 * leave the joining to jointItems, which alone applies the capacity and drops empty items. The two
 * prefix functions change the caller's text only when they return 0.
 */
#include "base/listesdialogue.h"

#include <algorithm>

#include "base/chaines.h"

namespace base {

std::vector<std::string> itemsListe(std::string_view liste) {
    std::vector<std::string> v;
    std::string reste(liste), i;
    // The loop ends only if extraitChamp shortens reste at each call.
    while (!reste.empty()) {
        extraitChamp(reste, i);
        if (!i.empty()) v.push_back(i);
    }
    return v;
}

std::string jointItems(const std::vector<std::string>& items, std::size_t capacite) {
    std::string t;
    for (const std::string& i : items) {
        if (i.empty()) continue;
        const std::size_t ajout = i.size() + (t.empty() ? 0 : 1);
        // A skipped item does not end the list, and a shorter one may still fit: with capacity 5,
        // "abc", "def" and "x" give "abc;x".
        if (t.size() + ajout > capacite) continue;
        if (!t.empty()) t += ';';
        t += i;
    }
    return t;
}

std::string avecEnTete(std::string_view premier, std::string_view liste, std::size_t capacite) {
    std::vector<std::string> v{std::string(premier)};
    // Every copy of premier is dropped from the rest: "b" with "a;b;c" gives "b;a;c".
    for (std::string& i : itemsListe(liste))
        if (i != premier) v.push_back(std::move(i));
    return jointItems(v, capacite);
}

std::uint8_t largeurListe(std::string_view liste) {
    std::size_t l = 1;
    for (const std::string& i : itemsListe(liste)) l = std::max(l, i.size());
    // Bounded before the cast, which would turn a length of 300 into 44.
    return static_cast<std::uint8_t>(std::min<std::size_t>(l, 255));
}

// accepte is not asked about premier or fixe, which are listed regardless; the loop skips both so
// that neither comes twice.
std::string listeObjets(int premier, int fixe, int debut, int fin, const std::function<std::string(int)>& nom,
                        const std::function<bool(int)>& accepte, std::size_t capacite) {
    std::vector<std::string> v{nom(premier)};
    if (fixe != 0 && fixe != premier) v.push_back(nom(fixe));
    for (int k = debut; k <= fin; ++k)
        if (k != premier && k != fixe && accepte(k)) v.push_back(nom(k));
    return jointItems(v, capacite);
}

// There is no upper bound: pris must refuse some name for the search to end. With "A0" and "A1"
// taken, "A" gives "A2".
std::string nomLibre(std::string_view racine, const std::function<bool(const std::string&)>& pris) {
    for (int i = 0;; ++i) {
        std::string nom = std::string(racine) + std::to_string(i);
        if (!pris(nom)) return nom;
    }
}

std::uint16_t prefixeMuettes(const std::vector<std::string>& muettes, std::string& texte, std::uint16_t erreurManquante,
                             std::uint16_t erreurMemeNom) {
    std::string toutes;
    for (const std::string& v : muettes) {
        if (v.empty()) return erreurManquante;
        toutes += v;
    }
    // Names are compared character by character over the joined string, each against those after
    // it. "x" and "y" before "x+y" give "xy;x+y".
    for (std::size_t i = 0; i < toutes.size(); ++i)
        if (toutes.find(toutes[i], i + 1) != std::string::npos) return erreurMemeNom;
    texte = toutes + ";" + texte;
    return 0;
}

std::uint16_t prefixeTermeSuite(std::string_view nom, std::string& texte, std::uint16_t erreurSansNom,
                                std::uint16_t erreurNom) {
    if (nom.empty()) return erreurSansNom;
    const char c = nom[0];
    const bool lettre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // Only unaccented letters pass, and only the small "n" is refused, not "N".
    if (!lettre || c == 'n') return erreurNom;
    // Just the first character is used: the name "v1" with "v/2" gives ";vv/2".
    texte = ";" + std::string(1, c) + texte;
    return 0;
}

}  // namespace base
