/*
 * Carries out the commands confirmed in a dialog: the model's fields are joined into one
 * ";"-separated argument text, which the routine for the current command reads back, checks and
 * applies to the figure. executeCommandeDialogue drives this and brackets it with a backup, taken
 * before the command, restored on refusal, and used as the undo snapshot on success when the
 * command is undoable. Helpers pass on an error code and do nothing once it blocks, so calls can
 * be chained and tested at the end. A refusal names the faulty text in nomErreur1, may mark the
 * field to correct in the model, and shows the error. Work that belongs to other modules goes
 * through hooks, tested before they are called.
 */
#include "space/model/commandedialogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "base/chaines.h"
#include "base/messages.h"
#include "base/tablepartagee.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/commandes.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/demande.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/model/raisons.h"
#include "space/model/sauvegardefigure.h"

// May return null: verifieFormatImpression tests it, then reads the printable size from this table
// and writes the image's placement into it.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

// The local static is built at the first call, so the hooks can be installed whatever the order in
// which other units are initialised.
CrochetsDialogue& crochetsDialogue() {
    static CrochetsDialogue c;
    return c;
}

namespace {

// Bounds of the clock's period, inclusive. The upper one must stay within 65535, as rythmeTemps
// stores the period in 16 bits.
constexpr double rythmeMin = 50;
constexpr double rythmeMax = 60000;
constexpr double copieMmMin = 1;
constexpr double copieMmMax = 900;
constexpr double impressionMmMin = 1;
constexpr double impressionMmMax = 500;
constexpr double obliqueMax = 2;
// Both oblique parameters below this in absolute value count as zero, which would make the
// projection orthogonal.
constexpr double obliqueNul = 1e-6;
constexpr double etapesFaceMin = 1;
// Inclusive bounds for the number of steps of the turn toward a plane; the count is stored in 8
// bits.
constexpr double etapesFaceMax = 50;
constexpr double mmParPouceDialogue = 25.4;
// Values stored in the figure's typeCopie. The bitmap is the fallback when the field matches
// neither vector phrase.
constexpr std::uint8_t copieDialogueBitmap = 1;
constexpr std::uint8_t copieDialogueVectoriseeCouleur = 2;
constexpr std::uint8_t copieDialogueVectoriseeNoirEtBlanc = 3;

// A list choice is recognised by its wording: the field must equal the whole phrase, so the list
// has to be filled from the same phrase numbers.
bool champLit(const TchampDialogue& c, std::uint16_t phrase) { return c.texteChamp.vue() == phraseDeNumero(phrase); }

// The slot after the counted fields, when the model has a last optional field.
const TchampDialogue* champOptionnelFinal(const TmodeleDialogue& m) {
    // The slot is at nombreChamps + 1, so a model whose counted fields reach the end of the array
    // has none; the bound is tested before the element is addressed.
    if (!m.dernierChampOptionnel || m.nombreChamps + 1 >= capaciteChampsDialogue) return nullptr;
    return &m.champs[static_cast<std::size_t>(m.nombreChamps + 1)];
}

// The ";"-separated items of an argument text, each with its ";" given back.
std::vector<std::string> itemsDuTexte(std::string_view t) {
    // The items keep the fields' positions: "A;;B" gives three items, the middle one empty, and an
    // empty text gives one empty item.
    std::vector<std::string> items;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t p = t.find(';', debut);
        std::string item(t.substr(debut, p == std::string_view::npos ? std::string_view::npos : p - debut));
        // Decoded after the cut, so that a ";" typed inside a field does not split it: writing #
        // for code 255, "a#b;c" gives "a;b" and "c".
        base::code255EnPointVirgule(item);
        items.push_back(std::move(item));
        if (p == std::string_view::npos) break;
        debut = p + 1;
    }
    return items;
}

// The first mark wins: 0 means that no field is marked yet, and later calls leave an earlier mark
// alone. Without a dialog model nothing is recorded.
void marqueChampACorriger(TfigureKorimble& f, int champ) {
    if (f.modeleDialogue && f.modeleDialogue->champACorriger == 0)
        f.modeleDialogue->champACorriger = static_cast<std::uint8_t>(champ);
}

// A whole number from bas to haut; else 624 naming the text, or the expression's error, shown
// with the field marked.
bool entierDialogue(TfigureKorimble& f, std::string_view texte, double bas, double haut, int champ, double& v) {
    std::uint16_t e = 0;
    v = 0;
    valeurExpression(f, texte, origineDialogue, e, v);
    // Set after the evaluation, so that the error shown names the text typed here.
    nomErreur1.affecte(texte);
    // A blocking error of the evaluation is kept; a reason that does not block becomes 624, like a
    // value out of range. Comparing v with its floor also refuses a NaN. For bounds 50 and 60000,
    // "50" passes while "50.5" and "49" are refused.
    if (!bloque(e) && (e != 0 || v != std::floor(v) || v < bas || v > haut)) e = erreurDialogueValeurIncorrecte;
    if (!bloque(e)) return true;
    marqueChampACorriger(f, champ);
    afficheErreur(e);
    return false;
}

