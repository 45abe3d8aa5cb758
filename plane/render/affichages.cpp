/*
 * Builds the text of a figure's displays, then measures, places, paints and drags it.
 * calculeDessinAffichage gets the string from texteAffichage and stores it with its box in the
 * object's drawing record; dessineAffichage and deplaceAffichage read that record and do nothing
 * until it exists. separeNomsDesPoints is a separate command that repositions the name labels held
 * in the records of points.
 */
#include "plane/render/affichages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/noyau.h"
#include "base/nombres.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/relations.h"
#include "plane/model/styles.h"
#include "plane/render/etiquettes.h"
#include "plane/render/peinture.h"

namespace vr {

namespace {


// One byte, the degree sign in Latin-1, so display texts are handled as 8-bit characters and not
// as UTF-8.
constexpr char degre = '\xB0';
constexpr std::int32_t margeDroiteAffichage = 50;
constexpr std::int32_t margeBasAffichage = 14;
constexpr std::int32_t hautMinAffichage = 2;
constexpr std::int32_t gaucheMinDeplacement = 2;
constexpr std::int32_t hautMinDeplacement = 1;

// The size-4 cells of thick lines over the size-0 ones.
constexpr double rapportLargeurEpaisse = 26.0 / 8;
constexpr double rapportHauteurEpaisse = 45.0 / 15;

// Real 3 of a display holds its number of decimals as a double, hence the rounding.
std::int32_t decimalesAffichage(const TfigureVarenda& f, int objet) {
    return base::arrondiEntier(reelObjet3(f, objet));
}

// The numbers of the equations: "1" gives no coefficient and "-1" only its sign.
std::string coefficient(std::string texte) {
    if (texte == "1") return "";
    if (texte == "-1") return "-";
    return texte + " ";
}

// A small negative number can round to "-0", which must drop the constant term just as "0" does.
bool estZero(const std::string& texte) { return texte == "0" || texte == "-0"; }

// Runs together the names of the antecedents the catalogue row lists, stopping at the first 0 or
// at a rank the object does not have. Without a catalogue row the name stays empty.
std::string nomPartie(const TfigureVarenda& f, int objet, const TdescripteurObjet& d, bool avecRepere) {
    std::string nom;
    const TligneCatalogue* l = ligneCatalogue(d.codeConstruction);
    if (l)
        for (const std::uint8_t k : l->antecedentsNommes) {
            if (k == 0 || k > d.nbAntecedentsObj) break;
            const int a = antecedentObjet(f, objet, k);
            if (a != 0) nom += nomMathObjet(f, a);
        }
    if (!avecRepere) return nom;
    // The frame or the unit the display is read in, from the list its first field offered.
    switch (l && d.categorie == categorieAffichage ? l->groupe : TgroupeCode::aucun) {
    case TgroupeCode::repere:
        if (!aucunRepereUtilisateur(f)) nom += "/" + nomMathObjet(f, antecedent1(f, objet));
        break;
    case TgroupeCode::unite:
        if (!aucuneUniteUtilisateur(f) && d.uniteObjet != 0) nom += "/" + nomMathObjet(f, d.uniteObjet);
        break;
    default: break;
    }
    return nom;
}

std::string valeurPartie(const TfigureVarenda& f, int objet, const TdescripteurObjet& d) {
    const int n = decimalesAffichage(f, objet);
    std::string v;
    // An invalid object shows a star, and its reals are not read for the value.
    if (d.nonValide) {
        v = " *";
    } else {
        const TligneCatalogue* l = ligneCatalogue(d.codeConstruction);
        // A missing catalogue row is treated as a plain real. valeurAntecedent reads real 1 of the
        // first antecedent, while the other kinds read the display's own reals.
        switch (l ? l->valeurAffichage : TvaleurAffichage::reel) {
        case TvaleurAffichage::valeurAntecedent:
            v = base::texteReelChiffres(reelObjet1(f, antecedent1(f, objet)), n);
            break;
        case TvaleurAffichage::coordonnees:
            v = "(" + base::texteReelChiffres(reelObjet4(f, objet), n) + "," +
                base::texteReelChiffres(reelObjet5(f, objet), n) + ")";
            break;
        case TvaleurAffichage::equation: v = texteEquationDroite(f, objet); break;
        case TvaleurAffichage::reel: v = base::texteReelDecimales(reelObjet4(f, objet), n); break;
        }
    }
    if (d.codeConstruction == codeAffichageAngle && angleEnDegres(d)) v += degre;
    return v;
}

}  // namespace

std::string nomMathObjet(const TfigureVarenda& f, int objet) {
    const std::string d = designationObjet(f, objet);
    std::string nom;
    if (objet == objetAxeX || objet == objetAxeY ||
        (objet >= 1 && objet <= f.nbObjets && objetNumero(f, objet).categorie == categorieVecteur))
        nom = "\\" + d + "\\";
    else
        nom = "\\" + d + ";s:" + d + "\\";
    if (nom.size() > longueurMaxNomMath) nom.resize(longueurMaxNomMath);
    return nom;
}

// Reals 4, 5 and 6 are a, b and c of aX + bY = c. When a or b is 0 the text shows c undivided, so
// the other coefficient is expected to be 1 there. With no decimals, 2, -1 and 3 give "2 X -Y =
// 3"; the reduced form gives "Y = 2 X -3".
std::string texteEquationDroite(const TfigureVarenda& f, int objet) {
    const double a = reelObjet4(f, objet), b = reelObjet5(f, objet), c = reelObjet6(f, objet);
    const int n = decimalesAffichage(f, objet);
    auto texte = [n](double x) { return base::texteReelDecimales(x, n); };
    if (a == 0) return "Y= " + texte(c);
    if (b == 0) return "X= " + texte(c);
    if (objetNumero(f, objet).codeConstruction != codeAffichageEquationReduite) {
        std::string y = coefficient(texte(b));
        // An empty coefficient stands for 1 and still needs its plus sign; testing for it first
        // also keeps y[0] from being read on an empty string.
        if (y.empty() || y[0] != '-') y = "+" + y;
        return coefficient(texte(a)) + "X " + y + "Y = " + texte(c);
    }
    // b cannot be 0 here, since that case has already returned.
    std::string ordonnee = texte(c / b);
    if (estZero(ordonnee))
        ordonnee.clear();
    else
        ordonnee = (ordonnee[0] == '-' ? " " : " +") + ordonnee;
    return "Y = " + coefficient(texte(-a / b)) + "X" + ordonnee;
}

std::string texteAffichage(const TfigureVarenda& f, int objet, bool& erreur) {
    erreur = false;
    const TdescripteurObjet& d = objetNumero(f, objet);
    // A text display returns its own text with the val(...) parts replaced. The others read as
    // name, colon, value, and leave erreur false because only remplaceVal can set it.
    if (d.codeConstruction == codeAffichageTexte) {
        std::string t = texteAffichageObjet(f, objet);
        if (t.find("val(") != std::string::npos) remplaceVal(f, t, longueurMaxEtiquette, erreur);
        if (t.size() > longueurMaxEtiquette) t.resize(longueurMaxEtiquette);
        return t;
    }
    std::string t = nomPartie(f, objet, d, true) + ":" + valeurPartie(f, objet, d);
    if (t.size() > longueurMaxEtiquette) t.resize(longueurMaxEtiquette);
    return t;
}

bool calculeDessinAffichage(TfigureVarenda& f, int objet, TdessinObjet& r) {
    bool erreur = false;
    const std::string texte = texteAffichage(f, objet, erreur);
    // The record is assigned only at the end, so a text that cannot be computed leaves r as it
    // was.
    if (erreur) return false;
    TdessinAffichageEcran a;
    a.texte.affecte(texte);
    // Measured in the cells of size 0 whatever size the last paint left current, then brought
    // to the size thick lines paint it in.
    bool drapeau = false;
    const Encombrement e = encombrementExpression(a.texte.vue(), drapeau, grilleTaille(tailleEtiquetteNormale));
    std::int32_t dessus = e.dessus, dessous = e.dessous, largeur = e.largeur;
    if (f.traitsEpais) {
        // Both edges are scaled before the height is taken from them: a width of 40 becomes 130,
        // and edges at -5 and 10 become -15 and 30, giving a height of 45.
        largeur = base::arrondiEntier(largeur * rapportLargeurEpaisse);
        dessus = base::arrondiEntier(dessus * rapportHauteurEpaisse);
        dessous = base::arrondiEntier(dessous * rapportHauteurEpaisse);
    }
    a.largeur = largeur;
    a.dessus = dessus;
    a.hauteur = dessous - dessus;
    // The lower bound is applied last and wins in a tiny window: with a width of 30 the upper
    // limit is -20, and x ends at 0.
    a.x = std::max(std::min(base::arrondiEntier(reelObjet1(f, objet)), f.largeurFenetre - margeDroiteAffichage), 0);
    a.y = std::max(std::min(base::arrondiEntier(reelObjet2(f, objet)), f.hauteurZoneAffichages - margeBasAffichage),
                   hautMinAffichage);
    r.donnees = std::move(a);
    return true;
}

void dessineAffichage(TfigureVarenda& f, int objet, base::Couleur couleur) {
    TdessinObjet* r = dessinObjet(f, objet);
    if (!r || !f.dcTampon || !f.blocDessin) return;
    const auto* a = std::get_if<TdessinAffichageEcran>(&r->donnees);
    if (!a) return;
    plat::Dc& dc = *f.dcTampon;
    retireBrosse(f);
    retirePlume(f);
    dc.setTextColor(couleur);
    // Only x is scaled: the display band keeps its height.
    const std::int32_t x = echelonne(a->x), y = a->y - a->dessus;
    const plat::Rect& z = f.blocDessin->zoneAffichages;
    // Only the writing position is tested, edges included, so a text starting inside the band is
    // written even if it is wider than the room left.
    if (x < z.left || x > z.right || y < z.top || y > z.bottom) return;
    ecritEtiquette(dc, x, y, f.traitsEpais ? tailleEtiquetteGrande : tailleEtiquetteNormale, true, a->texte.vue());
}

bool deplaceAffichage(TfigureVarenda& f, int objet, std::int32_t x, std::int32_t y) {
    TdessinObjet* r = dessinObjet(f, objet);
    if (!r) return false;
    auto* a = std::get_if<TdessinAffichageEcran>(&r->donnees);
    if (!a) return false;
    // Unlike the fixed margins used when the record is computed, dragging uses the measured box:
    // in a window 600 wide, a text of 80 stops at x 520. A text wider than the window rests at the
    // minimum, 2.
    x = std::max(std::min(x, f.largeurFenetre - a->largeur), gaucheMinDeplacement);
    y = std::max(std::min(y, f.hauteurZoneAffichages - a->hauteur), hautMinDeplacement);
    // Leaving before the flag is set keeps a drag that is blocked at an edge from marking the
    // figure as modified.
    if (x == a->x && y == a->y) return false;
    f.figureModifiee = 1;
    a->x = x;
    a->y = y;
    return true;
}

bool separeNomsDesPoints(TfigureVarenda& f) {
    if (!f.commandesDisponibles.contient(commandeSepareNoms)) return false;
    if (!f.nomsPointsAffiches || f.modeTrace || f.modeTraceALaDemande) return false;
    base::EtiquettesSeparees etiquettes;
    const Grille normale = grilleTaille(tailleEtiquetteNormale);
    if (const TdessinObjet* roxy = dessinObjet(f, objetRoxy)) {
        if (const auto* rep = std::get_if<TdessinRepereEcran>(&roxy->donnees)) {
            const TailleNom o = mesureNomPoint("o", normale);
            const std::int32_t gauche = rep->axe2Debut.x - o.largeur - 1, haut = rep->axe1Debut.y + 1;
            // Reserves the place of the origin's "o" before any point name is placed. With the
            // second axis at x 300 and a letter 8 wide, it covers 291 to 299.
            etiquettes.occupe({gauche, haut, gauche + o.largeur, haut + o.hauteur});
        }
    }
    bool resultat = false;
    for (int n = premierObjetCadre; n <= f.nbObjets; ++n) {
        TdessinObjet* r = dessinObjet(f, n);
        if (!r || !nomDessine(r->style)) continue;
        auto* p = std::get_if<TdessinPointEcran>(&r->donnees);
        if (!p) continue;
        // True means that at least one named point was handled, even if its label ends up where it
        // was.
        resultat = true;
        f.figureModifiee = 1;
        // Each name is measured at the size its own style gives, unlike the "o" above, which uses
        // the normal size.
        const TailleNom t = mesureNomPoint(p->texte.vue(), grilleTaille(tailleEtiquette(f, r->style, false)));
        const base::PointEtiquette choisi =
            etiquettes.place(p->point.x, p->point.y, p->etiquette.x, p->etiquette.y, t.largeur, t.hauteur);
        p->etiquette = {choisi.x, choisi.y};
    }
    return resultat;
}

}  // namespace vr
