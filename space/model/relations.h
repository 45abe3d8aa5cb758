#pragma once
// The equation of a plane in X, Y and Z given to a construction, and the "val(" items of
// display texts, which show the current value of a formula.
#include <cstddef>
#include <cstdint>
#include <string>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"
#include "space/model/demande.h"
#include "space/model/formules.h"

namespace kr {

// Reads the first ";"-separated item of the request's argument text as a relation in X, Y and
// Z (code 214: an equation), and fills the request: expression 1 the relation (its display text
// without the dummy letters), expressions 2 to 5 the form left - (right) at (1, 0, 0),
// (0, 1, 0), (0, 0, 1) and (0, 0, 0), each constant one's value in real 5 to 8. Errors go to the
// request's erreur: 633 for a text that is no equation, 658 for a form that is not affine in X,
// Y and Z, or the analyser's own. With a dialog model on the figure, the argument in error is
// its count of arguments read, or that count grows by one on success.
void analyseRelation(const TfigureKorimble& figure, TdemandeCreation& demande);

// Replaces each "val(formula)" or "val(formula,decimals)" of the text by the formula's value
// with that many decimals (0 to 10; none without a comma), within the capacity; the formula may
// be typed or in stored form. An item without its ")", empty, or with its comma first or last,
// ends the work without error. A value that cannot be computed is written " *" and sets
// erreur; any other fault of the formula, or decimals outside 0 to 10, set erreur and end the
// work, the items before staying replaced.
void remplaceVal(const TfigureKorimble& figure, std::string& texte, std::size_t capacite, bool& erreur);

// Puts the formulas of the "val(formula,decimals)" items in stored form, each ";" written as
// the byte 255 so that an item does not break an argument list; an item without decimals stays
// as typed. An item inside a formula of mathematical text (after an odd number of "\") is put
// between guillemets instead, once. What cannot be normalised stays as typed; nothing is
// reported.
void normaliseValAffichage(const TfigureKorimble& figure, std::string& texte, std::size_t capacite);
// The same, then every byte 255 back to ";".
void normaliseTexteAffichage(const TfigureKorimble& figure, std::string& texte, std::size_t capacite);

}  // namespace kr
