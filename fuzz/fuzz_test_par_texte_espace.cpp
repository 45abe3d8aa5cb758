// Any bytes as a test sentence on a space figure of slot 1 holding objects of most kinds: the
// entry must answer a code and leave the figure with the objects it had (the temporary objects of
// the equality and order tests gone, no object redefined), its values, its undo steps and its
// modified flag.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/bibliothequeespace.h"
#include "space/foundation/figures.h"
#include "space/model/annulation.h"
#include "space/model/crochets.h"
#include "space/model/nouvellefigure.h"
#include "space/properties/phrasestest.h"
#include "space/solids/dessinecran.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"

namespace {

using namespace kr;

constexpr const char* texteFigureTest =
    "A point libre dans l'espace\r\n   Objet libre A, param\xE8tres: 0, 0, 0\r\n"
    "B point libre dans l'espace\r\n   Objet libre B, param\xE8tres: 2, 0, 0\r\n"
    "D point libre dans l'espace\r\n   Objet libre D, param\xE8tres: 0, 2, 1\r\n"
    "C milieu du segment [AB]\r\n"
    "d droite (BD)\r\n"
    "c cercle d'axe d passant par A\r\n"
    "S sph\xE8re de centre A et de rayon 2 (unit\xE9 de longueur Uxyz)\r\n"
    "E point libre sur la sph\xE8re S\r\n"
    "P point de coordonn\xE9\x65s (1,2,3) dans le rep\xE8re Rxyz\r\n"
    "a r\xE9\x65l libre\r\n   Objet libre a, param\xE8tre: 1\r\n"
    "b r\xE9\x65l libre\r\n   Objet libre b, param\xE8tre: 2\r\n"
    "x = 2*a\r\n"
    "f fonction: x|->x^2\r\n"
    "g fonction: x|->x*x\r\n"
    "c1 courbe param\xE9tr\xE9\x65 par X=t, Y=t^2, Z=0, t d\xE9\x63rivant [0,1] (20 points, rep\xE8re Rxyz)\r\n"
    "c2 courbe param\xE9tr\xE9\x65 par X=t, Y=t^2, Z=0, t d\xE9\x63rivant [0,1] (20 points, rep\xE8re Rxyz)\r\n";

void chargeEspaceTests() {
    vkfuzz::chargeBibliothequeEspace();
    enregistreBlocDessin();
    crochetsFigure().libereAnnulations = oublieAnnulations;
    installeVerification();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    chargeEspaceTests();
    TfigureKorimble* f = vkfuzz::nouvelleFigureEspace();
    f->numeroFigure = 1;
    tableFiguresOuvertes[0] = f;
    if (const std::int32_t ligne = litTexteFigure(*f, texteFigureTest, 1); ligne != 0) {
        std::fprintf(stderr, "figure line %d refused\n", ligne);
        std::abort();
    }
    // An undo step of the user's that a test must neither add to nor replace.
    if (!empileAnnulation(*f, *f)) std::abort();
    f->figureModifiee = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille > 1024) return -1;
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    TfigureKorimble& f = *tableFiguresOuvertes[0];
    const int objets = f.nombreObjets, annulations = nbAnnulations(&f);
    const std::uint8_t modifiee = f.figureModifiee;
    std::string avant, apres;
    ecritTexteFigure(f, avant);
    const std::int16_t code = KRTestParTexte(1, texte.c_str());
    ecritTexteFigure(f, apres);
    if (apres != avant) std::abort();
    if (code < 0 || code > 255) std::abort();
    if (f.nombreObjets != objets || nbAnnulations(&f) != annulations || f.figureModifiee != modifiee) std::abort();
    return 0;
}
