#pragma once
// The undo store of the plane and space figures, written once for both: one store of 30
// snapshots shared by every open figure of a library, oldest first. Before a command changes a
// figure, a snapshot of its state goes in; undo puts the figure's newest snapshot back and
// keeps the state it leaves as the figure's redo snapshot, which any new change of the figure's
// objects drops (the revision of its objects says whether one was made, base/revision.h); a
// change of the view alone keeps it, and redo brings the snapshot back whole. When the store is full, the
// figure that can best spare one gives up its oldest. A figure's
// annulationPossible is set exactly when it owns a snapshot other than its redo snapshot,
// retablissementPossible exactly when its newest one is the redo snapshot of its last undo.
//
// A library instantiates Annulations with a description of its records:
//   using Figure, Instantane;
//   static PileAnnulations<Figure, Instantane>& pile();          the library's store
//   static std::unique_ptr<Instantane> prendInstantane(const Figure&);   may throw bad_alloc
//   static void restaure(Figure&, Instantane&);   the figure given the snapshot's state (used up)
//   static const auto& figuresOuvertes();         the library's table of open figures
//   static void previentHote(Figure&);            the host told of a change
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "base/revision.h"

namespace base {

constexpr int capacitePileAnnulations = 30;

// Room for the figure asking, which holds `propres` entries, while the other open figure that
// holds the most holds `plusGrandAutre`: true when the asking figure gives up its own oldest
// entry, false when that other figure gives up its oldest. A figure that made many changes
// recycles its own snapshots before taking the last few of another.
constexpr bool figureDemandeuseCede(int plusGrandAutre, int propres) {
    constexpr int seuilAutreFigure = 7;   // another holding this many always gives one up
    constexpr int seuilPropreFigure = 8;  // past this many, the asking figure gives its own
    return plusGrandAutre < seuilAutreFigure && (propres > seuilPropreFigure || plusGrandAutre == 0);
}

// A figure whose content is replaced whole (reset, then a text read into it) keeps its entries
// while the reset clears the flags that tell of them: they are taken back from the copy made
// before, so that the undo step then pushed drops a pending redo snapshot as any change does,
// and a text that changed nothing written keeps it.
template <class Figure>
void reprendDrapeauxAnnulation(Figure& f, const Figure& avant) {
    f.annulationPossible = avant.annulationPossible;
    f.retablissementPossible = avant.retablissementPossible;
    f.revisionRetablissement = avant.revisionRetablissement;
}

template <class Figure, class Instantane>
struct EntreeAnnulation {
    std::unique_ptr<Instantane> instantane;
    Figure* figure{};  // the owner
};

// Entries 1..nombre in use, entry i at [i - 1], in the order of pushing.
template <class Figure, class Instantane>
struct PileAnnulations {
    std::uint8_t nombre{};
    std::array<EntreeAnnulation<Figure, Instantane>, capacitePileAnnulations> entrees{};
};

// The store noted before a change that may yet be refused: every entry, oldest first, with its
// owner and the owner's flags then. While such a change runs, an entry the store lets go (a redo
// snapshot dropped, the oldest given up to make room, one freed) is held rather than freed, so
// that the refusal can put the store back as it was.
template <class Instantane>
struct ReleveAnnulations {
    struct Place {
        const Instantane* instantane = nullptr;
        const void* figure = nullptr;
        std::uint8_t annulationPossible = 0, retablissementPossible = 0;
    };
    std::vector<Place> ordre;
};

template <class Bibliotheque>
class Annulations {
public:
    using Figure = typename Bibliotheque::Figure;
    using Instantane = typename Bibliotheque::Instantane;

