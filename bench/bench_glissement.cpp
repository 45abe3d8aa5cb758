// The drag of a free point on the 244-object construction of testdata/figures/glissement.v2w
// (4 free points, 240 dependants of A, chains up to depth 17), moved by the host line "Objet
// libre A, paramètres: x, y": the step alone (goal: under 11 us, the same when the figure holds
// a prototype, glissement-prototype.v2w; with a read between steps, at most 1.2 times the step
// alone), the step with the redraw of a 1000 x 700 window (goal:
// under 130 us), and one undo and one redo (goal: under 0.5 ms each).
// Each figure is the median of several runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "grandefigure.h"
#include "plane/model/annulation.h"
#include "plane/render/interfacehote.h"
#include "plane/text/execution.h"

namespace {

using namespace vr;

constexpr int repetitions = 7;

// The lines of a drag path about A's place, written once: the step measures no formatting.
const std::vector<std::string>& chemin() {
    static const std::vector<std::string> lignes = [] {
        std::vector<std::string> l;
        for (int i = 0; i < 64; ++i) {
            const double t = i * 0.0981747704;  // 2 pi / 64
            char ligne[96];
            std::snprintf(ligne, sizeof ligne, "Objet libre A, param\xE8tres: %.4f, %.4f", -6 + 0.3 * std::cos(t),
                          -4 + 0.3 * std::sin(t));
            l.emplace_back(ligne);
        }
        return l;
    }();
    return lignes;
}

void pasLigneHote(benchmark::State& state) {
    bench::GrandeFigure g(state, state.range(0) != 0 ? "glissement-prototype.v2w" : "glissement.v2w", 252);
    if (!g.f) return;
    if (state.range(0) != 0 && !g.f->listePrototypes) {
        state.SkipWithError("the prototype was not read");
        return;
    }
    const auto n = static_cast<std::int16_t>(g.numero);
    std::size_t pas = 0;
    for (auto _ : state) VRExecuteLigneFig(n, chemin()[pas++ % chemin().size()].c_str());
    state.counters["objets"] = g.f->nbObjets;
}
BENCHMARK(pasLigneHote)
    ->ArgName("prototype")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);

// The step of a host that reads the figure between steps, as a control page showing a value
// does (VRObjetValide, whose own time is measured below): goal, at most 1.2 times the step
// back to back. A read leaves the figure known to have room for the next line.
void pasLigneHoteEntreLectures(benchmark::State& state) {
    bench::GrandeFigure g(state, "glissement.v2w", 252);
    if (!g.f) return;
    const auto n = static_cast<std::int16_t>(g.numero);
    const bool pas = state.range(0) != 0;
    std::size_t k = 0;
    for (auto _ : state) {
        if (pas) VRExecuteLigneFig(n, chemin()[k++ % chemin().size()].c_str());
        benchmark::DoNotOptimize(VRObjetValide(n, "A"));
    }
}
BENCHMARK(pasLigneHoteEntreLectures)
    ->ArgName("pas")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);

// One turn of the path first: the kept labels and shapes are in place, as in a drag going on.
// Apart, so that a profile can leave it out.
[[gnu::noinline]] void rechauffe(std::int16_t n) {
    for (const std::string& ligne : chemin()) VRExecuteLigneFigEtRedessine(n, ligne.c_str());
}

void pasLigneHoteEtDessin(benchmark::State& state) {
    bench::GrandeFigure g(state, "glissement.v2w", 252);
    if (!g.f) return;
    const auto n = static_cast<std::int16_t>(g.numero);
    rechauffe(n);
    std::size_t pas = 0;
    for (auto _ : state) VRExecuteLigneFigEtRedessine(n, chemin()[pas++ % chemin().size()].c_str());
    state.counters["objets"] = g.f->nbObjets;
}
BENCHMARK(pasLigneHoteEtDessin)->Unit(benchmark::kMicrosecond)->Repetitions(repetitions)->ReportAggregatesOnly(true);

// One undo, or one redo, of a step; the other, untimed, puts the figure back for the next turn.
void annulationOuRetablissement(benchmark::State& state) {
    const bool retablit = state.range(0) != 0;
    bench::GrandeFigure g(state, "glissement.v2w", 252);
    if (!g.f) return;
    empileAnnulation(*g.f, *g.f);
    VRExecuteLigneFig(static_cast<std::int16_t>(g.numero), chemin()[1].c_str());
    for (auto _ : state) {
        if (retablit) {
            state.PauseTiming();
            const bool annulee = annule(*g.f);
            state.ResumeTiming();
            if (!annulee || !annuleAnnulation(*g.f)) state.SkipWithError("nothing redone");
        } else {
            const bool annulee = annule(*g.f);
            state.PauseTiming();
            if (!annulee || !annuleAnnulation(*g.f)) state.SkipWithError("nothing undone");
            state.ResumeTiming();
        }
    }
    state.counters["objets"] = g.f->nbObjets;
}
BENCHMARK(annulationOuRetablissement)
    ->ArgName("retablissement")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
