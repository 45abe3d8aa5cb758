#pragma once
// Building the screen records: each drawn object's pre-drawing projected to the window, its
// hidden pieces split off by the hiding solids and its label placed, so that painting only reads
// the records. Also the picture rectangle and the two zones of the window (displays at the top,
// everything else below).
#include <cstdint>
#include <string>
#include <string_view>

#include "base/etiquettes.h"
#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"

namespace kr {

// Math-text size codes labels and displays are painted in: the normal one, and with thick
// lines the bigger one, or the large one for a display or a math label with style bit 13.
constexpr std::int32_t taillePoliceNormale = base::tailleEtiquetteNormale;
constexpr std::int32_t taillePoliceEpaisse = base::tailleEtiquetteEpaisse;
constexpr std::int32_t taillePoliceGrande = base::tailleEtiquetteGrande;
// The font style of the thick-line sizes (bold).
constexpr std::int32_t stylePoliceEpaisse = 2;

// The size a point's label is painted in (math: its name is a display text).
std::int32_t taillePoliceNom(const TfigureKorimble& figure, const TstyleObjet& style, bool math);
// The size displays and the axes' letters are painted in.
std::int32_t taillePoliceAffichage(const TfigureKorimble& figure);
std::int32_t taillePoliceLettreAxe(const TfigureKorimble& figure);

// A text's extent in pixels around its drawing position: top (0 or negative), bottom, width.
struct TencombrementTexte {
    std::int32_t haut{};
    std::int32_t bas{};
    std::int32_t largeur{};
    bool analysable{true};  // every expression part parses
};
// Measured in the cells of the size it is painted in, whatever size was set last.
TencombrementTexte mesureTexteMath(std::string_view texte, std::int32_t taille);
// A plain name (at most 10 characters counted): a prime shares its letter's cell, an index hangs
// half a line lower.
TencombrementTexte tailleTexteSimple(std::string_view nom, std::int32_t taille);

// The picture the figure is painted into, from calculeRectangleDessin: left, top, width, height
// in window pixels. Painting reads it; a metafile's painting sets dessinMetafichier for its time.
struct TimageDessin {
    std::int32_t gauche{};
    std::int32_t haut{};
    std::int32_t largeur{};
    std::int32_t hauteur{};
    std::uint8_t dessinMetafichier{};
    // Drawing to scale (a print or a metafile copy): positions times facteurEchelle, logical
    // units per window pixel. monochrome paints every colour near-black while set.
    std::uint8_t dessinAEchelle{};
    double facteurEchelle{1};
    std::uint8_t monochrome{};
    std::uint8_t impressionNoirEtBlanc{};  // prints and metafile copies in black and white
};
TimageDessin& imageDessin();

// rectangleImage and the picture: the window, less the host's frame, or the image-limit frame
// while printing or drawing a metafile.
void calculeRectangleDessin(TfigureKorimble& figure);
// calculeRectangleDessin, then the block's display zone and drawing zone.
void calculeZonesDeDessin(TfigureKorimble& figure);

// Builds, rebuilds or removes the screen record of object n (7..255).
void calculeDessinObjet(TfigureKorimble& figure, int n);
// The zones, then every object 7..count in order.
void calculeDessinFigure(TfigureKorimble& figure);
// Some object 7..count has a screen record.
bool existeObjetDessine(const TfigureKorimble& figure);

// The builders, by record kind. Each fills a record made for it (style and kind already set)
// and answers false when the object is not to be drawn: the record is then dropped.
bool construitDessinPoint(TfigureKorimble& figure, int n, TdessinPoint& dessin);
// xNom, yNom of a point record from its style, its pixel and the window's centre.
void placeNomPoint(const TfigureKorimble& figure, TdessinPoint& dessin);
bool construitDessinLigne(TfigureKorimble& figure, int n, TdessinLigne& dessin);
bool construitDessinAxe(TfigureKorimble& figure, int n, TdessinAxe& dessin);
bool construitDessinCourbe(TfigureKorimble& figure, int n, TdessinCourbe& dessin);
bool construitDessinAffichage(TfigureKorimble& figure, int n, TdessinAffichage& dessin);
bool construitDessinPolyedre(TfigureKorimble& figure, int n, TdessinPolyedre& dessin);
bool construitDessinPatron(TfigureKorimble& figure, int n, TdessinPolyedre& dessin);
bool construitDessinSphere(TfigureKorimble& figure, int n, TdessinSphere& dessin);
bool construitDessinCylindre(TfigureKorimble& figure, int n, TdessinCylindre& dessin);
bool construitDessinMaillage(TfigureKorimble& figure, int n, TdessinMaillage& dessin);

// The vertices of a polyline or of a mesh as the screen record of an object and a kept position
// of its trace take them: hidden marks and strokes by the rules of curves and meshes.
void projettePolyligne(const TfigureKorimble& figure, const TpreDessinCourbe& p, TdessinCourbe& dessin);
void projetteMaillage(const TfigureKorimble& figure, const TpreDessinMaillage& p, TdessinMaillage& dessin);

// An object's name as mathematical text in a display: "\u\" for a vector or for objects 2 and 3,
// else "\A;s:A\".
std::string designationAffichage(const TfigureKorimble& figure, int n);

}  // namespace kr
