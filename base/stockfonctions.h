#pragma once
// The slots of a library's store of function records (base/fonctionsformules.h), slot k at
// [k - 1]: the libraries reach them through their objects' descriptors.
#include <cstdint>

#include "base/fonctionsformules.h"

namespace base {

// A new owned record of the kind in the store's lowest free slot; 0 when the store is full or
// there is none.
template <class Fonction, std::size_t N>
std::uint8_t nouvelleFonctionEnPlace(TstockFonctionsFormules<Fonction, N>* stock, std::uint8_t genre) {
    if (!stock) return 0;
    const std::uint8_t place = emplacementFonctionLibre(*stock);
    if (place == 0) return 0;
    nouvelleFonction(genre, stock->fonctions[place - 1u]);
    stock->possedees[place - 1u] = 1;
    return place;
}

// Frees the record of a slot when the store owns it, and empties the slot.
template <class Fonction, std::size_t N>
void libereFonctionEnPlace(TstockFonctionsFormules<Fonction, N>* stock, std::uint8_t place) {
    if (!stock || place == 0 || place > N) return;
    if (stock->possedees[place - 1u]) libereFonction(stock->fonctions[place - 1u]);
    stock->fonctions[place - 1u] = nullptr;
    stock->possedees[place - 1u] = 0;
}

// The record of a slot, null when there is none.
template <class Fonction, std::size_t N>
Fonction* fonctionEnPlace(const TstockFonctionsFormules<Fonction, N>* stock, std::uint8_t place) {
    if (place == 0 || place > N || !stock) return nullptr;
    return stock->fonctions[place - 1u];
}

}  // namespace base
