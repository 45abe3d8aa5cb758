#pragma once
// A figure in a window whose objects are placed at chosen pixels, for picking and the mouse.
#include <string>
#include <string_view>

#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/render/selectionobjet.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/lecture.h"

namespace vr::test {

class FigurePointee : public Rendu {
protected:
    TfigureVarenda* f = nullptr;
    std::int32_t distanceAvant = distancePointage;

    void SetUp() override {
        ASSERT_EQ(ouvre(), 1);
        f = &figure(1);
        distancePointage = 31;
    }
    void TearDown() override { distancePointage = distanceAvant; }

    void ajoute(const std::string& ligne) { ASSERT_EQ(executePhrase(*f, ligne, true, origineTexte), 0) << ligne; }
    int objet(std::string_view nom) const { return numeroObjetDesigne(*f, nom); }
    double x(double pixel) const { return (pixel - f->origineEcranX) / f->pixelsParUnite; }
    double y(double pixel) const { return (f->origineEcranY - pixel) / f->pixelsParUnite; }
    // A free point of the plane at the pixel; everything recomputed and drawn again.
    void point(const std::string& nom, double px, double py) {
        if (objet(nom) == 0) ajoute(nom + " point libre");
        fixeReelObjet(*f, objet(nom), 1, x(px));
        fixeReelObjet(*f, objet(nom), 2, y(py));
        recalculeTout();
    }
    void recalculeTout() {
        for (int o = nombreObjetsPredefinis + 1; o <= f->nbObjets; ++o) recalculeObjet(*f, o);
        calculeDessinFigure(*f);
    }
    std::string sousLaSouris(std::int32_t px, std::int32_t py) const {
        const int o = objetSousLaSouris(*f, px, py);
        return o ? nomObjet(*f, o) : "";
    }
};

}  // namespace vr::test
