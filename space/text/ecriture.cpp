/*
 * Turns a figure into its text by walking a fixed table of steps: ecritTexteFigure takes the rows
 * in order, tests each row's condition, then calls the row's own writer or fills its phrase with
 * arguments or a list of names. One EcritureFigure carries the figure, the growing text and the
 * set of objects whose drawing line is put off from one step to the next. Each line brings its own
 * leading line break, so pieces can simply be appended. Values equal to their defaults are mostly
 * left out. At the end the model's text hooks are pointed at these same functions.
 */
#include "space/text/ecriture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

#include "base/chaines.h"
#include "base/couleurs.h"
#include "base/ecriturecommune.h"
#include "base/nombres.h"
#include "base/servicesphrases.h"
#include "base/tablepartagee.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/listeprototypes.h"
#include "space/model/prototypes.h"
#include "space/model/stockfonctions.h"
#include "space/text/crochetsinterface.h"
#include "space/text/definitions.h"
#include "space/text/textesformules.h"

// May give null: the callers here then fall back to French for the header and to "not allowed" for
// invalid objects.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

bool sectionsSeparees = true;
// Its hooks may be unset, so a step that uses one tests it before the call.
CrochetsEcriture crochetsEcriture;

using base::texteNombre;

// The line break goes before the sentence, not after it, so the text never ends with a stray break
// and a caller who wants the bare sentence has only to remove the front.
std::string ligneTexteFigure(std::uint16_t numero, std::string_view parametres, std::uint8_t indentation) {
    return std::string(finDeLigneTexte) + std::string(indentation, ' ') +
           base::phraseAvecTousParametres(phraseDeNumero, numero, parametres, true);
}

// Carries no leading line break, unlike the other lines, because it is the first thing in the
// text; textePrototypesAnnulation relies on this when it inserts it at position 0.
std::string ligneEnTeteFigure() {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    const TcodeLangue langue = t ? t->langue : 1;
    // Only 2 and 3 are tested, so every other language value gives the French header.
    return phraseDeNumero(langue == 2 ? phraseEnteteAnglais : langue == 3 ? phraseEnteteAllemand : phraseEnteteFrancais);
}

// The text as it grows: every line checked against its bound, the whole against the text's.
class EcritureFigure : public base::TexteFigureBorne {
public:
    // Keeps references to the figure and to the caller's string, so both must outlive the writer.
    EcritureFigure(const TfigureKorimble& figure, std::string& texte, bool enSections, std::size_t longueurMax)
        : TexteFigureBorne(texte, longueurMax), f(figure), sections(enSections) {}

    const TfigureKorimble& f;
    const bool sections;
    // Filled by lignesObjet while the objects are written and emptied of meaning only by the later
    // step that writes their drawing lines; it lives here because the two steps share nothing
    // else.
    TensembleObjets differees{};

    void ligne(std::string_view l) { ajoute(l); }
};

