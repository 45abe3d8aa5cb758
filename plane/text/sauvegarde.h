#pragma once
// A plane figure saved to its file: the text the writer gives, the file's names kept in the
// figure, and the entry points of the main program.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "plane/model/figure.h"

namespace vr {

// Writes the figure's text to the file: 0 saved; 1 not saved; base::sauvegardeTropGrande when
// the text does not fit, told, the file untouched. A program figure's folder becomes the working
// folder.
int enregistreFigure(const std::string& nom, const TfigureVarenda& figure);
// The name a figure is shown by: the file name without its folders, drive and extension.
std::string nomCourtDeFichier(std::string_view nom);

}  // namespace vr

// 0 saved; 1 for a figure number that is no figure, or a figure not saved; base::
// sauvegardeTropGrande for a figure too large to be saved. The figure then takes the name, its
// title and short name, and counts as not modified.
VK_EXPORT std::int32_t VRsauveFigure(std::int32_t numero, const char* nom);
// The save dialog, again until the figure is saved or the user cancels: the name the figure was
// saved under, or an empty text. A figure too large to be saved is told so, with no dialog. The
// text stays valid until the next call.
VK_EXPORT const char* VRsauveFigureSous(std::int32_t numero, const base::ChaineCourte* nomPropose);
// 1 when the figure was modified since it was saved, 0 otherwise or for no figure.
VK_EXPORT std::int32_t VRfigureModifiee(std::int32_t numero);
