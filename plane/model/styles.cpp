/*
 * Reads and changes an object's packed style word, colour and marks. A style command is one byte
 * given to appliqueStyle, which hands colour codes to fixeCouleurParCode and turns the others into
 * bits of motStyle; the small predicates read such bits back. The same bit can mean different
 * things for a point, a curve or a set of axes, and a predicate that tests a bit alone leaves it
 * to the caller to know the kind of object. The functions on descriptors combine marks,
 * construction code and prototype, and one group keeps a command key in the low byte of the style
 * word.
 */
#include "plane/model/styles.h"

#include "base/chaines.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"

namespace vr {

namespace {

constexpr std::uint16_t bitsPositionNom = styleNomAuDessus | styleNomAuDessous | styleNomAGauche |
                                          styleNomADroite;
// Read together these two bits are a mark size from 0 to 3; read singly they are the thickness and
// the missing graduation, so setting one form overwrites the other.
constexpr std::uint16_t bitsMarque = styleEpais | styleNonGradue;  // bits 9..10

bool bit(const TstyleObjet& s, std::uint16_t b) { return (s.motStyle & b) != 0; }
void metBits(TstyleObjet& s, std::uint16_t b) { s.motStyle = static_cast<std::uint16_t>(s.motStyle | b); }
void oteBits(TstyleObjet& s, std::uint16_t b) { s.motStyle = static_cast<std::uint16_t>(s.motStyle & ~b); }
bool estCourbe(const TstyleObjet& s) { return s.octetCourbe != 0; }

// Mark size and whether the name is drawn (bits 9..11).
void fixeMarqueEtNom(TstyleObjet& s, std::uint8_t taille, bool nomCache) {
    // The old size has to go first, since metBits can only add: size 2 laid over size 3 would stay
    // 3.
    oteBits(s, bitsMarque | styleNomCache);
    metBits(s, static_cast<std::uint16_t>((taille & 3u) << 9));
    if (nomCache) metBits(s, styleNomCache);
}

void fixeMotif(TstyleObjet& s, std::uint8_t motif) {
    metBits(s, styleRempli);
    // The pattern number sits in bits 4..7, so pattern 5 is stored as 0x50; the mask keeps the
    // rest of the word.
    s.motStyle = static_cast<std::uint16_t>((s.motStyle & ~0xF0u) | ((motif & 0xFu) << 4));
}

// The next name position of the cycle none, left, above-left, above, above-right, right,
// below-right, below, below-left, left ...
std::uint16_t positionSuivante(std::uint16_t mot) {
    const bool dessus = mot & styleNomAuDessus, dessous = mot & styleNomAuDessous;
    const bool gauche = mot & styleNomAGauche, droite = mot & styleNomADroite;
    // Above is tested before below and left before right, so a word with contradictory bits still
    // gets one definite successor. No branch returns 0: once a name has a position, the cycle
    // never brings it back to none.
    if (dessus) {
        if (gauche) return styleNomAuDessus;
        if (droite) return styleNomADroite;
        return styleNomAuDessus | styleNomADroite;
    }
    if (dessous) {
        if (gauche) return styleNomAGauche;
        if (droite) return styleNomAuDessous;
        return styleNomAuDessous | styleNomAGauche;
    }
    if (gauche) return styleNomAuDessus | styleNomAGauche;
    if (droite) return styleNomAuDessous | styleNomADroite;
    return styleNomAGauche;
}

// The gap from 16 to 100 leaves room for the other style commands, which share the same byte in
// appliqueStyle.
bool codeCouleur(std::uint8_t code) { return code <= 15 || (code >= 101 && code <= 120); }

bool fait(const TdescripteurObjet& d, std::uint16_t m) { return (d.marques & m) != 0; }
bool parPrototype(const TdescripteurObjet& d) { return d.numeroPrototype != 0; }

}  // namespace

bool nomAuDessus(const TstyleObjet& s) { return bit(s, styleNomAuDessus); }
bool nomAuDessous(const TstyleObjet& s) { return bit(s, styleNomAuDessous); }
bool nomAGauche(const TstyleObjet& s) { return bit(s, styleNomAGauche); }
bool nomADroite(const TstyleObjet& s) { return bit(s, styleNomADroite); }
bool marqueFine(const TstyleObjet& s) { return tailleMarque(s) == 1; }
bool marqueEpaisse(const TstyleObjet& s) { return tailleMarque(s) == 3; }
bool pointsFins(const TstyleObjet& s) { return !bit(s, styleEpais); }

bool repereGradue(const TstyleObjet& s) { return !bit(s, styleNonGradue); }
// For axes, the bit that hides a point's name means the grid, and the filling bit means the
// numbers.
bool avecQuadrillage(const TstyleObjet& s) { return bit(s, styleNomCache); }
bool avecMarquesNumeriques(const TstyleObjet& s) { return bit(s, styleRempli); }
bool traceGardee(const TstyleObjet& s) { return bit(s, styleTraceGardee); }
bool couleurIndefinie(const TstyleObjet& s) { return bit(s, styleCouleurIndefinie); }

void marqueCouleurIndefinie(TstyleObjet& s, bool indefinie) {
    if (indefinie)
        metBits(s, styleCouleurIndefinie);
    else
        oteBits(s, styleCouleurIndefinie);
}

std::int32_t motifHachures(const TstyleObjet& s) {
    // Patterns 1..6 as the platform's hatch styles.
    constexpr std::int32_t hachures[] = {0, plat::HS_BDIAGONAL, plat::HS_CROSS, plat::HS_DIAGCROSS,
                                         plat::HS_FDIAGONAL, plat::HS_HORIZONTAL, plat::HS_VERTICAL};
    const std::uint8_t m = motifRemplissage(s);
    // Patterns outside 1..6, such as 7, give 0. In the Windows API HS_HORIZONTAL is itself 0, so
    // the result alone does not tell pattern 5 from no hatching.
    return m >= 1 && m <= 6 ? hachures[m] : 0;
}

bool couleurStandard(const TstyleObjet& s) {
    // A component driven by an object can change with it, so such a colour is not standard,
    // whatever its present value.
    if (s.objetRouge || s.objetVert || s.objetBleu) return false;
    const base::Couleur c = couleurRVB(s);
    for (std::uint8_t code = 0; code <= 15; ++code)
        if (base::couleurDIndice(code) == c) return true;
    return base::indiceCouleurDeRGB(s.rouge, s.vert, s.bleu) != 255;
}

void fixeCouleurParCode(TstyleObjet& s, std::uint8_t code) {
    // Done before the code is checked: a code that is no colour still lifts the undefined state,
    // but leaves the components alone.
    oteBits(s, styleCouleurIndefinie);
    if (!codeCouleur(code)) return;
    const base::Couleur c = base::couleurDIndice(code);
    // Red is in the lowest byte: 0x804020 gives red 0x20, green 0x40 and blue 0x80.
    s.rouge = static_cast<std::uint8_t>(c & 0xFF);
    s.vert = static_cast<std::uint8_t>((c >> 8) & 0xFF);
    s.bleu = static_cast<std::uint8_t>((c >> 16) & 0xFF);
    // A fixed colour cuts the links to driving objects; 0 stands for no object.
    s.objetRouge = s.objetVert = s.objetBleu = 0;
}

// Unlike fixeCouleurParCode, this leaves the undefined-colour bit as it was.
void fixeCouleurVariable(TstyleObjet& s, std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu,
                         std::uint8_t objetRouge, std::uint8_t objetVert, std::uint8_t objetBleu) {
    s.rouge = rouge;
    s.vert = vert;
    s.bleu = bleu;
    s.objetRouge = objetRouge;
    s.objetVert = objetVert;
    s.objetBleu = objetBleu;
}

void appliqueStyle(TstyleObjet& s, std::uint8_t commande) {
    if (codeCouleur(commande)) {
        fixeCouleurParCode(s, commande);
        return;
    }
    switch (commande) {
        case 16: fixeMarqueEtNom(s, 0, false); break;
        case 17: fixeMarqueEtNom(s, 2, false); break;
        case 18: fixeMarqueEtNom(s, 3, false); break;
        case 19: fixeMarqueEtNom(s, 1, true); break;
        case 20: fixeMarqueEtNom(s, 2, true); break;
        case 21: fixeMarqueEtNom(s, 3, true); break;
        case commandeStylePositionNom:
            // The next position is worked out from the word before its position bits are cleared.
            s.motStyle = static_cast<std::uint16_t>((s.motStyle & ~bitsPositionNom) |
                                                    positionSuivante(s.motStyle));
            break;
        case 23:
            oteBits(s, styleTirete | styleEpais);
            // On a curve this bit separates commands 23 and 24, which set it, from 25 and 26,
            // which clear it; styleEpais then tells the two of each pair apart.
            if (estCourbe(s)) metBits(s, styleNomCache);
            break;
        case 24:
            oteBits(s, styleTirete);
            metBits(s, styleEpais);
            if (estCourbe(s)) metBits(s, styleNomCache);
            break;
        case 25:
            if (estCourbe(s)) {
                oteBits(s, styleTirete | styleEpais | styleNomCache);
            } else {
                oteBits(s, styleEpais);
                metBits(s, styleTirete);
            }
            break;
        case 26:
            // Other objects ignore this command, whereas 25 makes them dashed.
            if (estCourbe(s)) {
                oteBits(s, styleTirete | styleNomCache);
                metBits(s, styleEpais);
            }
            break;
        case 27:
            oteBits(s, styleNomCache | styleRempli);
            metBits(s, styleNonGradue);
            break;
        case 28: oteBits(s, styleNonGradue | styleNomCache | styleRempli); break;
        case 29:
            metBits(s, styleRempli);
            // Numbers need a graduation or a grid: after 27 this command brings the graduation
            // back, after 30 the grid is enough and the axes stay ungraduated.
            if (!bit(s, styleNomCache)) oteBits(s, styleNonGradue);
            break;
        case 30: metBits(s, styleNonGradue | styleNomCache); break;
        case 31: oteBits(s, styleRempli); break;
        case 32: case 33: case 34: case 35: case 36: case 37: case 38: case 39: {
            // Indexed by command minus 32: command 34 gives pattern 5, command 37 pattern 1.
            constexpr std::uint8_t motifs[] = {7, 0, 5, 6, 4, 1, 2, 3};
            fixeMotif(s, motifs[commande - 32]);
            break;
        }
        // Hiding touches one bit, so showing the object again finds its style as it was.
        case commandeStyleCacher: metBits(s, styleNonDessine); break;
        case commandeStyleMontrer: oteBits(s, styleNonDessine); break;
        default: break;
    }
}

bool angleEnDegres(const TdescripteurObjet& d) { return fait(d, marqueDegres); }
bool objetProtege(const TdescripteurObjet& d) { return fait(d, marqueProtege); }
bool accesInterdit(const TdescripteurObjet& d) { return fait(d, marqueAccesInterdit); }
// This mark is read under three meanings, here, in sansInterpolation and in interditDePilotage;
// setting it for one sets it for the others.
bool demiPlanFerme(const TdescripteurObjet& d) { return fait(d, marqueBloque); }
bool sansInterpolation(const TdescripteurObjet& d) { return fait(d, marqueBloque); }
bool secondeSolution(const TdescripteurObjet& d) { return fait(d, marqueSecondeSolution); }
bool pilotageEnBoucle(const TdescripteurObjet& d) { return fait(d, marqueSecondeSolution); }
bool referencePasPilotage(const TdescripteurObjet& d) { return fait(d, marqueSecondeSolution); }
bool nonModifiable(const TdescripteurObjet& d) { return fait(d, marqueNonModifiable); }
bool protegeSaufRedefinition(const TdescripteurObjet& d) { return fait(d, marqueProtegeSaufRedefinition); }
bool protegeRappelLimite(const TdescripteurObjet& d) { return fait(d, marqueProtegeRappelLimite); }
bool dependDuPilote(const TdescripteurObjet& d) { return fait(d, marqueDependDuPilote); }

void fixeMarqueObjet(TdescripteurObjet& d, std::uint16_t masque, bool actif) {
    d.marques = static_cast<std::uint16_t>(actif ? d.marques | masque : d.marques & ~masque);
    // Changing the protection either way drops the exception for redefinition, so that exception
    // must be set after marqueProtege. The test is for this exact mask: combined with other marks
    // it would not trigger.
    if (masque == marqueProtege)
        d.marques = static_cast<std::uint16_t>(d.marques & ~marqueProtegeSaufRedefinition);
}

bool objetDessinable(const TdescripteurObjet& d) { return usageCode(d.codeConstruction, usageDessinable); }

// An object made by a prototype is not free, even when its code is that of a free object.
bool objetLibre(const TdescripteurObjet& d) { return codeObjetLibre(d.codeConstruction) && !parPrototype(d); }

bool nombreLibreDansIntervalle(const TdescripteurObjet& d) {
    return objetLibreDeCode(d.codeConstruction).intervalle && !parPrototype(d);
}

bool convientAffectationAleatoire(const TdescripteurObjet& d) {
    return objetLibreDeCode(d.codeConstruction).aleatoire && !parPrototype(d);
}

bool peutEtrePilote(const TdescripteurObjet& d) { return objetLibreDeCode(d.codeConstruction).pilote && !parPrototype(d); }

// The test for a free object is needed because the same mark means something else on other
// objects, such as a closed half-plane.
bool interditDePilotage(const TdescripteurObjet& d) { return objetLibre(d) && fait(d, marqueBloque); }

void fixeToucheCommande(TdescripteurObjet& d, std::uint8_t touche) {
    // The high byte of the style survives, but the key covers bits 4..7, where fixeMotif writes: a
    // pattern applied afterwards changes the key.
    d.styleObjet.motStyle = static_cast<std::uint16_t>((d.styleObjet.motStyle & 0xFF00u) | touche);
}

std::uint8_t toucheCommande(const TdescripteurObjet& d) {
    return static_cast<std::uint8_t>(d.styleObjet.motStyle & 0xFFu);
}

base::Chaine10 texteToucheCommande(const TdescripteurObjet& d) {
    const std::uint8_t t = toucheCommande(d);
    if (t == ' ') return base::Chaine10::de(phraseDeNumero(phraseEspace));
    // A Ctrl combination is stored as its character plus 64, so within this range 129 would read
    // CTRL-A.
    if (t >= touchesCtrlDebut && t <= touchesCtrlFin)
        return base::Chaine10::de(std::string("CTRL-") + static_cast<char>(t - 64));
    if (t == toucheAucune) return base::Chaine10::de(base::majuscules(phraseDeNumero(phraseAucune)));
    return base::Chaine10::de(std::string(1, static_cast<char>(t)));
}

}  // namespace vr
