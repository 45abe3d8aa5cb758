/*
 * Manages the drawing block of a figure and computes the rectangles that painting is confined to.
 * ajusteTailleFenetre brings the window's size into the figure; calculeZonesDeDessin then derives
 * from it the drawing zone, the display band, the geometry zone under that band and one clip per
 * valid box frame. Scaling for metafile output comes last, because the earlier steps compare and
 * intersect in pixels.
 */
#include "plane/render/blocdessin.h"

#include <algorithm>
#include <cmath>

#include "base/noyau.h"

#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/render/etatpeinture.h"
#include "platform/window.h"

namespace vr {

namespace {

constexpr std::int32_t ecartLigneSeparation = 2;
// A metafile shows only the inside of the image frame, or of the picture-limiting box frame.
void limiteZoneImage(const TfigureVarenda& f, plat::Rect& z) {
    const std::int32_t l = f.largeurFenetre, h = f.hauteurFenetre;
    // An edge moves only when the frame's edge lies inside the window: a frame from -10 to 500 in
    // a window 400 wide leaves both sides alone.
    auto limite = [&](std::int32_t gauche, std::int32_t haut, std::int32_t droite, std::int32_t bas) {
        if (gauche > 0) z.left = gauche;
        if (droite < l) z.right = droite;
        if (haut > 0) z.top = haut;
        if (bas < h) z.bottom = bas;
    };
    // The double frame takes precedence, and the box frame is then not looked at. Its four numbers
    // are fractions of the window: 0.25 and 0.75 of 400 give 100 and 300, then 104 and 298 after
    // the inset.
    if (f.doubleCadreActif) {
        const auto& c = f.doubleCadreImage;
        limite(base::arrondiEntier(l * c[0]), base::arrondiEntier(h * c[1]), base::arrondiEntier(l * c[2]),
               base::arrondiEntier(h * c[3]));
        z.left += 4;
        z.top += 4;
        z.right -= 2;
        z.bottom -= 2;
        return;
    }
    const int k = f.cadreLimitantImage;
    if (k < premierObjetCadre || k > f.nbObjets || objetNumero(f, k).categorie != categorieCadre) return;
    // Real 4 gives the top and real 2 the bottom, because screen y grows downwards.
    limite(xEcranPoint(f, reelObjet1(f, k)), yEcranPoint(f, reelObjet4(f, k)), xEcranPoint(f, reelObjet3(f, k)),
           yEcranPoint(f, reelObjet2(f, k)));
}

// In scaled output the zones and clips are in metafile units; the display band keeps its
// height in pixels.
void echelonneZones(TfigureVarenda& f, TblocDessin& b) {
    const std::int32_t y = f.hauteurZoneAffichages;
    // Noted before any scaling: if the geometry zone starts right under the separation line, its
    // top must stay in pixels like the band above it. With y at 30, a top of 32 remains 32.
    const bool hautSurLigne = y > 0 && b.zoneGeometrie.top == y + ecartLigneSeparation;
    b.fenetreEntiere = echelonneRectangle(b.fenetreEntiere);
    b.zoneDessin = echelonneRectangle(b.zoneDessin);
    const std::int32_t basAffichages = b.zoneAffichages.bottom;
    b.zoneAffichages = echelonneRectangle(b.zoneAffichages);
    b.zoneAffichages.bottom = basAffichages;
    const std::int32_t hautGeometrie = b.zoneGeometrie.top;
    b.zoneGeometrie = echelonneRectangle(b.zoneGeometrie);
    if (hautSurLigne) b.zoneGeometrie.top = hautGeometrie;
    for (TdecoupeCadre& d : b.decoupesCadres)
        if (!d.vide) d.rectangle = echelonneRectangle(d.rectangle);
}

// The drawing zone: the whole window, inset for the frame a hosted figure draws around itself.
void calculeZoneDessin(TfigureVarenda& f, TblocDessin& b) {
    b.fenetreEntiere = {0, 0, f.largeurFenetre, f.hauteurFenetre};
    b.zoneDessin = b.fenetreEntiere;
    if (!figureAutonome(f) && f.fenetreDessin != f.fenetreHote) {
        b.zoneDessin.left += 1;
        b.zoneDessin.top += 1;
        b.zoneDessin.right -= 2;
        b.zoneDessin.bottom -= 2;
    }
    if (f.copieMetafichierEnCours) limiteZoneImage(f, b.zoneDessin);
    const plat::Rect& z = b.zoneDessin;
    std::int32_t largeur = z.right - z.left + 1;
    // An inset zone is widened by one pixel: in a hosted window 400 wide the zone runs from 1 to
    // 398, which counts 398, and the image takes 399.
    if (largeur < f.largeurFenetre) ++largeur;
    b.rectangleImage = {z.left, z.top, largeur, z.bottom - z.top + 1};
}

// Rectangles that do not meet give an inverted result, with left past right or top past bottom, so
// the caller has to test for it.
plat::Rect intersection(const plat::Rect& a, const plat::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

// unique_ptr needs the complete type where it destroys its object, so the constructor and
// destructor are defined here, after the includes.
TblocDessin::TblocDessin() = default;
TblocDessin::~TblocDessin() = default;

// Null covers three cases: no block, a number out of range, or an object with no record yet.
// Callers have to test for it.
TdessinObjet* dessinObjet(const TfigureVarenda& figure, int objet) {
    if (!figure.blocDessin || objet < 0 || objet > capaciteObjets) return nullptr;
    return figure.blocDessin->dessins[static_cast<std::size_t>(objet)].get();
}

TdecoupeCadre& decoupeCadre(TblocDessin& bloc, int cadre) {
    // A reference cannot express "none", so a bad number throws. Slot 0 belongs to
    // premierObjetCadre.
    if (cadre < premierObjetCadre || cadre > capaciteObjets) throw base::ErreurIntervalle("box frame");
    return bloc.decoupesCadres[static_cast<std::size_t>(cadre - premierObjetCadre)];
}

TmemoireDessin& memoireDessin(TblocDessin& bloc) {
    if (!bloc.memoire) bloc.memoire = std::make_unique<TmemoireDessin>();
    return *bloc.memoire;
}

void creeBlocDessin(TblocDessinDetenu& bloc) {
    // The old block is freed before the new one is allocated, so the two never exist together.
    bloc.reset();
    bloc.reset(new TblocDessin{});
}

void libereBlocDessin(TblocDessin*& bloc) {
    delete bloc;
    bloc = nullptr;
}

void libereDessinObjet(TblocDessin& bloc, int objet) {
    if (objet < 0 || objet > capaciteObjets) return;
    bloc.dessins[static_cast<std::size_t>(objet)].reset();
}

bool ajusteTailleFenetre(TfigureVarenda& f) {
    if (f.fenetreDessin == 0) return false;
    const bool autonome = figureAutonome(f);
    plat::Rect client{};
    if (!plat::getClientRect(autonome ? f.fenetreDessin : f.fenetreHote, client)) return false;
    std::int32_t largeur = client.right - client.left, hauteur = client.bottom - client.top;
    if (!autonome) {
        // A hosted figure is taken one pixel smaller than its host's client area in each
        // direction.
        --largeur;
        --hauteur;
    }
    if (f.blocDessin) {
        TblocDessin& b = *f.blocDessin;
        // The previous size and scale are recorded even when the tests below find nothing to
        // change.
        b.rectangleClient = client;
        b.largeurPrecedente = f.largeurFenetre;
        b.hauteurPrecedente = f.hauteurFenetre;
        b.echelleBasePrecedente = f.echelleBase;
    }
    // An empty client area keeps the last usable size in the figure.
    if (largeur <= 0 || hauteur <= 0) return false;
    if (largeur == f.largeurFenetre && hauteur == f.hauteurFenetre) return false;
    f.largeurFenetre = largeur;
    f.hauteurFenetre = hauteur;
    calculeRepereEcran(f);
    recalculeCourbes(f);
    return true;
}

void calculeZonesDeDessin(TfigureVarenda& f) {
    if (!f.blocDessin) return;
    TblocDessin& b = *f.blocDessin;
    calculeZoneDessin(f, b);
    const plat::Rect& z = b.zoneDessin;
    const std::int32_t y = f.hauteurZoneAffichages;
    // With y at 30 the band ends at 28 and the geometry starts at 32, leaving the line its own
    // gap. With y at 0 there is no band and the geometry takes the whole zone.
    b.zoneAffichages = y > 0 ? plat::Rect{z.left, z.top, z.right, std::min(y - ecartLigneSeparation, z.bottom)}
                             : plat::Rect{};
    b.zoneGeometrie = {z.left, y > 0 && z.top < y ? y + ecartLigneSeparation : z.top, z.right, z.bottom};

    // Only the slots the last computation set hold anything: most figures have no box frame.
    for (int n = premierObjetCadre; n < b.finDecoupesCadres; ++n) decoupeCadre(b, n) = {};
    b.finDecoupesCadres = premierObjetCadre;
    for (int n = premierObjetCadre; n <= f.nbObjets; ++n) {
        const TdescripteurObjet& o = objetNumero(f, n);
        if (o.categorie != categorieCadre || o.nonValide) continue;
        // One past the last frame set, which bounds the clearing loop of the next call.
        b.finDecoupesCadres = n + 1;
        plat::Rect r{xEcranPoint(f, reelObjet1(f, n)), yEcranPoint(f, reelObjet4(f, n)),
                     xEcranPoint(f, reelObjet3(f, n)), yEcranPoint(f, reelObjet2(f, n))};
        r.top = std::max(r.top, y + ecartLigneSeparation);
        r = intersection(r, b.zoneGeometrie);
        TdecoupeCadre& d = decoupeCadre(b, n);
        d.rectangle = r;
        // Edges that merely touch count as empty, as do the inverted rectangles intersection can
        // return.
        d.vide = r.left >= r.right || r.top >= r.bottom ? 1 : 0;
    }
    if (etatPeinture().sortieEchelonnee) echelonneZones(f, b);
}

}  // namespace vr
