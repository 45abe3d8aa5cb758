#pragma once
// The entry points through which a host (the controls, the space library) makes a plane figure
// in one of its windows, paints, activates and sizes it, reads and sets its values, gets its
// texts and pictures, and destroys it. Texts come back in global blocks the caller frees.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/export.h"
#include "platform/dc.h"
#include "platform/types.h"

namespace vr {

// The property text's title ("Nom=") and background picture ("Image=", else "BitMap=") given
// to the figure; a picture that does not load is reported and left out.
void appliqueProprietesFigure(std::int32_t numero);
// What the property text gives, for the figure numbered n.
std::string titreDesProprietes(std::string_view proprietes, std::int32_t numero);
std::string imageDesProprietes(std::string_view proprietes);

}  // namespace vr

VK_EXPORT std::int16_t VRCreeFigEtRenvoieNumero(plat::Hwnd hote, const char* fichier, const char* texte,
                                                const char* proprietes);
VK_EXPORT void VRCreeFig(std::int16_t numero, const char* fichier, const char* texte, const char* proprietes);
VK_EXPORT void VRDetruitFigure(std::int16_t numero);
VK_EXPORT void VRSize(std::int16_t numero, std::int32_t inutilise);
VK_EXPORT void VRRepeintFigure(std::int16_t numero, plat::Dc* dc);
// Button 1 left, 2 right; kind 1 the pop-up menu, 3 the line input.
VK_EXPORT void VRMouseDown(std::int16_t numero, std::int16_t bouton, std::int16_t genre, float x, float y);
VK_EXPORT void VRChangeCouleurFondFigure(std::int16_t numero, std::int32_t couleur);
VK_EXPORT void VRRedessineBrutal(std::int16_t numero);
VK_EXPORT double VRValeurScalaireDouble(std::int16_t numero, const char* nom);
VK_EXPORT std::int16_t VRAffecteScalaire(std::int16_t numero, const char* nom, double valeur);
VK_EXPORT void VRExecuteCommande(std::int16_t numero, const char* nom);
VK_EXPORT bool VRObjetValide(std::int16_t numero, const char* nom);
VK_EXPORT plat::HGlobal VRNomLibreActif(std::int16_t numero);
VK_EXPORT plat::HGlobal VRDernierLibreBouge(std::int16_t numero);
VK_EXPORT plat::HGlobal VRTexteFigure(std::int16_t numero);
VK_EXPORT plat::HGlobal VRHandleSurligneCreation(std::int16_t numero, const char* nom);
VK_EXPORT plat::HGlobal VRfournitHandleSurTexte(std::int16_t numero, const char* phrase);
VK_EXPORT plat::HGlobal VRHandleSurPhraseDeNumero(std::int32_t phrase);
VK_EXPORT void VRCopierDessin(std::int16_t numero);
// The width in millimetres, read as 16 bits.
VK_EXPORT void VRCopierDessinAjuste(std::int16_t numero, std::int32_t largeur);
VK_EXPORT void VRDessineFigureEnTexte(plat::Dc* dc, std::int32_t largeur, std::int32_t hauteur, const char* texte);
VK_EXPORT void EcritExpr(plat::Dc* dc, const char* texte, std::int16_t x, std::int32_t y);
VK_EXPORT plat::HGlobal ParamEncombr(const char* texte);
// The block is freed; the answer is the text's length, whether the file was written or not.
VK_EXPORT std::int32_t EnregistreTexteEtRenvoieLongueur(plat::HGlobal bloc, const char* nom);
VK_EXPORT void CurseurVR(const char* nom);
VK_EXPORT plat::HGlobal VR32NumeroVersion();
