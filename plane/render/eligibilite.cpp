/*
 * Answers which objects of a figure fit an eligibility code, as a set of object numbers. The code
 * selects a row of a constant table; that row says where the loop starts, how Roxy is treated,
 * which test the objects must pass, and whether objects with forbidden access are taken out
 * afterwards. A code without a row accepts everything before that last filter. Commands and styles
 * are first translated into such a code, and the existence test builds the same set and looks
 * whether it is empty. Nothing here changes the figure.
 */
#include "plane/render/eligibilite.h"

#include <algorithm>
#include <initializer_list>

#include "base/pointage.h"

#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

// When a rule takes Roxy ahead of the objects it tests.
enum class Roxy : std::uint8_t { jamais, toujours, dessine, nonDessine, protege, nonProtege };

// Where a rule's loop starts: every object, every one but the origin, the user objects.
enum : std::uint8_t { tousObjets = 1, saufOrigine = 2, objetsUtilisateur = nombreObjetsPredefinis + 1 };

// The rows are constant data: each test is a lambda without captures, stored as a plain function
// pointer. A new code therefore needs a row and no change to the loop.
struct Regle {
    std::uint16_t code;
    // The first object number tested. Starting at objetsUtilisateur passes over the predefined
    // objects.
    std::uint8_t premier;
    // Decided apart from admet. The rows that use it start at the user objects, and their test is
    // never applied to Roxy through this path: code 58 takes Roxy without looking at its
    // protection.
    Roxy roxy;
    // False for codes 17 and 82 only, which keep objects whose access is forbidden.
    bool filtreAcces;
    // Called once for each object from premier on. pourPointage changes the answer of code 12
    // alone; the other rows ignore it.
    bool (*admet)(const TfigureVarenda& f, int objet, const TdescripteurObjet& d, bool pourPointage);
};

bool parmi(TcategorieObjet c, std::initializer_list<TcategorieObjet> liste) {
    return std::find(liste.begin(), liste.end(), c) != liste.end();
}
bool valide(const TdescripteurObjet& d) { return d.nonValide == 0; }
bool dessine(const TdescripteurObjet& d) { return objetDessine(d.styleObjet); }
// The condition shared by codes 73, 74 and 75; the first two add a category to it, so their
// results are subsets of that of 75.
bool libreValidePilotable(const TdescripteurObjet& d) {
    return objetLibre(d) && valide(d) && !interditDePilotage(d);
}

using F = const TfigureVarenda&;
using D = const TdescripteurObjet&;

