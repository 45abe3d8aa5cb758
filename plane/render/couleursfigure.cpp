/*
 * Decides whether a paint is on black, and which of two fields gives the background colour.
 */
#include "plane/render/couleursfigure.h"

#include "base/tablepartagee.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"

namespace vr {

bool figureSurFondNoir(const TfigureVarenda& f) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    return t && t->figuresSurFondNoir && !f.copieMetafichierEnCours && f.fenetreRecouvrement == 0 && figureAutonome(f);
}

base::Couleur couleurFondFigure(const TfigureVarenda& f) {
    // couleurFond holds while couleurFondDonnee is empty; otherwise codeCouleurFond replaces it.
    return f.couleurFondDonnee.estVide() ? f.couleurFond : static_cast<base::Couleur>(f.codeCouleurFond);
}

}  // namespace vr
