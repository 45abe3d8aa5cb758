/*
 * Computes the size and place of every part of a mathematical expression, and from that the pixel
 * extent of texts that mix plain words with expressions between backslashes. A parsed tree goes
 * through fixed passes: factors are marked, parentheses decided, boxes measured from the leaves
 * up, then rows and columns handed from the root down. Tree values are in character cells and
 * become pixels only through a Grille, at the end of mesureExpression. The text measures cut their
 * input into lines, measure each one and stack the results; the exported functions wrap them for
 * callers with raw pointers.
 */
#include "plane/mathtext/miseenpage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "base/erreurs.h"
#include "plane/mathtext/ensembles.h"
#include "plane/mathtext/lignesmath.h"
#include "plane/mathtext/polices.h"

namespace vr {

namespace {

using u8 = std::uint8_t;
constexpr u8 codeFois = 215;  // the product shown with a sign

bool estOperation(const TnoeudAnalyse* n, u8 a, u8 b) {
    return n && n->genre == genreOperation && (n->code == a || n->code == b);
}
// Both product codes are accepted because decideParentheses replaces one by the other in the tree.
bool estProduit(const TnoeudAnalyse* n) { return estOperation(n, '*', codeFois); }
bool estSomme(const TnoeudAnalyse* n) { return estOperation(n, '+', '-'); }
bool estPuissanceOuIndice(const TnoeudAnalyse* n) { return estOperation(n, '^', '_'); }
bool estDeGenre(const TnoeudAnalyse* n, GenreNoeud g) { return n && n->genre == g; }
void marque(TnoeudAnalyse* n, bool oui) {
    if (n) n->avecParentheses = oui;
}

// Gap between the two operands of an infix operator, in cells.
double ecartOperateur(u8 code) {
    if (code == '*') return 0.1;
    if (code == '+' || code == '-' || code == codeProduitScalaire || code == codeFois) return 1.2;
    if (estComparaison(code)) return 1.4;
    if (code == codeEt || code == codeOu) return 2.4;
    // Fractions, powers and indices don't depend on this zero: both users of the gap treat them
    // apart.
    return 0;
}

// Width, top and bottom in cells, measured from the node's own line. Rows grow downwards and a
// plain character spans 0 to 1, so a negative top rises above the line.
struct Boite {
    double w = 0, t = 0, b = 0;
};
// A missing child counts as an empty box, which lets the formulas below do without null tests.
Boite boite(const TnoeudAnalyse* n) { return n ? Boite{n->largeur, n->dessus, n->dessous} : Boite{}; }

bool estGuillemet(char c) { return c == '\'' || c == '"'; }

// A name of one character, or of one character and a prime.
bool nomSimple(std::string_view s) { return s.size() == 1 || (s.size() == 2 && estGuillemet(s[1])); }

Boite boiteSymbole(const TarbreAnalyse& a, const TnoeudAnalyse& n) {
    if (n.code == codeArgumentVide) return {};
    const std::string nom = nomSymbole(a, n.code);
    Boite r{0, 0, 1};
    std::string majuscules = nom;
    for (char& c : majuscules)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The name is compared without regard to case and takes one column, although it has two
    // letters.
    if (majuscules == "PI") {
        r.w = 1;
    } else if (!nom.empty() && static_cast<u8>(nom[0]) == codeOuvreNom) {
        // The first and last characters delimit the name and are not counted; the width is what
        // longueurVisible finds between them.
        r.w = longueurVisible(nom.size() >= 2 ? std::string_view(nom).substr(1, nom.size() - 2) : std::string_view());
    } else if (nom.size() == 1 || (nom.size() == 2 && nom[0] == '~')) {
        r.w = 1;
    } else if (nom.size() >= 2 && estGuillemet(nom[1])) {
        if (nom.size() == 2) {
            r.w = 2;
        } else {
            // One column less than the characters, and half a row more below the line: a quote in
            // second place followed by two digits, as in A'12, gives width 3 and bottom 1.5.
            r.w = static_cast<double>(nom.size()) - 1;
            r.b = 1.5;
        }
    } else {
        // Tildes take no column: "~ab" is 2 wide.
        r.w = static_cast<double>(nom.size() - std::count(nom.begin(), nom.end(), '~'));
        r.b = 1.5;
    }
    return r;
}

Boite boiteDistance(std::string_view t) {
    const double n = static_cast<double>(t.size());
    // The comma takes no column. "A,B" gives width 2 and bottom 1; "A1,B" gives width 3 and, since
    // A1 is not a simple name, bottom 1.5.
    Boite r{n - 1, 0, 1};
    if (t.size() == 3 && t[1] == ',') return r;
    const std::size_t virgule = t.find(',');
    const std::string_view avant = virgule == std::string_view::npos ? std::string_view() : t.substr(0, virgule);
    const std::string_view apres = virgule == std::string_view::npos ? t : t.substr(virgule + 1);
    if (!nomSimple(avant) || !nomSimple(apres)) r.b = 1.5;
    return r;
}

Boite boiteVecteurNomme(std::string_view t) {
    const double n = static_cast<double>(t.size());
    // The top starts 0.2 above the line. As with distances a comma takes no column, so "AB" and
    // "A,B" are both 2 wide, but the second ends at 1 instead of 1.5.
    Boite r{t.find(',') != std::string_view::npos ? n - 1 : n, -0.2, 1.5};
    if (t.size() == 1 || (t.size() == 3 && t[1] == ',')) r.b = 1;
    return r;
}

void mesureFonction1(const TarbreAnalyse& a, TnoeudAnalyse& n, Boite& r) {
    const Boite A = boite(n.fils1);
    // Top and bottom are set before the name is measured, because the width of a radical depends
    // on the height of its argument.
    r.t = A.t;
    r.b = A.b;
    const BoiteNom nom = boiteNomFonction(a, n, r.b - r.t);
    r.w = nom.largeur + A.w + 0.1;
    switch (n.code) {
    case fAbs:
        r.t = A.t - 0.125;
        r.b = A.b + 0.125;
        break;
    case fSqrt:
        r.t = A.t - 0.25;
        r.b = A.b;
        break;
    case fBar:
    case fFleche:
        // Marks set over the argument take no column, so the width computed above is replaced by
        // that of the argument alone.
        r = {A.w, A.t - 0.125, A.b};
        break;
    case fHat:
    case fArcor:
    case fArc:
        r = {A.w, A.t - 1, A.b};
        break;
    default:
        r.t = A.t;
        // A name with a lowered part can reach below its argument: f12 ends at 1.5 even when the
        // argument ends at 1.
        r.b = std::max(A.b, nom.dessous);
        break;
    }
}

void mesureFonction2(const TarbreAnalyse& a, TnoeudAnalyse& n, Boite& r) {
    const Boite A = boite(n.fils1), B = boite(n.fils2);
    switch (n.code) {
    case fAnp:
    case fCnp:
        // The second argument stands above the first. With both one row high the box runs from
        // -0.5 to 1.5.
        r = {std::max(A.w, B.w) + 1, B.t - B.b + 0.5, A.b - A.t + 0.5};
        break;
    case fAngle:
        r = {A.w + B.w + 1, std::min(A.t, B.t) - 1.2, std::max(A.b, B.b)};
        break;
    case fRoot:
        r = {A.w + B.w + 1.5, B.t + A.t - A.b + 0.5, B.b};
        break;
    default: {
        const BoiteNom nom = boiteNomFonction(a, n, 0);
        // The 3 extra columns are the opening parenthesis, the separator and the closing one; the
        // version with three arguments has one separator more, hence 4. placeHorizontalement
        // relies on the same columns.
        r = {nom.largeur + 3 + A.w + B.w, std::min({0.0, A.t, B.t}), std::max({nom.dessous, A.b, B.b})};
        break;
    }
    }
}

void mesureFonction3(const TarbreAnalyse& a, TnoeudAnalyse& n, Boite& r) {
    const Boite A = boite(n.fils1), B = boite(n.fils2), C = boite(n.fils3);
    switch (n.code) {
    case fSigma:
    case fProd:
        // The second argument sits above the sign and the first below it. With three arguments one
        // row high the box runs from -1.25 to 2.25.
        r.t = B.t - B.b + C.t - 0.25;
        r.b = A.b - A.t + C.b + 0.25;
        r.w = std::max({B.w, A.w, demiLargeurSigne(n) + 2 + C.w});
        break;
    case fLim:
        r = {A.w + B.w + 2 + C.w, C.t, std::max(C.b, std::max(A.b - A.t, B.b - B.t) + 1)};
        break;
    default: {
        const BoiteNom nom = boiteNomFonction(a, n, 0);
        r = {nom.largeur + 4 + A.w + B.w + C.w, std::min({0.0, A.t, B.t, C.t}),
             std::max({nom.dessous, A.b, B.b, C.b})};
        break;
    }
    }
}

Boite mesureIntegrale(const TnoeudAnalyse& n) {
    const Boite A = boite(n.fils1), B = boite(n.fils2), C = boite(n.fils3), D = boite(n.fils4);
    // All widths are zero when the four arguments are omitted; the box then holds the bare sign.
    if (A.w + B.w + C.w + D.w == 0) return {1, -1, 1.5};
    // Each width is a column offset from placeHorizontalement plus what stands there: the first
    // bound starts at 1, the second at 1.5, and the last argument one column after the third,
    // which makes 2.5 in all.
    return {std::max({A.w + 1, B.w + 1.5, C.w + 2.5 + D.w}), std::min(C.t, D.t) + B.t - B.b - 0.5,
            std::max(C.b, D.b) + A.b - A.t + 0.5};
}

Boite mesureOperation(const TnoeudAnalyse& n) {
    const Boite A = boite(n.fils1), B = boite(n.fils2);
    switch (n.code) {
    // For 1/2 this gives width 2, top -0.6 and bottom 1.65: the two numbers keep a quarter of a
    // row between them for the bar.
    case '/': return {std::max(A.w, B.w) + 1, A.t - A.b + 0.4, B.b - B.t + 0.65};
    // The exponent overlaps the base by half a row, so x^2 runs from -0.5 to 1. The index mirrors
    // it downwards: x_2 runs from 0 to 1.5.
    case '^': return {A.w + B.w, A.t + B.t - B.b + 0.5, A.b};
    case '_': return {A.w + B.w, A.t, A.b - B.t + B.b - 0.5};
    default: return {A.w + B.w + ecartOperateur(n.code), std::min(A.t, B.t), std::max(A.b, B.b)};
    }
}

std::int32_t pixels(double v) {
    const double r = std::nearbyint(v);
    // Written as a negation so that NaN, which fails both comparisons, throws as well instead of
    // reaching the cast.
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw base::ErreurIntervalle("extent beyond 32 bits");
    return static_cast<std::int32_t>(r);
}

std::int32_t somme(std::int64_t a, std::int64_t b) {
    // Added in 64 bits and checked before narrowing, since overflow in 32 bits would be undefined.
    const std::int64_t s = a + b;
    if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
        throw base::ErreurDebordement("extent beyond 32 bits");
    return static_cast<std::int32_t>(s);
}

// What the expression parts of a line said about their correctness.
struct Validite {
    bool partiesVues = false;  // the text had expression parts
    bool toutesCorrectes = true;

