#pragma once
// The argument kinds of construction sentences, and for every construction code the items of
// its argument text in the sentence's placeholder order: the kind that reads each item and the
// places it fills in the creation request, the checks on what was read, and the values the
// reader gives itself. The reader (argumentscommande.h) and the writer (ecriturearguments.h)
// both walk these rows, so that what one writes the other reads back.
#include <array>
#include <cstdint>

#include "plane/model/demande.h"
#include "plane/model/figure.h"

namespace vr {

// How one item is read and written. 1 to 50: the name of the object to create, of that
// category. The values from 200 on are the items that their own readers take.
using TgenreArgument = std::uint8_t;
enum : TgenreArgument {
    genrePoint = 51,
    genreDeuxPoints = 52,
    genreDroite = 55,
    genreAngle = 58,
    genreTriangle = 59,
    genreCercle = 60,
    genreArc = 61,
    genreRepere = 62,
    genreExpression = 63,
    genreFonction = 64,
    genreUniteLongueur = 65,
    genreTransformation = 68,
    genreCadre = 70,
    genreReel = 71,
    genreDemiDroite = 72,
    genrePilote = 73,
    genreDroiteGraduee = 75,
    genreExpressionVectorielle = 76,
    genreLettre = 77,
    genreDistance = 78,
    genreUniteAngle = 79,
    genreExpressionUneVariable = 80,
    genreListe = 81,
    genreListeAjoutee = 83,
    genreTouche = 85,
    genreObjetLibre = 86,
    genreListeLibres = 87,
    genreBordDemiPlan = 88,
    genreSegment = 89,
    genreSegmentDistinct = 90,
    genreListeTracables = 91,
    genreListeDessinables = 92,
    genreListeCommandes = 93,
    genreIntervalle = 95,
    genreSuite = 96,
    genreTexte = 97,
    genreFonction2 = 98,
    genreFonction3 = 99,
    genreInterpolation = 100,
    genreDeuxiemeLettre = 101,
    genreTroisiemeLettre = 102,
    genreExpressionDeuxVariables = 103,
    genreExpressionTroisVariables = 104,

    // The hidden piloting step of a free object: never written, read from the default text.
    itemPas = 200,
    itemSolution = 201,         // "1" or "2" of two intersection points, taken off before reading
    itemPointsPonderes = 202,   // (A,1) (B,2)
    itemTableauValeurs = 203,   // (x,2) (y,3)
    itemValeursAffectees = 204, // the values of direct assignments
    itemDefinitionSuite = 205,  // u(n)=...
    itemRelation = 206,         // an equation or inequation in X and Y
    itemSommets = 207,          // the vertices of a polygon
    itemPaires = 208,           // lines, half-lines or segments named by their points
};

// One item: its kind and up to three positions. By kind a position is an entry of the
// request's list (antecedent), an expression slot or a real; an expression goes to slot p1 and,
// when it is a single number, to real p2. A step has its slot in p1, its real in p2 and its
// default text in p3.
struct TitemArgument {
    TgenreArgument genre = 0;
    std::uint8_t p1 = 0;
    std::uint8_t p2 = 0;
    std::uint8_t p3 = 0;
};

// The default texts of steps.
enum : std::uint8_t { pasUn = 1, pasCentieme = 2, pasDixieme = 3 };
const char* textePas(std::uint8_t pas);

// A check made once the item that fills its slot or its later antecedent is read. Value checks
// look at slot i only when it holds a single number, whose value real j holds.
enum : std::uint8_t {
    controleEntierEntre = 1,  // an integer from min to max
    controleEntre,            // from min to max
    controleNonNul,
    controlePositif,          // above 0
    controleDistincts,        // list entries i and j name different objects
};
struct TcontroleArgument {
    std::uint8_t genre = 0;
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    double min = 0;
    double max = 0;
    std::uint16_t erreur = 0;
    std::uint8_t champ = 0;  // the dialog field given as faulty; 0 none
};

// The number of curve points a curve reserves: the value of slot `slot` (real `reel`) when a
// single number, at least `minimum`, else `defaut`; slot 0 always gives `defaut`.
struct TpointsCourbe {
    std::uint8_t slot = 0;
    std::uint8_t reel = 0;
    std::uint16_t defaut = 0;
    std::uint16_t minimum = 0;
};

struct TreelFixe {
    std::uint8_t reel = 0;  // 0: none
    double valeur = 0;
};

// What the reader does for one code beyond its items: the values it gives, the checks that no
// item carries. It runs after each item (numbered from 1, with the list's count before that item)
// and once more with item 0 after the items and the step, before the name; never after an error
// above 516.
constexpr int apresLesItems = 0;
using TcomplementLecture = void (*)(TfigureVarenda& figure, TdemandeCreation& demande, int item, int listeAvant);

constexpr int nombreMaxItems = 6;

struct TargumentsCode {
    std::uint16_t code = 0;
    std::array<TitemArgument, nombreMaxItems> items{};  // genre 0 ends them
    std::array<TcontroleArgument, 2> controles{};
    std::array<TreelFixe, 4> reelsFixes{};
    TpointsCourbe points{};
    TcomplementLecture complement = nullptr;
};

// The row of a code, null when the code has none (a code no sentence makes).
const TargumentsCode* argumentsCode(std::uint16_t code);
// Every row, in increasing code order: for the tests that walk them.
const TargumentsCode* lignesArguments(std::size_t& nombre);

// The number of items in a row.
int nombreItems(const TargumentsCode& ligne);

}  // namespace vr
