#pragma once
// The texts of formulas stored in a figure, rebuilt with the current names of the objects they
// use: plain, as the user writes them in sentences and dialog fields, or in mathematical text
// ("\" formula ";s:" symbols ";f:" functions "\", each ";" written as the byte 255 so that the
// text stays one item of an argument list). At most 255 characters.
#include <string>
#include <string_view>

#include "plane/model/figure.h"

namespace vr {

// The characters stored for formula e (an index of descripteursExpressions, from 1), with each
// operand as a capital letter; empty when they lie outside the expressions text.
std::string_view texteStocke(const TfigureVarenda& figure, int expression);

// Stored formula e.
std::string texteExpressionStockee(const TfigureVarenda& figure, int expression, bool formeMath);

// Formula e of a function or a curve, whose stored text starts with the names of its
// `variables` dummy variables (1 to 3); in mathematical text with `polaire` the first is theta.
std::string texteExpressionFonction(const TfigureVarenda& figure, int expression, bool formeMath, int variables,
                                    bool polaire);

// The defining formula of sequence n (codes 101 to 103): its terms written name(n-1) and
// name(n-2), preceded by name(n)= except in dialog form.
std::string texteDefinitionSuite(const TfigureVarenda& figure, int objet, bool formeMath, bool formeDialogue);

// Formula e of a relation in X and Y (codes 145 and 174).
std::string texteRelationXY(const TfigureVarenda& figure, int expression, bool formeMath);

}  // namespace vr
