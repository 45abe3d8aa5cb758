#pragma once
// Space figures made for a window of their own as the main program makes them, with the mother
// window up and time on the manual clock; every figure destroyed and every hook put back at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/model/commandes.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/solids/traces.h"
#include "space/solids/vues.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/creationfigure.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/fenetremere.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"

namespace kr::essai {

inline const std::string creationEntete = "Figure Korimble";
inline const std::string creationPoint = "A point libre dans l'espace";

// A record as the creation allocates it, for chargeFigureDepuisFichier to initialise.
struct FigureVierge {
    TfigureKorimble* f = new TfigureKorimble{};
    FigureVierge() = default;
    ~FigureVierge() { libereFigure(f); }
    FigureVierge(const FigureVierge&) = delete;
    FigureVierge& operator=(const FigureVierge&) = delete;
    TfigureKorimble& operator*() { return *f; }
    TfigureKorimble* operator->() { return f; }
};

class CreationFigureEssai : public TexteLuEspace {
protected:
    // WM_TEXTE_A_CORRIGER as the window handled it: sent while its figure was made, or pumped.
    std::vector<plat::WParam> avisTexte;
    plat::FunctionWindow fenetre{[this](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == base::WM_TEXTE_A_CORRIGER) avisTexte.push_back(w);
        return 0;
    }};
    static inline int tracesDemarrees = 0;
    static inline int relachements = 0;

    void SetUp() override {
        TexteLuEspace::SetUp();
        figureAvant_ = crochetsFigure();
        evenementsAvant_ = crochetsEvenements();
        enregistrePreDessins();
        enregistreTraces();
        enregistreBlocDessin();
        enregistreVues();
        tracesDemarrees = relachements = 0;
        crochetsCommandes().demarreModeTrace = [](TfigureKorimble& g) { ++tracesDemarrees, g.modeTrace = 1; };
        plat::useManualClock(true);
        installeFenetreMere();
        table().texteFigureNouvelleKR = nullptr;
        table().traitsEpaisProchaineFigure = false;
    }
    void TearDown() override {
        for (int n = 1; n <= nombreFiguresOuvertes; ++n) KRdetruitFigureMeme(n);
        detruitFenetreMereKR();
        plat::removeMessages(0, 0, 0);
        plat::useManualClock(false);
        crochetsFigure() = figureAvant_;
        crochetsEvenements() = evenementsAvant_;
        TexteLuEspace::TearDown();
    }

    static std::string fichierCreation(const std::string& nom, const std::string& texte) {
        const auto chemin = vktest::cheminTemporaire(nom);
        std::ofstream(chemin, std::ios::binary) << texte;
        return vktest::nomInterne(chemin);
    }
    // A figure text of exactly n characters: blank lines before its end line.
    static std::string texteDeLongueur(std::size_t n) {
        const std::string debut = cp(creationEntete + "\r\n" + creationPoint + "\r\n");
        const std::string fin = "Fin de la figure";
        return debut + std::string(n - debut.size() - fin.size(), '\n') + fin;
    }
    static std::size_t mereEnCours() {
        std::size_t n = 0;
        for (std::int32_t k = 1; k <= nombreFiguresOuvertes; ++k) n += minuterieEnCours(identifiantDemarrage(k));
        return n;
    }
    std::size_t postes(std::uint32_t message) { return plat::removeMessages(fenetre.handle(), message, message); }
    // The message loop for that long, tick by tick.
    static void avanceCreation(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 100) {
            plat::advanceClock(100);
            plat::pumpUntilIdle();
        }
    }

private:
    CrochetsFigure figureAvant_;
    CrochetsEvenements evenementsAvant_;
};

}  // namespace kr::essai
