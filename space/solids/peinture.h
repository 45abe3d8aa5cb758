#pragma once
// Painting a space figure: its screen records turned into calls on one device context, in a
// fixed order, into the figure's back buffer; the window only copies that buffer. Painting never
// projects. Also the rebuilding of the whole drawing, the reaction to a resize, the exports that
// repaint a figure, and the hourglass shown while a figure loads.
#include <cstdint>

#include "base/export.h"
#include "platform/dc.h"
#include "platform/types.h"
#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/solids/dessinecran.h"

namespace kr {

// Colours the painter names (red + 256 green + 65536 blue).
constexpr std::int32_t couleurNoire = 1;
constexpr std::int32_t couleurBlanche = 0xFFFFFF;
constexpr std::int32_t couleurBleue = 0xFF0000;
constexpr std::int32_t couleurJaune = 0xFFFF;
constexpr std::int32_t couleurCyan = 0xFFFF00;
constexpr std::int32_t couleurJauneClair = 0xC0FFFF;

// The painter's state for the paint under way; paints never overlap, so it is the library's.
struct EtatPeintureEspace {
    plat::Rect rectangleDecoupage{};  // the clip rectangle of the current object
    std::int32_t largeurTraitCourante = 1;
    bool grandePolice = false;  // the current object's text in the bigger bold font
    bool fondNoir = false;      // black mode for this paint
};
EtatPeintureEspace& etatPeintureEspace();

// The DC being painted (contexteDessin), null outside a paint.
plat::Dc* contextePeinture(const TfigureKorimble& f);

// In black mode the near-black 1 and white exchange.
std::int32_t couleurSurFond(std::int32_t couleur);

// Whole figure.
void dessineFigure(TfigureKorimble& f);
void dessineFigureDansBitmap(TfigureKorimble& f);
void redessineFigure(TfigureKorimble& f);
void copieImageFigureSurDC(TfigureKorimble& f, plat::Dc& dc);
void dessineObjet(TfigureKorimble& f, int n);

// The painters of curves, polyhedra and meshes, for records that belong to no object (the kept
// positions of traces); k is the drawing colour.
void peintCourbe(TfigureKorimble& f, plat::Dc& dc, const TdessinCourbe& d, std::int32_t k);
void peintPolyedre(TfigureKorimble& f, plat::Dc& dc, const TdessinPolyedre& d, std::int32_t k);
void peintMaillage(TfigureKorimble& f, plat::Dc& dc, const TdessinMaillage& d, std::int32_t k);

// Pens: each selects a new pen into the context and deletes the one it replaces when the
// painter made it.
void choisitPlumeStyle(TfigureKorimble& f, const TstyleObjet& style, std::int32_t couleur);
void choisitPlumeDescripteur(TfigureKorimble& f, const TstyleObjet& style, std::int32_t couleur);
void choisitPlumePleine(TfigureKorimble& f, std::int32_t largeur, std::int32_t couleur);
void choisitPlumePointillee(TfigureKorimble& f, std::int32_t couleur);
// The black stock pen again; the painter's pen is deleted.
void restaurePlume(TfigureKorimble& f);

// Geometry helpers, clipped to the current object's rectangle.
void traceLigneDC(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
bool horsDecoupage(std::int32_t x, std::int32_t y);
void traceSegmentClippe(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// To scale (a print or a metafile copy): n times facteurEchelle, bounded; else n.
std::int32_t metAEchelle(std::int32_t n);
// Both ends scaled when drawing to scale, then clipped.
void traceSegment(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// A hidden piece as dashes drawn by hand (pens of printers and metafiles draw no dots to scale):
// both ends scaled and clipped, an odd number of slots of about 4 units, every other slot a dash.
void traitPointilleManuel(plat::Dc& dc, plat::Point a, plat::Point b);
plat::Point sommetEnPixels(const TsommetEcran& v);
void traceArete(plat::Dc& dc, const TsommetEcran& a, const TsommetEcran& b);
void dessinePointIsole(plat::Dc& dc, std::int32_t x, std::int32_t y);
void dessineMorceauxVisibles(plat::Dc& dc, const TsegmentDecoupe& s);
void dessineMorceauxCaches(plat::Dc& dc, const TsegmentDecoupe& s);

// A label: mathematical text, or a plain name whose end after the first letter (or the letter
// and its prime) is written lower as an index.
void dessineNomPoint(plat::Dc& dc, std::int32_t x, std::int32_t y, bool mathematique, bool grand,
                     std::string_view texte);
void dessineNomPointA(plat::Dc& dc, std::int32_t x, std::int32_t y, bool mathematique, bool grand,
                      std::string_view texte);
// To scale, the point's place is scaled and the label keeps its offset in pixels from it.
void dessineNomPointDecale(plat::Dc& dc, plat::Point point, plat::Point nom, bool mathematique, bool grand,
                           std::string_view texte);

// On the printer context being painted: the scale from the reference width, the mapping that
// triples it onto the page 5% in from its corner, and the clip around the picture. False, with
// nothing set, when the page or the picture cannot be measured.
bool preparePageImpression(TfigureKorimble& f);
// The full path: pre-drawing, hiding solids, isolated plane, screen records.
void prepareDessinComplet(TfigureKorimble& f);
// Every pre-drawing and screen record made again, then the repaint.
void reconstruitDessinFigure(TfigureKorimble& f);
// After the figure's window or its host changed size.
void redimensionneFigure(TfigureKorimble& f);

// The wait cursor and the mouse capture while a figure loads; one at a time in the library.
void afficheSablier(plat::Hwnd fenetre);
void retireSablier(plat::Hwnd fenetre);

}  // namespace kr

// Repaint the back buffer and the window of figure 1..64; nothing for another number.
VK_EXPORT void KRmetAjourFenetre(std::int32_t numero);
// Copies figure 1..64 onto the DC; nothing for another number or a null DC.
VK_EXPORT void repeintFigureKRparNumero(std::int32_t numero, plat::Dc* dc);