// A real from bas to haut, else 624 as above.
bool reelDialogue(TfigureKorimble& f, std::string_view texte, double bas, double haut, int champ, double& v) {
    std::uint16_t e = 0;
    v = 0;
    valeurExpression(f, texte, origineDialogue, e, v);
    nomErreur1.affecte(texte);
    // Written as the negation of "within the bounds" so that a NaN, for which both comparisons are
    // false, is refused too.
    if (!bloque(e) && (e != 0 || !(v >= bas && v <= haut))) e = erreurDialogueValeurIncorrecte;
    if (!bloque(e)) return true;
    marqueChampACorriger(f, champ);
    afficheErreur(e);
    return false;
}

// The first field's count of the model: 1 without a top list.
int premierChamp(const TfigureKorimble& f) { return f.modeleDialogue ? f.modeleDialogue->premierArgument : 1; }

// The parameters that bring free object n to (x, y, z) (a real: to x), then the object placed
// with its dependants; erreur says why not.
void placeObjetLibre(TfigureKorimble& f, int n, double x, double y, double z, bool redessine, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    std::array<double, 3> p{x, y, z};
    // The position and the parameters are distinct: p[0] starts as x and may be replaced by the
    // first parameter, p[1] and p[2] take the others. The coordinates go separately as x, y, z, so
    // overwriting p does not disturb them.
    if (crochetsTexte.parametresObjetLibre) crochetsTexte.parametresObjetLibre(f, n, p[0], x, y, z, p[1], p[2], erreur);
    else erreur = 605;
    if (bloque(erreur)) return;
    // As many values are handed over as the construction has free parameters: with one parameter,
    // p[0] alone is passed. The clamp keeps the span inside the three-element array.
    const int nb = std::clamp(nombreParametresLibres(objetNumero(f, n).codeConstruction), 0, 3);
    TensembleObjets ensemble;
    ensemble.ajoute(static_cast<unsigned>(n));
    // A view of the local array p, valid only until this function returns.
    const std::span<const double> valeurs(p.data(), static_cast<std::size_t>(nb));
    if (crochetsCommandes().placeObjetsLibres) crochetsCommandes().placeObjetsLibres(f, ensemble, valeurs, redessine);
}

// An existing object of the category, or the hook's refusal.
int objetExistantDialogue(const TfigureKorimble& f, TcategorieObjet categorie, std::string_view nom,
                          std::uint8_t origine, std::uint16_t& erreur) {
    if (bloque(erreur)) return 0;
    // 0 is returned on any blocking error and is no object number to read from the table; callers
    // test the error, or pass it to helpers that do, before using the result. Without the hook the
    // error is 517.
    std::uint8_t n = 0;
    if (crochetsCreation.objetExistant) crochetsCreation.objetExistant(f, categorie, nom, origine, n, erreur);
    else erreur = 517;
    return bloque(erreur) ? 0 : n;
}

// A free object (604), and one the user may pilot when asked (621).
void verifieLibre(const TfigureKorimble& f, int n, std::string_view nom, bool pilotage, std::uint16_t& erreur) {
    // Leaving first on an earlier error matters: n is then 0 and must not be looked up.
    if (bloque(erreur)) return;
    const TdescripteurObjet& d = objetNumero(f, n);
    if (!objetLibre(d)) erreur = erreurDialoguePasLibre;
    else if (pilotage && interditDePilotage(d)) erreur = erreurDialoguePilotageInterdit;
    if (bloque(erreur)) nomErreur1.affecte(nom);
}

// Evaluates nothing once erreur blocks, and returns 0 then. Unlike entierDialogue, it passes on
// even a reason that does not block; callers stop on the codes bloque accepts.
double valeurDialogue(const TfigureKorimble& f, std::string_view texte, std::uint8_t acces, std::uint16_t& erreur) {
    double v = 0;
    if (bloque(erreur)) return v;
    std::uint16_t e = 0;
    valeurExpression(f, texte, acces, e, v);
    if (e != 0) {
        erreur = e;
        nomErreur1.affecte(texte);
    }
    return v;
}

// Called after a variable or a point has been assigned by name, so that the shared values follow
// the figure; without the hook it does nothing.
void exporte(TfigureKorimble& f) {
    if (crochetsCreation.exporteValeursPartagees) crochetsCreation.exporteValeursPartagees(f);
}

