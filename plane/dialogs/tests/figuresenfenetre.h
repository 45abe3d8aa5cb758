#pragma once
// Figures of the main program, each in a window of its own, driven through the dispatcher, with
// the library's tool-window machinery in place: the hidden parent window handing its requests
// to the table of tool-window kinds, a main window the tool windows hang from, and the dialogs'
// hooks filled.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/installation.h"
#include "plane/render/menusfigure.h"
#include "plane/render/tests/evenements.h"

namespace vr::test {

// Free points A and B, then the segment [AB].
inline std::vector<std::string> lignesSegmentAB() {
    return {"A point libre", "Objet libre A, param\xE8tres: 1, 1", "B point libre",
            "Objet libre B, param\xE8tres: 4, 3", "Segment [AB]"};
}

class FiguresEnFenetre : public Evenements {
protected:
    plat::FunctionWindow principale{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    std::vector<std::unique_ptr<plat::FunctionWindow>> fenetres;

    FiguresEnFenetre() {
        installeDialogues();
        crochetsEvenements.metAJourEtatMenus = metAJourEtatMenus;
        montre_ = installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, [](plat::WParam, plat::LParam) {
            remontreFenetreAnnexe();
            return plat::LResult{0};
        });
        ferme_ = installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, [](plat::WParam, plat::LParam) {
            fermeFenetreAnnexe();
            return plat::LResult{0};
        });
        principale.setClientSize(largeurPrincipale, hauteurPrincipale);
        tablePartagee()->fenetrePrincipale = principale.handle();
    }
    ~FiguresEnFenetre() override {
        fermeFenetreAnnexe();
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, montre_);
        installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, ferme_);
    }

    // A figure file of these lines, opened as the main program opens it, in a new window.
    std::int32_t ouvreFigure(const std::vector<std::string>& l) {
        fenetres.push_back(std::make_unique<plat::FunctionWindow>(
            [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return plat::LResult{0}; }));
        fenetres.back()->setClientSize(500, 400);
        return Evenements::ouvreFigure(l, fenetres.back()->handle());
    }
    std::int32_t nouvelleFigure() { return ouvreFigure({}); }

    std::vector<std::string> textesBoites() const {
        std::vector<std::string> t;
        for (const plat::MessageBoxRequest& r : boites.demandes) t.push_back(r.caption + ": " + r.text);
        return t;
    }

    static constexpr std::int32_t largeurPrincipale = 900, hauteurPrincipale = 600;

private:
    GestionnaireFenetreMere montre_ = nullptr, ferme_ = nullptr;
};

}  // namespace vr::test
