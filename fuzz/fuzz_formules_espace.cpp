// Any bytes as a formula of a space figure, a plane's equation and a display text: the analysis
// never reads or writes outside its tables, its code image and constants stay within theirs,
// the program runs from a compiled record and from the figure's pools, and stored forms and
// display texts stay within their capacity.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "space/model/expressionsstockees.h"
#include "space/model/formules.h"
#include "space/model/relations.h"
#include "space/model/tests/figureformules.h"

namespace {

kr::essai::FigureFormules& figure() {
    static kr::essai::FigureFormules* f = [] {
        auto* x = new kr::essai::FigureFormules;
        x->reel("a", 1.5);
        x->reel("b", -2);
        x->point("A", 1, 2, 3);
        x->point("B", 0, 1, -1);
        x->vecteur("u", 1, 0, 0);
        x->vecteur("v", 0, 2, 1);
        x->ajoute(kr::codeFonctionUneVariable, "g", {});
        return x;
    }();
    return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), std::min<std::size_t>(taille, 300));
    kr::essai::FigureFormules& ff = figure();
    kr::TfigureKorimble& f = *ff.f;
    kr::initialiseFormules();

    // As a typed formula: its value, and its stored form read again.
    std::uint16_t erreur = 0;
    double v = 0;
    kr::valeurExpression(f, texte, 1, erreur, v);
    // A stored form fits its capacity; a formula that cannot have one stays as typed, less its
    // dummy-variable prefix.
    std::string stocke(texte);
    erreur = 0;
    kr::normaliseExpression(f, stocke, 255, erreur);
    if (stocke.size() > (kr::bloque(erreur) ? texte.size() : 255)) std::abort();
    kr::initialiseFormules();

    // As an analysis run both from a compiled record and from the figure's pools.
    erreur = 0;
    if (const auto a = kr::analyseAvecVariables(f, texte, 4, erreur, kr::typeReel)) {
        if (a->longueurImage > base::capaciteProgramme || a->derniereConstante > base::dernierRegistreConstante)
            std::abort();
        const auto x = kr::compileExpression(f, *a);
        kr::evalueExpressionCompilee(f, *x);
        const int n = ff.objetFormule(kr::codeCalculAlgebrique, "m", *a);
        kr::valeurExpressionObjet(f, n, 1, 1);
        // The object and its pools go again.
        const kr::TdescripteurObjet& d = f.descripteurs[static_cast<std::size_t>(n)];
        const kr::TdescripteurExpression& e = f.descripteursExpressions[d.premiereExpression - 1u];
        f.nombreOperandes = static_cast<std::uint16_t>(f.nombreOperandes - (e.constante ? 0 : e.nbOperandes));
        f.nombreConstantes = static_cast<std::uint16_t>(f.nombreConstantes - (e.constante ? 0 : e.nbConstantes));
        f.descripteursExpressions[d.premiereExpression - 1u] = {};
        --f.nombreExpressions;
        f.nombreReels = static_cast<std::uint16_t>(f.nombreReels - d.nbReels);
        f.texteNoms.resize(d.debutNom - 1u);
        f.descripteurs[static_cast<std::size_t>(n)] = {};
        --f.nombreObjets;
    }

    // As a plane's equation.
    auto demande = std::make_unique<kr::TdemandeCreation>();
    demande->code = kr::codePlanEquation;
    demande->origine = 1;
    demande->texteArguments.affecte(texte);
    kr::analyseRelation(f, *demande);

    // As a display text: an item rewritten keeps the text within its capacity, and a text with
    // nothing to rewrite stays as typed.
    const std::size_t plafond = std::max<std::size_t>(255, texte.size());
    std::string affiche(texte);
    kr::normaliseTexteAffichage(f, affiche, 255);
    if (affiche.size() > plafond) std::abort();
    bool faute = false;
    kr::remplaceVal(f, affiche, 255, faute);
    if (affiche.size() > plafond) std::abort();
    return 0;
}
