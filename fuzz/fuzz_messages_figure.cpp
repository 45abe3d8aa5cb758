// Any bytes read as a run of event records handed by a host to the figure dispatcher: sizes,
// keys, characters, menu commands, timers and mouse messages, with the modifier keys held as the
// records say, on a figure with a piloted point, stuck points and a looping number.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "fuzz/bibliotheque.h"
#include "plane/foundation/fenetremere.h"
#include "plane/model/figures.h"
#include "plane/render/creationfigure.h"
#include "plane/render/evenements.h"
#include "plane/render/installation.h"
#include "platform/documents.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/window.h"

namespace {

std::string fichierFigure;
plat::FunctionWindow* fenetre = nullptr;

constexpr const char* figure =
    "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 0, 0\r\nB point libre\r\n"
    "Objet libre B, param\xE8tres: 4, 2\r\nP point libre sur le segment [AB]\r\nC point libre\r\n"
    "Le point C doit coller au point A\r\nn entier libre de [0, 3]\r\nPilotage en boucle pour: n\r\n"
    "x r\xE9""el libre\r\nObjet libre actif au clavier: P\r\nFin de la figure\r\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vkfuzz::chargeBibliotheque();
    vr::initialiseFiguresOuvertes();
    vr::installeRendu();
    vr::creeFenetreMereVR();
    plat::setDocumentOpener([](const std::string&) { return true; });
    fenetre = new plat::FunctionWindow([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    fenetre->setClientSize(vr::largeurFigureSansFenetre, vr::hauteurFigureSansFenetre);
    fichierFigure = "/tmp/fuzz_messages_figure_" + std::to_string(::getpid()) + ".v2w";
    if (std::FILE* f = std::fopen(fichierFigure.c_str(), "wb")) {
        std::fputs(figure, f);
        std::fclose(f);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::int32_t n = creeFigureVRPourFenetreExterne(fenetre->handle(), fichierFigure.c_str(), 0xFFFFFF);
    if (n == 0) return 0;
    vr::etatClavier = {};
    plat::releaseAllKeys();
    // Each record: one byte of modifiers (Ctrl, Shift, Alt, E), then the four integers.
    constexpr std::size_t pas = 1 + sizeof(vr::TmessageFigure);
    for (std::size_t i = 0; i + pas <= taille && vr::figureValide(n); i += pas) {
        const std::uint8_t m = donnees[i];
        plat::setAsyncKeyState(plat::VK_CONTROL, m & 1);
        plat::setAsyncKeyState(plat::VK_SHIFT, m & 2);
        plat::setAsyncKeyState(plat::VK_MENU, m & 4);
        plat::setAsyncKeyState('E', m & 8);
        vr::TmessageFigure r;
        std::memcpy(&r, donnees + i + 1, sizeof r);
        traiteMessageVRParNumero(n, &r);
    }
    VRdetruitFigureMeme(n);
    plat::removeMessages(0, 0, 0);
    return 0;
}