namespace {

using Lignes = std::vector<std::string>;
// The default values below decide whether a line appears at all: a setting equal to its default,
// or within the tolerance given beside it, is not written. Changing one here changes what existing
// figures write.
constexpr std::int32_t periodeHeureParDefaut = 100;
constexpr double pasRotationParDefaut = 5;
constexpr double positionRxyzParDefaut = 0.5, ecartPositionRxyz = 0.01;
constexpr double projectionParDefaut = -0.3, ecartProjection = 0.001;
constexpr std::size_t longueurMaxFraction = 10;
constexpr std::size_t longueurMaxLigneLue = 250;

std::string ligne(std::uint16_t numero, std::string_view parametres = {}, std::uint8_t indentation = 0) {
    return ligneTexteFigure(numero, parametres, indentation);
}

const TdescripteurObjet& d(const TfigureKorimble& f, int k) { return objetNumero(f, k); }

// The names of the objects premier..n that the test retains, as `nom` writes them.
template <class Retenu>
Lignes noms(const TfigureKorimble& f, int premier, Retenu retenu,
            std::string (*nom)(const TfigureKorimble&, int) = nomObjet) {
    // Objects are numbered from 1 and nombreObjets is itself a valid number, hence the inclusive
    // bound. The names come out in creation order.
    Lignes r;
    for (int k = premier; k <= f.nombreObjets; ++k)
        if (retenu(d(f, k), k)) r.push_back(nom(f, k));
    return r;
}

// The list rule: items after ", ", each at most 80 characters; as soon as the list passes 60
// characters the sentence is written with it (the first time `premiere`, then `suite`).
void ecritListe(EcritureFigure& e, std::uint16_t premiere, std::uint16_t suite, const Lignes& items,
                std::uint8_t indentation = 0) {
    // The length is tested after an item is added, so a line can pass the threshold by nearly a
    // whole item: 55 characters, plus ", " and a 10-character name, make 67, and the line is
    // written with all of it.
    std::string liste;
    std::uint16_t numero = premiere;
    auto ecrit = [&] {
        e.ligne(ligne(numero, liste, indentation));
        liste.clear();
        // Without a continuation phrase (0), the following lines repeat the first one.
        numero = suite != 0 ? suite : premiere;
    };
    // Taken by value, since the cut shortens the item and the caller's list must stay as it is.
    for (std::string item : items) {
        base::coupe(item, longueurMaxItem);
        if (!liste.empty()) liste += ", ";
        liste += item;
        if (liste.size() > longueurMorceau) ecrit();
    }
    // Writes the remainder. After a line that closed exactly on the last item the list is empty,
    // and no line without names is produced.
    if (!liste.empty()) ecrit();
}

// The plane of a front or isolated setting: its name, or its three points' names run together.
std::string textePlan(const TfigureKorimble& f, const std::array<std::uint8_t, 3>& plan) {
    // A zero second entry means that the first is the number of a plane object; otherwise all
    // three entries are points.
    if (plan[1] == 0) return nomObjet(f, plan[0]);
    return nomObjet(f, plan[0]) + nomObjet(f, plan[1]) + nomObjet(f, plan[2]);
}

bool objetExiste(const TfigureKorimble& f, int k) { return k >= 1 && k <= f.nombreObjets; }

// A view angle in degrees, whole when within 1e-6 of a whole number.
std::string texteAngle(double radians) {
    // The conversion from radians leaves rounding noise. 59.9999999 is 1e-7 away from 60 and is
    // written 60, while 59.99999 is 1e-5 away and keeps its decimals.
    double degres = radians * 180 / std::numbers::pi;
    if (std::fabs(degres - std::round(degres)) < 1e-6) degres = std::round(degres);
    return texteNombre(degres);
}

// True when a colour component comes from an object with a higher number, which is not yet created
// when k's lines are written. For object 20, a red taken from object 25 gives true, one taken from
// object 15 gives false; a component without an object is 0 and never counts.
bool couleurDonneeApres(const TdescripteurObjet& o, int k) {
    return std::any_of(o.style.objetsCouleur.begin(), o.style.objetsCouleur.end(), [k](std::uint8_t c) { return c > k; });
}

// --- object lines -----------------------------------------------------------------------

// The reals of a command object that keeps positions or a view, over as many lines as it takes.
void lignesParametresCommande(EcritureFigure& e, int k) {
    // Every line repeats the object's name before its share of the values. The values are
    // separated by blanks, because ";" already parts the name from them.
    const TfigureKorimble& f = e.f;
    const std::string nom = nomObjet(f, k);
    std::string valeurs;
    auto ecrit = [&] {
        e.ligne(ligne(phraseParametresPour, nom + ";" + valeurs, indentationObjet));
        valeurs.clear();
    };
    for (int i = 1; i <= d(f, k).nbReels; ++i) {
        if (!valeurs.empty()) valeurs += ' ';
        valeurs += texteNombre(reelObjet(f, k, i));
        // Tested after the value is added, so a number is never split between two lines.
        if (valeurs.size() > longueurMorceau) ecrit();
    }
    if (!valeurs.empty()) ecrit();
}

// The lines of user object k that follow its creation sentence.
void lignesObjet(EcritureFigure& e, int k) {
    // The creation sentence must come first, as the lines after it refer to the object by name:
    // the values of a free object, its piloting step, its drawing particulars, then the points of
    // a function given by values.
    const TfigureKorimble& f = e.f;
    const TdescripteurObjet& o = d(f, k);
    e.ligne(phraseCreationObjet(f, k));
    if (objetLibre(o)) {
        e.ligne(valeursObjetLibre(f, k));
        bool relisible = true;
        // A step that would not read back to its stored value makes the whole text refused, rather
        // than saved with a different step.
        e.ligne(lignePasPilotage(f, k, relisible));
        if (!relisible) e.refuse();
    }
    if (objetDessinable(o)) {
        // A drawing line that names a later object is only noted here, and
        // etapeParticularitesDifferees writes it once the object lines are done.
        if (couleurDonneeApres(o, k)) e.differees.ajoute(static_cast<unsigned>(k));
        else e.ligne(particularitesDessin(f, k));
    }
    if (o.codeConstruction == codeFonctionParValeurs)
        for (const std::string& l : lignesValeursFonction(f, k)) e.ligne(l);
}

// The two categories that etapeObjets leaves out when sections are asked for; etapeAffichages and
// etapeCommandes must then write their creation sentences, or these objects would be missing from
// the text.
bool enSection(const TdescripteurObjet& o) {
    return o.categorie == categorieAffichage || o.categorie == categorieCommande;
}

// --- steps of many lines ------------------------------------------------------------------

void etapeEnTete(EcritureFigure& e, const TetapeTexteFigure&) { e.ligne(ligneEnTeteFigure()); }

// The prototype's block, its lines each beginning with CR LF, as every line of the text.
std::string blocPrototype(const Tprototype& p) {
    // Brings the block to the convention of the other lines: breaks at the end are removed, as the
    // next piece brings its own and a blank line would appear, and one is put in front if it is
    // absent.
    std::string bloc;
    ecritPrototypes(p, bloc);
    while (bloc.ends_with(finDeLigneTexte)) bloc.resize(bloc.size() - finDeLigneTexte.size());
    if (!bloc.starts_with(finDeLigneTexte)) bloc.insert(0, finDeLigneTexte);
    return bloc;
}

// The list can be absent and can have empty slots; neither writes anything.
void etapePrototypes(EcritureFigure& e, const TetapeTexteFigure&) {
    const TlistePrototypes* liste = listePrototypesDe(e.f);
    if (!liste) return;
    for (const Tprototype* p : liste->prototypes)
        if (p) e.bloc(blocPrototype(*p));
}

// These objects exist in every figure and have no creation sentence here, only drawing
// particulars; particularitesDessin gives an empty string for those that have kept their defaults.
void etapeParticularitesAxes(EcritureFigure& e, const TetapeTexteFigure&) {
    for (int k = objetOrigine; k <= objetAxeZ; ++k) e.ligne(particularitesDessin(e.f, k));
}

// With sections, displays and commands are passed over here and left to their own steps; without
// them, every user object is written here in creation order.
void etapeObjets(EcritureFigure& e, const TetapeTexteFigure&) {
    for (int k = premierObjetUtilisateur; k <= e.f.nombreObjets; ++k)
        if (!(e.sections && enSection(d(e.f, k)))) lignesObjet(e, k);
}

// Must run after etapeObjets, which fills the set. The lines follow object numbers.
void etapeParticularitesDifferees(EcritureFigure& e, const TetapeTexteFigure&) {
    for (int k = premierObjetUtilisateur; k <= e.f.nombreObjets; ++k)
        if (e.differees.contient(static_cast<unsigned>(k))) e.ligne(particularitesDessin(e.f, k));
}

bool aDesObjets(const TfigureKorimble& f, TcategorieObjet c) {
    for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k)
        if (d(f, k).categorie == c) return true;
    return false;
}

// Displays: in sections their sentences come here, whatever the zone's height, so that no
// display is lost from a file; the zone's height when it has one.
void etapeAffichages(EcritureFigure& e, const TetapeTexteFigure& etape) {
    const TfigureKorimble& f = e.f;
    // Without sections the displays' sentences are already written by etapeObjets, so a zone of no
    // height leaves nothing to do, not even the positions.
    if (f.hauteurZoneAffichages <= 0 && !(e.sections && aDesObjets(f, categorieAffichage))) return;
    e.ligneVide();
    if (f.hauteurZoneAffichages > 0) e.ligne(ligne(etape.phrase, texteNombre(f.hauteurZoneAffichages)));
    for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k) {
        if (d(f, k).categorie != categorieAffichage) continue;
        if (e.sections) {
            // Displays are not passed through lignesObjet: their drawing line is written at once,
            // even when a colour depends on another object, since the step for postponed lines is
            // already over.
            e.ligne(phraseCreationObjet(f, k));
            e.ligne(particularitesDessin(f, k));
        }
        // Written in both modes, with the display's first two reals as its position.
        e.ligne(ligne(phrasePositionAffichage,
                      nomObjet(f, k) + ";" + texteNombre(reelObjet1(f, k)) + ";" + texteNombre(reelObjet2(f, k)),
                      indentationObjet));
    }
}

void etapeCommandes(EcritureFigure& e, const TetapeTexteFigure&) {
    const TfigureKorimble& f = e.f;
    // Tested first so that a figure without commands does not get a lone blank line.
    if (!aDesObjets(f, categorieCommande)) return;
    e.ligneVide();
    for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k) {
        const TdescripteurObjet& o = d(f, k);
        if (o.categorie != categorieCommande) continue;
        // Without sections this sentence is already in the text, and only the saved positions or
        // view are added below.
        if (e.sections) e.ligne(phraseCreationObjet(f, k));
        if (o.codeConstruction == codePositionsMemorisees || o.codeConstruction == codeVueMemorisee)
            lignesParametresCommande(e, k);
    }
}

