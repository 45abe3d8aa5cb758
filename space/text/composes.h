#pragma once
// Compound arguments of a creation request: weighted points, columns of a table of values,
// values of direct assignments, an interval, the definition of a sequence, the members of a
// convex hull and points taken in pairs; and the rewriting of a few command-dialog fields into
// the text stored in argument texts. The conventions of noms.h hold: nothing is done when the
// request's error already is above 532, a refusal writes its phrase number and nomErreur1, and
// what was read before a refusal stays in the request, which is then discarded.
#include <cstdint>
#include <string>
#include <string_view>

#include "space/foundation/figure.h"
#include "space/model/demande.h"

namespace kr {

// Phrase numbers of these readers' messages.
enum : std::uint16_t {
    erreurSommeCoefficientsNulle = 544,
    erreurNombreImpairDePoints = 558,
    erreurTropDeCreations = 569,
    erreurBorneManquante = 572,
    erreurDefinitionSuite = 575,
    erreurPremiereVariableLiee = 671,
};

// Takes the next item off the request's argument text (up to the first ";"), turns its
// characters 255 back into ";" and records it as #1.
std::string prendItem(TdemandeCreation& demande);
// After an item, the open command dialog's argument counter goes on by one, or records the
// failing argument when the item was refused.
void compteChampDialogue(const TfigureKorimble& figure, std::uint16_t erreur);
// Expression e (1 to 10) of the request takes the text and is analysed as a number, with the
// request's origin as access; when it is a single constant and r is not 0, real r takes its
// value. Sets uniteRequise when the formula measures lengths.
void lisExpressionNumerique(const TfigureKorimble& figure, TdemandeCreation& demande, int e, std::string_view texte,
                            int r);

// Code 21, "(P,c) (Q,d) ...": the points into the antecedents, the coefficients into expressions
// 1, 2, ... and, when constants, reals 4, 5, ...; 563 for a group that is not "(point,formula)",
// 539 for an empty group or no group, 635 past ten, 544 when the coefficients are all constants
// adding up to 0.
void analysePointsPonderes(const TfigureKorimble& figure, TdemandeCreation& demande);
// Code 127, "(V,d) ...": the reals of the columns into the antecedents (the first must be free:
// 671), their decimals into expressions 4 to 10 and the reals of the same numbers, a constant
// a whole number from 0 to 6 (624, #1 its text); 635 past seven columns, 539 under two.
void analyseColonnesTableau(const TfigureKorimble& figure, TdemandeCreation& demande);
// Code 65, the objects assigned already in the antecedents: one value each, blanks and commas
// outside parentheses separating them; a point's value is a point appended to the antecedents,
// any other value the next expression (and the real of the same number); 539 for a missing
// value, 635 past ten expressions. Values beyond the objects are not read.
void analyseValeursAffectees(const TfigureKorimble& figure, TdemandeCreation& demande);
// An interval item: two bounds into expressions e and e + 1 (reals r and r + 1 when constants),
// stored low bound first when both are constants; 539 for an empty item, 572 for a missing
// bound.
void analyseIntervalle(const TfigureKorimble& figure, TdemandeCreation& demande, std::string_view item, int e,
                       int r);
// Codes 101 to 103: the definition into expression 2, in n and, for a recurrent sequence, its
// previous terms written u(n-1) and u(n-2); from a sentence it starts with the name and "(n)="
// (575). The name is the item after the definition (a unit of length may follow it): one
// letter other than n, else 595.
void analyseDefinitionSuite(const TfigureKorimble& figure, TdemandeCreation& demande);
// Codes 135 and 213: each blank-separated member an object by its name or points written
// together, into the antecedents; 655 for one given twice; a member that is not a point or a
// polygon (a point, polygon or polyhedron for 213) makes the hull invalid (449, 453).
void analyseMembresEnveloppe(const TfigureKorimble& figure, TdemandeCreation& demande);
// Whether an object of that code may be a member of a polygon hull (points, but not a
// prototype's given point, and polygons), or of a polyhedron hull (polyhedra too).
bool codeMembreEnveloppe(std::uint16_t code, bool polyedre);
// Codes 30, 33, 34, "(AB)(CD)": the number of pairs into antecedent 1 and the count, the two
// points of each pair after it; 558 for an odd number of points, 559 for a pair whose object
// exists (#1 its name), 569 when the figure has no room for them all, 541 for a point paired
// with itself; for lines and half-lines, 434 when the two points of a pair coincide.
void analysePaires(const TfigureKorimble& figure, TdemandeCreation& demande);

// Dialog fields rewritten in the stored form, cut to the capacity; the text changes only on
// success.
// "(P,c) ...": each group " (\P;s:P\,c)" with c in its stored form; 539, 563.
void analyseListePointsPonderes(const TfigureKorimble& figure, std::string& texte, std::size_t capacite,
                                std::uint16_t& erreur);
// Blanks and commas outside parentheses separate the items: a point becomes " \P;s:P\", any
// other item a blank and its stored form; 539 for an empty text.
void analyseListeObjetsOuExpressions(const TfigureKorimble& figure, std::string& texte, std::size_t capacite,
                                     std::uint16_t& erreur);
// The same with every item a formula.
void analyseListeExpressions(const TfigureKorimble& figure, std::string& texte, std::size_t capacite,
                             std::uint16_t& erreur);

}  // namespace kr
