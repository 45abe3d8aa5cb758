/*
 * Does the arithmetic under plane constructions: bounded powers and counting functions, clamped
 * rounding, lines, circles and axis graduations. A line given by a point and a direction is first
 * turned into a x + b y + c = 0, and the other line functions work on those coefficients without
 * normalising them, so distances are true lengths only for unit directions. An intersection that
 * fails raises its flag and leaves the output coordinates untouched.
 */
#include "base/noyau.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/nombres.h"
#include "base/retenues.h"

namespace base {

namespace {

// Intermediate results are formed in extended precision and rounded when stored.
using Etendu = long double;

const Etendu pi = 3.141592653589793238462643383279502884L;

// Multiplies repeatedly for n below 30 and goes through the logarithm from there on. A negative n
// inverts the positive power: 2 to the -3 is 1/8. The 64-bit n lets even the smallest 32-bit
// exponent be negated.
double puissance(double x, std::int64_t n, bool& echec) {
    echec = false;
    if (n == 0) {
        echec = x == 0;
        return 1;
    }
    if (n < 0) {
        const double r = puissance(x, -n, echec);
        if (echec) return 0;
        // The inverse would pass 1e10, the ceiling of the multiplication loop: 0.01 to the -6
        // finds 1e-12 here and fails.
        if (std::fabs(r) < 1e-10) {
            echec = true;
            return 0;
        }
        return static_cast<double>(1 / static_cast<Etendu>(r));
    }
    const bool negatif = x < 0 && n % 2 == 1;
    const double ax = std::fabs(x);
    if (ax > 1000000) {
        echec = true;
        return 0;
    }
    double r = 1;
    if (n < 30) {
        for (std::int64_t i = 0; i < n; ++i) {
            r = r * ax;
            if (r > 1e10) {
                echec = true;
                return 0;
            }
        }
    } else if (ax < 1e-6) {
        r = 0;
    } else {
        const double l = static_cast<double>(static_cast<Etendu>(n) * std::log(static_cast<Etendu>(ax)));
        // Below e^-20, about 2e-9, the result becomes 0; above e^20, about 4.9e8, it fails, as 2
        // to the 30 does with l near 20.8.
        if (l < -20) {
            r = 0;
        } else if (l > 20) {
            echec = true;
            return 0;
        } else {
            r = static_cast<double>(std::exp(static_cast<Etendu>(l)));
            const double entier = std::nearbyint(r);
            if (r < 65000 && std::fabs(r - entier) <= 1e-9) r = entier;
        }
    }
    return negatif ? -r : r;
}

// N and P within 1e-6 of the integers nearest to n and p.
bool entiersProches(double n, double p, double& grandN, double& petitP) {
    grandN = std::nearbyint(n);
    petitP = std::nearbyint(p);
    return std::fabs(n - grandN) <= 1e-6 && std::fabs(p - petitP) <= 1e-6;
}

}  // namespace

double arcCosinus(double x) {
    if (x < 0) return static_cast<double>(pi - static_cast<Etendu>(arcCosinus(-x)));
    if (1 - x < 1e-10) return 0;
    const Etendu e = x;
    if (x < 0.7) return static_cast<double>(pi / 2 - std::atan(e / std::sqrt(1 - e * e)));
    return static_cast<double>(std::atan(std::sqrt(1 / e / e - 1)));
}

// The cosine alone gives 0 to 180; the sign of the sine picks the half turn: c = 0.5 with s
// negative gives 360 - 60 = 300.
double angleDegres(double c, double s) {
    const double a = static_cast<double>(180 / pi * arcCosinus(c));
    return s < 0 ? 360 - a : a;
}

double puissanceEntiere(double x, std::int32_t n, bool& echec) { return puissance(x, n, echec); }

double factorielle(double x, bool& echec) {
    echec = true;
    if (!(std::fabs(x) <= 34)) return 0;
    const double k = std::nearbyint(x);
    if (k < 0 || k > 33 || std::fabs(x - k) > 1e-6) return 0;
    echec = false;
    const int ki = static_cast<int>(k);
    std::int64_t exact = 1;
    for (int i = 2; i <= ki && i <= 12; ++i) exact *= i;
    double r = static_cast<double>(exact);
    for (int i = 13; i <= ki; ++i) r = r * i;
    return r;
}

double arrangements(double n, double p, bool& echec) {
    echec = true;
    if (!(std::fabs(n) <= 30000 && std::fabs(p) <= 30000)) return 0;
    double grandN, petitP;
    if (!entiersProches(n, p, grandN, petitP) || petitP < 0 || petitP > grandN) return 0;
    double r = 1;
    for (double f = grandN; f > grandN - petitP; f -= 1) {
        // Tested before multiplying, so that the product never reaches infinity.
        if (r > 7e307 / f) return 0;
        r = r * f;
    }
    echec = false;
    return r;
}

double combinaisons(double n, double p, bool& echec) {
    echec = true;
    if (!(std::fabs(n) <= 129 && std::fabs(p) <= 129)) return 0;
    double grandN, petitP;
    if (!entiersProches(n, p, grandN, petitP) || petitP < 0 || petitP > grandN || grandN > 128)
        return 0;
    echec = false;
    // C(n, p) equals C(n, n - p), so the shorter product is taken: for 5 and 3, petitP becomes 2
    // and the loop gives 5 / 2 * 4 = 10.
    if (grandN - petitP < petitP) petitP = grandN - petitP;
    if (petitP == 0) return 1;
    double r = grandN;
    for (int i = 2; i <= static_cast<int>(petitP); ++i) {
        grandN = grandN - 1;
        r = static_cast<double>(static_cast<Etendu>(r) / i * grandN);
    }
    return r;
}

double maxReel(double x, double y) { return x > y ? x : y; }
double minReel(double x, double y) { return x < y ? x : y; }

std::int32_t arrondiCoordonnee(double x) {
    if (x > 1048320) return 1048320;
    if (x < -1048320) return -1048320;
    // Infinities were clamped above, but NaN passes both comparisons, and its conversion to an
    // integer would be undefined.
    if (std::isnan(x)) return 0;
    return static_cast<std::int32_t>(std::nearbyint(x));
}

bool rameneEntreZeroEtUn(double& t) {
    constexpr double tolerance = 0.000001;
    // True means refused: t is NaN or too far outside, and stays as it was. 1.0000005 is accepted
    // and becomes 1.
    if (!(t >= -tolerance && t <= 1 + tolerance)) return true;
    if (t < 0) t = 0;
    else if (t > 1) t = 1;
    return false;
}

std::int32_t arrondiEntier(double x) {
    if (x > 2000000000) return 2000000000;
    if (x < -2000000000) return -2000000000;
    if (std::isnan(x)) return 0;
    return static_cast<std::int32_t>(std::nearbyint(x));
}

double distanceEntiere(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (std::llabs(x1) > 10000 || std::llabs(x2) > 10000) return 10000;
    const Etendu dx = static_cast<Etendu>(x2) - x1;
    const Etendu dy = static_cast<Etendu>(y2) - y1;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

// Finds p/q = u/v by dividing the larger magnitude by the smaller; the second case swaps p and q
// to invert the result. For u = 2 and v = 3, the quotient 1.5 gives q = 3 and p = 2. Beyond a
// ratio of 20 nothing is found.
void rapportRationnel(double u, double v, bool& trouve, int& p, int& q) {
    trouve = false;
    if (std::fabs(u) > std::fabs(v)) {
        if (v == 0) return;
        fractionSimple(u / v, trouve, p, q);
    } else {
        if (u == 0) return;
        fractionSimple(v / u, trouve, q, p);
    }
}

void directionRationnelle(double& a, double& b, bool& aNul, bool& bNul, bool& trouve, int& p,
                          int& q) {
    trouve = false;
    aNul = std::fabs(a) < 0.0005;
    bNul = std::fabs(b) < 0.0005;
    if (aNul) a = 0;
    if (bNul) b = 0;
    // Flipping both signs keeps the line but reverses its sense; the caller's a and b change even
    // when no ratio is found.
    if (a < 0 && b < 0) {
        a = -a;
        b = -b;
    }
    if (aNul) {
        p = 0;
        q = 1;
        trouve = true;
    } else if (bNul) {
        p = 1;
        q = 0;
        trouve = true;
    } else {
        rapportRationnel(a, b, trouve, p, q);
    }
}

double normeVecteurPlan(double a, double b) {
    // Remembered: a drag takes the norm of the same direction for every object built on one
    // line, and the extended square root is slow.
    thread_local ResultatsRetenus<2, double> retenues;
    return retenues.retrouve({a, b}, [a, b] {
        const Etendu ea = a, eb = b;
        return static_cast<double>(std::sqrt(ea * ea + eb * eb));
    });
}

void normaliseVecteurPlan(double& a, double& b) {
    const double n = normeVecteurPlan(a, b);
    if (n == 0) return;  // a null vector has no direction: left as it is
    a = a / n;
    b = b / n;
}

bool normaliseVecteurPlanControle(double& a, double& b) {
    const double n = normeVecteurPlan(a, b);
    // The negation refuses NaN along with lengths under 1e-10; a and b are then left unchanged.
    if (!(n >= 1e-10)) return false;
    a = a / n;
    b = b / n;
    return true;
}

// The determinant is not divided by the lengths, so the tolerance measures an angle only for unit
// vectors.
bool vecteursPlansColineaires(double a, double b, double c, double d) {
    return std::fabs(static_cast<Etendu>(a) * d - static_cast<Etendu>(b) * c) < 0.0001L;
}

// Cramer's rule for a1 x + b1 y = c1 and a2 x + b2 y = c2, with the arguments given column by
// column. For x + y = 3 and x - y = 1, det is -2, x is 2 and y is 1.
void resoutSysteme2(double a1, double a2, double b1, double b2, double c1, double c2, double& x,
                    double& y, bool& soluble) {
    const double det = static_cast<double>(static_cast<Etendu>(a1) * b2 - static_cast<Etendu>(b1) * a2);
    soluble = std::fabs(det) > 1e-10;
    if (!soluble) return;
    x = static_cast<double>((static_cast<Etendu>(c1) * b2 - static_cast<Etendu>(b1) * c2) / det);
    y = static_cast<double>((static_cast<Etendu>(a1) * c2 - static_cast<Etendu>(c1) * a2) / det);
}

// Here c stands on the left side, a x + b y + c = 0, hence signs opposite to resoutSysteme2.
void intersectionDroitesEquations(double a1, double b1, double c1, double a2, double b2,
                                  double c2, double& x, double& y, bool& paralleles) {
    const double d = static_cast<double>(static_cast<Etendu>(a1) * b2 - static_cast<Etendu>(a2) * b1);
    paralleles = std::fabs(d) < 1e-6;
    if (paralleles) return;
    x = static_cast<double>((static_cast<Etendu>(b1) * c2 - static_cast<Etendu>(b2) * c1) / d);
    y = static_cast<double>((static_cast<Etendu>(a2) * c1 - static_cast<Etendu>(a1) * c2) / d);
}

// The normal (a, b) is the direction turned a quarter turn, with the same length. Through (1, 2)
// along (1, 0) the coefficients are 0, -1 and 2, that is y = 2.
void equationDroitePointDirection(double x0, double y0, double ux, double uy, double& a,
                                  double& b, double& c) {
    a = uy;
    b = -ux;
    c = static_cast<double>(-(static_cast<Etendu>(a) * x0 + static_cast<Etendu>(b) * y0));
}

void intersectionDroitesPointDirection(double x1, double y1, double dx1, double dy1, double x2,
                                       double y2, double dx2, double dy2, double& x, double& y,
                                       bool& paralleles) {
    double a1, b1, c1, a2, b2, c2;
    equationDroitePointDirection(x1, y1, dx1, dy1, a1, b1, c1);
    equationDroitePointDirection(x2, y2, dx2, dy2, a2, b2, c2);
    intersectionDroitesEquations(a1, b1, c1, a2, b2, c2, x, y, paralleles);
}

double distancePointDroitePlan(double px, double py, double x0, double y0, double ux, double uy) {
    double a, b, c;
    equationDroitePointDirection(x0, y0, ux, uy, a, b, c);
    return static_cast<double>(
        std::fabs(static_cast<Etendu>(a) * px + static_cast<Etendu>(b) * py + c));
}

// With a unit normal, t is the signed distance to the line, and going back twice that far crosses
// it. For coefficients 0, 1, 0 the point (3, 5) has t = 5 and goes to (3, -5).
void symetriquePointDroiteEquation(double a, double b, double c, double px, double py, double& x,
                                   double& y) {
    const double t =
        static_cast<double>(static_cast<Etendu>(a) * px + static_cast<Etendu>(b) * py + c);
    x = static_cast<double>(px - 2 * static_cast<Etendu>(a) * t);
    y = static_cast<double>(py - 2 * static_cast<Etendu>(b) * t);
}

void projeteSurDroiteEquation(double a, double b, double c, double px, double py, double& x,
                              double& y) {
    const double t =
        static_cast<double>(static_cast<Etendu>(a) * px + static_cast<Etendu>(b) * py + c);
    x = static_cast<double>(px - static_cast<Etendu>(a) * t);
    y = static_cast<double>(py - static_cast<Etendu>(b) * t);
}

void symetriquePointDroite(double x0, double y0, double ux, double uy, double px, double py,
                           double& x, double& y) {
    double a, b, c;
    equationDroitePointDirection(x0, y0, ux, uy, a, b, c);
    symetriquePointDroiteEquation(a, b, c, px, py, x, y);
}

void projeteSurDroite(double x0, double y0, double ux, double uy, double px, double py,
                      double& x, double& y) {
    double a, b, c;
    equationDroitePointDirection(x0, y0, ux, uy, a, b, c);
    projeteSurDroiteEquation(a, b, c, px, py, x, y);
}

// The line passes at distance t from the centre, and s is half the chord. As (-b, a) is the line's
// direction, signe 1 picks the point further along it. For radius 5 at the origin and the line
// through (0, 3) along (1, 0), t = 3 and s = 4 give (4, 3), or (-4, 3) for -1.
void intersectionDroiteCercleEquation(int signe, double a, double b, double c, double xc,
                                      double yc, double r, double& x, double& y, bool& echec) {
    const double t =
        static_cast<double>(static_cast<Etendu>(a) * xc + static_cast<Etendu>(b) * yc + c);
    double d = static_cast<double>(static_cast<Etendu>(r) * r - static_cast<Etendu>(t) * t);
    echec = d < 0;
    // A line that misses by this little counts as tangent, and both signs then give the same
    // point.
    if (echec && d > -1e-6) {
        d = 0;
        echec = false;
    }
    if (echec) return;
    const double s = signe * std::sqrt(d);
    x = static_cast<double>(xc - static_cast<Etendu>(a) * t - static_cast<Etendu>(b) * s);
    y = static_cast<double>(yc - static_cast<Etendu>(b) * t + static_cast<Etendu>(a) * s);
}

void intersectionDroiteCercle(int signe, double x0, double y0, double ux, double uy, double xc,
                              double yc, double r, double& x, double& y, bool& echec) {
    double a, b, c;
    equationDroitePointDirection(x0, y0, ux, uy, a, b, c);
    intersectionDroiteCercleEquation(signe, a, b, c, xc, yc, r, x, y, echec);
}

// The tolerance is relative to r: 0.0001 for a radius of 100.
bool pointSurCercle(double dx, double dy, double r) {
    return std::fabs(normeVecteurPlan(dx, dy) / r - 1) < 1e-6;
}

// Picks round values inside the interval, trimmed by 5% at each end. For 0 to 100, 5 to 95 is
// scaled to 0.5 to 9.5 with e = 1, then rounded inwards to 1 to 9; only step 1 yields five values
// or more, and its nine are written as 10 to 90.
void calculeGraduations(double min, double max, std::uint8_t& n, Graduations& valeurs) {
    n = 0;
    double d = max - min;
    if (!(min > -1e8 && max < 1e9) || !(d > 0)) return;
    min = min + 0.05 * d;
    max = max - 0.05 * d;
    d = 0.95 * d;
    int e = 0;
    while (d >= 50) {
        ++e;
        d = d / 10;
        min = min / 10;
        max = max / 10;
    }
    while (d < 5) {
        --e;
        d = d * 10;
        min = min * 10;
        max = max * 10;
    }
    min = std::ceil(min);
    max = std::floor(max);
    // Enlarging a narrow interval far from 0 can leave the range: 1000 with a width of 1e-6
    // becomes 1e10, and n stays 0.
    if (!(min > -1e8 && max < 1e9)) return;
    // 20 is a multiple of each step tried, so taking base off moves no graduation: 47 becomes 40 +
    // 7.
    const double base = 20 * std::floor(min / 20);
    const double a = min - base;
    const double b = max - base;
    for (const double pas : {10.0, 5.0, 4.0, 2.0, 1.0}) {
        const double premier = std::ceil(a / pas) * pas;
        const double dernier = std::floor(b / pas) * pas;
        const double compte = premier < dernier ? (dernier - premier) / pas + 1 : 0;
        // Steps run from coarse to fine, so the widest one with five values wins; if none has
        // them, n stays 0.
        if (compte < 5) continue;
        if (compte > static_cast<double>(valeurs.size())) return;  // cannot happen; never overrun
        n = static_cast<std::uint8_t>(compte);
        for (int i = 1; i <= n; ++i) {
            double v = premier + (i - 1) * pas + base;
            for (int k = 0; k < e; ++k) v = v * 10;
            for (int k = 0; k < -e; ++k) v = v / 10;
            valeurs[static_cast<std::size_t>(i - 1)] = v;
        }
        return;
    }
}

}  // namespace base
