/*
 * Tests whether a relation between objects holds in a figure, and whether an object varies when
 * the free objects move. A request text is cut into items, which a table keyed by relation type
 * resolves into object numbers and literal values; evalueRelation then judges them, and the
 * builders at the end turn the verdict into an issue code. A direct test judges the present
 * values, while a formal one also draws new values for the free objects and judges again after
 * each draw. The draws change the caller's own figure, so they run while a CopieFigureTest is
 * alive; its end puts the figure back, and only then is the full drawing prepared. The tolerance
 * is shared state outside the request and has to be set before evalueRelation runs.
 */
#include "space/properties/executiontest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/chaines.h"
#include "base/essaisaleatoires.h"
#include "base/messages.h"
#include "base/nombres.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/sauvegardefigure.h"
#include "space/solids/peinture.h"
#include "space/text/noms.h"

namespace kr {

namespace {

// Test arguments are resolved as a figure text's own lines are: no access checks.
constexpr std::uint8_t origineArgumentsTest = 1;

// ---- Argument analysis -----------------------------------------------------------------------

// How one item is read, and how many entries it fills.
enum class FormeItemTest : std::uint8_t {
    // Meant for `dernier`, where it leaves the last item to the body's form; litItemTest refuses
    // it as a form to read.
    aucune,   // as the other items
    point,    // objetDeNom: one entry
    objet,    // objetExistant of the row's category: one entry
    droite,   // analyseDroite: two entries
    demiDroite,
    segment,  // analyseDeuxPointsDistincts: two entries
    plan,     // analysePlan: three entries
    nombre,   // a number into valeurs, else a real object: one entry
};

// What the item count must be.
enum class CompteItemsTest : std::uint8_t { libre, pair, impairAuMoinsTrois };

// How the argument text of one relation type is read: its items in order, each taking the next
// entries. The first nbTete items are objects of the category, the last one is read by its own
// form when it has one, the others by the body's form.
struct TlectureArgumentsTest {
    // The key of the row; the search stops at the first match, so a type should have one row.
    std::uint8_t type;
    // The form of the items that are neither in the head nor read by `dernier`.
    FormeItemTest corps;
    TcategorieObjet categorie;  // of the body's objects
    FormeItemTest dernier = FormeItemTest::aucune;
    TcategorieObjet categorieDernier = 0;
    std::uint8_t exacts = 0;  // 0: any count
    std::uint8_t maximum = nombreMaxItemsTest;
    CompteItemsTest compte = CompteItemsTest::libre;
    std::uint8_t nbTete = 0;  // leading objects of the category before numbers
    bool boiteArc = false;    // an item that is no arc says so in a box
};

using FormeItem = FormeItemTest;
// A type without a row is accepted by the analysis with its items unread. Category 0 stands where
// the body's form reads lines or planes, which use no category. A row's limits count items, not
// entries: type 30 takes at most 2 lines, which fill 4 entries.
constexpr TlectureArgumentsTest lecturesArgumentsTest[] = {
    {.type = 1, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::droite},
    {.type = 2, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::segment},
    {.type = 3, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::demiDroite},
    {.type = 4, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::objet, .categorieDernier = categorieCercle},
    {.type = 5, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::objet, .categorieDernier = categorieArc},
    {.type = 6, .corps = FormeItem::point, .categorie = categoriePoint},
    {.type = 7, .corps = FormeItem::point, .categorie = categoriePoint},
    {.type = 8, .corps = FormeItem::point, .categorie = categoriePoint, .compte = CompteItemsTest::pair},
    {.type = 9, .corps = FormeItem::point, .categorie = categoriePoint, .exacts = 3},
    {.type = 10, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::objet,
     .categorieDernier = categorieTransformation, .compte = CompteItemsTest::impairAuMoinsTrois},
    {.type = 11, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::plan},
    {.type = 12, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::objet, .categorieDernier = categorieSphere},
    {.type = 13, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::droite},
    {.type = 14, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::segment},
    {.type = 15, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::demiDroite},
    {.type = 16, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::objet, .categorieDernier = categorieCercle},
    {.type = 17, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::objet, .categorieDernier = categorieArc},
    {.type = 18, .corps = FormeItem::point, .categorie = categoriePoint},
    {.type = 19, .corps = FormeItem::point, .categorie = categoriePoint},
    {.type = 20, .corps = FormeItem::point, .categorie = categoriePoint},
    {.type = 21, .corps = FormeItem::point, .categorie = categoriePoint, .dernier = FormeItem::plan},
    {.type = 22, .corps = FormeItem::droite, .categorie = 0},
    {.type = 23, .corps = FormeItem::droite, .categorie = 0},
    {.type = 24, .corps = FormeItem::droite, .categorie = 0},
    {.type = 25, .corps = FormeItem::demiDroite, .categorie = 0},
    {.type = 26, .corps = FormeItem::segment, .categorie = 0},
    {.type = 27, .corps = FormeItem::droite, .categorie = 0, .dernier = FormeItem::plan},
    {.type = 28, .corps = FormeItem::droite, .categorie = 0, .dernier = FormeItem::plan},
    {.type = 29, .corps = FormeItem::droite, .categorie = 0, .dernier = FormeItem::plan},
    {.type = 30, .corps = FormeItem::droite, .categorie = 0, .maximum = 2},
    {.type = 31, .corps = FormeItem::droite, .categorie = 0},
    {.type = 32, .corps = FormeItem::droite, .categorie = 0},
    {.type = 33, .corps = FormeItem::droite, .categorie = 0},
    {.type = 34, .corps = FormeItem::objet, .categorie = categorieVecteur, .exacts = 2},
    {.type = 41, .corps = FormeItem::plan, .categorie = 0},
    {.type = 42, .corps = FormeItem::plan, .categorie = 0},
    {.type = 46, .corps = FormeItem::objet, .categorie = categorieCercle},
    {.type = 47, .corps = FormeItem::objet, .categorie = categorieCercle, .dernier = FormeItem::plan},
    {.type = 48, .corps = FormeItem::objet, .categorie = categorieCercle, .dernier = FormeItem::objet, .categorieDernier = categorieSphere},
    {.type = 49, .corps = FormeItem::objet, .categorie = categorieArc, .boiteArc = true},
    {.type = 51, .corps = FormeItem::objet, .categorie = categorieSphere},
    // Category 32 accepts cylinders and cones too.
    {.type = 52, .corps = FormeItem::objet, .categorie = categorieTroncCone},
    {.type = 53, .corps = FormeItem::objet, .categorie = categoriePolyedre, .exacts = 2},
    {.type = 55, .corps = FormeItem::objet, .categorie = categoriePolygone, .exacts = 2},
    {.type = 56, .corps = FormeItem::objet, .categorie = categoriePolygone, .exacts = 2},
    {.type = 59, .corps = FormeItem::objet, .categorie = categorieTransformation},
    {.type = 61, .corps = FormeItem::nombre, .categorie = categorieReel, .exacts = 2},
    {.type = 62, .corps = FormeItem::nombre, .categorie = categorieReel, .exacts = 2},
    {.type = 63, .corps = FormeItem::nombre, .categorie = categorieReel, .exacts = 2},
    {.type = 64, .corps = FormeItem::nombre, .categorie = categorieReel, .exacts = 3},
    {.type = 65, .corps = FormeItem::nombre, .categorie = categorieFonction, .exacts = 5, .nbTete = 2},
    {.type = 66, .corps = FormeItem::nombre, .categorie = categorieSuite, .exacts = 4, .nbTete = 2},
    {.type = 67, .corps = FormeItem::objet, .categorie = categorieUniteLongueur, .exacts = 2},
    {.type = 71, .corps = FormeItem::objet, .categorie = categorieRepere},
};

// Null means that the type has no reading rule, which analyseArgumentsDeTest takes as acceptance,
// not as an error.
const TlectureArgumentsTest* lectureArgumentsTest(std::uint8_t type) {
    for (const TlectureArgumentsTest& l : lecturesArgumentsTest)
        if (l.type == type) return &l;
    return nullptr;
}

// The last sample count a literal may give an equality of functions.
constexpr double maximumPointsFonctionTest = 500;

// A whole decimal number, blanks removed.
bool litNombreTest(std::string_view item, double& valeur) {
    // `valeur` is written only on success, so a caller's value survives a refused text.
    const std::string t = base::supprimeBlancs(item);
    if (t.empty()) return false;
    bool estNombre = false;
    const double v = base::valeurDeTexteControlee(t, estNombre);
    if (!estNombre || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

// "[AB]", "(AB)", "[AB)" become "AB"; "vec(u)" keeps its parentheses.
void oteDelimiteursItemTest(std::string& item) {
    // Stripping here would turn "vec(u)" into "vecu", which no longer reads as a vector formula.
    // The check looks at the whole item, so one "vec" anywhere keeps all its delimiters.
    if (item.find("vec") != std::string::npos) return;
    // Only the first of each character is removed: "((AB))" becomes "(AB)".
    for (const char c : {'[', ']', '(', ')'})
        if (const std::size_t p = item.find(c); p != std::string::npos) item.erase(p, 1);
}

// The readers' refusals name their texts for a message; a test shows none, so it leaves the
// names as it found them.
class NomsErreurGardes {
public:
    // The names are copied at construction, so the guard must be built before the first reader is
    // called and live until the last one has returned.
    NomsErreurGardes() : nom1_(nomErreur1), nom2_(nomErreur2) {}
    ~NomsErreurGardes() {
        nomErreur1 = nom1_;
        nomErreur2 = nom2_;
    }
    // A copy would write the names back a second time, at the end of its own life.
    NomsErreurGardes(const NomsErreurGardes&) = delete;
    NomsErreurGardes& operator=(const NomsErreurGardes&) = delete;

private:
    base::ChaineCourte nom1_, nom2_;
};

// These counts must match the outputs of the readers called in litItemTest, which stores that many
// numbers for the item. The same counts move the next item's first entry forward.
int entreesDeForme(FormeItemTest forme) {
    switch (forme) {
        case FormeItem::droite:
        case FormeItem::demiDroite:
        case FormeItem::segment: return 2;
        case FormeItem::plan: return 3;
        // A number takes an entry even when it is a literal, so in the numeric rows entry k still
        // belongs to item k.
        default: return 1;
    }
}

// Reads one item into the entries from `entree`; false when a reader refuses it (437, an
// invalid antecedent, is accepted: undefined objects are tested too) or when the entries are
// full.
bool litItemTest(const TfigureKorimble& f, FormeItemTest forme, TcategorieObjet categorie, const std::string& item,
                 int entree, int rangNombre, TargumentsRelation& a) {
    // Seven planes, or nine lines and a plane, would fill more than the 20 entries.
    if (entree + entreesDeForme(forme) - 1 > capaciteEntreesRelation) return false;
    // Zero is what gets stored if a reader accepts an item without setting its output.
    std::uint8_t o1 = 0, o2 = 0, o3 = 0;
    std::uint16_t erreur = 0;
    switch (forme) {
        case FormeItem::point: objetDeNom(f, item, origineArgumentsTest, o1, erreur); break;
        case FormeItem::objet: objetExistant(f, categorie, item, origineArgumentsTest, o1, erreur); break;
        case FormeItem::droite: analyseDroite(f, item, origineArgumentsTest, o1, o2, erreur); break;
        case FormeItem::demiDroite: analyseDemiDroite(f, item, origineArgumentsTest, o1, o2, erreur); break;
        case FormeItem::segment: analyseDeuxPointsDistincts(f, item, origineArgumentsTest, o1, o2, erreur); break;
        case FormeItem::plan: analysePlan(f, item, origineArgumentsTest, o1, o2, o3, erreur); break;
        case FormeItem::nombre: {
            double v = 0;
            // The literal is tried first; a text that is no finite number is then looked up as the
            // name of a real object.
            if (litNombreTest(item, v)) {
                // The rank leaves out the head items. For type 65, with 2 head items, items 3, 4
                // and 5 have ranks 1, 2 and 3, so the sample count is valeur(3) although it is the
                // fifth item.
                if (rangNombre >= 1 && rangNombre <= capaciteValeursRelation)
                    a.valeurs[static_cast<std::size_t>(rangNombre - 1)] = v;
                // The entry is left at entreeSansObjet, which is how a literal is told from a real
                // object later on.
                return true;
            }
            objetExistant(f, categorieReel, item, origineArgumentsTest, o1, erreur);
            break;
        }
        case FormeItem::aucune: return false;
    }
    // Apart from the invalid antecedent, a reader's error refuses the item before any entry is
    // written.
    if (erreur != 0 && erreur != raisonAntecedentNonValide) return false;
    const std::uint8_t lus[3] = {o1, o2, o3};
    // Entries are numbered from 1 and the array from 0: a plane read at entry 3 fills indices 2, 3
    // and 4.
    for (int k = 0; k < entreesDeForme(forme); ++k) a.objets[static_cast<std::size_t>(entree + k - 1)] = lus[k];
    return true;
}

// ---- Trials ------------------------------------------------------------------------------------

// The state of one formal test's trials.
struct TetatEssais {
    // The free objects as rassembleObjetsLibres gathers them, from which each draw is made.
    TobjetsLibresEssai libres{};
    TensembleObjets mobiles{};  // the free objects, then their dependants too
    // Counts the draws, not the evaluations: the first pass draws nothing.
    int essais = 0;
    bool premierPassage = true;
    // Index k counts the passes whose undefined rank was k + 1.
    std::array<std::uint8_t, nombreMaxItemsTest> compteurs{};
    // These two flags gather over all the passes, while the flags in the result follow the last
    // one.
    bool objetIndefiniVu = false;
    bool rangVu = false;
};

// Recomputes, in object order, the user objects among the moving ones: no drawing.
void recalculeMobilesTest(TfigureKorimble& f, TensembleObjets& mobiles) {
    // The set is widened in place, so the caller's set holds the dependants too after the first
    // call. Without them an object built on a moved one would keep its old values.
    ajouteDependants(f, mobiles);
    // Going up through the numbers, an object reads antecedents of lower number already brought up
    // to date in this pass. The objects below premierObjetUtilisateur are left alone.
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n)
        if (mobiles.contient(static_cast<unsigned>(n))) recalculeObjet(f, n);
}

// Runs and single passes start from this fresh value, so that no flag of an earlier verdict
// remains in a new one.
TresultatTest resultatPreregle() { return TresultatTest{0, 1, 0, 0, 0}; }

// The text is taken by value and moved into the request, which owns it during the run; the figure
// is only pointed to. A formal test uses the default trial parameters.
TresultatTest executeRequeteTest(TfigureKorimble& f, std::string texte, std::uint8_t type, std::uint8_t tolerance,
                                 bool direct) {
    TdemandeDeTest demande{&f, type, tolerance, std::move(texte)};
    const TparametresEssais parametres;
    TresultatTest resultat = resultatPreregle();
    if (direct) testeAvecValeursActuelles(demande, resultat);
    else testeParAgitation(demande, parametres, resultat);
    return resultat;
}

// A shorter or empty text comes back whole. The cut counts characters, not items, so a long text
// may end in the middle of an item.
std::string texteCoupeTest(std::string_view texte) { return std::string(texte.substr(0, longueurMaxTexteTest)); }

// A partly undefined result comes before the verdict: with rank 2 the issue is issueSecondIndefini
// whether `vrai` is set or not. A rank with no issue of its own falls through to the plain
// verdict, and so does the unusable range when `plage` is false.
int issueAvecRang(const TresultatTest& r, bool plage) {
    if (r.indefiniPartiel) {
        if (r.rangIndefini == 1) return issuePremierIndefini;
        if (r.rangIndefini == 2) return issueSecondIndefini;
        if (plage && r.rangIndefini == rangPlageInutilisable) return issuePlageInutilisable;
    }
    return r.vrai ? issueTestVraie : issueTestFausse;
}

// The undefined flag counts for a direct test alone; after random trials only the verdict decides.
int issueSurSupport(const TresultatTest& r, bool direct) {
    if (direct && r.objetIndefini) return issuePremierIndefini;
    return r.vrai ? issueTestVraie : issueTestFausse;
}

}  // namespace

// ---- Tables of the builders ------------------------------------------------------------------

std::uint8_t typeRelationEgalite(TcategorieObjet categorie) {
    // Gives the relation type that stands for equality in a category, and 0 where there is none.
    // The result is a key of the argument table, so a type returned here without a row there would
    // have its items accepted unread.
    switch (categorie) {
        case categoriePoint: return 7;
        case categorieSegment: return 26;
        case categorieDroite: return 24;
        case categorieDemiDroite: return 25;
        case categorieCercle: return 46;
        case categorieArc: return 49;
        case categorieRepere: return 71;
        case categorieReel: return 61;
        case categorieFonction: return 65;
        case categorieUniteLongueur: return 67;
        case categorieVecteur: return 34;
        case categorieTransformation: return 59;
        // Type 66 wants 4 items, two sequences and two numbers. Nothing is added to the text for a
        // sequence, so the caller's text must bring both numbers.
        case categorieSuite: return 66;
        case categoriePolyedre: return 53;
        case categoriePolygone: return 55;
        case categorieSphere: return 51;
        case categoriePlan: return 41;
        // The three categories share one type, since the category in its row accepts all three
        // kinds of solid.
        case categorieCylindre:
        case categorieCone:
        case categorieTroncCone: return 52;
        default: return 0;
    }
}

// The types given here read the points first and the support as the last item, so a request has to
// name its support at the end: a circle gives type 4, read as "A;B;c". Zero means that the
// category cannot be a support.
std::uint8_t typeRelationAppartenance(TcategorieObjet categorie) {
    switch (categorie) {
        case categorieSegment: return 2;
        case categorieDroite: return 1;
        case categorieDemiDroite: return 3;
        case categorieCercle: return 4;
        case categorieArc: return 5;
        case categorieSphere: return 12;
        case categoriePlan: return 11;
        default: return 0;
    }
}

// ---- The copy of a test ------------------------------------------------------------------------

CopieFigureTest::CopieFigureTest(TfigureKorimble& figure) : figure_(figure) { copieDeSauvegarde(figure, copie_); }

// The restoring is tied to the end of the scope, so it also happens on an early return or an
// exception. The figure must outlive the copy.
CopieFigureTest::~CopieFigureTest() { restaureDepuisCopie(figure_, copie_); }

// ---- Analysis ----------------------------------------------------------------------------------

bool analyseArgumentsDeTest(const TfigureKorimble& f, std::uint8_t type, std::string_view texte,
                            TargumentsRelation& a) {
    std::vector<std::string> items;
    std::string reste(texte);
    // The body runs before the test, so an empty text still gives one item, an empty one, for the
    // form to judge.
    do {
        // Checked before the next item is taken: exactly nombreMaxItemsTest items pass, and one
        // more refuses the request.
        if (items.size() == static_cast<std::size_t>(nombreMaxItemsTest)) return false;
        std::string item;
        base::extraitChamp(reste, item);
        oteDelimiteursItemTest(item);
        items.push_back(std::move(item));
    } while (!reste.empty());
    const int n = static_cast<int>(items.size());
    // Both arrays are cleared before the type is looked up, so a type without a row also leaves
    // entries marked as empty.
    a.objets.fill(entreeSansObjet);
    a.valeurs.fill(valeurNonDonnee);
    // A provisional count, in items, which stands only for a type without a row; the others get
    // their count of entries at the end.
    a.nbEntrees = static_cast<std::uint8_t>(n);

    const TlectureArgumentsTest* l = lectureArgumentsTest(type);
    if (!l) return true;
    if ((l->exacts != 0 && n != l->exacts) || n > l->maximum) return false;
    if (l->compte == CompteItemsTest::pair && n % 2 != 0) return false;
    // Points in pairs, then one last item: 3 or 5 items pass, while 1 and 4 are refused.
    if (l->compte == CompteItemsTest::impairAuMoinsTrois && (n % 2 == 0 || n < 3)) return false;

    // Covers the whole reading loop, including its early return on a refused item.
    const NomsErreurGardes noms;
    int entree = 1;
    for (int i = 1; i <= n; ++i) {
        const std::string& item = items[static_cast<std::size_t>(i - 1)];
        FormeItemTest forme = l->corps;
        TcategorieObjet categorie = l->categorie;
        // Head items keep the row's category, the one for functions in type 65. The number form
        // ignores that category and looks for real objects instead.
        if (i <= l->nbTete) forme = FormeItem::objet;
        else if (i == n && l->dernier != FormeItem::aucune) {
            // The last item changes form and category together; keeping the body's category would
            // look for a circle among the points in type 4.
            forme = l->dernier;
            categorie = l->categorieDernier;
        }
        if (!litItemTest(f, forme, categorie, item, entree, i - l->nbTete, a)) {
            // Shown for whichever item is refused and whatever the reader's error, after its
            // delimiters have been removed.
            if (l->boiteArc) base::afficheMessage("Il n'y a pas d'arc " + item + ".", "Test impossible");
            return false;
        }
        // Type 11 with two points and a plane uses entry 1, entry 2, then entries 3 to 5; `entree`
        // ends at 6, which makes 5 entries from 3 items.
        entree += entreesDeForme(forme);
    }
    a.nbEntrees = static_cast<std::uint8_t>(entree - 1);
    // A literal sample count must be usable; one given by an object is the checker's to judge.
    if (type == 65 && a.objet(5) == entreeSansObjet &&
        !(a.valeur(3) > 0 && a.valeur(3) <= maximumPointsFonctionTest))
        return false;
    return true;
}

// ---- Direct and formal tests ------------------------------------------------------------------

void testeAvecValeursActuelles(const TdemandeDeTest& d, TresultatTest& r) {
    // Judges the figure as it stands, without moving anything, so no copy is needed.
    r = resultatPreregle();
    // Set before the evaluation because evalueRelation is not given the tolerance; nothing here
    // puts the former one back.
    fixeToleranceRelation(d.tolerance);
    TargumentsRelation a{};
    // When the arguments are refused, the relation is not evaluated and argumentsResolus stays 0.
    r.argumentsResolus = analyseArgumentsDeTest(*d.figure, d.typeRelation, d.texte, a) ? 1 : 0;
    if (r.argumentsResolus) evalueRelation(*d.figure, d.typeRelation, a, r);
}

void testeParAgitation(const TdemandeDeTest& d, const TparametresEssais& parametres, TresultatTest& r) {
    r = resultatPreregle();
    fixeToleranceRelation(d.tolerance);
    TfigureKorimble& f = *d.figure;
    TargumentsRelation a{};
    r.argumentsResolus = analyseArgumentsDeTest(f, d.typeRelation, d.texte, a) ? 1 : 0;
    // Nothing has moved yet: a refused request needs no copy.
    if (!r.argumentsResolus) return;
    // With nothing free there is nothing to draw, so one evaluation on the present values settles
    // the test, with no copy and no redrawing.
    const TlisteObjetsLibres libres = listeObjetsLibres(f);
    if (libres.nombre == 0) {
        evalueRelation(f, d.typeRelation, a, r);
        return;
    }
    {
        // The inner block ends the copy's life before prepareDessinComplet; without it the drawing
        // would be prepared from the last random values. The arguments stay usable during the
        // trials because they hold object numbers, not values.
        const CopieFigureTest copie(f);
        effectueEssaisAleatoires(f, d.typeRelation, a, libres, parametres, r);
    }
    prepareDessinComplet(f);
}

// Index 0 stands for rank 1. The assertion ties the size of the counters to the one the shared
// function expects.
std::uint8_t rangIndefiniDominant(const std::array<std::uint8_t, nombreMaxItemsTest>& c) {
    static_assert(nombreMaxItemsTest == base::nombreRangsCompteurs);
    return base::rangLePlusSouvent(c);
}

// Returns the number of evaluations made. If the relation holds throughout, that is one on the
// present values plus one for each draw: 10 trials give 11 evaluations. The caller must have set
// the tolerance and must keep a copy, since the figure is left at its last draw.
int effectueEssaisAleatoires(TfigureKorimble& f, std::uint8_t type, const TargumentsRelation& a,
                             const TlisteObjetsLibres& liste, const TparametresEssais& parametres,
                             TresultatTest& r) {
    r.vrai = 1;
    r.objetIndefini = 0;
    r.indefiniPartiel = 0;
    TetatEssais e;
    rassembleObjetsLibres(f, liste, e.libres);
    for (int i = 0; i < e.libres.nombre; ++i) e.mobiles.ajoute(e.libres.entrees[static_cast<std::size_t>(i)].objet);
    // If no free object was gathered, the loop runs once, on the present values.
    const bool mobiles = e.libres.nombre > 0;
    int evaluations = 0;
    do {
        if (mobiles && !e.premierPassage) {
            ++e.essais;
            tireValeursAleatoires(f, e.libres);
            recalculeMobilesTest(f, e.mobiles);
        }
        e.premierPassage = false;
        // The verdict of this pass is held apart; its flags overwrite the previous pass's.
        TresultatTest passage = resultatPreregle();
        // Evaluated into `passage` so that a pass cannot overwrite argumentsResolus or the running
        // verdict in `r`.
        evalueRelation(f, type, a, passage);
        ++evaluations;
        r.objetIndefini = passage.objetIndefini;
        r.indefiniPartiel = passage.indefiniPartiel;
        r.rangIndefini = passage.rangIndefini;
        // Ranks outside this interval would index past the counters; 0 is among them.
        if (passage.rangIndefini >= 1 && passage.rangIndefini <= nombreMaxItemsTest) {
            e.rangVu = true;
            ++e.compteurs[passage.rangIndefini - 1u];
        }
        if (passage.objetIndefini) e.objetIndefiniVu = true;
        // One counterexample ends the trials. An unusable range counts as a failure too, even if
        // the pass was reported true.
        if (!passage.vrai || passage.rangIndefini == rangPlageInutilisable) {
            r.vrai = 0;
            // A failure is reported as false rather than as undefined. The partial flag keeps the
            // value of this last pass, and so does the rank when none has been counted.
            r.objetIndefini = 0;
            if (e.rangVu) r.rangIndefini = rangIndefiniDominant(e.compteurs);
            return evaluations;
        }
    } while (mobiles && e.essais < parametres.nombreEssais);
    // When every pass held, the flags speak for all of them: one undefined pass is enough to set
    // them, even if the last was defined. With rank 1 seen once and rank 2 three times, the rank
    // reported is 2.
    r.objetIndefini = e.objetIndefiniVu ? 1 : 0;
    r.indefiniPartiel = e.rangVu ? 1 : 0;
    if (e.rangVu) r.rangIndefini = rangIndefiniDominant(e.compteurs);
    return evaluations;
}

// ---- Variability -------------------------------------------------------------------------------

TreelsObjet litReelsObjet(const TfigureKorimble& f, int n) {
    TreelsObjet r;
    const TdescripteurObjet& d = objetNumero(f, n);
    // Reals beyond nombreMaxReelsLus are not read, so a change in them alone goes unseen.
    r.nombre = std::min<int>(d.nbReels, nombreMaxReelsLus);
    for (int k = 0; k < r.nombre; ++k) r.valeurs[static_cast<std::size_t>(k)] = reelNumero(f, d.premierReel + k);
    return r;
}

// Only the reals that both readings have are compared. An object without reals therefore counts as
// unchanged.
bool reelsInchanges(const TreelsObjet& avant, const TreelsObjet& apres) {
    const int n = std::min(avant.nombre, apres.nombre);
    // The test is written as a negated "less than": a NaN makes the comparison false and so counts
    // as a change. A gap equal to ecartVariable is a change as well.
    for (int k = 0; k < n; ++k)
        if (!(std::fabs(apres.valeurs[static_cast<std::size_t>(k)] - avant.valeurs[static_cast<std::size_t>(k)]) <
              ecartVariable))
            return false;
    return true;
}

bool testeObjetVariable(TfigureKorimble& f, std::string_view texte, const TparametresEssais& parametres) {
    // Zero means that the text designates no object, which is answered as not variable; so is a
    // figure without free objects, before any copy is made.
    const int objet = numeroObjetDesigne(f, texte);
    if (objet == 0) return false;
    const TlisteObjetsLibres liste = listeObjetsLibres(f);
    if (liste.nombre == 0) return false;
    TobjetsLibresEssai libres{};
    rassembleObjetsLibres(f, liste, libres);
    TensembleObjets mobiles{};
    for (int i = 0; i < libres.nombre; ++i) mobiles.ajoute(libres.entrees[static_cast<std::size_t>(i)].objet);
    bool variable = false;
    {
        const CopieFigureTest copie(f);
        // Read before the first draw, so the first comparison is with the figure's present values.
        TreelsObjet avant = litReelsObjet(f, objet);
        // Makes one draw more than nombreEssais if no change shows, and stops at the first change.
        for (int essai = 1; essai <= parametres.nombreEssais + 1 && !variable; ++essai) {
            tireValeursAleatoires(f, libres);
            recalculeMobilesTest(f, mobiles);
            const TreelsObjet apres = litReelsObjet(f, objet);
            variable = !reelsInchanges(avant, apres);
            // Each reading is compared with the one just before it, not with the starting values.
            avant = apres;
        }
    }
    prepareDessinComplet(f);
    return variable;
}

// Looks only at how the object is built: it is variable if it, or an object it depends on directly
// or not, is free. Nothing is moved or recomputed, so the figure can stay const.
bool testeAntecedentsVariables(const TfigureKorimble& f, std::string_view texte) {
    std::uint8_t objet = 0;
    std::uint16_t erreur = 0;
    {
        const NomsErreurGardes noms;
        chercheObjetParNom(f, texte, origineArgumentsTest, objet, erreur);
    }
    // Any error refuses the name here, including the invalid antecedent that litItemTest accepts.
    if (erreur != 0 || objet == 0) return false;
    // One level at a time; an object reached along several paths is visited once, so no level
    // outgrows the figure.
    TensembleObjets vus{};
    std::vector<std::uint8_t> niveau{objet};
    vus.ajoute(objet);
    // Large enough for every number a std::uint8_t can hold.
    std::array<std::uint8_t, 256> antecedents{};
    while (!niveau.empty()) {
        std::vector<std::uint8_t> suivant;
        for (const std::uint8_t o : niveau) {
            // The object named in the text is examined first, so a free object answers true by
            // itself.
            if (codeLibre(objetNumero(f, o).codeConstruction)) return true;
            int nombre = 0;
            listeAntecedents(f, o, nombre, antecedents);
            for (int k = 0; k < nombre; ++k) {
                const std::uint8_t p = antecedents[static_cast<std::size_t>(k)];
                // Zero stands for no object. Marking an object before it is queued keeps two
                // objects of one level from queuing the same antecedent twice.
                if (p == 0 || vus.contient(p)) continue;
                vus.ajoute(p);
                suivant.push_back(p);
            }
        }
        niveau = std::move(suivant);
    }
    return false;
}

// ---- Request builders --------------------------------------------------------------------------

int executeDemandeDeTest(TfigureKorimble& f, std::string_view texte, TcategorieObjet categorie, bool direct,
                         std::uint8_t tolerance) {
    const std::uint8_t type = typeRelationEgalite(categorie);
    // Curves, displays, commands, functions of several variables, nets ... have no equality:
    // it never holds.
    if (type == 0) return issueTestFausse;
    // The sample count is added after the cut, so a long text cannot lose it. "f;g;0;1" gets it as
    // the fifth item that type 65 requires.
    std::string t = texteCoupeTest(texte);
    if (categorie == categorieFonction) t += ";" + std::to_string(nombrePointsFonctionTest);
    return issueAvecRang(executeRequeteTest(f, std::move(t), type, tolerance, direct), true);
}

int executeDemandeDeTestDAppartenance(TfigureKorimble& f, std::string_view texte, TcategorieObjet categorieSupport,
                                      bool direct, std::uint8_t tolerance) {
    const std::uint8_t type = typeRelationAppartenance(categorieSupport);
    // A category that cannot be a support is answered as false, without analysing the text.
    if (type == 0) return issueTestFausse;
    return issueSurSupport(executeRequeteTest(f, texteCoupeTest(texte), type, tolerance, direct), direct);
}

// The caller chooses the relation type here; it is passed on unchecked.
int executeDemandeDeTestDeDroites(TfigureKorimble& f, std::string_view texte, std::uint8_t typeRelation, bool direct,
                                  std::uint8_t tolerance) {
    return issueSurSupport(executeRequeteTest(f, texteCoupeTest(texte), typeRelation, tolerance, direct), direct);
}

int executeDemandeDeTestDOrdre(TfigureKorimble& f, std::string_view texte, std::uint8_t typeRelation, bool direct) {
    // Order relations are run with tolerance 0. The rank can name the first or second item as
    // undefined, but an unusable range has no issue here.
    return issueAvecRang(executeRequeteTest(f, texteCoupeTest(texte), typeRelation, 0, direct), false);
}

int testeVariabilite(TfigureKorimble& f, std::string_view texteObjet, std::uint8_t mode) {
    // The view is shortened without copying, to the same limit as the other requests.
    const std::string_view t = texteObjet.substr(0, std::min(texteObjet.size(), longueurMaxTexteTest));
    bool tient = false;
    if (mode == 1) tient = testeObjetVariable(f, t, TparametresEssais{});
    else if (mode == 2) tient = testeAntecedentsVariables(f, t);
    // The sense is reversed: 0 when the object is variable, 1 when it is not. A mode other than 1
    // or 2 tests nothing and gives 1.
    return tient ? 0 : 1;
}

}  // namespace kr
