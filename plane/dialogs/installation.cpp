#include "plane/dialogs/installation.h"

#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/filtremenus.h"
#include "plane/dialogs/historique.h"
#include "plane/dialogs/rappels.h"
#include "plane/render/crochetsevenements.h"
#include "plane/text/editeur.h"

namespace vr {

void installeDialogues() {
    installeFenetreMereDialogues();
    enregistreGenreFenetreAnnexe(typeAnnexeEditeur, fermeEditeurFigure, remontreEditeurFigure);

    // The recall list, the menu filter and the step review.
    enregistreGenreFenetreAnnexe(typeAnnexeRappels, fermeRappels, remontreRappels);
    crochetsEvenements.afficheRappels = afficheRappels;
    enregistreGenreFenetreAnnexe(typeAnnexeFiltreMenus, fermeFiltreMenus, remontreFiltreMenus);
    crochetsEvenements.afficheFiltreMenus = afficheFiltreMenus;
    crochetsEvenements.basculeHistorique = basculeHistorique;
    crochetsEvenements.etapeSuivanteHistorique = etapeSuivanteHistorique;
    crochetsEvenements.etapePrecedenteHistorique = etapePrecedenteHistorique;
}

}  // namespace vr
