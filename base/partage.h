#pragma once
// The base half of the shared real variables, built into both libraries.
#include <algorithm>
#include <cstdint>

#include "base/ensemble.h"
#include "base/revision.h"
#include "base/tablepartagee.h"

namespace base {

// Hands the table's changed values to every registered list whose window is not the sender,
// and posts 2074 to each list that has objects waiting.
void propageVariablesPartagees(TtableDesVariablesPartagees* table, plat::Hwnd expediteur);
bool existeInscription(const TtableDesVariablesPartagees* table);

// The values waiting in a figure's list (`l`, none: nothing) taken into its objects, written
// once for both libraries: each replaces the object's value and undefined flag. A value taken in
// is a change when it changes what the text writes, as for a clock's tick: values taken in as
// the figure writes them (the same bits, or more digits than the text keeps) leave it at the
// revision its text was written at, and a redo that waits. A value its text could not write is
// taken as undefined. A library gives a description of its
// objects:
//   static bool present(const Figure&, int o);
//   static std::uint8_t& invalide(Figure&, int o);   the object's undefined flag
//   static double* valeur(Figure&, int o);           its first real, null when it has none
//   static void recalcule(Figure&, const Ensemble256& importes);
//                                                    what is built on the objects taken in
//                                                    computed again and redrawn, not those
//                                                    objects: a free real computed again would
//                                                    make an undefined value taken in valid
//   static ValeursEcrites valeursEcrites(const Figure&);
//                                                    what values taken in may move of its text
//   static bool ecrivible(const Figure&, int o);     whether what its text writes of object o,
//                                                    with the value just taken in, reads back
template <class Objets, class Figure>
void integreImportationFigure(Figure& f, TlisteVariablesPartagees* l) {
    if (!l || l->objetsModifies.estVide()) return;
    const MarqueModification avant = f.figureModifiee;
    const ValeursEcrites ecrites = Objets::valeursEcrites(f);
    avanceRevision(f);
    bool differe = false, indefinis = false;
    const Ensemble256 importes = l->objetsModifies;
    l->objetsModifies = {};
    const int n = std::min<int>(l->nombreVariables, nombreMaxVariablesFigure);
    for (int j = 0; j < n; ++j) {
        const int o = l->objetsVariables[static_cast<std::size_t>(j)];
        if (!Objets::present(f, o) || !importes.contient(static_cast<unsigned>(o))) continue;
        std::uint8_t invalide = l->invalidesVariables[static_cast<std::size_t>(j)];
        const double valeur = l->valeursVariables[static_cast<std::size_t>(j)];
        std::uint8_t& drapeau = Objets::invalide(f, o);
        double* reel = invalide == 0 ? Objets::valeur(f, o) : nullptr;
        bool autresBits = false;
        if (reel) {
            const double ancien = *reel;
            *reel = valeur;
            if (Objets::ecrivible(f, o)) {
                autresBits = !memesBits(ancien, valeur);
            } else {
                // A value the figure's text could not write back (not finite, or more digits
                // than its line holds) is taken as undefined, as a peer's undefined value is:
                // the figure keeps the value it had, and can still be saved.
                *reel = ancien;
                reel = nullptr;
                invalide = 1;
            }
        }
        indefinis = indefinis || drapeau != invalide;
        differe = differe || drapeau != invalide || autresBits;
        drapeau = invalide;
    }
    // What is built on a value with other bits follows it, even when the text writes it alike.
    if (differe) Objets::recalcule(f, importes);
    if (!indefinis && Objets::valeursEcrites(f) == ecrites) f.figureModifiee.remetRevision(avant);
}

}  // namespace base
