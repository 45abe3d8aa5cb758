#pragma once
// The figure's store of solids: 100 slots, each holding at most one solid record, and the list
// of the solids that hide in the current view. A solid object keeps its slot in rangementObjet.
// The records of circles, spheres and solids of revolution are computed here; those of
// polyhedra, polygons and nets by the hull. The per-view parts are written by the hiding
// routines at each change of view.
#include <array>
#include <cstdint>

#include "base/ensemble.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int capaciteSolides = 100;
constexpr int capaciteSommetsPolyedre = 160;
constexpr int capaciteAretesPolyedre = 160;
constexpr int capaciteFacesPolyedre = 80;
constexpr int capaciteCotesFace = 40;
constexpr int capacitePlansCachants = 240;  // 80 front faces, 160 silhouette edges
constexpr int capacitePlansCachantsPatron = 400;  // 80 face planes, 320 sides

// Kinds of solid records.
enum : std::uint8_t {
    solidePolyedre = 1,
    solideSphere = 3,
    solideDisque = 5,
    solidePatron = 6,
    solideRevolution = 8,
};

// Messages of the solids of revolution.
constexpr std::uint16_t messageRayonNonPositif = 466;  // "Le rayon doit être strictement positif."
constexpr std::uint16_t messageHauteurNonPositive = 497;  // "La hauteur doit être positive."

using Tpoint3 = std::array<double, 3>;
using Tplan = std::array<double, 4>;  // a, b, c, d

// One solid record; the kind decides the layout. Records are made by creeSolide only.
struct Tsolide {
    virtual ~Tsolide() = default;
    std::uint8_t genre{};

protected:
    explicit Tsolide(std::uint8_t g) : genre(g) {}
    Tsolide(const Tsolide&) = default;
    Tsolide& operator=(const Tsolide&) = default;
};

struct TaretePolyedre {
    std::uint8_t premierSommet{};  // the larger vertex number
    std::uint8_t secondSommet{};
    std::uint8_t premiereFace{};
    std::uint8_t secondeFace{};
    std::uint8_t deFace{};  // per view
};

// Vertex lists hold entries 1..count+1 at [0..count], the last repeating the first.
struct TfacePolyedre {
    std::uint8_t nombreCotes{};
    std::uint8_t deFace{};  // per view
    std::uint8_t differee{};
    std::array<std::uint8_t, capaciteCotesFace + 1> sommets{};
    Tplan plan{};  // unit outward normal: inside points give a negative value
    std::uint8_t faceParente{};
    std::uint8_t positionCharniere{};
};

struct TsolidePolyedre final : Tsolide {
    TsolidePolyedre() : Tsolide(solidePolyedre) {}
    std::uint8_t polygone{};
    std::uint8_t sommetsNommes{};
    std::uint8_t aReplacer{};
    std::uint8_t nombreSommets{};
    std::uint8_t nombreAretes{};
    std::uint8_t nombreFaces{};
    std::array<Tpoint3, capaciteSommetsPolyedre> sommets{};
    std::array<TaretePolyedre, capaciteAretesPolyedre> aretes{};
    std::array<TfacePolyedre, capaciteFacesPolyedre> faces{};
    Tpoint3 centre{};
    std::array<base::Ensemble256, capaciteSommetsPolyedre> adjacents{};
    std::array<base::Ensemble256, capaciteSommetsPolyedre> paires{};
    std::uint8_t cotePositif{};
    std::uint8_t coteNegatif{};
    base::Ensemble256 retires{};
    std::array<std::uint8_t, 3> sommetsMessage{};
    base::Ensemble256 candidats{};
    base::Ensemble256 alignes{};
    base::Ensemble256 exclus{};
    std::uint8_t nombrePlansCachants{};  // per view
    std::array<Tplan, capacitePlansCachants> plansCachants{};  // integer units
};

