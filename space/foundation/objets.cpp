/*
 * Turns an object number into values by going through its descriptor, which gives the start of the
 * object's run in the figure's shared pools of reals, antecedents, expressions and names. The name
 * functions build on one another: nomObjet gives the bare name, designationObjet wraps vectors,
 * and the lookups compare a typed text with those results. The geometry functions take either one
 * object with b equal to 0 or points given by number, and feed lengths, normals and plane
 * equations. Dependency sets are gathered from the same descriptors and rely on objects coming
 * after their antecedents. No state is kept here: all of it lives in the figure, descriptor or
 * vertex passed in.
 */
#include "space/foundation/objets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/champsdialogue.h"
#include "base/noyau.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/vecteurs.h"

namespace kr {

namespace {

constexpr std::size_t longueurMaxNom = 80;
// The lookups cut the typed text to this length before comparing, so brackets and the vec( )
// wrapping count towards the 10 characters.
constexpr std::size_t longueurDesignation = 10;
constexpr double presqueNulObjets = 1e-10;


// The object's region of the names text.
std::string_view regionNom(const TfigureKorimble& f, int n) {
    const TdescripteurObjet& d = objet(f, n);
    if (d.longueurNom == 0) return {};
    // debutNom counts from 1. A start of 5 with length 3 covers offsets 4 to 6, so the text must
    // hold at least 5 + 3 - 1 = 7 characters. The test for a start below 1 comes first, because
    // the later subtraction of 1 would otherwise wrap.
    if (d.debutNom < 1 || d.debutNom + d.longueurNom - 1u > f.texteNoms.size())
        throw base::ErreurIntervalle("name region");
    return std::string_view(f.texteNoms).substr(d.debutNom - 1u, d.longueurNom);
}

std::string coupe(std::string s, std::size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

bool nommeParDeuxPoints(std::uint8_t code) {
    return code == codeDroiteDeuxPoints || code == codeDemiDroiteDeuxPoints || code == codeSegmentDeuxPoints;
}

// Has the same 80-character cut as nomObjet, so both orders of a long name are compared under one
// rule.
std::string nomInverse(const TfigureKorimble& f, int n) {
    return coupe(nomObjet(f, antecedent2(f, n)) + nomObjet(f, antecedent1(f, n)), longueurMaxNom);
}

// "(" ... ")" a line in either order, "[" ... "]" a segment in either order, "[" ... ")" a
// half-line as named, "(" ... "]" a half-line named backwards.
int chercheParDelimiteurs(const TfigureKorimble& f, std::string_view texte) {
    // Three characters are the least that can hold two brackets and a name. The opening bracket is
    // checked later, in the pairings.
    if (texte.size() < 3 || (texte.back() != ')' && texte.back() != ']')) return 0;
    const std::string_view interieur = texte.substr(1, texte.size() - 2);
    const char ouvre = texte.front(), ferme = texte.back();
    for (int n = 1; n <= f.nombreObjets; ++n) {
        const std::uint8_t code = objet(f, n).codeConstruction;
        if (!nommeParDeuxPoints(code)) continue;
        const bool direct = nomObjet(f, n) == interieur;
        const bool inverse = nomInverse(f, n) == interieur;
        // With a half-line from B through A, nomObjet gives "BA" and nomInverse "AB", so both
        // "[BA)" and "(AB]" find it, while "[AB)" does not. Lines and segments have no such order.
        // The lowest matching number wins.
        if (ouvre == '(' && ferme == ')' && code == codeDroiteDeuxPoints && (direct || inverse)) return n;
        if (ouvre == '[' && ferme == ']' && code == codeSegmentDeuxPoints && (direct || inverse)) return n;
        if (ouvre == '[' && ferme == ')' && code == codeDemiDroiteDeuxPoints && direct) return n;
        if (ouvre == '(' && ferme == ']' && code == codeDemiDroiteDeuxPoints && inverse) return n;
    }
    return 0;
}

std::int32_t arrondiControle(double x) {
    const double r = std::nearbyint(x);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // Converting an out-of-range double to an integer would be undefined behaviour. Under the
    // default rounding mode halves go to the even neighbour: 2.5 gives 2.
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw base::ErreurIntervalle("integer coordinate");
    return static_cast<std::int32_t>(r);
}

// Relies on the object keeping its coordinates in reals 1 to 3.
void point(const TfigureKorimble& f, int n, double& x, double& y, double& z) {
    x = reelObjet1(f, n), y = reelObjet2(f, n), z = reelObjet3(f, n);
}

}  // namespace

// k counts from 1: with premierReel 20, k = 3 reads real 22. k is not compared with what the
// object owns, so the caller must know the layout of the object's category.
double reelObjet(const TfigureKorimble& f, int n, int k) { return reelNumero(f, objet(f, n).premierReel + k - 1L); }

std::uint8_t antecedentObjet(const TfigureKorimble& f, int n, int k) {
    const TdescripteurObjet& d = objet(f, n);
    // The 0 returned here means no object, and nomObjet turns it into an empty name.
    if (k < 1 || k > d.nbAntecedents) return 0;
    return antecedentNumero(f, d.premierAntecedent + k - 1L);
}

int expressionObjet(const TfigureKorimble& f, int n, int k) { return objet(f, n).premiereExpression + k - 1; }

void fixeMarqueObjet(TdescripteurObjet& d, std::uint16_t masque, bool active) {
    if (active)
        d.marques = static_cast<std::uint16_t>(d.marques | masque);
    else
        d.marques = static_cast<std::uint16_t>(d.marques & ~masque);
    // Runs when the protection is set and when it is cleared, so the weaker flag does not outlive
    // either change. The comparison is an equality: a mask combining marqueProtege with other bits
    // leaves that flag alone.
    if (masque == marqueProtege)
        d.marques = static_cast<std::uint16_t>(d.marques & ~marqueProtegeSaufRedefinition);
}

bool objetLibre(const TdescripteurObjet& d) { return codeLibre(d.codeConstruction) && d.prototypeObjet == 0; }
bool objetDessinable(const TdescripteurObjet& d) { return codeDessinable(d.codeConstruction); }
bool nombreLibreDansIntervalle(const TdescripteurObjet& d) {
    return (d.codeConstruction == codeEntierDansIntervalle || d.codeConstruction == codeReelDansIntervalle) &&
           d.prototypeObjet == 0;
}
// Reads the same bit as sansInterpolation, but it counts as a ban just for a free object.
bool interditDePilotage(const TdescripteurObjet& d) { return objetLibre(d) && marque(d, marqueSansPilotage); }

// A number out of range gives an empty name, so callers can pass an antecedent of 0. An object
// defined by two points ignores its own region and joins the names of its antecedents: points A
// and B give "AB", and renaming A changes the line's name with it.
std::string nomObjet(const TfigureKorimble& f, int n) {
    if (n <= 0 || n > f.nombreObjets) return {};
    if (nommeParDeuxPoints(objet(f, n).codeConstruction))
        return coupe(nomObjet(f, antecedent1(f, n)) + nomObjet(f, antecedent2(f, n)), longueurMaxNom);
    // The region holds the name, then optionally a blank and a display text. "P hello you" gives
    // the name "P" here and "hello you" in texteAffichageObjet. Without a blank the whole region
    // is the name.
    const std::string_view r = regionNom(f, n);
    return coupe(std::string(r.substr(0, r.find(' '))), longueurMaxNom);
}

std::string texteAffichageObjet(const TfigureKorimble& f, int n) {
    if (n <= 0 || n > f.nombreObjets) return {};
    const TcategorieObjet c = objet(f, n).categorie;
    if (c != categoriePoint && c != categorieAffichage) return {};
    const std::string_view r = regionNom(f, n);
    const std::size_t blanc = r.find(' ');
    // Cuts at the first blank, so later blanks stay in the display text.
    return blanc == std::string_view::npos ? std::string() : coupe(std::string(r.substr(blanc + 1)), longueurMaxNom);
}

std::string designationObjet(const TfigureKorimble& f, int n) {
    if (n > 0 && n <= f.nombreObjets && objet(f, n).categorie == categorieVecteur)
        return "vec(" + nomObjet(f, n) + ")";
    return nomObjet(f, n);
}

std::string nomObjetAvecDelimiteurs(const TfigureKorimble& f, int n) {
    if (n > 0 && n <= f.nombreObjets) {
        // The catalogue may have no row for the code, or a row without delimiters; both cases fall
        // back to the plain designation.
        if (const TligneCatalogue* l = ligneCatalogue(objet(f, n).codeConstruction); l && l->delimiteurs)
            return l->delimiteurs[0] + nomObjet(f, n) + l->delimiteurs[1];
    }
    return designationObjet(f, n);
}

// Compares bare names, so a vector u is found by "u" and not by "vec(u)". The scan goes upwards
// and the lowest number wins, the reverse of numeroObjetDesigne.
int chercheObjetDeCategorie(const TfigureKorimble& f, std::string_view texte, TcategorieObjet categorie) {
    texte = texte.substr(0, longueurDesignation);
    for (int n = 1; n <= f.nombreObjets; ++n)
        if (objet(f, n).categorie == categorie && nomObjet(f, n) == texte) return n;
    return 0;
}

// Compared in place, with no text built: a figure text looks up names for every line it reads.
bool designeSousSonNom(const TfigureKorimble& f, int n, std::string_view texte) {
    // This must follow the same rules as nomObjet and designationObjet: stop at the first blank,
    // cut at 80, wrap vectors. It reads the region directly, so the caller has to exclude objects
    // named by two points first.
    std::string_view nom = regionNom(f, n);
    nom = nom.substr(0, std::min(nom.find(' '), longueurMaxNom));
    if (objet(f, n).categorie != categorieVecteur) return nom == texte;
    constexpr std::string_view debut = "vec(";
    // The length is checked first so that the middle part is exactly the name: for u, "vec(u)" has
    // 4 + 1 + 1 = 6 characters.
    return texte.size() == debut.size() + nom.size() + 1 && texte.starts_with(debut) && texte.ends_with(')') &&
           texte.substr(debut.size(), nom.size()) == nom;
}

int numeroObjetDesigne(const TfigureKorimble& f, std::string_view texte) {
    texte = texte.substr(0, longueurDesignation);
    // A text opening with a bracket is settled here, even when the answer is 0; the name passes
    // below are not tried.
    if (!texte.empty() && (texte.front() == '(' || texte.front() == '[')) return chercheParDelimiteurs(f, texte);
    // An object under a name of its own wins over a line named by the same two points.
    for (int n = f.nombreObjets; n >= 1; --n)
        if (!nommeParDeuxPoints(objet(f, n).codeConstruction) && designeSousSonNom(f, n, texte)) return n;
    // Objects with a name of their own have already failed this comparison, so what this pass adds
    // is the two-point objects written without brackets, such as "AB". Both passes scan downwards,
    // so among equal names the latest object wins.
    for (int n = f.nombreObjets; n >= 1; --n)
        if (designationObjet(f, n) == texte) return n;
    return 0;
}

double valeurUniteLongueur(const TfigureKorimble& f, int n) {
    const std::uint8_t u = objet(f, n).objetUnite;
    // Unit number 0 means no unit object, hence a factor of 1; otherwise the unit object's first
    // real is its value.
    return u == 0 ? 1.0 : reelObjet1(f, u);
}

bool aucunRepereUtilisateur(const TfigureKorimble& f) {
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n)
        if (objet(f, n).categorie == categorieRepere) return false;
    return true;
}

bool aucuneUniteUtilisateur(const TfigureKorimble& f) {
    // A unit whose access is forbidden does not count as the user's, whereas
    // aucunRepereUtilisateur makes no such exception.
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n)
        if (objet(f, n).categorie == categorieUniteLongueur && !accesInterdit(objet(f, n))) return false;
    return true;
}

