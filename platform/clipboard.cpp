// The clipboard and memory metafiles.
#include "platform/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/gdiinternal.h"
#include "platform/memory.h"
#include "platform/qtext.h"

namespace plat {

namespace {

// The metafiles and the clipboard share this one state. The map metafichiers owns each closed
// metafile, while donnees keeps one handle per format: a memory block, or for CF_BITMAP and
// CF_ENHMETAFILE the handle of the object itself. The image is a separate copy of the last picture
// placed.
struct Etat {
    std::map<HMetafile, std::unique_ptr<EmfDc>> metafichiers;
    HMetafile suivant = 0x4D00;
    Hwnd proprietaire = 0;
    bool ouvert = false;
    std::map<std::uint32_t, HGlobal> donnees;
    std::optional<ClipboardPicture> image;
    bool pngAFaire = false;  // an enhanced metafile's PNG is drawn when first asked for
};

// Never destroyed, as the rest of the layer: libraries unloading at exit may still use it.
Etat& etat() {
    static Etat* e = new Etat;
    return *e;
}

// Plays the metafile's calls with its logical window stretched over the picture.
template <class Cible>
void rejoue(const EmfDc& source, Cible& cible, std::int32_t largeur, std::int32_t hauteur) {
    for (const RecorderDc::Entry& e : source.calls()) {
        // The state is copied, so the recording can be played again at another size. With a
        // logical window 1000 wide starting at 0 and a picture 200 wide, x = 500 lands on pixel
        // 100. Calls in MM_TEXT keep their recorded extents.
        DcState s = e.state;
        s.viewportOrg = {0, 0};
        if (s.mapMode != MM_TEXT) s.viewportExt = {largeur, hauteur};
        cible.play(e.call, s);
    }
}

QImage imageDe(const std::vector<std::uint8_t>& png) {
    QImage i;
    i.loadFromData(png.data(), int(png.size()), "PNG");
    return i;
}

// The picture's size in pixels: its logical window when it sets one, else its extents at 96
// pixels per inch.
Size taillePicture(const EmfDc& m, const MetafilePict& r) {
    // The first call with a mapping mode other than MM_TEXT decides. Extents may be negative when
    // an axis is reversed, hence the absolute value; the minimum of 1 avoids an empty picture.
    for (const RecorderDc::Entry& e : m.calls())
        if (e.state.mapMode != MM_TEXT)
            return {std::max(1, std::abs(e.state.windowExt.cx)), std::max(1, std::abs(e.state.windowExt.cy))};
    // The extents are in hundredths of a millimetre, 2540 to the inch: 5080 gives 192 pixels.
    return {std::max(1, int(std::lround(double(r.xExt) * 96.0 / 2540.0))),
            std::max(1, int(std::lround(double(r.yExt) * 96.0 / 2540.0)))};
}

// An enhanced metafile's picture at 96 pixels per inch of its frame.
QImage imageMetafichier(const EmfDc& m, const MetafilePict& r) {
    ImageDc dessin(std::max(1, int(std::lround(r.xExt * 96.0 / 2540.0))),
                   std::max(1, int(std::lround(r.yExt * 96.0 / 2540.0))));
    // Unlike rejoue, this plays each call with its recorded state, without stretching it to the
    // picture.
    for (const RecorderDc::Entry& x : m.calls()) dessin.play(x.call, x.state);
    return *detail::bitmapImage(dessin.bitmap());
}

std::vector<std::uint8_t> png(const QImage& image) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return {octets.begin(), octets.end()};
}

// An enhanced metafile offered outside: its bytes, and its picture drawn only when a reader
// asks for it, while the clipboard still holds the metafile.
class OffreMetafichier : public QMimeData {
public:
    // The handle is kept rather than a pointer, since the metafile may be deleted while the system
    // still holds this offer.
    OffreMetafichier(HMetafile metafichier, QByteArray emf) : metafichier_(metafichier) {
        setData("image/x-emf", emf);
    }
    // The image type is announced although no data is stored for it; a reader asking for it
    // arrives in retrieveData.
    QStringList formats() const override { return {"image/x-emf", "application/x-qt-image"}; }

protected:
    QVariant retrieveData(const QString& type, QMetaType genre) const override {
        if (type != "application/x-qt-image") return QMimeData::retrieveData(type, genre);
        const Etat& e = etat();
        const auto it = e.metafichiers.find(metafichier_);
        // The metafile can exist and yet no longer be the picture on the clipboard, so both are
        // checked; otherwise the reader gets an invalid value.
        if (it == e.metafichiers.end() || !e.image || e.image->record.hMF != metafichier_) return {};
        return imageMetafichier(*it->second, e.image->record);
    }

private:
    HMetafile metafichier_;
};

bool blocLisible(HGlobal bloc) {
    if (!globalLock(bloc)) return false;
    globalUnlock(bloc);
    return true;
}

// A block the clipboard lets go of; a picture record takes its metafile with it.
void libereBloc(std::uint32_t format, HGlobal bloc) {
    // Bitmaps and enhanced metafiles are not memory blocks, so they have their own release and
    // must not reach globalFree.
    if (format == CF_BITMAP) {
        deleteObject(bloc);
        return;
    }
    if (format == CF_ENHMETAFILE) {
        deleteMetafile(bloc);
        return;
    }
    if (format == CF_METAFILEPICT) {
        // The record is read before its block is freed, as it holds the only link from here to the
        // metafile.
        if (const auto* r = static_cast<const MetafilePict*>(globalLock(bloc))) {
            deleteMetafile(r->hMF);
            globalUnlock(bloc);
        }
    }
    globalFree(bloc);
}

}  // namespace

