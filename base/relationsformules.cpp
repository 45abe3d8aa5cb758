/*
 * Cuts a typed relation into the form left - (right), prepares and rewrites the formula analyses
 * compiled from it, and finds, marks and unwraps the "val(" items of displayed texts.
 * formeRelation codes the reserved words, lets positionComparaison find where to split, then
 * rebuilds the two sides. litItemVal fills the ItemVal that virguleItemAcceptee and
 * marqueItemValDansFormule read, so it must have returned true first. No state is kept between
 * calls: what lasts is in the caller's strings and TanalyseExpression.
 */
#include "base/relationsformules.h"

#include <algorithm>

#include "base/chaines.h"
#include "base/machine.h"
#include "base/nombres.h"

namespace base {

namespace {

bool estComparaisonRelation(std::uint8_t c) {
    return c == '<' || c == '=' || c == '>' || c == motDifferent || c == motSupEgal || c == motInfEgal;
}

std::string coteRelation(std::string_view t) {
    std::string cote(t.substr(0, std::min(t.size(), longueurMaxCoteRelation)));
    oteBlancsExtremes(cote);
    return cote;
}

}  // namespace

std::string relationDesArguments(std::string_view arguments) {
    std::string reste(arguments), relation;
    extraitChamp(reste, relation);
    oteBlancsExtremes(relation);
    return relation;
}

void prepareAnalyseRelation(TanalyseExpression& a, std::uint8_t type, std::uint8_t modeAcces, std::string_view texte,
                            int nbVariables) {
    constexpr char lettres[3] = {'X', 'Y', 'Z'};
    a = TanalyseExpression{};
    a.typeResultat = type;
    a.modeAcces = modeAcces;
    a.nbVariables = static_cast<std::uint8_t>(nbVariables);
    for (std::size_t i = 0; i < static_cast<std::size_t>(nbVariables) && i < a.lettresVariables.size(); ++i) {
        a.lettresVariables[i] = lettres[i];
        a.categoriesVariables[i] = typeReel;
    }
    a.texteCode.affecte(texte);
}

std::string sansLettresVariables(const TanalyseExpression& a) {
    std::string t(a.texteCode.vue());
    t.erase(0, std::min<std::size_t>(a.nbVariables, t.size()));
    return t;
}

// Read from the right, so ")" opens a level and "(" closes it. In "x=(y<2)" the "<" is met at
// depth 1 and skipped, and the "=" at 1 is returned; "a<b<c" gives 3. An unmatched "(" leaves the
// depth negative, which hides the comparisons to its left.
std::size_t positionComparaison(std::string_view t) {
    int profondeur = 0;
    for (std::size_t i = t.size(); i-- > 0;) {
        if (t[i] == ')') ++profondeur;
        else if (t[i] == '(') --profondeur;
        else if (profondeur == 0 && estComparaisonRelation(static_cast<std::uint8_t>(t[i]))) return i;
    }
    return std::string_view::npos;
}

bool formeRelation(std::string_view relation, std::string& forme) {
    std::string code = supprimeBlancs(relation);
    // Must come before the search: a comparison is then a single character, which the p + 1 below
    // relies on.
    codeMotsReserves(code);
    const std::size_t p = positionComparaison(code);
    if (p == std::string::npos) return false;
    forme = coteRelation(std::string_view(code).substr(0, p));
    const std::string droite = coteRelation(std::string_view(code).substr(p + 1));
    // "y = 2x+1" gives "y-(2x+1)" and "x = 0" gives "x". The test is on the text, so "0.0" is
    // still subtracted. Which comparison stood there is not kept in the form.
    if (droite != "0") {
        forme += "-(" + droite + ")";
        coupe(forme, longueurMaxCoteRelation);
    }
    return true;
}

std::string texteVariablesSubstituees(TanalyseExpression& a, std::span<const double> valeurs) {
    std::string texte;
    for (char c : a.texteCode.vue()) {
        // A takes valeurs[0], B valeurs[1]; a letter with no value is copied as it is. The
        // parentheses keep a negative value a single operand.
        const auto k = static_cast<std::size_t>(c - 'A');
        if (c >= 'A' && k < valeurs.size()) texte += "(" + texteReel(valeurs[k]) + ")";
        else texte += c;
    }
    a.derniereConstante = premierRegistreConstante - 1;
    a.estConstante = 0;
    a.longueurImage = 0;
    return texte;
}

bool litItemVal(std::string_view t, std::size_t debut, ItemVal& item, bool formulesStockees) {
    item = {debut, std::string_view::npos, std::string_view::npos};
    // The parenthesis of "val(" itself is already open. In "val(f(1,2),3)" the comma at 7 is at
    // depth 2 and ignored, the one at 10 is kept, and the ")" at 12 ends the item.
    int profondeur = 1;
    bool stockee = false;
    for (std::size_t i = debut + debutVal.size(); i < t.size(); ++i) {
        if (formulesStockees && t[i] == '\\') stockee = !stockee;
        else if (t[i] == '(') ++profondeur;
        else if (t[i] == ')' && --profondeur == 0) {
            item.fermante = i;
            return true;
        } else if (t[i] == ',' && profondeur == 1 && !stockee) item.virgule = i;
    }
    return false;
}

bool virguleItemAcceptee(const ItemVal& item) {
    // An item without a comma passes; "val(,3)" and "val(3,)" do not.
    return item.virgule == std::string_view::npos ||
           (item.virgule != item.debut + debutVal.size() && item.virgule + 1 != item.fermante);
}

bool marqueItemValDansFormule(std::string& t, std::size_t& p, const ItemVal& item, std::size_t capacite) {
    std::size_t barres = 0;
    for (std::size_t i = 0; i < p; ++i) barres += t[i] == '\\';
    if (barres % 2 == 0) return false;
    const bool marque = p > 0 && t[p - 1] == guillemetOuvrant && item.fermante + 1 < t.size() &&
                        t[item.fermante + 1] == guillemetFermant;
    if (!marque) {
        // The closing mark goes in first: inserting at p moves all that follows by one, and
        // fermante would no longer be right. The item is not updated, so its positions are then
        // one behind the text.
        t.insert(item.fermante + 1, 1, guillemetFermant);
        t.insert(p, 1, guillemetOuvrant);
        ++p;
        coupe(t, capacite);
    }
    return true;
}

std::string formuleEcrite(std::string_view t) {
    if (t.size() < 2 || t.front() != '\\' || t.back() != '\\') return std::string(t);
    t = t.substr(1, t.size() - 2);
    // "\x+1;s:abc\" gives "x+1". The separator may also stand as character 255, the form a ";"
    // takes inside a field of a list.
    for (const char separateur : {';', code255}) {
        const std::size_t p = t.find(separateur);
        if (p != std::string_view::npos && p + 2 < t.size() && (t[p + 1] == 's' || t[p + 1] == 'f') &&
            t[p + 2] == ':')
            t = t.substr(0, p);
    }
    return std::string(t);
}

}  // namespace base
