#pragma once
// A whole figure text applied to a living figure, or tried on a scratch figure: what the
// figure-text editor, the hosts' whole-text entry point and the template of new figures use.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

// Replaces the figure by the one the text describes. The figure as it was goes to the undo
// store on success and comes back whole on failure. From the editor, a figure with a window of
// the main program first asks the user (No is a failure, the figure kept). Gives success; the
// line number is 0, or the first line that could not be read. A start-up text kept by the
// reading is run later by the hidden parent window (message 2079).
// A text that no file could hold, or whose figure could not be saved, is refused as such
// (base::signaleTexteTropGrand), the undo store as it was.
bool appliqueTexteFigure(TfigureVarenda& figure, const char* texte, bool depuisEditeur, std::int32_t& ligne);

// Reads the text into a scratch figure of the defaults of a new one, no message shown, the
// open figures untouched: 0, or the number of the first line that fails.
std::uint16_t testeTexteFigureNouvelle(const char* texte);

}  // namespace vr
