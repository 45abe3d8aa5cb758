#pragma once
// Undo and redo over snapshots of whole figures. Before a command changes a figure, a copy of
// its record, pools and texts goes as a snapshot into one store of 30 shared by every open
// figure of the library; undo puts the figure's newest snapshot back into the emptied figure,
// redo puts back the state the last undo left. A figure that made many changes gives up its
// oldest snapshots when others need room. The figure's annulationPossible is set exactly when
// it owns a snapshot other than its redo snapshot, retablissementPossible exactly when its
// newest one is that redo snapshot.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/annulations.h"
#include "plane/model/figure.h"
#include "platform/types.h"

namespace vr {

// The menu commands that undo and redo.
constexpr std::uint16_t commandeAnnuler = 93;
constexpr std::uint16_t commandeAnnulerAnnuler = 122;

constexpr int capacitePileAnnulations = base::capacitePileAnnulations;

// What a snapshot keeps of a figure: what a backup copy holds (its plain record, the curve
// points in use, its function store, comment and start-up text), and its prototypes in the
// figure text's words, read back as a file's are. The record's caches are not kept: they are
// checked at each use.
struct TinstantaneFigure {
    std::unique_ptr<TenregistrementFigure> enregistrement;
    std::vector<TsommetEcran> pointsCourbe;
    TstockFonctionsDetenu stockFonctions;
    TtexteDetenu commentaire;
    TtexteDetenu texteDemarrage;
    std::string prototypes;  // empty when the figure has none
};

using TentreeAnnulation = base::EntreeAnnulation<TfigureVarenda, TinstantaneFigure>;
using TpileAnnulations = base::PileAnnulations<TfigureVarenda, TinstantaneFigure>;

// The library's store, empty when the library loads.
extern TpileAnnulations pileAnnulations;

// Every snapshot comes from here: a copy of the figure, null when memory cannot be had.
std::unique_ptr<TinstantaneFigure> alloueInstantane(const TfigureVarenda& figure);
// The next n calls of alloueInstantane fail, as when memory runs out.
void faitEchouerAllocationsAnnulation(int n);
// The snapshot of entry 1..nombre, null past the count.
const TinstantaneFigure* instantaneAnnulation(int index);

// Pushes a snapshot of aEcrire as an undo snapshot of the owner, the figure being changed (its
// redo snapshot is dropped first). False, with no snapshot, when no memory can be found even
// after every entry has been freed.
bool empileAnnulation(TfigureVarenda& proprietaire, const TfigureVarenda& aEcrire);
// Pushes a snapshot of the figure without touching its flags.
bool empileRetablissement(TfigureVarenda& figure);

// Undo (menu command 93): the state before the last change comes back; the state left is kept
// for redo. True when a state was restored.
bool annule(TfigureVarenda& figure);
// Redo (menu command 122): the state before the last undo comes back.
bool annuleAnnulation(TfigureVarenda& figure);

// Frees every snapshot the figure owns, newest first: when the figure is destroyed.
void oublieAnnulations(const TfigureVarenda& figure);
int nbAnnulations(const TfigureVarenda& figure);
// The index of the figure's newest entry, 0 when it owns none.
int derniereAnnulation(const TfigureVarenda& figure);
// Frees the figure's oldest entry; the flags follow what it still owns.
void oublieAnnulationAncienne(TfigureVarenda& figure);
// Frees one entry for the figure asking: the oldest of the open figure owning the most entries
// when that one holds 7 or more, or the asking figure holds at most 8; else the asking
// figure's own oldest.
void faitPlaceAnnulation(TfigureVarenda& figure);
// Frees entry i and closes the gap; nothing for 0 or past the count.
void libereAnnulation(int index);
// The figure's snapshots noted before a change the user asked for, which then holds the redo
// snapshots it drops; the change kept (gardeAnnulations) or refused, the store brought back
// to the note (revientAuxAnnulations, the figure's record already put back).
using TreleveAnnulations = base::ReleveAnnulations<TinstantaneFigure>;
TreleveAnnulations releveAnnulations(const TfigureVarenda& figure);
// Whether the figure owns the entries noted, no more.
bool annulationsCommeReleve(const TfigureVarenda& figure, const TreleveAnnulations& releve);
void gardeAnnulations(const TreleveAnnulations& releve);
void revientAuxAnnulations(TfigureVarenda& figure, const TreleveAnnulations& releve);

}  // namespace vr
