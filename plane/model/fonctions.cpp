#include "plane/model/fonctions.h"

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

std::uint8_t nouvelleFonctionObjet(TfigureVarenda& figure, std::uint16_t code) {
    if (!figure.stockFonctions) return 0;
    TstockFonctions& stock = *figure.stockFonctions;
    const std::uint8_t place = emplacementFonctionLibre(stock);
    if (place == 0) return 0;
    nouvelleFonction(genreFonctionDeCode(code), stock.fonctions[place - 1u]);
    stock.possedees[place - 1u] = 1;
    return place;
}

void libereFonctionObjet(TfigureVarenda& figure, std::uint8_t objet) {
    TdescripteurObjet& d = objetNumero(figure, objet);
    const std::uint8_t place = d.caseFonction;
    if (place == 0) return;
    if (figure.stockFonctions && place <= capaciteStockFonctions) {
        TstockFonctions& stock = *figure.stockFonctions;
        if (stock.possedees[place - 1u])
            libereFonction(stock.fonctions[place - 1u]);
        stock.fonctions[place - 1u] = nullptr;
        stock.possedees[place - 1u] = 0;
    }
    d.caseFonction = 0;
}

Tfonction* fonctionObjet(const TfigureVarenda& figure, std::uint8_t objet) {
    const std::uint8_t place = objetNumero(figure, objet).caseFonction;
    if (place == 0 || place > capaciteStockFonctions || !figure.stockFonctions) return nullptr;
    return figure.stockFonctions->fonctions[place - 1u];
}

}  // namespace vr

template <>
void base::libereSousFigure<vr::TfigureVarenda>(vr::TfigureVarenda* figure) noexcept {
    vr::libereFigure(figure);
}

template <>
vr::TfigureVarenda* base::copieSousFigure<vr::TfigureVarenda>(const vr::TfigureVarenda& figure) {
    vr::TfigureVarenda* copie = nullptr;
    vr::copieFigure(figure, copie);
    return copie;
}
