// Filled polygons written straight into an RGB32 picture, pixel for pixel as the raster engine's
// aliased scan converter fills them with the odd-even rule. A figure's filled areas (half-planes,
// hatched polygons) can cover the window several times over: Qt blends every pixel of a hatch
// through its texture, where only one pixel in eight takes ink.
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdiinternal.h"

namespace plat::detail {
namespace {

using Fixe = std::int64_t;  // 16.16
constexpr Fixe unFixe = 65536;

// An edge as the scan converter walks it: its crossing with each row's centre line, from `haut`
// to `bas` inclusive, moving by `pas` per row.
struct Bord {
    Fixe x, pas;
    int haut, bas;
};

// The 26.6 fixed-point coordinate Qt's outline gives a point; none of ours is finer than 1/64.
std::int64_t vers26_6(double v) { return std::llround(v * 64); }

// Qt's clip of a slanted edge against one side of the picture: where the edge lies outside,
// an upright edge on the side stands for it. True when nothing of the slanted edge is left.
bool coupeAuBord(std::vector<Bord>& bords, Bord& b, Fixe cote, bool droit) {
    const auto dehors = [&](Fixe x) { return droit ? x > cote : x < cote; };
    const auto debout = [&](int haut, int bas) { bords.push_back({cote, 0, haut, bas}); };
    if (b.x == cote) {
        // Starting on the side: kept when it heads inside.
        if ((b.pas > 0) != droit) return false;
        debout(b.haut, b.bas);
        return true;
    }
    const Fixe dernier = b.x + b.pas * (b.bas - b.haut);
    if (dernier == cote) {
        if ((b.pas < 0) != droit) return false;
        debout(b.haut, b.bas);
        return true;
    }
    if (dehors(b.x) == dehors(dernier)) {
        if (!dehors(b.x)) return false;
        debout(b.haut, b.bas);
        return true;
    }
    // It crosses the side: rows are cut where the crossing falls.
    const Fixe dy = Fixe(double(cote - b.x) / (double(b.pas) / double(unFixe)));
    if (dehors(b.x)) {
        const int hauteur = int((dy + 1) >> 16);
        const int milieu = b.haut + hauteur;
        debout(b.haut, milieu);
        if (milieu == b.bas) return true;
        b.x += b.pas * (hauteur + 1);
        b.haut = milieu + 1;
    } else {
        const int milieu = b.haut + int(dy >> 16);
        if (milieu != b.bas) {
            debout(milieu + 1, b.bas);
            b.bas = milieu;
        }
    }
    return false;
}

// The hatch pattern of a Qt brush style, one byte per row (bit x), as Qt tiles it from the
// picture's origin: read once from Qt's own fill.
const std::array<std::uint8_t, 8>& motif(int hachure) {
    static std::array<std::array<std::uint8_t, 8>, 6> motifs;
    static std::array<bool, 6> faits{};
    const int h = std::clamp(hachure, 0, 5);
    if (!faits[h]) {
        QImage essai(8, 8, QImage::Format_ARGB32);
        essai.fill(Qt::transparent);
        {
            QPainter p(&essai);
            p.fillRect(QRect(0, 0, 8, 8), QBrush(Qt::black, qtHatchStyle(h)));
        }
        for (int y = 0; y < 8; ++y) {
            std::uint8_t rangee = 0;
            for (int x = 0; x < 8; ++x)
                if (qAlpha(essai.pixel(x, y)) != 0) rangee |= std::uint8_t(1u << x);
            motifs[h][y] = rangee;
        }
        faits[h] = true;
    }
    return motifs[h];
}

}  // namespace

bool remplitPolygone(QImage& image, std::span<const QPointF> points, const LogBrush& brosse) {
    if (points.size() < 3 || image.format() != QImage::Format_RGB32 || !image.isDetached()) return false;
    if (brosse.style != BS_SOLID && brosse.style != BS_HATCHED) return false;
    const int w = image.width(), h = image.height();
    // Far coordinates are Qt's to clip before it scans.
    constexpr double loin = 1 << 20;
    std::int64_t minY = INT64_MAX, maxY = INT64_MIN;
    for (const QPointF& q : points) {
        if (!(std::abs(q.x()) < loin && std::abs(q.y()) < loin)) return false;
        minY = std::min(minY, vers26_6(q.y()));
        maxY = std::max(maxY, vers26_6(q.y()));
    }
    const int haut = std::max<int>(0, int((minY + 32) >> 6));
    const int bas = std::min<int>(h - 1, int((maxY - 32) >> 6));
    if (haut > bas) return true;

    // The edges, each walked from its upper end; the picture's sides clip them as Qt does. The
    // layer draws on the GUI thread only: its buffers are kept from call to call.
    static std::vector<Bord> bords;
    bords.clear();
    const Fixe gauche = 0, droite = Fixe(w) << 16;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF& p = points[i];
        const QPointF& q = points[(i + 1) % points.size()];
        std::int64_t ax = vers26_6(p.x()), ay = vers26_6(p.y()), bx = vers26_6(q.x()), by = vers26_6(q.y());
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        Bord b{0, 0, std::max(haut, int((ay + 32) >> 6)), std::min(bas, int((by - 32) >> 6))};
        if (b.haut > b.bas) continue;
        const Fixe ax16 = unFixe / 2 + ax * 1024;
        if (ax == bx) {
            b.x = std::clamp(ax16, gauche, droite);
            bords.push_back(b);
            continue;
        }
        b.pas = Fixe(double(bx - ax) / double(by - ay) * double(unFixe));
        b.x = ax16 + ((b.pas * ((Fixe(b.haut) << 16) + unFixe / 2 - ay * 1024)) >> 16);
        if (coupeAuBord(bords, b, gauche, false) || coupeAuBord(bords, b, droite, true)) continue;
        bords.push_back(b);
    }
    if (bords.empty()) return true;
    std::sort(bords.begin(), bords.end(), [](const Bord& a, const Bord& b) { return a.haut < b.haut; });

