/*
 * Turns a creation or redefinition request into an object of the figure. The two entry points, one
 * for a phrase and one for a dialogue, build a TdemandeCreation and pass it to
 * executeDemandeCreation, which splits the code and picks a route. Except for piloting parameters,
 * which are edited in place, the routes lead to creeOuRedefinitObjet: it analyses the arguments,
 * installs the descriptor, checks what depends on it, computes and reports. The request's erreur
 * field carries the outcome between steps, and secondeSolutionDemandee passes the choice of an
 * intersection to the common path.
 */
#include "space/model/creation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/etat.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/revision.h"
#include "platform/dialogs.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/crochets.h"
#include "space/model/descripteurobjet.h"
#include "space/model/expressionsstockees.h"
#include "space/model/formules.h"
#include "space/model/listeprototypes.h"
#include "space/model/moteur.h"
#include "space/model/redefinition.h"
#include "space/model/renumerotation.h"

namespace kr {

// Functions supplied by other modules. The uses here test the pointer first, so an unset one skips
// its step, except for the argument analysis, whose absence refuses the request.
CrochetsCreation crochetsCreation;
// Set by creeIntersection around a run and read by creeOuRedefinitObjet. It must be false again
// afterwards, or the next intersection would take the other solution.
bool secondeSolutionDemandee = false;
// When false, creations asked for by a phrase run in silent mode; the dialogue entry does not
// consult it.
bool signalementCreationActif = true;

namespace {

// Longest argument text a request takes; lengths are compared with it before the text is stored.
constexpr std::size_t capaciteArguments = 255;
constexpr std::size_t longueurMaxNomSignale = 80;
constexpr std::size_t longueurMaxNomRendu = 10;


void analyse(TfigureKorimble& f, TdemandeCreation& d) {
    if (crochetsCreation.analyseArgumentsCommande) crochetsCreation.analyseArgumentsCommande(f, d);
    else d.erreur = erreurDonneeIncorrecte;
}

std::uint8_t codeDe(const TdemandeCreation& d) { return d.descripteurDemande.codeConstruction; }

bool deuxSolutions(std::uint8_t code) {
    return code == codeIntersectionDroiteCercle || code == codeIntersectionCercles || code == codeIntersectionDroiteSphere;
}

// The units of a text cut at each ";" (or, for a list, at each blank or comma).
std::vector<std::string> decoupe(std::string_view texte, std::string_view separateurs) {
    // The two modes treat empty pieces differently. With ";" they count as fields: "a;;b" gives
    // three and an empty text gives one. With list separators they vanish: "A, B" gives two names
    // and an empty text gives none.
    std::vector<std::string> champs;
    std::string courant;
    bool vu = false;
    for (char c : texte) {
        if (separateurs.find(c) != std::string_view::npos) {
            if (separateurs == ";" || vu) champs.push_back(courant);
            courant.clear();
            vu = false;
        } else {
            courant += c;
            vu = true;
        }
    }
    if (separateurs == ";" || vu) champs.push_back(courant);
    return champs;
}

std::vector<std::string> elementsListe(std::string_view texte) { return decoupe(texte, " ,"); }

// Requests that make several objects run the road once per object, each from the request as
// it was prepared: nothing of one image (its style, protection, flags) passes on to the next.
class Repetition {
public:
    explicit Repetition(const TdemandeCreation& d) : modele_(std::make_unique<TdemandeCreation>(d)) {}

