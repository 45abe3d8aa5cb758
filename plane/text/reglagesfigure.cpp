/*
 * Handles the sentences that change settings of the figure or of objects it already holds.
 * gestionnaireReglage turns a sentence number into a handler, and a null result lets
 * gestionnairePhrase go on to the action and request handlers. A handler resolves its arguments to
 * object numbers or values at the sentence's access level, then writes them into the figure, an
 * object's flags or its style. Failures go through echec or echoue, with nomErreur1 set beforehand
 * where the handler itself names the culprit. Sentences that differ in one detail share a handler,
 * which then looks at numeroPhrase.
 */
#include "plane/text/reglagesfigure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "base/chaines.h"
#include "base/ecriturecommune.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"
#include "plane/text/outilsphrases.h"
#include "plane/text/phrasesfigure.h"

namespace vr {

namespace {

constexpr double periodeTempsMin = 50;
// Stays under 65535, so that the accepted value fits the 16-bit field it is cast to.
constexpr double periodeTempsMax = 60000;
// Millimetres of the reference unit: the copy and double-frame sentences keep their own bound.
constexpr double mmReferenceMax = 900;
constexpr double mmReferenceCopieMax = 500;
constexpr double fractionCadreMin = 0.01;
constexpr double fractionCadreMax = 0.99;
// Multiplying, rounding and dividing by this keeps three decimals: 0.12345 gives 123.45, then 123,
// then 0.123.
constexpr double fractionCadreArrondi = 1000;  // 3 decimals
constexpr double cadreMinPixels = 5;
constexpr double composanteMaxFigure = 255;
// The largest code three components can make: 255 + 256 * 255 + 65536 * 255.
constexpr double couleurMax = 0xFFFFFF;
constexpr std::size_t longueurMaxOption = 80;
// Bounds the whole entry, name, blank and text together, so a longer name leaves less room for the
// text.
constexpr std::size_t longueurMaxEntreeNoms = 80;

TdescripteurObjet& objet(TfigureVarenda& f, int k) { return objetNumero(f, k); }

// The objects of a list argument, as written; false after the message.
struct Liste {
    std::uint8_t nombre = 0;
    TlisteObjets objets{};
    // Iteration stops after nombre entries, so the unused rest of the array is not taken for
    // object numbers.
    const std::uint8_t* begin() const { return objets.data(); }
    const std::uint8_t* end() const { return objets.data() + nombre; }
};

// Reads at the access level of the sentence. On false the error is already recorded in the
// sentence, so a caller just returns.
bool litListe(const TfigureVarenda& f, TphraseAnalysee& a, const std::string& texte, Liste& l) {
    std::uint16_t e = 0;
    analyseListeObjets(f, texte, a.niveauAcces, l.nombre, l.objets, e);
    return !echec(a, e);
}

// The list's objects must pass the test: the first that does not stops the sentence with the
// message, the objects before it keeping what was done to them.
template <class Test, class Action>
void pourChaque(TfigureVarenda& f, TphraseAnalysee& a, const Liste& l, std::uint16_t erreur, Test test, Action action) {
    // Test and action alternate object by object, with no first pass over the list: if the second
    // of three objects fails, the first is already changed and the third is left alone.
    for (std::uint8_t k : l) {
        if (!test(objet(f, k))) {
            nomErreur1.affecte(nomObjetAvecDelimiteurs(f, k));
            echoue(a, erreur);
            return;
        }
        action(k);
    }
}

// Sets (or clears) flags on every object of the list argument.
void marqueListe(TfigureVarenda& f, TphraseAnalysee& a, std::uint16_t masque) {
    Liste l;
    if (!litListe(f, a, a.parametre(1), l)) return;
    // No test is made on the kind of object, unlike pourChaque. The mask may join several flags,
    // which are then set together.
    for (std::uint8_t k : l) fixeMarqueObjet(objet(f, k), masque, true);
}

// The text of the display sentences: what follows the first ":" of the sentence as written,
// blanks and case kept; one blank after the ":" is the sentence's own.
std::string texteApresDeuxPoints(const TphraseAnalysee& a) {
    // Just the first ":" counts, so a later one belongs to the text.
    const std::size_t deuxPoints = a.phraseLue.find(':');
    // The rfind from position 0 is a test for a prefix. A sentence that starts this way, or has no
    // ":", gives its second argument instead of the raw text.
    if (a.phraseLue.rfind(";\\;", 0) == 0 || deuxPoints == std::string::npos) return a.parametre(2);
    std::size_t debut = deuxPoints + 1;
    // One blank at most is dropped: ":  ab" gives " ab". The bound covers a sentence that ends at
    // its ":", for which the text is empty.
    if (debut < a.phraseLue.size() && a.phraseLue[debut] == ' ') ++debut;
    return a.phraseLue.substr(debut);
}

// 2001 and 2002: the text a user point shows in place of its name.
void afficheALaPlace(TfigureVarenda& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    chercheObjetParNom(f, nom10(a.parametre(1)), a.niveauAcces, k, e);
    if (echec(a, e)) return;
    // Predefined objects hold the lowest numbers, up to nombreObjetsPredefinis, and are refused
    // even when they are points.
    if (k <= nombreObjetsPredefinis || objet(f, k).categorie != categoriePoint) {
        nomErreur1.affecte(a.parametre(1));
        echoue(a, erreurDonneeIncorrecte);
        return;
    }
    const std::string texte = texteApresDeuxPoints(a);
    const std::string nom = nomObjet(f, k);
    // The entry is the name, a blank, then the text: point A with text "sommet" gives "A sommet".
    // An empty text, or one equal to the name, leaves the bare name, which takes away a text given
    // earlier.
    std::string entree = texte.empty() || texte == nom ? nom : nom + " " + texte;
    base::coupe(entree, longueurMaxEntreeNoms);
    // The entry is replaced before the style is touched, so a refusal leaves the size of the
    // display as it was.
    if (!remplaceEntreeNoms(f, k, entree)) {
        echoue(a, erreurStructureSaturee);
        return;
    }
    TstyleObjet& s = objet(f, k).styleObjet;
    // The bit is cleared as well as set: a point once shown large returns to normal size with the
    // ordinary sentence.
    if (a.numeroPhrase == phraseAfficherEnGrand) s.motStyle = static_cast<std::uint16_t>(s.motStyle | styleAffichageEnGrand);
    else s.motStyle = static_cast<std::uint16_t>(s.motStyle & ~styleAffichageEnGrand);
    redessine(f, a);
}

void periodeTemps(TfigureVarenda& f, TphraseAnalysee& a) {
    double v = 0;
    if (!entierDansIntervalle(f, a, a.parametre(1), periodeTempsMin, periodeTempsMax, v)) return;
    f.periodeTemps = static_cast<std::uint16_t>(v);
    f.periodeTempsModifiee = 1;
}

// 2191 and 2202: the drawable objects of the list are traced; the others are passed over.
void selectionTrace(TfigureVarenda& f, TphraseAnalysee& a) {
    Liste l;
    if (!litListe(f, a, a.parametre(1), l)) return;
    // The first sentence empties the selection and its continuation adds to it, so a long
    // selection can run over several sentences. Emptying comes after the list is read: a list that
    // fails leaves the old selection in place.
    if (a.numeroPhrase == phraseSelectionTrace) f.selectionTrace.vide();
    for (std::uint8_t k : l)
        if (objetDessinable(objet(f, k))) f.selectionTrace.ajoute(k);
}

void objetPilote(TfigureVarenda& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetLibreDeNom(f, nom10(a.parametre(1)), a.niveauAcces, k, e);
    if (echec(a, e)) return;
    // Being free is not enough, since a free object may be barred from piloting. The current
    // piloted object is replaced only after both checks.
    if (interditDePilotage(objet(f, k))) {
        nomErreur1.affecte(nomObjet(f, k));
        echoue(a, erreurPilotageInterdit);
        return;
    }
    f.objetPilote = k;
    // The hook belongs to the renderer and may be unset, hence the test. It is called after
    // objetPilote has its new value.
    if (crochetsRendu.marqueDependantsPilote) crochetsRendu.marqueDependantsPilote(f);
}

void importationActive(TfigureVarenda& f, TphraseAnalysee&) {
    // A repeated sentence does nothing, so the shared variables are not registered again from
    // here.
    if (f.importationActive) return;
    f.importationActive = 1;
    inscritVariablesPartagees(f.numeroFigure);
    metAJourMenus(f);
}

// 2195: free objects forbidden to pilot; the piloted one is piloted no more.
void objetsBloques(TfigureVarenda& f, TphraseAnalysee& a) {
    Liste l;
    if (!litListe(f, a, a.parametre(1), l)) return;
    pourChaque(f, a, l, erreurObjetNonLibre, objetLibre, [&f](std::uint8_t k) {
        fixeMarqueObjet(objet(f, k), marqueBloque, true);
        // 0 stands for no piloted object.
        if (f.objetPilote == k) f.objetPilote = 0;
    });
}

// 2251 and 2261: free objects that may be piloted again.
void objetsDebloques(TfigureVarenda& f, TphraseAnalysee& a) {
    Liste l;
    if (!litListe(f, a, a.parametre(1), l)) return;
    // Unblocking clears the flag and leaves objetPilote alone: an object that lost piloting
    // through objetsBloques does not get it back by itself.
    pourChaque(f, a, l, erreurObjetNonLibre, objetLibre,
               [&f](std::uint8_t k) { fixeMarqueObjet(objet(f, k), marqueBloque, false); });
}

void accesInterdit(TfigureVarenda& f, TphraseAnalysee& a) { marqueListe(f, a, marqueAccesInterdit); }
void proteges(TfigureVarenda& f, TphraseAnalysee& a) { marqueListe(f, a, marqueProtege); }
void protegesRappelLimite(TfigureVarenda& f, TphraseAnalysee& a) {
    marqueListe(f, a, marqueProtege | marqueProtegeRappelLimite);
}

// 2227: the object set, protected and then protected except from a redefinition (protecting
// alone would clear that).
void protegeSaufRedefinition(TfigureVarenda& f, TphraseAnalysee& a) {
    const TensembleObjets e = ensembleObjetsDeNoms(f, a.parametre(1));
    // Starts past the predefined objects, so naming one of them in the set has no effect here.
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        if (!e.contient(static_cast<unsigned>(k))) continue;
        fixeMarqueObjet(objet(f, k), marqueProtege, true);
        fixeMarqueObjet(objet(f, k), marqueProtegeSaufRedefinition, true);
    }
}

// An existing object of the category named by the argument; 0 after the message.
std::uint8_t objetDeCategorie(const TfigureVarenda& f, TphraseAnalysee& a, TcategorieObjet c, const std::string& nom) {
    // Callers use 0 as "not found", so they must test the result before storing it or using it as
    // an object number.
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetExistant(f, c, nom10(nom), a.niveauAcces, k, e);
    return echec(a, e) ? 0 : k;
}

void repereParDefaut(TfigureVarenda& f, TphraseAnalysee& a) {
    // The assignment depends on a nonzero result, so a wrong name keeps the previous default.
    if (const std::uint8_t k = objetDeCategorie(f, a, categorieRepere, a.parametre(1))) f.repereParDefaut = k;
}

void uniteParDefaut(TfigureVarenda& f, TphraseAnalysee& a) {
    if (const std::uint8_t k = objetDeCategorie(f, a, categorieUniteLongueur, a.parametre(1))) f.uniteParDefaut = k;
}

// 2200: drawings clipped by a box frame.
void dessinsLimites(TfigureVarenda& f, TphraseAnalysee& a) {
    const std::uint8_t cadre = objetDeCategorie(f, a, categorieCadre, a.parametre(1));
    if (cadre == 0) return;
    Liste l;
    std::uint16_t e = 0;
    // The whole list is read before an object changes, so one bad name leaves all of them with
    // their former frame.
    analyseListeObjetsDessinables(f, a.parametre(2), a.niveauAcces, l.nombre, l.objets, e);
    if (echec(a, e)) return;
    // An object has room for one frame number, so a later sentence replaces the frame set by an
    // earlier one.
    for (std::uint8_t k : l) objet(f, k).cadreLimitant = cadre;
    redessine(f, a);
}

// 2201: free numbers in an interval driven round in a loop.
void pilotageEnBoucle(TfigureVarenda& f, TphraseAnalysee& a) {
    Liste l;
    if (!litListe(f, a, a.parametre(1), l)) return;
    // For these free numbers the loop is carried by marqueSecondeSolution; code that tests that
    // flag must look at the kind of object too.
    pourChaque(f, a, l, erreurDonneeIncorrecte, nombreLibreDansIntervalle,
               [&f](std::uint8_t k) { fixeMarqueObjet(objet(f, k), marqueSecondeSolution, true); });
}

void nomsPointsCaches(TfigureVarenda& f, TphraseAnalysee&) {
    if (!f.nomsPointsAffiches) return;
    f.nomsPointsAffiches = 0;
    metAJourMenus(f);
}

// The reference unit of the picture: the width of the picture, or the unit Uoxy for any other
// text; its length a whole number of millimetres up to the sentence's bound.
bool uniteReference(TfigureVarenda& f, TphraseAnalysee& a, const std::string& reference, const std::string& mm,
                    double mmMax) {
    double v = 0;
    // The length is checked first, so a refusal changes neither the length nor the kind of
    // reference.
    if (!entierDansIntervalle(f, a, mm, 1, mmMax, v)) return false;
    f.mmUniteReference = static_cast<std::int32_t>(v);
    f.referenceLargeurImage = reference == phraseDeNumero(phraseLargeurImage) ? 1 : 0;
    return true;
}

// 2213: the frame that clips copied pictures, then the reference unit.
void parametresCopie(TfigureVarenda& f, TphraseAnalysee& a) {
    std::uint8_t cadre = 0;
    // The phrase for the window leaves cadre at 0, meaning no frame clips the picture.
    if (a.parametre(4) != phraseDeNumero(phraseFenetre)) {
        cadre = objetDeCategorie(f, a, categorieCadre, a.parametre(4));
        // Without this return a failed lookup would also give 0 and be taken for the window.
        if (cadre == 0) return;
    }
    // The frame is stored last, once the unit is accepted, so a refused length leaves the former
    // frame.
    if (uniteReference(f, a, a.parametre(2), a.parametre(3), mmReferenceCopieMax)) f.cadreLimitantImage = cadre;
}

void parametresDoubleCadre(TfigureVarenda& f, TphraseAnalysee& a) {
    uniteReference(f, a, a.parametre(2), a.parametre(3), mmReferenceCopieMax);
}

void preferenceUniteReference(TfigureVarenda& f, TphraseAnalysee& a) {
    uniteReference(f, a, a.parametre(1), a.parametre(2), mmReferenceMax);
}

// 2215: two corners as fractions of the window, each kept within 0.01 and 0.99; the frame
// must be at least 5 pixels each way.
void doubleCadre(TfigureVarenda& f, TphraseAnalysee& a) {
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!valeur(f, a, a.parametre(static_cast<int>(i) + 1), v[i])) return;
        // Values outside the range are moved to its end instead of being refused: 1.2 becomes
        // 0.99.
        v[i] = std::clamp(v[i], fractionCadreMin, fractionCadreMax);
        v[i] = std::round(v[i] * fractionCadreArrondi) / fractionCadreArrondi;
    }
    // Measured on the clamped and rounded fractions: in a window 1000 pixels wide, 0.300 to 0.304
    // is 4 pixels and is refused. Written as a negated >=, the test also refuses a difference that
    // is not a number.
    if (!(std::fabs(v[2] - v[0]) * f.largeurFenetre >= cadreMinPixels &&
          std::fabs(v[3] - v[1]) * f.hauteurFenetre >= cadreMinPixels)) {
        nomErreur1.affecte("(" + a.parametre(1) + " , " + a.parametre(2) + ") >> (" + a.parametre(3) + " , " +
                           a.parametre(4) + ")");
        echoue(a, erreurValeurIncorrecte);
        return;
    }
    // The corners may come in either order: (0.8, 0.9) and (0.2, 0.1) are stored as 0.2, 0.1, 0.8,
    // 0.9, smaller coordinates first.
    f.doubleCadreImage = {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
    redessine(f, a);
    metAJourMenus(f);
}

