/*
 * Builds the set of a figure's objects that an eligibility code admits, from one constant table
 * with a row per code. objetsEligibles finds the row, scans the descriptors from the row's
 * starting object, and keeps those that pass its test or belong to its categories. Objects barred
 * from access are then taken out, unless the row keeps them. The code itself may come from a
 * command, through the table shared in base, or from a style number. Nothing is remembered between
 * calls: the set belongs to the caller and is rebuilt each time.
 */
#include "space/ui/eligibilite.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/pointage.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/text/composes.h"
#include "space/text/listes.h"
#include "space/text/tablearguments.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/selectionobjet.h"

namespace kr {

namespace {

using EligF = const TfigureKorimble&;
using EligD = const TdescripteurObjet&;

// Where a code's scan starts: every object, from o, or the user objects.
enum : std::uint8_t {
    // The values double as the number of the first object scanned. Objects are numbered from 1,
    // which leaves 0 free to mean that nothing is scanned.
    eligAucunObjet = 0,
    eligTousObjets = 1,
    eligSaufRepere = 2,
    eligDepuisOrigine = objetOrigine,
    eligObjetsUtilisateur = premierObjetUtilisateur,
};

// Code 98 fills all five places. A row with a longer list would not compile until this is raised.
constexpr int eligCategoriesMax = 5;

// One row per code: the categories it takes, or a test of the object.
struct EligRegle {
    std::uint16_t code;
    std::uint8_t premier;
    std::array<TcategorieObjet, eligCategoriesMax> categories;
    // When set, this test decides alone and the categories are not looked at; when null, the
    // categories decide. It receives the figure and the object number too, which the
    // traceable-objects row needs to ask whether the object moves.
    bool (*admet)(EligF f, int objet, EligD d);
    // False for a row that says nothing, so barred objects are left out by default and a row has
    // to ask to keep them.
    bool gardeAccesInterdit = false;
};

bool eligParmi(TcategorieObjet c, std::initializer_list<TcategorieObjet> liste) {
    return std::find(liste.begin(), liste.end(), c) != liste.end();
}
bool eligValide(EligD d) { return d.objetInvalide == 0; }
bool eligDessine(EligD d) { return objetDessine(d.style); }
// Shared by the rows for free points, free numbers and free objects in general, which add their
// own conditions on category, access or protection.
bool eligLibrePilotable(EligD d) { return objetLibre(d) && !interditDePilotage(d); }
TcategorieObjet eligCategorieDuCode(std::uint16_t code) { return categorieConstruction(code); }
// Closed figures (and nets): the objects with a record in the solids store.
bool eligFermeOuPatron(std::uint16_t code) { return usageCode(code, usageSolide); }
// Codes 7 and 27 use this and leave nets out; code 65 calls eligFermeOuPatron directly and takes
// them.
bool eligFerme(std::uint16_t code) { return eligFermeOuPatron(code) && eligCategorieDuCode(code) != categoriePatron; }

// Free points on a segment, circle or arc and free numbers in an interval: the free objects that
// run over a bounded path.
bool eligLibreBorne(EligD d) { return objetLibre(d) && objetLibreDeGenre(genreLibre(d.codeConstruction)).pilote; }
// The same and the free points of a polygon or a sphere: what a random placing may move.
bool eligLibreAleatoire(EligD d) {
    const TgenreLibre g = genreLibre(d.codeConstruction);
    return eligLibreBorne(d) || (objetLibre(d) && (g == TgenreLibre::polygone || g == TgenreLibre::sphere));
}
bool eligNombreLibreModifiable(EligD d) {
    // Codes 101 and 102 split these numbers by pilotageEnBoucle, so a number that passes here is
    // admitted by exactly one of the two.
    return objetLibre(d) && nombreLibreDansIntervalle(d) && !accesInterdit(d) && !objetProtege(d);
}

// Fills the categories field of rows that have a test, where it is not read.
constexpr std::array<TcategorieObjet, eligCategoriesMax> eligAucune{};

// The first row must stay first, as it is also the answer for a code found nowhere. The order of
// the others does not matter while codes are distinct; of two rows with the same code, the second
// would never be reached.
constexpr EligRegle eligRegles[] = {
    {eligibiliteTous, eligTousObjets, eligAucune, [](EligF, int, EligD) { return true; }},
    {1, eligTousObjets, {categoriePoint}, nullptr},
    {3, eligTousObjets, {categorieCercle}, nullptr},
    {4, eligTousObjets, {categorieArc}, nullptr},
    {5, eligTousObjets, {categorieRepere}, nullptr},
    {7, eligObjetsUtilisateur, eligAucune, [](EligF, int, EligD d) { return eligFerme(d.codeConstruction); }},
    {8, eligTousObjets, {categoriePoint, categoriePlan}, nullptr},
    {9, eligTousObjets, eligAucune, [](EligF, int, EligD d) { return eligLibreBorne(d); }},
    {10, eligTousObjets, {categoriePoint, categorieSegment}, nullptr},
    {11, eligTousObjets, {categoriePoint, categorieDemiDroite}, nullptr},
    {12, eligTousObjets, {categoriePoint, categorieDroite}, nullptr},
    {14, eligTousObjets, {categorieTransformation}, nullptr},
    {15, eligTousObjets, {categorieReel}, nullptr},
    {16, eligDepuisOrigine, eligAucune,
     [](EligF, int, EligD d) { return objetDessinable(d) && !objetProtege(d) && eligDessine(d); }},
    {eligibiliteDessinables, eligDepuisOrigine, eligAucune, [](EligF, int, EligD d) { return objetDessinable(d); },
     true},
    {eligibiliteTracables, eligObjetsUtilisateur, eligAucune,
     [](EligF f, int o, EligD d) { return codeTracable(d.codeConstruction) && objetMobile(f, o); }},
    {19, eligObjetsUtilisateur, eligAucune, [](EligF, int, EligD d) { return !objetProtege(d); }},
    {20, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) {
         // Differs from code 19 by leaving out half-lines and segments built from two points.
         return !objetProtege(d) && d.codeConstruction != codeDemiDroiteDeuxPoints &&
                d.codeConstruction != codeSegmentDeuxPoints;
     }},
    {21, eligTousObjets, eligAucune,
     [](EligF, int, EligD d) {
         // Among lines, just the one built with its own frame is taken. That condition on the
         // construction is why this row has a test instead of a category list; code 23 does the
         // same for planes.
         return d.categorie == categoriePoint ||
                (d.categorie == categorieDroite && d.codeConstruction == codeDroiteMunieRepere);
     }},
    {22, eligTousObjets, {categorieSuite}, nullptr},
    {23, eligTousObjets, eligAucune,
     [](EligF, int, EligD d) {
         return d.categorie == categoriePoint ||
                (d.categorie == categoriePlan && d.codeConstruction == codePlanMuniRepere);
     }},
    {24, eligTousObjets, {categoriePolyedre}, nullptr},
    {25, eligTousObjets, {categorieSphere}, nullptr},
    {26, eligObjetsUtilisateur, eligAucune, [](EligF, int, EligD d) { return codeDeSolide(d.codeConstruction); }},
    {27, eligObjetsUtilisateur, eligAucune, [](EligF, int, EligD d) { return eligFerme(d.codeConstruction); }},
    {28, eligTousObjets, {categoriePolygone}, nullptr},
    {29, eligTousObjets, eligAucune, [](EligF, int, EligD d) { return codeMembreEnveloppe(d.codeConstruction, true); }},
    {30, eligTousObjets, eligAucune,
     [](EligF, int, EligD d) { return codeMembreEnveloppe(d.codeConstruction, false); }},
    {51, eligDepuisOrigine, eligAucune, [](EligF, int, EligD d) { return !objetProtege(d) && objetDessinable(d); }},
    {52, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) {
         // Works by exclusion: a drawable object passes unless its category is listed. Code 53
         // below works the other way and admits the four listed categories alone, so a new
         // category would enter here but not there.
         return !objetProtege(d) && objetDessinable(d) &&
                !eligParmi(d.categorie, {categoriePoint, categorieRepere, categorieAffichage, categorieMaillage});
     }},
    {53, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) {
         return !objetProtege(d) && objetDessinable(d) &&
                eligParmi(d.categorie, {categorieSegment, categorieDroite, categorieDemiDroite, categorieCourbe});
     }},
    {54, eligSaufRepere, eligAucune,
     [](EligF, int, EligD d) { return !objetProtege(d) && d.categorie == categoriePoint; }},
    {58, eligDepuisOrigine, eligAucune,
     [](EligF, int, EligD d) { return !objetProtege(d) && d.categorie == categorieRepere; }},
    {65, eligTousObjets, eligAucune,
     [](EligF, int, EligD d) { return !objetProtege(d) && eligFermeOuPatron(d.codeConstruction); }},
    {73, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) { return d.categorie == categoriePoint && eligValide(d) && eligLibrePilotable(d); }},
    {74, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) { return d.categorie == categorieReel && eligLibrePilotable(d); }},
    {75, eligObjetsUtilisateur, eligAucune, [](EligF, int, EligD d) { return eligLibrePilotable(d); }},
    {77, eligDepuisOrigine, eligAucune, [](EligF, int, EligD d) { return objetProtege(d); }},
    {78, eligDepuisOrigine, eligAucune, [](EligF, int, EligD d) { return !objetProtege(d); }},
    {79, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) { return interditDePilotage(d) && !accesInterdit(d) && !objetProtege(d); }},
    {80, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) { return eligLibrePilotable(d) && !accesInterdit(d) && !objetProtege(d); }},
    {eligibiliteAccesPermis, eligTousObjets, eligAucune, [](EligF, int, EligD d) { return !accesInterdit(d); }},
    {eligibiliteAccesInterdit, eligTousObjets, eligAucune, [](EligF, int, EligD d) { return accesInterdit(d); },
     true},
    {83, eligTousObjets, {categorieFonction}, nullptr},
    {89, eligTousObjets, {categorieVecteur}, nullptr},
    {90, eligTousObjets, {categorieUniteLongueur}, nullptr},
    {91, eligDepuisOrigine, eligAucune,
     [](EligF, int, EligD d) { return objetDessinable(d) && !objetProtege(d) && !eligDessine(d); }},
    {95, eligDepuisOrigine, eligAucune,
     [](EligF, int, EligD d) { return !objetProtege(d) && d.codeConstruction == codeDroiteMunieRepere; }},
    {96, eligDepuisOrigine, eligAucune, [](EligF, int, EligD d) { return d.boiteLimite != 0; }},
    {eligibiliteAucun, eligAucunObjet, eligAucune, nullptr},
    {98, eligTousObjets, {categoriePoint, categorieReel, categorieFonction, categorieVecteur, categorieSuite}, nullptr},
    {99, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) { return !accesInterdit(d) && !protegeRappelLimite(d); }},
    {100, eligTousObjets, {categorieCommande}, nullptr},
    {101, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) { return eligNombreLibreModifiable(d) && pilotageEnBoucle(d); }},
    {102, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) { return eligNombreLibreModifiable(d) && !pilotageEnBoucle(d); }},
    {103, eligObjetsUtilisateur, eligAucune, [](EligF, int, EligD d) { return objetLibre(d); }},
    {104, eligObjetsUtilisateur, eligAucune, [](EligF, int, EligD d) { return eligLibreAleatoire(d); }},
    {105, eligObjetsUtilisateur, eligAucune, [](EligF, int, EligD d) { return objetLibre(d); }},
    {106, eligDepuisOrigine, eligAucune,
     [](EligF, int, EligD d) {
         // Takes what code 51 takes, less displays and objects that already have a boiteLimite;
         // code 96 gathers those that have one.
         return !objetProtege(d) && objetDessinable(d) && d.categorie != categorieAffichage && d.boiteLimite == 0;
     }},
    {107, eligTousObjets, {categorieFonction2}, nullptr},
    {108, eligTousObjets, {categorieFonction3}, nullptr},
    {109, eligTousObjets, {categorieCone}, nullptr},
    {110, eligTousObjets, {categorieTroncCone}, nullptr},
    {111, eligTousObjets, {categorieCylindre}, nullptr},
    {112, eligObjetsUtilisateur, eligAucune,
     [](EligF, int, EligD d) {
         // The meshes that code 52 excludes are taken here, and codeEligibiliteDuStyle sends the
         // mesh styles to this row.
         return !objetProtege(d) && objetDessinable(d) && d.categorie == categorieMaillage;
     }},
};

