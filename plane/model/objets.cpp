/*
 * Answers questions about objects from their records in a figure: which name they bear, which
 * object a text names, which way they point, what they are built on, and how a screen vertex is
 * packed and unpacked. Own names are read as views into the figure's single names text, while
 * names made of two points are assembled recursively from lower-numbered objects. Lookups go the
 * other way, consuming the typed text against each object without building strings. Apart from the
 * vertex writer, the functions leave the figure alone and hand results back by value, view or
 * reference.
 */
#include "plane/model/objets.h"

#include <cmath>

#include "base/noyau.h"
#include "plane/model/catalogue.h"
#include "plane/model/structure.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

// Directions with a norm below this are reported as null rather than divided by it.
constexpr double normeNulle = 1e-10;
constexpr double limiteHuitiemes = 30000;

// Object numbers start at 1, so 0, used for no object, is refused here before the records are
// indexed.
bool existe(const TfigureVarenda& figure, int objet) { return objet >= 1 && objet <= figure.nbObjets; }

// The object's entry in the names text: its name, then for a point or a display a blank and
// the text it shows.
std::string_view entreeNom(const TfigureVarenda& figure, int objet) {
    const TdescripteurObjet& d = objetNumero(figure, objet);
    // debutNom counts from 1, so 1 means index 0 of the text. A start of 0 or past the end gives
    // an empty entry.
    if (d.debutNom < 1 || d.debutNom > figure.texteNoms.size()) return {};
    return std::string_view(figure.texteNoms).substr(d.debutNom - 1u, d.longueurNom);
}

std::string coupe80(std::string s) {
    if (s.size() > longueurMaxDesignation) s.resize(longueurMaxDesignation);
    return s;
}

std::string_view coupe10(std::string_view s) { return s.substr(0, std::min(s.size(), longueurMaxNom)); }

// Takes the name of object 1..nbObjets off the front of the text; false when the text does not
// start with it. Names are not built: every name lookup of a figure text's reading compares a
// name with each object.
bool retireNom(const TfigureVarenda& figure, int objet, std::string_view& reste) {
    // On failure reste may already have lost the first point's name, so callers must pass a copy.
    // The recursion ends because it goes down only to points numbered below the object.
    if (codeNommeParDeuxPoints(figure.objets[static_cast<std::size_t>(objet)].codeConstruction)) {
        for (int k = 1; k <= 2; ++k) {
            const int p = antecedentObjet(figure, objet, k);
            if (p >= 1 && p < objet && !retireNom(figure, p, reste)) return false;
        }
        return true;
    }
    // Most names differ from the text at their first character.
    const std::string_view e = entreeNom(figure, objet);
    std::size_t i = 0;
    // The comparison stops at the blank, so the text a point or display shows takes no part in it.
    // An object without a name removes nothing and succeeds.
    for (; i < e.size() && e[i] != ' '; ++i)
        if (i >= reste.size() || reste[i] != e[i]) return false;
    reste.remove_prefix(i);
    return true;
}

// nomObjet(objet) == t, for a text shorter than 80 characters (names are cut there).
bool nomEgal(const TfigureVarenda& figure, int objet, std::string_view t) {
    // The whole text must be used up: for "AB", an object named A leaves "B" and does not match.
    std::string_view reste = t;
    return retireNom(figure, objet, reste) && reste.empty();
}

// The same for designationObjet.
bool designationEgale(const TfigureVarenda& figure, int objet, std::string_view t) {
    if (figure.objets[static_cast<std::size_t>(objet)].categorie != categorieVecteur) return nomEgal(figure, objet, t);
    constexpr std::string_view debut = "vec(";
    // For "vec(AB)", 7 characters, the inner part starts at 4 and is 7 - 4 - 1 = 2 long, which
    // gives "AB".
    return t.size() > debut.size() && t.substr(0, debut.size()) == debut && t.back() == ')' &&
           nomEgal(figure, objet, t.substr(debut.size(), t.size() - debut.size() - 1));
}

