#pragma once
// The points a curve or a locus stored, read back from window pixels into the figure's
// coordinates, and the strokes they make.
#include <vector>

#include "plane/model/figure.h"
#include "plane/model/objets.h"

namespace vr::test {

struct PointTrace {
    double x, y;
    bool debut;  // starts a stroke
};

// The first real 2 points of the object's run.
inline std::vector<PointTrace> pointsTraces(TfigureVarenda& f, int objet) {
    std::vector<PointTrace> p;
    for (int k = 0; k < static_cast<int>(reelObjet(f, objet, 2)); ++k) {
        const TsommetEcran& s = sommetNumero(f, f.objets[static_cast<std::size_t>(objet)].premierPoint + k);
        p.push_back({(xSommetEcran(s) - f.origineEcranX) / f.pixelsParUnite,
                     (f.origineEcranY - ySommetEcran(s)) / f.pixelsParUnite, sommetDebutDeTrait(s)});
    }
    return p;
}

inline int nombreTraits(const std::vector<PointTrace>& p) {
    int n = 0;
    for (const PointTrace& q : p) n += q.debut;
    return n;
}

}  // namespace vr::test
