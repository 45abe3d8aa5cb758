/*
 * Turns requests, written as a phrase or coming from the dialogue, into new, redefined or modified
 * objects of a figure. Both entries fill a TdemandeCreation and hand it to executeDemandeCreation,
 * which guards the figure with a backup when needed and sends the request to the handler of its
 * code. Handlers that make several objects split the text and run creeOuRedefinitObjet once for
 * each; it analyses, installs, checks and recomputes. The outcome travels in the request's erreur:
 * codes up to dernierCodeNonBloquant only mean that the object is not valid and may still be kept,
 * higher ones stop the request.
 */
#include "plane/model/creation.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "base/chaines.h"
#include "base/revision.h"
#include "plane/foundation/phrases.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/installation.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/raisons.h"
#include "plane/model/rapport.h"
#include "plane/model/redefinition.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"
#include "platform/dialogs.h"

namespace vr {

// Each hook is tested before it is called. Without the analysis hook a request is refused; without
// the line hook a line is taken as acceptable.
CrochetsTexte crochetsTexte;
// Passes the chosen solution from creePointsIntersection to creeOuRedefinitObjet, which reads it
// only for the two intersection codes. It keeps its last value between requests, so it has to be
// set before each such creation.
bool secondeSolutionDemandee = false;
// While false, signaleCreationImpossible shows nothing and hands the code back unchanged.
bool signalementCreationActif = true;

namespace {

constexpr std::uint16_t erreurUniteNecessaire = 596;
constexpr std::uint16_t erreurListesInegales = 586;  // "Les 2 listes doivent avoir le même nombre d'éléments."
// Checked before the text is copied into a request, both for the whole text and for the shorter
// one composed for each object.
constexpr std::size_t capaciteArguments = 255;
// A written line holds at most this many characters, CR LF and indentation included.
constexpr std::size_t longueurMaxLigneEcrite = 255;
constexpr TcodeLangue languesEcrites[] = {1, 2, 3};
constexpr std::size_t longueurMaxNomSignale = 80;
constexpr std::size_t longueurMaxArgumentFinal = 10;

// Style words of new drawable objects.
constexpr std::uint16_t styleGrapheSuite = 512;
// This bit and its two neighbours, 512 and 2048, lie above bits 4 to 7, where choisitMotifDemiPlan
// reads the fill pattern, so they can be combined with a pattern.
constexpr std::uint16_t styleMarquePoint = 1024;
constexpr std::uint16_t stylePointsLies = 2048;

// The fill patterns of half-planes in the order they are given out, and the style commands that
// give them.
constexpr std::uint8_t motifsDemiPlan[] = {5, 6, 4, 1, 2, 3};
// Commands follow the rank in motifsDemiPlan, not the number of the pattern: pattern 5, at rank 0,
// is given by command 34.
constexpr std::uint8_t premiereCommandeHachures = 34;

// Zero counts as not blocking, so success and a merely invalid object both pass this test.
bool bloqueCreation(std::uint16_t erreur) { return erreur > dernierCodeNonBloquant; }

bool imageParTransformation(std::uint16_t code) {
    const TligneCatalogue* l = ligneCatalogue(code);
    return l && l->imagesEnListe;
}

// The number of fields that makes the last one a unit of length, for the codes that take one.
std::size_t champsAvecUnite(std::uint16_t code) {
    // A text has at least one field, so 0 never matches the count of fields in
    // creeImagesParTransformation.
    const TligneCatalogue* l = ligneCatalogue(code);
    return l ? l->champsAvecUnite : 0;
}

void analyse(TfigureVarenda& f, TdemandeCreation& d) {
    if (crochetsTexte.analyseArgumentsCommande)
        crochetsTexte.analyseArgumentsCommande(f, d);
    else
        d.erreur = erreurDonneeIncorrecte;
}

// The code returned may differ from the one given: 0 when the user accepts an invalid object,
// erreurAnnulee when it is declined. Callers have to store it back.
std::uint16_t signale(const TfigureVarenda& f, std::uint16_t resultat, std::string_view nom) {
    return signaleCreationImpossible(resultat, nom, f.objetsNonValidesPermis != 0);
}

// An error found before any object is read, reported as the road reports its own.
void refuse(const TfigureVarenda& f, TdemandeCreation& d, std::uint16_t erreur) {
    d.erreur = signale(f, erreur, {});
}

// Objects are numbered from 1 and the predefined ones come first, so 0 and the predefined numbers
// are both excluded.
bool objetUtilisateur(const TfigureVarenda& f, int n) { return n > nombreObjetsPredefinis && n <= f.nbObjets; }

// Requests that make several objects run the road once per object, each from the request as it
// was prepared: nothing of the object made before (a redefined object's style, protection or
// flags, its reals) passes on to the next.
class Repetition {
public:
    explicit Repetition(const TdemandeCreation& d) : modele_(std::make_unique<TdemandeCreation>(d)) {}