// One line per convex object with the drawable objects limited to it; a line the reader would
// refuse goes on in another line for the same convex object.
void etapeDessinsLimites(EcritureFigure& e, const TetapeTexteFigure& etape) {
    // A first pass looks for at least one limited object, so that the blank line is written only
    // when a sentence follows. It starts at objetVecteurI because predefined objects can be
    // limited too.
    const TfigureKorimble& f = e.f;
    bool limite = false;
    for (int k = objetVecteurI; k <= f.nombreObjets && !limite; ++k)
        limite = objetDessinable(d(f, k)) && d(f, k).boiteLimite != 0;
    if (!limite) return;
    e.ligneVide();
    // Length of the model as stored, before it is filled, which is used below to estimate the
    // length of the finished line.
    const std::size_t phrase = phraseDeNumero(etape.phrase).size();
    for (int convexe = premierObjetUtilisateur; convexe <= f.nombreObjets; ++convexe) {
        // Only objects whose construction counts as convex can be the limit; boiteLimite holds
        // such an object's number, 0 for none.
        if (!usageCode(d(f, convexe).codeConstruction, usageConvexe)) continue;
        const std::string nom = nomObjet(f, convexe);
        std::string liste;
        for (int k = objetVecteurI; k <= f.nombreObjets; ++k) {
            if (!objetDessinable(d(f, k)) || d(f, k).boiteLimite != convexe) continue;
            std::string item = nomObjetAvecDelimiteurs(f, k);
            base::coupe(item, longueurMaxItem);
            // The 2 stands for the ", " still to be added. With a phrase of 60 characters, a name
            // of 10 and a list of 170, an item of 8 gives 250 and stays on the line; an item of 9
            // gives 251 and opens another. The first item is always accepted, so no line goes out
            // with an empty list.
            if (!liste.empty() && phrase + nom.size() + liste.size() + 2 + item.size() > longueurMaxLigneLue) {
                e.ligne(ligne(etape.phrase, nom + ";" + liste));
                liste.clear();
            }
            if (!liste.empty()) liste += ", ";
            liste += item;
        }
        if (!liste.empty()) e.ligne(ligne(etape.phrase, nom + ";" + liste));
    }
}

// Also serves as the test for the default frame: the table compares this finished text with
// "0.1;0.1;0.9;0.9", so two values that differ only past the cut count as equal.
std::string argumentsDoubleCadre(const TfigureKorimble& f) {
    std::string r;
    for (std::size_t i = 0; i < f.cadreImage.size(); ++i) {
        std::string v = base::texteReel(f.cadreImage[i]);
        base::coupe(v, longueurMaxFraction);
        if (i > 0) r += ';';
        r += v;
    }
    return r;
}

void etapePreferencesImage(EcritureFigure& e, const TetapeTexteFigure& etape) {
    const TfigureKorimble& f = e.f;
    e.ligne(ligne(etape.phrase));
    // The length in millimetres refers either to the width of the image or to the unit of Uxyz;
    // the flag selects which word goes before it.
    const std::uint16_t reference = f.referenceLargeurImage ? motLargeurImage : motUniteUxyz;
    e.ligne(ligne(phraseUniteReference, phraseDeNumero(reference) + ";" + texteNombre(f.millimetresReference),
                  indentationValeurs));
    // Only 2 and 3 are vector copies; every other value is written as point by point.
    const std::uint16_t type = f.typeCopie == 2   ? motVectoriseeCouleur
                               : f.typeCopie == 3 ? motVectoriseeNoirEtBlanc
                                                  : motPointParPoint;
    e.ligne(ligne(phraseTypeCopie, phraseDeNumero(type), indentationValeurs));
}

void etapeNonValides(EcritureFigure& e, const TetapeTexteFigure&) {
    e.ligne(ligne(e.f.objetsInvalidesPermis ? phraseAutoriseNonValides : phraseInterditNonValides));
}

// The exchange of shared values: importing on, and exporting off, which a figure read with
// "Exportation interdite" must keep once saved.
void etapeEchanges(EcritureFigure& e, const TetapeTexteFigure&) {
    // The two lines are independent: one, both or neither can appear.
    if (e.f.echangeActif != 0) e.ligne(ligne(phraseImportationActive));
    if (e.f.octetValeursPartagees == 0) e.ligne(ligne(phraseExportationInterdite));
}

void etapePlanIsole(EcritureFigure& e, const TetapeTexteFigure&) {
    const TfigureKorimble& f = e.f;
    e.ligneVide();
    // The plane is written even when it is not isolated at the moment; the choice of phrase keeps
    // the difference between an active plane and one merely proposed.
    e.ligne(ligne(f.planIsoleActif ? phrasePlanIsole : phrasePlanIsoleParDefaut, textePlan(f, f.planIsole)));
}

// Lines that stand each for one user object, with one blank line before the first.
template <class LigneObjet>
void lignesParObjet(EcritureFigure& e, LigneObjet ligneObjet) {
    // The blank line waits for the first non-empty result, so a figure with nothing to say gets
    // none. An empty string from ligneObjet means no line for that object.
    bool premiere = true;
    for (int k = premierObjetUtilisateur; k <= e.f.nombreObjets; ++k) {
        const std::string l = ligneObjet(k);
        if (l.empty()) continue;
        if (premiere) e.ligneVide();
        premiere = false;
        e.ligne(l);
    }
}

void etapePointsColles(EcritureFigure& e, const TetapeTexteFigure& etape) {
    const TfigureKorimble& f = e.f;
    lignesParObjet(e, [&](int k) {
        const TdescripteurObjet& o = d(f, k);
        // The stored number is checked against the figure before its name is asked for; 0 or a
        // number out of range means that the point is not attached.
        if (o.codeConstruction != codePointLibreEspace || !objetExiste(f, o.pointColle)) return std::string();
        return ligne(etape.phrase, nomObjet(f, k) + ";" + nomObjet(f, o.pointColle));
    });
}

void etapeAffichagesPoints(EcritureFigure& e, const TetapeTexteFigure& etape) {
    const TfigureKorimble& f = e.f;
    lignesParObjet(e, [&](int k) {
        const TdescripteurObjet& o = d(f, k);
        if (o.categorie != categoriePoint) return std::string();
        const std::string texte = texteAffichageObjet(f, k);
        if (texte.empty()) return std::string();
        // A point's style bit 13 asks for its large display.
        return ligne(avecMarquesNumeriques(o.style) ? etape.phraseSuite : etape.phrase, nomObjet(f, k) + ";" + texte);
    });
}