    // A text with expressions replaces the caller's flag by the verdict. Without any, the flag can
    // only be lowered, by a wrong set notation; plain words leave it as it came.
    void applique(bool& drapeau) const {
        if (partiesVues) drapeau = toutesCorrectes;
        else if (!toutesCorrectes) drapeau = false;
    }
};

Encombrement mesureLigneValidite(std::string_view ligneEntree, Validite& validite, const Grille& g) {
    // Even a line of plain words is one full row high; expressions can extend this box but not
    // shrink it.
    Encombrement r{0, pixels(g.haut), 0};
    const std::string_view ligne = ligneEntree.substr(0, capaciteTexte);
    if (ligne.empty() || ligne == "\r") {
        // An empty line keeps its height and gets a width of one pixel rather than zero.
        r.largeur = 1;
        return r;
    }
    // Set notations are rewritten for display as the drawing does.
    bool ensemblesValides = true;
    std::string reste = remplaceEnsemblesDansTexteMath(ligne, ensemblesValides);
    if (!ensemblesValides) validite.toutesCorrectes = false;
    // Each plain piece is rounded to pixels by itself before it is added, so the total may differ
    // slightly from rounding the whole line once.
    const auto texte = [&](std::string_view t) { r.largeur = somme(r.largeur, pixels(longueurVisible(t) * g.larg)); };
    for (;;) {
        const std::size_t ouvre = reste.find('\\');
        if (ouvre == std::string::npos) {
            texte(reste);
            return r;
        }
        texte(std::string_view(reste).substr(0, ouvre));
        // The opening backslash is removed before its partner is sought, so when there is none it
        // takes no width: "ab\c" measures 2 + 1 cells.
        reste.erase(0, ouvre + 1);
        const std::size_t ferme = reste.find('\\');
        if (ferme == std::string::npos) continue;  // unclosed: plain text
        bool analysee = false;
        const Encombrement e = mesureExpression(std::string_view(reste).substr(0, ferme), analysee, g);
        validite.partiesVues = true;
        // Once false this stays false: one wrong expression condemns the whole text, whatever
        // follows.
        validite.toutesCorrectes = validite.toutesCorrectes && analysee;
        r.dessus = std::min(r.dessus, e.dessus);
        r.dessous = std::max(r.dessous, e.dessous);
        r.largeur = somme(r.largeur, e.largeur);
        reste.erase(0, ferme + 1);
    }
}

// The next line stacked under the ones measured.
void empile(Encombrement& total, const Encombrement& ligne) {
    total.largeur = std::max(total.largeur, ligne.largeur);
    // The whole height of the line is added, including what rises above it. A line from -8 to 16
    // under a total ending at 16 brings the end to 40. The top of the total remains that of the
    // first line.
    total.dessous = somme(total.dessous, static_cast<std::int64_t>(ligne.dessous) - ligne.dessus);
}

}  // namespace

// ---- factors and parentheses ----

void marqueFacteurs(TnoeudAnalyse* n) {
    // Vectors end the walk, so nothing below them is marked.
    if (!n || n->estVecteur()) return;
    switch (n->genre) {
    case genreOperation:
        if (estProduit(n)) {
            // The left operand is followed by the right one; the right operand is followed by
            // whatever follows the product. In (sin x * b) * c both sin x and b end up marked,
            // which needs the parent handled before its children.
            if (n->fils1) n->fils1->suiviDUnFacteur = true;
            if (n->fils2) n->fils2->suiviDUnFacteur = n->suiviDUnFacteur;
        }
        break;
    case genreUnaire:
    case genreParentheses:
        if (n->fils1) n->fils1->suiviDUnFacteur = n->suiviDUnFacteur;
        break;
    // The mark is not passed into arguments, as a factor after the function doesn't follow them.
    // The walk still goes on inside, for the products found there.
    case genreFonction1: case genreFonction2: case genreFonction3: case genreIntegrale: break;
    default: return;
    }
    for (int k = 1; k <= n->nombreFils(); ++k) marqueFacteurs(n->fils(k));
}

// Follows the right edge of the expression: true for x*3, false for 3*x. A power gives false even
// with a number as exponent, since that number is not on the line.
bool finitParNombre(const TnoeudAnalyse* n) {
    if (!n) return false;
    switch (n->genre) {
    case genreNombre: case genreDistance: return true;
    case genreOperation: return estProduit(n) && finitParNombre(n->fils2);
    case genreUnaire: case genreParentheses: return finitParNombre(n->fils1);
    default: return false;
    }
}

// Follows the left edge. 2^n begins with a number because its base is one; a signed term does not,
// as its sign comes first.
bool commenceParNombre(const TnoeudAnalyse* n) {
    if (!n) return false;
    switch (n->genre) {
    case genreNombre: case genreDistance: return true;
    case genreOperation:
        if (estProduit(n)) return commenceParNombre(n->fils1);
        if (n->code == '^') return estDeGenre(n->fils1, genreNombre) || estDeGenre(n->fils1, genreDistance);
        return false;
    case genreParentheses: return commenceParNombre(n->fils1);
    default: return false;
    }
}

// Works from the parent down: a node sets the flags of its children before they are visited, and a
// parentheses node then passes its own flag on. marqueFacteurs must have run, since functions read
// its marks.
void decideParentheses(TnoeudAnalyse* n) {
    if (!n) return;
    TnoeudAnalyse* A = n->fils1;
    TnoeudAnalyse* B = n->fils2;
    const auto entreParentheses = [](const TnoeudAnalyse* x, auto contenu) {
        return estDeGenre(x, genreParentheses) && x->fils1 && contenu(x->fils1);
    };
    switch (n->genre) {
    case genreOperation:
        if (estProduit(n)) {
            const auto sommeOuSigne = [](const TnoeudAnalyse* c) { return estSomme(c) || c->genre == genreUnaire; };
            // Parentheses typed round a sum or a signed term are kept in a product, as in (a+b)*c;
            // dropping them would change the meaning.
            if (entreParentheses(A, sommeOuSigne)) marque(A, true);
            if (entreParentheses(B, sommeOuSigne)) marque(B, true);
            // Two numbers side by side would read as one, so 2*3 gets the visible sign and 2*x
            // does not. The code also sets the gap, hence the width: 3.2 columns against 2.1. This
            // must therefore come before the measuring.
            n->code = finitParNombre(A) && commenceParNombre(B) ? codeFois : '*';
        } else if (estSomme(n)) {
            // Only the right operand matters here: a-(b+c) needs its parentheses, (a+b)-c does
            // not.
            if (entreParentheses(B, [](const TnoeudAnalyse* c) { return c->genre == genreUnaire || estSomme(c); }))
                marque(B, true);
        } else if (n->code == '/') {
            // The bar already groups both sides.
            marque(A, false);
            marque(B, false);
        } else if (estPuissanceOuIndice(n)) {
            if (A) {
                const GenreNoeud g = A->genre;
                const bool fonction = g == genreFonction1 && A->code != fAbs && A->code != fNorm;
                // The range tests rely on the order of the GenreNoeud values; inserting a kind
                // between genreUnaire and genreIntegrale makes it count as composite.
                const bool compose = g == genreOperation || (g >= genreUnaire && g <= genreIntegrale) ||
                                     (A->estVecteur() && g != genreVecteurNomme);
                if (fonction || compose) marque(A, true);
            }
            // A raised or lowered part is grouped by its position, so its parentheses go, unless
            // they hold another power or index.
            marque(B, entreParentheses(B, [](const TnoeudAnalyse* c) { return estPuissanceOuIndice(c); }));
        } else if (n->code == codeProduitScalaire) {
            if (estDeGenre(A, genreParenthesesVecteur)) marque(A, true);
            if (estDeGenre(B, genreParenthesesVecteur)) marque(B, true);
        }
        break;
    case genreFonction1: {
        const u8 f = n->code;
        // The sign of these functions already bounds the argument. The early exit also keeps them
        // from taking parentheses of their own when a factor follows.
        if (f == fAbs || f == fSqrt || f == fNorm || (f >= fBar && f <= fArc)) {
            marque(A, false);
            break;
        }
        // Without these, the factor after a function could be read as part of its argument, as in
        // sin x times y.
        if (n->suiviDUnFacteur) n->avecParentheses = true;
        if (A) {
            const GenreNoeud g = A->genre;
            // A composite argument is enclosed, except a fraction, which its bar holds together.
            // fExp, fInt and the user's functions enclose even a single symbol, where sin x goes
            // without.
            A->avecParentheses = (g == genreOperation && A->code != '/') || g == genreFonction1 ||
                                 (g >= genreUnaire && g <= genreIntegrale) || f == fExp ||
                                 f == fInt || estFonctionUtilisateur(f);
        }
        break;
    }
    case genreUnaire:
        if (estDeGenre(A, genreParentheses)) marque(A, true);
        break;
    case genreParentheses:
    case genreParenthesesVecteur:
        if (A) {
            // The flag moves from the parentheses node to its content and is then cleared here, so
            // one pair is drawn and measured instead of two. For ((a+b)) the outer node marks the
            // inner one, which marks the sum.
            A->avecParentheses =
                n->avecParentheses || A->genre == n->genre || (n->genre == genreParentheses && A->estBooleen);
            n->avecParentheses = false;
        }
        break;
    case genreFonction2:
    case genreFonction3:
        if (n->suiviDUnFacteur) n->avecParentheses = true;
        break;
    case genreIntegrale:
        if (estArgumentOmis(n->fils1) && estArgumentOmis(n->fils2) && estArgumentOmis(n->fils3) &&
            estArgumentOmis(n->fils4)) {
            // A bare sign needs no parentheses, even before a factor, and has nothing below it to
            // decide.
            n->avecParentheses = false;
            return;
        }
        if (n->suiviDUnFacteur) n->avecParentheses = true;
        break;
    case genreVecteurSurNombre:
        marque(A, false);
        marque(B, false);
        break;
    case genreNombreFoisVecteur:
        if (estDeGenre(A, genreParentheses) && estSomme(A->fils1)) marque(A, true);
        if (estDeGenre(B, genreParenthesesVecteur)) marque(B, true);
        break;
    default:
        break;
    }
    for (int k = 1; k <= n->nombreFils(); ++k) decideParentheses(n->fils(k));
}

// ---- boxes ----

BoiteNom boiteNomFonction(const TarbreAnalyse& a, const TnoeudAnalyse& n, double hauteur) {
    const u8 f = n.code;
    if (estFonctionUtilisateur(f)) {
        std::string nom = a.nomsFonctions[f - premiereFonctionUtilisateur];
        // Tildes are removed before counting. The rest follows the rules for symbols: f' is 2 wide
        // and ends at 1, while f'1 is also 2 wide but ends at 1.5.
        std::erase(nom, '~');
        const double longueur = static_cast<double>(nom.size());
        if (nom.size() <= 1) return {longueur, 1};
        if (estGuillemet(nom[1])) return nom.size() == 2 ? BoiteNom{2, 1} : BoiteNom{longueur - 1, 1.5};
        return {longueur, 1.5};
    }
    // One column for the bar on each side.
    if (f == fAbs || f == fNorm) return {2, 0};
    // The radical grows with its argument; written with several arguments it is only a name.
    if (f == fSqrt) return {n.genre == genreFonction1 ? hauteur * 0.5 : 4.0, 0};
    if (f >= fBar && f <= fArc) return {0, 0};
    // The code is checked against the table's size before it serves as an index; codes beyond it
    // get an empty box.
    if (f < nombreFonctionsPredefinies) return {static_cast<double>(nomsFonctionsPredefinies[f].size()), 0};
    return {0, 0};
}

// Half the width shared by the sign and its two bounds, at least 1 column. Measuring and placing
// both use it, so the body starts where the box expects it.
double demiLargeurSigne(const TnoeudAnalyse& n) {
    return std::max(1.0, std::max(boite(n.fils1).w, boite(n.fils2).w) / 2);
}

void mesureNoeud(const TarbreAnalyse& a, TnoeudAnalyse* n) {
    if (!n) return;
    // Children come first, since each box is built from theirs.
    for (int k = 1; k <= n->nombreFils(); ++k) mesureNoeud(a, n->fils(k));
    const Boite A = boite(n->fils1), B = boite(n->fils2);
    // Starts from the stored box, so that kinds the switch does not handle keep the one they had.
    Boite r{n->largeur, n->dessus, n->dessous};
    switch (n->genre) {
    case genreOperation: r = mesureOperation(*n); break;
    case genreFonction1: mesureFonction1(a, *n, r); break;
    case genreSymbole: r = boiteSymbole(a, *n); break;
    case genreNombre: r = {static_cast<double>(n->texte.size()), 0, 1}; break;
    case genreUnaire: r = {A.w + (n->code == codeNon ? 3.5 : 1), A.t, A.b}; break;
    case genreParentheses: case genreParenthesesVecteur: r = A; break;
    case genreFonction2: mesureFonction2(a, *n, r); break;
    case genreFonction3: mesureFonction3(a, *n, r); break;
    case genreIntegrale: r = mesureIntegrale(*n); break;
    case genreDistance: r = boiteDistance(n->texte); break;
    case genreSigneVecteur: r = {A.w + 1, A.t, A.b}; break;
    case genreOperationVecteurs:
        r = {A.w + B.w + (n->code == codeProduitVectoriel ? 1.4 : 1.2), std::min(A.t, B.t), std::max(A.b, B.b)};
        break;
    case genreVecteurNomme: r = boiteVecteurNomme(n->texte); break;
    case genreNombreFoisVecteur: r = {A.w + B.w + 0.1, std::min(A.t, B.t), std::max(A.b, B.b)}; break;
    case genreVecteurSurNombre: r = {std::max(A.w, B.w) + 1, A.t - A.b, B.b - B.t + 0.65}; break;
    default: break;
    }
    // Added after the switch so that it holds for all kinds alike: a+b goes from 3.2 to 5.2
    // columns and from 0..1 to -0.05..1.05 rows.
    if (n->avecParentheses) {
        r.w += 2;
        r.t -= 0.05;
        r.b += 0.05;
    }
    n->largeur = r.w;
    n->dessus = r.t;
    n->dessous = r.b;
}

// ---- positions ----

void placeVerticalement(TnoeudAnalyse* n) {
    if (!n) return;
    // A child aligned on an edge of its parent gets the row that brings its own top or bottom
    // there. This needs the boxes of mesureNoeud, and the parent's row set first.
    const double Y = n->posY, t = n->dessus, b = n->dessous;
    TnoeudAnalyse* A = n->fils1;
    TnoeudAnalyse* B = n->fils2;
    TnoeudAnalyse* C = n->fils3;
    TnoeudAnalyse* D = n->fils4;
    const auto pose = [](TnoeudAnalyse* x, double y) {
        if (x) x->posY = y;
    };
    const Boite bA = boite(A), bB = boite(B);
    switch (n->genre) {
    case genreOperation:
        if (n->code == '/') {
            // The numerator hangs from the top edge and the denominator rests on the bottom one:
            // in 1/2 their rows are -0.6 and 0.65.
            pose(A, Y + t - bA.t);
            pose(B, Y + b - bB.b);
        } else if (n->code == '^') {
            pose(A, Y);
            // The base stays on the line and the exponent touches the top of the box: in x^2 its
            // row is -0.5.
            pose(B, Y + t - bB.t);
        } else if (n->code == '_') {
            pose(A, Y);
            pose(B, Y + b - bB.b);
        } else {
            pose(A, Y);
            pose(B, Y);
        }
        break;
    case genreOperationVecteurs: case genreNombreFoisVecteur: pose(A, Y); pose(B, Y); break;
    case genreFonction1: case genreUnaire: case genreParentheses: case genreSigneVecteur:
    case genreParenthesesVecteur: pose(A, Y); break;
    case genreFonction2:
        if (n->code == fAnp || n->code == fCnp) {
            pose(A, Y + b - bA.b);
            pose(B, Y + t - bB.t);
        } else if (n->code == fRoot) {
            pose(A, Y + t - bA.t);
            pose(B, Y);
        } else {
            pose(A, Y);
            pose(B, Y);
        }
        break;
    case genreFonction3:
        if (n->code == fSigma || n->code == fProd) {
            pose(B, Y + t - bB.t);
            pose(A, Y + b - bA.b);
        } else if (n->code == fLim) {
            // Both parts under the sign share one row, taken from the higher of their two tops, so
            // they stay aligned and the higher one begins 0.75 below the line.
            pose(A, Y - std::min(bA.t, bB.t) + 0.75);
            pose(B, Y - std::min(bA.t, bB.t) + 0.75);
        } else {
            pose(A, Y);
            pose(B, Y);
        }
        pose(C, Y);
        break;
    case genreIntegrale:
        pose(B, Y + t - bB.t);
        pose(A, Y + b - bA.b);
        pose(C, Y);
        pose(D, Y);
        break;
    case genreVecteurSurNombre:
        // The vector's bottom is fixed at 0.4 below the line, where the numerator of an ordinary
        // fraction without parentheses also ends.
        pose(A, Y - bA.b + 0.4);
        pose(B, Y + b - bB.b);
        break;
    default:
        break;
    }
    for (int k = 1; k <= n->nombreFils(); ++k) placeVerticalement(n->fils(k));
}

void placeHorizontalement(const TarbreAnalyse& a, TnoeudAnalyse* n) {
    if (!n) return;
    // p is the column taken by the opening parenthesis.
    const double X = n->posX, p = n->avecParentheses ? 1 : 0;
    TnoeudAnalyse* A = n->fils1;
    TnoeudAnalyse* B = n->fils2;
    TnoeudAnalyse* C = n->fils3;
    TnoeudAnalyse* D = n->fils4;
    const auto pose = [](TnoeudAnalyse* x, double colonne) {
        if (x) x->posX = colonne;
    };
    const auto colonne = [](const TnoeudAnalyse* x) { return x ? x->posX : 0.0; };
    const double wA = boite(A).w, wB = boite(B).w, wC = boite(C).w;
    switch (n->genre) {
    case genreOperation: {
        double ecart = 0;
        // A power or index follows its base without a gap. For a fraction the offset stays 0: both
        // parts get the same left column here.
        if (n->code == '^' || n->code == '_') ecart = wA;
        else if (n->code != '/') ecart = wA + ecartOperateur(n->code);
        pose(A, X + p);
        pose(B, X + p + ecart);
        break;
    }
    case genreFonction1:
        // Past the opening bar. The last case below can pass a height of 0 for the name, because
        // only the radical depends on it and has its own branch.
        if (n->code == fAbs || n->code == fNorm) pose(A, X + 1 + p);
        else if (n->code == fSqrt) pose(A, X + (n->dessous - n->dessus) * 0.5 + 0.1 + p);
        else if (n->code >= fBar && n->code <= fArc) pose(A, X + p);
        else pose(A, X + boiteNomFonction(a, *n, 0).largeur + 0.1 + p);
        break;
    case genreUnaire:
        if (n->code == '+' || n->code == '-') pose(A, X + 1);
        else if (n->code == codeNon) pose(A, X + 3.5);
        else pose(A, X);
        break;
    case genreParentheses: case genreParenthesesVecteur: pose(A, X); break;
    case genreFonction2:
        if (n->code == fAnp || n->code == fCnp) {
            pose(A, X + p + 1);
            pose(B, X + p + 1);
        } else if (n->code == fAngle) {
            pose(A, X + p);
            // The second argument is placed from the column just given to the first, so the order
            // of these two calls matters.
            pose(B, colonne(A) + wA + 1);
        } else if (n->code == fRoot) {
            pose(A, X + p + 0.5);
            pose(B, X + p + wA + 1);
        } else {
            pose(A, X + boiteNomFonction(a, *n, 0).largeur + p + 1);
            pose(B, colonne(A) + wA + 1);
        }
        break;
    case genreFonction3:
        if (n->code == fSigma || n->code == fProd) {
            // The bounds are centred on the axis of the sign. With widths 3 and 1, m is 1.5: the
            // lower bound starts at 0, the upper at 1 and the body at 3.5.
            const double m = demiLargeurSigne(*n);
            pose(A, X + p + m - wA / 2);
            pose(B, X + p + m - wB / 2);
            pose(C, X + p + m + 2);
        } else if (n->code == fLim) {
            pose(A, X + p);
            // The gap of 1.5 leaves room between the variable and its limit; the body then starts
            // half a column after the limit.
            pose(B, X + p + wA + 1.5);
            pose(C, X + p + wA + wB + 2);
        } else {
            pose(A, X + boiteNomFonction(a, *n, 0).largeur + p + 1);
            pose(B, colonne(A) + wA + 1);
            pose(C, colonne(B) + wB + 1);
        }
        break;
    case genreIntegrale:
        pose(A, X + 1 + p);
        // The upper bound starts half a column further right than the lower one, as the sign
        // leans.
        pose(B, X + 1.5 + p);
        pose(C, X + 1.5 + p);
        pose(D, colonne(C) + wC + 1);
        break;
    case genreSigneVecteur: pose(A, X + 1); break;
    case genreOperationVecteurs:
        pose(A, X + p);
        pose(B, X + p + wA + (n->code == codeProduitVectoriel ? 1.4 : 1.2));
        break;
    case genreNombreFoisVecteur:
        pose(A, X + p);
        pose(B, X + p + wA + 0.1);
        break;
    case genreVecteurSurNombre:
        pose(A, X + p);
        pose(B, X + p);
        break;
    default:
        break;
    }
    for (int k = 1; k <= n->nombreFils(); ++k) placeHorizontalement(a, n->fils(k));
}

void prepareArbre(TarbreAnalyse& a) {
    TnoeudAnalyse* racine = a.racine;
    if (!racine) return;
    marqueFacteurs(racine);
    decideParentheses(racine);
    // Cleared because mesureNoeud keeps the old box for kinds it doesn't handle.
    racine->largeur = racine->dessus = racine->dessous = 0;
    mesureNoeud(a, racine);
}

void placeArbre(TarbreAnalyse& a, double colonne) {
    TnoeudAnalyse* racine = a.racine;
    if (!racine) return;
    // Prepares the tree itself, so callers need not measure first. Rows and columns can then be
    // set in either order, as neither pass reads the other's result.
    prepareArbre(a);
    racine->posY = 0;
    racine->posX = colonne;
    placeVerticalement(racine);
    placeHorizontalement(a, racine);
}

// ---- measures in pixels ----

Grille grilleCourante() { return {static_cast<double>(larg()), static_cast<double>(haut())}; }

Encombrement mesureExpression(std::string_view texte, bool& analysee, const Grille& g) {
    TarbreAnalyse a;
    analyseTexte(a, texte);
    analysee = a.codeErreur == 0 && a.racine;
    // An expression that can't be parsed is measured as raw text up to its first semicolon: "ab;c"
    // counts 2 cells on one row. Without a semicolon find gives the largest value, and the minimum
    // falls back to the length.
    if (!analysee) {
        // Written in its place: the text before its declarations.
        const std::size_t n = std::min(texte.find(';'), std::min(texte.size(), capaciteTexte));
        return {0, pixels(g.haut), pixels(static_cast<double>(n) * g.larg)};
    }
    prepareArbre(a);
    const TnoeudAnalyse& r = *a.racine;
    // Each edge is rounded by itself. With cells of 8 by 16, 1/2 runs from -10 (-9.6) to 26 (26.4)
    // and is 16 wide.
    return {pixels(g.haut * r.dessus), pixels(g.haut * r.dessous), pixels(g.larg * r.largeur)};
}

Encombrement mesureLigne(std::string_view ligne, bool& drapeau, const Grille& g) {
    Validite v;
    const Encombrement e = mesureLigneValidite(ligne, v, g);
    v.applique(drapeau);
    return e;
}

Encombrement encombrementExpression(std::string_view texte, bool& drapeau, const Grille& g) {
    const std::vector<std::string> lignes = decoupeLignesMath(texte.substr(0, capaciteTexte));
    Validite v;
    // There is at least one piece, even for an empty text, so the first line can be read without a
    // test. One Validite serves all lines, so the flag answers for the whole text.
    Encombrement total = mesureLigneValidite(lignes[0], v, g);
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        if (i + 1 == lignes.size() && lignes[i].empty()) break;  // a final carriage return adds nothing
        empile(total, mesureLigneValidite(lignes[i], v, g));
    }
    v.applique(drapeau);
    return total;
}