    void cree(TfigureVarenda& f, TdemandeCreation& d, std::string_view arguments) {
        // The only field carried over from one object to the next. Restoring the model would
        // otherwise erase the note that an earlier object of the series was accepted although
        // invalid.
        const std::uint8_t acceptee = d.invaliditeAcceptee;
        d = *modele_;
        d.invaliditeAcceptee = acceptee;
        if (arguments.size() > capaciteArguments) {
            refuse(f, d, erreurStructureSaturee);
            return;
        }
        d.texteArguments.affecte(arguments);
        creeOuRedefinitObjet(f, d);
    }

private:
    std::unique_ptr<TdemandeCreation> modele_;
};

// After a successful request: the first display opens the zone of displays, and the piloted
// object's dependants are marked again.
void apresCreation(TfigureVarenda& f, std::int32_t hauteurAffichages) {
    // The height is set only while it is zero, so a zone already opened keeps its size.
    if (f.hauteurZoneAffichages == 0 && contientAffichage(f)) f.hauteurZoneAffichages = hauteurAffichages;
    if (f.objetPilote != 0 && crochetsRendu.marqueDependantsPilote) crochetsRendu.marqueDependantsPilote(f);
}

// The pairs "object;image" of the two lists, in order; 586 with the side that ran out first
// (1 the objects, 2 the images).
bool apparieListes(std::string objets, std::string images, std::vector<std::string>& paires, int& cote) {
    // The lists are taken by value because they are consumed name by name. Spaces and commas go
    // first, so extraitNomObjet255 has to tell the names apart by itself. Three objects against
    // two images give false with cote 2, and paires then still holds the two pairs already formed;
    // two empty lists give true and no pair.
    const base::Ensemble256 separateurs = base::Ensemble256::de({' ', ','});
    base::supprimeCaracteres(objets, separateurs);
    base::supprimeCaracteres(images, separateurs);
    for (;;) {
        std::string objet, image;
        base::extraitNomObjet255(objets, objet);
        base::extraitNomObjet255(images, image);
        if (objet.empty() && image.empty()) return true;
        if (objet.empty() || image.empty()) {
            cote = objet.empty() ? 1 : 2;
            return false;
        }
        paires.push_back(objet + ";" + image);
    }
}

}  // namespace

// The outputs are written on failure too, and the name is cut to longueurMaxNom. An object
// accepted although invalid counts as a success, told apart by invaliditeAcceptee.
bool creeObjetParPhrase(TfigureVarenda& f, std::string_view arguments, std::uint8_t origine, std::uint8_t& drapeau,
                        std::uint8_t& invaliditeAcceptee, std::string& nom, std::uint16_t motCode,
                        std::uint16_t* resultat) {
    auto d = std::make_unique<TdemandeCreation>();
    d->origine = origine;
    d->depuisPhrase = 1;
    // The low byte is the construction code and the high byte the number of the prototype: 0x0312
    // gives code 0x12 and prototype 3. A high byte of 0 means no prototype.
    d->code = static_cast<std::uint16_t>(motCode & 0xFFu);
    d->descripteurDemande.numeroPrototype = static_cast<std::uint8_t>(motCode >> 8);
    d->descripteurDemande.codeConstruction = d->code;
    if (arguments.size() > capaciteArguments) {
        refuse(f, *d, erreurStructureSaturee);
    } else {
        d->texteArguments.affecte(arguments);
        executeDemandeCreation(f, *d);
    }
    const bool succes = d->erreur == 0;
    if (succes) apresCreation(f, hauteurAffichagesTexte);
    drapeau = d->drapeauRetour;
    invaliditeAcceptee = d->invaliditeAcceptee;
    nom = std::string(d->nomDemande.vue().substr(0, longueurMaxNom));
    if (resultat) *resultat = d->erreur;
    return succes;
}

bool creeObjetDuDialogue(TfigureVarenda& f, std::string_view arguments, std::uint16_t* resultat) {
    auto d = std::make_unique<TdemandeCreation>();
    d->origine = origineDialogue;
    TdescripteurObjet& o = d->descripteurDemande;
    TmodeleDialogue* modele = f.modeleDialogue.get();
    if (modele && modele->estPrototype) {
        // Prototypes are looked up in the owning figure when there is one. A number that is not
        // found leaves code 0.
        const TfigureVarenda& proprietaire = f.figureProprietaire ? *f.figureProprietaire : f;
        const Tprototype* p = prototypeNumero(proprietaire.listePrototypes, modele->numeroPrototype);
        o.numeroPrototype = modele->numeroPrototype;
        d->code = p ? p->codeResultat : 0;
    } else {
        d->code = f.commandeDialogue;
    }
    o.codeConstruction = d->code;
    // Only the descriptor takes the construction of the piloted object, so that the catalogue
    // fills in the right counts. The request keeps codePasPilotage, by which the dispatch
    // recognises it.
    if (d->code == codePasPilotage) {
        o.codeConstruction = objetNumero(f, f.objetPilote).codeConstruction;
        d->numeroObjet = f.objetPilote;
    }
    if (arguments.size() > capaciteArguments) {
        refuse(f, *d, erreurStructureSaturee);
    } else {
        d->texteArguments.affecte(arguments);
        executeDemandeCreation(f, *d);
    }
    std::uint16_t erreur = d->erreur;
    // Names are checked only after a successful request, and a failure there is reported in its
    // place.
    if (erreur == 0) erreur = verifieNomsFigure(f);
    if (resultat) *resultat = erreur;
    if (erreur != 0) {
        if (modele) {
            // A field already designated is kept, as when creeImagesParTransformation points at
            // the shorter list; otherwise the field counter serves.
            if (modele->champEnErreur == 0) modele->champEnErreur = modele->compteurChamps;
            if (d->erreur == erreurUniteNecessaire) modele->listeFinaleActive = 1;
        }
        return false;
    }
    // A new free variable or number in an interval becomes the piloted object, but only when none
    // is piloted yet.
    if (f.objetPilote == 0 && objetUtilisateur(f, d->numeroObjet)) {
        const std::uint16_t code = objetNumero(f, d->numeroObjet).codeConstruction;
        if (code == codeEntierDansIntervalle || code == codeReelDansIntervalle || code == codeVariableReelleLibre ||
            code == codeVariableEntiereLibre)
            f.objetPilote = d->numeroObjet;
    }
    apresCreation(f, hauteurAffichagesDialogue);
    return true;
}

namespace {

void executeDemandeSansSauvegarde(TfigureVarenda& f, TdemandeCreation& d) {
    // Comes before the dispatch because the handlers copy the request, descriptor included, as the
    // model for each object. Only dialogue requests take the figure's current colour; the others
    // start with colour 0.
    initialiseDescripteurObjet(f, d.origine == origineDialogue ? f.couleurNouveauxObjets : 0, d.descripteurDemande);
    // A prototype also carries the code of its result, which may be one of those below. Its
    // arguments are not laid out like theirs, so it goes straight to the general path.
    if (d.descripteurDemande.numeroPrototype == 0) {
        if (d.code == codeIntersectionDroiteCercle || d.code == codeIntersectionCercles) {
            creePointsIntersection(f, d);
            return;
        }
        if (imageParTransformation(d.code)) {
            creeImagesParTransformation(f, d);
            return;
        }
        if (d.code == codePasPilotage) {
            modifieParametresPilotage(f, d);
            return;
        }
        if (d.code == codePointLibrePlan) {
            creePointsLibresDansPlan(f, d);
            return;
        }
    }
    creeOuRedefinitObjet(f, d);
}

}  // namespace

// Makes its own backup only when lines run one by one and none is held yet; in the other cases
// undoing is left to the caller. With its own backup, the figure either takes the whole request or
// returns to its earlier state.
void executeDemandeCreation(TfigureVarenda& f, TdemandeCreation& d) {
    // Every creation or redefinition, whatever road asked for it, is a change of the figure.
    base::avanceRevision(f);
    // Lines run one by one have no backup of their own: a request that fails half-way (a
    // redefinition refused after objects moved) would leave the figure broken. It is undone.
    if (!f.executionEnLignes || figureSauvegardee()) {
        executeDemandeSansSauvegarde(f, d);
        return;
    }
    sauvegardeFigure(f);
    {
        // Stopped by an error: undone as a refused request is, and the backup not left behind.
        struct AnnuleSiInterrompue {
            TfigureVarenda& f;
            // Counted on entry, so that the destructor can tell an exit by an exception from a
            // normal one, even when this function is itself called while another exception is
            // unwinding.
            const int exceptions = std::uncaught_exceptions();
            ~AnnuleSiInterrompue() {
                if (std::uncaught_exceptions() <= exceptions) return;
                restaureFigure(f);
                reinscritVariablesPartagees(f);
            }
        } annule{f};
        executeDemandeSansSauvegarde(f, d);
    }
    // The guard's scope has closed by now, so the backup is restored or released exactly once. An
    // invalid object that was accepted arrives here with error 0 and is kept.
    if (bloqueCreation(d.erreur)) restaureFigure(f);
    else libereSauvegardeFigure();
    reinscritVariablesPartagees(f);
}

// The common path for one object: analysis, installation, checks, recomputation, then report. Each
// stage is skipped once a blocking error is set, while a lesser reason lets the work go on. On
// return erreur is either 0 or a blocking code, and the callers that loop rely on this.
void creeOuRedefinitObjet(TfigureVarenda& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    // A reset drops the marks and the default style that initialiseDescripteurObjet has just
    // given, keeping only the byte that distinguishes curves.
    if (d.origine == origineRemiseAZero) {
        o.marques = 0;
        if (objetDessinable(o)) {
            o.styleObjet.motStyle = 0;
            o.cadreLimitant = 0;
            o.styleObjet.octetCourbe = o.categorie == categorieCourbe ? 1 : 0;
        }
    }
    d.uniteRequise = 0;
    d.uniteLue = 0;
    analyse(f, d);

    // Lines, half-lines and segments by two points are always new.
    const bool redefinition =
        !codeNommeParDeuxPoints(o.codeConstruction) && d.numeroObjet != 0 && d.numeroObjet <= f.nbObjets;
    // Whether this is a redefinition was settled just before, since installing a new object raises
    // nbObjets and its number would then pass for an existing one.
    if (!bloqueCreation(d.erreur)) installeDemande(f, d);
    // Only once the new definition is in: a refused request leaves the piloted object alone.
    if (!bloqueCreation(d.erreur) && d.numeroObjet == f.objetPilote && !objetLibre(o)) f.objetPilote = 0;
    if (redefinition && !bloqueCreation(d.erreur)) {
        const int n = d.numeroObjet;
        verifieRedefinition(f, n, d.erreur);
        const TdescripteurObjet& nouvel = objetNumero(f, n);
        if (!bloqueCreation(d.erreur) && nouvel.categorie == categorieDroite &&
            nouvel.codeConstruction != codeDroiteMunieRepere)
            verifieRedefinitionPrototypes(f, n, nouvel.codeConstruction, d.erreur);
        // Comes last among the checks because it may move objects; the number held in n can no
        // longer be relied on, and the object is searched again by name below.
        verifieDependances(f, d.erreur);
    }
    if (!bloqueCreation(d.erreur)) {
        // Where the object stands after the checks; the last one made when its name does not
        // find it (lines by two points carry none).
        const std::uint8_t trouve = chercheObjetDeCategorie(f, d.nomDemande.vue(), o.categorie);
        d.numeroObjet = trouve != 0 ? trouve : (redefinition ? d.numeroObjet : f.nbObjets);
        const int n = d.numeroObjet;
        // The mark is set before the recomputation so that the object is computed with the
        // solution asked for.
        if ((o.codeConstruction == codeIntersectionDroiteCercle || o.codeConstruction == codeIntersectionCercles) &&
            secondeSolutionDemandee)
            fixeMarqueObjet(objetNumero(f, n), marqueSecondeSolution, true);
        // Any later object may depend on a redefined one, so every user object is recomputed in
        // numerical order. Nothing depends yet on a new object, which stands last and is computed
        // alone.
        if (redefinition) {
            for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) recalculeObjet(f, k);
        } else {
            recalculeObjet(f, f.nbObjets);
        }
        const TdescripteurObjet& objet = objetNumero(f, n);
        if (d.erreur == 0 && objet.nonValide) {
            // An object marked invalid without a reason gets raisonNonPrecisee; leaving 0 would
            // make it look like a success.
            d.erreur = objet.raisonNonValide != 0 ? objet.raisonNonValide : std::uint16_t{raisonNonPrecisee};
            nomErreur1.affecte(nomObjetAvecDelimiteurs(f, n));
        }
    }
    // Blocking errors are reported from every origin, a merely invalid object only when it comes
    // from the dialogue, where the user may accept it and so bring the code back to 0.
    if (d.erreur != 0 && (d.origine == origineDialogue || bloqueCreation(d.erreur)))
        d.erreur = signale(f, d.erreur, nomObjetAvecDelimiteurs(f, d.numeroObjet));
    // Has to precede the next line, which clears the very code that shows the object to be
    // invalid.
    if (d.erreur != 0 && !bloqueCreation(d.erreur) && d.origine > origineTexte) d.invaliditeAcceptee = 1;
    if (!bloqueCreation(d.erreur)) d.erreur = 0;
}