// The plane of three objects facing the viewer: its normal turned toward the view direction.
bool normaleVersVue(const TfigureKorimble& f, int a, int b, int c, std::array<double, 3>& n) {
    // The range test comes before the table access. An object marked invalid has no usable
    // geometry, so the plane is given up.
    auto calculable = [&](int n) { return n >= 1 && n <= f.nombreObjets && objetNumero(f, n).objetInvalide == 0; };
    // b at 0 means that a alone designates the plane; otherwise the three points must all be
    // valid.
    if (!calculable(a) || (b != 0 && (!calculable(b) || !calculable(c)))) return false;
    bool nul = false;
    std::array<double, 4> e{};
    equationPlan(f, a, b, c, nul, e);
    if (nul) return false;
    n = {e[0], e[1], e[2]};
    // A negative scalar product means that the normal points against the view direction, so it is
    // reversed: normal (0, 0, 1) with direction (0, 0, -1) gives -1 and becomes (0, 0, -1). The
    // view thus turns toward the nearer side of the plane.
    if (n[0] * f.directionVue[0] + n[1] * f.directionVue[1] + n[2] * f.directionVue[2] < 0)
        for (double& x : n) x = -x;
    return true;
}

// The view is memorised after the turn, so it is the final orientation that is kept.
void tourneVersPlan(TfigureKorimble& f, std::uint8_t etapes, const std::array<double, 3>& n) {
    if (crochetsCommandes().tourneVuePasAPas) crochetsCommandes().tourneVuePasAPas(f, etapes, n[0], n[1], n[2]);
    if (crochetsCommandes().memoriseVue) crochetsCommandes().memoriseVue(f);
}

// A plane read by the figure text: a coordinate plane or plane object and two zeros, or three
// points.
void lisPlan(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::array<std::uint8_t, 3>& p,
             std::uint16_t& erreur) {
    // A single plane object fills p[0] and leaves two zeros, the form that normaleVersVue tells
    // apart by its second number.
    if (crochetsCreation.analysePlan) crochetsCreation.analysePlan(f, texte, origine, p[0], p[1], p[2], erreur);
    else erreur = 517;
}

// A refusal of a plane command: an error, or points that make no plane.
bool planRefuse(std::uint16_t e) { return bloque(e) || e == raisonPlanNonValide; }

// The plane's equation, 476 when its points are aligned.
std::array<double, 4> equationDuPlan(const TfigureKorimble& f, const std::array<std::uint8_t, 3>& p,
                                     std::uint16_t& erreur) {
    // All zeros when the error already blocks; callers must test planRefuse before using the
    // equation.
    std::array<double, 4> e{};
    if (bloque(erreur)) return e;
    bool nul = false;
    equationPlan(f, p[0], p[1], p[2], nul, e);
    if (nul) erreur = raisonPlanNonValide;
    return e;
}

// Command 100: the clock's period.
bool rythmeTemps(TfigureKorimble& f, std::string_view t) {
    double v = 0;
    if (!entierDialogue(f, t, rythmeMin, rythmeMax, premierChamp(f), v)) return false;
    const auto periode = static_cast<std::uint16_t>(v);
    // The same period is a success with nothing to do: the running timer is not restarted and
    // keeps its phase.
    if (periode == f.delaiHorloge) return true;
    f.delaiHorloge = periode;
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    // The timer keeps the period it was set with, so a running one is replaced. A stopped clock
    // just stores the new period.
    if (f.horlogeEnMarche && fenetre != 0) {
        plat::killTimer(fenetre, minuterieTemps);
        plat::setTimer(fenetre, minuterieTemps, periode);
    }
    return true;
}

// Command 124: the kind and width of copies.
bool reglagesCopie(TfigureKorimble& f) {
    const TmodeleDialogue& m = *f.modeleDialogue;
    double v = 0;
    // The width is checked before anything is written, so a refusal leaves the figure's settings
    // as they were.
    if (!entierDialogue(f, m.champs[1].texteChamp.vue(), copieMmMin, copieMmMax, 1, v)) return false;
    std::uint8_t type = copieDialogueBitmap;
    if (champLit(m.champs[0], phraseDialogueVectoriseeCouleur)) type = copieDialogueVectoriseeCouleur;
    else if (champLit(m.champs[0], phraseDialogueVectoriseeNoirEtBlanc)) type = copieDialogueVectoriseeNoirEtBlanc;
    const TchampDialogue* c = champOptionnelFinal(m);
    const std::uint8_t reference = c && champLit(*c, phraseDialogueLargeurImage) ? 1 : 0;
    const auto mm = static_cast<std::int32_t>(v);
    // Compared before the assignments below: confirming the dialog without a change does not mark
    // the figure as modified.
    if (type != f.typeCopie || reference != f.referenceLargeurImage || mm != f.millimetresReference)
        f.figureModifiee = 1;
    f.typeCopie = type;
    f.referenceLargeurImage = reference;
    f.millimetresReference = mm;
    return true;
}

// Without the hook, the whole drawing window stands for the image, with its origin at 0, 0.
// verifieFormatImpression takes right and bottom as width and height.
plat::Rect rectangleImageDialogue(TfigureKorimble& f) {
    if (crochetsDialogue().calculeRectangleImage) return crochetsDialogue().calculeRectangleImage(f);
    return plat::Rect{0, 0, f.largeurFenetre, f.hauteurFenetre};
}

