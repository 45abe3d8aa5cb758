/*
 * Checks a figure after one of its objects was redefined, and the names of all its user objects.
 * The checks on redefinition take the caller's erreur and return at once when it already holds a
 * blocking code, so they can follow one another and the first failure keeps its code and names. A
 * failure goes through echec, which sets the code together with nomErreur1 and nomErreur2. The
 * dependency check alone takes the figure as modifiable: it may move objects, after which a number
 * held by the caller can stand for another object.
 */
#include "plane/model/redefinition.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/chaines.h"
#include "base/ordredependances.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/renumerotation.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

constexpr int premierObjetUtilisateur = nombreObjetsPredefinis + 1;
// Far more moves than any order of 255 objects needs: past it the order cannot be restored.
constexpr int deplacementsMax = capaciteObjets * capaciteObjets;


bool bloque(std::uint16_t erreur) { return erreur > dernierCodeNonBloquant; }

bool nommeParDeuxPoints(const TdescripteurObjet& d) { return codeNommeParDeuxPoints(d.codeConstruction); }

bool libre(const TfigureVarenda& f, int n) { return objetLibre(objetNumero(f, n)); }

// Writes both names each time, so that a phrase with one name does not keep the second name of an
// earlier failure.
void echec(std::uint16_t& erreur, std::uint16_t numero, std::string_view un, std::string_view deux = {}) {
    erreur = numero;
    nomErreur1.affecte(un);
    nomErreur2.affecte(deux);
}

// An iterative creation of a antecedents keeps its block of k objects first, then the h objects
// to replace, then their h replacements.
bool structureIterativeValide(const TfigureVarenda& f, int i) {
    const TdescripteurObjet& d = objetNumero(f, i);
    const int a = d.nbAntecedentsObj;
    // With 7 antecedents and premierPoint 3, k is 3 and h is (7 - 3) / 2 = 2: positions 1 to 3 are
    // the block, 4 and 5 the objects to replace, 6 and 7 their replacements. Capping k at a keeps
    // h from going negative.
    const int k = d.premierPoint < a ? d.premierPoint : a;
    const int h = (a - k) / 2;
    TensembleObjets bloc{}, aRemplacer{};
    for (int p = 1; p <= k; ++p) bloc.ajoute(antecedentObjet(f, i, p));
    for (int p = k + 1; p <= k + h; ++p) aRemplacer.ajoute(antecedentObjet(f, i, p));
    const TensembleObjets sources = bloc | aRemplacer;
    TensembleObjets utilises{};
    for (int p = 1; p <= k; ++p) {
        const TensembleObjets antecedents = ensembleAntecedents(f, antecedentObjet(f, i, p));
        // Each block object needs at least one antecedent in the block or among the objects to
        // replace, otherwise the redefinition has cut it off from the iteration.
        if ((antecedents & sources).estVide()) return false;
        utilises |= antecedents;
    }
    return (aRemplacer - utilises).estVide();
}

bool parmiPremiersAntecedents(const TfigureVarenda& f, int i, int nombre, int n) {
    for (int p = 1; p <= nombre; ++p)
        if (antecedentObjet(f, i, p) == n) return true;
    return false;
}

std::string_view texteFormule(const TfigureVarenda& f, int objet, int k) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    // Formulas count from 1 within the object, and debutTexte counts from 1 within the figure's
    // shared text, hence the two subtractions. A number or start outside its range gives an empty
    // view. The view points into texteExpressions and holds only while that text stays unchanged.
    if (k < 1 || k > d.nbExpressionsObj) return {};
    const TdescripteurExpression& x = expressionNumero(f, d.premiereExpression + k - 1);
    if (x.debutTexte < 1 || x.debutTexte > f.texteExpressions.size()) return {};
    return std::string_view(f.texteExpressions).substr(x.debutTexte - 1u, x.longueurTexte);
}

