// JPEG files through libjpeg, with an error manager that gives failure back instead of ending
// the process.
#include "platform/jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>

#include "platform/files.h"
#include "platform/gdiinternal.h"

namespace plat {

namespace {

struct Erreur {
    jpeg_error_mgr mgr;
    std::jmp_buf retour;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void sortEnErreur(j_common_ptr info) {
    auto* e = reinterpret_cast<Erreur*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->retour, 1);
}

// Warnings are not fatal and go nowhere.
void taisMessage(j_common_ptr) {}

bool echecJpeg(std::string* error, const std::string& raison) {
    if (error) *error = raison;
    return false;
}

// Only plain data lives in this frame across the jump.
// Rows of 32-bit pixels as the bitmaps hold them (0xffRRGGBB words).
bool compresse(std::FILE* fichier, const std::uint8_t* pixels, std::size_t pas, int largeur, int hauteur, int qualite,
               char* message) {
    jpeg_compress_struct info{};
    Erreur e{};
    info.err = jpeg_std_error(&e.mgr);
    e.mgr.error_exit = sortEnErreur;
    e.mgr.output_message = taisMessage;
    if (setjmp(e.retour)) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", e.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, fichier);
    info.image_width = JDIMENSION(largeur);
    info.image_height = JDIMENSION(hauteur);
    info.input_components = 4;
    info.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, qualite, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW ligne = const_cast<JSAMPROW>(pixels + pas * info.next_scanline);
        jpeg_write_scanlines(&info, &ligne, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool saveBitmapJpeg(HBitmap bitmap, std::string_view path, int quality, std::string* error) {
    const std::shared_ptr<QImage> image = detail::bitmapImage(bitmap);
    if (!image || image->isNull()) return echecJpeg(error, "not a bitmap");
    if (path.empty()) return echecJpeg(error, "no file name");
    // The bitmap's own rows when they are 32-bit and opaque, a converted copy otherwise.
    const bool direct = image->format() == QImage::Format_RGB32;
    const QImage copie = direct ? QImage() : image->convertToFormat(QImage::Format_RGB32);
    const QImage& pixels = direct ? *image : copie;
    const std::string nom(path);
    // Compressed in memory first: the file is replaced only by a whole picture.
    char* octets = nullptr;
    std::size_t taille = 0;
    std::FILE* tampon = ::open_memstream(&octets, &taille);
    if (!tampon) return echecJpeg(error, "no memory for " + nom);
    char message[JMSG_LENGTH_MAX] = {};
    const bool fait = compresse(tampon, pixels.constBits(), std::size_t(pixels.bytesPerLine()), pixels.width(),
                                pixels.height(), std::clamp(quality, 1, 100), message);
    const bool ferme = std::fclose(tampon) == 0;
    const std::unique_ptr<char, decltype(&std::free)> libere(octets, &std::free);
    if (!fait || !ferme) return echecJpeg(error, fait ? "no memory for " + nom : std::string(message));
    if (const int e = replaceFile(nom, std::string_view(octets, taille)); e != 0)
        return echecJpeg(error, "cannot write " + nom + ": " + std::strerror(e));
    return true;
}

}  // namespace plat
