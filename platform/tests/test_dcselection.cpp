// A DC's selection of drawing objects and the record it reuses for its drawing calls: the stock
// objects taken from values read once behave as any handle looked up, and a call never carries
// what an earlier call set.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/dc.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

class SelectionDc : public ::testing::Test {
protected:
    vktest::ApplicationQt<QGuiApplication> application_;
};

// What a DC draws with, compared field by field.
void selectionAttendue(const DcState& s, HGdiObj objet) {
    switch (objectType(objet)) {
    case ObjectType::Pen:
        EXPECT_EQ(s.penHandle, objet);
        EXPECT_EQ(s.pen, *penOf(objet));
        break;
    case ObjectType::Brush:
        EXPECT_EQ(s.brushHandle, objet);
        EXPECT_EQ(s.brush, *brushOf(objet));
        break;
    case ObjectType::Font:
        EXPECT_EQ(s.fontHandle, objet);
        EXPECT_EQ(s.font, *fontOf(objet));
        break;
    default: ADD_FAILURE() << objet;
    }
}

// Every stock index, known or not, and the handles around them: each selection gives the same
// former handle and the same state as the object's own values say, in any order.
TEST_F(SelectionDc, StockObjectsSelectAsTheirValuesSay) {
    std::vector<HGdiObj> objets;
    for (std::int32_t i = -1; i <= DEFAULT_GUI_FONT + 2; ++i) objets.push_back(getStockObject(i));
    const HGdiObj premier = getStockObject(WHITE_BRUSH);
    objets.push_back(premier - 1);
    objets.push_back(premier + DEFAULT_GUI_FONT + 1);
    const HPen plume = createPen(PS_DASH, 3, rgb(1, 2, 3));
    const HBrush brosse = createHatchBrush(HS_CROSS, rgb(4, 5, 6));
    LogFont lf;
    lf.height = -17;
    lf.faceName = "Arial";
    const HFont police = createFontIndirect(lf);
    objets.insert(objets.end(), {plume, brosse, police});

    RecorderDc dc;
    for (int tour = 0; tour < 3; ++tour)
        for (std::size_t k = 0; k < objets.size(); ++k) {
            const HGdiObj o = objets[tour == 1 ? objets.size() - 1 - k : (k * 7) % objets.size()];
            const DcState avant = dc.state();
            const ObjectType type = objectType(o);
            const HGdiObj ancien = dc.selectObject(o);
            SCOPED_TRACE(o);
            if (type == ObjectType::None || type == ObjectType::Bitmap) {
                EXPECT_EQ(ancien, 0u);
                EXPECT_EQ(dc.state().penHandle, avant.penHandle);
                EXPECT_EQ(dc.state().brushHandle, avant.brushHandle);
                EXPECT_EQ(dc.state().fontHandle, avant.fontHandle);
                continue;
            }
            EXPECT_EQ(ancien, type == ObjectType::Pen     ? avant.penHandle
                              : type == ObjectType::Brush ? avant.brushHandle
                                                          : avant.fontHandle);
            selectionAttendue(dc.state(), o);
            EXPECT_EQ(dc.currentObject(type), o);
        }
    // A deleted handle is refused and leaves the selection alone, stock ones stay.
    dc.selectObject(getStockObject(NULL_PEN));
    ASSERT_TRUE(deleteObject(plume));
    EXPECT_EQ(dc.selectObject(plume), 0u);
    EXPECT_EQ(dc.currentObject(ObjectType::Pen), getStockObject(NULL_PEN));
    EXPECT_TRUE(deleteObject(getStockObject(BLACK_PEN)));
    EXPECT_EQ(dc.selectObject(getStockObject(BLACK_PEN)), getStockObject(NULL_PEN));
    selectionAttendue(dc.state(), getStockObject(BLACK_PEN));
    dc.selectObject(getStockObject(WHITE_BRUSH));
    dc.selectObject(getStockObject(SYSTEM_FONT));
    deleteObject(brosse);
    deleteObject(police);
}

