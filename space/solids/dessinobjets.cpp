/*
 * Turns the pre-drawing of each object into a screen record ready to paint. A full pass first
 * computes the image rectangle and the drawing zones, then the traces if wanted, then goes through
 * the objects by number. For each object, calculeDessinObjet decides whether it is to be shown,
 * builds a new record through the function of its kind, and puts it in the block only when that
 * succeeds; a builder that returns false leaves the object without a record. Text sizes, label
 * places and the shared image state are also worked out here.
 */
#include "space/solids/dessinobjets.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/etiquettes.h"
#include "base/noyau.h"
#include "base/nombres.h"
#include "plane/mathtext/miseenpage.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/styles.h"
#include "space/foundation/vecteurs.h"
#include "space/model/constructions/courbes.h"
#include "space/model/relations.h"
#include "space/model/solides.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/interieur.h"
#include "space/solids/predessin.h"
#include "space/solids/tracesecran.h"

namespace kr {

namespace {

// Limit in bytes, used both when a text is cut and when its val( parts are replaced.
constexpr std::size_t longueurTexteEcran = 80;

// Hidden parts are marked only when something hides and the figure is not drawn in wire frame.
bool cacheActif(const TfigureKorimble& f) { return f.nombreSolidesCachants > 0 && !f.filDeFer; }

// Drops the new-stroke mark, which the caller passes on separately.
TpointEntier pointEntier(const TpointPreDessin& p) { return {p.x, p.y, p.z}; }

// The vertex of an integer point, hidden and starting a stroke by the rule of curves: a hidden
// vertex, and the one after it, start a new stroke.
void sommetCourbe(const TfigureKorimble& f, TsommetEcran& s, const TpointEntier& p, bool nouveauTrait,
                  bool& precedentCache) {
    // With hiding active and precedentCache true at the start, the vertices visible, hidden,
    // visible, visible give new stroke yes, yes, yes, no. Without hiding, the caller's
    // nouveauTrait passes unchanged and precedentCache is left alone.
    bool cache = false;
    if (cacheActif(f)) {
        cache = pointCache(f, p);
        nouveauTrait = nouveauTrait || cache || precedentCache;
        precedentCache = cache;
    }
    sommetEcranCache(f, s, p, nouveauTrait, cache);
}

// The record of object n made for category k, freed however its building ends.
struct LibereDessin {
    // The pointer comes by value, so the null written by libereDessinObjet goes to this local
    // copy. The default deleter could not be used, as the base destructor is protected.
    void operator()(TdessinObjet* d) const { libereDessinObjet(d); }
};
using DessinDetenu = std::unique_ptr<TdessinObjet, LibereDessin>;

// False means that the object gets no record. Nets share the record of polyhedra, so for that kind
// the category of the object decides which builder runs.
bool construit(TfigureKorimble& f, int n, TdessinObjet& d) {
    switch (d.genre) {
    case genreDessinPoint: return construitDessinPoint(f, n, commeDessin<TdessinPoint>(d));
    case genreDessinLigne: return construitDessinLigne(f, n, commeDessin<TdessinLigne>(d));
    case genreDessinAxe: return construitDessinAxe(f, n, commeDessin<TdessinAxe>(d));
    case genreDessinCourbe: return construitDessinCourbe(f, n, commeDessin<TdessinCourbe>(d));
    case genreDessinAffichage: return construitDessinAffichage(f, n, commeDessin<TdessinAffichage>(d));
    case genreDessinPolyedre:
        if (objetNumero(f, n).categorie == categoriePatron) return construitDessinPatron(f, n, commeDessin<TdessinPolyedre>(d));
        return construitDessinPolyedre(f, n, commeDessin<TdessinPolyedre>(d));
    case genreDessinSphere: return construitDessinSphere(f, n, commeDessin<TdessinSphere>(d));
    case genreDessinCylindre: return construitDessinCylindre(f, n, commeDessin<TdessinCylindre>(d));
    case genreDessinMaillage: return construitDessinMaillage(f, n, commeDessin<TdessinMaillage>(d));
    default: return false;
    }
}

template <class T>
const T* preDessinComme(const TfigureKorimble& f, int n) {
    // A missing pre-drawing and one of another kind both give null, which spares the builders a
    // separate kind test before the cast.
    const TpreDessin* p = preDessinObjet(f, n);
    if (!p || p->genre != T::genreEnregistrement) return nullptr;
    return &static_cast<const T&>(*p);
}

std::string coupe(std::string texte) {
    if (texte.size() > longueurTexteEcran) texte.resize(longueurTexteEcran);
    return texte;
}

// The text of a display, false when a value of a text display cannot be computed.
bool texteAffichage(TfigureKorimble& f, int n, std::string& texte) {
    const TdescripteurObjet& o = objetNumero(f, n);
    // Counts from 1: reals 1 and 2 are the position read by construitDessinAffichage, real 3 the
    // number of digits, and the values start at 4.
    const auto reel = [&](int i) { return reelNumero(f, o.premierReel + i - 1); };
    // A missing antecedent gives 0, which the plane equation tests to know whether the plane is
    // named by one object or by three.
    const auto antecedent = [&](int i) {
        return i <= o.nbAntecedents ? antecedentNumero(f, o.premierAntecedent + i - 1) : std::uint8_t{0};
    };
    const bool invalide = o.objetInvalide != 0;
    // Real 3 is not read for a text display, which gets 0 digits instead.
    const int d = o.codeConstruction == codeAffichageTexte ? 0 : base::arrondiCoordonnee(reel(3));
    const auto valeur = [&](double x) { return base::texteReelChiffres(x, d); };
    // The frame is named after a slash, and is left out when the user has defined none.
    const auto repere = [&] {
        return aucunRepereUtilisateur(f) ? std::string{} : "/" + designationAffichage(f, antecedent(1));
    };
    switch (o.codeConstruction) {
    // The value is read from the measured object, not from the display. For an invalid display of
    // an object named a, the text is "\a;s:a\: *".
    case codeAffichageValeur:
        texte = designationAffichage(f, antecedent(1)) + ":" +
                (invalide ? " *" : valeur(reelNumero(f, objetNumero(f, antecedent(1)).premierReel)));
        return true;
    case codeAffichageCoordonnees:
        texte = designationAffichage(f, antecedent(2)) + repere() + ":" +
                (invalide ? " *" : "(" + valeur(reel(4)) + "," + valeur(reel(5)) + "," + valeur(reel(6)) + ")");
        return true;
    case codeAffichageLongueur:
        // The two end points are joined without a separator, then come the unit, if the user has
        // one, and the length.
        texte = designationAffichage(f, antecedent(1)) + designationAffichage(f, antecedent(2));
        if (!aucuneUniteUtilisateur(f)) texte += "/" + designationAffichage(f, o.objetUnite);
        texte += ":" + (invalide ? std::string(" *") : valeur(reel(4)));
        return true;
    case codeAffichageEquationPlan:
        texte = designationAffichage(f, antecedent(2));
        if (antecedent(3) != 0) texte += designationAffichage(f, antecedent(3)) + designationAffichage(f, antecedent(4));
        texte += repere() + ":" + (invalide ? std::string(" *") : texteEquationPlan(f, n));
        return true;
    default: {
        // The text is cut to 80 bytes before val( is looked for, so a val( beyond the cut is lost
        // with the rest. This is the one branch that can return false.
        texte = coupe(texteAffichageObjet(f, n));
        if (texte.find("val(") == std::string::npos) return true;
        bool erreur = false;
        remplaceVal(f, texte, longueurTexteEcran, erreur);
        return !erreur;
    }
    }
}

// The edges of a polyhedron or net and which of them are not drawn.
bool aretesPolyedre(const TfigureKorimble& f, int n, TdessinPolyedre& d) {
    const auto* p = preDessinComme<TpreDessinPolyedre>(f, n);
    if (!p) return false;
    // The count is held to the capacities of both the source and the target arrays, since the loop
    // below indexes the two with it.
    d.nombreAretes = static_cast<std::uint8_t>(std::min<int>({p->nombreAretes, capaciteAretesPreDessin, capaciteAretesEcran}));
    for (std::size_t i = 0; i < d.nombreAretes; ++i)
        d.areteNonDessinee[i] = p->areteDehors[i] || (f.planIsoleActif && !p->areteDansPlanIsole[i]) ? 1 : 0;
    return true;
}

}  // namespace

std::int32_t taillePoliceNom(const TfigureKorimble& f, const TstyleObjet& s, bool math) {
    // Without thick strokes the style bit has no effect: every name takes the normal size.
    if (!f.traitsEpais) return taillePoliceNormale;
    // Style bit 13 asks for the large size.
    return math && avecMarquesNumeriques(s) ? taillePoliceGrande : taillePoliceEpaisse;
}

std::int32_t taillePoliceAffichage(const TfigureKorimble& f) {
    // With thick strokes a display goes straight to the large size, while the letter of an axis
    // takes the middle one.
    return f.traitsEpais ? taillePoliceGrande : taillePoliceNormale;
}

std::int32_t taillePoliceLettreAxe(const TfigureKorimble& f) {
    return f.traitsEpais ? taillePoliceEpaisse : taillePoliceNormale;
}

TencombrementTexte mesureTexteMath(std::string_view texte, std::int32_t taille) {
    const base::CelluleEtiquette c = base::celluleEtiquette(taille);
    const base::ChaineCourte t = base::ChaineCourte::de(texte);
    std::int32_t haut = 0, bas = 0, largeur = 0;
    std::uint8_t drapeau = 1;
    // The top and bottom come back as offsets, so the height of the text is bas minus haut, as
    // construitDessinAffichage computes it.
    EncombrementExpCellulesG(&t, c.larg, c.haut, &haut, &bas, &drapeau, &largeur);
    return {haut, bas, largeur, drapeau != 0};
}

TencombrementTexte tailleTexteSimple(std::string_view nom, std::int32_t taille) {
    const base::CelluleEtiquette c = base::celluleEtiquette(taille);
    const base::TailleNom t = base::mesureNomPoint(nom, c.larg, c.haut);
    // A plain name has its top at 0, so its bottom is also its height; callers can treat both
    // measures alike.
    return {0, t.hauteur, t.largeur, true};
}

TimageDessin& imageDessin() {
    // One instance for the whole program, shared by every figure: the rectangle written for one
    // figure replaces that of the figure computed before it.
    static TimageDessin image;
    return image;
}

void calculeRectangleDessin(TfigureKorimble& f) {
    plat::Rect r{0, 0, f.largeurFenetre, f.hauteurFenetre};
    if (!figureAutonome(f) && f.fenetreDessinHote != 0 && f.fenetreFigure == f.fenetreDessinHote) {
        r.right -= 2;
        r.bottom -= 2;
    }
    TimageDessin& image = imageDessin();
    // The image frame crops when printing or drawing a metafile, not for ordinary screen painting.
    if ((f.impressionEnCours || image.dessinMetafichier) && f.cadreImageAffiche) {
        const auto l = [&](int i, std::int32_t dimension) {
            // The frame is stored as fractions of the window: 0.25 of a width of 800 gives 200.
            return base::arrondiCoordonnee(dimension * f.cadreImage[static_cast<std::size_t>(i)]);
        };
        const std::int32_t L = l(0, f.largeurFenetre), T = l(1, f.hauteurFenetre);
        const std::int32_t R = l(2, f.largeurFenetre), B = l(3, f.hauteurFenetre);
        if (L > 0) r.left = L;
        if (R < f.largeurFenetre) r.right = R;
        if (T > 0) r.top = T;
        if (B < r.bottom) r.bottom = B;
        // A printed image is drawn in further, by 4 at the left and top and by 2 at the right and
        // bottom.
        if (f.impressionEnCours) {
            r.left += 4;
            r.top += 4;
            r.right -= 2;
            r.bottom -= 2;
        }
    }
    f.rectangleImage = r;
    image.gauche = r.left;
    image.haut = r.top;
    // Both end columns count. An uncropped window 800 wide goes from 0 to 800 and gives 801; a
    // crop from 200 to 600 gives 401, which is below 800 and so becomes 402. The height gets no
    // such extra unit.
    image.largeur = r.right - r.left + 1;
    if (image.largeur < f.largeurFenetre) ++image.largeur;
    image.hauteur = r.bottom - r.top + 1;
}

void calculeZonesDeDessin(TfigureKorimble& f) {
    // The zones are cut out of this rectangle, so it must be computed afresh first. That also
    // keeps the scaling below from building up from one call to the next.
    calculeRectangleDessin(f);
    if (!f.blocDessin) creeBlocDessin(f.blocDessin);
    TblocDessin& b = *f.blocDessin;
    const plat::Rect& r = f.rectangleImage;
    const std::int32_t y = f.hauteurZoneAffichages;
    // With a display strip of height 40, the display zone stops at 38 and the drawing zone starts
    // at 42, which leaves room for the line between them. A height of 0 gives an empty display
    // zone and the whole rectangle to the drawing.
    b.zoneAffichage = y > 0 ? plat::Rect{r.left, r.top, r.right, std::min(y - 2, r.bottom)} : plat::Rect{};
    // False when there is no strip, or when a crop already starts below it; the drawing zone then
    // keeps the top of the rectangle.
    const bool sousAffichages = y > 0 && r.top < y + 2;
    b.zoneDessin = {r.left, sousAffichages ? y + 2 : r.top, r.right, r.bottom};
    const TimageDessin& image = imageDessin();
    if (!image.dessinAEchelle) return;
    // To scale, the display zone keeps its pixel height and the line below it stays put.
    const auto echelle = [&](std::int32_t& v) { v = base::arrondiCoordonnee(v * image.facteurEchelle); };
    if (y > 0) {
        echelle(b.zoneAffichage.left);
        echelle(b.zoneAffichage.top);
        echelle(b.zoneAffichage.right);
    }
    echelle(b.zoneDessin.left);
    echelle(b.zoneDessin.right);
    echelle(b.zoneDessin.bottom);
    // The top is scaled when it came from the rectangle. A top of y + 2 follows the display strip,
    // whose height is not scaled.
    if (!sousAffichages) echelle(b.zoneDessin.top);
    // Scaled last, because r refers to this very rectangle: scaled before the zones were cut from
    // it, it would have them scaled twice.
    echelle(f.rectangleImage.left);
    echelle(f.rectangleImage.top);
    echelle(f.rectangleImage.right);
    echelle(f.rectangleImage.bottom);
}

bool existeObjetDessine(const TfigureKorimble& f) {
    // Stops at the first record found; a figure without a block gives null for each number, hence
    // false.
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n)
        if (dessinObjet(f, n)) return true;
    return false;
}

