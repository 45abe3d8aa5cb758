/*
 * Samples curves given by formulas into stored integer points, and works out the equation of a
 * plane in a chosen frame with the text that shows it. courbeFormule evaluates the bounds and the
 * sample count into reals, then calculeCourbe checks them, finds the frame, loads the formulas
 * once and lets echantillonne walk the parameter and store through a Traceur. The function passed
 * to echantillonne refuses a parameter whose formula fails or whose point leaves the bounds. For
 * equations, affichageEquationPlan sets real 3 and calculeEquationAffichee reals 4-7;
 * texteEquationPlan needs both.
 */
#include "space/model/constructions/courbes.h"

#include <array>
#include <cmath>
#include <memory>

#include "base/nombres.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/foundation/vecteurs.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/expressionsstockees.h"
#include "space/model/moteur.h"

namespace kr {

namespace {

using Figure = TfigureKorimble;

// A cosine: the two directions are less than about 18 degrees apart.
constexpr double coteDirectionsProches = 0.95;
constexpr double toleranceBornes = 1e-10;
// Applied to the components of a unit normal, so it is relative to a length of 1.
constexpr double coefficientNegligeable = 0.0005;
constexpr double toleranceEntierCourbe = 1e-5;
// Limits both the ratio accepted between coefficients and the multipliers tried.
constexpr int rapportMaxEntiers = 20;
constexpr double decimalesMaxEquation = 6;

// Where a curve's formulas are drawn: origin and three vectors, or the coordinates themselves.
struct RepereCourbe {
    // While this is true the vectors are ignored. Frames made from a plane or three points leave k
    // null, and their curves pass z = 0.
    bool identite = true;
    Tvecteur3 o, i, j, k;

    Tvecteur3 point(double x, double y, double z) const {
        if (identite) return {x, y, z};
        return o + x * i + y * j + z * k;
    }
};

// One formula of the curve, loaded once, run with the parameter.
struct FormuleCourbe {
    const Figure& f;
    std::unique_ptr<TexpressionCompilee> x;

    // Puts t in the parameter register, runs the formula and reads the result register. An
    // infinite or undefined result is refused even without an execution error; v is written in
    // both cases, so callers must test the return value.
    bool valeur(double t, double& v) const {
        x->registres[x->registreParametre] = t;
        evalueExpressionCompilee(f, *x);
        v = x->registres[base::registreResultat];
        return x->erreurExecution == 0 && std::isfinite(v);
    }
};

FormuleCourbe chargeFormule(const Figure& f, int objet, int k, int reel) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    // reel counts from 1 within the object, while the compiler is given the number of the real in
    // the whole figure.
    return {f, compileExpressionStockee(f, objet, expressionObjet(f, objet, k), d.premierReel + reel - 1)};
}

// The stored points of one curve, never more than its run holds.
class Traceur {
public:
    Traceur(Figure& f, int objet)
        : f_(f), premier_(objetNumero(f, objet).premierPointCourbe), capacite_(objetNumero(f, objet).nbPointsCourbe) {}

    bool plein() const { return nombre_ >= capacite_; }
    int nombre() const { return nombre_; }

