#pragma once
// Styles, flags and the predicates by construction code of one object descriptor: what the
// drawing, the figure text and the dialogs read of an object without looking at its figure.
#include <cstdint>

#include "base/chainefixe.h"
#include "base/couleurs.h"
#include "plane/model/figure.h"

namespace vr {

// Bits of the style word.
enum : std::uint16_t {
    styleCouleurIndefinie = 1u << 0,
    styleNomAuDessus = 1u << 4,
    styleNomAuDessous = 1u << 5,
    styleNomAGauche = 1u << 6,
    styleNomADroite = 1u << 7,
    styleTirete = 1u << 8,
    styleEpais = 1u << 9,  // for a point, with bit 10, the mark size
    styleNonGradue = 1u << 10,
    styleNomCache = 1u << 11,  // points; grid of frames; joined points of curves
    styleTraceGardee = 1u << 12,
    styleRempli = 1u << 13,  // surfaces; numeric marks of frames
    styleNonDessine = 1u << 14,
};

// Style commands of the style window and the style menu.
enum : std::uint8_t {
    commandeStylePositionNom = 22,
    commandeStyleCacher = 40,
    commandeStyleMontrer = 41,
};

// Bits of the flags word.
enum : std::uint16_t {
    marqueDegres = 1u << 0,
    marqueProtege = 1u << 1,
    marqueAccesInterdit = 1u << 2,
    // Free object: piloting forbidden; half-plane: closed; function by values: not interpolated.
    marqueBloque = 1u << 3,
    // Second solution; looping piloting of a free number; other reference of a point's step.
    marqueSecondeSolution = 1u << 4,
    marqueNonModifiable = 1u << 5,
    marqueProtegeSaufRedefinition = 1u << 6,
    marqueProtegeRappelLimite = 1u << 7,
    marqueDependDuPilote = 1u << 9,
};

// Keys of command objects, and the phrases that name the space bar and no key.
constexpr std::uint8_t toucheAucune = 255;
constexpr std::uint8_t touchesCtrlDebut = 129;  // Ctrl-A
constexpr std::uint8_t touchesCtrlFin = 154;    // Ctrl-Z
constexpr std::uint16_t phraseEspace = 2365;
constexpr std::uint16_t phraseAucune = 4417;
constexpr std::uint8_t couleurRouge = 4;  // colour code of red

// Style readers.
bool nomAuDessus(const TstyleObjet& s);
bool nomAuDessous(const TstyleObjet& s);
bool nomAGauche(const TstyleObjet& s);
bool nomADroite(const TstyleObjet& s);
// The readers a paint asks of every object are inline.
// 0 none, 1 fine, 2 normal, 3 thick
inline std::uint8_t tailleMarque(const TstyleObjet& s) { return static_cast<std::uint8_t>((s.motStyle >> 9) & 3u); }
inline bool marqueDessinee(const TstyleObjet& s) { return tailleMarque(s) != 0; }
bool marqueFine(const TstyleObjet& s);
bool marqueEpaisse(const TstyleObjet& s);
inline bool nomDessine(const TstyleObjet& s) { return (s.motStyle & styleNomCache) == 0; }
inline bool pointsNonLies(const TstyleObjet& s) { return (s.motStyle & styleNomCache) == 0; }
bool pointsFins(const TstyleObjet& s);
// Pen style: 2 dotted, 0 solid.
inline std::int32_t traitTirete(const TstyleObjet& s) {
    return (s.motStyle & styleTirete) != 0 && s.octetCourbe == 0 ? plat::PS_DOT : plat::PS_SOLID;
}
// 1 or 2.
inline std::int32_t epaisseurTrait(const TstyleObjet& s) {
    if ((s.motStyle & styleEpais) != 0 && !(s.octetCourbe != 0 && (s.motStyle & styleTirete) != 0)) return 2;
    return 1;
}
bool repereGradue(const TstyleObjet& s);
bool avecQuadrillage(const TstyleObjet& s);
bool avecMarquesNumeriques(const TstyleObjet& s);
inline bool estRempli(const TstyleObjet& s) { return (s.motStyle & styleRempli) != 0; }
bool traceGardee(const TstyleObjet& s);
inline bool objetDessine(const TstyleObjet& s) { return (s.motStyle & styleNonDessine) == 0; }
bool couleurIndefinie(const TstyleObjet& s);
void marqueCouleurIndefinie(TstyleObjet& s, bool indefinie);
// Fill pattern 0..7.
inline std::uint8_t motifRemplissage(const TstyleObjet& s) { return static_cast<std::uint8_t>((s.motStyle >> 4) & 0xFu); }
std::int32_t motifHachures(const TstyleObjet& s);     // hatch style; 0 for patterns 0 and 7
// 2 hatched, 0 solid.
inline std::int32_t genreBrosse(const TstyleObjet& s) {
    const std::uint8_t m = motifRemplissage(s);
    return m >= 1 && m <= 6 ? std::int32_t(plat::BS_HATCHED) : std::int32_t(plat::BS_SOLID);
}
inline bool rempliCouleurFond(const TstyleObjet& s) { return motifRemplissage(s) == 7; }
inline base::Couleur couleurRVB(const TstyleObjet& s) { return base::couleurRGB(s.rouge, s.vert, s.bleu); }
bool couleurStandard(const TstyleObjet& s);

// Style writers.
void fixeCouleurParCode(TstyleObjet& s, std::uint8_t code);
void fixeCouleurVariable(TstyleObjet& s, std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu,
                         std::uint8_t objetRouge, std::uint8_t objetVert, std::uint8_t objetBleu);
// One style command; bits it does not name stay as they are, unknown commands change nothing.
void appliqueStyle(TstyleObjet& s, std::uint8_t commande);

// Flag readers.
bool angleEnDegres(const TdescripteurObjet& d);
bool objetProtege(const TdescripteurObjet& d);
bool accesInterdit(const TdescripteurObjet& d);
bool demiPlanFerme(const TdescripteurObjet& d);
bool sansInterpolation(const TdescripteurObjet& d);
bool secondeSolution(const TdescripteurObjet& d);
bool pilotageEnBoucle(const TdescripteurObjet& d);
bool referencePasPilotage(const TdescripteurObjet& d);
bool nonModifiable(const TdescripteurObjet& d);
bool protegeSaufRedefinition(const TdescripteurObjet& d);
bool protegeRappelLimite(const TdescripteurObjet& d);
bool dependDuPilote(const TdescripteurObjet& d);
// Sets or clears the bits of the mask; (un)protecting also cancels the protection except from a
// redefinition.
void fixeMarqueObjet(TdescripteurObjet& d, std::uint16_t masque, bool actif);

// Predicates by construction code.
bool objetDessinable(const TdescripteurObjet& d);
bool objetLibre(const TdescripteurObjet& d);
bool nombreLibreDansIntervalle(const TdescripteurObjet& d);
bool convientAffectationAleatoire(const TdescripteurObjet& d);
bool peutEtrePilote(const TdescripteurObjet& d);
bool interditDePilotage(const TdescripteurObjet& d);

// The key of a command object, kept in the first byte of its style.
void fixeToucheCommande(TdescripteurObjet& d, std::uint8_t touche);
std::uint8_t toucheCommande(const TdescripteurObjet& d);
base::Chaine10 texteToucheCommande(const TdescripteurObjet& d);

}  // namespace vr