// One row per code; rows name the categories they take, or the predicates of the object.
constexpr Regle regles[] = {
    {1, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categoriePoint; }},
    {3, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieCercle; }},
    {4, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieArc; }},
    {5, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieRepere; }},
    {7, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieCadre; }},
    {9, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return peutEtrePilote(d); }},
    {10, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) { return parmi(d.categorie, {categoriePoint, categorieSegment}); }},
    {11, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) { return parmi(d.categorie, {categoriePoint, categorieDemiDroite}); }},
    // Picking also takes the lines, half-lines and segments defined by two points.
    {12, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool pointage) {
         // The construction code is looked at only when picking, so an object of code 33 that is
         // neither a point nor a line is accepted with pourPointage set and refused without it.
         const std::uint16_t c = d.codeConstruction;
         return parmi(d.categorie, {categoriePoint, categorieDroite}) || (pointage && (c == 30 || c == 33 || c == 34));
     }},
    {14, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieTransformation; }},
    {15, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieReel; }},
    {16, objetsUtilisateur, Roxy::dessine, true,
     [](F, int, D d, bool) { return !objetProtege(d) && objetDessinable(d) && dessine(d); }},
    {17, objetsUtilisateur, Roxy::toujours, false, [](F, int, D d, bool) { return objetDessinable(d) && valide(d); }},
    {18, objetsUtilisateur, Roxy::jamais, true,
     [](F f, int o, D d, bool) {
         // The one test that needs the figure and the object's number, since objetMobile is asked
         // about the object within its figure. It comes last, after the cheaper tests on the
         // descriptor.
         return objetDessinable(d) && !parmi(d.categorie, {categorieRepere, categorieAffichage}) && objetMobile(f, o);
     }},
    {19, objetsUtilisateur, Roxy::jamais, true, [](F, int, D d, bool) { return !objetProtege(d); }},
    {20, objetsUtilisateur, Roxy::jamais, true,
     [](F, int, D d, bool) {
         // Code 19 less two constructions: half-lines and segments defined by two points are left
         // out here and accepted there.
         return !objetProtege(d) && d.codeConstruction != codeDemiDroiteDeuxPoints &&
                d.codeConstruction != codeSegmentDeuxPoints;
     }},
    {21, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) { return d.categorie == categoriePoint || d.codeConstruction == codeDroiteMunieRepere; }},
    {22, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieSuite; }},
    {51, objetsUtilisateur, Roxy::toujours, true, [](F, int, D d, bool) { return !objetProtege(d) && objetDessinable(d); }},
    {52, objetsUtilisateur, Roxy::jamais, true,
     [](F, int, D d, bool) {
         // A list of exclusions: a drawable category that is not named here is accepted without
         // any change to this row.
         return !objetProtege(d) && objetDessinable(d) &&
                !parmi(d.categorie, {categoriePoint, categorieRepere, categorieAffichage, categorieDemiPlan});
     }},
    {53, objetsUtilisateur, Roxy::jamais, true,
     [](F, int, D d, bool) {
         // A list of inclusions, the reverse of code 52: a category missing from it is refused
         // even when drawable.
         return !objetProtege(d) && objetDessinable(d) &&
                parmi(d.categorie, {categorieSegment, categorieDroite, categorieDemiDroite, categorieCourbe});
     }},
    {54, saufOrigine, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categoriePoint && !objetProtege(d); }},
    {58, objetsUtilisateur, Roxy::toujours, true,
     [](F, int, D d, bool) { return d.categorie == categorieRepere && !objetProtege(d); }},
    {65, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) {
         // The loop starts at object 1, so a predefined object of one of these categories would be
         // accepted too. Unlike codes 52 and 53, the row does not ask whether the object is
         // drawable.
         return !objetProtege(d) && parmi(d.categorie, {categorieCercle, categorieArc, categorieRectangle,
                                                        categoriePolygone, categorieDemiPlan});
     }},
    {73, objetsUtilisateur, Roxy::jamais, true,
     [](F, int, D d, bool) { return d.categorie == categoriePoint && libreValidePilotable(d); }},
    {74, objetsUtilisateur, Roxy::jamais, true,
     [](F, int, D d, bool) { return d.categorie == categorieReel && libreValidePilotable(d); }},
    {75, objetsUtilisateur, Roxy::jamais, true, [](F, int, D d, bool) { return libreValidePilotable(d); }},
    {76, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) { return parmi(d.categorie, {categoriePoint, categorieReel}); }},
    {77, objetsUtilisateur, Roxy::protege, true, [](F, int, D d, bool) { return objetProtege(d); }},
    {78, objetsUtilisateur, Roxy::nonProtege, true, [](F, int, D d, bool) { return !objetProtege(d); }},
    {79, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) { return interditDePilotage(d) && !accesInterdit(d) && !objetProtege(d); }},
    {80, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) { return objetLibre(d) && !interditDePilotage(d) && !objetProtege(d); }},
    {81, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return !accesInterdit(d); }},
    {82, tousObjets, Roxy::jamais, false, [](F, int, D d, bool) { return accesInterdit(d); }},
    {83, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieFonction; }},
    {89, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieVecteur; }},
    {90, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieUniteLongueur; }},
    {91, objetsUtilisateur, Roxy::nonDessine, true,
     [](F, int, D d, bool) { return objetDessinable(d) && !objetProtege(d) && !dessine(d); }},
    {95, objetsUtilisateur, Roxy::toujours, true,
     [](F, int, D d, bool) {
         // A line qualifies only when its construction gives it a graduation; a frame qualifies by
         // its category alone.
         return !objetProtege(d) && (d.categorie == categorieRepere ||
                                     (d.categorie == categorieDroite && d.codeConstruction == codeDroiteMunieRepere));
     }},
    {96, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.cadreLimitant != 0; }},
    {97, tousObjets, Roxy::jamais, true, [](F, int, D, bool) { return false; }},
    {98, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) {
         // Code 76 widened: whatever it accepts is accepted here, along with functions, vectors
         // and sequences.
         return parmi(d.categorie,
                      {categoriePoint, categorieReel, categorieFonction, categorieVecteur, categorieSuite});
     }},
    {99, objetsUtilisateur, Roxy::jamais, true,
     [](F, int, D d, bool) { return !accesInterdit(d) && !protegeRappelLimite(d); }},
    {100, objetsUtilisateur, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieCommande; }},
    {101, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) { return nombreLibreDansIntervalle(d) && !objetProtege(d) && pilotageEnBoucle(d); }},
    {102, tousObjets, Roxy::jamais, true,
     [](F, int, D d, bool) { return nombreLibreDansIntervalle(d) && !objetProtege(d) && !pilotageEnBoucle(d); }},
    {103, objetsUtilisateur, Roxy::jamais, true, [](F, int, D d, bool) { return objetLibre(d); }},
    {104, objetsUtilisateur, Roxy::jamais, true,
     [](F, int, D d, bool) { return convientAffectationAleatoire(d) && valide(d); }},
    {105, objetsUtilisateur, Roxy::toujours, true, [](F, int, D d, bool) { return objetLibre(d) && valide(d); }},
    {106, objetsUtilisateur, Roxy::toujours, true,
     [](F, int, D d, bool) { return !objetProtege(d) && objetDessinable(d) && d.categorie != categorieAffichage; }},
    {107, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieFonction2; }},
    {108, tousObjets, Roxy::jamais, true, [](F, int, D d, bool) { return d.categorie == categorieFonction3; }},
};

