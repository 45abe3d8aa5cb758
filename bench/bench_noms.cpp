// Point names on a 1000 x 700 picture just filled, as a drag's redraw writes them: 165 names of
// a letter and an index, each from its prepared texts (by each blend the processor has) or
// written the ordinary way; the fill alone, to take away; the prepared names without the fill.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace {

using namespace plat;

constexpr int largeur = 1000, hauteur = 700, nbNoms = 165;

struct Noms {
    std::vector<std::unique_ptr<PreparedTexts>> textes;
    std::vector<std::pair<std::string, std::string>> noms;
    std::vector<Point> places;
    HFont police{};

    Noms() {
        ensureGuiApplication();
        LogFont lf;
        lf.faceName = "Courier New";
        lf.height = 16;
        lf.pitchAndFamily = FIXED_PITCH;
        police = createFontIndirect(lf);
        std::mt19937 h(3);
        for (int i = 0; i < nbNoms; ++i) {
            noms.emplace_back(std::string(1, char('A' + i % 26)), std::to_string(i % 40));
            places.push_back({std::uniform_int_distribution<int>(0, largeur - 40)(h), std::uniform_int_distribution<int>(0, hauteur - 30)(h)});
            RecorderDc r;
            ecrit(r, i, places.back());
            textes.push_back(std::make_unique<PreparedTexts>(r.calls(), places.back()));
        }
    }
    ~Noms() { deleteObject(police); }

    void ecrit(Dc& dc, int i, Point o) const {
        dc.setBkMode(TRANSPARENT);
        dc.setTextColor(0);
        dc.selectObject(police);
        dc.textOut(o.x, o.y, noms[std::size_t(i)].first);
        dc.textOut(o.x + 8, o.y + 8, noms[std::size_t(i)].second);
        dc.selectObject(getStockObject(SYSTEM_FONT));
    }
};

Noms& noms() {
    static Noms n;
    return n;
}

void remplit(ImageDc& dc) {
    static const HBrush blanc = createSolidBrush(0xFFFFFF);
    dc.fillRect({0, 0, largeur, hauteur}, blanc);
}

void fondSeul(benchmark::State& state) {
    ImageDc dc(largeur, hauteur);
    const ImageDc::Run suite(dc);
    for (auto _ : state) remplit(dc);
}
BENCHMARK(fondSeul)->Unit(benchmark::kMicrosecond);

// 0, 1, 2: the plain, SSE2 and AVX2 blends.
void nomsPrepares(benchmark::State& state) {
    const auto blend = PreparedTexts::Blend(state.range(0));
    const PreparedTexts::Blend avant = PreparedTexts::blend();
    if (!PreparedTexts::chooseBlend(blend)) return state.SkipWithError("not on this processor");
    Noms& n = noms();
    ImageDc dc(largeur, hauteur);
    const ImageDc::Run suite(dc);
    for (auto _ : state) {
        remplit(dc);
        for (int i = 0; i < nbNoms; ++i) dc.drawPrepared(*n.textes[std::size_t(i)], n.places[std::size_t(i)]);
    }
    PreparedTexts::chooseBlend(avant);
}
BENCHMARK(nomsPrepares)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void nomsEcrits(benchmark::State& state) {
    Noms& n = noms();
    ImageDc dc(largeur, hauteur);
    const ImageDc::Run suite(dc);
    for (auto _ : state) {
        remplit(dc);
        for (int i = 0; i < nbNoms; ++i) n.ecrit(dc, i, n.places[std::size_t(i)]);
    }
}
BENCHMARK(nomsEcrits)->Unit(benchmark::kMicrosecond);

// The same names again and again without the fill: the picture's rows stay in the cache.
void nomsSansFond(benchmark::State& state) {
    Noms& n = noms();
    ImageDc dc(largeur, hauteur);
    const ImageDc::Run suite(dc);
    for (auto _ : state) {
        for (int i = 0; i < nbNoms; ++i) dc.drawPrepared(*n.textes[std::size_t(i)], n.places[std::size_t(i)]);
    }
}
BENCHMARK(nomsSansFond)->Unit(benchmark::kMicrosecond);

}  // namespace