void typeCopie(TfigureVarenda& f, TphraseAnalysee& a) {
    const std::string& t = a.parametre(1);
    // A text that matches neither phrase falls to the point by point copy, without an error.
    f.typeCopie = t == phraseDeNumero(phraseVectoriseeCouleur)       ? typeCopieVectoriseeCouleur
                  : t == phraseDeNumero(phraseVectoriseeNoirEtBlanc) ? typeCopieVectoriseeNoirEtBlanc
                                                                     : typeCopiePointParPoint;
}

// 2230: a free point in the plane that follows another point.
void pointColle(TfigureVarenda& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetLibreDeNom(f, nom10(a.parametre(1)), a.niveauAcces, k, e);
    if (echec(a, e)) return;
    // The lookup by name also accepts other free objects, such as a real in an interval, so the
    // construction is checked as well.
    if (objet(f, k).codeConstruction != codePointLibrePlan) {
        nomErreur1.affecte(nomObjet(f, k));
        echoue(a, erreurObjetNonLibre);
        return;
    }
    if (const std::uint8_t p = objetDeCategorie(f, a, categoriePoint, a.parametre(2))) objet(f, k).pointColle = p;
}

// 2240: the background colour, as an RGB item or as a colour code; the text is kept as given.
void couleurFond(TfigureVarenda& f, TphraseAnalysee& a) {
    std::string t = a.parametre(1);
    base::oteBlancsExtremes(t);
    const base::OuvertureCouleurRVB o =
        base::chercheCouleurRVB(t, phraseDeNumero(phraseCouleurRVB), true, false);
    double code = 0;
    // An RGB item must open the text; otherwise the whole text is evaluated as one number.
    if (o.position == 0) {
        std::string reste = t.substr(o.longueur);
        if (!reste.empty()) reste.pop_back();  // the closing bracket
        double c[3] = {};
        for (int i = 0; i < 3; ++i) {
            // The first two components end at a comma and fail without one; the third takes all
            // that remains.
            const std::size_t virgule = i < 2 ? reste.find(',') : std::string::npos;
            std::uint16_t e = 0;
            if (i < 2 && virgule == std::string::npos) e = erreurCouleurRVB;
            if (e == 0) valeurExpression(f, reste.substr(0, virgule), a.niveauAcces, e, c[i]);
            // The negated test also refuses a value that is not a number. The range is checked
            // before rounding, so the rounded component still lies within 0 and 255.
            if (e != 0 || !(c[i] >= 0 && c[i] <= composanteMaxFigure)) {
                echoue(a, erreurCouleurRVB);
                return;
            }
            reste.erase(0, virgule == std::string::npos ? reste.size() : virgule + 1);
        }
        // The first component takes the low byte: 255, 128, 0 gives 255 + 256 * 128 = 33023.
        code = std::nearbyint(c[0]) + 256 * std::nearbyint(c[1]) + 65536 * std::nearbyint(c[2]);
    } else {
        if (!valeur(f, a, t, code)) return;
        // Must be whole, so that the cast to the 32-bit field below loses nothing.
        if (!entier(code) || code < 0 || code > couleurMax) {
            nomErreur1.affecte(t);
            echoue(a, erreurDonneeIncorrecte);
            return;
        }
    }
    f.couleurFondDonnee.affecte(t);
    f.codeCouleurFond = static_cast<std::int32_t>(code);
    redessine(f, a);
}

