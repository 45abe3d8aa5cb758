#pragma once
// The recomputation of one object from its antecedents: its validity first, then the
// computation its construction code's row gives, then the piloting step of a free object. It
// runs for every dependant of a dragged object at every mouse move, every piloting key and
// every animation tick, in place on the figure's pools.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

// 1 from the loading of the library; 0 only while the sub-figure of a prototype whose result is
// a locus drawn as separate points is recomputed.
extern std::uint8_t lieuxEnPointsSepares;

// Brings the object (1..255) up to date: its values, invalid flag and reason.
void recalculeObjet(TfigureVarenda& figure, int objet);
// Recomputes the members of the set from 9 up in increasing number, each as recalculeObjet
// does, under one pass (structure.h).
void recalculeMembresEnsemble(TfigureVarenda& figure, const TensembleObjets& ensemble);
// Validity from every antecedent numbered below the object; an invalid object gets 421.
void fixeValiditeAntecedents(TfigureVarenda& figure, int objet);
// The computation by construction code, after the validity of the antecedents.
void calculeObjetSelonCode(TfigureVarenda& figure, int objet);
// Recomputes, in increasing order, the user objects whose values depend on the view.
void recalculeCourbes(TfigureVarenda& figure);
bool dependDeLaVue(std::uint16_t code);

// Marks the object invalid with the reason; reason 0 leaves it as it is.
inline void marqueNonValide(TdescripteurObjet& d, std::uint16_t raison) {
    if (raison == 0) return;
    d.nonValide = 1;
    d.raisonNonValide = raison;
}

// The object's expression k evaluated into its real i (and i + 1 for a vector); false, with the
// object invalid with reason 425, when it cannot be computed. A constant expression's value is
// the real itself, read here: most constructions of a drag have one.
bool evalueExpressionCalculee(TfigureVarenda& figure, int objet, int k, int i, double& valeur);
inline bool evalueExpressionObjet(TfigureVarenda& figure, int objet, int k, int i, double& valeur) {
    const TdescripteurObjet& d = objetNumero(figure, objet);
    if (!expressionNumero(figure, d.premiereExpression + k - 1).marqueConstante)
        return evalueExpressionCalculee(figure, objet, k, i, valeur);
    valeur = reelNumero(figure, d.premierReel + i - 1);
    return d.nonValide == 0;
}

}  // namespace vr