std::unique_ptr<EmfDc> createMetafile() { return std::make_unique<EmfDc>(); }

// From here the table owns the recording and callers hold only a number. Numbers go up from 0x4D00
// and are not given again after a deletion; a null recording gives 0 and uses none.
HMetafile closeMetafile(std::unique_ptr<EmfDc> dc) {
    if (!dc) return 0;
    Etat& e = etat();
    const HMetafile h = e.suivant++;
    e.metafichiers[h] = std::move(dc);
    return h;
}

bool deleteMetafile(HMetafile metafile) { return etat().metafichiers.erase(metafile) > 0; }
bool isMetafile(HMetafile metafile) { return etat().metafichiers.count(metafile) > 0; }

// The pointer remains the table's and dies with deleteMetafile.
const EmfDc* metafileDc(HMetafile metafile) {
    const auto it = etat().metafichiers.find(metafile);
    return it == etat().metafichiers.end() ? nullptr : it->second.get();
}

std::vector<std::uint8_t> metafileBytes(HMetafile metafile) {
    const auto it = etat().metafichiers.find(metafile);
    return it == etat().metafichiers.end() ? std::vector<std::uint8_t>{} : it->second->bytes();
}

std::vector<std::uint8_t> metafileToPng(HMetafile metafile, std::int32_t largeur, std::int32_t hauteur) {
    const auto it = etat().metafichiers.find(metafile);
    if (it == etat().metafichiers.end() || largeur <= 0 || hauteur <= 0) return {};
    ImageDc image(largeur, hauteur);
    rejoue(*it->second, image, largeur, hauteur);
    return image.pngBytes();
}

std::vector<std::uint8_t> metafileToEmf(HMetafile metafile, std::int32_t largeur, std::int32_t hauteur,
                                        std::optional<Rect> cadre) {
    const auto it = etat().metafichiers.find(metafile);
    if (it == etat().metafichiers.end() || largeur <= 0 || hauteur <= 0) return {};
    // The calls are recorded a second time, now with the stretched states, and this new recording
    // gives the bytes.
    EmfDc emf;
    rejoue(*it->second, emf, largeur, hauteur);
    // By default the frame is the whole picture at 96 pixels per inch.
    emf.setFrame(cadre.value_or(Rect{0, 0, std::int32_t(std::lround(largeur * 2540.0 / 96)),
                                     std::int32_t(std::lround(hauteur * 2540.0 / 96))}));
    return emf.bytes();
}

bool openClipboard(Hwnd owner) {
    Etat& e = etat();
    // There is no nesting: a second opening is refused even for the same owner, until
    // closeClipboard.
    if (e.ouvert) return false;
    e.ouvert = true;
    e.proprietaire = owner;
    return true;
}

