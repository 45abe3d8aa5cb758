/*
 * Keeps one prepared bitmap waiting in the shared table and hands it to a single output. The fill
 * functions empty the slot, put the new picture in it and, for a named one, note title and file in
 * two static strings. An output takes the bitmap through an ImagePrise, which empties the slot and
 * both strings, so the picture is used up even when the output fails. The last two functions leave
 * the slot alone and deal with the printer.
 */
#include "plane/render/sortieimage.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "base/arrondis.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/tablepartagee.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/clipboard.h"
#include "platform/jpeg.h"
#include "platform/printer.h"

namespace vr {

namespace {

// The title of the figure whose picture the slot holds, empty when no plane figure filled it: a
// print is named after it.
std::string& titreImage() {
    static std::string titre;
    return titre;
}

// The file of the figure the picture shows; empty for a figure with none.
std::string& fichierImage() {
    static std::string fichier;
    return fichier;
}

// Takes the slot's bitmap out of the slot: the caller owns it.
plat::HBitmap retireImage() {
    // Both names go even when the slot is empty or there is no table, so a later print cannot
    // inherit an earlier title.
    titreImage().clear();
    fichierImage().clear();
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !t->imageImpressionCopie) return 0;
    const auto h = static_cast<plat::HBitmap>(reinterpret_cast<std::uintptr_t>(t->imageImpressionCopie));
    t->imageImpressionCopie = nullptr;
    return h;
}

// The bitmap freed however the output ends.
class ImagePrise {
public:
    ImagePrise() : image_(retireImage()) {}
    ~ImagePrise() {
        if (image_) plat::deleteObject(image_);
    }
    // A copy would free the same bitmap a second time.
    ImagePrise(const ImagePrise&) = delete;
    ImagePrise& operator=(const ImagePrise&) = delete;
    plat::HBitmap get() const { return image_; }
    // The clipboard has taken it.
    void cede() { image_ = 0; }

private:
    plat::HBitmap image_;
};

// A DC drawing into the bitmap, as long as it lives.
class DcSur {
public:
    explicit DcSur(plat::HBitmap bitmap) : dc_(1, 1), ancienne_(dc_.selectObject(bitmap)) {}
    // The bitmap has to leave the DC before it can be deleted or given to the clipboard, so the
    // former object goes back in first.
    ~DcSur() {
        if (ancienne_) dc_.selectObject(ancienne_);
    }
    DcSur(const DcSur&) = delete;
    DcSur& operator=(const DcSur&) = delete;
    bool pret() const { return ancienne_ != 0; }
    plat::ImageDc& dc() { return dc_; }

private:
    // Declared before ancienne_: members are built in this order, and ancienne_ needs a live DC.
    plat::ImageDc dc_;
    plat::HGdiObj ancienne_;
};

// Puts the bitmap on the clipboard, which owns it from then on; false when it could not.
bool metBitmapAuPressePapiers(plat::HBitmap bitmap) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!plat::openClipboard(t ? t->fenetreMereVR : 0)) return false;
    plat::emptyClipboard();
    const bool pris = plat::setClipboardData(plat::CF_BITMAP, bitmap);
    plat::closeClipboard();
    return pris;
}

}  // namespace

plat::HBitmap imageEnAttente() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    return t && t->imageImpressionCopie
               ? static_cast<plat::HBitmap>(reinterpret_cast<std::uintptr_t>(t->imageImpressionCopie))
               : 0;
}

void videImageEnAttente() { const ImagePrise image; }

}  // namespace vr

using namespace vr;

VK_EXPORT void remplitBitmapImpressionCopie(plat::HBitmap graphique) {
    base::gardeEntree([&] {
        // Emptied before any test, so a 0 bitmap or a failed copy leaves no earlier picture
        // behind.
        videImageEnAttente();
        TtableDesVariablesPartagees* t = tablePartagee();
        if (!t || graphique == 0) return;
        const plat::HBitmap image =
            plat::copyBitmapPart(graphique, t->origineImageX, t->origineImageY, t->largeurImage, t->hauteurImage);
        if (image != 0) t->imageImpressionCopie = reinterpret_cast<void*>(static_cast<std::uintptr_t>(image));
    });
}

VK_EXPORT void remplitBitmapImpressionNommee(plat::HBitmap graphique, const char* titre, const char* fichier) {
    base::gardeEntree([&] {
        // The fill also clears both names, so they can only be set after it; a null title or file
        // stays empty.
        remplitBitmapImpressionCopie(graphique);
        if (!imageEnAttente()) return;
        if (titre) titreImage().assign(titre);
        if (fichier) fichierImage().assign(fichier);
    });
}

VK_EXPORT bool enregistreImageJpegFigureDunmarel(const char* nom) {
    return base::gardeEntree(false, [&] {
        // Taken before the name is checked: a null name still uses up the picture.
        const ImagePrise image;
        if (!image.get() || !nom) return false;
        return plat::saveBitmapJpeg(image.get(), nom, qualiteJpeg);
    });
}

VK_EXPORT void copieBitmapFigureDunmarel() {
    base::gardeEntree([&] {
        ImagePrise image;
        if (image.get() && metBitmapAuPressePapiers(image.get())) image.cede();
        return;
    });
}