void calculeDessinFigure(TfigureKorimble& f) {
    // Also makes the block when the figure has none, before the objects are gone through.
    calculeZonesDeDessin(f);
    if (f.traces) calculeTraces(f);
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n) calculeDessinObjet(f, n);
}

// The new record is built apart and takes the slot once complete. If the object turns out not to
// be shown, the old record is removed; if a builder throws, the new record is freed and the old
// one stays.
void calculeDessinObjet(TfigureKorimble& f, int n) {
    if (n < premierObjetDessine || n > capaciteObjets) throw base::ErreurIntervalle("screen record object");
    const TdescripteurObjet& o = objetNumero(f, n);
    // This exit leaves the slot as it is, unlike the later refusals, which empty it.
    if (!objetDessinable(o)) return;
    const bool affichage = o.categorie == categorieAffichage;
    // An invalid display goes on, since texteAffichage can write " *" in place of its value.
    if (o.objetInvalide && !affichage) return retireDessinObjet(f, n);
    const TcategorieObjet k =
        o.categorie == categorieDroite && o.codeConstruction == codeDroiteMunieRepere ? categorieAxeGradue : o.categorie;
    const TstyleObjet& s = o.style;
    // A point whose trace is not kept needs something to show: it must be drawn, and have either
    // its mark drawn or the names of points displayed.
    const bool ecrane = k == categoriePoint
                            ? traceGardee(s) || (objetDessine(s) && (f.nomsPointsAffiches || marqueDessinee(s)))
                            : objetDessine(s);
    if (!ecrane) return retireDessinObjet(f, n);
    const TpreDessin* p = preDessinObjet(f, n);
    // Displays need no pre-drawing. For everything else p is not null from here on, which the
    // isolated plane test below relies on.
    if (!p && !affichage) return retireDessinObjet(f, n);
    // Spheres never lie in a plane.
    if (f.planIsoleActif && !affichage &&
        (f.planIsoleIndefini || o.categorie == categorieSphere || !p->dansPlanIsole))
        return retireDessinObjet(f, n);
    if (affichage) {
        // The colour is evaluated before the style is copied into the record; the other way round,
        // the record would carry the earlier colour.
        evalueCouleurVariable(f, n);
        if (couleurIndefinie(objetNumero(f, n).style)) return retireDessinObjet(f, n);
    }
    // Must start null, as alloueDessinObjet leaves an occupied pointer alone. It stays null for a
    // category without a record kind.
    TdessinObjet* brut = nullptr;
    alloueDessinObjet(k, brut);
    if (!brut) return retireDessinObjet(f, n);
    DessinDetenu nouveau(brut);
    // The style comes before the building, because placeNomPoint reads the text size and the side
    // of the label from it.
    nouveau->style = objetNumero(f, n).style;
    if (!construit(f, n, *nouveau)) return retireDessinObjet(f, n);
    TdessinObjet*& place = placeDessin(f, n);
    // The old record is freed here, since the assignment that follows would lose its address;
    // release then hands the new one to the block.
    libereDessinObjet(place);
    place = nouveau.release();
}

