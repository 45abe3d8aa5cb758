#pragma once
// The table of the 64 open figures, and what works on a figure record as a whole: its making
// and reset, its plain copy and its freeing, the view, its windows and the dialog model fields.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plane/model/figure.h"
#include "plane/model/renumerotation.h"
#include "platform/types.h"

namespace vr {

constexpr int nombreFiguresOuvertes = 64;
constexpr std::int32_t largeurFigureSansFenetre = 491;
constexpr std::int32_t hauteurFigureSansFenetre = 263;
constexpr std::uint32_t minuterieTemps = 271;  // the time object's timer
constexpr std::uint8_t genreChampExpression = 98;
constexpr int nombreMaxChampsAjoutes = 11;

// Key codes sent to the host window of an embedded figure.
constexpr std::uint32_t toucheTexteModifie = 1025;
constexpr std::uint32_t toucheFigureModifiee = 1088;

// Figure n (1..64) at [n - 1]; null marks a free slot.
extern std::array<TfigureVarenda*, nombreFiguresOuvertes> tableFiguresOuvertes;

// Empties the table and fills the foundation's hooks on figures from it: at library load,
// after the math-text font size is set.
void initialiseFiguresOuvertes();

bool figureValide(std::int32_t numero);
// The figure of slot n, null when figureValide(n) is false.
TfigureVarenda* figureNumero(std::int32_t numero);

// What only the rendering owns of a figure; it fills these when it loads. An empty hook
// releases or marks nothing.
struct CrochetsRendu {
    void (*libereBlocDessin)(TblocDessin*& bloc) = nullptr;
    // The trace bitmap and trace buffers; clears bitmapTrace.
    void (*libereTraces)(TfigureVarenda& figure) = nullptr;
    void (*libereImageFond)(plat::HBitmap& image) = nullptr;
    // Marks the piloted free object and every object depending on it (flag bit 9), and clears
    // the mark elsewhere.
    void (*marqueDependantsPilote)(TfigureVarenda& figure) = nullptr;
    // Drops every drawing record of the figure, rebuilds them all and repaints.
    void (*reconstruitDessinFigure)(TfigureVarenda& figure) = nullptr;
    // The drawing zone, the zone of displays and the clipping rectangle of every box frame.
    void (*calculeZonesDeDessin)(TfigureVarenda& figure) = nullptr;
    // The view computed again, the objects that depend on it recomputed, the whole drawing
    // rebuilt: what a moved frame or a moved view needs.
    void (*changeRepereEcran)(TfigureVarenda& figure) = nullptr;
    // Takes the window's size and rebuilds the drawing, after the whole figure changed.
    void (*redimensionneFigure)(TfigureVarenda& figure) = nullptr;
    // Computes the drawing records of the objects that changed, without painting.
    void (*calculeDessinFigure)(TfigureVarenda& figure) = nullptr;
    // Rebuilds one object's drawing record from its values and style (4..nbObjets).
    void (*calculeDessinObjet)(TfigureVarenda& figure, int objet) = nullptr;
    // Repaints the back buffer from the drawing records and updates the window.
    void (*redessineFigure)(TfigureVarenda& figure) = nullptr;
    // The object's colour from its colour objects (red, green, blue; 0 none): undefined when one
    // is invalid or outside -0.1..255.1. Nothing for an object whose prototype gives it the
    // colour of its model.
    void (*evalueCouleurVariable)(TfigureVarenda& figure, int objet) = nullptr;
    // Which commands of the figure's menu are enabled, greyed or ticked; a main-program window
    // is told.
    void (*metAJourEtatMenus)(TfigureVarenda& figure) = nullptr;
    // Trace mode, when the trace selection is not empty; trace on demand, when it is off and the
    // selection is not empty; both left, traces cleared and the figure redrawn.
    void (*demarreModeTrace)(TfigureVarenda& figure) = nullptr;
    void (*demarreTraceALaDemande)(TfigureVarenda& figure) = nullptr;
    void (*arreteModesTrace)(TfigureVarenda& figure) = nullptr;
    // The object piloted from the keyboard chosen (0 none), its dependants marked.
    void (*choisitObjetPilote)(TfigureVarenda& figure, int objet) = nullptr;
    // The object piloted from the keyboard once the mouse gesture under way in the figure ends
    // (a grabbed point is piloted only until the release): what its text writes meanwhile, so
    // that a read or a save during a held press is what the release leaves. Left empty, or no
    // gesture, the piloted one.
    std::uint8_t (*objetPiloteApresGeste)(const TfigureVarenda& figure) = nullptr;
    // Tells a host that free objects moved (2 assigned, 3 memorised positions, 4 random, 6 to 8
    // the assignments of the command dialog) and publishes the changed shared values.
    void (*signaleMouvementPilote)(TfigureVarenda& figure, int genre) = nullptr;
    // A hosted figure asks its host whether a key belongs to it: true when it does.
    bool (*doitReposterMessage)(TfigureVarenda& figure) = nullptr;

