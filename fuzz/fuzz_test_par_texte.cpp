// Any bytes as a test sentence on a figure of slot 1 holding objects of most kinds: the entry
// must answer a code and leave the figure with the objects it had (the temporary objects of
// the equality and order tests gone, no object redefined), its undo steps and its modified flag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/bibliotheque.h"
#include "plane/model/annulation.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/properties/phrasestest.h"
#include "plane/text/ecriture.h"
#include "plane/text/lecture.h"

namespace {

constexpr const char* texteFigure =
    "A point libre\r\nB point libre\r\nObjet libre B, param\xE8tres: 3, 1\r\nC point libre\r\n"
    "M milieu du segment [AB]\r\nN milieu du segment [BA]\r\nd droite (AB)\r\nc cercle de centre A passant par B\r\n"
    "P point libre sur le cercle c\r\nQ point libre sur le segment [AB]\r\nk r\xE9""el libre de [0,10]\r\nx = 2\r\n"
    "f fonction: x|->x^2\r\nu suite d\xE9""finie \xE0 partir de 0 par u(n)=n^2\r\np polygone ABC\r\n"
    "vec(v) = vec(A,B)\r\ny = x+k\r\nR point de coordonn\xE9""es (1,2) dans le rep\xE8re Roxy\r\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vkfuzz::chargeBibliotheque();
    vr::remplitCrochetsProprietes();
    auto* f = new vr::TfigureVarenda{};
    f->largeurFenetre = vr::largeurFigureSansFenetre;
    f->hauteurFenetre = vr::hauteurFigureSansFenetre;
    vr::initialiseFigure(*f);
    f->numeroFigure = 1;
    vr::tableFiguresOuvertes[0] = f;
    if (vr::litTexteFigure(*f, texteFigure, vr::origineTexte) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille > 4096) return -1;
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    vr::TfigureVarenda& f = *vr::tableFiguresOuvertes[0];
    const int objets = f.nbObjets, annulations = vr::nbAnnulations(f);
    const std::uint8_t modifiee = f.figureModifiee;
    std::string avant, apres;
    vr::ecritTexteFigure(f, avant);
    const std::int16_t code = VRTestParTexte(1, texte.c_str());
    vr::ecritTexteFigure(f, apres);
    if (apres != avant) std::abort();
    if (code < 0 || code > 255) std::abort();
    if (f.nbObjets != objets || vr::nbAnnulations(f) != annulations || f.figureModifiee != modifiee) std::abort();
    return 0;
}