std::size_t longueurTexteNoms(const TfigureKorimble& f) { return f.texteNoms.size(); }
std::size_t longueurTexteExpressions(const TfigureKorimble& f) { return f.texteExpressions.size(); }

void vecteurDirecteur(const TfigureKorimble& f, int a, int b, double& x, double& y, double& z) {
    // With b given, a and b are points and the result runs from a to b. With b = 0, a is itself
    // the directed object and its category decides where the direction is stored.
    if (b != 0) {
        x = reelObjet1(f, b) - reelObjet1(f, a);
        y = reelObjet2(f, b) - reelObjet2(f, a);
        z = reelObjet3(f, b) - reelObjet3(f, a);
        return;
    }
    const TdescripteurObjet& d = objet(f, a);
    int premier = 0;
    switch (d.categorie) {
    case categorieSegment:
        // A segment stores its two ends in reals 1 to 3 and 4 to 6, so its direction is their
        // difference rather than a stored vector.
        x = reelObjet4(f, a) - reelObjet1(f, a);
        y = reelObjet5(f, a) - reelObjet2(f, a);
        z = reelObjet6(f, a) - reelObjet3(f, a);
        return;
    case categorieDroite: {
        // A line with a frame is directed by its frame vector.
        const bool munie = a > nombreObjetsPredefinis &&
                           (d.codeConstruction == codeDroiteMunieRepere ||
                            (d.codeConstruction == codeDroiteDonnee && f.droitesDonneesGraduees.contient(static_cast<unsigned>(a))));
        premier = munie ? 7 : 4;
        break;
    }
    case categorieDemiDroite: premier = 4; break;
    case categorieVecteur: premier = 1; break;
    // The outputs are left untouched here, so a caller that may pass such an object must
    // initialise them.
    default: return;
    }
    x = reelObjet(f, a, premier);
    y = reelObjet(f, a, premier + 1);
    z = reelObjet(f, a, premier + 2);
}