// Command 301: the print width, refused when the page is too small.
bool reglagesImpression(TfigureKorimble& f) {
    TmodeleDialogue& m = *f.modeleDialogue;
    double v = 0;
    if (!entierDialogue(f, m.champs[1].texteChamp.vue(), impressionMmMin, impressionMmMax, 1, v)) return false;
    const std::uint8_t ancienneReference = f.referenceLargeurImage;
    const std::int32_t ancienMm = f.millimetresReference;
    // The new settings go into the figure before the check because verifieFormatImpression reads
    // them there; the two old values put them back if the page is too small.
    f.referenceLargeurImage = champLit(m.champs[0], phraseDialogueLargeurImage) ? 1 : 0;
    f.millimetresReference = static_cast<std::int32_t>(v);
    if (!verifieFormatImpression(f)) {
        f.referenceLargeurImage = ancienneReference;
        f.millimetresReference = ancienMm;
        // The check has shown its own message and marked no field, so the current field is set
        // here directly, to the width.
        m.champCourant = 1;
        return false;
    }
    if (f.referenceLargeurImage != ancienneReference || f.millimetresReference != ancienMm) f.figureModifiee = 1;
    if (crochetsDialogue().remplitBitmapImpressionCopie) crochetsDialogue().remplitBitmapImpressionCopie(f);
    return true;
}

// Command 194: the oblique projection's two parameters.
bool reglageProjectionOblique(TfigureKorimble& f, std::string_view t) {
    const std::vector<std::string> items = itemsDuTexte(t);
    const int premier = premierChamp(f);
    std::array<double, 2> p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        // A missing item is read as an empty text, so that reelDialogue decides on it and marks
        // the right field.
        const std::string_view item = i < items.size() ? std::string_view(items[i]) : std::string_view();
        if (!reelDialogue(f, item, -obliqueMax, obliqueMax, premier + static_cast<int>(i), p[i])) return false;
    }
    // Both must be near zero to be refused: (0, 0) is an error, marked on the second field, while
    // (0, 0.5) is accepted.
    if (std::fabs(p[0]) < obliqueNul && std::fabs(p[1]) < obliqueNul) {
        marqueChampACorriger(f, premier + 1);
        afficheErreur(erreurDialogueProjectionOrthogonale);
        return false;
    }
    f.parametresOblique = p;
    if (crochetsCommandes().tourneVueEtRedessine) crochetsCommandes().tourneVueEtRedessine(f, 0, 0, 1, 0);
    return true;
}

// Command 91: the object to modify or duplicate.
bool objetAModifier(TfigureKorimble& f, std::string_view t) {
    nomErreur1.affecte(t);
    const int n = numeroObjetDesigne(f, t);
    // Stored before the checks, clamped to fit 8 bits; an unknown name thus leaves 0 there.
    f.objetDialogue = static_cast<std::uint8_t>(std::clamp(n, 0, 255));
    std::uint16_t e = 0;
    // The order counts: the number is known to be that of a user's object before the table is read
    // for the access and protection tests.
    if (n <= 0) e = erreurNomInconnu;
    else if (n < premierObjetUtilisateur) e = erreurDialoguePasModifiable;
    else if (accesInterdit(objetNumero(f, n))) e = erreurAccesInterdit;
    else if (protegeRappelLimite(objetNumero(f, n))) e = erreurDialogueProtegeRappelLimite;
    if (e != 0) {
        marqueChampACorriger(f, premierChamp(f));
        afficheErreur(e);
        return false;
    }
    // A function given by values is handed to its own editor as soon as it is accepted; other
    // objects are merely noted in objetDialogue.
    if (objetNumero(f, n).codeConstruction == codeFonctionParValeurs && crochetsDialogue().editeFonctionParValeurs)
        crochetsDialogue().editeFonctionParValeurs(f, n);
    return true;
}

void reconstruitDessin(TfigureKorimble& f) {
    if (crochetsFigure().reconstruitDessinFigure) crochetsFigure().reconstruitDessinFigure(f);
}

}  // namespace

