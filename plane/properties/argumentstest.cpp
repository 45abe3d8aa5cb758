/*
 * Cuts the argument text of a figure test into fields and turns each into object numbers or a
 * literal value. The kind of test selects how the fields are read and how many there must be.
 * Lines, half-lines and segments fill two slots each, so the count returned can be larger than the
 * number of fields. Every lookup goes through one small working object that writes straight into
 * the caller's results. Failure is reported by setting the analysis flag to 0; nothing here sets
 * it to anything else, so the caller must give it its success value beforehand.
 */
#include "plane/properties/argumentstest.h"

#include <cmath>
#include <string>

#include "base/chaines.h"
#include "base/nombres.h"
#include "plane/text/groupes.h"
#include "plane/text/noms.h"

namespace vr {

namespace {

// Resolution as the figure text reads its own lines: no access checks.
constexpr std::uint8_t origineTest = 1;
constexpr std::uint16_t erreurObjetNonValide = 421;  // found, but undefined: accepted

// How the fields of a kind are read.
enum class Lecture : std::uint8_t {
    // Also the answer for a kind not listed; the analysis then fails before any name is looked up.
    aucune,
    pointsPuisDroite,       // points, the last field a line (two slots)
    pointsPuisDemiDroite,
    pointsPuisSegment,
    pointsPuisObjet,        // points, the last field an object of the category
    points,
    pointsPuisTransformation,
    droites,                // every field two slots
    demiDroites,
    segments,
    objets,                 // every field an object of the category
    objetsPuisPoint,
    valeurs,                // literal numbers or real-number objects
    fonctionsPuisValeurs,   // two objects of the category, then values
};

// The category is 0 for readings that do not use it. The exact count is in fields, not in slots.
struct TlectureGenre {
    Lecture lecture;
    TcategorieObjet categorie;  // of the objects read by name
    std::uint8_t champsExacts;  // 0: any number
};

TlectureGenre lectureDuGenre(std::uint8_t genre) {
    switch (genre) {
        case 1: case 11: return {Lecture::pointsPuisDroite, 0, 0};
        case 2: case 12: return {Lecture::pointsPuisSegment, 0, 0};
        case 3: case 13: return {Lecture::pointsPuisDemiDroite, 0, 0};
        case 4: case 14: return {Lecture::pointsPuisObjet, categorieCercle, 0};
        case 5: case 15: return {Lecture::pointsPuisObjet, categorieArc, 0};
        // Kind 8 accepts any number here, but the analysis then insists on an even number of
        // points.
        case 6: case 7: case 8: case 16: case 17: case 18: return {Lecture::points, 0, 0};
        case 9: return {Lecture::points, 0, 3};
        case 10: return {Lecture::pointsPuisTransformation, categorieTransformation, 0};
        case 21: case 22: case 23: case 27: case 28: return {Lecture::droites, 0, 0};
        case 24: return {Lecture::demiDroites, 0, 0};
        case 25: return {Lecture::segments, 0, 0};
        case 31: return {Lecture::objets, categorieCercle, 0};
        case 35: return {Lecture::objets, categorieArc, 0};
        case 32: return {Lecture::objetsPuisPoint, categorieCercle, 0};
        case 33: case 34: case 36: return {Lecture::objets, categorieCercle, 2};
        case 38: return {Lecture::objets, categorieVecteur, 2};
        case 41: case 43: case 45: return {Lecture::points, 0, 3};
        case 46: case 47: case 48: case 49: return {Lecture::points, 0, 4};
        case 50: case 51: return {Lecture::points, 0, 6};
        case 52: return {Lecture::objets, categoriePolygone, 2};
        case 53: return {Lecture::objets, categorieRectangle, 2};
        case 54: return {Lecture::objets, categorieDemiPlan, 2};
        case 56: return {Lecture::objets, categorieTransformation, 0};
        case 67: return {Lecture::objets, categorieUniteLongueur, 2};
        case 71: return {Lecture::objets, categorieRepere, 0};
        case 61: case 62: case 63: return {Lecture::valeurs, 0, 2};
        case 64: return {Lecture::valeurs, 0, 3};
        // Five fields are two functions and three values; kind 66 has two sequences and two
        // values.
        case 65: return {Lecture::fonctionsPuisValeurs, categorieFonction, 5};
        case 66: return {Lecture::fonctionsPuisValeurs, categorieSuite, 4};
        // 42 and 44 are tried at every apex by the evaluation itself; no request carries them.
        default: return {Lecture::aucune, 0, 0};
    }
}

// The work of one analysis.
struct Analyse {
    // Holds references to the caller's results, so a slot written before a failure stays written.
    // Only the flag tells whether the results count.
    const TfigureVarenda& f;
    std::uint8_t genre;
    TargumentsTest& a;
    std::uint8_t& analyse;
    std::uint16_t erreur = 0;
    // Number of the next value field, whether that field turns out to be a literal or an object.
    int compteurLitteraux = 1;

