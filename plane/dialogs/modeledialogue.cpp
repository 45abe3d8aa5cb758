/*
 * Builds and fills the TmodeleDialogue that a figure owns, and checks its fields. Slot 0 of champs
 * holds the head list, slots 1 to nombreChamps the fields, and the slot after them an optional
 * final list. construitModeleDialogue resets the header, adds the fields of the pending command,
 * then the two lists, in that order because each stage reads what the one before it left. To
 * redefine an object, remplitDialogueDepuisObjet first puts its present arguments in the slots,
 * and the next build keeps those texts while renewing prompts and marks. The end of the code
 * supplies the plane's parsing rules to the shared field check and applies styles to the
 * selection.
 */
#include "plane/dialogs/modeledialogue.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/chaines.h"
#include "base/listesdialogue.h"
#include "base/verificationchamp.h"
#include "plane/dialogs/champsdialogue.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/relations.h"
#include "plane/model/styles.h"
#include "plane/text/argumentscommande.h"
#include "plane/text/definitions.h"
#include "plane/text/ecriture.h"
#include "plane/text/lecturesparticulieres.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"

namespace vr {

namespace {

using base::codeAidePrototype;
using base::dernierPrototype;
using base::premierPrototype;

// Phrase numbers for prompts, hints and list items. Titles are computed instead: phraseTitreBase
// plus the command number, so command 91 takes phrase 4591.
enum : std::uint16_t {
    phraseTitreBase = 4500,
    phraseVariableConcernee = 4000,
    phraseRepere = 4258,
    phraseUnite = 4259,
    phraseUniteAngle = 4260,
    phraseModifiableTouches = 4190,
    phraseUnitePilotage = 4191,
    phrasePilotage = 4256,
    phraseDemiPlan = 4276,
    phraseTypeCopie = 10005,
    phraseUniteReference = 4178,
    phraseInvitePas = 4186,
    phraseImageLimitee = 4075,
    phraseNonChoix = 4406,
    phrasePointParPoint = 10006,
    phraseLongueurCercle = 4408,
    phraseLongueurArc = 4409,
    phraseLongueurSegment = 4410,
    phraseUniteUoxy = 4411,
    phraseUniteDeLaDroite = 4412,
    phraseBoucle = 4413,
};

// These reach the shared field check through VerificationChampPlan, which republishes them under
// the same names.
enum : std::uint16_t {
    erreurMuetteManquante = 587,
    erreurSuiteSansNom = 561,
    dernierCodeAccepte = 515,
};

// Length limit passed to each normaliser in VerificationChampPlan::analyse, since the std::string
// they rewrite has no bound of its own.
constexpr std::size_t capaciteTravail = 255;

// There is no range check here: callers must pass an index below capaciteChampsDialogue. Right
// after a field is added, slot(m, m.nombreChamps) is that field.
TchampDialogue& slot(TmodeleDialogue& m, int k) { return m.champs[static_cast<std::size_t>(k)]; }

// Rejects 0, used here for "no object", as well as the predefined objects and numbers beyond the
// figure's count, so a true result allows indexing f.objets.
bool objetUtilisateur(const TfigureVarenda& f, int k) { return k > nombreObjetsPredefinis && k <= f.nbObjets; }

// Joins the items under the capacity of a ChaineCourte, the limit the other list builders here use
// too. Callers put the current choice first.
std::string joint(const std::vector<std::string>& items) { return base::jointItems(items, base::ChaineCourte::capacite); }

std::string avecEnTete(std::string_view premier, std::string_view liste) {
    return base::avecEnTete(premier, liste, base::ChaineCourte::capacite);
}

std::uint8_t largeurListe(std::string_view liste) { return base::largeurListe(liste); }

// Derives the length from the list itself, so text and longueurMax stay consistent. Use it where
// the slot's previous text may be lost.
void fixeListe(TchampDialogue& c, std::uint16_t invite, std::string_view liste) {
    c.phraseInvite = invite;
    c.texteChamp.affecte(liste);
    c.longueurMax = largeurListe(liste);
}

// Indexes f.objets directly, so k must already be known to lie within the figure.
bool accessible(const TfigureVarenda& f, int k) { return !accesInterdit(f.objets[static_cast<std::size_t>(k)]); }

// The scan starts after the predefined objects: a figure that has just the predefined frame gives
// false, and listeDeTete then leaves slot 0 without a prompt.
bool aRepereUtilisateur(const TfigureVarenda& f) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (f.objets[static_cast<std::size_t>(k)].codeConstruction == codeRepere && accessible(f, k)) return true;
    return false;
}

// Same scan for length units. The result decides both the head list of mark '/' and the final list
// of listeFinale.
bool aUniteUtilisateur(const TfigureVarenda& f) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (f.objets[static_cast<std::size_t>(k)].codeConstruction == codeUniteLongueur && accessible(f, k)) return true;
    return false;
}

// Uoxy is recognised by its number, other units by their construction code. The test is needed
// where a scan starts at 1 and so meets the predefined objects.
bool estUnite(const TfigureVarenda& f, int k) {
    return k == objetUoxy || f.objets[static_cast<std::size_t>(k)].codeConstruction == codeUniteLongueur;
}

