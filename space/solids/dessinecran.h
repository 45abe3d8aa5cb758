#pragma once
// The screen drawing of a space figure: one record per drawn object (objects 7..255), already
// projected to the window, with its segments cut into visible and hidden pieces and its labels
// placed, so that painting never projects. The figure's draw block owns the records and its back
// buffer; the records own their hatchings.
//
// Records are plain data with fixed capacities, made only by alloueDessinObjet, freed only by
// libereDessinObjet and copied only by copieDessinObjet: a plain assignment would share the
// hatchings behind the pointers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/chainefixe.h"
#include "platform/dc.h"
#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/solids/segmentdecoupe.h"

namespace kr {

constexpr int capaciteSegmentsHachuresEcran = 50;
constexpr int capaciteSommetsCourbeEcran = 1000;
constexpr int capaciteSommetsReseau = 4368;
constexpr int capaciteAretesEcran = 160;
constexpr int capaciteFacesEcran = 80;
constexpr int capaciteGraduationsEcran = 50;
constexpr int capaciteSommetsMaillageEcran = 10000;

// Kinds of screen records.
enum : std::uint8_t {
    genreDessinPoint = 1,
    genreDessinLigne = 2,       // segments, lines, half-lines
    genreDessinCourbe = 4,      // circles, arcs, curves
    genreDessinAffichage = 9,
    genreDessinAxe = 10,        // lines of construction 71: axes and graduated lines
    genreDessinPolyedre = 12,   // polyhedra, polygons, nets
    genreDessinSphere = 13,
    genreDessinCylindre = 14,   // cylinders, cones, frustums
    genreDessinMaillage = 16,
};

// The hatching of one surface on the screen: one cut segment per hatch line.
struct ThachuresEcran {
    std::uint8_t nombre{};  // 0..50
    std::array<TsegmentDecoupe, capaciteSegmentsHachuresEcran> segments{};
};

// The hatch lines of a sphere as vertices.
struct TreseauEcran {
    std::uint16_t nombre{};  // 0..4368
    std::array<TsommetEcran, capaciteSommetsReseau> sommets{};
};

// The head every kind shares. Not polymorphic: the kind says which record it is.
struct TdessinObjet {
    TstyleObjet style{};
    std::uint8_t genre{};

protected:
    explicit TdessinObjet(std::uint8_t g) : genre(g) {}
    TdessinObjet(const TdessinObjet&) = default;
    TdessinObjet& operator=(const TdessinObjet&) = default;
    ~TdessinObjet() = default;
};

struct TdessinPoint final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinPoint;
    TdessinPoint() : TdessinObjet(genreEnregistrement) {}
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t xNom{};  // top-left of the label
    std::int32_t yNom{};
    base::Chaine80 nom{};  // the display text, or the name when there is none
    std::uint8_t nomMathematique{};  // nom is a display text, drawn as mathematical text
};

struct TdessinLigne final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinLigne;
    TdessinLigne() : TdessinObjet(genreEnregistrement) {}
    TsegmentDecoupe segment{};
};

struct TgraduationEcran {
    std::int32_t x{};
    std::int32_t y{};
};

struct TdessinAxe final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinAxe;
    TdessinAxe() : TdessinObjet(genreEnregistrement) {}
    TsegmentDecoupe segment{};
    std::int32_t xLettre{};
    std::int32_t yLettre{};
    std::uint8_t finVisible{};  // the far end is not hidden
    char lettre{' '};           // 'x', 'y', 'z' for objects 8, 9, 10
    std::array<TgraduationEcran, capaciteGraduationsEcran> graduations{};
    std::array<std::uint8_t, capaciteGraduationsEcran> graduationCachee{};
    std::uint8_t nombreGraduations{};
};

struct TdessinCourbe final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinCourbe;
    TdessinCourbe() : TdessinObjet(genreEnregistrement) {}
    std::int16_t nombreSommets{};
    std::array<TsommetEcran, capaciteSommetsCourbeEcran> sommets{};
    ThachuresEcran* hachures{};  // owned; a hatched disc only
};

struct TdessinAffichage final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinAffichage;
    TdessinAffichage() : TdessinObjet(genreEnregistrement) {}
    std::int32_t x{};  // top-left of the text
    std::int32_t y{};
    std::int32_t largeur{};
    std::int32_t hauteur{};
    std::int32_t haut{};
    base::Chaine80 texte{};
};

struct TdessinPolyedre final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinPolyedre;
    TdessinPolyedre() : TdessinObjet(genreEnregistrement) {}
    std::uint8_t nombreAretes{};  // 0..160
    std::array<std::uint8_t, capaciteAretesEcran> areteNonDessinee{};
    std::array<TsegmentDecoupe, capaciteAretesEcran> aretes{};
    std::uint8_t nombreFaces{};
    std::array<ThachuresEcran*, capaciteFacesEcran> faces{};  // owned; null for a face without
};

