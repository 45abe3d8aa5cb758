/*
 * Evaluates the formulas behind numbers, vectors, units, frames, sequences and functions, and
 * derives the objects' reals from them. A computation evaluates its formulas, which also puts
 * their values into the object's reals, checks them, then writes what depends on them; the first
 * check that fails ends it with its reason. The free numbers share bornes, which must run before
 * real 4 is read, and the sequences share premierIndice, which leaves the start index in real 1
 * for the steps after it.
 */
#include "plane/model/constructions/nombres.h"

#include <algorithm>
#include <cmath>

#include "base/pilotagelibre.h"

#include "plane/model/constructions/geometrie.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/raisons.h"

namespace vr::constructions {

namespace {

using namespace geometrie;
using Figure = TfigureVarenda;

constexpr double borneIntervalleEntier = 1e9;
constexpr double valeurEntiereMax = 30000;
constexpr double dernierPremierIndice = 30000;
constexpr double cosinusMaxRepere = 0.9995;  // i and j closer to parallel make no frame

// The predefined objects (o, the axes, Roxy, i, j, Uoxy, time) keep the values the view and
// the figure's defaults give them.
bool predefini(int objet) { return objet <= nombreObjetsPredefinis; }

// The bounds p and q of a free number in an interval into its reals 2 and 3; a value read while
// they could not be computed is brought into them now.
bool bornes(Figure& f, int o, double& p, double& q) {
    if (!formule(f, o, 1, 2, p) || !formule(f, o, 2, 3, q)) return false;
    if (std::isnan(reelObjet4(f, o))) fixeReelObjet(f, o, 4, base::positionValeurGardee(reelObjet1(f, o), p, q));
    return true;
}

// The first index of a sequence into real 1: a whole number from 0 to 30000.
std::uint16_t premierIndice(Figure& f, int o) {
    double k = 0;
    if (!formule(f, o, 1, 1, k)) return raisonCalculImpossible;
    // The range is written negated so that NaN is refused as well; 2.5 passes the range and fails
    // the floor test.
    if (!(k >= 0 && k <= dernierPremierIndice) || k != std::floor(k)) return raisonPremierIndice;
    return 0;
}

}  // namespace

std::uint16_t entierLibre(Figure& f, std::uint8_t o) {
    double p = 0, q = 0;
    if (!bornes(f, o, p, q)) return raisonCalculImpossible;
    const double bas = std::min(p, q), haut = std::max(p, q);
    if (bas < -borneIntervalleEntier || haut > borneIntervalleEntier) return raisonBornes;
    const double valeur = p + reelObjet4(f, o) * (q - p);
    if (!(std::fabs(valeur) <= valeurEntiereMax)) return raisonHorsLimites;
    // Halfway between two integers goes to the even one.
    double n = std::nearbyint(valeur);
    // Rounding may step just outside the bounds: over 0.4 .. 3.6 with t = 0, the value 0.4 rounds
    // to 0 and is moved up to 1.
    if (n < bas) n += 1;
    else if (n > haut) n -= 1;
    // An interval without an integer ends here: over 0.2 .. 0.8, the value 0.5 rounds to 0, moves
    // up to 1 and is refused.
    if (n < bas || n > haut) return raisonHorsLimites;
    fixeReelObjet(f, o, 1, n);
    // t follows the rounded value: over 0.4 .. 3.6 the value 1 gives 0.6 / 3.2 = 0.1875. With
    // equal bounds the division has no meaning and t stays.
    if (q - p != 0) fixeReelObjet(f, o, 4, (n - p) / (q - p));
    return 0;
}

std::uint16_t reelLibre(Figure& f, std::uint8_t o) {
    double p = 0, q = 0;
    if (!bornes(f, o, p, q)) return raisonCalculImpossible;
    fixeReelObjet(f, o, 1, p + reelObjet4(f, o) * (q - p));
    return 0;
}

std::uint16_t calculAlgebrique(Figure& f, std::uint8_t o) {
    double v = 0;
    return formule(f, o, 1, 1, v) ? 0 : raisonCalculImpossible;
}

std::uint16_t vecteurExpression(Figure& f, std::uint8_t o) {
    if (predefini(o)) return 0;
    Vecteur v{0, 0};
    return formuleVecteur(f, o, 1, 1, v) ? 0 : raisonCalculImpossible;
}

std::uint16_t vecteurCoordonnees(Figure& f, std::uint8_t o) {
    double c1 = 0, c2 = 0;
    if (!formule(f, o, 1, 3, c1) || !formule(f, o, 2, 4, c2)) return raisonCalculImpossible;
    const int r = antecedent(f, o, 1);
    if (r == objetRoxy) fixeReels(f, o, 1, {c1, c2});
    else fixeReels(f, o, 1, c1 * geometrie::repere(f, r).i + c2 * geometrie::repere(f, r).j);
    return 0;
}

std::uint16_t uniteLongueur(Figure& f, std::uint8_t o) {
    if (predefini(o)) return 0;
    Vecteur v{0, 0};
    if (!formuleVecteur(f, o, 1, 2, v)) return raisonCalculImpossible;
    const double n = norme(v);
    fixeReelObjet(f, o, 1, n);
    return n < toleranceNormeNulle ? raisonVecteurNul : 0;
}

std::uint16_t repereParVecteurs(Figure& f, std::uint8_t o) {
    if (predefini(o)) return 0;
    Vecteur i{0, 0}, j{0, 0};
    if (!formuleVecteur(f, o, 1, 3, i) || !formuleVecteur(f, o, 2, 5, j)) return raisonCalculImpossible;
    if (base::vecteursPlansColineaires(i.x, i.y, j.x, j.y)) return raisonVecteursRepere;
    // The scalar product is the cosine of the angle only for unit vectors; 0.9995 leaves out
    // angles under about 1.8 degrees and, through the absolute value, those as close to 180.
    if (!unitaire(i) || !unitaire(j) || std::fabs(scalaire(i, j)) > cosinusMaxRepere) return raisonVecteursRepere;
    double graduation = 0;
    // One variable serves twice because the graduations are kept in reals 11 and 12, not here.
    if (!formule(f, o, 3, 11, graduation) || !formule(f, o, 4, 12, graduation)) return raisonCalculImpossible;
    fixeReels(f, o, 1, pointAntecedent(f, o, 1));
    // The window is expressed in this frame, so the origin, i and j have to be in place first.
    calculeRepere(f, o);
    return 0;
}

std::uint16_t suiteNonRecurrente(Figure& f, std::uint8_t o) {
    if (const std::uint16_t r = premierIndice(f, o)) return r;
    calculeSuiteNonRecurrente(f, o);
    return 0;
}

std::uint16_t suiteRecurrente(Figure& f, std::uint8_t o) {
    if (const std::uint16_t r = premierIndice(f, o)) return r;
    double u0 = 0, u1 = 0;
    if (!formule(f, o, 3, 6, u0)) return raisonCalculImpossible;
    const double k = reelObjet1(f, o);
    if (objetNumero(f, o).codeConstruction == codeSuiteRecurrenteOrdreDeux) {
        // Order 2: the current term is u(k + 1), the one before it u(k).
        if (!formule(f, o, 4, 7, u1)) return raisonCalculImpossible;
        // With k = 0 the sequence starts at index 1 with term u1 and previous term u0; the order 1
        // row has only six reals, so real 8 belongs to this branch.
        fixeReelObjet(f, o, 4, k + 1);
        fixeReelObjet(f, o, 5, u1);
        fixeReelObjet(f, o, 8, u0);
    } else {
        fixeReelObjet(f, o, 4, k);
        fixeReelObjet(f, o, 5, u0);
    }
    fixeReelObjet(f, o, 3, 0);
    calculeSuiteRecurrente(f, o);
    return 0;
}

std::uint16_t premierTermeNul(Figure& f, std::uint8_t o) {
    bool erreur = false;
    std::int32_t indice = 0;
    indicePremierTermeNul(f, antecedent(f, o, 1), erreur, indice);
    if (erreur) return raisonTermeNulNonTrouve;
    fixeReelObjet(f, o, 1, indice);
    return 0;
}

std::uint16_t fonctionFormule(Figure& f, std::uint8_t o) {
    calculeFonctionFormule(f, o);
    return 0;
}

}  // namespace vr::constructions
