#pragma once
// The language of the suite: switched for good, for the time of one reading, or by name from
// a control; recognised from a figure text's header; and the help files of that language.
#include <cstdint>
#include <string>

#include "base/export.h"
#include "base/tablepartagee.h"
#include "platform/filenames.h"
#include "platform/types.h"

namespace vr {

TcodeLangue codeLangueDeNom(const char* nom);
TcodeLangue langueDuTexteFigure(const char* texte);
void demandeChangementLangue(TcodeLangue langue);
// The language of a text being read, in force for the time of its reading only: every figure's
// text is back in its language before anything reads it, so none takes a revision.
void installeLangueLecture(TcodeLangue langue);
// The help document chosen for the current language, or empty when none is readable.
plat::SystemName fichierAide(const std::string& nomBase);
void appelleAideQuillmark(plat::Hwnd fenetre, std::uint16_t contexte);

}  // namespace vr

VK_EXPORT void VRappliqueLangue(TcodeLangue langue);
VK_EXPORT void installeLangueProvisoire(TcodeLangue langue);
VK_EXPORT void desinstalleLangueProvisoire();
VK_EXPORT void VRKRChangeLangue(const char* nom);
VK_EXPORT void AppelAideVR32(plat::Hwnd fenetre, std::uint16_t commande, std::uint16_t donnee);
