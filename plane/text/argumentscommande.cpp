/*
 * Turns the argument text of a creation request into the numbers the construction works with:
 * object numbers in the request's list, texts and constants in its expression slots, values in its
 * reals, and marks and counts in its descriptor. analyseArgumentsCommande fetches the item line of
 * the construction code, and the items are then taken off the front of the text one after another,
 * so their order in the line must match the order in the text. The readers share the request's
 * error code: once it is a blocking one, later reads do nothing, and the text left over stays
 * unread. After the items come the name, a length unit if one is still needed, and last the
 * starting place, which depends on what was read before it. Objects made by a prototype, and
 * lines, half-lines and segments through two points, leave this path early and have readers of
 * their own.
 */
#include "plane/text/argumentscommande.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "base/chaines.h"
#include "base/controlesarguments.h"
#include "base/erreurs.h"
#include "base/noyau.h"
#include "base/rangs.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/installation.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/prototypes.h"
#include "plane/model/relations.h"
#include "plane/model/styles.h"
#include "plane/text/groupes.h"
#include "plane/text/lecturedemande.h"
#include "plane/text/lecturesparticulieres.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"
#include "platform/system.h"

namespace vr {

// Shared by successive requests: analyseArgumentsCommande draws u and v afresh except for
// origineRemiseAZero, which uses the values already here. placeObjetNouveau then copies them into
// the reals as a position.
TparametresPlacement parametresPlacement;

namespace {
constexpr std::size_t longueurMaxNomPoint = 4;
constexpr std::size_t longueurMaxTexteAffiche = 80;
constexpr std::int32_t margeAffichage = 101;
// Creation stops this many objects short of the table's end.
constexpr int limiteCreations = dernierNumeroObjetCree + 1;

bool bloque(const TdemandeCreation& d) { return d.erreur > dernierCodeNonBloquant; }

// A code above 515 stays once it is set, so the message shown is that of the first such error and
// not of one that follows from it.
void fixeErreur(TdemandeCreation& d, std::uint16_t erreur) {
    if (d.erreur <= 515) d.erreur = erreur;
}

// The letter tells analyseExpressionDemande which sort of expression to expect. genreExpression
// has no case of its own and goes out as '?'.
char lettreDuGenre(TgenreArgument g) {
    switch (g) {
        case genreExpressionVectorielle: return 'L';
        case genreDistance: return 'N';
        case genreExpressionUneVariable: return 'P';
        case genreExpressionDeuxVariables: return 'g';
        case genreExpressionTroisVariables: return 'h';
        default: return '?';
    }
}

// These kinds fill an expression slot, and a real when the value is constant, instead of list
// entries. The reading and the search for a control's item both rely on this set, so a new
// expression kind must be added here.
bool estGenreExpression(TgenreArgument g) {
    return g == genreExpression || g == genreExpressionVectorielle || g == genreDistance ||
           g == genreExpressionUneVariable || g == genreExpressionDeuxVariables ||
           g == genreExpressionTroisVariables;
}

// The category of the kinds that read one existing object into the list.
TcategorieObjet categorieDuGenre(TgenreArgument g) {
    // 0 means that the kind does not read a single object into the list. Both entreesRemplies and
    // analyseGenreRedirige take any other value as one entry at position p1, so a case added here
    // changes both.
    switch (g) {
        case genrePoint: return categoriePoint;
        case genreCercle: return categorieCercle;
        case genreArc: return categorieArc;
        case genreRepere: return categorieRepere;
        case genreFonction: return categorieFonction;
        case genreTransformation: return categorieTransformation;
        case genreCadre: return categorieCadre;
        case genreReel: return categorieReel;
        case genreSuite: return categorieSuite;
        case genreFonction2: return categorieFonction2;
        case genreFonction3: return categorieFonction3;
        default: return 0;
    }
}

// Unaccented letters only; digits and accented letters are refused as variable names.
bool estLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The list entries an item fills, in the order of its positions.
template <class Vu>
void entreesRemplies(const TitemArgument& i, Vu&& vu) {
    // Must agree with what the readers below write: a control on a list entry finds its item
    // through these positions. A segment reports p1 and p2, an angle p1, p2 and p3, and a list or
    // a keyword reports nothing.
    const TgenreArgument g = i.genre;
    int n = 0;
    if (categorieDuGenre(g) != 0 || g == genrePilote || g == genreObjetLibre) n = 1;
    else if (g == genreDeuxPoints || g == genreDroite || g == genreDemiDroite || g == genreDroiteGraduee ||
             g == genreSegment || g == genreSegmentDistinct)
        n = 2;
    else if (g == genreAngle || g == genreTriangle)
        n = 3;
    const int p[3] = {i.p1, i.p2, i.p3};
    for (int k = 0; k < n; ++k) vu(p[k]);
}

// The rank, from 1, of the item whose reading supplies the value that the control tests;
// verifieControles compares it with the item just read.
int itemDuControle(const TargumentsCode& ligne, const TcontroleArgument& c) {
    return base::itemDuControle(ligne.items, nombreItems(ligne), c, estGenreExpression,
                                [](const TitemArgument& i, auto&& vu) { entreesRemplies(i, vu); });
}

// The rule itself lives in base and sees the request only through these three accessors: list
// entry, constancy of a slot, and real.
bool controleRespecte(TdemandeCreation& d, const TcontroleArgument& c) {
    return base::controleRespecte(
        c, [&d](int i) { return entreeListe(d, i); }, [&d](int i) { return slotConstant(d, i); },
        [&d](int j) { return reelDemande(d, j); });
}

// Runs right after item number item was read, and only for the controls tied to it, so that no
// control looks at a position still to be filled. The first blocking failure ends the pass, since
// bloque is tested before each control.
void verifieControles(TfigureVarenda& f, TdemandeCreation& d, const TargumentsCode& ligne, int item) {
    for (const TcontroleArgument& c : ligne.suite->controles) {
        if (c.genre == 0 || bloque(d) || itemDuControle(ligne, c) != item) continue;
        if (!controleRespecte(d, c)) signaleErreurArgument(f, d, c.erreur, c.champ);
    }
}

// One letter naming a dummy variable.
bool lettreSeule(std::string_view item, TdemandeCreation& d) {
    // The item arrives without its outer blanks, so "x" passes while "xy" and "2" are refused.
    if (item.size() == 1 && estLettre(item[0])) return true;
    fixeErreur(d, erreurDonneeIncorrecte);
    return false;
}

// The wording must match the phrase exactly, case included. phraseNon clears the mark and
// phraseOui sets it: for the edge of a half-plane, phraseOuvert clears marqueBloque and
// phraseFerme sets it.
void lisMotCle(TdemandeCreation& d, std::string_view item, std::uint16_t phraseNon, std::uint16_t phraseOui,
               std::uint16_t marque, std::uint16_t erreur) {
    TdescripteurObjet& o = d.descripteurDemande;
    if (item == phraseDeNumero(phraseNon)) fixeMarqueObjet(o, marque, false);
    else if (item == phraseDeNumero(phraseOui)) fixeMarqueObjet(o, marque, true);
    else fixeErreur(d, erreur);
}

// The kinds that change the code they read for: an abscissa or ordinate of a vector expression
// written where a point is awaited, and a vector named vec(..) after a calculation.
void changeCode(TdemandeCreation& d, std::uint16_t code) {
    // The category and the counts are all derived from the code and must change with it. The item
    // line being walked in lisItems remains that of the former code, whereas the name read
    // afterwards uses the new category.
    d.code = code;
    TdescripteurObjet& o = d.descripteurDemande;
    o.codeConstruction = code;
    o.categorie = categorieConstruction(code);
    o.nbReelsObj = nbReelsConstruction(code);
    o.nbAntecedentsObj = nbAntecedentsConstruction(code);
    o.nbExpressionsObj = nbExpressionsConstruction(code);
}

// Looks at the text left once the current item has been taken off, without consuming it. With "
// vec(u)" left, the blank is skipped and "vec" compares equal in capitals; an empty or blank rest
// gives false.
bool nomDeVecteurSuit(const TdemandeCreation& d) {
    std::string reste(d.texteArguments.vue());
    reste.erase(0, std::min(reste.find_first_not_of(' '), reste.size()));
    return base::majuscules(reste.substr(0, 3)) == "VEC";
}

// p1 is the slot and p2 the real that receives the value, 0 when there is none. Only a constant
// can be judged here: a distance written -3 is refused at once, while one that depends on other
// objects passes whatever its present value.
void lisExpression(TfigureVarenda& f, TdemandeCreation& d, TgenreArgument genre, std::string_view item, int p1,
                   int p2) {
    TanalyseExpression& x = slotDemande(d, p1);
    x.texteCode.affecte(item);
    analyseExpressionDemande(f, d, lettreDuGenre(genre), p1);
    if (bloque(d) || !x.estConstante) return;
    if (p2 != 0) reelDemande(d, p2) = x.constantes[0];
    if (genre == genreDistance && x.constantes[0] < 0) fixeErreur(d, erreurDistanceNegative);
}

// These readers write the count and the list of the request directly. genreListeAjoutee alone goes
// through a list of its own, because its objects follow those already counted: with 2 counted and
// 3 read, they land in entries 3 to 5. If the total exceeds capaciteListeDemande, none of them is
// copied.
void lisListe(TfigureVarenda& f, TdemandeCreation& d, TgenreArgument genre, std::string_view item) {
    switch (genre) {
        case genreListe: analyseListeObjets(f, item, d.origine, d.nombreListe, d.liste, d.erreur); break;
        case genreListeLibres: analyseListeObjetsLibres(f, item, d.origine, d.nombreListe, d.liste, d.erreur); break;
        case genreListeTracables:
            analyseListeObjetsTracables(f, item, d.origine, d.nombreListe, d.liste, d.erreur);
            break;
        case genreListeDessinables:
            analyseListeObjetsDessinables(f, item, d.origine, d.nombreListe, d.liste, d.erreur);
            break;
        case genreListeCommandes: analyseListeCommandes(f, item, d.origine, d.nombreListe, d.liste, d.erreur); break;
        case genreListeAjoutee: {
            TlisteObjets suite{};
            std::uint8_t n = 0;
            analyseListeObjets(f, item, d.origine, n, suite, d.erreur);
            if (bloque(d)) return;
            if (d.nombreListe + n > capaciteListeDemande) {
                fixeErreur(d, erreurStructureSaturee);
                return;
            }
            for (int k = 0; k < n; ++k) d.liste[d.nombreListe++] = suite[static_cast<std::size_t>(k)];
            break;
        }
        default: break;
    }
}

// Reals 1 and 2 of a new free point in the plane from the dialog: a random pixel of the
// drawing, away from its edges and below the display zone.
void placeAuHasard(const TfigureVarenda& f, TdemandeCreation& d) {
    // The factor 0.8 r + 0.1 keeps the point within the middle eight tenths. For a window 500 wide
    // and 440 high with a zone of 40, x runs from 50 to 450 and y from 80 to 400: the height left
    // is 400, and the zone is added back after scaling.
    const double largeur = f.largeurFenetre;
    const double zone = f.hauteurZoneAffichages;
    const double hauteur = f.hauteurFenetre - zone;
    const std::int32_t x = base::arrondiEntier((0.8 * plat::randomReal() + 0.1) * largeur);
    const std::int32_t y = base::arrondiEntier((0.8 * plat::randomReal() + 0.1) * hauteur + zone);
    reelDemande(d, 1) = abscisseDuPixel(f, x);
    reelDemande(d, 2) = ordonneeDuPixel(f, y);
}

// Where a new display, a new free point in the plane and a new point with integer coordinates
// start; an existing one stays where it is.
void placeObjetNouveau(TfigureVarenda& f, TdemandeCreation& d) {
    // Called last, since it needs the final code, the category and, for integer coordinates, the
    // frame in list entry 1. A number above nbObjets means a new object, and the test comes first
    // so that the table is read only for an existing one. An existing but invalid point counts as
    // having no position worth keeping.
    const TdescripteurObjet& o = d.descripteurDemande;
    const bool nouveau = d.numeroObjet > f.nbObjets;
    const bool existantValide = !nouveau && f.objets[d.numeroObjet].nonValide == 0;
    const auto& placement = parametresPlacement;
    // The order of the tests decides: without a display zone the place is 2 and 1 for existing
    // displays too, and only with a zone does an existing one keep its own reals.
    if (o.categorie == categorieAffichage) {
        if (d.origine == origineRemiseAZero) {
            reelDemande(d, 1) = placement.u;
            reelDemande(d, 2) = placement.v;
        } else if (f.hauteurZoneAffichages == 0) {
            reelDemande(d, 1) = 2;
            reelDemande(d, 2) = 1;
        } else if (nouveau) {
            // A window narrower than the margin still gives a place.
            const std::int32_t etendue = std::max(f.largeurFenetre - margeAffichage, 0);
            // The clamp must come before the cast to unsigned. A window 640 wide leaves 539, so
            // the bound passed is 540; one 80 wide would leave -21, which as an unsigned number
            // would be a bound of over four billion, and is brought to 0 instead.
            reelDemande(d, 1) = 2 + plat::randomInt(static_cast<std::uint32_t>(etendue) + 1);
            reelDemande(d, 2) = 1;
        } else {
            reelDemande(d, 1) = reelObjet1(f, d.numeroObjet);
            reelDemande(d, 2) = reelObjet2(f, d.numeroObjet);
        }
    }
    if (o.codeConstruction == codePointLibrePlan) {
        // Origins up to 3 take the shared u and v as they are. Above that, a valid existing point
        // keeps its coordinates, and any other gets a random pixel.
        if (d.origine <= 3) {
            reelDemande(d, 1) = placement.u;
            reelDemande(d, 2) = placement.v;
        } else if (existantValide) {
            reelDemande(d, 1) = reelObjet1(f, d.numeroObjet);
            reelDemande(d, 2) = reelObjet2(f, d.numeroObjet);
        } else {
            placeAuHasard(f, d);
        }
    }
    // Here the coordinates go into reals 3 and 4. An existing point is rounded from its stored
    // reals only when the frame just read is objetRoxy; with another frame new integers are drawn,
    // 6 r - 3 giving 2 for r = 0.9. Origins other than these two leave both reals untouched.
    if (o.codeConstruction == codePointCoordonneesEntieres) {
        if (d.origine == origineRemiseAZero) {
            reelDemande(d, 3) = placement.u;
            reelDemande(d, 4) = placement.v;
        } else if (d.origine == origineDialogue) {
            if (existantValide && entreeListe(d, 1) == objetRoxy) {
                reelDemande(d, 3) = base::arrondiEntier(reelObjet1(f, d.numeroObjet));
                reelDemande(d, 4) = base::arrondiEntier(reelObjet2(f, d.numeroObjet));
            } else {
                reelDemande(d, 3) = base::arrondiEntier(6 * plat::randomReal() - 3);
                reelDemande(d, 4) = base::arrondiEntier(6 * plat::randomReal() - 3);
            }
        }
    }
}

// The relation reads the first item of the argument text; the rest is handed back after it,
// whether the relation took its item off or not.
void lisRelation(const TfigureVarenda& f, TdemandeCreation& d) {
    // analyseRelation works on the argument text itself, so the text is narrowed to one item for
    // the call and then overwritten with the rest. For "x<2;a" it sees "x<2", and "a" is left for
    // the next reader.
    std::string reste(d.texteArguments.vue());
    std::string champ;
    base::extraitChamp(reste, champ);
    d.texteArguments.affecte(champ);
    analyseRelation(f, d);
    d.texteArguments.affecte(reste);
}

// Each item is read, then controlled, then handed to the line's complement, which therefore sees
// only values that passed. avant is the list count before the item, from which the complement can
// tell what the item added. A blocking error anywhere skips the fixed reals, the point count and
// the final complement.
void lisItems(TfigureVarenda& f, TdemandeCreation& d, const TargumentsCode& ligne) {
    const int n = nombreItems(ligne);
    for (int k = 1; k <= n && !bloque(d); ++k) {
        const TitemArgument& i = ligne.items[static_cast<std::size_t>(k - 1)];
        const int avant = d.nombreListe;
        switch (i.genre) {
            case itemSolution: break;  // taken off the text before the reading
            case itemPas: {
                // Never shown by the dialog nor written: its default is read in its place.
                decompteChampDialogue(f);
                // The step's text is put in front of the others so that the ordinary reader can
                // take it. That reader also raises the dialog's field count, which is why the
                // count was lowered first: the fields that follow keep their numbers.
                d.texteArguments.affecte(std::string(textePas(i.p3)) + ";" + d.texteArguments.str());
                litArgumentSuivant(f, d, genreExpression, i.p1, i.p2);
                break;
            }
            case itemPointsPonderes: lisPointsPonderes(f, d); break;
            case itemTableauValeurs: lisTableauDeValeurs(f, d); break;
            case itemValeursAffectees: lisAffectationsDirectes(f, d); break;
            case itemDefinitionSuite: lisDefinitionSuite(f, d); break;
            case itemRelation: lisRelation(f, d); break;
            case itemSommets: analyseSommetsPolygone(f, d); break;
            default: litArgumentSuivant(f, d, i.genre, i.p1, i.p2, i.p3); break;
        }
        verifieControles(f, d, ligne, k);
        if (!bloque(d) && ligne.suite->complement) ligne.suite->complement(f, d, k, avant);
    }
    if (bloque(d)) return;
    // Written after the items, so a fixed value wins over anything read into the same real. An
    // entry for real 0 is an unused place in the table.
    for (const TreelFixe& r : ligne.suite->reelsFixes)
        if (r.reel != 0) reelDemande(d, r.reel) = r.valeur;
    // A default of 0 means that the construction has no point count. The value typed replaces the
    // default only if it is constant; it is raised to the minimum and loses its decimals: with a
    // minimum of 2, 1 gives 2 and 250.7 gives 250.
    const TpointsCourbe& p = ligne.suite->points;
    if (p.defaut != 0) {
        std::uint16_t points = p.defaut;
        if (p.slot != 0 && slotConstant(d, p.slot))
            points = static_cast<std::uint16_t>(std::max<double>(reelDemande(d, p.reel), p.minimum));
        d.descripteurDemande.nbPointsObj = points;
    }
    // A last call, marked apresLesItems, for work that needs all the items and the fixed reals in
    // place.
    if (ligne.suite->complement) ligne.suite->complement(f, d, apresLesItems, d.nombreListe);
}

}  // namespace

// Ranks of reals, slots and list entries start at 1, as in the item tables, unlike the arrays
// beneath: entreeListe(d, 1) is d.liste[0].
double& reelDemande(TdemandeCreation& d, int k) { return base::entreeDeRang(d.reels, k, "request real"); }

TanalyseExpression& slotDemande(TdemandeCreation& d, int k) {
    return base::entreeDeRang(d.expressionsDemande, k, "request expression slot");
}

std::uint8_t& entreeListe(TdemandeCreation& d, int k) { return base::entreeDeRang(d.liste, k, "request list entry"); }

// slotDemande has only a version for a modifiable request; the cast serves to reach it, and
// nothing is written.
bool slotConstant(const TdemandeCreation& d, int k) {
    return slotDemande(const_cast<TdemandeCreation&>(d), k).estConstante != 0;
}

// Like fixeErreur, but also points the dialog at a given field. Controls need this because they
// run after the item was read, when the field count has already moved on. Field 0 leaves the
// dialog's mark alone.
void signaleErreurArgument(const TfigureVarenda& f, TdemandeCreation& d, std::uint16_t erreur, std::uint8_t champ) {
    if (d.erreur > 515) return;
    d.erreur = erreur;
    if (f.modeleDialogue && champ != 0) f.modeleDialogue->champEnErreur = champ;
}

void decompteChampDialogue(const TfigureVarenda& f) {
    // Modulo 256, like the count the next item then raises again.
    if (f.modeleDialogue) f.modeleDialogue->compteurChamps = static_cast<std::uint8_t>(f.modeleDialogue->compteurChamps - 1);
}

// The count is the number of the field being read, so it rises only when the field was accepted.
// Starting from 0, if two fields pass and the third is refused, the count is still 2 and
// champEnErreur becomes 2.
void compteChampDialogue(const TfigureVarenda& f, std::uint16_t erreur) {
    TmodeleDialogue* m = f.modeleDialogue.get();
    if (!m) return;
    if (erreur <= dernierCodeNonBloquant) ++m->compteurChamps;
    else m->champEnErreur = m->compteurChamps;
}

namespace {

// An item made of blanks alone becomes empty in both branches, because find_first_not_of then
// gives npos, which is brought back to the length.
std::string itemNettoye(std::string_view texte, TgenreArgument genre) {
    std::string item(texte);
    if (genre == genreTexte) {
        // A displayed text keeps the blanks that end it: they are written back.
        item.erase(0, std::min(item.size(), item.find_first_not_of(' ')));
    } else {
        base::oteBlancsExtremes(item);
    }
    return item;
}

// The genres read by a reader of their own, or turned into another genre first; true when read.
bool analyseGenreRedirige(TfigureVarenda& f, TdemandeCreation& d, TgenreArgument& genre, std::string& item,
                          int p1, int p2) {
    // Kinds 1 to 50 are object categories: callers pass the category of the object to create as
    // the kind, and the item is then its name.
    if (genre >= 1 && genre <= 50) {
        lisNomObjetACreer(f, d, item, genre);
        return true;
    }
    // The item has lost its outer blanks, so the length is that of the name: "ABCD" is still
    // looked up as a point, while the five characters of "AB+CD" make an expression. It goes into
    // slot 1, whatever position the item line gave for the point.
    if (genre == genrePoint && d.depuisPhrase && item.size() > longueurMaxNomPoint &&
        (d.code == codeAbscissePoint || d.code == codeOrdonneePoint)) {
        // Longer than any point name: a vector expression, whose abscissa or ordinate it is.
        changeCode(d, d.code == codeAbscissePoint ? codeAbscisseVecteur : codeOrdonneeVecteur);
        lisExpression(f, d, genreExpressionVectorielle, item, 1, 0);
        return true;
    }
    // genre is a reference, so the change holds for the expression branch below, which then
    // analyses the text as a vector. The name is still in the argument text at this moment, which
    // is what makes the look ahead possible.
    if (genre == genreExpression && d.code == codeCalculAlgebrique && d.depuisPhrase && nomDeVecteurSuit(d)) {
        changeCode(d, codeExpressionVectorielle);
        genre = genreExpressionVectorielle;
    }
    if (const TcategorieObjet c = categorieDuGenre(genre); c != 0) {
        lisObjetExistant(f, d, item, c, p1);
        // In a dialog, the frame just read becomes the figure's default frame; reading without a
        // dialog leaves the default alone.
        if (genre == genreRepere && f.modeleDialogue && !bloque(d)) f.repereParDefaut = entreeListe(d, p1);
        return true;
    }
    if (estGenreExpression(genre)) {
        lisExpression(f, d, genre, item, p1, p2);
        return true;
    }
    return false;
}

// Points, lines, angles and the other objects of the figure; false for a genre not among them.
bool analyseGenreObjets(TfigureVarenda& f, TdemandeCreation& d, TgenreArgument genre, const std::string& item,
                        int p1, int p2, int p3) {
    TdescripteurObjet& o = d.descripteurDemande;
    switch (genre) {
        case genreDeuxPoints:
            analyseDeuxPoints(f, item, d.origine, entreeListe(d, p1), entreeListe(d, p2), d.erreur);
            break;
        case genreDroite:
            analyseDroite(f, item, d.origine, entreeListe(d, p1), entreeListe(d, p2), d.erreur);
            break;
        case genreDroiteGraduee: {
            // The extra check concerns a line given as one object, which leaves entry p2 at 0; two
            // points or a predefined object pass without it. A line given to a prototype is
            // accepted and recorded in droitesDonneesMunies; any other must have been built as
            // codeDroiteMunieRepere.
            std::uint8_t& a = entreeListe(d, p1);
            analyseDroite(f, item, d.origine, a, entreeListe(d, p2), d.erreur);
            if (bloque(d) || entreeListe(d, p2) != 0 || a <= nombreObjetsPredefinis) break;
            const std::uint16_t code = f.objets[a].codeConstruction;
            if (code == codeDroiteDonnee) f.droitesDonneesMunies.ajoute(a);
            else if (code != codeDroiteMunieRepere) fixeErreur(d, erreurDroiteNonGraduee);
            break;
        }
        case genreDemiDroite:
            analyseDemiDroite(f, item, d.origine, entreeListe(d, p1), entreeListe(d, p2), d.erreur);
            break;
        case genreSegment:
        case genreSegmentDistinct:
            analyseSegment(f, item, d.origine, genre == genreSegmentDistinct, entreeListe(d, p1), entreeListe(d, p2),
                           d.erreur);
            break;
        case genreAngle:
            analyseAngle(f, item, d.origine, entreeListe(d, p1), entreeListe(d, p2), entreeListe(d, p3), d.erreur);
            break;
        case genreTriangle:
            analyseTroisPointsNonAlignes(f, item, d.origine, entreeListe(d, p1), entreeListe(d, p2),
                                         entreeListe(d, p3), d.erreur);
            break;
        // The unit goes into the descriptor and not into the list. uniteLue tells
        // analyseArgumentsCommande that no further unit has to be read, and the local variable
        // keeps a failed search from changing the descriptor.
        case genreUniteLongueur: {
            std::uint8_t unite = 0;
            objetExistant(f, categorieUniteLongueur, item, d.origine, unite, d.erreur);
            if (bloque(d)) break;
            o.uniteObjet = unite;
            d.uniteLue = 1;
            if (f.modeleDialogue) f.uniteParDefaut = unite;
            break;
        }
        // The error is tested first, because the entry is a usable index into the table only when
        // the name was found.
        case genrePilote: {
            std::uint8_t& n = entreeListe(d, p1);
            chercheObjetParNom(f, item, d.origine, n, d.erreur);
            if (!bloque(d) && !peutEtrePilote(f.objets[n])) fixeErreur(d, erreurNonPilotable);
            break;
        }
        case genreObjetLibre: objetLibreDeNom(f, item, d.origine, entreeListe(d, p1), d.erreur); break;
        default: return false;
    }
    return true;
}

// Letters, units, keywords, lists, keys, intervals and texts.
void analyseGenreReglages(TfigureVarenda& f, TdemandeCreation& d, TgenreArgument genre, const std::string& item,
                          int p1, int p2) {
    TdescripteurObjet& o = d.descripteurDemande;
    switch (genre) {
        // When p2 is given, two slots share the letter, so two expressions use the same variable.
        case genreLettre:
            if (!lettreSeule(item, d)) break;
            slotDemande(d, p1).lettresVariables[0] = item[0];
            if (p2 != 0) slotDemande(d, p2).lettresVariables[0] = item[0];
            break;
        // The first letter must already be in the slot, so the item line has to read it earlier.
        // Case counts: x and X are two different variables, x and x are refused.
        case genreDeuxiemeLettre: {
            if (!lettreSeule(item, d)) break;
            auto& lettres = slotDemande(d, p1).lettresVariables;
            if (item[0] == lettres[0]) fixeErreur(d, erreurVariablesMemeNom);
            else lettres[1] = item[0];
            break;
        }
        case genreTroisiemeLettre: {
            if (!lettreSeule(item, d)) break;
            auto& lettres = slotDemande(d, p1).lettresVariables;
            if (item[0] == lettres[0] || item[0] == lettres[1]) fixeErreur(d, erreurVariablesMemeNom);
            else lettres[2] = item[0];
            break;
        }
        // Besides marking the object, the choice becomes the figure's own setting, whether it
        // comes from a dialog or from a sentence.
        case genreUniteAngle: {
            const bool degres = item == phraseDeNumero(phraseDegre);
            if (!degres && item != phraseDeNumero(phraseRadian)) {
                fixeErreur(d, erreurUniteAngle);
                break;
            }
            fixeMarqueObjet(o, marqueDegres, degres);
            f.anglesEnDegres = degres ? 1 : 0;
            break;
        }
        case genreBordDemiPlan: lisMotCle(d, item, phraseOuvert, phraseFerme, marqueBloque, erreurBordDemiPlan); break;
        case genreInterpolation: lisMotCle(d, item, phraseAvec, phraseSans, marqueBloque, erreurInterpolation); break;
        case genreListe:
        case genreListeAjoutee:
        case genreListeLibres:
        case genreListeTracables:
        case genreListeDessinables:
        case genreListeCommandes: lisListe(f, d, genre, item); break;
        // The key is worked on in a copy and written back only without a blocking error, so a
        // refused text leaves the descriptor's key as it was.
        case genreTouche: {
            std::uint8_t touche = toucheCommande(o);
            analyseTouche(item, touche, d.erreur);
            if (!bloque(d)) fixeToucheCommande(o, touche);
            break;
        }
        // lisIntervalle receives p2 before p1, the reverse of the other readers.
        case genreIntervalle: lisIntervalle(f, d, item, p2, p1); break;
        // A longer text is cut at 80 characters without an error.
        case genreTexte: d.texteAffiche.affecte(item.substr(0, std::min(item.size(), longueurMaxTexteAffiche))); break;
        default: break;
    }
}

}  // namespace

// The redirecting reader must come first: it may change genre, and the two others then go by the
// changed one. Each of the first two tells whether it handled the item.
void analyseArgumentSelonGenre(TfigureVarenda& f, TdemandeCreation& d, TgenreArgument genre, std::string_view texte,
                               int p1, int p2, int p3) {
    std::string item = itemNettoye(texte, genre);
    if (analyseGenreRedirige(f, d, genre, item, p1, p2)) return;
    if (!analyseGenreObjets(f, d, genre, item, p1, p2, p3)) analyseGenreReglages(f, d, genre, item, p1, p2);
}

// Code 255 stands for a semicolon inside an item, so it is turned back only after the cut; done
// earlier, it would split the item in two. The item is also kept in nomErreur1, so that an error
// message can quote it.
std::string prendItem(TdemandeCreation& d) {
    std::string reste(d.texteArguments.vue());
    std::string champ;
    base::extraitChamp(reste, champ);
    d.texteArguments.affecte(reste);
    base::code255EnPointVirgule(champ);
    nomErreur1.affecte(champ);
    return champ;
}

// With a blocking error nothing is taken off the text and no field is counted. Otherwise exactly
// one item goes, even a blank one, which is reported as missing, and the field is counted once its
// outcome is known.
void litArgumentSuivant(TfigureVarenda& f, TdemandeCreation& d, TgenreArgument genre, int p1, int p2, int p3) {
    if (bloque(d)) return;
    const std::string champ = prendItem(d);
    if (champ.find_first_not_of(' ') == std::string::npos) fixeErreur(d, erreurDonneeManquante);
    else analyseArgumentSelonGenre(f, d, genre, champ, p1, p2, p3);
    compteChampDialogue(f, d.erreur);
}

// The whole remaining text is one list of points, taken two by two: 4 points give the pairs 1-2
// and 3-4. On return nombreListe is the number of pairs, whereas the list holds twice as many
// entries. No names are read here.
void analyseObjetsParDeuxPoints(TfigureVarenda& f, TdemandeCreation& d) {
    std::string texte(d.texteArguments.vue());
    d.texteArguments.vide();
    base::code255EnPointVirgule(texte);
    nomErreur1.affecte(texte);
    std::uint8_t points = 0;
    analyseListeObjetsDonnes(f, texte, d.origine, points, d.liste, d.erreur);
    if (!bloque(d) && points % 2 != 0) fixeErreur(d, erreurNombreImpairPoints);
    d.nombreListe = static_cast<std::uint8_t>(points / 2);
    const std::uint16_t code = d.code;
    // All the pairs are counted at once, before any is examined: the last new object may be
    // numbered dernierNumeroObjetCree, but not beyond.
    if (!bloque(d) && d.nombreListe + f.nbObjets >= limiteCreations) fixeErreur(d, erreurTropDeCreations);
    for (int p = 1; p <= d.nombreListe && !bloque(d); ++p) {
        const std::uint8_t a = entreeListe(d, 2 * p - 1);
        const std::uint8_t b = entreeListe(d, 2 * p);
        for (int k = 1; k <= f.nbObjets; ++k) {
            const TdescripteurObjet& o = f.objets[static_cast<std::size_t>(k)];
            if (o.codeConstruction != code || o.nbAntecedentsObj < 2) continue;
            const std::uint8_t x = antecedent1(f, k);
            const std::uint8_t y = antecedent2(f, k);
            // A half-line depends on which point is its origin, so A, B and B, A are two objects;
            // for lines and segments the exchanged order is the same object.
            const bool memes = (x == a && y == b) || (code != codeDemiDroiteDeuxPoints && x == b && y == a);
            // An object being modified in a dialog may keep its own points without counting as a
            // duplicate. For a real duplicate, nomErreur1 is replaced by the name of the existing
            // object, which the message then quotes.
            if (!memes || k == objetModifieParDialogue(f, d)) continue;
            nomErreur1.affecte(nomObjetAvecDelimiteurs(f, k));
            fixeErreur(d, erreurCreeDeuxFois);
            break;
        }
        if (bloque(d)) break;
        if (a == b) {
            fixeErreur(d, erreurPointsIdentiques);
            break;
        }
        // Two different points that happen to lie at the same place. Segments are let through,
        // invalid points are not compared, and a code already noted is not replaced.
        if (code != codeSegmentDeuxPoints && d.erreur == 0 && f.objets[a].nonValide == 0 &&
            f.objets[b].nonValide == 0 && pointsConfondus(f, a, b))
            d.erreur = raisonPointsConfondus;
    }
    compteChampDialogue(f, d.erreur);
}

void analyseSommetsPolygone(TfigureVarenda& f, TdemandeCreation& d) {
    if (bloque(d)) return;
    const std::string champ = prendItem(d);
    analyseListeObjetsDonnes(f, champ, d.origine, d.nombreListe, d.liste, d.erreur);
    if (!bloque(d)) {
        const int n = d.nombreListe;
        if (n < 3 || n > nombreMaxPointsDonnes) {
            fixeErreur(d, erreurNombreSommets);
        } else {
            // k % n + 1 closes the polygon: with 4 vertices the pairs compared are 1-2, 2-3, 3-4
            // and 4-1. A point may come back as long as its two uses are not neighbours.
            for (int k = 1; k <= n; ++k)
                if (entreeListe(d, k) == entreeListe(d, k % n + 1)) fixeErreur(d, erreurSommetsConsecutifs);
        }
        d.descripteurDemande.nbPointsObj = d.nombreListe;
    }
    compteChampDialogue(f, d.erreur);
}

// Antecedents and expressions are numbered separately, and segments, lines and half-lines take two
// antecedents each. A point, a segment, a real and a point get positions 1, 2, 1 and 4.
// lisArgumentsPrototype must advance in the same steps, otherwise the computation would read the
// wrong entries.
void notePositionsDonnes(Tprototype& p) {
    int antecedents = 0, expressions = 0;
    for (int k = 0; k < p.nbDonnes && k < capaciteObjetsDonnes; ++k) {
        std::uint8_t& position = p.positionsDonnes[static_cast<std::size_t>(k)];
        switch (p.categories[static_cast<std::size_t>(k)]) {
            case categorieReel:
            case categorieVecteur: position = static_cast<std::uint8_t>(++expressions); break;
            case categorieSegment:
            case categorieDroite:
            case categorieDemiDroite:
                position = static_cast<std::uint8_t>(antecedents + 1);
                antecedents += 2;
                break;
            default: position = static_cast<std::uint8_t>(++antecedents); break;
        }
    }
}

namespace {

// An object made by a prototype: one item per given object, read by its category at the next
// positions (antecedents, slots, and reals after the result's), then the name. The position of
// each given object is noted in the prototype, which the computation reads.
void lisArgumentsPrototype(TfigureVarenda& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    // The prototypes are looked up in the owning figure when there is one. One that is unknown,
    // incomplete or without its inner figure is a syntax error.
    const TfigureVarenda& proprietaire = f.figureProprietaire ? *f.figureProprietaire : f;
    Tprototype* p = prototypeNumero(proprietaire.listePrototypes, o.numeroPrototype);
    if (!p || p->incomplet || !p->sousFigure) {
        fixeErreur(d, erreurSyntaxe);
        return;
    }
    // The counts double as cursors and grow with each given object. Reals start after those of the
    // result: if it has 2, a given real puts its value in real 3, a vector after it starts at 4,
    // and the total is then 5.
    o.nbAntecedentsObj = 0;
    o.nbExpressionsObj = 0;
    o.nbReelsObj = p->nbReelsResultat;
    // The last object of the prototype's inner figure is its result, whose point count the new
    // object takes over.
    o.nbPointsObj = objetNumero(*p->sousFigure, p->sousFigure->nbObjets).nbPointsObj;
    notePositionsDonnes(*p);
    for (int k = 0; k < p->nbDonnes && !bloque(d); ++k) {
        const TcategorieObjet c = p->categories[static_cast<std::size_t>(k)];
        const int a = o.nbAntecedentsObj + 1;
        int antecedents = 1;
        switch (c) {
            case categoriePoint: litArgumentSuivant(f, d, genrePoint, a); break;
            case categorieSegment: litArgumentSuivant(f, d, genreSegment, a, a + 1); antecedents = 2; break;
            case categorieDroite: {
                const bool munie = p->droitesMunies.contient(static_cast<unsigned>(9 + k));
                litArgumentSuivant(f, d, munie ? genreDroiteGraduee : genreDroite, a, a + 1);
                antecedents = 2;
                break;
            }
            case categorieDemiDroite: litArgumentSuivant(f, d, genreDemiDroite, a, a + 1); antecedents = 2; break;
            case categorieReel:
            case categorieVecteur: {
                const int slot = o.nbExpressionsObj + 1;
                const bool vecteur = c == categorieVecteur;
                litArgumentSuivant(f, d, vecteur ? genreExpressionVectorielle : genreExpression, slot, o.nbReelsObj + 1);
                o.nbExpressionsObj = static_cast<std::uint8_t>(slot);
                o.nbReelsObj = static_cast<std::uint8_t>(o.nbReelsObj + (vecteur ? 2 : 1));
                antecedents = 0;
                break;
            }
            default: {
                static constexpr std::array<std::pair<TcategorieObjet, TgenreArgument>, 9> genres{
                    {{categorieCercle, genreCercle}, {categorieArc, genreArc}, {categorieRepere, genreRepere},
                     {categorieFonction, genreFonction}, {categorieUniteLongueur, genreUniteLongueur},
                     {categorieTransformation, genreTransformation}, {categorieSuite, genreSuite},
                     {categorieFonction2, genreFonction2}, {categorieFonction3, genreFonction3}}};
                TgenreArgument genre = 0;
                for (const auto& [categorie, g] : genres)
                    if (categorie == c) genre = g;
                // A category that none of the cases can read does not come from what the user
                // typed, so it is thrown instead of being reported as an error of the request.
                if (genre == 0) throw base::ErreurIntervalle("given object of no readable category");
                litArgumentSuivant(f, d, genre, a);
                break;
            }
        }
        o.nbAntecedentsObj = static_cast<std::uint8_t>(o.nbAntecedentsObj + antecedents);
    }
    if (bloque(d)) return;
    litArgumentSuivant(f, d, p->categorieResultat);
}

}  // namespace

// Entry point for a request whose code or prototype is already chosen; the outcome is in d.erreur,
// cleared first. Codes without an item line throw. Prototype objects and objects through two
// points return before the unit, key and placement steps.
void analyseArgumentsCommande(TfigureVarenda& f, TdemandeCreation& d) {
    d.erreur = 0;
    if (f.modeleDialogue) f.modeleDialogue->compteurChamps = f.modeleDialogue->debutCompteurChamps;
    if (d.origine != origineRemiseAZero) {
        parametresPlacement.u = plat::randomReal();
        parametresPlacement.v = plat::randomReal();
    }
    TdescripteurObjet& o = d.descripteurDemande;
    if (o.numeroPrototype != 0) {
        lisArgumentsPrototype(f, d);
        return;
    }
    const std::optional<TargumentsCode> ligne = argumentsCode(d.code);
    if (!ligne) throw base::ErreurIntervalle("construction code without arguments");
    if (d.code == codeDroiteDeuxPoints || d.code == codeDemiDroiteDeuxPoints || d.code == codeSegmentDeuxPoints) {
        analyseObjetsParDeuxPoints(f, d);
        return;
    }
    lisItems(f, d, *ligne);
    // The category is read from the descriptor only now, because an item may have changed the
    // code. codePasPilotage has no name to read and later skips placement as well.
    if (d.code != codePasPilotage) litArgumentSuivant(f, d, o.categorie);
    if (bloque(d)) return;

    // A figure without units of the user's takes objetUoxy without asking. Otherwise the unit must
    // be the next item, and whatever goes wrong in reading it, a blank included, is reported as
    // erreurUniteNecessaire.
    if (d.uniteRequise && !d.uniteLue) {
        if (aucuneUniteUtilisateur(f)) {
            o.uniteObjet = objetUoxy;
        } else {
            litArgumentSuivant(f, d, genreUniteLongueur);
            if (bloque(d)) d.erreur = erreurUniteNecessaire;
        }
    }
    if (bloque(d)) return;
    // The conditions run from left to right, so the user is asked only in a dialog, only for a key
    // already in use, and only once everything else was accepted. A refusal cancels the request.
    if (o.categorie == categorieCommande && d.origine == origineDialogue &&
        toucheDejaUtilisee(f, toucheCommande(o), d.numeroObjet) && !confirmeGroupementTouche())
        d.erreur = erreurAnnulee;
    if (bloque(d) || d.code == codePasPilotage) return;
    placeObjetNouveau(f, d);
}

}  // namespace vr