VK_EXPORT void copieAjusteeBitmapFigureDunmarel() {
    base::gardeEntree([&] {
        ImagePrise image;
        const TtableDesVariablesPartagees* t = tablePartagee();
        const auto taille = image.get() ? plat::bitmapSize(image.get()) : std::nullopt;
        if (!t || !taille || taille->cx <= 0 || taille->cy <= 0) return;
        // Millimetres to pixels at 96 per inch: 254 mm gives 254 / 25.4 x 96 = 960. An 800 x 600
        // picture then gets the height 960 / 800 x 600 = 720.
        const auto l = base::arrondi32(t->largeurCopieMm / mmParPouceCopie * pixelsParPouceCopie);
        if (!l || *l <= 0) return;
        const auto h = base::arrondi32(double(*l) / taille->cx * taille->cy);
        // The maximum is refused because one is added to both sizes below, which would overflow.
        if (!h || *h <= 0 || *l == std::numeric_limits<std::int32_t>::max() ||
            *h == std::numeric_limits<std::int32_t>::max())
            return;
        const plat::HBitmap ajustee = plat::createBitmap(*l + 1, *h + 1);
        if (ajustee == 0) return;
        {
            // The inner block ends both DCs, which deselects the bitmaps before the clipboard gets
            // the new one.
            DcSur cible(ajustee);
            DcSur source(image.get());
            cible.dc().stretchBlt(0, 0, *l, *h, source.dc(), 0, 0, taille->cx, taille->cy, plat::SRCCOPY);
        }
        if (!metBitmapAuPressePapiers(ajustee)) plat::deleteObject(ajustee);
        return;
    });
}

VK_EXPORT void imprimeFigureDunmarel() {
    base::gardeEntree([&] {
        // Copied first, since building the ImagePrise clears both strings.
        const std::string titre = titreImage();
        const std::string fichier = fichierImage();
        const ImagePrise image;
        const TtableDesVariablesPartagees* t = tablePartagee();
        const auto taille = image.get() ? plat::bitmapSize(image.get()) : std::nullopt;
        if (!t || !taille || taille->cx <= 0 || taille->cy <= 0) return;
        const std::optional<plat::PrinterPage> page = plat::printerPage();
        if (!page || page->horzSize <= 0) return;
        // Page units per millimetre times the wanted width: 4800 units over 200 mm and a 100 mm
        // copy give 2400.
        const auto l = base::arrondi32(double(page->pageWidth) * t->largeurCopieMm / page->horzSize);
        if (!l) return;
        const auto h = base::arrondi32(double(taille->cy) / taille->cx * *l);
        if (!h) return;
        // Centred, but at most 200 units from the left and top: (4800 - 2400) / 2 = 1200 becomes
        // 200. A picture wider than the page gets a negative offset and spills over both sides.
        const std::int32_t gauche = std::min((page->pageWidth - *l) / 2, margeMaxImpression);
        const std::int32_t haut = std::min((page->pageHeight - *h) / 2, margeMaxImpression);
        plat::printOnePage(titre, [&](plat::Dc& dc) {
            DcSur source(image.get());
            dc.stretchBlt(gauche, haut, *l, *h, source.dc(), 0, 0, taille->cx, taille->cy, plat::SRCCOPY);
            const plat::HPen plume = plat::createPen(plat::PS_SOLID, 1, couleurCadreImpression);
            const plat::HGdiObj anciennePlume = dc.selectObject(plume);
            // Without a brush the rectangle draws only its outline and leaves the picture visible.
            const plat::HGdiObj ancienneBrosse = dc.selectObject(plat::getStockObject(plat::NULL_BRUSH));
            dc.rectangle(gauche, haut, gauche + *l, haut + *h);
            // Both former objects return before the pen is deleted, since a pen still selected
            // must not be.
            dc.selectObject(ancienneBrosse);
            dc.selectObject(anciennePlume);
            plat::deleteObject(plume);
        }, base::dossierDImpression(fichier, t));
        return;
    });
}

VK_EXPORT std::int32_t VRmetAjourPrinter() {
    return base::gardeEntree(std::int32_t{0}, [&] {
        TtableDesVariablesPartagees* t = tablePartagee();
        if (!t) return std::int32_t{0};
        const std::optional<plat::PrinterPage> page = plat::printerPage();
        std::int32_t largeur = 0, hauteur = 0;
        if (page && page->pageWidth > 0 && page->pageHeight > 0) {
            // The offset is taken off both sides: 4800 units, an offset of 120 and 200 mm give
            // 4560 x 200 / 4800 = 190 mm.
            largeur = base::arrondi32(double(page->pageWidth - 2 * page->physicalOffsetX) * page->horzSize /
                                  page->pageWidth)
                          .value_or(0);
            hauteur = base::arrondi32(double(page->pageHeight - 2 * page->physicalOffsetY) * page->vertSize /
                                  page->pageHeight)
                          .value_or(0);
        }
        // Written even without a printer, so that zeros replace the sizes of an earlier one.
        t->largeurImprimableMm = largeur;
        t->hauteurImprimableMm = hauteur;
        return hauteur;
    });
}

VK_EXPORT bool impressionPossible() {
    return base::gardeEntree(false, [] { return plat::printerAvailable(); });
}
