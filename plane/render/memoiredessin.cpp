#include "plane/render/memoiredessin.h"

namespace vr {

namespace {

// Pens and brushes share one table: the top bit tells them apart.
constexpr std::uint64_t bitBrosse = std::uint64_t(1) << 63;

}  // namespace

TmemoireDessin::~TmemoireDessin() { videObjets(); }

void TmemoireDessin::videObjets() {
    for (const auto& [cle, objet] : objets_) plat::deleteObject(objet);
    objets_.clear();
    detenus_.clear();
}

plat::HPen TmemoireDessin::plume(std::int32_t style, std::int32_t largeur, plat::Colorref couleur) {
    const std::uint64_t cle = (std::uint64_t(std::uint8_t(style)) << 56) |
                              (std::uint64_t(std::uint32_t(largeur) & 0xFFFFFF) << 32) | couleur;
    if (const auto it = objets_.find(cle); it != objets_.end()) return it->second;
    // Past the bound the memory starts again; what the DC has selected stays drawable.
    if (objets_.size() >= capaciteObjets) videObjets();
    const plat::HPen p = plat::createPen(style, largeur, couleur);
    objets_.emplace(cle, p);
    detenus_.emplace(p, true);
    return p;
}

plat::HBrush TmemoireDessin::brosse(std::uint32_t genre, std::int32_t motif, plat::Colorref couleur) {
    const std::uint64_t cle = bitBrosse | (std::uint64_t(genre & 0xFF) << 48) |
                              (std::uint64_t(std::uint32_t(motif) & 0xFFFF) << 32) | couleur;
    if (const auto it = objets_.find(cle); it != objets_.end()) return it->second;
    if (objets_.size() >= capaciteObjets) videObjets();
    const plat::HBrush b =
        genre == plat::BS_HATCHED ? plat::createHatchBrush(motif, couleur) : plat::createSolidBrush(couleur);
    objets_.emplace(cle, b);
    detenus_.emplace(b, true);
    return b;
}

bool TmemoireDessin::detient(plat::HGdiObj objet) const { return detenus_.contains(objet); }

const plat::PreparedTexts* TmemoireDessin::etiquette(std::string_view cle) const {
    const auto it = etiquettes_.find(cle);
    return it == etiquettes_.end() ? nullptr : it->second.get();
}

const plat::PreparedTexts& TmemoireDessin::gardeEtiquette(std::string_view cle,
                                                          std::unique_ptr<plat::PreparedTexts> textes) {
    if (etiquettes_.size() >= capaciteEtiquettes) etiquettes_.clear();
    auto& place = etiquettes_[std::string(cle)];
    place = std::move(textes);
    return *place;
}

}  // namespace vr