// Makes one or both intersection points. A text starting with 1 or 2 names the solution itself and
// makes one point: "1;d;c;M" becomes "d;c;M" with secondeSolutionDemandee true. Otherwise the last
// field lists the names, the first being made with true and the second with false.
void creePointsIntersection(TfigureVarenda& f, TdemandeCreation& d) {
    std::string texte(d.texteArguments.vue());
    if (!texte.empty() && (texte[0] == '1' || texte[0] == '2')) {
        secondeSolutionDemandee = texte[0] == '1';
        d.texteArguments.affecte(std::string_view(texte).substr(std::min<std::size_t>(2, texte.size())));
        creeOuRedefinitObjet(f, d);
        return;
    }
    // Everything up to the last semicolon is repeated in front of each name. From "d;c;" followed
    // by the names M and N come the requests "d;c;M" and "d;c;N".
    const std::size_t fin = texte.rfind(';');
    const std::string tete = fin == std::string::npos ? std::string() : texte.substr(0, fin + 1);
    std::string noms = fin == std::string::npos ? texte : texte.substr(fin + 1);
    std::string nom;
    base::extraitNomObjet255(noms, nom);
    Repetition repetition(d);
    secondeSolutionDemandee = true;
    // A lone point that names an intersection point already there is re-made with its own
    // solution, not the first one.
    std::string suite = noms, second;
    // Works on a copy to look ahead for a second name without consuming it from noms.
    base::extraitNomObjet255(suite, second);
    if (second.empty()) {
        const std::uint8_t k = numeroObjetDesigne(f, nom);
        if (k > nombreObjetsPredefinis && k <= f.nbObjets &&
            (objetNumero(f, k).codeConstruction == codeIntersectionDroiteCercle ||
             objetNumero(f, k).codeConstruction == codeIntersectionCercles))
            secondeSolutionDemandee = secondeSolution(objetNumero(f, k));
    }
    repetition.cree(f, d, tete + nom);
    // When the first point fails the second is not tried, and the error stays in the request for
    // the caller.
    if (d.erreur != 0) return;
    base::extraitNomObjet255(noms, nom);
    if (nom.empty()) return;
    secondeSolutionDemandee = false;
    repetition.cree(f, d, tete + nom);
}

