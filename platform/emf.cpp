// The enhanced-metafile writer. The records are those a memory metafile would hold for the
// same calls; objects and modes are written lazily, just before the drawing that needs them.
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/emfdc.h"
#include "platform/files.h"
#include "platform/gdiinternal.h"

namespace plat {

namespace {

// Type numbers set by the EMF format. A record starts with one, and a reader decides from it how
// to read the rest.
enum : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_LINETO = 54,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

// High bit that marks an object number as the index of a stock object and not a slot of the file's
// own table. libere() tests it, so no delete record is written for a stock object.
constexpr std::uint32_t stock = 0x80000000;

// One record being built: little-endian fields, padded to four bytes.
struct Enreg {
    std::vector<std::uint8_t> o;
    // The second field is the record's size, not known yet: a zero holds its place until fini().
    explicit Enreg(std::uint32_t type) {
        u32(type);
        u32(0);
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.push_back(std::uint8_t(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    void u16(std::uint16_t v) {
        o.push_back(std::uint8_t(v));
        o.push_back(std::uint8_t(v >> 8));
    }
    void u8(std::uint8_t v) { o.push_back(v); }
    void f32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void point(Point p) {
        i32(p.x);
        i32(p.y);
    }
    void rect(const Rect& r) {
        i32(r.left);
        i32(r.top);
        i32(r.right);
        i32(r.bottom);
    }
    void pad() {
        while (o.size() % 4) o.push_back(0);
    }
    // Writes the padded size over the placeholder in bytes 4 to 7, low byte first: 26 bytes of
    // fields become a record of 28 that says 28. The bytes are moved out, so this is called once,
    // as the last step.
    std::vector<std::uint8_t> fini() {
        pad();
        const std::uint32_t n = std::uint32_t(o.size());
        for (int i = 0; i < 4; ++i) o[4 + i] = std::uint8_t(n >> (8 * i));
        return std::move(o);
    }
};

// No clip equals only no clip; an empty rectangle is a different state.
bool memeDecoupe(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a || !b) return !a && !b;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// Orders the corners, whichever way the box was drawn: (9,2) and (3,7) give left 3, top 2, right
// 9, bottom 7.
Rect rectDe(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// Holds the finished records, the calls they came from, and a copy of the state the file has set
// so far. For each call output() has synchronise() write what changed, then one drawing method
// adds its own record and widens the bounds. The header and the end record are not kept here;
// bytes() makes them.
struct EmfDc::Impl {
    std::vector<std::vector<std::uint8_t>> enregistrements;
    std::vector<RecorderDc::Entry> appels;
    // Union of what was drawn, in device pixels, with right and bottom included; absent until
    // something is drawn.
    std::optional<Rect> bornes;
    // The frame given by setFrame(), in hundredths of a millimetre; when absent, bytes() derives
    // one from bornes.
    std::optional<Rect> cadre;

    // What the file has in force so far.
    bool premier = true;
    // The state last written, compared with the wanted one by synchronise(). It means nothing
    // while premier is true.
    DcState emis;
    // The objects a DC starts with. Being stock, they leave nothing to delete at the first
    // replacement.
    std::uint32_t plume = stock | BLACK_PEN, brosse = stock | WHITE_BRUSH, police = stock | SYSTEM_FONT;
    // One flag for each slot of the file's object table, true while taken. The vector never
    // shrinks, so its size is the largest table playback needs, and bytes() writes it in the
    // header.
    std::vector<bool> emplacements{true};  // slot 0 is the metafile itself
    // Where the last line ended, in logical units.
    std::optional<Point> position;

    void ajoute(Enreg&& e) { enregistrements.push_back(e.fini()); }

    void simple(std::uint32_t type, std::uint32_t v) {
        Enreg e(type);
        e.u32(v);
        ajoute(std::move(e));
    }
    void paire(std::uint32_t type, std::int32_t a, std::int32_t b) {
        Enreg e(type);
        e.i32(a);
        e.i32(b);
        ajoute(std::move(e));
    }

    // Takes the lowest free slot before growing the table, so a drawing that keeps changing pens
    // goes on using the same few numbers.
    std::uint32_t prendEmplacement() {
        for (std::size_t i = 1; i < emplacements.size(); ++i)
            if (!emplacements[i]) {
                emplacements[i] = true;
                return std::uint32_t(i);
            }
        emplacements.push_back(true);
        return std::uint32_t(emplacements.size() - 1);
    }
    void libere(std::uint32_t ancien) {
        if (ancien & stock) return;
        simple(EMR_DELETEOBJECT, ancien);
        emplacements[ancien] = false;
    }
    // Selects the new object (stock or freshly made), then deletes the one it replaces.
    template <class Creation>
    void remplace(std::uint32_t& courant, HGdiObj handle, std::int32_t indexStock, Creation creation) {
        // The new object takes its slot while the old one still holds its own, so the two never
        // share a number. With a pen in slot 1, the next goes to slot 2, is selected, and only
        // then is 1 deleted and free again. Selecting first matters: GDI does not delete an object
        // that is still selected.
        const std::uint32_t ancien = courant;
        if (indexStock >= 0) {
            courant = stock | std::uint32_t(indexStock);
        } else {
            courant = prendEmplacement();
            creation(courant);
        }
        simple(EMR_SELECTOBJECT, courant);
        libere(ancien);
        (void)handle;
    }

    // The number under which getStockObject() gives this handle, or -1, which remplace() takes as
    // the sign to write a creation record.
    static std::int32_t indexStock(HGdiObj h) {
        if (!isStockObject(h)) return -1;
        for (std::int32_t i = 0; i < 18; ++i)
            if (getStockObject(i) == h) return i;
        return -1;
    }

    // The width is written as the x of a point whose y is 0, the layout of a LOGPEN. emis takes
    // both value and handle, as synchronise() compares the two.
    void plumeVers(const LogPen& p, HGdiObj h) {
        remplace(plume, h, indexStock(h), [&](std::uint32_t slot) {
            Enreg e(EMR_CREATEPEN);
            e.u32(slot);
            e.u32(std::uint32_t(p.style));
            e.i32(p.width);
            e.i32(0);
            e.u32(p.color);
            ajoute(std::move(e));
        });
        emis.pen = p;
        emis.penHandle = h;
    }

    void brosseVers(const LogBrush& b, HGdiObj h) {
        remplace(brosse, h, indexStock(h), [&](std::uint32_t slot) {
            Enreg e(EMR_CREATEBRUSHINDIRECT);
            e.u32(slot);
            e.u32(b.style);
            e.u32(b.color);
            e.u32(std::uint32_t(b.hatch));
            ajoute(std::move(e));
        });
        emis.brush = b;
        emis.brushHandle = h;
    }

    void policeVers(const LogFont& f, HGdiObj h) {
        remplace(police, h, indexStock(h), [&](std::uint32_t slot) {
            Enreg e(EMR_EXTCREATEFONTINDIRECTW);
            e.u32(slot);
            e.i32(f.height);
            e.i32(f.width);
            e.i32(f.escapement);
            e.i32(f.orientation);
            e.i32(f.weight);
            e.u8(f.italic);
            e.u8(f.underline);
            e.u8(f.strikeOut);
            // Text of the Symbol face is written as Unicode, for a face every reader has.
            const bool symbole = isSymbolFace(f.faceName);
            e.u8(symbole ? std::uint8_t(ANSI_CHARSET) : f.charSet);
            e.u8(f.outPrecision);
            e.u8(f.clipPrecision);
            e.u8(f.quality);
            e.u8(f.pitchAndFamily);
            const std::u16string nom =
                QString::fromStdString(symbole ? std::string("Times New Roman") : cp1252ToUtf8(f.faceName))
                    .left(31)
                    .toStdU16String();
            // The name was cut to 31 units, so this field of 32 always ends with a zero; a shorter
            // name is filled up with zeros.
            for (int i = 0; i < 32; ++i) e.u16(i < int(nom.size()) ? nom[std::size_t(i)] : 0);
            ajoute(std::move(e));
        });
        emis.font = f;
        emis.fontHandle = h;
    }

    // The clip region in device units: one rectangle, or none (a region of no data).
    void decoupe(const std::optional<Rect>& r) {
        constexpr std::uint32_t rgnCopy = 5, rdhRectangles = 1, enTeteRegion = 32;
        Enreg e(EMR_EXTSELECTCLIPRGN);
        // A copy with no region data removes the clip in force.
        if (!r) {
            e.u32(0);
            e.u32(rgnCopy);
            ajoute(std::move(e));
            return;
        }
        // Size of the region data: a header of 32 bytes and one rectangle of four 32-bit fields,
        // 48 in all.
        e.u32(enTeteRegion + 16);
        e.u32(rgnCopy);
        e.u32(enTeteRegion);
        e.u32(rdhRectangles);
        e.u32(1);
        e.u32(16);
        // Written twice: the first is the region's bounding box, which ends the header, the second
        // its only rectangle.
        e.rect(*r);
        e.rect(*r);
        ajoute(std::move(e));
    }

    // Writes a record for each setting that differs from emis, so ten lines with the same pen cost
    // one pen. The first call writes the settings whatever their values, apart from an absent clip
    // and the extents in MM_TEXT. It has to run before the drawing's own record, since playback
    // applies the records in order.
    void synchronise(const DcState& s) {
        if (premier) {
            // Text then leaves the current position alone, which ligne() relies on when it skips a
            // move.
            simple(EMR_SETTEXTALIGN, 0);  // top-left, without updating the position
            simple(EMR_SETPOLYFILLMODE, 1);
        }
        if (premier || s.mapMode != emis.mapMode) simple(EMR_SETMAPMODE, std::uint32_t(s.mapMode));
        // The mode is written before the extents, as GDI ignores extents under a fixed mode such
        // as MM_TEXT. A change of mode writes both again even when they look unchanged, because
        // emis also follows the extents seen in MM_TEXT, where no record is made for them. The
        // window extent goes before the viewport's, the order MM_ISOTROPIC requires.
        if (s.mapMode != MM_TEXT) {
            if (premier || s.windowExt.cx != emis.windowExt.cx || s.windowExt.cy != emis.windowExt.cy ||
                s.mapMode != emis.mapMode)
                paire(EMR_SETWINDOWEXTEX, s.windowExt.cx, s.windowExt.cy);
            if (premier || s.viewportExt.cx != emis.viewportExt.cx || s.viewportExt.cy != emis.viewportExt.cy ||
                s.mapMode != emis.mapMode)
                paire(EMR_SETVIEWPORTEXTEX, s.viewportExt.cx, s.viewportExt.cy);
        }
        if (premier || s.windowOrg.x != emis.windowOrg.x || s.windowOrg.y != emis.windowOrg.y)
            paire(EMR_SETWINDOWORGEX, s.windowOrg.x, s.windowOrg.y);
        if (premier || s.viewportOrg.x != emis.viewportOrg.x || s.viewportOrg.y != emis.viewportOrg.y)
            paire(EMR_SETVIEWPORTORGEX, s.viewportOrg.x, s.viewportOrg.y);
        // Brought up to date only here: the tests for the extents still need the former mode.
        emis.mapMode = s.mapMode;
        emis.windowExt = s.windowExt;
        emis.viewportExt = s.viewportExt;
        emis.windowOrg = s.windowOrg;
        emis.viewportOrg = s.viewportOrg;

        if (premier || s.bkMode != emis.bkMode) simple(EMR_SETBKMODE, std::uint32_t(s.bkMode));
        if (premier || s.bkColor != emis.bkColor) simple(EMR_SETBKCOLOR, s.bkColor);
        if (premier || s.textColor != emis.textColor) simple(EMR_SETTEXTCOLOR, s.textColor);
        // The clip is in device units, so a change of mapping alone does not write it again.
        if ((premier && s.clip) || !memeDecoupe(s.clip, emis.clip)) decoupe(s.clip);
        emis.clip = s.clip;

        emis.bkMode = s.bkMode;
        emis.bkColor = s.bkColor;
        emis.textColor = s.textColor;

        // A change of either the value or the handle selects anew: two equal pens made separately
        // give two creation records.
        if (premier || !(s.pen == emis.pen) || s.penHandle != emis.penHandle) plumeVers(s.pen, s.penHandle);
        if (premier || !(s.brush == emis.brush) || s.brushHandle != emis.brushHandle)
            brosseVers(s.brush, s.brushHandle);
        if (premier || !(s.font == emis.font) || s.fontHandle != emis.fontHandle) policeVers(s.font, s.fontHandle);
        premier = false;
    }

    // All four sides are inclusive, so a single pixel is a rectangle whose left equals its right.
    // The first one is taken as it is, so the origin does not slip into the bounds.
    void etend(const Rect& r) {
        if (!bornes) {
            bornes = r;
            return;
        }
        bornes->left = std::min(bornes->left, r.left);
        bornes->top = std::min(bornes->top, r.top);
        bornes->right = std::max(bornes->right, r.right);
        bornes->bottom = std::max(bornes->bottom, r.bottom);
    }

    // The DC whose mapping places a record in device pixels, and the pen's half width.
    struct Trace {
        const Dc& dc;
        int demi;
    };
    // The margin is in pixels already, so it is added after the mapping and not before.
    void etendPoints(const Trace& t, std::initializer_list<Point> pts, int marge) {
        for (const Point& p : pts) {
            const Point d = t.dc.toDevice(p);
            etend({d.x - marge, d.y - marge, d.x + marge, d.y + marge});
        }
    }

    // A line is a move (left out when the position is already there) and a line to.
    void ligne(const DrawCall& c, const Trace& t) {
        // Lines from (0,0) to (10,0) and on to (10,5) give one move and two line records, the
        // second line starting where the first ended.
        const Point a = c.points[0], b = c.points[1];
        if (!position || position->x != a.x || position->y != a.y) paire(EMR_MOVETOEX, a.x, a.y);
        paire(EMR_LINETO, b.x, b.y);
        position = b;
        etendPoints(t, {a, b}, t.demi);
    }

    void polygone(const DrawCall& c, const Trace& t) {
        Enreg e(c.kind == DrawKind::Polyline ? EMR_POLYLINE : EMR_POLYGON);
        // Starts the box on the first point, so the call must have at least one.
        Rect r{c.points[0].x, c.points[0].y, c.points[0].x, c.points[0].y};
        for (const Point& p : c.points) r = rectDe({std::min(r.left, p.x), std::min(r.top, p.y)},
                                                   {std::max(r.right, p.x), std::max(r.bottom, p.y)});
        e.rect(r);
        e.u32(std::uint32_t(c.points.size()));
        for (const Point& p : c.points) {
            e.point(p);
            etendPoints(t, {p}, t.demi);
        }
        ajoute(std::move(e));
    }

    // Rectangles, ellipses and filled rectangles.
    void rectangle(const DrawCall& c, const Trace& t) {
        Enreg e(c.kind == DrawKind::Ellipse ? EMR_ELLIPSE : EMR_RECTANGLE);
        Rect r = rectDe(c.points[0], c.points[1]);
        if (c.kind == DrawKind::FillRect) {  // without a pen the rectangle loses a pixel
            r.right += 1;
            r.bottom += 1;
        }
        e.rect(r);
        ajoute(std::move(e));
        // Right and bottom are exclusive in the record and inclusive in the bounds, hence the 1
        // taken off. A rectangle from (0,0) to (10,10) at scale 1 with demi 1 gives -1,-1,10,10.
        // The corners are ordered again after the mapping, since an axis that points up swaps top
        // and bottom.
        const Point a = t.dc.toDevice({r.left, r.top}), b = t.dc.toDevice({r.right, r.bottom});
        const Rect d = rectDe(a, b);
        etend({d.left - t.demi, d.top - t.demi, d.right - 1 + t.demi, d.bottom - 1 + t.demi});
    }

    // Arcs, chords and pies: the box and the two radial points.
    void arc(const DrawCall& c, const Trace& t) {
        Enreg e(c.kind == DrawKind::Arc ? EMR_ARC : c.kind == DrawKind::Chord ? EMR_CHORD : EMR_PIE);
        e.rect(rectDe(c.points[0], c.points[1]));
        e.point(c.points[2]);
        e.point(c.points[3]);
        ajoute(std::move(e));
        // The whole box counts, even when the arc covers only a part of it, so the bounds may be
        // wider than the ink.
        etendPoints(t, {c.points[0], c.points[1]}, t.demi);
    }

    // Text as UTF-16 with the advance of each character, measured with the DC's font.
    void texte(const DrawCall& c, const DcState& s, const Trace& t) {
        // Qt's font metrics need a GUI application, so this comes before any measuring.
        ensureGuiApplication();
        const QString texte = detail::textFor(s.font, c.text);
        const std::u16string u = texte.toStdU16String();
        const double echelleX = std::abs(t.dc.scaleX()), echelleY = std::abs(t.dc.scaleY());
        // The font is measured at its size in device pixels and the results are divided by the
        // scale, back to logical units: at scale 2 an advance of 14 pixels is written as 7. A
        // scale of 0 divides by 1 instead.
        const QFontMetricsF fm(detail::qtFont(s.font, echelleX, echelleY));
        const double sx = echelleX > 0 ? echelleX : 1.0;
        const double sy = echelleY > 0 ? echelleY : 1.0;
        std::vector<std::int32_t> avances;
        std::int32_t largeur = 0;
        for (QChar ch : texte) {
            // Each advance is rounded by itself and the width is the sum of the rounded values, so
            // the box agrees with the advances written: three of 5.4 give 15, not 16. There is one
            // for each UTF-16 unit, as many as the character count in the record.
            const std::int32_t a = std::int32_t(std::lround(fm.horizontalAdvance(ch) / sx));
            avances.push_back(a);
            largeur += a;
        }
        const std::int32_t hauteur = std::int32_t(std::lround(fm.height() / sy));
        const Point p = c.points[0];
        const Rect boite{p.x, p.y, p.x + largeur, p.y + hauteur};
        Enreg e(EMR_EXTTEXTOUTW);
        e.rect(boite);
        e.u32(1);  // compatible graphics mode
        e.f32(0);
        e.f32(0);
        e.point(p);
        e.u32(std::uint32_t(u.size()));
        // The fixed fields before the text take 76 bytes, the type and size included. A field
        // added or removed above the text moves this offset.
        const std::uint32_t offTexte = 76;
        // The advances start at the next multiple of four after the text: 3 characters take 6
        // bytes, rounded up to 8, so they start at 84. The pad() after the text fills the same
        // gap, and the two must agree.
        const std::uint32_t offDx = offTexte + std::uint32_t((u.size() * 2 + 3) / 4 * 4);
        e.u32(offTexte);
        e.u32(0);  // no options: the background mode decides
        e.rect({0, 0, -1, -1});
        e.u32(offDx);
        for (char16_t ch : u) e.u16(ch);
        e.pad();
        for (std::int32_t a : avances) e.i32(a);
        ajoute(std::move(e));
        etendPoints(t, {p, {boite.right, boite.bottom}}, 0);
    }

    void pixel(const DrawCall& c, const Trace& t) {
        Enreg e(EMR_SETPIXELV);
        e.point(c.points[0]);
        e.u32(c.color);
        ajoute(std::move(e));
        etendPoints(t, {c.points[0]}, 0);
    }

    // Block copies: a raster operation alone without a source picture, else the source's pixels.
    void bloc(const DrawCall& c, const Trace& t) {
        // The size may be negative. At (20,0) with size (-10,5) the ordered box is 10,0,20,5,
        // while the record keeps the signed size with the original corner. The bounds leave out
        // the last column and row, as the box is exclusive there.
        const Point d = c.points[0], taille = c.points[1];
        const Rect r = rectDe(d, {d.x + taille.x, d.y + taille.y});
        if (!c.sourceImage)
            operationSansSource(c, r);
        else
            pixelsSource(c, r);
        etendPoints(t, {{r.left, r.top}, {r.right - 1, r.bottom - 1}}, 0);
    }

    void operationSansSource(const DrawCall& c, const Rect& r) {
        const Point d = c.points[0], taille = c.points[1];
        Enreg e(EMR_BITBLT);
        e.rect(r);
        e.i32(d.x);
        e.i32(d.y);
        e.i32(taille.x);
        e.i32(taille.y);
        e.u32(c.rop);
        e.i32(0);
        e.i32(0);
        // The identity transform for the source, which is not used here.
        for (float f : {1.f, 0.f, 0.f, 1.f, 0.f, 0.f}) e.f32(f);
        e.u32(0);
        e.u32(0);
        // Offsets and sizes of a bitmap header and its pixels, all zero as none follow.
        for (int i = 0; i < 4; ++i) e.u32(0);
        ajoute(std::move(e));
    }

    // The source block as a bitmap of its own, bottom-up rows of 32 bits, stretched to the
    // destination.
    void pixelsSource(const DrawCall& c, const Rect& r) {
        const Point d = c.points[0], taille = c.points[1], src = c.points[2];
        // Only a stretch has a source size of its own; a plain copy reads a block as large as its
        // destination.
        const Point tailleSource = c.kind == DrawKind::StretchBlt ? c.points[3] : taille;
        const QImage morceau = c.sourceImage->copy(QRect(src.x, src.y, std::abs(tailleSource.x), std::abs(tailleSource.y)))
                                   .convertToFormat(QImage::Format_RGB32);
        const std::int32_t w = morceau.width(), h = morceau.height();
        Enreg e(EMR_STRETCHDIBITS);
        e.rect(r);
        e.i32(d.x);
        e.i32(d.y);
        e.i32(0);
        e.i32(0);
        e.i32(w);
        e.i32(h);
        // The fixed fields take 80 bytes and the bitmap header 40, so the pixels start at 120. The
        // fields written below have to add up to these offsets.
        const std::uint32_t offBmi = 80, cbBmi = 40, offBits = offBmi + cbBmi;
        // Rows of 32-bit pixels need no padding: 2 by 3 pixels take 24 bytes.
        const std::uint32_t cbBits = std::uint32_t(w) * std::uint32_t(h) * 4;
        e.u32(offBmi);
        e.u32(cbBmi);
        e.u32(offBits);
        e.u32(cbBits);
        e.u32(0);  // colours as RGB
        e.u32(c.rop);
        e.i32(taille.x);
        e.i32(taille.y);
        e.u32(40);  // the bitmap's header, bottom-up rows of 32 bits
        e.i32(w);
        e.i32(h);
        e.u16(1);
        e.u16(32);
        e.u32(0);
        e.u32(cbBits);
        // Pixels per metre for 96 per inch: 96 / 0.0254 is 3779.5, rounded up.
        e.i32(3780);
        e.i32(3780);
        e.u32(0);
        e.u32(0);
        // The last row goes first, as the positive height in the header announces, with each pixel
        // as blue, green, red and an unused byte.
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                const QRgb px = morceau.pixel(x, y);
                e.u8(std::uint8_t(qBlue(px)));
                e.u8(std::uint8_t(qGreen(px)));
                e.u8(std::uint8_t(qRed(px)));
                e.u8(0);
            }
        ajoute(std::move(e));
    }
};

EmfDc::EmfDc() : impl_(std::make_unique<Impl>()) {}
EmfDc::~EmfDc() = default;

void EmfDc::setFrame(const Rect& r) { impl_->cadre = r; }
std::optional<Rect> EmfDc::bounds() const { return impl_->bornes; }
// The header and the end record are counted although they exist only in what bytes() returns.
std::size_t EmfDc::recordCount() const { return impl_->enregistrements.size() + 2; }
const std::vector<RecorderDc::Entry>& EmfDc::calls() const { return impl_->appels; }

// Turns one drawing call into records. The call is kept with the state the caller gave, while the
// file gets cible, which differs from it for a filled rectangle.
void EmfDc::output(const DrawCall& c, const DcState& s) {
    Impl& m = *impl_;
    m.appels.push_back({c, s});
    DcState cible = s;
    std::optional<HBrush> brossePassagere;
    if (c.kind == DrawKind::FillRect) {
        // Filled as a rectangle without outline, with a brush of its own.
        brossePassagere = createBrushIndirect(c.brush);
        cible.brush = c.brush;
        cible.brushHandle = *brossePassagere;
        cible.pen = LogPen{PS_NULL, 1, 0};
        cible.penHandle = getStockObject(NULL_PEN);
    }
    m.synchronise(cible);

    // The bounds in device pixels, the pen's half width around the outline.
    const int demi = s.pen.style == PS_NULL ? 0 : std::max(0, int(s.pen.width * std::abs(scaleX())) / 2);
    // A pen 3 units wide at scale 1 gives a half width of 3 / 2 = 1 pixel; a width of 1 gives 0.
    const Impl::Trace t{*this, demi};
    switch (c.kind) {
    case DrawKind::Line: m.ligne(c, t); break;
    case DrawKind::Polyline:
    case DrawKind::Polygon: m.polygone(c, t); break;
    case DrawKind::Rectangle:
    case DrawKind::Ellipse:
    case DrawKind::FillRect: m.rectangle(c, t); break;
    case DrawKind::Arc:
    case DrawKind::Chord:
    case DrawKind::Pie: m.arc(c, t); break;
    case DrawKind::Text: m.texte(c, s, t); break;
    case DrawKind::SetPixel: m.pixel(c, t); break;
    case DrawKind::BitBlt:
    case DrawKind::StretchBlt: m.bloc(c, t); break;
    }
    // Deleted once the records are written: they hold the brush's style and colour, not its
    // handle.
    if (brossePassagere) deleteObject(*brossePassagere);
}

// Assembles the whole file in memory: header, kept records, end record. It changes nothing, so
// drawing can go on afterwards and a later call gives the longer file.
std::vector<std::uint8_t> EmfDc::bytes() const {
    const Impl& m = *impl_;
    // With nothing drawn the bounds are 0,0,-1,-1, the inclusive form of an empty box, and the
    // frame below comes out as all zeros. Bounds from 0 to 95 give a frame side of 96 * 2540 / 96
    // = 2540, one inch.
    const Rect b = m.bornes.value_or(Rect{0, 0, -1, -1});
    // 96 pixels per inch: hundredths of a millimetre per pixel.
    const Rect cadre = m.cadre.value_or(Rect{std::int32_t(std::lround(b.left * 2540.0 / 96)),
                                             std::int32_t(std::lround(b.top * 2540.0 / 96)),
                                             std::int32_t(std::lround((b.right + 1) * 2540.0 / 96)),
                                             std::int32_t(std::lround((b.bottom + 1) * 2540.0 / 96))});
    // No palette entries. The last field repeats the record's size, 8 bytes of type and size and
    // three fields of 4, so 20.
    Enreg fin(EMR_EOF);
    fin.u32(0);
    fin.u32(16);
    fin.u32(20);
    const std::vector<std::uint8_t> finOctets = fin.fini();

    // The header carries the size of the whole file, so this is added up before it is built. 108
    // is the length of the header record itself: without drawings the file is 108 + 20 = 128
    // bytes.
    std::size_t total = 108 + finOctets.size();
    for (const auto& r : m.enregistrements) total += r.size();
    Enreg h(EMR_HEADER);
    h.rect(b);
    h.rect(cadre);
    h.u32(0x464D4520);  // " EMF"
    h.u32(0x10000);
    h.u32(std::uint32_t(total));
    h.u32(std::uint32_t(m.enregistrements.size() + 2));
    // The count includes slot 0 and is capped because the field has 16 bits.
    h.u16(std::uint16_t(std::min<std::size_t>(m.emplacements.size(), 0xFFFF)));
    h.u16(0);
    h.u32(0);  // no description
    h.u32(0);
    h.u32(0);  // no palette
    h.i32(1920);  // the reference device: 96 pixels per inch
    h.i32(1080);
    // The same device in millimetres: 1920 / 96 * 25.4 is 508, and 1080 / 96 * 25.4 is 285.75,
    // rounded to 286. The last two header fields repeat the size in micrometres, without that
    // rounding.
    h.i32(508);
    h.i32(286);
    h.u32(0);  // no pixel format
    h.u32(0);
    h.u32(0);  // no OpenGL
    h.i32(508000);
    h.i32(285750);
    std::vector<std::uint8_t> octets = h.fini();
    octets.reserve(total);
    // In the order they were recorded: a selection has to follow the creation of its object, and a
    // drawing the settings it uses.
    for (const auto& r : m.enregistrements) octets.insert(octets.end(), r.begin(), r.end());
    octets.insert(octets.end(), finOctets.begin(), finOctets.end());
    return octets;
}

// True when replaceFile() returns 0.
bool EmfDc::save(const std::string& path) const {
    const std::vector<std::uint8_t> o = bytes();
    // The old file is replaced only by a whole metafile.
    return replaceFile(path, std::string_view(reinterpret_cast<const char*>(o.data()), o.size())) == 0;
}

}  // namespace plat