// A linear search is enough for a table this short, and the rows may stand in any order because
// each code appears once. Null means the code has no row, which the caller treats as no
// restriction.
const Regle* regleDuCode(std::uint16_t code) {
    for (const Regle& r : regles)
        if (r.code == code) return &r;
    return nullptr;
}

// Looks at Roxy's own state, not at the row's test. Codes 16 and 91 use opposite conditions, so
// Roxy enters one of them before the access filter and never both; codes 77 and 78 split it by
// protection in the same way.
bool roxyAdmis(Roxy condition, const TdescripteurObjet& roxy) {
    switch (condition) {
    case Roxy::jamais: return false;
    case Roxy::toujours: return true;
    case Roxy::dessine: return dessine(roxy);
    case Roxy::nonDessine: return !dessine(roxy);
    case Roxy::protege: return objetProtege(roxy);
    case Roxy::nonProtege: return !objetProtege(roxy);
    }
    // Reached only by a value outside the enumeration; Roxy is then left out.
    return false;
}

}  // namespace

// The result is emptied first, so the caller may pass a set already used. The steps are additions,
// then the access filter, which has to come last because it also applies to Roxy and to the set of
// a code without a row.
void objetsEligibles(const TfigureVarenda& f, std::uint16_t code, std::uint8_t pourPointage,
                     TensembleObjets& resultat) {
    resultat.vide();
    // Bounded by the table's capacity, so that a larger object count cannot lead the loops past
    // the end of objets.
    const int nombre = std::min<int>(f.nbObjets, capaciteObjets);
    const Regle* r = regleDuCode(code);
    if (!r) {
        // This goes up to the capacity, not to the number of objects, so the set can hold numbers
        // no object has yet. Code 97 is the opposite case: it has a row, and that row accepts
        // nothing.
        for (unsigned o = 1; o <= capaciteObjets; ++o) resultat.ajoute(o);
    } else {
        if (roxyAdmis(r->roxy, f.objets[objetRoxy])) resultat.ajoute(objetRoxy);
        // Object numbers are used directly as indexes, from 1. With code 54 the loop starts at 2,
        // so the origin is not offered even though it is a point.
        for (int o = r->premier; o <= nombre; ++o)
            if (r->admet(f, o, f.objets[static_cast<std::size_t>(o)], pourPointage != 0))
                resultat.ajoute(static_cast<unsigned>(o));
    }
    // Code 82 selects exactly the objects with forbidden access, so the filter below would empty
    // its set. A code without a row does go through the filter.
    if (r && !r->filtreAcces) return;
    for (int o = 1; o <= nombre; ++o)
        if (accesInterdit(f.objets[static_cast<std::size_t>(o)])) resultat.retire(static_cast<unsigned>(o));
}

// Asks with pourPointage at 0, so for code 12 the constructions accepted only when picking do not
// count. For a code without a row the answer is true even in a figure with no objects, because the
// set is filled up to the capacity.
bool existeObjetEligible(const TfigureVarenda& figure, std::uint16_t code) {
    TensembleObjets s;
    objetsEligibles(figure, code, 0, s);
    return !s.estVide();
}

std::uint16_t codeEligibiliteDeCommande(std::uint16_t commande) { return base::codeEligibiliteDeCommande(commande); }

// The ranges do not overlap, so the order of the tests does not matter. Style 25 gives 52 and
// style 35 gives 65.
std::uint16_t codeEligibiliteDuStyle(std::uint8_t style) {
    if (style >= 16 && style <= 21) return 54;
    if (style == 22) return eligibilitePoints;
    if (style >= 23 && style <= 26) return 52;
    if (style >= 27 && style <= 29) return 95;
    if (style == 30) return 58;
    if (style >= 31 && style <= 39) return 65;
    // Styles 40 and 41 are a pair: the first works on the objects now drawn, the second on the
    // drawable ones that are not.
    if (style == 40) return 16;
    if (style == 41) return 91;
    // Styles below 16 and above 41 land here, on the unprotected drawable objects and Roxy.
    return 51;
}

}  // namespace vr
