/*
 * Binds the shared runner of stored formulas to the space figure. AccesFormulesEspace is the
 * template argument that tells the runner where operands lie, how many reals each one loads and
 * how a failure is recorded; the functions below forward to it with that type.
 */
#include "space/model/expressionsstockees.h"

#include "base/expressionsstockees.h"
#include "space/foundation/objets.h"
#include "space/model/machine.h"

namespace kr {

namespace {

// The space figure as the shared runner of stored formulas reads it.
struct AccesFormulesEspace {
    using Figure = TfigureKorimble;
    static constexpr const base::DialecteFormules& dialecte = dialecteEspace;

    static bool constante(const TdescripteurExpression& d) { return d.constante != 0; }
    static const auto& operandes(const Figure& f) { return f.operandes; }
    // Must agree with how formulas address their registers: a function or sequence loads nothing
    // because it is called, a point or vector takes one real per component, any other object one.
    static int reelsOperande(const Figure& f, int o) {
        switch (objetNumero(f, o).categorie) {
            case categorieFonction: case categorieSuite: case categorieFonction2: case categorieFonction3: return 0;
            case categoriePoint: case categorieVecteur: return dialecte.reelsParVecteur;
            default: return 1;
        }
    }
    // A failing run makes the object invalid; a good one leaves its flag to the engine.
    static void marqueCalcul(TdescripteurObjet& d, bool echec) {
        // A success does not clear an earlier invalidity, so recomputing one formula cannot revive
        // an object.
        if (!echec) return;
        d.objetInvalide = 1;
        d.raisonInvalidite = raisonCalculImpossible;
    }
};

}  // namespace

TenteteProgramme chargeProgrammeStocke(const TfigureKorimble& f, int expression, base::TexecutionProgramme& x,
                                       std::array<Tfonction*, base::capaciteFonctionsImbriquees>* imbriquees) {
    return base::chargeProgrammeStocke<AccesFormulesEspace>(f, expression, x, imbriquees);
}

void evalueExpressionStockee(const TfigureKorimble& f, int objet, int expression,
                             const TparametresExpression& parametres, bool& erreur, double& x, double& y,
                             double& z) {
    // The caller's values go in as well as out, so a constant formula, which is not run, hands
    // them back unchanged.
    std::array<double, 3> v{x, y, z};
    base::evalueExpressionStockee<AccesFormulesEspace>(f, objet, expression, parametres, erreur, v);
    x = v[0];
    y = v[1];
    z = v[2];
}

double valeurExpressionObjet(TfigureKorimble& f, int objet, int n, int k) {
    return base::valeurExpressionObjet<AccesFormulesEspace>(f, objet, n, k);
}

std::unique_ptr<TexpressionCompilee> compileExpressionStockee(const TfigureKorimble& f, int objet, int expression,
                                                              int reel) {
    return base::chargeExpressionStockee<AccesFormulesEspace>(f, objet, expression, reel);
}

}  // namespace kr