// Positions joined by "," over lines of a little more than 50 characters, each without its
// last ",".
void etapeOptionsInterdites(EcritureFigure& e, const TetapeTexteFigure& etape) {
    // The hook belongs to the interface and may not be set; the step then writes nothing.
    if (!crochetsEcriture.positionsMenusInterdits) return;
    const Lignes positions = crochetsEcriture.positionsMenusInterdits(e.f);
    if (positions.empty()) return;
    e.ligneVide();
    std::string texte;
    // Needs a text that is not empty, as it removes the last character; both calls guarantee it,
    // one by the length test, the other by the test after the loop.
    auto ferme = [&] {
        texte.pop_back();
        e.ligne(ligne(etape.phrase, texte));
        texte.clear();
    };
    for (const std::string& p : positions) {
        if (p.empty()) continue;
        texte += p + ",";
        if (texte.size() > longueurMorceauPositions) ferme();
    }
    if (!texte.empty()) ferme();
}

void etapeDemarrage(EcritureFigure& e, const TetapeTexteFigure&) {
    if (!e.f.texteDemarrage) return;
    // ligneDemarrageLocalisee moves the pointer on at each call, and an empty result ends the
    // loop. The figure's own text is not changed, only the local pointer.
    for (const char* curseur = e.f.texteDemarrage;;) {
        const std::string l = ligneDemarrageLocalisee(curseur);
        if (l.empty()) break;
        e.ligne(std::string(finDeLigneTexte) + l);
    }
}

// The comment as it was given, without the line breaks and blanks at its end: the reader
// drops them before the end line, so they could not be read back.
std::string_view commentaire(const TfigureKorimble& f) {
    if (!f.texteCommentaire) return {};
    std::string_view c(f.texteCommentaire);
    while (!c.empty() && (c.back() == '\r' || c.back() == '\n' || c.back() == ' ' || c.back() == '\t'))
        c.remove_suffix(1);
    return c;
}

void etapeCommentaire(EcritureFigure& e, const TetapeTexteFigure& etape) {
    e.ligne(ligne(etape.phrase));
    // The comment goes in raw and in one piece because it can hold line breaks of its own, which a
    // single sentence of the text does not.
    e.brut(finDeLigneTexte);
    e.brut(commentaire(e.f));
}

void etapeLigneVide(EcritureFigure& e, const TetapeTexteFigure&) { e.ligneVide(); }

// --- the steps ------------------------------------------------------------------------------

using F = const TfigureKorimble&;

// The piloted object the settings write: the one the mouse gesture under way gives back.
std::uint8_t objetPiloteEcrit(F f) {
    // Without an interface hook, the number stored in the figure is used directly.
    const auto apresGeste = crochetsInterface().objetPiloteApresGeste;
    return apresGeste ? apresGeste(f) : f.objetPilote;
}
const TdescripteurObjet& o_(F f, int k) { return d(f, k); }