bool closeClipboard() {
    Etat& e = etat();
    if (!e.ouvert) return false;
    e.ouvert = false;
    return true;
}

bool emptyClipboard() {
    Etat& e = etat();
    if (!e.ouvert) return false;
    for (const auto& [format, bloc] : e.donnees) libereBloc(format, bloc);
    e.donnees.clear();
    e.image.reset();
    // The system clipboard is reached only through a QGuiApplication; without one, the process's
    // own copy is all there is.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::clipboard()->clear();
    return true;
}

// On true the clipboard owns the handle; on false the caller still does and has to release it.
// Each refusal comes before the stored block is replaced, so the format's former block then stays
// in place.
bool setClipboardData(std::uint32_t format, HGlobal bloc) {
    Etat& e = etat();
    if (!e.ouvert) return false;
    const bool graphique = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (format == CF_BITMAP) {
        const std::shared_ptr<QImage> pixels = detail::bitmapImage(bloc);
        if (!pixels) return false;
        if (graphique) QGuiApplication::clipboard()->setImage(*pixels);
    } else if (format == CF_ENHMETAFILE) {
        const auto it = e.metafichiers.find(bloc);
        if (it == e.metafichiers.end()) return false;
        ClipboardPicture image{{MM_ANISOTROPIC, 0, 0, std::uint32_t(bloc)}, it->second->bytes(), {}};
        // The frame, in hundredths of a millimetre, of the header.
        std::int32_t cadre[4];
        // Offset 24 skips the header's record type and size, 8 bytes, and its bounds, 16 bytes.
        // The frame follows as left, top, right, bottom, so the width is the third value less the
        // first.
        std::memcpy(cadre, image.emf.data() + 24, sizeof cadre);
        image.record.xExt = cadre[2] - cadre[0];
        image.record.yExt = cadre[3] - cadre[1];
        if (graphique)
            QGuiApplication::clipboard()->setMimeData(new OffreMetafichier(
                bloc, QByteArray(reinterpret_cast<const char*>(image.emf.data()), qsizetype(image.emf.size()))));
        e.image = std::move(image);
        e.pngAFaire = true;
    } else if (!blocLisible(bloc)) {
        return false;
    } else if (format == CF_TEXT) {
        const char* texte = static_cast<const char*>(globalLock(bloc));
        const std::size_t n = globalSize(bloc);
        // The search for the terminator stops at the block's size, so a text without one is not
        // read past its end.
        const std::string t(texte, strnlen(texte, n));
        globalUnlock(bloc);
        if (graphique) QGuiApplication::clipboard()->setText(toQString(t));
    } else if (format == CF_METAFILEPICT) {
        if (globalSize(bloc) < sizeof(MetafilePict)) return false;
        MetafilePict r;
        std::memcpy(&r, globalLock(bloc), sizeof r);
        globalUnlock(bloc);
        if (!isMetafile(r.hMF) || r.xExt <= 0 || r.yExt <= 0) return false;
        // The isMetafile test above matters here: indexing the map with an unknown handle would
        // insert a null entry.
        const Size taille = taillePicture(*e.metafichiers[r.hMF], r);
        ClipboardPicture image{r, {}, {}};
        if (graphique) {
            // The pixel size follows the logical window, while the frame keeps the extents of the
            // record, so the picture pastes at its intended physical size.
            image.emf = metafileToEmf(r.hMF, taille.cx, taille.cy, Rect{0, 0, r.xExt, r.yExt});
            image.png = metafileToPng(r.hMF, taille.cx, taille.cy);
            auto* mime = new QMimeData;
            mime->setData("image/x-emf", QByteArray(reinterpret_cast<const char*>(image.emf.data()),
                                                    qsizetype(image.emf.size())));
            mime->setImageData(imageDe(image.png));
            QGuiApplication::clipboard()->setMimeData(mime);
        }
        e.image = std::move(image);
    } else {
        return false;
    }
    // Placing the same handle again must not release it, or the entry stored next would name a
    // freed block.
    if (const auto it = e.donnees.find(format); it != e.donnees.end() && it->second != bloc)
        libereBloc(format, it->second);
    e.donnees[format] = bloc;
    return true;
}

