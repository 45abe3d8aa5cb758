/*
 * Builds and reads the dialog model of the figure's current command: a head list in slot 0, the
 * fields from slot 1 to nombreChamps, and for some commands a final list in the slot after them.
 * construitModeleDialogue starts from the command's table row, then applies special cases, an
 * automatic name and the lists. To modify an object, remplitDialogueDepuisObjet first makes a
 * model holding the object's own answers, and the next build renews the rest around them.
 * verifieChampDialogue checks a field's text; valideModeleDialogue cuts the lists down to their
 * choice and runs the command. The figure owns the model through a plain pointer, released by
 * libereModeleDialogue.
 */
#include "space/ui/modeledialogue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/chaines.h"
#include "base/nombres.h"
#include "base/verificationchamp.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/commandedialogue.h"
#include "space/model/formules.h"
#include "space/model/listeprototypes.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/model/relations.h"
#include "space/text/argumentscommande.h"
#include "space/text/composes.h"
#include "space/text/definitions.h"
#include "space/text/noms.h"
#include "space/text/textesformules.h"
#include "space/ui/eligibilite.h"

namespace kr {

// Helpers named apart from the other sources of the library's batches.
namespace modeles_dialogue {

using base::codeAidePrototype;
using base::dernierPrototype;
using base::premierPrototype;
// Up to this code the title is phrase phraseTitreBase plus the code: command 115 gets phrase 4615.
// Prototype commands are numbered above it and show the prototype's own title.
constexpr std::uint16_t derniereCommandeAvecTitre = 999;
// Codes above this are never looked up in the catalogue by the functions here; they count as
// having no head list and no final unit.
constexpr std::uint16_t derniereCommandeACatalogue = 255;
constexpr std::size_t capaciteReponse = base::ChaineCourte::capacite;

enum : std::uint16_t {
    phraseTitreBase = 4500,
    phraseConseilVariable = 4000,
    phraseConseilImageLimitee = 4076,
    phraseInviteRepere = 4258,
    phraseInviteUnite = 4259,
    phraseInviteUniteAngle = 4260,
    phraseInvitePlanDeFaceAussi = 4263,
    phraseInviteModifiableTouches = 4292,
    phraseInviteUniteReference = 4249,
    phraseInviteTypeCopie = 10005,
    phraseInviteDemiPlan = 4253,
    phraseInviteUnitePas = 4293,
    phraseInvitePilotage = 4287,
    phraseOuvert = 2493,
    phraseFerme = 2494,
    phraseNon = 4406,
    phraseLongueurCercle = 4408,
    phraseLongueurArc = 4409,
    phraseLongueurSegment = 4410,
    phraseUniteDeLaDroite = 4412,
    phraseBoucle = 4413,
    phrasePointParPoint = 10006,
};

enum : std::uint16_t {
    erreurSuiteSansNom = 577,
    erreurMuetteManquante = 603,
    premiereErreurAffichee = 532,
};

enum : std::uint16_t {
    // Zero is also what a cleared slot holds, so it means a new name only in a slot that has been
    // added as a field.
    genreNouveauNom = 0,
};

// The style commands after which a curve is computed again: solid lines 2 and 4 wide, and 46.
enum : int { styleTraitPleinLarge2 = 23, styleTraitPleinLarge4 = 24, styleCourbeRecalculee = 46 };

// The lengths of the fields the special commands build.
constexpr std::uint8_t longueurNomObjet = 10;
constexpr std::uint8_t longueurListeNom = 4;

// No range check: the caller must make sure that k is from 0 to capaciteChampsDialogue - 1.
TchampDialogue& slot(TmodeleDialogue& m, int k) { return m.champs[static_cast<std::size_t>(k)]; }

std::string phrase(std::uint16_t n) { return phraseDeNumero(n); }

// Capped at what the short string of a slot can hold, since the result ends up in texteChamp.
std::string joint(const std::vector<std::string>& items) { return base::jointItems(items, capaciteReponse); }

bool prototypeCommande(std::uint16_t c) { return c >= premierPrototype && c <= dernierPrototype; }

// Object numbers start at 1 and 0 stands for none. Remembered numbers (piloted object, planes,
// antecedents) go through this test before the object is read.
bool objetExiste(const TfigureKorimble& f, int k) { return k >= 1 && k <= f.nombreObjets; }

// The existence test has to come first, because objet(f, k) reads the record.
bool accessible(const TfigureKorimble& f, int k) { return objetExiste(f, k) && !accesInterdit(objet(f, k)); }

// The first argument item of a code's row: what its top list is.
std::uint8_t premierGenre(std::uint16_t code) {
    const std::span<const TitemArgument> a = argumentsConstruction(code);
    return a.empty() ? 0 : a.front().genre;
}

// Recognised by motDialogue, not by commandeDialogue, which remplitDialogueDepuisObjet replaces
// with the code of the object's own construction.
bool modification(const TfigureKorimble& f) { return f.motDialogue == commandeDialogueModifie; }

// The object being modified, 0 outside modification.
int objetModifie(const TfigureKorimble& f) {
    const int n = f.objetDialogue;
    return modification(f) && n >= premierObjetUtilisateur && objetExiste(f, n) ? n : 0;
}

// An empty list gives width 0 and so leaves the slot unused; callers can pass one to offer
// nothing.
void fixeListe(TchampDialogue& c, std::uint16_t invite, const std::string& liste) {
    c.phraseInvite = invite;
    c.texteChamp.affecte(liste);
    c.longueurMax = liste.empty() ? 0 : base::largeurListe(liste);
    c.utilise = c.longueurMax != 0;
}

// The fields of a table row, in order.
void champsDeLigne(TmodeleDialogue& m, const TligneModele& l, bool modif) {
    for (int k = 0; k < l.nombreChamps(); ++k) {
        const base::DescriptionChamp& d = l.champs[static_cast<std::size_t>(k)];
        // A refused field ends the row: the fields already added stay, but the row's hint at the
        // end is not set.
        if (!ajouteChampDialogue(m, d.invite, d.longueurMax, d.code)) return;
        TchampDialogue& c = slot(m, m.nombreChamps);
        c.utilise = 1;
        if (d.options & base::optionInviteDessus) effaceOptionDernierChamp(m);
        if (d.options & base::optionExpression) c.estExpression = 1;
        // Defaults are for a new dialog only. In modification the slot already holds the object's
        // answer, which this would overwrite.
        if (d.defaut && !modif) c.texteChamp.affecte(d.defaut);
    }
    m.phraseConseil = l.conseil;
}

// Displays and command objects: an empty name becomes the first free "Af" or "Cm" name.
void nomAutomatique(TfigureKorimble& f, TmodeleDialogue& m, std::uint16_t c) {
    if (c > derniereCommandeACatalogue || m.nombreChamps == 0) return;
    const TcategorieObjet cat = categorieConstruction(c);
    const char* racine = cat == categorieAffichage ? "Af" : cat == categorieCommande ? "Cm" : nullptr;
    if (!racine) return;
    // The name to be created is expected in the last field. The kind is tested as well, since the
    // last field may ask for something else, and a name already there, such as that of a modified
    // object, is kept.
    TchampDialogue& nom = slot(m, m.nombreChamps);
    if (nom.genreAttendu != genreNouveauNom || !nom.texteChamp.estVide()) return;
    nom.texteChamp.affecte(
        base::nomLibre(racine, [&](const std::string& t) { return numeroObjetDesigne(f, t) != 0; }));
}

// The fields of a prototype: one per given object, shaped by its category, then the result.
void modelePrototype(TfigureKorimble& f, TmodeleDialogue& m, int numero) {
    m.estPrototype = 1;
    m.numeroPrototype = static_cast<std::uint8_t>(numero);
    // The model carries this one code for whichever prototype it shows; numeroPrototype tells
    // which one it is.
    m.codeCommande = codeAidePrototype;
    m.phraseTitre = 0;
    const TlistePrototypes* liste = listePrototypesDe(f);
    const Tprototype* p = liste && numero >= 1 && numero <= capacitePrototypes
                              ? liste->prototypes[static_cast<std::size_t>(numero - 1)]
                              : nullptr;
    // With no prototype in the slot the model stays marked as a prototype, without title or
    // fields.
    if (!p) return;
    m.titrePrototype = p->titre.str();
    m.aidePrototype = std::string(aidePrototype(*p));
    // Ten edits: a prototype with more given objects than that cannot be shown, and is given none.
    if (p->nombreDonnes > nombreMaxDonnes) return;
    const int n = p->nombreDonnes;
    // The last turn, k = n + 1, is the result: it skips the switch and keeps the kind of a new
    // name and length 4. With two given objects, fields 1 and 2 ask for them and field 3 names the
    // result, so invites needs one entry more than there are given objects.
    for (int k = 1; k <= n + 1; ++k) {
        std::uint16_t genre = genreNouveauNom;
        std::uint8_t longueur = 4;
        if (k <= n) {
            // The kind set here is what objetsProposesAuChamp later uses to find the objects that
            // fit the field. A new category needs its own case, or its field is taken for a new
            // name.
            switch (p->categoriesDonnes[static_cast<std::size_t>(k - 1)]) {
                case categoriePoint: genre = 1; break;
                case categorieDroite: genre = 12; longueur = 8; break;
                case categorieCercle: genre = 3; break;
                case categorieArc: genre = 4; break;
                case categorieRepere: genre = 5; break;
                // Numbers and vectors may be typed as expressions, hence the longer field.
                case categorieReel: case categorieVecteur: genre = genreChampExpression; longueur = 80; break;
                case categorieFonction: genre = 83; break;
                case categorieUniteLongueur: genre = 90; break;
                case categorieTransformation: genre = 14; break;
                case categorieFonction2: genre = 107; break;
                case categorieFonction3: genre = 108; break;
                case categoriePolyedre: genre = 24; break;
                case categoriePolygone: genre = 28; break;
                case categorieSphere: genre = 25; break;
                case categoriePlan: genre = 8; break;
                case categorieCylindre: genre = 111; break;
                case categorieCone: genre = 109; break;
                case categorieTroncCone: genre = 110; break;
                default: break;
            }
        }
        if (!ajouteChampDialogue(m, 1, longueur, genre)) return;
        TchampDialogue& c = slot(m, m.nombreChamps);
        c.texteInvite = p->invites[static_cast<std::size_t>(k - 1)];
        c.utilise = 1;
    }
}

// Millimetres per unit, and the hint when the picture is limited to the double frame.
void reglagesImage(TfigureKorimble& f, TmodeleDialogue& m, bool modif) {
    // 0 means that no scale has been set, and the field is then left empty rather than showing 0.
    if (f.millimetresReference != 0 && !modif) slot(m, 1).texteChamp.affecte(std::to_string(f.millimetresReference));
    if (f.cadreImageAffiche) m.phraseConseil = phraseConseilImageLimitee;
}

std::string listeReferences(const TfigureKorimble& f) {
    // The reference in force is put first because the first item is the one retientChoixListes
    // keeps. The other lists of choices built here mostly follow the same rule.
    const std::string u = phrase(phraseDialogueUniteLongueur), l = phrase(phraseDialogueLargeurImage);
    return f.referenceLargeurImage ? joint({l, u}) : joint({u, l});
}

// Names of the remembered planes, one after another with no separator.
std::string nomsPlans(const TfigureKorimble& f, const std::array<std::uint8_t, 3>& plans) {
    std::string t;
    // Stops at the first number that names no object: with {5, 0, 7} only the name of object 5 is
    // given, even if object 7 exists.
    if (!objetExiste(f, plans[0])) return t;
    t = nomObjet(f, plans[0]);
    if (objetExiste(f, plans[1])) {
        t += nomObjet(f, plans[1]);
        if (objetExiste(f, plans[2])) t += nomObjet(f, plans[2]);
    }
    return t;
}

// The reference a piloted point's step is counted in, by what the point lies on.
std::string referencePas(const TfigureKorimble& f, int p, TgenreLibre g) {
    const int a1 = antecedent1(f, p), a2 = antecedent2(f, p);
    // Only when both antecedents are points can the support be written as a segment: for A and B
    // the text is "[AB]".
    const bool deuxPoints = objetExiste(f, a1) && objetExiste(f, a2) && objet(f, a1).categorie == categoriePoint &&
                            objet(f, a2).categorie == categoriePoint;
    const std::string segment = deuxPoints ? "[" + nomObjet(f, a1) + nomObjet(f, a2) + "]" : std::string();
    auto avec = [](std::uint16_t n, const std::string& nom) {
        std::string t = phrase(n);
        base::remplaceTout(t, "#1", nom);
        return t;
    };
    switch (g) {
        case TgenreLibre::surSegment: return avec(phraseLongueurSegment, segment);
        case TgenreLibre::surDemiDroite:
        case TgenreLibre::surDroite:
            // The order decides the answer: a support given by two points is counted in their
            // distance, a line built with its own frame in that line's unit, and what remains in
            // the general unit of length. The second test does not apply to half-lines.
            if (deuxPoints) return avec(phraseLongueurSegment, segment);
            if (g == TgenreLibre::surDroite && a1 >= premierObjetUtilisateur && objetExiste(f, a1) &&
                objet(f, a1).codeConstruction == codeDroiteMunieRepere)
                return avec(phraseUniteDeLaDroite, nomObjet(f, a1));
            return phrase(phraseDialogueUniteLongueur);
        case TgenreLibre::surCercle: return avec(phraseLongueurCercle, objetExiste(f, a1) ? nomObjet(f, a1) : "");
        case TgenreLibre::surArc: return avec(phraseLongueurArc, objetExiste(f, a1) ? nomObjet(f, a1) : "");
        default: return phrase(phraseDialogueUniteLongueur);
    }
}

// The step item of a free code's row: which expression holds the step and which real keeps it.
const TitemArgument* itemDuPas(std::uint16_t code) {
    // Returns the catalogue item itself, or null for a construction that keeps no step;
    // parametresPilotage then leaves the step field alone.
    for (const TitemArgument& a : argumentsConstruction(code))
        if (a.genre == itemPas) return &a;
    return nullptr;
}

// Command 115: the piloted object's step, and what it is counted in.
void parametresPilotage(TfigureKorimble& f, TmodeleDialogue& m, bool modif) {
    m.marqueGroupe = '1';
    m.phraseConseil = phraseConseilVariable;
    // Set in advance for the kinds of object that get a final list; the default case at the end
    // clears it again for the others.
    m.dernierChampOptionnel = 1;
    const int p = f.objetPilote;
    if (!objetExiste(f, p)) return;
    const TdescripteurObjet& o = objet(f, p);
    m.texteConseil.affecte(nomObjet(f, p));
    if (m.nombreChamps < 1) return;
    if (const TitemArgument* pas = itemDuPas(o.codeConstruction); pas && !modif) {
        const int e = expressionObjet(f, p, pas->p1);
        std::string texte = e > 0 ? texteExpressionStockee(f, e, true) : std::string();
        const double stocke = reelObjet(f, p, pas->p2);
        std::uint16_t erreur = 0;
        double valeur = 0;
        if (!texte.empty()) valeurExpression(f, texte, origineDialogue, erreur, valeur);
        // The stored expression is shown only while it still explains the stored step, to within a
        // tenth of its value. With a step of 0.5, an expression worth 0.52 is kept (gap 0.02,
        // limit 0.052), but one worth 0.6 is replaced by the number 0.5 (gap 0.1, limit 0.06). An
        // expression that can no longer be computed is replaced too.
        if (texte.empty() || erreur != 0 || std::fabs(stocke - valeur) > std::fabs(valeur) / 10)
            texte = base::texteReel(stocke);
        slot(m, 1).texteChamp.affecte(texte);
    }
    // The slot just after the last field, where retientChoixListes looks when avecListeFinale is
    // set.
    TchampDialogue& fin = slot(m, m.nombreChamps + 1);
    const TgenreLibre g = genreLibre(o.codeConstruction);
    switch (g) {
        case TgenreLibre::surSegment:
        case TgenreLibre::surDemiDroite:
        case TgenreLibre::surDroite:
        case TgenreLibre::surCercle:
        case TgenreLibre::surArc: {
            m.avecListeFinale = 1;
            const std::string u = phrase(phraseDialogueUniteLongueur), r = referencePas(f, p, g);
            // Uxyz comes first when the reference flag says the unit for a point on a segment,
            // circle or arc, and when it is clear for one on a half-line or line.
            const bool flag = referencePasPilotage(o);
            const bool uniteDabord = (g == TgenreLibre::surDemiDroite || g == TgenreLibre::surDroite) ? !flag : flag;
            // When the point's own reference is already the unit of length, as on a half-line not
            // given by two points, the list holds that single item instead of the same one twice.
            fixeListe(fin, phraseInviteUnitePas, r == u ? u : uniteDabord ? joint({u, r}) : joint({r, u}));
            break;
        }
        case TgenreLibre::entierDansIntervalle:
        case TgenreLibre::reelDansIntervalle: {
            m.avecListeFinale = 1;
            const std::string b = phrase(phraseBoucle), n = phrase(phraseDialogueNonBoucle);
            // In modification the list came with the object's answers. Its prompt and use were
            // cleared by initialiseEntete, so these are set again and the width is measured from
            // the kept text.
            if (modif) {
                fin.phraseInvite = phraseInvitePilotage;
                fin.longueurMax = base::largeurListe(fin.texteChamp.vue());
                fin.utilise = 1;
            } else {
                fixeListe(fin, phraseInvitePilotage, pilotageEnBoucle(o) ? joint({b, n}) : joint({n, b}));
            }
            break;
        }
        default: m.dernierChampOptionnel = 0; break;
    }
}

// The extra steps of the commands that are no plain table row.
void champsParticuliers(TfigureKorimble& f, TmodeleDialogue& m, std::uint16_t c, bool modif) {
    // Runs after the table row has added the fields, since it writes into slots 1 and 2, and
    // before listeDeTete, which reads marqueGroupe. A mark set here replaces the one taken from
    // the catalogue.
    switch (c) {
        case commandeDialogueAffecteCoordonnees: m.marqueGroupe = '.'; break;
        case commandeDialogueModifie:
            if (objetExiste(f, f.objetDialogue) && f.objetDialogue >= premierObjetUtilisateur)
                slot(m, 1).texteChamp.affecte(designationObjet(f, f.objetDialogue));
            break;
        case commandeDialogueCreePrototype: slot(m, 2).marque = 1; break;
        case commandeDialogueRythmeTemps:
            // The settings in force are offered as starting answers, but not in modification,
            // where the slots already hold answers.
            if (!modif) slot(m, 1).texteChamp.affecte(base::texteReel(f.delaiHorloge));
            break;
        case codeParametresPilotage: parametresPilotage(f, m, modif); break;
        case commandeDialogueReglagesCopie:
            m.marqueGroupe = '3';
            reglagesImage(f, m, modif);
            // This command has two lists: the type of copy at the head through mark '3', and the
            // reference as the final list. The print settings below have only the reference, so
            // they show it at the head through mark '4'.
            m.avecListeFinale = m.dernierChampOptionnel = m.listeFinaleSurSaLigne = 1;
            fixeListe(slot(m, m.nombreChamps + 1), phraseInviteUniteReference, listeReferences(f));
            break;
        case commandeDialogueProjectionOblique:
            if (!modif) {
                slot(m, 1).texteChamp.affecte(base::texteReel(f.parametresOblique[0]));
                slot(m, 2).texteChamp.affecte(base::texteReel(f.parametresOblique[1]));
            }
            break;
        case commandeDialoguePlanDeFace:
            if (!modif) {
                slot(m, 1).texteChamp.affecte(nomsPlans(f, f.planDeFace));
                slot(m, 2).texteChamp.affecte(std::to_string(f.etapesPlanDeFace));
            }
            break;
        case commandeDialogueIsolePlan:
            m.marqueGroupe = '1';
            if (!modif) slot(m, 1).texteChamp.affecte(nomsPlans(f, f.planIsole));
            break;
        case commandeDialogueReglagesImpression:
            m.marqueGroupe = '4';
            reglagesImage(f, m, modif);
            break;
        default: break;
    }
}

std::string listeAngles(bool degresDabord) {
    const std::string r = phrase(phraseRadian), d = phrase(phraseDegre);
    return degresDabord ? joint({d, r}) : joint({r, d});
}

std::string listeTypesCopie(const TfigureKorimble& f) {
    const std::string p = phrase(phrasePointParPoint), c = phrase(phraseDialogueVectoriseeCouleur),
                      n = phrase(phraseDialogueVectoriseeNoirEtBlanc);
    // The type in use comes first: typeCopie 2 gives vector in colour, then point by point, then
    // vector in black and white. A value outside 1 to 3 gives an empty text, and fixeListe then
    // leaves the slot unused.
    switch (f.typeCopie) {
        case 1: return joint({p, c, n});
        case 2: return joint({c, p, n});
        case 3: return joint({n, c, p});
        default: return {};
    }
}

void listeDeTete(TfigureKorimble& f, TmodeleDialogue& m, bool modif) {
    TchampDialogue& zero = slot(m, 0);
    // In modification the fill has put the frame, unit or angle list in slot 0 already.
    auto garde = [&](std::uint16_t invite) {
        // Keeps the text and restores what initialiseEntete cleared around it: prompt and use. An
        // empty text leaves the slot unused.
        zero.phraseInvite = invite;
        zero.longueurMax = zero.texteChamp.estVide() ? 0 : base::largeurListe(zero.texteChamp.vue());
        zero.utilise = zero.longueurMax != 0;
    };
    switch (m.marqueGroupe) {
        case '.':
            // With no frame made by the user there is nothing to choose from, so slot 0 stays
            // unused.
            if (aucunRepereUtilisateur(f)) break;
            if (modif) garde(phraseInviteRepere);
            else fixeListe(zero, phraseInviteRepere, listeReperesDialogue(f));
            // Set after the list, to replace the width measured from its items with that of a
            // short name; utilise has been settled by then.
            zero.longueurMax = longueurListeNom;
            break;
        case '/':
            if (aucuneUniteUtilisateur(f)) break;
            if (modif) garde(phraseInviteUnite);
            else fixeListe(zero, phraseInviteUnite, listeUnitesDialogue(f));
            zero.longueurMax = longueurListeNom;
            break;
        case '0':
            if (modif) garde(phraseInviteUniteAngle);
            else fixeListe(zero, phraseInviteUniteAngle, listeAngles(f.anglesEnDegresParDefaut != 0));
            break;
        case '1':
            // Two commands share this mark: isolating a plane asks whether to show it face on too,
            // and the other, piloting, asks whether the keys may change the object. For a piloted
            // object that is not modifiable, "no" comes first.
            if (f.commandeDialogue == commandeDialogueIsolePlan) {
                const std::string oui = phrase(phraseDialogueOui), non = phrase(phraseNon);
                fixeListe(zero, phraseInvitePlanDeFaceAussi, f.optionPlanIsole ? joint({oui, non}) : joint({non, oui}));
            } else {
                const int p = f.objetPilote;
                const bool fige = objetExiste(f, p) && nonModifiable(objet(f, p));
                const std::string oui = phrase(phraseDialogueOui), non = phrase(phraseNon);
                fixeListe(zero, phraseInviteModifiableTouches, fige ? joint({non, oui}) : joint({oui, non}));
            }
            break;
        case '2': fixeListe(zero, phraseInviteDemiPlan, joint({phrase(phraseOuvert), phrase(phraseFerme)})); break;
        case '3': fixeListe(zero, phraseInviteTypeCopie, listeTypesCopie(f)); break;
        case '4': fixeListe(zero, phraseInviteUniteReference, listeReferences(f)); break;
        default: break;
    }
}

void listeFinale(TfigureKorimble& f, TmodeleDialogue& m, std::uint16_t c) {
    if (c > derniereCommandeACatalogue || !commandeAvecUniteFinale(c) || aucuneUniteUtilisateur(f)) return;
    // The final list takes the slot after the last field, which must still exist in the array.
    if (m.nombreChamps + 1 >= capaciteChampsDialogue) return;
    TchampDialogue& fin = slot(m, m.nombreChamps + 1);
    // Must be read before the list is written below: in modification, a text already in this slot
    // is the unit that came with the object's answers.
    const bool uniteDeLObjet = !fin.texteChamp.estVide() && objetModifie(f) != 0;
    fin.phraseInvite = phraseInviteUnite;
    // For a modified object listeUnitesDialogue puts the object's own unit at the head, so the
    // text replaced here is not lost as a choice.
    fin.texteChamp.affecte(listeUnitesDialogue(f));
    fin.longueurMax = longueurListeNom;
    fin.utilise = 1;
    m.avecListeFinale = 1;
    // A modified object's own unit is shown, and so sent again.
    if (uniteDeLObjet) m.dernierChampOptionnel = 1;
}

// The header of a new model; in modification the slots keep their answers and lengths.
void initialiseEntete(TmodeleDialogue& m, std::uint16_t c, bool modif) {
    // Must run before any field is added, since it brings nombreChamps back to 0 and the later
    // steps count up from there.
    m.estPrototype = prototypeCommande(c) ? 1 : 0;
    m.phraseTitre = 0;
    m.phraseConseil = 0;
    m.texteConseil.vide();
    m.marqueGroupe = '-';
    m.avecListeFinale = m.dernierChampOptionnel = m.listeFinaleSurSaLigne = 0;
    // Entry starts at field 1; slot 0 is kept for the head list.
    m.champCourant = 1;
    m.groupeListe = m.groupeActif = 0;
    m.nombreChamps = 0;
    m.codeCommande = m.estPrototype ? codeAidePrototype : c;
    m.texteTravail.vide();
    for (TchampDialogue& s : m.champs) {
        s.phraseInvite = 0;
        s.texteInvite.vide();
        s.option = 1;
        s.marque = 0;
        s.genreAttendu = 0;
        s.estExpression = 0;
        s.utilise = 0;
        // In modification only the text and its width survive; prompts, kinds, marks and use are
        // cleared here, so the later steps have to set them again for each slot they want shown.
        if (!modif) {
            s.texteChamp.vide();
            s.longueurMax = 0;
        }
    }
}

// One field's answer without its outer blanks.
std::string reponse(const TmodeleDialogue& m, int k) {
    // Slot 0 is refused as well, because it holds the head list and not a typed answer.
    if (k < 1 || k >= capaciteChampsDialogue) return {};
    std::string t = m.champs[static_cast<std::size_t>(k)].texteChamp.str();
    base::oteBlancsExtremes(t);
    return t;
}

}  // namespace modeles_dialogue

using namespace modeles_dialogue;

char marqueGroupeCommande(std::uint16_t commande) {
    // '-' means no head list. For a catalogue command the mark follows from its first argument: a
    // frame gives '.', a unit '/', an angle unit '0'.
    if (commande > derniereCommandeACatalogue || !ligneCatalogue(commande)) return '-';
    switch (premierGenre(commande)) {
        case genreRepere: return '.';
        case genreUnite: return '/';
        case genreUniteAngle: return '0';
        default: return '-';
    }
}

bool commandeAvecUniteFinale(std::uint16_t commande) {
    // The range test keeps codes above 255 away from the catalogue, and a null row answers no.
    const TligneCatalogue* l = commande <= derniereCommandeACatalogue ? ligneCatalogue(commande) : nullptr;
    return l && l->varianteUnite;
}

std::string listeReperesDialogue(TfigureKorimble& f) {
    // Repairs the figure as well as the list: a default frame that is unset, gone or no longer
    // accessible is replaced by Rxyz in the figure itself, which is why f is not const.
    if (f.repereParDefaut == 0 || !accessible(f, f.repereParDefaut)) f.repereParDefaut = objetRxyz;
    return base::listeObjets(
        f.repereParDefaut, objetRxyz, premierObjetUtilisateur, f.nombreObjets, [&](int k) { return nomObjet(f, k); },
        [&](int k) { return objet(f, k).codeConstruction == codeRepere && accessible(f, k); }, capaciteReponse);
}

std::string listeUnitesDialogue(TfigureKorimble& f) {
    auto nom = [&](int k) { return nomObjet(f, k); };
    const int o = objetModifie(f);
    // The object's own unit counts only if its construction takes a final unit; otherwise unite is
    // 0, which names no object, and the ordinary list below is made.
    const int unite = o != 0 && commandeAvecUniteFinale(objet(f, o).codeConstruction) ? objet(f, o).objetUnite : 0;
    if (objetExiste(f, unite))
        return base::listeObjets(
            unite, 0, 1, f.nombreObjets, nom,
            [&](int k) {
                // Here the scan starts at object 1 instead of the first user object, so Uxyz has
                // to be let in by this test.
                return (k == objetUxyz || objet(f, k).codeConstruction == codeUniteLongueur) && accessible(f, k);
            },
            capaciteReponse);
    // Reached only when no unit of a modified object leads the list, so modifying an object leaves
    // the figure's default unit as it was. The repair is the one made for frames.
    if (f.uniteParDefaut == 0 || !accessible(f, f.uniteParDefaut)) f.uniteParDefaut = objetUxyz;
    return base::listeObjets(
        f.uniteParDefaut, objetUxyz, premierObjetUtilisateur, f.nombreObjets, nom,
        [&](int k) { return objet(f, k).codeConstruction == codeUniteLongueur && accessible(f, k); }, capaciteReponse);
}

void libereModeleDialogue(TfigureKorimble& f) {
    delete f.modeleDialogue;
    // The pointer is cleared so that a second release is harmless and tests on modeleDialogue tell
    // whether a model exists.
    f.modeleDialogue = nullptr;
}

void construitModeleDialogue(TfigureKorimble& f) {
    // Both conditions are needed: without a model already filled from the object there are no
    // answers to keep, and a new one is made.
    const bool modif = modification(f) && f.modeleDialogue != nullptr;
    if (modif) {
        // remplitDialogueDepuisObjet has already made the fields of a prototype along with their
        // answers, so there is nothing to add.
        if (f.modeleDialogue->estPrototype) return;
    } else {
        libereModeleDialogue(f);
        f.modeleDialogue = new TmodeleDialogue{};
    }
    TmodeleDialogue& m = *f.modeleDialogue;
    const std::uint16_t c = f.commandeDialogue;
    initialiseEntete(m, c, modif);
    if (c <= derniereCommandeAvecTitre) m.phraseTitre = static_cast<std::uint16_t>(phraseTitreBase + c);
    m.marqueGroupe = marqueGroupeCommande(c);
    if (prototypeCommande(c)) {
        // Command 1003 shows prototype 3. Its fields come from the prototype alone, so the table,
        // the automatic name and the lists are skipped.
        modelePrototype(f, m, c - 1000);
        return;
    }
    // The order matters: the fields come first, the special cases write into them and may change
    // the group mark, the name goes into the last field, the head list reads the final mark, and
    // the final list is placed by the field count.
    if (const TligneModele* l = ligneModele(c)) champsDeLigne(m, *l, modif);
    champsParticuliers(f, m, c, modif);
    nomAutomatique(f, m, c);
    listeDeTete(f, m, modif);
    listeFinale(f, m, c);
}

void ouvreModeleDialogue(TfigureKorimble& f, std::uint16_t commande) {
    // The previous command has to be saved before it is overwritten: modification() compares
    // motDialogue with the modify command to know what kind of dialog this is.
    f.motDialogue = f.commandeDialogue;
    f.commandeDialogue = commande;
    construitModeleDialogue(f);
}

void remplitDialogueDepuisObjet(TfigureKorimble& f) {
    const int n = f.objetDialogue;
    // Predefined objects, and numbers that name no object, leave the command and the model as they
    // were.
    if (n < premierObjetUtilisateur || !objetExiste(f, n)) return;
    const TdescripteurObjet& o = objet(f, n);
    std::vector<std::string> a;
    {
        // The limit allows a full answer for each slot of the model.
        std::string reste = argumentsObjetPourDialogue(f, n, capaciteReponse * capaciteChampsDialogue), item;
        // Every item counts, empty ones included: each is one field.
        while (!reste.empty()) {
            base::extraitChamp(reste, item);
            a.push_back(item);
        }
    }
    f.commandeDialogue = o.codeConstruction;
    libereModeleDialogue(f);
    f.modeleDialogue = new TmodeleDialogue{};
    TmodeleDialogue& m = *f.modeleDialogue;

    if (o.prototypeObjet != 0) {
        // The reverse of the c - 1000 in construitModeleDialogue: an object made by prototype 7
        // gives command 1007.
        f.commandeDialogue = static_cast<std::uint16_t>(1000 + o.prototypeObjet);
        initialiseEntete(m, f.commandeDialogue, false);
        modelePrototype(f, m, o.prototypeObjet);
        // Goes to the shorter of the two lists: a field without an argument stays empty, and
        // arguments beyond the fields are dropped.
        for (int k = 1; k <= m.nombreChamps && k <= static_cast<int>(a.size()); ++k)
            slot(m, k).texteChamp.affecte(a[static_cast<std::size_t>(k - 1)]);
        return;
    }

    // Only texts and widths are prepared from here on. The prompts, kinds and marks come from the
    // next construitModeleDialogue, which in modification keeps what is placed here.
    m.estPrototype = 0;
    slot(m, 0) = {};
    const std::uint16_t code = o.codeConstruction;
    // Takes the first argument off the list, so that what remains in a begins with the answer of
    // field 1.
    auto premier = [&] {
        std::string t = a.empty() ? std::string() : a.front();
        if (!a.empty()) a.erase(a.begin());
        return t;
    };
    std::string liste;
    switch (marqueGroupeCommande(code)) {
        case '.': {
            // Taken off even when no list will be shown; otherwise the frame would land in field 1
            // and the other answers would move down by one. The unit case below does the same.
            const std::string r = premier();
            if (!aucunRepereUtilisateur(f)) liste = base::avecEnTete(r, listeReperesDialogue(f), capaciteReponse);
            break;
        }
        case '0': {
            const std::string u = premier(), d = phrase(phraseDegre), r = phrase(phraseRadian);
            // The object's unit leads and the other one follows: an object in degrees gives
            // degree, radian.
            liste = joint({u, u == d ? r : d});
            break;
        }
        case '/': {
            const std::string u = premier();
            if (!aucuneUniteUtilisateur(f)) liste = base::avecEnTete(u, listeUnitesDialogue(f), capaciteReponse);
            break;
        }
        default: break;
    }
    slot(m, 0).texteChamp.affecte(liste);
    slot(m, 0).longueurMax = liste.empty() ? 0 : base::largeurListe(liste);
    base::placeReponsesObjet(m, a);
    m.champCourant = 1;
}

namespace {

using base::AnalyseChamp;

// How each command reads its field k of dernier.
base::LectureChamp lectureChamp(std::uint16_t commande, int k, int dernier) {
    // Fields count from 1. A command or field without a case here keeps the default reading of
    // LectureChamp.
    base::LectureChamp l;
    switch (commande) {
        case codeBarycentre: l.analyse = AnalyseChamp::ponderes; break;
        case codeCourbeParametree:
            if (k >= 2 && k <= 4) l.muettes = 1;
            if (k == 5) l.analyse = AnalyseChamp::liste;
            break;
        case codeEntierDansIntervalle:
        case codeReelDansIntervalle: l.analyse = AnalyseChamp::liste; break;
        case codeFonctionUneVariable: l.muettes = 1; break;
        case codeVecteurPredefini:
        case codeVecteurCoordonnees:
            // Compared with dernier rather than a fixed number, as two constructions share this
            // case.
            if (k == dernier) l.analyse = AnalyseChamp::vecteur;
            break;
        case codeAffectationsDirectes: l.analyse = AnalyseChamp::objetsOuExpressions; break;
        case codeSuite:
            if (k == 2) l.prefixe = "n;";
            break;
        case codeSuiteRecurrenteOrdreUn: l.terme = k == 3; break;
        case codeSuiteRecurrenteOrdreDeux: l.terme = k == 4; break;
        case codeAffichageTexte: l.analyse = AnalyseChamp::affichage; break;
        case codeGrapheFormule:
            if (k == 3) l.analyse = AnalyseChamp::liste;
            break;
        case codeFonctionDeuxVariables: l.muettes = 2; break;
        case codeFonctionTroisVariables: l.muettes = 3; break;
        case codeGrapheDeuxVariables:
            if (k == 2 || k == 4) l.analyse = AnalyseChamp::liste;
            break;
        default: break;
    }
    return l;
}

// The space dialog model as the shared field check reads it.
struct VerificationChampEspace {
    using Figure = TfigureKorimble;
    // The kr:: is needed: without it the name would mean the member being declared, not the
    // constant outside.
    static constexpr std::uint16_t erreurMuetteManquante = kr::erreurMuetteManquante;
    static constexpr std::uint16_t erreurVariablesMemeNom = kr::erreurVariablesMemeNom;
    static constexpr std::uint16_t erreurSuiteSansNom = kr::erreurSuiteSansNom;
    static constexpr std::uint16_t erreurNomSuite = kr::erreurNomSuite;
    // premiereErreurAffichee is 532, so codes up to 531 do not count as a refusal.
    static constexpr std::uint16_t dernierCodeAccepte = premiereErreurAffichee - 1;
    // A refused text is still left, prepared, as the working text.
    static constexpr bool texteTravailRefuse = true;

