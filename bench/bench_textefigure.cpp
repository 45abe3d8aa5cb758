// Figure texts: a French text of about 250 mixed objects and 64 KB read and computed into a
// reset figure (goal: under 10 ms), the same figure written (goal: under 5 ms), and one
// construction line through executePhrase, the matcher included (goal: under 20 us on average).
#include <benchmark/benchmark.h>

#include <string>

#include "figuresbench.h"
#include "plane/model/creation.h"
#include "plane/text/ecriture.h"
#include "plane/text/lecture.h"
#include "textebench.h"

namespace {

using namespace vr;

// A floor in bytes, not an exact size: padding stops at the first whole comment line that reaches
// it.
constexpr std::size_t tailleVisee = 64000;

std::string nom(char lettre, int i) { return lettre + std::to_string(i); }

// Free points with their values and particulars, then in turns segments, midpoints, circles,
// lines and their intersections, free numbers and displays, functions given by many values;
// the written text, its comment taking it to about 64 KB.
const std::string& texteGenere() {
    // Built once, on the first call, and shared afterwards, so the reading and writing benchmarks
    // work on the same text. The builder itself reads and writes a figure, so callers load the
    // library first. An empty string means the generated lines were refused.
    static const std::string texte = [] {
        std::string t;
        auto ligne = [&t](const std::string& l) { t += l + "\r\n"; };
        for (int i = 0; i < 40; ++i) {
            ligne(nom('P', i) + " point libre");
            // Coordinates cycle with periods 7 and 5: P0 is at (-3.25, -2.5), P3 at (0.25, 1.5).
            // Positions repeat only after 35 points, so neighbours are always distinct and the
            // segments and lines below are never degenerate.
            ligne("Objet libre " + nom('P', i) + ", param\xE8tres: " + std::to_string(i % 7 - 3) + ".25, " +
                  std::to_string(i % 5 - 2) + ".5");
            ligne("Objet dessinable " + nom('P', i) + ", particularit\xE9s: rouge, nom au-dessus, marque \xE9paisse");
        }
        // i takes the even values 0 to 36, so c goes no further than P38, which is declared above.
        // The 19 turns name 8 objects each, 152 in all.
        for (int i = 0; i + 1 < 40 && i < 38; i += 2) {
            const std::string a = nom('P', i), b = nom('P', i + 1), c = nom('P', i + 2);
            ligne(nom('s', i) + " segment [" + a + b + "]");
            ligne(nom('M', i) + " milieu du segment " + nom('s', i));
            ligne(nom('c', i) + " cercle de centre " + nom('M', i) + " passant par " + a);
            ligne(nom('d', i) + " droite (" + b + c + ")");
            // The circle has [ab] as its diameter, so it also passes through b, and the line (bc)
            // is sure to meet it.
            ligne(nom('I', i) + " point d'intersection 1 de la droite " + nom('d', i) + " et du cercle " + nom('c', i));
            ligne("Objet dessinable " + nom('c', i) + ", particularit\xE9s: bleu, tiret\xE9, trait \xE9pais");
            // The literal is cut after \xE9 because a hex escape would otherwise swallow the
            // following e as another digit.
            ligne(nom('k', i) + " r\xE9""el libre de [0,10]");
            ligne("Objet libre " + nom('k', i) + ", param\xE8tre: " + std::to_string(i % 10) + ".5");
            ligne(nom('Q', i) + " point libre sur le segment " + nom('s', i));
            ligne("Objet libre " + nom('Q', i) + ", param\xE8tre: 0.375");
            ligne(nom('x', i) + " affichage du scalaire " + nom('k', i) + " (2 d\xE9""cimales)");
        }
        for (int i = 0; i < 8; ++i) {
            ligne(nom('f', i) + " fonction d\xE9""finie par valeurs (avec interpolation)");
            for (int l = 0; l < 10; ++l) {
                // Abscissas run on from line to line, 0.5 to 59.5 over the ten lines, 60 values
                // per function. For l = 1, p = 4, x is 10 and the pair is (10.5,3.25), as 100 % 97
                // is 3.
                std::string points;
                for (int p = 0; p < 6; ++p) {
                    const int x = l * 6 + p;
                    points += "(" + std::to_string(x) + ".5," + std::to_string(x * x % 97) + ".25) ";
                }
                ligne("Valeurs pour " + nom('f', i) + ": " + points);
            }
            ligne(nom('g', i) + " graphe de " + nom('f', i) + " sur [0,50] (rep\xE8re Roxy)");
        }
        bench::Figure f;
        if (litTexteFigure(*f.f, t.c_str(), origineTexte) != 0) return std::string();
        std::string ecrit;
        ecritTexteFigure(*f.f, ecrit);
        // The comment brings the text to its size.
        const std::string fin = "\r\nCommentaire\r\n";
        // Searching from the end finds the last such heading, and the padding goes in just after
        // it.
        const std::size_t p = ecrit.rfind(fin);
        std::string commentaire;
        while (ecrit.size() + commentaire.size() < tailleVisee)
            commentaire += "Une figure de r\xE9""f\xE9rence pour mesurer la lecture et l'\xE9""criture.\r\n";
        ecrit.insert(p + fin.size(), commentaire);
        return ecrit;
    }();
    return texte;
}

void BM_LectureTexte(benchmark::State& state) {
    bench::chargeBibliotheque();
    const std::string& texte = texteGenere();
    if (texte.empty()) {
        state.SkipWithError("the generated text does not read");
        return;
    }
    bench::Figure f;
    for (auto _ : state) {
        // The reset stays outside the measured time, yet must precede each reading so that no pass
        // meets the objects of the previous one.
        state.PauseTiming();
        reinitialiseFigure(*f.f);
        state.ResumeTiming();
        if (litTexteFigure(*f.f, texte.c_str(), origineTexte) != 0) state.SkipWithError("reading failed");
    }
    state.counters["objets"] = f.f->nbObjets;
    state.counters["octets"] = static_cast<double>(texte.size());
}
BENCHMARK(BM_LectureTexte)->Unit(benchmark::kMillisecond);

void BM_EcritureTexte(benchmark::State& state) {
    bench::chargeBibliotheque();
    bench::Figure f;
    if (litTexteFigure(*f.f, texteGenere().c_str(), origineTexte) != 0) {
        state.SkipWithError("the generated text does not read");
        return;
    }
    std::string texte;
    for (auto _ : state) {
        ecritTexteFigure(*f.f, texte);
        benchmark::DoNotOptimize(texte.data());
    }
    state.counters["octets"] = static_cast<double>(texte.size());
}
BENCHMARK(BM_EcritureTexte)->Unit(benchmark::kMillisecond);

void BM_PhraseConstruction(benchmark::State& state) {
    bench::chargeBibliotheque();
    bench::Figure f;
    const std::string debut = "A point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\nB point libre\r\n"
                              "Objet libre B, param\xE8tres: 4, -1\r\nSegment [AB]";
    litTexteFigure(*f.f, debut.c_str(), origineTexte);
    std::vector<std::string> lignes;
    // Distinct names, M0 to M199, so no line reuses a name before the figure is reset.
    for (int i = 0; i < 200; ++i) lignes.push_back(nom('M', i) + " milieu du segment [AB]");
    std::size_t i = 0;
    for (auto _ : state) {
        // Every 200 lines the figure goes back to its opening objects, untimed. This bounds its
        // growth, and the reported time is an average over figures holding from 0 to 199
        // midpoints.
        if (i == lignes.size()) {
            state.PauseTiming();
            reinitialiseFigure(*f.f);
            litTexteFigure(*f.f, debut.c_str(), origineTexte);
            i = 0;
            state.ResumeTiming();
        }
        if (executePhrase(*f.f, lignes[i++], false, origineTexte) != 0) state.SkipWithError("the line failed");
    }
}
BENCHMARK(BM_PhraseConstruction)->Unit(benchmark::kMicrosecond);

}  // namespace
