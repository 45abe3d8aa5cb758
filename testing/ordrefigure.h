#pragma once
// Whether every object of a figure comes after the objects it is built from. A redefinition
// refused with 520 leaves moved objects in a cycle; its caller restores the figure from a backup
// or throws it away, so such a figure is never written.
#include "plane/model/figure.h"
#include "plane/model/objets.h"

namespace vktest {

inline bool ordreSain(const vr::TfigureVarenda& f) {
    for (int k = vr::nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        const vr::TensembleObjets antecedents = vr::ensembleAntecedents(f, k);
        for (int a = k; a <= f.nbObjets; ++a)
            if (antecedents.contient(static_cast<unsigned>(a))) return false;
    }
    return true;
}

}  // namespace vktest
