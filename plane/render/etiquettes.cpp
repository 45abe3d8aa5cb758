#include "plane/render/etiquettes.h"

#include <algorithm>
#include <memory>
#include <string>

#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/polices.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

bool estPrime(char c) { return c == '"' || c == '\''; }

// The math-text size and style for the time of one label.
class PoliceEtiquette {
public:
    PoliceEtiquette(std::int32_t taille)
        : taille_(taillePoliceCourante()), type_(typePoliceCourant()) {
        SetFontTailleEtType(taille, taille == tailleEtiquetteNormale ? 0 : styleEtiquetteEpaisse);
    }
    ~PoliceEtiquette() { SetFontTailleEtType(taille_, type_); }
    PoliceEtiquette(const PoliceEtiquette&) = delete;
    PoliceEtiquette& operator=(const PoliceEtiquette&) = delete;

private:
    std::int32_t taille_;
    std::int32_t type_;
};

}  // namespace

std::int32_t tailleEtiquette(const TfigureVarenda& f, const TstyleObjet& s, bool math) {
    if (!f.traitsEpais) return tailleEtiquetteNormale;
    return math && estRempli(s) ? tailleEtiquetteGrande : tailleEtiquetteEpaisse;
}

Grille grilleTaille(std::int32_t taille) {
    const base::CelluleEtiquette c = base::celluleEtiquette(taille);
    return {static_cast<double>(c.larg), static_cast<double>(c.haut)};
}

TailleNom mesureNomPoint(std::string_view nom, const Grille& g) { return base::mesureNomPoint(nom, g.larg, g.haut); }

void placeNomPoint(const TfigureVarenda& f, int objet, TdessinObjet& r) {
    (void)objet;
    auto* p = std::get_if<TdessinPointEcran>(&r.donnees);
    if (!p) return;
    const bool math = p->texteMath != 0;
    // Measured in the cells the label is painted in, so that it keeps its place from one
    // rebuild to the next and clears its point with thick lines. The measure stays with the
    // record while its text and size do: a drag moves the label, not its text.
    const std::int32_t taille = tailleEtiquette(f, r.style, math);
    if (p->tailleMesuree != taille) {
        const Grille g = grilleTaille(taille);
        std::int32_t t = 0, b = 0, w = 0;
        if (math) {
            bool drapeau = false;
            const Encombrement e = encombrementExpression(p->texte.vue(), drapeau, g);
            t = e.dessus;
            b = e.dessous;
            w = e.largeur;
        } else {
            const TailleNom n = mesureNomPoint(p->texte.vue(), g);
            b = n.hauteur;
            w = n.largeur;
        }
        p->mesureDessus = t;
        p->mesureDessous = b;
        p->mesureLargeur = w;
        p->tailleMesuree = static_cast<std::int8_t>(taille);
    }
    const TstyleObjet& s = r.style;
    const base::PointEtiquette e = base::placeEtiquette({nomAuDessus(s), nomAuDessous(s), nomAGauche(s), nomADroite(s)},
                                                        p->point.x, p->point.y, p->mesureDessus, p->mesureDessous,
                                                        p->mesureLargeur, f.largeurFenetre, f.hauteurFenetre);
    p->etiquette = {e.x, e.y};
}

void ecritEtiquette(plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille, bool math,
                    std::string_view texte) {
    texte = texte.substr(0, longueurMaxEtiquetteEcrite);
    if (texte.empty()) return;
    const Grille g = grilleTaille(taille);
    const std::int32_t style = taille == tailleEtiquetteNormale ? 0 : styleEtiquetteEpaisse;
    const PoliceEtiquette police(taille);
    if (math) {
        KRexpformTailleTypCol(dc, texte, taille, x / g.larg, y / g.haut, style, CouleurTexte());
        return;
    }
    const std::size_t tete = texte.size() >= 2 && estPrime(texte[1]) ? 2 : 1;
    EmessG(dc, texte.substr(0, tete), x, y);
    if (texte.size() > tete) EmessG(dc, texte.substr(tete), x + g.larg, y + g.haut / 2);
}

void ecritTexteEtiquette(plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille, std::string_view texte) {
    const PoliceEtiquette police(taille);
    EmessG(dc, texte, x, y);
}

