#pragma once
// Pre-drawings: every drawable object sampled once in space, cut to the world box and kept in
// integer world units (world value times echelleEntiere), so that turning the view only
// projects them again. One record per object, its layout fixed by its kind; the figure's table
// owns the records and the records own their hatchings.
//
// The records are plain data with fixed capacities. A record is made only by creePreDessin (or
// creePreDessinDeGenre), freed only by liberePreDessin and copied only by copiePreDessin or
// recopiePreDessin: a plain assignment would share the hatchings behind the pointers.
#include <array>
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/foundation/objets.h"

namespace kr {

// Capacities of the records.
constexpr int capacitePointsPolyligne = 1000;
constexpr int capaciteSegmentsHachures = 50;
constexpr int capaciteAretesPreDessin = 160;
constexpr int capaciteFacesPreDessin = 80;
constexpr int capaciteGraduations = 50;
constexpr int capaciteTablesSphere = 1000;      // outline tables, k = 0..n with n <= 999
constexpr int nombreMaxParalleles = 17;         // parallels -17..17
constexpr int capacitePointsParallele = 241;
constexpr int capacitePointsMaillagePreDessin = 10000;

// A line with a graduated frame (category 3 of code 71) pre-draws as this category.
constexpr TcategorieObjet categorieAxeGradue = 50;

// Kinds of pre-drawing records.
enum : std::uint8_t {
    genrePreDessinPoint = 1,
    genrePreDessinSegment = 2,     // segments, lines, half-lines
    genrePreDessinCourbe = 3,      // circles, arcs, curves: a polyline
    genrePreDessinAxeGradue = 7,
    genrePreDessinPolyedre = 8,    // polyhedra, polygons, nets
    genrePreDessinSphere = 9,
    genrePreDessinRevolution = 10, // cylinders, cones, frustums
    genrePreDessinAretes = 11,     // kept positions of polyhedra only
    genrePreDessinMaillage = 13,
};

// One point of a sampled polyline; nouveauTrait lifts the pen before it.
struct TpointPreDessin {
    std::uint8_t nouveauTrait{};
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t z{};
};

// The hatching of one plane face, disc or piece of surface: segment i runs from premieres[i]
// to secondes[i], i < nombre.
struct THachures {
    std::uint8_t dansPlanIsole{};
    std::uint8_t nombre{};
    std::array<TpointEntier, capaciteSegmentsHachures> premieres{};
    std::array<TpointEntier, capaciteSegmentsHachures> secondes{};
};

struct TcercleParallele {
    std::uint16_t nombre{};
    std::array<TpointPreDessin, capacitePointsParallele> points{};
};

// The parallels of a hatched sphere: parallel i (-l..l) at cercles[i + 17].
struct TparallelesSphere {
    std::uint16_t l{};
    std::array<TcercleParallele, 2 * nombreMaxParalleles + 1> cercles{};

    TcercleParallele& parallele(int i) { return cercles.at(static_cast<std::size_t>(i + nombreMaxParalleles)); }
    const TcercleParallele& parallele(int i) const {
        return cercles.at(static_cast<std::size_t>(i + nombreMaxParalleles));
    }
};

// The head every kind shares; the kinds below add their content. Not polymorphic: the kind
// says which record it is.
struct TpreDessin {
    std::uint8_t genre{};
    std::uint8_t dansPlanIsole{};
    std::int32_t couleur{};  // couleurRVB of the object's style

protected:
    explicit TpreDessin(std::uint8_t g) : genre(g) {}
    TpreDessin(const TpreDessin&) = default;
    TpreDessin& operator=(const TpreDessin&) = default;
    ~TpreDessin() = default;
};

struct TpreDessinPoint final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinPoint;
    TpreDessinPoint() : TpreDessin(genreEnregistrement) {}
    TpointEntier point{};
};

struct TpreDessinSegment final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinSegment;
    TpreDessinSegment() : TpreDessin(genreEnregistrement) {}
    TpointEntier premiere{};
    TpointEntier seconde{};
};

struct TpreDessinCourbe final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinCourbe;
    TpreDessinCourbe() : TpreDessin(genreEnregistrement) {}
    std::uint16_t nombrePoints{};
    std::array<TpointPreDessin, capacitePointsPolyligne> points{};
    THachures* hachures{};  // owned; a hatched circle only
};

struct TpreDessinAxeGradue final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinAxeGradue;
    TpreDessinAxeGradue() : TpreDessin(genreEnregistrement) {}
    TpointEntier premiere{};
    TpointEntier seconde{};
    std::array<TpointEntier, capaciteGraduations> graduations{};
    std::uint8_t nombreGraduations{};
};

struct TpreDessinPolyedre final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinPolyedre;
    TpreDessinPolyedre() : TpreDessin(genreEnregistrement) {}
    std::uint8_t plat{};  // the solid is a plane polygon
    std::uint16_t nombreAretes{};
    std::array<std::uint8_t, capaciteAretesPreDessin> areteDansPlanIsole{};
    std::array<std::uint8_t, capaciteAretesPreDessin> areteDehors{};  // wholly outside: no ends
    std::array<TpointEntier, capaciteAretesPreDessin> premieres{};
    std::array<TpointEntier, capaciteAretesPreDessin> secondes{};
    std::uint8_t nombreFaces{};
    std::array<THachures*, capaciteFacesPreDessin> faces{};  // owned; a hatched surface only
};

// The outline tables of a sphere: r cos(k 2 pi / n) and r sin(k 2 pi / n) for k = 0..n.
struct TpreDessinSphere final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinSphere;
    TpreDessinSphere() : TpreDessin(genreEnregistrement) {}
    std::uint16_t n{};
    std::array<double, capaciteTablesSphere> cosinus{};
    std::array<double, capaciteTablesSphere> sinus{};
    TparallelesSphere* paralleles{};  // owned; a hatched sphere only
};

