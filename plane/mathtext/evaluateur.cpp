// The evaluator. Values stay within +-1e37: every operation that could leave that range, divide
// by zero or leave a function's domain fails instead, so no arithmetic trap can occur.
#include "plane/mathtext/evaluateur.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "base/nombres.h"

namespace vr {

// Computes the value of an analysed expression by walking its tree, with comparisons giving 1 or
// 0. The first failure is stored in codeErreurEvaluation and the checked operations then return 0
// at once, so a result means something only while the code is 0. A prime is handled by building a
// derivative tree and evaluating it on the spot. evalueTexteExpression analyses a text, gives its
// symbols their values and calls evalueArbreAnalyse, which clears the code, refills the budget of
// derivative nodes and fills in pi.
std::int32_t codeErreurEvaluation = 0;
// Symbol code that a prime derives by; other symbols count as constants. It is not reset here, so
// it must be set before evaluating a tree with primes.
std::uint8_t variableDeDerivation = 0;
// Indexed by character minus 'A': 'A' is 0, 'a' is 32 and 'z' is 57, which makes 58 places.
std::array<double, 58> valeursDesLettres{};

namespace {

constexpr double MAXI = 1e37;
// At or below this a logarithm fails, and a base smaller than this in magnitude is treated as zero
// in powers.
constexpr double MINI = 1e-37;
constexpr double pi = std::numbers::pi;
// Nodes that the derivatives of one evaluation may create.
constexpr std::size_t limiteNoeudsDerives = 20000;
std::size_t noeudsDerivesRestants = limiteNoeudsDerives;

// Returns 0 so that an operation can fail in one return statement; the first code is kept.
double echec(std::int32_t code) {
    if (codeErreurEvaluation == 0) codeErreurEvaluation = code;
    return 0;
}

bool estEntier(double x) { return x == std::trunc(x); }

// The five codes that may form a chain.
bool enchaine(std::uint8_t c) {
    // codeDifferent is left out, so a "different" link never forms a chain with its neighbour.
    return c == '<' || c == '=' || c == '>' || c == codeSuperieurOuEgal || c == codeInferieurOuEgal;
}

bool compare(std::uint8_t c, double a, double r) {
    switch (c) {
    case '<': return a < r;
    case '>': return a > r;
    case codeSuperieurOuEgal: return a >= r;
    case codeInferieurOuEgal: return a <= r;
    // Equality allows a gap below 1e-10, so rounding in the operands does not make equal results
    // differ.
    case '=': return std::fabs(a - r) < 1e-10;
    case codeDifferent: return std::fabs(a - r) > 1e-10;
    default: return true;
    }
}

// Derivative trees: new nodes live in the workshop of the evaluation that needs them; the
// subtrees they share with the analysed tree stay the tree's.
class Atelier {
public:
    TnoeudAnalyse* noeud(GenreNoeud genre, std::uint8_t code, TnoeudAnalyse* f1 = nullptr,
                         TnoeudAnalyse* f2 = nullptr) {
        // The budget is shared by all the workshops of one evaluation, nested derivatives
        // included. When it runs out, the failure is recorded and a plain "0" node keeps the tree
        // well formed; number nodes are not counted.
        if (noeudsDerivesRestants == 0) {
            echec(echecDeriveeTropGrande);
            return nombre("0");
        }
        --noeudsDerivesRestants;
        return noeuds_.noeud(genre, code, f1, f2);
    }
    TnoeudAnalyse* nombre(std::string_view texte) { return noeuds_.noeudTexte(genreNombre, texte); }
    TnoeudAnalyse* binaire(std::uint8_t op, TnoeudAnalyse* u, TnoeudAnalyse* v) {
        return noeud(genreOperation, op, u, v);
    }
    TnoeudAnalyse* fonction(std::uint8_t f, TnoeudAnalyse* u) { return noeud(genreFonction1, f, u); }
    TnoeudAnalyse* unaire(std::uint8_t op, TnoeudAnalyse* u) { return noeud(genreUnaire, op, u); }
    TnoeudAnalyse* parentheses(TnoeudAnalyse* u) { return noeud(genreParentheses, 0, u); }
    TnoeudAnalyse* fois(TnoeudAnalyse* u, TnoeudAnalyse* v) { return binaire('*', u, v); }

