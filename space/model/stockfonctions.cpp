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

void libereStockFonctions(TstockFonctions*& stock) {
    if (!stock) return;
    for (std::size_t k = 0; k < stock->fonctions.size(); ++k)
        if (stock->possedees[k]) libereFonction(stock->fonctions[k]);
    delete stock;
    stock = nullptr;
}

void copieStockFonctions(const TstockFonctions* source, TstockFonctions*& cible) {
    libereStockFonctions(cible);
    cible = new TstockFonctions{};
    if (!source) return;
    for (std::size_t k = 0; k < source->fonctions.size(); ++k) {
        if (!source->fonctions[k]) continue;
        copieFonction(source->fonctions[k], cible->fonctions[k]);
        cible->possedees[k] = 1;
    }
}

std::uint8_t premiereFonctionLibre(const TstockFonctions& stock) {
    for (std::size_t k = 0; k < stock.fonctions.size(); ++k)
        if (!stock.fonctions[k]) return static_cast<std::uint8_t>(k + 1);
    return 0;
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
    // The copy owns what it holds: called records and sub-figure are copied, never shared.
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

}  // namespace kr
