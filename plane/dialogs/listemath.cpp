/*
 * Adapts the plane's mathematical text to the shared list of math rows. Rows travel as
 * fen::LigneMath and are converted to and from TItemChaineMath, field by field, at each crossing.
 */
#include "plane/dialogs/listemath.h"

namespace vr {

namespace {

void mesureLigneMathVR(fen::LigneMath& ligne, std::string_view texte) {
    TItemChaineMath item;
    creeItemChaineMath(item, texte);
    // The text stored is the one creeItemChaineMath left in the item, moved out because the item
    // ends here.
    ligne = {item.largeur, item.dessus, item.dessous, std::move(item.texte)};
}

void dessineLigneMathVR(const fen::LigneMath& ligne, plat::Dc& dc, plat::Colorref couleur, std::int32_t x,
                        std::int32_t y) {
    // Rebuilt from the stored sizes, so drawing does not measure the row again.
    const TItemChaineMath item{ligne.largeur, ligne.dessus, ligne.dessous, ligne.texte};
    dessineItemChaineMath(item, dc, static_cast<std::int32_t>(couleur), x, y, static_cast<std::int32_t>(couleur));
}

constexpr fen::CrochetsListeMath crochetsListeMathVR{.mesure = mesureLigneMathVR, .dessine = dessineLigneMathVR};

}  // namespace

const fen::CrochetsListeMath& crochetsListeMath() { return crochetsListeMathVR; }

ListeMath::ListeMath(QWidget* parent) : fen::ListeMath(crochetsListeMathVR, parent) {}

ListeMath::~ListeMath() = default;

int ListeMath::ajoute(const TItemChaineMath& ligne, std::int32_t donnee) {
    return fen::ListeMath::ajoute(fen::LigneMath{ligne.largeur, ligne.dessus, ligne.dessous, ligne.texte}, donnee);
}

}  // namespace vr
