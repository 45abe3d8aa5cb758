/*
 * Manages two stores of a figure, extensions and maillages, on the same plan: fixed arrays of
 * owned pointers, where null marks a free slot. The ajoute functions find the lowest free slot,
 * fill it with an empty record of the type and return its number, which later serves to free it.
 * Slot numbers start at 1 and 0 means that nothing was added. Records are freed before their slot
 * is refilled and before their store is deleted.
 */
#include "space/model/stockage.h"

#include <memory>

namespace kr {

namespace {

template <class T, std::size_t N>
std::uint8_t premiereLibre(const std::array<T*, N>& places) {
    // The index is shifted by one to leave 0 for a full array: if only entry 0 is taken, the
    // result is 2. The number must fit in eight bits, which limits N to 255.
    for (std::size_t k = 0; k < N; ++k)
        if (!places[k]) return static_cast<std::uint8_t>(k + 1);
    return 0;
}

template <class T, std::size_t N>
int nombreLibres(const std::array<T*, N>& places) {
    int n = 0;
    for (const T* p : places)
        if (!p) ++n;
    return n;
}

}  // namespace

void nouvellesExtensions(TstockExtensions*& stock) {
    libereExtensions(stock);
    stock = new TstockExtensions{};
}

void libereExtensions(TstockExtensions*& stock) {
    if (!stock) return;
    for (Textension*& e : stock->extensions) libereEnregistrementExtension(e);
    delete stock;
    stock = nullptr;
}

void copieExtensions(const TstockExtensions* source, TstockExtensions* cible) {
    if (!source || !cible) return;
    for (std::size_t k = 0; k < source->extensions.size(); ++k) {
        Textension*& e = cible->extensions[k];
        // The target slot is freed even when the source slot is empty, so the target ends with the
        // same slots filled. Source and target must be different stores, because the record is
        // freed before the source is read.
        libereEnregistrementExtension(e);
        const Textension* s = source->extensions[k];
        if (!s) continue;
        creeExtension(s->type, e);
        if (e) *e = *s;
    }
}

std::uint8_t premiereExtensionLibre(const TstockExtensions& stock) { return premiereLibre(stock.extensions); }
int nombreExtensionsLibres(const TstockExtensions& stock) { return nombreLibres(stock.extensions); }

std::uint8_t ajouteExtension(TfigureKorimble& f, std::uint8_t type) {
    // The type is checked before a slot is chosen: creeExtension leaves the slot empty for another
    // type, and the number returned would then stand for no record.
    if (!f.extensions || type != typePointDansPolygone) return 0;
    const std::uint8_t place = premiereExtensionLibre(*f.extensions);
    if (place != 0) creeExtension(type, f.extensions->extensions[place - 1u]);
    return place;
}

void libereExtension(TfigureKorimble& f, std::uint8_t place) {
    // A 0 returned by ajouteExtension can be passed here without effect, and the upper bound keeps
    // the index inside the array.
    if (place == 0 || place > capaciteExtensions || !f.extensions) return;
    libereEnregistrementExtension(f.extensions->extensions[place - 1u]);
}

void creeExtension(std::uint8_t type, Textension*& place) {
    // The old record goes even when the type is then refused, so the slot is left null and the
    // caller has to test it, as copieExtensions does.
    libereEnregistrementExtension(place);
    if (type != typePointDansPolygone) return;
    place = new Textension{};
    place->type = type;
}

void libereEnregistrementExtension(Textension*& place) {
    delete place;
    place = nullptr;
}

void nouveauxMaillages(TstockMaillages*& stock) {
    libereMaillages(stock);
    stock = new TstockMaillages{};
}

void libereMaillages(TstockMaillages*& stock) {
    if (!stock) return;
    for (Tmaillage*& m : stock->maillages) libereEnregistrementMaillage(m);
    delete stock;
    stock = nullptr;
}

void copieMaillages(const TstockMaillages* source, TstockMaillages* cible) {
    if (!source || !cible) return;
    for (std::size_t k = 0; k < source->maillages.size(); ++k) {
        Tmaillage*& m = cible->maillages[k];
        libereEnregistrementMaillage(m);
        // An empty target slot needs no record, so the copy, which allocates one itself, is called
        // only for a filled source slot.
        if (source->maillages[k]) copieEnregistrementMaillage(*source->maillages[k], m);
    }
}

std::uint8_t premierMaillageLibre(const TstockMaillages& stock) { return premiereLibre(stock.maillages); }
int nombreMaillagesLibres(const TstockMaillages& stock) { return nombreLibres(stock.maillages); }

std::uint8_t ajouteMaillage(TfigureKorimble& f, std::uint8_t type) {
    if (!f.maillages || (type != typeMaillageGraphe && type != typeMaillageLieu)) return 0;
    const std::uint8_t place = premierMaillageLibre(*f.maillages);
    if (place != 0) alloueMaillage(type, f.maillages->maillages[place - 1u]);
    return place;
}

void libereMaillage(TfigureKorimble& f, std::uint8_t place) {
    if (place == 0 || place > capaciteMaillages || !f.maillages) return;
    libereEnregistrementMaillage(f.maillages->maillages[place - 1u]);
}

void alloueMaillage(std::uint8_t type, Tmaillage*& place) {
    libereEnregistrementMaillage(place);
    if (type != typeMaillageGraphe && type != typeMaillageLieu) return;
    place = new Tmaillage{};
    place->type = type;
}

void libereEnregistrementMaillage(Tmaillage*& place) {
    delete place;
    place = nullptr;
}

void copieEnregistrementMaillage(const Tmaillage& source, Tmaillage*& cible) {
    // The record held by cible is deleted before source is read, so source must be another record.
    // A type that alloueMaillage refuses leaves cible null.
    alloueMaillage(source.type, cible);
    if (cible) *cible = source;
}

}  // namespace kr
