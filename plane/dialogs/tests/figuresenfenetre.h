#pragma once
// Figures of the main program in windows of their own, read from files, with the library's
// tool-window machinery in place: the hidden parent window handing its requests to the table of
// tool-window kinds, a main window the tool windows hang from, and the dialogs' hooks filled.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/installation.h"
#include "plane/foundation/fenetremere.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/evenements.h"
#include "plane/render/tests/rendu.h"

namespace vr::test {

class FiguresEnFenetre : public Rendu {
protected:
    CrochetsEvenements evenementsSauves = crochetsEvenements;
    plat::FunctionWindow principale{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    std::vector<std::unique_ptr<plat::FunctionWindow>> fenetres;

    FiguresEnFenetre() {
        initialiseFiguresOuvertes();
        installeDialogues();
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
        crochetsEvenements = evenementsSauves;
    }

    // A figure file of these lines, opened as the main program opens it, in a window of its own.
    std::int32_t ouvreFigure(const std::vector<std::string>& l, std::int32_t largeur = 500, std::int32_t hauteur = 400) {
        std::vector<std::string> tout{"Figure Varenda"};
        tout.insert(tout.end(), l.begin(), l.end());
        tout.push_back("Fin de la figure");
        const std::string chemin = ecritFichier("f" + std::to_string(fenetres.size() + 1) + ".v2w", lignes(tout));
        fenetres.push_back(std::make_unique<plat::FunctionWindow>(
            [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return plat::LResult{0}; }));
        fenetres.back()->setClientSize(largeur, hauteur);
        return creeFigureVRPourFenetreExterne(fenetres.back()->handle(), chemin.c_str(), 0xFFFFFF);
    }
    std::int32_t nouvelleFigure() { return ouvreFigure({}); }

    static bool message(std::int32_t n, std::int32_t m, std::int32_t w, std::int32_t l = 0) {
        TmessageFigure r{m, w, l, 0};
        return traiteMessageVRParNumero(n, &r);
    }
    static bool touche(std::int32_t n, std::int32_t vk) { return message(n, messageToucheBas, vk); }
    static bool caractere(std::int32_t n, std::int32_t c) { return message(n, messageCaractere, c); }
    static bool commande(std::int32_t n, std::int32_t c) { return message(n, messageCommande, c); }
    int numero(std::int32_t n, std::string_view nom) { return numeroObjetDesigne(figure(n), nom); }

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
