#pragma once
// The backups of a space figure: a stack of deep copies of its model side, taken before a
// command that may fail and put back when it fails, so that a half-done command leaves no trace.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/changementdemande.h"
#include "space/foundation/figure.h"
#include "space/model/annulation.h"
#include "space/model/crochets.h"

namespace kr {

// The stack of backups holds at most this many.
constexpr int capaciteSauvegardes = 10;

// Pushes a backup of the figure (at most 10: an eleventh replaces the newest).
void sauvegardeFigure(TfigureKorimble& figure);
// Puts the most recent backup back into the figure and pops it; nothing when there is none.
void restaureFigure(TfigureKorimble& figure);
// Pops and frees the most recent backup; nothing when there is none.
void libereSauvegardeFigure();

// A backup of the caller's own, off the stack, which a caller at any depth of the stack may
// take: the figure's model side and texts, as a push would keep them (an older one in copie
// freed first). restaureDepuisCopie puts it back into the figure as restaureFigure does and
// frees it; libereCopieDeSauvegarde frees it unused. Put back, the figure is the one the backup
// was taken of, at the revision it had then: a change given up or refused took none.
void copieDeSauvegarde(const TfigureKorimble& figure, TfigureKorimble*& copie);
void restaureDepuisCopie(TfigureKorimble& figure, TfigureKorimble*& copie);
void libereCopieDeSauvegarde(TfigureKorimble*& copie);

// The most recent backup (the state before the running command), null when the stack is empty.
const TfigureKorimble* sauvegardeRecente();
// How many backups the stack holds.
int nombreSauvegardes();

// What a change the user asks for needs of the space's records (base/changementdemande.h).
struct ChangementsKorimble {
    using Figure = TfigureKorimble;
    using Copie = std::unique_ptr<TfigureKorimble, LibereCopieFigure>;
    static Copie copie(const TfigureKorimble& figure);
    static void restaure(TfigureKorimble& figure, Copie& copie);
    static const TfigureKorimble* figureOuverte(std::int32_t numero);
    static bool ecrivible(const TfigureKorimble& figure);
    static bool ecrit(const TfigureKorimble& figure, std::string& texte) {
        return crochetsTexte.ecritTexte && crochetsTexte.ecritTexte(figure, texte);
    }
    static bool memeTexte(const TfigureKorimble& a, const TfigureKorimble& b) {
        return crochetsTexte.memeTexte && crochetsTexte.memeTexte(a, b);
    }
    static void montre(TfigureKorimble& figure);
    static void refuse();
    static void signale(TfigureKorimble& figure, bool ecrivible, bool devenue);
    static TreleveAnnulations releve(const TfigureKorimble& figure) { return releveAnnulations(figure); }
    static bool commeReleve(const TfigureKorimble& figure, const TreleveAnnulations& r) {
        return annulationsCommeReleve(figure, r);
    }
    static void garde(const TreleveAnnulations& r) { gardeAnnulations(r); }
    static void revient(TfigureKorimble& figure, const TreleveAnnulations& r) { revientAuxAnnulations(figure, r); }
};
using ChangementDemande = base::ChangementDemande<ChangementsKorimble>;

// What changed a figure and could not be refused (an imported value, a language): the figure
// left too large to be saved told so, once; left saveable, told again the next time.
void signaleTailleFigure(TfigureKorimble& figure);
// The language changed: every open figure's text is another one, and is told as above.
void langueDesFiguresChangee();
// Whether an open figure that can be saved now could not be in `langue`; then told.
bool langueRefuseeParLesFigures(TcodeLangue langue);

// Renames objects under a backup: the figure is unchanged when the renaming fails.
std::uint16_t renommeObjetAvecSauvegarde(TfigureKorimble& figure, std::uint8_t origine, std::string_view texte);

}  // namespace kr