bool construitDessinPoint(TfigureKorimble& f, int n, TdessinPoint& d) {
    const auto* p = preDessinComme<TpreDessinPoint>(f, n);
    if (!p) return false;
    d.x = xEcranPoint(f, p->point);
    d.y = yEcranPoint(f, p->point);
    // A point outside the window gets no record at all, so its label disappears with it.
    if (horsFenetre(f, d.x, d.y)) return false;
    // A hidden point is kept in wire frame or when hidden parts are dotted, and dropped otherwise.
    if (!f.filDeFer && !f.pointillesCaches && pointCache(f, p->point)) return false;
    std::string nom = texteAffichageObjet(f, n);
    // The mark is set before the name replaces an empty display text, as afterwards the two could
    // no longer be told apart.
    d.nomMathematique = nom.empty() ? 0 : 1;
    if (nom.empty()) nom = nomObjet(f, n);
    if (nom.find("val(") != std::string::npos) {
        bool erreur = false;
        remplaceVal(f, nom, longueurTexteEcran, erreur);
        // A value that cannot be computed removes the whole point, not just its label.
        if (erreur) return false;
    }
    d.nom.affecte(nom);
    // When the name is not drawn, the label position stays at 0, 0.
    if (nomDessine(d.style) && f.nomsPointsAffiches) placeNomPoint(f, d);
    return true;
}