    std::uint16_t cree(TfigureKorimble& f, TdemandeCreation& d, std::string_view arguments) {
        // The acceptance of an invalid object is the one thing carried from one run to the next,
        // so the caller learns of it even when a later object is valid.
        const std::uint8_t acceptee = d.invaliditeAcceptee;
        d = *modele_;
        d.invaliditeAcceptee = acceptee;
        if (arguments.size() > capaciteArguments) {
            d.erreur = erreurStructureSaturee;
            afficheErreur(d.erreur);
            return d.erreur;
        }
        d.texteArguments.affecte(arguments);
        return creeOuRedefinitObjet(f, d);
    }

private:
    std::unique_ptr<TdemandeCreation> modele_;
};

// Codes 30, 33, 34: one object per pair of points, each computed as it is made, none twice.
void installeObjetsNommesParPoints(TfigureKorimble& f, TdemandeCreation& d, std::vector<std::uint8_t>& faits) {
    // antecedents[0] holds the number of pairs, and pair k sits at 1 + 2k and 2 + 2k. The bound
    // keeps the last index, twice the number of pairs, inside the array.
    const int paires = std::min<int>(d.antecedents[0], (capaciteAntecedentsDemande - 1) / 2);
    auto une = std::make_unique<TdemandeCreation>(d);
    for (int k = 0; k < paires; ++k) {
        *une = d;
        // The number is a byte: without the cap, 255 + 1 would wrap to 0.
        une->numeroObjet = static_cast<std::uint8_t>(std::min(f.nombreObjets + 1, 255));
        une->descripteurDemande.nbAntecedents = 2;
        une->antecedents[0] = d.antecedents[static_cast<std::size_t>(1 + 2 * k)];
        une->antecedents[1] = d.antecedents[static_cast<std::size_t>(2 + 2 * k)];
        // The room, the 251st object included, is known before anything is taken.
        installeObjet(f, *une);
        // Objects made from earlier pairs stay in the figure and in faits; the error concerns the
        // pair that failed.
        if (bloque(une->erreur)) {
            d.erreur = une->erreur;
            return;
        }
        const int n = f.nombreObjets + 1;
        f.descripteurs[static_cast<std::size_t>(n)] = une->descripteurDemande;
        f.nombreObjets = static_cast<std::uint8_t>(n);
        recalculeObjet(f, n);
        const std::string nom = nomObjetAvecDelimiteurs(f, n);
        // The lookup by name gives another number than n when an earlier object already answers to
        // that name.
        if (numeroObjetDesigne(f, nom) != n) {
            // The same object already exists: the copy goes again.
            libereDonneesObjet(f, n);
            // The data is released first, while the descriptor still describes it; then the slot
            // is emptied and the count goes back.
            f.descripteurs[static_cast<std::size_t>(n)] = {};
            f.nombreObjets = static_cast<std::uint8_t>(n - 1);
            d.erreur = erreurCreeDeuxFois;
            nomErreur1.affecte(nom);
            return;
        }
        faits.push_back(static_cast<std::uint8_t>(n));
    }
}

// A written line holds at most this many characters, CR LF and indentation included.
constexpr std::size_t longueurMaxLigneEcrite = 255;
constexpr std::uint8_t languesEcrites[] = {1, 2, 3};

// Checks the creation line in the three written languages, since its length can differ between
// them; one line over the limit is enough to refuse. A line of exactly 255 characters passes, and
// without the hook nothing is measured.
bool ligneCreationAcceptable(const TfigureKorimble& f, int objet) {
    if (!crochetsCreation.ligneCreationObjet) return true;
    for (std::uint8_t langue : languesEcrites)
        if (crochetsCreation.ligneCreationObjet(f, objet, langue).size() > longueurMaxLigneEcrite) return false;
    return true;
}

// What installeDemande made for a request of codes 30, 33, 34, for the steps after it.
std::vector<std::uint8_t> objetsFaits;

}  // namespace

// Puts an analysed request into the figure without computing it, except for objects named by their
// points, which have their own path and are computed there. On success d.numeroObjet is the
// object's number, and on a refusal an object being redefined keeps its old version.
void installeDemande(TfigureKorimble& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    d.texteAffichage.vide();
    if (codeNommeParDeuxPoints(o.codeConstruction)) {
        d.nomDemande.vide();
        objetsFaits.clear();
        installeObjetsNommesParPoints(f, d, objetsFaits);
        return;
    }
    const int n = d.numeroObjet;
    // The number alone decides: with 40 objects, 41 is a creation, while the number of an existing
    // user object is a redefinition.
    const bool redefinition = n >= premierObjetUtilisateur && n <= f.nombreObjets;
    if (redefinition) {
        const TdescripteurObjet& ancien = objetNumero(f, n);
        // The choice of solution and the ban on piloting carry over only between free objects of
        // the same construction; for another kind the old marks would have no bearing.
        if (ancien.codeConstruction == o.codeConstruction && objetLibre(ancien)) {
            o.marques = static_cast<std::uint16_t>(o.marques | (ancien.marques & marqueAutreSolution));
            if (interditDePilotage(ancien)) o.marques |= marqueSansPilotage;
        }
        // A point's display text is saved in the request now, because the old object's data is
        // released further down.
        if (ancien.categorie == categoriePoint) d.texteAffichage.affecte(texteAffichageObjet(f, n));
        if (protegeSaufRedefinition(ancien)) o.marques |= marqueProtege | marqueProtegeSaufRedefinition;
        // A redefined object keeps its look, overriding the style the request was initialised
        // with.
        if (objetDessinable(ancien)) {
            o.style.motStyle = ancien.style.motStyle;
            o.style.rouge = ancien.style.rouge;
            o.style.vert = ancien.style.vert;
            o.style.bleu = ancien.style.bleu;
            o.style.objetsCouleur = ancien.style.objetsCouleur;
            o.boiteLimite = ancien.boiteLimite;
        }
    }
    if (o.prototypeObjet == 0 && usageCode(o.codeConstruction, usageAntecedentsDeListe))
        o.nbAntecedents = d.nombreAntecedents;
    // The new version is installed beside the old one, which goes only once it is in: a
    // refusal leaves the object whole.
    installeObjet(f, d);
    if (bloque(d.erreur)) return;
    // The new descriptor stands after the last object while its creation line is measured.
    const int attente = f.nombreObjets + 1;
    objetNumero(f, attente) = o;
    f.nombreObjets = static_cast<std::uint8_t>(attente);
    const bool acceptable = ligneCreationAcceptable(f, attente);
    // One of the two versions goes: the new one when its line is too long, otherwise the old one
    // if there was one.
    if (!acceptable) libereDonneesObjet(f, attente);
    else if (redefinition) libereDonneesObjet(f, n);
    // The descriptor is read back after the release, so that whatever the release changed in it
    // reaches the final slot. The waiting slot is then emptied and the count restored, which
    // leaves a refused request with as many objects as before.
    o = objetNumero(f, attente);
    objetNumero(f, attente) = {};
    f.nombreObjets = static_cast<std::uint8_t>(attente - 1);
    if (!acceptable) {
        // Saved, it would be cut and its file would no longer read.
        d.erreur = erreurStructureSaturee;
        return;
    }
    // A new object made by a prototype takes the style word and colours of the last object of the
    // prototype's sub-figure, if the prototype draws its result. Prototype numbers start at 1, so
    // number 3 is prototypes[2].
    if (!redefinition && o.prototypeObjet != 0 && objetDessinable(o)) {
        const TlistePrototypes* liste = listePrototypesDe(f);
        const Tprototype* p = liste && o.prototypeObjet <= capacitePrototypes ? liste->prototypes[o.prototypeObjet - 1u] : nullptr;
        if (p && p->dessinResultat && p->sousFigure && p->sousFigure->nombreObjets > 0) {
            const TstyleObjet& s = objetNumero(*p->sousFigure, p->sousFigure->nombreObjets).style;
            o.style.motStyle = s.motStyle;
            o.style.rouge = s.rouge;
            o.style.vert = s.vert;
            o.style.bleu = s.bleu;
            o.style.objetsCouleur = {};
        }
    }
    // Only a creation lengthens the figure; a redefinition goes back into its own slot.
    if (!redefinition) {
        f.nombreObjets = static_cast<std::uint8_t>(f.nombreObjets + 1);
        d.numeroObjet = f.nombreObjets;
    }
    objetNumero(f, d.numeroObjet) = o;
}

// Common path of a request for one object or for a set named by points. It returns the code
// reached after reporting, while d.erreur is cleared for a non-blocking one: callers testing
// d.erreur see a success, and the return value still tells why the object is invalid.
std::uint16_t creeOuRedefinitObjet(TfigureKorimble& f, TdemandeCreation& d) {
    d.uniteRequise = 0;
    d.uniteLue = 0;
    analyse(f, d);
    const bool nommeParPoints = codeNommeParDeuxPoints(codeDe(d));
    // Decided before the installation, which raises f.nombreObjets: tested afterwards, a new
    // object would pass for a redefinition. Objects named by points count as new whatever number
    // the request carries.
    const bool nouveau = d.erreur >= dernierCodeNonBloquant || d.numeroObjet > f.nombreObjets || nommeParPoints;
    if (d.erreur < dernierCodeNonBloquant) installeDemande(f, d);
    // Read after the installation, which sets the number of a new object.
    int n = d.numeroObjet;
    // The piloted object stops being piloted once its new version, no longer free, is in.
    if (!bloque(d.erreur) && !nouveau && f.objetPilote == n && !objetLibre(objetNumero(f, n))) f.objetPilote = 0;
    // A new object has nothing depending on it yet, but a redefined one may no longer suit the
    // objects built on it, hence these checks. They may set d.erreur, which stops the steps below.
    if (!nouveau && !bloque(d.erreur)) {
        const TdescripteurObjet& o = objetNumero(f, n);
        verifieRedefinition(f, n, o.codeConstruction, d.erreur);
        if (o.categorie == categorieDroite && o.codeConstruction != codeDroiteMunieRepere)
            verifieRedefinitionDroite(f, n, d.erreur);
        if (o.categorie == categoriePlan && o.codeConstruction != codePlanMuniRepere)
            verifieRedefinitionPlan(f, n, d.erreur);
        verifieDependances(f, d.erreur);
    }
    if (!bloque(d.erreur) && d.erreur < dernierCodeNonBloquant) {
        if (nommeParPoints) {
            // The last object made stands for the whole set; 0 means none was made, and the steps
            // on n are then skipped.
            n = objetsFaits.empty() ? 0 : objetsFaits.back();
        } else {
            // The object may have moved.
            const int trouve = chercheObjetDeCategorie(f, d.nomDemande.vue(), d.descripteurDemande.categorie);
            if (trouve != 0) n = trouve;
        }
        // The mark must be set before the computation below, which is where the object takes its
        // place.
        if (n != 0 && deuxSolutions(codeDe(d)) && secondeSolutionDemandee)
            objetNumero(f, n).marques |= marqueAutreSolution;
        if (nouveau) {
            if (!nommeParPoints && n != 0) recalculeObjet(f, n);
        } else {
            // Other user objects may depend on the one redefined, so they are recomputed too; a
            // new object needs only its own computation.
            for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k) recalculeObjet(f, k);
        }
        if (d.erreur == 0) {
            const std::vector<std::uint8_t> faits = nommeParPoints ? objetsFaits : std::vector<std::uint8_t>{};
            auto raison = [&](int k) -> std::uint16_t {
                TdescripteurObjet& o = objetNumero(f, k);
                if (!o.objetInvalide) return 0;
                // Zero means no error to the caller, so an invalid object without a recorded
                // reason gets one; otherwise it would pass for a valid object.
                if (o.raisonInvalidite == 0) o.raisonInvalidite = raisonNonPrecisee;
                return o.raisonInvalidite;
            };
            if (nommeParPoints) {
                // The first invalid object of the set gives the reason; later ones do not replace
                // it.
                for (std::uint8_t k : faits)
                    if (d.erreur == 0) d.erreur = raison(k);
            } else if (n != 0) {
                d.erreur = raison(n);
            }
        }
        if (n != 0) d.numeroObjet = static_cast<std::uint8_t>(n);
    }
    // A dialogue hears of an invalid object as well as of a refusal, other origins only of a
    // refusal. The call may change d.erreur: to 0 if the user accepts the object, to erreurAnnulee
    // if not.
    if (d.erreur != 0 && (d.origine == origineDialogue || bloque(d.erreur))) {
        // A refused new object has no slot, so its name comes from the request.
        const std::string nom = n >= 1 && n <= f.nombreObjets ? nomObjetAvecDelimiteurs(f, n) : std::string(d.nomDemande.vue());
        signaleCreationImpossible(f.fenetreFigure, d.erreur, nom, f.objetsInvalidesPermis != 0);
    }
    const std::uint16_t resultat = d.erreur;
    if (resultat >= 1 && resultat <= 531 && d.origine > 1) d.invaliditeAcceptee = 1;
    if (d.erreur < dernierCodeNonBloquant) d.erreur = 0;
    return resultat;
}