// Splits the text into the transformation's arguments, the objects, the image names and perhaps a
// unit, then makes one image for each pair. "t;AB;MN" has its last two semicolons at 4 and 1,
// which gives the head "t;", the objects "AB" and the images "MN".
void creeImagesParTransformation(TfigureVarenda& f, TdemandeCreation& d) {
    std::string texte(d.texteArguments.vue());
    std::string finale;
    const std::size_t champs = static_cast<std::size_t>(std::count(texte.begin(), texte.end(), ';')) + 1;
    // The count of fields alone tells whether a unit was written. The unit is set aside with its
    // semicolon, cut to ten characters, and put back after each pair.
    if (champs == champsAvecUnite(d.code)) {
        const std::size_t p = texte.rfind(';');
        finale = texte.substr(p, longueurMaxArgumentFinal + 1);
        texte.erase(p);
    }
    // The transformation's arguments, then the list of objects and the list of image names.
    const std::size_t avantImages = texte.rfind(';');
    // The test for 0 matters: subtracting 1 from an unsigned 0 would make rfind search from the
    // end and find the same semicolon again.
    const std::size_t avantObjets =
        avantImages == std::string::npos || avantImages == 0 ? std::string::npos : texte.rfind(';', avantImages - 1);
    const std::size_t debutObjets = avantObjets == std::string::npos ? 0 : avantObjets + 1;
    const std::string tete = texte.substr(0, debutObjets);
    std::string objets, images;
    if (avantImages == std::string::npos) {
        objets = texte;
    } else {
        objets = texte.substr(debutObjets, avantImages - debutObjets);
        images = texte.substr(avantImages + 1);
    }
    std::vector<std::string> paires;
    int cote = 0;
    if (!apparieListes(objets, images, paires, cote)) {
        refuse(f, d, erreurListesInegales);
        // The objects and the images are the last two fields: with nombreChamps 3, cote 1 points
        // to field 2 and cote 2 to field 3.
        if (f.modeleDialogue)
            f.modeleDialogue->champEnErreur = static_cast<std::uint8_t>(f.modeleDialogue->nombreChamps - 2 + cote);
        return;
    }
    Repetition repetition(d);
    // Without any pair the analysis says which item is missing.
    if (paires.empty()) paires.emplace_back();
    for (const std::string& paire : paires) {
        repetition.cree(f, d, tete + paire + finale);
        // Images made before the failing pair are not removed here; undoing them rests on a backup
        // of the figure.
        if (bloqueCreation(d.erreur)) return;
    }
}

