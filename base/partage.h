#pragma once
// The base half of the shared real variables, built into both libraries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/ensemble.h"
#include "base/revision.h"
#include "base/tablepartagee.h"
#include "base/textefigure.h"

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
// taken as undefined: one its line could not write back, and one whose longer line would make
// the whole text too large to be given (a figure already too large takes what its lines write).
// What is built on the values taken is held alike: when it moves what the text writes (a free
// real in an interval they bound) to values that take more characters, the whole text is
// written, and where it could no longer be given every value taken is taken as undefined
// instead. The whole text is written only when something it writes grows and its length is not
// known: what is known of it holds at the revision it was learnt at, so that a peer's drag pays
// for it once. The figure takes a revision, and is marked modified, exactly when what its text
// writes changed (a value turned undefined alone changes nothing written: a redo still may
// come). A library gives a description of its objects:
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
//   static std::optional<std::size_t> ligne(const Figure&, int o);
//                                                    the length of what its text writes of object
//                                                    o with the value it holds (0: nothing), none
//                                                    when that would not read back
//   static std::optional<std::size_t> longueurTexte(const Figure&);
//                                                    the length of its whole text, none when it
//                                                    cannot be given
//   static void signale(Figure&, bool ecrivible);    the figure's size told as after any change
//                                                    that could not be refused; ecrivible: known
//                                                    to be saveable, with no text to write
template <class Figure>
struct LongueurTexteConnue {
    const Figure* figure = nullptr;
    std::uint64_t revision = 0;
    std::size_t longueur = 0;
};
template <class Figure>
inline LongueurTexteConnue<Figure> longueurTexteImportation;

template <class Objets, class Figure>
void integreImportationFigure(Figure& f, TlisteVariablesPartagees* l) {
    if (!l || l->objetsModifies.estVide()) return;
    const MarqueModification avant = f.figureModifiee;
    const ValeursEcrites ecrites = Objets::valeursEcrites(f);
    LongueurTexteConnue<Figure>& connue = longueurTexteImportation<Figure>;
    const bool connueAvant = connue.figure == &f && connue.revision == revision(f);
    // The whole text's length as values are taken, asked once a line grows; until then, what
    // the lines taken changed of it.
    std::optional<std::size_t> longueur;
    bool mesuree = false;
    std::ptrdiff_t ecart = 0;
    avanceRevision(f);
    bool differe = false;
    // The values taken, to be taken as undefined if what is built on them could not be written.
    struct Pris {
        int objet;
        double ancien;
        std::uint8_t drapeau;
    };
    std::vector<Pris> pris;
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
        const std::uint8_t drapeauAvant = drapeau;
        if (reel) {
            const double ancien = *reel;
            const std::optional<std::size_t> ligneAvant = Objets::ligne(f, o);
            *reel = valeur;
            const std::optional<std::size_t> ligneApres = Objets::ligne(f, o);
            bool prise = ligneApres.has_value();
            const std::ptrdiff_t d = prise ? static_cast<std::ptrdiff_t>(*ligneApres) -
                                                 static_cast<std::ptrdiff_t>(ligneAvant.value_or(0))
                                           : 0;
            if (prise && d > 0) {
                if (!mesuree) {
                    mesuree = true;
                    *reel = ancien;
                    longueur = connueAvant ? std::optional<std::size_t>(static_cast<std::size_t>(
                                                 static_cast<std::ptrdiff_t>(connue.longueur) + ecart))
                                           : Objets::longueurTexte(f);
                    *reel = valeur;
                }
                if (longueur && *longueur + static_cast<std::size_t>(d) > longueurMaxTexteFigure) prise = false;
            }
            if (prise) {
                autresBits = !memesBits(ancien, valeur);
                pris.push_back({o, ancien, drapeauAvant});
                ecart += d;
                if (longueur) *longueur = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*longueur) + d);
            } else {
                // A value the figure's text could not write back (not finite, more digits than
                // its line holds, or a line the whole text has no room for) is taken as
                // undefined, as a peer's undefined value is: the figure keeps the value it had,
                // and can still be saved.
                *reel = ancien;
                reel = nullptr;
                invalide = 1;
            }
        }
        differe = differe || drapeau != invalide || autresBits;
        drapeau = invalide;
    }
    // The length known after the values taken, unless what follows them (a point stuck to one)
    // moved something else the text writes.
    const bool suivie = mesuree ? longueur.has_value() : connueAvant;
    const std::size_t longueurPrise =
        mesuree ? longueur.value_or(0) : static_cast<std::size_t>(static_cast<std::ptrdiff_t>(connue.longueur) + ecart);
    std::optional<ValeursEcrites> prises;
    if (differe) prises = Objets::valeursEcrites(f);
    // What is built on a value with other bits follows it, even when the text writes it alike.
    if (differe) Objets::recalcule(f, importes);
    ValeursEcrites apres = Objets::valeursEcrites(f);
    bool connueApres = suivie && (!prises || *prises == apres);
    std::size_t longueurApres = longueurPrise;
    if (prises && *prises != apres && !pris.empty() &&
        (!apres.finies() || apres.longueurEcrite() > prises->longueurEcrite())) {
        // The recomputation moved other values the text writes to longer ones: the whole text
        // written, unless the figure was already too large to be given.
        const std::optional<std::size_t> tout = Objets::longueurTexte(f);
        if (tout) {
            connueApres = true;
            longueurApres = *tout;
        } else if (!(mesuree && !longueur)) {
            // Taken as undefined, what is built on them as it was: first the values put back
            // and computed from, then undefined.
            for (const Pris& p : pris) {
                *Objets::valeur(f, p.objet) = p.ancien;
                Objets::invalide(f, p.objet) = p.drapeau;
            }
            Objets::recalcule(f, importes);
            for (const Pris& p : pris) Objets::invalide(f, p.objet) = 1;
            Objets::recalcule(f, importes);
            apres = Objets::valeursEcrites(f);
            connueApres = false;
        }
    }
    if (differe) Objets::signale(f, connueApres);
    // The revision moves, and the figure is marked modified, exactly when its text does.
    if (apres == ecrites) f.figureModifiee.remetRevision(avant);
    else f.figureModifiee = std::uint8_t{1};
    connue = {};
    if (connueApres) connue = {&f, revision(f), longueurApres};
}

}  // namespace base
