#include "plane/dialogs/installation.h"

#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/filtremenus.h"
#include "plane/dialogs/historique.h"
#include "plane/render/crochetsevenements.h"
#include "plane/text/editeur.h"

namespace vr {

void installeDialogues() {
    enregistreGenreFenetreAnnexe(typeAnnexeEditeur, fermeEditeurFigure, remontreEditeurFigure);

    // The menu filter and the step review.
    enregistreGenreFenetreAnnexe(typeAnnexeFiltreMenus, fermeFiltreMenus, remontreFiltreMenus);
    crochetsEvenements.afficheFiltreMenus = afficheFiltreMenus;
    crochetsEvenements.basculeHistorique = basculeHistorique;
    crochetsEvenements.etapeSuivanteHistorique = etapeSuivanteHistorique;
    crochetsEvenements.etapePrecedenteHistorique = etapePrecedenteHistorique;
}

}  // namespace vr
