/*
 * Makes prototypes for the plane by lending the plane's objects, dialog and sentences to an
 * algorithm shared in base. That algorithm is a template, and CreationPrototypesPlan is its policy
 * type: constants and static functions that mostly forward to the list readers, name searches and
 * sentence builders. What may serve as a given object or as a result is decided here from
 * construction codes. The block of text, once composed, comes back through lisBloc, which hands it
 * to the ordinary prototype reader. Errors travel as numbers, while the object names they concern
 * go through the library-wide nomErreur1 and nomErreur2.
 */
#include "plane/text/creationprototypes.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/blocsprototypes.h"
#include "base/creationprototypes.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/text/definitions.h"
#include "plane/text/lectureprototypes.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"
#include "plane/text/phrasesfigure.h"

namespace vr {

namespace {

constexpr std::size_t capaciteDonnesCreation = 8;  // one more and the result's index has no room

enum : std::uint16_t {
    phraseAntecedent = 9932,
    phraseAideNonEcrite = 9933,
    phraseResultat = 9934,
    erreurResultatDonneInterdit = 682,
    erreurNonAntecedent = 690,
    erreurTitreInterdit = 691,
    erreurDonneInutile = 692,
    erreurResultatDonne = 693,
};

// Stricter than codeCreableParPrototype: the codes listed are refused as given objects whatever
// that function answers. For example 156 falls in 154 to 158 and is refused at once, while 159 is
// left to codeCreableParPrototype.
bool codeDonnable(std::uint16_t c) {
    if (c == 23 || c == 37 || c == 131 || (c >= 154 && c <= 158) || c == 169 || (c >= 173 && c <= 175) || c == 177 ||
        c == 182)
        return false;
    return codeCreableParPrototype(c);
}

// The given-object sentence of a category, 0 for the categories that have none.
std::uint16_t phraseDonne(TcategorieObjet c) {
    switch (c) {
        case categoriePoint: return 2346;
        case categorieSegment: return 2360;
        case categorieDroite: return 2359;
        case categorieDemiDroite: return 2347;
        case categorieCercle: return 2348;
        case categorieArc: return 2354;
        case categorieRepere: return 2351;
        case categorieReel: return 2349;
        case categorieFonction: return 2355;
        case categorieUniteLongueur: return 2352;
        case categorieVecteur: return 2350;
        case categorieTransformation: return 2353;
        case categorieSuite: return 2356;
        case categorieFonction2: return 2357;
        case categorieFonction3: return 2358;
        default: return 0;
    }
}

std::string nomType(TcategorieObjet c) { return phraseDeNumero(phraseNomCategorie(c)); }

}  // namespace

void objetsNecessaires(const TfigureVarenda& f, int resultat, const TensembleObjets& donnes, int& inutile,
                       TensembleObjets& aCopier) {
    // The walk in base knows no figure, so the lambda supplies the direct antecedents of each
    // object it asks about.
    base::objetsNecessaires(resultat, donnes, nombreObjetsPredefinis, [&f](int o) { return ensembleAntecedents(f, o); },
                            inutile, aCopier);
}

namespace {

// The plane's figure, dialog and texts as the shared creation of prototypes reads them.
struct CreationPrototypesPlan {
    using Figure = TfigureVarenda;
    // The vr:: prefix is needed wherever a member bears the name of a namespace constant:
    // unqualified, the initializer would name the member being declared.
    static constexpr int capacitePrototypes = vr::capacitePrototypes;
    static constexpr std::size_t capaciteDonnes = capaciteDonnesCreation;
    static constexpr int nombrePredefinis = nombreObjetsPredefinis;
    static constexpr std::uint16_t dernierCodeNonBloquant = vr::dernierCodeNonBloquant;
    static constexpr std::uint16_t erreurStructureSaturee = vr::erreurStructureSaturee;
    static constexpr std::uint16_t erreurDonneeManquante = vr::erreurDonneeManquante;
    static constexpr std::uint16_t erreurTitreInterdit = vr::erreurTitreInterdit;
    static constexpr std::uint16_t erreurNonAntecedent = vr::erreurNonAntecedent;
    static constexpr std::uint16_t erreurResultatDonne = vr::erreurResultatDonne;
    static constexpr std::uint16_t erreurDonneInutile = vr::erreurDonneInutile;
    static constexpr std::uint8_t champDonneInutile = 3;
    static constexpr std::uint16_t phraseDebutPrototype = vr::phraseDebutPrototype;
    static constexpr std::uint16_t phraseFinPrototype = vr::phraseFinPrototype;
    static constexpr std::uint16_t phraseDescriptionInterface = vr::phraseDescriptionInterface;
    static constexpr std::uint16_t phraseAntecedent = vr::phraseAntecedent;
    static constexpr std::uint16_t phraseResultat = vr::phraseResultat;
    static constexpr std::uint16_t phraseAideNonEcrite = vr::phraseAideNonEcrite;