// Builds the text that itemsDuTexte takes apart. The group mark decides what becomes of field 0:
// '1' turns a yes/no choice into 1 or 0, '.' and '/' replace an empty choice by a default name,
// and otherwise the field is taken as it stands if in use. With mark '.', field 0 empty and fields
// "A" and "2" in use, the result is "Rxyz;A;2".
std::string argumentsDuDialogue(const TmodeleDialogue& m) {
    std::string t;
    const char groupe = m.marqueGroupe;
    const bool premierVide = m.champs[0].texteChamp.estVide();
    bool prendPremier = true;
    if (groupe == '1') {
        // An empty choice counts as yes; the field is then skipped by the loop, since its digit is
        // already in the text.
        t = premierVide || champLit(m.champs[0], phraseDialogueOui) ? "1;" : "0;";
        prendPremier = false;
    } else if (groupe != '-' && premierVide) {
        // The default frame or unit stands for the empty top list.
        if (groupe == '.') t = "Rxyz;";
        else if (groupe == '/') t = "Uxyz;";
        // Field 0 is skipped when a default has taken its place, else it would add an empty item
        // and shift the others.
        prendPremier = groupe != '.' && groupe != '/';
    }
    const int dernier = std::min<int>(m.nombreChamps, nombreMaxChampsAjoutes);
    for (int k = prendPremier ? 0 : 1; k <= dernier; ++k) {
        const TchampDialogue& c = m.champs[static_cast<std::size_t>(k)];
        if (!c.utilise) continue;
        std::string champ = c.texteChamp.str();
        // A ";" inside a field is coded so that it is not taken for a separator when the text is
        // cut again.
        base::pointVirguleEnCode255(champ);
        t += champ + ";";
    }
    if (const TchampDialogue* c = champOptionnelFinal(m)) {
        if (groupe == '1')
            t += champLit(*c, phraseDialogueUniteLongueur) || champLit(*c, phraseDialogueNonBoucle) ? "1;" : "0;";
        else
            t += c->texteChamp.str() + ";";
    }
    // Exactly one ";" is removed, the one after the last item. If the last field is empty, "A;;"
    // becomes "A;", which still splits into "A" and an empty item.
    if (!t.empty() && t.back() == ';') t.pop_back();
    return t;
}

// Each case finds the free object n to move and the target position, then a common part places it
// and reports errors. Items are object and value, object and target point, or frame, point and
// three coordinates. fautif follows the item being read, so one exit can name the text and mark
// its field: a bad third coordinate has fautif 4, hence field 5 when fields count from 1.
bool affecteCommande(TfigureKorimble& f, std::string_view texte, std::uint8_t origine) {
    const std::vector<std::string> items = itemsDuTexte(texte);
    auto item = [&](std::size_t i) { return i < items.size() ? std::string_view(items[i]) : std::string_view(); };
    const int premier = premierChamp(f);
    std::uint16_t e = 0;
    std::size_t fautif = 0;  // the item at fault
    int n = 0;
    int raison = 0;
    std::array<double, 3> cible{};
    switch (f.commandeDialogue) {
        case commandeDialogueAffecteReel:
            raison = raisonAffecteReel;
            n = objetExistantDialogue(f, categorieReel, item(0), origine, e);
            verifieLibre(f, n, item(0), true, e);
            if (bloque(e)) break;
            fautif = 1;
            // A real uses cible[0] alone; the other two coordinates stay 0.
            cible[0] = valeurDialogue(f, item(1), origine, e);
            break;
        case commandeDialogueAffectePoint: {
            raison = raisonAffectePoint;
            n = objetExistantDialogue(f, categoriePoint, item(0), origine, e);
            verifieLibre(f, n, item(0), true, e);
            if (bloque(e)) break;
            fautif = 1;
            const int p = objetExistantDialogue(f, categoriePoint, item(1), origine, e);
            if (!bloque(e)) cible = {reelObjet(f, p, 1), reelObjet(f, p, 2), reelObjet(f, p, 3)};
            break;
        }
        case commandeDialogueAffecteCoordonnees: {
            raison = raisonAffecteCoordonnees;
            const int repere = objetExistantDialogue(f, categorieRepere, item(0), origine, e);
            if (bloque(e)) break;
            fautif = 1;
            n = objetExistantDialogue(f, categoriePoint, item(1), origine, e);
            verifieLibre(f, n, item(1), true, e);
            std::array<double, 3> c{};
            // Stops at the first coordinate in error, which leaves fautif on it.
            for (std::size_t i = 0; i < c.size() && !bloque(e); ++i) {
                fautif = 2 + i;
                c[i] = valeurDialogue(f, item(2 + i), origine, e);
            }
            if (!bloque(e)) pointDansRepere(f, repere, c[0], c[1], c[2], cible[0], cible[1], cible[2]);
            break;
        }
        default: return false;
    }
    if (!bloque(e)) {
        // From here a failure comes from placing the object, so it is blamed on the free object's
        // name: item 1 when a frame comes first, item 0 otherwise.
        fautif = f.commandeDialogue == commandeDialogueAffecteCoordonnees ? 1 : 0;
        placeObjetLibre(f, n, cible[0], cible[1], cible[2], true, e);
    }
    if (bloque(e)) {
        nomErreur1.affecte(item(fautif));
        marqueChampACorriger(f, premier + static_cast<int>(fautif));
        afficheErreur(e);
        return false;
    }
    f.figureModifiee = 1;
    f.dernierLibreBouge = static_cast<std::uint8_t>(n);
    if (crochetsCommandes().signaleMouvementPilote) crochetsCommandes().signaleMouvementPilote(f, raison);
    return true;
}