// Needs the position, name, mathematical mark and style already in the record. The text is
// measured by the method that matches its kind, then placed on the side asked for by the four
// style bits, given the window size.
void placeNomPoint(const TfigureKorimble& f, TdessinPoint& d) {
    const bool math = d.nomMathematique != 0;
    const std::int32_t taille = taillePoliceNom(f, d.style, math);
    const TencombrementTexte e = math ? mesureTexteMath(d.nom.vue(), taille) : tailleTexteSimple(d.nom.vue(), taille);
    const TstyleObjet& s = d.style;
    const base::PointEtiquette p = base::placeEtiquette({nomAuDessus(s), nomAuDessous(s), nomAGauche(s), nomADroite(s)},
                                                        d.x, d.y, e.haut, e.bas, e.largeur, f.largeurFenetre,
                                                        f.hauteurFenetre);
    d.xNom = p.x;
    d.yNom = p.y;
}

bool construitDessinLigne(TfigureKorimble& f, int n, TdessinLigne& d) {
    const auto* p = preDessinComme<TpreDessinSegment>(f, n);
    if (!p) return false;
    // The cut goes directly into the record, from the two ends kept in the pre-drawing.
    separeMorceauxCaches(f, p->premiere, p->seconde, d.segment);
    return true;
}

bool construitDessinAxe(TfigureKorimble& f, int n, TdessinAxe& d) {
    const auto* p = preDessinComme<TpreDessinAxeGradue>(f, n);
    if (!p) return false;
    separeMorceauxCaches(f, p->premiere, p->seconde, d.segment);
    d.nombreGraduations = static_cast<std::uint8_t>(std::min<int>(p->nombreGraduations, capaciteGraduationsEcran));
    for (std::size_t i = 0; i < d.nombreGraduations; ++i) {
        const TpointEntier& g = p->graduations[i];
        // A hidden graduation keeps its place and is only marked, so positions and marks stay in
        // step.
        d.graduationCachee[i] = pointCache(f, g) ? 1 : 0;
        d.graduations[i] = {xEcranPoint(f, g), yEcranPoint(f, g)};
    }
    // Other graduated lines get a blank letter, and their finVisible stays 0.
    if (n < objetAxeX || n > objetAxeZ) {
        d.lettre = ' ';
        return true;
    }
    // Object 8 gives 'x', 9 gives 'y' and 10 gives 'z'.
    d.lettre = static_cast<char>('x' + (n - objetAxeX));
    d.finVisible = pointCache(f, p->seconde) ? 0 : 1;
    const std::int32_t ex = xEcranPoint(f, p->seconde), ey = yEcranPoint(f, p->seconde);
    const TencombrementTexte t = tailleTexteSimple(std::string_view(&d.lettre, 1), taillePoliceLettreAxe(f));
    // The letter goes away from the middle of the window. With a width of 800 and a letter 10
    // wide, an end at 700 puts it at 702, and an end at 100 puts it at 88.
    d.xLettre = ex > f.largeurFenetre / 2 ? ex + 2 : ex - t.largeur - 2;
    d.yLettre = ey > f.hauteurFenetre / 2 ? ey + 2 : ey - t.bas - 2;
    return true;
}