// The object being redefined, when a redefinition is under way.
int objetRedefini(const TfigureVarenda& f) {
    // Zero means that no redefinition is under way. The range test lets callers index f.objets
    // with any other result.
    return f.commandeCourante == commandeModifierObjet && objetUtilisateur(f, f.objetDialogue) ? f.objetDialogue : 0;
}

// The first name "Af0", "Af1" ... that names no object.
std::string nomLibre(const TfigureVarenda& f, std::string_view racine) {
    return base::nomLibre(racine, [&](const std::string& nom) {
        // Starts at 1, so that the names of predefined objects count as taken too.
        for (int k = 1; k <= f.nbObjets; ++k)
            if (nomObjet(f, k) == nom) return true;
        return false;
    });
}

std::string phrase(std::uint16_t n) { return phraseDeNumero(n); }

// The rows of the table for one family.
void champsDeTable(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t commande, FamilleChamps famille,
                   bool redefinition) {
    const ChampsCommande* l = champsDeCommande(commande);
    // Nothing is added when the command has no table entry or belongs to another family, which
    // leaves the model as initialiseEntete set it.
    if (!l || l->famille != famille) return;
    for (int k = 0; k < l->nombreChamps(); ++k) {
        const DescriptionChamp& d = l->champs[static_cast<std::size_t>(k)];
        // A field that cannot be added ends the whole function: the hint, the note and the
        // automatic name below are skipped as well.
        if (!ajouteChampDialogue(m, d.invite, d.longueurMax, d.code)) return;
        TchampDialogue& c = slot(m, m.nombreChamps);
        // The call names no field and works on the last one, so it has to come before the next row
        // is added.
        if (d.options & optionInviteDessus) effaceOptionDernierChamp(m);
        if (d.options & optionExpression) c.estExpression = 1;
        if (d.options & optionAntecedents) c.champAntecedents = 1;
        // Defaults serve new objects. During a redefinition the slot already holds the object's
        // own argument, which a default would overwrite.
        if (d.defaut && !redefinition) c.texteChamp.affecte(d.defaut);
    }
    if (l->conseil) m.phraseConseil = l->conseil;
    if (l->note) m.phraseNote = l->note;
    // The automatic name goes into the last field, and just when that is empty, so a table default
    // or the name kept by a redefinition wins. If "Af0" is taken, "Af1" is proposed.
    if (l->nom != NomAutomatique::aucun && m.nombreChamps > 0) {
        TchampDialogue& nom = slot(m, m.nombreChamps);
        if (nom.texteChamp.estVide())
            nom.texteChamp.affecte(nomLibre(f, l->nom == NomAutomatique::affichage ? "Af" : "Cm"));
    }
}

// This function and the four after it fix the family passed to champsDeTable. decritChamps has
// already chosen among them by the entry's family, so the family test there succeeds.
void modelePointsEtImages(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t c, bool r) {
    champsDeTable(f, m, c, FamilleChamps::pointsEtImages, r);
}
void modeleLignesEtCourbes(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t c, bool r) {
    champsDeTable(f, m, c, FamilleChamps::lignesEtCourbes, r);
}
void modeleAffichages(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t c, bool r) {
    champsDeTable(f, m, c, FamilleChamps::affichages, r);
}
void modeleObjetsCommandes(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t c, bool r) {
    champsDeTable(f, m, c, FamilleChamps::objetsCommandes, r);
}
void modeleNombresEtTransformations(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t c, bool r) {
    champsDeTable(f, m, c, FamilleChamps::nombresEtTransformations, r);
    // Replaces the mark that construitModeleDialogue took from marqueGroupeDeCommande. listeDeTete
    // runs later and reads '2' as the choice between open and closed half-plane.
    if (c == codeDemiPlanDroitePoint) m.marqueGroupe = '2';
}

// The fields of a prototype: one per given object, shaped by its category, then the result.
void modelePrototype(TfigureVarenda& f, TmodeleDialogue& m, int numero) {
    m.estPrototype = 1;
    m.numeroPrototype = static_cast<std::uint8_t>(numero);
    m.codeCommande = codeAidePrototype;
    // Prototypes are looked up in the owning figure when there is one, otherwise in the figure
    // itself.
    const TfigureVarenda& proprietaire = f.figureProprietaire ? *f.figureProprietaire : f;
    const Tprototype* p = prototypeNumero(proprietaire.listePrototypes, numero);
    // With an unknown number the model stays marked as a prototype but has no title and no fields.
    if (!p) return;
    m.titrePrototype = p->titre;
    m.aidePrototype = p->commentaire;
    // The dialog has ten edits: a prototype with more given objects is offered its first nine.
    const int n = std::min<int>(p->nbDonnes, capaciteObjetsDonnes);
    for (int k = 1; k <= n; ++k) {
        const TcategorieObjet cat = p->categories[static_cast<std::size_t>(k - 1)];
        // These defaults hold for every category the switch does not adjust: four characters and
        // code 0. Lines widen the field to 8, reals and vectors to 80.
        std::uint8_t longueur = 4;
        std::uint16_t code = 0;
        switch (cat) {
            case categoriePoint: code = 1; break;
            case categorieDroite: code = 12; longueur = 8; break;
            case categorieCercle: code = 3; break;
            case categorieArc: code = 4; break;
            case categorieRepere: code = 5; break;
            case categorieReel: case categorieVecteur: code = 98; longueur = 80; break;
            case categorieFonction: code = 83; break;
            case categorieUniteLongueur: code = 90; break;
            case categorieTransformation: code = 14; break;
            case categorieFonction2: code = 107; break;
            case categorieFonction3: code = 108; break;
            default: break;
        }
        ajouteChampDialogue(m, 1, longueur, code);
        // The prompt comes from the prototype's own text. Index k - 1 pairs the first given
        // object, in slot 1, with invites[0].
        slot(m, m.nombreChamps).texteInvite = p->invites[static_cast<std::size_t>(k - 1)];
    }
    // The result's field comes last. Nine given objects at most plus this one make the ten edits,
    // which is why the return values are not tested here.
    ajouteChampDialogue(m, 1, 4, 0);
    // The result's prompt follows those of the given objects: with three of them, invites[0] to
    // invites[2] are used above and invites[3] here.
    slot(m, m.nombreChamps).texteInvite = p->invites[static_cast<std::size_t>(n)];
}

