#pragma once
// Private window messages between the libraries, the main program and the controls.
#include <cstdint>

namespace base {

enum : std::uint32_t {
    WM_OBJETS_CHOISIS = 2025,  // to the command dialog or the Styles window: see lParam
    WM_MENUS_A_RAFRAICHIR = 2030,
    WM_TEXTE_A_CORRIGER = 2032,
    WM_IMPRIMER = 2033,
    WM_SECOND_LANCEMENT = 2034,
    WM_IMPORTATION_A_INTEGRER = 2074,
    WM_DEMANDE_DE_VALEURS = 2075,
    WM_MONTRE_FENETRE_ANNEXE = 2076,
    WM_FERME_FENETRE_ANNEXE = 2077,
    WM_DEMANDE_FERMETURE_ANNEXE = 2078,  // to the hidden mother window: 1 when the tool window stays
    WM_EXECUTE_DEMARRAGE = 2079,  // lParam: figure number x 65536 + 1
    WM_FERME_FENETRE_EXPRESSION = 2080,
    WM_REMONTRE_FIGURE = 2081,
    WM_APPLIQUE_LANGUE = 2082,
    WM_DESACTIVEE = 2083,
    WM_LANGUE_DES_FIGURES = 2084,  // to the space library: another language in force, for its tables and figures
    WM_LANGUE_REFUSEE = 2085,  // to the space library, lParam a language: 1 when one of its figures refuses it (told)
};

// wParam of WM_TEXTE_A_CORRIGER. The library sends the last two while it reads the file, so
// that the window knows before the figure's creation returns: the file gave no text (refused),
// or it gave a text but the figure must not bear its name. 0, posted: a text waits for the
// editor.
constexpr std::uintptr_t sansTexteACorriger = 1;
constexpr std::uintptr_t texteSansTitre = 2;

}  // namespace base