// The handle stays the clipboard's: callers read it and do not free it. 0 means that the format is
// absent.
HGlobal getClipboardData(std::uint32_t format) {
    const Etat& e = etat();
    const auto it = e.donnees.find(format);
    return it == e.donnees.end() ? 0 : it->second;
}

bool isClipboardFormatAvailable(std::uint32_t format) { return getClipboardData(format) != 0; }

std::optional<ClipboardPicture> lastClipboardPicture() {
    Etat& e = etat();
    if (e.pngAFaire && e.image) {
        // Lowered before drawing, so later calls return the PNG already made. If the metafile has
        // been deleted since, the picture is returned without a new drawing.
        e.pngAFaire = false;
        if (const auto it = e.metafichiers.find(e.image->record.hMF); it != e.metafichiers.end())
            e.image->png = png(imageMetafichier(*it->second, e.image->record));
    }
    return e.image;
}

ClipboardContents::ClipboardContents(ClipboardContents&& other) noexcept : formats_(std::move(other.formats_)) {
    // Emptied explicitly, so that the other object's destructor cannot release blocks that now
    // belong here.
    other.formats_.clear();
}

ClipboardContents& ClipboardContents::operator=(ClipboardContents&& other) noexcept {
    if (this != &other) {
        // The blocks held so far are released before the new ones are taken; without the test
        // above, assigning an object to itself would free its own blocks.
        for (const auto& [format, bloc] : formats_) libereBloc(format, bloc);
        formats_ = std::move(other.formats_);
        other.formats_.clear();
    }
    return *this;
}

ClipboardContents::~ClipboardContents() {
    // Contents taken but not put back are released here, metafiles included.
    for (const auto& [format, bloc] : formats_) libereBloc(format, bloc);
}

std::vector<std::uint32_t> ClipboardContents::formats() const {
    std::vector<std::uint32_t> f;
    for (const auto& [format, bloc] : formats_) f.push_back(format);
    return f;
}

ClipboardContents takeClipboardContents() {
    Etat& e = etat();
    ClipboardContents c;
    if (!e.ouvert) return c;
    for (const auto& [format, bloc] : e.donnees) c.formats_.emplace_back(format, bloc);
    // The blocks now belong to the returned object, so the map is cleared without freeing them.
    // The system clipboard is left as it is, but an offered metafile no longer yields its picture
    // once the image is dropped.
    e.donnees.clear();
    e.image.reset();
    e.pngAFaire = false;
    return c;
}

bool restoreClipboardContents(ClipboardContents&& contents) {
    // Taken over at once: if the clipboard is not open, this local object's destructor releases
    // the blocks and the caller has nothing left to free.
    ClipboardContents c = std::move(contents);
    if (!emptyClipboard()) return false;
    // The blocks leave the object before the loop, so each has a single owner while it passes to
    // the clipboard.
    auto formats = std::move(c.formats_);
    c.formats_.clear();
    // In increasing format order: the text first, then the pictures.
    for (auto& [format, bloc] : formats) {
        // Each accepted format replaces the whole content of the system clipboard, so the last one
        // in this order is what other programs see. A refused block is released at once.
        if (!setClipboardData(format, bloc)) libereBloc(format, bloc);
    }
    return true;
}

bool placeTextOnClipboard(Hwnd owner, std::string_view text) {
    // The block is made before the clipboard is opened, so a failed allocation leaves the old
    // contents alone. The extra byte holds the terminator: "abc" takes four.
    const HGlobal bloc = globalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!bloc) return false;
    char* p = static_cast<char*>(globalLock(bloc));
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    globalUnlock(bloc);
    if (!openClipboard(owner)) {
        globalFree(bloc);
        return false;
    }
    emptyClipboard();
    if (!setClipboardData(CF_TEXT, bloc)) globalFree(bloc);
    closeClipboard();
    return true;
}

// The metafile is taken over in every case: it goes to the clipboard or is deleted, so the caller
// must not use the handle after a false.
bool placeMetafileOnClipboard(Hwnd owner, HMetafile metafile) {
    if (!openClipboard(owner)) {
        deleteMetafile(metafile);
        return false;
    }
    emptyClipboard();
    const bool place = setClipboardData(CF_ENHMETAFILE, metafile);
    if (!place) deleteMetafile(metafile);
    closeClipboard();
    return place;
}

}  // namespace plat
