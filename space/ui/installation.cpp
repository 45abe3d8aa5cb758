// Each unit fills its own entries of the hook tables; the order is that of their dependencies.
#include "space/ui/installation.h"

#include "space/ui/commentaire.h"
#include "space/ui/creationfigure.h"
#include "space/ui/editeur.h"
#include "space/ui/eligibilite.h"
#include "space/ui/evenements.h"
#include "space/ui/executiontexte.h"
#include "space/ui/fenetredialogue.h"
#include "space/ui/fenetremere.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/filtremenus.h"
#include "space/ui/fenetrestyle.h"
#include "space/ui/historique.h"
#include "space/ui/interfacehote.h"
#include "space/ui/menusfigure.h"
#include "space/ui/pilotage.h"
#include "space/ui/rappels.h"
#include "space/ui/rappelsutiles.h"
#include "space/ui/tableauvaleurs.h"
#include "space/ui/souris.h"
#include "space/ui/valeursfonction.h"

namespace kr {

void installeInterfaceEspace() {
    installeEvenements();
    installePilotage();
    installeCreationFigure();
    installeFenetreMere();
    installeEligibilite();
    installeSouris();
    installeMenus();
    installeHistorique();
    installeDialogueCommande();
    installeRappels();
    installeCommentaire();
    installeEditeurFigure();
    installeRappelsUtiles();
    installeFiltreMenus();
    installeTableauDeValeurs();
    installeFenetreStyle();
    installeValeursFonction();
    // The host's window and the text execution meet here, neither knowing the other.
    crochetsHoteKR().executeTexte = KRExecuterTexte;
    crochetsHoteKR().executionDirecte = boiteExecutionDirecte;
    crochetsExecutionTexte().activeLaFigure = activeLaFigure;
}

}  // namespace kr
