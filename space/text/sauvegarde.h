#pragma once
// A space figure saved to its ".k3w" file: the text the writer gives, written through the plane
// library, the file's names kept in the figure, and the entry points of the main program and of
// the hosts.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

// The name a file is saved under: a bare name in the working folder, a name without extension
// with ".k3w".
std::string nomCompletFigure(std::string_view nom);
// Writes the figure's text to the file: 0 saved; 1 not saved, the file as it was (a file that
// cannot be written told by the plane library); base::sauvegardeTropGrande when the text does
// not fit, told, the file untouched. A figure with its own window makes the file's folder the
// working folder.
int enregistreFigure(std::string_view nom, const TfigureKorimble& figure);

}  // namespace kr

// 0 saved; 1 for a number that is no figure, or a figure not saved; base::sauvegardeTropGrande
// for a figure too large to be saved. The figure then keeps the name, takes its short name and
// its title, and counts as not modified.
VK_EXPORT std::int32_t KRsauveFigure(std::int32_t numero, const char* nom);
// The save dialog, again until the figure is saved or the user cancels: the name the figure was
// saved under, or an empty text. A figure too large to be saved is told so, with no dialog. The
// text stays valid until the next call.
VK_EXPORT const char* KRsauveFigureSous(std::int32_t numero, const base::ChaineCourte* nomPropose);
// 1 when the figure was modified since it was saved, 0 otherwise or for no figure.
VK_EXPORT std::int32_t KRfigureModifiee(std::int32_t numero);
// The figure's text in a 65,536-byte block that the caller frees; 0 for no figure or a text
// that does not fit.
VK_EXPORT plat::HGlobal KRTexteFigure(std::int16_t numero);
