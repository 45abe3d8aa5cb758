#pragma once
// A space figure driven by text from its host or the user: a whole figure text put in its place,
// lines run on it one by one, the pseudo-lines that act on its window, the language or the host,
// the direct-execution box, and a query sentence answered in a block for the host.
#include <cstdint>
#include <string>

#include "base/export.h"
#include "platform/memory.h"
#include "space/foundation/figure.h"
#include "space/text/lecture.h"

namespace kr {

// What the text execution asks of the figure window; empty entries do nothing.
struct CrochetsExecutionTexte {
    // A hosted figure drawing into its host's window shown over it and made active.
    void (*activeLaFigure)(std::int32_t numero) = nullptr;
};
CrochetsExecutionTexte& crochetsExecutionTexte();

// The next line to run: blanks and line breaks before it skipped, up to its line break without
// the spaces at its end, at most 255 characters; "%" lines passed over and a "%" in the line
// cutting off the rest with the blanks before it. False at the end of the text.
bool ligneSuivanteAExecuter(CurseurTexte& curseur, std::string& ligne);

// Runs the lines of the text on figure 1..64. A faulty line is shown in the "Phrase incorrecte."
// box and stops the run, the figure as before that line; the run then ends as any run does for
// the lines before it: objects brought up to date, drawing rebuilt when asked, the host told
// (1025, 1088) when a line was carried out.
void executeLignesFigure(std::int32_t numero, const char* texte, bool redessine);

// Puts a whole figure text in place of the figure: true when it read without a faulty line and,
// with demande set and a drawing window, the user confirmed (11157). Otherwise the figure is as it
// was and ligneFautive holds the first faulty line (0 when the user said No); without demande
// "texte incorrect non appliqué." is shown.
// A text that no file could hold, or whose figure could not be saved, is refused as such
// (base::signaleTexteTropGrand, demande standing for the editor), the undo store as it was.
bool appliqueTexteFigure(TfigureKorimble& figure, const char* texte, bool demande, std::int32_t& ligneFautive);

// The direct-execution box of figure n: the line typed ("Anglais" when cancelled) run with its
// pseudo-lines.
void boiteExecutionDirecte(std::int32_t numero);

}  // namespace kr

// Applies a whole figure text to the figure.
VK_EXPORT void KRExecuterTexte(std::int16_t numero, const char* texte);
// Runs the lines without redrawing.
VK_EXPORT void KRExecuteLigneFig(std::int16_t numero, const char* texte);
// A whole figure text, a pseudo-line, or lines run with a redraw.
VK_EXPORT void KRExecuteLigneFigEtRedessine(std::int16_t numero, const char* texte);
// Runs one query sentence: its answer in a block the host frees, or 0 when it fails.
VK_EXPORT plat::HGlobal KRfournitHandleSurTexte(std::int16_t numero, const char* phrase);
