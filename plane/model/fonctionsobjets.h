#pragma once
// Function and sequence objects made ready from their stored formulas each time they are
// computed, the first null term of a sequence, and the texts that add or delete the points of a
// function defined by values.
#include <cstdint>
#include <string>

#include "plane/model/figure.h"

namespace vr {

// Searches of a first null term stop at this index.
constexpr std::int32_t dernierIndiceRecherche = 1048320;

// Phrase numbers of the point readers' messages.
enum : std::uint16_t {
    erreurDonneeManquante = 523,
    erreurValeurIncorrecte = 608,
};

// The object's record loaded from its formula with the current values of the objects it uses:
// constants and operand values in registers, the records of the functions it calls referred to
// without being owned, the unit of length in register 0. A constant formula, one operand alone
// or one variable alone runs nothing.
// A function of one to three variables: its first formula; a constant keeps the object's real 1.
void calculeFonctionFormule(TfigureVarenda& figure, int objet);
// A sequence: its second formula, first index the object's real 1 rounded; a constant keeps
// real 2.
void calculeSuiteNonRecurrente(TfigureVarenda& figure, int objet);
// A recurrent sequence of order 1 (code 102) or 2 (code 103): its second formula, first terms
// reals 6 and 7; the cache starts on the first terms and no failing index is known.
void calculeSuiteRecurrente(TfigureVarenda& figure, int objet);

// The index of the first term below 1e-10 in magnitude, looked for up to index 1,048,320; an
// error when there is none, the run fails, or the object is no sequence.
void indicePremierTermeNul(TfigureVarenda& figure, int objet, bool& erreur, std::int32_t& indice);
void premierTermeNulSuite(Tfonction& suite, bool& erreur, std::int32_t& indice);
// The cache is left on the term found, or on the last one computed.
void premierTermeNulSuiteRecurrente(Tfonction& suite, bool& erreur, std::int32_t& indice);

// Adds the points "(x,y)" of the text, separated by blanks and commas, to the function by values
// in the slot of the figure's function store. x and y are numbers, or formulas while the figure
// runs lines one by one. erreur: 523, 547, 608 (#1 the group) or 519; points read before an
// error stay. Nothing happens when erreur is already above 515.
void analysePointsFonction(TfigureVarenda& figure, std::uint8_t caseFonction, std::string texte,
                           std::uint16_t& erreur);
// Deletes the points of the intervals of the text: "a..b" or "a" items separated by commas,
// "-inf" and "+inf" for the ends of the function. erreur: that of a bound that cannot be
// computed, which ends the work.
void analyseDomaine(TfigureVarenda& figure, std::uint8_t caseFonction, std::string texte, std::uint16_t& erreur);

}  // namespace vr
