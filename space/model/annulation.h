#pragma once
// The undo store of the space figures: one store of 30 snapshots shared by every open figure,
// each snapshot the figure's text before a change, in a global memory block; the figure holding
// the most gives up its oldest when the store is full. Redo is one step deep: an undo keeps the
// state it leaves as the figure's redo snapshot, and any new change drops it. A figure's
// annulationPossible is set exactly when it owns a snapshot other than its redo snapshot,
// retablissementPossible exactly when its newest snapshot is the redo snapshot of its last undo.
// The texts are written and read through the model's text hooks (crochetsTexte).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int capacitePileAnnulations = 30;
// A snapshot's block: its text and the null after it fit whole or the push fails.
constexpr std::size_t tailleBlocAnnulation = 65536;

struct TentreeAnnulation {
    plat::HGlobal bloc{};              // movable global block holding the null-terminated text
    TfigureKorimble* figure{};         // the owner
};

// Entries 1..nombre in use, entry i at [i - 1], oldest first.
struct TpileAnnulations {
    std::uint8_t nombre{};
    std::array<TentreeAnnulation, capacitePileAnnulations> entrees{};
};

// The library's store, empty when the library loads.
extern TpileAnnulations pileAnnulations;

// Every snapshot block comes from here: a movable block of tailleBlocAnnulation bytes, 0 when
// none can be had.
plat::HGlobal alloueBlocAnnulation();
// The next n calls of alloueBlocAnnulation fail, as when memory runs out.
void faitEchouerAllocationsAnnulation(int n);
// The text of entry 1..nombre (a copy), empty past the count.
std::string texteAnnulation(int index);
// Frees every entry of every figure (tests; the store of a library that starts again).
void videPileAnnulations();

// Pushes an undo snapshot for the figure, written from `source` (the figure itself, or the
// backup taken before a dialog command); the figure's redo snapshot is dropped first. False,
// with no snapshot, when the text does not fit whole in a block (nothing is dropped then) or
// no block can be had even after every entry has been freed.
bool empileAnnulation(TfigureKorimble& figure, const TfigureKorimble& source);
// Pushes a snapshot of the figure's own text without touching its flags.
bool empileRetablissement(TfigureKorimble& figure);
// Undo (menu command): the figure's newest undo snapshot is read back into the reset figure,
// the state it leaves kept as the redo snapshot. True when a state was restored.
bool annule(TfigureKorimble& figure);
// Redo (command 122): the state before the last undo comes back.
bool annuleAnnulation(TfigureKorimble& figure);
// Drops every snapshot of the figure, newest first (when the figure is destroyed).
void oublieAnnulations(TfigureKorimble& figure);

// Frees entry i and closes the gap; nothing for 0 or past the count.
void libereAnnulation(int i);
// The number of entries the figure owns (0 for no figure).
int nbAnnulations(const TfigureKorimble* figure);
// The index of the figure's newest entry, 0 when it owns none.
int derniereAnnulation(const TfigureKorimble* figure);
// Frees the figure's oldest entry; the flags follow what it still owns.
void oublieAnnulationAncienne(TfigureKorimble& figure);
// Frees one entry for the figure asking: the oldest of the open figure owning the most entries
// when that one holds 7 or more, or holds some while the asking figure holds at most 8; else
// the asking figure's own oldest.
void faitPlaceAnnulation(TfigureKorimble& figure);

}  // namespace kr