// Reports the error e and updates it. Codes above dernierCodeNonBloquant are displayed and left as
// they are. For the others, the user may accept the invalid object when permis is true, which sets
// e to 0; a refusal, or a figure that forbids such objects, gives erreurAnnulee.
void signaleCreationImpossible(plat::Hwnd, std::uint16_t& e, std::string_view nom, bool permis) {
    if (e == 0 || e == erreurAnnulee) return;
    if (e > dernierCodeNonBloquant) {
        afficheErreur(e);
        return;
    }
    std::string titre = phraseDeNumero(phraseSeraitNonValide);
    if (const auto p = titre.find("#1"); p != std::string::npos)
        titre.replace(p, 2, nom.substr(0, longueurMaxNomSignale));
    const std::string raison = phraseAvecSautsDeLigne(e);
    constexpr std::string_view ligneVide = "\r\n\r\n";
    if (permis) {
        const std::string question = raison + std::string(ligneVide) + phraseAvecSautsDeLigne(phraseConfirmeCreation);
        e = base::questionOuiNonSansIcone(question, titre) == plat::IDYES ? 0 : erreurAnnulee;
        return;
    }
    base::afficheMessageAvecStyle(titre + std::string(ligneVide) + raison,
                                  phraseDeNumero(phraseCreationNonValidesInterdite), plat::MB_ICONHAND);
    e = erreurAnnulee;
}

