#pragma once
// Function objects (functions, sequences, functions of two and three variables) and the
// figure's store of their records. Here the records are made, copied and freed; preparing and
// running them belongs to the formulas.
#include <array>
#include <cstdint>

#include "base/fonctionsformules.h"
#include "plane/model/figure.h"

namespace vr {

constexpr int capaciteStockFonctions = 100;
using base::capaciteFonctionsImbriquees;
using base::capaciteRegistres;
using base::capaciteProgramme;
using base::capacitePointsFonction;

// The kind of a record, from the construction code of its object as its catalogue row gives it;
// fonctionAutre for the codes whose row gives none.
using base::fonctionFormule;
using base::fonctionSuite;
using base::fonctionSuiteRecurrente;
using base::fonctionParValeurs;
using base::fonctionAutre;
using base::fonctionConstruction;

std::uint8_t genreFonctionDeCode(std::uint16_t code);

using TexecutionProgramme = base::TexecutionProgramme;

// One function record of the plane; its sub-figure is a plane figure.
struct Tfonction : base::TfonctionFormules<TfigureVarenda, Tfonction> {};

// A figure's records, slot k at [k - 1]. A prototype's sub-figure may refer to the records of
// its owner's given functions without owning them.
struct TstockFonctions : base::TstockFonctionsFormules<Tfonction, capaciteStockFonctions> {};

// The store: made empty (an existing one freed first), freed with every record it owns, copied
// deep (every record of the copy is its own).
void nouveauStockFonctions(TstockFonctions*& stock);
using base::libereStockFonctions;
using base::copieStockFonctions;

// The lowest slot with no record, 0 when all are taken.
using base::emplacementFonctionLibre;
// A new owned record of the code's kind in the lowest free slot; 0 when the store is full or
// the figure has none.
std::uint8_t nouvelleFonctionObjet(TfigureVarenda& figure, std::uint16_t code);
// Frees the object's record when owned, empties its slot and clears the descriptor's slot.
void libereFonctionObjet(TfigureVarenda& figure, std::uint8_t objet);
// The record in the object's slot, null when there is none.
Tfonction* fonctionObjet(const TfigureVarenda& figure, std::uint8_t objet);

// Records: made of a kind, freed with what they own, copied deep.
using base::nouvelleFonction;
using base::libereFonction;
using base::copieFonction;

}  // namespace vr

// A record's sub-figure is freed and copied as any plane figure (fonctions.cpp).
template <>
void base::libereSousFigure<vr::TfigureVarenda>(vr::TfigureVarenda* figure) noexcept;
template <>
vr::TfigureVarenda* base::copieSousFigure<vr::TfigureVarenda>(const vr::TfigureVarenda& figure);

// A plane record of genre 6 is computed in its sub-figure (plane/model/evaluation.cpp).
template <>
void base::valeurFonctionConstruite<vr::Tfonction>(vr::Tfonction& fonction, bool& erreur, double& valeur,
                                                   double x1, double x2, double x3);
