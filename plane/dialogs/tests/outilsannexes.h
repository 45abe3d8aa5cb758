#pragma once
// Figures read from their text in the table of open figures, with a widget window of the
// platform standing for the main window that tool windows hang from, the library's tool-window
// side installed and the hidden parent window closing and showing them again through the table
// of kinds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/installation.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/foundation/fenetremere.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/tests/evenements.h"
#include "plane/text/tests/textefigure.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"

namespace vr::test {

// The lParams of the 2025 messages the window got: what a chooser told its owner.
inline std::vector<plat::LParam> objetsChoisis(const FenetreNotee& f) {
    std::vector<plat::LParam> r;
    for (const plat::Msg& m : f.recus)
        if (m.message == base::WM_OBJETS_CHOISIS) r.push_back(m.lParam);
    return r;
}

class Annexes : public ::testing::Test {
protected:
    EtatBibliotheque etat;
    vktest::BoitesNotees boites;
    plat::WidgetWindow principale{plat::WindowKind::TopLevel};
    std::vector<std::unique_ptr<FenetreNotee>> dessins;
    CrochetsEvenements evenementsSauves = crochetsEvenements;
    CrochetsSouris sourisSauve = crochetsSouris;
    CrochetsDialogues dialoguesSauves = crochetsDialogues;
    GestionnaireFenetreMere montreAvant = nullptr, fermeAvant = nullptr;

    void SetUp() override {
        ASSERT_TRUE(plat::widgetApplication());
        initialiseFiguresOuvertes();
        creeFenetreMereVR();
        installeDialogues();
        montreAvant = installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, [](plat::WParam, plat::LParam) {
            remontreFenetreAnnexe();
            return plat::LResult{0};
        });
        fermeAvant = installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, [](plat::WParam, plat::LParam) {
            fermeFenetreAnnexe();
            return plat::LResult{0};
        });
        principale.setClientSize(800, 600);
        tablePartagee()->fenetrePrincipale = principale.handle();
    }
    void TearDown() override {
        fermeFenetreAnnexe();
        fermeRappelsUtiles();  // a companion is its owner's to close
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (TfigureVarenda*& f : tableFiguresOuvertes)
            if (f) libereFigure(f);
        installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, montreAvant);
        installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, fermeAvant);
        crochetsEvenements = evenementsSauves;
        crochetsSouris = sourisSauve;
        crochetsDialogues = dialoguesSauves;
        detruitFenetreMereVR();
        plat::removeMessages(0, 0, 0);
    }

    // Figure n read from the text, drawn in a window that notes what it gets.
    TfigureVarenda& figure(int n, const std::string& texte) {
        TfigureVarenda& f = ouvreFigure(n);
        dessins.push_back(std::make_unique<FenetreNotee>());
        f.fenetreDessin = dessins.back()->h();
        EXPECT_EQ(litTexteFigure(f, texte.c_str(), origineTexte), 0);
        return f;
    }
    // Hosted: the host notes what it is told; tool windows hang from the main window.
    void heberge(TfigureVarenda& f, FenetreNotee& hote) {
        f.fenetreHote = hote.h();
        f.fenetreHotePrincipale = principale.handle();
        f.fenetreRecouvrement = f.fenetreDessin;
    }
};

}  // namespace vr::test
