// Math-text lines and their drawing entry points.
#include "plane/mathtext/dessinlignes.h"

#include <cstring>
#include <limits>

#include "base/erreurs.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/textesbase.h"
#include "plane/mathtext/dessinexpression.h"
#include "plane/mathtext/ensembles.h"
#include "plane/mathtext/expressions.h"
#include "plane/mathtext/lignesmath.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/clipboard.h"
#include "platform/memory.h"

namespace vr {

namespace {

// Top and bottom of a line of math text, in lines of the current cells.
void mesureEnLignes(std::string_view texte, double& dessus, double& dessous) {
    // Both results are relative to the line's own position: the top is negative when the text
    // rises above it, so a height is dessous - dessus. The cells are those current at the moment
    // of the call, so a line has to be measured under the font size it is drawn with. The flag
    // filled by the measure is not read.
    bool drapeau = true;
    const Grille g = grilleCourante();
    const Encombrement e = encombrementExpression(texte, drapeau, g);
    dessus = e.dessus / g.haut;
    dessous = e.dessous / g.haut;
}

// A "$m" in the part counts as a change even when the style ends as it began. If a part starts and
// ends in style 0 while expressions are in style 2, a "$m" in it still brings the expressions to
// 0; without it they stay at 2.
bool changeStyle(std::int32_t avant, std::int32_t apres, std::string_view partie) {
    return avant != apres || partie.find("$m") != std::string_view::npos;
}

// Lines of a zero-terminated text, each drawn by `dessine` at its line; gives the first top.
template <class Dessin>
void parcourtLignes(const char* texte, double colonne, double ligne, double& premierDessus, double& fin,
                    Dessin dessine) {
    // Between rounds r is the bottom of what is drawn so far, and subtracting the next top
    // (negative above the line) makes the two lines touch. With ligne 10, a first line from -0.5
    // to 0.5 ends at 10.5; a second from -1 to 1 is then drawn at 11.5 and ends at 12.5. The first
    // line is drawn whatever the first read returns, so `dessine` runs at least once.
    LecteurLignesMath lecteur(texte);
    std::string l;
    int vides = 0;
    lecteur.suivante(l, vides);
    dessine(l, colonne, ligne);
    double t = 0, b = 0;
    mesureEnLignes(l, t, b);
    premierDessus = ligne + t;
    double r = ligne + b;
    for (;;) {
        // Empty lines count even at the end of the text, as its measure counts them.
        const bool encore = lecteur.suivante(l, vides);
        // Each empty line takes one line of height. The addition stands before the exit test so
        // that empty lines at the end still lengthen `fin`, and with it the brace that
        // expformTexte draws.
        r += vides;
        if (!encore) break;
        // Measured before drawing, because the line's position depends on its own top.
        mesureEnLignes(l, t, b);
        r -= t;
        dessine(l, colonne, r);
        r += b;
    }
    fin = r;
}

}  // namespace

void initialiseDessinTexteMath() {
    setSaveDCautorise(true);
    SetFontTailleEtType(0, 0);
}

void dessineLigneMath(plat::Dc& dc, std::string_view texte, std::int32_t taille, double colonne, double ligne,
                      std::int32_t& styleExpression, std::int32_t& couleurExpression) {
    // With a transparent background, writing a part leaves what is already drawn between its
    // glyphs.
    base::ModeFond fond(dc, plat::TRANSPARENT);
    // The incoming couleurExpression is not read: the line starts in the current text colour, and
    // both exits store the text colour then in force in it.
    std::int32_t couleur = CouleurTexte();
    bool valide = true;
    // The rewriting covers the whole line before it is cut at backslashes, so the parts are cut
    // from the rewritten text and not from the caller's. A failure reported in `valide` does not
    // stop the drawing.
    std::string reste = remplaceEnsemblesDansTexteMath(texte, valide);
    // Width drawn so far, in cells from `colonne`. Text parts and expressions both advance it,
    // which is what places each part right after the one before.
    double curseur = 0;
    std::int32_t styleTexte = typePoliceCourant();
    // Each round takes one text part and the expression after it. "a\x/2\b" writes "a", draws
    // "x/2" and leaves "b" for the code after the loop. Every round removes at least one
    // backslash, so the loop ends.
    for (std::size_t barre; (barre = reste.find('\\')) != std::string::npos;) {
        const std::int32_t avant = styleTexte;
        const std::string partie = reste.substr(0, barre);
        ecritTexteStyleCellules(dc, partie, couleur, colonne + curseur, ligne, styleTexte);
        // Done before the expression is drawn, so a style set in the text applies to the
        // expression right after it. Without a change, the expression keeps its own style, which
        // may differ from that of the text.
        if (changeStyle(avant, styleTexte, partie)) styleExpression = styleTexte;
        changeTypePolice(dc, styleTexte);
        curseur += longueurVisible(partie);
        reste.erase(0, barre + 1);
        // A backslash without its partner starts no expression: the rest is text.
        if (const std::size_t fin = reste.find('\\'); fin != std::string::npos) {
            dessinePartieExpression(dc, std::string_view(reste).substr(0, fin), taille, styleExpression, ligne, colonne,
                                    curseur, couleur, styleTexte);
            reste.erase(0, fin + 1);
        }
        // The line ended with an expression. Returning here skips the final moveToEx, as the
        // expression has already left the current point after itself.
        if (reste.empty()) {
            couleurExpression = CouleurTexte();
            return;
        }
    }
    // What remains has no backslash: the text after the last expression, or the whole line when it
    // holds none. A style change here still reaches styleExpression, for the line that follows.
    const std::int32_t avant = styleTexte;
    ecritTexteStyleCellules(dc, reste, couleur, colonne + curseur, ligne, styleTexte);
    couleurExpression = CouleurTexte();
    if (changeStyle(avant, styleTexte, reste)) {
        styleExpression = styleTexte;
        changeTypePolice(dc, styleTexte);
    }
    curseur += longueurVisible(reste);
    // Leaves the current point just after the last character, converted from cells to pixels, as
    // an expression at the end of the line does.
    dc.moveToEx(arrondiPixel((colonne + curseur) * larg()), arrondiPixel(ligne * haut()));
}

void dessineLignesMath(plat::Dc& dc, std::string_view texte, std::int32_t taille, double colonne, double ligne,
                       std::int32_t& styleExpression, std::int32_t& couleurExpression) {
    const std::vector<std::string> morceaux = decoupeLignesMath(texte);
    // A single line needs no measuring. An empty list is drawn as an empty line, so the current
    // point and couleurExpression are set in that case too.
    if (morceaux.size() <= 1) {
        dessineLigneMath(dc, morceaux.empty() ? std::string() : morceaux[0], taille, colonne, ligne, styleExpression,
                         couleurExpression);
        return;
    }
    double t = 0, b = 0;
    dessineLigneMath(dc, morceaux[0], taille, colonne, ligne, styleExpression, couleurExpression);
    mesureEnLignes(morceaux[0], t, b);
    // Same stacking as in parcourtLignes: r holds the bottom of the lines drawn, and each new line
    // goes down by its own top. styleExpression is passed by reference to every line, so a style
    // changed in one line holds in the next.
    double r = ligne + b;
    for (std::size_t i = 1; i < morceaux.size(); ++i) {
        mesureEnLignes(morceaux[i], t, b);
        r -= t;
        dessineLigneMath(dc, morceaux[i], taille, colonne, r, styleExpression, couleurExpression);
        r += b;
    }
}

void dessineLigneTexte(plat::Dc& dc, std::string_view texte, double colonne, double ligne) {
    // These locals take the closing style and colour, which are then dropped: each call starts its
    // expressions in style 0, whatever the previous line ended with.
    std::int32_t style = 0, couleur = CouleurTexte();
    dessineLignesMath(dc, texte, 0, colonne, ligne, style, couleur);
}

void ExpFormColExpColTxtTypExpTypTxtTaille(plat::Dc& dc, std::string_view texte, std::int32_t& couleurExpression,
                                           double colonne, double ligne, std::int32_t& couleurTexte,
                                           std::int32_t& styleExpression, std::int32_t& styleTexte,
                                           std::int32_t taille) {
    // Locals are destroyed in reverse order, so `polices` acts on the DC before `sauvegarde` does.
    // Keep the two in this order.
    base::SauvegardeDc sauvegarde(dc, saveDCautorise());
    selectionnePolice(dc, taille, styleTexte);
    base::StockALaFin polices(dc, plat::SYSTEM_FONT);
    SetTexteCoul(dc, couleurTexte);
    dessineLignesMath(dc, texte, taille, colonne, ligne, styleExpression, couleurExpression);
    // Read back once the line is drawn, so that a caller drawing several lines can start the next
    // one with the colour and style this one ended in.
    couleurTexte = CouleurTexte();
    styleTexte = typePoliceCourant();
}

void KRexpformTailleTypCol(plat::Dc& dc, std::string_view texte, std::int32_t taille, double colonne, double ligne,
                           std::int32_t style, std::int32_t couleur) {
    // Copies, because the callee writes through its references; text and expressions start alike
    // and the closing values are dropped.
    std::int32_t couleurExpression = couleur, couleurTexte = couleur, styleExpression = style, styleTexte = style;
    ExpFormColExpColTxtTypExpTypTxtTaille(dc, texte, couleurExpression, colonne, ligne, couleurTexte, styleExpression,
                                          styleTexte, taille);
}

void expformTexte(plat::Dc& dc, const char* texte, double colonne, double ligne) {
    base::SauvegardeDc sauvegarde(dc, saveDCautorise());
    const std::string copie(texte);
    const bool accolade = !copie.empty() && copie[0] == '{';
    // The brace takes the cell at the caller's column and the text moves one to the right: for
    // column 3 the lines stand at 4 and the brace at 3.
    if (accolade) colonne += 1;
    double premier = 0, fin = 0;
    // The fonts the lines left selected go with the drawing.
    base::StockALaFin polices(dc, plat::SYSTEM_FONT);
    parcourtLignes(copie.c_str() + (accolade ? 1 : 0), colonne, ligne, premier, fin,
                   [&](const std::string& l, double c, double r) { dessineLigneTexte(dc, l, c, r); });
    // The brace comes last because its top and height are known only after all lines are stacked:
    // a first top of 9.5 and an end of 12.5 give a brace 3 lines high.
    if (accolade) dessineAccolade(dc, CouleurTexte(), colonne - 1, premier, fin - premier);
}

void expformTexteColExpColTxtTypExpTypTxtTaille(plat::Dc& dc, const char* texte, std::int32_t couleurExpression,
                                                double colonne, double ligne, std::int32_t couleurTexte,
                                                std::int32_t styleExpression, std::int32_t styleTexte,
                                                std::int32_t taille) {
    double premier = 0, fin = 0;
    // The by-value colours and styles are captured by reference, so what one line changes holds
    // for the next, while the caller's values stay as they were.
    parcourtLignes(texte, colonne, ligne, premier, fin, [&](const std::string& l, double c, double r) {
        ExpFormColExpColTxtTypExpTypTxtTaille(dc, l, couleurExpression, c, r, couleurTexte, styleExpression, styleTexte,
                                              taille);
    });
}

void expformTexteColExpColTxtTypExpTypTxtTaille(plat::Dc& dc, std::string_view texte, std::int32_t couleurExpression,
                                                double colonne, double ligne, std::int32_t couleurTexte,
                                                std::int32_t styleExpression, std::int32_t styleTexte,
                                                std::int32_t taille) {
    const std::string copie(texte);
    // c_str() picks the overload for zero-terminated text; passing `copie` itself would convert to
    // a string_view and call this function again without end.
    expformTexteColExpColTxtTypExpTypTxtTaille(dc, copie.c_str(), couleurExpression, colonne, ligne, couleurTexte,
                                               styleExpression, styleTexte, taille);
}

std::unique_ptr<plat::EmfDc> metafichierImage(std::int32_t largeur, std::int32_t hauteur) {
    auto metafichier = plat::createMetafile();
    // The mapping mode has to come first: GDI ignores a window extent set in a mode with fixed
    // scale.
    metafichier->setMapMode(plat::MM_ANISOTROPIC);
    metafichier->setWindowOrgEx(0, 0);
    metafichier->setWindowExtEx(largeur, hauteur);
    return metafichier;
}

bool poseImageDansPressePapiers(std::unique_ptr<plat::EmfDc> metafichier, std::int32_t largeur,
                                std::int32_t hauteur, plat::Hwnd proprietaire) {
    // The metafile-picture extents are in hundredths of a millimetre, 27 per pixel: 100 pixels
    // give 2700. The product is made in 64 bits and checked while the unique_ptr still owns the
    // metafile, so a throw releases it. The largest side that passes is 79536431.
    const std::int64_t xExt = std::int64_t(largeur) * 27, yExt = std::int64_t(hauteur) * 27;
    if (xExt > std::numeric_limits<std::int32_t>::max() || yExt > std::numeric_limits<std::int32_t>::max())
        throw base::ErreurDebordement("image");
    // From here the metafile is a plain handle, so each failing exit below has to delete it
    // itself.
    const plat::HMetafile h = plat::closeMetafile(std::move(metafichier));
    // The clipboard takes its data only as movable global memory.
    const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_MOVEABLE, sizeof(plat::MetafilePict));
    if (!bloc) {
        plat::deleteMetafile(h);
        return false;
    }
    const plat::MetafilePict image{plat::MM_ANISOTROPIC, std::int32_t(xExt), std::int32_t(yExt), std::uint32_t(h)};
    std::memcpy(plat::globalLock(bloc), &image, sizeof image);
    plat::globalUnlock(bloc);
    if (!plat::openClipboard(proprietaire)) {
        plat::globalFree(bloc);
        plat::deleteMetafile(h);
        return false;
    }
    // The former contents are gone from here on, even if placing the picture then fails.
    plat::emptyClipboard();
    const bool pose = plat::setClipboardData(plat::CF_METAFILEPICT, bloc);
    plat::closeClipboard();
    // Once placed, the block and the metafile inside it belong to the system and must not be
    // freed. Only on failure are they still ours.
    if (!pose) {
        plat::globalFree(bloc);
        plat::deleteMetafile(h);
    }
    return pose;
}