// The rows' order is the order of the text. Objects are created by step 13 and, in sections, by 15
// and 16, and the settings that name them come after; a row that names objects must not be moved
// before those steps.
constexpr TetapeTexteFigure etapes[] = {
    {.etape = 1, .ecrit = etapeEnTete},
    {.etape = 2, .phrase = phraseNumeroVersion,
     .arguments = [](F f) { return texteNombre(f.numeroVersion != 0 ? f.numeroVersion : 1); }},
    {.etape = 3, .ecrit = etapeLigneVide},
    {.etape = 4, .ecrit = etapePrototypes},
    {.etape = 5, .phrase = phraseZoom,
     .arguments = [](F f) { return f.zoomLu.zoom == f.zoom && !f.zoomLu.texte.estVide() ? f.zoomLu.texte.str() : texteNombre(f.zoom); }},
    {.etape = 6, .phrase = phraseRotationsRxyz, .arguments = [](F f) {
         // The order vertical, horizontal, frontal must match the one in rotationsLues. As long as
         // all three angles are those that were read, the texts read are written back unchanged,
         // which avoids drift through radians; a single changed angle makes all three be written
         // from their values. The zoom row above works the same way.
         const std::array angles{f.angleVertical, f.angleHorizontal, f.angleFrontal};
         const auto& lues = f.rotationsLues;
         if (lues.angles == angles && !lues.textes[0].estVide())
             return lues.textes[0].str() + ";" + lues.textes[1].str() + ";" + lues.textes[2].str();
         return texteAngle(angles[0]) + ";" + texteAngle(angles[1]) + ";" + texteAngle(angles[2]);
     }},
    {.etape = 7, .phrase = phrasePositionRxyz,
     .condition = [](F f) {
         // One coordinate off centre is enough to write both. A position of 0.505 is 0.005 from
         // the default and is left out; 0.52 is 0.02 away and is written.
         return std::fabs(f.positionX - positionRxyzParDefaut) > ecartPositionRxyz ||
                std::fabs(f.positionY - positionRxyzParDefaut) > ecartPositionRxyz;
     },
     .arguments = [](F f) { return base::texteReelChiffres(f.positionX, 4) + ";" + base::texteReelChiffres(f.positionY, 4); }},
    {.etape = 8, .phrase = phraseProjectionOblique, .condition = [](F f) { return f.projectionOblique != 0; }},
    {.etape = 9, .phrase = phraseParametresProjection,
     .condition = [](F f) {
         // Independent of the previous row: changed parameters are kept even when the oblique
         // projection is off. With the tolerance of 0.001, -0.3005 counts as the default and
         // -0.305 does not.
         return std::fabs(f.parametresOblique[0] - projectionParDefaut) > ecartProjection ||
                std::fabs(f.parametresOblique[1] - projectionParDefaut) > ecartProjection;
     },
     .arguments = [](F f) {
         return base::texteReelChiffres(f.parametresOblique[0], 4) + ";" + base::texteReelChiffres(f.parametresOblique[1], 4);
     }},
    {.etape = 10, .phrase = phraseRepereAffiche, .condition = [](F f) { return objetDessine(o_(f, objetRxyz).style); }},
    {.etape = 11, .phrase = phraseDessinDe, .ecrit = etapeParticularitesAxes},
    {.etape = 12, .condition = [](F f) { return f.nombreObjets > nombreObjetsPredefinis; }, .ecrit = etapeLigneVide},
    {.etape = 13, .ecrit = etapeObjets},
    {.etape = 14, .phrase = phraseDessinDe, .ecrit = etapeParticularitesDifferees},
    {.etape = 15, .phrase = phraseHauteurAffichages, .ecrit = etapeAffichages},
    {.etape = 16, .phrase = phraseParametresPour, .ecrit = etapeCommandes},
    {.etape = 17, .phrase = phrasePilotageEnBoucle, .ligneVide = TligneVide::avant,
     .items = [](F f) {
         // Both tests are needed, since the loop mark only has a meaning for a free number in an
         // interval.
         return noms(f, premierObjetUtilisateur,
                     [](const TdescripteurObjet& o, int) { return nombreLibreDansIntervalle(o) && pilotageEnBoucle(o); });
     }},
    {.etape = 18, .phrase = phraseObjetsBloques, .ligneVide = TligneVide::avant,
     .items = [](F f) {
         return noms(f, premierObjetUtilisateur,
                     [](const TdescripteurObjet& o, int) { return objetLibre(o) && interditDePilotage(o); });
     }},
    {.etape = 19, .phrase = phraseObjetPiloteClavier, .ligneVide = TligneVide::avant,
     .condition = [](F f) {
         // Condition and argument ask the same function, so that the object tested for existence
         // is the one whose name is written.
         const std::uint8_t p = objetPiloteEcrit(f);
         return p != 0 && objetExiste(f, p);
     },
     .arguments = [](F f) { return nomObjet(f, objetPiloteEcrit(f)); }},
    {.etape = 20, .phrase = phraseSelectionTrace, .phraseSuite = phraseSuiteSelectionTrace,
     .ligneVide = TligneVide::avant,
     .items = [](F f) {
         // The selection is kept as a set of object numbers in the figure, not in the objects, so
         // the test uses the number and ignores the descriptor.
         return noms(
             f, premierObjetUtilisateur,
             [&f](const TdescripteurObjet&, int k) { return f.selectionTrace.contient(static_cast<unsigned>(k)); },
             nomObjetAvecDelimiteurs);
     }},
    {.etape = 21, .phrase = phraseDessinsLimites, .ecrit = etapeDessinsLimites},
    {.etape = 22, .phrase = phraseDoubleCadre, .ligneVide = TligneVide::avant,
     .condition = [](F f) { return argumentsDoubleCadre(f) != "0.1;0.1;0.9;0.9"; },
     .arguments = argumentsDoubleCadre},
    {.etape = 23, .phrase = phrasePreferencesImage, .condition = [](F f) { return f.millimetresReference > 0; },
     .ecrit = etapePreferencesImage},
    {.etape = 24, .phrase = phraseRepereParDefaut, .ligneVide = TligneVide::avant,
     .condition = [](F f) { return f.repereParDefaut >= premierObjetUtilisateur && objetExiste(f, f.repereParDefaut); },
     .arguments = [](F f) { return nomObjet(f, f.repereParDefaut); }},
    {.etape = 25, .phrase = phraseUniteParDefaut, .ligneVide = TligneVide::avant,
     .condition = [](F f) { return f.uniteParDefaut >= premierObjetUtilisateur && objetExiste(f, f.uniteParDefaut); },
     .arguments = [](F f) { return nomObjet(f, f.uniteParDefaut); }},
    {.etape = 26, .phrase = phraseAnglesEnDegres, .ligneVide = TligneVide::avant,
     .condition = [](F f) { return f.anglesEnDegresParDefaut != 0; }},
    {.etape = 27, .phrase = phrasePasRotation, .ligneVide = TligneVide::avant,
     .condition = [](F f) { return f.pasRotationClavier != pasRotationParDefaut; },
     .arguments = [](F f) { return texteNombre(f.pasRotationClavier); }},
    {.etape = 28, .phrase = phraseObjetsProteges, .ligneVide = TligneVide::avant,
     .items = [](F f) {
         return noms(
             f, premierObjetUtilisateur,
             [](const TdescripteurObjet& o, int) {
                 // An object with one of the two narrower protections is left to the next two
                 // rows, so it is not also announced as fully protected.
                 return objetProtege(o) && !protegeRappelLimite(o) && !protegeSaufRedefinition(o);
             },
             nomObjetAvecDelimiteurs);
     }},
    {.etape = 29, .phrase = phraseProtegesRappelLimite, .ligneVide = TligneVide::avant,
     .items = [](F f) {
         return noms(
             f, premierObjetUtilisateur, [](const TdescripteurObjet& o, int) { return protegeRappelLimite(o); },
             nomObjetAvecDelimiteurs);
     }},
    {.etape = 30, .phrase = phraseProtegeSaufRedefinition, .ligneVide = TligneVide::avant,
     .items = [](F f) {
         return noms(
             f, premierObjetUtilisateur, [](const TdescripteurObjet& o, int) { return protegeSaufRedefinition(o); },
             nomObjetAvecDelimiteurs);
     }},
    // The record keeps no mark of an explicit choice: a choice that differs from the suite's
    // default is the one that must be written to come back.
    {.etape = 31, .condition = [](F f) {
         // With a default that forbids invalid objects, a figure that allows them writes its line,
         // and one that forbids them writes nothing. An absent table counts as a default that
         // forbids.
         const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
         return (f.objetsInvalidesPermis != 0) != (t && t->objetsNonValidesPermis);
     },
     .ecrit = etapeNonValides},
    {.etape = 32, .ecrit = etapeEchanges},
    {.etape = 33, .phrase = phraseImportationRotations, .condition = [](F f) { return f.importeRotations != 0; }},
    {.etape = 34, .phrase = phraseExportationRotations, .condition = [](F f) { return f.exporteRotations != 0; }},
    {.etape = 35, .phrase = phraseFilDeFer, .condition = [](F f) { return f.filDeFer != 0; }},
    {.etape = 36, .phrase = phraseCachesEnPointille, .condition = [](F f) { return f.pointillesCaches != 0; }},
    {.etape = 37, .phrase = phraseNomsPointsCaches, .condition = [](F f) { return f.nomsPointsAffiches == 0; }},
    {.etape = 38, .phrase = phrasePlanDeFace, .ligneVide = TligneVide::avant,
     .condition = [](F f) { return objetExiste(f, f.planDeFace[0]); },
     .arguments = [](F f) { return textePlan(f, f.planDeFace) + ";" + texteNombre(f.etapesPlanDeFace); }},
    {.etape = 39, .condition = [](F f) { return objetExiste(f, f.planIsole[0]); }, .ecrit = etapePlanIsole},
    {.etape = 40, .phrase = phrasePlanDeFaceMaintenu, .condition = [](F f) { return f.planDeFaceMaintenu != 0; }},
    {.etape = 41, .phrase = phraseCadrageInterdit, .condition = [](F f) { return f.cadrageInterdit != 0; }},
    {.etape = 42, .phrase = phraseVueInterdite, .condition = [](F f) { return f.vueModifiable == 0; }},
    {.etape = 43, .phrase = phrasePeriodeHeure, .ligneVide = TligneVide::avant,
     .condition = [](F f) { return f.delaiHorloge != periodeHeureParDefaut; },
     .arguments = [](F f) { return texteNombre(f.delaiHorloge); }},
    {.etape = 44, .phrase = phraseCouleurFond, .ligneVide = TligneVide::avant,
     .condition = [](F f) { return f.fondPropre != 0; },
     .arguments = [](F f) { return texteCouleurRVB(static_cast<std::uint32_t>(f.couleurFondPropre)); }},
    {.etape = 45, .phrase = phrasePointColle, .ligneVide = TligneVide::avantPremiere, .ecrit = etapePointsColles},
    {.etape = 46, .phrase = phraseAfficherALaPlace, .phraseSuite = phraseAfficherEnGrand,
     .ligneVide = TligneVide::avantPremiere, .ecrit = etapeAffichagesPoints},
    {.etape = 47, .phrase = phraseObjetsAccesInterdit, .ligneVide = TligneVide::avant,
     .items = [](F f) {
         // Starts at objetRxyz rather than at the first user object, as access to predefined
         // objects can be forbidden too.
         return noms(
             f, objetRxyz, [](const TdescripteurObjet& o, int) { return accesInterdit(o); }, nomObjetAvecDelimiteurs);
     }},
    {.etape = 48, .phrase = phraseOptionsInterdites, .ligneVide = TligneVide::avant, .ecrit = etapeOptionsInterdites},
    {.etape = 49, .phrase = phraseGrosCaracteres, .condition = [](F f) { return f.grosCaracteres != 0; }},
    {.etape = 50, .ecrit = etapeDemarrage},
    {.etape = 51, .ecrit = etapeLigneVide},
    {.etape = 52, .phrase = phraseCommentaire, .condition = [](F f) { return !commentaire(f).empty(); },
     .ecrit = etapeCommentaire},
    {.etape = 53, .phrase = phraseFinFigure},
};
static_assert(std::size(etapes) == 53, "one row per step of the text");

