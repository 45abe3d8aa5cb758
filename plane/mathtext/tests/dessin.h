#pragma once
// Helpers of the math-text drawing tests: a fixture that starts from the library's fonts and
// cells and checks that no drawing object is left behind, and readers of the recorder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/polices.h"
#include "platform/dc.h"

namespace vrtest {

class DessinMath : public ::testing::Test {
protected:
    void SetUp() override {
        vr::initialisePolices();
        vr::initialiseDessinTexteMath();
        objets_ = plat::gdiObjectCount();
    }
    void TearDown() override {
        EXPECT_EQ(plat::gdiObjectCount(), objets_) << "fonts, pens or brushes left behind";
        vr::initialisePolices();
        vr::initialiseDessinTexteMath();
    }
    std::size_t objets_ = 0;
};

// One text drawn, where and with what.
struct TexteEcrit {
    std::string texte;
    int x, y;
    std::string face;
    std::int32_t hauteur, poids;
    plat::Colorref couleur;
};

// The texts in the order drawn; without the blanks when asked.
inline std::vector<TexteEcrit> textes(const plat::RecorderDc& dc, bool avecBlancs = true) {
    std::vector<TexteEcrit> r;
    for (const auto& e : dc.texts())
        if (avecBlancs || e.call.text != " ")
            r.push_back({e.call.text, e.call.points[0].x, e.call.points[0].y, e.state.font.faceName,
                         e.state.font.height, e.state.font.weight, e.state.textColor});
    return r;
}

// One polyline drawn, and its pen's colour.
struct Trace {
    std::vector<plat::Point> points;
    plat::Colorref couleur;
};

inline std::vector<Trace> traces(const plat::RecorderDc& dc) {
    std::vector<Trace> r;
    for (const auto& e : dc.calls())
        if (e.call.kind == plat::DrawKind::Polyline) r.push_back({e.call.points, e.state.pen.color});
    return r;
}

}  // namespace vrtest