// A DC keeps the value of the pen and the brush it looked up last: selecting them again gives
// the values the handles have, and a handle deleted since, even one kept so, is refused. Pens and
// brushes made, selected, deleted and selected again in a seeded order, against what the objects'
// own values say.
TEST_F(SelectionDc, PensAndBrushesKeptFromTheLastLookUpFollowDeletions) {
    std::mt19937 aleas(54);
    std::vector<HGdiObj> vivants, morts;
    const auto cree = [&] {
        const auto c = Colorref(aleas() & 0xFFFFFF);
        const HGdiObj o = aleas() % 2 ? createPen(std::int32_t(aleas() % 3), std::int32_t(aleas() % 4), c)
                                      : createHatchBrush(std::int32_t(aleas() % 6), c);
        vivants.push_back(o);
    };
    for (int k = 0; k < 4; ++k) cree();
    RecorderDc dc;
    for (int pas = 0; pas < 4000; ++pas) {
        const unsigned choix = aleas() % 10;
        if (choix == 0) {
            cree();
        } else if (choix == 1 && vivants.size() > 1) {
            // Deleted, often the pen or brush selected last, which the DC keeps.
            std::size_t k = aleas() % vivants.size();
            const HGdiObj selectionne = aleas() % 2 ? dc.state().penHandle : dc.state().brushHandle;
            if (const auto i = std::find(vivants.begin(), vivants.end(), selectionne); aleas() % 2 && i != vivants.end())
                k = std::size_t(i - vivants.begin());
            ASSERT_TRUE(deleteObject(vivants[k]));
            morts.push_back(vivants[k]);
            vivants.erase(vivants.begin() + std::ptrdiff_t(k));
        } else {
            const bool mort = choix == 2 && !morts.empty();
            const bool stock = choix == 3;
            const HGdiObj o = mort    ? morts[aleas() % 2 ? morts.size() - 1 : aleas() % morts.size()]
                              : stock ? getStockObject(aleas() % 2 ? NULL_PEN : NULL_BRUSH)
                                      : vivants[aleas() % vivants.size()];
            const DcState avant = dc.state();
            const HGdiObj ancien = dc.selectObject(o);
            SCOPED_TRACE(testing::Message() << pas << " " << o);
            if (mort) {
                EXPECT_EQ(ancien, 0u);
                EXPECT_EQ(dc.state().penHandle, avant.penHandle);
                EXPECT_EQ(dc.state().pen, avant.pen);
                EXPECT_EQ(dc.state().brushHandle, avant.brushHandle);
                EXPECT_EQ(dc.state().brush, avant.brush);
                continue;
            }
            EXPECT_EQ(ancien, objectType(o) == ObjectType::Pen ? avant.penHandle : avant.brushHandle);
            selectionAttendue(dc.state(), o);
        }
        if (HasFailure()) break;
    }
    for (const HGdiObj o : vivants) deleteObject(o);
}

// The calls that share one record carry only their own: a fill's brush, a pixel's colour, a
// text or a block transfer before do not reach the shapes and lines after.
TEST_F(SelectionDc, CallsSharingOneRecordCarryOnlyTheirOwn) {
    RecorderDc dc;
    ImageDc source(4, 4);
    const HBrush brosse = createSolidBrush(rgb(10, 20, 30));
    auto suite = [&] {
        dc.fillRect({1, 2, 3, 4}, brosse);
        dc.setPixel(5, 6, rgb(40, 50, 60));
        dc.textOut(7, 8, "ab");
        dc.bitBlt(0, 0, 4, 4, source, 0, 0, SRCCOPY);
        dc.moveToEx(1, 1);
        dc.lineTo(9, 9);
        dc.rectangle(1, 2, 3, 4);
        dc.ellipse(5, 6, 7, 8);
        dc.arc(0, 0, 10, 10, 10, 5, 0, 5);
        dc.chord(0, 0, 10, 10, 10, 5, 0, 5);
        dc.pie(0, 0, 10, 10, 10, 5, 0, 5);
        dc.setPixel(2, 3, rgb(1, 1, 1));
        dc.fillRect({0, 0, 2, 2}, getStockObject(BLACK_BRUSH));
        const std::vector<Point> ligne = {{1, 1}, {2, 5}, {3, 1}}, forme = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}};
        dc.polyline(ligne);
        dc.textOut(9, 9, "un texte plus long que quinze");
        dc.polygon(forme);
        dc.setPixel(0, 0, rgb(2, 2, 2));
    };
    suite();
    suite();
    const auto& appels = dc.calls();
    ASSERT_EQ(appels.size(), 32u);
    const std::vector<std::vector<Point>> points = {
        {{1, 2}, {3, 4}}, {{5, 6}}, {{7, 8}}, {{0, 0}, {4, 4}, {0, 0}}, {{1, 1}, {9, 9}}, {{1, 2}, {3, 4}},
        {{5, 6}, {7, 8}}, {{0, 0}, {10, 10}, {10, 5}, {0, 5}}, {{0, 0}, {10, 10}, {10, 5}, {0, 5}},
        {{0, 0}, {10, 10}, {10, 5}, {0, 5}}, {{2, 3}}, {{0, 0}, {2, 2}}, {{1, 1}, {2, 5}, {3, 1}}, {{9, 9}},
        {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}}, {{0, 0}}};
    const std::vector<DrawKind> genres = {DrawKind::FillRect, DrawKind::SetPixel, DrawKind::Text, DrawKind::BitBlt,
                                          DrawKind::Line,     DrawKind::Rectangle, DrawKind::Ellipse, DrawKind::Arc,
                                          DrawKind::Chord,    DrawKind::Pie,       DrawKind::SetPixel, DrawKind::FillRect,
                                          DrawKind::Polyline, DrawKind::Text,      DrawKind::Polygon,  DrawKind::SetPixel};
    // Each turn: fill, pixel, text, transfer, line, rectangle, ellipse, arc, chord, pie, pixel, fill,
    // polyline, text, polygon, pixel.
    for (int tour = 0; tour < 2; ++tour)
        for (std::size_t j = 0; j < genres.size(); ++j) {
            const DrawCall& c = appels[std::size_t(tour) * genres.size() + j].call;
            SCOPED_TRACE(std::to_string(tour) + "/" + std::to_string(j));
            ASSERT_EQ(c.kind, genres[j]);
            if (c.kind == DrawKind::Line)
                EXPECT_EQ(c.points, (std::vector<Point>{{1, 1}, {9, 9}}));
            else
                EXPECT_EQ(c.points, points[j]);
            EXPECT_EQ(c.text, j == 2 ? "ab" : j == 13 ? "un texte plus long que quinze" : "");
            EXPECT_EQ(c.color, j == 1 ? rgb(40, 50, 60) : j == 10 ? rgb(1, 1, 1) : j == 15 ? rgb(2, 2, 2) : 0u);
            const LogBrush attendue = j == 0 ? *brushOf(brosse) : j == 11 ? *brushOf(getStockObject(BLACK_BRUSH)) : LogBrush{};
            EXPECT_EQ(c.brush, attendue);
            EXPECT_EQ(c.rop, c.kind == DrawKind::BitBlt ? SRCCOPY : 0u);
            EXPECT_EQ(c.sourceImage != nullptr, c.kind == DrawKind::BitBlt);
        }
    deleteObject(brosse);
}

