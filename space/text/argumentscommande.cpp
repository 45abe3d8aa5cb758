/*
 * Turns the argument text of a creation request into the request's slots: antecedents,
 * expressions, reals, name and descriptor flags. analyseArgumentsCommande takes the table row of
 * the construction code and reads its items in order. Each one is handed by kind to an object
 * lookup, a list reader or the expression analyser, and the controls tied to it run right after
 * it. State passes through the request, whose error field gates the readers: once it holds a
 * blocking code, the remaining steps do nothing. Variable letters must therefore be read before
 * the expressions that use them, and the error must be cleared first.
 */
#include "space/text/argumentscommande.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/chaines.h"
#include "base/controlesarguments.h"
#include "base/erreurs.h"
#include "base/gardes.h"
#include "base/rangs.h"
#include "platform/system.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/relations.h"
#include "space/text/composes.h"
#include "space/text/lecturesparticulieres.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/tablearguments.h"

namespace kr {

// Redrawn by analyseArgumentsCommande when the request's origin is not zero; a request of origin
// zero leaves the earlier pair in place.
TnombresGardes nombresGardes;

namespace {

// Counted in bytes: an item of 100 bytes keeps its first 80, and no error is raised for the rest.
constexpr std::size_t longueurMaxTexteAffiche = 80;


// The first blocking error wins, so the code reported is that of the earliest fault; a code that
// does not block can still be replaced here.
void fixeErreur(TdemandeCreation& d, std::uint16_t erreur) {
    if (!bloque(d)) d.erreur = erreur;
}

std::uint8_t codeDe(const TdemandeCreation& d) { return d.descripteurDemande.codeConstruction; }


// Plain ASCII letters only; digits, accented letters and signs are refused as dummy variables.
bool estLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The category of the kinds that read one existing object of a category.
TcategorieObjet categorieDuGenre(std::uint8_t g) {
    // Zero means that the kind is not read by a single lookup. Both lisArgumentSelonGenre and
    // antecedentsRemplis rely on that, so a kind added here changes how it is read and how many
    // antecedents it is said to fill.
    switch (g) {
        case genrePoint: return categoriePoint;
        case genreCercle: return categorieCercle;
        case genreArc: return categorieArc;
        case genreRepere: return categorieRepere;
        case genreFonction: return categorieFonction;
        case genreUnite: return categorieUniteLongueur;
        case genreTransformation: return categorieTransformation;
        case genrePolyedre: return categoriePolyedre;
        case genreReel: return categorieReel;
        case genreSuite: return categorieSuite;
        case genreSphere: return categorieSphere;
        case genrePolygone: return categoriePolygone;
        case genreFonction2: return categorieFonction2;
        case genreFonction3: return categorieFonction3;
        case genreCone: return categorieCone;
        case genreCylindre: return categorieCylindre;
        case genreTroncCone: return categorieTroncCone;
        default: return 0;
    }
}

// For these kinds p1 is the rank of an expression, not of an antecedent, which is how a control on
// an expression finds its item.
bool estGenreExpression(std::uint8_t g) {
    return g == genreNombre || g == genreDistance || g == genreVecteur || g == genreExpressionUneVariable ||
           g == genreExpressionDeuxVariables || g == genreExpressionTroisVariables || g == itemPas;
}

// The antecedents an item fills: its first one and their number.
int antecedentsRemplis(const TitemArgument& i) {
    // A unit counts for none although it has a category, because its number goes to the descriptor
    // and not to an antecedent. Lists and expressions also give 0.
    switch (i.genre) {
        case genreDeuxPoints: case genreDroite: case genreDemiDroite: case genreDroiteMunie: case genreSegment:
        case genreSegmentDistinct:
            return 2;
        case genreAngle: case genreTroisPoints: case genrePlan: case genrePlanMuni: return 3;
        case genrePilote: case genreObjetLibre: case genreSolide: case genreConvexe: return 1;
        default: return categorieDuGenre(i.genre) != 0 && i.genre != genreUnite ? 1 : 0;
    }
}

// Gives the item, counted from 1, after which a control can run. The callback reports each
// antecedent rank an item fills: an angle with p1 = 2 reports 2, 3 and 4.
int itemDuControle(const TargumentsCode& ligne, const TcontroleArgument& c) {
    return base::itemDuControle(ligne.items, static_cast<int>(ligne.items.size()), c, estGenreExpression,
                                [](const TitemArgument& i, auto&& vu) {
                                    const int n = antecedentsRemplis(i);
                                    for (int a = i.p1; a < i.p1 + n; ++a) vu(a);
                                });
}

// The test itself is shared code that knows nothing of requests; the three callbacks give it the
// antecedents, the constancy of an expression and the reals by rank.
bool controleRespecte(TdemandeCreation& d, const TcontroleArgument& c) {
    return base::controleRespecte(
        c, [&d](int i) { return antecedentDemande(d, i); }, [&d](int i) { return expressionConstante(d, i); },
        [&d](int j) { return reelDemande(d, j); });
}

// Called after each item, so that a control runs as soon as its values are there and the dialog is
// sent back to the right field. An entry of kind 0 is an empty place in the row, and the first
// blocking refusal stops the others.
void verifieControles(TfigureKorimble& f, TdemandeCreation& d, const TargumentsCode& ligne, int item) {
    for (const TcontroleArgument& c : ligne.suite->controles) {
        if (c.genre == 0 || bloque(d) || itemDuControle(ligne, c) != item) continue;
        if (!controleRespecte(d, c)) refuseArgument(f, d, c.erreur, c.champ);
    }
}

// An expression of the request, with the dummy letters its variable items gave it.
void lisExpression(const TfigureKorimble& f, TdemandeCreation& d, std::uint8_t type, int e, std::string_view texte,
                   int r) {
    // The slot is rebuilt from nothing, then analysed. The result type is the one asked for, real
    // or vector, and r is the rank of the real that receives a constant value, 0 when there is
    // none.
    TanalyseExpression& x = expressionDemande(d, e);
    // The value is not used: the rank is resolved before the expression slot is touched.
    if (r != 0) reelDemande(d, r);
    // The variable items come earlier and have already put their letters in this slot; the reset
    // below would wipe them, and the analyser would then not know the dummy variables.
    const std::uint8_t nombre = x.nbVariables;
    const std::array<char, 3> lettres = x.lettresVariables;
    x = TanalyseExpression{};
    x.typeResultat = type;
    x.categoriesVariables.fill(categorieReel);
    x.modeAcces = d.origine;
    x.nbVariables = nombre;
    x.lettresVariables = lettres;
    x.texteCode.affecte(texte);
    analyseExpression(f, x, false, d.erreur);
    if (x.uniteNecessaire) d.uniteRequise = 1;
    // A formula leaves the real as it was, since its value is not fixed; callers must test
    // expressionConstante before trusting the real.
    if (!bloque(d) && x.estConstante && r != 0) reelDemande(d, r) = x.constantes[0];
}

// A dummy variable: one letter, none the same as the variables before it.
void lisVariable(TdemandeCreation& d, std::string_view item, int rang, int e, int suivante) {
    // rang is the place of the variable, 0 to 2, e the expression that uses it, and suivante the
    // first of two further expressions sharing the letter, or 0.
    if (item.size() != 1 || !estLettre(item[0])) {
        fixeErreur(d, erreurDonneeIncorrecteTexte);
        return;
    }
    const char lettre = item[0];
    // Names the variable in one expression. If rank 0 holds x, giving x again at rank 1 is refused
    // with erreurVariablesMemeNom and the slot is left unchanged.
    auto nomme = [&](int slot) {
        TanalyseExpression& x = expressionDemande(d, slot);
        for (int k = 0; k < rang; ++k)
            if (x.lettresVariables[static_cast<std::size_t>(k)] == lettre) {
                fixeErreur(d, erreurVariablesMemeNom);
                return;
            }
        x.lettresVariables[static_cast<std::size_t>(rang)] = lettre;
        // The count never goes down: naming rank 0 in a slot that already has two variables leaves
        // it at 2.
        x.nbVariables = std::max<std::uint8_t>(x.nbVariables, static_cast<std::uint8_t>(rang + 1));
    };
    nomme(e);
    // With e = 1 and suivante = 2, the letter goes to expressions 1, 2 and 3, so that all three
    // are analysed with the same variable.
    if (rang == 0 && suivante != 0) {
        nomme(suivante);
        nomme(suivante + 1);
    }
}

// A word of the current language that sets or clears a flag of the new object.
void lisMotCle(TdemandeCreation& d, std::string_view item, std::uint16_t phraseSansMarque,
               std::uint16_t phraseAvecMarque, std::uint16_t marque, std::uint16_t erreur) {
    // The match is exact, case included, against the sentences of the current language; a word of
    // another language gives the error.
    if (item == phraseDeNumero(phraseSansMarque)) fixeMarqueObjet(d.descripteurDemande, marque, false);
    else if (item == phraseDeNumero(phraseAvecMarque)) fixeMarqueObjet(d.descripteurDemande, marque, true);
    else fixeErreur(d, erreur);
}

void lisListe(const TfigureKorimble& f, TdemandeCreation& d, std::uint8_t genre, std::string_view item) {
    // The list kinds write into the antecedents from their first place and set the request's
    // count, except the added list, which keeps what is there.
    std::span<std::uint8_t> liste(d.antecedents);
    std::uint8_t& n = d.nombreAntecedents;
    switch (genre) {
        case genreListe: analyseListeObjets(f, item, d.origine, n, liste, d.erreur); break;
        case genreListeLibres: analyseListeObjetsLibres(f, item, d.origine, n, liste, d.erreur); break;
        case genreListeTracables: analyseListeTracables(f, item, d.origine, n, liste, d.erreur); break;
        case genreListeDessinables: analyseListeObjetsDessinables(f, item, d.origine, n, liste, d.erreur); break;
        case genreListeCommandes: analyseListeCommandes(f, item, d.origine, n, liste, d.erreur); break;
        case genreListeAjoutee: {
            // The rest of the request's list: no room past it, the count being a byte.
            std::uint8_t ajoutes = 0;
            // Reads into the places after the n already filled, with a count of its own starting
            // at 0: with 3 antecedents held and 2 objects read, the total becomes 5.
            analyseListeObjets(f, item, d.origine, ajoutes, liste.subspan(n), d.erreur);
            n = static_cast<std::uint8_t>(n + ajoutes);
            break;
        }
        default: break;
    }
}

// A line with a frame: by two points, an axis, a line with a frame, or a given line of a
// prototype being defined, which is noted as one that must carry a frame.
void lisDroiteMunie(TfigureKorimble& f, TdemandeCreation& d, std::string_view item, int k) {
    std::uint8_t& a = antecedentDemande(d, k);
    analyseDroite(f, item, d.origine, a, antecedentDemande(d, k + 1), d.erreur);
    // A second antecedent means that two points were given, which carry a frame by themselves, as
    // do the axes with their fixed object numbers. Only a line given by its name is left to check.
    if (bloque(d) || antecedentDemande(d, k + 1) != 0 || (a >= objetAxeX && a <= objetAxeZ)) return;
    const std::uint8_t code = objet(f, a).codeConstruction;
    if (code == codeDroiteDonnee) f.droitesDonneesGraduees.ajoute(a);
    else if (code != codeDroiteMunieRepere) fixeErreur(d, erreurDroiteNonMunie);
}

void lisPlanMuni(TfigureKorimble& f, TdemandeCreation& d, std::string_view item, int k) {
    std::uint8_t& a = antecedentDemande(d, k);
    analysePlan(f, item, d.origine, a, antecedentDemande(d, k + 1), antecedentDemande(d, k + 2), d.erreur);
    // As for lines: a plane given by three points or a coordinate plane needs no check.
    if (bloque(d) || antecedentDemande(d, k + 1) != 0 || (a >= objetPlanOxy && a <= objetPlanOzx)) return;
    const std::uint8_t code = objet(f, a).codeConstruction;
    // Given planes go into the same list as given lines, despite its name, so whoever reads that
    // list must expect both.
    if (code == codePlanDonne) f.droitesDonneesGraduees.ajoute(a);
    else if (code != codePlanMuniRepere) fixeErreur(d, erreurPlanNonMuni);
}

// An object by its name whatever its category, then the kind's own condition.
template <class Condition>
void lisObjetNomme(const TfigureKorimble& f, TdemandeCreation& d, std::string_view item, int k, std::uint16_t erreur,
                   Condition condition) {
    // The number is stored before the condition is tested, so after a refusal the slot still holds
    // the object found; the error alone tells that it is not valid.
    std::uint8_t& n = antecedentDemande(d, k);
    chercheObjetParNom(f, item, d.origine, n, d.erreur);
    if (!bloque(d) && !condition(objet(f, n))) fixeErreur(d, erreur);
}

// Taken by value because the vector form is stripped from it in place before the name is checked.
void lisNom(TfigureKorimble& f, TdemandeCreation& d, TcategorieObjet categorie, std::string item) {
    if (categorie == categorieVecteur) {
        // Written vec(NAME); the dialog may give the bare name.
        std::uint16_t erreur = 0;
        extraitNomVecteur(item, erreur);
        // A bare name makes the extraction fail, which matters only in a sentence; from the dialog
        // the error is dropped and the name is used as it stands.
        if (erreur > dernierCodeNonBloquant && d.depuisPhrase) {
            fixeErreur(d, erreur);
            return;
        }
    }
    // Worked on as a copy, so that the request keeps its old number and name when the name is
    // refused.
    std::uint8_t numero = d.numeroObjet;
    nomObjetACreer(f, categorie, item, d.origine, numero, d.erreur);
    if (bloque(d)) return;
    d.nomDemande.affecte(item);
    d.numeroObjet = numero;
}

// The calculation "#2 = #1" of a sentence makes a vector when its expression is one: the
// analysed kind decides, not the opening letters, so that a number such as the scalar product
// vec(A,B)&vec(C,D) stays a real.
bool devientVecteur(const TfigureKorimble& f, const TdemandeCreation& d, std::string_view item) {
    // A trial on a scratch expression with its own error: the request is not changed, and an item
    // that fails here is simply read as a number afterwards, which then reports the error.
    if (codeDe(d) != codeCalculAlgebrique || !d.depuisPhrase) return false;
    TanalyseExpression x{};
    x.typeResultat = typeVecteur;
    x.categoriesVariables.fill(categorieReel);
    x.modeAcces = d.origine;
    x.texteCode.affecte(item);
    std::uint16_t erreur = 0;
    {
        // The category check is off for the trial only; the guard puts the old value back at the
        // end of the block, before the real reading.
        const base::ValeurPendant<bool> sansControle(verifieCategorie, false);
        analyseExpression(f, x, false, erreur);
    }
    return !bloque(erreur) && x.typeResultat == typeVecteur;
}

void changeCode(TdemandeCreation& d, std::uint8_t code) {
    // The high byte of the code is kept: 0x0345 changed to 0x12 gives 0x0312.
    d.code = static_cast<std::uint16_t>((d.code & 0xFF00) | code);
    TdescripteurObjet& o = d.descripteurDemande;
    o.codeConstruction = code;
    std::uint16_t phrase = 0;
    // The counts and the category must follow the new code, or the descriptor would still describe
    // a calculation. The sentence number is required by the call and not used.
    catalogueConstruction(code, phrase, o.nbAntecedents, o.nbReels, o.nbExpressions, o.categorie);
}

}  // namespace

// Callers use rank 0 for "no real" and must test it before coming here.
double& reelDemande(TdemandeCreation& d, int k) { return base::entreeDeRang(d.reels, k, "request real"); }

TanalyseExpression& expressionDemande(TdemandeCreation& d, int k) {
    return base::entreeDeRang(d.expressionsDemande, k, "request expression");
}

std::uint8_t& antecedentDemande(TdemandeCreation& d, int k) {
    return base::entreeDeRang(d.antecedents, k, "request antecedent");
}

bool expressionConstante(const TdemandeCreation& d, int k) {
    // The cast only lets the one ranked accessor serve a constant request; nothing is written
    // through it.
    return expressionDemande(const_cast<TdemandeCreation&>(d), k).estConstante != 0;
}

void refuseArgument(const TfigureKorimble& f, TdemandeCreation& d, std::uint16_t erreur, std::uint8_t champ) {
    // The field is set together with the error, so the dialog always points at the argument of the
    // error that was kept.
    if (bloque(d)) return;
    d.erreur = erreur;
    if (f.modeleDialogue) f.modeleDialogue->argumentEnErreur = champ;
}

void decompteChampDialogue(const TfigureKorimble& f) {
    // Takes back one count made by compteChampDialogue. The counter is a byte, so calling this
    // without such a count could turn 0 into 255.
    if (TmodeleDialogue* m = f.modeleDialogue) m->compteurArguments = static_cast<std::uint8_t>(m->compteurArguments - 1);
}

// The ranks depend on the kind: n1 is the first antecedent or the expression, n2 the real for a
// constant value or further expressions for a variable, n3 a fixed letter.
void lisArgumentSelonGenre(TfigureKorimble& f, TdemandeCreation& d, TgenreArgument genre, std::string_view item, int n1,
                           int n2, int n3) {
    if (bloque(d)) return;
    TdescripteurObjet& o = d.descripteurDemande;
    // The name kinds share their values with the categories, so the kind itself is passed on as
    // the category of the object to name.
    if (genre >= genreNomPremier && genre <= genreNomDernier) {
        lisNom(f, d, genre, std::string(item));
        return;
    }
    // Must come before the lookups and the switch, since it changes both the construction code and
    // the kind that they go by.
    if (genre == genreNombre && devientVecteur(f, d, item)) {
        changeCode(d, codeVecteurPredefini);
        genre = genreVecteur;
    }
    if (const TcategorieObjet c = categorieDuGenre(genre); c != 0) {
        // A local number, so that a failed lookup leaves the antecedent or the unit untouched.
        std::uint8_t numero = 0;
        objetExistant(f, c, item, d.origine, numero, d.erreur);
        if (bloque(d)) return;
        if (genre == genreUnite) {
            o.objetUnite = numero;
            d.uniteLue = 1;
            // A unit chosen in the dialog becomes the figure's default; one read from a sentence
            // does not. The default frame below follows the same rule.
            if (f.modeleDialogue) f.uniteParDefaut = numero;
            return;
        }
        antecedentDemande(d, n1) = numero;
        if (genre == genreRepere && f.modeleDialogue) f.repereParDefaut = numero;
        return;
    }
    switch (genre) {
        case genreDeuxPoints:
            analyseDeuxPoints(f, item, d.origine, antecedentDemande(d, n1), antecedentDemande(d, n1 + 1), d.erreur);
            break;
        case genreAngle:
            analyseAngle(f, item, d.origine, antecedentDemande(d, n1), antecedentDemande(d, n1 + 1),
                         antecedentDemande(d, n1 + 2), d.erreur);
            break;
        case genreTroisPoints:
            analyseTroisPointsNonAlignes(f, item, d.origine, antecedentDemande(d, n1), antecedentDemande(d, n1 + 1),
                                         antecedentDemande(d, n1 + 2), d.erreur);
            break;
        case genreDroite:
            analyseDroite(f, item, d.origine, antecedentDemande(d, n1), antecedentDemande(d, n1 + 1), d.erreur);
            break;
        case genreDemiDroite:
            analyseDemiDroite(f, item, d.origine, antecedentDemande(d, n1), antecedentDemande(d, n1 + 1), d.erreur);
            break;
        case genreSegment:
        case genreSegmentDistinct:
            analyseSegment(f, item, d.origine, genre == genreSegmentDistinct, antecedentDemande(d, n1),
                           antecedentDemande(d, n1 + 1), d.erreur);
            break;
        case genrePlan:
            analysePlan(f, item, d.origine, antecedentDemande(d, n1), antecedentDemande(d, n1 + 1),
                        antecedentDemande(d, n1 + 2), d.erreur);
            break;
        case genreDroiteMunie: lisDroiteMunie(f, d, item, n1); break;
        case genrePlanMuni: lisPlanMuni(f, d, item, n1); break;
        case genrePilote:
            lisObjetNomme(f, d, item, n1, erreurNonPilotable, [](const TdescripteurObjet& x) {
                return objetLibre(x) && objetLibreDeGenre(genreLibre(x.codeConstruction)).pilote;
            });
            break;
        case genreObjetLibre: objetLibreDeNom(f, item, d.origine, antecedentDemande(d, n1), d.erreur); break;
        case genreSolide:
            lisObjetNomme(f, d, item, n1, erreurPasSolide,
                          [](const TdescripteurObjet& x) { return codeDeSolide(x.codeConstruction); });
            break;
        case genreConvexe:
            lisObjetNomme(f, d, item, n1, erreurPasConvexe,
                          [](const TdescripteurObjet& x) { return codeDeConvexe(x.codeConstruction); });
            break;
        case genreNombre:
        case genreDistance:
            lisExpression(f, d, typeReel, n1, item, n2);
            // Only a constant can be judged now: -3 is refused, 0 passes, and a formula passes
            // whatever it is worth at present.
            if (genre == genreDistance && !bloque(d) && expressionConstante(d, n1) &&
                expressionDemande(d, n1).constantes[0] < 0)
                fixeErreur(d, erreurDistanceNegative);
            break;
        case genreVecteur: lisExpression(f, d, typeVecteur, n1, item, n2); break;
        // n3 is a character code: 120 names the variable x. It has to be set before lisExpression,
        // which keeps the letters it finds.
        case genreExpressionUneVariable:
            // A fixed dummy letter (the X of a graph) comes with the item.
            if (n3 != 0) lisVariable(d, std::string(1, static_cast<char>(n3)), 0, n1, 0);
            [[fallthrough]];
        case genreExpressionDeuxVariables:
        case genreExpressionTroisVariables: lisExpression(f, d, typeReel, n1, item, n2); break;
        case genreVariable: lisVariable(d, item, 0, n1, n2); break;
        case genreDeuxiemeVariable: lisVariable(d, item, 1, n1, 0); break;
        case genreTroisiemeVariable: lisVariable(d, item, 2, n1, 0); break;
        case genreIntervalle: analyseIntervalle(f, d, item, n1, n2); break;
        case genreUniteAngle: {
            const bool degres = item == phraseDeNumero(phraseDegre);
            if (!degres && item != phraseDeNumero(phraseRadian)) {
                fixeErreur(d, erreurUniteAngle);
                break;
            }
            fixeMarqueObjet(o, marqueAngleDegres, degres);
            // Unlike the length unit, this default is updated by sentences as well as by the
            // dialog.
            f.anglesEnDegresParDefaut = degres ? 1 : 0;
            break;
        }
        // The flag is a negative one: the word phraseAvec clears marqueSansPilotage and phraseSans
        // sets it.
        case genreInterpolation: lisMotCle(d, item, phraseAvec, phraseSans, marqueSansPilotage, erreurInterpolation); break;
        case genreTouche: {
            // Starts from the key already held and is written back only if the item was accepted.
            std::uint8_t touche = toucheCommande(o);
            analyseTouche(item, touche, d.erreur);
            if (!bloque(d)) fixeToucheCommande(o, touche);
            break;
        }
        case genreTexte: d.texteAffiche.affecte(item.substr(0, std::min(item.size(), longueurMaxTexteAffiche))); break;
        case genreListe:
        case genreListeAjoutee:
        case genreListeLibres:
        case genreListeTracables:
        case genreListeDessinables:
        case genreListeCommandes: lisListe(f, d, genre, item); break;
        // Composite kinds are sent elsewhere by lisItem, so arriving here is an error in the
        // tables, not in the user's text; hence an exception and not a request error.
        default: throw base::ErreurIntervalle("argument item of no single kind");
    }
}

// Takes the next item off the argument text, even if it then proves wrong. Blanks at both ends do
// not count, so an item of blanks alone is reported as missing.
void lisArgument(TfigureKorimble& f, TdemandeCreation& d, TgenreArgument genre, int n1, int n2, int n3) {
    if (bloque(d)) return;
    std::string item = prendItem(d);
    base::oteBlancsExtremes(item);
    if (item.empty()) fixeErreur(d, erreurDonneeManquante);
    else lisArgumentSelonGenre(f, d, genre, item, n1, n2, n3);
    // Runs after a failure too, and is given the error so that it can take it into account.
    compteChampDialogue(f, d.erreur);
}

// These three results go to the descriptor, not to a ranked slot, so no ranks are passed.
void lisUniteLongueur(TfigureKorimble& f, TdemandeCreation& d) { lisArgument(f, d, genreUnite); }
void lisUniteAngle(TfigureKorimble& f, TdemandeCreation& d) { lisArgument(f, d, genreUniteAngle); }
void lisTouche(TfigureKorimble& f, TdemandeCreation& d) { lisArgument(f, d, genreTouche); }

namespace {

// A free object's piloting step, which the text does not hold: its default is read as the next
// item would be, and counts no dialog field. The argument text is left as it is, so that a long
// one is never cut by the default put in front of it.
void lisPasParDefaut(TfigureKorimble& f, TdemandeCreation& d, const TitemArgument& i) {
    // p1 is the expression, p2 the real and p3 selects the default text. The count followed by its
    // removal leaves the dialog counter where it was, since the user filled no field for this
    // step.
    if (bloque(d)) return;
    const std::string pas = textePas(i.p3);
    nomErreur1.affecte(pas);
    lisArgumentSelonGenre(f, d, genreNombre, pas, i.p1, i.p2);
    compteChampDialogue(f, d.erreur);
    decompteChampDialogue(f);
}

// The vertices of a polygon or a polyhedron, into the list.
void lisSommets(const TfigureKorimble& f, TdemandeCreation& d, bool polyedre) {
    // The vertices become the request's antecedents, and their number is set by the analyser.
    if (bloque(d)) return;
    const std::string item = prendItem(d);
    std::span<std::uint8_t> liste(d.antecedents);
    if (polyedre) analyseSommetsPolyedre(f, item, d.origine, d.nombreAntecedents, liste, d.erreur);
    else analyseSommetsPolygone(f, item, d.origine, d.nombreAntecedents, liste, d.erreur);
    compteChampDialogue(f, d.erreur);
}

// The equation's reader reads the first item in place; it is taken off afterwards.
void lisEquationPlan(const TfigureKorimble& f, TdemandeCreation& d) {
    if (bloque(d)) return;
    analyseRelation(f, d);
    std::string reste(d.texteArguments.vue()), item;
    base::extraitChamp(reste, item);
    d.texteArguments.affecte(reste);
}

// The composite readers receive the whole request and take what they need from its text; the other
// kinds read one item with the ranks of the row.
void lisItem(TfigureKorimble& f, TdemandeCreation& d, const TitemArgument& i) {
    switch (i.genre) {
        case itemPas: lisPasParDefaut(f, d, i); break;
        case itemPointsPonderes: analysePointsPonderes(f, d); break;
        case itemPaires: analysePaires(f, d); break;
        case itemSommetsPolygone: lisSommets(f, d, false); break;
        case itemSommetsPolyedre: lisSommets(f, d, true); break;
        case itemMembresEnveloppe: analyseMembresEnveloppe(f, d); break;
        case itemColonnesTableau: analyseColonnesTableau(f, d); break;
        case itemValeursAffectees: analyseValeursAffectees(f, d); break;
        case itemDefinitionSuite: analyseDefinitionSuite(f, d); break;
        case itemEquationPlan: lisEquationPlan(f, d); break;
        default: lisArgument(f, d, static_cast<TgenreArgument>(i.genre), i.p1, i.p2, i.p3); break;
    }
}

void lisItems(TfigureKorimble& f, TdemandeCreation& d, const TargumentsCode& ligne) {
    const TsuiteArguments& suite = *ligne.suite;
    // A row with its own reader skips everything below: items, controls, curve count, fixed reals
    // and complement.
    if (suite.lecture) {
        suite.lecture(f, d);
        return;
    }
    // Items are counted from 1, as the controls and complements expect. The complement comes after
    // the controls, so it can build on values that passed them.
    for (std::size_t k = 1; k <= ligne.items.size() && !bloque(d); ++k) {
        lisItem(f, d, ligne.items[k - 1]);
        verifieControles(f, d, ligne, static_cast<int>(k));
        if (!bloque(d) && suite.complement) suite.complement(f, d, static_cast<int>(k));
    }
    // A curve keeps its default count when its own is a formula or could not be read.
    if (const TpointsCourbe& p = suite.points; p.defaut != 0) {
        // Done before the return on error, so that the descriptor has a usable count even for a
        // refused request. With a default of 200, a constant 500 gives 500, while a formula or a
        // blocked request gives 200.
        const bool lu = !bloque(d) && p.slot != 0 && expressionConstante(d, p.slot);
        d.descripteurDemande.nbPointsCourbe = lu ? static_cast<std::uint16_t>(reelDemande(d, p.reel)) : p.defaut;
    }
    if (bloque(d)) return;
    // Set after the items, so a fixed value replaces one that an item put in the same real.
    for (const TreelFixe& r : suite.reelsFixes)
        if (r.reel != 0) reelDemande(d, r.reel) = r.valeur;
    // A last call, told apart from those for single items by apresLesItems, for work that needs
    // the whole row; it is not made after a blocking error.
    if (suite.complement) suite.complement(f, d, apresLesItems);
}

}  // namespace

std::uint16_t analyseArgumentsCommande(TfigureKorimble& f, TdemandeCreation& d) {
    // The field count restarts with each analysis, otherwise an error would be shown against a
    // field further on.
    if (TmodeleDialogue* m = f.modeleDialogue) m->compteurArguments = m->premierArgument;
    // Must be cleared before any reading: a blocking code left from an earlier attempt would make
    // the readers return at once.
    d.erreur = 0;
    if (d.origine != 0) {
        nombresGardes.u = plat::randomReal();
        nombresGardes.v = plat::randomReal();
    }
    // A prototype has its own given objects in place of a table row, and termineArguments is not
    // called for it.
    if (d.descripteurDemande.prototypeObjet != 0) {
        lisObjetsDonnesPrototype(f, d);
        return d.erreur;
    }
    // A code without a row reads no item and goes straight to termineArguments, which also runs
    // when reading has failed.
    if (const std::optional<TargumentsCode> ligne = argumentsCode(codeDe(d))) lisItems(f, d, *ligne);
    termineArguments(f, d);
    return d.erreur;
}

void installeCrochetsArguments() {
    // The hook returns nothing, so a caller that goes through it finds the result in the request's
    // error field. It has to be installed before a creation uses it.
    crochetsCreation.analyseArgumentsCommande = [](TfigureKorimble& f, TdemandeCreation& d) {
        analyseArgumentsCommande(f, d);
    };
}

}  // namespace kr
