#pragma once
// Measuring and painting of one mathematical text in a window of its own, for the
// mathematical-text control: ordinary text, a matrix between square brackets ("["), a
// determinant between bars ("|") and a text with a tall brace on its left ("{").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/export.h"
#include "platform/dc.h"
#include "platform/types.h"

namespace vr {

constexpr int nombreMaxColonnesMatrice = 10;
constexpr int nombreMaxLignesMatrice = 10;
constexpr char separateurColonnes = static_cast<char>(135);
constexpr char separateurEntrees = static_cast<char>(134);

// A matrix text read and measured with the current cells, in pixels.
struct MatriceTexte {
    bool valide = false;  // at most 10 columns of at most 10 entries
    int colonnes = 0;
    int lignes = 0;  // the entries of the last column
    std::array<std::array<std::string, nombreMaxLignesMatrice>, nombreMaxColonnesMatrice> entrees;  // [column][row]
    std::string suffixe;  // without its "^"
    std::array<std::int32_t, nombreMaxColonnesMatrice> largeurs{};
    std::array<std::int32_t, nombreMaxLignesMatrice> hauteurs{};
    std::array<std::int32_t, nombreMaxLignesMatrice> sommets{};  // 0 at most
    std::int32_t dessusSuffixe = 0;
    std::int32_t largeurSuffixe = 0;
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;
};
MatriceTexte analyseMatrice(std::string_view texte);

// The cells a size value of the control sets, and the font size code it draws with.
struct TailleControle {
    std::uint8_t haut;
    std::uint8_t larg;
    std::int32_t code;
};
TailleControle tailleControle(std::uint8_t valeur);
// Formula style of the flags' bits 3 to 7.
std::int32_t styleFormuleControle(std::uint8_t drapeaux);

// The measures, with the cells of size 3 whatever size is asked; the text is left as it is.
std::int32_t hauteurExpression(const char* texte);
std::int32_t largeurExpression(const char* texte);
std::int32_t audessusExpression(const char* texte);
std::int32_t audessousExpression(const char* texte);

// Paints into the DC, in pixels from the window's top-left corner, for a window of that size.
// dansDocument: the text hangs from the top instead of being centred (a document page).
void peintTexteControle(plat::Dc& dc, std::int32_t largeurFenetre, std::int32_t hauteurFenetre, const char* texte,
                        std::uint8_t couleur, std::uint8_t drapeaux, bool dansDocument);

}  // namespace vr

// Entry points. A null or empty text measures 0 and paints nothing; so does a window that is
// not one of the layer's widget windows, or a null DC.
VK_EXPORT std::int32_t HauteurExpression(const char* texte, std::uint8_t taille);
VK_EXPORT std::int32_t LargeurExpression(const char* texte, std::uint8_t taille);
VK_EXPORT std::int32_t AudessusExpression(const char* texte, std::uint8_t taille);
VK_EXPORT std::int32_t AudessousExpression(const char* texte, std::uint8_t taille);
VK_EXPORT void PeindreFenQuillmark(plat::Hwnd fenetre, plat::Dc* dc, const char* texte, std::uint8_t couleur,
                                   std::uint8_t drapeaux);
VK_EXPORT void PeindreFenQuillmarkDansWord(plat::Hwnd fenetre, plat::Dc* dc, const char* texte, std::uint8_t couleur,
                                           std::uint8_t drapeaux);