// Hatchings of a solid of revolution: first base, second base, lateral surface.
using THachuresRevolution = std::array<THachures, 3>;

struct TpreDessinRevolution final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinRevolution;
    TpreDessinRevolution() : TpreDessin(genreEnregistrement) {}
    std::uint8_t premiereBaseDansPlanIsole{};
    std::uint8_t secondeBaseDansPlanIsole{};
    std::uint16_t nombrePoints1{};
    std::uint16_t nombrePoints2{};  // 0 for a cone
    std::array<TpointPreDessin, capacitePointsPolyligne> base1{};
    std::array<TpointPreDessin, capacitePointsPolyligne> base2{};
    THachuresRevolution* hachures{};  // owned; a hatched surface only
    // The two outline generatrices, filled for the current view by the screen drawing.
    std::array<TpointEntier, 2> premieresGeneratrices{};
    std::array<TpointEntier, 2> secondesGeneratrices{};
};

// The edges of a polyhedron as a kept trace position holds them.
struct TpreDessinAretes final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinAretes;
    TpreDessinAretes() : TpreDessin(genreEnregistrement) {}
    std::uint16_t nombreAretes{};
    std::array<std::uint8_t, capaciteAretesPreDessin> areteDehors{};
    std::array<std::uint8_t, capaciteAretesPreDessin> areteDansPlanIsole{};
    std::array<TpointEntier, capaciteAretesPreDessin> premieres{};
    std::array<TpointEntier, capaciteAretesPreDessin> secondes{};
};

struct TpointMaillagePreDessin {
    std::uint8_t indefini{};
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t z{};
};

struct TpreDessinMaillage final : TpreDessin {
    static constexpr std::uint8_t genreEnregistrement = genrePreDessinMaillage;
    TpreDessinMaillage() : TpreDessin(genreEnregistrement) {}
    std::uint8_t uneLigne{};
    std::uint8_t maillageComplet{};  // every point is defined
    std::uint8_t permute{};
    std::int32_t nombrePoints{};
    std::int32_t n1{};
    std::int32_t n2{};
    std::array<TpointMaillagePreDessin, capacitePointsMaillagePreDessin> points{};
};

// The record as its kind; a range error when the record is of another kind.
template <class T>
T& commePreDessin(TpreDessin& p) {
    if (p.genre != T::genreEnregistrement) throw base::ErreurIntervalle("pre-drawing kind");
    return static_cast<T&>(p);
}
template <class T>
const T& commePreDessin(const TpreDessin& p) {
    return commePreDessin<T>(const_cast<TpreDessin&>(p));
}

// The figure's table: objects 7..255 at [n - 7]; objects 1..6 never have a record.
constexpr int premierObjetPreDessine = 7;
constexpr int capaciteTablePreDessins = capaciteObjets - premierObjetPreDessine + 1;  // 249
struct TtablePreDessins {
    std::array<TpreDessin*, capaciteTablePreDessins> enregistrements{};
};

// The kind of a category (categorieAxeGradue for a graduated line), 0 for none.
std::uint8_t genrePreDessinDeCategorie(TcategorieObjet categorie);

// A record of the category's kind when the pointer is null; a record already there is left
// untouched, and a category without a kind gets none.
void creePreDessin(TcategorieObjet categorie, TpreDessin*& p);
// The same by kind, for the kinds no category maps to (edges of kept polyhedra).
void creePreDessinDeGenre(std::uint8_t genre, TpreDessin*& p);
// Frees the record and what it owns; the pointer becomes null.
void liberePreDessin(TpreDessin*& p);
// A deep copy in a new record (the one in cible freed first); a null source gives null.
void copiePreDessin(const TpreDessin* source, TpreDessin*& cible);
// The source's content into a record of the same kind that is reused (made when null), without
// what the source owns: the copy has no hatching or parallels. For the kept positions of traces.
void recopiePreDessin(const TpreDessin& source, TpreDessin*& cible);

void creeTablePreDessins(TtablePreDessins*& table);
void libereTablePreDessins(TtablePreDessins*& table);
// A new target table (the old one freed) of deep copies; nothing when the source is null.
void copieTablePreDessins(const TtablePreDessins* source, TtablePreDessins*& cible);

// The record of object n, null when it has none (or there is no table, or n is 1..6).
TpreDessin* preDessinObjet(const TfigureKorimble& f, int n);
// The table's place of object n (7..255), the table made when missing; a range error for
// another n.
TpreDessin*& placePreDessin(TfigureKorimble& f, int n);
// Frees the record of object n, when it has one.
void liberePreDessinObjet(TfigureKorimble& f, int n);

// The variable colour of object n from its colour objects; an object whose colour is left
// undefined is not drawn.
void evalueCouleurVariable(TfigureKorimble& f, int n);

// Builds or rebuilds the pre-drawing of object n (7..255). An object that passes a drawing
// limit is left without a record; nothing is reported.
void preDessineObjet(TfigureKorimble& f, int n);
// Every drawable object 7..count that is not a display.
void preDessineTout(TfigureKorimble& f);
// The objects that depend on the keyboard-piloted object, or whose limiting object does.
void preDessineDependantsDuPilote(TfigureKorimble& f);
// The objects of the set, or whose limiting object is in it.
void preDessineEnsemble(TfigureKorimble& f, const TensembleObjets& ensemble);

// Fills the figure hooks so that freeing a figure frees its pre-drawings (library load).
void enregistrePreDessins();

}  // namespace kr
