#pragma once
// The trace modes: the chosen objects leave the shapes they pass through, painted into a trace
// bitmap copied under the figure at every paint, and kept in ring buffers per object from which
// the bitmap is made again when the window changes size.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "plane/model/figure.h"
#include "plane/render/blocdessin.h"
#include "platform/dc.h"

namespace vr {

constexpr std::int32_t capaciteTracePoint = 5000;
constexpr std::int32_t capaciteTraceDeuxPoints = 200;  // segments, lines, circles, rectangles
constexpr std::int32_t capaciteTraceArc = 100;
constexpr std::int32_t capaciteTracePolygone = 400;
constexpr std::int32_t capaciteTraceCourbe = 100;
constexpr std::uint16_t nombreTracesMax = 60000;
// Replays of more stored shapes than this give way to waiting keys and timers.
constexpr std::uint16_t seuilRejeuInterruptible = 499;
constexpr std::uint16_t plafondRejeu = 600;
constexpr std::uint16_t reprisRejeu = 501;

struct TtraceArc {
    plat::Rect boite{};
    plat::Point debut{};
    plat::Point fin{};
};
struct TtracePolygone {
    std::uint8_t nbSommets{};
    std::array<plat::Point, capaciteSommetsPolygone> sommets{};
};
struct TcopieCourbe {
    std::int16_t nbSommets{};
    std::vector<TsommetEcran> sommets;
};

// The shapes one object left, in a ring: the newest overwrite the oldest.
struct Ttrace {
    std::int32_t nombre{};      // shapes stored, at most the capacity
    std::int32_t position = 1;  // ring index (1..capacity) of the next shape
    std::uint8_t typeDessin{};
    std::vector<plat::Point> points;
    std::vector<std::array<plat::Point, 2>> deuxPoints;  // ends, corners or the circle's box
    std::vector<TtraceArc> arcs;
    std::vector<TtracePolygone> polygones;
    std::vector<std::unique_ptr<TcopieCourbe>> courbes;

    std::int32_t capacite() const;
};

struct TtracesFigure {
    std::unique_ptr<plat::ImageDc> bitmap;  // the trace bitmap and the DC that holds it
    std::int32_t largeur{};
    std::int32_t hauteur{};
    std::uint8_t rejeu{};  // on while the traces are painted again from the buffers
    std::array<std::unique_ptr<Ttrace>, capaciteObjets + 1 - premierObjetCadre> tampons{};
    std::uint16_t nombre{};  // shapes recorded, counting stops at nombreTracesMax

    Ttrace* tampon(int objet) const;
};

// The figure's traces, null outside the trace modes.
TtracesFigure* tracesFigure(const TfigureVarenda& figure);

// The modes (modestrace.cpp, above the pipeline: they recompute and repaint the figure).
void demarreModeTrace(TfigureVarenda& figure);
void demarreTraceALaDemande(TfigureVarenda& figure);
void arreteModesTrace(TfigureVarenda& figure);
// The figure's records computed again, then new traces attached.
void creeTraces(TfigureVarenda& figure);

// Gives style bit 12 to every object of the trace selection.
void marqueObjetsTraces(TfigureVarenda& figure);
void ensembleDesAntecedents(TfigureVarenda& figure, int objet);
// An empty trace bitmap with the figure's background and no stored shapes; the figure has its
// drawing block.
void attacheTraces(TfigureVarenda& figure);
void libereTraces(TfigureVarenda& figure);

// Paints the object's current record into the trace bitmap and stores its shape; the caller
// checks that it is traced.
void enregistreTrace(TfigureVarenda& figure, int objet);
// Copies the trace bitmap under the figure, or paints every buffer while replaying.
void dessineTraces(TfigureVarenda& figure);
// After a resize: every stored pixel follows the view from the previous size to the current.
void recaleTraces(TfigureVarenda& figure);
void refaitBitmapTraces(TfigureVarenda& figure);

}  // namespace vr