struct TsolideSphere final : Tsolide {
    TsolideSphere() : Tsolide(solideSphere) {}
    Tpoint3 centre{};
    double rayon{};
    // Per view, in integer units.
    Tpoint3 directionVue{};
    double constantePlanCentre{};
    double rayonEchelleCarre{};
    Tpoint3 centreEchelle{};
    Tpoint3 orthogonal{};
    double constanteOrthogonal{};
    Tpoint3 produitVueOrthogonal{};
    double constanteProduit{};
    double rayonMoinsUn{};
    double rayonMoinsUnCarre{};
    std::array<double, 8> travailSegment{};
};

struct TsolideDisque final : Tsolide {
    TsolideDisque() : Tsolide(solideDisque) {}
    Tpoint3 centre{};
    Tpoint3 point{};    // A, a point of the circle
    Tpoint3 normale{};  // unit
    double constante{};  // -(n . C)
    double rayon{};
    Tpoint3 rayonVecteur{};  // A - C
    Tpoint3 rayonOrthogonal{};  // n x (A - C)
    // Per view.
    Tpoint3 normaleVersObservateur{};
    double constanteVersObservateur{};  // integer units
    double cosinusVue{};
    std::uint8_t cache{};
    Tpoint3 vueSurCosinus{};
    double rayonEchelleCarre{};
    Tpoint3 centreEchelle{};
    std::array<double, 8> travailSegment{};
};

struct TfacePatron {
    std::uint8_t nombreCotes{};
    double angleRotation{};
    std::uint8_t deFace{};  // per view
    std::array<std::uint8_t, capaciteCotesFace + 1> sommets{};
    Tplan plan{};
    std::uint8_t faceParente{};
    std::uint8_t positionCharniere{};
    std::array<std::array<double, 4>, 3> placement{};  // translation, then the row's coefficients
    std::uint16_t premierPlanCachant{};  // per view
    std::uint8_t deChant{};              // per view
};

struct TsolidePatron final : Tsolide {
    TsolidePatron() : Tsolide(solidePatron) {}
    std::uint8_t nombreSommets{};
    std::uint8_t nombreAretes{};
    std::uint8_t nombreFaces{};
    std::array<Tpoint3, capaciteSommetsPolyedre> sommets{};
    std::array<TaretePolyedre, capaciteAretesPolyedre> aretes{};
    std::array<TfacePatron, capaciteFacesPolyedre> faces{};
    std::uint16_t nombrePlansCachants{};
    std::array<Tplan, capacitePlansCachantsPatron> plansCachants{};
    Tpoint3 centre{};
    double ouverture{};  // 0 closed .. 1 flat
    double cosinus{};
    double sinus{};
    double unMoinsCosinus{};
    Tpoint3 pointCharniere{};
    Tpoint3 axeCharniere{};
    Tpoint3 produitCharniere{};
    std::uint8_t aPlat{};
    std::uint8_t ferme{};
};

// The per-view part of a solid of revolution, written by its view preparation.
struct TvueRevolution {
    double cosVue{};
    double sinVue{};
    std::uint8_t axeVersObservateur{};
    std::uint8_t sansContour{};
    std::uint8_t vueEnBout{};
    std::uint8_t vueDeCote{};
    Tpoint3 axeOriente{};
    // T1, T1' then T2, T2': x of both, y of both, z of both.
    std::array<std::array<double, 2>, 3> contourGrandeBase{};
    std::array<std::array<double, 2>, 3> contourPetiteBase{};
    Tpoint3 piedCorde{};
    double demiCorde{};
    double distancePied{};
    Tpoint3 m{};
    double constanteM{};
    std::array<double, 2> travail1{};
    Tpoint3 mVectA{};
    double delta{};
    Tpoint3 q{};
    double constanteQ{};
    std::array<double, 2> travail2{};
    Tpoint3 a{};
    double constanteA{};
    std::array<double, 2> travail3{};
    Tpoint3 g{};
    double constanteG{};
    double b2{};
    double b1{};
    double fgC2{};
    double e1{};
    double e2{};
    std::array<double, 2> travail4{};
    Tpoint3 z1{};
    double constanteZ1{};
    Tpoint3 z2{};
    double constanteZ2{};
    Tpoint3 w{};
    double constanteW{};
    std::array<double, 2> travail5{};
    Tpoint3 dPrime{};
    double rayon1MoinsUn{};
    double rayon1MoinsUnCarre{};
    double rayon2MoinsUn{};
    double rayon2MoinsUnCarre{};
    double longueurMoinsUn{};
    double hauteurMoinsUn{};
    double rayon1EchelleCarre{};
    double rayon2EchelleCarre{};
    Tpoint3 c1Echelle{};
    Tpoint3 c2Echelle{};
    double k{};
    std::array<double, 8> travailSegment{};
};

