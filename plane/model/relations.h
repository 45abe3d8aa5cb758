#pragma once
// Relations in X and Y (a line given by its equation, a half-plane by its inequation) and the
// "val(" items of display texts, which show the current value of a formula.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plane/model/demande.h"
#include "plane/model/figure.h"
#include "plane/model/formules.h"

namespace vr {

// Phrase numbers of the relations' messages.
enum : std::uint16_t {
    erreurPasEquationDroite = 617,  // "L'expression #1 n'est pas une équation de droite."
    erreurPasInequation = 618,      // "L'expression #1 n'est pas une inéquation."
    erreurInequationIncorrecte = 616,
};

// Reads the first ";"-separated item of the request's argument text as a relation in X and Y
// (code 145: an equation; code 174: an inequation), and fills the request: expression 1 the
// relation itself (its display text without the dummy letters), expressions 2, 3 and 4 the form
// left - (right) at (1, 0), (0, 1) and (0, 0), each constant one's value in real 5, 6 or 7; for an
// inequation the closed and side flags of the descriptor. Errors go to the request's erreur:
// 617 or 618 for a text that is no relation of the kind, 594 (616 for an inequation) for a form
// that is not affine in X and Y, or the analyser's own. With a dialog model on the figure, the
// field in error is its count of fields read, or that count grows by one on success.
void analyseRelation(const TfigureVarenda& figure, TdemandeCreation& demande);

// In the coded text of the analysis, X (letter A) and Y (letter B) become the values in
// parentheses, the text is compiled again, and the coded text becomes one blank.
void substitueVariablesRelation(TanalyseExpression& analyse, double x, double y, std::uint16_t& erreur);

// Replaces each "val(formula)" or "val(formula,decimals)" of the text by the formula's value with
// that many decimals (0 to 10; none without a comma), within the capacity. An item without its
// ")", empty, or with its comma first or last, ends the work without error; a value that cannot
// be computed, above 1e10 in magnitude, or decimals outside 0 to 10 set erreur and end it, the
// items before staying replaced. A formula already in stored form ("\...;s:...\") is read too.
void remplaceVal(const TfigureVarenda& figure, std::string& texte, std::size_t capacite, bool& erreur);

// Puts the formulas of the "val(" items in stored form, each ";" written as the byte 255 so that
// an item does not break an argument list. An item inside a formula of mathematical text (after
// an odd number of "\") is put between guillemets instead. What cannot be normalised stays as
// typed; nothing is reported.
void normaliseValAffichage(const TfigureVarenda& figure, std::string& texte, std::size_t capacite);
// The same, then every byte 255 back to ";".
void normaliseTexteAffichage(const TfigureVarenda& figure, std::string& texte, std::size_t capacite);

}  // namespace vr
