#pragma once
// Shared real variables between figures: registration of the importing figures, the merge of
// names, the collection of values from the open figures and their publication.
#include <cstdint>

#include "base/export.h"
#include "base/tablepartagee.h"

namespace vr {

// (Re)builds the figure's list of free reals and registers it, or frees it when there is none.
void inscritVariablesPartagees(int figure);
void libereVariablesPartagees(int figure);

void fusionneNomsPartages();
void collecteValeursPartagees();
void publieValeursPartagees();

// Switches of the figure-formula analyser, at rest between its nested analyses.
extern bool verifieCategorieFormule;
extern bool categoriesRestreintes;
extern std::int16_t typeObjetAnalyse;

void initialisePartageFigures();

}  // namespace vr

VK_EXPORT void inscription(TlisteVariablesPartagees* liste);
VK_EXPORT void desinscription(std::int32_t numero);
