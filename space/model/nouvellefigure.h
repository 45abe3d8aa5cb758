#pragma once
// A space figure's life as a whole: its first initialisation, its reset to the 13 predefined
// objects, its plain copy and its freeing. What a figure owns is said here once: the reset
// makes it, the copy duplicates it, libereFigure frees it.
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

constexpr std::int32_t largeurFigureSansFenetre = 491;
constexpr std::int32_t hauteurFigureSansFenetre = 263;

// What the drawing, the windows and the undo keep of a figure; they fill these when they load.
// An empty hook releases nothing.
struct CrochetsFigure {
    void (*liberePreDessins)(TfigureKorimble& f) = nullptr;
    void (*libereBlocDessin)(TfigureKorimble& f) = nullptr;
    void (*libereTraces)(TfigureKorimble& f) = nullptr;
    void (*libereHistoriqueVues)(TfigureKorimble& f) = nullptr;
    void (*libereEtatGlisser)(TfigureKorimble& f) = nullptr;
    // The undo and redo snapshots of the figure.
    void (*libereAnnulations)(TfigureKorimble& f) = nullptr;
    void (*arreteMinuteries)(TfigureKorimble& f) = nullptr;
    // The colour of an object whose style names colour objects, from their values.
    void (*evalueCouleurVariable)(TfigureKorimble& f, int objet) = nullptr;
    // The figure's drawing rebuilt after a change.
    void (*reconstruitDessinFigure)(TfigureKorimble& f) = nullptr;
    // The figure's menus brought up to date (a new prototype among them).
    void (*metAJourEtatMenus)(TfigureKorimble& f) = nullptr;
    // The figure's popup menu destroyed; it is built again at its next display.
    void (*detruitMenuFigure)(TfigureKorimble& f) = nullptr;
    // The objects' numbers no longer name what they named (objects renumbered, deleted, the
    // figure reset): a window that holds numbers lets them go.
    void (*numerosObjetsPerdus)(TfigureKorimble& f) = nullptr;
};
CrochetsFigure& crochetsFigure();
// Empties the hooks (library unload: they point into code that is going away).
void videCrochetsFigure();

// Texts owned by a figure (comment, start-up text).
char* nouveauTexte(std::string_view texte);
void libereTexte(char*& texte);

// Every dynamic part of a new record set to none; nothing is freed.
void effacePointeursFigure(TfigureKorimble& f);
void initialiseFigure(TfigureKorimble& f);
void reinitialiseFigure(TfigureKorimble& f);

// Frees everything the figure owns, then the record; the pointer becomes null and the figure's
// slot among the open figures is emptied. A prototype list is freed only by its owner.
void libereFigure(TfigureKorimble*& f);

// A new record copied from the figure (an older one in copie freed first), with its own curve
// points and its own stores of functions, solids, extensions and meshes. It shares the
// prototype list, which it does not own, and has none of the figure's windows, drawing,
// dialog, texts or shared-variables registration.
void copieFigure(const TfigureKorimble& f, TfigureKorimble*& copie);

// Builds and registers the list of the figure's free reals (at most the first 50 in object
// order), or leaves the figure unregistered when it has none; the time object never takes part.
void inscritVariablesPartagees(TfigureKorimble& f);
void libereVariablesPartagees(TfigureKorimble& f);

}  // namespace kr
