#pragma once
// What a new object's descriptor starts from, and whether the figure has room for an object
// before any of it is written: a refused object must leave every pool, counter, text and store
// slot as it was, since the line-by-line road has no backup to fall back on.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "space/foundation/figure.h"
#include "space/model/demande.h"

namespace kr {

constexpr std::uint16_t messageStructureSaturee = 535;  // "Structure saturée"
// Starts in the names and expressions texts are 16-bit.
constexpr std::size_t debutMaxTexte = 65535;

// The descriptor cleared but for its code and prototype, filled from the catalogue, given its
// drawing defaults and the palette colour of the code (0..15, 101..120).
void initialiseDescripteurObjet(const TfigureKorimble& f, int couleur, TdescripteurObjet& d);

// One expression as it will be stored.
struct TbesoinsExpression {
    std::size_t longueurTexte{};
    std::uint8_t nbOperandes{};
    std::uint8_t nbConstantes{};
    bool constante{};  // stores no constants
};

// What installing an object takes.
struct TbesoinsObjet {
    std::uint8_t code{};
    TcategorieObjet categorie{};
    int numeroObjet{};  // the number it will have
    std::uint8_t nbReels{};
    std::uint8_t nbAntecedents{};
    std::uint16_t nbPointsCourbe{};
    std::size_t longueurNom{};  // the name region, display text included
    std::span<const TbesoinsExpression> expressions{};
};

// 0 when everything fits, else 535; reads the figure only.
std::uint16_t verifiePlacesObjet(const TfigureKorimble& f, const TbesoinsObjet& b);

// The object's entry in the names text: its name, then one blank and its display text when it
// has one (for a text display, its text argument), at most 80 characters; empty for an object
// named by its two points.
std::string entreeNomsDemande(const TdemandeCreation& d);

// The constants a formula stores: none when its value is kept in a real of its object.
std::uint8_t constantesStockees(const TanalyseExpression& a);
// Writes one formula (none: an empty one) at the ends of the text, operand and constant pools
// into e; the room has been checked.
void ecritExpression(TfigureKorimble& f, TdescripteurExpression& e, const TanalyseExpression* a);

// Gives the request's descriptor its slots and pool stretches (solid, extension or mesh slot,
// reals, antecedents, names entry, function record, curve points, formulas) and copies the
// request's data into them. Everything is checked first: a refused object sets erreur to 535
// and leaves the figure as it was. The descriptor itself is not stored.
void installeObjet(TfigureKorimble& f, TdemandeCreation& d);

}  // namespace kr