void extremitesObjet(const TfigureKorimble& f, int a, int b, std::array<double, 6>& e) {
    point(f, a, e[0], e[1], e[2]);
    if (b != 0)
        point(f, b, e[3], e[4], e[5]);
    else
        e[3] = reelObjet4(f, a), e[4] = reelObjet5(f, a), e[5] = reelObjet6(f, a);
}

double longueurVecteur(const TfigureKorimble& f, int a, int b) {
    // Zeros give an object without a direction the length 0.
    double x = 0, y = 0, z = 0;
    vecteurDirecteur(f, a, b, x, y, z);
    return normeVecteur(x, y, z);
}

void vecteurDirecteurUnitaire(const TfigureKorimble& f, int a, int b, bool& nul, double& x, double& y, double& z) {
    vecteurDirecteur(f, a, b, x, y, z);
    nul = !normaliseVecteurNonNul(x, y, z);
}

void normalePlan(const TfigureKorimble& f, int a, int b, int c, bool& nul, double& x, double& y, double& z) {
    // With b = 0, a is a plane whose first three reals are its normal, returned as stored without
    // renormalising. Otherwise a, b and c are three points.
    if (b == 0) {
        nul = false;
        point(f, a, x, y, z);
        return;
    }
    double ax, ay, az, bx, by, bz, cx, cy, cz;
    point(f, a, ax, ay, az);
    point(f, b, bx, by, bz);
    point(f, c, cx, cy, cz);
    produitVectoriel(x, y, z, bx - ax, by - ay, bz - az, cx - ax, cy - ay, cz - az);
    // Points in line, or coinciding, give a cross product close to zero, which is left undivided.
    // For A(0,0,0), B(2,0,0), C(0,3,0) the product is (0,0,6), normalised to (0,0,1).
    nul = normeVecteur(x, y, z) < presqueNulObjets;
    if (!nul) normaliseVecteur(x, y, z);
}

