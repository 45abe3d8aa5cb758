#include "plane/model/relations.h"

#include <cmath>
#include <memory>

#include "base/chaines.h"
#include "base/nombres.h"
#include "plane/model/catalogue.h"
#include "plane/model/styles.h"

namespace vr {

namespace {
constexpr std::size_t longueurMaxCote = 80;  // each side of a relation, and the form built of them

constexpr std::string_view debutVal = "val(";
constexpr char guillemetOuvrant = static_cast<char>(171);
constexpr char guillemetFermant = static_cast<char>(187);

std::uint8_t octet(char c) { return static_cast<std::uint8_t>(c); }

// A formula of the relation: real dummy variables X and Y, the request's access mode.
void prepareAnalyse(TanalyseExpression& a, std::uint8_t type, std::uint8_t modeAcces, std::string_view texte) {
    a = TanalyseExpression{};
    a.typeResultat = type;
    a.modeAcces = modeAcces;
    a.nbVariables = 2;
    a.lettresVariables = {'X', 'Y', 0};
    a.categoriesVariables = {categorieReel, categorieReel, 0};
    a.texteCode.affecte(texte);
}

// The display text without the dummy letters in front of it.
std::string sansLettresVariables(const TanalyseExpression& a) {
    std::string t(a.texteCode.vue());
    t.erase(0, std::min<std::size_t>(a.nbVariables, t.size()));
    return t;
}

bool estComparaison(std::uint8_t c) {
    return c == '<' || c == '=' || c == '>' || c == motDifferent || c == motSupEgal || c == motInfEgal;
}

// The position of the relation's main comparison in the coded text: the last one outside
// parentheses, as the grammar reads it.
std::size_t positionComparaison(std::string_view t) {
    int profondeur = 0;
    for (std::size_t i = t.size(); i-- > 0;) {
        if (t[i] == ')') ++profondeur;
        else if (t[i] == '(') --profondeur;
        else if (profondeur == 0 && estComparaison(octet(t[i]))) return i;
    }
    return std::string_view::npos;
}

std::string coteRelation(std::string_view t) {
    std::string cote(t.substr(0, std::min(t.size(), longueurMaxCote)));
    base::oteBlancsExtremes(cote);
    return cote;
}

std::uint16_t analyse(const TfigureVarenda& f, TdemandeCreation& d) {
    const bool inequation = d.code == codeDemiPlanInequation;
    std::string reste(d.texteArguments.vue()), relation;
    base::extraitChamp(reste, relation);
    base::oteBlancsExtremes(relation);
    nomErreur1.affecte(relation);

    std::uint16_t erreur = 0;
    TanalyseExpression& e1 = d.expressionsDemande[0];
    prepareAnalyse(e1, typeRelation, d.origine, relation);
    analyseExpression(f, e1, false, erreur);
    if (erreur == erreurPasRelation) erreur = inequation ? erreurPasInequation : erreurPasEquationDroite;
    if (erreur > dernierCodeNonBloquant) return erreur;
    e1.texteCode.affecte(sansLettresVariables(e1));

    // The comparison, and for an inequation which side it keeps and whether its bound is in.
    const std::uint8_t op = e1.operateurPrincipal;
    if (!inequation) {
        if (op != '=') return erreurPasEquationDroite;
    } else {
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
    std::string code = base::supprimeBlancs(relation);
    codeMotsReserves(code);
    const std::size_t p = positionComparaison(code);
    if (p == std::string::npos) return inequation ? erreurPasInequation : erreurPasEquationDroite;
    std::string forme = coteRelation(std::string_view(code).substr(0, p));
    const std::string droite = coteRelation(std::string_view(code).substr(p + 1));
    if (droite != "0") {
        forme += "-(" + droite + ")";
        base::coupe(forme, longueurMaxCote);
    }

    TanalyseExpression& e2 = d.expressionsDemande[1];
    prepareAnalyse(e2, typeReel, d.origine, forme);
    controleLinearite = true;
    analyseExpression(f, e2, false, erreur);
    controleLinearite = false;
    if (erreur == erreurPasNumerique) erreur = erreurNonLineaire;
    if (erreur == erreurNonLineaire && inequation) erreur = erreurInequationIncorrecte;
    if (erreur > dernierCodeNonBloquant) return erreur;

    // The form as the compiler reads it, with X and Y as the letters A and B.
    std::string texte = sansLettresVariables(e2);
    codeMotsReserves(texte);
    remplaceCarres(texte, base::sansLimite);
    distancesImplicites(e2, texte);
    verifieParenthesesEtProduits(f, e2, texte, erreur);
    if (erreur > dernierCodeNonBloquant) return erreur;
    e2.texteCode.affecte(texte);
    d.expressionsDemande[2] = e2;
    d.expressionsDemande[3] = e2;

    constexpr double points[3][2] = {{1, 0}, {0, 1}, {0, 0}};
    for (int k = 0; k < 3; ++k) {
        TanalyseExpression& a = d.expressionsDemande[static_cast<std::size_t>(k + 1)];
        substitueVariablesRelation(a, points[k][0], points[k][1], erreur);
        if (erreur > dernierCodeNonBloquant) return erreur;
        if (a.estConstante) d.reels[static_cast<std::size_t>(4 + k)] = a.constantes[0];
    }
    return erreur;
}

// The end of the "val(" item that starts at debut: the position of its ")" and of its last comma
// outside parentheses (npos when none).
struct ItemVal {
    std::size_t debut, fermante, virgule;
};

bool litItem(std::string_view t, std::size_t debut, ItemVal& item) {
    item = {debut, std::string_view::npos, std::string_view::npos};
    int profondeur = 1;
    for (std::size_t i = debut + debutVal.size(); i < t.size(); ++i) {
        if (t[i] == '(') ++profondeur;
        else if (t[i] == ')' && --profondeur == 0) {
            item.fermante = i;
            return true;
        } else if (t[i] == ',' && profondeur == 1) item.virgule = i;
    }
    return false;
}

// An item with something between its parentheses, and its comma neither first nor last.
bool itemEcritEnEntier(const ItemVal& item) {
    const std::size_t dedans = item.debut + debutVal.size();
    if (item.fermante == dedans) return false;
    return item.virgule == std::string_view::npos || (item.virgule != dedans && item.virgule + 1 != item.fermante);
}

// A formula in stored form, "\" formula [";s:" ...] [";f:" ...] "\", back to the formula.
std::string formuleEcrite(std::string_view t) {
    if (t.size() < 2 || t.front() != '\\' || t.back() != '\\') return std::string(t);
    t = t.substr(1, t.size() - 2);
    for (const char separateur : {';', base::code255}) {
        const std::size_t p = t.find(separateur);
        if (p != std::string_view::npos && p + 2 < t.size() && (t[p + 1] == 's' || t[p + 1] == 'f') && t[p + 2] == ':')
            t = t.substr(0, p);
    }
    return std::string(t);
}

bool valeurFormule(const TfigureVarenda& f, std::string_view texte, double& valeur) {
    std::uint16_t erreur = 0;
    valeurExpression(f, formuleEcrite(texte.substr(0, std::min(texte.size(), longueurMaxFormule))), 1, erreur, valeur);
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
    const std::string vx = "(" + base::texteReel(x) + ")", vy = "(" + base::texteReel(y) + ")";
    std::string texte;
    for (char c : a.texteCode.vue()) {
        if (c == 'A') texte += vx;
        else if (c == 'B') texte += vy;
        else texte += c;
    }
    // A compilation of its own: nothing of the last one stays.
    a.derniereConstante = premierRegistreConstante - 1;
    a.estConstante = 0;
    a.longueurImage = 0;
    compileAnalyse(a, texte, erreur);
    a.texteCode.affecte(" ");
}

void analyseRelation(const TfigureVarenda& f, TdemandeCreation& d) {
    const std::uint16_t erreur = analyse(f, d);
    if (erreur != 0) d.erreur = erreur;
    if (TmodeleDialogue* m = f.modeleDialogue.get()) {
        if (erreur > dernierCodeNonBloquant) m->champEnErreur = m->compteurChamps;
        else ++m->compteurChamps;
    }
}

void remplaceVal(const TfigureVarenda& f, std::string& t, std::size_t capacite, bool& erreur) {
    for (std::size_t p; (p = t.find(debutVal)) != std::string::npos;) {
        ItemVal item;
        if (!litItem(t, p, item) || !itemEcritEnEntier(item)) return;
        const std::size_t dedans = p + debutVal.size();
        int decimales = 0;
        const std::size_t finFormule = item.virgule == std::string::npos ? item.fermante : item.virgule;
        if (item.virgule != std::string::npos) {
            double n = 0;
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
        if (std::fabs(v) < 1e-10) v = 0;
        std::string nombre = base::texteReelDecimales(v, decimales);
        base::coupe(nombre, 80);
        t.replace(p, item.fermante + 1 - p, nombre);
        base::coupe(t, capacite);
    }
}

void normaliseValAffichage(const TfigureVarenda& f, std::string& t, std::size_t capacite) {
    constexpr std::size_t dernierDebut = 250;  // an item starting further is left as typed
    for (std::size_t p = t.find(debutVal); p != std::string::npos && p <= dernierDebut;
         p = t.find(debutVal, p + 1)) {
        ItemVal item;
        if (!litItem(t, p, item) || item.fermante == p + debutVal.size()) return;
        std::size_t barres = 0;
        for (std::size_t i = 0; i < p; ++i) barres += t[i] == '\\';
        if (barres % 2 == 1) {
            // Inside a formula of mathematical text: shown as a name, once.
            const bool marque = p > 0 && t[p - 1] == guillemetOuvrant && item.fermante + 1 < t.size() &&
                                t[item.fermante + 1] == guillemetFermant;
            if (!marque) {
                t.insert(item.fermante + 1, 1, guillemetFermant);
                t.insert(p, 1, guillemetOuvrant);
                ++p;
                base::coupe(t, capacite);
            }
            continue;
        }
        if (!itemEcritEnEntier(item)) return;
        const std::size_t dedans = p + debutVal.size();
        if (item.virgule != std::string::npos) {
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
