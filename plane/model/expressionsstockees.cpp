/*
 * Runs the formulas stored in a plane figure through the runner shared in base. AccesFormulesPlan
 * tells that runner how to read the figure's operands and constants and how to record the outcome
 * on an object; the functions after it forward their arguments and keep no state.
 */
#include "plane/model/expressionsstockees.h"

#include "base/expressionsstockees.h"
#include "plane/model/fonctions.h"
#include "plane/model/machine.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

// The plane figure as the shared runner of stored formulas reads it.
struct AccesFormulesPlan {
    using Figure = TfigureVarenda;
    static constexpr const base::DialecteFormules& dialecte = dialectePlan;

    static bool constante(const TdescripteurExpression& d) { return d.marqueConstante != 0; }
    static const auto& operandes(const Figure& f) { return f.octetsOperandes; }
    // Goes by the operand's category; one not listed here counts as a single real, so a new
    // category holding more needs its own case.
    static int reelsOperande(const Figure& f, int o) {
        switch (objetNumero(f, o).categorie) {
            case categorieFonction: case categorieSuite: case categorieFonction2: case categorieFonction3: return 0;
            case categoriePoint: case categorieVecteur: return dialecte.reelsParVecteur;
            default: return 1;
        }
    }
    // Every run sets or clears the object's invalid flag.
    static void marqueCalcul(TdescripteurObjet& d, bool echec) {
        d.nonValide = echec ? 1 : 0;
        // Written on failure only: after a success the old reason stays, so it means nothing
        // unless nonValide is set.
        if (echec) d.raisonNonValide = raisonCalculImpossible;
    }
};

}  // namespace

TenteteProgramme chargeProgrammeStocke(const TfigureVarenda& f, int expression, TexecutionProgramme& x,
                                       std::array<Tfonction*, capaciteFonctionsImbriquees>* imbriquees) {
    return base::chargeProgrammeStocke<AccesFormulesPlan>(f, expression, x, imbriquees);
}

void evalueExpressionStockee(const TfigureVarenda& f, int objet, int expression,
                             const TparametresExpression& parametres, bool& erreur, double& x, double& y) {
    // The runner works on an array, seeded with the caller's x and y so that an entry it leaves
    // unwritten comes back unchanged.
    std::array<double, 2> v{x, y};
    base::evalueExpressionStockee<AccesFormulesPlan>(f, objet, expression, parametres, erreur, v);
    x = v[0];
    y = v[1];
}

double valeurExpressionObjet(TfigureVarenda& f, int objet, int k, int i) {
    return base::valeurExpressionObjet<AccesFormulesPlan>(f, objet, k, i);
}

// The caller owns the returned expression.
std::unique_ptr<TexpressionCompilee> chargeExpressionStockee(const TfigureVarenda& f, int objet, int expression,
                                                             int reel) {
    return base::chargeExpressionStockee<AccesFormulesPlan>(f, objet, expression, reel);
}

}  // namespace vr
