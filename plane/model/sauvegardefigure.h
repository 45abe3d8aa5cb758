#pragma once
// The backup a command that may fail keeps of the figure it changes: one for the whole library,
// made and dropped within one command. It is a copy of the figure (figure.h) with its comment
// and start-up text, sharing its prototype list; everything else the figure owns (drawing,
// windows, menu, dialog model, pictures) stays the figure's alone, unchanged by a restore.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "base/changementdemande.h"
#include "plane/model/annulation.h"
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

// A backup of the caller's own, beside the library's one, which a caller may take around a
// command that makes the library's: the figure as the backup keeps it. restaureDepuisCopie
// puts it back as restaureFigure does. Put back, the figure is the one the backup was taken
// of, at the revision it had then.
std::unique_ptr<TfigureVarenda> copieDeSauvegarde(const TfigureVarenda& figure);
void restaureDepuisCopie(TfigureVarenda& figure, std::unique_ptr<TfigureVarenda> copie);

// What a change the user asks for needs of the plane's records (base/changementdemande.h).
struct ChangementsVarenda {
    using Figure = TfigureVarenda;
    using Copie = std::unique_ptr<TfigureVarenda>;
    static Copie copie(const TfigureVarenda& figure) { return copieDeSauvegarde(figure); }
    static void restaure(TfigureVarenda& figure, Copie& copie) { restaureDepuisCopie(figure, std::move(copie)); }
    static const TfigureVarenda* figureOuverte(std::int32_t numero);
    static bool ecrivible(const TfigureVarenda& figure);
    static bool ecrit(const TfigureVarenda& figure, std::string& texte);
    static bool memeTexte(const TfigureVarenda& a, const TfigureVarenda& b);
    static void montre(TfigureVarenda& figure);
    static void refuse();
    static void signale(TfigureVarenda& figure, bool ecrivible, bool devenue);
    static TreleveAnnulations releve(const TfigureVarenda& figure) { return releveAnnulations(figure); }
    static bool commeReleve(const TfigureVarenda& figure, const TreleveAnnulations& r) {
        return annulationsCommeReleve(figure, r);
    }
    static void garde(const TreleveAnnulations& r) { gardeAnnulations(r); }
    static void revient(TfigureVarenda& figure, const TreleveAnnulations& r) { revientAuxAnnulations(figure, r); }
};
using ChangementDemande = base::ChangementDemande<ChangementsVarenda>;

// What changed a figure and could not be refused (an imported value, a language): the figure
// left too large to be saved told so, once; left saveable, told again the next time.
void signaleTailleFigure(TfigureVarenda& figure);
// The language changed: every open figure's text is another one, and is told as above.
void langueDesFiguresChangee();
// Whether an open figure that can be saved now could not be in `langue`; then told.
bool langueRefuseeParLesFigures(TcodeLangue langue);

// Whether the prototype slot (1..50) was taken when the backup was made: a prototype the
// command makes goes into the list the backup shares, but is not the backup's.
bool prototypeSauvegarde(int slot);

// Registers the figure's shared variables again when it imports them and has no list: what a
// command that made a backup does when it ends, whatever the outcome.
void reinscritVariablesPartagees(TfigureVarenda& figure);

}  // namespace vr
