#pragma once
// A change the user asks for (a line, a menu command or its key, a click, a tool window's Ok, a
// host's entry point, a setting), written once for both libraries: kept only when the figure
// could still be saved after it. One that turns a figure that could be saved into one whose text
// no longer fits is undone, with the undo steps it pushed or let go, and then "Structure
// saturée" is told over the figure as it was; a figure already too large may still be changed,
// and so made smaller.
//
// The check stands where every change passes, not in each road: the library's dispatcher around
// every message but a drag's and a piloting key's (a timer's tick included: one refused stops the
// figure's clocks, so that it is told once), a piloting key's step before its host and peers are
// told of it, the tool windows' handlers and
// the entry points a host calls to change a figure each open one on their figure. A check opened
// on a figure that is already under one is part of it, and the outer one decides once for the
// whole, unless it is a check of its own (a host's line, kept or refused by itself). Undo and
// redo bring back states and must stay possible: they mark the check (marqueContinu), which
// then keeps the change and tells once that the figure is too large, as at the end of a drag.
//
// A library instantiates it with a description of its records:
//   using Figure, Copie;                          Copie owns a backup copy of a figure
//   static Copie copie(const Figure&);
//   static void restaure(Figure&, Copie&);        the copy put back into the figure (used up)
//   static const Figure* figureOuverte(std::int32_t numero);
//   static bool ecrivible(const Figure&);         whether its whole text can be written
//   static bool ecrit(const Figure&, std::string&);
//                                                 its whole text written; false when it cannot
//                                                 be, or there is no writer
//   static void montre(Figure&);                  the figure put back drawn and offered as it is
//   static void refuse();                         "Structure saturée" told
//   static bool memeTexte(const Figure&, const Figure&);
//                                                 whether both write the same text (false when
//                                                 it cannot tell)
//   static void signale(Figure&, bool ecrivible, bool devenue);
//                                                 the figure's state at the end of the request:
//                                                 told when it became too large (devenue)
//   static Releve releve(const Figure&);          the undo store noted
//   static bool commeReleve(const Figure&, const Releve&);
//                                                 whether the figure owns the entries noted
//   static void garde(const Releve&);             the change kept
//   static void revient(Figure&, const Releve&);  the change refused: the store as noted
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/annulations.h"
#include "base/nombres.h"
#include "base/revision.h"

namespace base {

// The rule's one decision, for every road that checks a change (this check, the command
// dialog's, the comment editors'): refused when the figure could be saved before the change
// and no longer can after it. A figure already too large may be changed, and so made smaller.
// ecrivibleAvant is asked only when the figure is too large after the change.
template <class Avant>
bool changementRefuse(bool ecrivibleApres, Avant&& ecrivibleAvant) {
    return !ecrivibleApres && ecrivibleAvant();
}

// A figure replaced whole by a text it read (`avant` its former state, whose undo flags it has
// taken back): the former state's undo step pushed (`empile`), unless both write the same text.
// Then nothing changed: no step, and the mark the figure had is given back, to be put back once
// the figure has been marked, so that it keeps its revision and a pending redo.
template <class Bibliotheque, class Empile>
std::optional<MarqueModification> empileSiTexteChange(const typename Bibliotheque::Figure& f,
                                                      const typename Bibliotheque::Figure& avant, Empile&& empile) {
    if (Bibliotheque::memeTexte(avant, f)) return avant.figureModifiee;
    empile();
    return std::nullopt;
}

template <class Bibliotheque>
class ChangementDemande {
public:
    using Figure = typename Bibliotheque::Figure;
    // A check of its own is made even under another one on the same figure.
    enum Portee : bool { partagee = false, propre = true };

    explicit ChangementDemande(Figure& f, Portee portee = partagee) : f_(f), numero_(f.numeroFigure) {
        if (portee == partagee && sousControle(f)) return;
        copie_ = Bibliotheque::copie(f);
        releve_.emplace(Bibliotheque::releve(f));
        ouverts().push_back(this);
    }
    // Stopped by an error, the change stays as far as it went.
    ~ChangementDemande() {
        if (releve_ && !regle_) {
            retire();
            Bibliotheque::garde(*releve_);
            try {
                gardeRevisionSiRienEcrit();
            } catch (...) {
                // Not known to be unchanged: the revision taken stays.
            }
        }
    }
    ChangementDemande(const ChangementDemande&) = delete;
    ChangementDemande& operator=(const ChangementDemande&) = delete;

