/*
 * Runs the main window inside the test process. SetUp makes a folder and blanks the stored
 * settings, lance() builds and shows the window, and TearDown closes it and resets the shared
 * table, which outlives each window and would carry one test's choices into the next.
 */
#pragma once
// A main window started in-process with given arguments, with its boxes answered and noted, and
// the shared table set back after each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "plane/foundation/langues.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"
#include "testing/applicationqt.h"

namespace essai {

namespace fs = std::filesystem;
using namespace shell;

inline void ecritFichier(const fs::path& nom, const std::string& texte) {
    // Binary keeps the "\r\n" of lignes() as written on every platform.
    std::ofstream f(nom, std::ios::binary);
    f << texte;
}

// Each string gets its line end, the last too: {"a", "b"} gives "a\r\nb\r\n", and an empty list
// gives "".
inline std::string lignes(std::initializer_list<std::string> l) {
    std::string t;
    for (const std::string& s : l) t += s + "\r\n";
    return t;
}

using vktest::pompe;

struct Boite {
    std::string caption, text;
};

// A main window started with given arguments, and the shared table set back afterwards.
class EssaiPrincipale : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = fs::temp_directory_path() / ("vk_principale_" + std::to_string(::getpid()));
        fs::create_directories(dossier);
        courant = QDir::currentPath();
        for (const char* v : {"Langue", "Dossier", "Recent1", "Recent2", "Recent3", "Recent4", "MultiLancement"})
            plat::writeSetting(v, "");
        // Every box is noted and answered No, so none waits for a user. The lambda holds this, so
        // TearDown must remove it before the fixture goes.
        plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back({r.caption, r.text});
            return plat::IDNO;
        });
    }
    void TearDown() override {
        if (fenetre) {
            // Closed while the responder is still set, so that a box raised by closing is answered
            // and noted; the events are pumped before and after the window is destroyed.
            fenetre->close();
            pompe();
            fenetre.reset();
            pompe();
        }
        plat::setMessageBoxResponder(nullptr);
        TtableDesVariablesPartagees* t = table();
        if (t->langue != 1) VRappliqueLangue(1);
        t->optionsMenusCachees.vide();
        t->autresChoix.vide();
        t->dossierConfiguration.vide();
        t->objetsNonValidesPermis = true;
        t->figuresSurFondNoir = false;
        t->copieInterdite = false;
        delete[] t->texteFigureNouvelleVR;
        // Null after the delete, or the next TearDown would free the same text again.
        t->texteFigureNouvelleVR = nullptr;
        // Leaves the test's folder before it is removed, in case the run had moved into it.
        QDir::setCurrent(courant);
        fs::remove_all(dossier);
    }
    TFenetrePrincipale& lance(const std::string& argument) {
        fenetre = std::make_unique<TFenetrePrincipale>(Tdemarrage{{argument}, plat::SystemName{(dossier / "VarendaKorimble").string()}, {}});
        fenetre->show();
        pompe();
        return *fenetre;
    }

    fs::path dossier;
    QString courant;
    std::unique_ptr<TFenetrePrincipale> fenetre;
    std::vector<Boite> boites;
};

inline base::Ensemble256 ensemble(std::initializer_list<unsigned> l) {
    base::Ensemble256 e{};
    for (unsigned n : l) e.ajoute(n);
    return e;
}

}  // namespace essai