// The reference points into the constant table, so it stays valid for as long as the library is
// loaded.
const EligRegle& eligRegleDuCode(std::uint16_t code) {
    // Line fields take what the point-or-line fields take.
    if (code == eligibiliteLignes) code = eligibilitePointsOuDroites;
    for (const EligRegle& r : eligRegles)
        if (r.code == code) return r;
    // An unknown code therefore widens the choice instead of failing. Barred objects are still
    // removed afterwards, as this row does not keep them.
    return eligRegles[0];  // every object
}

bool eligParCategories(const EligRegle& r, EligD d, bool pointage) {
    const auto& c = r.categories;
    // A list shorter than five is padded with zeros: code 1 holds categoriePoint and four zeros.
    // Without this line, a descriptor of category 0 would match the padding and be admitted.
    if (d.categorie == 0) return false;  // the list's unused slots
    if (std::find(c.begin(), c.end(), d.categorie) != c.end()) return true;
    // Picking a point or a line also takes the line, half-line or segment drawn through two points.
    const bool pointsEtDroites = std::find(c.begin(), c.end(), categoriePoint) != c.end() &&
                                 std::find(c.begin(), c.end(), categorieDroite) != c.end();
    // Code 12 lists points and lines. When picking, it also admits a segment drawn through two
    // points, though categorieSegment is not in its list; outside picking that segment is refused.
    // Rows with a test never come here, so the allowance does not touch them.
    return pointage && pointsEtDroites && codeNommeParDeuxPoints(d.codeConstruction);
}

}  // namespace

