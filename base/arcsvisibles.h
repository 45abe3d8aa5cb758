#pragma once
// Visible arcs of a circle or arc far larger than the view: what the drawing code has to draw
// (nothing, the whole figure, or a few arcs), and for a filled figure the polygon that, with the
// chords of those arcs, covers the visible part of the disc or sector.
#include <array>
#include <cstdint>

#include "platform/types.h"

namespace base {

struct TsegmentEntier {
    std::int32_t x1, y1, x2, y2;
};

// Tables are indexed from 0: arc i runs from (debutX[i], debutY[i]) to (finX[i], finY[i]),
// counter-clockwise on the screen, for i < nbArcs.
struct TdecoupageCercle {
    static constexpr int maxArcs = 8;
    static constexpr int maxSommets = 12;

    // Inputs.
    plat::Rect rectangleVue{};
    plat::Rect boite{};  // the box given to the device's ellipse and arc primitives
    bool remplir = false;
    bool estArc = false;
    plat::Point depart{};   // arc only: start point on the circle, not its centre
    plat::Point arrivee{};  // arc only: end point on the circle

    // Results.
    bool invisible = false;
    bool toutVisible = false;
    std::uint8_t nbArcs = 0;
    std::array<std::int32_t, maxArcs> debutX{};
    std::array<std::int32_t, maxArcs> finX{};
    std::array<std::int32_t, maxArcs> debutY{};
    std::array<std::int32_t, maxArcs> finY{};
    TsegmentEntier rayon1{};  // filled arc: visible piece of each radius, centre end first
    TsegmentEntier rayon2{};
    bool rayon1Visible = false;
    bool rayon2Visible = false;
    std::uint8_t nbSommets = 0;
    std::array<plat::Point, maxSommets> sommets{};
};

// Fills the results from the inputs. The tables never fill up for the boxes of circles; should
// they, ErreurDebordement is thrown rather than anything written past them.
void calculeArcsVisibles(TdecoupageCercle& d);

}  // namespace base
