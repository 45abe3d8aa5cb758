/*
 * Turns a stored formula back into readable text: the operand objects are listed under their
 * current names, the letters proper to the kind of formula are prepared, and base::texteFormule
 * combines both with the stored characters. The entry points other than texteStocke differ in the
 * letters they prepare, and all end in the local texteFormule.
 */
#include "plane/text/textesformules.h"

#include <algorithm>
#include <vector>

#include "base/chaines.h"
#include "base/textesformules.h"
#include "plane/model/formules.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

using Lettres = base::LettresFormule;

std::string texteFormule(const TfigureVarenda& f, int e, bool math, const Lettres& lettres) {
    const TdescripteurExpression& x = expressionNumero(f, e);
    // The operand objects, from the fourth byte of the code image on.
    std::vector<base::OperandeFormule> operandes;
    if (x.nbOperandes >= 3) {
        const int n = octetOperandeNumero(f, x.premierOperande + 1);
        // The count is the operands' second byte, but the bytes really held bound the loop too: a
        // count of 4 with 5 bytes gives two operands.
        for (int k = 0; k < n && 3 + k < x.nbOperandes; ++k) {
            const std::uint8_t o = octetOperandeNumero(f, x.premierOperande + 3 + k);
            const TcategorieObjet c = f.objets[o].categorie;
            operandes.push_back({.nom = nomObjet(f, o),
                                 .point = c == categoriePoint,
                                 .symbole = c == categorieReel || c == categorieSuite,
                                 .fonction = c == categorieFonction || c == categorieFonction2 ||
                                             c == categorieFonction3,
                                 .suite = c == categorieSuite});
        }
    }
    return base::texteFormule(std::string(texteStocke(f, e)), operandes, math, lettres);
}

}  // namespace

std::string_view texteStocke(const TfigureVarenda& f, int e) {
    const TdescripteurExpression& x = expressionNumero(f, e);
    // Positions count from 1, so 0 is refused before the subtraction could wrap; substr cuts a
    // length that runs past the end. The view points into the figure's own text and lasts only
    // while that text is unchanged.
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
    // For a stored text starting with rt, two variables and polaire, the plain names are r and t,
    // the mathematical ones ~q and t, and symboles is "r,t,". A text too short gives '?' for each
    // letter it lacks.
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
    // How many earlier terms get their own letters: two, one, or none for the other codes.
    const int termes = d.codeConstruction == codeSuiteRecurrenteOrdreDeux ? 2
                       : d.codeConstruction == codeSuiteRecurrenteOrdreUn ? 1
                                                                          : 0;
    const Lettres l = base::lettresSuite(nom, termes, dialogue);
    return texteFormule(f, expressionObjet(f, objet, 2), math, l);
}

std::string texteRelationXY(const TfigureVarenda& f, int e, bool math) {
    Lettres l;
    l.muettes = l.muettesMath = {"X", "Y"};
    l.symboles = "X,Y,";
    return texteFormule(f, e, math, l);
}

}  // namespace vr
