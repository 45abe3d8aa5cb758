/*
 * Turns a figure's angles, zoom and window into the numbers that project a world point to the
 * screen. The scale comes first, since the projection rows are multiplied by it. The rotation's
 * second and third columns then give the depth axis and, after any oblique shear, the two rows,
 * whose cross product gives the view direction.
 */
#include "space/foundation/repereecran.h"

#include <algorithm>

#include "space/foundation/vecteurs.h"

namespace kr {

namespace {

constexpr double demiEtendueEntiere = 512000;  // integer bound of the world box
constexpr double pasHachuresParZoom = 0.035;

}  // namespace

void calculeRepereEcran(TfigureKorimble& f) {
    if (f.largeurFenetre < 1 || f.hauteurFenetre < 1) return;
    f.borneMax = f.largeurDomaine / 2 / f.zoom;
    f.borneMin = -f.borneMax;
    f.echelleEntiere = demiEtendueEntiere / f.borneMax;
    f.pasHachures = pasHachuresParZoom / f.zoom;
    f.decalageX = f.largeurFenetre * f.positionX;
    f.decalageY = f.hauteurFenetre * f.positionY;
    f.pixelsParUnite = std::min(f.largeurFenetre, f.hauteurFenetre) * f.zoom;
    // Pixels per integer unit: largeurDomaine 10, zoom 2 and a 500 by 400 window give 800 / 204800
    // = 0.00390625.
    const double s = f.pixelsParUnite / f.echelleEntiere;

    double m11, m12, m13, m21, m22, m23, m31, m32, m33;
    matriceRotationAngles(m11, m12, m13, f.angleVertical, f.angleHorizontal, f.angleFrontal, m21, m22, m23, m31,
                          m32, m33);
    auto& p = f.axeProfondeur;
    produitVectoriel(p[0], p[1], p[2], m12, m22, m32, m13, m23, m33);
    normaliseVecteur(p[0], p[1], p[2]);

    double c2[3] = {m12, m22, m32}, c3[3] = {m13, m23, m33};
    if (f.projectionOblique) {
        const double c1[3] = {m11, m21, m31};
        for (int i = 0; i < 3; ++i) {
            c2[i] += f.parametresOblique[0] * c1[i];
            c3[i] += f.parametresOblique[1] * c1[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        f.ligneEcranX[static_cast<std::size_t>(i)] = s * c2[i];
        f.ligneEcranY[static_cast<std::size_t>(i)] = -s * c3[i];
    }
    auto& v = f.directionVue;
    // Negating ligneEcranY undoes its downward screen direction, so without shear v equals
    // axeProfondeur.
    produitVectoriel(v[0], v[1], v[2], f.ligneEcranX[0], f.ligneEcranX[1], f.ligneEcranX[2], -f.ligneEcranY[0],
                     -f.ligneEcranY[1], -f.ligneEcranY[2]);
    normaliseVecteur(v[0], v[1], v[2]);

    if (f.planIsoleActif) f.constantePlanIsoleEntiere = f.equationPlanIsole[3] * f.echelleEntiere;
}

}  // namespace kr
