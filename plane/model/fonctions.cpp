/*
 * Binds the shared store of function records to plane figures. An object reaches its record
 * through the slot number in its descriptor, where 0 means none. The two specialisations at the
 * end send a record's sub-figure through the figure's own freeing and copying.
 */
#include "plane/model/fonctions.h"

#include "base/stockfonctions.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"

namespace vr {

std::uint8_t genreFonctionDeCode(std::uint16_t code) {
    const TligneCatalogue* l = ligneCatalogue(code);
    if (l && l->genreFonction != 0) return l->genreFonction;
    return fonctionAutre;
}

void nouveauStockFonctions(TstockFonctions*& stock) {
    libereStockFonctions(stock);
    stock = new TstockFonctions{};
}

void LibereStockFonctions::operator()(TstockFonctions* stock) const noexcept { libereStockFonctions(stock); }

// Returns the slot without writing it to a descriptor: until the caller puts it in caseFonction,
// fonctionObjet cannot find the record.
std::uint8_t nouvelleFonctionObjet(TfigureVarenda& figure, std::uint16_t code) {
    return base::nouvelleFonctionEnPlace(figure.stockFonctions.get(), genreFonctionDeCode(code));
}

void libereFonctionObjet(TfigureVarenda& figure, std::uint8_t objet) {
    TdescripteurObjet& d = objetNumero(figure, objet);
    base::libereFonctionEnPlace(figure.stockFonctions.get(), d.caseFonction);
    // Freed slots are reused, so a number left here could later reach another object's record.
    d.caseFonction = 0;
}

Tfonction* fonctionObjet(const TfigureVarenda& figure, std::uint8_t objet) {
    return base::fonctionEnPlace(figure.stockFonctions.get(), objetNumero(figure, objet).caseFonction);
}

}  // namespace vr

template <>
void base::libereSousFigure<vr::TfigureVarenda>(vr::TfigureVarenda* figure) noexcept {
    vr::libereFigure(figure);
}

template <>
vr::TfigureVarenda* base::copieSousFigure<vr::TfigureVarenda>(const vr::TfigureVarenda& figure) {
    // Must start null, since copieFigure first frees what the pointer holds.
    vr::TfigureVarenda* copie = nullptr;
    vr::copieFigure(figure, copie);
    return copie;
}
