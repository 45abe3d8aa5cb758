// The shared function-by-values window on made-up captions: a language whose pair caption runs
// under Help, or whose captions are long, still gets a window where nothing covers anything.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <map>
#include <string>

#include "base/fonctionsformules.h"
#include "fenetres/fenetrevalfon.h"
#include "platform/widgetwindow.h"
#include "testing/disposition.h"

namespace valfonessai {

// An empty figure and function are just enough to instantiate the shared window template, whose
// captions come from a map through the phrase hook. Each case fills the map, then builds and shows
// a new window, and the layout checker lists what is wrong with its controls. The map has to be
// filled before the window is built, as the test does.
struct FigureValFonEssai {};
// The figure holds nothing, so freeing does nothing and a copy is null.
inline void libereSousFigure(FigureValFonEssai*) {}
inline FigureValFonEssai* copieSousFigure(const FigureValFonEssai&) { return nullptr; }
struct FonctionValFonEssai : base::TfonctionFormules<FigureValFonEssai, FonctionValFonEssai> {};

// The captions of the case under test; a number without one reads as the number.
std::map<std::uint16_t, std::string> phrasesValFonEssai;

const fen::TcrochetsValFon crochetsValFonEssai{
    .phrase =
        [](std::uint16_t n) {
            // A caption set to the empty string stays empty; only a number absent from the map is
            // shown as its digits, 12 as "12".
            const auto p = phrasesValFonEssai.find(n);
            return p != phrasesValFonEssai.end() ? p->second : std::to_string(n);
        },
    .aide = [](plat::Hwnd) {},
    .erreur = [](std::uint16_t, std::string_view) {},
    .pressePapiers = [](plat::Hwnd, std::string_view) {},
};

// The smallest concrete window: the buttons and the close request do nothing, so only the layout
// is tried.
class FenetreValFonEssai final : public fen::TFenetreValFonCommune<FonctionValFonEssai> {
public:
    FenetreValFonEssai() : TFenetreValFonCommune(crochetsValFonEssai) {}
    // Called from the last derived class, while its overrides can still be reached.
    ~FenetreValFonEssai() override { detruitValFon(); }
    void BoutonOkClick() override {}
    void boutonAnnulerClick() override {}

private:
    void fermetureDemandee() override {}
};

struct CasValFonEssai {
    const char* quoi;
    std::map<std::uint16_t, std::string> phrases;
};

TEST(FenetreValFonCommune, NothingOverlapsWhateverTheCaptions) {
    if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
    // W is among the widest letters, so forty of them outgrow an ordinary caption in a
    // proportional font.
    const std::string longue(40, 'W');
    const CasValFonEssai cas[] = {
        {"pair caption reaching under Help, short check box",
         {{fen::phraseAnteImValFon, "Antecedent of the function  and image"}, {fen::phraseInterpolationValFon, "I"}}},
        {"pair caption the widest of all", {{fen::phraseAnteImValFon, std::string(60, 'W')}}},
        {"every caption long",
         {{fen::phraseNomFonctionValFon, longue}, {fen::phraseInterpolationValFon, longue},
          {fen::phraseAnnulerValFon, longue}, {fen::phraseAideValFon, longue}, {fen::phraseAnteImValFon, longue},
          {fen::phraseAjouterValFon, longue}}},
        {"every caption empty",
         {{fen::phraseNomFonctionValFon, ""}, {fen::phraseInterpolationValFon, ""}, {fen::phraseAnnulerValFon, ""},
          {fen::phraseAideValFon, ""}, {fen::phraseAnteImValFon, ""}, {fen::phraseAjouterValFon, ""}}},
    };
    for (const CasValFonEssai& c : cas) {
        SCOPED_TRACE(c.quoi);
        phrasesValFonEssai = c.phrases;
        // Local to the loop: the window of one case is gone before the captions of the next are
        // set.
        FenetreValFonEssai w;
        plat::showWindow(w.handle(), plat::SW_SHOW);
        QWidget* client = w.client();
        ASSERT_NE(client, nullptr);
        // Compared with an empty list rather than tested for emptiness, so that a failure prints
        // the defects found.
        EXPECT_EQ(vktest::defautsDisposition(client), std::vector<std::string>{});
        // Long captions may enlarge the window, but empty ones must not shrink it below 296 by
        // 360.
        EXPECT_GE(client->width(), 296);
        EXPECT_GE(client->height(), 360);
        // The grid keeps its width: only the controls above it move.
        EXPECT_EQ(w.grille()->width(), 262);
    }
}

}  // namespace valfonessai
