#pragma once
// The shared math-row list, with the plane's mathematical text measuring and drawing its rows.
#include <cstdint>

#include "fenetres/listemath.h"
#include "plane/mathtext/dessinlignes.h"

namespace vr {

// The plane's math text: rows measured by the current math font and drawn by it.
const fen::CrochetsListeMath& crochetsListeMath();

class ListeMath final : public fen::ListeMath {
public:
    explicit ListeMath(QWidget* parent = nullptr);
    ~ListeMath() override;

    using fen::ListeMath::ajoute;
    // A row measured already; its index.
    int ajoute(const TItemChaineMath& ligne, std::int32_t donnee = 0);
};

}  // namespace vr