struct TdessinSphere final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinSphere;
    TdessinSphere() : TdessinObjet(genreEnregistrement) {}
    std::int16_t nombreSommets{};  // of the outline
    std::array<TsommetEcran, capaciteSommetsCourbeEcran> sommets{};
    TreseauEcran* reseau{};  // owned; a hatched sphere only
};

struct TdessinCylindre final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinCylindre;
    TdessinCylindre() : TdessinObjet(genreEnregistrement) {}
    std::int16_t nombreSommets1{};
    std::int16_t nombreSommets2{};
    std::array<TsommetEcran, capaciteSommetsCourbeEcran> sommets1{};
    std::array<TsommetEcran, capaciteSommetsCourbeEcran> sommets2{};
    std::array<std::uint8_t, 2> generatriceNonDessinee{};
    std::array<TsegmentDecoupe, 2> generatrices{};
    // First base, second base, generatrices; null for a part without hatching.
    std::array<ThachuresEcran*, 3> hachures{};  // owned
};

struct TdessinMaillage final : TdessinObjet {
    static constexpr std::uint8_t genreEnregistrement = genreDessinMaillage;
    TdessinMaillage() : TdessinObjet(genreEnregistrement) {}
    std::uint8_t parametresPermutes{};  // the two level-line style bits exchange their roles
    std::uint8_t octetStock{};          // copied from the mesh store, not read by the painter
    std::uint8_t maillageComplet{};     // every point is defined
    std::int32_t nombrePoints{};
    std::int32_t nU{};
    std::int32_t nV{};  // nU x nV <= 10000; point (i, j) is vertex (i - 1) nV + j
    std::array<TsommetEcran, capaciteSommetsMaillageEcran> sommets{};
};

// The record as its kind; a range error when the record is of another kind.
template <class T>
T& commeDessin(TdessinObjet& d) {
    if (d.genre != T::genreEnregistrement) throw base::ErreurIntervalle("screen record kind");
    return static_cast<T&>(d);
}
template <class T>
const T& commeDessin(const TdessinObjet& d) {
    return commeDessin<T>(const_cast<TdessinObjet&>(d));
}

constexpr int premierObjetDessine = 7;
constexpr int capaciteDessins = capaciteObjets - premierObjetDessine + 1;  // 249

// One per figure.
struct TblocDessin {
    plat::Rect zoneAffichage{};  // the strip at the top where displays are drawn
    plat::Rect zoneDessin{};     // where every other object is drawn
    std::string legendeEtape;    // the sentence of the step under review
    std::int32_t largeurLegende{};
    std::int32_t hautLegende{};
    std::int32_t basLegende{};
    std::int32_t hauteurCadreLegende{};
    std::int32_t ligneLegende{};
    std::int32_t hautCadreLegende{};
    std::int32_t basCadreLegende{};
    std::int32_t legendeAnalysable{};
    std::array<TdessinObjet*, capaciteDessins> dessins{};  // object n at [n - 7]; owned
    std::unique_ptr<plat::ImageDc> tampon;  // the back buffer; null until first painted
};

// The record kind of a category (categorieAxeGradue for a line of construction 71), 0 for a
// category that is never screened.
std::uint8_t genreDessinDeCategorie(TcategorieObjet categorie);

// Frees an existing block, then makes an empty one.
void creeBlocDessin(TblocDessin*& bloc);
// Frees the records, the back buffer and the block; the pointer becomes null.
void libereBlocDessin(TblocDessin*& bloc);
// The zones, the caption and deep copies of the records into the target, which keeps its own
// back buffer; the target's records are freed first.
void copieBlocDessin(const TblocDessin& source, TblocDessin& cible);

// An empty record of the category's kind when the pointer is null (hatchings null, no faces);
// a record already there is left as it is, and a category without a kind gets none.
void alloueDessinObjet(TcategorieObjet categorie, TdessinObjet*& d);
// Frees the record and its hatchings; the pointer becomes null.
void libereDessinObjet(TdessinObjet*& d);
// A deep copy in a new record, the one in cible freed first; a null source gives null.
void copieDessinObjet(const TdessinObjet* source, TdessinObjet*& cible);

// The record of object n, null when it has none (no block, or n outside 7..255).
TdessinObjet* dessinObjet(const TfigureKorimble& f, int n);
// The block's slot of object n (7..255), the block made when missing; a range error for
// another n.
TdessinObjet*& placeDessin(TfigureKorimble& f, int n);
// Frees the record of object n and empties its slot.
void retireDessinObjet(TfigureKorimble& f, int n);

// Fills the release hook of a new figure. Called when the library loads.
void enregistreBlocDessin();

}  // namespace kr
