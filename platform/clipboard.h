#pragma once
// The clipboard by formats and global blocks, and memory metafiles for the picture format.
// A metafile picture goes out as an enhanced metafile (image/x-emf) with a PNG beside it; the
// block, its size record and what was offered stay readable here for tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/emfdc.h"
#include "platform/types.h"

namespace plat {

enum : std::uint32_t {
    CF_TEXT = 1,
    CF_BITMAP = 2,
    CF_METAFILEPICT = 3,
    CF_ENHMETAFILE = 14,
};

using HMetafile = std::uintptr_t;

// The picture record of the metafile-picture format: extents in hundredths of a millimetre in
// the anisotropic mode (8).
struct MetafilePict {
    std::int32_t mm;
    std::int32_t xExt;
    std::int32_t yExt;
    std::uint32_t hMF;
};
static_assert(sizeof(MetafilePict) == 16);

// A memory metafile: draw on the DC, then close it into a handle.
std::unique_ptr<EmfDc> createMetafile();
// 0 for a null DC.
HMetafile closeMetafile(std::unique_ptr<EmfDc> dc);
bool deleteMetafile(HMetafile metafile);
bool isMetafile(HMetafile metafile);
// The metafile's file bytes (header, records, end), empty for a handle that is not one.
std::vector<std::uint8_t> metafileBytes(HMetafile metafile);
// What the metafile holds, null for a handle that is not one.
const EmfDc* metafileDc(HMetafile metafile);

// The clipboard is opened by one window at a time; data are set only while it is open.
bool openClipboard(Hwnd owner);
bool closeClipboard();
// Frees what the clipboard held (blocks, and the metafiles of picture records).
bool emptyClipboard();
// The clipboard owns the block from then on. CF_TEXT: a zero-terminated Windows-1252 text;
// CF_METAFILEPICT: a MetafilePict record whose metafile the clipboard owns too. CF_BITMAP and
// CF_ENHMETAFILE take a bitmap or a metafile handle in place of a block: offered outside as an
// image, the metafile as a picture record is (its frame giving the record's extents).
bool setClipboardData(std::uint32_t format, HGlobal block);
// Opens the clipboard for the owner, empties it and hands it the metafile, which is deleted
// when the clipboard cannot be opened or refuses it.
bool placeMetafileOnClipboard(Hwnd owner, HMetafile metafile);
// Opens the clipboard for the owner, empties it and hands it the text as CF_TEXT; false when
// the block cannot be made or the clipboard cannot be opened.
bool placeTextOnClipboard(Hwnd owner, std::string_view text);
// The block the clipboard holds (still its own), 0 when it holds none of that format.
HGlobal getClipboardData(std::uint32_t format);
bool isClipboardFormatAvailable(std::uint32_t format);

// Everything the clipboard held, in every format, taken out of it: what a caller that borrows
// the clipboard keeps to put back. Blocks not put back are freed with it.
class ClipboardContents {
public:
    ClipboardContents() = default;
    ClipboardContents(ClipboardContents&& other) noexcept;
    ClipboardContents& operator=(ClipboardContents&& other) noexcept;
    ~ClipboardContents();
    bool empty() const { return formats_.empty(); }
    // The formats held, in increasing order.
    std::vector<std::uint32_t> formats() const;

private:
    std::vector<std::pair<std::uint32_t, HGlobal>> formats_;
    friend ClipboardContents takeClipboardContents();
    friend bool restoreClipboardContents(ClipboardContents&& contents);
};
// While the clipboard is open: takes what it holds, leaving it empty (nothing freed). Closed,
// it gives nothing and leaves the clipboard alone.
ClipboardContents takeClipboardContents();
// While the clipboard is open: empties it and puts back every format taken; false (the contents
// freed) when it is not open.
bool restoreClipboardContents(ClipboardContents&& contents);

// What the last picture offered looked like: its record, the metafile and the PNG.
struct ClipboardPicture {
    MetafilePict record;
    std::vector<std::uint8_t> emf;
    std::vector<std::uint8_t> png;
};
std::optional<ClipboardPicture> lastClipboardPicture();

// The picture of a metafile at a size in pixels: its logical window stretched over it, as a
// player of the metafile-picture format shows it.
std::vector<std::uint8_t> metafileToPng(HMetafile metafile, std::int32_t width, std::int32_t height);
// The frame defaults to the picture at 96 pixels per inch.
std::vector<std::uint8_t> metafileToEmf(HMetafile metafile, std::int32_t width, std::int32_t height,
                                        std::optional<Rect> frameHundredthsOfMm = std::nullopt);

}  // namespace plat