bool construitDessinCourbe(TfigureKorimble& f, int n, TdessinCourbe& d) {
    const auto* p = preDessinComme<TpreDessinCourbe>(f, n);
    if (!p) return false;
    projettePolyligne(f, *p, d);
    // Hatchings need both the mark in the pre-drawing and a solid for the object; without them the
    // pointer stays null.
    if (p->hachures && solideObjet(f, n)) morceauxCachesHachures(f, n, d);
    return true;
}

std::string designationAffichage(const TfigureKorimble& f, int n) {
    const std::string nom = nomObjet(f, n);
    if (n == objetUxyz || n == objetTemps || objetNumero(f, n).categorie == categorieVecteur)
        return "\\" + nom + "\\";
    return "\\" + nom + ";s:" + nom + "\\";
}

bool construitDessinAffichage(TfigureKorimble& f, int n, TdessinAffichage& d) {
    const TdescripteurObjet& o = objetNumero(f, n);
    std::string texte;
    if (!texteAffichage(f, n, texte)) return false;
    d.texte.affecte(texte);
    // Measured from the stored text, not from the string it came from, so the size matches what
    // the record holds.
    const TencombrementTexte e = mesureTexteMath(d.texte.vue(), taillePoliceAffichage(f));
    d.largeur = e.largeur;
    d.haut = e.haut;
    d.hauteur = e.bas - e.haut;
    // A position read from a file may be anything: brought onto coordinates first.
    std::int32_t x = base::arrondiCoordonnee(reelNumero(f, o.premierReel));
    std::int32_t y = base::arrondiCoordonnee(reelNumero(f, o.premierReel + 1));
    // In a window 800 wide x ends up between 1 and 750. The lower bound is applied last and wins
    // when the two conflict: a window 40 wide gives 1, not -10. The same holds for y, with 2 as
    // its lower bound.
    x = std::min(x, f.largeurFenetre - 50);
    x = std::max(x, 1);
    y = std::min(y, f.hauteurZoneAffichages - 14);
    y = std::max(y, 2);
    d.x = x;
    d.y = y;
    return true;
}

