#include "space/model/stockfonctions.h"

#include "space/foundation/catalogue.h"
#include "space/model/nouvellefigure.h"

namespace kr {

std::uint8_t genreFonctionDeCode(std::uint16_t code) {
    const TligneCatalogue* l = ligneCatalogue(code);
    return l ? l->genreFonction : base::fonctionAutre;
}

void nouveauStockFonctions(TfigureKorimble& f) {
    libereStockFonctions(f.stockFonctions);
    f.stockFonctions = new TstockFonctions{};
}

int nombreFonctionsLibres(const TstockFonctions& stock) {
    int n = 0;
    for (const Tfonction* p : stock.fonctions)
        if (!p) ++n;
    return n;
}

std::uint8_t nouvelleFonctionObjet(TfigureKorimble& f, std::uint16_t code) {
    if (!f.stockFonctions) return 0;
    TstockFonctions& stock = *f.stockFonctions;
    const std::uint8_t place = premiereFonctionLibre(stock);
    if (place == 0) return 0;
    nouvelleFonction(genreFonctionDeCode(code), stock.fonctions[place - 1u]);
    stock.possedees[place - 1u] = 1;
    return place;
}

void libereFonctionObjet(TfigureKorimble& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    switch (d.categorie) {
    case categorieFonction:
    case categorieSuite:
    case categorieFonction2:
    case categorieFonction3: break;
    default: return;
    }
    const std::uint8_t place = d.fonctionObjet;
    if (place == 0) return;
    if (f.stockFonctions && place <= capaciteStockFonctions) {
        TstockFonctions& stock = *f.stockFonctions;
        if (stock.possedees[place - 1u]) libereFonction(stock.fonctions[place - 1u]);
        stock.fonctions[place - 1u] = nullptr;
        stock.possedees[place - 1u] = 0;
    }
    d.fonctionObjet = 0;
}

Tfonction* fonctionObjet(const TfigureKorimble& f, int objet) {
    const std::uint8_t place = objetNumero(f, objet).fonctionObjet;
    if (place == 0 || place > capaciteStockFonctions || !f.stockFonctions) return nullptr;
    return f.stockFonctions->fonctions[place - 1u];
}

}  // namespace kr

template <>
void base::libereSousFigure<kr::TfigureKorimble>(kr::TfigureKorimble* figure) noexcept {
    kr::libereFigure(figure);
}

template <>
kr::TfigureKorimble* base::copieSousFigure<kr::TfigureKorimble>(const kr::TfigureKorimble& figure) {
    kr::TfigureKorimble* copie = nullptr;
    kr::copieFigure(figure, copie);
    return copie;
}