bool copieDessinTexte(const char* texte) {
    // Only the first 255 bytes are copied as a picture; the cut comes before the measure, so the
    // picture's size fits the shortened text.
    const std::string court(std::string_view(texte).substr(0, 255));
    if (court.empty()) return false;
    const Encombrement e = encombrementTexte(court.c_str(), grilleCourante());
    const std::int64_t hauteur = std::int64_t(e.dessous) - e.dessus;
    if (hauteur > 900) {
        base::afficheMessageAvecStyle(base::phraseBase(11445), base::phraseBase(11444), 48);
        return false;
    }
    // Tested before anything is drawn. The height is at most 900 here, or 24300 units, so in
    // practice it is the width that can go over.
    if (std::int64_t(e.largeur) * 27 > std::numeric_limits<std::int32_t>::max() ||
        hauteur * 27 > std::numeric_limits<std::int32_t>::max())
        throw base::ErreurDebordement("image");

    auto metafichier = metafichierImage(e.largeur, std::int32_t(hauteur));
    {
        // expformTexte asks saveDCautorise() whether to save the DC. This guard covers the drawing
        // alone and ends with the block, before the metafile is closed.
        const SaveDCInterdit interdit;
        expformTexte(*metafichier, court.c_str(), 0, -double(e.dessus) / haut());
    }
    return poseImageDansPressePapiers(std::move(metafichier), e.largeur, std::int32_t(hauteur), 0);
}

