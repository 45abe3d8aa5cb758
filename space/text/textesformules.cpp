/*
 * Gives the text of a stored expression: the raw characters are cut out of the figure's common
 * expressions text, then handed to base::texteFormule with the current names and categories of the
 * operand objects.
 */
#include "space/text/textesformules.h"

#include <vector>

#include "base/textesformules.h"
#include "space/foundation/objets.h"

namespace kr {

std::string_view texteStocke(const TfigureKorimble& f, int e) {
    const TdescripteurExpression& x = expressionNumero(f, e);
    // debutTexte counts from 1, hence the minus one below; a length running past the end is cut by
    // substr.
    if (x.longueurTexte == 0 || x.debutTexte < 1 || x.debutTexte > f.texteExpressions.size()) return {};
    return std::string_view(f.texteExpressions).substr(x.debutTexte - 1u, x.longueurTexte);
}

std::string texteExpressionStockee(const TfigureKorimble& f, int e, bool affichage) {
    const TdescripteurExpression& x = expressionNumero(f, e);
    // The operand objects: their count in the byte after the first, themselves from the fourth on.
    std::vector<base::OperandeFormule> operandes;
    if (x.nbOperandes >= 3) {
        const int n = operandeNumero(f, x.premierOperande + 1);
        // Both bounds count: with n = 4 but nbOperandes = 5, only k = 0 and 1 are read.
        for (int k = 0; k < n && 3 + k < x.nbOperandes; ++k) {
            const std::uint8_t o = operandeNumero(f, x.premierOperande + 3 + k);
            const TcategorieObjet c = objetNumero(f, o).categorie;
            operandes.push_back({.nom = nomObjet(f, o),
                                 .point = c == categoriePoint,
                                 .symbole = c == categorieReel || c == categorieSuite,
                                 .fonction = c == categorieFonction,
                                 .suite = c == categorieSuite});
        }
    }
    return base::texteFormule(std::string(texteStocke(f, e)), operandes, affichage, {});
}

}  // namespace kr
