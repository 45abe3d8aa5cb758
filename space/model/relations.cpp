#include "space/model/relations.h"

#include <cmath>
#include <string_view>

#include "base/chaines.h"
#include "base/nombres.h"

namespace kr {

namespace {

constexpr std::size_t longueurMaxCote = 80;  // each side of a relation, and the form built of them

constexpr std::string_view debutVal = "val(";
constexpr char guillemetOuvrant = static_cast<char>(171);
constexpr char guillemetFermant = static_cast<char>(187);

std::uint8_t octet(char c) { return static_cast<std::uint8_t>(c); }

// A formula of the relation: real dummy variables X, Y and Z, the request's access mode.
void prepareAnalyse(TanalyseExpression& a, std::uint8_t type, std::uint8_t modeAcces, std::string_view texte) {
    a = TanalyseExpression{};
    a.typeResultat = type;
    a.modeAcces = modeAcces;
    a.nbVariables = 3;
    a.lettresVariables = {'X', 'Y', 'Z'};
    a.categoriesVariables = {categorieReel, categorieReel, categorieReel};
    a.texteCode.affecte(texte);
}

// The display text without the dummy letters in front of it.
std::string sansLettresVariables(const TanalyseExpression& a) {
    std::string t(a.texteCode.vue());
    t.erase(0, std::min<std::size_t>(a.nbVariables, t.size()));
    return t;
}

bool estComparaison(std::uint8_t c) {
    return c == '<' || c == '=' || c == '>' || c == base::motDifferent || c == base::motSupEgal ||
           c == base::motInfEgal;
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

// In the coded text of the analysis, X, Y and Z (letters A, B and C) become the values in
// parentheses and the text is compiled again: with no object in it, it folds to its value there.
void substitueVariables(TanalyseExpression& a, const double (&v)[3], std::uint16_t& erreur) {
    std::string texte;
    for (char c : a.texteCode.vue()) {
        if (c >= 'A' && c <= 'C') texte += "(" + base::texteReel(v[c - 'A']) + ")";
        else texte += c;
    }
    a.derniereConstante = base::premierRegistreConstante - 1;
    a.estConstante = 0;
    a.longueurImage = 0;
    compileAnalyse(a, texte, erreur);
    a.texteCode.affecte(" ");
}

std::uint16_t analyse(const TfigureKorimble& f, TdemandeCreation& d) {
    const bool plan = d.code == codePlanEquation;
    std::string reste(d.texteArguments.vue()), relation;
    base::extraitChamp(reste, relation);
    base::oteBlancsExtremes(relation);
    nomErreur1.affecte(relation);

    std::uint16_t erreur = 0;
    TanalyseExpression& e1 = d.expressionsDemande[0];
    prepareAnalyse(e1, typeRelation, d.origine, relation);
    analyseExpression(f, e1, false, erreur);
    if (plan && erreur == erreurPasRelation) erreur = erreurPasEquation;
    if (erreur > dernierCodeNonBloquant) return erreur;
    e1.texteCode.affecte(sansLettresVariables(e1));
    if (plan && e1.operateurPrincipal != '=') return erreurPasEquation;

    // left - (right), which the plane's coefficients are read from.
    std::string code = base::supprimeBlancs(relation);
    base::codeMotsReserves(code);
    const std::size_t p = positionComparaison(code);
    if (p == std::string::npos) return plan ? erreurPasEquation : erreurPasRelation;
    std::string forme = coteRelation(std::string_view(code).substr(0, p));
    const std::string droite = coteRelation(std::string_view(code).substr(p + 1));
    if (droite != "0") {
        forme += "-(" + droite + ")";
        base::coupe(forme, longueurMaxCote);
    }
    forme = base::decodeMotsReserves(forme);

    TanalyseExpression e2;
    prepareAnalyse(e2, typeReel, d.origine, forme);
    controleLinearite = true;
    analyseExpression(f, e2, false, erreur);
    controleLinearite = false;
    if (erreur == erreurPasNumerique) erreur = erreurNonLineaire;
    if (erreur > dernierCodeNonBloquant) return erreur;

    // The form as the compiler reads it, with X, Y and Z as the letters A, B and C.
    std::string texte = sansLettresVariables(e2);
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

// The end of the "val(" item that starts at debut: the position of its ")" and of its last
// comma outside parentheses and outside a formula in stored form, "\...\" (npos when none).
struct ItemVal {
    std::size_t debut, fermante, virgule;
};

bool litItem(std::string_view t, std::size_t debut, ItemVal& item) {
    item = {debut, std::string_view::npos, std::string_view::npos};
    int profondeur = 1;
    bool stockee = false;
    for (std::size_t i = debut + debutVal.size(); i < t.size(); ++i) {
        if (t[i] == '\\') stockee = !stockee;
        else if (t[i] == '(') ++profondeur;
        else if (t[i] == ')' && --profondeur == 0) {
            item.fermante = i;
            return true;
        } else if (t[i] == ',' && profondeur == 1 && !stockee) item.virgule = i;
    }
    return false;
}

// Its comma neither first nor last.
bool virguleAcceptee(const ItemVal& item) {
    return item.virgule == std::string_view::npos ||
           (item.virgule != item.debut + debutVal.size() && item.virgule + 1 != item.fermante);
}

// A formula in stored form, "\" formula [";s:" ...] [";f:" ...] "\", back to the formula.
std::string formuleEcrite(std::string_view t) {
    if (t.size() < 2 || t.front() != '\\' || t.back() != '\\') return std::string(t);
    t = t.substr(1, t.size() - 2);
    for (const char separateur : {';', base::code255}) {
        const std::size_t p = t.find(separateur);
        if (p != std::string_view::npos && p + 2 < t.size() && (t[p + 1] == 's' || t[p + 1] == 'f') &&
            t[p + 2] == ':')
            t = t.substr(0, p);
    }
    return std::string(t);
}

// The analyser refuses a formula too long for it: it is not cut here.
std::uint16_t valeurFormule(const TfigureKorimble& f, std::string_view texte, double& valeur) {
    std::uint16_t erreur = 0;
    valeurExpression(f, formuleEcrite(texte), 1, erreur, valeur);
    return erreur;
}

// Replaces the formula between debut and fin by its stored form; nothing happens when it cannot
// be had.
void remplaceParFormeStockee(const TfigureKorimble& f, std::string& t, std::size_t debut, std::size_t fin,
                             std::size_t capacite) {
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
        if (!litItem(t, p, item) || item.fermante == p + debutVal.size() || !virguleAcceptee(item)) return;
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
        std::size_t barres = 0;
        for (std::size_t i = 0; i < p; ++i) barres += t[i] == '\\';
        if (barres % 2 == 1) {
            // Inside a formula of mathematical text: shown as a name, marked once.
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
        if (!virguleAcceptee(item)) return;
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
