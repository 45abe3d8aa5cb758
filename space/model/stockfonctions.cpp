/*
 * Ties the shared store of function records to space figures. The catalogue gives a new record's
 * kind from its construction code, and the descriptor's fonctionObjet keeps the slot number
 * through which the record is later found or freed. The specialisations at the end let the shared
 * code free and copy sub-figures.
 */
#include "space/model/stockfonctions.h"

#include "base/stockfonctions.h"
#include "space/foundation/catalogue.h"
#include "space/model/nouvellefigure.h"

namespace kr {

std::uint8_t genreFonctionDeCode(std::uint16_t code) {
    const TligneCatalogue* l = ligneCatalogue(code);
    return l ? l->genreFonction : static_cast<std::uint8_t>(base::fonctionAutre);
}

void nouveauStockFonctions(TfigureKorimble& f) {
    // Must come before the assignment below, which overwrites the figure's pointer to the old
    // store.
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
    return base::nouvelleFonctionEnPlace(f.stockFonctions, genreFonctionDeCode(code));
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
    base::libereFonctionEnPlace(f.stockFonctions, d.fonctionObjet);
    // The slot may be given to another record later, so the descriptor must stop naming it.
    d.fonctionObjet = 0;
}

Tfonction* fonctionObjet(const TfigureKorimble& f, int objet) {
    return base::fonctionEnPlace(f.stockFonctions, objetNumero(f, objet).fonctionObjet);
}

}  // namespace kr

template <>
void base::libereSousFigure<kr::TfigureKorimble>(kr::TfigureKorimble* figure) noexcept {
    kr::libereFigure(figure);
}

template <>
kr::TfigureKorimble* base::copieSousFigure<kr::TfigureKorimble>(const kr::TfigureKorimble& figure) {
    // Starts null because there is no earlier figure here for the copy to replace.
    kr::TfigureKorimble* copie = nullptr;
    kr::copieFigure(figure, copie);
    return copie;
}
