/*
 * Turns a stored formula, in which dummy variables and operand objects are single capital letters,
 * back into a text with their names. texteFormule first reworks the stored letters and only then
 * puts the names in, building a separate string, so that a capital inside a name is never taken
 * for an operand letter. The caller supplies the table that says how the letters are written;
 * lettresSuite fills one for a sequence.
 */
#include "base/textesformules.h"

#include <algorithm>

#include "base/chaines.h"
#include "base/formules.h"

namespace base {

namespace {

constexpr std::size_t longueurMaxTexte = 255;
constexpr char separateurMath = static_cast<char>(255);  // a ";" inside one argument item

bool estMajuscule(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string texteFormule(std::string texte, const std::vector<OperandeFormule>& operandes, bool math,
                         const LettresFormule& lettres) {
    texte.erase(0, std::min(lettres.prefixe, texte.size()));
    if (math) remplaceCarres(texte, longueurMaxTexte);

    // Dummy variables and operands share one alphabet: with two dummy variables, A and B are these
    // and C is operand 0. A capital past the last operand gives -1 and is copied unchanged.
    const std::size_t d = lettres.muettes.size();
    auto operande = [&](char c) -> int {
        if (!estMajuscule(c)) return -1;
        const std::size_t k = static_cast<std::size_t>(c - 'A');
        return k >= d && k - d < operandes.size() ? static_cast<int>(k - d) : -1;
    };
    auto estPoint = [&](char c) {
        const int k = operande(c);
        return k >= 0 && operandes[static_cast<std::size_t>(k)].point;
    };

    std::string symboles = lettres.symboles;
    std::string fonctions;
    if (math && !operandes.empty()) {
        // Two points side by side are their distance.
        for (std::size_t i = 0; i + 1 < texte.size(); ++i) {
            // With three points, ABC becomes dist(A,B)C: B is then followed by a bracket, so no
            // letter is paired twice.
            if (!estPoint(texte[i]) || !estPoint(texte[i + 1])) continue;
            texte.replace(i, 2, std::string("dist(") + texte[i] + "," + texte[i + 1] + ")");
        }
        for (const OperandeFormule& o : operandes) {
            if (o.symbole) symboles += o.nom + ",";
            else if (o.fonction) fonctions += o.nom + ",";
        }
    }

    std::string resultat = math ? lettres.avantMath : lettres.avant;
    for (char c : texte) {
        const std::size_t k = estMajuscule(c) ? static_cast<std::size_t>(c - 'A') : d;
        if (estMajuscule(c) && k < d) {
            // k is checked against muettes alone, so muettesMath must be at least as long.
            resultat += math ? lettres.muettesMath[k] : lettres.muettes[k];
        } else if (const int o = operande(c); o >= 0) {
            const OperandeFormule& objet = operandes[static_cast<std::size_t>(o)];
            resultat += objet.nom;
            if (math && objet.suite) resultat += '_';
        } else {
            resultat += c;
        }
        if (resultat.size() > longueurMaxTexte) break;
    }
    coupe(resultat, longueurMaxTexte);
    if (!math) return resultat;

    // Done before the lists of symbols and functions are added, so that it works on the formula
    // alone.
    parentheseIndicesAvantPuissance(resultat, longueurMaxTexte);
    if (!symboles.empty()) symboles.pop_back();
    if (!fonctions.empty()) fonctions.pop_back();
    std::string stocke = "\\" + resultat;
    if (!symboles.empty()) stocke += std::string(1, separateurMath) + "s:" + symboles;
    if (!fonctions.empty()) stocke += std::string(1, separateurMath) + "f:" + fonctions;
    stocke += '\\';
    coupe(stocke, longueurMaxTexte);
    return stocke;
}

LettresFormule lettresSuite(const std::string& nom, int termes, bool dialogue) {
    LettresFormule l;
    // With termes = 2 and the name u, A gives n, B gives u(n-1), C gives u(n-2) and D is the first
    // operand: a stored "B+D" whose operand is named k reads u(n)=u(n-1)+k outside the dialog.
    l.muettes = {"n"};
    l.muettesMath = {"n"};
    for (int k = 1; k <= termes; ++k) {
        const std::string indice = "(n-" + std::to_string(k) + ")";
        l.muettes.push_back(nom + indice);
        l.muettesMath.push_back(nom + "_" + indice);
    }
    l.symboles = "n," + nom + ",";
    if (!dialogue) {
        l.avant = nom + "(n)=";
        l.avantMath = nom + "_(n)=";
    }
    return l;
}

}  // namespace base
