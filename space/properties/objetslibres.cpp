/*
 * Finds the free objects of a figure and writes random values into their parameters. Names are
 * listed first, then matched against a figure to build entries holding object number, real places
 * and laws; each draw then writes through those entries. Entries keep object numbers, so they must
 * be collected again if the numbering changes.
 */
#include "space/properties/objetslibres.h"

#include <algorithm>

#include "base/essaisaleatoires.h"
#include "space/foundation/objets.h"

namespace kr {

namespace {

// The predefined objects before object 13 are never varied.
constexpr int premierObjetLibreVarie = nombreObjetsPredefinis;

// Null means the construction code has no free kind. Listing and collecting share this filter, so
// they agree on what is free.
const TobjetLibre* parametresObjetLibreVarie(const TfigureKorimble& f, int n) {
    const TgenreLibre g = genreLibre(objetNumero(f, n).codeConstruction);
    return g == TgenreLibre::aucun ? nullptr : &objetLibreDeGenre(g);
}

}  // namespace

TlisteObjetsLibres listeObjetsLibres(const TfigureKorimble& f) {
    TlisteObjetsLibres liste;
    for (int n = premierObjetLibreVarie; n <= f.nombreObjets && liste.nombre < capaciteObjetsLibresEssai; ++n)
        if (parametresObjetLibreVarie(f, n)) liste.noms[liste.nombre++] = nomObjet(f, n);
    return liste;
}

void rassembleObjetsLibres(const TfigureKorimble& f, const TlisteObjetsLibres& liste, TobjetsLibresEssai& libres) {
    libres.nombre = 0;
    const auto debut = liste.noms.begin();
    // Searches only the filled names, capped at the array size; an empty list matches nothing.
    const auto fin = debut + std::min<int>(liste.nombre, capaciteObjetsLibresEssai);
    for (int n = premierObjetLibreVarie; n <= f.nombreObjets && libres.nombre < capaciteObjetsLibresEssai; ++n) {
        const TobjetLibre* p = parametresObjetLibreVarie(f, n);
        if (!p || std::find(debut, fin, nomObjet(f, n)) == fin) continue;
        TobjetLibreEssai& e = libres.entrees[libres.nombre++];
        e = {};
        e.objet = static_cast<std::uint8_t>(n);
        e.nbParametres = static_cast<std::uint8_t>(std::min<int>(p->nbReels, capaciteParametresLibres));
        for (int k = 0; k < e.nbParametres; ++k) {
            // The catalogue counts reals from 1, places from 0: with premierReel 2, parameters k =
            // 0 and 1 get places 1 and 2.
            e.places[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(p->premierReel - 1 + k);
            e.lois[static_cast<std::size_t>(k)] = p->lois[k];
        }
    }
}

void tireValeursAleatoires(TfigureKorimble& f, const TobjetsLibresEssai& libres) {
    for (int i = 0; i < libres.nombre && i < capaciteObjetsLibresEssai; ++i) {
        const TobjetLibreEssai& e = libres.entrees[static_cast<std::size_t>(i)];
        // Read at each draw because entries hold places relative to the object's first real, not
        // absolute indexes.
        const int premier = objetNumero(f, e.objet).premierReel;
        for (int k = 0; k < e.nbParametres && k < capaciteParametresLibres; ++k)
            reelNumero(f, premier + e.places[static_cast<std::size_t>(k)]) =
                valeurAleatoire(e.lois[static_cast<std::size_t>(k)]);
    }
}

// valeurAleatoire passes the law on by a plain cast, so a renumbering on either side must stop the
// build rather than draw by another law.
static_assert(static_cast<std::uint8_t>(TloiAleatoire::reel) == base::loiReelQuelconque &&
              static_cast<std::uint8_t>(TloiAleatoire::position) == base::loiPositionRelative &&
              static_cast<std::uint8_t>(TloiAleatoire::angle) == base::loiAngle &&
              static_cast<std::uint8_t>(TloiAleatoire::entier) == base::loiEntier &&
              static_cast<std::uint8_t>(TloiAleatoire::positif) == base::loiReelPositif &&
              static_cast<std::uint8_t>(TloiAleatoire::longitude) == base::loiLongitude &&
              static_cast<std::uint8_t>(TloiAleatoire::latitude) == base::loiLatitude);

double valeurAleatoire(TloiAleatoire loi) { return base::valeurAleatoireDeLoi(static_cast<std::uint8_t>(loi)); }

}  // namespace kr
