// The construction engine at a drag step: a figure of 250 objects, points and measures, almost
// all of them depending on one free point; the point moves and its dependants are recomputed
// in increasing order, as a mouse move does. Goal: under 0.25 ms per step (aim: 10 us).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "plane/foundation/partagefigures.h"
#include "plane/model/catalogue.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/installation.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

namespace {

using namespace vr;

struct Figure {
    TfigureVarenda* f = new TfigureVarenda{};
    Figure() {
        f->largeurFenetre = largeurFigureSansFenetre;
        f->hauteurFenetre = hauteurFigureSansFenetre;
        initialiseFigure(*f);
    }
    ~Figure() { libereFigure(f); }
};

// Makes object nbObjets + 1 as the creation road does: the catalogue's sizes, the antecedents,
// the reals and the formulas analysed against the figure; then computes it. 0 when refused.
int cree(TfigureVarenda& f, std::uint16_t code, const std::string& nom, const std::vector<std::uint8_t>& antecedents,
         const std::vector<double>& reels = {}, const std::vector<std::string>& formules = {}) {
    auto d = std::make_unique<TdemandeCreation>();
    d->code = code;
    d->origine = origineTexte;
    d->numeroObjet = static_cast<std::uint8_t>(f.nbObjets + 1);
    d->nomDemande.affecte(nom);
    TdescripteurObjet& o = d->descripteurDemande;
    o.codeConstruction = code;
    o.categorie = categorieConstruction(code);
    o.nbAntecedentsObj = nbAntecedentsConstruction(code);
    o.nbReelsObj = nbReelsConstruction(code);
    o.nbExpressionsObj = static_cast<std::uint8_t>(formules.size());
    for (std::size_t k = 0; k < antecedents.size(); ++k) d->liste[k] = antecedents[k];
    for (std::size_t k = 0; k < reels.size(); ++k) d->reels[k] = reels[k];
    for (std::size_t k = 0; k < formules.size(); ++k) {
        TanalyseExpression& a = d->expressionsDemande[k];
        a.typeResultat = typeReel;
        a.modeAcces = origineTexte;
        a.texteCode.affecte(formules[k]);
        analyseExpression(f, a, false, d->erreur);
    }
    if (d->erreur > dernierCodeNonBloquant) return 0;
    installeDemande(f, *d);
    if (d->erreur > dernierCodeNonBloquant) return 0;
    recalculeObjet(f, d->numeroObjet);
    return d->numeroObjet;
}

// The free point A, three fixed points, then in turns: midpoints, intersections of lines
// through two points, images by central and axial symmetries and by rotations, centroids,
// circumcentres, lengths, geometric angles and areas, each built on the last points made.
bool construitFigure(TfigureVarenda& f, int& libre) {
    const auto A = cree(f, codePointLibrePlan, "A", {}, {0.3, 0.2, 0.1}, {"0.1"});
    const auto B = cree(f, codePointLibrePlan, "B", {}, {5, 0.5, 0.1}, {"0.1"});
    const auto C = cree(f, codePointLibrePlan, "C", {}, {1, 4, 0.1}, {"0.1"});
    const auto D = cree(f, codePointLibrePlan, "D", {}, {-3, -2, 0.1}, {"0.1"});
    if (!A || !B || !C || !D) return false;
    libre = A;
    const auto b = static_cast<std::uint8_t>(B), c = static_cast<std::uint8_t>(C), d = static_cast<std::uint8_t>(D);
    const auto a = static_cast<std::uint8_t>(A);
    std::uint8_t p = d;  // the last point made
    int n = 0;
    while (f.nbObjets < 250) {
        const std::string nom = "p" + std::to_string(++n);
        int o = 0;
        bool point = true;
        switch (n % 12) {
            case 0: o = cree(f, 15, nom, {a, p}); break;                          // midpoint
            case 1: o = cree(f, 10, nom, {a, c, p, b}); break;                    // two lines
            case 2: o = cree(f, 26, nom, {p, a}); break;                          // central symmetry
            case 3: o = cree(f, 25, nom, {p, a, c}); break;                       // reflection
            case 4: o = cree(f, 137, nom, {p, a}, {0, 0, 0.5}, {"0.5"}); break;   // rotation
            case 5: o = cree(f, 16, nom, {a, p, b}); break;                       // centroid
            case 6: o = cree(f, 18, nom, {a, c, p}); break;                       // circumcentre
            case 7: o = cree(f, 163, nom, {a, p}), point = false; break;          // length
            case 8: o = cree(f, 50, nom, {p, a, d}), point = false; break;        // angle
            case 9: o = cree(f, 47, nom, {a, p, b}), point = false; break;        // area
            case 10: o = cree(f, 15, nom, {p, c}); break;
            default: o = cree(f, 17, nom, {a, p, d}); break;                      // incentre
        }
        if (!o) return false;
        if (point) p = static_cast<std::uint8_t>(o);
    }
    return true;
}

void BM_PasDeGlissement(benchmark::State& state) {
    initialiseFormules();
    initialisePartageFigures();
    Figure figure;
    TfigureVarenda& f = *figure.f;
    int libre = 0;
    if (!construitFigure(f, libre)) {
        state.SkipWithError("figure refused");
        return;
    }
    // The dependants of the free point, once, from the antecedent sets.
    TensembleObjets touches{};
    touches.ajoute(static_cast<unsigned>(libre));
    std::vector<int> dependants;
    for (int k = libre + 1; k <= f.nbObjets; ++k) {
        TensembleObjets s = ensembleAntecedents(f, k);
        s &= touches;
        if (s.estVide()) continue;
        touches.ajoute(static_cast<unsigned>(k));
        dependants.push_back(k);
    }
    double t = 0;
    for (auto _ : state) {
        t += 0.01;
        fixeReelObjet(f, libre, 1, 0.3 + 0.2 * std::cos(t));
        fixeReelObjet(f, libre, 2, 0.2 + 0.2 * std::sin(t));
        for (const int k : dependants) recalculeObjet(f, k);
        benchmark::DoNotOptimize(f.reels[static_cast<std::size_t>(f.nbReels - 1)]);
    }
    int nonValides = 0;
    for (int k = 9; k <= f.nbObjets; ++k) nonValides += f.objets[static_cast<std::size_t>(k)].nonValide;
    state.counters["objets"] = f.nbObjets - 8;
    state.counters["dependants"] = static_cast<double>(dependants.size());
    state.counters["non_valides"] = nonValides;
}
BENCHMARK(BM_PasDeGlissement)->Unit(benchmark::kMicrosecond);

}  // namespace
