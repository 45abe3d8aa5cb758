#include "plane/dialogs/installation.h"

#include "plane/dialogs/commentaire.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/tableauvaleurs.h"
#include "plane/dialogs/valeursfonction.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/render/crochetsevenements.h"
#include "plane/text/editeur.h"

namespace vr {

void installeDialogues() {
    enregistreGenreFenetreAnnexe(typeAnnexeEditeur, fermeEditeurFigure, remontreEditeurFigure);

    // Comment window and editor, function by values, table of values.
    enregistreGenreFenetreAnnexe(typeAnnexeCommentaire, fermeCommentaire, remontreCommentaire);
    enregistreGenreFenetreAnnexe(typeAnnexeTableauDeValeurs, fermeTableauDeValeurs, remontreTableauDeValeurs);
    enregistreGenreFenetreAnnexe(typeAnnexeValeursFonction, fermeFenetreValFon, remontreFenetreValFon);
    enregistreGenreFenetreAnnexe(typeAnnexeEditeurCommentaire, fermeEditeurCommentaire, remontreEditeurCommentaire);
    crochetsEvenements.afficheCommentaire = afficheCommentaire;
    crochetsEvenements.afficheEditeurCommentaire = afficheEditeurCommentaire;
    crochetsEvenements.afficheFenetreValFon = afficheFenetreValFon;
    crochetsDialogues.afficheCommentaire = afficheCommentaire;
    crochetsDialogues.afficheTableauDeValeurs = afficheTableauDeValeurs;
    crochetsDialogues.renumeroteObjets = renumeroteFenetreValFon;
    crochetsDialogues.editeFonctionParValeurs = editeFonctionParValeurs;
}

}  // namespace vr
