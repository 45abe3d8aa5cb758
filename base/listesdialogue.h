#pragma once
// What both libraries' command dialog models do alike: the field descriptions their model tables
// hold, the choice lists (items separated by ";", the selected one first, never cut inside an
// item), the automatic names of displays and command objects, and the prefixes that the field
// check puts before an expression using dummy variables or a sequence's own name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The prototype commands of the menus, and the help topic of a prototype's dialog (the
// prototype menu's command).
constexpr std::uint16_t premierPrototype = 1001;
constexpr std::uint16_t dernierPrototype = 1050;
constexpr std::uint16_t codeAidePrototype = 119;

// Options of a field of a model table.
enum : std::uint8_t {
    optionInviteDessus = 1,  // the prompt stands above a wide edit
    optionExpression = 2,    // an expression field whatever its kind
    optionAntecedents = 4,   // the given objects of a new prototype
};

// One field of a model table: prompt phrase, maximum length, expected kind.
struct DescriptionChamp {
    std::uint16_t invite{};  // 0 ends a row
    std::uint8_t longueurMax{};
    std::uint16_t code{};
    std::uint8_t options{};
    const char* defaut{};  // the answer given outside a redefinition, null none
};

// The answers of an existing object into fields 1, 2, ... of a model; the fields after them
// emptied, their length cleared. Either library's model: its fields have `texteChamp` and
// `longueurMax`.
template <class Modele>
void placeReponsesObjet(Modele& m, const std::vector<std::string>& reponses) {
    for (std::size_t k = 1; k < m.champs.size(); ++k) {
        auto& c = m.champs[k];
        if (k <= reponses.size()) {
            c.texteChamp.affecte(reponses[k - 1]);
        } else {
            c.texteChamp.vide();
            c.longueurMax = 0;
        }
    }
}

// The non-empty items of a list.
std::vector<std::string> itemsListe(std::string_view liste);
// Items joined with ";"; an item that would pass the capacity is left out whole.
std::string jointItems(const std::vector<std::string>& items, std::size_t capacite);
// The list with `premier` first and the other items after it.
std::string avecEnTete(std::string_view premier, std::string_view liste, std::size_t capacite);
// The longest item's length (1 for an empty list), at most 255.
std::uint8_t largeurListe(std::string_view liste);

// A list of objects: `premier` first, then `fixe` when it is another object (0: none), then every
// other object from `debut` to `fin` that `accepte` takes, each by its name.
std::string listeObjets(int premier, int fixe, int debut, int fin, const std::function<std::string(int)>& nom,
                        const std::function<bool(int)>& accepte, std::size_t capacite);

// The first of racine + "0", racine + "1" ... that `pris` does not take.
std::string nomLibre(std::string_view racine, const std::function<bool(const std::string&)>& pris);

// An expression using the dummy variables: each must be given (else erreurManquante) and all
// must differ (else erreurMemeNom); then the text becomes the variables, ";" and itself.
// Returns 0 or the error.
std::uint16_t prefixeMuettes(const std::vector<std::string>& muettes, std::string& texte, std::uint16_t erreurManquante,
                             std::uint16_t erreurMemeNom);
// The term of a recursive sequence whose name field holds `nom`: an empty name gives
// erreurSansNom, a first character other than a letter or the letter n erreurNom; otherwise
// the text becomes ";", the name's first character and itself. Returns 0 or the error.
std::uint16_t prefixeTermeSuite(std::string_view nom, std::string& texte, std::uint16_t erreurSansNom,
                                std::uint16_t erreurNom);

}  // namespace base