// Makes one intersection or both. A text starting with 1 or 2 asks for a single solution, 1 being
// the one that carries marqueAutreSolution; otherwise the last field lists the names of the two
// points.
void creeIntersection(TfigureKorimble& f, TdemandeCreation& d) {
    const std::string texte(d.texteArguments.vue());
    if (!texte.empty() && (texte[0] == '1' || texte[0] == '2')) {
        secondeSolutionDemandee = texte[0] == '1';
        // Drops the digit and the separator after it: "1;d;c;A" becomes "d;c;A". The bound keeps
        // substr within range when the digit stands alone.
        d.texteArguments.affecte(std::string_view(texte).substr(std::min<std::size_t>(2, texte.size())));
        creeOuRedefinitObjet(f, d);
        secondeSolutionDemandee = false;
        return;
    }
    // For "d;c;A B" the fixed part is "d;c;": A is made first with the other solution, then B
    // without it. Names after the second are ignored.
    const std::size_t p = texte.rfind(';');
    const std::string fixe = p == std::string::npos ? std::string() : texte.substr(0, p + 1);
    const std::vector<std::string> noms = elementsListe(p == std::string::npos ? texte : texte.substr(p + 1));
    Repetition repetition(d);
    secondeSolutionDemandee = true;
    const std::string premier = noms.empty() ? std::string() : noms[0];
    repetition.cree(f, d, fixe + premier);
    secondeSolutionDemandee = false;
    // The second point is made only if the first left no error.
    if (d.erreur == 0 && noms.size() > 1) repetition.cree(f, d, fixe + noms[1]);
}

