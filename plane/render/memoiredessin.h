#pragma once
// What a figure's paints keep from one paint to the next, for the figure's life: the pens and
// brushes made for its styles, its point names shaped once and its background picture. Freed
// with its drawing block.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dc.h"

namespace vr {

class TmemoireDessin {
public:
    TmemoireDessin() = default;
    ~TmemoireDessin();
    TmemoireDessin(const TmemoireDessin&) = delete;
    TmemoireDessin& operator=(const TmemoireDessin&) = delete;

    // The pen or brush of that value, made the first time; the memory deletes it. Inline for
    // the one given last.
    plat::HPen plume(std::int32_t style, std::int32_t largeur, plat::Colorref couleur) {
        const std::uint64_t cle = (std::uint64_t(std::uint8_t(style)) << 56) |
                                  (std::uint64_t(std::uint32_t(largeur) & 0xFFFFFF) << 32) | couleur;
        if (dernierePlume_.objet != 0 && dernierePlume_.cle == cle) return dernierePlume_.objet;
        return plumeLue(cle, style, largeur, couleur);
    }
    plat::HBrush brosse(std::uint32_t genre, std::int32_t motif, plat::Colorref couleur) {
        const std::uint64_t cle = bitBrosse | (std::uint64_t(genre & 0xFF) << 48) |
                                  (std::uint64_t(std::uint32_t(motif) & 0xFFFF) << 32) | couleur;
        if (derniereBrosse_.objet != 0 && derniereBrosse_.cle == cle) return derniereBrosse_.objet;
        return brosseLue(cle, genre, motif, couleur);
    }
    // Whether the handle is one of the memory's, which nobody else deletes. Mostly asked of the
    // pen or brush given last, known without a look-up.
    bool detient(plat::HGdiObj objet) const {
        if (objet == 0) return false;
        if (objet == dernierePlume_.objet || objet == derniereBrosse_.objet) return true;
        return detientDansTable(objet);
    }

    // A label's texts prepared once: null when not yet kept.
    const plat::PreparedTexts* etiquette(std::string_view cle) const;
    const plat::PreparedTexts& gardeEtiquette(std::string_view cle, std::unique_ptr<plat::PreparedTexts> textes);
    // Changes whenever the labels kept may have moved (the table starts again); never the same
    // for two memories, so a label found in one is never taken for one of another.
    std::uint64_t generation() const { return generation_; }

    // The background with its picture as the last paint made it, and what it was made of.
    struct Fond {
        std::unique_ptr<plat::ImageDc> image;
        plat::Rect zone{};
        plat::Colorref couleur{};
        plat::HBitmap imageFond{};
    };
    Fond fond;

    // Bounds: a figure with more different names or styles than that starts its memory again.
    static constexpr std::size_t capaciteEtiquettes = 1024;
    static constexpr std::size_t capaciteObjets = 256;

private:
    // Pens and brushes share one table: the top bit of the key tells them apart.
    static constexpr std::uint64_t bitBrosse = std::uint64_t(1) << 63;
    void videObjets();
    plat::HPen plumeLue(std::uint64_t cle, std::int32_t style, std::int32_t largeur, plat::Colorref couleur);
    plat::HBrush brosseLue(std::uint64_t cle, std::uint32_t genre, std::int32_t motif, plat::Colorref couleur);
    plat::HGdiObj objet(std::uint64_t cle, std::uint32_t genre, std::int32_t motif, std::int32_t largeur,
                        plat::Colorref couleur);

    // Pens and brushes by their value's key in one open table, and their handles in another:
    // a paint looks up one pen or brush for each object, and nothing there is a node to follow.
    // Neither is ever more than half full.
    struct PlaceObjet {
        std::uint64_t cle = 0;
        plat::HGdiObj objet = 0;  // 0: free
    };
    static constexpr std::size_t placesObjets = 2 * capaciteObjets;  // a power of two
    std::vector<PlaceObjet> objets_ = std::vector<PlaceObjet>(placesObjets);
    std::vector<plat::HGdiObj> detenus_ = std::vector<plat::HGdiObj>(placesObjets);
    std::size_t nbObjets_ = 0;
    // The pen and the brush given last: points in a row take the same brush, lines the same pen.
    struct Dernier {
        std::uint64_t cle = 0;
        plat::HGdiObj objet = 0;  // 0: none
    };
    Dernier dernierePlume_, derniereBrosse_;
    // The labels in one open table looked up by a view: a paint looks up every name, and finds
    // it in the place its print leads to, its key and its texts beside it, without making a
    // string for it. By then the table is rarely in the cache: a place is two lines fetched
    // together, and holds the texts themselves rather than a pointer to follow.
    struct alignas(64) PlaceEtiquette {
        std::uint64_t empreinte = 0;  // 0: free
        plat::PreparedTexts textes;
        std::string cle;
    };
    static constexpr std::size_t placesEtiquettes = 2 * capaciteEtiquettes;  // a power of two
    bool detientDansTable(plat::HGdiObj objet) const;
    static std::uint64_t empreinteEtiquette(std::string_view cle);
    std::vector<PlaceEtiquette> etiquettes_;
    std::size_t nbEtiquettes_ = 0;
    std::uint64_t generation_ = nouvelleGeneration();
    static std::uint64_t nouvelleGeneration();
};

}  // namespace vr