// 2243: images taken out of a function given by values.
void supprimeImages(TfigureVarenda& f, TphraseAnalysee& a) {
    const std::uint8_t k = objetDeCategorie(f, a, categorieFonction, a.parametre(1));
    if (k == 0) return;
    if (objet(f, k).codeConstruction != codeFonctionParValeurs) {
        nomErreur1.affecte(a.parametre(1));
        echoue(a, erreurFonctionParValeurs);
        return;
    }
    // Queued for update before the domain is read, so the function is updated even when the domain
    // is then refused.
    f.objetsAMettreAJour.ajoute(k);
    std::uint16_t e = 0;
    analyseDomaine(f, objet(f, k).caseFonction, a.parametre(2), e);
    echec(a, e);
}

void optionsInterdites(TfigureVarenda& f, TphraseAnalysee& a) { appliqueOptionsMenu(f, a, false); }

// The sentences that set one field.
template <auto Champ, int Valeur>
void fixe(TfigureVarenda& f, TphraseAnalysee&) {
    // Field and value are template arguments, so each use is a plain function with the handler
    // signature, which the switch can return by address. The value must fit in 8 bits.
    f.*Champ = static_cast<std::uint8_t>(Valeur);
}

void nonValides(TfigureVarenda& f, TphraseAnalysee& a) {
    f.objetsNonValidesPermis = a.numeroPhrase == phraseAutoriseNonValides ? 1 : 0;
    // Set for both sentences, so a setting written in the text can be told from one that was never
    // given.
    f.reglageNonValidesEcrit = 1;
}