    void stocke(const Tvecteur3& p, bool nouveauMorceau) {
        // Without this test the write would go past the points reserved for this curve.
        if (plein()) return;
        TpointCourbe& c = pointCourbeNumero(f_, premier_ + nombre_);
        c.nouveauMorceau = nouveauMorceau ? 1 : 0;
        c.x = coordonneeEntiere(f_, p.x);
        c.y = coordonneeEntiere(f_, p.y);
        c.z = coordonneeEntiere(f_, p.z);
        ++nombre_;
    }

private:
    Figure& f_;
    long premier_;
    int capacite_;
    int nombre_ = 0;
};

bool dansLesBornes(const Figure& f, const Tvecteur3& p) {
    return !horsDesBornes(f, p.x) && !horsDesBornes(f, p.y) && !horsDesBornes(f, p.z);
}

bool proches(const Tvecteur3& u, const Tvecteur3& v) { return directionsProches(u.x, u.y, u.z, v.x, v.y, v.z); }

// The joining rule over n samples a + k pas; point(t, M) gives the point of parameter t, false
// where there is none.
template <class Point>
void echantillonne(Traceur& traceur, Point&& point, double a, double pas, int n) {
    // 0 no previous point, 1 the previous one starts a piece, 2 it continues one going along d.
    int etat = 0;
    // precedent and tPrecedent mean something only when etat is not 0, and d only when it is 2.
    Tvecteur3 precedent, d;
    double tPrecedent = 0;
    for (int k = 0; k < n && !traceur.plein(); ++k) {
        // Computed from k rather than by adding pas each time, so rounding errors do not build up
        // along the curve.
        const double t = a + k * pas;
        Tvecteur3 m;
        if (!point(t, m)) {
            // A missing point ends the piece; the next valid one will start another.
            etat = 0;
            continue;
        }
        bool milieu = false;
        if (etat == 0) {
            etat = 1;
        } else if (etat == 1) {
            // The second point of a piece has no earlier direction to compare with, so its
            // midpoint is checked in every case.
            milieu = true;
        } else {
            Tvecteur3 corde = m - precedent;
            // Two identical points give no chord: the piece goes on and d keeps its direction.
            if (unitaire(corde)) {
                // The comparison must come before d is replaced by the new chord.
                milieu = !proches(corde, d);
                d = corde;
            }
        }
        if (milieu) {
            // A sharp turn within one step: the midpoint tells a bend from a jump.
            Tvecteur3 mm;
            // No point halfway means that the curve is broken between the samples, so m starts a
            // piece. For y = 1/t sampled at -0.05 and 0.05, the midpoint falls on the pole.
            if (!point((tPrecedent + t) / 2, mm)) {
                etat = 1;
            } else {
                Tvecteur3 d1 = mm - precedent, d2 = m - mm;
                const bool n1 = unitaire(d1), n2 = unitaire(d2);
                // Two half chords going nearly the same way, or a null one, join m to the piece;
                // otherwise the turn is taken for a jump. The midpoint serves for this decision
                // only and is not stored.
                if (!n1 || !n2 || proches(d1, d2)) {
                    etat = 2;
                    if (n2) d = d2;
                } else {
                    etat = 1;
                }
            }
        }
        traceur.stocke(m, etat == 1);
        precedent = m;
        tPrecedent = t;
    }
}

bool nombrePointsCorrect(double n) {
    // A value that is not a number fails these comparisons too. The minimum of 2 keeps the divisor
    // points - 1 in calculeCourbe from being 0.
    return n >= nombreMinPointsCourbe && n <= nombreMaxPointsCourbe && n == std::floor(n);
}

// The frame of the curve; false with the object invalid when it has none.
bool repereCourbe(Figure& f, int c, RepereCourbe& r) {
    const int a = antecedent(f, c, 1);
    if (descripteur(f, c).codeConstruction == codeCourbeParametree) {
        // The frame keeps its default state, in which the formulas give the coordinates directly.
        if (a == objetRxyz) return true;
        r = {false, reels3(f, a, 1), reels3(f, a, 4), reels3(f, a, 7), reels3(f, a, 10)};
        return true;
    }
    if (descripteur(f, a).categorie == categoriePlan) {
        if (!planMuniRepere(f, a)) {
            marqueInvalide(f, c, 0);
            return false;
        }
        // A plane with a frame keeps its origin in reals 11-13 and its two vectors in reals 5-10,
        // unlike a frame object, whose origin comes first.
        r = {false, reels3(f, a, 11), reels3(f, a, 5), reels3(f, a, 8), {}};
        return true;
    }
    const Tvecteur3 o = pointObjet(f, a);
    // The vectors keep their lengths, which are the units of the graph: from an origin at 0 with i
    // = (2, 0, 0) and j = (0, 1, 0), the pair (3, 4) is drawn at (6, 4, 0).
    const Tvecteur3 i = pointObjet(f, antecedent(f, c, 2)) - o;
    const Tvecteur3 j = pointObjet(f, antecedent(f, c, 3)) - o;
    if (vecteursColineaires(i.x, i.y, i.z, j.x, j.y, j.z)) {
        marqueInvalide(f, c, raisonPointsAlignes);
        return false;
    }
    r = {false, o, i, j, {}};
    return true;
}

}  // namespace

bool directionsProches(double x1, double y1, double z1, double x2, double y2, double z2) {
    return produitScalaire(x1, y1, z1, x2, y2, z2) > coteDirectionsProches;
}

