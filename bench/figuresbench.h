#pragma once
// Figures for the engine's benchmarks: a new figure, and objects made as the creation road
// makes them (the catalogue's sizes, the antecedents, the reals, the formulas analysed against
// the figure, the curve points reserved), then computed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dependants.h"
#include "plane/model/catalogue.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/installation.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"

namespace vr::bench {

struct Figure {
    TfigureVarenda* f = new TfigureVarenda{};
    Figure() {
        f->largeurFenetre = largeurFigureSansFenetre;
        f->hauteurFenetre = hauteurFigureSansFenetre;
        initialiseFigure(*f);
    }
    ~Figure() { libereFigure(f); }
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;
};

// A formula with its real dummy variables and the type of its value.
struct Formule {
    std::string texte;
    std::string variables;
    std::uint8_t type = typeReel;
    Formule(const char* t) : texte(t) {}
    Formule(std::string t, std::string v = {}, std::uint8_t ty = typeReel)
        : texte(std::move(t)), variables(std::move(v)), type(ty) {}
};

// Object nbObjets + 1, computed; 0 when refused.
inline int cree(TfigureVarenda& f, std::uint16_t code, const std::string& nom,
                const std::vector<std::uint8_t>& antecedents, const std::vector<double>& reels = {},
                const std::vector<Formule>& formules = {}, std::uint16_t pointsCourbe = 0,
                std::uint16_t motStyle = 0) {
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
    o.nbPointsObj = pointsCourbe;
    o.styleObjet.motStyle = motStyle;
    o.styleObjet.octetCourbe = o.categorie == categorieCourbe ? 1 : 0;
    for (std::size_t k = 0; k < antecedents.size(); ++k) d->liste[k] = antecedents[k];
    // A line, half-line or segment by two points is one pair of the list.
    const bool paire = code == codeDroiteDeuxPoints || code == codeDemiDroiteDeuxPoints || code == codeSegmentDeuxPoints;
    d->nombreListe = static_cast<std::uint8_t>(paire ? 1 : antecedents.size());
    for (std::size_t k = 0; k < reels.size(); ++k) d->reels[k] = reels[k];
    for (std::size_t k = 0; k < formules.size(); ++k) {
        TanalyseExpression& a = d->expressionsDemande[k];
        a.typeResultat = formules[k].type;
        a.modeAcces = origineTexte;
        a.nbVariables = static_cast<std::uint8_t>(formules[k].variables.size());
        for (std::size_t v = 0; v < formules[k].variables.size() && v < 3; ++v) {
            a.lettresVariables[v] = formules[k].variables[v];
            a.categoriesVariables[v] = categorieReel;
        }
        a.texteCode.affecte(formules[k].texte);
        analyseExpression(f, a, false, d->erreur);
    }
    if (d->erreur > dernierCodeNonBloquant) return 0;
    installeDemande(f, *d);
    if (d->erreur > dernierCodeNonBloquant) return 0;
    recalculeObjet(f, d->numeroObjet);
    return d->numeroObjet;
}

// The objects above the given one that depend on it, in increasing order, from the antecedent
// sets: what a drag of it recomputes.
inline std::vector<int> dependants(const TfigureVarenda& f, int libre) {
    return vkbench::dependantsEnOrdre(f, f.nbObjets, libre);
}

// Drag steps of the free point around (x0, y0) in a figure made by `construit`, its dependants
// (found once) recomputed in increasing order as a mouse move does.
template <class Construit>
void pasDeGlissement(benchmark::State& state, Construit&& construit, double x0, double y0) {
    Figure figure;
    TfigureVarenda& f = *figure.f;
    int libre = 0;
    if (!construit(f, libre)) {
        state.SkipWithError("figure refused");
        return;
    }
    const std::vector<int> liste = dependants(f, libre);
    double t = 0;
    for (auto _ : state) {
        t += 0.01;
        fixeReelObjet(f, libre, 1, x0 + 0.2 * std::cos(t));
        fixeReelObjet(f, libre, 2, y0 + 0.2 * std::sin(t));
        for (const int k : liste) recalculeObjet(f, k);
        benchmark::DoNotOptimize(f.reels[static_cast<std::size_t>(f.nbReels - 1)]);
    }
    int nonValides = 0;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) nonValides += f.objets[static_cast<std::size_t>(k)].nonValide;
    state.counters["objets"] = f.nbObjets - nombreObjetsPredefinis;
    state.counters["dependants"] = static_cast<double>(liste.size());
    state.counters["non_valides"] = nonValides;
}

}  // namespace vr::bench
