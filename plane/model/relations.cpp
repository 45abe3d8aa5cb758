/*
 * Reads equations and inequations in X and Y, and handles the val( items of display texts. A
 * relation is analysed twice: once as a relation, which gives its operator and its display text,
 * then as the single form left - (right), which is checked for linearity and compiled with numbers
 * in place of X and Y. The val( items are either replaced by their values or have their formulas
 * rewritten for storage, with the byte 255 standing for each ; in them.
 */
#include "plane/model/relations.h"

#include <cmath>
#include <memory>

#include "base/chaines.h"
#include "base/nombres.h"
#include "base/relationsformules.h"
#include "plane/model/catalogue.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

using base::debutVal;
using base::ItemVal;

// The relation's formulas have the dummy variables X and Y.
constexpr int variablesRelation = 2;

std::uint16_t analyse(const TfigureVarenda& f, TdemandeCreation& d) {
    const bool inequation = d.code == codeDemiPlanInequation;
    const std::string relation = base::relationDesArguments(d.texteArguments.vue());
    nomErreur1.affecte(relation);

    std::uint16_t erreur = 0;
    TanalyseExpression& e1 = d.expressionsDemande[0];
    base::prepareAnalyseRelation(e1, typeRelation, d.origine, relation, variablesRelation);
    analyseExpression(f, e1, false, erreur);
    if (erreur == erreurPasRelation) erreur = inequation ? erreurPasInequation : erreurPasEquationDroite;
    if (erreur > dernierCodeNonBloquant) return erreur;
    e1.texteCode.affecte(base::sansLettresVariables(e1));

    // The comparison, and for an inequation which side it keeps and whether its bound is in.
    const std::uint8_t op = e1.operateurPrincipal;
    if (!inequation) {
        if (op != '=') return erreurPasEquationDroite;
    } else {
        // Both flags start false, which is the case of a strict <: X < 1 leaves fermee and cote
        // false, X > 1 sets cote, and the greater-or-equal sign sets both.
        bool fermee = false, cote = false;
        switch (op) {
        case '<': break;
        case '>': cote = true; break;
        case motSupEgal: fermee = cote = true; break;
        case motInfEgal: fermee = true; break;
        default: return erreurPasInequation;
        }
        fixeMarqueObjet(d.descripteurDemande, marqueBloque, fermee);
        fixeMarqueObjet(d.descripteurDemande, marqueSecondeSolution, cote);
    }

    // left - (right), which the line's coefficients are read from.
    std::string forme;
    if (!base::formeRelation(relation, forme)) return inequation ? erreurPasInequation : erreurPasEquationDroite;

    TanalyseExpression& e2 = d.expressionsDemande[1];
    base::prepareAnalyseRelation(e2, typeReel, d.origine, forme, variablesRelation);
    // controleLinearite is shared state read outside this function: it is raised for this one
    // analysis and lowered before any return, or later analyses would be checked for linearity
    // too.
    controleLinearite = true;
    analyseExpression(f, e2, false, erreur);
    controleLinearite = false;
    if (erreur == erreurPasNumerique) erreur = erreurNonLineaire;
    if (erreur == erreurNonLineaire && inequation) erreur = erreurInequationIncorrecte;
    if (erreur > dernierCodeNonBloquant) return erreur;

    // The form as the compiler reads it, with X and Y as the letters A and B.
    std::string texte = base::sansLettresVariables(e2);
    codeMotsReserves(texte);
    remplaceCarres(texte, base::sansLimite);
    distancesImplicites(e2, texte);
    verifieParenthesesEtProduits(f, e2, texte, erreur);
    if (erreur > dernierCodeNonBloquant) return erreur;
    e2.texteCode.affecte(texte);
    // The copies are made before the loop, because each substitution compiles its own entry and
    // blanks its coded text; a copy taken afterwards would have no X and Y left to replace.
    d.expressionsDemande[2] = e2;
    d.expressionsDemande[3] = e2;

    // For 2*X+3*Y=6 the form gives -4 at (1, 0), -3 at (0, 1) and -6 at (0, 0). The last is the
    // constant term, and taking it from the other two gives back 2 and 3. They go to reels[4],
    // reels[5] and reels[6], unless the value is not constant.
    constexpr double points[3][2] = {{1, 0}, {0, 1}, {0, 0}};
    for (int k = 0; k < 3; ++k) {
        TanalyseExpression& a = d.expressionsDemande[static_cast<std::size_t>(k + 1)];
        substitueVariablesRelation(a, points[k][0], points[k][1], erreur);
        if (erreur > dernierCodeNonBloquant) return erreur;
        if (a.estConstante) d.reels[static_cast<std::size_t>(4 + k)] = a.constantes[0];
    }
    return erreur;
}

// A "val(" item read to its end (a comma in a formula in stored form counts here), with something
// between its parentheses and its comma neither first nor last.
bool litItemEcritEnEntier(std::string_view t, std::size_t debut, ItemVal& item) {
    return base::litItemVal(t, debut, item, false) && item.fermante != debut + debutVal.size() &&
           base::virguleItemAcceptee(item);
}