// Eighths of a pixel of one coordinate.
std::uint8_t huitiemes(double v, std::int32_t arrondi) {
    if (std::fabs(v) >= limiteHuitiemes) return 0;
    // The half shifts the rounding error, from -0.5 to 0.5, onto 0 to 8. For v = 12.3 and arrondi
    // = 12, (0.3 + 0.5) * 8 = 6.4 gives 6.
    const double e = (v - arrondi + 0.5) * 8;
    if (e < 1) return 0;
    // An error of exactly one half gives 8, which would overflow the three bits kept for it and
    // spoil the neighbouring bits of the marks.
    if (e > 7) return 7;
    return static_cast<std::uint8_t>(e);
}

}  // namespace

int expressionObjet(const TfigureVarenda& figure, int objet, int k) {
    // k counts from 1, so expression 1 is premiereExpression itself.
    return objetNumero(figure, objet).premiereExpression + k - 1;
}

double valeurUniteLongueur(const TfigureVarenda& figure, int objet) {
    const std::uint8_t unite = objetNumero(figure, objet).uniteObjet;
    // With no unit object attached, lengths count in units of 1; otherwise the value is the unit
    // object's first real.
    return unite == 0 ? 1.0 : reelObjet1(figure, unite);
}

// With b nonzero, a and b are two points and the vector runs from a to b; with b = 0, a carries
// the direction itself. Other categories leave dx and dy untouched, so callers set them to 0
// first.
void vecteurDirecteur(const TfigureVarenda& figure, int a, int b, double& dx, double& dy) {
    if (b != 0) {
        dx = reelObjet1(figure, b) - reelObjet1(figure, a);
        dy = reelObjet2(figure, b) - reelObjet2(figure, a);
        return;
    }
    const TdescripteurObjet& d = objetNumero(figure, a);
    switch (d.categorie) {
        case categorieSegment:
            dx = reelObjet3(figure, a) - reelObjet1(figure, a);
            dy = reelObjet4(figure, a) - reelObjet2(figure, a);
            break;
        case categorieDroite:
        case categorieDemiDroite: {
            // A user line carrying a frame keeps its direction after the frame's origin and unit;
            // ox and oy, made by the same code, keep theirs where every line does.
            const bool munie = (a > 7 && d.codeConstruction == codeDroiteMunieRepere) ||
                               (d.codeConstruction == codeDroiteDonnee &&
                                figure.droitesDonneesMunies.contient(static_cast<unsigned>(a)));
            dx = reelObjet(figure, a, munie ? 5 : 3);
            dy = reelObjet(figure, a, munie ? 6 : 4);
            break;
        }
        case categorieVecteur:
            dx = reelObjet1(figure, a);
            dy = reelObjet2(figure, a);
            break;
        default: break;
    }
}

void extremitesObjet(const TfigureVarenda& figure, int a, int b, double& x1, double& y1, double& x2,
                     double& y2) {
    x1 = reelObjet1(figure, a);
    y1 = reelObjet2(figure, a);
    // A second object b supplies the far end; without it, a holds both ends in its reals 1 to 4,
    // as a segment does.
    x2 = b != 0 ? reelObjet1(figure, b) : reelObjet3(figure, a);
    y2 = b != 0 ? reelObjet2(figure, b) : reelObjet4(figure, a);
}

double longueurVecteur(const TfigureVarenda& figure, int a, int b) {
    double dx = 0, dy = 0;
    vecteurDirecteur(figure, a, b, dx, dy);
    return base::normeVecteurPlan(dx, dy);
}

void vecteurDirecteurUnitaire(const TfigureVarenda& figure, int a, int b, double& dx, double& dy,
                              bool& nul) {
    vecteurDirecteur(figure, a, b, dx, dy);
    const double n = base::normeVecteurPlan(dx, dy);
    nul = n < normeNulle;
    // When nul is set, dx and dy keep the tiny undivided values, so the caller must test nul
    // before using them. Otherwise (3, 4), of norm 5, becomes (0.6, 0.8).
    if (nul) return;
    dx /= n;
    dy /= n;
}

std::string nomObjet(const TfigureVarenda& figure, int objet) {
    if (!existe(figure, objet)) return {};
    const TdescripteurObjet& d = figure.objets[static_cast<std::size_t>(objet)];
    if (codeNommeParDeuxPoints(d.codeConstruction)) {
        // Its two points come before it; a later one would be a broken record, named by nothing.
        std::string nom;
        // Points named A and B give "AB", in the order of the antecedents, so the same line is not
        // also called "BA".
        for (int k = 1; k <= 2; ++k) {
            const int p = antecedentObjet(figure, objet, k);
            if (p < objet) nom += nomObjet(figure, p);
        }
        return coupe80(nom);
    }
    return std::string(vueNomPropreObjet(figure, objet));
}