std::string entier(std::int64_t v) { return std::to_string(v); }

// Millimetres per unit, and the hint when the picture is limited to the double frame.
void reglagesImage(TfigureVarenda& f, TmodeleDialogue& m, bool redefinition) {
    // Field 1 must already exist. A stored value of 0 leaves the table's default in place, and a
    // redefinition keeps the text it has.
    if (f.mmUniteReference != 0 && !redefinition) slot(m, 1).texteChamp.affecte(entier(f.mmUniteReference));
    // Runs after champsDeTable, so this hint replaces the one the table may have given.
    if (f.doubleCadreActif) m.phraseConseil = phraseImageLimitee;
}

// The current copy type heads the list and the other two follow: typeCopie 3 gives black and white
// vector, colour vector, point by point.
std::string listeTypesCopie(const TfigureVarenda& f) {
    // A type other than 2 or 3 is read as point by point, so it lists as such.
    switch (f.typeCopie) {
        case 2: return joint({phrase(phraseVectoriseeCouleur), phrase(phrasePointParPoint), phrase(phraseVectoriseeNoirEtBlanc)});
        case 3: return joint({phrase(phraseVectoriseeNoirEtBlanc), phrase(phraseVectoriseeCouleur), phrase(phrasePointParPoint)});
        default: return joint({phrase(phrasePointParPoint), phrase(phraseVectoriseeCouleur), phrase(phraseVectoriseeNoirEtBlanc)});
    }
}

// The reference in force comes first. The settings for pictures use this as their final list,
// those for printing as their head list.
std::string listeReferences(const TfigureVarenda& f) {
    const std::string uoxy = phrase(phraseUniteUoxy), largeur = phrase(phraseLargeurImage);
    return f.referenceLargeurImage ? joint({largeur, uoxy}) : joint({uoxy, largeur});
}

// The final list, after the last field.
TchampDialogue* slotFinal(TmodeleDialogue& m) {
    // Call this once the last field has been added: a field added afterwards would land in the
    // same slot. The result is null when the fields leave no room.
    return m.nombreChamps + 1 < capaciteChampsDialogue ? &slot(m, m.nombreChamps + 1) : nullptr;
}

// The measure a piloted point's step is counted in, by the kind of the point: along a line, the
// segment between its two points, the unit of its frame or of the line with a frame, or the
// segment it lies on; the circle's or the arc's length; the frame's unit for the others.
std::string mesureSurLigne(const TfigureVarenda& f, int point, bool droite) {
    const TdescripteurObjet& o = f.objets[static_cast<std::size_t>(point)];
    // An antecedent is read just when the object's count says it exists; 0 then stands for a
    // missing one in the tests below.
    const int a1 = o.nbAntecedentsObj >= 1 ? antecedent1(f, point) : 0;
    const int a2 = o.nbAntecedentsObj >= 2 ? antecedent2(f, point) : 0;
    // The category of the first antecedent alone decides. For a line given by points A and B the
    // measure names the segment "[AB]".
    const bool deuxPoints = a1 != 0 && a2 != 0 && f.objets[static_cast<std::size_t>(a1)].categorie == categoriePoint;
    const bool axe = a1 == objetAxeX || a1 == objetAxeY;
    if (deuxPoints) return phraseAvecParametres(phraseLongueurSegment, "[" + nomObjet(f, a1) + nomObjet(f, a2) + "]");
    // A point with no antecedent, or one on a predefined axis, is measured in the frame's own
    // unit. This must precede the next test, which indexes f.objets with a1.
    if (a1 == 0 || axe) return phrase(phraseUniteUoxy);
    // droite forces the line reading whatever the antecedent's category. Among lines, just the one
    // with its own frame has a unit to name; the others fall back on Uoxy.
    if (droite || f.objets[static_cast<std::size_t>(a1)].categorie == categorieDroite) {
        if (f.objets[static_cast<std::size_t>(a1)].codeConstruction == codeDroiteMunieRepere)
            return phraseAvecParametres(phraseUniteDeLaDroite, nomObjet(f, a1));
        return phrase(phraseUniteUoxy);
    }
    // What is left is a support that is not a line and was not given as two points; its name is
    // shown with its delimiters.
    return phraseAvecParametres(phraseLongueurSegment, nomObjetAvecDelimiteurs(f, a1));
}
// This function and the next bind the flag of mesureSurLigne, giving both the signature that
// TmesureSupport requires.
std::string mesureSurSegment(const TfigureVarenda& f, int point) { return mesureSurLigne(f, point, false); }
std::string mesureSurDroite(const TfigureVarenda& f, int point) { return mesureSurLigne(f, point, true); }
// Takes the first antecedent without looking at the count, so it relies on the point having its
// circle there. mesureSurArc does the same with the arc.
std::string mesureSurCercle(const TfigureVarenda& f, int point) {
    return phraseAvecParametres(phraseLongueurCercle, nomObjet(f, antecedent1(f, point)));
}
std::string mesureSurArc(const TfigureVarenda& f, int point) {
    return phraseAvecParametres(phraseLongueurArc, nomObjet(f, antecedent1(f, point)));
}
std::string mesureUoxy(const TfigureVarenda&, int) { return phrase(phraseUniteUoxy); }

