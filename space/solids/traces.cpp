/*
 * Keeps earlier positions of traced objects in rings, one record per object, in a table that
 * belongs to the figure. gardePositionTrace reads the object's current pre-drawing, makes a record
 * that fits its category if it has none of that kind, and writes the position into the next slot,
 * over the oldest once the ring is full. The genre byte of a record tells its concrete type, and
 * selonGenre uses it to reach that type for writing, copying and freeing. The release functions
 * set the pointer they are given to null.
 */
#include "space/solids/traces.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "space/foundation/styles.h"
#include "space/model/nouvellefigure.h"

namespace kr {

namespace {

// Calls f with the record as its kind; nothing for an unknown kind.
template <class T, class F>
bool essaieGenre(Ttrace& t, F&& f) {
    // The cast rests on this byte alone, so it must match the type the record was created as.
    if (t.genre != T::genreEnregistrement) return false;
    f(static_cast<T&>(t));
    return true;
}
template <class F>
void selonGenre(Ttrace& t, F&& f) {
    // The chain stops at the first kind that matches. libereTrace depends on this: its callback
    // deletes the record, which must not be read again to try the next kind.
    essaieGenre<TtracePoint>(t, f) || essaieGenre<TtraceLigne>(t, f) || essaieGenre<TtraceCourbe>(t, f) ||
        essaieGenre<TtracePolyedre>(t, f) || essaieGenre<TtraceMaillage>(t, f);
}

// Kinds whose slots own a pre-drawing and a screen part by pointer; slots of points and lines need
// no freeing or deep copy.
template <class T>
constexpr bool aDesCopies = !std::is_same_v<T, TtracePoint> && !std::is_same_v<T, TtraceLigne>;

std::size_t indiceTable(int n) { return static_cast<std::size_t>(n - premierObjetTrace); }

// The ring step: the index the new position takes, the oldest dropped once the ring is full.
template <class T>
int avanceAnneau(T& t) {
    // Slots count from 1. With a capacity of 3, five calls would give 1, 2, 3, 1, 2, and nombre
    // would stay at 3 from the third on.
    if (t.nombre < T::capacite) {
        t.plusRecente = ++t.nombre;
    } else if (t.plusRecente >= T::capacite) {
        t.plusRecente = 1;
    } else {
        ++t.plusRecente;
    }
    return t.plusRecente;
}

// Whether a pre-drawing of this kind is a position of a trace of that kind.
bool preDessinDuGenre(std::uint8_t genreTrace, std::uint8_t genrePreDessin) {
    switch (genreTrace) {
    case genreTracePoint: return genrePreDessin == genrePreDessinPoint;
    case genreTraceLigne: return genrePreDessin == genrePreDessinSegment || genrePreDessin == genrePreDessinAxeGradue;
    case genreTraceCourbe: return genrePreDessin == genrePreDessinCourbe;
    case genreTracePolyedre: return genrePreDessin == genrePreDessinPolyedre;
    case genreTraceMaillage: return genrePreDessin == genrePreDessinMaillage;
    default: return false;
    }
}

// The edges of a polyhedron's pre-drawing into the slot's copy, made when the slot is new.
void gardeAretes(const TpreDessinPolyedre& p, TpositionCopie& position) {
    // A slot used again after the ring has gone round keeps its allocation and is overwritten.
    if (!position.copie) creePreDessinDeGenre(genrePreDessinAretes, position.copie);
    auto& a = commePreDessin<TpreDessinAretes>(*position.copie);
    a.dansPlanIsole = p.dansPlanIsole;
    a.couleur = p.couleur;
    // The count is cut to what the copy can hold, while the arrays are taken whole.
    a.nombreAretes = std::min<std::uint16_t>(p.nombreAretes, capaciteAretesPreDessin);
    a.areteDehors = p.areteDehors;
    a.areteDansPlanIsole = p.areteDansPlanIsole;
    a.premieres = p.premieres;
    a.secondes = p.secondes;
    position.plat = p.plat;
}

// The position's place in the ring filled from the pre-drawing; its plane byte and colour.
void gardePosition(Ttrace& t, const TpreDessin& p) {
    selonGenre(t, [&](auto& r) {
        using T = std::remove_reference_t<decltype(r)>;
        // The slot may still hold the position being dropped, so each branch below writes over its
        // contents.
        auto& position = positionTrace(r, avanceAnneau(r));
        if constexpr (std::is_same_v<T, TtracePoint>) {
            position.point = commePreDessin<TpreDessinPoint>(p).point;
        } else if constexpr (std::is_same_v<T, TtraceLigne>) {
            if (p.genre == genrePreDessinAxeGradue) {
                const auto& a = commePreDessin<TpreDessinAxeGradue>(p);
                position.premiere = a.premiere;
                position.seconde = a.seconde;
            } else {
                const auto& s = commePreDessin<TpreDessinSegment>(p);
                position.premiere = s.premiere;
                position.seconde = s.seconde;
            }
        } else if constexpr (std::is_same_v<T, TtracePolyedre>) {
            gardeAretes(commePreDessin<TpreDessinPolyedre>(p), position);
        } else {
            recopiePreDessin(p, position.copie);
        }
        position.dansPlanIsole = p.dansPlanIsole;
        position.couleur = p.couleur;
        // nombre is 1 for the first position and does not go down again, so premiereCouleur stays
        // that position's colour even after its slot is reused. couleursDiverses is not lowered
        // here once raised.
        if (r.nombre == 1)
            r.premiereCouleur = position.couleur;
        else if (r.premiereCouleur != position.couleur)
            r.couleursDiverses = 1;
    });
}

void libereTracesFigure(TfigureKorimble& f) { libereTableTraces(f.traces); }

}  // namespace

// Several categories share a kind, such as circles, arcs and curves; 0 means that the category
// leaves no trace.
std::uint8_t genreTraceDeCategorie(TcategorieObjet categorie) {
    switch (categorie) {
    case categoriePoint: return genreTracePoint;
    case categorieSegment:
    case categorieDroite:
    case categorieDemiDroite: return genreTraceLigne;
    case categorieCercle:
    case categorieArc:
    case categorieCourbe: return genreTraceCourbe;
    case categoriePolyedre:
    case categoriePolygone: return genreTracePolyedre;
    case categorieMaillage: return genreTraceMaillage;
    default: return 0;
    }
}

int capaciteTrace(std::uint8_t genre) {
    switch (genre) {
    case genreTracePoint: return TtracePoint::capacite;
    case genreTraceLigne: return TtraceLigne::capacite;
    case genreTraceCourbe: return TtraceCourbe::capacite;
    case genreTracePolyedre: return TtracePolyedre::capacite;
    case genreTraceMaillage: return TtraceMaillage::capacite;
    default: return 0;
    }
}

// The old record is freed first, so for a category without a trace t ends up null, which
// gardePositionTrace tests for.
void creeTrace(TcategorieObjet categorie, Ttrace*& t) {
    libereTrace(t);
    switch (genreTraceDeCategorie(categorie)) {
    case genreTracePoint: t = new TtracePoint; break;
    case genreTraceLigne: t = new TtraceLigne; break;
    case genreTraceCourbe: t = new TtraceCourbe; break;
    case genreTracePolyedre: t = new TtracePolyedre; break;
    case genreTraceMaillage: t = new TtraceMaillage; break;
    default: break;
    }
}

void libereTrace(Ttrace*& t) {
    if (!t) return;
    selonGenre(*t, [](auto& r) {
        using T = std::remove_reference_t<decltype(r)>;
        // All slots are visited, not just the nombre in use.
        if constexpr (aDesCopies<T>)
            for (TpositionCopie& position : r.positions) {
                liberePreDessin(position.copie);
                libereDessinObjet(position.ecran);
            }
        delete &r;
    });
    t = nullptr;
}

// cible is freed before source is read, so the two must not be the same record. A null source
// leaves cible null.
void copieTrace(const Ttrace* source, Ttrace*& cible) {
    libereTrace(cible);
    if (!source) return;
    // The cast is there because selonGenre takes a non-const record; the callback receives it as
    // const and does not change it.
    selonGenre(const_cast<Ttrace&>(*source), [&](const auto& r) {
        using T = std::remove_cvref_t<decltype(r)>;
        auto* copie = new T(r);
        if constexpr (aDesCopies<T>) {
            // The copies are the source's until each is copied: none may stay shared.
            for (TpositionCopie& position : copie->positions) {
                position.copie = nullptr;
                position.ecran = nullptr;
            }
            // If a copy fails midway, slots not yet reached hold null, so the partial record can
            // be freed as a whole. cible is assigned after the loop and stays null in that case.
            try {
                for (std::size_t i = 0; i < r.positions.size(); ++i) {
                    copiePreDessin(r.positions[i].copie, copie->positions[i].copie);
                    copieDessinObjet(r.positions[i].ecran, copie->positions[i].ecran);
                }
            } catch (...) {
                Ttrace* t = copie;
                libereTrace(t);
                throw;
            }
        }
        cible = copie;
    });
}

void creeTableTraces(TtableTraces*& table) {
    libereTableTraces(table);
    table = new TtableTraces{};
}

void libereTableTraces(TtableTraces*& table) {
    if (!table) return;
    for (Ttrace*& t : table->enregistrements) libereTrace(t);
    delete table;
    table = nullptr;
}

// A null source leaves cible as it was, unlike copieTrace, which empties it.
void copieTableTraces(const TtableTraces* source, TtableTraces*& cible) {
    if (!source) return;
    creeTableTraces(cible);
    for (std::size_t i = 0; i < source->enregistrements.size(); ++i)
        copieTrace(source->enregistrements[i], cible->enregistrements[i]);
}

Ttrace* traceObjet(const TfigureKorimble& f, int n) {
    if (!f.traces || n < premierObjetTrace || n > capaciteObjets) return nullptr;
    return f.traces->enregistrements[indiceTable(n)];
}

// n indexes the table directly, so it must lie between premierObjetTrace and capaciteObjets. The
// record is replaced before the last two tests, so a redefined object loses its old positions even
// when the current one is not kept.
void gardePositionTrace(TfigureKorimble& f, int n) {
    const TpreDessin* p = preDessinObjet(f, n);
    if (!p) return;
    if (!f.traces) creeTableTraces(f.traces);
    const TdescripteurObjet& d = objetNumero(f, n);
    Ttrace*& t = f.traces->enregistrements[indiceTable(n)];
    // An object redefined into another kind starts a new trace: its old positions are of
    // another shape.
    const std::uint8_t genre = genreTraceDeCategorie(d.categorie);
    if (!t || t->genre != genre) creeTrace(d.categorie, t);
    if (!t) return;
    if (d.categorie == categoriePoint && !marqueDessinee(d.style)) return;
    // The pre-drawing made before a redefinition is not a position of the new kind.
    if (!preDessinDuGenre(t->genre, p->genre)) return;
    gardePosition(*t, *p);
    // Tells the drawing that the newest slot has yet to be projected.
    t->traceChangee = 1;
}

// Gives the figure code the function that frees f.traces, so call it before a figure with traces
// is released.
void enregistreTraces() { crochetsFigure().libereTraces = libereTracesFigure; }

}  // namespace kr