std::string texteAffichageObjet(const TfigureVarenda& figure, int objet) {
    return std::string(vueTexteAffichageObjet(figure, objet));
}

// The view points into the figure's names text and must not be kept across a change of that text;
// texteAffichageObjet gives a copy instead.
std::string_view vueTexteAffichageObjet(const TfigureVarenda& figure, int objet) {
    if (!existe(figure, objet)) return {};
    const TcategorieObjet c = figure.objets[static_cast<std::size_t>(objet)].categorie;
    if (c != categoriePoint && c != categorieAffichage) return {};
    const std::string_view e = entreeNom(figure, objet);
    const std::size_t blanc = e.find(' ');
    // Only the first blank separates: the entry "A x = 2" shows "x = 2", blanks included. An entry
    // without a blank shows nothing.
    return blanc == std::string_view::npos ? std::string_view() : e.substr(blanc + 1, longueurMaxDesignation);
}

std::string_view vueNomPropreObjet(const TfigureVarenda& figure, int objet) {
    // A name made of two points is stored nowhere as one piece, so no view of it can be given;
    // nomObjet builds it.
    if (!existe(figure, objet) || codeNommeParDeuxPoints(figure.objets[static_cast<std::size_t>(objet)].codeConstruction))
        return {};
    const std::string_view e = entreeNom(figure, objet);
    // Without a blank, find gives npos and the minimum falls back to the length limit, which
    // substr then cuts to the entry.
    return e.substr(0, std::min(e.find(' '), longueurMaxDesignation));
}

std::string designationObjet(const TfigureVarenda& figure, int objet) {
    if (existe(figure, objet) && figure.objets[static_cast<std::size_t>(objet)].categorie == categorieVecteur)
        return coupe80("vec(" + nomObjet(figure, objet) + ")");
    return nomObjet(figure, objet);
}

std::string nomObjetAvecDelimiteurs(const TfigureVarenda& figure, int objet) {
    if (!existe(figure, objet)) return {};
    const TligneCatalogue* l = ligneCatalogue(figure.objets[static_cast<std::size_t>(objet)].codeConstruction);
    // Codes with no catalogue row or no delimiters fall back to the plain designation, which still
    // wraps vectors in "vec(...)".
    if (!l || !l->delimiteurs) return designationObjet(figure, objet);
    return coupe80(l->delimiteurs[0] + nomObjet(figure, objet) + l->delimiteurs[1]);
}

std::uint8_t chercheObjetDeCategorie(const TfigureVarenda& figure, std::string_view texte,
                                     TcategorieObjet categorie) {
    const std::string_view nom = coupe10(texte);
    // Going down from the last object makes the highest number win when several objects of the
    // category share a name.
    for (int k = figure.nbObjets; k >= 1; --k)
        if (figure.objets[static_cast<std::size_t>(k)].categorie == categorie && nomEgal(figure, k, nom))
            return static_cast<std::uint8_t>(k);
    return 0;
}

std::uint8_t numeroObjetDesigne(const TfigureVarenda& figure, std::string_view texte) {
    const std::string_view t = coupe10(texte);
    if (!t.empty() && (t.front() == '(' || t.front() == '[')) {
        // Two points between brackets: the line, half-line or segment through them.
        if (t.size() < 3 || (t.back() != ')' && t.back() != ']')) return 0;
        const std::string_view interieur = t.substr(1, t.size() - 2);
        // Mixed brackets, "[AB)" or "(AB]", keep this half-line code; "(AB)" means a line and
        // "[AB]" a segment.
        std::uint16_t code = codeDemiDroiteDeuxPoints;
        if (t.front() == '(' && t.back() == ')') code = codeDroiteDeuxPoints;
        if (t.front() == '[' && t.back() == ']') code = codeSegmentDeuxPoints;
        // Here the lowest number wins, unlike the search for other names below, and a bracketed
        // text that finds nothing never reaches that search.
        for (int k = 1; k <= figure.nbObjets; ++k)
            if (figure.objets[static_cast<std::size_t>(k)].codeConstruction == code &&
                nomEgal(figure, k, interieur))
                return static_cast<std::uint8_t>(k);
        return 0;
    }
    // Objects with a name of their own first, those named by their two points last.
    bool connus = false;
    // Candidates are only proposals: each is checked against the current object count and its
    // actual designation before being returned.
    for (const TcachesFigure::Nom& c : candidatsDuNom(figure, t, connus))
        if (c.objet <= figure.nbObjets && designationEgale(figure, c.objet, t)) return c.objet;
    // When the candidates are known they stand in for pass 0, over objects with their own name,
    // leaving pass 1, over those named by two points.
    for (int passe = connus ? 1 : 0; passe < 2; ++passe)
        for (int k = figure.nbObjets; k >= 1; --k) {
            const bool deuxPoints = codeNommeParDeuxPoints(figure.objets[static_cast<std::size_t>(k)].codeConstruction);
            if (deuxPoints == (passe == 1) && designationEgale(figure, k, t)) return static_cast<std::uint8_t>(k);
        }
    return 0;
}