// Makes one image per listed object. The text holds the transformation's fields, the objects,
// their images and sometimes a unit: "u;A B;C D;cm" for a translation by a vector becomes
// "u;A;C;cm" and then "u;B;D;cm".
void creeImagesParTransformation(TfigureKorimble& f, TdemandeCreation& d) {
    std::string texte(d.texteArguments.vue());
    const std::size_t champs = decoupe(texte, ";").size();
    const std::uint8_t code = codeDe(d);
    std::string unite;
    // The unit is recognised by the number of fields, one more than the code has without it. It is
    // set aside with its leading ";" so that it can be put back at the end of each run.
    if ((code == codeImageTranslationVecteur && champs == 4) || (code == codeImageHomothetie && champs == 5) ||
        (code == codeImageRotation && champs == 6)) {
        const std::size_t p = texte.rfind(';');
        unite = texte.substr(p);
        texte.erase(p);
    }
    const std::size_t dernier = texte.rfind(';');
    // The last two separators delimit the two lists. Testing for 0 avoids searching from dernier -
    // 1, which would wrap round to the end of the text.
    const std::size_t avant = dernier == std::string::npos || dernier == 0 ? std::string::npos : texte.rfind(';', dernier - 1);
    if (avant == std::string::npos) {
        d.erreur = erreurDonneeManquante;
        afficheErreur(d.erreur);
        return;
    }
    const std::string transformation = texte.substr(0, avant + 1);
    const std::vector<std::string> objets = elementsListe(texte.substr(avant + 1, dernier - avant - 1));
    const std::vector<std::string> images = elementsListe(texte.substr(dernier + 1));
    if (objets.size() != images.size()) {
        d.erreur = erreurListesInegales;
        // The dialogue is pointed to the shorter list, 1 for the objects and 2 for the images,
        // unless a field to correct is already set.
        if (f.modeleDialogue && f.modeleDialogue->champACorriger == 0)
            f.modeleDialogue->champACorriger = static_cast<std::uint8_t>(objets.size() < images.size() ? 1 : 2);
        afficheErreur(d.erreur);
        return;
    }
    // Nothing to make is a missing datum, not a success.
    if (objets.empty()) {
        d.erreur = erreurDonneeManquante;
        afficheErreur(d.erreur);
        return;
    }
    Repetition repetition(d);
    for (std::size_t k = 0; k < objets.size(); ++k) {
        repetition.cree(f, d, transformation + objets[k] + ";" + images[k] + unite);
        // A blocking error ends the series, but images already made stay; a merely invalid image
        // does not stop the next ones.
        if (bloque(d.erreur)) return;
    }
}