void objetsEligibles(const TfigureKorimble& f, std::uint16_t code, bool pointage, TensembleObjets& ensemble) {
    // Emptied first, so what the caller's set held before never mixes with the answer.
    ensemble.vide();
    const EligRegle& r = eligRegleDuCode(code);
    // The count is capped at the table's capacity, so the scans below stay inside the descriptors.
    const int nombre = std::min<int>(f.nombreObjets, capaciteObjets);
    // Without this test, the code that admits nothing would start its scan at index 0, which is no
    // object's number.
    if (r.premier != eligAucunObjet) {
        for (int o = r.premier; o <= nombre; ++o) {
            const TdescripteurObjet& d = f.descripteurs[static_cast<std::size_t>(o)];
            const bool admis = r.admet ? r.admet(f, o, d) : eligParCategories(r, d, pointage);
            if (admis) ensemble.ajoute(static_cast<unsigned>(o));
        }
    }
    // Two rows keep barred objects: the drawable ones and the one that looks for barred objects.
    // For the latter, the pass below would take out everything it had just found.
    if (r.gardeAccesInterdit) return;
    // This pass starts at object 1 whatever the row's own start, so no row has to repeat the
    // access test.
    for (int o = 1; o <= nombre; ++o)
        if (accesInterdit(f.descripteurs[static_cast<std::size_t>(o)])) ensemble.retire(static_cast<unsigned>(o));
}

