// Reading a space figure's text: opening a file, every undo and redo, the editor's checks. A
// figure of 250 objects, each free point with its values and its drawing: goal under 30 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "lectureespace.h"
#include "base/etat.h"
#include "space/foundation/figure.h"
#include "space/foundation/modeles.h"
#include "space/model/commandes.h"
#include "space/model/constructions/points.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/mouvement.h"
#include "space/text/argumentscommande.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"

namespace {

using namespace kr;

// Times litTexteFigure alone on one text built beforehand. Every pass reads into a fresh figure,
// since reading fills it, and the timer is stopped while that figure is made and freed.
void BM_LitTexteFigure250Objets(benchmark::State& state) {
    bench::chargeLectureEspace();
    std::string texte = "Figure Korimble\r\nNum\xE9ro de version: 1\r\n";
    // Numbering starts just above the predefined objects and ends at the maximum, so the text
    // fills the figure. For i = 90 the free point M90 gets 45.000000, 112.500000 and -30.000000,
    // to_string writing six decimals.
    for (int i = nombreObjetsPredefinis + 1; i <= nombreMaxObjets; ++i) {
        const std::string nom = "M" + std::to_string(i);
        // Accented letters are single bytes written as hex escapes. Such an escape swallows any
        // hex digit after it, so a literal must be split where a letter from a to f or a digit
        // follows.
        texte += nom + " point libre dans l'espace\r\n   Objet libre " + nom + ", param\xE8tres: " + std::to_string(i * 0.5) +
                 ", " + std::to_string(i * 1.25) + ", " + std::to_string(-i / 3.0) + "\r\n   Dessin de " + nom +
                 ": bleu, nom \xE0 gauche\r\n";
    }
    texte += "\r\nFin de la figure";
    int objets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* f = new TfigureKorimble{};
        f->largeurFenetre = largeurFigureSansFenetre;
        f->hauteurFenetre = hauteurFigureSansFenetre;
        initialiseFigure(*f);
        state.ResumeTiming();
        if (litTexteFigure(*f, texte, 2) != 0) state.SkipWithError("the text does not read");
        state.PauseTiming();
        // The count is copied out before libereFigure, after which f must not be used.
        objets = f->nombreObjets;
        libereFigure(f);
        // The timer has to be running again at the end of each pass, because the benchmark loop
        // stops it itself when it finishes.
        state.ResumeTiming();
    }
    state.counters["objets"] = objets;
    state.counters["caracteres"] = static_cast<double>(texte.size());
}
BENCHMARK(BM_LitTexteFigure250Objets)->Unit(benchmark::kMillisecond);

}  // namespace
