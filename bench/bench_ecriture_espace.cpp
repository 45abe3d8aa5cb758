// Writing a space figure's text: saving, undo snapshots and every host query go through it.
// A figure of 250 objects with five prototypes and a function by values of 200 lines: goal under
// 10 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "base/fonctionsformules.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/crochets.h"
#include "space/model/listeprototypes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/stockfonctions.h"
#include "space/model/tests/objetessai.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"

namespace {

using namespace kr;

// A prototype whose sub-figure holds its given points, a point made from them and its interface.
Tprototype* prototypeBench(int k) {
    // Caller receives a raw owning pointer, and the sub-figure is a second allocation held by the
    // prototype.
    auto* p = new Tprototype{};
    p->titre.affecte("Construction " + std::to_string(k));
    p->sousFigure = new TfigureKorimble{};
    initialiseFigure(*p->sousFigure);
    // The sub-figure must be initialised before objects go into it. The x coordinate follows the
    // index, so P2 lies at (2, 2, 3).
    for (int i = 0; i < 4; ++i)
        essai::creeObjet(*p->sousFigure, codePointLibreEspace, "P" + std::to_string(i), {}, {1.0 * i, 2, 3, 0.1}, {"0.1"});
    p->nombreDonnes = 3;
    for (int i = 0; i <= 3; ++i) p->invites[static_cast<std::size_t>(i)].affecte("Point " + std::to_string(i) + ":");
    p->phraseModeleEcrite = "P3 construit" + std::to_string(k) + " de P0 P1 P2";
    return p;
}

void BM_TexteFigure250Objets(benchmark::State& state) {
    installeCrochetsEcriture();
    crochetsTexte.phraseDefinitionObjet = phraseDefinitionObjet;
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    nouvelleListePrototypes(f);
    // The list must exist before its slots are filled: slots 0 to 4 take the prototypes numbered 1
    // to 5, which this function does not delete.
    for (int k = 0; k < 5; ++k) f.listePrototypes->prototypes[static_cast<std::size_t>(k)] = prototypeBench(k + 1);

    const std::uint8_t g = essai::creeObjet(f, codeFonctionParValeurs, "g");
    Tfonction* fonction = fonctionObjet(f, g);
    // A null function ends the loop at once, leaving g without points.
    for (int i = 0; fonction && i < 400; ++i) base::ajoutePointFonction(*fonction, 123456.78901 + i, -i / 7.0);
    std::uint8_t avant = 0;
    // The object count ends the loop, not i: the first turn adds a point alone, later ones a point
    // and, if room is left, a segment back to the previous point.
    for (int i = 0; f.nombreObjets < nombreMaxObjets; ++i) {
        const std::uint8_t n = essai::creeObjet(f, codePointLibreEspace, "M" + std::to_string(i), {},
                                                {0.5 * i, 1.25 * i, -i / 3.0, 0.1}, {"0.1"});
        fixeCouleurParCode(objetNumero(f, n).style, i % 16);
        // Tested again because the point just created may have taken the last place.
        if (avant != 0 && f.nombreObjets < nombreMaxObjets)
            essai::creeObjet(f, codeSegmentNomme, "s" + std::to_string(i), {avant, n}, {0, 0, 0, 1, 1, 1});
        avant = n;
    }
    // Declared outside the loop so that the last text's length can be reported afterwards.
    std::string texte;
    for (auto _ : state) {
        if (ecritTexteFigure(f, texte) != 0) state.SkipWithError("text too long");
        benchmark::DoNotOptimize(texte.data());
    }
    state.counters["objets"] = f.nombreObjets;
    state.counters["caracteres"] = static_cast<double>(texte.size());
    // The hooks are global, so they are cleared for whatever runs next in the process.
    crochetsTexte = {};
}
BENCHMARK(BM_TexteFigure250Objets)->Unit(benchmark::kMillisecond);

}  // namespace
