#include "plane/text/textesformules.h"

#include <algorithm>
#include <vector>

#include "base/chaines.h"
#include "plane/model/formules.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

constexpr std::size_t longueurMaxTexte = 255;
constexpr char separateurMath = static_cast<char>(255);  // a ";" inside one argument item

// How the letters of a stored text are written: the first ones stand for the dummy variables
// (or a sequence's index and terms), the next ones for the operand objects in order.
struct Lettres {
    std::size_t prefixe = 0;  // characters taken off the front: the dummy names stored there
    std::vector<std::string> muettes;
    std::vector<std::string> muettesMath;
    std::string symboles;  // what the symbols list of mathematical text starts with, "," after each
    std::string avant;     // written before the formula
    std::string avantMath;
};

bool estMajuscule(char c) { return c >= 'A' && c <= 'Z'; }

std::string texteFormule(const TfigureVarenda& f, int e, bool math, const Lettres& lettres) {
    const TdescripteurExpression& x = expressionNumero(f, e);
    std::string texte(texteStocke(f, e));
    texte.erase(0, std::min(lettres.prefixe, texte.size()));
    if (math) remplaceCarres(texte, longueurMaxTexte);

    // The operand objects, from the fourth byte of the code image on.
    std::vector<std::uint8_t> operandes;
    if (x.nbOperandes >= 3) {
        const int n = octetOperandeNumero(f, x.premierOperande + 1);
        for (int k = 0; k < n && 3 + k < x.nbOperandes; ++k)
            operandes.push_back(octetOperandeNumero(f, x.premierOperande + 3 + k));
    }
    const std::size_t d = lettres.muettes.size();
    auto operande = [&](char c) -> int {
        if (!estMajuscule(c)) return -1;
        const std::size_t k = static_cast<std::size_t>(c - 'A');
        return k >= d && k - d < operandes.size() ? static_cast<int>(k - d) : -1;
    };
    auto estPoint = [&](char c) {
        const int k = operande(c);
        return k >= 0 && f.objets[operandes[static_cast<std::size_t>(k)]].categorie == categoriePoint;
    };

    std::string symboles = lettres.symboles;
    std::string fonctions;
    if (math && !operandes.empty()) {
        // Two points side by side are their distance.
        for (std::size_t i = 0; i + 1 < texte.size(); ++i) {
            if (!estPoint(texte[i]) || !estPoint(texte[i + 1])) continue;
            texte.replace(i, 2, std::string("dist(") + texte[i] + "," + texte[i + 1] + ")");
        }
        for (std::uint8_t o : operandes) {
            const TcategorieObjet c = f.objets[o].categorie;
            const std::string nom = nomObjet(f, o);
            if (c == categorieReel || c == categorieSuite) symboles += nom + ",";
            else if (c == categorieFonction || c == categorieFonction2 || c == categorieFonction3)
                fonctions += nom + ",";
        }
    }

    std::string resultat = math ? lettres.avantMath : lettres.avant;
    for (char c : texte) {
        const std::size_t k = estMajuscule(c) ? static_cast<std::size_t>(c - 'A') : d;
        if (estMajuscule(c) && k < d) {
            resultat += math ? lettres.muettesMath[k] : lettres.muettes[k];
        } else if (const int o = operande(c); o >= 0) {
            const std::uint8_t objet = operandes[static_cast<std::size_t>(o)];
            resultat += nomObjet(f, objet);
            if (math && f.objets[objet].categorie == categorieSuite) resultat += '_';
        } else {
            resultat += c;
        }
        if (resultat.size() > longueurMaxTexte) break;
    }
    base::coupe(resultat, longueurMaxTexte);
    if (!math) return resultat;

    parentheseIndicesAvantPuissance(resultat, longueurMaxTexte);
    if (!symboles.empty()) symboles.pop_back();
    if (!fonctions.empty()) fonctions.pop_back();
    std::string stocke = "\\" + resultat;
    if (!symboles.empty()) stocke += std::string(1, separateurMath) + "s:" + symboles;
    if (!fonctions.empty()) stocke += std::string(1, separateurMath) + "f:" + fonctions;
    stocke += '\\';
    base::coupe(stocke, longueurMaxTexte);
    return stocke;
}

}  // namespace

std::string_view texteStocke(const TfigureVarenda& f, int e) {
    const TdescripteurExpression& x = expressionNumero(f, e);
    if (x.longueurTexte == 0 || x.debutTexte < 1 || x.debutTexte > f.texteExpressions.size()) return {};
    return std::string_view(f.texteExpressions).substr(x.debutTexte - 1u, x.longueurTexte);
}

std::string texteExpressionStockee(const TfigureVarenda& f, int e, bool math) {
    return texteFormule(f, e, math, {});
}

std::string texteExpressionFonction(const TfigureVarenda& f, int e, bool math, int variables, bool polaire) {
    const std::string_view stocke = texteStocke(f, e);
    Lettres l;
    l.prefixe = static_cast<std::size_t>(std::clamp(variables, 0, 3));
    for (std::size_t k = 0; k < l.prefixe; ++k) {
        const std::string nom(1, k < stocke.size() ? stocke[k] : '?');
        l.muettes.push_back(nom);
        l.muettesMath.push_back(k == 0 && polaire ? "~q" : nom);
        l.symboles += nom + ",";
    }
    return texteFormule(f, e, math, l);
}

std::string texteDefinitionSuite(const TfigureVarenda& f, int objet, bool math, bool dialogue) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    const std::string nom = nomObjet(f, objet);
    Lettres l;
    l.muettes = {"n"};
    l.muettesMath = {"n"};
    const int termes = d.codeConstruction == codeSuiteRecurrenteOrdreDeux ? 2
                       : d.codeConstruction == codeSuiteRecurrenteOrdreUn ? 1
                                                                          : 0;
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
    return texteFormule(f, expressionObjet(f, objet, 2), math, l);
}

std::string texteRelationXY(const TfigureVarenda& f, int e, bool math) {
    Lettres l;
    l.muettes = l.muettesMath = {"X", "Y"};
    l.symboles = "X,Y,";
    return texteFormule(f, e, math, l);
}

}  // namespace vr
