// Measuring and painting of a mathematical text for the mathematical-text control.
#include "plane/mathtext/ecrivaincontrole.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/couleurs.h"
#include "base/erreurs.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/expressions.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/widgetwindow.h"

namespace vr {

namespace {

// The measures are made with the cells of the control's size 3 (15 x 10), the control scaling
// them itself.
constexpr std::uint8_t tailleDeMesure = 3;
// Bytes used of a matrix text or of a line given to dessineLigne; what follows is dropped.
constexpr std::size_t capaciteLigne = 255;

// Sums and differences of measures are made in 64 bits and held at the 32-bit limits here instead
// of wrapping: 2147483647 - (-10) stays 2147483647.
std::int32_t borne(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t arrondiMesure(double v) {
    // Written as a negated "less than" so that a NaN is refused too, since every comparison with
    // it is false. Under the default rounding mode halves go to the even number: 12.5 gives 12,
    // 13.5 gives 14.
    if (!(std::fabs(v) < 2147483647.0)) throw base::ErreurIntervalle("mesure");
    return static_cast<std::int32_t>(std::nearbyint(v));
}

// The text with its line ends as mathematical text reads them: line feeds dropped, byte 182 a
// carriage return. The caller's text stays as it is.
std::string lignesNormalisees(const char* texte) {
    std::string t(texte);
    normaliseFinsDeLigne(t);
    return t;
}

Encombrement mesureTexte(const std::string& t) { return encombrementTexte(t.c_str(), grilleCourante()); }

Encombrement mesureEntree(std::string_view e) {
    // The flag is required by the call but not used: an entry that does not analyse still counts
    // with the extent returned for it.
    bool valide = true;
    return encombrementExpression(e, valide, grilleCourante());
}

std::vector<std::string_view> decoupe(std::string_view t, char separateur) {
    // Always gives at least one piece, and empty pieces are kept: with ',' the text "a,,b" gives
    // "a", "" and "b", and an empty text gives one empty piece. The pieces are views into `t`,
    // whose characters must outlive them.
    std::vector<std::string_view> r;
    for (;;) {
        const std::size_t p = t.find(separateur);
        r.push_back(t.substr(0, p));
        if (p == std::string_view::npos) return r;
        t.remove_prefix(p + 1);
    }
}

bool estMatrice(const std::string& t) { return !t.empty() && (t[0] == '[' || t[0] == '|'); }
bool aAccolade(const std::string& t) { return !t.empty() && t[0] == '{'; }
bool aRetour(const std::string& t) { return t.find('\r') != std::string::npos; }

template <class F>
std::int32_t mesure(const char* texte, F&& f) {
    if (!texte || !*texte) return 0;
    // Must come before `f`, whose measures read the current cells. The size is shared state and
    // stays set after the measure; a null or empty text returns before touching it.
    SetFontTaille(tailleControle(tailleDeMesure).code);
    return f(lignesNormalisees(texte));
}

void dessineLigne(plat::Dc& dc, std::string_view texte, std::int32_t couleur, double colonne, double ligne,
                  std::int32_t styleExpression, std::int32_t taille) {
    // Fresh copies for each call: a colour or style changed inside one matrix entry does not reach
    // the next, and the text always starts in style 0.
    std::int32_t couleurExpression = couleur, couleurTexte = couleur, styleTexte = 0;
    ExpFormColExpColTxtTypExpTypTxtTaille(dc, texte.substr(0, capaciteLigne), couleurExpression, colonne, ligne,
                                          couleurTexte, styleExpression, styleTexte, taille);
}

void peintMatrice(plat::Dc& dc, const std::string& t, std::int32_t couleur, std::int32_t taille, double largeurFenetre,
                  double hauteurFenetre) {
    const MatriceTexte m = analyseMatrice(t);
    if (!m.valide) return;
    const double cellule = larg(), ligne = haut();
    std::int64_t total = 0;
    for (int i = 0; i < m.lignes; ++i) total += m.hauteurs[std::size_t(i)];
    // Also keeps the division below from meeting a zero height.
    if (total <= 0) return;
    // The rows fill the window's height; the widths are not scaled.
    const double echelle = hauteurFenetre / double(total);
    std::int64_t x = 0;
    for (int j = 0; j < m.colonnes; ++j) {
        std::int64_t y = 0;
        for (int i = 0; i < m.lignes; ++i) {
            // The row's top is scaled together with the drop to its reference line, but the
            // characters keep their size. With rows 20 and 30 high in a window of 100 the scale is
            // 2: a first row whose top is -8 has its line at pixel 16, a second whose top is -12
            // at (20 + 12) * 2 = 64.
            dessineLigne(dc, m.entrees[std::size_t(j)][std::size_t(i)], couleur, double(x) / cellule,
                         double(y - m.sommets[std::size_t(i)]) * echelle / ligne, 2, taille);
            y += m.hauteurs[std::size_t(i)];
        }
        x += m.largeurs[std::size_t(j)];
    }
    // The suffix follows the last column and is lowered by its own top, so it starts at the
    // window's upper edge.
    if (!m.suffixe.empty()) dessineLigne(dc, m.suffixe, couleur, double(x) / cellule, -m.dessusSuffixe / ligne, 2, taille);
    const double sw = m.largeurSuffixe;
    if (t[0] == '[') {
        dessineCrochetOuvrant(dc, couleur, 0, 0, (hauteurFenetre - 1) / ligne);
        // The right bracket stands before the suffix, measured back from the window's right edge:
        // a window 120 wide, a suffix of 20 and cells of 10 put it at column 8.75. The height
        // stops one pixel short, to keep the lower end inside the window.
        dessineCrochetFermant(dc, couleur, (largeurFenetre - sw) / cellule - 1.25, 0, (hauteurFenetre - 1) / ligne);
    } else {
        // The bars stand a quarter of a cell in from the edges, the right one also leaving room
        // for the suffix. With cells of 10, a window of 120 and a suffix of 20 they fall on pixels
        // 2 and 98.
        const double gauche = std::nearbyint(cellule / 4), droite = std::nearbyint(largeurFenetre - cellule / 4 - sw);
        DessineSegment(dc, 1, couleur, gauche, 0, gauche, hauteurFenetre - 1);
        DessineSegment(dc, 1, couleur, droite, 0, droite, hauteurFenetre - 1);
    }
}

}  // namespace

TailleControle tailleControle(std::uint8_t valeur) {
    // Values 0, 3 and 5 to 7 share the last entry, so every size the painting can pass has cells.
    switch (valeur) {
    case 1: return {10, 7, 1};
    case 2: return {15, 8, 0};
    case 4: return {18, 14, 3};
    default: return {15, 10, 5};
    }
}

std::int32_t styleFormuleControle(std::uint8_t drapeaux) {
    // The style is in the bits above the three that hold the size: 17 is 2 * 8 + 1, bold italic in
    // size 1.
    switch (drapeaux / 8) {
    case 1: return 1;  // italic
    case 2: return 3;  // bold italic
    case 3: return 0;  // normal
    default: return 2;  // bold, also for the values that name no style
    }
}

MatriceTexte analyseMatrice(std::string_view texte) {
    MatriceTexte m;
    const std::string_view t = texte.substr(0, capaciteLigne);
    if (t.empty()) return m;
    const char fermant = t[0] == '[' ? ']' : '|';
    std::string_view corps = t.substr(1);
    // The last closing sign ends the body, so bars may stand inside it: "|a|b|^2" has the body
    // "a|b" and the suffix "2", its "^" dropped. Without a closing sign everything after the first
    // character is body and there is no suffix.
    if (const std::size_t p = corps.rfind(fermant); p != std::string_view::npos) {
        std::string_view suffixe = corps.substr(p + 1);
        if (!suffixe.empty() && suffixe[0] == '^') suffixe.remove_prefix(1);
        m.suffixe.assign(suffixe);
        corps = corps.substr(0, p);
    }
    const std::vector<std::string_view> colonnes = decoupe(corps, separateurColonnes);
    // The count is checked before anything is written, as the tables have fixed bounds; the same
    // holds for the entries of each column below. These early returns come before `valide` is set,
    // so the result may be partly filled and callers that draw must test it.
    if (colonnes.size() > std::size_t(nombreMaxColonnesMatrice)) return m;
    m.colonnes = int(colonnes.size());
    for (std::size_t j = 0; j < colonnes.size(); ++j) {
        const std::vector<std::string_view> entrees = decoupe(colonnes[j], separateurEntrees);
        if (entrees.size() > std::size_t(nombreMaxLignesMatrice)) return m;
        for (std::size_t i = 0; i < entrees.size(); ++i) m.entrees[j][i].assign(entrees[i]);
        m.lignes = int(entrees.size());  // the last column decides
    }
    // Entries missing from a shorter column are measured as empty text; those of a longer column
    // past the last column's count are neither measured nor drawn.
    for (int j = 0; j < m.colonnes; ++j)
        for (int i = 0; i < m.lignes; ++i) {
            const Encombrement e = mesureEntree(m.entrees[std::size_t(j)][std::size_t(i)]);
            auto& largeur = m.largeurs[std::size_t(j)];
            auto& hauteur = m.hauteurs[std::size_t(i)];
            auto& sommet = m.sommets[std::size_t(i)];
            largeur = std::max(largeur, e.largeur);
            hauteur = std::max(hauteur, borne(std::int64_t(e.dessous) - e.dessus));
            // Tops are negative above the line, so the minimum is the highest one; peintMatrice
            // lowers the whole row by it, which puts its entries on one line.
            sommet = std::min(sommet, e.dessus);
        }
    std::int64_t largeur = 0, hauteur = 0;
    for (int j = 0; j < m.colonnes; ++j) largeur += m.largeurs[std::size_t(j)];
    for (int i = 0; i < m.lignes; ++i) hauteur += m.hauteurs[std::size_t(i)];
    if (!m.suffixe.empty()) {
        const Encombrement e = mesureEntree(m.suffixe);
        m.dessusSuffixe = e.dessus;
        m.largeurSuffixe = e.largeur;
        largeur += e.largeur;
        // Subtracting a negative top adds the part of the suffix above its line: rows totalling 50
        // and a suffix top of -12 give 62.
        hauteur -= e.dessus;
    }
    m.largeur = borne(largeur);
    m.hauteur = borne(hauteur);
    m.valide = true;
    return m;
}

std::int32_t hauteurExpression(const char* texte) {
    return mesure(texte, [](const std::string& t) -> std::int32_t {
        if (!aRetour(t)) {
            const Encombrement e = mesureTexte(t);
            // A single line is painted around the window's middle, so the larger of its two
            // extents counts on both sides: 10 above and 6 below give 20, not 16. The doubles keep
            // the negation and the doubling from overflowing.
            return std::max(0, arrondiMesure(2.0 * std::max<double>(e.dessous, -double(e.dessus))));
        }
        if (estMatrice(t)) return std::max(0, analyseMatrice(t).hauteur);
        // The brace sign is left out of the measure because the painting draws it as a shape over
        // the lines.
        const Encombrement e = mesureTexte(aAccolade(t) ? t.substr(1) : t);
        return std::max(0, borne(std::int64_t(e.dessous) - e.dessus));
    });
}

std::int32_t largeurExpression(const char* texte) {
    return mesure(texte, [](const std::string& t) -> std::int32_t {
        if (estMatrice(t)) return std::max(0, analyseMatrice(t).largeur);
        // One cell is added for the brace, as the painting starts the text at column 1.
        if (aAccolade(t)) return std::max(0, borne(std::int64_t(mesureTexte(t.substr(1)).largeur) + larg()));
        return std::max(0, mesureTexte(t).largeur);
    });
}

std::int32_t audessusExpression(const char* texte) {
    return mesure(texte, [](const std::string& t) -> std::int32_t {
        // A matrix stands centred on the reference line, as its extent below says.
        if (aRetour(t) && estMatrice(t)) return std::min(0, -arrondiMesure(analyseMatrice(t).hauteur * 0.5));
        const Encombrement e = mesureTexte(aRetour(t) && aAccolade(t) ? t.substr(1) : t);
        return std::min(0, e.dessus);
    });
}

std::int32_t audessousExpression(const char* texte) {
    return mesure(texte, [](const std::string& t) -> std::int32_t {
        if (aRetour(t) && estMatrice(t)) return std::max(0, arrondiMesure(analyseMatrice(t).hauteur * 0.5));
        const Encombrement e = mesureTexte(aRetour(t) && aAccolade(t) ? t.substr(1) : t);
        return std::max(0, e.dessous);
    });
}

void peintTexteControle(plat::Dc& dc, std::int32_t largeurFenetre, std::int32_t hauteurFenetre, const char* texte,
                        std::uint8_t indiceCouleur, std::uint8_t drapeaux, bool dansDocument) {
    if (!texte || !*texte) return;
    const std::string t = lignesNormalisees(texte);
    const std::int32_t couleur = static_cast<std::int32_t>(base::couleurDIndice(indiceCouleur));
    const std::uint8_t valeurTaille = drapeaux % 8;
    const std::int32_t taille = tailleControle(valeurTaille).code;
    // Comes before every measure and before haut() and larg(), which all follow the current size.
    SetFontTaille(taille);
    const std::int32_t style = styleFormuleControle(drapeaux);
    const double ligne = haut(), H = hauteurFenetre;

    // The order of the tests decides: a text starting with "[" or "|" is a matrix and one starting
    // with "{" a braced text even inside a document, so `dansDocument` matters only for the
    // others.
    if (estMatrice(t)) {
        peintMatrice(dc, t, couleur, taille, largeurFenetre, H);
        return;
    }
    if (aAccolade(t)) {
        const std::string reste = t.substr(1);
        const Encombrement e = mesureTexte(reste);
        // A is the height left free, shared equally above and below. With H 100, a top of -10 and
        // a bottom of 50, the text is 60 high and A is 40: the brace starts at pixel 20 and the
        // first line stands at 30.
        const double hauteur = double(e.dessous) - e.dessus, A = H - hauteur;
        dessineAccolade(dc, couleur, 0, A / (2 * ligne), hauteur / ligne);
        expformTexteColExpColTxtTypExpTypTxtTaille(dc, std::string_view(reste), couleur, 1,
                                                   A / (2 * ligne) - e.dessus / ligne, couleur, style, 0, taille);
        return;
    }
    if (dansDocument) {
        // The text hangs from the top of the page's frame.
        const double f = valeurTaille == 1 ? 0.9 : 1.2;
        const Encombrement e = mesureTexte(t);
        expformTexteColExpColTxtTypExpTypTxtTaille(dc, std::string_view(t), couleur, 0, -f * e.dessus / ligne, couleur,
                                                   style, 0, taille);
        return;
    }
    if (aRetour(t)) {
        const Encombrement e = mesureTexte(t);
        double l = (H - (double(e.dessous) - e.dessus)) / (2 * ligne) - e.dessus / ligne;
        // Compares the whole flag byte: size 1 with no style bits. The same size in italic, 9, is
        // not raised.
        if (drapeaux == 1) l -= 0.35;
        expformTexteColExpColTxtTypExpTypTxtTaille(dc, std::string_view(t), couleur, 0, l, couleur, style, 0, taille);
        return;
    }
    // Half a line above the middle, so that a cell one line high is centred: with H 30 and lines
    // of 15 it covers 7.5 to 22.5.
    dessineLigne(dc, t, couleur, 0, H / (2 * ligne) - 0.5, style, taille);
}

}  // namespace vr

namespace {

void peint(plat::Hwnd fenetre, plat::Dc* dc, const char* texte, std::uint8_t couleur, std::uint8_t drapeaux,
           bool dansDocument) {
    base::gardeEntree([&] {
        plat::Rect r{};
        // The rectangle is in screen coordinates, so only its width and height are used; the
        // drawing itself starts at the DC's origin. Nothing is painted when the window's rectangle
        // cannot be had.
        if (!dc || !texte || !plat::getWindowRect(fenetre, r)) return;
        vr::peintTexteControle(*dc, r.right - r.left, r.bottom - r.top, texte, couleur, drapeaux, dansDocument);
    });
}

}  // namespace

VK_EXPORT std::int32_t HauteurExpression(const char* texte, std::uint8_t) {
    // The second parameter is ignored here and in the three measures below: they all use the cells
    // of size 3.
    return base::gardeEntree<std::int32_t>(0, [&] { return vr::hauteurExpression(texte); });
}

VK_EXPORT std::int32_t LargeurExpression(const char* texte, std::uint8_t) {
    return base::gardeEntree<std::int32_t>(0, [&] { return vr::largeurExpression(texte); });
}

VK_EXPORT std::int32_t AudessusExpression(const char* texte, std::uint8_t) {
    return base::gardeEntree<std::int32_t>(0, [&] { return vr::audessusExpression(texte); });
}

VK_EXPORT std::int32_t AudessousExpression(const char* texte, std::uint8_t) {
    return base::gardeEntree<std::int32_t>(0, [&] { return vr::audessousExpression(texte); });
}

VK_EXPORT void PeindreFenQuillmark(plat::Hwnd fenetre, plat::Dc* dc, const char* texte, std::uint8_t couleur,
                                   std::uint8_t drapeaux) {
    peint(fenetre, dc, texte, couleur, drapeaux, false);
}

VK_EXPORT void PeindreFenQuillmarkDansWord(plat::Hwnd fenetre, plat::Dc* dc, const char* texte, std::uint8_t couleur,
                                           std::uint8_t drapeaux) {
    // Differs from PeindreFenQuillmark only in the last argument, which hangs plain text from the
    // top instead of centring it.
    peint(fenetre, dc, texte, couleur, drapeaux, true);
}
