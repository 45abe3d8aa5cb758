#pragma once
// The dispatcher of a space figure's window events: resizes, keys, characters, menu commands,
// timer ticks and mouse messages, one message record at a time, on the user-interface thread.
#include <cstdint>

#include "base/clavierfigure.h"
#include "base/export.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

// The modifier keys as the last dispatched message found them; the mouse reads them too.
using TtouchesTenues = base::TouchesTenues;
TtouchesTenues& touchesTenues();

// Message numbers of the record: the platform's own.
enum : std::int32_t {
    messageFigureTaille = plat::WM_SIZE,
    messageFigureToucheBas = plat::WM_KEYDOWN,
    messageFigureToucheHaut = plat::WM_KEYUP,
    messageFigureCaractere = plat::WM_CHAR,
    messageFigureCommande = plat::WM_COMMAND,
    messageFigureMinuterie = plat::WM_TIMER,
    messageFigureSouris = plat::WM_MOUSEMOVE,
    messageFigureGaucheBas = plat::WM_LBUTTONDOWN,
    messageFigureGaucheHaut = plat::WM_LBUTTONUP,
    messageFigureDroitBas = plat::WM_RBUTTONDOWN,
    messageFigureDroitHaut = plat::WM_RBUTTONUP,
};

// Menu commands, by the number of their caption.
enum : std::uint16_t {
    commandePiloterAuClavier = 77,
    commandeRappels = 78,
    commandeCommentaire = 79,
    commandeNomsDesPoints = 80,
    commandeRepeter = 81,
    commandeModeTrace = 82,
    commandeTraceALaDemande = 83,
    commandeSelectionTrace = 84,
    commandeAgrandir = 86,
    commandeReduire = 87,
    commandeStyleCrayon = 88,
    commandeModifieObjet = 91,
    commandeSupprimer = 92,
    commandeAnnuler = 93,
    commandeBouclerPilotage = 96,
    commandeDeboucherPilotage = 97,
    commandeProteger = 98,
    commandeTempsActif = 99,
    commandeCopieRappels = 106,
    commandeInterdirePiloter = 107,
    commandeAutoriserPiloter = 108,
    commandeAutoriserAcces = 109,
    commandeInterdireAcces = 110,
    commandeDeproteger = 111,
    commandeImporter = 112,
    commandeFiltreMenus = 114,
    commandeNePasLimiter = 116,
    commandeTraitsEpais = 117,
    commandeEditeurFigure = 118,
    commandeEditeurCommentaire = 120,
    commandeLimiterImage = 121,
    commandeAnnulerAnnuler = 122,
    commandeCopierImage = 123,
    commandeValeursFonction = 128,
    commandeVueDeFace = 152,
    commandeVuePrecedente = 171,
    commandeVueInitiale = 177,
    commandeRepereRxyz = 178,
    commandeVueDeDessus = 179,
    commandeVueSuivante = 180,
    commandeFilDeFer = 183,
    commandeProjectionOblique = 193,
    commandeVueDeCote = 195,
    commandePlanIsole = 199,
    commandePlanDeFaceMaintenu = 200,
    commandePointillesCaches = 215,
    commandeImprimer = 301,
    commandeAide = 302,
    commandeEtapeSuivante = 303,
    commandeEtapePrecedente = 304,
    commandeToucheAide = 305,
    commandePremierPrototype = 1001,
    commandeDernierPrototype = 1050,
};

void traiteMessageFigure(TfigureKorimble& figure, const TmessageFigure& message);
void traiteToucheVirtuelle(TfigureKorimble& figure, std::uint16_t touche);
void traiteCaractere(TfigureKorimble& figure, std::uint16_t caractere);
void executeCommandeClavier(TfigureKorimble& figure, std::uint8_t code);
void executeCommandeMenu(TfigureKorimble& figure, std::uint16_t commande);
// The pending selection command applied to the objects chosen in the recall chooser.
void appliqueCommandeASelection(TfigureKorimble& figure);

// The key command codes: a virtual key's with the modifiers held (0 for a key that has none) and
// a character's (letters upper-cased, Ctrl+A to Ctrl+Z as 129 to 154, 256 and above as 255).
std::uint8_t codeToucheVirtuelleEspace(std::uint16_t touche, const TtouchesTenues& tenues);
std::uint8_t codeCaractereEspace(std::uint16_t caractere);
// The menu commands answered in the command dialog.
bool commandeParDialogueEspace(std::uint16_t commande);
bool commandeDeSelectionEspace(std::uint16_t commande);

// Library load: flags cleared, zoom factor set.
void installeEvenements();

}  // namespace kr

// False, doing nothing, when the number names no open figure.
VK_EXPORT bool traiteMessageKRParNumero(std::int32_t numero, kr::TmessageFigure* message);