struct TsolideRevolution final : Tsolide {
    TsolideRevolution() : Tsolide(solideRevolution) {}
    std::uint8_t cone{};
    std::uint8_t cylindre{};
    Tpoint3 c1{};  // centre of the bigger base
    Tpoint3 c2{};
    Tpoint3 sommet{};  // S, where the lateral surface meets the axis
    double cosinusDemiAngle{};
    double cosinusDemiAngleCarre{};
    Tpoint3 c1MoinsC2{};
    double longueur{};  // L, from the big base to the apex
    double hauteur{};
    double distancePetiteBase{};  // from the small base to the apex
    double hauteurEchelle{};      // per view: h E
    double longueurEchelle{};     // per view: L E
    double rayon1{};
    double rayon1Carre{};
    double rayon2{};
    double rayon2Carre{};
    Tpoint3 axe{};  // unit, from C2 towards C1
    double constanteAxe{};  // -(a . C1)
    Tpoint3 u{};
    double constanteU{};  // -(u . C1)
    Tpoint3 w{};          // a x u
    double constanteW{};  // -(w . C2)
    Tpoint3 c1PlusR1U{};
    Tpoint3 c1PlusR1W{};
    Tpoint3 c2PlusR2U{};
    Tpoint3 c2PlusR2W{};
    Tpoint3 r1U{};
    Tpoint3 r1W{};
    Tpoint3 r2U{};
    Tpoint3 r2W{};
    TvueRevolution vue{};
};

// Slot k at [k - 1]. The occluder count is the figure's nombreSolidesCachants.
struct TstockSolides {
    std::array<std::uint8_t, capaciteSolides> listeSolidesCachants{};
    std::array<Tsolide*, capaciteSolides> solides{};
};

void creeStockSolides(TstockSolides*& stock);
void libereStockSolides(TstockSolides*& stock);
// The target must exist; an absent source leaves it as it is.
void copieStockSolides(const TstockSolides* source, TstockSolides* cible);

// A record of the kind in the slot, the one held freed first; an unknown kind leaves the slot
// empty.
void creeSolide(std::uint8_t genre, Tsolide*& place);
void libereSolide(Tsolide*& place);
// Nothing when the kinds differ.
void copieSolide(const Tsolide& source, Tsolide& cible);

// The solid kind of an object category, 0 for a category without a solid.
std::uint8_t genreSolideDeCategorie(TcategorieObjet categorie);
// Whether the construction code owns a solid (and so may hide).
bool codeSolide(std::uint8_t code);

// A new record in the lowest free slot; 0 when the store is full or the category has no solid.
std::uint8_t ajouteSolide(TfigureKorimble& f, TcategorieObjet categorie);
void supprimeSolide(TfigureKorimble& f, std::uint8_t place);
std::uint8_t premierePlaceLibreSolide(const TstockSolides& stock);
int nombrePlacesLibresSolides(const TstockSolides& stock);
// The record of the object's slot, null when it has none.
Tsolide* solideObjet(const TfigureKorimble& f, int objet);

void calculeSolideCercle(TfigureKorimble& f, int objet);
void calculeSolideSphere(TfigureKorimble& f, int objet);
// Constructions 188 (cylinder), 197 (cone), 201 (frustum); may mark the object invalid.
void calculeSolideDeRevolution(TfigureKorimble& f, int objet);
// The spherical cap: always invalid, its reason left as the engine set it.
void marqueObjetIndefini(TfigureKorimble& f, int objet);
bool pointsAlignes(const TfigureKorimble& f, int a, int b, int c);

}  // namespace kr
