/*
 * Decodes a picture file with Qt and repaints it into one of the layer's own bitmaps, so callers
 * get a handle and no Qt image. Failures go through one helper, which fills the optional reason
 * and gives 0. The bitmap is created after decoding has succeeded, so a damaged file leaves none
 * behind.
 */
#include "platform/pictures.h"

#include <QImageReader>
#include <QPainter>

#include "platform/filenames.h"
#include "platform/gdiinternal.h"

namespace plat {

namespace {

bool formatAccepte(const QByteArray& format) {
    return format == "jpeg" || format == "jpg" || format == "png" || format == "bmp" || format == "ico";
}

HBitmap echec(std::string* error, const std::string& raison) {
    if (error) *error = raison;
    return 0;
}

}  // namespace

HBitmap loadPictureFile(std::string_view path, std::string* error) {
    if (path.empty()) return echec(error, "no file name");
    QImageReader reader(qtName(path));
    // Must come before format() is asked: a PNG named .bmp is then still read as a PNG.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty()) return echec(error, reader.errorString().toStdString());
    if (!formatAccepte(format)) return echec(error, "not a JPEG, PNG, BMP or ICO picture");
    QImage image;
    if (!reader.read(&image) || image.isNull()) return echec(error, reader.errorString().toStdString());
    const HBitmap bitmap = createBitmap(image.width(), image.height());
    if (bitmap == 0) return echec(error, "picture too large");
    const std::shared_ptr<QImage> pixels = detail::bitmapImage(bitmap);
    {
        // The block ends the painter before the handle is returned.
        QPainter painter(pixels.get());
        painter.drawImage(0, 0, image);
    }
    return bitmap;
}

}  // namespace plat
