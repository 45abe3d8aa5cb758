/*
 * Finds the free objects of a figure and tells which of their reals a random move replaces, and by
 * what kind of value. A table keyed by construction code decides what is free, and both list
 * builders and the collector look objects up in it. The builders give names, which the collector
 * turns into entries with positions and kinds. A list count of sansListeNoms means no restriction,
 * whereas 0 means no object at all.
 */
#include "plane/properties/objetslibres.h"

#include <algorithm>

#include "base/chaines.h"
#include "base/essaisaleatoires.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

// The predefined objects before the time are never moved.
constexpr int premierObjetConsidere = objetTemps;

// Each row gives the construction code, the number of parameters, their positions counted from the
// object's first real, and the one kind they share. With a single parameter the second position is
// filler. An object whose code has no row is never moved directly.
constexpr TdescriptionObjetLibre descriptions[] = {
    {1, 1, {2, 0}, genreEntier},            // point at an integer abscissa of a line
    {2, 2, {2, 3}, genreEntier},            // free point with integer coordinates
    {3, 1, {2, 0}, genrePositionRelative},  // on a segment
    {4, 1, {2, 0}, genreReelPositif},       // on a half-line
    {5, 1, {2, 0}, genreReelQuelconque},    // on a line
    {6, 1, {2, 0}, genreAngle},             // on a circle
    {7, 1, {2, 0}, genrePositionRelative},  // on an arc
    {44, 1, {3, 0}, genrePositionRelative}, // integer variable in an interval
    {45, 1, {3, 0}, genrePositionRelative}, // real variable in an interval
    {74, 1, {0, 0}, genreReelQuelconque},   // free real
    {75, 1, {0, 0}, genreEntier},           // free integer
    {132, 2, {0, 1}, genreReelQuelconque},  // free point in the plane
    {133, 2, {2, 3}, genrePositionRelative},// free point in a frame
};

// The ";"-separated fields of the text, in order.
template <class F>
void pourChaqueChamp(std::string_view texte, F&& f) {
    // Each extraction takes a field off the front, hence the working copy. An empty text gives no
    // call at all.
    std::string reste(texte);
    while (!reste.empty()) {
        std::string champ;
        base::extraitChamp(reste, champ);
        f(champ);
    }
}

void ajouteNom(TlisteNomsTest& liste, std::string nom) {
    // A count still at sansListeNoms also passes for full, so callers must set nombre to 0 before
    // the first name, or it is dropped.
    if (liste.nombre >= capaciteObjetsLibresTest) return;
    liste.noms[liste.nombre++] = std::move(nom);
}

}  // namespace

const TdescriptionObjetLibre* descriptionObjetLibre(std::uint16_t code) {
    for (const TdescriptionObjetLibre& d : descriptions)
        if (d.code == code) return &d;
    return nullptr;
}

TlisteNomsTest filtreObjetsLibresCites(const TfigureVarenda& f, std::string_view texte) {
    TlisteNomsTest cites;
    std::array<std::string, capaciteObjetsLibresTest> noms{};
    int n = 0;
    // An empty text produces no field, so it has to be noted here.
    bool champVide = texte.empty();
    pourChaqueChamp(texte, [&](std::string& champ) {
        if (n >= capaciteObjetsLibresTest) return;
        champVide = champVide || champ.empty();
        noms[static_cast<std::size_t>(n++)] = champ;
    });
    // cites still has its default count, sansListeNoms. Past this point a count of 0 means that a
    // list was given but names no free object.
    if (champVide) return cites;
    cites.nombre = 0;
    for (int o = premierObjetConsidere; o <= f.nbObjets; ++o) {
        if (!descriptionObjetLibre(f.objets[static_cast<std::size_t>(o)].codeConstruction)) continue;
        const std::string nom = nomObjet(f, o);
        for (int i = 0; i < n; ++i)
            if (noms[static_cast<std::size_t>(i)] == nom) ajouteNom(cites, nom);
    }
    return cites;
}

TlisteNomsTest listeObjetsLibresNonCites(const TfigureVarenda& f, std::string_view texte) {
    TensembleObjets designes{};
    pourChaqueChamp(texte, [&](std::string& champ) {
        // Fields are resolved as designations here, not compared with names as in the filter
        // above; one that designates nothing is ignored.
        if (const std::uint8_t o = numeroObjetDesigne(f, champ)) designes.ajoute(o);
    });
    TlisteNomsTest libres;
    libres.nombre = 0;
    for (int o = premierObjetConsidere; o <= f.nbObjets && libres.nombre < capaciteObjetsLibresTest; ++o)
        if (!designes.contient(static_cast<unsigned>(o)) &&
            descriptionObjetLibre(f.objets[static_cast<std::size_t>(o)].codeConstruction))
            ajouteNom(libres, nomObjet(f, o));
    return libres;
}

void remplitGenresParametres(TentreeObjetLibre& entree, TgenreParametre genre) {
    for (int k = 0; k < entree.nbParametres && k < 2; ++k) entree.genres[static_cast<std::size_t>(k)] = genre;
}

void rassembleObjetsLibres(const TfigureVarenda& f, const TlisteNomsTest& liste, TobjetsLibresTest& libres) {
    libres.nombre = 0;
    for (int o = premierObjetConsidere; o <= f.nbObjets && libres.nombre < capaciteObjetsLibresTest; ++o) {
        const TdescriptionObjetLibre* d = descriptionObjetLibre(f.objets[static_cast<std::size_t>(o)].codeConstruction);
        if (!d) continue;
        if (liste.nombre != sansListeNoms) {
            const std::string nom = nomObjet(f, o);
            const auto fin = liste.noms.begin() + std::min<int>(liste.nombre, capaciteObjetsLibresTest);
            if (std::find(liste.noms.begin(), fin, nom) == fin) continue;
        }
        TentreeObjetLibre& e = libres.entrees[libres.nombre++];
        // The caller may pass a record already used, so old positions and kinds are cleared.
        e = {};
        e.objet = static_cast<std::uint8_t>(o);
        e.nbParametres = d->nbParametres;
        e.positions = d->positions;
        remplitGenresParametres(e, d->genre);
    }
}

// The kind is passed on as the law number, so the two numberings must stay the same.
double valeurAleatoireDeGenre(TgenreParametre genre) { return base::valeurAleatoireDeLoi(genre); }

}  // namespace vr