bool construitDessinPolyedre(TfigureKorimble& f, int n, TdessinPolyedre& d) {
    // Sets the edge count and the marks of undrawn edges before the record is handed on to be cut
    // into visible and hidden pieces.
    if (!aretesPolyedre(f, n, d)) return false;
    morceauxCachesPolyedre(f, n, d);
    return true;
}

bool construitDessinPatron(TfigureKorimble& f, int n, TdessinPolyedre& d) {
    // The edges are prepared as for a polyhedron; nets differ by the cutting function called next.
    if (!aretesPolyedre(f, n, d)) return false;
    morceauxCachesPatron(f, n, d);
    return true;
}

bool construitDessinSphere(TfigureKorimble& f, int n, TdessinSphere& d) {
    const auto* p = preDessinComme<TpreDessinSphere>(f, n);
    const Tsolide* solide = solideObjet(f, n);
    if (!p || !solide || solide->genre != solideSphere) return false;
    const auto& sphere = static_cast<const TsolideSphere&>(*solide);
    const auto& v = f.directionVue;
    double ux = 0, uy = 0, uz = 0, wx = 0, wy = 0, wz = 0;
    // u is orthogonal to the view direction and w to both, so the two span the plane through the
    // centre facing the viewer, where the outline lies.
    vecteurUnitaireOrthogonal(ux, uy, uz, v[0], v[1], v[2]);
    produitVectoriel(wx, wy, wz, v[0], v[1], v[2], ux, uy, uz);
    const TdescripteurObjet& o = objetNumero(f, n);
    const int limite = o.boiteLimite;
    // An invalid box sets no limit, and the outline is then drawn as if there were none.
    const bool limitee = limite != 0 && !objetNumero(f, limite).objetInvalide;
    const auto& c = sphere.centre;
    // Starting with precedentCache true makes the first kept vertex open a stroke when hiding is
    // active.
    bool saute = false, precedentCache = true;
    int nombre = 0;
    for (std::size_t k = 0; k <= std::min<std::size_t>(p->n, capaciteTablesSphere - 1); ++k) {
        const double rc = p->cosinus[k], rs = p->sinus[k];
        // No radius is applied here: the products with the table values are used as they are, so
        // the tables must already include it.
        const double x = c[0] + rc * ux + rs * wx, y = c[1] + rc * uy + rs * wy, z = c[2] + rc * uz + rs * wz;
        if (horsDesBornes(f, x) || horsDesBornes(f, y) || horsDesBornes(f, z) ||
            (limitee && !pointDansSolide(f, limite, x, y, z))) {
            // The next vertex kept will start a new stroke; without this a straight line would
            // join the two sides of the gap.
            saute = true;
            continue;
        }
        // Tested after the skips, so the capacity counts kept vertices. An outline that needs more
        // than 1000 is given up, not cut short.
        if (nombre >= capaciteSommetsCourbeEcran) return false;
        const TpointEntier e{coordonneeEntiere(f, x), coordonneeEntiere(f, y), coordonneeEntiere(f, z)};
        sommetCourbe(f, d.sommets[static_cast<std::size_t>(nombre)], e, saute, precedentCache);
        ++nombre;
        saute = false;
    }
    d.nombreSommets = static_cast<std::int16_t>(nombre);
    // Its hatch lines keep their front half, cut by the other hiding solids.
    if (surfaceHachuree(o.style) && !f.filDeFer && p->paralleles) morceauxCachesSphere(f, n, d);
    return true;
}