    static std::string phrase(std::uint16_t n) { return phraseDeNumero(n); }
    // A borrowed pointer: the figure keeps ownership, and the result is null when it holds no
    // dialog model.
    static TmodeleDialogue* modele(Figure& f) { return f.modeleDialogue.get(); }
    static void nouvelleListe(Figure& f) { nouvelleListePrototypes(f); }
    static void liberePrototypes(Figure& f) { vr::liberePrototypes(f); }
    static void liberePrototype(TlistePrototypes& l, int slot) { vr::liberePrototype(l, slot); }
    static void marqueChamp(TmodeleDialogue& m, std::uint8_t champ) { m.champEnErreur = champ; }
    static void analyseListe(const Figure& f, const std::string& texte, std::uint8_t& nombre,
                             std::array<std::uint8_t, 256>& donnes, std::uint16_t& e) {
        // The list is read into the plane's own type, then copied whole, not just its first nombre
        // entries, so TlisteObjets must not hold more than the 256 places of donnes. The copy is
        // made even after an error, so e has to be looked at before the list is used.
        TlisteObjets liste{};
        analyseListeObjets(f, texte, origineDialogue, nombre, liste, e);
        std::copy(liste.begin(), liste.end(), donnes.begin());
    }
    static std::uint16_t chercheResultat(const Figure& f, const std::string& texte, std::uint8_t& resultat) {
        std::uint16_t e = 0;
        chercheObjetParNom(f, texte, origineDialogue, resultat, e);
        // Codes up to dernierCodeNonBloquant become 0, so the caller can take any nonzero value as
        // a refusal.
        return e > vr::dernierCodeNonBloquant ? e : 0;
    }
    static bool donnable(const Figure& f, int o) {
        // The number is tested first, so a predefined object is refused without its construction
        // code being consulted.
        return o > nombreObjetsPredefinis && codeDonnable(objetNumero(f, o).codeConstruction);
    }
    static std::uint16_t refuseResultat(const Figure& f, int o) {
        // Looser than donnable: the codes that codeDonnable excludes by number are not excluded
        // here. The name is stored only on refusal, for the message that goes with the code.
        if (codeCreableParPrototype(objetNumero(f, o).codeConstruction)) return 0;
        vr::nomErreur1.affecte(nomObjetAvecDelimiteurs(f, o));
        return erreurResultatDonneInterdit;
    }
    static std::string designation(const Figure& f, int o) { return designationObjet(f, o); }
    static TensembleObjets antecedents(const Figure& f, int o) { return ensembleAntecedents(f, o); }
    static std::string nomType(const Figure& f, int o) { return vr::nomType(objetNumero(f, o).categorie); }
    static base::ChaineCourte& nomErreur1() { return vr::nomErreur1; }
    static base::ChaineCourte& nomErreur2() { return vr::nomErreur2; }
    static std::string avecTitre(std::uint16_t phrase, const std::string& crochets) {
        return phraseAvecParametres(phrase, crochets);
    }
    static std::string phraseDonne(const Figure& f, int o) {
        const std::uint16_t n = vr::phraseDonne(objetNumero(f, o).categorie);
        // A category without a sentence gives an empty string, so phrase number 0 is never looked
        // up.
        return n != 0 ? phraseAvecParametres(n, designationObjet(f, o)) : std::string();
    }
    static std::string phrasesCreation(const Figure& f, int o) { return phraseCreationObjet(f, o); }
    static bool lisBloc(Figure& f, TlistePrototypes& liste, int slot, const std::string& bloc, std::uint16_t& erreur) {
        // Slots count from 1, so slot 1 is index 0. The reference makes the new prototype enter
        // the list before it is read; the old pointer is overwritten without being freed, so the
        // slot must be empty on entry. After a failed reading the prototype is still there.
        Tprototype*& p = liste.prototypes[static_cast<std::size_t>(slot - 1)];
        p = new Tprototype{};
        // The reader receives the prototype but not the figure, so the owner must be set before
        // the call.
        p->proprietaire = &f;
        std::size_t position = 0;
        std::uint32_t ligne = 1, ligneErreur = 1;
        bool montre = true;
        analysePrototype(*p, bloc, position, erreur, montre, ligne, ligneErreur);
        // Any nonzero code is a failure here, even one that chercheResultat would let pass. The
        // menu hook is optional and runs only after a successful reading.
        if (erreur == 0) {
            if (crochetsRendu.metAJourEtatMenus) crochetsRendu.metAJourEtatMenus(f);
            return true;
        }
        // A failure can therefore return false with erreur at 0: the return value, not the code,
        // tells whether the prototype was made.
        if (!montre) erreur = 0;  // the reader has shown it
        return false;
    }
    static void afficheErreur(std::uint16_t e) { vr::afficheErreur(e); }
};

}  // namespace

bool creePrototype(TfigureVarenda& f) { return base::creePrototype<CreationPrototypesPlan>(f); }

}  // namespace vr
