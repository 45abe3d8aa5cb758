// Any bytes read as a figure text and drawn once: the screen records computed from whatever
// values and styles the text gives, and the figure painted into its back buffer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/bibliotheque.h"
#include "plane/model/figures.h"
#include "plane/render/creationfigure.h"
#include "plane/render/installation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vkfuzz::chargeBibliotheque();
    vr::installeRendu();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille >= vr::longueurMaxFichierFigure) return -1;
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    static plat::ImageDc dc(vr::largeurFigureSansFenetre, vr::hauteurFigureSansFenetre);
    try {
        vr::dessineFigureDeTexte(dc, 0, 0, texte.c_str(), vr::hauteurFigureSansFenetre, vr::largeurFigureSansFenetre);
    } catch (const base::ErreurExecution&) {
    }
    return 0;
}