    // Every snapshot comes from here: null when memory cannot be had.
    static std::unique_ptr<Instantane> alloue(const Figure& f) {
        if (echecsAllocationAVenir_ > 0) {
            --echecsAllocationAVenir_;
            return nullptr;
        }
        try {
            return Bibliotheque::prendInstantane(f);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    // The next n snapshots cannot be had, as when memory runs out.
    static void faitEchouerAllocations(int n) { echecsAllocationAVenir_ = n > 0 ? n : 0; }

    // The snapshot of entry 1..nombre, null past the count.
    static const Instantane* instantane(int i) {
        if (i < 1 || i > pile().nombre) return nullptr;
        return entree(i).instantane.get();
    }

    static int nombre(const Figure* f) {
        if (!f) return 0;
        int n = 0;
        for (int i = 1; i <= pile().nombre; ++i) n += entree(i).figure == f;
        return n;
    }
    // The index of the figure's newest entry, 0 when it owns none.
    static int derniere(const Figure* f) {
        if (!f) return 0;
        for (int i = pile().nombre; i >= 1; --i)
            if (entree(i).figure == f) return i;
        return 0;
    }

    // Frees entry i and closes the gap; nothing for 0 or past the count.
    static void libere(int i) {
        if (i < 1 || i > pile().nombre) return;
        Figure* proprietaire = entree(i).figure;
        std::unique_ptr<Instantane> s = retire(i);
        if (changementsEnCours_ > 0) tenus().push_back({std::move(s), proprietaire});
    }
    static void vide() {
        while (pile().nombre > 0) libere(pile().nombre);
    }
    // Every entry of the figure freed, newest first; its flags are left to the caller.
    static void oublie(const Figure& f) {
        for (int i = derniere(&f); i != 0; i = derniere(&f)) libere(i);
    }
    static ReleveAnnulations<Instantane> releve(const Figure&) {
        ReleveAnnulations<Instantane> r;
        for (int i = 1; i <= pile().nombre; ++i) {
            // The flags of an open figure only: an entry may outlive a figure outside the table.
            const Figure* g = entree(i).figure;
            const bool lue = g && ouverte(g);
            r.ordre.push_back({entree(i).instantane.get(), g, lue ? g->annulationPossible : std::uint8_t{},
                               lue ? g->retablissementPossible : std::uint8_t{}});
        }
        ++changementsEnCours_;
        return r;
    }
    // Whether the figure owns the entries noted, no more, in their order: a change that pushed
    // or let go none of its entries.
    static bool commeReleve(const Figure& f, const ReleveAnnulations<Instantane>& r) {
        int i = 1;
        for (const auto& place : r.ordre) {
            if (place.figure != &f) continue;
            while (i <= pile().nombre && entree(i).figure != &f) ++i;
            if (i > pile().nombre || entree(i).instantane.get() != place.instantane) return false;
            ++i;
        }
        while (i <= pile().nombre && entree(i).figure != &f) ++i;
        return i > pile().nombre;
    }
    // The change kept: what the store let go meanwhile goes once no change around it may be refused.
    static void garde(const ReleveAnnulations<Instantane>&) {
        if (--changementsEnCours_ == 0) tenus().clear();
    }
    // The change refused, the figure's record (its flags) already put back: the store is as noted,
    // every entry in its place (an oldest one given up for the change among them), the entries the
    // change pushed for the figure freed; another open figure keeps what it pushed meanwhile.
    static void revient(Figure& f, const ReleveAnnulations<Instantane>& r) {
        auto& p = pile();
        std::vector<EntreeAnnulation<Figure, Instantane>> reste;
        for (int i = 1; i <= p.nombre; ++i) reste.push_back(std::move(entree(i)));
        const std::size_t dansLaPile = reste.size();
        for (auto& e : tenus()) reste.push_back(std::move(e));
        tenus().clear();
        p.nombre = 0;
        const auto prend = [&](const Instantane* s) -> EntreeAnnulation<Figure, Instantane>* {
            for (auto& e : reste)
                if (e.instantane && e.instantane.get() == s) return &e;
            return nullptr;
        };
        const auto remet = [&](EntreeAnnulation<Figure, Instantane>& e) {
            if (p.nombre >= capacitePileAnnulations) return;
            ++p.nombre;
            entree(p.nombre) = std::move(e);
        };
        const Instantane* derniereNotee = nullptr;
        for (const auto& place : r.ordre) {
            Figure* g = const_cast<Figure*>(static_cast<const Figure*>(place.figure));
            if (g == &f) derniereNotee = place.instantane;
            if (g != &f && !ouverte(g)) continue;
            if (auto* e = prend(place.instantane)) remet(*e);
        }
        const auto notee = [&](const Instantane* s) {
            return std::any_of(r.ordre.begin(), r.ordre.end(), [&](const auto& place) { return place.instantane == s; });
        };
        for (std::size_t k = 0; k < dansLaPile; ++k) {
            auto& e = reste[k];
            if (e.instantane && e.figure != &f && ouverte(e.figure) && !notee(e.instantane.get())) remet(e);
        }
        // What is left goes, unless a change around this one may still be refused.
        for (auto& e : reste)
            if (e.instantane && changementsEnCours_ > 1) tenus().push_back(std::move(e));
        if (--changementsEnCours_ == 0) tenus().clear();
        // Another figure that gave up an entry to the change has it back, and what it promised:
        // each owner's flags are on its newest noted entry.
        for (auto place = r.ordre.rbegin(); place != r.ordre.rend(); ++place) {
            Figure* g = const_cast<Figure*>(static_cast<const Figure*>(place->figure));
            if (g == &f || !ouverte(g)) continue;
            const bool derniereDeG = std::none_of(r.ordre.rbegin(), place, [&](const auto& q) { return q.figure == g; });
            if (!derniereDeG) continue;
            if (place->annulationPossible) g->annulationPossible = 1;
            const int d = derniere(g);
            if (place->retablissementPossible && d != 0 && entree(d).instantane.get() == place->instantane)
                g->retablissementPossible = 1;
            ajusteDrapeaux(*g);
        }
        // A redo snapshot that no longer is the newest entry is no longer promised.
        const int derniereEntree = derniere(&f);
        if (f.retablissementPossible &&
            (derniereEntree == 0 || entree(derniereEntree).instantane.get() != derniereNotee))
            f.retablissementPossible = 0;
        ajusteDrapeaux(f);
    }

    // The figure's oldest entry freed; the flags follow what it still owns.
    static void oublieAncienne(Figure& f) {
        for (int i = 1; i <= pile().nombre; ++i)
            if (entree(i).figure == &f) {
                libere(i);
                break;
            }
        ajusteDrapeaux(f);
    }

    // One entry freed for the figure asking (figureDemandeuseCede says whose).
    static void faitPlace(Figure& f) {
        Figure* candidat = nullptr;
        int m = 0;
        for (Figure* g : Bibliotheque::figuresOuvertes()) {
            if (!g || g == &f) continue;
            const int n = nombre(g);
            if (n > m) {
                m = n;
                candidat = g;
            }
        }
        Figure& cede = figureDemandeuseCede(m, nombre(&f)) ? f : *candidat;
        const int avant = pile().nombre;
        oublieAncienne(cede);
        if (pile().nombre != avant || avant == 0) return;
        // Neither owns one (the entries belong to figures outside the table): the oldest goes.
        Figure* proprietaire = entree(1).figure;
        libere(1);
        if (proprietaire == &f || ouverte(proprietaire)) ajusteDrapeaux(*proprietaire);
    }

    // An undo snapshot of `source` (the figure itself, or the state it had before the running
    // command) pushed for the figure, its redo snapshot dropped first. False, with no snapshot,
    // when none can be had even after every entry has been freed.
    static bool empileAnnulation(Figure& f, const Figure& source) {
        libereRetablissement(f);
        if (!empile(f, source)) {
            ajusteDrapeaux(f);
            return false;
        }
        f.annulationPossible = 1;
        return true;
    }
    // A snapshot of the figure pushed without touching its flags.
    static bool empileRetablissement(Figure& f) { return empile(f, f); }

    // Undo: the state before the last change comes back; the state left is kept for redo.
    static bool annule(Figure& f) {
        if (!f.annulationPossible) return false;
        libereRetablissement(f);
        const int i = derniere(&f);
        if (i == 0) {
            f.annulationPossible = 0;
            return false;
        }
        // Out of the store before the present state goes in: making room can never free it.
        const std::unique_ptr<Instantane> s = retire(i);
        const bool retablissement = empileRetablissement(f);
        restaureEtat(f, *s);
        // The redo snapshot just pushed is no undo step.
        f.retablissementPossible = retablissement ? 1 : 0;
        f.annulationPossible = nombre(&f) > (retablissement ? 1 : 0) ? 1 : 0;
        f.figureModifiee = 1;
        // Redo holds while the figure's objects keep the revision this undo left, before the host
        // hears of it.
        f.revisionRetablissement = revisionObjets(f);
        Bibliotheque::previentHote(f);
        return true;
    }
    // Redo: the state before the last undo comes back.
    static bool annuleAnnulation(Figure& f) {
        if (!f.retablissementPossible) return false;
        // Any change of the objects since the undo, whatever road made it, dropped the state it
        // would bring back; a change of the view alone did not.
        if (f.revisionRetablissement != revisionObjets(f)) {
            libereRetablissement(f);
            ajusteDrapeaux(f);
            return false;
        }
        f.retablissementPossible = 0;
        const int i = derniere(&f);
        if (i == 0) {
            ajusteDrapeaux(f);
            return false;
        }
        const std::unique_ptr<Instantane> s = retire(i);
        empileRetablissement(f);
        restaureEtat(f, *s);
        f.annulationPossible = nombre(&f) > 0 ? 1 : 0;
        f.figureModifiee = 1;
        Bibliotheque::previentHote(f);
        return true;
    }

private:
    static inline int echecsAllocationAVenir_ = 0;
    static inline int changementsEnCours_ = 0;
    static std::vector<EntreeAnnulation<Figure, Instantane>>& tenus() {
        static std::vector<EntreeAnnulation<Figure, Instantane>> t;
        return t;
    }

    static auto& pile() { return Bibliotheque::pile(); }
    static auto& entree(int i) { return pile().entrees[static_cast<std::size_t>(i - 1)]; }

    // Entry i taken out of the store with its snapshot; the later entries move down.
    static std::unique_ptr<Instantane> retire(int i) {
        auto& p = pile();
        std::unique_ptr<Instantane> s = std::move(entree(i).instantane);
        for (int k = i; k < p.nombre; ++k) entree(k) = std::move(entree(k + 1));
        entree(p.nombre) = {};
        --p.nombre;
        return s;
    }

    // What the user was told of the figure's size belongs to the session, not to a state. The
    // state brought back is a change of the figure.
    static void restaureEtat(Figure& f, Instantane& s) {
        const std::uint8_t signalee = f.tropGrandeSignalee;
        Bibliotheque::restaure(f, s);
        f.tropGrandeSignalee = signalee;
        avanceRevision(f);
    }

    static bool ouverte(const Figure* f) {
        for (const Figure* g : Bibliotheque::figuresOuvertes())
            if (g && g == f) return true;
        return false;
    }

    // Flags that would promise what the figure no longer owns are cleared.
    static void ajusteDrapeaux(Figure& f) {
        const int n = nombre(&f);
        if (n == 0) f.retablissementPossible = 0;
        if (n <= (f.retablissementPossible ? 1 : 0)) f.annulationPossible = 0;
    }

    static void libereRetablissement(Figure& f) {
        if (!f.retablissementPossible) return;
        libere(derniere(&f));
        f.retablissementPossible = 0;
    }

    // A snapshot of the figure appended as the owner's newest entry; room is made first when
    // the store is full, and again each time no snapshot can be had.
    static bool empile(Figure& proprietaire, const Figure& aCopier) {
        auto& p = pile();
        if (p.nombre >= capacitePileAnnulations) faitPlace(proprietaire);
        std::unique_ptr<Instantane> s;
        while ((s = alloue(aCopier)) == nullptr) {
            if (p.nombre == 0) return false;
            faitPlace(proprietaire);
        }
        ++p.nombre;
        entree(p.nombre) = {std::move(s), &proprietaire};
        return true;
    }
};

}  // namespace base