using TmesureSupport = std::string (*)(const TfigureVarenda& f, int point);
// Indexed by the numeric value of TgenreLibre, so the rows must keep the order of that
// enumeration.
constexpr TmesureSupport mesuresSupport[] = {
    /* aucun */ mesureUoxy,
    /* surDroiteGraduee */ mesureUoxy,
    /* coordonneesEntieres */ mesureUoxy,
    /* surSegment */ mesureSurSegment,
    /* surDemiDroite */ mesureSurSegment,
    /* surDroite */ mesureSurDroite,
    /* surCercle */ mesureSurCercle,
    /* surArc */ mesureSurArc,
    /* plan */ mesureUoxy,
    /* cadre */ mesureUoxy,
    /* entierDansIntervalle */ mesureUoxy,
    /* reelDansIntervalle */ mesureUoxy,
    /* reel */ mesureUoxy,
    /* entier */ mesureUoxy,
};
// Catches a kind added without its row. It compares counts, not order, so a new row still has to
// be put in the right place.
static_assert(std::size(mesuresSupport) == nombreGenresLibres, "one measure per kind of free object");

std::string mesureSupport(const TfigureVarenda& f, int point) {
    const TgenreLibre genre = genreLibre(f.objets[static_cast<std::size_t>(point)].codeConstruction);
    return mesuresSupport[static_cast<std::size_t>(genre)](f, point);
}

void modeleParametresPilotage(TfigureVarenda& f, TmodeleDialogue& m, bool redefinition) {
    const int k = f.objetPilote;
    // With no valid piloted object the model keeps its bare header: no field, no hint, no final
    // list.
    if (k < 1 || k > f.nbObjets) return;
    const TdescripteurObjet& o = f.objets[static_cast<std::size_t>(k)];
    m.phraseConseil = phraseVariableConcernee;
    m.texteConseil.affecte(nomObjet(f, k));
    m.marqueGroupe = '1';
    m.listeFinaleSurSaLigne = 1;
    ajouteChampDialogue(m, phraseInvitePas, 40, genreChampExpression);
    std::string pas;
    pasPilotageParDefaut(f, k, pas);
    // The step is recomputed and written at each build, even in a redefinition, unlike the table
    // defaults.
    slot(m, 1).texteChamp.affecte(pas);

    // One field has been added, so nombreChamps is 1 and the final list takes slot 2, within the
    // dialog's ten edits. That is why the pointer is used below without a test.
    TchampDialogue* fin = slotFinal(m);
    const TobjetLibre& libre = objetLibreDeCode(o.codeConstruction);
    if (libre.reference != TreferencePas::aucune) {
        const std::string mesure = mesureSupport(f, k), largeur = phrase(phraseLargeurImage);
        const bool surSupport = libre.reference == TreferencePas::support;
        // The stored flag reads differently by kind. For a kind measured on its support, a true
        // flag puts the image width first; for the other kinds a false flag does. The reference in
        // force thus heads the list.
        const bool largeurDabord = referencePasPilotage(o) == surSupport;
        fin->phraseInvite = phraseUnitePilotage;
        fin->texteChamp.affecte(largeurDabord ? joint({largeur, mesure}) : joint({mesure, largeur}));
        // Wide enough for the longer of the two names, and capped at 255 because longueurMax is a
        // single byte.
        fin->longueurMax = static_cast<std::uint8_t>(std::min<std::size_t>(std::max(mesure.size(), largeur.size()), 255));
        m.avecListeFinale = m.listeFinaleActive = 1;
    } else if (libre.intervalle) {
        const std::string boucle = phrase(phraseBoucle), non = phrase(phraseNonBoucle);
        fin->phraseInvite = phrasePilotage;
        fin->longueurMax = 10;
        // The mode in force comes first. A redefinition keeps the text already in the slot,
        // although prompt and width are set again.
        if (!redefinition) fin->texteChamp.affecte(pilotageEnBoucle(o) ? joint({boucle, non}) : joint({non, boucle}));
        // Ten is a minimum: a longer phrase widens the list, a shorter one leaves it at 10.
        fin->longueurMax = static_cast<std::uint8_t>(std::max<std::size_t>({fin->longueurMax, boucle.size(), non.size()}));
        m.avecListeFinale = m.listeFinaleActive = 1;
    }
}

