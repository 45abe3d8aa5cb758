// Any bytes sent by a host as lines to run on a living figure: the sentences act one by one
// until one fails. Whatever the lines do, the figure stays sound: every object after the objects
// it is built from, and its text written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/erreurs.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/render/installation.h"
#include "plane/text/crochets.h"
#include "plane/text/ecriture.h"
#include "plane/text/execution.h"
#include "plane/text/lecture.h"
#include "platform/dialogs.h"
#include "testing/ordrefigure.h"

namespace {

void faute(const char*) { std::abort(); }

constexpr int numero = 1;
constexpr const char* depart =
    "Figure Varenda\r\nA point libre\r\nB point libre\r\nM milieu du segment [AB]\r\nd droite (AB)\r\n"
    "a r\xE9" "el libre\r\nC cercle de centre A passant par M\r\nFin de la figure";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base::installeRapportFaute(faute);
    plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDNO; });
    vr::initialiseTablePartagee();
    vr::initialiseModeles();
    vr::initialiseFormules();
    vr::remplitCrochetsTexte();
    vr::installeMenus();  // menu options and "Dialog:" lines go through the menu tree
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille > vr::longueurMaxTexteFigure) return -1;
    const std::string lignes(reinterpret_cast<const char*>(donnees), taille);
    auto* f = new vr::TfigureVarenda{};
    f->largeurFenetre = vr::largeurFigureSansFenetre;
    f->hauteurFenetre = vr::hauteurFigureSansFenetre;
    vr::initialiseFigure(*f);
    f->numeroFigure = numero;
    vr::tableFiguresOuvertes[numero - 1] = f;
    {
        const bool avant = vr::executionLigneALigne;
        vr::executionLigneALigne = false;
        vr::litTexteFigure(*f, depart, vr::origineTexte);
        vr::executionLigneALigne = avant;
    }
    try {
        vr::executeLignesFigure(numero, lignes.c_str(), false);
    } catch (const base::ErreurExecution&) {
    }
    if (vr::figureSauvegardee()) std::abort();
    if (!vktest::ordreSain(*f)) std::abort();
    std::string texte;
    if (vr::ecritTexteFigure(*f, texte) == 0) {
        auto* relue = new vr::TfigureVarenda{};
        relue->largeurFenetre = vr::largeurFigureSansFenetre;
        relue->hauteurFenetre = vr::hauteurFigureSansFenetre;
        vr::initialiseFigure(*relue);
        vr::executionLigneALigne = false;
        try {
            vr::litTexteFigure(*relue, texte.c_str(), vr::origineTexte);
        } catch (const base::ErreurExecution&) {
        }
        vr::executionLigneALigne = true;
        vr::libereFigure(relue);
    }
    vr::tableFiguresOuvertes[numero - 1] = nullptr;
    vr::libereFigure(f);
    return 0;
}