    static std::string champ(const TmodeleDialogue& m, int k) { return reponse(m, k); }
    static base::LectureChamp lectureChamp(std::uint16_t c, int k, int dernier) { return kr::lectureChamp(c, k, dernier); }
    static void afficheErreur(std::uint16_t e) { kr::afficheErreur(e); }
    // Apart from the table case, which does nothing, t is handed over to be rewritten in its
    // prepared form, within what a slot can hold. The display text reports no error, so e keeps
    // the value it came with.
    static void analyse(Figure& f, AnalyseChamp a, std::string& t, std::uint16_t& e) {
        switch (a) {
            case AnalyseChamp::expression: normaliseExpression(f, t, capaciteReponse, e); break;
            case AnalyseChamp::liste: analyseListeExpressions(f, t, capaciteReponse, e); break;
            case AnalyseChamp::ponderes: analyseListePointsPonderes(f, t, capaciteReponse, e); break;
            case AnalyseChamp::vecteur: normaliseNomVecteur(t, capaciteReponse, e); break;
            case AnalyseChamp::objetsOuExpressions: analyseListeObjetsOuExpressions(f, t, capaciteReponse, e); break;
            case AnalyseChamp::affichage: normaliseTexteAffichage(f, t, capaciteReponse); break;
            case AnalyseChamp::tableau: break;  // no command of the space reads a table of values
        }
    }
};

}  // namespace

void verifieChampDialogue(TfigureKorimble& f, bool& valide) {
    base::verifieChampDialogue<VerificationChampEspace>(f, valide);
}

void appliqueStyleASelection(TfigureKorimble& f) {
    const int style = f.octetPalette;
    const bool recalcule =
        style == styleTraitPleinLarge2 || style == styleTraitPleinLarge4 || style == styleCourbeRecalculee;
    for (int k = 1; k <= f.nombreObjets; ++k) {
        // Numbers in the selection beyond the last object are never reached, so a selection that
        // has outlived some objects does no harm.
        if (!f.selectionCommande.contient(static_cast<unsigned>(k))) continue;
        TdescripteurObjet& o = objetNumero(f, k);
        appliqueStyle(o.style, style);
        // The curve is computed after its new style is in place; objects of other categories only
        // change their look.
        if (recalcule && o.categorie == categorieCourbe) recalculeObjet(f, k);
    }
    // Set even when the selection is empty. The redraw that follows is skipped if no drawing unit
    // has installed its hook.
    f.figureModifiee = 1;
    if (crochetsFigure().reconstruitDessinFigure) crochetsFigure().reconstruitDessinFigure(f);
}

void objetsProposesAuChamp(const TfigureKorimble& f, int champ, TensembleObjets& ensemble) {
    // Emptied before the tests, so a figure without a model or a field out of range gives an empty
    // set rather than what the caller had in it. Slot 0 is accepted.
    ensemble.vide();
    if (!f.modeleDialogue || champ < 0 || champ >= capaciteChampsDialogue) return;
    objetsEligibles(f, f.modeleDialogue->champs[static_cast<std::size_t>(champ)].genreAttendu, ensemble);
}

void retientChoixListes(TmodeleDialogue& m) {
    auto choix = [](TchampDialogue& c) {
        // The first item of a list is its choice: "a list of three copy types" shrinks to the one
        // in front. Doing it again changes nothing, since a single item is its own first.
        std::string reste = c.texteChamp.str(), premier;
        base::extraitChamp(reste, premier);
        c.texteChamp.affecte(premier);
    };
    // Without these tests an unused slot, or one that holds an ordinary answer, would be cut at
    // its first separator.
    if (m.marqueGroupe != '-') choix(m.champs[0]);
    if (m.avecListeFinale && m.nombreChamps + 1 < capaciteChampsDialogue)
        choix(m.champs[static_cast<std::size_t>(m.nombreChamps + 1)]);
}

bool valideModeleDialogue(TfigureKorimble& f) {
    if (!f.modeleDialogue) return false;
    // Must come before the command runs, which is to find one answer per list and not the choices.
    // The cut is made in the model itself, so the other items are gone until the model is built
    // again.
    retientChoixListes(*f.modeleDialogue);
    return executeCommandeDialogue(f);
}

}  // namespace kr