void modeleCommandesParticulieres(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t c, bool redefinition) {
    if (c >= premierPrototype && c <= dernierPrototype) {
        // Prototype commands are numbered from 1000: command 1003 opens prototype 3.
        // remplitDialogueDepuisObjet applies the reverse when it adds 1000.
        modelePrototype(f, m, c - 1000);
        return;
    }
    if (c == commandePilotage) {
        modeleParametresPilotage(f, m, redefinition);
        return;
    }
    champsDeTable(f, m, c, FamilleChamps::particulieres, redefinition);
    switch (c) {
        case commandeModifierObjet:
            // Proposes the object already designated, but leaves a text that is present alone. The
            // range test comes first because objetDialogue may name no user object.
            if (objetUtilisateur(f, f.objetDialogue) && slot(m, 1).texteChamp.estVide())
                slot(m, 1).texteChamp.affecte(designationObjet(f, f.objetDialogue));
            break;
        case commandeRythmeTemps:
            if (!redefinition) slot(m, 1).texteChamp.affecte(entier(f.periodeTemps));
            break;
        case commandeReglagesImage:
            // The mark is read later by listeDeTete, which puts the copy types in slot 0. The unit
            // reference therefore goes to the final list, taken after champsDeTable has added the
            // fields.
            m.marqueGroupe = '3';
            reglagesImage(f, m, redefinition);
            if (TchampDialogue* fin = slotFinal(m)) {
                fixeListe(*fin, phraseUniteReference, listeReferences(f));
                m.avecListeFinale = m.listeFinaleActive = m.listeFinaleSurSaLigne = 1;
            }
            break;
        case commandeReglagesImpression:
            // Mark '4' makes listeDeTete put the unit reference at the head, so no final list is
            // needed here.
            m.marqueGroupe = '4';
            reglagesImage(f, m, redefinition);
            break;
        default: break;
    }
}

// A true result sends the command to modeleCommandesParticulieres whatever family its table entry
// has. Codes above 255 all qualify; lower ones must be listed.
bool particuliere(std::uint16_t c) {
    switch (c) {
        // The dialog's own commands, and the piloting step that rides on the creation road.
        case 68: case 69: case 70: case 89: case 90: case 91: case 95: case 100: case 124: return true;
        case codePasPilotage: return true;
        default: return c > 255;
    }
}

void decritChamps(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t c, bool redefinition) {
    if (particuliere(c)) {
        modeleCommandesParticulieres(f, m, c, redefinition);
        return;
    }
    const ChampsCommande* l = champsDeCommande(c);
    if (!l) return;
    switch (l->famille) {
        case FamilleChamps::pointsEtImages: modelePointsEtImages(f, m, c, redefinition); break;
        case FamilleChamps::lignesEtCourbes: modeleLignesEtCourbes(f, m, c, redefinition); break;
        case FamilleChamps::affichages: modeleAffichages(f, m, c, redefinition); break;
        case FamilleChamps::objetsCommandes: modeleObjetsCommandes(f, m, c, redefinition); break;
        case FamilleChamps::nombresEtTransformations: modeleNombresEtTransformations(f, m, c, redefinition); break;
        // Reached by a command whose entry says particulieres but which particuliere does not
        // accept; it gets no fields. A new command of this family below 256 must be added to that
        // switch.
        case FamilleChamps::particulieres: break;
    }
}

void listeDeTete(TfigureVarenda& f, TmodeleDialogue& m, bool redefinition) {
    TchampDialogue& zero = slot(m, 0);
    // In a redefinition slot 0 already holds the list that starts with the object's own choice, so
    // just prompt and width are renewed. Otherwise the whole slot is set.
    auto liste = [&](std::uint16_t invite, const std::string& texte) {
        if (redefinition) {
            zero.phraseInvite = invite;
            zero.longueurMax = largeurListe(zero.texteChamp.vue());
        } else {
            fixeListe(zero, invite, texte);
        }
    };
    switch (m.marqueGroupe) {
        case '.':
            // The list is not built during a redefinition, where its text would be ignored;
            // building it could also change f.repereParDefaut.
            if (aRepereUtilisateur(f)) liste(phraseRepere, redefinition ? std::string() : listeReperesDialogue(f));
            break;
        case '/':
            if (aUniteUtilisateur(f)) liste(phraseUnite, redefinition ? std::string() : listeUnitesDialogue(f));
            break;
        case '0': {
            const std::string radian = phrase(phraseRadian), degre = phrase(phraseDegre);
            // The angle unit in use comes first: a figure in degrees lists degree, then radian.
            liste(phraseUniteAngle, f.anglesEnDegres ? joint({degre, radian}) : joint({radian, degre}));
            break;
        }
        case '1': {
            const int k = f.objetPilote;
            const bool non = k >= 1 && k <= f.nbObjets && nonModifiable(f.objets[static_cast<std::size_t>(k)]);
            const std::string oui = phrase(phraseOui), nonTexte = phrase(phraseNonChoix);
            // Written with fixeListe, as for marks '3' and '4', so these lists follow the present
            // state of the figure even in a redefinition.
            fixeListe(zero, phraseModifiableTouches, non ? joint({nonTexte, oui}) : joint({oui, nonTexte}));
            break;
        }
        case '2': liste(phraseDemiPlan, joint({phrase(phraseOuvert), phrase(phraseFerme)})); break;
        case '3': fixeListe(zero, phraseTypeCopie, listeTypesCopie(f)); break;
        case '4': fixeListe(zero, phraseUniteReference, listeReferences(f)); break;
        default: break;
    }
}

