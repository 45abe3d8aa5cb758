#pragma once
// What the command dialog of either library does alike, whatever the library's figures are.
#include <cstddef>
#include <span>
#include <string>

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

}  // namespace fen
