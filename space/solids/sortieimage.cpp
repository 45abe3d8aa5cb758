/*
 * Sends a space figure's picture out by two routes. For bitmaps and JPEG, the back buffer goes to
 * the plane library's copy bitmap, which that library then copies or saves; for metafiles and
 * printer pages, the figure is painted again on another context. The shared variables table
 * carries the picture's size and origin, and the copy width from copieImageFigure to
 * copieMetafichierFigure. Two scope guards set the global drawing state for a repaint and put it
 * back on leaving, so a context must outlive the guard that points the figure at it.
 */
#include "space/solids/sortieimage.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "base/arrondis.h"
#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/noyau.h"
#include "base/tablepartagee.h"
#include "plane/mathtext/polices.h"
#include "plane/render/sortieimage.h"
#include "platform/clipboard.h"
#include "platform/emfdc.h"
#include "platform/metrics.h"
#include "platform/printer.h"
#include "space/foundation/figures.h"
#include "space/solids/cadrage.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

constexpr double mmParPouce = 25.4;
// An inch is 2540 hundredths of a millimetre, the unit of a metafile frame.
constexpr double centiemesMmParPixel = 2540 / vr::pixelsParPouceCopie;
bool imagePresente(const TtableDesVariablesPartagees* t) { return t && t->largeurImage > 0 && t->hauteurImage > 0; }

// The back buffer, painted first when the figure has none yet.
plat::ImageDc& tampon(TfigureKorimble& f) {
    // Both pointers are tested because a figure can have its blocDessin without a tampon; the
    // dereference below counts on the paint having made both.
    if (!f.blocDessin || !f.blocDessin->tampon) dessineFigureDansBitmap(f);
    return *f.blocDessin->tampon;
}

// The figure painted on a context other than its back buffer, SaveDC forbidden around
// mathematical text and the context dropped however the paint ends.
class PeintureSur {
public:
    // The destructor sets fixed values, null and true, not the earlier ones, so two of these must
    // not be nested.
    PeintureSur(TfigureKorimble& f, plat::Dc& dc) : f_(f) {
        ::setSaveDCautorise(false);
        f.contexteDessin = &dc;
    }
    ~PeintureSur() {
        f_.contexteDessin = nullptr;
        ::setSaveDCautorise(true);
    }
    PeintureSur(const PeintureSur&) = delete;
    PeintureSur& operator=(const PeintureSur&) = delete;
    void peint() { dessineFigure(f_); }

private:
    TfigureKorimble& f_;
};

// A metafile paint: to scale or not, then the screen's zones again however it ends.
class SortieMetafichier {
public:
    // The flags go in before calculeZonesDeDessin so that the zones are computed for the metafile.
    // The scale factor is written only for a paint to scale; otherwise the old one stays.
    SortieMetafichier(TfigureKorimble& f, bool aEchelle, double echelle, bool monochrome) : f_(f) {
        TimageDessin& image = imageDessin();
        image.dessinMetafichier = 1;
        image.monochrome = monochrome ? 1 : 0;
        image.dessinAEchelle = aEchelle ? 1 : 0;
        if (aEchelle) image.facteurEchelle = echelle;
        calculeZonesDeDessin(f);
    }
    ~SortieMetafichier() {
        TimageDessin& image = imageDessin();
        image.dessinMetafichier = image.dessinAEchelle = image.monochrome = 0;
        // A destructor may run while another exception unwinds, and one escaping from here would
        // end the program.
        try {
            calculeZonesDeDessin(f_);
        } catch (...) {
            base::signaleSiFaute();
        }
    }
    SortieMetafichier(const SortieMetafichier&) = delete;
    SortieMetafichier& operator=(const SortieMetafichier&) = delete;

private:
    TfigureKorimble& f_;
};

}  // namespace

void copieImageFigure(TfigureKorimble& f, std::uint8_t genre, std::optional<double> largeurMm) {
    // Copied before its first paint, the figure is painted first.
    plat::ImageDc& image = tampon(f);
    const plat::Rect r = calculeRectangleImage(f);
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // A picture squeezed to nothing by the frame gives no copy.
    if (!imagePresente(t)) return;
    // The width asked for comes first, then the reference width, when the figure is set to it or
    // has no usable pixelsParUnite. Otherwise the reference width is scaled to the picture and
    // rounded to whole millimetres: 10 mm, 640 pixels and 50 pixels per unit give 128 mm. A screen
    // copy leaves the shared width alone.
    if (genre != copieBitmapEcran)
        t->largeurCopieMm = largeurMm                                                ? *largeurMm
                            : f.referenceLargeurImage || !(f.pixelsParUnite > 0) ? f.millimetresReference
                                : std::nearbyint(f.millimetresReference * double(r.right) / f.pixelsParUnite);
    if (genre == copieBitmapAjustee) {
        ::remplitBitmapImpressionCopie(image.bitmap());
        ::copieAjusteeBitmapFigureDunmarel();
    } else if (genre == copieBitmapEcran) {
        ::remplitBitmapImpressionCopie(image.bitmap());
        ::copieBitmapFigureDunmarel();
    } else {
        copieMetafichierFigure(f);
    }
}

void remplitBitmapImpressionFigure(TfigureKorimble& f) {
    ::remplitBitmapImpressionNommee(tampon(f).bitmap(), f.titreFigure.str().c_str(), f.nomFichier.str().c_str());
}