void equationPlan(const TfigureKorimble& f, int a, int b, int c, bool& nul, std::array<double, 4>& e) {
    if (b == 0) {
        nul = false;
        for (int k = 0; k < 4; ++k) e[static_cast<std::size_t>(k)] = reelObjet(f, a, k + 1);
        return;
    }
    normalePlan(f, a, b, c, nul, e[0], e[1], e[2]);
    // Chosen so that point a satisfies the equation: normal (0,0,1) through a point at z = 5 gives
    // -5. When nul is set the four coefficients describe no usable plane, so callers must test it
    // first.
    e[3] = -produitScalaire(e[0], e[1], e[2], reelObjet1(f, a), reelObjet2(f, a), reelObjet3(f, a));
}

TensembleObjets ensembleAntecedents(const TfigureKorimble& f, int n) {
    TensembleObjets s{};
    const TdescripteurObjet& d = objet(f, n);
    s.ajoute(d.objetUnite);
    for (int k = 0; k < d.nbAntecedents; ++k) s.ajoute(antecedentNumero(f, d.premierAntecedent + k));
    for (int e = 0; e < d.nbExpressions; ++e) {
        const TdescripteurExpression& x = expressionNumero(f, d.premiereExpression + e);
        // An expression without operands has no count byte; reading one would take a byte that is
        // not its own.
        if (x.nbOperandes == 0) continue;
        // The second operand byte counts the object numbers that follow from the fourth.
        const int k = operandeNumero(f, x.premierOperande + 1L);
        // With premierOperande at 10, the count is at 11 and the object numbers start at 13; a
        // count of 2 reads 13 and 14.
        for (int i = 0; i < k; ++i) s.ajoute(operandeNumero(f, x.premierOperande + 3L + i));
    }
    // An absent unit or antecedent is recorded as 0, so it is added freely above and removed once
    // here. Left in, it would make unrelated objects appear to share an antecedent.
    s.retire(0);
    return s;
}

void ajouteDependants(const TfigureKorimble& f, TensembleObjets& ensemble) {
    for (int b = nombreObjetsPredefinis + 1; b <= f.nombreObjets; ++b) {
        if (ensemble.contient(static_cast<unsigned>(b))) continue;
        // The set grows during the pass, which carries dependence through: starting from user
        // object 12, if 15 uses 12 and 20 uses 15, then 15 is added first and 20 is found through
        // it.
        if (!(ensembleAntecedents(f, b) & ensemble).estVide()) ensemble.ajoute(static_cast<unsigned>(b));
    }
}

