#pragma once
// The text work both libraries do on a relation typed by the user (an equation or inequation of
// a line or plane, and the "val(" items of displayed texts): what does not depend on the figure.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/formules.h"

namespace base {

constexpr std::size_t longueurMaxCoteRelation = 80;  // each side of a relation, and the form built of them

constexpr std::string_view debutVal = "val(";
// The marks around a "val(" item shown as a name inside a formula of mathematical text.
constexpr char guillemetOuvrant = static_cast<char>(171);
constexpr char guillemetFermant = static_cast<char>(187);

// The relation: the first field of the request's arguments, without its outer blanks.
std::string relationDesArguments(std::string_view arguments);

// A formula of a relation: nbVariables real dummy variables (X, then Y, then Z), the request's
// access mode.
void prepareAnalyseRelation(TanalyseExpression& a, std::uint8_t type, std::uint8_t modeAcces, std::string_view texte,
                            int nbVariables);

// The display text without the dummy letters in front of it.
std::string sansLettresVariables(const TanalyseExpression& a);

// The position of the relation's main comparison in the coded text: the last one outside
// parentheses, as the grammar reads it; npos when there is none.
std::size_t positionComparaison(std::string_view t);

// The relation as the form left - (right) (left alone when right is 0), from its typed text with
// the reserved words coded; false when it has no comparison.
bool formeRelation(std::string_view relation, std::string& forme);

// The coded text of the analysis with the letters A, B, ... (X, Y, ...) replaced by the values in
// parentheses, the analysis made ready to compile it afresh: nothing of the last compilation stays.
std::string texteVariablesSubstituees(TanalyseExpression& a, std::span<const double> valeurs);

// The end of the "val(" item that starts at debut: the position of its ")" and of its last comma
// outside parentheses (npos when none); with formulesStockees a comma inside a formula in stored
// form, "\...\", does not count.
struct ItemVal {
    std::size_t debut, fermante, virgule;
};
bool litItemVal(std::string_view t, std::size_t debut, ItemVal& item, bool formulesStockees);
// Its comma neither first nor last.
bool virguleItemAcceptee(const ItemVal& item);

// A "val(" item at p inside a formula of mathematical text (after an odd number of "\") is shown
// as a name: marked once with the guillemets, p then still on the item. True when it is inside.
bool marqueItemValDansFormule(std::string& t, std::size_t& p, const ItemVal& item, std::size_t capacite);

// A formula in stored form, "\" formula [";s:" ...] [";f:" ...] "\", back to the formula.
std::string formuleEcrite(std::string_view t);

}  // namespace base