void grosCaracteres(TfigureVarenda& f, TphraseAnalysee&) {
    f.traitsEpais = 1;
    f.grosCaracteres = 1;
}

}  // namespace

void appliqueOptionsMenu(TfigureVarenda& f, TphraseAnalysee& a, bool autorise) {
    std::string liste = a.parametre(1);
    bool change = false;
    // The host's menus and buttons follow the new set, even when a later item is refused.
    const auto rafraichit = [&] {
        if (change && crochetsRendu.metAJourEtatMenus) crochetsRendu.metAJourEtatMenus(f);
    };
    while (!liste.empty()) {
        // Items are cut off the front one by one: "a,b" gives "a", then "b". A trailing comma adds
        // no item, but two commas in a row pass an empty one to the hook.
        const std::size_t virgule = liste.find(',');
        std::string item = liste.substr(0, virgule);
        liste.erase(0, virgule == std::string::npos ? liste.size() : virgule + 1);
        base::oteBlancsExtremes(item);
        base::coupe(item, longueurMaxOption);
        detruitMenuFigure(f);
        std::uint16_t e = 0;
        if (autorise) {
            if (crochetsRendu.autoriseMenu) crochetsRendu.autoriseMenu(item, f.commandesDisponibles, e);
            else e = erreurOptionMenu;  // no menu tree: the text names no position
        } else if (crochetsRendu.interditMenu) {
            // With no hook, forbidding passes without an error, whereas permitting fails with
            // erreurOptionMenu.
            crochetsRendu.interditMenu(item, f.commandesDisponibles, e);
        }
        // Codes up to dernierCodeNonBloquant do not stop the list, and the item counts as a
        // change.
        if (e > dernierCodeNonBloquant) {
            // Items already applied are not undone, so the refresh must come before leaving.
            rafraichit();
            nomErreur1.affecte(item);
            echoue(a, e);
            return;
        }
        change = true;
    }
    rafraichit();
}