void listeAntecedents(const TfigureKorimble& f, int n, int& nombre, std::array<std::uint8_t, 256>& liste) {
    const TensembleObjets s = ensembleAntecedents(f, n);
    nombre = 0;
    // The second bound keeps numbers within the byte they are stored in. Entries of liste from
    // nombre onwards are not written.
    for (int i = 1; i < n && i < 256; ++i)
        if (s.contient(static_cast<unsigned>(i))) liste[static_cast<std::size_t>(nombre++)] = static_cast<std::uint8_t>(i);
}

// The time object always belongs to the set this answered from, so every object is mobile.
bool objetMobile(const TfigureKorimble&, int) { return true; }

std::int32_t coordonneeEntiere(const TfigureKorimble& f, double x) { return arrondiControle(f.echelleEntiere * x); }

// The lower bound is tested by negation so that NaN counts as outside.
bool horsDesBornes(const TfigureKorimble& f, double x) { return x > f.borneMax || !(x >= f.borneMin); }

std::int32_t xEcranPoint(const TfigureKorimble& f, const TpointEntier& p) {
    // Dot product of the point with the screen row, plus the offset; rounding happens once, on the
    // sum.
    return arrondiControle(p[0] * f.ligneEcranX[0] + p[1] * f.ligneEcranX[1] + p[2] * f.ligneEcranX[2] + f.decalageX);
}

std::int32_t yEcranPoint(const TfigureKorimble& f, const TpointEntier& p) {
    return arrondiControle(p[0] * f.ligneEcranY[0] + p[1] * f.ligneEcranY[1] + p[2] * f.ligneEcranY[2] + f.decalageY);
}

bool horsFenetre(const TfigureKorimble& f, double x, double y) {
    // The window's edges count as inside.
    return x < 0 || x > f.largeurFenetre || y < 0 || y > f.hauteurFenetre;
}

bool procheDuPlanFrontal(const TfigureKorimble& f, std::int32_t x, std::int32_t y, std::int32_t z) {
    if (f.planIsoleIndefini) return false;
    const auto& e = f.equationPlanIsole;
    // The plane's constant is the one matching integer coordinates, since x, y and z arrive in
    // that scale; the tolerance of 10 is in the same scale.
    return std::fabs(e[0] * x + e[1] * y + e[2] * z + f.constantePlanIsoleEntiere) < 10;
}

void marqueSommetCache(TsommetEcran& s, bool cache) {
    // Changes bit 2 alone, so the start-of-stroke and defined bits survive.
    s.marques = static_cast<std::uint8_t>(cache ? s.marques | 2u : s.marques & ~2u);
}

// Vertices are stored in 32nds of a unit: a stored 336 is 10.5, rounded here to 10 by the
// halves-to-even rule of arrondiControle.
std::int32_t xSommetEcranEntier(const TsommetEcran& s) { return arrondiControle(s.x / 32.0); }
std::int32_t ySommetEcranEntier(const TsommetEcran& s) { return arrondiControle(s.y / 32.0); }

void fixeSommetEcran(TsommetEcran& s, double x, double y, bool nouveauTrait) {
    // Replaces all the flags, so marqueSommetCache has to be called after this and not before.
    s.marques = nouveauTrait ? 1 : 0;
    s.x = base::arrondiCoordonnee(32 * x);
    s.y = base::arrondiCoordonnee(32 * y);
}

void fixeSommetMaillage(TsommetEcran& s, bool indefini, double x, double y) {
    if (indefini) {
        // The coordinates keep their old values, so readers must check sommetDefini before using
        // them.
        s.marques = 0;
        return;
    }
    s.marques = 128;
    s.x = base::arrondiCoordonnee(32 * x);
    s.y = base::arrondiCoordonnee(32 * y);
}

bool ajouteChampDialogue(TmodeleDialogue& modele, std::uint16_t phraseInvite, std::uint8_t longueurMax,
                         std::uint16_t genre) {
    // The shared routine works on this library's field type through the two member pointers.
    return base::ajouteChampAuModele(modele, nombreMaxChampsAjoutes, phraseInvite, longueurMax, genre,
                                     genreChampExpression, &TchampDialogue::genreAttendu, &TchampDialogue::option);
}

void effaceOptionDernierChamp(TmodeleDialogue& modele) {
    base::effaceInviteAGaucheDernierChamp(modele, nombreMaxChampsAjoutes, &TchampDialogue::option);
}

}  // namespace kr