// Works from names given by the caller, without dialog marks or messages: the outcome is in erreur
// alone. The chained calls do nothing once it blocks, so the first blocking error is the one
// returned. A mode other than 0 asks for a redraw.
void affecteVariable(TfigureKorimble& f, std::string_view nom, std::string_view valeur, std::uint16_t& erreur,
                     std::uint8_t mode, std::uint8_t origine) {
    if (bloque(erreur)) return;
    const int n = objetExistantDialogue(f, categorieReel, nom, origine, erreur);
    verifieLibre(f, n, nom, false, erreur);
    const double v = valeurDialogue(f, valeur, origine, erreur);
    placeObjetLibre(f, n, v, 0, 0, mode != 0, erreur);
    if (!bloque(erreur)) exporte(f);
}

// Both points are resolved before the target's coordinates are read, so an unknown name never
// reaches the object table.
void affectePointSurPoint(TfigureKorimble& f, std::string_view point, std::string_view cible, std::uint16_t& erreur,
                          std::uint8_t mode, std::uint8_t origine) {
    if (bloque(erreur)) return;
    const int n = objetExistantDialogue(f, categoriePoint, point, origine, erreur);
    verifieLibre(f, n, point, false, erreur);
    const int p = objetExistantDialogue(f, categoriePoint, cible, origine, erreur);
    if (bloque(erreur)) return;
    placeObjetLibre(f, n, reelObjet(f, p, 1), reelObjet(f, p, 2), reelObjet(f, p, 3), mode != 0, erreur);
    if (!bloque(erreur)) exporte(f);
}

// The coordinates are evaluated first, then converted from the given frame into the position
// handed to placeObjetLibre; no object moves if one of the names or expressions is refused.
void affectePointParCoordonnees(TfigureKorimble& f, std::string_view point, std::string_view repere,
                                std::uint16_t& erreur, std::uint8_t mode, std::uint8_t origine, std::string_view x,
                                std::string_view y, std::string_view z) {
    if (bloque(erreur)) return;
    const int n = objetExistantDialogue(f, categoriePoint, point, origine, erreur);
    verifieLibre(f, n, point, false, erreur);
    const int r = objetExistantDialogue(f, categorieRepere, repere, origine, erreur);
    const double cx = valeurDialogue(f, x, origine, erreur);
    const double cy = valeurDialogue(f, y, origine, erreur);
    const double cz = valeurDialogue(f, z, origine, erreur);
    if (bloque(erreur)) return;
    std::array<double, 3> c{};
    pointDansRepere(f, r, cx, cy, cz, c[0], c[1], c[2]);
    placeObjetLibre(f, n, c[0], c[1], c[2], mode != 0, erreur);
}

void metPlanDeFace(TfigureKorimble& f) {
    std::array<double, 3> n{};
    // The objects are checked again at each call, as they may have become invalid since the plane
    // was chosen; the view then stays as it is.
    if (f.planDeFace[0] == 0 || !normaleVersVue(f, f.planDeFace[0], f.planDeFace[1], f.planDeFace[2], n)) return;
    tourneVersPlan(f, f.etapesPlanDeFace, n);
}

// Limits drawn objects to a convex one: the text is the convex object's name, then, after the
// first ";", the list of objects. Everything is checked before the first object is changed. The
// caller rebuilds the drawing and marks the figure as modified.
bool limiteDessins(TfigureKorimble& f, std::string_view texte) {
    const std::size_t p = texte.find(';');
    const std::string_view nom = texte.substr(0, p);
    const std::string_view liste = p == std::string_view::npos ? std::string_view() : texte.substr(p + 1);
    const int premier = premierChamp(f);
    std::uint16_t e = 0;
    int champ = premier;
    nomErreur1.affecte(nom);
    const int convexe = numeroObjetDesigne(f, nom);
    if (convexe <= 0) e = erreurNomInconnu;
    else if (!usageCode(objetNumero(f, convexe).codeConstruction, usageConvexe)) e = erreurDialoguePasConvexe;
    std::uint8_t nombre = 0;
    std::array<std::uint8_t, 256> objets{};
    if (!bloque(e)) {
        // From here an error concerns the list, so the mark moves to the second field.
        champ = premier + 1;
        if (crochetsCreation.analyseListeObjetsDessinables)
            crochetsCreation.analyseListeObjetsDessinables(f, liste, origineDialogue, nombre, objets, e);
        else e = 517;
    }
    // A display has no limit box: one in the list refuses the whole command, under that object's
    // name rather than the typed text.
    for (int i = 0; i < nombre && !bloque(e); ++i)
        if (objetNumero(f, objets[static_cast<std::size_t>(i)]).categorie == categorieAffichage) {
            nomErreur1.affecte(nomObjet(f, objets[static_cast<std::size_t>(i)]));
            e = erreurDialogueAffichageLimite;
        }
    if (bloque(e)) {
        marqueChampACorriger(f, champ);
        afficheErreur(e);
        return false;
    }
    for (int i = 0; i < nombre; ++i) {
        const int n = objets[static_cast<std::size_t>(i)];
        objetNumero(f, n).boiteLimite = static_cast<std::uint8_t>(convexe);
        // Curves are recalculated at once, after their new limit has been stored.
        if (objetNumero(f, n).categorie == categorieCourbe) recalculeObjet(f, n);
    }
    return true;
}

