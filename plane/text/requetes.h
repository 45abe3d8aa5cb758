#pragma once
// Questions a host asks a figure in query mode: its text, the sentences that make or recall its
// objects, the last moved and the piloted free objects, sets of reals in their reduced form and
// as conditions. The answers go into the figure's answer block.
#include <cstdint>
#include <string_view>

#include "plane/model/figure.h"
#include "plane/text/reglages.h"

namespace vr {

// Capacity of the answer block a host hands over (terminating zero included).
constexpr std::size_t capaciteReponseRequete = 65536;

// The handler of a query sentence; null for the other sentences.
TgestionnairePhrase gestionnaireRequete(std::uint16_t numero);

// Writes the text into the figure's answer block, after what it holds when ajoute is set, at its
// start otherwise: false, with the block unchanged, when the text and its terminating zero do
// not fit (or there is no block).
bool ecritReponseRequete(TfigureVarenda& figure, std::string_view texte, bool ajoute);

}  // namespace vr