// The writer follows the array and never reads the step number, so this check is what keeps the
// numbers true when a row is inserted or moved.
constexpr bool etapesEnOrdre() {
    for (std::size_t i = 0; i < std::size(etapes); ++i)
        if (etapes[i].etape != i + 1) return false;
    return true;
}
static_assert(etapesEnOrdre(), "the rows in the order of their steps");

// By kind of free object: the default step, the support's keyword for the piloting step and
// whether the step-reference mark means Uxyz.
constexpr TpilotageParDefaut pilotages[] = {
    /* aucun */ {"1", 0, false},
    /* surDroiteGraduee */ {"1", 0, false},
    /* coordonneesEntieres */ {"1", 0, false},
    /* surSegment */ {"0.01", motParSegment, true},
    /* surDemiDroite */ {"0.1", motParRepereDemiDroite, false},
    /* surDroite */ {"0.1", motParRepereDroite, false},
    /* surCercle */ {"0.01", motParCercle, true},
    /* surArc */ {"0.01", motParArc, true},
    /* entierDansIntervalle */ {"1", 0, false},
    /* reelDansIntervalle */ {"0.1", 0, false},
    /* reel */ {"0.1", 0, false},
    /* entier */ {"1", 0, false},
    /* espace */ {"0.1", 0, false},
    /* plan */ {"0.1", 0, false},
    /* polygone */ {"0.01", 0, false},
    /* sphere */ {"1", 0, false},
};
// Compares only the number of rows. Their order must follow TgenreLibre as well, because
// pilotageParDefaut uses the enum value as the index.
static_assert(std::size(pilotages) == std::size(objetsLibres), "one default piloting per kind of free object");

}  // namespace

std::span<const TetapeTexteFigure> etapesTexteFigure() { return etapes; }

const TpilotageParDefaut& pilotageParDefaut(TgenreLibre genre) { return pilotages[static_cast<std::size_t>(genre)]; }

// Gives an empty string for an object that is not free, so callers need no test of their own.
std::string valeursObjetLibre(const TfigureKorimble& f, int k) {
    const TdescripteurObjet& o = d(f, k);
    if (!objetLibre(o)) return {};
    const TobjetLibre& libre = objetLibreDeGenre(genreLibre(o.codeConstruction));
    std::string valeurs = nomObjet(f, k);
    // The order written can differ from the order stored; reelEcritLibre turns the i-th written
    // value into the rank of the stored real.
    for (int i = 0; i < libre.nbReels; ++i) valeurs += ";" + texteNombre(reelObjet(f, k, reelEcritLibre(libre, i)));
    const std::uint16_t phrase = libre.nbReels == 3   ? phraseObjetLibreTroisParametres
                                 : libre.nbReels == 2 ? phraseObjetLibreDeuxParametres
                                                      : phraseObjetLibreUnParametre;
    return ligne(phrase, valeurs, indentationObjet);
}

// For callers that want only the line and not whether its step can be read back.
std::string lignePasPilotage(const TfigureKorimble& f, int k) {
    bool relisible = true;
    return lignePasPilotage(f, k, relisible);
}

std::string lignePasPilotage(const TfigureKorimble& f, int k, bool& relisible) {
    // Set before the early returns: a line that is not written has nothing to read back, so it
    // must not make the text refused.
    relisible = true;
    const TdescripteurObjet& o = d(f, k);
    if (!objetLibre(o)) return {};
    const TgenreLibre genre = genreLibre(o.codeConstruction);
    const TpilotageParDefaut& defaut = pilotageParDefaut(genre);
    // A number in an interval keeps its step after its two bounds.
    const int rang = objetLibreDeGenre(genre).intervalle ? 3 : 1;
    std::string pas;
    double v = 0;
    // The step's formula, when there is one, is preferred to its number, so that what the user
    // typed survives; its value is computed to check it against the stored step.
    if (rang <= o.nbExpressions) {
        pas = texteExpressionStockee(f, expressionObjet(f, k, rang), false);
        std::uint16_t erreur = 0;
        valeurExpression(f, pas, 2, erreur, v);
    }
    // The step in use is the last of the object's reals.
    const double r = o.nbReels > 0 ? reelObjet(f, k, o.nbReels) : 0;
    // The formula's text is kept only if its value is within a tenth of the stored step. A text
    // worth 0.1 is kept for a step of 0.105 (0.005 against 0.01) but replaced by the number for a
    // step of 0.2. The negated form also rejects a value that is not a number, and a negative
    // value never passes.
    if (pas.empty() || !(std::fabs(v - r) <= 0.1 * v)) pas = texteNombre(r);
    const bool autreReference = defaut.motSupport != 0 && referencePasPilotage(o);
    // The line is left out when step, reference and the right to change are all the defaults. The
    // step is compared as text, so a formula worth the default is still written.
    if (pas == defaut.pas && !autreReference && !nonModifiable(o)) return {};
    relisible = base::pasRelisible(pas, r);
    std::string mots = phraseDeNumero(nonModifiable(o) ? motNonModifiable : motModifiable);
    if (defaut.motSupport != 0) {
        // The mark has opposite meanings by kind. On a segment (true in the table) a marked object
        // is written with Uxyz and an unmarked one with the segment's word; on a line (false) a
        // marked one takes the line's frame and an unmarked one Uxyz.
        const bool uxyz = referencePasPilotage(o) == defaut.uxyzQuandMarque;
        mots = phraseDeNumero(uxyz ? std::uint16_t{motParUxyz} : defaut.motSupport) + "," + mots;
    }
    return ligne(phrasePasPilotage, nomObjet(f, k) + ";" + pas + ";" + mots, indentationObjet);
}