// Changes how an existing free object is piloted, without redefining it. The first field is "0"
// for a step that cannot be modified, the second is the step's expression, and an optional third
// sets or clears marqueAutreSolution.
void modifieParametresPilotage(TfigureKorimble& f, TdemandeCreation& d) {
    const int n = d.numeroObjet;
    if (n < premierObjetUtilisateur || n > f.nombreObjets || !objetLibre(objetNumero(f, n))) {
        d.erreur = erreurDonneeIncorrecte;
        afficheErreur(d.erreur);
        return;
    }
    const std::vector<std::string> champs = decoupe(d.texteArguments.vue(), ";");
    if (champs.size() < 2) {
        d.erreur = erreurDonneeManquante;
        afficheErreur(d.erreur);
        return;
    }
    TdescripteurObjet& o = objetNumero(f, n);
    const bool modifiable = champs[0] != "0";
    // The step is the third expression of a number in an interval and the first of the other free
    // objects.
    const int rang = o.codeConstruction == codeEntierDansIntervalle || o.codeConstruction == codeReelDansIntervalle ? 3 : 1;
    auto a = std::make_unique<TanalyseExpression>();
    a->typeResultat = typeReel;
    a->modeAcces = d.origine;
    a->texteCode.affecte(champs[1]);
    std::uint16_t erreur = 0;
    analyseExpression(f, *a, false, erreur);
    // A modifiable step must be a constant, as a formula would impose its value; a fixed step may
    // be a formula.
    if (!bloque(erreur) && !a->estConstante && modifiable) erreur = erreurPasParametreModifiable;
    if (!bloque(erreur)) stockeExpression(f, expressionObjet(f, n, rang), *a, erreur);
    if (bloque(erreur)) {
        d.erreur = erreur;
        nomErreur1.affecte(champs[1]);
        afficheErreur(d.erreur);
        return;
    }
    // The step's value sits in the object's last real: with premierReel 20 and nbReels 4 it is
    // real 23. A constant is copied there directly, and a formula is evaluated into the same place
    // by its rank.
    const long dernierReel = o.premierReel + o.nbReels - 1L;
    if (a->estConstante) reelNumero(f, dernierReel) = a->constantes[0];
    else if (o.nbReels > 0) valeurExpressionObjet(f, n, rang, o.nbReels);
    if (modifiable) o.marques &= static_cast<std::uint16_t>(~marquePasNonModifiable);
    else o.marques |= marquePasNonModifiable;
    if (champs.size() > 2) {
        const bool zero = champs[2] == "0";
        const std::uint8_t c = o.codeConstruction;
        const bool inverse = c == codePointSurSegment || c == codePointSurCercle || c == codePointSurArc;
        // For points on a segment, circle or arc the field reads the other way round: "0" clears
        // the mark for them and sets it for the other kinds.
        if (zero != inverse) o.marques |= marqueAutreSolution;
        else o.marques &= static_cast<std::uint16_t>(~marqueAutreSolution);
    }
    d.erreur = 0;
    // The new expression may refer to other objects, so the dependencies are checked before
    // recomputing.
    if (verifieDependances(f, d.erreur)) {
        afficheErreur(d.erreur);
        return;
    }
    recalculeObjet(f, n);
}