    // Error 421 counts as success: the object was found, and its number is stored although it is
    // undefined for now.
    bool echoue() const { return erreur != 0 && erreur != erreurObjetNonValide; }
    // Slots are numbered from 1. One outside the capacity is ignored, so nothing is written past
    // the array.
    void range(int emplacement, std::uint8_t objet) {
        if (emplacement >= 1 && emplacement <= capaciteArgumentsTest)
            a.objets[static_cast<std::size_t>(emplacement - 1)] = objet;
    }
    // One resolution; false, with the analysis failed, on an error other than 421.
    template <class Lire>
    bool resout(Lire&& lire) {
        // The error is cleared before each lookup, so a 421 left by the previous field cannot be
        // taken for the result of this one.
        erreur = 0;
        lire();
        if (echoue()) {
            analyse = 0;
            return false;
        }
        return true;
    }
    // No category is passed to this lookup, unlike the one for objects below.
    bool point(const std::string& champ, int emplacement) {
        std::uint8_t o = 0;
        if (!resout([&] { objetDeNom(f, champ, origineTest, o, erreur); })) return false;
        range(emplacement, o);
        return true;
    }
    bool objet(const std::string& champ, TcategorieObjet c, int emplacement) {
        std::uint8_t o = 0;
        if (!resout([&] { objetExistant(f, c, champ, origineTest, o, erreur); })) return false;
        range(emplacement, o);
        return true;
    }
    template <class Lecteur>
    bool paire(const std::string& champ, int emplacement, Lecteur lecteur) {
        // The three pair readers share one signature, so a line, a half-line and a segment differ
        // only in the function passed in. Both numbers are stored only if the reading succeeds.
        std::uint8_t o1 = 0, o2 = 0;
        if (!resout([&] { lecteur(f, champ, origineTest, o1, o2, erreur); })) return false;
        range(emplacement, o1);
        range(emplacement + 1, o2);
        return true;
    }
    bool valeur(const std::string& champ, int emplacement) {
        double v = 0;
        // From kind 65 on, two functions or sequences come first and the counter starts at 3, so
        // field 3 gives value 1. For the other kinds, field and value numbers agree.
        const int indice = genre >= 65 ? compteurLitteraux - 2 : compteurLitteraux;
        // Counts object fields too, which keeps values aligned with their fields. With three
        // fields 2, a and 5, the values are 2, not given and 5, and a goes to object slot 2.
        ++compteurLitteraux;
        if (litNombreLitteral(champ, v)) {
            if (indice >= 1 && indice <= capaciteValeursTest) a.valeurs[static_cast<std::size_t>(indice - 1)] = v;
            return true;
        }
        // Not a literal, so the field must name a real-number object. Its slot then no longer
        // holds emplacementLitteral, which is how the two cases are told apart.
        return objet(champ, categorieReel, emplacement);
    }
};

// "[AB]", "(AB)" and "[AB)" all become "AB"; a vector "vec(u)" keeps its parentheses.
void oteDelimiteurs(std::string& champ) {
    // The parentheses of a vector are part of its name, so a field containing "vec" is left whole.
    if (champ.find("vec") != std::string::npos) return;
    // At most one of each sign is removed, wherever it stands: "[AB)" loses its "[" and its ")".
    for (char c : {'[', ']', '(', ')'}) {
        const std::size_t p = champ.find(c);
        if (p != std::string::npos) champ.erase(p, 1);
    }
}

}  // namespace

// The output is written only on success, so a caller may try this first and fall back on a name.
// Blanks are ignored; an empty field, or a number that is not finite, is refused.
bool litNombreLitteral(std::string_view champ, double& valeur) {
    const std::string t = base::supprimeBlancs(champ);
    if (t.empty()) return false;
    bool estNombre = false;
    const double v = base::valeurDeTexteControlee(t, estNombre);
    if (!estNombre || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

void analyseArgumentsDeTest(const TfigureVarenda& f, std::uint8_t genre, std::string_view texte,
                            std::uint8_t& analyse, TargumentsTest& a) {
    std::array<std::string, nombreMaxChampsTest> champs{};
    int n = 0;
    std::string reste(texte);
    while (!reste.empty()) {
        // Too many fields: the count returned is one above the maximum, and the object and value
        // arrays are left as they were.
        if (n == nombreMaxChampsTest) {
            a.nombre = nombreMaxChampsTest + 1;
            analyse = 0;
            return;
        }
        std::string& champ = champs[static_cast<std::size_t>(n++)];
        base::extraitChamp(reste, champ);
        // Done for every field before the kind is looked at, so the readers receive "AB" whether a
        // line or a segment was written.
        oteDelimiteurs(champ);
    }
    // Filled before anything is read: a slot no object claims reads as a literal, and a value
    // never written reads as not given. The sample count check at the end relies on both.
    a.objets.fill(emplacementLitteral);
    a.valeurs.fill(valeurNonDonnee);
    // Provisional count, equal to the number of fields; readings with pairs raise it afterwards.
    a.nombre = static_cast<std::uint8_t>(n);

    const TlectureGenre l = lectureDuGenre(genre);
    if (l.lecture == Lecture::aucune || (l.champsExacts != 0 && n != l.champsExacts) || n == 0) {
        analyse = 0;
        return;
    }
    Analyse an{f, genre, a, analyse};
    // Fields are numbered from 1 here, like the slots they go to.
    auto champ = [&champs](int i) -> const std::string& { return champs[static_cast<std::size_t>(i - 1)]; };
    // Stops at the first point that fails. With 0 points it succeeds at once, so a single field
    // holding just the line is accepted.
    auto points = [&](int dernier) {
        for (int i = 1; i <= dernier; ++i)
            if (!an.point(champ(i), i)) return false;
        return true;
    };
    auto compte = [&a](int c) { a.nombre = static_cast<std::uint8_t>(c); };

    switch (l.lecture) {
        case Lecture::pointsPuisDroite:
            // With the two fields A and (BC), A goes to slot 1 and B and C to slots 2 and 3, so
            // the count becomes 3. If a lookup fails the count stays at 2.
            if (points(n - 1) && an.paire(champ(n), n, analyseDroite)) compte(n + 1);
            break;
        case Lecture::pointsPuisDemiDroite:
            if (points(n - 1) && an.paire(champ(n), n, analyseDemiDroite)) compte(n + 1);
            break;
        case Lecture::pointsPuisSegment:
            if (points(n - 1) && an.paire(champ(n), n, analyseDeuxPointsDistincts)) compte(n + 1);
            break;
        case Lecture::pointsPuisObjet:
            if (points(n - 1)) an.objet(champ(n), l.categorie, n);
            break;
        case Lecture::points:
            if (genre == 8 && n % 2 != 0) {
                analyse = 0;
                break;
            }
            points(n);
            break;
        case Lecture::pointsPuisTransformation:
            // Points come in pairs before the transformation, so the field count is odd and at
            // least 3. The second test turns away a transformation alone, for which 0 points would
            // pass as even.
            if ((n - 1) % 2 != 0 || n <= 2) {
                analyse = 0;
                break;
            }
            // The transformation is resolved first, though it comes last in the text; if it fails,
            // no point is looked up.
            if (an.objet(champ(n), l.categorie, n)) points(n - 1);
            break;
        case Lecture::droites:
        case Lecture::demiDroites:
        case Lecture::segments:
            // Field i fills slots 2i - 1 and 2i, so three lines take slots 1 to 6. The count is
            // doubled even when the loop stops early, and the flag then marks the failure.
            for (int i = 1; i <= n; ++i) {
                const std::string& c = champ(i);
                const bool lu = l.lecture == Lecture::droites       ? an.paire(c, 2 * i - 1, analyseDroite)
                                : l.lecture == Lecture::demiDroites ? an.paire(c, 2 * i - 1, analyseDemiDroite)
                                                                    : an.paire(c, 2 * i - 1, analyseDeuxPointsDistincts);
                if (!lu) break;
            }
            compte(2 * n);
            break;
        case Lecture::objets:
            for (int i = 1; i <= n; ++i)
                if (!an.objet(champ(i), l.categorie, i)) break;
            break;
        case Lecture::objetsPuisPoint:
            // At least one object must come before the final point.
            if (n < 2) {
                analyse = 0;
                break;
            }
            for (int i = 1; i < n; ++i)
                if (!an.objet(champ(i), l.categorie, i)) return;
            an.point(champ(n), n);
            break;
        case Lecture::valeurs:
            for (int i = 1; i <= n; ++i)
                if (!an.valeur(champ(i), i)) break;
            break;
        case Lecture::fonctionsPuisValeurs: {
            // Must be set before the first value is read, because the value index for these kinds
            // is the counter less 2.
            an.compteurLitteraux = 3;
            if (!an.objet(champ(1), l.categorie, 1) || !an.objet(champ(2), l.categorie, 2)) break;
            // Field 5 of kind 65 therefore lands in value 3, the literal sample count tested
            // below: 500 is accepted, 0 and 501 are not.
            for (int i = 3; i <= n; ++i)
                if (!an.valeur(champ(i), i)) return;
            // A literal sample count must be usable; one given by an object is checked when
            // the relation is evaluated.
            if (genre == 65 && a.objet(5) == emplacementLitteral && !(a.valeur(3) > 0 && a.valeur(3) <= 500))
                analyse = 0;
            break;
        }
        // Already turned away above; the case is there so that the switch names every reading.
        case Lecture::aucune: break;
    }
}

}  // namespace vr