namespace {

// A text's pixels hang on the text, how it is written, its size and colour, and on the parity of
// its place: a name's index goes half a cell down, and halves round to even.
// Written into one buffer kept for all paints (painting happens on the GUI thread only): a paint
// looks up every name, and would otherwise make a string for each. The buffer frees itself when
// the library is unloaded; nothing paints once its windows are gone.
std::string_view cleTexte(std::string_view texte, bool nom, std::int32_t taille, plat::Colorref couleur,
                          std::int32_t x, std::int32_t y) {
    static std::string cle;
    cle.resize(texte.size() + 6);
    char* q = std::copy(texte.begin(), texte.end(), cle.data());
    *q++ = char(taille);
    for (int k = 0; k < 4; ++k) *q++ = char((couleur >> (8 * k)) & 0xFF);
    *q = char((x & 1) | ((y & 1) << 1) | (nom ? 4 : 0));
    return cle;
}

// `nom`: a point's plain name (ecritEtiquette), else a text in one piece (ecritTexteEtiquette).
void ecritTexteGarde(TblocDessin& bloc, plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille,
                     std::string_view texte, bool nom, TetiquetteRetenue* retenue = nullptr) {
    const auto ecrit = [&](plat::Dc& cible) {
        if (nom)
            ecritEtiquette(cible, x, y, taille, false, texte);
        else
            ecritTexteEtiquette(cible, x, y, taille, texte);
    };
    TmemoireDessin& memoire = memoireDessin(bloc);
    const plat::Colorref couleur = dc.textColor();
    const auto parite = std::uint8_t((x & 1) | ((y & 1) << 1));
    // The record's text is its caller's to keep: the rest of the key is checked here.
    if (retenue && (retenue->generation != memoire.generation() || retenue->taille != taille || retenue->couleur != couleur))
        *retenue = {{}, memoire.generation(), taille, couleur};
    const plat::PreparedTexts* garde = retenue ? retenue->textes[parite] : nullptr;
    if (!garde) {
        const std::string_view cle = cleTexte(texte, nom, taille, couleur, x, y);
        garde = memoire.etiquette(cle);
        if (!garde) {
            const std::string gardee(cle);  // the buffer is the next key's
            plat::RecorderDc enregistreur;
            enregistreur.setTextColor(couleur);
            enregistreur.setBkMode(dc.bkMode());
            ecrit(enregistreur);
            garde = &memoire.gardeEtiquette(gardee,
                                            std::make_unique<plat::PreparedTexts>(enregistreur.calls(), plat::Point{x, y}));
        }
        // Keeping one may have started the memory again.
        if (retenue && retenue->generation != memoire.generation()) *retenue = {{}, memoire.generation(), taille, couleur};
        if (retenue) retenue->textes[parite] = garde;
    }
    if (!dc.drawPrepared(*garde, {x, y})) return ecrit(dc);
    // What writing it leaves: the size put back as it was, the system font selected and the
    // font made before deleted.
    SetFontTailleEtType(taillePoliceCourante(), typePoliceCourant());
    // Stock objects are never deleted: the handle is the same for the program's life. With the
    // system font in place already, selecting it again would change nothing.
    static const plat::HGdiObj policeSysteme = plat::getStockObject(plat::SYSTEM_FONT);
    if (dc.currentObject(plat::ObjectType::Font) != policeSysteme) plat::deleteObject(dc.selectObject(policeSysteme));
}

}  // namespace

void ecritEtiquetteGardee(TblocDessin& bloc, plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille,
                          bool math, std::string_view texte, TetiquetteRetenue* retenue) {
    texte = texte.substr(0, longueurMaxEtiquetteEcrite);
    // Math labels are laid out in fractions of cells: their pixels are not moved with them.
    if (math || texte.empty()) return ecritEtiquette(dc, x, y, taille, math, texte);
    ecritTexteGarde(bloc, dc, x, y, taille, texte, true, retenue);
}

void ecritTexteEtiquetteGarde(TblocDessin& bloc, plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille,
                              std::string_view texte) {
    if (texte.empty()) return;
    ecritTexteGarde(bloc, dc, x, y, taille, texte, false);
}

}  // namespace vr
