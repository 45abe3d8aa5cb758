/*
 * Works out which part of a figure's window is the picture, then copies or saves that part. The
 * rectangle goes into the shared table first, and the copies and saves read it back from there, so
 * calculeRectangleImage has to run before them. Bitmaps come from the back buffer, painted on
 * demand, while metafiles are drawn anew under a guard that switches the painting to metafile
 * output and back. The image frame is kept as fractions of the window, so it follows a change of
 * size.
 */
#include "plane/render/imagefigure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/noyau.h"
#include "base/tablepartagee.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/render/blocdessin.h"
#include "plane/render/peinture.h"
#include "plane/render/pipeline.h"
#include "plane/render/sortieimage.h"
#include "platform/clipboard.h"
#include "platform/emfdc.h"

namespace vr {

namespace {

constexpr std::int32_t retraitGaucheImage = 4;  // the frame's own lines stay out of the picture
constexpr std::int32_t retraitDroitImage = 3;
constexpr std::int32_t ecartDoubleCadre = 2;
// A metafile frame is measured in hundredths of a millimetre, 2540 to the inch.
constexpr double centiemesMmParPixel = 2540 / pixelsParPouceCopie;

std::int32_t arrondi(double v) { return base::arrondiEntier(v); }
// Three decimals are kept: 0.12625 becomes 0.126.
double milliemes(double v) { return std::nearbyint(v * 1000) / 1000; }

struct Cotes {
    std::int32_t gauche, haut, droite, bas;
};

// The fractions become pixels of the present window: a left side at 0.125 in a window 800 wide
// falls on pixel 100.
Cotes cotesCadre(const TfigureVarenda& f) {
    const auto& c = f.doubleCadreImage;
    return {arrondi(f.largeurFenetre * c[0]), arrondi(f.hauteurFenetre * c[1]), arrondi(f.largeurFenetre * c[2]),
            arrondi(f.hauteurFenetre * c[3])};
}

// The range is tested before the object is read, so a request of 0 or a number past the last
// object is refused without a lookup.
bool estCadre(const TfigureVarenda& f, int k) {
    return k >= premierObjetCadre && k <= f.nbObjets && objetNumero(f, k).categorie == categorieCadre;
}

// The back buffer, painted first when the figure has none yet.
const plat::ImageDc* tampon(TfigureVarenda& f) {
    if (!f.blocDessin) return nullptr;
    if (!f.blocDessin->tampon) {
        calculeDessinFigure(f);
        dessineFigureDansBitmap(f);
    }
    return f.blocDessin->tampon.get();
}

// Metafile output for one copy or save: the painting's metafile branches (and, scaled, its
// scaled ones) on, then everything back for the screen however the paint ends.
class SortieMetafichier {
public:
    // The flags and the scale are set before the drawing zones are computed, so that the zones are
    // worked out with the output's settings in place. The destructor follows the same order with
    // the screen's settings.
    SortieMetafichier(TfigureVarenda& f, double echelle, bool noir) : f_(f) {
        EtatPeinture& e = etatPeinture();
        f.copieMetafichierEnCours = 1;
        f.copieNoirEtBlanc = noir ? 1 : 0;
        e.sortieEchelonnee = echelle != 1;
        e.echelle = echelle;
        calculeZonesDeDessin(f);
    }
    ~SortieMetafichier() {
        EtatPeinture& e = etatPeinture();
        e.sortieEchelonnee = false;
        e.echelle = 1;
        f_.copieMetafichierEnCours = 0;
        f_.copieNoirEtBlanc = 0;
        // An exception leaving a destructor during unwinding would end the program, so a failure
        // here is reported and goes no further.
        try {
            calculeZonesDeDessin(f_);
        } catch (...) {
            base::signaleSiFaute();
        }
    }
    SortieMetafichier(const SortieMetafichier&) = delete;
    SortieMetafichier& operator=(const SortieMetafichier&) = delete;

private:
    TfigureVarenda& f_;
};

// The picture in the shared table, when it has a size.
bool imagePresente(const TtableDesVariablesPartagees* t) { return t && t->largeurImage > 0 && t->hauteurImage > 0; }

}  // namespace

// The image frame wins over a requested box, and the whole window serves when there is neither.
// The request is cleared in each of these cases, so one that went unused does not come back at the
// next copy.
plat::Rect calculeRectangleImage(TfigureVarenda& f) {
    const std::int32_t l = f.largeurFenetre, h = f.hauteurFenetre;
    Cotes c{0, 0, l, h};
    TblocDessin* b = f.blocDessin.get();
    const int demande = b ? b->demandeCadreImage : 0;
    if (f.doubleCadreActif) {
        c = cotesCadre(f);
        // With sides at 100 and 500, the frame's lines stand on 100 and 102, then on 498 and 500.
        // The picture runs from 104 to 497, which is 394 pixels with both ends counted.
        c.gauche += retraitGaucheImage;
        c.haut += retraitGaucheImage;
        c.droite -= retraitDroitImage;
        c.bas -= retraitDroitImage;
    } else if (estCadre(f, demande)) {
        // The sides go in the order left, top, right, bottom, so the box's fourth real gives the
        // top and its second the bottom.
        c = {xEcranPoint(f, reelObjet1(f, demande)), yEcranPoint(f, reelObjet4(f, demande)),
             xEcranPoint(f, reelObjet3(f, demande)), yEcranPoint(f, reelObjet2(f, demande))};
    }
    c.gauche = std::max(c.gauche, 0);
    c.haut = std::max(c.haut, 0);
    c.droite = std::min(c.droite, l);
    c.bas = std::min(c.bas, h);
    // A box frame outside the window leaves nothing to take.
    const plat::Rect image{c.gauche, c.haut, std::max(0, c.droite - c.gauche + 1), std::max(0, c.bas - c.haut + 1)};
    if (TtableDesVariablesPartagees* t = tablePartagee()) {
        t->origineImageX = image.left;
        t->origineImageY = image.top;
        // The right and bottom members hold a width and a height here, not coordinates.
        t->largeurImage = image.right;
        t->hauteurImage = image.bottom;
    }
    if (b) {
        b->rectangleImage = image;
        b->demandeCadreImage = 0;
    }
    return image;
}

void dessineCadreImage(TfigureVarenda& f, plat::Dc& dc) {
    // A metafile is the picture itself, so the frame is not drawn into it.
    if (f.copieMetafichierEnCours || !f.blocDessin) return;
    // Over the whole drawing zone, whatever box frame the last object was clipped to.
    etatPeinture().decoupe = f.blocDessin->zoneDessin;
    const Cotes c = cotesCadre(f);
    // The first pass draws the outer rectangle and the second the same one drawn in by 2 pixels.
    // Each side starts where the previous one ended.
    for (const std::int32_t e : {0, ecartDoubleCadre}) {
        const std::int32_t g = c.gauche + e, h = c.haut + e, d = c.droite - e, b = c.bas - e;
        traceSegmentDecoupe(dc, g, h, d, h);
        traceSegmentDecoupe(dc, d, h, d, b);
        traceSegmentDecoupe(dc, d, b, g, b);
        traceSegmentDecoupe(dc, g, b, g, h);
    }
}

// The drag is worked out in pixels and stored as fractions, hence the refusal of an empty window,
// which would divide by zero. When the shared function answers false, the figure is neither
// changed nor marked modified. A left side dropped at 101 in a window 800 wide is kept as 0.126,
// which gives 100.8 and so 101 again.
void deplaceCoteCadreImage(TfigureVarenda& f, std::int32_t x, std::int32_t y, int cote) {
    const std::int32_t l = f.largeurFenetre, h = f.hauteurFenetre;
    if (l <= 0 || h <= 0) return;
    const Cotes avant = cotesCadre(f);
    base::CotesCadreImage c{avant.gauche, avant.haut, avant.droite, avant.bas};
    if (!base::deplaceCoteCadreImage(c, x, y, cote, l, h, ecartMinCadreImage)) return;
    f.doubleCadreImage = {milliemes(double(c.gauche) / l), milliemes(double(c.haut) / h),
                          milliemes(double(c.droite) / l), milliemes(double(c.bas) / h)};
    f.figureModifiee = 1;
    reconstruitDessinFigure(f);
}

void basculeCadreImage(TfigureVarenda& f) {
    f.doubleCadreActif = f.doubleCadreActif ? 0 : 1;
    reconstruitDessinFigure(f);
}

// Without a back buffer the slot receives a bitmap of 0, still with the figure's title and file
// name.
void remplitBitmapImpressionCopie(TfigureVarenda& f) {
    const plat::ImageDc* t = tampon(f);
    ::remplitBitmapImpressionNommee(t ? t->bitmap() : 0, f.titre.str().c_str(), f.nomFichier.str().c_str());
}

void copieImageFigure(TfigureVarenda& f, std::uint8_t mode, std::optional<double> largeurMm) {
    // Called for its effect: a figure without a back buffer is computed and painted before its
    // rectangle is taken.
    tampon(f);
    calculeRectangleImage(f);
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t) return;
    // A width passed in comes first. The kept number is itself the width when the figure refers to
    // the picture's width, or when it has no usable scale. Otherwise it is the millimetres of one
    // unit: 400 pixels at 40 pixels and 10 mm a unit give 100 mm. The screen copy leaves the
    // table's width as it was.
    if (mode != copieBitmapEcran)
        t->largeurCopieMm = largeurMm                                                ? *largeurMm
                            : f.referenceLargeurImage || !(f.pixelsParUnite > 0) ? f.mmUniteReference
                                : t->largeurImage * double(f.mmUniteReference) / f.pixelsParUnite;
    if (mode == copieBitmapAjustee) {
        remplitBitmapImpressionCopie(f);
        copieAjusteeBitmapFigureDunmarel();
    } else if (mode == copieBitmapEcran) {
        remplitBitmapImpressionCopie(f);
        copieBitmapFigureDunmarel();
    } else {
        copieMetafichierFigure(f);
    }
}

