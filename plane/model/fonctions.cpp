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

void libereStockFonctions(TstockFonctions*& stock) {
    if (!stock) return;
    for (std::size_t k = 0; k < stock->fonctions.size(); ++k)
        if (stock->possedees[k]) libereFonction(stock->fonctions[k]);
    delete stock;
    stock = nullptr;
}

void LibereStockFonctions::operator()(TstockFonctions* stock) const noexcept { libereStockFonctions(stock); }

void copieStockFonctions(const TstockFonctions* source, TstockFonctions*& stock) {
    libereStockFonctions(stock);
    stock = new TstockFonctions{};
    if (!source) return;
    for (std::size_t k = 0; k < source->fonctions.size(); ++k) {
        if (!source->fonctions[k]) continue;
        copieFonction(source->fonctions[k], stock->fonctions[k]);
        stock->possedees[k] = 1;
    }
}

std::uint8_t emplacementFonctionLibre(const TstockFonctions& stock) {
    for (std::size_t k = 0; k < stock.fonctions.size(); ++k)
        if (!stock.fonctions[k]) return static_cast<std::uint8_t>(k + 1);
    return 0;
}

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

void nouvelleFonction(std::uint8_t genre, Tfonction*& fonction) {
    libereFonction(fonction);
    fonction = new Tfonction{};
    fonction->genreFonction = genre;
}

void libereFonction(Tfonction*& fonction) {
    if (!fonction) return;
    for (std::size_t k = 0; k < fonction->fonctionsImbriquees.size(); ++k)
        if (fonction->imbriqueesPossedees[k]) libereFonction(fonction->fonctionsImbriquees[k]);
    libereFigure(fonction->sousFigure);
    delete fonction;
    fonction = nullptr;
}

void copieFonction(const Tfonction* source, Tfonction*& fonction) {
    libereFonction(fonction);
    if (!source) return;
    fonction = new Tfonction(*source);
    // The copy owns what it holds: nested records and sub-figure are copied, never shared.
    for (std::size_t k = 0; k < fonction->fonctionsImbriquees.size(); ++k) {
        fonction->fonctionsImbriquees[k] = nullptr;
        fonction->imbriqueesPossedees[k] = 0;
        if (!source->fonctionsImbriquees[k]) continue;
        copieFonction(source->fonctionsImbriquees[k], fonction->fonctionsImbriquees[k]);
        fonction->imbriqueesPossedees[k] = 1;
    }
    fonction->sousFigure = nullptr;
    if (source->sousFigure) copieFigure(*source->sousFigure, fonction->sousFigure);
}

}  // namespace vr