// Splits the code into prototype (high byte) and construction (low byte) and chooses the route:
// 0x0305 is prototype 3 with construction 5. The descriptor is initialised after both are set,
// with the current colour only for a dialogue.
void executeDemandeCreation(TfigureKorimble& f, TdemandeCreation& d) {
    // Every creation or redefinition, whatever road asked for it, is a change of the figure.
    base::avanceRevision(f);
    TdescripteurObjet& o = d.descripteurDemande;
    o.prototypeObjet = static_cast<std::uint8_t>(d.code >> 8);
    o.codeConstruction = static_cast<std::uint8_t>(d.code & 0xFF);
    initialiseDescripteurObjet(f, d.origine == origineDialogue ? f.couleurCourante : 0, o);
    // With a prototype the low byte is the kind of the result, not a command, so the special
    // routes below must not be chosen from it.
    if (o.prototypeObjet != 0) {
        creeOuRedefinitObjet(f, d);
        return;
    }
    // The rows say which codes a request prepares otherwise: an intersection naming both
    // solutions, one image per object of a list.
    if (o.codeConstruction == codeParametresPilotage) modifieParametresPilotage(f, d);
    else if (usageCode(o.codeConstruction, usageChoixSolution)) creeIntersection(f, d);
    else if (usageCode(o.codeConstruction, usageImagesEnListe)) creeImagesParTransformation(f, d);
    else creeOuRedefinitObjet(f, d);
}

namespace {

// Opens the display area once the figure contains a display; a height already set is kept.
void apresCreation(TfigureKorimble& f) {
    if (f.hauteurZoneAffichages == 0 && contientAffichage(f)) f.hauteurZoneAffichages = hauteurZoneAffichagesInitiale;
}

}  // namespace

