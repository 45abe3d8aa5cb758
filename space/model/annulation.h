#pragma once
// The undo store of the space figures: one store of 30 snapshots shared by every open figure
// (the store of base/annulations.h). A snapshot is a copy of the figure's model side and texts,
// as a backup keeps them, with its prototypes in the figure text's words; it is whole whatever
// the figure's size. Redo is one step deep: an undo keeps the state it leaves as the figure's
// redo snapshot, and any new change drops it. A figure's annulationPossible is set exactly when
// it owns a snapshot other than its redo snapshot, retablissementPossible exactly when its
// newest snapshot is the redo snapshot of its last undo.
#include <memory>
#include <string>

#include "base/annulations.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int capacitePileAnnulations = base::capacitePileAnnulations;

// A copy made by copieDeSauvegarde, freed as such.
struct LibereCopieFigure {
    void operator()(TfigureKorimble* copie) const noexcept;
};

// What a snapshot keeps of a figure: what a backup holds (its record, curve points, stores,
// comment and start-up text), and its prototypes in the figure text's words, read back as a
// file's are: the list is the figure's, which a change may free.
struct TinstantaneFigure {
    std::unique_ptr<TfigureKorimble, LibereCopieFigure> copie;
    std::string prototypes;  // empty when the figure has none
};

using TentreeAnnulation = base::EntreeAnnulation<TfigureKorimble, TinstantaneFigure>;
using TpileAnnulations = base::PileAnnulations<TfigureKorimble, TinstantaneFigure>;

// The library's store, empty when the library loads.
extern TpileAnnulations pileAnnulations;

// Every snapshot comes from here: a copy of the figure, null when memory cannot be had.
std::unique_ptr<TinstantaneFigure> alloueInstantane(const TfigureKorimble& figure);
// The next n calls of alloueInstantane fail, as when memory runs out.
void faitEchouerAllocationsAnnulation(int n);
// The snapshot of entry 1..nombre, null past the count.
const TinstantaneFigure* instantaneAnnulation(int index);
// Frees every entry of every figure (tests; the store of a library that starts again).
void videPileAnnulations();

// Pushes an undo snapshot for the figure, written from `source` (the figure itself, or the
// backup taken before a dialog command); the figure's redo snapshot is dropped first. False,
// with no snapshot, when no memory can be found even after every entry has been freed.
bool empileAnnulation(TfigureKorimble& figure, const TfigureKorimble& source);
// Pushes a snapshot of the figure itself without touching its flags.
bool empileRetablissement(TfigureKorimble& figure);
// Undo (menu command): the figure's newest undo snapshot is put back into the reset figure,
// the state it leaves kept as the redo snapshot. True when a state was restored.
bool annule(TfigureKorimble& figure);
// Redo (command 122): the state before the last undo comes back.
bool annuleAnnulation(TfigureKorimble& figure);
// Drops every snapshot of the figure, newest first (when the figure is destroyed).
void oublieAnnulations(TfigureKorimble& figure);

// Frees entry i and closes the gap; nothing for 0 or past the count.
void libereAnnulation(int i);
// The figure's snapshots noted before a change the user asked for, which then holds the redo
// snapshots it drops; the change kept (gardeAnnulations) or refused, the store brought back
// to the note (revientAuxAnnulations, the figure's record already put back).
using TreleveAnnulations = base::ReleveAnnulations<TinstantaneFigure>;
TreleveAnnulations releveAnnulations(const TfigureKorimble& figure);
// Whether the figure owns the entries noted, no more.
bool annulationsCommeReleve(const TfigureKorimble& figure, const TreleveAnnulations& releve);
void gardeAnnulations(const TreleveAnnulations& releve);
void revientAuxAnnulations(TfigureKorimble& figure, const TreleveAnnulations& releve);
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