void creeItemChaineMath(TItemChaineMath& item, std::string_view texte) {
    item.texte.assign(texte);
    item.texte.push_back('\0');
    // The measures are in pixels of the cells current now, so the item has to be measured again if
    // the font size changes before it is drawn.
    const Encombrement e = encombrementTexte(item.texte.c_str(), grilleCourante());
    item.largeur = e.largeur;
    item.dessus = e.dessus;
    item.dessous = e.dessous;
}

void dessineItemChaineMath(const TItemChaineMath& item, plat::Dc& dc, std::int32_t couleurExpression, double x,
                           double y, std::int32_t couleurTexte) {
    // Pixels are turned into cells with the current cell size. Expressions start in style 2 and
    // the text in style 0.
    expformTexteColExpColTxtTypExpTypTxtTaille(dc, item.texte.c_str(), couleurExpression, x / larg(), y / haut(),
                                               couleurTexte, 2, 0, 0);
}

}  // namespace vr

VK_EXPORT void ExpFormColExpColTxtTypExpTypTxtTaille(plat::Dc* dc, const base::ChaineCourte* texte,
                                                     std::int32_t* couleurExpression, double colonne, double ligne,
                                                     std::int32_t* couleurTexte, std::int32_t* styleExpression,
                                                     std::int32_t* styleTexte, std::int32_t taille) {
    base::gardeEntree([&] {
        // All pointers are tested before any is used, so with one null the caller's values stay
        // unchanged. If an error stops the drawing, the expression's style and colour may already
        // have moved on, while the text's are written only at the end.
        if (!dc || !texte || !couleurExpression || !couleurTexte || !styleExpression || !styleTexte) return;
        vr::ExpFormColExpColTxtTypExpTypTxtTaille(*dc, texte->vue(), *couleurExpression, colonne, ligne, *couleurTexte,
                                                  *styleExpression, *styleTexte, taille);
    });
}

