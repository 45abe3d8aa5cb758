// Frames, displays and traces: the repaint of the figure of bench_rendu with the main frame
// graduated with a grid and numeric marks, a line with a frame and ten displays (goal: still
// under 4 ms); and the rebuild of the trace bitmap after a resize with full buffers: 5 points
// of 5000 positions, 10 segments and circles of 200 (goal: under 50 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

#include "plane/foundation/fenetremere.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/blocdessin.h"
#include "plane/render/creationfigure.h"
#include "plane/render/installation.h"
#include "plane/render/pipeline.h"
#include "plane/render/traces.h"
#include "plane/text/lecture.h"
#include "platform/window.h"
#include "textebench.h"

namespace {

using namespace vr;

struct Figure {
    plat::FunctionWindow fenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    std::int32_t numero = 0;
    TfigureVarenda* f = nullptr;

    std::string allegee;

    // With place left, the last four groups of a point pair, its segment, midpoint, circle and
    // line are left out: the figure is full otherwise.
    explicit Figure(bool placeLibre = false) {
        bench::chargeBibliotheque();
        installeRendu();
        fenetre.setClientSize(1000, 700);
        std::string fichier = std::string(VK_TESTDATA_DIR) + "/figures/tous-dessins.v2w";
        if (placeLibre) {
            std::ifstream entree(fichier, std::ios::binary);
            allegee = (std::filesystem::temp_directory_path() / ("bench_reperes_" + std::to_string(::getpid()) + ".v2w")).string();
            std::ofstream sortie(allegee, std::ios::binary);
            const std::regex groupe("(P|Q|M|s|c|d|h)(2[89]|3[01])\\b");
            for (std::string ligne; std::getline(entree, ligne);)
                if (!std::regex_search(ligne, groupe)) sortie << ligne << '\n';
            fichier = allegee;
        }
        numero = creeFigureVRPourFenetreExterne(fenetre.handle(), fichier.c_str(), 0xFFFFFF);
        f = figureNumero(numero);
    }
    ~Figure() {
        if (numero) VRdetruitFigureMeme(numero);
        if (!allegee.empty()) std::filesystem::remove(allegee);
    }
    bool phrase(const std::string& p) {
        const std::uint16_t e = executePhrase(*f, p, false, origineTexte);
        if (e != 0) refusee = p + " (" + std::to_string(e) + ")";
        return e == 0;
    }
    std::string refusee;
};

void repeintureReperesAffichages(benchmark::State& state) {
    Figure fig(true);
    if (!fig.f || fig.f->nbObjets < 200) {
        state.SkipWithError("the figure was not read");
        return;
    }
    TfigureVarenda& f = *fig.f;
    objetNumero(f, objetRoxy).styleObjet.motStyle = styleNomCache | styleNonGradue | styleRempli;
    bool lu = fig.phrase("Hauteur de la zone des affichages: 60") && fig.phrase("W9 point libre") &&
              fig.phrase("k9 droite munie du rep\xE8re (W9,vec(i)) graduation 1");
    objetNumero(f, numeroObjetDesigne(f, "k9")).styleObjet.motStyle = styleRempli;
    // Argument 0: the frame and the line alone; 1: with the displays.
    for (int k = 0; k < 10 * state.range(0) && lu; ++k) {
        const std::string nom = "Z" + std::to_string(k);
        lu = fig.phrase(nom + " affichage des coordonn\xE9" "es du point W9 (rep\xE8re Roxy) (2 d\xE9" "cimales)") &&
             fig.phrase("Position de l'affichage " + nom + ": (" + std::to_string(10 + 95 * k) + ",10)");
    }
    if (!lu) {
        state.SkipWithError(("a sentence was refused: " + fig.refusee + " objects " + std::to_string(f.nbObjets)).c_str());
        return;
    }
    reconstruitDessinFigure(f);
    for (auto _ : state) dessineFigureDansBitmap(f);
}
BENCHMARK(repeintureReperesAffichages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A ring filled with shapes spread over the window.
std::unique_ptr<Ttrace> tampon(std::uint8_t type, int n) {
    auto t = std::make_unique<Ttrace>();
    t->typeDessin = type;
    t->nombre = n;
    for (int k = 0; k < n; ++k) {
        const plat::Point p{(k * 37) % 1000, (k * 53) % 700};
        if (type == dessinPoint)
            t->points.push_back(p);
        else
            t->deuxPoints.push_back({p, plat::Point{p.x + 40, p.y + 30}});
    }
    return t;
}

void reconstructionBitmapTraces(benchmark::State& state) {
    Figure fig;
    if (!fig.f) {
        state.SkipWithError("the figure was not read");
        return;
    }
    TfigureVarenda& f = *fig.f;
    std::vector<int> points, segments, cercles;
    for (int n = premierObjetCadre; n <= f.nbObjets; ++n) {
        const TcategorieObjet c = objetNumero(f, n).categorie;
        if (c == categoriePoint && points.size() < 5) points.push_back(n);
        if (c == categorieSegment && segments.size() < 10) segments.push_back(n);
        if (c == categorieCercle && cercles.size() < 10) cercles.push_back(n);
    }
    f.selectionTrace.ajoute(static_cast<unsigned>(points.at(0)));
    demarreModeTrace(f);
    TtracesFigure* t = tracesFigure(f);
    if (!t) {
        state.SkipWithError("no traces");
        return;
    }
    auto place = [&](int n, std::unique_ptr<Ttrace> b) { t->tampons[static_cast<std::size_t>(n - premierObjetCadre)] = std::move(b); };
    for (int n : points) place(n, tampon(dessinPoint, capaciteTracePoint));
    for (int n : segments) place(n, tampon(dessinSegment, capaciteTraceDeuxPoints));
    for (int n : cercles) place(n, tampon(dessinCercle, capaciteTraceDeuxPoints));
    for (auto _ : state) {
        // Beyond 600 stored shapes the replay never gives way.
        t->nombre = nombreTracesMax;
        refaitBitmapTraces(f);
        t->rejeu = 0;
    }
}
BENCHMARK(reconstructionBitmapTraces)->Unit(benchmark::kMillisecond);

}  // namespace
