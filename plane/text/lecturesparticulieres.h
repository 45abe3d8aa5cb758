#pragma once
// The arguments that the kinds of tablearguments.h cannot express: the weighted points of a
// barycentre, the columns of a table of values, the values of direct assignments and the
// definition of a sequence. Each request reader takes its item off the request's argument text
// and fills the request, with the conventions of argumentscommande.h; the dialog-field checks
// verify the same syntax on what a user typed and rewrite it in mathematical text.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "plane/model/demande.h"
#include "plane/model/figure.h"

namespace vr {

// Groups "(first part,second part)" separated by blanks and commas (base/chaines.h).
using base::finPremierGroupe;
using base::TgroupeArgument;
// Takes the next group off the text: false, the error slot untouched, when only blanks and
// commas are left; false with 547 (syntax) or 523 (empty group) in the slot on a bad group.
bool lisGroupe(std::string& texte, TgroupeArgument& groupe, std::uint16_t& erreur);

// Code 21: points into the list, coefficients into slots 1.. and reals 3..; 523 without any
// point, 619 past ten, 528 when the coefficients are numbers that add up to 0.
void lisPointsPonderes(const TfigureVarenda& figure, TdemandeCreation& demande);
// Code 127: reals into the list, their decimals into slots 4.. and the reals of the same
// numbers; the first real must be free (648), decimals given as numbers whole from 0 to 6
// (608), at least two columns (523).
void lisTableauDeValeurs(const TfigureVarenda& figure, TdemandeCreation& demande);
// Code 65, the objects to assign already in the list: one value per object, a point's value the
// name of a point appended to the list, any other value a formula in the next slot.
void lisAffectationsDirectes(const TfigureVarenda& figure, TdemandeCreation& demande);
// Codes 101 to 103: the defining formula into slot 2, in n and for a recurrent sequence its
// previous terms; from a sentence it starts with the sequence's name and "(n)=" (559). The name,
// the item after it, is one letter other than n (579).
void lisDefinitionSuite(const TfigureVarenda& figure, TdemandeCreation& demande);

// The dialog fields of commands 21, 127 and 65: the text becomes its mathematical-text form,
// cut to the capacity. Errors as the request readers give them, nothing counted.
void analyseListePointsPonderes(const TfigureVarenda& figure, std::string& texte, std::size_t capacite,
                                std::uint16_t& erreur);
void analyseTableauDeValeurs(const TfigureVarenda& figure, std::string& texte, std::size_t capacite,
                             std::uint16_t& erreur);
void analyseListeObjetsOuExpressions(const TfigureVarenda& figure, std::string& texte, std::size_t capacite,
                                     std::uint16_t& erreur);

}  // namespace vr
