#pragma once
// The lines, half-lines, segments, circles, arcs and curves of space join the engine: their
// computations are registered by code when the library loads.
namespace kr {

void enregistreCalculsLignesEtSurfaces();

}  // namespace kr
