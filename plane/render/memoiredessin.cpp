/*
 * Keeps the pens, brushes and prepared label texts of a figure between paints, in open tables
 * probed place by place and wrapping at the end. Entries are not removed one at a time: a table
 * that reaches its bound is emptied whole, so a search may stop at the first free place. Requests
 * the inline shortcuts cannot answer come here, and what is found or made becomes the next
 * shortcut. Handles and label references handed out last only until their table starts again.
 */
#include "plane/render/memoiredessin.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace vr {

namespace {

// Keys and handles differ mostly in their low bits (a colour, a slot): the high bits of a
// product spread them over the table.
std::size_t melangeObjet(std::uint64_t v) { return std::size_t((v * 0x9e3779b97f4a7c15u) >> 40); }

}  // namespace

TmemoireDessin::~TmemoireDessin() { videObjets(); }

// The counter is shared by all memories and atomic, so two of them never draw the same number,
// even on different threads. Only uniqueness matters, hence the relaxed order.
std::uint64_t TmemoireDessin::nouvelleGeneration() {
    static std::atomic<std::uint64_t> suivante{1};
    return suivante.fetch_add(1, std::memory_order_relaxed);
}

// Both tables, the count and the two shortcuts must be reset together. A shortcut left behind
// would hand out a deleted pen, and a stale handle would make detient claim an object that is no
// longer the memory's.
void TmemoireDessin::videObjets() {
    for (PlaceObjet& p : objets_) {
        if (p.objet != 0) plat::deleteObject(p.objet);
        p = {};
    }
    std::fill(detenus_.begin(), detenus_.end(), plat::HGdiObj{0});
    nbObjets_ = 0;
    dernierePlume_ = derniereBrosse_ = {};
}

plat::HGdiObj TmemoireDessin::objet(std::uint64_t cle, std::uint32_t genre, std::int32_t motif, std::int32_t largeur,
                                    plat::Colorref couleur) {
    const bool estBrosse = (cle & bitBrosse) != 0;
    // A key already kept is returned even at the bound. With 256 objects kept, a new value reaches
    // a free place, leaves the probe, empties the tables and is made on the second pass, after
    // which the count is 1.
    for (int essai = 0;; ++essai) {
        for (std::size_t i = melangeObjet(cle) & (placesObjets - 1);; i = (i + 1) & (placesObjets - 1)) {
            PlaceObjet& p = objets_[i];
            if (p.objet != 0 && p.cle == cle) return p.objet;
            if (p.objet != 0) continue;
            // Past the bound the memory starts again; what the DC has selected stays drawable.
            if (nbObjets_ >= capaciteObjets && essai == 0) break;
            const plat::HGdiObj o = !estBrosse            ? plat::createPen(std::int32_t(genre), largeur, couleur)
                                    : genre == plat::BS_HATCHED ? plat::createHatchBrush(motif, couleur)
                                                              : plat::createSolidBrush(couleur);
            if (o == 0) return 0;  // a value no object has: nothing kept
            p = {cle, o};
            ++nbObjets_;
            // The same object is also filed by its handle, so that detient can answer without
            // knowing the key. At most 256 of the 512 places are taken, so a free one is always
            // found.
            std::size_t j = melangeObjet(o) & (placesObjets - 1);
            while (detenus_[j] != 0) j = (j + 1) & (placesObjets - 1);
            detenus_[j] = o;
            return o;
        }
        videObjets();
    }
}

// If the pen could not be made, the shortcut holds 0, which plume refuses, so the next request
// tries again.
plat::HPen TmemoireDessin::plumeLue(std::uint64_t cle, std::int32_t style, std::int32_t largeur, plat::Colorref couleur) {
    const plat::HPen p = objet(cle, std::uint32_t(style), 0, largeur, couleur);
    dernierePlume_ = {cle, p};
    return p;
}

plat::HBrush TmemoireDessin::brosseLue(std::uint64_t cle, std::uint32_t genre, std::int32_t motif, plat::Colorref couleur) {
    const plat::HBrush b = objet(cle, genre, motif, 0, couleur);
    derniereBrosse_ = {cle, b};
    return b;
}

// A handle of 0 must be excluded beforehand, as detient does, since it would match a free place.
bool TmemoireDessin::detientDansTable(plat::HGdiObj objet) const {
    for (std::size_t i = melangeObjet(objet) & (placesObjets - 1);; i = (i + 1) & (placesObjets - 1)) {
        if (detenus_[i] == objet) return true;
        if (detenus_[i] == 0) return false;
    }
}

// The size enters the start value, so keys that differ only by trailing zero bytes start apart. An
// 11-byte key takes one full step, then its last 3 bytes padded with zeros.
std::uint64_t TmemoireDessin::empreinteEtiquette(std::string_view cle) {
    // Eight bytes a step: a name's key is about that long, and is printed at every paint.
    std::uint64_t h = 0x9e3779b97f4a7c15u ^ cle.size();
    std::size_t i = 0;
    const auto melange = [&](std::uint64_t v) {
        h = (h ^ v) * 0xff51afd7ed558ccdu;
        h ^= h >> 32;
    };
    for (; i + 8 <= cle.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, cle.data() + i, 8);
        melange(v);
    }
    std::uint64_t reste = 0;
    if (i < cle.size()) std::memcpy(&reste, cle.data() + i, cle.size() - i);
    melange(reste);
    h *= 0xc4ceb9fe1a85ec53u;
    h ^= h >> 29;
    return h | 1;  // never 0, which marks a free place
}

const plat::PreparedTexts* TmemoireDessin::etiquette(std::string_view cle) const {
    if (etiquettes_.empty()) return nullptr;
    const std::uint64_t e = empreinteEtiquette(cle);
    for (std::size_t i = e & (placesEtiquettes - 1);; i = (i + 1) & (placesEtiquettes - 1)) {
        const PlaceEtiquette& p = etiquettes_[i];
        if (p.empreinte == 0) return nullptr;
        // Different keys may share a print, so the key itself decides.
        if (p.empreinte == e && p.cle == cle) return &p.textes;
    }
}

// Takes over the contents of textes, which must not be null. A key already kept has its texts
// replaced in place, without a new count or generation. The key must not be a view into this
// table, which may be cleared before it is read.
const plat::PreparedTexts& TmemoireDessin::gardeEtiquette(std::string_view cle,
                                                          std::unique_ptr<plat::PreparedTexts> textes) {
    // Past the bound the memory starts again: the table is never more than half full.
    if (etiquettes_.empty() || nbEtiquettes_ >= capaciteEtiquettes) {
        // Clearing first destroys the old entries; resizing alone would keep them, the size being
        // the same.
        etiquettes_.clear();
        etiquettes_.resize(placesEtiquettes);
        nbEtiquettes_ = 0;
        generation_ = nouvelleGeneration();
    }
    const std::uint64_t e = empreinteEtiquette(cle);
    for (std::size_t i = e & (placesEtiquettes - 1);; i = (i + 1) & (placesEtiquettes - 1)) {
        PlaceEtiquette& p = etiquettes_[i];
        if (p.empreinte == e && p.cle == cle) {
            p.textes = std::move(*textes);
            return p.textes;
        }
        if (p.empreinte == 0) {
            p.empreinte = e;
            p.cle.assign(cle);
            p.textes = std::move(*textes);
            ++nbEtiquettes_;
            return p.textes;
        }
    }
}

}  // namespace vr