namespace {

// The keyword of one of the 16 named colours, 0 for the others.
std::uint16_t motCleCouleur(const TstyleObjet& s) {
    struct Nommee {
        std::uint8_t r, v, b;
        std::uint16_t mot;
    };
    // Colours match exactly, with no nearest choice. Black has two rows, as (1, 0, 0) is also
    // taken for it. A shade not in the list gives 0 and is written by its components.
    static constexpr Nommee nommees[] = {
        {255, 255, 255, 2447}, {0, 0, 0, 2448},       {1, 0, 0, 2448},     {192, 192, 192, 2449},
        {128, 128, 128, 2450}, {255, 0, 255, 2451},   {128, 0, 128, 2452}, {255, 0, 0, 2453},
        {128, 0, 0, 2454},     {0, 255, 255, 2455},   {0, 128, 128, 2456}, {0, 0, 255, 2457},
        {0, 0, 128, 2458},     {255, 255, 0, 2459},   {128, 128, 0, 2460}, {0, 255, 0, 2461},
        {0, 128, 0, 2462},
    };
    for (const Nommee& n : nommees)
        if (n.r == s.rouge && n.v == s.vert && n.b == s.bleu) return n.mot;
    return 0;
}
// Must stay equal to the table's numbers for these two colours: particularitesDessin compares its
// result with them to leave out default colours.
constexpr std::uint16_t motNoir = 2448, motRouge = 2453;

bool objetDuRepere(int k) { return k >= objetOrigine && k <= objetAxeZ; }

// Each component is written on its own, either the name of the object that gives it or its number:
// red 10, green from an object named n and blue 0 give "10,n,0" after the phrase. The parenthesis
// is closed here.
std::string itemCouleur(const TfigureKorimble& f, const TstyleObjet& s) {
    const std::uint8_t valeurs[] = {s.rouge, s.vert, s.bleu};
    std::string t = phraseDeNumero(phraseCouleurRVB);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) t += ',';
        t += s.objetsCouleur[i] != 0 ? nomObjet(f, s.objetsCouleur[i]) : texteNombre(valeurs[i]);
    }
    return t + ")";
}

// The final object of the prototype that made the object, when the prototype gave it drawing
// particulars of its own.
const TdescripteurObjet* finalDuPrototype(const TfigureKorimble& f, const TdescripteurObjet& o) {
    // The stored number counts from 1, with 0 for an object made without a prototype; the bound
    // protects the access to the array.
    if (o.prototypeObjet == 0 || o.prototypeObjet > capacitePrototypes) return nullptr;
    const TlistePrototypes* liste = listePrototypesDe(f);
    const Tprototype* p = liste ? liste->prototypes[o.prototypeObjet - 1u] : nullptr;
    if (!p || !p->dessinResultat || !p->sousFigure) return nullptr;
    // The final object is the last one of the prototype's own figure. The pointer leads into that
    // figure and is valid only while the prototype stays in the list.
    return &objetNumero(*p->sousFigure, p->sousFigure->nombreObjets);
}

bool categorieTraitEpais(TcategorieObjet c) {
    // The ranges rely on the order of the categories in their enum; a category inserted between
    // two bounds would be included without any change here.
    return (c >= categorieSegment && c <= categorieArc) || c == categoriePolyedre || c == categoriePolygone ||
           c == categorieSphere || c == categorieMaillage || c == categorieCourbe;
}

bool categorieTirete(TcategorieObjet c) {
    return (c >= categorieSegment && c <= categorieDemiDroite) || c == categoriePolyedre || c == categoriePolygone;
}

// The surfaces that can be filled: the convex ones and the nets.
bool surfaceRemplissable(const TdescripteurObjet& o) {
    return usageCode(o.codeConstruction, usageConvexe) || o.codeConstruction == codePatron;
}

std::uint16_t motRemplissage(int genre) {
    // By fill kind: none, opaque, diagonal, reverse diagonal, horizontal, vertical.
    constexpr std::uint16_t mots[] = {0, 2463, 2473, 2474, 2471, 2472};
    // 0, for no fill or a kind outside the table, tells the caller to write no word.
    return genre >= 0 && genre < static_cast<int>(std::size(mots)) ? mots[genre] : 0;
}

}  // namespace

// Gathers the words that differ from the defaults for the object's category, then returns an empty
// string if there are none. The words keep a fixed order, which memeTexte depends on when it
// compares two figures as text.
std::string particularitesDessin(const TfigureKorimble& f, int k) {
    const TdescripteurObjet& o = d(f, k);
    const TstyleObjet& s = o.style;
    const TcategorieObjet c = o.categorie;
    std::string items;
    auto item = [&items](std::string_view t) {
        if (!items.empty()) items += ", ";
        items += t;
    };
    auto mot = [&item](std::uint16_t phrase) { item(phraseDeNumero(phrase)); };

    const TdescripteurObjet* dernier = finalDuPrototype(f, o);
    const bool variable = s.objetsCouleur != std::array<std::uint8_t, 3>{};
    // Becomes true only when dernier exists, which is why the last test may read dernier->style
    // without checking the pointer.
    bool couleurOmise = false;
    if (dernier) {
        const TstyleObjet& fs = dernier->style;
        // The colour is left to the prototype when its final object has a variable colour, or the
        // same fixed colour as this object.
        couleurOmise = fs.objetsCouleur != std::array<std::uint8_t, 3>{} ||
                       (fs.rouge == s.rouge && fs.vert == s.vert && fs.bleu == s.bleu);
    }
    if (!couleurOmise) {
        // A colour that depends on objects has no keyword, even if its present value matches one,
        // so it is forced into the component form.
        const std::uint16_t m = variable ? 0 : motCleCouleur(s);
        if (m == 0) {
            item(itemCouleur(f, s));
        } else if (objetDuRepere(k) ? m != motRouge : m != motNoir) {
            // The default colour is red for the origin and axes and black for the rest: a black
            // segment gets no colour word, a black axis does.
            mot(m);
        }
    }
    // The eight phrase numbers are taken by position, so their order must not change.
    if (c == categoriePoint) base::motsPoint(s, {2476, 2477, 2478, 2475, 2464, 2498, 2499, 2465}, mot);
    if (categorieTraitEpais(c) && epaisseurTrait(s) == 2) mot(2467);
    if (categorieTirete(c) && traitTirete(s)) mot(2466);
    if (surfaceRemplissable(o))
        if (const std::uint16_t m = motRemplissage(typeRemplissage(s))) mot(m);
    if (c == categorieRepere) {
        // With a grid, the graduation is not looked at; the word for neither appears only when
        // both are absent. Number marks are added independently.
        if (!repereGradue(s) && !avecQuadrillage(s)) mot(2468);
        if (avecQuadrillage(s)) mot(2470);
        if (avecMarquesNumeriques(s)) mot(2469);
    }
    if (o.codeConstruction == codeDroiteMunieRepere) {
        if (!repereGradue(s)) mot(2468);
        if (avecMarquesNumeriques(s)) mot(2469);
    }
    // One of the two words is always added, so a curve gets its drawing line even with default
    // settings, unless its prototype already gives the same style.
    if (c == categorieCourbe) mot(pointsNonLies(s) ? 2480 : 2496);
    if (c == categorieMaillage) {
        // The first mark that holds wins, and the last word covers a net with none of them, so a
        // net always gets exactly one.
        if (pointsNonLies(s)) mot(2480);
        else if (lignesNiveauPremierParametre(s)) mot(2538);
        else if (lignesNiveauSecondParametre(s)) mot(2539);
        else mot(2496);
    }
    if ((c == categorieCercle || c == categorieArc || c == categorieSphere) && pointsNonLies(s)) mot(2480);
    if (!objetDessine(s)) mot(2479);
    // What the prototype's own particulars already give is not written again.
    if (items.empty() || (couleurOmise && s.motStyle == dernier->style.motStyle)) return {};
    // The origin and axes stand alone in the text, hence no indentation; other objects'
    // particulars sit under their creation sentence.
    return ligne(phraseDessinDe, nomObjetAvecDelimiteurs(f, k) + ";" + items, objetDuRepere(k) ? 0 : indentationObjet);
}

