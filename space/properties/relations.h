#pragma once
// Relations between the resolved arguments of a space test, decided on the figure as it stands
// with the request's tolerance: points on a support, parallel lines, equal objects, numbers in
// order ... A checker only reads the figure: it changes no object, shows no message and keeps
// nothing past the call. Undefined arguments never make a relation fail with an error: they are
// reported in the result, and the relation is set as each checker says (mostly as holding).
#include <array>
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/model/constructions/geometrie.h"

namespace kr {

constexpr int capaciteEntreesRelation = 20;
constexpr int capaciteValeursRelation = 3;
constexpr int capaciteItemsDroites = 10;  // line and plane items of one request
constexpr std::uint8_t entreeSansObjet = 255;  // the operand is a number, or the entry is unused
constexpr double valeurNonDonnee = 255.0;
constexpr std::uint8_t rangPlageInutilisable = 255;  // rangIndefini of an unusable interval or range

// The arguments as the test driver resolved them. Entries form items: one entry for a single
// object, two for a line item (a line or half-line object and 0, or two points) or a segment,
// three for a plane item (a plane object and 0, 0, or three points). An entry 0 names no object
// and counts as defined.
struct TargumentsRelation {
    std::uint8_t nbEntrees{};
    std::array<std::uint8_t, capaciteEntreesRelation> objets{};  // entry i at [i - 1]
    std::array<double, capaciteValeursRelation> valeurs{valeurNonDonnee, valeurNonDonnee, valeurNonDonnee};

    // Entry i (from 1); 0 outside the table, so a walk past the end meets no object.
    std::uint8_t objet(int i) const {
        return i >= 1 && i <= capaciteEntreesRelation ? objets[static_cast<std::size_t>(i - 1)] : 0;
    }
    // Value k (from 1); valeurNonDonnee outside the table.
    double valeur(int k) const {
        return k >= 1 && k <= capaciteValeursRelation ? valeurs[static_cast<std::size_t>(k - 1)] : valeurNonDonnee;
    }
};

// The leading bytes of the driver's result record, the only ones an evaluation writes. The
// driver presets them to 0, 1, 0, 0, 0; a checker writes only the flags its row names.
struct TresultatTest {
    std::uint8_t vrai{};              // the relation holds
    std::uint8_t argumentsResolus{1};  // written by the argument analysis; no evaluation at 0
    std::uint8_t objetIndefini{};     // some argument item is undefined
    std::uint8_t indefiniPartiel{};   // some but not all
    std::uint8_t rangIndefini{};      // the first undefined item (from 1); rangPlageInutilisable
};

// What every checker of one evaluation sees: the figure, the request's tolerance t (0 to 255;
// 0 asks for the fixed small tolerances) and whether its type negates the checker. Lengths are
// compared in t pixels of the current view, directions, products and numbers in t hundredths;
// every comparison is strict (|q| < e passes).
struct TcontexteRelation {
    const TfigureKorimble& figure;
    double tolerance{};
    bool negation{};

