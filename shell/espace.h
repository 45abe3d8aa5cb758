#pragma once
// The space library, bound by name at start-up: its seventeen entry points, all or none. Without
// it the program runs with plane figures only.
#include <cstdint>
#include <string>

#include "base/chainefixe.h"
#include "base/tablepartagee.h"
#include "plane/model/figure.h"
#include "plane/render/menusfigure.h"
#include "platform/dc.h"
#include "platform/filenames.h"

// The space library's record of a window message: the same four fields as the plane library's,
// under its own type (shell/fenetrefigure.cpp hands it over).
namespace kr {
struct TmessageFigure;
}

namespace shell {

struct TbibliothequeEspace {
    void (*AppelAideKR32)(plat::Hwnd fenetre, std::uint16_t commande, std::uint16_t donnee);
    void (*KRappliqueLangue)(TcodeLangue langue);
    // 1 when written, 0 on failure.
    std::int32_t (*KRenregistreImageFigure)(std::int32_t numero, const char* nom);
    void (*KRmetAjourFenetre)(std::int32_t numero);
    void (*repeintFigureKRparNumero)(std::int32_t numero, plat::Dc* dc);
    std::int32_t (*KRfigureModifiee)(std::int32_t numero);
    bool (*KRInstalleTexteFigureNouvelle)(const base::ChaineCourte* nom);
    std::int32_t (*KRsauveFigure)(std::int32_t numero, const char* nom);
    const char* (*KRsauveFigureSous)(std::int32_t numero, const base::ChaineCourte* nomPropose);
    std::int32_t (*creeFigureKRPourFenetreExterne)(plat::Hwnd fenetre, const char* nom, std::int32_t couleurFond);
    std::int32_t (*KRAfficheMenu)(std::int32_t numero);
    void (*KRdetruitFigureMeme)(std::int32_t numero);
    void (*KRimporteMouvement)(std::int32_t numero);
    void (*KRmiseAjourBoutons)(std::int32_t numero, vr::TetatBoutons* etat);
    void (*KRmiseAjourMenus)(std::int32_t numero, vr::TetatMenus* etat);
    void (*KRPhraseDeNumero)(std::uint16_t numero, base::ChaineCourte* phrase);
    bool (*traiteMessageKRParNumero)(std::int32_t numero, kr::TmessageFigure* message);
};

constexpr const char* nomBibliothequeEspace = "libKorimble.so";

// Binds the library from the program's folder, else through the loader's path. False, with
// nothing bound, when it is missing or lacks one of the entry points.
bool lieBibliothequeEspace(const plat::SystemName& dossierProgramme);
// Null while the library is not bound.
const TbibliothequeEspace* bibliothequeEspace();
void delieBibliothequeEspace();

}  // namespace shell
