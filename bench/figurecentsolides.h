#pragma once
// A space figure of 100 opaque, overlapping solids for the drawing benchmarks: 30 cubes, 20
// regular prisms and pyramids of 6 to 12 sides, 20 spheres, 30 cylinders, cones and frustums,
// with segments and circles among them. A figure holds 250 objects: after the 24 points the
// solids stand on, 80 segments and 30 circles fill it to 247. Every object is computed by the
// engine; the figure is freed with the fixture.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/nombres.h"
#include "space/model/moteur.h"
#include "space/model/tests/objetessai.h"
#include "space/solids/calculssolides.h"
#include "space/solids/predessin.h"

namespace kr::bench {

class FigureCentSolides {
public:
    static constexpr int nombreSolides = 100;
    static constexpr int nombreSegments = 80;
    static constexpr int nombreCercles = 30;

    FigureCentSolides() {
        enregistreCalculsMesures();
        enregistreCalculsValeurs();
        enregistreCalculsLignesEtSurfaces();
        enregistreCalculsSolides();
        enregistrePreDessins();
        construit();
    }

    TfigureKorimble& operator*() { return *figure_; }
    const std::vector<std::uint8_t>& solides() const { return solides_; }

    // Every solid's surface filled with the style command (opaque, or one of the hatchings).
    void remplit(int commande) {
        for (std::uint8_t n : solides_) {
            TstyleObjet& s = objetNumero(*figure_, n).style;
            appliqueStyle(s, commandeStyleSansRemplissage);
            appliqueStyle(s, commande);
        }
    }

private:
    essai::FigureNeuve figure_;
    std::vector<std::uint8_t> points_;
    std::vector<std::uint8_t> solides_;

    std::uint8_t calcule(std::uint8_t code, const std::vector<std::uint8_t>& antecedents,
                         const std::vector<double>& reels = {}, const std::vector<essai::FormuleObjet>& formules = {}) {
        TfigureKorimble& f = *figure_;
        const std::uint8_t n = essai::creeObjet(f, code, "", antecedents, reels, formules);
        recalculeObjet(f, n);
        if (objetNumero(f, n).objetInvalide) std::abort();
        return n;
    }
    // Bottom point i (0..11) on a 4 x 3 grid of unit steps, and the point one unit above it.
    std::uint8_t bas(int i) const { return points_[static_cast<std::size_t>(i % 12)]; }
    std::uint8_t haut(int i) const { return points_[static_cast<std::size_t>(12 + i % 12)]; }
    void solide(std::uint8_t n) {
        appliqueStyle(objetNumero(*figure_, n).style, commandeStyleOpaque);
        solides_.push_back(n);
    }

    void construit() {
        TfigureKorimble& f = *figure_;
        for (int z = 0; z < 2; ++z)
            for (int i = 0; i < 12; ++i)
                points_.push_back(essai::creeObjet(f, codePointLibreEspace, "", {},
                                                   {i % 4 - 1.5, i / 4 - 1.0, static_cast<double>(z), 0}, {"0"}));
        // Cubes: square prisms one unit high whose square has a unit side.
        for (int k = 0; k < 30; ++k)
            solide(calcule(codePrismeRegulier, {bas(k), haut(k), bas(k + 1 + k / 12)}, {0.7071067811865476, 4, 0},
                           {"0.7071067811865476", "4"}));
        for (int k = 0; k < 20; ++k) {
            const int cotes = 6 + k % 7;
            const std::string r = k % 3 == 0 ? "0.8" : "0.6";
            solide(calcule(k % 2 ? codePyramideReguliere : codePrismeRegulier, {bas(k + 5), haut(k + 2), bas(k + 7)},
                           {std::stod(r), static_cast<double>(cotes), 0}, {r, std::to_string(cotes)}));
        }
        for (int k = 0; k < 20; ++k) {
            const std::string r = std::to_string(0.4 + 0.05 * (k % 9));
            solide(calcule(codeSphere, {k % 2 ? haut(k) : bas(k)}, {0, 0, 0, 0, 0}, {r}));
        }
        for (int k = 0; k < 30; ++k) {
            switch (k % 3) {
            case 0: solide(calcule(codeCylindre, {bas(k), haut(k + 3)}, {0.5}, {"0.5"})); break;
            case 1: solide(calcule(codeCone, {haut(k), bas(k + 1)}, {0.7}, {"0.7"})); break;
            default: solide(calcule(codeTroncCone, {bas(k), haut(k + 4)}, {0.8, 0.3}, {"0.8", "0.3"})); break;
            }
        }
        for (int k = 0; k < nombreSegments; ++k)
            calcule(codeSegmentDeuxPoints, {points_[static_cast<std::size_t>(k % 24)],
                                            points_[static_cast<std::size_t>((k * 7 + 5) % 24)]});
        for (int k = 0; k < nombreCercles; ++k) {
            std::vector<double> reels(11, 0.0);
            const std::string r = std::to_string(0.5 + 0.1 * (k % 10));
            calcule(codeCercleCentreRayon, {objetPlanOxy, 0, 0, points_[static_cast<std::size_t>(k % 24)]}, reels, {r});
        }
    }
};

}  // namespace kr::bench