void listeFinale(TfigureVarenda& f, TmodeleDialogue& m, std::uint16_t c) {
    // The bound is tested first, so commandeAvecUniteFinale is asked about codes below 256 only.
    // Without a user unit there is nothing to choose and no list is shown.
    if (c >= 256 || !commandeAvecUniteFinale(c) || !aUniteUtilisateur(f)) return;
    TchampDialogue* fin = slotFinal(m);
    if (!fin) return;
    fin->phraseInvite = phraseUnite;
    fin->longueurMax = 4;
    fin->texteChamp.affecte(listeUnitesDialogue(f));
    // The list is visible but not active: initialiseEntete cleared listeFinaleActive, and just the
    // redefinition case below sets it.
    m.avecListeFinale = 1;
    // During a redefinition the object's own unit is shown, and so it must be passed on.
    const int o = objetRedefini(f);
    if (o != 0 && f.objets[static_cast<std::size_t>(o)].uniteObjet != 0) m.listeFinaleActive = 1;
}

// The model's header for the pending command; during a redefinition the slots keep their texts
// and lengths.
void initialiseEntete(TmodeleDialogue& m, std::uint16_t pendante, bool redefinition) {
    m.estPrototype = pendante >= premierPrototype && pendante <= dernierPrototype;
    m.numeroPrototype = 0;
    m.phraseTitre = 0;
    m.phraseConseil = 0;
    m.texteConseil.vide();
    m.marqueGroupe = '-';
    m.avecListeFinale = m.listeFinaleActive = m.listeFinaleSurSaLigne = 0;
    m.nombreChamps = 0;
    m.champCourant = 1;
    m.texteTravail.vide();
    m.phraseNote = 0;
    // Prototypes all share one command code. Which one is meant is told by numeroPrototype, zeroed
    // above and set by modelePrototype.
    m.codeCommande = m.estPrototype ? codeAidePrototype : pendante;
    for (TchampDialogue& c : m.champs) {
        // Prompts and field options are cleared even in a redefinition, because the build sets
        // them again; texts and lengths come from the object and could not be recovered.
        c.phraseInvite = 0;
        c.inviteAGauche = 1;
        c.champAntecedents = 0;
        c.codeEligibilite = 0;
        c.estExpression = 0;
        if (!redefinition) {
            c.longueurMax = 0;
            c.texteChamp.vide();
        }
    }
}

// One trimmed field text.
std::string champ(const TmodeleDialogue& m, int k) {
    // Slot 0 is refused because it holds the head list, not a field. An index out of range gives
    // an empty text.
    if (k < 1 || k >= capaciteChampsDialogue) return {};
    std::string t = m.champs[static_cast<std::size_t>(k)].texteChamp.str();
    base::oteBlancsExtremes(t);
    return t;
}

}  // namespace

std::string listeReperesDialogue(TfigureVarenda& f) {
    const int d = f.repereParDefaut;
    // A default that is unset, beyond the last object or inaccessible is replaced by Roxy. The
    // repair is stored in the figure, which is why f is not const.
    if (d == 0 || d > f.nbObjets || !accessible(f, d)) f.repereParDefaut = objetRoxy;
    // Order as passed: the default frame, Roxy, then the accessible user frames. With frames R1
    // and R2 and R2 as default, the list reads R2, Roxy, R1.
    return base::listeObjets(
        f.repereParDefaut, objetRoxy, nombreObjetsPredefinis + 1, f.nbObjets, [&](int k) { return nomObjet(f, k); },
        [&](int k) { return f.objets[static_cast<std::size_t>(k)].codeConstruction == codeRepere && accessible(f, k); },
        base::ChaineCourte::capacite);
}

std::string listeUnitesDialogue(TfigureVarenda& f) {
    auto nom = [&](int k) { return nomObjet(f, k); };
    const int o = objetRedefini(f);
    // The object's own unit counts just when its construction takes a final unit. In other cases 0
    // leads to the default unit below.
    const int unite = o != 0 && commandeAvecUniteFinale(f.objets[static_cast<std::size_t>(o)].codeConstruction)
                          ? f.objets[static_cast<std::size_t>(o)].uniteObjet
                          : 0;
    if (unite != 0 && unite <= f.nbObjets)
        return base::listeObjets(
            unite, 0, 1, f.nbObjets, nom, [&](int k) { return estUnite(f, k) && accessible(f, k); },
            base::ChaineCourte::capacite);
    const int d = f.uniteParDefaut;
    // Same repair as for frames: an unusable default unit becomes Uoxy, and the change stays in
    // the figure.
    if (d == 0 || d > f.nbObjets || !accessible(f, d)) f.uniteParDefaut = objetUoxy;
    return base::listeObjets(
        f.uniteParDefaut, objetUoxy, nombreObjetsPredefinis + 1, f.nbObjets, nom,
        [&](int k) {
            return f.objets[static_cast<std::size_t>(k)].codeConstruction == codeUniteLongueur && accessible(f, k);
        },
        base::ChaineCourte::capacite);
}

