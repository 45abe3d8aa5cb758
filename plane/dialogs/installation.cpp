/*
 * Connects the tool windows to the rest of the library in a single call at load. Each kind of
 * window registers its close and show operations with the annexe manager, while the hook tables
 * receive the functions that open windows or drive the step review. Other code can then reach the
 * dialogs through those tables without including their headers.
 */
#include "plane/dialogs/installation.h"

#include "plane/dialogs/commentaire.h"
#include "plane/dialogs/fenetredialogue.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/fenetrestyle.h"
#include "plane/dialogs/filtremenus.h"
#include "plane/dialogs/historique.h"
#include "plane/dialogs/rappels.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/tableauvaleurs.h"
#include "plane/dialogs/valeursfonction.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/render/crochetsevenements.h"
#include "plane/text/editeur.h"

namespace vr {

void installeDialogues() {
    // Sets up the parent window's handlers, through which later requests reach the operations
    // registered below.
    installeFenetreMereDialogues();
    // The fourth argument is the question asked before closing; the two editors pass one, and the
    // other kinds registered here leave it null.
    enregistreGenreFenetreAnnexe(typeAnnexeEditeur, fermeEditeurFigure, remontreEditeurFigure, editeurFigureAccepteFermeture);

    // The recall list, the menu filter and the step review.
    enregistreGenreFenetreAnnexe(typeAnnexeRappels, fermeRappels, remontreRappels);
    crochetsEvenements.afficheRappels = afficheRappels;
    enregistreGenreFenetreAnnexe(typeAnnexeFiltreMenus, fermeFiltreMenus, remontreFiltreMenus);
    crochetsEvenements.afficheFiltreMenus = afficheFiltreMenus;
    crochetsEvenements.basculeHistorique = basculeHistorique;
    crochetsEvenements.etapeSuivanteHistorique = etapeSuivanteHistorique;
    crochetsEvenements.etapePrecedenteHistorique = etapePrecedenteHistorique;

    // Comment window and editor, function by values, table of values.
    enregistreGenreFenetreAnnexe(typeAnnexeCommentaire, fermeCommentaire, remontreCommentaire);
    enregistreGenreFenetreAnnexe(typeAnnexeTableauDeValeurs, fermeTableauDeValeurs, remontreTableauDeValeurs);
    enregistreGenreFenetreAnnexe(typeAnnexeValeursFonction, fermeFenetreValFon, remontreFenetreValFon);
    enregistreGenreFenetreAnnexe(typeAnnexeEditeurCommentaire, fermeEditeurCommentaire, remontreEditeurCommentaire,
                                 editeurCommentaireAccepteFermeture);
    crochetsEvenements.afficheCommentaire = afficheCommentaire;
    crochetsEvenements.afficheEditeurCommentaire = afficheEditeurCommentaire;
    crochetsEvenements.afficheFenetreValFon = afficheFenetreValFon;
    // The comment window is reachable from both hook tables, so a change of its opening function
    // must be made in both.
    crochetsDialogues.afficheCommentaire = afficheCommentaire;
    crochetsDialogues.afficheTableauDeValeurs = afficheTableauDeValeurs;
    // Renumbering of objects is passed to the function-by-values window.
    crochetsDialogues.renumeroteObjets = renumeroteFenetreValFon;
    crochetsDialogues.editeFonctionParValeurs = editeFonctionParValeurs;

    // The command dialog.
    installeDialogueCommande();
    // The recall chooser and the Styles window.
    installeRappelsUtiles();
    // This one registers its own kind and hooks, which is why the Styles window has no
    // registration line above.
    installeFenetreStyle();
}

}  // namespace vr
