#include "plane/dialogs/installation.h"

#include "plane/dialogs/fenetredialogue.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/fenetrestyle.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/text/editeur.h"

namespace vr {

void installeDialogues() {
    installeFenetreMereDialogues();
    enregistreGenreFenetreAnnexe(typeAnnexeEditeur, fermeEditeurFigure, remontreEditeurFigure);
    // The command dialog.
    installeDialogueCommande();
    // The recall chooser and the Styles window.
    installeRappelsUtiles();
    installeFenetreStyle();
}

}  // namespace vr
