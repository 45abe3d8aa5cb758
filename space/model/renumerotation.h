#pragma once
// The figure's pools as objects come and go: one formula stored again or freed, one object's
// entries removed from every pool and store, and the order of the user objects, in which each
// follows the objects it is built from. Every pool stays packed, so a removal lowers the first
// index of every later entry; a move renumbers every object number the figure keeps.
#include <array>
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/model/formules.h"

namespace kr {

// Stores the analysis as formula k of the figure, in place of the formula it held. The room is
// checked before the old formula is freed: on 535 it is kept whole.
void stockeExpression(TfigureKorimble& f, int k, const TanalyseExpression& analyse, std::uint16_t& erreur);
// Frees formula k's constants, text and code bytes (k from 1 to 500; others are ignored).
void libereExpression(TfigureKorimble& f, int k);
void retireTexteExpression(TfigureKorimble& f, int k);
// Removes object n's entries from every pool and store, lowering the later first indices of
// the user objects that have entries; its descriptor is left as it was.
void libereDonneesObjet(TfigureKorimble& f, int n);

// A user object (14 and above) is a display.
bool contientAffichage(const TfigureKorimble& f);

// Old object number -> new one.
using TnouveauxNumeros = std::array<std::uint8_t, 256>;
TnouveauxNumeros numerosInchanges();
// Every object number the figure keeps, in its own fields, its descriptors, antecedent bytes
// and formulas, through the table.
void renumeroteReferences(TfigureKorimble& f, const TnouveauxNumeros& nouveaux);
// Object m goes to place j (either way), the objects between closing up.
void deplaceObjet(TfigureKorimble& f, int m, int j);

// Puts the user objects in an order where each follows its antecedents. True when it cannot:
// 562 with #1 for an object built from itself, 536 with #1 and #2 for two built from each
// other (also when the order is not reached after 255² moves). Nothing when erreur is already
// above 532 (true).
bool verifieDependances(TfigureKorimble& f, std::uint16_t& erreur);

}  // namespace kr
