#pragma once
// Readers that fill a creation request from one argument item: expression slots, intervals,
// existing objects and the name of the object to create. Errors go to the request's result,
// with the conventions of noms.h; the request's origin is the access level.
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/model/demande.h"

namespace vr {

// Slot n (1..10), its text already set, prepared for the kind letter and analysed: "L" a
// vector, "T" a relation, "P", "g", "h" one, two or three dummy variables, any other a real.
// Sets uniteRequise when the formula measures lengths.
void analyseExpressionDemande(const TfigureVarenda& figure, TdemandeCreation& demande, char lettre, int n);

// Two formulas separated by a blank or a comma outside parentheses into slots s and s + 1 and,
// when single numbers, reals r and r + 1, the smaller first; words after the second are
// ignored. 523 for an empty item, 556 for a missing bound.
void lisIntervalle(const TfigureVarenda& figure, TdemandeCreation& demande, std::string_view item, int r, int s);

// An existing object of the category into entry p (1..250) of the request's list.
void lisObjetExistant(const TfigureVarenda& figure, TdemandeCreation& demande, std::string_view item,
                      TcategorieObjet categorie, int p);
// The name of the object to create (a vector written vec(name)) into numeroObjet and
// nomDemande; the item becomes the bare name.
void lisNomObjetACreer(const TfigureVarenda& figure, TdemandeCreation& demande, std::string& item,
                       TcategorieObjet categorie);

}  // namespace vr