// The letters that stand for the variables in the formulas of object i; 631 when the variable
// of a curve in X and Y is X or Y.
std::string lettresVariables(const TfigureVarenda& f, int i, std::string_view nom, std::uint16_t& erreur) {
    const TdescripteurObjet& d = objetNumero(f, i);
    if (d.numeroPrototype != 0) return {};
    const auto debut = [&](int k, std::size_t n) { return std::string(texteFormule(f, i, k).substr(0, n)); };
    const TligneCatalogue* l = ligneCatalogue(d.codeConstruction);
    if (!l) return {};
    const std::string lettre =
        l->formuleVariables != 0 ? debut(l->formuleVariables, l->nbLettresVariables) : std::string();
    if (!l->variablesXY) return lettre;
    if (lettre == "X" || lettre == "Y") echec(erreur, erreurLettreDeuxSens, lettre, nom);
    return "XY" + lettre;
}

void verifieLettres(const TfigureVarenda& f, int i, std::string_view nom, std::uint16_t& erreur) {
    const std::string lettres = lettresVariables(f, i, nom, erreur);
    if (lettres.empty() || bloque(erreur)) return;
    std::vector<std::uint8_t> objets = listeAntecedents(f, i);
    // The object itself joins its antecedents, since its own name may also be the variable letter.
    // Only one-character designations can clash: with the letter t, an object named t is refused
    // and t1 is not.
    objets.push_back(static_cast<std::uint8_t>(i));
    for (std::uint8_t o : objets) {
        const std::string designation = designationObjet(f, o);
        if (designation.size() == 1 && lettres.find(designation[0]) != std::string::npos) {
            echec(erreur, erreurLettreDeuxSens, designation, nom);
            return;
        }
    }
}

void verifieNomsObjet(const TfigureVarenda& f, int i, std::uint16_t& erreur) {
    const TdescripteurObjet& d = objetNumero(f, i);
    const std::string designation = designationObjet(f, i).substr(0, longueurMaxNom);
    std::string nom = designation;
    if (d.categorie == categorieVecteur) extraitNomVecteur(nom, erreur);
    if (bloque(erreur)) return;
    if (crochetsTexte.verifieNom) crochetsTexte.verifieNom(d.categorie, nom, erreur);
    if (bloque(erreur)) return;
    // A sequence claims the longer names that begin with its letter: a sequence u refuses u1
    // whatever its category. A lone u is left to the duplicate test below.
    if (d.categorie == categorieSuite && !nom.empty()) {
        for (int k = premierObjetUtilisateur; k <= f.nbObjets; ++k) {
            const std::string autre = nomObjet(f, k);
            if (k != i && autre.size() >= 2 && autre[0] == nom[0]) {
                echec(erreur, erreurNomGenantSuite, nom, autre);
                return;
            }
        }
    }
    verifieLettres(f, i, designation, erreur);
    if (bloque(erreur)) return;
    // Only earlier objects are compared: verifieNomsFigure goes through the numbers in rising
    // order, so a pair is met when its later object is checked. Starting at 1 brings the
    // predefined names into the comparison.
    for (int k = 1; k < i; ++k) {
        if (nommeParDeuxPoints(objetNumero(f, k))) continue;
        const std::string autre = designationObjet(f, k);
        // Two vectors compare by their designations: vec(u) is no other object's name.
        if (autre == nom || (d.categorie == categorieVecteur && autre == designation)) {
            echec(erreur, erreurNomDejaPris, designation);
            return;
        }
    }
}

}  // namespace