bool construitDessinCylindre(TfigureKorimble& f, int n, TdessinCylindre& d) {
    TpreDessin* brut = preDessinObjet(f, n);
    Tsolide* solide = solideObjet(f, n);
    // Both kinds are checked before the casts below, which would otherwise read a structure of the
    // wrong type.
    if (!brut || brut->genre != genrePreDessinRevolution || !solide || solide->genre != solideRevolution) return false;
    auto& p = commePreDessin<TpreDessinRevolution>(*brut);
    auto& r = static_cast<TsolideRevolution&>(*solide);
    // Both generatrices start as not drawn, and stay so in an isolated plane or when the view
    // gives no contour; just the cut below can bring them back.
    d.generatriceNonDessinee = {1, 1};
    // A solid that hides was prepared for the view with the others.
    if (positionSolideCachant(f, n) == 0) prepareVueRevolution(r, f);
    if (!f.planIsoleActif && !r.vue.sansContour) {
        const int limite = objetNumero(f, n).boiteLimite;
        const auto& g = r.vue.contourGrandeBase;
        const auto& q = r.vue.contourPetiteBase;
        for (std::size_t i = 0; i < 2; ++i) {
            bool dehors = false;
            // The cut ends are written into the pre-drawing, which is why it is fetched as
            // modifiable. Generatrix i joins point i of the large base contour to point i of the
            // small one, and the first index of g and q is the coordinate.
            decoupeSegmentDansLaBoite(f, limite, p.premieresGeneratrices[i], dehors, p.secondesGeneratrices[i], g[0][i],
                                      g[1][i], g[2][i], q[0][i], q[1][i], q[2][i]);
            d.generatriceNonDessinee[i] = dehors ? 1 : 0;
        }
    }
    morceauxCachesRevolution(f, n, d);
    return true;
}

