#pragma once
// The entry points through which a host (the space-figure control) makes a space figure in one
// of its windows, paints, activates and sizes it, passes it the mouse and the keys, reads and
// sets its values, copies its picture, and destroys it (its text: space/text/sauvegarde.h).
// Figure numbers are 16-bit; a number that names no figure made for a host does nothing and
// gives the failure result. Texts come back in global blocks the caller frees.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/export.h"
#include "platform/dc.h"
#include "platform/types.h"

namespace kr {

// What the text-execution unit gives the host entry points: a whole figure text applied to
// figure n, and the direct-execution box.
struct CrochetsHoteKR {
    void (*executeTexte)(std::int16_t numero, const char* texte) = nullptr;
    void (*executionDirecte)(std::int32_t numero) = nullptr;
};
CrochetsHoteKR& crochetsHoteKR();

// Answers of KRValeurScalaireDouble for a name that designates no real, or an invalid one.
constexpr double valeurScalaireAbsente = 2.430733063294;
constexpr double valeurScalaireInvalide = 1.430175116073;

// The parameter text's caption ("Nom=") and background picture ("BitMap=") given to figure n;
// a picture that does not load is reported and left out.
void appliqueParametresFigure(std::int32_t numero);
// What the parameter text gives, for the figure numbered n.
std::string titreDesParametres(std::string_view parametres, std::int32_t numero);
std::string imageDesParametres(std::string_view parametres);

}  // namespace kr

// 0 when 64 figures are open or the figure cannot be made (nothing is left then).
VK_EXPORT std::int16_t KRCreeFigEtRenvoieNumero(plat::Hwnd hote, const char* fichier, const char* texte,
                                                const char* parametres);
VK_EXPORT void KRCreeFig(std::int16_t numero, const char* fichier, const char* texte, const char* parametres);
VK_EXPORT void KRSize(std::int16_t numero, std::int32_t inutilise);
VK_EXPORT void KRRepeintFigure(std::int16_t numero, plat::Dc* dc);
// Button 1 left, 2 right; shift code 1 Shift, 2 Ctrl, 4 Alt summed.
VK_EXPORT void KRMouseDown(std::int16_t numero, std::int16_t bouton, std::int16_t code, float x, float y);
VK_EXPORT void KRMouseUp(std::int16_t numero, std::int16_t bouton, std::int16_t code, float x, float y);
VK_EXPORT void KRMouseMove(std::int16_t numero, std::int16_t bouton, std::int16_t code, float x, float y);
VK_EXPORT void KRKeyDown(std::int16_t numero, std::int16_t touche);
VK_EXPORT void KRKeyPress(std::int16_t numero, std::int16_t caractere);
VK_EXPORT void KRDetruitFigure(std::int16_t numero);
VK_EXPORT void KRChangeCouleurFondFigure(std::int16_t numero, std::int32_t couleur);
VK_EXPORT void KRRedessineBrutal(std::int16_t numero);
VK_EXPORT std::int16_t KRAffecteScalaire(std::int16_t numero, const char* nom, double valeur);
VK_EXPORT double KRValeurScalaireDouble(std::int16_t numero, const char* nom);
VK_EXPORT void KRExecuteCommande(std::int16_t numero, const char* nom);
VK_EXPORT void KRCopierDessin(std::int16_t numero);
// The width in millimetres.
VK_EXPORT void KRCopierDessinAjuste(std::int16_t numero, std::int16_t largeur);
VK_EXPORT plat::HGlobal KRNomLibreActif(std::int16_t numero);
VK_EXPORT plat::HGlobal KRDernierLibreBouge(std::int16_t numero);
VK_EXPORT std::int16_t KRObjetValide(std::int16_t numero, const char* nom);
VK_EXPORT void CurseurKR();
