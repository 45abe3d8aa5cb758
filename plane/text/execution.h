#pragma once
// Lines of figure text run on a living figure: the start-up text once the figure's window
// exists, the lines hosts, controls and the user send one at a time with their pseudo-lines,
// and the templates of new figures.
#include <cstdint>
#include <string>

#include "base/chainefixe.h"
#include "base/export.h"
#include "plane/model/figure.h"
#include "plane/text/lecture.h"

namespace vr {

// The start-up text runs this many ticks of the hidden parent window's timer after message 2079.
constexpr int ticksAvantDemarrage = 10;
constexpr std::uint32_t periodeMinuterieDemarrage = 100;  // ms
// The identifier of figure n's timer on the hidden window, and its message's parameter.
constexpr std::uint32_t identifiantDemarrage(std::uint32_t numero) { return numero * 65536u + 1u; }

// Cuts the next line to run: blank lines and lines that begin with "%" are passed over; in the
// line kept a "%" cuts off the rest with the blanks before it; at most 255 characters. False at
// the end of the text.
bool ligneSuivanteAExecuter(CurseurTexte& curseur, std::string& ligne);
inline bool ligneSuivanteDemarrage(CurseurTexte& curseur, std::string& ligne) {
    return ligneSuivanteAExecuter(curseur, ligne);
}

// Runs the figure's start-up text line by line; a failing line is shown and stops the run. The
// start-up text stays.
void executeTexteDemarrage(std::int32_t numero);
// Runs every line of the text on the figure; a failing line is shown and stops the run without
// recomputation, redraw or host notification; the lines before it stay applied.
void executeLignesFigure(std::int32_t numero, const char* texte, bool redessine);
// The direct-execution box: one line asked of the user and run with its pseudo-lines.
void demandeEtExecuteLigne(std::int32_t numero);

// Posts message 2079 for the figure when it has a start-up text.
void annonceDemarrage(const TfigureVarenda& figure);
// The hidden parent window's handlers of message 2079 and of its timer, which count ten ticks
// before the start-up text of a figure runs.
void installeDemarrageDiffere();
void desinstalleDemarrageDiffere();

}  // namespace vr

// Pseudo-lines, a whole figure text, or lines with a redraw.
VK_EXPORT void VRExecuteLigneFigEtRedessine(std::int16_t numero, const char* texte);
// Lines without redraw.
VK_EXPORT void VRExecuteLigneFig(std::int16_t numero, const char* texte);
// Applies a whole figure text to the figure without asking.
VK_EXPORT void VRExecuterTexte(std::int16_t numero, const char* texte);
// Makes the file's text the template of new plane figures when it reads as a figure.
VK_EXPORT bool VRInstalleTexteFigureNouvelle(const base::ChaineCourte* nom);
// Keeps a copy of the template of new space figures.
VK_EXPORT void VRInstalleTexteFigureNouvelleEspace(const char* texte);
