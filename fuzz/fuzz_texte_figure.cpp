// Any bytes read as a figure file's text (its zero, a Ctrl-Z, UTF-16 and UTF-32 as the file
// reader takes them), then as a figure text into a reset figure, then the figure written back. With
// VK_FUZZ_ALLER_RETOUR set, a text the writer gives must read again without a failing line into
// the same figure (its view, settings and prototypes) and write back the same sentences (numbers
// may move in their last decimals, but not those of the view's line).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/erreurs.h"
#include "base/fichiers.h"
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

// The same bytes as a file's: its text, what precedes the first zero or Ctrl-Z, goes into a
// buffer of room n (the length moves with the input, so that its bound is met) and never past it.
void verifieLectureFichier(const std::string& octets) {
    const std::size_t n = octets.size() / 2 + 1;
    const std::unique_ptr<char[]> tampon(new char[n + 1]);
    const base::LectureTexte l = base::litTexteDOctets(octets, tampon.get(), n);
    const std::string texte = octets.substr(0, octets.find_first_of(std::string_view("\0\x1A", 2)));
    const bool ascii = std::all_of(texte.begin(), texte.end(), [](char c) { return (c & 0x80) == 0; });
    if (l == base::LectureTexte::pasTexte) return;
    if ((l == base::LectureTexte::tropLongue) != (texte.size() >= n)) std::abort();
    if (l == base::LectureTexte::tropLongue) return;
    if (l != base::LectureTexte::entiere && l != base::LectureTexte::arretee) std::abort();
    if (ascii && texte != tampon.get()) std::abort();
    // Whole when only padding follows the text.
    const bool remplissage =
        octets.find_first_not_of(std::string_view("\0\x1A \t\r\n", 6), texte.size()) == std::string::npos;
    if ((l == base::LectureTexte::entiere) != remplissage) std::abort();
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
    verifieLectureFichier(texte);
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
