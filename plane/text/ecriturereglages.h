#pragma once
// The settings of a figure as its text keeps them, after the objects: piloting, trace
// selection, clipping frames, picture preferences, defaults, protections, shared values, time,
// background colour, stuck points, display texts of points and forbidden menu options.
#include <string>
#include <vector>

#include "plane/model/figure.h"

namespace vr {

// The settings block, line by line in the writer's order: each entry is a line beginning with
// CR LF, or CR LF alone for a blank line. Nothing is cut.
std::vector<std::string> lignesReglages(const TfigureVarenda& figure);

// "Options interdites: #1" lines naming the menu positions the figure does not allow, a little
// over 60 characters of positions each; none when every command is allowed.
std::vector<std::string> lignesOptionsInterdites(const TfigureVarenda& figure);

// The double frame that clips printed and copied pictures; empty for the default frame.
std::string ligneDoubleCadre(const TfigureVarenda& figure);

}  // namespace vr