// The text is the plane, then the number of steps. On refusal champ is 1 for the plane or 2 for
// the steps, and the plane chosen before is kept.
bool mettreDeFaceCommande(TfigureKorimble& f, std::uint8_t origine, std::string_view texte, std::uint8_t& champ) {
    champ = 0;
    // Cut at the last ";", since the steps come last; an earlier ";" stays in the plane's text.
    // Without any ";" the steps are empty.
    const std::size_t p = texte.rfind(';');
    const std::string_view plan = texte.substr(0, p);
    const std::string_view etapes = p == std::string_view::npos ? std::string_view() : texte.substr(p + 1);
    std::uint16_t e = 0;
    std::array<std::uint8_t, 3> objets{};
    lisPlan(f, plan, origine, objets, e);
    double n = 0;
    if (!bloque(e)) {
        std::uint16_t ev = 0;
        valeurExpression(f, etapes, origine, ev, n);
        if (bloque(ev) || ev != 0 || n != std::floor(n) || n < etapesFaceMin || n > etapesFaceMax) {
            nomErreur1.affecte(etapes);
            champ = 2;
            e = bloque(ev) ? ev : std::uint16_t{erreurDialogueValeurIncorrecte};
        }
    }
    if (!bloque(e)) {
        equationDuPlan(f, objets, e);
        if (planRefuse(e)) nomErreur1.affecte(plan);
    }
    if (planRefuse(e)) {
        if (champ == 0) champ = 1;
        afficheErreur(e);
        return false;
    }
    f.planDeFace = objets;
    f.etapesPlanDeFace = static_cast<std::uint8_t>(n);
    // From a dialog the plane and steps are only stored; from any other origin the view is turned
    // at once.
    if (origine != origineDialogue) metPlanDeFace(f);
    return true;
}

// Isolates a plane, with an optional leading "0;" or "1;": "1;P" gives choix 1 and the plane text
// "P". Without this prefix choix stays -1 and the figure's option is left unchanged. Nothing is
// stored until the plane has been accepted.
bool isolePlanCommande(TfigureKorimble& f, std::uint8_t origine, std::string_view texte, std::uint8_t& champ) {
    champ = 0;
    int choix = -1;
    if (texte.size() >= 2 && texte[1] == ';' && (texte[0] == '0' || texte[0] == '1')) {
        choix = texte[0] - '0';
        texte.remove_prefix(2);
    }
    std::uint16_t e = 0;
    std::array<std::uint8_t, 3> objets{};
    lisPlan(f, texte, origine, objets, e);
    const std::array<double, 4> equation = equationDuPlan(f, objets, e);
    if (planRefuse(e)) {
        nomErreur1.affecte(texte);
        champ = 1;
        afficheErreur(e);
        return false;
    }
    f.planIsole = objets;
    f.planIsoleActif = 1;
    f.planIsoleIndefini = 0;
    f.nombreSolidesCachants = 0;
    f.equationPlanIsole = equation;
    // The equation's constant term is also kept at the figure's integer scale, so both must be
    // updated together.
    f.constantePlanIsoleEntiere = equation[3] * f.echelleEntiere;
    if (choix >= 0) f.optionPlanIsole = static_cast<std::uint8_t>(choix);
    if (crochetsDialogue().restreintDessinsAuPlanIsole) crochetsDialogue().restreintDessinsAuPlanIsole(f);
    std::array<double, 3> n{};
    // Choice 1 turns the view to face the plane in one step. Otherwise, or when no normal can be
    // had, the drawing is recalculated before being redrawn in the present view.
    if (choix == 1 && normaleVersVue(f, objets[0], objets[1], objets[2], n)) {
        tourneVersPlan(f, 1, n);
    } else {
        if (crochetsCommandes().calculeDessinFigure) crochetsCommandes().calculeDessinFigure(f);
        if (crochetsCommandes().redessineFigure) crochetsCommandes().redessineFigure(f);
    }
    if (crochetsFigure().metAJourEtatMenus) crochetsFigure().metAJourEtatMenus(f);
    return true;
}

