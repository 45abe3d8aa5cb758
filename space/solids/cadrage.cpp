/*
 * Keeps a space figure's view and picture framing in step with its window and with the user's
 * moves. The moving functions share one path: limit or refuse the request, store the result in the
 * figure, mark it modified, then redo the drawing. The origin and the sides of the double frame
 * are stored as fractions of the window, while the display places and the display zone's limit are
 * in pixels. Both kinds are read against the window size that ajusteTailleFenetre stores.
 */
#include "space/solids/cadrage.h"

#include <algorithm>

#include "base/cadreimage.h"
#include "base/noyau.h"
#include "base/tablepartagee.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"
#include "space/model/moteur.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// Inside the double frame a copy leaves out the frame's lines.
constexpr std::int32_t retraitCadreHautGauche = 4;
constexpr std::int32_t retraitCadreBasDroit = 3;
constexpr std::int32_t tailleMinImage = 20;
constexpr std::int32_t margeZoneHaut = 3;
constexpr std::int32_t margeZoneBas = 5;
constexpr std::int32_t gaucheMinAffichage = 2;
constexpr std::int32_t hautMinAffichage = 1;

bool modeTraceEnCours(const TfigureKorimble& f) { return f.modeTrace || f.modeTraceALaDemande; }

// A side stored as 0.25 in a window 800 pixels wide lies at pixel 200.
std::int32_t enPixels(double fraction, std::int32_t dimension) {
    return base::arrondiCoordonnee(dimension * fraction);
}

}  // namespace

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
    // Stored before the size checks, so the client rectangle is refreshed even when the function
    // then returns false.
    f.rectangleClient = client;
    std::int32_t largeur = client.right - client.left, hauteur = client.bottom - client.top;
    // A hosted picture gets a frame.
    if (!autonome) {
        --largeur;
        --hauteur;
    }
    // Keeping the last usable size means an empty client never puts a zero into the dimensions
    // that other functions divide by.
    if (largeur < 1 || hauteur < 1) return false;
    if (largeur == f.largeurFenetre && hauteur == f.hauteurFenetre) return false;
    f.largeurFenetre = largeur;
    f.hauteurFenetre = hauteur;
    // Only the view is set up again here; the curves and the drawing are not rebuilt.
    calculeRepereEcran(f);
    return true;
}

bool zoomeCadrage(TfigureKorimble& f, double facteur) {
    // The product is tested before it is stored, so a refused factor leaves the zoom as it was.
    if (modeTraceEnCours(f) || f.cadrageInterdit || !zoomRelisible(f.zoom * facteur)) return false;
    f.zoom *= facteur;
    changeRepereEcran(f);
    f.figureModifiee.vueChangee();
    return true;
}

void changeRepereEcran(TfigureKorimble& f) {
    calculeRepereEcran(f);
    recalculeCourbes(f);
    reconstruitDessinFigure(f);
}

bool decaleCadrage(TfigureKorimble& f, double dx, double dy) {
    if (f.cadrageInterdit) return false;
    const double x = f.positionX + dx / f.largeurFenetre;
    // In a window 800 wide, an origin at 0.5 moved by 200 pixels goes to 0.75, and by 600 to 1.25,
    // which is refused. The negated comparison also refuses a NaN.
    if (x > 1 || !(x >= 0)) return false;
    const double y = f.positionY + dy / f.hauteurFenetre;
    if (!(y >= 0) || y > 1) return false;
    // Both coordinates have passed by now, so a refusal on y cannot leave x moved alone.
    f.positionX = x;
    f.positionY = y;
    calculeRepereEcran(f);
    // Displays stay where they are on the window.
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n)
        if (objetNumero(f, n).categorie != categorieAffichage) retireDessinObjet(f, n);
    calculeDessinFigure(f);
    redessineFigure(f);
    f.figureModifiee.vueChangee();
    return true;
}

