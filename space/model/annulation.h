#pragma once
// The undo store of the space figures: one store of 30 snapshots shared by every open figure,
// each snapshot the figure's text before a change, in a global memory block; the figure holding
// the most gives up its oldest when the store is full.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

// Pushes an undo snapshot for the figure, written from `source` (the figure itself, or the
// backup taken before a dialog command).
bool empileAnnulation(TfigureKorimble& figure, const TfigureKorimble& source);
// Pushes a snapshot of the figure's own text without touching its flags.
bool empileRetablissement(TfigureKorimble& figure);
// Undo, redo.
bool annule(TfigureKorimble& figure);
bool annuleAnnulation(TfigureKorimble& figure);
// Drops every snapshot of the figure.
void oublieAnnulations(TfigureKorimble& figure);

void libereAnnulation(int i);
int nbAnnulations(const TfigureKorimble* figure);
int derniereAnnulation(const TfigureKorimble* figure);
void oublieAnnulationAncienne(TfigureKorimble& figure);
void faitPlaceAnnulation(TfigureKorimble& figure);

}  // namespace kr