// The whole text is a list of names, and each name gives one request of its own. The first failure
// ends the series, and this function does not remove the points already made.
void creePointsLibresDansPlan(TfigureVarenda& f, TdemandeCreation& d) {
    std::string noms(d.texteArguments.vue());
    Repetition repetition(d);
    std::string nom;
    base::extraitNomObjet255(noms, nom);
    // One empty name: the analysis reports the missing name.
    do {
        repetition.cree(f, d, nom);
        if (d.erreur != 0) return;
        base::extraitNomObjet255(noms, nom);
    } while (!nom.empty());
}

// Changes the step of a piloted number without remaking the object. The text is the step,
// optionally preceded by "0;" or "1;" (modifiable or not) and followed by ";0" or ";1" (its
// reference). "1;0.5;0" leaves "0.5" to analyse, with modifiable true.
void modifieParametresPilotage(TfigureVarenda& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    o.numeroPrototype = 0;
    const int n = d.numeroObjet;
    if (!objetUtilisateur(f, n)) {
        refuse(f, d, erreurDonneeIncorrecte);
        return;
    }
    const std::uint16_t code = objetNumero(f, n).codeConstruction;
    // The text is kept as given because the error message at the end quotes it, while the working
    // copy is cut down.
    const std::string donne(d.texteArguments.vue());
    std::string texte = donne;
    bool modifiable = true;
    if (texte.size() >= 2 && (texte[0] == '0' || texte[0] == '1') && texte[1] == ';') {
        modifiable = texte[0] == '1';
        texte.erase(0, 2);
    }
    bool autreReference = false;
    if (const std::size_t p = texte.find(';'); p != std::string::npos) {
        // A final 0 asks for the other reference, and the meaning is reversed for the codes whose
        // reference is the support.
        autreReference = texte.back() == '0';
        if (objetLibreDeCode(code).reference == TreferencePas::support) autreReference = !autreReference;
        texte.erase(p, 2);
    }
    // A number in an interval keeps its step after its two bounds.
    const int rang = objetLibreDeCode(code).intervalle ? 3 : 1;
    // The object must really have an expression at this rank before it is replaced.
    if (rang > objetNumero(f, n).nbExpressionsObj) {
        refuse(f, d, erreurDonneeIncorrecte);
        return;
    }
    d.texteArguments.affecte(texte);
    analyse(f, d);
    // A step that can be modified has to be a constant; a formula is accepted only when the text
    // starts with "0;".
    if (modifiable && !bloqueCreation(d.erreur) && !d.expressionsDemande[0].estConstante) d.erreur = erreurPasParametreModifiable;
    if (!bloqueCreation(d.erreur)) stockeExpression(f, expressionObjet(f, n, rang), d);
    if (!bloqueCreation(d.erreur)) {
        TdescripteurObjet& objet = objetNumero(f, n);
        // The step's value goes into the last real of the object. marqueSecondeSolution, which
        // selects a solution on intersections, here records the choice of reference.
        fixeReelObjet(f, n, objet.nbReelsObj, d.reels[0]);
        fixeMarqueObjet(objet, marqueSecondeSolution, autreReference);
        fixeMarqueObjet(objet, marqueNonModifiable, !modifiable);
    }
    // Category and name are read before the dependencies are checked, because that may renumber
    // the objects; they then serve to find this one again.
    const TcategorieObjet categorie = objetNumero(f, n).categorie;
    d.nomDemande.affecte(nomObjet(f, n));
    verifieDependances(f, d.erreur);
    if (!bloqueCreation(d.erreur)) {
        d.numeroObjet = chercheObjetDeCategorie(f, d.nomDemande.vue(), categorie);
        recalculeObjet(f, d.numeroObjet);
        // A step built on an invalid object is stored all the same: the change is made.
        d.erreur = 0;
        return;
    }
    nomErreur1.affecte(donne);
    d.erreur = signale(f, d.erreur, {});
}

