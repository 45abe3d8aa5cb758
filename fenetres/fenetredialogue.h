#pragma once
// What the command dialog of either library does alike, whatever the library's figures are.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace fen {

// A field takes at most this many characters of clicked names at once.
constexpr std::size_t longueurMaxNomsCliques = 80;

// An object clicked in the figure, as the current field would show it.
struct NomClique {
    std::string nom;
    bool point = true;
};

struct NomsJoints {
    std::string texte;
    bool pasPoint = false;  // an object kept is not a point
};

// The clicked names in order, blank-separated for a list field, glued otherwise. Whole names
// only: one that would not fit is left out with all after it, never cut short into another name.
NomsJoints joinsNomsCliques(std::span<const NomClique> noms, bool enListe,
                            std::size_t limite = longueurMaxNomsCliques);

// A list field (80 characters or more, of a kind above 1 other than an expression's 98) takes names
// blank-separated and delimited; a single-name field (4 or 9 characters) takes one at a time.
bool champListe(unsigned longueurMax, unsigned genre);
bool champUnNom(unsigned longueurMax);

struct InsertionCliques {
    std::string texte;  // for the caret; empty: nothing is inserted
    bool videLeChamp = false;  // the edit emptied first, and then the next field made current
};
// What clicking the objects does to a field of that length and kind whose edit holds
// texteEdit: names are added after what is typed, except a single-name field, and an
// 8-character field given other than points, take them in place of it.
InsertionCliques insertionCliques(std::span<const NomClique> noms, unsigned longueurMax, unsigned genre,
                                  std::string_view texteEdit);

}  // namespace fen
