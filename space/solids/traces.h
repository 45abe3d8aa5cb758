#pragma once
// Kept positions of traced objects. In a trace mode each new pre-drawing of a traced object
// first keeps the one it replaces, in space and not on the screen, so that the trace follows the
// view when it turns. Each object keeps its positions in a ring of its own, its capacity fixed by
// its kind: a full ring overwrites its oldest position.
//
// Points and lines keep their positions inline in one record. Curves, polyhedra and meshes keep
// a copy of their pre-drawing per ring slot, allocated at the slot's first use and reused when
// the ring comes round. Records are plain data, made by creeTrace, freed by libereTrace and
// copied by copieTrace only: a plain assignment would share the kept copies.
#include <array>
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/solids/segmentdecoupe.h"

namespace kr {

constexpr int capaciteTracePoint = 5000;
constexpr int capaciteTraceLigne = 800;
constexpr int capaciteTraceCourbe = 100;
constexpr int capaciteTracePolyedre = 100;
constexpr int capaciteTraceMaillage = 20;

// Kinds of trace records, as the pre-drawing kinds they keep.
enum : std::uint8_t {
    genreTracePoint = 1,
    genreTraceLigne = 2,      // segments, lines, half-lines, graduated lines
    genreTraceCourbe = 3,     // circles, arcs, curves
    genreTracePolyedre = 11,  // polyhedra, polygons: their edges only
    genreTraceMaillage = 13,
};

struct TpositionPoint {
    TpointEntier point{};
    std::uint8_t cache{};          // set by the screen drawing of the traces
    std::uint8_t dansPlanIsole{};
    std::int32_t couleur{};
    std::int32_t xEcran{};         // set by the screen drawing of the traces
    std::int32_t yEcran{};
};

struct TpositionLigne {
    TpointEntier premiere{};
    TpointEntier seconde{};
    std::uint8_t dansPlanIsole{};
    std::int32_t couleur{};
    TsegmentDecoupe ecran{};  // set by the screen drawing of the traces
};

// One ring slot of a curve, polyhedron or mesh. The copy keeps the polyline, edges or mesh
// only (never a hatching); its own dansPlanIsole follows the isolated plane, while the slot's
// says where it lay when kept.
struct TpositionCopie {
    std::uint8_t dansPlanIsole{};
    std::int32_t couleur{};
    std::uint8_t plat{};     // polyhedra: a plane polygon
    TpreDessin* copie{};     // owned; null until the slot is first used
    TdessinObjet* ecran{};   // owned; the copy projected by the screen drawing of the traces
};

// The head every kind shares.
struct Ttrace {
    std::int32_t nombre{};   // kept positions, 0..capacity
    std::int32_t plusRecente{};  // index of the newest, 1..capacity; 0 while empty
    std::uint8_t genre{};
    std::uint8_t traceChangee{};     // a position came since the screen drawing took them in
    std::uint8_t couleursDiverses{};  // not every position has the first one's colour
    std::int32_t premiereCouleur{};

protected:
    explicit Ttrace(std::uint8_t g) : genre(g) {}
    Ttrace(const Ttrace&) = default;
    Ttrace& operator=(const Ttrace&) = default;
    ~Ttrace() = default;
};

struct TtracePoint final : Ttrace {
    static constexpr std::uint8_t genreEnregistrement = genreTracePoint;
    static constexpr int capacite = capaciteTracePoint;
    TtracePoint() : Ttrace(genreEnregistrement) {}
    std::array<TpositionPoint, capacite> positions{};
};

struct TtraceLigne final : Ttrace {
    static constexpr std::uint8_t genreEnregistrement = genreTraceLigne;
    static constexpr int capacite = capaciteTraceLigne;
    TtraceLigne() : Ttrace(genreEnregistrement) {}
    std::array<TpositionLigne, capacite> positions{};
};

// Curves, polyhedra and meshes: the same ring of kept copies, of their capacities.
template <std::uint8_t G, int C>
struct TtraceCopies final : Ttrace {
    static constexpr std::uint8_t genreEnregistrement = G;
    static constexpr int capacite = C;
    TtraceCopies() : Ttrace(genreEnregistrement) {}
    std::array<TpositionCopie, capacite> positions{};
};
using TtraceCourbe = TtraceCopies<genreTraceCourbe, capaciteTraceCourbe>;
using TtracePolyedre = TtraceCopies<genreTracePolyedre, capaciteTracePolyedre>;
using TtraceMaillage = TtraceCopies<genreTraceMaillage, capaciteTraceMaillage>;

// The record as its kind; a range error when the record is of another kind.
template <class T>
T& commeTrace(Ttrace& t) {
    if (t.genre != T::genreEnregistrement) throw base::ErreurIntervalle("trace kind");
    return static_cast<T&>(t);
}
template <class T>
const T& commeTrace(const Ttrace& t) {
    return commeTrace<T>(const_cast<Ttrace&>(t));
}

// Position i (1..capacity) of the ring; a range error outside it.
template <class T>
auto& positionTrace(T& t, int i) {
    if (i < 1 || i > T::capacite) throw base::ErreurIntervalle("trace position");
    return t.positions[static_cast<std::size_t>(i - 1)];
}

// The figure's table: objects 7..255 at [n - 7]. It exists only while a trace mode is on.
constexpr int premierObjetTrace = 7;
constexpr int capaciteTableTraces = capaciteObjets - premierObjetTrace + 1;  // 249
struct TtableTraces {
    std::array<Ttrace*, capaciteTableTraces> enregistrements{};
};

// The trace kind of a category, 0 for a category that keeps nothing (spheres, solids of
// revolution, nets and everything that is not drawn as a line).
std::uint8_t genreTraceDeCategorie(TcategorieObjet categorie);
// The capacity of a kind's ring, 0 for no kind.
int capaciteTrace(std::uint8_t genre);

// Frees the record there, then makes an empty one of the category's kind; a category without a
// kind is left with none.
void creeTrace(TcategorieObjet categorie, Ttrace*& t);
// Frees the record with its kept copies; the pointer becomes null.
void libereTrace(Ttrace*& t);
// A deep copy in a new record (the one in cible freed first); a null source gives null.
void copieTrace(const Ttrace* source, Ttrace*& cible);

// A new empty table, the old one freed first.
void creeTableTraces(TtableTraces*& table);
void libereTableTraces(TtableTraces*& table);
// A new target table (the old one freed) of deep copies; nothing when the source is null.
void copieTableTraces(const TtableTraces* source, TtableTraces*& cible);

// The trace record of object n, null when it has none (or there is no table, or n is 1..6).
Ttrace* traceObjet(const TfigureKorimble& f, int n);

// Keeps object n's current pre-drawing as the newest position of its trace, the table and the
// record made when missing. A record of another kind than the object's (the object was
// redefined) starts again empty. A point without a drawn mark, or a pre-drawing that is not of
// the object's kind, keeps nothing.
void gardePositionTrace(TfigureKorimble& f, int n);

// Fills the figure hooks so that freeing a figure frees its traces (library load).
void enregistreTraces();

}  // namespace kr
