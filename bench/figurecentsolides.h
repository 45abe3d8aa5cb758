#pragma once
// A space figure of 100 opaque, overlapping solids for the drawing benchmarks: 30 cubes, 20
// regular prisms and pyramids of 6 to 12 sides, 20 spheres, 30 cylinders, cones and frustums,
// with segments and arcs among them. A figure holds 250 objects: after the 24 points the solids
// stand on, 80 segments and 30 arcs fill it to 247. The store of solids is full with the 100
// solids, so the round lines are arcs: a circle would need a solid of its own. Every object is
// computed by the engine; the figure is freed with the fixture.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/nombres.h"
#include "space/model/moteur.h"
#include "space/model/tests/objetessai.h"
#include "space/solids/calculssolides.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"

namespace kr::bench {

class FigureCentSolides {
public:
    static constexpr int nombreSolides = 100;
    static constexpr int nombreSegments = 80;
    static constexpr int nombreArcs = 30;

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

    // The figure as the drawing benchmarks show it: 1000 x 700, hidden parts dotted, its screen
    // frame computed.
    void prepareEcran() {
        enregistreBlocDessin();
        plat::ensureGuiApplication();
        TfigureKorimble& f = *figure_;
        f.largeurFenetre = 1000;
        f.hauteurFenetre = 700;
        f.pointillesCaches = 1;
        calculeRepereEcran(f);
    }

    // The same with every solid opaque and the screen records made: ready to paint.
    void prepareOpaque() {
        prepareEcran();
        remplit(commandeStyleOpaque);
        prepareDessinComplet(*figure_);
    }

    // The free point, among those `retenu` keeps, whose dependants come nearest to 20 objects, 5 of
    // them solids: a drag of it redraws about a fifth of the figure. Numero 0 where none is kept.
    struct PointMobile {
        int numero = 0;
        int objets = 0;
        int solides = 0;
    };
    template <class Retenu>
    PointMobile pointVingtDependants(Retenu retenu) {
        TfigureKorimble& f = *figure_;
        PointMobile choisi;
        int ecart = 1 << 30;
        for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n) {
            if (objetNumero(f, n).codeConstruction != codePointLibreEspace || !retenu(n)) continue;
            TensembleObjets s{};
            s.ajoute(static_cast<unsigned>(n));
            ajouteDependants(f, s);
            int o = -1;
            for (int k = 0; k < 256; ++k) o += s.contient(static_cast<unsigned>(k)) ? 1 : 0;
            int so = 0;
            for (std::uint8_t solide : solides_)
                if (s.contient(solide)) ++so;
            const int e = std::abs(o - 20) + 4 * std::abs(so - 5);
            if (e < ecart) {
                ecart = e;
                choisi = {n, o, so};
            }
        }
        return choisi;
    }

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
        const TdescripteurObjet& d = objetNumero(f, n);
        if (d.objetInvalide)
            essai::echecFixture("object " + std::to_string(n) + " of code " + std::to_string(code) + " invalid: " +
                                std::to_string(d.raisonInvalidite));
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
            // A constant formula keeps its value in the object's real.
            const char* rayons[] = {"0.4", "0.45", "0.5", "0.55", "0.6", "0.65", "0.7", "0.75", "0.8"};
            solide(calcule(codeSphere, {k % 2 ? haut(k) : bas(k)}, {0, 0, 0, 0, std::stod(rayons[k % 9])},
                           {rayons[k % 9]}));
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
        // Round a vertical axis of the grid through a point that has a neighbour in x and one in y,
        // from one of them to the other: a quarter or three quarters of a unit circle, low or high,
        // either way round.
        constexpr int centres[] = {0, 1, 2, 4, 5, 6};
        for (int k = 0; k < nombreArcs; ++k) {
            const int c = centres[k % 6], variante = k / 6;
            auto niveau = [&](int i) { return variante & 2 ? haut(i) : bas(i); };
            const std::uint8_t x = niveau(c + 1), y = niveau(c + 4);
            const bool inverse = variante & 1;
            calcule(codeArcAxe, {inverse ? haut(c) : bas(c), inverse ? bas(c) : haut(c), variante >= 4 ? y : x,
                                 variante >= 4 ? x : y});
        }
    }
};

}  // namespace kr::bench
