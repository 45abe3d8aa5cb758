#pragma once
// The engine's computations of solids, of polygons and of the measures of solids, registered in
// the catalogue when the library loads.

namespace kr {

void enregistreCalculsSolides();
// The computations of every family, solids included, as the library registers them at load.
void enregistreCalculsConstructions();

}  // namespace kr