    // The menu tree's positions ("3-2": menu, then item), as the menu filter and the figure
    // text name them. The commands at the position are taken out of the set (a text that names
    // no position changes nothing) or put into it (611 in the slot for a text that names no
    // position).
    void (*interditMenu)(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur) = nullptr;
    void (*autoriseMenu)(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur) = nullptr;
    // The commands, in menu order, whose positions the set does not allow (a whole sub-menu as
    // one entry when none of its commands is allowed).
    std::vector<std::uint16_t> (*listeMenusInterdits)(const TensembleObjets& commandes) = nullptr;
    // The command's position; empty when no menu entry runs it.
    std::string (*codeMenuDeCommande)(std::uint16_t commande) = nullptr;
    // The command at the position; 0 when none.
    std::uint16_t (*commandeDeCodeMenu)(std::string_view position) = nullptr;
    // Runs a menu command on the figure as its pop-up menu would.
    void (*executeCommandeMenu)(TfigureVarenda& figure, std::uint16_t commande) = nullptr;

    // Redraws the figure, keeping the traces of a trace mode.
    void (*rafraichitFigure)(TfigureVarenda& figure) = nullptr;
    // Writes the values of the figure's shared objects into the shared table and tells the
    // other subscribed figures.
    void (*exporteValeursPartagees)(TfigureVarenda& figure) = nullptr;
    // The picture rectangle used for printing and copying, in pixels. Left empty, the window.
    void (*calculeRectangleImage)(TfigureVarenda& figure, plat::Rect& rectangle) = nullptr;
    // Draws the picture rectangle from the figure's drawing into the print bitmap of the shared
    // table.
    void (*remplitBitmapImpressionCopie)(TfigureVarenda& figure) = nullptr;
    // Lays an embedded figure's window over its host window, makes it the drawing window and
    // repaints.
    void (*activeLaFigure)(std::int32_t numero) = nullptr;
    // An embedded figure drawn in its host window that the host has not painted yet: its
    // start-up text waits. Left empty, none waits.
    bool (*attendPeintureHote)(const TfigureVarenda& figure) = nullptr;
};
extern CrochetsRendu crochetsRendu;

// First state of a freshly allocated record (its window size set), then reinitialiseFigure.
void initialiseFigure(TfigureVarenda& figure);
// Empties the figure back to a new one: the eight predefined objects, default view and
// settings; keeps its windows, number, title, background and file name.
void reinitialiseFigure(TfigureVarenda& figure);

// Stops the figure's timers, forgets its undo snapshots and frees the record with all it owns;
// the pointer is null afterwards. Given a slot of tableFiguresOuvertes, the slot becomes free.
void libereFigure(TfigureVarenda*& figure);
// A figure record held by a routine, freed with libereFigure however the routine ends.
struct LibereFigure {
    void operator()(TfigureVarenda* figure) const { libereFigure(figure); }
};
using FigureDetenue = std::unique_ptr<TfigureVarenda, LibereFigure>;
// Frees the old copy, then makes a copy of the source (figure.h: what a copy of a figure holds).
void copieFigure(const TfigureVarenda& source, TfigureVarenda*& copie);
// Puts a plain copy of the figure back over it and frees the copy: the record and the function
// store are the copy's again; what the figure owns behind its pointers (curve points, texts,
// drawing, windows, prototypes, shared variables ...) stays its own, unchanged.
void restaureCopieFigure(TfigureVarenda& figure, TfigureVarenda*& copie);

// Zero-terminated texts held by raw pointer outside the figure (the shared table's new-figure
// texts).
char* nouveauTexte(std::string_view texte);
void libereTexte(char*& texte);

// Withdraws the record's own shared-variable list from the shared table and frees it.
void libereListeVariablesFigure(TfigureVarenda& figure);

// The view from zoom, offsets and window size, with Roxy's visible bounds (reals 7..10).
void calculeRepereEcran(TfigureVarenda& figure);
// A view whose frame the figure's text writes so that it reads back: the sides Xmin, Xmax and
// Ymax of the square of 200 base units at the window's centre, written with 11 decimals, must
// stay apart by 1e-5 (6 digits kept) and by a billionth of their largest value (kept by the
// doubles), and within 1e12. A host's view line beyond is refused; a figure's
// text is read with its frame brought within (rameneCadreRelisible). The view commands
// stop a little inside (margeCommandesVue): a frame they leave is written a few units of its
// last decimals away from where it was, and must still read back.
bool vueRelisible(double zoom, double decalageX, double decalageY, double marge = 1);
constexpr double margeCommandesVue = 1.001;
// The view a frame (Xmin, Xmax, Ymax) gives.
void vueDuCadre(double xmin, double xmax, double ymax, double& zoom, double& decalageX, double& decalageY);
// A frame beyond what the writer writes back, brought to the nearest one it does, where the view
// commands stop: its sides apart and within the bounds, its centre kept where they allow. False
// for a NaN, which has no nearest frame.
bool rameneCadreRelisible(double& xmin, double& xmax, double& ymax);
// The same for a view kept as zoom and offsets, left as it is where the view commands would
// leave it: false when it has no frame (zoom not above 0).
bool rameneVueRelisible(double& zoom, double& decalageX, double& decalageY);
std::int32_t xEcranPoint(const TfigureVarenda& figure, double x);
std::int32_t yEcranPoint(const TfigureVarenda& figure, double y);
double abscisseDuPixel(const TfigureVarenda& figure, std::int32_t x);
double ordonneeDuPixel(const TfigureVarenda& figure, std::int32_t y);

// Destroys the figure's pop-up menu; it is built again when next shown.
void detruitMenuFigure(TfigureVarenda& figure);
void detruitMenuFigure(std::int32_t numero);

// Windows.
bool figureAutonome(const TfigureVarenda& figure);
plat::Hwnd fenetreDessinFigure(const TfigureVarenda& figure);
void rattacheFenetreAFigure(std::int32_t numero, plat::Hwnd fenetre);
void activeFenetreHote(std::int32_t numero);
// False, with the rectangle unchanged, when the figure or its parent window is not there.
bool rectangleClientFigure(std::int32_t numero, plat::Rect& rectangle);
void previentHoteModification(std::int32_t numero, bool avecMenus);

std::size_t longueurTexteNoms(const TfigureVarenda& figure);
std::size_t longueurTexteExpressions(const TfigureVarenda& figure);

// Appends a field to the dialog model; false, with nothing changed, for a twelfth field.
bool ajouteChampDialogue(TmodeleDialogue& modele, std::uint16_t phraseInvite, std::uint8_t longueurMax,
                         std::uint16_t genre);
void effaceOptionDernierChamp(TmodeleDialogue& modele);

}  // namespace vr