    TnoeudAnalyse* deriveNoeud(const TnoeudAnalyse* n);

private:
    ReserveNoeuds noeuds_;
};

TnoeudAnalyse* Atelier::deriveNoeud(const TnoeudAnalyse* n) {
    // Stops the recursion from growing the tree further once something has failed.
    if (codeErreurEvaluation != 0) return nombre("0");
    // The cast lets the node itself be a child of the new tree, as in exp(u)' = u' * exp(u); it is
    // only read from there.
    auto* noeudMeme = const_cast<TnoeudAnalyse*>(n);
    TnoeudAnalyse* u = n->fils1;
    TnoeudAnalyse* v = n->fils2;
    switch (n->genre) {
    case genreSymbole:
        return nombre(n->code == variableDeDerivation ? "1" : "0");
    case genreOperation:
        switch (n->code) {
        case '+':
        case '-':
            return binaire(n->code, deriveNoeud(u), deriveNoeud(v));
        case '*':
            return binaire('+', fois(deriveNoeud(u), v), fois(u, deriveNoeud(v)));
        case '/':
            return binaire('/', parentheses(binaire('-', fois(deriveNoeud(u), v), fois(u, deriveNoeud(v)))),
                           parentheses(fois(v, v)));
        case '^':
            // A literal exponent uses the power rule, which also works for a negative base: x^3 at
            // x = -2 gives 3 * ((-2)^2 * 1) = 12. Other exponents are rewritten as exp(v ln u) and
            // derived in that form, which needs u > 0.
            if (v->genre == genreNombre) {
                const double moinsUn = base::valeurDeTexte(v->texte) - 1;
                TnoeudAnalyse* puissance = binaire('^', u, nombre(base::texteReel(moinsUn)));
                return fois(v, parentheses(fois(puissance, deriveNoeud(u))));
            }
            return deriveNoeud(fonction(fExp, fois(v, fonction(fLn, u))));
        default:
            return nombre("0");
        }
    case genreUnaire:
        return unaire(n->code, deriveNoeud(u));
    case genreParentheses:
        return parentheses(deriveNoeud(u));
    case genreFonction1: {
        auto unMoinsCarre = [&] { return binaire('-', nombre("1"), fois(u, u)); };
        switch (n->code) {
        case fArccos:
            return unaire('-', parentheses(binaire('/', deriveNoeud(u), fonction(fSqrt, unMoinsCarre()))));
        case fArcsin:
            return binaire('/', deriveNoeud(u), fonction(fSqrt, unMoinsCarre()));
        case fArctan:
            return binaire('/', deriveNoeud(u), parentheses(binaire('+', nombre("1"), fois(u, u))));
        case fAbs:
            // |u| / u is the sign of u; at u = 0 the division fails, as the derivative does not
            // exist there.
            return fois(deriveNoeud(u), parentheses(binaire('/', noeudMeme, u)));
        case fCos:
            return fois(deriveNoeud(u), parentheses(unaire('-', fonction(fSin, u))));
        case fSin:
            return fois(deriveNoeud(u), fonction(fCos, u));
        case fTan:
            return fois(deriveNoeud(u), parentheses(binaire('+', nombre("1"), binaire('^', noeudMeme, nombre("2")))));
        case fExp:
            return fois(deriveNoeud(u), noeudMeme);
        case fInt:
        case fMu:
            // The derivative is 0, but multiplying the node itself by 0 still evaluates it, so a
            // failure in its argument is not hidden.
            return fois(noeudMeme, nombre("0"));
        case fLn:
            // (u > 0) is 0 where u <= 0, so the division fails there as ln does.
            return binaire('/', deriveNoeud(u), parentheses(fois(parentheses(binaire('>', u, nombre("0"))), u)));
        case fSqrt:
            return binaire('/', deriveNoeud(u), parentheses(fois(nombre("2"), noeudMeme)));
        default:
            return nombre("0");  // functions without a rule evaluate to 0 anyway
        }
    }
    case genreFonction2:
        switch (n->code) {
        case fMin:
            // The comparisons are worth 1 or 0 and select one branch; on a tie u is taken.
            // min(x,2) at x = 1 gives 1 * 1 + 0 * 0 = 1.
            return binaire('+', fois(deriveNoeud(u), parentheses(binaire(codeInferieurOuEgal, u, v))),
                           fois(deriveNoeud(v), parentheses(binaire('<', v, u))));
        case fMax:
            return binaire('+', fois(deriveNoeud(u), parentheses(binaire(codeSuperieurOuEgal, u, v))),
                           fois(deriveNoeud(v), parentheses(binaire('>', v, u))));
        case fRoot:
            // u is the order and is treated as a constant: root(3,x) at x = 8 gives 1/3 * (1 * 2 /
            // 8) = 1/12.
            return fois(parentheses(binaire('/', nombre("1"), u)),
                        parentheses(binaire('/', parentheses(fois(deriveNoeud(v), noeudMeme)), v)));
        default:
            return nombre("0");
        }
    default:
        return nombre("0");
    }
}

double valeur(const TarbreAnalyse& arbre, const TnoeudAnalyse* n);

double valeurFonction(const TarbreAnalyse& arbre, const TnoeudAnalyse* n) {
    const double u = valeur(arbre, n->fils1);
    switch (n->code) {
    case fArccos: return arcCosinusControle(u);
    case fArcsin: return arcSinusControle(u);
    // The explicit test matters because a failed argument arrives as 0, which cos would turn into
    // 1.
    case fArctan: return codeErreurEvaluation ? 0 : std::atan(u);
    case fAbs: return std::fabs(u);
    case fCos: return codeErreurEvaluation ? 0 : std::cos(u);
    case fSin: return codeErreurEvaluation ? 0 : std::sin(u);
    case fTan: return tangenteControlee(u);
    case fExp: return exponentielleControlee(u);
    case fInt: return partieEntiereControlee(u);
    case fLn: return logarithmeControle(u);
    case fSqrt: return racineCarreeControlee(u);
    case fMu: return u;
    default: return 0;
    }
}

double valeur(const TarbreAnalyse& arbre, const TnoeudAnalyse* n) {
    if (!n) return echec(echecNoeudNonCalcule);
    switch (n->genre) {
    case genreOperation: {
        switch (n->code) {
        // The left operand is stored first because C++ does not fix the order in which arguments
        // are evaluated; this way the code kept is that of the leftmost failure.
        case '+': { const double u = valeur(arbre, n->fils1); return ajouteControle(u, valeur(arbre, n->fils2)); }
        case '-': { const double u = valeur(arbre, n->fils1); return soustraitControle(u, valeur(arbre, n->fils2)); }
        case '*': { const double u = valeur(arbre, n->fils1); return multiplieControle(u, valeur(arbre, n->fils2)); }
        case '/': { const double u = valeur(arbre, n->fils1); return diviseControle(u, valeur(arbre, n->fils2)); }
        case '^': { const double u = valeur(arbre, n->fils1); return puissanceControlee(u, valeur(arbre, n->fils2)); }
        default: return verifieComparaison(arbre, n) ? 1.0 : 0.0;
        }
    }
    case genreFonction1:
        return valeurFonction(arbre, n);
    case genreSymbole:
        return n->code < nombreSymboles ? arbre.valeursSymboles[n->code] : 0.0;
    case genreNombre:
        return base::valeurDeTexte(n->texte);
    case genreUnaire:
        switch (n->code) {
        case '+': return valeur(arbre, n->fils1);
        case '-': return -valeur(arbre, n->fils1);
        // The fraction is dropped before the factorial, so 3.7! is 3! = 6.
        case '!': return factorielleControlee(std::trunc(valeur(arbre, n->fils1)));
        case '\'': {
            // The workshop owns the new nodes and must live until the value is computed. A prime
            // inside a prime opens another workshop during that computation.
            Atelier atelier;
            return valeur(arbre, atelier.deriveNoeud(n->fils1));
        }
        default: return 0;
        }
    case genreParentheses: {
        const TnoeudAnalyse* u = n->fils1;
        if (u && u->genre == genreOperation && estComparaison(u->code)) return verifieComparaison(arbre, u) ? 1.0 : 0.0;
        return valeur(arbre, u);
    }
    case genreFonction2: {
        const double u = valeur(arbre, n->fils1);
        const double v = valeur(arbre, n->fils2);
        switch (n->code) {
        case fMin: return u < v ? u : v;
        case fMax: return u > v ? u : v;
        case fRoot: return racineNiemeControlee(u, v);
        default: return 0;
        }
    }
    default:
        return echec(echecNoeudNonCalcule);
    }
}

}  // namespace

double ajouteControle(double l, double r) {
    if (codeErreurEvaluation) return 0;
    // Compares r with the room left, so the test itself stays in range: 9e36 + 2e36 fails because
    // only 1e36 remains.
    if (l >= 0 ? r > MAXI - l : r < -MAXI - l) return echec(echecAddition);
    return l + r;
}

// Goes through the addition, so its failures carry the addition code.
double soustraitControle(double l, double r) { return ajouteControle(l, -r); }

double multiplieControle(double l, double r) {
    if (codeErreurEvaluation) return 0;
    // With a factor of magnitude 1 or less the product cannot exceed the other factor, so only two
    // larger ones are tested, by dividing so as not to form the oversized product.
    if (std::fabs(l) > 1 && std::fabs(r) > 1 && std::fabs(r) >= MAXI / std::fabs(l))
        return echec(echecMultiplication);
    return l * r;
}

double diviseControle(double l, double r) {
    if (codeErreurEvaluation) return 0;
    if (std::fabs(r) >= 1) return l / r;
    // Covers division by zero as well: with r = 0 the right side is 0, so 0/0 fails too.
    if (std::fabs(l) >= std::fabs(r) * MAXI) return echec(echecDivision);
    return l / r;
}

double racineCarreeControlee(double x) {
    if (codeErreurEvaluation) return 0;
    if (x < 0) return echec(echecRacine);
    return std::sqrt(x);
}

double logarithmeControle(double x) {
    if (codeErreurEvaluation) return 0;
    if (x <= MINI) return echec(echecLogarithme);
    return std::log(x);
}

double exponentielleControlee(double x) {
    if (codeErreurEvaluation) return 0;
    // The limit is about 85.2. Too large an exponent fails, whereas one below about -85.2 simply
    // gives 0.
    if (x >= std::log(MAXI)) return echec(echecExponentielle);
    if (x < std::log(MINI)) return 0;
    return std::exp(x);
}

namespace {

// Runs f; a failure inside it becomes the code of the operation itself.
template <class F>
double avecCode(std::int32_t code, F&& f) {
    // An error already present is left as it is; only a failure that arises inside f is renamed,
    // so a failed division in a tangent is reported as a tangent error.
    if (codeErreurEvaluation) return 0;
    const double r = f();
    if (codeErreurEvaluation) {
        codeErreurEvaluation = code;
        return 0;
    }
    return r;
}

}  // namespace

double tangenteControlee(double x) {
    return avecCode(echecTangente, [&] { return diviseControle(std::sin(x), std::cos(x)); });
}

double arcSinusControle(double x);

double arcCosinusControle(double x) {
    return avecCode(echecArcCosinus, [&]() -> double {
        // The two arc functions call each other, and the limit of 0.7 ends the exchange: up to
        // there arcsine computes directly, beyond it arccosine does. For x = 0.8, sqrt(1/0.64 - 1)
        // = 0.75 and atan gives 0.6435.
        if (std::fabs(x) < 0.7) return soustraitControle(pi / 2, arcSinusControle(x));
        if (x > 1) return echec(echecArcCosinus);
        if (x > 0) return std::atan(racineCarreeControlee(1 / x / x - 1));
        // Beyond the domain on the left, -x exceeds 1 and the inner call fails, so -1 gives pi
        // while -1.5 is an error.
        return soustraitControle(pi, arcCosinusControle(-x));
    });
}

double arcSinusControle(double x) {
    return avecCode(echecArcSinus, [&]() -> double {
        if (std::fabs(x) <= 0.7) return std::atan(x / std::sqrt(1 - x * x));
        return soustraitControle(pi / 2, arcCosinusControle(x));
    });
}

double partieEntiereControlee(double x) {
    if (codeErreurEvaluation) return 0;
    const double t = std::trunc(x);
    // Rounds down and not toward zero: -2.5 truncates to -2, then loses 1 and gives -3.
    if (x >= 0 || x == t) return t;
    return soustraitControle(t, 1);
}

double puissanceEntiereControlee(double x, double n) {
    if (codeErreurEvaluation) return 0;
    // n must be a whole number. 1 and -1 are settled first, as their powers need no multiplication
    // however large n is.
    if (n == 0 || x == 1) return 1;
    if (x == -1) return std::fmod(n, 2) == 0 ? 1 : -1;
    if (n < 0) return diviseControle(1, puissanceEntiereControlee(x, -n));
    return avecCode(echecPuissance, [&]() -> double {
        double p = 1;
        double k = 0;
        // At most 4096 factors are multiplied one by one, so a huge n cannot stall the loop; it
        // also ends when the product leaves the range or falls to 0.
        for (; k < n && k < 4096; ++k) {
            p = multiplieControle(p, x);
            if (codeErreurEvaluation || p == 0) return 0.0;
        }
        if (k == n) return p;
        // A long run of factors of magnitude close to 1: the rest in one step.
        const double m = std::fabs(p) * std::pow(std::fabs(x), n - k);
        // Written as a negation so that an infinite or NaN result fails as well. The sign was set
        // aside with fabs and comes back from the parity of n.
        if (!(m < MAXI)) return echec(echecMultiplication);
        return (x < 0 && std::fmod(n, 2) != 0) ? -m : m;
    });
}

double puissanceControlee(double b, double e) {
    return avecCode(echecPuissance, [&]() -> double {
        // Order matters: 0^0 is refused before the whole-exponent case, which would return 1.
        // Whole exponents accept negative bases, a zero base with a positive exponent avoids the
        // logarithm, and what remains goes through exp(e ln b), where a negative base fails.
        if (std::fabs(b) < MINI && std::fabs(e) < MINI) return echec(echecPuissance);
        if (estEntier(e)) return puissanceEntiereControlee(b, e);
        if (e > 0 && std::fabs(b) < MINI) return 0;
        return exponentielleControlee(multiplieControle(e, logarithmeControle(b)));
    });
}

double racineNiemeControlee(double n, double x) {
    if (codeErreurEvaluation) return 0;
    if (!estEntier(n) || n <= 0) return 0;
    if (x >= 0) return puissanceControlee(x, 1 / n);
    // An odd root of a negative number is taken on its magnitude, since a fractional power would
    // need its logarithm: root(3,-8) is -2. An even one fails below.
    if (std::fmod(n, 2) != 0) return -puissanceControlee(-x, 1 / n);
    return echec(echecRacineNieme);
}

double factorielleControlee(double n) {
    if (codeErreurEvaluation) return 0;
    if (n < 0) return echec(echecFactorielleNegative);
    double r = 1;
    // Ends at the first overflow, so a large n costs few turns: 33! is about 8.7e36 and fits, 34!
    // fails.
    for (double k = 2; k <= n && !codeErreurEvaluation; ++k) r = multiplieControle(k, r);
    return codeErreurEvaluation ? 0 : r;
}

bool verifieComparaison(const TarbreAnalyse& arbre, const TnoeudAnalyse* n) {
    const std::uint8_t c = n->code;
    const TnoeudAnalyse* a = n->fils1;
    const TnoeudAnalyse* r = n->fils2;
    if (enchaine(c) && a && a->genre == genreOperation && enchaine(a->code)) {
        // a<b<=c: each link holds, the middle operand shared.
        const bool gauche = verifieComparaison(arbre, a);
        // The tree of a<b<c is (a<b)<c, so the middle operand is the right child of the left link.
        // 3>2>1 tests 3>2, then 2>1; without this the 1 from 3>2 would be compared with 1. The
        // last operand is not evaluated when the left link is false.
        const double b = valeur(arbre, a->fils2);
        return gauche && compare(c, b, valeur(arbre, r));
    }
    if (!estComparaison(c)) return true;
    const double va = valeur(arbre, a);
    return compare(c, va, valeur(arbre, r));
}

// Neither clears the error code nor refills the node budget, so the caller must start from a clear
// code.
double valeurNoeud(const TarbreAnalyse& arbre, const TnoeudAnalyse* noeud) { return valeur(arbre, noeud); }

int cherchePlaceSymbole(const TarbreAnalyse& arbre, std::string_view nom) {
    nom = nom.substr(0, 10);
    for (int i = 0; i < nombreSymboles; ++i)
        if (arbre.nomsSymboles[i] == nom) return i;
    return -1;
}

void evalueArbreAnalyse(TarbreAnalyse& arbre, double& resultat, bool& evalue) {
    codeErreurEvaluation = 0;
    noeudsDerivesRestants = limiteNoeudsDerives;
    // Pi is found by name and written into the tree's own table on each evaluation, so the caller
    // need not supply it.
    const int placePi = cherchePlaceSymbole(arbre, "~p");
    if (placePi >= 0) arbre.valeursSymboles[placePi] = pi;
    const TnoeudAnalyse* racine = arbre.racine;
    if (racine && racine->genre == genreOperation && estComparaison(racine->code))
        resultat = verifieComparaison(arbre, racine) ? 1.0 : 0.0;
    else
        resultat = valeur(arbre, racine);
    evalue = codeErreurEvaluation == 0;
}

void evalueTexteExpression(std::string_view texte, double& resultat, bool& analyse, bool& evalue) {
    auto arbre = std::make_unique<TarbreAnalyse>();
    analyseTexte(*arbre, texte);
    analyse = arbre->codeErreur == 0;
    // resultat is left untouched when the analysis fails or a symbol has no value, so the caller
    // must test both flags before using it.
    evalue = false;
    if (analyse) {
        bool sansValeur = false;
        // Slot 0 too: a longer name can stand before pi.
        for (int i = 0; i < nombreSymboles && !arbre->nomsSymboles[i].empty(); ++i) {
            const std::string& nom = arbre->nomsSymboles[i];
            if (nom == "~p") continue;  // pi gets its value with the tree
            // Unsigned, so that characters above 127 fall beyond 'z' and are refused instead of
            // giving a negative index.
            const auto c = static_cast<std::uint8_t>(nom[0]);
            if (c < 'A' || c > 'z') {
                sansValeur = true;
                break;
            }
            arbre->valeursSymboles[i] = valeursDesLettres[c - 'A'];
        }
        if (sansValeur) {
            codeErreurEvaluation = echecSymboleSansValeur;
        } else {
            evalueArbreAnalyse(*arbre, resultat, evalue);
        }
    }
}

}  // namespace vr