// Prepares a descriptor whose codeConstruction is already set: the catalogue supplies its counts
// and category, and everything else returns to a neutral state. The style is cleared first because
// the bits below are added to it.
void initialiseDescripteurObjet(const TfigureVarenda& f, std::uint8_t couleur, TdescripteurObjet& o) {
    o.cadreLimitant = 0;
    o.uniteObjet = 0;
    o.styleObjet = {};
    o.marques = 0;
    std::uint16_t phrase = 0;
    catalogueConstruction(o.codeConstruction, o.nbAntecedentsObj, o.nbReelsObj, o.nbExpressionsObj, o.categorie,
                          phrase);
    o.nbPointsObj = 0;
    o.premierPoint = 0;
    o.nonValide = 0;
    o.raisonNonValide = 0;
    o.pointColle = 0;
    o.caseFonction = 0;
    if (objetDessinable(o)) {
        const bool courbe = o.categorie == categorieCourbe;
        TstyleObjet& s = o.styleObjet;
        s.octetCourbe = courbe ? 1 : 0;
        if (o.codeConstruction == codeGrapheSuite) s.motStyle |= styleGrapheSuite;
        if (o.categorie == categoriePoint) s.motStyle |= styleMarquePoint;
        if (courbe && o.codeConstruction != codeLieu && o.codeConstruction != codeGrapheSuite)
            s.motStyle |= stylePointsLies;
        // The pattern depends on those already used in the figure, so several half-planes made one
        // after the other get different ones as long as any is free.
        if (o.categorie == categorieDemiPlan) choisitMotifDemiPlan(f, s);
    }
    // Black first: a code that names no colour leaves it.
    fixeCouleurParCode(o.styleObjet, 0);
    fixeCouleurParCode(o.styleObjet, couleur);
}

