#pragma once
// An object's entries in the pools of its figure: put in at the ends of the pools, taken out
// without leaving a hole, and one stored formula replaced. Every pool stays packed from 1 to
// its counter.
#include <cstdint>
#include <string_view>

#include "plane/model/demande.h"
#include "plane/model/figure.h"

namespace vr {

// Appends the entries of the request's descriptor (reals, antecedent bytes, names-text entry,
// function slot, curve points, formulas) and fills its first indices. A pool that is full, or a
// text start past 65,535, sets the request's result to 519 and leaves the figure and the
// request's descriptor exactly as they were.
void installeObjet(TfigureVarenda& figure, TdemandeCreation& demande);

// Removes every entry of the object from the pools and closes the gaps, lowering the first
// indices of the entries after them; frees its function record. The descriptor keeps its
// counts and first indices (its function slot becomes 0).
void libereDonneesObjet(TfigureVarenda& figure, int objet);

// Takes the object's entry out of the names text, closing the gap, and appends the new entry at
// its end. False, with nothing changed, when the text would pass the 16-bit starts.
bool remplaceEntreeNoms(TfigureVarenda& figure, int objet, std::string_view entree);

// Removes one stored formula's constants, text and operand bytes and closes the gaps; the
// formula keeps its slot in the table with zero counts.
void libereExpression(TfigureVarenda& figure, int expression);

// Replaces the stored formula with the request's first formula slot, whose entries go to the
// ends of the pools. When they cannot fit, the result is 519 and the old formula stays.
void stockeExpression(TfigureVarenda& figure, int expression, TdemandeCreation& demande);

}  // namespace vr
