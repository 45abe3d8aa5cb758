#include "space/solids/cadrage.h"

#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"

namespace kr {

bool ajusteTailleFenetre(TfigureKorimble& f) {
    const bool autonome = figureAutonome(f);
    const plat::Hwnd fenetre = autonome ? f.fenetreFigure : f.fenetreHote;
    if (fenetre == 0) return false;
    plat::Rect client{};
    // A window that cannot answer leaves the old size in force.
    if (!plat::getClientRect(fenetre, client)) {
        calculeRepereEcran(f);
        return false;
    }
    f.rectangleClient = client;
    std::int32_t largeur = client.right - client.left, hauteur = client.bottom - client.top;
    // A hosted picture gets a frame.
    if (!autonome) {
        --largeur;
        --hauteur;
    }
    if (largeur < 1 || hauteur < 1) return false;
    if (largeur == f.largeurFenetre && hauteur == f.hauteurFenetre) return false;
    f.largeurFenetre = largeur;
    f.hauteurFenetre = hauteur;
    calculeRepereEcran(f);
    return true;
}

}  // namespace kr