Encombrement encombrementTexte(const char* texte, const Grille& g) {
    LecteurLignesMath lecteur(texte);
    std::string ligne;
    int vides = 0;
    Validite v;
    // The first call gives a line even for an empty text and counts no empty lines before it, so
    // its result is not tested.
    lecteur.suivante(ligne, vides);
    Encombrement total = mesureLigneValidite(ligne, v, g);
    for (;;) {
        const bool encore = lecteur.suivante(ligne, vides);
        // Added before the test for the end, so that trailing empty lines still count: with rows
        // of 16, "a\r\r" is 32 high.
        total.dessous = somme(total.dessous, static_cast<std::int64_t>(vides) * pixels(g.haut));
        if (!encore) return total;
        empile(total, mesureLigneValidite(ligne, v, g));
    }
}

}  // namespace vr

namespace {

void encombrementEnPixels(const base::ChaineCourte* texte, const vr::Grille& g, std::int32_t* dessus,
                          std::int32_t* dessous, std::uint8_t* drapeau, std::int32_t* largeur) {
    // A missing pointer leaves all the outputs untouched. They are also written only after the
    // measure is done, so an exception in it changes none of them.
    if (!texte || !dessus || !dessous || !drapeau || !largeur) return;
    base::gardeEntree([&] {
        // The flag goes in as well as out: a text without expressions may hand back the value
        // received.
        bool valide = *drapeau != 0;
        const vr::Encombrement e = vr::encombrementExpression(texte->vue(), valide, g);
        *dessus = e.dessus;
        *dessous = e.dessous;
        *largeur = e.largeur;
        *drapeau = valide ? 1 : 0;
    });
}

}  // namespace

