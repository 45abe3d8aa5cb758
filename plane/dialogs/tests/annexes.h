#pragma once
// Figures of the main program read from files, with the dialogs installed as the library loads
// them and the hidden parent window closing and showing the tool window through the table of
// kinds; message boxes answered and noted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstring>
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/installation.h"
#include "plane/foundation/fenetremere.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/objets.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/evenements.h"
#include "plane/render/tests/rendu.h"
#include "platform/clipboard.h"
#include "platform/memory.h"

namespace vr::test {

class AnnexesDessinees : public Rendu {
protected:
    CrochetsEvenements evenementsSauves = crochetsEvenements;
    CrochetsDialogues dialoguesSauves = crochetsDialogues;

    AnnexesDessinees() {
        initialiseFiguresOuvertes();
        installeDialogues();
        installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, [](plat::WParam, plat::LParam) {
            fermeFenetreAnnexe();
            return plat::LResult{0};
        });
        installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, [](plat::WParam, plat::LParam) {
            remontreFenetreAnnexe();
            return plat::LResult{0};
        });
    }
    ~AnnexesDessinees() override {
        fermeFenetreAnnexe();
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, nullptr);
        installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, nullptr);
        crochetsEvenements = evenementsSauves;
        crochetsDialogues = dialoguesSauves;
        if (plat::openClipboard(0)) {
            plat::emptyClipboard();
            plat::closeClipboard();
        }
    }

    // A figure file of these lines, opened as the main program opens it.
    std::int32_t ouvreFigure(const std::vector<std::string>& l) {
        std::vector<std::string> tout{"Figure Varenda"};
        tout.insert(tout.end(), l.begin(), l.end());
        tout.push_back("Fin de la figure");
        const std::string chemin = ecritFichier("f" + std::to_string(++fichiers_) + ".v2w", lignes(tout));
        return creeFigureVRPourFenetreExterne(fenetre.handle(), chemin.c_str(), 0xFFFFFF);
    }
    double valeur(std::int32_t n, std::string_view nom, int k = 1) {
        return reelObjet(figure(n), numeroObjetDesigne(figure(n), nom), k);
    }
    int numero(std::int32_t n, std::string_view nom) { return numeroObjetDesigne(figure(n), nom); }
    // What the posted requests to the hidden parent window do.
    static void traiteMessages() {
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::uint8_t genreOuvert() { return tablePartagee()->typeFenetreAnnexe; }

    static std::string pressePapiers() {
        std::string t;
        if (!plat::openClipboard(0)) return t;
        if (const plat::HGlobal b = plat::getClipboardData(plat::CF_TEXT)) {
            const char* p = static_cast<const char*>(plat::globalLock(b));
            if (p) t.assign(p, strnlen(p, plat::globalSize(b)));
            plat::globalUnlock(b);
        }
        plat::closeClipboard();
        return t;
    }

private:
    int fichiers_ = 0;
};

}  // namespace vr::test