VK_EXPORT void KRexpformTailleTypCol(plat::Dc* dc, const base::ChaineCourte* texte, std::int32_t taille,
                                     double colonne, double ligne, std::int32_t style, std::int32_t couleur) {
    base::gardeEntree([&] {
        if (dc && texte) vr::KRexpformTailleTypCol(*dc, texte->vue(), taille, colonne, ligne, style, couleur);
    });
}

VK_EXPORT void expformTexte(plat::Dc* dc, const char* texte, double colonne, double ligne) {
    base::gardeEntree([&] {
        if (dc && texte) vr::expformTexte(*dc, texte, colonne, ligne);
    });
}

VK_EXPORT void expformTexteColExpColTxtTypExpTypTxtTaille(plat::Dc* dc, const char* texte,
                                                          std::int32_t couleurExpression, double colonne,
                                                          double ligne, std::int32_t couleurTexte,
                                                          std::int32_t styleExpression, std::int32_t styleTexte,
                                                          std::int32_t taille) {
    base::gardeEntree([&] {
        if (dc && texte)
            vr::expformTexteColExpColTxtTypExpTypTxtTaille(*dc, texte, couleurExpression, colonne, ligne, couleurTexte,
                                                           styleExpression, styleTexte, taille);
    });
}

VK_EXPORT std::int32_t copieDessinTexte(const char* texte) {
    // 1 only when the picture is on the clipboard; a null or empty text, one too high, a refused
    // clipboard and a caught error all give 0.
    return base::gardeEntree<std::int32_t>(0, [&] { return texte && vr::copieDessinTexte(texte) ? 1 : 0; });
}