// The returned Rect carries the width in its right field and the height in its bottom field, not
// coordinates.
plat::Rect calculeRectangleImage(TfigureKorimble& f) {
    const std::int32_t l = f.largeurFenetre, h = f.hauteurFenetre;
    std::int32_t gauche = 0, haut = 0, droite = l, bas = h;
    if (f.cadreImageAffiche) {
        // With sides at 0.25 and 0.75 of a width of 800, the picture runs from pixel 204 to 597.
        // Both ends count, which gives a width of 394.
        gauche = enPixels(f.cadreImage[0], l) + retraitCadreHautGauche;
        haut = enPixels(f.cadreImage[1], h) + retraitCadreHautGauche;
        droite = enPixels(f.cadreImage[2], l) - retraitCadreBasDroit;
        bas = enPixels(f.cadreImage[3], h) - retraitCadreBasDroit;
    }
    gauche = std::max(gauche, 0);
    haut = std::max(haut, 0);
    droite = std::min(droite, l);
    bas = std::min(bas, h);
    // A frame squeezed by a resize may leave its sides crossed: no picture rather than a negative one.
    const plat::Rect image{gauche, haut, std::max(0, droite - gauche + 1), std::max(0, bas - haut + 1)};
    TimageDessin& etat = imageDessin();
    etat.gauche = image.left;
    etat.haut = image.top;
    etat.largeur = image.right;
    etat.hauteur = image.bottom;
    // The same four numbers go to the shared table, unless there is none.
    if (TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees()) {
        t->origineImageX = image.left;
        t->origineImageY = image.top;
        t->largeurImage = image.right;
        t->hauteurImage = image.bottom;
    }
    return image;
}

bool deplaceAffichage(TfigureKorimble& f, int n, std::int32_t x, std::int32_t y) {
    TdessinObjet* d = dessinObjet(f, n);
    if (!d || d->genre != genreDessinAffichage) return false;
    auto& a = commeDessin<TdessinAffichage>(*d);
    // The far limits come first and the near ones last, so the near ones win when a display is too
    // big. A display 300 wide in a window of 200 gets x = -100, then 2.
    if (x + a.largeur > f.largeurFenetre) x = f.largeurFenetre - a.largeur;
    if (y + a.hauteur > f.hauteurZoneAffichages) y = f.hauteurZoneAffichages - a.hauteur;
    x = std::max(x, gaucheMinAffichage);
    y = std::max(y, hautMinAffichage);
    // Compared after the limits are applied: pushing a display against an edge it already touches
    // does not mark the figure modified.
    if (x == a.x && y == a.y) return false;
    f.figureModifiee = 1;
    a.x = x;
    a.y = y;
    // The record is rebuilt from the reals, and the reals are what a save writes.
    const TdescripteurObjet& o = objetNumero(f, n);
    reelNumero(f, o.premierReel) = x;
    reelNumero(f, o.premierReel + 1) = y;
    redessineFigure(f);
    return true;
}

bool deplaceLimiteZoneAffichage(TfigureKorimble& f, std::int32_t y) {
    // In a window 600 high, a request for 598 gives 595 and a request for 1 gives 3. The top
    // margin is applied last and wins in a very low window.
    if (y + margeZoneBas > f.hauteurFenetre) y = f.hauteurFenetre - margeZoneBas;
    y = std::max(y, margeZoneHaut);
    if (y == f.hauteurZoneAffichages) return false;
    f.figureModifiee = 1;
    f.hauteurZoneAffichages = y;
    reconstruitDessinFigure(f);
    return true;
}

bool deplaceBordImage(TfigureKorimble& f, std::int32_t x, std::int32_t y, int cote) {
    const std::int32_t l = f.largeurFenetre, h = f.hauteurFenetre;
    // The dimensions are divisors in centiemes below.
    if (l < 1 || h < 1) return false;
    base::CotesCadreImage c{enPixels(f.cadreImage[0], l), enPixels(f.cadreImage[1], h), enPixels(f.cadreImage[2], l),
                            enPixels(f.cadreImage[3], h)};
    // Works on the local pixel copy c, so a refused move leaves the figure's frame untouched.
    if (!base::deplaceCoteCadreImage(c, x, y, cote, l, h, tailleMinImage)) return false;
    const auto centiemes = [](std::int32_t cote, std::int32_t dimension) {
        return base::arrondiEntier(double(cote) / dimension * 100) / 100.0;
    };
    // Sides go back as whole hundredths, so a side may settle slightly away from the requested
    // pixel: 203 in a width of 800 is 25.375 hundredths, stored as 0.25, which is pixel 200.
    f.cadreImage = {centiemes(c.gauche, l), centiemes(c.haut, h), centiemes(c.droite, l), centiemes(c.bas, h)};
    f.figureModifiee = 1;
    reconstruitDessinFigure(f);
    return true;
}

}  // namespace kr
