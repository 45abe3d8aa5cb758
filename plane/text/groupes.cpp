/*
 * Turns a written designation such as "(AB)" or "A,B,C" into object numbers, returned through
 * reference slots together with one error code. The point readers build on one another: a basic
 * reading by name, then a test for different objects, then a geometric test on their positions.
 * Line, half-line and segment readers strip the delimiters, look for an object bearing that name
 * and otherwise fall back on the two-point readers. A blocking code already in the slot makes a
 * reader return at once, so calls can be chained and the first such error survives.
 */
#include "plane/text/groupes.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/chaines.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/formules.h"
#include "plane/model/primitives.h"
#include "plane/model/objets.h"
#include "plane/text/noms.h"

namespace vr {

namespace {

// Counted before the blanks go, so spaces between the two names use up part of the ten; whatever
// follows is dropped without an error.
constexpr std::size_t longueurDeuxPoints = 10;

std::string_view debut(std::string_view s, std::size_t n) { return s.substr(0, std::min(s.size(), n)); }

// Reads the points named side by side in texte (blanks already removed), one per slot; the
// text must be used up exactly.
template <std::size_t N>
void litPoints(const TfigureVarenda& figure, std::string texte, std::string_view item, std::uint8_t origine,
               const std::array<std::uint8_t*, N>& points, std::uint16_t& erreur) {
    // Each pass takes one name off the front of texte, a working copy, so item still holds the
    // full wording for the message. With two slots, "ABC" fills them with A and B and leaves "C",
    // which the test after the loop refuses.
    for (std::uint8_t* p : points) {
        std::string nom;
        std::uint16_t coupe = 0;
        extraitNomObjetVerifie(texte, nom, coupe);
        if (coupe != 0) {
            erreur = erreurDonneeIncorrecte;
            nomErreur1.affecte(item);
            return;
        }
        // Codes up to dernierCodeNonBloquant do not stop the loop, so the remaining slots still
        // get their points.
        objetDeNom(figure, nom, origine, *p, erreur);
        if (erreur > dernierCodeNonBloquant) return;
    }
    if (!texte.empty()) {
        erreur = erreurDonneeIncorrecte;
        nomErreur1.affecte(item);
    }
}

// The line, half-line or segment object of the category named by the text, not one named by
// its two points; 0 when none.
std::uint8_t objetLineaireNomme(const TfigureVarenda& figure, std::string_view texte, TcategorieObjet categorie,
                                std::uint16_t codeDeuxPoints) {
    // Numbering starts at 1, which leaves 0 free to mean none; if several objects match, the
    // lowest number wins. An object built through two points is skipped even when its name
    // matches, so the caller goes on to read the points themselves.
    for (int k = 1; k <= figure.nbObjets; ++k) {
        const TdescripteurObjet& d = figure.objets[static_cast<std::size_t>(k)];
        if (d.categorie == categorie && d.codeConstruction != codeDeuxPoints && nomObjet(figure, k) == texte)
            return static_cast<std::uint8_t>(k);
    }
    return 0;
}

// The object found by its name; 421 when it is invalid, whatever the origin.
void prendObjet(const TfigureVarenda& figure, std::uint8_t n, std::uint8_t& a, std::uint16_t& erreur) {
    // The number is stored even when the object is invalid, so the caller has both the object and
    // the reason.
    a = n;
    if (figure.objets[n].nonValide != 0) erreur = raisonAntecedentNonValide;
}

// The object found, or two points that must not coincide.
void objetOuDeuxPoints(const TfigureVarenda& figure, std::string_view texte, std::uint8_t origine,
                       TcategorieObjet categorie, std::uint16_t codeDeuxPoints, std::uint8_t& a, std::uint8_t& b,
                       std::uint16_t& erreur) {
    const std::uint8_t n = objetLineaireNomme(figure, texte, categorie, codeDeuxPoints);
    if (n != 0) prendObjet(figure, n, a, erreur);
    else analyseDeuxPointsNonConfondus(figure, texte, origine, a, b, erreur);
}

// The text without its opening bracket, and without its closing one when it matches.
std::string sansDelimiteurs(std::string_view item, char ouvrant, char fermant) {
    // The closing delimiter goes only if the opening one was there: "(AB)" and "(AB" both give
    // "AB", while "AB)" stays as it is and its bracket reaches the name reader.
    std::string texte(debut(item, longueurMaxDesignation));
    if (!texte.empty() && texte.front() == ouvrant) {
        texte.erase(0, 1);
        if (!texte.empty() && texte.back() == fermant) texte.pop_back();
    }
    return texte;
}

const base::Ensemble256 blancsEtDelimiteurs = base::Ensemble256::de({' ', '(', ')', ',', '[', ']'});

}  // namespace

void analyseDeuxPoints(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                       std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    const std::string_view donnee = debut(item, longueurDeuxPoints);
    litPoints<2>(figure, base::supprimeBlancs(donnee), donnee, origine, {&a, &b}, erreur);
}

void analyseDeuxPointsDistincts(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    analyseDeuxPoints(figure, item, origine, a, b, erreur);
    // Compares object numbers, not positions, so it applies from every origin.
    if (erreur < dernierCodeNonBloquant && a == b) {
        erreur = erreurPointsIdentiques;
        nomErreur1.affecte(debut(item, longueurDeuxPoints));
    }
}

void analyseDeuxPointsNonConfondus(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                   std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    analyseDeuxPointsDistincts(figure, item, origine, a, b, erreur);
    // Needs a slot at exactly 0, where the previous test also accepts lower non-blocking codes.
    // Below origin 2, different points lying at the same place are accepted.
    if (erreur == 0 && origine >= 2 && pointsConfondus(figure, a, b)) {
        erreur = raisonPointsConfondus;
        nomErreur1.affecte(debut(item, longueurDeuxPoints));
    }
}

void analyseTroisPoints(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                        std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    const std::string_view donnee = debut(item, longueurMaxDesignation);
    std::string texte(donnee);
    // "(A, B, C)" becomes "ABC" before the names are cut; donnee keeps the original wording for
    // the message.
    base::supprimeCaracteres(texte, blancsEtDelimiteurs);
    litPoints<3>(figure, texte, donnee, origine, {&a, &b, &c}, erreur);
}

void analyseTroisPointsDistincts(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                 std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur) {
    analyseTroisPoints(figure, item, origine, a, b, c, erreur);
    if (erreur < dernierCodeNonBloquant && (a == b || b == c || a == c)) {
        erreur = erreurPointsIdentiques;
        nomErreur1.affecte(debut(item, longueurMaxDesignation));
    }
}

void analyseTroisPointsNonAlignes(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                  std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur) {
    analyseTroisPointsDistincts(figure, item, origine, a, b, c, erreur);
    // The test for different points has to come first: a repeated point would be aligned with any
    // third one, and the more precise 525 would be lost.
    if (erreur == 0 && origine >= 2 && pointsAlignes(figure, a, b, c)) erreur = raisonPointsAlignes;
}

void analyseAngle(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                  std::uint8_t& a, std::uint8_t& sommet, std::uint8_t& c, std::uint16_t& erreur) {
    analyseTroisPoints(figure, item, origine, a, sommet, c, erreur);
    // Only the vertex is compared, so "ABA" passes: both sides may go through the same point. The
    // coincidence test that follows applies whatever the origin.
    if (erreur < dernierCodeNonBloquant && (sommet == a || sommet == c)) erreur = erreurAngleNonDefini;
    if (erreur == 0 && (pointsConfondus(figure, sommet, a) || pointsConfondus(figure, sommet, c)))
        erreur = raisonAnglePointsConfondus;
}

void analyseDroite(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                   std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    // Cleared only after the guard: on a blocking error the caller's values stay untouched.
    // Afterwards, b still at 0 with a set means an object found by its name.
    a = b = 0;
    objetOuDeuxPoints(figure, sansDelimiteurs(item, '(', ')'), origine, categorieDroite, codeDroiteDeuxPoints, a,
                      b, erreur);
}

void analyseDemiDroite(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                       std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    a = b = 0;
    std::string texte(debut(item, longueurMaxDesignation));
    base::supprimeCaracteres(texte, blancsEtDelimiteurs);
    // Delimiters are already gone, so "[ox)" arrives here as "ox". The axes are tested before any
    // object name and in lower case only; "Ox" goes on to the ordinary search.
    if (texte == "ox" || texte == "oy") {
        a = texte == "ox" ? objetAxeX : objetAxeY;
        return;
    }
    objetOuDeuxPoints(figure, texte, origine, categorieDemiDroite, codeDemiDroiteDeuxPoints, a, b, erreur);
}

void analyseSegment(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                    bool deuxPointsDistincts, std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    a = b = 0;
    const std::string texte = sansDelimiteurs(item, '[', ']');
    const std::uint8_t n = objetLineaireNomme(figure, texte, categorieSegment, codeSegmentDeuxPoints);
    // The shared helper objetOuDeuxPoints does not fit here because it always demands separate
    // points; without deuxPointsDistincts, "[AA]" is accepted with a equal to b.
    if (n != 0) prendObjet(figure, n, a, erreur);
    else if (deuxPointsDistincts) analyseDeuxPointsNonConfondus(figure, texte, origine, a, b, erreur);
    else analyseDeuxPoints(figure, texte, origine, a, b, erreur);
}

TcategorieObjet genreObjetDesigne(const TfigureVarenda& figure, std::string_view designation) {
    const std::string_view d = debut(designation, longueurMaxDesignation);
    std::uint8_t objet = 0, a = 0, b = 0;
    std::uint16_t erreur = 0;
    chercheObjetParNom(figure, d, origineTexte, objet, erreur);
    // Any code, even a non-blocking one, sends the designation on to the bracketed forms.
    if (erreur == 0 && objet != 0) return objetNumero(figure, objet).categorie;
    // Resets erreur as well as testing the delimiters. Without that, a blocking code left by the
    // name search or by an earlier form would make the next reader return at once. The size test
    // protects front() and back() on an empty text.
    const auto entre = [&](char ouvrante, char fermante) {
        erreur = 0;
        return d.size() >= 2 && d.front() == ouvrante && d.back() == fermante;
    };
    if (entre('(', ')')) {
        analyseDroite(figure, d, origineTexte, a, b, erreur);
        if (erreur == 0) return categorieDroite;
    }
    if (entre('[', ']')) {
        analyseSegment(figure, d, origineTexte, true, a, b, erreur);
        if (erreur == 0) return categorieSegment;
    }
    // Only the last character separates this form from a segment: "[AB]" was tried above, "[AB)"
    // comes here, as does "[ox)" for an axis.
    if (entre('[', ')')) {
        analyseDemiDroite(figure, d, origineTexte, a, b, erreur);
        if (erreur == 0) return categorieDemiDroite;
    }
    return 0;
}

}  // namespace vr