std::vector<std::string> lignesValeursFonction(const TfigureKorimble& f, int k) {
    std::vector<std::string> lignes;
    const Tfonction* fonction = fonctionObjet(f, k);
    // An object without a stored function gives no lines rather than an error.
    if (!fonction) return lignes;
    const std::string nom = nomObjet(f, k);
    // The stored count is bounded by the capacity of the arrays before the points are read.
    const int n = std::min<int>(fonction->nbPoints, base::capacitePointsFonction);
    for (const std::string& points :
         base::morceauxPointsFonction(fonction->abscisses, fonction->ordonnees, n, longueurMorceau))
        lignes.push_back(ligne(phraseValeursPour, nom + ";" + points, indentationValeurs));
    return lignes;
}

// Reads one line and moves the caller's pointer past it. A line stored by phrase number is put
// into the current language; one stored as text comes back unchanged.
std::string ligneDemarrageLocalisee(const char*& curseur) {
    const base::LigneDemarrage l = base::lisLigneDemarrage(curseur);
    if (!l.neutre) return l.texte;
    return l.avecArguments ? base::phraseAvecTousParametres(phraseDeNumero, l.numero, l.arguments, true)
                           : phraseDeNumero(l.numero);
}

// Returns 0 when the text is complete, or an error code with the text emptied, so a caller never
// holds a truncated figure.
std::uint16_t ecritTexteFigure(const TfigureKorimble& f, std::string& texte, bool enSections, std::size_t longueurMax) {
    EcritureFigure e(f, texte, enSections, longueurMax);
    for (const TetapeTexteFigure& etape : etapes) {
        if (etape.condition && !etape.condition(f)) continue;
        // A row with its own writer is handed over entirely: its ligneVide is not applied here, so
        // the writer must add its blank lines itself.
        if (etape.ecrit) {
            etape.ecrit(e, etape);
            continue;
        }
        if (etape.items) {
            const Lignes items = etape.items(f);
            // Tested before the blank line, so that an empty list leaves no trace in the text.
            if (items.empty()) continue;
            if (etape.ligneVide != TligneVide::aucune) e.ligneVide();
            ecritListe(e, etape.phrase, etape.phraseSuite, items, etape.indentation);
            continue;
        }
        if (etape.ligneVide != TligneVide::aucune) e.ligneVide();
        // A row with neither writer nor items is a single sentence, filled with its arguments if
        // it has any.
        e.ligne(ligne(etape.phrase, etape.arguments ? etape.arguments(f) : std::string(), etape.indentation));
    }
    // The length is judged once, after all the steps, and not at each line.
    if (!e.tropLong()) return 0;
    texte.clear();
    return erreurTexteTropLong;
}

// Writes the whole text into a string that is thrown away, so it costs as much as a real writing.
bool texteFigureEcrivible(const TfigureKorimble& f) {
    std::string texte;
    return ecritTexteFigure(f, texte) == 0;
}

// Objects stay in creation order, without separate sections. The error code is dropped: a text too
// long comes back empty.
std::string texteInstantaneFigure(const TfigureKorimble& f) {
    std::string texte;
    ecritTexteFigure(f, texte, false);
    return texte;
}

std::string textePrototypesAnnulation(const TlistePrototypes& liste) {
    std::string texte;
    for (const Tprototype* p : liste.prototypes)
        if (p) texte += blocPrototype(*p);
    // The header is put in front only when at least one prototype was written, so an empty result
    // means that there is nothing to restore.
    if (!texte.empty()) texte.insert(0, ligneEnTeteFigure());
    return texte;
}

namespace {

// Removes a single leading break, the one that ligneTexteFigure puts there; an empty string stays
// empty.
std::string sansFinDeLigne(std::string l) {
    if (l.starts_with(finDeLigneTexte)) l.erase(0, finDeLigneTexte.size());
    return l;
}

}  // namespace

// Must run before the model calls these hooks. The two that give a single sentence remove its line
// break, as their callers receive it outside a figure text.
void installeCrochetsEcriture() {
    crochetsTexte.valeursObjetLibre = [](const TfigureKorimble& f, int k) { return sansFinDeLigne(valeursObjetLibre(f, k)); };
    crochetsTexte.particularitesDessin = [](const TfigureKorimble& f, int k) {
        return sansFinDeLigne(particularitesDessin(f, k));
    };
    crochetsTexte.ecritPrototypesAnnulation = textePrototypesAnnulation;
    crochetsTexte.texteEcrivible = texteFigureEcrivible;
    crochetsTexte.ecritTexte = [](const TfigureKorimble& f, std::string& texte) { return ecritTexteFigure(f, texte) == 0; };
    // Two figures are the same only if both can be written and their texts match to the character;
    // if either one fails, the answer is false, even for a figure compared with itself.
    crochetsTexte.memeTexte = [](const TfigureKorimble& a, const TfigureKorimble& b) {
        std::string ta, tb;
        return ecritTexteFigure(a, ta) == 0 && ecritTexteFigure(b, tb) == 0 && ta == tb;
    };
}

}  // namespace kr