void construitModeleDialogue(TfigureVarenda& f) {
    // Both conditions are needed. The modify command without a model is its first step, where the
    // object is still to be chosen, and it gets a new model like any other command.
    const bool redefinition = f.commandeCourante == commandeModifierObjet && f.modeleDialogue != nullptr;
    if (redefinition) {
        // remplitDialogueDepuisObjet has already built and filled a prototype's model completely;
        // resetting it would lose its fields.
        if (f.modeleDialogue->estPrototype) return;
    } else {
        libereModeleDialogue(f);
        f.modeleDialogue = std::make_unique<TmodeleDialogue>();
    }
    TmodeleDialogue& m = *f.modeleDialogue;
    const std::uint16_t c = f.commandeDialogue;
    initialiseEntete(m, c, redefinition);
    // Prototype commands, numbered from 1000, keep title phrase 0 and show titrePrototype instead.
    if (c < 1000) m.phraseTitre = static_cast<std::uint16_t>(phraseTitreBase + c);
    // Set before decritChamps, which may replace the mark, and before listeDeTete, which acts on
    // it.
    if (c < 256) m.marqueGroupe = marqueGroupeDeCommande(c);
    decritChamps(f, m, c, redefinition);
    listeDeTete(f, m, redefinition);
    // Comes last because its slot depends on the final value of nombreChamps.
    listeFinale(f, m, c);
}

void libereModeleDialogue(TfigureVarenda& f) { f.modeleDialogue.reset(); }

void remplitDialogueDepuisObjet(TfigureVarenda& f) {
    const int n = f.objetDialogue;
    if (!objetUtilisateur(f, n)) return;
    const TdescripteurObjet& o = f.objets[static_cast<std::size_t>(n)];
    std::vector<std::string> pieces;
    {
        // Asked for without a length limit: the joined arguments are cut into pieces here, and
        // each piece goes into a field of its own.
        std::string reste = argumentsObjetPourDialogue(f, n, base::sansLimite), piece;
        // Every piece counts, empty ones included: each is one field.
        while (!reste.empty()) {
            base::extraitChamp(reste, piece);
            pieces.push_back(piece);
        }
    }
    // The object's own command becomes the pending one, so that the next construitModeleDialogue
    // describes its fields around the texts stored here.
    f.commandeDialogue = o.codeConstruction;
    libereModeleDialogue(f);
    f.modeleDialogue = std::make_unique<TmodeleDialogue>();
    TmodeleDialogue& m = *f.modeleDialogue;

    if (o.numeroPrototype != 0) {
        // An object made by prototype 3 gives command 1003. Its code of construction is not used,
        // as the fields come from the prototype.
        f.commandeDialogue = static_cast<std::uint16_t>(1000 + o.numeroPrototype);
        initialiseEntete(m, f.commandeDialogue, false);
        modelePrototype(f, m, o.numeroPrototype);
        // Stops at the shorter of the two, so missing pieces leave fields empty and surplus pieces
        // are ignored.
        for (int k = 1; k <= m.nombreChamps && k <= static_cast<int>(pieces.size()); ++k)
            slot(m, k).texteChamp.affecte(pieces[static_cast<std::size_t>(k - 1)]);
        return;
    }

    m.estPrototype = 0;
    slot(m, 0) = {};
    const std::uint16_t code = o.codeConstruction;
    // The half-plane is tested by code, in step with modeleNombresEtTransformations, which sets
    // the same mark. Codes of 256 and above have no head list.
    const char marque = code == codeDemiPlanDroitePoint ? '2' : code < 256 ? marqueGroupeDeCommande(code) : '-';
    if (marque != '-' && !pieces.empty()) {
        // With a head list, the first argument is the object's frame, unit or choice, not a field.
        // It is moved to the front of the list so that the dialog opens on it.
        const std::string premier = pieces.front();
        std::string liste;
        switch (marque) {
            case '.':
                if (aRepereUtilisateur(f)) liste = avecEnTete(premier, listeReperesDialogue(f));
                break;
            case '/':
                if (aUniteUtilisateur(f)) liste = avecEnTete(premier, listeUnitesDialogue(f));
                break;
            case '0': {
                const std::string radian = phrase(phraseRadian), degre = phrase(phraseDegre);
                // The present unit first, then the other: a first piece equal to degree gives
                // degree, then radian.
                liste = joint({premier, premier == degre ? radian : degre});
                break;
            }
            case '2': {
                const std::string ouvert = phrase(phraseOuvert), ferme = phrase(phraseFerme);
                liste = joint({premier, premier == ferme ? ouvert : ferme});
                break;
            }
            default: break;
        }
        slot(m, 0).texteChamp.affecte(liste);
        slot(m, 0).longueurMax = liste.empty() ? 0 : largeurListe(liste);
        // Removed even when the list stayed empty for lack of a user frame or unit. Otherwise the
        // remaining pieces would be shifted by one against the fields.
        pieces.erase(pieces.begin());
    }
    base::placeReponsesObjet(m, pieces);
    m.champCourant = 1;
}

