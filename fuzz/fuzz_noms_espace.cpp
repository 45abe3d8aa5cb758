// Any bytes as an argument naming space objects: a name to check, to resolve or to create, points
// written together, a line, half-line, segment or plane, a key, what a test argument designates.
// Every reader answers within its numbers and writes its message names within their capacity;
// a name accepted for a new object is one that the rules accept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "space/model/tests/objetessai.h"
#include "space/text/noms.h"

namespace {

// The lambda runs once, on the first call, and its figure is kept for the whole run. It mixes
// named and unnamed objects, so a text can reach an object by its own name or by the points that
// define it.
kr::TfigureKorimble& figure() {
    static kr::essai::FigureNeuve* f = [] {
        auto* x = new kr::essai::FigureNeuve;
        kr::TfigureKorimble& g = **x;
        const auto point = [&](const char* nom, double px, double py, double pz) {
            return kr::essai::creeObjet(g, kr::codePointLibreEspace, nom, {}, {px, py, pz, 0}, {"0"});
        };
        // The numbers of A, B and C are kept because the lines, the segment and the plane below
        // take them as antecedents.
        const auto a = point("A", 0, 0, 0);
        const auto b = point("B", 4, 0, 0);
        const auto c = point("C", 0, 4, 0);
        point("D", 4, 0, 0);
        point("A'", 1, 1, 1);
        kr::essai::creeObjet(g, kr::codeDroiteDeuxPoints, "", {a, b}, {0, 0, 0, 4, 0, 0});
        // This line passes through A and C, like the segment created next, but bears the name d:
        // the same two points lead to objects of different kinds.
        kr::essai::creeObjet(g, kr::codeDroiteNommee, "d", {a, c}, {0, 0, 0, 0, 4, 0});
        kr::essai::creeObjet(g, kr::codeSegmentDeuxPoints, "", {a, c}, {0, 0, 0, 0, 4, 0});
        kr::essai::creeObjet(g, kr::codePlanNomme, "P", {a, b, c}, {0, 0, 1, 0});
        kr::essai::creeObjet(g, kr::codeVariableReelleLibre, "k", {}, {3, 3}, {"3"});
        return x;
    }();
    return **f;
}

// nomErreur1 is shared by the readers and keeps its last value between calls, so its length is
// checked after they have run, whether or not they reported an error.
void verifieNoms() {
    if (kr::nomErreur1.str().size() > base::ChaineCourte::capacite) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), std::min<std::size_t>(taille, 300));
    const kr::TfigureKorimble& f = figure();
    // The highest number a reader may answer: the existing objects, plus one for the object about
    // to be created. With ten objects, 11 means a new one.
    const int limite = f.nombreObjets + 1;
    for (std::uint8_t origine : {1, 2}) {
        for (kr::TcategorieObjet c : {kr::categoriePoint, kr::categorieReel, kr::categorieSuite, kr::categoriePlan}) {
            std::uint8_t n = 0;
            std::uint16_t erreur = 0;
            kr::nomObjetACreer(f, c, texte, origine, n, erreur);
            if (n > limite) std::abort();
            // Only a new name is checked again against the rules; a smaller number designates no
            // new object.
            if (erreur == 0 && n == limite) {
                // verifieNom must see the name alone, so the text is cut to the longest name read
                // and then stripped of its outer blanks.
                std::string nom(texte.substr(0, kr::longueurMaxNomLu));
                base::oteBlancsExtremes(nom);
                std::uint16_t regle = 0;
                kr::verifieNom(c, nom, regle);
                if (regle != 0) std::abort();
            }
            verifieNoms();
        }
        // The six readers below share these numbers. The error is cleared before each call but the
        // numbers are not, so a reader starts with what the one before it left.
        std::uint8_t a = 0, b = 0, c = 0;
        std::uint16_t erreur = 0;
        kr::analyseDeuxPointsSepares(f, texte, origine, a, b, erreur);
        erreur = 0;
        kr::analyseAngle(f, texte, origine, a, b, c, erreur);
        erreur = 0;
        kr::analyseDroite(f, texte, origine, a, b, erreur);
        erreur = 0;
        kr::analyseDemiDroite(f, texte, origine, a, b, erreur);
        erreur = 0;
        kr::analyseSegment(f, texte, origine, true, a, b, erreur);
        erreur = 0;
        kr::analysePlan(f, texte, origine, a, b, c, erreur);
        if (a > limite || b > limite || c > limite) std::abort();
        verifieNoms();
    }
    kr::genreObjetDesigne(f, texte);
    std::string vecteur(texte);
    std::uint16_t erreur = 0;
    kr::normaliseNomVecteur(vecteur, 80, erreur);
    // The result may fill the 80 characters or keep the input's own length, whichever is greater:
    // 10 bytes may grow to 80, while 300 bytes may stay 300.
    if (vecteur.size() > std::max<std::size_t>(80, texte.size())) std::abort();
    std::uint8_t touche = 0;
    erreur = 0;
    // Neither the key nor the error is checked; the call only has to return on any text.
    kr::analyseTouche(texte, touche, erreur);
    return 0;
}