void copieMetafichierFigure(TfigureVarenda& f) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!imagePresente(t) || !f.blocDessin) return;
    const double largeurPixels = t->largeurImage, hauteurPixels = t->hauteurImage;
    // Without a width the picture keeps its own size.
    const double largeurMm =
        t->largeurCopieMm > 0 ? t->largeurCopieMm : largeurPixels * mmParPouceCopie / pixelsParPouceCopie;
    // The scale is the number of pixels the asked width needs over the number the picture has; at
    // the picture's own size it comes to 1, give or take rounding.
    const double k = largeurMm * pixelsParPouceCopie / mmParPouceCopie / largeurPixels;
    const std::int32_t largeurCadre = arrondi(largeurMm * 100);
    // The height follows from the rounded width, which keeps the proportions: 100 mm for a picture
    // of 400 by 300 gives 10000 by 7500.
    const std::int32_t hauteurCadre = arrondi(largeurCadre * hauteurPixels / largeurPixels);
    std::unique_ptr<plat::EmfDc> dc = plat::createMetafile();
    dc->setFrame({0, 0, largeurCadre, hauteurCadre});
    {
        // The guard lives in its own block, so the screen settings are back before the metafile is
        // closed and handed over. The origin is scaled like the drawing, which brings the
        // picture's corner to the metafile's corner.
        const SortieMetafichier sortie(f, k, f.typeCopie == copieMetafichierNoir);
        dc->setWindowOrgEx(arrondi(k * t->origineImageX), arrondi(k * t->origineImageY));
        dessineFigureSurDC(f, *dc);
    }
    const plat::HMetafile metafichier = plat::closeMetafile(std::move(dc));
    plat::placeMetafileOnClipboard(t->fenetreMereVR, metafichier);
}

