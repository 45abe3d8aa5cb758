#pragma once
// The backup a command that may fail keeps of the figure it changes: one for the whole library,
// made and dropped within one command. It is a copy of the figure (figure.h) with its comment
// and start-up text, sharing its prototype list; everything else the figure owns (drawing,
// windows, menu, dialog model, pictures) stays the figure's alone, unchanged by a restore.
#include "plane/model/figure.h"

namespace vr {

// Drops the former backup, unregisters and frees the figure's shared-variable list, and makes
// the new backup.
void sauvegardeFigure(TfigureVarenda& figure);
// Puts the backup back into the figure and drops it; nothing when there is none. An importing
// figure without a list of shared variables registers a new one.
void restaureFigure(TfigureVarenda& figure);
void libereSauvegardeFigure();
// The backup record, null when there is none.
TfigureVarenda* figureSauvegardee();
// Whether the prototype slot (1..50) was taken when the backup was made: a prototype the
// command makes goes into the list the backup shares, but is not the backup's.
bool prototypeSauvegarde(int slot);

// Registers the figure's shared variables again when it imports them and has no list: what a
// command that made a backup does when it ends, whatever the outcome.
void reinscritVariablesPartagees(TfigureVarenda& figure);

}  // namespace vr