void calculeCourbe(Figure& f, int c) {
    const double n = reelObjet1(f, c);
    if (!nombrePointsCorrect(n)) {
        marqueInvalide(f, c, raisonNombrePointsCourbe);
        return;
    }
    const double a = reelObjet3(f, c), b = reelObjet4(f, c);
    if (std::fabs(b - a) < toleranceBornes) {
        marqueInvalide(f, c, raisonBornes);
        return;
    }
    const int points = static_cast<int>(n);
    // n points make n - 1 steps, so both bounds are sampled: from 0 to 1 with 11 points the step
    // is 0.1. A bound b below a gives a negative step and the curve is walked backwards.
    const double pas = (b - a) / (points - 1);
    RepereCourbe r;
    if (!repereCourbe(f, c, r)) return;

    // Storing begins only after the checks, so a curve refused above keeps its former points and
    // real 2.
    Traceur traceur(f, c);
    const FormuleCourbe premiere = chargeFormule(f, c, 4, 5);
    if (descripteur(f, c).codeConstruction == codeCourbeParametree) {
        const FormuleCourbe seconde = chargeFormule(f, c, 5, 6);
        const FormuleCourbe troisieme = chargeFormule(f, c, 6, 7);
        echantillonne(traceur, [&](double t, Tvecteur3& m) {
            double x = 0, y = 0, z = 0;
            if (!premiere.valeur(t, x) || !seconde.valeur(t, y) || !troisieme.valeur(t, z)) return false;
            m = r.point(x, y, z);
            return dansLesBornes(f, m);
        }, a, pas, points);
    } else {
        echantillonne(traceur, [&](double t, Tvecteur3& m) {
            double y = 0;
            if (!premiere.valeur(t, y)) return false;
            // The parameter itself is the abscissa of a graph, and the single formula gives the
            // ordinate.
            m = r.point(t, y, 0);
            return dansLesBornes(f, m);
        }, a, pas, points);
    }
    // Written even when it is 0, so that real 2 agrees with the points stored by this run.
    fixeReel(f, c, 2, traceur.nombre());
    if (traceur.nombre() == 0) marqueInvalide(f, c, raisonCourbeSansPoint);
}

namespace {

// Coefficients proportional to small integers become those integers.
void coefficientsEntiers(std::array<double, 3>& e) {
    int nonNuls = 0;
    for (double x : e) nonNuls += x != 0;
    if (nonNuls == 3) {
        // Ratios are taken to the coefficient of least magnitude, r, then multiplied by 1, 2, 3
        // and so on until both are nearly integers. For a normal along (2, 3, 4) the ratios are
        // 1.5 and 2; i = 1 fails and i = 2 gives 2, 3, 4. When no multiplier fits, the
        // coefficients stay as they are.
        std::size_t r = 0;
        for (std::size_t k = 1; k < 3; ++k)
            if (std::fabs(e[k]) < std::fabs(e[r])) r = k;
        const std::size_t p = r == 0 ? 1 : 0;
        const std::size_t q = r == 2 ? 1 : 2;
        const double rp = e[p] / e[r], rq = e[q] / e[r];
        if (std::fabs(rp) > rapportMaxEntiers) return;
        for (int i = 1; i <= rapportMaxEntiers; ++i) {
            const double ip = i * rp, iq = i * rq;
            if (std::fabs(ip - std::nearbyint(ip)) < toleranceEntierCourbe && std::fabs(iq - std::nearbyint(iq)) < toleranceEntierCourbe) {
                // The least coefficient becomes positive and the others follow through their
                // ratios, so all signs may flip together; the caller settles the sign afterwards.
                e[r] = i;
                e[p] = std::nearbyint(ip);
                e[q] = std::nearbyint(iq);
                return;
            }
        }
    } else if (nonNuls == 2) {
        // s and l are the first and last coefficients that are not 0. The larger is divided by the
        // smaller, so the ratio given to fractionSimple is at least 1 in magnitude: for (0, 0.6,
        // 0.8), a fraction 4/3 gives (0, 3, 4).
        const std::size_t s = e[0] == 0 ? 1 : 0;
        const std::size_t l = e[2] == 0 ? 1 : 2;
        const std::size_t grand = std::fabs(e[l]) > std::fabs(e[s]) ? l : s;
        const std::size_t petit = grand == l ? s : l;
        bool trouve = false;
        int num = 0, den = 0;
        base::fractionSimple(e[grand] / e[petit], trouve, num, den);
        if (trouve) {
            e[grand] = num;
            e[petit] = den;
        }
    }
}

}  // namespace