// Saves at scale 1 and in colour, whatever copy type the figure keeps. The rectangle must already
// be in the shared table; an empty one gives false and no file.
bool enregistreMetafichierFigure(TfigureVarenda& f, std::string_view nom) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!imagePresente(t) || !f.blocDessin) return false;
    plat::EmfDc dc;
    dc.setFrame({0, 0, arrondi(t->largeurImage * centiemesMmParPixel), arrondi(t->hauteurImage * centiemesMmParPixel)});
    {
        const SortieMetafichier sortie(f, 1, false);
        dc.setWindowOrgEx(t->origineImageX, t->origineImageY);
        dessineFigureSurDC(f, dc);
    }
    return dc.save(std::string(nom));
}

}  // namespace vr

VK_EXPORT bool VRenregistreImageFigure(std::int32_t numero, const char* nom) {
    return base::gardeEntree(false, [&] {
        vr::TfigureVarenda* f = vr::figureNumero(numero);
        if (!f || !nom) return false;
        const std::string_view texte(nom);
        // Saved before its first paint, the figure is painted first.
        vr::tampon(*f);
        vr::calculeRectangleImage(*f);
        // The minimum keeps the start of the substring valid for names under four characters.
        // "plan.jpg" gives ".JPG", and a bare "jpg" matches neither format.
        const std::string extension = base::majuscules(texte.substr(texte.size() - std::min<std::size_t>(4, texte.size())));
        if (extension == ".JPG") {
            vr::remplitBitmapImpressionCopie(*f);
            return enregistreImageJpegFigureDunmarel(nom);
        }
        if (extension == ".EMF") return vr::enregistreMetafichierFigure(*f, texte);
        return false;
    });
}
