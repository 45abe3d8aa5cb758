/*
 * Creates, duplicates and destroys the per-object screen records and the block that holds them for
 * a figure. The records have no virtual functions, so each operation switches on the kind byte and
 * casts to the concrete type before it allocates, copies or deletes. The raw hatching pointers
 * need the same care: they are freed before their record, and replaced by fresh copies when a
 * record is duplicated. Slots are reached by object number, less the number of the first drawn
 * object. The figure model frees a block through a hook filled at load.
 */
#include "space/solids/dessinecran.h"

#include <type_traits>
#include <utility>

#include "base/erreurs.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/predessin.h"

namespace kr {

namespace {

// Must run before the record is deleted, because the record destructors do not free these raw
// pointers. Each pointer is set to null as it is deleted, so a second call finds nothing left to
// free.
void libereExtensions(TdessinObjet& d) {
    switch (d.genre) {
    case genreDessinCourbe: delete std::exchange(static_cast<TdessinCourbe&>(d).hachures, nullptr); break;
    case genreDessinPolyedre:
        for (ThachuresEcran*& h : static_cast<TdessinPolyedre&>(d).faces) delete std::exchange(h, nullptr);
        break;
    case genreDessinSphere: delete std::exchange(static_cast<TdessinSphere&>(d).reseau, nullptr); break;
    case genreDessinCylindre:
        for (ThachuresEcran*& h : static_cast<TdessinCylindre&>(d).hachures) delete std::exchange(h, nullptr);
        break;
    default: break;
    }
}

// The copy constructor is enough here: hatchings and sphere nets hold plain arrays, with no
// pointer of their own.
template <class T>
T* dupliqueSiPresentEcran(const T* p) {
    return p ? new T(*p) : nullptr;
}

template <class T, std::size_t N>
void dupliqueTous(std::array<T*, N>& cible, const std::array<T*, N>& source) {
    // The old addresses in the target are overwritten without being freed. After the plain copy
    // they are the source's own hatchings, so deleting them would destroy the source.
    for (std::size_t i = 0; i < N; ++i) cible[i] = dupliqueSiPresentEcran(source[i]);
}

// A deep copy of a record of kind T: the plain copy shares the hatchings, replaced at once.
template <class T>
TdessinObjet* copieProfonde(const TdessinObjet& s) {
    // The cast relies on the caller having matched the kind byte to T, as the switch of
    // copieDessinObjet does.
    auto* c = new T(static_cast<const T&>(s));
    if constexpr (std::is_same_v<T, TdessinCourbe>) {
        // The shared address is dropped, not deleted: it still belongs to the source.
        c->hachures = nullptr;
        c->hachures = dupliqueSiPresentEcran(static_cast<const T&>(s).hachures);
    } else if constexpr (std::is_same_v<T, TdessinPolyedre>) {
        dupliqueTous(c->faces, static_cast<const T&>(s).faces);
    } else if constexpr (std::is_same_v<T, TdessinCylindre>) {
        dupliqueTous(c->hachures, static_cast<const T&>(s).hachures);
    } else if constexpr (std::is_same_v<T, TdessinSphere>) {
        c->reseau = nullptr;
        c->reseau = dupliqueSiPresentEcran(static_cast<const T&>(s).reseau);
    }
    return c;
}

void libereDessinsFigure(TfigureKorimble& f) { libereBlocDessin(f.blocDessin); }

}  // namespace

// A graduated line has to be passed as categorieAxeGradue, as calculeDessinObjet does; passed as
// categorieDroite it would get the plain line record, which has no graduations.
std::uint8_t genreDessinDeCategorie(TcategorieObjet categorie) {
    switch (categorie) {
    case categoriePoint: return genreDessinPoint;
    case categorieSegment:
    case categorieDroite:
    case categorieDemiDroite: return genreDessinLigne;
    case categorieAxeGradue: return genreDessinAxe;
    case categorieCercle:
    case categorieArc:
    case categorieCourbe: return genreDessinCourbe;
    case categorieAffichage: return genreDessinAffichage;
    case categoriePolyedre:
    case categoriePolygone:
    case categoriePatron: return genreDessinPolyedre;
    case categorieSphere: return genreDessinSphere;
    case categorieCylindre:
    case categorieCone:
    case categorieTroncCone: return genreDessinCylindre;
    case categorieMaillage: return genreDessinMaillage;
    default: return 0;
    }
}

void alloueDessinObjet(TcategorieObjet categorie, TdessinObjet*& d) {
    // The kind of the record already there is not compared with the category, so a caller that
    // wants another kind must free the old one first.
    if (d) return;
    switch (genreDessinDeCategorie(categorie)) {
    case genreDessinPoint: d = new TdessinPoint; break;
    case genreDessinLigne: d = new TdessinLigne; break;
    case genreDessinAxe: d = new TdessinAxe; break;
    case genreDessinCourbe: d = new TdessinCourbe; break;
    case genreDessinAffichage: d = new TdessinAffichage; break;
    case genreDessinPolyedre: d = new TdessinPolyedre; break;
    case genreDessinSphere: d = new TdessinSphere; break;
    case genreDessinCylindre: d = new TdessinCylindre; break;
    case genreDessinMaillage: d = new TdessinMaillage; break;
    default: break;
    }
}

void libereDessinObjet(TdessinObjet*& d) {
    if (!d) return;
    // Hatchings go first, while the record that points to them still exists. The delete that
    // follows needs the concrete type, since the base destructor is protected and not virtual.
    libereExtensions(*d);
    switch (d->genre) {
    case genreDessinPoint: delete static_cast<TdessinPoint*>(d); break;
    case genreDessinLigne: delete static_cast<TdessinLigne*>(d); break;
    case genreDessinAxe: delete static_cast<TdessinAxe*>(d); break;
    case genreDessinCourbe: delete static_cast<TdessinCourbe*>(d); break;
    case genreDessinAffichage: delete static_cast<TdessinAffichage*>(d); break;
    case genreDessinPolyedre: delete static_cast<TdessinPolyedre*>(d); break;
    case genreDessinSphere: delete static_cast<TdessinSphere*>(d); break;
    case genreDessinCylindre: delete static_cast<TdessinCylindre*>(d); break;
    case genreDessinMaillage: delete static_cast<TdessinMaillage*>(d); break;
    default: break;
    }
    d = nullptr;
}

void copieDessinObjet(const TdessinObjet* source, TdessinObjet*& cible) {
    // The target is freed before the source is read, so cible must not hold the source record
    // itself.
    libereDessinObjet(cible);
    if (!source) return;
    switch (source->genre) {
    case genreDessinPoint: cible = copieProfonde<TdessinPoint>(*source); break;
    case genreDessinLigne: cible = copieProfonde<TdessinLigne>(*source); break;
    case genreDessinAxe: cible = copieProfonde<TdessinAxe>(*source); break;
    case genreDessinCourbe: cible = copieProfonde<TdessinCourbe>(*source); break;
    case genreDessinAffichage: cible = copieProfonde<TdessinAffichage>(*source); break;
    case genreDessinPolyedre: cible = copieProfonde<TdessinPolyedre>(*source); break;
    case genreDessinSphere: cible = copieProfonde<TdessinSphere>(*source); break;
    case genreDessinCylindre: cible = copieProfonde<TdessinCylindre>(*source); break;
    case genreDessinMaillage: cible = copieProfonde<TdessinMaillage>(*source); break;
    default: break;
    }
}

void creeBlocDessin(TblocDessin*& bloc) {
    libereBlocDessin(bloc);
    bloc = new TblocDessin;
}

void libereBlocDessin(TblocDessin*& bloc) {
    if (!bloc) return;
    // The block's array holds raw pointers, so its destructor would leave the records behind; the
    // caption and the back buffer do go with the block.
    for (TdessinObjet*& d : bloc->dessins) libereDessinObjet(d);
    delete std::exchange(bloc, nullptr);
}

void copieBlocDessin(const TblocDessin& source, TblocDessin& cible) {
    // Copying a block onto itself would free each record just before reading it.
    if (&source == &cible) return;
    cible.zoneAffichage = source.zoneAffichage;
    cible.zoneDessin = source.zoneDessin;
    cible.legendeEtape = source.legendeEtape;
    cible.largeurLegende = source.largeurLegende;
    cible.hautLegende = source.hautLegende;
    cible.basLegende = source.basLegende;
    cible.hauteurCadreLegende = source.hauteurCadreLegende;
    cible.ligneLegende = source.ligneLegende;
    cible.hautCadreLegende = source.hautCadreLegende;
    cible.basCadreLegende = source.basCadreLegende;
    cible.legendeAnalysable = source.legendeAnalysable;
    // An empty source slot also empties the matching target slot, so no record of the earlier
    // drawing survives.
    for (std::size_t i = 0; i < cible.dessins.size(); ++i) copieDessinObjet(source.dessins[i], cible.dessins[i]);
}

TdessinObjet* dessinObjet(const TfigureKorimble& f, int n) {
    if (!f.blocDessin || n < premierObjetDessine || n > capaciteObjets) return nullptr;
    // Object 7 is at index 0 and object 255 at index 248.
    return f.blocDessin->dessins[static_cast<std::size_t>(n - premierObjetDessine)];
}

TdessinObjet*& placeDessin(TfigureKorimble& f, int n) {
    // The range is checked before the block is made, so a wrong number creates nothing. The
    // returned reference points into the block and dies with it.
    if (n < premierObjetDessine || n > capaciteObjets) throw base::ErreurIntervalle("screen record slot");
    if (!f.blocDessin) creeBlocDessin(f.blocDessin);
    return f.blocDessin->dessins[static_cast<std::size_t>(n - premierObjetDessine)];
}

void retireDessinObjet(TfigureKorimble& f, int n) {
    // A missing block or a number out of range is ignored, and no block is created just to empty a
    // slot.
    if (!f.blocDessin || n < premierObjetDessine || n > capaciteObjets) return;
    libereDessinObjet(f.blocDessin->dessins[static_cast<std::size_t>(n - premierObjetDessine)]);
}

void enregistreBlocDessin() { crochetsFigure().libereBlocDessin = libereDessinsFigure; }

}  // namespace kr
