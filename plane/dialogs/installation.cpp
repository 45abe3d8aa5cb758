#include "plane/dialogs/installation.h"

#include "plane/dialogs/fenetresannexes.h"
#include "plane/text/editeur.h"

namespace vr {

void installeDialogues() {
    installeFenetreMereDialogues();
    enregistreGenreFenetreAnnexe(typeAnnexeEditeur, fermeEditeurFigure, remontreEditeurFigure);
}

}  // namespace vr