    const QRgb couleur = toQColor(brosse.color).rgb() | 0xFF000000u;
    const std::array<std::uint8_t, 8>* hachure = brosse.style == BS_HATCHED ? &motif(brosse.hatch) : nullptr;
    uchar* const bits = image.bits();
    const qsizetype ligne = image.bytesPerLine();
    const auto remplis = [&](int y, int x0, int x1) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, w);
        if (x0 >= x1) return;
        QRgb* const rangee = reinterpret_cast<QRgb*>(bits + y * ligne);
        if (!hachure) {
            std::fill(rangee + x0, rangee + x1, couleur);
            return;
        }
        const std::uint8_t m = (*hachure)[y & 7];
        for (int bit = 0; bit < 8; ++bit) {
            if (!(m & (1u << bit))) continue;
            for (int x = x0 + ((bit - x0) & 7); x < x1; x += 8) rangee[x] = couleur;
        }
    };

    // Each row's crossings; the odd-even rule fills between the first and second, third and
    // fourth, whatever the edges' directions.
    static std::vector<Bord*> actifs;
    static std::vector<int> xs;
    actifs.clear();
    std::size_t suivant = 0;
    for (int y = bords.front().haut; y <= bas; ++y) {
        while (suivant < bords.size() && bords[suivant].haut == y) actifs.push_back(&bords[suivant++]);
        if (actifs.empty()) {
            if (suivant == bords.size()) break;
            continue;
        }
        xs.clear();
        for (Bord* b : actifs) {
            xs.push_back(int(b->x >> 16));
            b->x += b->pas;
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            if (xs[k + 1] > xs[k]) remplis(y, xs[k], xs[k + 1]);
        std::erase_if(actifs, [y](const Bord* b) { return b->bas == y; });
    }
    return true;
}

}  // namespace plat::detail
