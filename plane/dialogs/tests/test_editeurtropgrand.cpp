// A plane figure too large to be saved, opened from its file, made smaller in the figure-text
// editor opened by its menu command and its key.
#include <gtest/gtest.h>

#include "base/textefigure.h"
#include "plane/dialogs/tests/annexes.h"
#include "plane/foundation/phrases.h"
#include "plane/model/annulation.h"
#include "plane/text/ecriture.h"
#include "plane/text/editeur.h"
#include "plane/text/sauvegarde.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "testing/editeurtropgrand.h"
#include "testing/figuretropgrande.h"

namespace vr::test {
namespace {

// Runs the shared check of the too-large figure on the plane library. The fixture is itself the
// record of the file dialogs, handed over as *this at the end of the test, and its helpers reach a
// figure by number because the check knows nothing else of it.
class EditeurTropGrand : public AnnexesDessinees, protected vktest::DialoguesFichiersNotes {
protected:
    // Ctrl and Shift are held in state shared by the whole program, so a run stopped between press
    // and release must not leave them down for the next test.
    ~EditeurTropGrand() override { plat::releaseAllKeys(); }

    static void message(std::int32_t n, std::int32_t m, std::int32_t w) {
        TmessageFigure r{m, w, 0, 0};
        traiteMessageVRParNumero(n, &r);
    }
    std::string ecrit(std::int32_t n, std::size_t longueurMax) {
        std::string t;
        ecritTexteFigure(figure(n), t, longueurMax);
        return t;
    }
};

TEST_F(EditeurTropGrand, TheWholeTextIsShortenedThereAndTheFigureSavesAndReadsBackWhole) {
    boites.reponse = plat::IDYES;
    // Hands the check its ways into this library, in the order of the structure's members. The
    // lambdas capture the test by reference, so the table must not outlive this body.
    const vktest::BibliothequeEditeurTropGrand<TfigureVarenda> bibliotheque{
        [&](const std::string& chemin) { return ouvre(chemin); },
        [](std::int32_t n) { message(n, messageCommande, 118); },
        // Ctrl and Shift held, E pressed.
        [](std::int32_t n) {
            // The key message carries just the E, so both modifiers must be down before it is
            // sent.
            plat::setAsyncKeyState(plat::VK_CONTROL, true);
            plat::setAsyncKeyState(plat::VK_SHIFT, true);
            message(n, messageToucheBas, 'E');
            plat::releaseAllKeys();
        },
        fenetreEditeurOuverte,
        traiteMessages,
        VRdetruitFigureMeme,
        VRsauveFigure,
        [&](std::int32_t n) -> TfigureVarenda& { return figure(n); },
        [&](std::int32_t n) { return ecrit(n, longueurMaxTexteFigure); },
        [&](std::int32_t n) { return ecrit(n, base::longueurTexteEditeur); },
        [&](std::int32_t n) { return nbAnnulations(figure(n)); },
        phraseDeNumero,
        "memo"};
    vktest::verifieEditeurTropGrand(bibliotheque, vktest::figureEssai("non-enregistrables/points-sans-parametres.v2w"),
                                    dossier / "trop-grande.v2w", boites, *this);
}

}  // namespace
}  // namespace vr::test