void objetsEligibles(const TfigureKorimble& figure, std::uint16_t code, TensembleObjets& ensemble) {
    // Picking is off here, so a row's categories are taken strictly, without the lines through two
    // points.
    objetsEligibles(figure, code, false, ensemble);
}

bool aucunObjetEligible(const TfigureKorimble& figure, std::uint16_t code) {
    TensembleObjets s;
    // The whole set is built to learn whether it is empty. As picking is off, a figure whose sole
    // candidates would come from the two-point allowance is reported as having none.
    objetsEligibles(figure, code, false, s);
    return s.estVide();
}

// Forwards to the table in base, and gives this namespace a function whose address can be placed
// in the dispatcher's entry.
std::uint16_t codeEligibiliteDeCommande(std::uint16_t commande) { return base::codeEligibiliteDeCommande(commande); }

// Tells which objects a style may be applied to. Style 24 falls in 23 to 24 and gives 52; style 30
// falls in 27 to 34 and gives 112; style 10, before the first range, gives 51.
std::uint16_t codeEligibiliteDuStyle(std::uint16_t style) {
    struct Plage {
        std::uint16_t premier, dernier, code;
    };
    // Both bounds are included. The ranges follow one another from 16 to 46 without gap or
    // overlap, so their order does not change the result; a new one must not overlap its
    // neighbours, as the first match wins.
    static constexpr Plage plages[] = {
        {16, 22, 54},   // point marks, name display and position
        {23, 24, 52},   // solid lines 2 and 4 wide
        {25, 26, 53},   // dotted lines
        {27, 34, 112},  // mesh kinds
        {35, 37, 95},   // graduations
        {38, 38, 58},   // graduation of a frame
        {39, 44, 65},   // fill kinds
        {45, 45, 16},   // hide: what is drawn
        {46, 46, 91},   // show: what is hidden
    };
    for (const Plage& p : plages)
        if (p.premier <= style && style <= p.dernier) return p.code;
    return 51;  // colours
}

void installeEligibilite() {
    initialiseDistancePointage();
    // The dispatcher finds the code of a command through this entry, so it has to be filled before
    // commands are handled.
    crochetsEvenements().codeEligibiliteDeCommande = codeEligibiliteDeCommande;
}

}  // namespace kr