bool construitDessinMaillage(TfigureKorimble& f, int n, TdessinMaillage& d) {
    const auto* p = preDessinComme<TpreDessinMaillage>(f, n);
    if (!p) return false;
    projetteMaillage(f, *p, d);
    return true;
}

void projettePolyligne(const TfigureKorimble& f, const TpreDessinCourbe& p, TdessinCourbe& d) {
    const int nombre = std::min<int>({p.nombrePoints, capacitePointsPolyligne, capaciteSommetsCourbeEcran});
    // With hiding active, the first vertex therefore starts a stroke even if the pre-drawing does
    // not ask for it.
    bool precedentCache = true;
    for (std::size_t i = 0; i < static_cast<std::size_t>(nombre); ++i) {
        const TpointPreDessin& q = p.points[i];
        sommetCourbe(f, d.sommets[i], pointEntier(q), q.nouveauTrait != 0, precedentCache);
    }
    d.nombreSommets = static_cast<std::int16_t>(nombre);
}

void projetteMaillage(const TfigureKorimble& f, const TpreDessinMaillage& p, TdessinMaillage& d) {
    d.parametresPermutes = p.permute;
    d.octetStock = p.uneLigne;
    d.maillageComplet = p.maillageComplet;
    d.nombrePoints = p.nombrePoints;
    d.nU = p.n1;
    d.nV = p.n2;
    // Each size is raised to 0 before the product, as two negative ones would give a positive
    // count: -3 by -4 would become 12. The upper bound keeps the index within both arrays, while
    // nombrePoints is copied unchanged.
    const long total = std::clamp<long>(static_cast<long>(std::max(0, d.nU)) * std::max(0, d.nV), 0,
                                        std::min(capaciteSommetsMaillageEcran, capacitePointsMaillagePreDessin));
    const bool cache = cacheActif(f);
    for (std::size_t i = 0; i < static_cast<std::size_t>(total); ++i) {
        const TpointMaillagePreDessin& q = p.points[i];
        const TpointEntier e{q.x, q.y, q.z};
        TsommetEcran& s = d.sommets[i];
        // An undefined point still fills its vertex, so that the place of point (i, j) can be
        // computed from nV. It is marked undefined and not tested for hiding.
        fixeSommetMaillage(s, q.indefini != 0, xEcranPoint(f, e), yEcranPoint(f, e));
        if (cache && !q.indefini) marqueSommetCache(s, pointCache(f, e));
    }
}

}  // namespace kr
