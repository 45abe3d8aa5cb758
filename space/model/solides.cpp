/*
 * Keeps a figure's solid records in numbered slots, and fills those of circles, spheres,
 * cylinders, cones and frustums from the reals and antecedents of their objects. An object reaches
 * its record through rangementObjet, which solideObjet turns into a slot; a computation goes on
 * only if the record there is of the kind it expects. The store owns its records. The caller of
 * ajouteSolide must keep the number returned as the object's rangementObjet, since nothing here
 * writes it.
 */
#include "space/model/solides.h"

#include <cmath>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/vecteurs.h"

namespace kr {

namespace {

template <class T>
void copieSelonGenre(const Tsolide& source, Tsolide& cible) {
    // The cast holds only because copieSolide has compared the kinds first. Records keep their
    // data by value, so nothing is shared afterwards.
    static_cast<T&>(cible) = static_cast<const T&>(source);
}

Tpoint3 pointSolide3(const TfigureKorimble& f, int n) { return {reelObjet1(f, n), reelObjet2(f, n), reelObjet3(f, n)}; }

Tpoint3 moins3(const Tpoint3& a, const Tpoint3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Tpoint3 plus3(const Tpoint3& a, const Tpoint3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Tpoint3 fois3(double k, const Tpoint3& a) { return {k * a[0], k * a[1], k * a[2]}; }
double scalaire3(const Tpoint3& a, const Tpoint3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Tpoint3 vectoriel3(const Tpoint3& a, const Tpoint3& b) {
    Tpoint3 r{};
    produitVectoriel(r[0], r[1], r[2], a[0], a[1], a[2], b[0], b[1], b[2]);
    return r;
}

void invalideSolide(TfigureKorimble& f, int objet, std::uint16_t raison) {
    TdescripteurObjet& d = objetNumero(f, objet);
    d.objetInvalide = 1;
    d.raisonInvalidite = raison;
}

// The record of the object's slot when it is of the kind, else null.
template <class T>
T* solideDeGenre(TfigureKorimble& f, int objet, std::uint8_t genre) {
    Tsolide* s = solideObjet(f, objet);
    return s && s->genre == genre ? static_cast<T*>(s) : nullptr;
}

}  // namespace

void creeStockSolides(TstockSolides*& stock) {
    libereStockSolides(stock);
    stock = new TstockSolides{};
}

void libereStockSolides(TstockSolides*& stock) {
    if (!stock) return;
    for (Tsolide*& s : stock->solides) libereSolide(s);
    delete stock;
    stock = nullptr;
}

void copieStockSolides(const TstockSolides* source, TstockSolides* cible) {
    if (!source || !cible) return;
    // Emptying the target first also clears the slots that are empty in the source. The two stores
    // must differ, or the source would lose its records. Copies keep their slot numbers, so the
    // objects' rangementObjet stays right.
    for (Tsolide*& s : cible->solides) libereSolide(s);
    cible->listeSolidesCachants = source->listeSolidesCachants;
    for (std::size_t k = 0; k < source->solides.size(); ++k) {
        const Tsolide* s = source->solides[k];
        if (!s) continue;
        creeSolide(s->genre, cible->solides[k]);
        if (cible->solides[k]) copieSolide(*s, *cible->solides[k]);
    }
}

void creeSolide(std::uint8_t genre, Tsolide*& place) {
    libereSolide(place);
    switch (genre) {
    case solidePolyedre: place = new TsolidePolyedre{}; break;
    case solideSphere: place = new TsolideSphere{}; break;
    case solideDisque: place = new TsolideDisque{}; break;
    case solidePatron: place = new TsolidePatron{}; break;
    case solideRevolution: place = new TsolideRevolution{}; break;
    default: break;
    }
}

void libereSolide(Tsolide*& place) {
    delete place;
    place = nullptr;
}

void copieSolide(const Tsolide& source, Tsolide& cible) {
    if (source.genre != cible.genre) return;
    switch (source.genre) {
    case solidePolyedre: copieSelonGenre<TsolidePolyedre>(source, cible); break;
    case solideSphere: copieSelonGenre<TsolideSphere>(source, cible); break;
    case solideDisque: copieSelonGenre<TsolideDisque>(source, cible); break;
    case solidePatron: copieSelonGenre<TsolidePatron>(source, cible); break;
    case solideRevolution: copieSelonGenre<TsolideRevolution>(source, cible); break;
    default: break;
    }
}

std::uint8_t genreSolideDeCategorie(TcategorieObjet categorie) {
    switch (categorie) {
    case categorieCercle: return solideDisque;
    // A polygon shares the polyhedron's record; ajouteSolide tells them apart through the polygone
    // field.
    case categoriePolyedre:
    case categoriePolygone: return solidePolyedre;
    case categorieSphere: return solideSphere;
    case categorieCylindre:
    case categorieCone:
    case categorieTroncCone: return solideRevolution;
    case categoriePatron: return solidePatron;
    default: return 0;
    }
}

bool codeSolide(std::uint8_t code) {
    static const base::Ensemble256 codes = [] {
        base::Ensemble256 e{};
        for (int c : {35, 36, 135, 138, 146, 147, 150, 151, 155, 156, 172, 173, 174, 175, 176, 181,
                      188, 197, 201, 209, 210, 211, 212, 213, 232, 249, 250, 251, 252, 253, 254})
            e.ajoute(static_cast<std::uint8_t>(c));
        return e;
    }();
    return codes.contient(code);
}

std::uint8_t premierePlaceLibreSolide(const TstockSolides& stock) {
    // Numbers start at 1 so that 0 can mean a full store: with entries 0 and 1 taken and entry 2
    // empty, the result is 3.
    for (std::size_t k = 0; k < stock.solides.size(); ++k)
        if (!stock.solides[k]) return static_cast<std::uint8_t>(k + 1);
    return 0;
}

int nombrePlacesLibresSolides(const TstockSolides& stock) {
    int n = 0;
    for (const Tsolide* s : stock.solides)
        if (!s) ++n;
    return n;
}

std::uint8_t ajouteSolide(TfigureKorimble& f, TcategorieObjet categorie) {
    const std::uint8_t genre = genreSolideDeCategorie(categorie);
    if (!f.solides || genre == 0) return 0;
    const std::uint8_t place = premierePlaceLibreSolide(*f.solides);
    if (place == 0) return 0;
    Tsolide*& s = f.solides->solides[place - 1u];
    creeSolide(genre, s);
    if (genre == solidePolyedre) static_cast<TsolidePolyedre*>(s)->polygone = categorie == categoriePolygone;
    return place;
}

void supprimeSolide(TfigureKorimble& f, std::uint8_t place) {
    if (place == 0 || place > capaciteSolides || !f.solides) return;
    // The object's rangementObjet is not reset here, and would lead to another solid once the slot
    // is used again.
    libereSolide(f.solides->solides[place - 1u]);
}

Tsolide* solideObjet(const TfigureKorimble& f, int objet) {
    const std::uint8_t place = objetNumero(f, objet).rangementObjet;
    if (place == 0 || place > capaciteSolides || !f.solides) return nullptr;
    return f.solides->solides[place - 1u];
}

void calculeSolideCercle(TfigureKorimble& f, int objet) {
    auto* s = solideDeGenre<TsolideDisque>(f, objet, solideDisque);
    if (!s) return;
    s->centre = {reelObjet1(f, objet), reelObjet2(f, objet), reelObjet3(f, objet)};
    s->normale = {reelObjet4(f, objet), reelObjet5(f, objet), reelObjet6(f, objet)};
    s->rayon = reelObjet7(f, objet);
    s->point = {reelObjet8(f, objet), reelObjet9(f, objet), reelObjet10(f, objet)};
    // The circle's plane is normale . X + constante = 0: normal (0, 0, 1) and centre (0, 0, 2)
    // give -2.
    s->constante = -scalaire3(s->normale, s->centre);
    s->rayonVecteur = moins3(s->point, s->centre);
    // With a unit normal perpendicular to the radius vector, this is that vector after a quarter
    // turn in the circle's plane, of the same length.
    s->rayonOrthogonal = vectoriel3(s->normale, s->rayonVecteur);
}

void calculeSolideSphere(TfigureKorimble& f, int objet) {
    auto* s = solideDeGenre<TsolideSphere>(f, objet, solideSphere);
    if (!s) return;
    s->centre = {reelObjet1(f, objet), reelObjet2(f, objet), reelObjet3(f, objet)};
    s->rayon = reelObjet4(f, objet);
}

void calculeSolideDeRevolution(TfigureKorimble& f, int objet) {
    auto* s = solideDeGenre<TsolideRevolution>(f, objet, solideRevolution);
    if (!s) return;
    const TdescripteurObjet& d = objetNumero(f, objet);
    double r1 = reelObjet1(f, objet);
    double r2 = 0;
    Tpoint3 c1{}, c2{};
    switch (d.codeConstruction) {
    case codeCylindre: {
        std::array<double, 6> e{};
        extremitesObjet(f, antecedent1(f, objet), antecedent2(f, objet), e);
        c1 = {e[0], e[1], e[2]};
        c2 = {e[3], e[4], e[5]};
        r2 = r1;
        break;
    }
    // The second antecedent gives the cone's base centre and the first its apex, the reverse of
    // the frustum's order. r2 stays 0.
    case codeCone:
        c1 = pointSolide3(f, antecedent2(f, objet));
        c2 = pointSolide3(f, antecedent1(f, objet));
        break;
    case codeTroncCone:
        r2 = reelObjet2(f, objet);
        c1 = pointSolide3(f, antecedent1(f, objet));
        c2 = pointSolide3(f, antecedent2(f, objet));
        break;
    default: return;
    }
    // Only the radii are converted by the length unit; the centres are used as they are.
    const double unite = valeurUniteLongueur(f, objet);
    r1 *= unite;
    r2 *= unite;
    // The formulas below need the bigger base at c1: radii 1 and 3 become 3 and 1, and the centres
    // follow. A cone whose converted radius is negative ends with r1 at 0 and is refused just
    // after.
    if (r2 > r1) {
        std::swap(r1, r2);
        std::swap(c1, c2);
    }
    s->c1 = c1;
    s->c2 = c2;
    s->rayon1 = r1;
    s->rayon2 = r2;
    if (r1 < 1e-10) return invalideSolide(f, objet, messageRayonNonPositif);
    // A second radius within 1e-10 of zero is set to exactly 0, so a tiny negative one makes a
    // cone and is not refused.
    s->cone = std::fabs(r2) < 1e-10;
    if (s->cone) r2 = s->rayon2 = 0;
    if (r2 < 0) return invalideSolide(f, objet, messageRayonNonPositif);
    const Tpoint3 D = moins3(c1, c2);
    const double h = normeVecteur(D[0], D[1], D[2]);
    s->c1MoinsC2 = D;
    s->hauteur = h;
    // The height is checked before anything is divided by it. After a refusal the fields further
    // down keep their earlier values.
    if (h < 1e-10) return invalideSolide(f, objet, messageHauteurNonPositive);
    // Radii closer than 1e-6 count as equal, which keeps the frustum formula from dividing by a
    // difference near zero.
    s->cylindre = r1 - r2 < 1e-6;
    if (s->cylindre) {
        r2 = s->rayon2 = r1;
        s->longueur = h;
        s->distancePetiteBase = 0;
        s->sommet = c2;
    } else if (s->cone) {
        s->sommet = c2;
        s->longueur = h;
        s->distancePetiteBase = 0;
    } else {
        // By similar triangles, the radius falls from r1 to r2 over h and reaches 0 at this
        // distance beyond c2. Radii 3 and 1 with height 4 give 2, so longueur is 6 and sommet lies
        // 6 / 4 of the way from c1 through c2.
        s->distancePetiteBase = r2 * h / (r1 - r2);
        s->longueur = h + s->distancePetiteBase;
        s->sommet = plus3(c1, fois3(s->longueur / h, moins3(c2, c1)));
    }
    s->rayon1Carre = r1 * r1;
    s->rayon2Carre = r2 * r2;
    s->axe = fois3(1 / h, D);
    s->constanteAxe = -scalaire3(s->axe, c1);
    // u is perpendicular to the axis and w to both, so each base circle can be written as its
    // centre plus a combination of its two scaled vectors.
    vecteurUnitaireOrthogonal(s->u[0], s->u[1], s->u[2], s->axe[0], s->axe[1], s->axe[2]);
    s->constanteU = -scalaire3(s->u, c1);
    s->w = vectoriel3(s->axe, s->u);
    // w is perpendicular to the axis, so c1 and c2 give the same constant apart from rounding.
    s->constanteW = -scalaire3(s->w, c2);
    s->r1U = fois3(r1, s->u);
    s->r1W = fois3(r1, s->w);
    s->r2U = fois3(r2, s->u);
    s->r2W = fois3(r2, s->w);
    s->c1PlusR1U = plus3(c1, s->r1U);
    s->c1PlusR1W = plus3(c1, s->r1W);
    s->c2PlusR2U = plus3(c2, s->r2U);
    s->c2PlusR2W = plus3(c2, s->r2W);
    // Longueur 4 and rayon1 3 give a slant of 5 and a cosine of 0.8. A cylinder has no half-angle
    // and leaves both fields as they were.
    if (!s->cylindre) {
        const double L = s->longueur;
        s->cosinusDemiAngle = L / std::sqrt(L * L + r1 * r1);
        s->cosinusDemiAngleCarre = s->cosinusDemiAngle * s->cosinusDemiAngle;
    }
}

void marqueObjetIndefini(TfigureKorimble& f, int objet) { objetNumero(f, objet).objetInvalide = 1; }

bool pointsAlignes(const TfigureKorimble& f, int a, int b, int c) {
    double ux = 0, uy = 0, uz = 0, vx = 0, vy = 0, vz = 0;
    // Both directions share point a, so collinear vectors mean that the three points lie on one
    // line.
    vecteurDirecteur(f, a, b, ux, uy, uz);
    vecteurDirecteur(f, a, c, vx, vy, vz);
    return vecteursColineaires(ux, uy, uz, vx, vy, vz);
}

}  // namespace kr
