#pragma once
// Function and sequence objects of a space figure: their records loaded from the stored
// formulas at each recomputation, their values through the shared evaluators, the first zero
// term of a sequence, and the texts that add or delete the points of a function by values.
#include <cstdint>
#include <string>

#include "space/foundation/figure.h"
#include "space/model/creation.h"
#include "space/model/stockfonctions.h"

namespace kr {

// Phrase numbers of the point readers' messages; 539 is the model's (creation.h).
enum : std::uint16_t {
    erreurValeurIncorrecte = 624,
};

// The value of a record at (x, y, z); an empty record or one of kind 5 is an error.
void evalueFonction(Tfonction* fonction, bool& erreur, double& valeur, double x, double y, double z);
// The same for the record in the object's slot; the evaluator installed for the formulas.
void evalueFonctionObjet(const TfigureKorimble& figure, int objet, bool& erreur, double& valeur, double x,
                         double y, double z);

// The object's record loaded from its formula with the current values of the objects it uses:
// constants and operand values in registers, the records of the functions it calls referred to
// without being owned, the unit of length in register 0. A constant formula, one operand alone
// or one variable alone runs nothing.
// A function of one to three variables: its first formula; a constant keeps the object's real 1.
void compileFonctionFormule(TfigureKorimble& figure, int objet);
// A sequence: its second formula, first index the object's real 1 rounded; a constant keeps
// real 2.
void compileSuite(TfigureKorimble& figure, int objet);
// A recurrent sequence of order 1 (code 102) or 2 (code 103): its second formula, first terms
// reals 6 and 7; the cache starts on the first terms and no failing index is known.
void compileSuiteRecurrente(TfigureKorimble& figure, int objet);

// The index of the first term below 1e-10 in magnitude, looked for up to index 1,048,320; an
// error when there is none, a term fails, or the object is no sequence.
void indicePremierTermeNul(TfigureKorimble& figure, int objet, bool& erreur, std::int32_t& indice);

// Adds the points "(x,y)" of the text, separated by blanks and commas, to the function by values
// in the slot. x and y are numbers, or formulas of the figure when expressions are allowed (the
// figure runs lines handed to it). erreur: 539, 563, 624 (#1 the group) or 535; points read
// before an error stay. Nothing happens when erreur is already above 531.
void analysePointsFonction(TfigureKorimble& figure, std::uint8_t caseFonction, std::string texte,
                           bool expressionsPermises, std::uint16_t& erreur);
// Deletes the points of the items of the text, "a..b" or "a", separated by commas; "-inf" and
// "+inf" stand for the ends of the function. erreur: that of a bound that cannot be computed,
// which ends the work.
void analyseDomaine(TfigureKorimble& figure, std::uint8_t caseFonction, std::string texte, std::uint16_t& erreur);

}  // namespace kr

// A space record of kind 6 is computed in its sub-figure.
template <>
void base::valeurFonctionConstruite<kr::Tfonction>(kr::Tfonction& fonction, bool& erreur, double& valeur,
                                                   double x, double y, double z);