void copieMetafichierFigure(TfigureKorimble& f) {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (!imagePresente(t)) return;
    const double largeurPixels = t->largeurImage, hauteurPixels = t->hauteurImage;
    const double ppp = plat::screenPixelsPerInch();
    // Without a width the picture keeps its own size.
    const double largeurMm = t->largeurCopieMm > 0 ? t->largeurCopieMm : largeurPixels * mmParPouce / ppp;
    // Pixels wanted at screen resolution over pixels present: at 96 per inch, 254 mm is 960
    // pixels, so a 480-pixel picture gives k = 2.
    const double k = ppp * largeurMm / mmParPouce / largeurPixels;
    const auto largeurCadre = base::arrondi32(largeurMm * 100);
    if (!largeurCadre || *largeurCadre <= 0) return;
    // Taken from the rounded width to keep the proportions: a frame 25400 wide for 480 by 300
    // pixels is 15875 high.
    const auto hauteurCadre = base::arrondi32(*largeurCadre / largeurPixels * hauteurPixels);
    // The painting is enlarged by k, so its origin must move by k too for the picture to start at
    // the frame's corner.
    const auto origineX = base::arrondi32(t->origineImageX * k), origineY = base::arrondi32(t->origineImageY * k);
    if (!hauteurCadre || !origineX || !origineY) return;
    std::unique_ptr<plat::EmfDc> dc = plat::createMetafile();
    dc->setFrame({0, 0, *largeurCadre, *hauteurCadre});
    {
        // This scope ends before the context is closed, so the screen's zones are back and the
        // figure no longer points at the context when it is moved away.
        const SortieMetafichier sortie(f, true, k, imageDessin().impressionNoirEtBlanc != 0);
        dc->setWindowOrgEx(*origineX, *origineY);
        PeintureSur(f, *dc).peint();
    }
    const plat::HMetafile metafichier = plat::closeMetafile(std::move(dc));
    plat::placeMetafileOnClipboard(t->fenetreMereKR, metafichier);
}

bool enregistreMetafichierFigure(TfigureKorimble& f, std::string_view nom) {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (!imagePresente(t)) return false;
    try {
        plat::EmfDc dc;
        dc.setFrame({0, 0, base::arrondiEntier(t->largeurImage * centiemesMmParPixel),
                     base::arrondiEntier(t->hauteurImage * centiemesMmParPixel)});
        {
            // Painted at its own pixel size, so the origin is used unscaled and the frame alone
            // gives the physical size.
            const SortieMetafichier sortie(f, false, 1, false);
            dc.setWindowOrgEx(t->origineImageX, t->origineImageY);
            PeintureSur(f, dc).peint();
        }
        return dc.save(std::string(nom));
    } catch (const std::exception&) {
        return false;
    }
}

void dessineFigureImprimee(TfigureKorimble& f, plat::Dc& dc) {
    // The level is restored on both ways out, so the caller gets its context back as it was, and a
    // failure is still passed on.
    const std::int32_t niveau = dc.saveDc();
    f.impressionEnCours = 1;
    try {
        PeintureSur(f, dc).peint();
    } catch (...) {
        f.impressionEnCours = 0;
        dc.restoreDc(niveau);
        throw;
    }
    f.impressionEnCours = 0;
    dc.restoreDc(niveau);
}

bool imprimeFigure(TfigureKorimble& f) {
    const std::optional<plat::PrinterPage> page = plat::printerPage();
    // The page and the picture are checked before printOnePage, so a refusal starts no print job.
    if (!page || page->pageWidth <= 0 || page->pageHeight <= 0 || page->horzSize <= 0) return false;
    if (!f.blocDessin) tampon(f);
    const plat::Rect r = calculeRectangleImage(f);
    if (r.right < 1 || r.bottom < 1) return false;
    return plat::printOnePage(f.titreFigure.vue(), [&](plat::Dc& dc) { dessineFigureImprimee(f, dc); },
                             base::dossierDImpression(f.nomFichier.vue(), VRTableDesVariablesPartagees()));
}

}  // namespace kr

VK_EXPORT std::int32_t KRenregistreImageFigure(std::int32_t numero, const char* nom) {
    return base::gardeEntree(std::int32_t{0}, [&]() -> std::int32_t {
        kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        // The null test must precede the string_view, which cannot be built from a null pointer.
        if (!f || !nom) return 0;
        const std::string_view texte(nom);
        // Saved before its first paint, the figure is painted first.
        plat::ImageDc& image = kr::tampon(*f);
        const plat::Rect r = kr::calculeRectangleImage(*f);
        if (r.right < 1 || r.bottom < 1) return 0;
        // The min keeps the start from going below zero for names under four characters;
        // "plan.Jpg" gives ".JPG".
        const std::string fin = base::majuscules(texte.substr(texte.size() - std::min<std::size_t>(4, texte.size())));
        if (fin == ".JPG") {
            ::remplitBitmapImpressionCopie(image.bitmap());
            return ::enregistreImageJpegFigureDunmarel(nom) ? 1 : 0;
        }
        if (fin == ".EMF") return kr::enregistreMetafichierFigure(*f, texte) ? 1 : 0;
        return 0;
    });
}
