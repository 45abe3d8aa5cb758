// A space figure too large to be saved, opened from its file, made smaller in the figure-text
// editor opened by its menu command and its key.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "base/textefigure.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/text/sauvegarde.h"
#include "space/ui/editeur.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetremere.h"
#include "space/ui/tests/creationessai.h"
#include "testing/editeurtropgrand.h"
#include "testing/figuretropgrande.h"

namespace kr {
namespace {

// Runs a shared scenario on a space figure whose text is too long to save: it is opened from a
// file, shortened in the editor, saved and read back. The fixture installs the event and editor
// hooks over the saved interface hooks, clears the key state and makes a fresh folder; TearDown
// closes the windows before putting these back. The test itself only supplies the scenario with
// functions for this kind of figure. Without a widget application it is skipped.
class EditeurTropGrandEspace : public essai::CreationFigureEssai, protected vktest::DialoguesFichiersNotes {
protected:
    std::filesystem::path dossier;

    void SetUp() override {
        // Skips before the base SetUp has run, so nothing has been prepared at that point.
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
        CreationFigureEssai::SetUp();
        // Saved before the two installations below, so that TearDown can put the earlier interface
        // hooks back.
        interfaceAvant_ = crochetsInterface();
        plat::releaseAllKeys();
        touchesTenues() = {};
        installeEvenements();
        installeEditeurFigure();
        dossier = vktest::dossierEssaiNeuf("kr-editeur-trop-grand-");
        std::filesystem::create_directories(dossier);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skip in SetUp; without this test it would restore
        // hooks that were never saved.
        if (!plat::widgetApplication()) return;
        fermeFenetreAnnexe();
        fermeEditeurFigure();
        plat::pumpUntilIdle();
        // Qt keeps deferred deletions until control returns to an event loop, so they are
        // delivered by hand, while the installed hooks are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        crochetsInterface() = interfaceAvant_;
        plat::releaseAllKeys();
        touchesTenues() = {};
        std::filesystem::remove_all(dossier);
        CreationFigureEssai::TearDown();
    }

    // Static, so that the lambdas below can call it without capturing the fixture.
    static void message(std::int32_t n, std::int32_t m, std::int32_t w) {
        TmessageFigure r{m, w, 0, 0};
        traiteMessageKRParNumero(n, &r);
    }
    // The caller chooses the limit: the same figure is written within the file limit or within the
    // editor's larger one.
    std::string ecrit(std::int32_t n, std::size_t longueurMax) {
        std::string t;
        ecritTexteFigure(*figureDeNumero(n), t, sectionsSeparees, longueurMax);
        return t;
    }

private:
    CrochetsInterface interfaceAvant_;
};

TEST_F(EditeurTropGrandEspace, TheWholeTextIsShortenedThereAndTheFigureSavesAndReadsBackWhole) {
    boites.reponse = plat::IDYES;
    // The members are filled by position, so their order must follow the structure's declaration.
    const vktest::BibliothequeEditeurTropGrand<TfigureKorimble> bibliotheque{
        [&](const std::string& chemin) {
            return creeFigureKRPourFenetreExterne(fenetre.handle(), chemin.c_str(), 0xFFFFFF);
        },
        [](std::int32_t n) { message(n, messageFigureCommande, commandeEditeurFigure); },
        // Ctrl and Shift held, E pressed.
        [](std::int32_t n) {
            // The key state must be set before the message is sent, and it is released afterwards
            // so that later steps do not see Ctrl and Shift held.
            plat::setAsyncKeyState(plat::VK_CONTROL, true);
            plat::setAsyncKeyState(plat::VK_SHIFT, true);
            message(n, messageFigureToucheBas, 'E');
            plat::releaseAllKeys();
        },
        editeurFigureOuvert,
        [] {
            plat::pumpUntilIdle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        KRdetruitFigureMeme,
        KRsauveFigure,
        [](std::int32_t n) -> TfigureKorimble& { return *figureDeNumero(n); },
        [&](std::int32_t n) { return ecrit(n, longueurMaxTexteFigure); },
        [&](std::int32_t n) { return ecrit(n, base::longueurTexteEditeur); },
        [](std::int32_t n) { return nbAnnulations(figureDeNumero(n)); },
        phraseDeNumero,
        "Memo"};
    // The source figure is only named as input; the file to save goes in the test's own folder,
    // which TearDown removes.
    vktest::verifieEditeurTropGrand(bibliotheque, vktest::figureEssai("non-enregistrables/points-sans-parametres.k3w"),
                                    dossier / "trop-grande.k3w", boites, *this);
}

}  // namespace
}  // namespace kr