void calculeEquationAffichee(Figure& f, int o) {
    bool nul = false;
    std::array<double, 4> plan{};
    equationPlan(f, antecedent(f, o, 2), antecedent(f, o, 3), antecedent(f, o, 4), nul, plan);
    if (nul) {
        marqueInvalide(f, o, raisonPlanNonValide);
        return;
    }
    Tvecteur3 p0;
    pointDuPlan(p0.x, p0.y, p0.z, plan[0], plan[1], plan[2], plan[3]);
    Tvecteur3 n{plan[0], plan[1], plan[2]};
    const int repere = antecedent(f, o, 1);
    if (repere != objetRxyz) {
        // Two vectors of the plane and a point of it in the frame; the normal is their product.
        Tvecteur3 e1, e2, c1, c2, p;
        vecteurUnitaireOrthogonal(e1.x, e1.y, e1.z, n.x, n.y, n.z);
        e2 = vectoriel(n, e1);
        // Only the point is taken relative to the frame's origin; e1 and e2 are directions and do
        // not depend on it.
        const Tvecteur3 v = p0 - reels3(f, repere, 1);
        if (!coordonneesDansRepere(f, repere, v.x, v.y, v.z, p.x, p.y, p.z) ||
            !coordonneesDansRepere(f, repere, e1.x, e1.y, e1.z, c1.x, c1.y, c1.z) ||
            !coordonneesDansRepere(f, repere, e2.x, e2.y, e2.z, c2.x, c2.y, c2.z)) {
            marqueInvalide(f, o, raisonVecteursRepereCoplanaires);
            return;
        }
        // Taken on coordinates in the frame, the product gives the coefficients of the equation
        // even when the frame's vectors are not orthogonal.
        n = vectoriel(c1, c2);
        if (!unitaire(n)) {
            marqueInvalide(f, o, raisonVecteursRepereCoplanaires);
            return;
        }
        p0 = p;
    }
    // Small components are cleared before the division, which brings the length back to 1, and
    // before the search for integers: (0.0002, 0.6, 0.8) must count as two coefficients, not
    // three.
    std::array<double, 3> e{n.x, n.y, n.z};
    for (double& x : e)
        if (std::fabs(x) < coefficientNegligeable) x = 0;
    const double longueur = normeVecteur(e[0], e[1], e[2]);
    for (double& x : e) x /= longueur;
    if (std::fabs(e[0] + e[1] + e[2]) != 1) coefficientsEntiers(e);
    // The first coefficient that is not 0 is made positive, so (-2, 3, 0) becomes (2, -3, 0).
    for (double x : e) {
        if (x == 0) continue;
        if (x < 0)
            for (double& y : e) y = -y;
        break;
    }
    fixeReels3(f, o, 4, {e[0], e[1], e[2]});
    // d is computed last, from the final coefficients, so that it has their scale and sign.
    fixeReel(f, o, 7, e[0] * p0.x + e[1] * p0.y + e[2] * p0.z);
}

std::string texteEquationPlan(const Figure& f, int o) {
    const int n = static_cast<int>(std::nearbyint(reelObjet(f, o, 3)));
    // The text is built from right to left, each term being put before what exists. Coefficients
    // printed as 2, -1 and 0 with d printed as 3 give "= 3", then "-Y = 3", then "2X -Y = 3".
    std::string texte = "= " + base::texteReelDecimales(reelObjet(f, o, 7), n);
    static constexpr const char* lettres[] = {"X ", "Y ", "Z "};
    for (int k = 2; k >= 0; --k) {
        std::string c = base::texteReelDecimales(reelObjet(f, o, 4 + k), n);
        // The tests bear on the printed text, so a coefficient that rounds to 0 at the chosen
        // decimals drops out of the equation.
        if (c == "0") continue;
        if (c == "1") c.clear();
        else if (c == "-1") c = "-";
        if (k > 0 && (c.empty() || c[0] != '-')) c.insert(0, "+");
        texte = c + lettres[k] + texte;
    }
    // A leading plus remains when the X term is absent.
    if (!texte.empty() && texte[0] == '+') texte.erase(0, 1);
    texte.insert(0, " ");
    if (texte.size() > longueurMaxEquation) texte.resize(longueurMaxEquation);
    return texte;
}

namespace constructions {

void courbeFormule(Figure& f, std::uint8_t o) {
    // A hidden curve keeps its points until it is drawn again.
    if (!objetDessine(descripteur(f, o).style)) return;
    double x = 0;
    // The value in x is not used; calculeCourbe reads the bounds and the count back from reals 3,
    // 4 and 1.
    if (!evalueExpressionDansReel(f, o, 1, 3, x) || !evalueExpressionDansReel(f, o, 2, 4, x) ||
        !evalueExpressionDansReel(f, o, 3, 1, x))
        return;
    calculeCourbe(f, o);
}

void affichageEquationPlan(Figure& f, std::uint8_t o) {
    double n = 0;
    if (!evalueExpressionDansReel(f, o, 1, 3, n)) return;
    // Written as a negation so that a value that is not a number also becomes 0. Rounding comes
    // after both limits: 7.2 gives 6, and 2.5 gives 2.
    if (!(n >= 0)) n = 0;
    if (n > decimalesMaxEquation) n = decimalesMaxEquation;
    fixeReel(f, o, 3, std::nearbyint(n));
    calculeEquationAffichee(f, o);
}

}  // namespace constructions

namespace {

constexpr TenregistrementCalcul tableCourbes[] = {
    {codeCourbeParametree, constructions::courbeFormule},
    {codeGrapheFormule, constructions::courbeFormule},
};

constexpr TenregistrementCalcul calculsEquations[] = {
    {codeAffichageEquationPlan, constructions::affichageEquationPlan},
};

}  // namespace

std::span<const TenregistrementCalcul> calculsCourbes() { return tableCourbes; }
std::span<const TenregistrementCalcul> calculsEquationsAffichees() { return calculsEquations; }

}  // namespace kr
