#include "space/solids/cadrage.h"

#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"

namespace kr {

bool ajusteTailleFenetre(TfigureKorimble& f) {
    if (f.fenetreFigure == 0) return false;
    const bool autonome = figureAutonome(f);
    plat::Rect client{};
    // A window that cannot answer leaves the old size in force.
    if (!plat::getClientRect(autonome ? f.fenetreFigure : f.fenetreHote, client)) {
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