// Decides whether the image fits the printable page and, if so, fills the shared table for
// printing. For 600 x 400 pixels, 30 pixels per unit and 10 mm per unit, the width is 600 * 10 /
// 30 = 200 mm, the height 200 * 400 / 600 = 133.3 mm and the resolution 600 / (200 / 25.4) = 76.2,
// rounded to 76.
bool verifieFormatImpression(TfigureKorimble& f) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    const plat::Rect image = rectangleImageDialogue(f);
    const double largeurPixels = image.right;
    const double hauteurPixels = image.bottom;
    if (!t || largeurPixels <= 0 || hauteurPixels <= 0) return false;
    // The millimetres are the image's whole width or the length of one unit, depending on the
    // reference. A unit without a positive pixel size also falls back to the image width, which
    // avoids dividing by zero.
    const double largeurMm = f.referenceLargeurImage || !(f.pixelsParUnite > 0)
                                 ? f.millimetresReference
                                 : largeurPixels * f.millimetresReference / f.pixelsParUnite;
    // Written before the size tests, so it holds the requested width even after a refusal; the
    // fields further down are filled only on acceptance.
    t->largeurCopieMm = largeurMm;
    auto refuse = [](std::uint16_t phrase, std::int32_t disponible) {
        base::afficheMessageAvecStyle(phraseAvecParametres(phrase, std::to_string(disponible)),
                                      phraseDeNumero(phraseImpressionImpossible), plat::MB_OK | plat::MB_ICONSTOP);
        return false;
    };
    if (t->largeurImprimableMm < largeurMm) return refuse(phraseLargeurDisponible, t->largeurImprimableMm);
    if (t->hauteurImprimableMm < largeurMm * hauteurPixels / largeurPixels)
        return refuse(phraseHauteurDisponible, t->hauteurImprimableMm);
    t->origineImageX = image.left;
    t->origineImageY = image.top;
    t->largeurImage = image.right;
    t->hauteurImage = image.bottom;
    t->pixelsParPouce = largeurMm > 0
                            ? static_cast<std::int32_t>(std::lround(largeurPixels / (largeurMm / mmParPouceDialogue)))
                            : 0;
    return true;
}

bool executeCommandeDialogue(TfigureKorimble& f) {
    if (!f.modeleDialogue) return false;
    TmodeleDialogue& m = *f.modeleDialogue;
    const std::uint16_t c = f.commandeDialogue;
    // Settings are no undo step, but are refused as any change when the figure could no longer
    // be saved after them.
    const bool reglages = c == commandeDialogueReglagesCopie || c == commandeDialogueReglagesImpression;
    // The backup must precede any change: it serves to restore a refused command, to measure
    // saturation and to supply the undo snapshot.
    sauvegardeFigure(f);
    m.champACorriger = 0;
    // Set before the command runs, since premierChamp reads it to turn an item's position into a
    // field number: fields count from 1 when there is no top list, from 0 otherwise.
    m.premierArgument = m.compteurArguments = m.marqueGroupe == '-' ? 1 : 0;
    const std::string t = argumentsDuDialogue(m);

    bool succes = false;
    std::uint8_t champ = 0;
    switch (c) {
        case commandeDialogueAffecteReel:
        case commandeDialogueAffectePoint:
        case commandeDialogueAffecteCoordonnees: succes = affecteCommande(f, t, origineDialogue); break;
        case commandeDialogueLimiteDessins:
            succes = limiteDessins(f, t);
            if (succes) {
                reconstruitDessin(f);
                f.figureModifiee = 1;
            }
            break;
        case commandeDialogueRenomme:
            succes = renommeObjets(f, origineDialogue, t) == 0;
            if (succes) {
                reconstruitDessin(f);
                f.figureModifiee = 1;
            }
            break;
        case commandeDialogueModifie: succes = objetAModifier(f, t); break;
        case commandeDialogueCreePrototype: succes = creePrototype(f); break;
        case commandeDialogueRythmeTemps: succes = rythmeTemps(f, t); break;
        case commandeDialogueReglagesCopie: succes = reglagesCopie(f); break;
        case commandeDialogueProjectionOblique: succes = reglageProjectionOblique(f, t); break;
        case commandeDialoguePlanDeFace:
            succes = mettreDeFaceCommande(f, origineDialogue, t, champ);
            if (!succes) marqueChampACorriger(f, champ);
            break;
        case commandeDialogueIsolePlan:
            succes = isolePlanCommande(f, origineDialogue, t, champ);
            if (!succes) marqueChampACorriger(f, champ);
            break;
        case commandeDialogueReglagesImpression: succes = reglagesImpression(f); break;
        default: succes = creeObjetDialogue(f, t); break;
    }
    // A change after which the figure's text would no longer fit is refused here, so that the
    // dialog stays open on it; the box is shown over the figure put back.
    const bool sature = succes && devenueNonEcrivible(f, sauvegardeRecente());
    if (sature) succes = false;

    if (succes) {
        // The undo entry is written from the backup, the state before the command, so it must be
        // pushed before the backup is freed.
        if (c < premiereCommandeSansAnnulation && !reglages)
            if (const TfigureKorimble* s = sauvegardeRecente()) empileAnnulation(f, *s);
        libereSauvegardeFigure();
        if (f.echangeActif && !f.variablesPartagees) inscritVariablesPartagees(f);
    } else {
        restaureFigure(f);
    }
    if (sature) {
        ChangementsKorimble::montre(f);
        ChangementsKorimble::refuse();
    }
    // The dialog model is the window's: a restore leaves it in place.
    if (!succes && f.modeleDialogue && m.champACorriger != 0 && m.champACorriger <= m.nombreChamps)
        m.champCourant = m.champACorriger;
    return succes;
}

}  // namespace kr