// The plain mapping's device point, as its integer sums bound to 32 bits give it, against what
// the DC answers on many points and origins: at the origins 0 and elsewhere, near the limits too.
TEST_F(SelectionDc, DevicePointsOfThePlainMappingAreTheBoundedSums) {
    constexpr std::int32_t bas = std::numeric_limits<std::int32_t>::min(), haut = std::numeric_limits<std::int32_t>::max();
    auto borne = [&](std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, bas, haut)); };
    std::mt19937 alea(54);
    const std::vector<std::int32_t> valeurs = {0, 1, -1, 7, -300, 1000, bas, haut, bas + 1, haut - 1};
    auto tire = [&] {
        return alea() % 3 == 0 ? valeurs[alea() % valeurs.size()] : std::int32_t(alea() % 4001) - 2000;
    };
    RecorderDc dc;
    for (int tour = 0; tour < 4000; ++tour) {
        const Point fenetre = tour % 2 ? Point{0, 0} : Point{tire(), tire()};
        const Point vue = tour % 4 < 2 ? Point{0, 0} : Point{tire(), tire()};
        dc.setWindowOrgEx(fenetre.x, fenetre.y);
        dc.setViewportOrgEx(vue.x, vue.y);
        const Point p{tire(), tire()};
        const Point attendu{borne(std::int64_t(p.x) - fenetre.x + vue.x), borne(std::int64_t(p.y) - fenetre.y + vue.y)};
        ASSERT_EQ(dc.toDevice(p), attendu) << tour;
        ASSERT_EQ(dc.scaleX(), 1.0);
        ASSERT_EQ(dc.scaleY(), 1.0);
    }
    // Another mapping still scales, and the plain one back gives the plain sums again.
    dc.setWindowOrgEx(0, 0);
    dc.setViewportOrgEx(0, 0);
    dc.setMapMode(MM_ANISOTROPIC);
    dc.setWindowExtEx(10, 20);
    dc.setViewportExtEx(30, -20);
    EXPECT_EQ(dc.scaleX(), 3.0);
    EXPECT_EQ(dc.scaleY(), -1.0);
    EXPECT_EQ(dc.toDevice({5, 7}), (Point{15, -7}));
    dc.setMapMode(MM_TEXT);
    EXPECT_EQ(dc.toDevice({5, 7}), (Point{5, 7}));
    EXPECT_EQ(dc.scaleX(), 1.0);
}

}  // namespace
