// Any bytes read as a figure text into a reset figure, then the figure written back. With
// VK_FUZZ_ALLER_RETOUR set, a text the writer gives must read again without a failing line into
// the same figure (its view, settings and prototypes) and write back the same sentences (numbers
// may move in their last decimals, but not those of the view's line).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/erreurs.h"
#include "fuzz/bibliotheque.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/render/installation.h"
#include "plane/text/crochets.h"
#include "plane/text/ecriture.h"
#include "plane/text/lecture.h"
#include "platform/dialogs.h"
#include "testing/etatfigureplan.h"
#include "testing/formelue.h"
#include "testing/ordrefigure.h"

namespace {

struct Figure {
    vr::TfigureVarenda* f = new vr::TfigureVarenda{};
    Figure() {
        f->largeurFenetre = vr::largeurFigureSansFenetre;
        f->hauteurFenetre = vr::hauteurFigureSansFenetre;
        vr::initialiseFigure(*f);
    }
    ~Figure() { vr::libereFigure(f); }
};

std::uint16_t lit(vr::TfigureVarenda& f, const std::string& texte) {
    try {
        return vr::litTexteFigure(f, texte.c_str(), vr::origineTexte);
    } catch (const base::ErreurExecution&) {
        return 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vkfuzz::chargeBibliotheque();
    // The menu options of a text are read and written through the menu tree.
    vr::installeMenus();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // The loading of a file reads at most 65,535 characters.
    if (taille > vr::longueurMaxTexteFigure) return -1;
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    Figure figure;
    lit(*figure.f, texte);
    std::string ecrit;
    if (vr::ecritTexteFigure(*figure.f, ecrit) != 0) return 0;
    // A redefinition refused with 520 stops the reading with objects moved into a cycle; every
    // caller restores or throws away such a figure, so it is never written.
    if (std::getenv("VK_FUZZ_ALLER_RETOUR") && vktest::ordreSain(*figure.f)) {
        Figure relue;
        if (lit(*relue.f, ecrit) != 0) std::abort();
        if (const std::string d = difference(vktest::etatFigurePlan(*figure.f), vktest::etatFigurePlan(*relue.f));
            !d.empty()) {
            std::fprintf(stderr, "read back to another figure: %s\n", d.c_str());
            std::abort();
        }
        std::string reecrit;
        vr::ecritTexteFigure(*relue.f, reecrit);
        if (vktest::formeLue(reecrit) != vktest::formeLue(ecrit)) std::abort();
        if (vr::lignePositionRoxy(*relue.f) != vr::lignePositionRoxy(*figure.f)) std::abort();
    }
    return 0;
}