namespace {

using base::AnalyseChamp;

// How each command reads its field k of dernier.
base::LectureChamp lectureChamp(std::uint16_t commande, int k, int dernier) {
    // Each case states just what differs from a default LectureChamp. In a parametric curve, for
    // instance, fields 2 and 3 have one dummy variable, field 4 is a list and field 1 keeps the
    // defaults.
    base::LectureChamp l;
    switch (commande) {
        case codeBarycentre: l.analyse = AnalyseChamp::ponderes; break;
        case codeCourbeParametree:
            if (k == 2 || k == 3) l.muettes = 1;
            if (k == 4) l.analyse = AnalyseChamp::liste;
            break;
        case codeEntierDansIntervalle: case codeReelDansIntervalle: l.analyse = AnalyseChamp::liste; break;
        case codeFonctionUneVariable: l.muettes = 1; break;
        case codeExpressionVectorielle: case codeVecteurCoordonnees:
            // The vector text is in the last field, whose position depends on the command; dernier
            // is passed in for this.
            if (k == dernier) l.analyse = AnalyseChamp::vecteur;
            break;
        case codeAffectationsDirectes: l.analyse = AnalyseChamp::objetsOuExpressions; break;
        case codeSuite:
            if (k == 2) l.prefixe = "n;";
            break;
        case codeSuiteRecurrenteOrdreUn: l.terme = k == 3; break;
        case codeSuiteRecurrenteOrdreDeux: l.terme = k == 4; break;
        case codeAffichageTexte: l.analyse = AnalyseChamp::affichage; break;
        case codeTableauValeurs:
            if (k == 1) l.analyse = AnalyseChamp::tableau;
            break;
        case codeGrapheFormule:
            if (k == 1) l.prefixe = "X;";
            if (k == 2) l.analyse = AnalyseChamp::liste;
            break;
        case codeGrapheFonction: case codeGrapheSuite:
            if (k == 2) l.analyse = AnalyseChamp::liste;
            break;
        case codeCourbePolaire:
            if (k == 2) l.muettes = 1;
            if (k == 3) l.analyse = AnalyseChamp::liste;
            break;
        // muettes follows the number of variables of the function: 1, 2 or 3.
        case codeFonctionDeuxVariables: l.muettes = 2; break;
        case codeFonctionTroisVariables: l.muettes = 3; break;
        default: break;
    }
    return l;
}

// The plane's dialog model as the shared field check reads it.
struct VerificationChampPlan {
    using Figure = TfigureVarenda;
    // The vr:: prefix is required: unqualified, the name would refer to the member being declared
    // and not to the namespace's constant.
    static constexpr std::uint16_t erreurMuetteManquante = vr::erreurMuetteManquante;
    static constexpr std::uint16_t erreurVariablesMemeNom = vr::erreurVariablesMemeNom;
    static constexpr std::uint16_t erreurSuiteSansNom = vr::erreurSuiteSansNom;
    static constexpr std::uint16_t erreurNomSuite = vr::erreurNomSuite;
    static constexpr std::uint16_t dernierCodeAccepte = vr::dernierCodeAccepte;
    // A refused text leaves the field's own text as the working text.
    static constexpr bool texteTravailRefuse = false;

    static std::string champ(const TmodeleDialogue& m, int k) { return vr::champ(m, k); }
    static base::LectureChamp lectureChamp(std::uint16_t c, int k, int dernier) { return vr::lectureChamp(c, k, dernier); }
    static void afficheErreur(std::uint16_t e) { vr::afficheErreur(e); }
    // Rewrites t in place and reports through e. There is no default case, so a new AnalyseChamp
    // value needs its own line here or its text would pass unchanged.
    static void analyse(Figure& f, AnalyseChamp a, std::string& t, std::uint16_t& e) {
        switch (a) {
            case AnalyseChamp::expression: normaliseExpression(f, t, capaciteTravail, e); break;
            case AnalyseChamp::liste: analyseListeExpressions(f, t, capaciteTravail, e); break;
            case AnalyseChamp::ponderes: analyseListePointsPonderes(f, t, capaciteTravail, e); break;
            case AnalyseChamp::vecteur: normaliseNomVecteur(t, capaciteTravail, e); break;
            case AnalyseChamp::objetsOuExpressions: analyseListeObjetsOuExpressions(f, t, capaciteTravail, e); break;
            // This call receives no error argument, so e keeps the value it had on entry.
            case AnalyseChamp::affichage: normaliseTexteAffichage(f, t, capaciteTravail); break;
            case AnalyseChamp::tableau: analyseTableauDeValeurs(f, t, capaciteTravail, e); break;
        }
    }
};

}  // namespace

void verifieChampDialogue(TfigureVarenda& f, bool& accepte) {
    // The policy struct has no state: the shared check calls its static members and takes all data
    // from the figure.
    base::verifieChampDialogue<VerificationChampPlan>(f, accepte);
}

void appliqueStyleASelection(TfigureVarenda& f) {
    const std::uint8_t commande = f.derniereCommandeStyle;
    // These three style commands also require the selected curves to be recalculated; other
    // objects and commands just take the new style.
    const bool recalcule = commande == 23 || commande == 24 || commande == 41;
    for (int k = 1; k <= f.nbObjets; ++k) {
        if (!f.selection.contient(static_cast<unsigned>(k))) continue;
        TdescripteurObjet& o = f.objets[static_cast<std::size_t>(k)];
        appliqueStyle(o.styleObjet, commande);
        // Must follow appliqueStyle, so that the curve is recalculated with its new style.
        if (recalcule && o.categorie == categorieCourbe) recalculeObjet(f, k);
    }
    // Marked once after the loop, even if the selection was empty.
    f.figureModifiee = 1;
    // The hook is optional and is tested before use. One refresh after the loop covers all the
    // objects changed.
    if (crochetsRendu.rafraichitFigure) crochetsRendu.rafraichitFigure(f);
}

}  // namespace vr
