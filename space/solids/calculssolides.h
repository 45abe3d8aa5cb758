#pragma once
// The engine's computations of solids, of polygons and of the measures of solids, registered in
// the catalogue when the library loads.

namespace kr {

void enregistreCalculsSolides();

}  // namespace kr
