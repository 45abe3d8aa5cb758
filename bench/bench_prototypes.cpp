// Prototypes: recomputing an object made by a prototype whose sub-figure holds 12 created
// objects, as a drag does at every mouse move (goal: under 20 us), and one evaluation of a
// one-variable function given by a prototype (goal: under 5 us).
#include <benchmark/benchmark.h>

#include <string>

#include "figuresbench.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/text/lecture.h"
#include "textebench.h"

namespace {

using namespace vr;

// Nine midpoints down the segment, a circle, a line and their intersection: 12 objects made
// from the two given points.
std::string texteChaine() {
    std::string t = "D\xE9""but de [Chaine]\r\nA point donn\xE9\r\nB point donn\xE9\r\n";
    std::string precedent = "A";
    for (int i = 1; i <= 9; ++i) {
        const std::string m = "M" + std::to_string(i);
        t += m + " milieu du segment [" + precedent + "B]\r\n";
        precedent = m;
    }
    t += "c cercle de centre M5 passant par A\r\nd droite (M2M9)\r\n"
         "P point d'intersection 1 de la droite d et du cercle c\r\n"
         "Description de l'interface\r\nP chaine AB\r\na:\r\nb:\r\np:\r\nFin de [Chaine]\r\n"
         "C point libre\r\nObjet libre C, param\xE8tres: 0, 0\r\nD point libre\r\n"
         "Objet libre D, param\xE8tres: 4, 2\r\nQ chaine CD\r\n";
    return t;
}

void BM_ObjetDePrototype(benchmark::State& state) {
    bench::chargeBibliotheque();
    bench::Figure f;
    if (litTexteFigure(*f.f, texteChaine().c_str(), origineTexte) != 0) {
        state.SkipWithError("the prototype does not read");
        return;
    }
    const int c = numeroObjetDesigne(*f.f, "C");
    const int q = numeroObjetDesigne(*f.f, "Q");
    if (q == 0 || objetNumero(*f.f, q).nonValide) {
        state.SkipWithError("the prototype's object is not made");
        return;
    }
    double x = 0;
    for (auto _ : state) {
        x = x > 1 ? 0 : x + 0.001;
        fixeReelObjet(*f.f, c, 1, x);
        recalculeObjet(*f.f, q);
        benchmark::DoNotOptimize(reelObjet(*f.f, q, 1));
    }
    if (objetNumero(*f.f, q).nonValide) state.SkipWithError("the prototype's object went invalid");
}
BENCHMARK(BM_ObjetDePrototype)->Unit(benchmark::kMicrosecond);

void BM_FonctionDePrototype(benchmark::State& state) {
    bench::chargeBibliotheque();
    bench::Figure f;
    const std::string texte =
        "D\xE9""but de [Carre]\r\na r\xE9""el donn\xE9\r\nx variable muette\r\ny = a*x*x+1\r\n"
        "Description de l'interface\r\nf carre de a\r\na:\r\nf:\r\nFin de [Carre]\r\ng carre de 3\r\n";
    if (litTexteFigure(*f.f, texte.c_str(), origineTexte) != 0) {
        state.SkipWithError("the prototype does not read");
        return;
    }
    const int g = numeroObjetDesigne(*f.f, "g");
    double x = 0;
    for (auto _ : state) {
        x = x > 10 ? 0 : x + 0.01;
        bool erreur = false;
        double valeur = 0;
        valeurFonctionObjet(*f.f, g, erreur, valeur, x, 0, 0);
        if (erreur) state.SkipWithError("the evaluation failed");
        benchmark::DoNotOptimize(valeur);
    }
}
BENCHMARK(BM_FonctionDePrototype)->Unit(benchmark::kMicrosecond);

}  // namespace