VK_EXPORT void EncombrementExpG(const base::ChaineCourte* texte, std::int32_t* dessus, std::int32_t* dessous,
                                std::uint8_t* drapeau, std::int32_t* largeur) {
    encombrementEnPixels(texte, vr::grilleCourante(), dessus, dessous, drapeau, largeur);
}

VK_EXPORT void EncombrementExpCellulesG(const base::ChaineCourte* texte, std::int32_t largeurCellule,
                                        std::int32_t hauteurCellule, std::int32_t* dessus, std::int32_t* dessous,
                                        std::uint8_t* drapeau, std::int32_t* largeur) {
    // A cell without a positive size is refused, and the outputs stay as they were.
    if (largeurCellule <= 0 || hauteurCellule <= 0) return;
    encombrementEnPixels(texte, {static_cast<double>(largeurCellule), static_cast<double>(hauteurCellule)}, dessus,
                         dessous, drapeau, largeur);
}

VK_EXPORT void EncombrementExp(const base::ChaineCourte* texte, double* dessus, double* dessous,
                               std::uint8_t* drapeau, double* largeur) {
    if (!texte || !dessus || !dessous || !drapeau || !largeur) return;
    base::gardeEntree([&] {
        bool valide = *drapeau != 0;
        const vr::Grille g = vr::grilleCourante();
        // Measured in whole pixels and then divided back into cells, so the results carry the
        // rounding: with rows of 16, the top of 1/2 comes out as -0.625 and not -0.6.
        const vr::Encombrement e = vr::encombrementExpression(texte->vue(), valide, g);
        *dessus = e.dessus / g.haut;
        *dessous = e.dessous / g.haut;
        *largeur = e.largeur / g.larg;
        *drapeau = valide ? 1 : 0;
    });
}

VK_EXPORT void EncomBrementTexteG(const char* texte, std::int32_t* dessus, std::int32_t* dessous,
                                  std::int32_t* largeur) {
    if (!texte || !dessus || !dessous || !largeur) return;
    base::gardeEntree([&] {
        // This entry reports no validity: the verdict on the expressions stays inside
        // encombrementTexte.
        const vr::Encombrement e = vr::encombrementTexte(texte, vr::grilleCourante());
        *dessus = e.dessus;
        *dessous = e.dessous;
        *largeur = e.largeur;
    });
}