// Creates an object from a phrase. The three outputs are filled on failure as well as on success,
// but stay untouched when the text is too long to be taken.
bool creeObjetParPhrase(TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint16_t motCode,
                        std::string& nom, std::uint8_t& invaliditeAcceptee, std::uint8_t& drapeauPhrase) {
    // Silence can be added here but not lifted: a mode that is already silent stays so.
    const base::ValeurPendant<bool> silence(base::modeSilencieux, base::modeSilencieux || !signalementCreationActif);
    auto d = std::make_unique<TdemandeCreation>();
    d->origine = origine;
    if (texte.size() > capaciteArguments) {
        afficheErreur(erreurStructureSaturee);
        return false;
    }
    d->texteArguments.affecte(texte);
    d->depuisPhrase = 1;
    d->code = motCode;
    d->numeroObjet = static_cast<std::uint8_t>(std::min(f.nombreObjets + 1, 255));
    executeDemandeCreation(f, *d);
    // The names are checked only after an error-free creation, and a name error makes the whole
    // call fail.
    const bool reussi = d->erreur == 0 && verifieNoms(f) == 0;
    if (reussi) {
        apresCreation(f);
        if (f.objetPilote != 0 && crochetsCreation.marqueDependantsPilote) crochetsCreation.marqueDependantsPilote(f);
    }
    nom = std::string(d->nomDemande.vue().substr(0, longueurMaxNomRendu));
    invaliditeAcceptee = d->invaliditeAcceptee;
    drapeauPhrase = d->drapeauPhrase;
    return reussi;
}

// Creates an object, or changes piloting parameters, from a dialogue's text. The command comes
// from the figure unless the dialogue belongs to a prototype, and a failure leaves the dialogue
// the field to correct.
bool creeObjetDialogue(TfigureKorimble& f, std::string_view texte) {
    auto d = std::make_unique<TdemandeCreation>();
    d->origine = origineDialogue;
    d->depuisPhrase = 0;
    if (texte.size() > capaciteArguments) {
        afficheErreur(erreurStructureSaturee);
        return false;
    }
    d->texteArguments.affecte(texte);
    d->code = f.commandeDialogue;
    if (const TmodeleDialogue* m = f.modeleDialogue; m && m->estPrototype) {
        const TlistePrototypes* liste = listePrototypesDe(f);
        const Tprototype* p = liste && m->numeroPrototype >= 1 && m->numeroPrototype <= capacitePrototypes
                                  ? liste->prototypes[m->numeroPrototype - 1u]
                                  : nullptr;
        // The prototype number goes in the high byte and its result code in the low one, the form
        // executeDemandeCreation takes apart. A prototype that is not found gives a result code of
        // 0.
        d->code = static_cast<std::uint16_t>((m->numeroPrototype << 8) | (p ? p->codeResultat : 0));
    }
    d->numeroObjet = static_cast<std::uint8_t>(std::min(f.nombreObjets + 1, 255));
    // Piloting parameters apply to the object being piloted, not to the next free number.
    if (d->code == codeParametresPilotage) d->numeroObjet = f.objetPilote;
    executeDemandeCreation(f, *d);
    const bool reussi = d->erreur == 0 && verifieNoms(f) == 0;
    if (reussi) {
        apresCreation(f);
        const int n = d->numeroObjet;
        // When nothing is piloted yet, a newly made free variable or number in an interval becomes
        // the piloted object. This comes before the hook below, which needs a piloted object.
        if (f.objetPilote == 0 && n >= premierObjetUtilisateur && n <= f.nombreObjets) {
            const std::uint8_t c = objetNumero(f, n).codeConstruction;
            if (c == codeEntierDansIntervalle || c == codeReelDansIntervalle || c == codeVariableReelleLibre ||
                c == codeVariableEntiereLibre)
                f.objetPilote = static_cast<std::uint8_t>(n);
        }
        if (f.objetPilote != 0 && crochetsCreation.marqueDependantsPilote) crochetsCreation.marqueDependantsPilote(f);
        if (crochetsCreation.exporteValeursPartagees) crochetsCreation.exporteValeursPartagees(f);
    } else if (f.modeleDialogue) {
        // A field chosen during the creation, such as the shorter list of images, takes precedence
        // over the argument in error.
        if (f.modeleDialogue->champACorriger == 0) f.modeleDialogue->champACorriger = f.modeleDialogue->argumentEnErreur;
        if (d->erreur == erreurUniteNecessaire) f.modeleDialogue->uniteDemandee = 1;
    }
    return reussi;
}

}  // namespace kr