    // t / pixelsParUnite, or repli when t = 0.
    double toleranceLongueur(double repli) const;
    // t / 100, or repli when t = 0.
    double toleranceCentiemes(double repli) const;
};

// A checker writes vrai and the flags its row names into the result, from its own copy of the
// arguments.
using TverificateurRelation = void (*)(const TcontexteRelation& contexte, const TargumentsRelation& arguments,
                                       TresultatTest& resultat);

// How the entries of a type form its items (in entry order).
enum class DispositionRelation : std::uint8_t {
    aucune,
    pointsDroite,       // points, then a line item
    pointsSegment,      // points, then a segment (two points)
    pointsDemiDroite,   // points, then a half-line item
    pointsCercle,       // points, then a circle
    pointsArc,          // points, then an arc
    pointsSphere,       // points, then a sphere
    pointsPlan,         // points, then a plane item
    points,             // points
    couplesPoints,      // P1 ... Pn, then Q1 ... Qn
    milieu,             // M, A, B
    images,             // P1 ... Pk, Q1 ... Qk, then a transformation
    droites,            // line items
    demiDroites,        // half-line items
    segments,           // segments
    droitesPlan,        // line items, then a plane item
    plans,              // plane items
    objets,             // single objects of one category
    cerclesPlan,        // circles, then a plane item
    cerclesSphere,      // circles, then a sphere
    deuxSolides,        // exactly two polyhedra or polygons
    deuxNombres,        // operands 1 and 2
    troisNombres,       // operands 1 to 3
    fonctions,          // two functions, then operands a, b, n
    suites,             // two sequences, then operands a, b
};

// Which tolerance a type compares with when t != 0; its fallback for t = 0 is the row's repli.
enum class ToleranceRelation : std::uint8_t { aucune, longueur, centiemes };

// One relation type: its checker (null for a type without one: the result stays as preset),
// whether it negates that checker, its argument layout, its main tolerance and fallback, and
// whether it writes indefiniPartiel and rangIndefini besides vrai and objetIndefini.
struct TligneRelation {
    std::uint8_t type;
    TverificateurRelation verificateur;
    bool negation;
    DispositionRelation disposition;
    ToleranceRelation tolerance;
    double repli;
    bool ecritPartiel;
};
constexpr std::uint8_t typeRelationMax = 71;
// The row of a type 1 to 71; null for any other number.
const TligneRelation* ligneRelation(std::uint8_t type);

// Stores the request's tolerance for the evaluations to come; it starts at 0.
void fixeToleranceRelation(std::uint8_t tolerance);
double toleranceRelation();

// Evaluates the type on the resolved arguments into the result, with the tolerance last fixed.
// The caller has preset the result and set argumentsResolus. Types 30 (coplanar and not
// parallel) and 63 (62 with operands 1 and 2 exchanged) are built from other types; a type
// without a checker leaves the result untouched.
void evalueRelation(const TfigureKorimble& figure, std::uint8_t type, TargumentsRelation arguments,
                    TresultatTest& resultat);

// ---- Validity of argument items ------------------------------------------------------------

// The invalid flag of the object; an entry 0 names nothing and is defined.
bool entreeIndefinie(const TfigureKorimble& figure, int objet);

// The validity of a list of items. With no item defined, premierDefini is 1 and dernierDefini
// the number of items.
struct TbilanValidite {
    std::array<bool, capaciteEntreesRelation + 1> indefini{};  // [i] for item i
    int nombre{};
    bool tousDefinis{true};
    bool tousIndefinis{};
    int premierIndefini{};  // 0 when none
    int premierDefini{1};
    int dernierDefini{};
};
// Single items: the flags of items 1 to nombre (at most 20), ready made.
TbilanValidite bilanValidite(const std::array<bool, capaciteEntreesRelation + 1>& indefinis, int nombre);
// The single objects of entries premiere to derniere, each undefined with its object.
TbilanValidite bilanValiditeObjets(const TfigureKorimble& figure, const TargumentsRelation& arguments,
                                   int premiere, int derniere);
// Line items over the first nbEntrees entries (their number: nbEntrees / 2 rounded half to
// even, at most 10). Item i, entries 2i - 1 and 2i, is undefined with its first object, or with
// a second entry that is undefined or coincides with the first (a null unit direction).
TbilanValidite bilanValiditeDroites(const TfigureKorimble& figure, const TargumentsRelation& arguments,
                                    int nbEntrees);
// Plane items over the first nbEntrees entries (nbEntrees / 3 of them). Item i, entries 3i - 2
// to 3i, is undefined with its first object, or with a second entry whose second or third
// object is undefined or whose three points are aligned.
TbilanValidite bilanValiditePlans(const TfigureKorimble& figure, const TargumentsRelation& arguments,
                                  int nbEntrees);

// The relation holds, with an undefined argument.
inline void relationIndefinie(TresultatTest& r) {
    r.vrai = 1;
    r.objetIndefini = 1;
}

// The early results over a list of items. With every item undefined the relation is set to
// siIndefini and reported undefined, and that ends the check (true). With some undefined it is
// set to siIndefini and reported undefined too (with the first one's rank where rang asks), and
// the check goes on with the defined ones. The flags it may write are cleared first.
bool bilanTermineLaVerification(const TbilanValidite& b, TresultatTest& r, bool rang, std::uint8_t siIndefini = 1);

// Items, then a support in the last entries: the items' early results (bilanTermineLaVerification,
// no rank), then an undefined support (supportIndefini(), asked only when some item is defined)
// holds and is reported undefined. True when that ends the check.
template <class SupportIndefini>
bool bilanOuSupportTermine(const TbilanValidite& b, TresultatTest& r, SupportIndefini&& supportIndefini) {
    if (bilanTermineLaVerification(b, r, false)) return true;
    if (!supportIndefini()) return false;
    relationIndefinie(r);
    return true;
}

// Every defined item from the first defined to the last satisfies the condition (of the item's
// number), stopping at the first that does not.
template <class Condition>
bool itemsDefinisSatisfont(const TbilanValidite& b, Condition&& condition) {
    bool vrai = true;
    for (int i = b.premierDefini; i <= b.dernierDefini && vrai; ++i)
        if (!b.indefini[static_cast<std::size_t>(i)]) vrai = condition(i);
    return vrai;
}

// The items from the first defined one on compared with the reference, the last defined one
// (itself when it is the only one), until one fails; an undefined item passes.
template <class Comparaison>
void compareALaReference(const TbilanValidite& b, TresultatTest& r, Comparaison&& compare) {
    const int reference = b.dernierDefini;
    int i = b.premierDefini;
    do {
        if (b.indefini[static_cast<std::size_t>(i)]) r.vrai = 1;
        else r.vrai = compare(i, reference) ? 1 : 0;
        ++i;
    } while (r.vrai && i < reference);
}

// The plane of a support (entries a, b, c: a plane object and 0, 0, or three points) and its
// equation; true when it is undefined: a undefined, b != 0 undefined, b and c non-zero and c
// undefined, or three aligned points (equationPlan).
bool planSupportIndefini(const TfigureKorimble& figure, int a, int b, int c, std::array<double, 4>& equation);

// The unit direction of a line item (from A to B, or the object's own when B = 0); nulle, and
// the vector left undivided, when its norm is below 1e-10 (vecteurDirecteurUnitaire).
Tvecteur3 directionUnitaire(const TfigureKorimble& figure, int a, int b, bool& nulle);
bool directionNulle(const TfigureKorimble& figure, int a, int b);

// ---- Shared predicates ---------------------------------------------------------------------
// P, A, B are object numbers; a line item (A, B) is a line or half-line object and 0, or two
// points. u and v are unit vectors where not said otherwise.

// |AB| below the length tolerance (fallback 1e-4).
bool pointsConfondusAvecTolerance(const TcontexteRelation& c, int a, int b);
// P, A or B undefined, or a null direction: false. The distance from P to the line below the
// length tolerance (fallback 1e-4).
bool pointSurDroiteAvecTolerance(const TcontexteRelation& c, int p, int a, int b);
// P at the origin holds; a null direction does not; else near the line (length tolerance,
// fallback 1e-6) and on the side of the direction.
bool pointSurDemiDroiteAvecTolerance(const TcontexteRelation& c, int p, int a, int b);
// P at an end holds, whatever the tolerance; coincident ends hold no other point; else near the
// line (length tolerance, fallback 1e-6) and between the ends.
bool pointSurSegmentAvecTolerance(const TcontexteRelation& c, int p, int a, int b);
// |a x + b y + c z + d| below the hundredths tolerance (fallback 1e-6).
bool pointDansPlanAvecTolerance(const TcontexteRelation& c, const std::array<double, 4>& plan, const Tvecteur3& p);
// The three 2x2 minors of u and v below the hundredths tolerance; at t = 0 below 1e-8, as
// vecteursColineaires.
bool colineairesAvecTolerance(const TcontexteRelation& c, const Tvecteur3& u, const Tvecteur3& v);
// Collinear (vecteursColineaires, resp. colineairesAvecTolerance) and the same way: the sign of
// the x components when |u.x| reaches the threshold (1e-4, resp. the hundredths tolerance), else
// of the y components when |u.y| does, else of the z components. At t = 0 the tolerance form is
// the exact one.
bool memeSensExact(const Tvecteur3& u, const Tvecteur3& v);
bool memeSensAvecTolerance(const TcontexteRelation& c, const Tvecteur3& u, const Tvecteur3& v);
// |u . v| below the hundredths tolerance (fallback 1e-4).
bool orthogonauxAvecTolerance(const TcontexteRelation& c, const Tvecteur3& u, const Tvecteur3& v);
// Every pair at the same position differs by less than e.
bool troisValeursEgales(double e, const std::array<double, 3>& a, const std::array<double, 3>& b);
bool quatreValeursEgales(double e, const std::array<double, 4>& a, const std::array<double, 4>& b);
bool huitValeursEgales(double e, const std::array<double, 8>& a, const std::array<double, 8>& b);
// The first n reals (1 to 12) of the two objects differ pairwise by less than e.
bool reelsObjetsEgaux(const TfigureKorimble& figure, int a, int b, double e, int n);

}  // namespace kr