bool aucunRepereUtilisateur(const TfigureVarenda& figure) {
    for (int k = nombreObjetsPredefinis + 1; k <= figure.nbObjets; ++k)
        if (figure.objets[static_cast<std::size_t>(k)].categorie == categorieRepere) return false;
    return true;
}

bool aucuneUniteUtilisateur(const TfigureVarenda& figure) {
    for (int k = nombreObjetsPredefinis + 1; k <= figure.nbObjets; ++k) {
        const TdescripteurObjet& d = figure.objets[static_cast<std::size_t>(k)];
        // A unit whose access is forbidden does not count, so a figure holding only such units
        // still answers true.
        if (d.categorie == categorieUniteLongueur && !accesInterdit(d)) return false;
    }
    return true;
}

TensembleObjets ensembleAntecedents(const TfigureVarenda& figure, int objet) {
    TensembleObjets s{};
    const TdescripteurObjet& d = objetNumero(figure, objet);
    const bool libre = objetLibre(d);
    parcourtAntecedents(figure, objet, [&](std::uint8_t o, int expression) {
        // A free number driven by an expression of itself does not depend on itself.
        if (libre && expression == d.nbExpressionsObj && o == objet) return;
        s.ajoute(o);
    });
    // 0 stands for no object and must not pass for an antecedent.
    s.retire(0);
    return s;
}

std::vector<std::uint8_t> listeAntecedents(const TfigureVarenda& figure, int objet) {
    const TensembleObjets s = ensembleAntecedents(figure, objet);
    std::vector<std::uint8_t> liste;
    // The list comes out in increasing order and leaves out the object itself and anything
    // numbered after it, which the set may contain.
    for (int k = 1; k < objet; ++k)
        if (s.contient(static_cast<unsigned>(k))) liste.push_back(static_cast<std::uint8_t>(k));
    return liste;
}

bool objetMobile(const TfigureVarenda&, int) { return true; }

void fixeSommetEcran(TsommetEcran& sommet, bool debutDeTrait, double x, double y) {
    sommet.x = base::arrondiCoordonnee(x);
    sommet.y = base::arrondiCoordonnee(y);
    // Bit 0 marks the start of a stroke, bits 2 to 4 hold the eighths of x and bits 5 to 7 those
    // of y. Eighths 6 and 3 at a start give 24 + 96 + 1 = 121.
    sommet.marques = static_cast<std::uint8_t>(huitiemes(x, sommet.x) * 4 + huitiemes(y, sommet.y) * 32 +
                                               (debutDeTrait ? 1 : 0));
}

double xSommetEcran(const TsommetEcran& sommet) {
    // Eighth k covers k/8 - 1/2 to k/8 - 3/8, whose middle is k/8 - 7/16. With x = 12 and k = 6
    // this gives 12.3125, within 1/16 of the 12.3 packed.
    return sommet.x + ((sommet.marques >> 2) & 7) / 8.0 - 7.0 / 16.0;
}

double ySommetEcran(const TsommetEcran& sommet) {
    return sommet.y + ((sommet.marques >> 5) & 7) / 8.0 - 7.0 / 16.0;
}

bool sommetDebutDeTrait(const TsommetEcran& sommet) { return (sommet.marques & 1) != 0; }

}  // namespace vr
