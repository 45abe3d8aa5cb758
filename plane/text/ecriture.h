#pragma once
// The figure text written from a plane figure, in the current language: header and version,
// the view, one creation sentence per object with the lines that complete it (free values,
// piloting step, drawing particulars, values of functions), displays, command objects, the
// start-up lines and the comment. The text is never cut: a line that would not fit its 255
// characters, or a text that would pass 65,535, makes the writer refuse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/tablepartagee.h"
#include "base/textefigure.h"
#include "plane/model/figure.h"

namespace vr {

// Bounds of a figure text: its characters before the terminating zero, and one written line
// with its CR LF and indentation.
using base::longueurMaxTexteFigure;
using base::longueurMaxLigneFigure;
// Items of the written lists are cut to longueurMaxItem characters; a list written over several
// lines goes to a new line as soon as it passes longueurMorceau characters.
constexpr std::size_t longueurMaxItem = 80;
constexpr std::size_t longueurMorceau = 60;

// On from the loading of the library: displays and command objects are written in their own
// blocks after the other objects. Off, they stay in object order and their blocks keep only
// their extra lines.
extern bool ecritureSectionsSeparees;

// Writes the whole figure text into texte: 0, or 519 when it would not fit (texte is then
// empty). The figure is not changed. The editor alone passes base::longueurTexteEditeur.
std::uint16_t ecritTexteFigure(const TfigureVarenda& figure, std::string& texte, std::size_t longueurMax);
inline std::uint16_t ecritTexteFigure(const TfigureVarenda& figure, std::string& texte) {
    return ecritTexteFigure(figure, texte, longueurMaxTexteFigure);
}

// The text's first line, naming the language in force, without line break.
std::string ligneEnTeteFigure();

// The lines below begin with CR LF and are not cut; an empty string means no line.
// Sentence n with its ';'-separated arguments after the indentation.
std::string ligneTexteFigure(std::uint16_t numero, std::string_view parametres, std::uint8_t indentation);
// "Objet libre #1, paramètre(s): ..." of a free object.
std::string valeursObjetLibre(const TfigureVarenda& figure, int objet);
// True when the free object's piloting step needs no line; pas receives its step text.
bool pasPilotageParDefaut(const TfigureVarenda& figure, int objet, std::string& pas);
std::string lignePasPilotage(const TfigureVarenda& figure, int objet);
// The same; relisible false when the step it gives does not read back as the step held.
std::string lignePasPilotage(const TfigureVarenda& figure, int objet, bool& relisible);
std::string particularitesDessin(const TfigureVarenda& figure, int objet);
// "Valeurs pour #1: #2" lines of a function defined by values, a little over 60 characters of
// points each; none for a function without points.
std::vector<std::string> lignesValeursFonction(const TfigureVarenda& figure, int objet);
std::string lignePositionRoxy(const TfigureVarenda& figure);
// The next line of a start-up text in the current language (a coded line becomes its
// sentence), the cursor moved past it; empty at the end.
std::string ligneDemarrageLocalisee(const char*& curseur);

struct Tprototype;
// Appends the prototype's block: its first line, the sentences of its sub-figure's objects, the
// interface and its end line, each line ended by CR LF.
void ecritPrototypes(const Tprototype& prototype, const TfigureVarenda& figure, std::string& texte);

}  // namespace vr
