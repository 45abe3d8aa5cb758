#include "base/messages.h"

#include <cstring>
#include <string>

#include "base/etat.h"
#include "base/gardes.h"
#include "base/nombres.h"
#include "platform/dialogs.h"

namespace base {

namespace {

// The platform gets a zero-terminated copy: a text stops at its first NUL.
std::string_view enTexteZero(std::string_view t) { return t.substr(0, t.find('\0')); }
std::string_view enTexteZero(const char* t) { return t ? std::string_view(t) : std::string_view(); }

void boiteInformation(std::string_view texte, std::string_view titre, std::uint32_t style) {
    if (modeSilencieux) return;
    FocusRendu focus;  // declared first: the flag is cleared before the focus comes back
    BoiteOuverte ouverte;
    plat::messageBox(0, enTexteZero(texte), enTexteZero(titre), style | plat::MB_TASKMODAL);
}

// A question box, shown even when silent.
int question(std::string_view texte, std::string_view titre, std::uint32_t style) {
    BoiteOuverte ouverte;  // declared first: the focus comes back while the flag is still set
    FocusRendu focus;
    return plat::messageBox(0, enTexteZero(texte), enTexteZero(titre), style | plat::MB_TASKMODAL);
}

}  // namespace

int questionOuiNonAnnuler(std::string_view texte, std::string_view titre, int choix) {
    return question(texte, titre,
                    plat::MB_YESNOCANCEL | plat::MB_ICONWARNING |
                        (choix == 2 ? plat::MB_DEFBUTTON2 : plat::MB_DEFBUTTON1));
}

int questionOuiNon(std::string_view texte, std::string_view titre) {
    return question(texte, titre, plat::MB_YESNO | plat::MB_ICONWARNING);
}

int questionOuiNonSansIcone(std::string_view texte, std::string_view titre) {
    return question(texte, titre, plat::MB_YESNO);
}

void afficheMessage(std::string_view texte, std::string_view titre) {
    boiteInformation(texte, titre, plat::MB_OK);
}

void afficheMessageAvecStyle(std::string_view texte, std::string_view titre, std::uint32_t style) {
    boiteInformation(texte, titre, style);
}

void afficheMessagePChar(const char* texte, const char* titre) {
    if (modeSilencieux) return;
    BoiteOuverte ouverte;
    plat::messageBox(0, enTexteZero(texte), enTexteZero(titre), plat::MB_OK | plat::MB_TASKMODAL);
}

void afficheNombre(const char* titre, double x) {
    const std::string texte = texteReel(x);
    afficheMessagePChar(texte.c_str(), titre);
}

}  // namespace base
