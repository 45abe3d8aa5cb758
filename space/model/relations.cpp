#include "space/model/relations.h"

#include <cmath>
#include <string_view>

#include "base/chaines.h"
#include "base/nombres.h"
#include "base/relationsformules.h"

namespace kr {

namespace {

using base::debutVal;
using base::ItemVal;

// The relation's formulas have the dummy variables X, Y and Z.
constexpr int variablesRelation = 3;

// In the coded text of the analysis, X, Y and Z (letters A, B and C) become the values in
// parentheses and the text is compiled again: with no object in it, it folds to its value there.
void substitueVariables(TanalyseExpression& a, const double (&v)[variablesRelation], std::uint16_t& erreur) {
    compileAnalyse(a, base::texteVariablesSubstituees(a, v), erreur);
    a.texteCode.affecte(" ");
}

std::uint16_t analyse(const TfigureKorimble& f, TdemandeCreation& d) {
    const bool plan = d.code == codePlanEquation;
    const std::string relation = base::relationDesArguments(d.texteArguments.vue());
    nomErreur1.affecte(relation);

    std::uint16_t erreur = 0;
    TanalyseExpression& e1 = d.expressionsDemande[0];
    base::prepareAnalyseRelation(e1, typeRelation, d.origine, relation, variablesRelation);
    analyseExpression(f, e1, false, erreur);
    if (plan && erreur == erreurPasRelation) erreur = erreurPasEquation;
    if (erreur > dernierCodeNonBloquant) return erreur;
    e1.texteCode.affecte(base::sansLettresVariables(e1));
    if (plan && e1.operateurPrincipal != '=') return erreurPasEquation;

    // left - (right), which the plane's coefficients are read from.
    std::string forme;
    if (!base::formeRelation(relation, forme)) return plan ? erreurPasEquation : erreurPasRelation;
    forme = base::decodeMotsReserves(forme);

    TanalyseExpression e2;
    base::prepareAnalyseRelation(e2, typeReel, d.origine, forme, variablesRelation);
    controleLinearite = true;
    analyseExpression(f, e2, false, erreur);
    controleLinearite = false;
    if (erreur == erreurPasNumerique) erreur = erreurNonLineaire;
    if (erreur > dernierCodeNonBloquant) return erreur;

    // The form as the compiler reads it, with X, Y and Z as the letters A, B and C.
    std::string texte = base::sansLettresVariables(e2);
    base::codeMotsReserves(texte);
    base::remplaceCarres(texte, base::sansLimite);
    base::distancesImplicites(e2, texte);
    verifieParenthesesEtProduits(f, e2, texte, erreur);
    if (erreur > dernierCodeNonBloquant) return erreur;
    e2.texteCode.affecte(texte);

    constexpr double points[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        TanalyseExpression& a = d.expressionsDemande[static_cast<std::size_t>(k + 1)];
        a = e2;
        substitueVariables(a, points[k], erreur);
        if (erreur > dernierCodeNonBloquant) return erreur;
        if (a.estConstante) d.reels[static_cast<std::size_t>(4 + k)] = a.constantes[0];
    }
    return erreur;
}

// The end of the "val(" item that starts at debut; a comma in a formula in stored form, "\...\",
// is the formula's.
bool litItem(std::string_view t, std::size_t debut, ItemVal& item) { return base::litItemVal(t, debut, item, true); }

// The analyser refuses a formula too long for it: it is not cut here.
std::uint16_t valeurFormule(const TfigureKorimble& f, std::string_view texte, double& valeur) {
    std::uint16_t erreur = 0;
    valeurExpression(f, base::formuleEcrite(texte), 1, erreur, valeur);
    return erreur;
}

// Replaces the formula between debut and fin by its stored form; nothing happens when it cannot
// be had, or when the text was cut to its capacity before the formula's end.
void remplaceParFormeStockee(const TfigureKorimble& f, std::string& t, std::size_t debut, std::size_t fin,
                             std::size_t capacite) {
    if (fin > t.size()) return;
    std::string formule = t.substr(debut, fin - debut);
    std::uint16_t erreur = 0;
    normaliseExpression(f, formule, 255, erreur);
    if (erreur >= dernierCodeNonBloquant) return;
    base::pointVirguleEnCode255(formule);
    t.replace(debut, fin - debut, formule);
    base::coupe(t, capacite);
}

}  // namespace

void analyseRelation(const TfigureKorimble& f, TdemandeCreation& d) {
    const std::uint16_t erreur = analyse(f, d);
    if (erreur != 0) d.erreur = erreur;
    if (TmodeleDialogue* m = f.modeleDialogue) {
        if (erreur > dernierCodeNonBloquant) m->argumentEnErreur = m->compteurArguments;
        else ++m->compteurArguments;
    }
}

void remplaceVal(const TfigureKorimble& f, std::string& t, std::size_t capacite, bool& erreur) {
    for (std::size_t p; (p = t.find(debutVal)) != std::string::npos;) {
        ItemVal item;
        if (!litItem(t, p, item) || item.fermante == p + debutVal.size() || !base::virguleItemAcceptee(item)) return;
        const std::size_t dedans = p + debutVal.size();
        int decimales = 0;
        const std::size_t finFormule = item.virgule == std::string::npos ? item.fermante : item.virgule;
        if (item.virgule != std::string::npos) {
            double n = 0;
            if (valeurFormule(f, std::string_view(t).substr(item.virgule + 1, item.fermante - item.virgule - 1), n) != 0 ||
                !(n >= 0 && n <= 10)) {
                erreur = true;
                return;
            }
            decimales = static_cast<int>(std::nearbyint(n));
        }
        double v = 0;
        const std::uint16_t code = valeurFormule(f, std::string_view(t).substr(dedans, finFormule - dedans), v);
        std::string remplacement;
        if (code == erreurCalculImpossible) {
            remplacement = " *";
            erreur = true;
        } else if (code != 0) {
            erreur = true;
            return;
        } else {
            remplacement = base::texteReelChiffres(v, decimales);
        }
        t.replace(p, item.fermante + 1 - p, remplacement);
        base::coupe(t, capacite);
    }
}

void normaliseValAffichage(const TfigureKorimble& f, std::string& t, std::size_t capacite) {
    for (std::size_t p = t.find(debutVal); p != std::string::npos; p = t.find(debutVal, p + 1)) {
        ItemVal item;
        if (!litItem(t, p, item) || item.fermante == p + debutVal.size()) return;
        if (base::marqueItemValDansFormule(t, p, item, capacite)) continue;
        if (!base::virguleItemAcceptee(item)) return;
        if (item.virgule == std::string::npos) continue;
        remplaceParFormeStockee(f, t, item.virgule + 1, item.fermante, capacite);
        remplaceParFormeStockee(f, t, p + debutVal.size(), item.virgule, capacite);
    }
}

void normaliseTexteAffichage(const TfigureKorimble& f, std::string& t, std::size_t capacite) {
    normaliseValAffichage(f, t, capacite);
    base::code255EnPointVirgule(t);
}

}  // namespace kr
