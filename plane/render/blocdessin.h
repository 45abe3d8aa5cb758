#pragma once
// The drawing block of a figure: the screen records of its objects, the zones of its window and
// its back buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/chainefixe.h"
#include "plane/model/figure.h"
#include "plane/render/memoiredessin.h"
#include "platform/dc.h"

namespace vr {

// Drawing types of the screen records.
enum : std::uint8_t {
    dessinPoint = 1,
    dessinSegment = 2,  // segments, lines and half-lines
    dessinCercle = 3,
    dessinCourbe = 4,
    dessinRectangle = 5,  // rectangles and box frames
    dessinRepere = 6,
    dessinPolygone = 7,  // polygons and half-planes
    dessinArc = 8,
    dessinAffichage = 9,
    dessinDroiteGraduee = 10,
};

constexpr int capaciteSommetsPolygone = 40;
constexpr int capaciteSommetsCourbe = 1500;
constexpr std::size_t longueurMaxEtiquette = 255;

// Where the block's memory keeps a label's shapes, one for each parity of its pixel (a moving
// point's name takes them in turn), with what they were found for: the size and colour it was
// written in, and the memory's generation.
struct TetiquetteRetenue {
    std::array<const plat::PreparedTexts*, 4> textes{};
    std::uint64_t generation = 0;
    std::int32_t taille = 0;
    plat::Colorref couleur = 0;
};

struct TdessinPointEcran {
    plat::Point point{};
    plat::Point etiquette{};  // top-left of the label
    // The label's extent (top, bottom, width) as measured for this text in the label size
    // `tailleMesuree`; -1 none. Whoever changes the text sets it to -1.
    std::int32_t mesureDessus{};
    std::int32_t mesureDessous{};
    std::int32_t mesureLargeur{};
    std::int8_t tailleMesuree = -1;
    std::uint8_t texteMath{};  // the label is math text, not a plain name
    // The object's names entry and code the label was read from, when it was read from them
    // alone (no values written in, no name made of other objects' names): while they stay the
    // same, so does the label, and a rebuild does not read it again.
    std::uint8_t texteDeLEntree{};
    std::uint16_t codeEntree{};
    // Its name's shapes as last found: a paint need not look them up while the text stays.
    TetiquetteRetenue retenue{};
    // The texts last: what a drag's rebuild and paint read of a record lies in its first lines.
    base::ChaineCourte texte{};
    base::ChaineCourte entree{};
};
// Two ends (segment), two opposite corners (rectangle).
struct TdessinDeuxPoints {
    plat::Point p1{};
    plat::Point p2{};
};
struct TdessinCercleEcran {
    plat::Rect boite{};
};
struct TdessinArcEcran {
    plat::Rect boite{};
    plat::Point debut{};
    plat::Point fin{};
};
struct TdessinPolygoneEcran {
    std::vector<plat::Point> sommets;  // at most capaciteSommetsPolygone
};
struct TdessinCourbeEcran {
    std::vector<TsommetEcran> sommets;  // at most capaciteSommetsCourbe
};

// Frames and lines with a frame.
constexpr int capaciteGraduations = 50;
constexpr int capaciteMarquesRepere = 20;
constexpr int capaciteMarquesDroite = 10;
struct TmarqueNumerique {
    base::Chaine10 texte{};
    std::int32_t x{};
    std::int32_t y{};
    std::uint8_t orientation{};
};
struct TdessinRepereEcran {
    plat::Point axe1Debut{}, axe1Fin{};  // O + (x min) i, O + (x max) i
    plat::Point axe2Debut{}, axe2Fin{};  // O + (y min) j, O + (y max) j
    std::int16_t nbFamille1{};           // points on the second axis, one per step along j
    std::int16_t nbFamille2{};           // points on the first axis, one per step along i
    // The pixel vectors joined to each point of families 1 and 2: a 4-pixel tick or a grid line.
    std::int32_t dxAxe1{}, dxAxe2{}, dyAxe1{}, dyAxe2{};
    std::array<plat::Point, capaciteGraduations> famille1{};
    std::array<plat::Point, capaciteGraduations> famille2{};
    std::uint8_t nbMarques{};
    std::array<TmarqueNumerique, capaciteMarquesRepere> marques{};
    std::uint8_t modeBord{};  // marks kept at the window's edges
    std::uint8_t marquesAxe1EnBas{};
    std::uint8_t marquesAxe2AGauche{};
};
struct TdessinDroiteGradueeEcran {
    plat::Point p1{}, p2{};
    std::uint8_t orientation{};
    std::array<plat::Point, capaciteGraduations> graduations{};
    std::uint8_t nbGraduations{};
    std::uint8_t nbMarques{};
    std::array<plat::Point, capaciteMarquesDroite> pointsMarques{};
    std::array<base::Chaine10, capaciteMarquesDroite> textesMarques{};
};

// A display above the separation line: its position, its measured text and the text.
struct TdessinAffichageEcran {
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t largeur{};
    std::int32_t hauteur{};
    std::int32_t dessus{};  // top extent, negative above the drawing position
    base::ChaineCourte texte{};
};

// The screen record of one drawn object: pixels, clipped, with a copy of its style.
struct TdessinObjet {
    TstyleObjet style{};
    std::uint8_t cadre{};  // the box frame it is drawn in, 0 none
    std::uint8_t typeDessin{};
    std::variant<std::monostate, TdessinPointEcran, TdessinDeuxPoints, TdessinCercleEcran, TdessinArcEcran,
                 TdessinPolygoneEcran, TdessinCourbeEcran, TdessinRepereEcran, TdessinDroiteGradueeEcran,
                 TdessinAffichageEcran>
        donnees;
};

// The clipping rectangle of a box frame; empty hides what is drawn in it.
struct TdecoupeCadre {
    plat::Rect rectangle{};
    std::uint8_t vide = 1;
};

constexpr int premierObjetCadre = 9;

struct TtracesFigure;
// The traces are the trace unit's; it frees them.
struct LibereTracesFigure {
    void operator()(TtracesFigure* traces) const noexcept;
};

// What a record's rebuild reads of its object's code, category and style, with the three it
// was read from: it is read again whenever one of them differs. A drag rebuilds the same
// objects at every step without changing any of them.
using ConstructeurDessin = bool (*)(TfigureVarenda&, int, TdessinObjet&);
struct TficheDessin {
    TstyleObjet style{};
    std::uint16_t code{};
    TcategorieObjet categorie{};
    bool lue = false;
    bool dessinable = false;  // of a code that is drawn
    bool montre = false;      // not hidden
    bool marque = false;      // a point's mark drawn
    bool couleurIndefinie = false;
    bool traceGardee = false;
    std::uint8_t type = 0;
    ConstructeurDessin constructeur = nullptr;  // for that type, none when it has no record
};

struct TblocDessin {
    plat::Rect zoneAffichages{};
    plat::Rect zoneGeometrie{};
    plat::Rect zoneDessin{};
    plat::Rect fenetreEntiere{};
    // The step-review caption band.
    std::string legendeEtape;
    std::int32_t largeurLegende{};
    std::int32_t hautLegende{};
    std::int32_t basLegende{};
    std::int32_t hauteurBandeau{};
    std::int32_t hautBandeau{};
    std::int32_t basBandeau{};
    // Slot n: the record of object n (4..255), or none.
    std::array<std::unique_ptr<TdessinObjet>, capaciteObjets + 1> dessins{};
    // A record the last rebuild of an object let go, made into the next one: records are large,
    // and a drag remakes most of them at every step.
    std::unique_ptr<TdessinObjet> dessinDeReserve;
    // Slot n: what the last rebuild of object n read of its code, category and style.
    std::array<TficheDessin, capaciteObjets + 1> fichesDessin{};
    std::array<TdecoupeCadre, capaciteObjets + 1 - premierObjetCadre> decoupesCadres{};
    // One past the last box frame whose clip is set: the slots from there on are empty.
    int finDecoupesCadres = capaciteObjets + 1;
    std::unique_ptr<plat::ImageDc> tampon;  // the back buffer
    // What the window's size was before the last reading of it.
    plat::Rect rectangleClient{};
    std::int32_t largeurPrecedente{};
    std::int32_t hauteurPrecedente{};
    double echelleBasePrecedente{};
    // The picture rectangle: left, top, width, height.
    plat::Rect rectangleImage{};
    // A box frame the next picture is limited to, once; 0 none.
    std::uint8_t demandeCadreImage{};
    // The traces, while a trace mode is on; freed with the block.
    std::unique_ptr<TtracesFigure, LibereTracesFigure> traces;
    // Pens, brushes and shaped names kept from one paint to the next; made by the first paint.
    std::unique_ptr<TmemoireDessin> memoire;