    // True when the change stays (or an outer check will decide), false when it was refused. A
    // figure the change closed is left alone. Asked once, after the change. `avantRefus`, when
    // given, acts on the figure put back before the refusal is told (a clock's tick stops the
    // clocks that would make it again).
    bool accepte(void (*avantRefus)(Figure&) = nullptr) {
        if (!releve_ || regle_) return true;
        regle_ = true;
        retire();
        if (numero_ != 0 && Bibliotheque::figureOuverte(numero_) != &f_) {
            Bibliotheque::garde(*releve_);
            return true;
        }
        // One text written after the change, and the former one only when this one is too long.
        // A value no reader takes back (not a number, an infinity: a host's value read from an
        // empty field) is refused even in a figure already too large, which, made smaller, could
        // then be saved again.
        const auto nonFinis = nombresNonFinisEcrits();
        // The text is kept, to be compared with the former one.
        std::string texte;
        const bool ecrit = Bibliotheque::ecrit(f_, texte);
        const bool ecrivible = ecrit || Bibliotheque::ecrivible(f_);
        const bool illisible = nombresNonFinisEcrits() != nonFinis;
        const auto illisibleAvant = [&] {
            const auto avant = nombresNonFinisEcrits();
            Bibliotheque::ecrivible(*copie_);
            return nombresNonFinisEcrits() != avant;
        };
        const bool devenue = changementRefuse(ecrivible, [&] { return copie_ && Bibliotheque::ecrivible(*copie_); }) ||
                             (illisible && copie_ && !illisibleAvant());
        if (!devenue || continu_) {
            // Nothing written changed (a setting that is not written, a line that acts on
            // nothing, an Ok that applies what was there): the figure keeps the revision its
            // text was written at, and its undo store as it was, a pending redo with it. Undo
            // and redo bring back a state and keep theirs.
            if (rienEcrit(ecrit ? &texte : nullptr)) {
                reprendDrapeauxAnnulation(f_, *copie_);
                Bibliotheque::revient(f_, *releve_);
                f_.figureModifiee.remetRevision(copie_->figureModifiee);
            } else {
                Bibliotheque::garde(*releve_);
            }
            // Told from the figure itself: saveable when the request came, too large now (undo
            // or redo brought it back so: told once, as after a drag); saveable now, told again
            // the next time. One already too large when the request came is left as it was.
            if (ecrivible || devenue) Bibliotheque::signale(f_, ecrivible, devenue);
            return true;
        }
        // Put back before the box, so that the box stands over the figure as it was.
        Bibliotheque::restaure(f_, copie_);
        Bibliotheque::revient(f_, *releve_);
        if (avantRefus) avantRefus(f_);
        Bibliotheque::montre(f_);
        Bibliotheque::refuse();
        return false;
    }
    // The change given up without a word (a line that failed): the figure and its undo store as
    // they were. Nothing for a check that is part of another one.
    void renonce() {
        if (!releve_ || regle_) return;
        regle_ = true;
        retire();
        Bibliotheque::restaure(f_, copie_);
        Bibliotheque::revient(f_, *releve_);
    }
    // The change is known to have moved values the text writes (a piloting key's step): the
    // text after it is not compared with the former one.
    void texteChange() { texteChange_ = true; }
    // Undo or redo ran on the figure: its checks keep the change and tell once that it is too
    // large to be saved.
    static void marqueContinu(const Figure& f) {
        for (ChangementDemande* c : ouverts())
            if (&c->f_ == &f) c->continu_ = true;
    }
private:
    // The change wrote the text there was (`texte`, the figure's after it, none when it could
    // not be written), and took a revision or touched the figure's undo steps (the former text is
    // written only then).
    bool rienEcrit(const std::string* texte) const {
        if (continu_ || !copie_ || !texte || texteChange_) return false;
        const bool touchee = revision(f_) != revision(*copie_) ||
                             f_.annulationPossible != copie_->annulationPossible ||
                             f_.retablissementPossible != copie_->retablissementPossible ||
                             !Bibliotheque::commeReleve(f_, *releve_);
        std::string avant;
        return touchee && Bibliotheque::ecrit(*copie_, avant) && avant == *texte;
    }
    void gardeRevisionSiRienEcrit() {
        if (numero_ != 0 && Bibliotheque::figureOuverte(numero_) != &f_) return;
        if (!continu_ && copie_ && revision(f_) != revision(*copie_) && Bibliotheque::memeTexte(*copie_, f_))
            f_.figureModifiee.remetRevision(copie_->figureModifiee);
    }
    static bool sousControle(const Figure& f) {
        return std::any_of(ouverts().begin(), ouverts().end(), [&](const ChangementDemande* c) { return &c->f_ == &f; });
    }
    static std::vector<ChangementDemande*>& ouverts() {
        static std::vector<ChangementDemande*> v;
        return v;
    }
    void retire() {
        auto& v = ouverts();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }

    Figure& f_;
    const std::int32_t numero_;  // the figure's number, to tell whether the change closed it
    typename Bibliotheque::Copie copie_{};
    std::optional<decltype(Bibliotheque::releve(std::declval<const Figure&>()))> releve_;
    bool regle_ = false;
    bool continu_ = false;
    bool texteChange_ = false;
};

}  // namespace base
