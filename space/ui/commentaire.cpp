#include "space/ui/commentaire.h"

#include <utility>

#include "space/foundation/figures.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/text/ecriture.h"

namespace kr {

bool appliqueCommentaire(TfigureKorimble& f, const std::string& texte) {
    char* ancien = std::exchange(f.texteCommentaire, texte.empty() ? nullptr : nouveauTexte(texte));
    // The figure must stay writable whole, or it could be neither saved nor undone.
    std::string ecrit;
    if (ecritTexteFigure(f, ecrit) != 0) {
        libereTexte(f.texteCommentaire);
        f.texteCommentaire = ancien;
        afficheErreur(erreurStructureSaturee);
        return false;
    }
    libereTexte(ancien);
    f.figureModifiee = 1;
    previentHoteModification(f.numeroFigure, true);
    return true;
}

}  // namespace kr