bool valeurFormule(const TfigureVarenda& f, std::string_view texte, double& valeur) {
    std::uint16_t erreur = 0;
    // The text is cut to longueurMaxFormule first, and any nonzero code is a failure here,
    // blocking or not.
    valeurExpression(f, base::formuleEcrite(texte.substr(0, std::min(texte.size(), longueurMaxFormule))), 1, erreur, valeur);
    return erreur == 0;
}

// Replaces the formula between debut and fin by its stored form; false when it cannot be had.
bool remplaceParFormeStockee(const TfigureVarenda& f, std::string& t, std::size_t debut, std::size_t fin,
                             std::size_t capacite) {
    std::string formule = t.substr(debut, fin - debut);
    std::uint16_t erreur = 0;
    normaliseExpression(f, formule, 255, erreur);
    if (erreur > dernierCodeNonBloquant) return false;
    base::pointVirguleEnCode255(formule);
    t.replace(debut, fin - debut, formule);
    base::coupe(t, capacite);
    return true;
}

}  // namespace

void substitueVariablesRelation(TanalyseExpression& a, double x, double y, std::uint16_t& erreur) {
    const double valeurs[variablesRelation] = {x, y};
    compileAnalyse(a, base::texteVariablesSubstituees(a, valeurs), erreur);
    a.texteCode.affecte(" ");
}

void analyseRelation(const TfigureVarenda& f, TdemandeCreation& d) {
    const std::uint16_t erreur = analyse(f, d);
    // A success does not clear a code that the request already held.
    if (erreur != 0) d.erreur = erreur;
    if (TmodeleDialogue* m = f.modeleDialogue.get()) {
        if (erreur > dernierCodeNonBloquant) m->champEnErreur = m->compteurChamps;
        else ++m->compteurChamps;
    }
}

void remplaceVal(const TfigureVarenda& f, std::string& t, std::size_t capacite, bool& erreur) {
    // Each search restarts at the beginning, which ends because the number put in place of an item
    // holds no val( itself.
    for (std::size_t p; (p = t.find(debutVal)) != std::string::npos;) {
        ItemVal item;
        if (!litItemEcritEnEntier(t, p, item)) return;
        const std::size_t dedans = p + debutVal.size();
        int decimales = 0;
        const std::size_t finFormule = item.virgule == std::string::npos ? item.fermante : item.virgule;
        if (item.virgule != std::string::npos) {
            double n = 0;
            // The range is written as a negation so that a value that is not a number fails too.
            if (!valeurFormule(f, std::string_view(t).substr(item.virgule + 1, item.fermante - item.virgule - 1), n) ||
                !(n >= 0 && n <= 10)) {
                erreur = true;
                return;
            }
            decimales = static_cast<int>(std::nearbyint(n));
        }
        double v = 0;
        if (!valeurFormule(f, std::string_view(t).substr(dedans, finFormule - dedans), v) || !(std::fabs(v) <= 1e10)) {
            erreur = true;
            return;
        }
        // A tiny value becomes plain zero, so -1e-12 is not shown with a minus sign.
        if (std::fabs(v) < 1e-10) v = 0;
        std::string nombre = base::texteReelDecimales(v, decimales);
        base::coupe(nombre, 80);
        t.replace(p, item.fermante + 1 - p, nombre);
        base::coupe(t, capacite);
    }
}

void normaliseValAffichage(const TfigureVarenda& f, std::string& t, std::size_t capacite) {
    constexpr std::size_t dernierDebut = 250;  // an item starting further is left as typed
    // The rewritten item still starts with val(, so the search goes on from p + 1 instead of from
    // the beginning, where it would find the same item for ever.
    for (std::size_t p = t.find(debutVal); p != std::string::npos && p <= dernierDebut;
         p = t.find(debutVal, p + 1)) {
        ItemVal item;
        if (!base::litItemVal(t, p, item, false) || item.fermante == p + debutVal.size()) return;
        if (base::marqueItemValDansFormule(t, p, item, capacite)) continue;
        if (!base::virguleItemAcceptee(item)) return;
        const std::size_t dedans = p + debutVal.size();
        if (item.virgule != std::string::npos) {
            // The decimals after the comma go first: replacing the formula before it would shift
            // the positions held in item.virgule and item.fermante.
            remplaceParFormeStockee(f, t, item.virgule + 1, item.fermante, capacite);
            remplaceParFormeStockee(f, t, dedans, item.virgule, capacite);
        } else {
            remplaceParFormeStockee(f, t, dedans, item.fermante, capacite);
        }
    }
}

void normaliseTexteAffichage(const TfigureVarenda& f, std::string& t, std::size_t capacite) {
    normaliseValAffichage(f, t, capacite);
    base::code255EnPointVirgule(t);
}

}  // namespace vr