TgestionnairePhrase gestionnaireReglage(std::uint16_t numero) {
    switch (numero) {
        case phraseAfficherALaPlace: case phraseAfficherEnGrand: return afficheALaPlace;
        case phrasePeriodeTemps: return periodeTemps;
        case phraseAnglesEnDegres: return fixe<&TfigureVarenda::anglesEnDegres, 1>;
        case phraseCadrageInterdit: return fixe<&TfigureVarenda::cadrageInterdit, 1>;
        case phraseSelectionTrace: case phraseSuiteSelectionTrace: return selectionTrace;
        case phraseObjetPilote: return objetPilote;
        case phraseImportationActive: return importationActive;
        case phraseObjetsBloques: return objetsBloques;
        case phraseObjetsAccesInterdit: return accesInterdit;
        case phraseObjetsProteges: return proteges;
        case phraseRepereParDefaut: return repereParDefaut;
        case phraseUniteParDefaut: return uniteParDefaut;
        case phraseDessinsLimites: return dessinsLimites;
        case phrasePilotageEnBoucle: return pilotageEnBoucle;
        case phraseNomsPointsCaches: return nomsPointsCaches;
        case phraseOptionsInterdites: return optionsInterdites;
        case phraseParametresCopie: return parametresCopie;
        case phraseParametresDoubleCadre: return parametresDoubleCadre;
        case phraseDoubleCadre: return doubleCadre;
        case phraseUniteReference: return preferenceUniteReference;
        case phraseTypeCopie: return typeCopie;
        case phraseProtegeSaufRedefinition: return protegeSaufRedefinition;
        case phraseProtegesRappelLimite: return protegesRappelLimite;
        // The field holds the permission, so the sentence that forbids exporting stores 0.
        case phraseExportationInterdite: return fixe<&TfigureVarenda::exportationPermise, 0>;
        case phrasePointColle: return pointColle;
        case phraseInterditNonValides: case phraseAutoriseNonValides: return nonValides;
        case phraseGrosCaracteres: return grosCaracteres;
        case phraseCouleurFond: return couleurFond;
        case phrasePrototypeHorsMenu: return fixe<&TfigureVarenda::prototypeHorsMenu, 1>;
        case phraseSupprimeImages: return supprimeImages;
        case phraseAutoriserPiloter: case phraseDebloquer: return objetsDebloques;
        default: return nullptr;
    }
}

}  // namespace vr
