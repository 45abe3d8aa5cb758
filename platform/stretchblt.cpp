// Block transfers that stretch: every backend draws them as it draws plain transfers.
#include "platform/dc.h"

namespace plat {

bool Dc::stretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const Dc& source,
                    std::int32_t xSource, std::int32_t ySource, std::int32_t widthSource, std::int32_t heightSource,
                    std::uint32_t rop) {
    if (widthSource == 0 || heightSource == 0) return false;
    auto image = source.surface();
    if (!image) return false;
    DrawCall c;
    c.kind = DrawKind::StretchBlt;
    c.points = {{x, y}, {width, height}, source.toDevice({xSource, ySource}), {widthSource, heightSource}};
    c.rop = rop;
    c.source = source.selectedBitmap();
    c.sourceImage = std::move(image);
    return dispatch(std::move(c));
}

}  // namespace plat
