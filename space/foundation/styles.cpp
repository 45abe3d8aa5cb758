/*
 * Reads and changes an object's drawing style, packed in the 16 bits of motStyle beside its colour
 * bytes. The same bits serve several kinds of object, so a reader function makes sense only for
 * the kind it was written for: bits 4 to 7 hold a name's place, a fill or level lines.
 * appliqueStyle turns a numbered command into bit changes, and the small query functions read them
 * back. A change to a bit must be made on both sides.
 */
#include "space/foundation/styles.h"

#include <array>

#include "base/couleurs.h"

namespace kr {

namespace {

constexpr bool bit(const TstyleObjet& s, int n) { return (s.motStyle >> n) & 1u; }
constexpr void fixe(std::uint16_t& w, int n) { w = static_cast<std::uint16_t>(w | (1u << n)); }
constexpr void efface(std::uint16_t& w, int n) { w = static_cast<std::uint16_t>(w & ~(1u << n)); }

// The colours of codes 0..15; black is (1, 0, 0).
constexpr std::array<std::array<std::uint8_t, 3>, 16> couleursCodes = {{
    {1, 0, 0},     {0, 0, 255},   {0, 255, 0},   {0, 255, 255}, {255, 0, 0},   {255, 0, 255},
    {192, 192, 192}, {128, 128, 128}, {128, 128, 0}, {0, 128, 0}, {128, 0, 0},   {0, 0, 128},
    {0, 128, 128}, {128, 0, 128}, {255, 255, 0}, {255, 255, 255},
}};

// Name places as the nibble of bits 4-7 (1 above, 2 below, 4 left, 8 right), in the order of
// command 22: left, above left, above, above right, right, below right, below, below left.
constexpr std::array<std::uint16_t, 8> cyclePositionsNom = {4, 5, 1, 9, 8, 10, 2, 6};

// Bits 9 and 10 are the size read by tailleMarque; bit 11 hides the name. 0b101 gives size 1 and
// no name.
void fixeMarqueEtNom(std::uint16_t& w, unsigned bits9a11) {
    w = static_cast<std::uint16_t>((w & ~(7u << 9)) | (bits9a11 << 9));
}

void fixeRemplissage(std::uint16_t& w, unsigned genre) {
    w = static_cast<std::uint16_t>((w & ~styleRemplissage) | (genre << 4));
}

}  // namespace

int typeRemplissage(const TstyleObjet& s) { return (s.motStyle >> 4) & 7; }
bool surfaceRemplie(const TstyleObjet& s) { return typeRemplissage(s) != 0; }
// Kind 0 is no fill and 1 is opaque; the hatchings start at 2.
bool surfaceHachuree(const TstyleObjet& s) { return typeRemplissage(s) > 1; }
bool lignesNiveauPremierParametre(const TstyleObjet& s) { return bit(s, 4); }
bool lignesNiveauSecondParametre(const TstyleObjet& s) { return bit(s, 5); }
bool traitTirete(const TstyleObjet& s) { return bit(s, 8) && s.ensemblePoints == 0; }
// Bit 9 doubles the width, except in a point set that also has bit 8. Bit 8 means dashes only
// outside point sets, as traitTirete shows.
int epaisseurTrait(const TstyleObjet& s) {
    return bit(s, 9) && !(s.ensemblePoints != 0 && bit(s, 8)) ? 2 : 1;
}
int tailleMarque(const TstyleObjet& s) { return (s.motStyle >> 9) & 3; }
bool marqueDessinee(const TstyleObjet& s) { return tailleMarque(s) != 0; }
bool marqueFine(const TstyleObjet& s) { return tailleMarque(s) == 1; }
bool marqueEpaisse(const TstyleObjet& s) { return tailleMarque(s) == 3; }
bool repereGradue(const TstyleObjet& s) { return !bit(s, 10); }
bool avecMarquesNumeriques(const TstyleObjet& s) { return bit(s, 13); }
bool avecQuadrillage(const TstyleObjet& s) { return bit(s, 11); }
// Bit 11 has three readings: a hidden name here, a grid for a frame, and linked points when set on
// a point set.
bool nomDessine(const TstyleObjet& s) { return !bit(s, 11); }
bool pointsNonLies(const TstyleObjet& s) { return !bit(s, 11); }
bool traceGardee(const TstyleObjet& s) { return bit(s, 12); }
bool objetDessine(const TstyleObjet& s) { return !bit(s, 14); }
bool nomAuDessus(const TstyleObjet& s) { return bit(s, 4); }
bool nomAuDessous(const TstyleObjet& s) { return bit(s, 5); }
bool nomAGauche(const TstyleObjet& s) { return bit(s, 6); }
bool nomADroite(const TstyleObjet& s) { return bit(s, 7); }
bool couleurIndefinie(const TstyleObjet& s) { return bit(s, 0); }

void marqueCouleurIndefinie(TstyleObjet& s, bool indefinie) {
    if (indefinie)
        fixe(s.motStyle, 0);
    else
        efface(s.motStyle, 0);
}

// Clearing objetsCouleur cuts the link to the objects that gave the components, so the colour
// becomes fixed.
void fixeRVB(TstyleObjet& s, std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu) {
    s.rouge = rouge;
    s.vert = vert;
    s.bleu = bleu;
    s.objetsCouleur = {};
}

// Red is the low byte: 0x0000FF is pure red. couleurRVB is the inverse.
void fixeCouleurEntiere(TstyleObjet& s, std::int32_t couleur) {
    const auto c = static_cast<std::uint32_t>(couleur);
    fixeRVB(s, static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

// Flags 0 and 1 are cleared even for a code outside 0 to 15 and 101 to 120; the colour itself then
// stays as it was.
void fixeCouleurParCode(TstyleObjet& s, int code) {
    efface(s.motStyle, 0);
    efface(s.motStyle, 1);
    if (code >= 0 && code <= 15) {
        const auto& c = couleursCodes[static_cast<std::size_t>(code)];
        fixeRVB(s, c[0], c[1], c[2]);
    } else if (code >= 101 && code <= 120) {
        fixeCouleurEntiere(s, static_cast<std::int32_t>(base::couleurDIndice(static_cast<std::uint8_t>(code))));
    }
}

// Stores the current components along with the objects they come from. fixeRVB would not do here,
// since it clears those objects.
void fixeCouleurVariable(TstyleObjet& s, std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu,
                         std::uint8_t objetRouge, std::uint8_t objetVert, std::uint8_t objetBleu) {
    s.rouge = rouge;
    s.vert = vert;
    s.bleu = bleu;
    s.objetsCouleur = {objetRouge, objetVert, objetBleu};
    efface(s.motStyle, 1);
}

// Colour codes are handled first and return; the rest go through the switch, where an unknown
// command changes nothing. w refers to the style's own word, so each change takes effect directly.
void appliqueStyle(TstyleObjet& s, int commande) {
    std::uint16_t& w = s.motStyle;
    const bool points = s.ensemblePoints != 0;
    if ((commande >= 0 && commande <= 15) || (commande >= 101 && commande <= 120)) {
        fixeCouleurParCode(s, commande);
        return;
    }
    switch (commande) {
    // Commands 16 to 18 keep the name, with mark sizes 0, 2 and 3; 19 to 21 hide it, with sizes 1,
    // 2 and 3.
    case 16: fixeMarqueEtNom(w, 0b000); break;
    case 17: fixeMarqueEtNom(w, 0b010); break;
    case 18: fixeMarqueEtNom(w, 0b011); break;
    case 19: fixeMarqueEtNom(w, 0b101); break;
    case 20: fixeMarqueEtNom(w, 0b110); break;
    case 21: fixeMarqueEtNom(w, 0b111); break;
    // Moves to the next place in the cycle: 5 gives 1, and 6, the last, wraps to 4. A nibble that
    // is not in the cycle, such as 0, starts at 4.
    case commandeStylePositionNom: {
        const std::uint16_t actuelle = (w >> 4) & 15u;
        std::uint16_t suivante = cyclePositionsNom[0];
        for (std::size_t i = 0; i < cyclePositionsNom.size(); ++i)
            if (cyclePositionsNom[i] == actuelle) suivante = cyclePositionsNom[(i + 1) % cyclePositionsNom.size()];
        w = static_cast<std::uint16_t>((w & ~stylePositionNom) | (suivante << 4));
        break;
    }
    // For point sets, 23 and 24 link the points by setting bit 11, while 25 and 26 unlink them and
    // leave bit 8 clear. For other objects 25 and 26 are the dashed strokes, with widths 1 and 2.
    case 23:
        efface(w, 8), efface(w, 9);
        if (points) fixe(w, 11);
        break;
    case 24:
        efface(w, 8), fixe(w, 9);
        if (points) fixe(w, 11);
        break;
    case 25:
        if (points)
            efface(w, 8), efface(w, 9), efface(w, 11);
        else
            efface(w, 9), fixe(w, 8);
        break;
    case 26:
        if (points)
            efface(w, 8), efface(w, 11), fixe(w, 9);
        else
            fixe(w, 8), fixe(w, 9);
        break;
    case 27: case 28: case 29: case 30: case 31: case 32: case 33: case 34: {
        // All five bits go first, so nothing of an earlier command survives the OR. Entries 31 to
        // 34 repeat 27 to 30 with bit 9 added: 29 sets bits 11 and 4, and 33 sets 11, 9 and 4.
        for (int b : {4, 5, 8, 9, 11}) efface(w, b);
        constexpr std::uint16_t ajouts[] = {1u << 11, 0, (1u << 11) | (1u << 4), (1u << 11) | (1u << 5),
                                            (1u << 11) | (1u << 9), 1u << 9, (1u << 11) | (1u << 9) | (1u << 4),
                                            (1u << 11) | (1u << 9) | (1u << 5)};
        w = static_cast<std::uint16_t>(w | ajouts[commande - 27]);
        break;
    }
    // Bit 10 set means no graduations, so 35 leaves a bare frame and 36 a graduated one without
    // numbers.
    case 35: efface(w, 11), efface(w, 13), fixe(w, 10); break;
    case 36: efface(w, 10), efface(w, 11), efface(w, 13); break;
    case 37:
        // Numbers bring the graduations back only when there is no grid; with bit 11 set, bit 10
        // is left alone.
        fixe(w, 13);
        if (!bit(s, 11)) efface(w, 10);
        break;
    case 38: fixe(w, 10), fixe(w, 11); break;
    case commandeStyleSansRemplissage: fixeRemplissage(w, 0); break;
    case commandeStyleOpaque: fixeRemplissage(w, 1); break;
    case commandeStyleHorizontal: fixeRemplissage(w, 4); break;
    case commandeStyleVertical: fixeRemplissage(w, 5); break;
    case commandeStyleDiagonal: fixeRemplissage(w, 2); break;
    case commandeStyleDiagonaleInverse: fixeRemplissage(w, 3); break;
    case commandeStyleNonDessine: fixe(w, 14); break;
    case commandeStyleDessine: efface(w, 14); break;
    default: break;
    }
}

// Gives the command that produces a fill kind. The two orders differ: kind 2 comes from 43 and
// kind 4 from 41. Kinds 6 and 7 fit in the three bits but have no command and give 0.
int codeStyleRemplissage(int genre) {
    constexpr int commandes[] = {39, 40, 43, 44, 41, 42};
    return genre >= 0 && genre <= 5 ? commandes[genre] : 0;
}

std::int32_t couleurRVB(const TstyleObjet& s) { return s.rouge + 256 * s.vert + 65536 * s.bleu; }

// A colour tied to objects is not standard, whatever its present value. Otherwise it must match
// one of the sixteen codes or have an index in the base table, where 255 means none.
bool couleurStandard(const TstyleObjet& s) {
    if (s.objetsCouleur != std::array<std::uint8_t, 3>{}) return false;
    for (const auto& c : couleursCodes)
        if (c[0] == s.rouge && c[1] == s.vert && c[2] == s.bleu) return true;
    return base::indiceCouleurDeRGB(s.rouge, s.vert, s.bleu) != 255;
}

// A command object keeps its key in the whole low byte, over the bits used elsewhere for undefined
// colour, name place and fill. The high byte is kept: 0x1234 with key 129 becomes 0x1281.
void fixeToucheCommande(TdescripteurObjet& d, std::uint8_t touche) {
    d.style.motStyle = static_cast<std::uint16_t>((d.style.motStyle & 0xFF00u) | touche);
}

std::uint8_t toucheCommande(const TdescripteurObjet& d) { return static_cast<std::uint8_t>(d.style.motStyle & 0xFFu); }

}  // namespace kr