void verifieRedefinition(const TfigureVarenda& f, int n, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const std::string nom = nomObjet(f, n);
    for (int i = premierObjetUtilisateur; i <= f.nbObjets; ++i) {
        const TdescripteurObjet& d = objetNumero(f, i);
        switch (d.codeConstruction) {
            case codeLieu:
                if (d.numeroPrototype == 0 && antecedent2(f, i) == n && !peutEtrePilote(objetNumero(f, n)))
                    echec(erreur, erreurDoitResterPilotable, nom);
                break;
            case codeCreationIterative:
                if (!structureIterativeValide(f, i))
                    echec(erreur, erreurRedefinitionIterative, designationObjet(f, n), nomObjet(f, i));
                break;
            case codeAffectationsDirectes:
                // The antecedents searched are as many as half of the antecedents and formulas
                // taken together: with 4 antecedents and 2 formulas, the first 3 must stay free,
                // and n as the fourth passes.
                if (parmiPremiersAntecedents(f, i, (d.nbAntecedentsObj + d.nbExpressionsObj) / 2, n) && !libre(f, n))
                    echec(erreur, erreurDoitResterLibre, nom);
                break;
            case codePositionsMemorisees:
            case codeAffectationsAleatoires:
                if (ensembleAntecedents(f, i).contient(static_cast<unsigned>(n)) && !libre(f, n))
                    echec(erreur, erreurDoitResterLibre, nom);
                break;
            case codeSelectionPilotage:
                if (antecedent1(f, i) == n && !libre(f, n)) echec(erreur, erreurDoitResterLibre, nom);
                break;
            default: break;
        }
        if (erreur != 0) return;
    }
}

void verifieRedefinitionPrototypes(const TfigureVarenda& f, int n, std::uint16_t, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const TfigureVarenda& proprietaire = f.figureProprietaire ? *f.figureProprietaire : f;
    // Starting after n relies on the order that verifieDependances restores: an object stands
    // after what it is built from, so no user of n comes earlier.
    for (int i = n + 1; i <= f.nbObjets; ++i) {
        const TdescripteurObjet& d = objetNumero(f, i);
        const Tprototype* p = prototypeNumero(proprietaire.listePrototypes, d.numeroPrototype);
        if (!p || p->droitesMunies.estVide()) continue;
        const bool parSonPoint = ((d.codeConstruction == codePointDroiteGraduee ||
                                   d.codeConstruction == codePointAbscisseSurDroite) &&
                                  antecedent1(f, i) == n) ||
                                 (d.codeConstruction == codeAbscisseSurDroite && antecedent2(f, i) == n);
        for (int g = 1; g <= p->nbDonnes && g <= capaciteObjetsDonnes; ++g) {
            const auto k = static_cast<std::size_t>(g - 1);
            // droitesMunies holds object numbers inside the prototype, where the given objects
            // follow the predefined ones, so given g is g + nombreObjetsPredefinis there, while
            // categories and positionsDonnes are indexed from 0.
            const bool droiteMunie = p->categories[k] == categorieDroite &&
                                     p->droitesMunies.contient(static_cast<unsigned>(g + nombreObjetsPredefinis)) &&
                                     antecedentObjet(f, i, p->positionsDonnes[k]) == n;
            if (droiteMunie || parSonPoint) {
                echec(erreur, erreurDroiteMunieRequise, nomObjet(f, n), nomObjet(f, i));
                return;
            }
        }
    }
}

bool verifieDependances(TfigureVarenda& f, std::uint16_t& erreur) {
    if (bloque(erreur)) return true;
    const base::BilanDependances b = base::ordonneDependances(
        premierObjetUtilisateur, f.nbObjets, deplacementsMax, [&f](int k) { return ensembleAntecedents(f, k); },
        [&f](int m, int j) { deplaceObjet(f, m, j); });
    if (b.autoDependance) {
        const std::string nom = designationObjet(f, b.i);
        echec(erreur, erreurAutoDependance, nom);
    } else if (b.mutuelle) {
        const std::string nomJ = designationObjet(f, b.j);
        echec(erreur, erreurDependanceMutuelle, nomJ, designationObjet(f, b.i));
        return true;
    }
    return bloque(erreur);
}

std::uint16_t verifieNomsFigure(const TfigureVarenda& f) {
    std::uint16_t erreur = 0;
    // Stops at the first code set, blocking or not, so that the one shown belongs with the names
    // in nomErreur1 and nomErreur2.
    for (int i = premierObjetUtilisateur; i <= f.nbObjets && erreur == 0; ++i)
        if (!nommeParDeuxPoints(objetNumero(f, i))) verifieNomsObjet(f, i, erreur);
    if (erreur != 0) afficheErreur(erreur);
    return erreur;
}

}  // namespace vr