// Takes the first pattern of motifsDemiPlan that no object of the figure uses. With patterns 5 and
// 6 in use, rank 2 is chosen and command 36 applied. Bits 4 to 7 are read from all objects,
// whatever their category.
void choisitMotifDemiPlan(const TfigureVarenda& f, TstyleObjet& style) {
    bool utilise[std::size(motifsDemiPlan)] = {};
    for (int k = 1; k <= f.nbObjets; ++k) {
        const unsigned motif = (objetNumero(f, k).styleObjet.motStyle >> 4) & 0xFu;
        for (std::size_t m = 0; m < std::size(motifsDemiPlan); ++m)
            if (motifsDemiPlan[m] == motif) utilise[m] = true;
    }
    std::size_t choisi = 0;
    while (choisi < std::size(motifsDemiPlan) && utilise[choisi]) ++choisi;
    // When all six patterns are in use, the choice returns to the first.
    if (choisi == std::size(motifsDemiPlan)) choisi = 0;
    appliqueStyle(style, static_cast<std::uint8_t>(premiereCommandeHachures + choisi));
}

std::uint16_t signaleCreationImpossible(std::uint16_t resultat, std::string_view nom, bool nonValidesPermis) {
    // Success has nothing to report, and a cancelled request is not announced again.
    if (resultat == 0 || !signalementCreationActif || resultat == erreurAnnulee) return resultat;
    // A blocking error is shown and returned as it is. Below, the code is only a reason for
    // invalidity: it becomes 0 if the figure permits such objects and the user agrees, and
    // erreurAnnulee otherwise.
    if (bloqueCreation(resultat)) {
        afficheErreur(resultat);
        return resultat;
    }
    std::string titre = phraseDeNumero(phraseSeraitNonValide);
    base::remplaceTout(titre, "#1", nom.substr(0, longueurMaxNomSignale));
    const std::string raison = phraseAvecSautsDeLigne(resultat);
    constexpr std::string_view ligneVide = "\r\n\r\n";
    if (nonValidesPermis) {
        const std::string question = raison + std::string(ligneVide) + phraseAvecSautsDeLigne(phraseConfirmeCreation);
        return demandeOuiNon(question, titre, false) ? 0 : erreurAnnulee;
    }
    rapporte(titre + std::string(ligneVide) + raison, phraseDeNumero(phraseCreationNonValidesInterdite),
             plat::MB_ICONSTOP);
    return erreurAnnulee;
}

// The line that creates the object must fit in each of the languages written, since its length
// varies with the language; one that is too long is enough to refuse it.
bool ligneCreationAcceptable(const TfigureVarenda& f, int objet) {
    if (!crochetsTexte.ligneCreationObjet) return true;
    for (TcodeLangue langue : languesEcrites)
        if (crochetsTexte.ligneCreationObjet(f, objet, langue).size() > longueurMaxLigneEcrite) return false;
    return true;
}

}  // namespace vr
