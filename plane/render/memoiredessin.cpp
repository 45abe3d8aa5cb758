#include "plane/render/memoiredessin.h"

#include <atomic>
#include <cstring>

namespace vr {

namespace {

// Pens and brushes share one table: the top bit tells them apart.
constexpr std::uint64_t bitBrosse = std::uint64_t(1) << 63;

}  // namespace

TmemoireDessin::~TmemoireDessin() { videObjets(); }

std::uint64_t TmemoireDessin::nouvelleGeneration() {
    static std::atomic<std::uint64_t> suivante{1};
    return suivante.fetch_add(1, std::memory_order_relaxed);
}

void TmemoireDessin::videObjets() {
    for (const auto& [cle, objet] : objets_) plat::deleteObject(objet);
    objets_.clear();
    detenus_.clear();
    dernierePlume_ = derniereBrosse_ = {};
}

plat::HPen TmemoireDessin::plume(std::int32_t style, std::int32_t largeur, plat::Colorref couleur) {
    const std::uint64_t cle = (std::uint64_t(std::uint8_t(style)) << 56) |
                              (std::uint64_t(std::uint32_t(largeur) & 0xFFFFFF) << 32) | couleur;
    if (dernierePlume_.objet != 0 && dernierePlume_.cle == cle) return dernierePlume_.objet;
    if (const auto it = objets_.find(cle); it != objets_.end()) {
        dernierePlume_ = {cle, it->second};
        return it->second;
    }
    // Past the bound the memory starts again; what the DC has selected stays drawable.
    if (objets_.size() >= capaciteObjets) videObjets();
    const plat::HPen p = plat::createPen(style, largeur, couleur);
    objets_.emplace(cle, p);
    detenus_.emplace(p, true);
    dernierePlume_ = {cle, p};
    return p;
}

plat::HBrush TmemoireDessin::brosse(std::uint32_t genre, std::int32_t motif, plat::Colorref couleur) {
    const std::uint64_t cle = bitBrosse | (std::uint64_t(genre & 0xFF) << 48) |
                              (std::uint64_t(std::uint32_t(motif) & 0xFFFF) << 32) | couleur;
    if (derniereBrosse_.objet != 0 && derniereBrosse_.cle == cle) return derniereBrosse_.objet;
    if (const auto it = objets_.find(cle); it != objets_.end()) {
        derniereBrosse_ = {cle, it->second};
        return it->second;
    }
    if (objets_.size() >= capaciteObjets) videObjets();
    const plat::HBrush b =
        genre == plat::BS_HATCHED ? plat::createHatchBrush(motif, couleur) : plat::createSolidBrush(couleur);
    objets_.emplace(cle, b);
    detenus_.emplace(b, true);
    derniereBrosse_ = {cle, b};
    return b;
}

bool TmemoireDessin::detient(plat::HGdiObj objet) const { return detenus_.contains(objet); }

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
        if (p.empreinte == e && p.cle == cle) return &p.textes;
    }
}

const plat::PreparedTexts& TmemoireDessin::gardeEtiquette(std::string_view cle,
                                                          std::unique_ptr<plat::PreparedTexts> textes) {
    // Past the bound the memory starts again: the table is never more than half full.
    if (etiquettes_.empty() || nbEtiquettes_ >= capaciteEtiquettes) {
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
