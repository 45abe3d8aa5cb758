#pragma once
// The single tool window of the plane library, through the protocol both libraries share: each
// kind of tool window registers how it is closed and shown again when its code loads; the hidden
// parent window calls them on the requests of the shared table's helpers (2076, 2077, 2078, 2080) and
// on a language change.
#include <cstdint>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "fenetres/annexes.h"

namespace vr {

using OperationFenetreAnnexe = fen::OperationFenetreAnnexe;
using QuestionFenetreAnnexe = fen::QuestionFenetreAnnexe;

// Kinds 1..127. A kind left unregistered has nothing to close: closing it only frees the place.
// accepteFermeture asks what the window's close box asks, before the program closes it.
void enregistreGenreFenetreAnnexe(std::uint8_t genre, OperationFenetreAnnexe ferme, OperationFenetreAnnexe remontre,
                                  QuestionFenetreAnnexe accepteFermeture = nullptr);

// Closes whatever tool window is open, the closing flag set while its close runs.
void fermeFenetreAnnexe();
// Shows the open tool window again; nothing when none is open.
void remontreFenetreAnnexe();

// The width a drop-down list needs for its longest item (items separated by ";"), in units of
// 7.5 pixels of the forms' 13-pixel font, plus 1; 1 for an empty list.
std::uint32_t largeurComboTexte(std::string_view liste);

}  // namespace vr

namespace vr {

// At library load: the hidden parent window's handlers of the tool-window requests (2076, 2077,
// 2080) and the closing of the open tool window on a language change.
void installeFenetreMereDialogues();
void desinstalleFenetreMereDialogues();

}  // namespace vr

// The printer set-up dialog; the printable size is stored again whatever the user answered.
// Answers the printable height in millimetres.
VK_EXPORT std::int32_t VRconfigureImprimante();
// The same for hosts; a null list is empty.
VK_EXPORT std::uint32_t largeurCombo(const base::ChaineCourte* liste);
