// Block transfers that stretch, which every backend draws as it draws plain transfers, and
// copies of a block of a bitmap into a new one.
#include <algorithm>
#include <cstring>

#include "platform/dc.h"
#include "platform/gdiinternal.h"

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

HBitmap copyBitmapPart(HBitmap source, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    const std::shared_ptr<QImage> depuis = detail::bitmapImage(source);
    if (!depuis) return 0;
    const HBitmap copie = createBitmap(width, height);
    if (copie == 0) return 0;
    // Row by row where the block and the source overlap; no painter, no intermediate picture.
    QImage& vers = *detail::bitmapImage(copie);
    const QImage& de = depuis->format() == QImage::Format_RGB32 ? *depuis : depuis->convertToFormat(QImage::Format_RGB32);
    const std::int64_t gauche = std::max<std::int64_t>(0, x), droite = std::min<std::int64_t>(de.width(), std::int64_t(x) + width);
    const std::int64_t haut = std::max<std::int64_t>(0, y), bas = std::min<std::int64_t>(de.height(), std::int64_t(y) + height);
    if (gauche >= droite || haut >= bas) return copie;
    const std::size_t octets = std::size_t(droite - gauche) * 4;
    for (std::int64_t ligne = haut; ligne < bas; ++ligne)
        std::memcpy(vers.scanLine(int(ligne - y)) + (gauche - x) * 4, de.constScanLine(int(ligne)) + gauche * 4, octets);
    return copie;
}

}  // namespace plat
