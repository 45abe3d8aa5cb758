#include "space/properties/objetslibres.h"

#include <algorithm>

#include "space/foundation/objets.h"
#include "platform/system.h"

namespace kr {

namespace {

// The predefined objects before object 13 are never varied.
constexpr int premierObjetLibreVarie = nombreObjetsPredefinis;

const TobjetLibre* parametresLibres(const TfigureKorimble& f, int n) {
    const TgenreLibre g = genreLibre(objetNumero(f, n).codeConstruction);
    return g == TgenreLibre::aucun ? nullptr : &objetLibreDeGenre(g);
}

}  // namespace

TlisteObjetsLibres listeObjetsLibres(const TfigureKorimble& f) {
    TlisteObjetsLibres liste;
    for (int n = premierObjetLibreVarie; n <= f.nombreObjets && liste.nombre < capaciteObjetsLibresEssai; ++n)
        if (parametresLibres(f, n)) liste.noms[liste.nombre++] = nomObjet(f, n);
    return liste;
}

void rassembleObjetsLibres(const TfigureKorimble& f, const TlisteObjetsLibres& liste, TobjetsLibresEssai& libres) {
    libres.nombre = 0;
    const auto debut = liste.noms.begin();
    const auto fin = debut + std::min<int>(liste.nombre, capaciteObjetsLibresEssai);
    for (int n = premierObjetLibreVarie; n <= f.nombreObjets && libres.nombre < capaciteObjetsLibresEssai; ++n) {
        const TobjetLibre* p = parametresLibres(f, n);
        if (!p || std::find(debut, fin, nomObjet(f, n)) == fin) continue;
        TobjetLibreEssai& e = libres.entrees[libres.nombre++];
        e = {};
        e.objet = static_cast<std::uint8_t>(n);
        e.nbParametres = static_cast<std::uint8_t>(std::min<int>(p->nbReels, capaciteParametresLibres));
        for (int k = 0; k < e.nbParametres; ++k) {
            e.places[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(p->premierReel - 1 + k);
            e.lois[static_cast<std::size_t>(k)] = p->lois[k];
        }
    }
}

void tireValeursAleatoires(TfigureKorimble& f, const TobjetsLibresEssai& libres) {
    for (int i = 0; i < libres.nombre && i < capaciteObjetsLibresEssai; ++i) {
        const TobjetLibreEssai& e = libres.entrees[static_cast<std::size_t>(i)];
        const int premier = objetNumero(f, e.objet).premierReel;
        for (int k = 0; k < e.nbParametres && k < capaciteParametresLibres; ++k)
            reelNumero(f, premier + e.places[static_cast<std::size_t>(k)]) =
                valeurAleatoire(e.lois[static_cast<std::size_t>(k)]);
    }
}

double valeurAleatoire(TloiAleatoire loi) {
    // The integers take their own draw, as the reals do: one generator value per parameter.
    if (loi == TloiAleatoire::entier) return static_cast<double>(plat::randomInt(100)) - 50;
    const double r = plat::randomReal();
    switch (loi) {
        case TloiAleatoire::reel: return 100 * r - 50;
        // The constants as the system writes them, not 2 pi and pi to full precision.
        case TloiAleatoire::angle: return 6.2831854 * r - 3.1415927;
        case TloiAleatoire::positif: return 50 * r;
        case TloiAleatoire::longitude: return 360 * r - 180;
        case TloiAleatoire::latitude: return 180 * r - 90;
        case TloiAleatoire::position:
        default: return r;
    }
}

}  // namespace kr