    TblocDessin();
    ~TblocDessin();
    TblocDessin(const TblocDessin&) = delete;
    TblocDessin& operator=(const TblocDessin&) = delete;
};

// The record of object n, null when it has none (or the figure no block).
TdessinObjet* dessinObjet(const TfigureVarenda& figure, int objet);

// Asks for the memory lines of object n's record that its rebuild or its paint reads first: its
// head (style, place, a point's label state), then for a rebuild a point's names entry, for a
// paint the rest of its label state and the start of its text, and the kind of its data, which
// the variant keeps after them. The picture's fill between two paints pushes the records out of
// the caches; a hint only, nothing is read. Always inlined: called, it would be found to do
// nothing and be dropped.
enum class LectureDessin { reconstruction, peinture };
[[gnu::always_inline]] inline void prechargeDessin(const TblocDessin& bloc, int objet, LectureDessin lecture) {
    if (objet < 0 || objet > capaciteObjets) return;
    const TdessinObjet* r = bloc.dessins[static_cast<std::size_t>(objet)].get();
    if (!r) return;
    const char* debut = reinterpret_cast<const char*>(r);
    const char* donnees = reinterpret_cast<const char*>(&r->donnees);
    __builtin_prefetch(debut);
    if (lecture == LectureDessin::reconstruction)
        __builtin_prefetch(donnees + offsetof(TdessinPointEcran, entree));
    else
        __builtin_prefetch(debut + 64);
    __builtin_prefetch(donnees + sizeof r->donnees - 1);
}

TdecoupeCadre& decoupeCadre(TblocDessin& bloc, int cadre);
TmemoireDessin& memoireDessin(TblocDessin& bloc);

void creeBlocDessin(TblocDessinDetenu& bloc);
void libereBlocDessin(TblocDessin*& bloc);
void libereDessinObjet(TblocDessin& bloc, int objet);

// The window's size read again; true when it changed. The view's changes that rebuild the
// figure are in cadrage.h.
bool ajusteTailleFenetre(TfigureVarenda& figure);
void calculeZonesDeDessin(TfigureVarenda& figure);

}  // namespace vr
