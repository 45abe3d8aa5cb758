#pragma once
// Function objects of a space figure (functions, sequences, functions of two and three
// variables) and the figure's store of their records. Here the records are made, copied and
// freed; preparing and running them belongs to the formulas.
#include <array>
#include <cstdint>

#include "base/fonctionsformules.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int capaciteStockFonctions = 100;

// The kind of a record from its object's construction code: 1 for 54, 216, 217; 2 for 101; 3
// for 102, 103; 4 for 128; 6 for 243, 244, 245; 5 otherwise.
std::uint8_t genreFonctionDeCode(std::uint16_t code);

// One function record of the space library; its sub-figure is a space figure.
struct Tfonction : base::TfonctionFormules<TfigureKorimble, Tfonction> {};

// Slot k at [k - 1]. A prototype's sub-figure may borrow its owner's records (possedees 0).
struct TstockFonctions : base::TstockFonctionsFormules<Tfonction, capaciteStockFonctions> {};

void nouveauStockFonctions(TfigureKorimble& f);
using base::libereStockFonctions;
// The target is given a new store holding an owned deep copy of every record of the source.
using base::copieStockFonctions;
inline std::uint8_t premiereFonctionLibre(const TstockFonctions& stock) { return base::emplacementFonctionLibre(stock); }
int nombreFonctionsLibres(const TstockFonctions& stock);
// A new owned record of the code's kind in the lowest free slot; 0 when full or without store.
std::uint8_t nouvelleFonctionObjet(TfigureKorimble& f, std::uint16_t code);
// Functions and sequences only: frees an owned record, empties the slot and the descriptor's.
void libereFonctionObjet(TfigureKorimble& f, int objet);
Tfonction* fonctionObjet(const TfigureKorimble& f, int objet);

// Records: made of a kind, freed with what they own, copied deep.
using base::nouvelleFonction;
using base::libereFonction;
using base::copieFonction;

}  // namespace kr

// A record's sub-figure is freed and copied as any space figure (stockfonctions.cpp).
template <>
void base::libereSousFigure<kr::TfigureKorimble>(kr::TfigureKorimble* figure) noexcept;
template <>
kr::TfigureKorimble* base::copieSousFigure<kr::TfigureKorimble>(const kr::TfigureKorimble& figure);
