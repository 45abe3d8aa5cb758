// Mouse records a host may send a figure, on any figure: the bytes up to the first zero are read
// as a figure text, each five bytes after it as one record (its kind, with Ctrl and the open tool
// window in the high bits, then x and y as signed 16-bit client coordinates).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/annexe.h"
#include "fuzz/bibliotheque.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/render/creationfigure.h"
#include "plane/render/evenements.h"
#include "plane/render/installation.h"
#include "plane/render/pipeline.h"
#include "plane/render/selectionobjet.h"
#include "plane/text/lecture.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/window.h"

namespace {

constexpr std::int32_t messagesSouris[] = {vr::messageSouris, vr::messageGaucheBas, vr::messageGaucheHaut,
                                           vr::messageDroitBas, vr::messageDroitHaut};
constexpr std::uint8_t annexes[] = {0, vr::typeAnnexeDialogue, vr::typeAnnexeStyles, 2};

plat::FunctionWindow* fenetre = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vkfuzz::chargeBibliotheque();
    vr::installeRendu();
    fenetre = new plat::FunctionWindow([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    fenetre->setClientSize(vr::largeurFigureSansFenetre, vr::hauteurFigureSansFenetre);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const void* zero = std::memchr(donnees, 0, taille);
    const std::size_t longueurTexte = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - donnees) : taille;
    if (longueurTexte >= vr::longueurMaxFichierFigure) return -1;
    const std::string texte(reinterpret_cast<const char*>(donnees), longueurTexte);
    const std::int32_t n = creeFigureVRPourFenetreExterne(fenetre->handle(), "", 0xFFFFFF);
    vr::TfigureVarenda* f = vr::figureNumero(n);
    if (!f) return 0;
    try {
        vr::litTexteFigure(*f, texte.c_str(), vr::origineTexte);
        vr::reconstruitDessinFigure(*f);
    } catch (const base::ErreurExecution&) {
    }
    TtableDesVariablesPartagees* t = vr::tablePartagee();
    for (std::size_t i = longueurTexte + 1; i + 5 <= taille; i += 5) {
        const std::uint8_t genre = donnees[i];
        plat::setAsyncKeyState(plat::VK_CONTROL, (genre & 0x80) != 0);
        t->typeFenetreAnnexe = annexes[(genre >> 5) & 3];
        t->fenetreProprietaireAnnexe = t->typeFenetreAnnexe ? vr::fenetreDessinFigure(*f) : 0;
        const std::uint32_t x = donnees[i + 1] | donnees[i + 2] << 8, y = donnees[i + 3] | donnees[i + 4] << 8;
        vr::TmessageFigure m{messagesSouris[(genre & 0x1F) % 5], 0, static_cast<std::int32_t>(y << 16 | x), 0};
        traiteMessageVRParNumero(n, &m);
        if (!vr::figureNumero(n)) return 0;
    }
    t->typeFenetreAnnexe = 0;
    t->fenetreProprietaireAnnexe = 0;
    plat::setAsyncKeyState(plat::VK_CONTROL, false);
    // No drag outlives its figure.
    vr::TmessageFigure fin{vr::messageGaucheHaut, 0, 0, 0};
    traiteMessageVRParNumero(n, &fin);
    fin.message = vr::messageDroitHaut;
    traiteMessageVRParNumero(n, &fin);
    VRdetruitFigureMeme(n);
    return 0;
}
