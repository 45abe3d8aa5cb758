/*
 * Turns the text of a list into object numbers, a set or numeric values for a figure. Most readers
 * cut the text into words, look each one up by name, check it and append it; the readers of given
 * points strip the separators and peel names off the front instead. Readers that take an error
 * slot read nothing when it already holds a refusal, and they report through that slot plus the
 * shared name nomErreur1. The specialised readers first run a general one, then apply their own
 * rule to the finished list, so a reading error takes precedence over a broken rule.
 */
#include "space/text/listes.h"

#include <algorithm>
#include <string>

#include "base/chaines.h"
#include "base/formules.h"
#include "base/nomsobjets.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/text/noms.h"

namespace kr {

namespace {

// Bounds the text of given points before its separators are removed, so blanks, commas and
// brackets use up part of the 255 characters.
constexpr std::size_t longueurMaxListe = 255;
constexpr int capaciteMaxListe = 255;  // the count is a byte


// Sets the code and the shared name together, so that a message built from the code finds the
// object it speaks of. A refusal without a name writes the slot directly and leaves nomErreur1 as
// it was.
void refuse(std::uint16_t& erreur, std::uint16_t numero, std::string_view nom1) {
    erreur = numero;
    nomErreur1.affecte(nom1);
}


// The smaller of the caller's room and 255. With the 256-place arrays of the creation hooks the
// limit is 255: a 256th append would wrap the byte count to 0 and make the list look empty.
std::size_t capacite(std::span<std::uint8_t> objets) {
    return std::min(objets.size(), static_cast<std::size_t>(capaciteMaxListe));
}

// Appends an object; 535 when the destination is full.
bool ajoute(std::uint8_t n, std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    // Tested before the write, so a full destination keeps its objects and its count.
    if (nombre >= capacite(objets)) {
        erreur = erreurStructureSaturee;
        return false;
    }
    objets[nombre++] = n;
    return true;
}

// What a list does with a name the lookup refuses. Refusals by the later checks stop the read in
// both modes.
enum class Lecture : std::uint8_t {
    stricte,
    tolerante,  // skips a name it cannot resolve while lines run on an existing figure
};

// The loop of the object lists: each name by chercheObjetParNom, then the check of each object
// as it is read (which refuses through the slot), then the repetition test when asked.
template <class Verification>
void litListe(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& nombre,
              std::span<std::uint8_t> objets, std::uint16_t& erreur, Lecture lecture, bool sansRepetition,
              Verification verifie) {
    // Cleared before the slot is tested, so a caller whose slot is already blocked gets an empty
    // list rather than an old count.
    nombre = 0;
    if (bloque(erreur)) return;
    for (const std::string& mot : base::motsDeListe(texte)) {
        // Saved before each lookup, because the slot can already hold a reason that is not a
        // refusal. Skipping a name must bring back that reason and its name, not clear them.
        const std::uint16_t avant = erreur;
        const base::ChaineCourte nomAvant = nomErreur1;
        std::uint8_t n = 0;
        chercheObjetParNom(f, mot, origine, n, erreur);
        if (bloque(erreur)) {
            // A tolerant read skips the name only while lines run on an existing figure. There, if
            // B is unknown, A, B, C gives A and C with a count of 2; otherwise the read stops at B
            // with a count of 1.
            if (lecture == Lecture::stricte || f.lignesSurFigureExistante == 0) return;
            erreur = avant;
            nomErreur1 = nomAvant;
            continue;
        }
        verifie(n, mot, erreur);
        if (bloque(erreur)) return;
        // Compares with the objects of this list only. A caller that passes the rest of a larger
        // array, as the iterative creation does, can therefore have the same object in two of its
        // lists. The count stays at the objects before the repeated one.
        if (sansRepetition && std::find(objets.begin(), objets.begin() + nombre, n) != objets.begin() + nombre) {
            refuse(erreur, erreurObjetEnDouble, nomObjetAvecDelimiteurs(f, n));
            return;
        }
        if (!ajoute(n, nombre, objets, erreur)) return;
    }
}

// Stands in for the check of each object in lists whose objects need none while they are read.
void sansVerification(std::uint8_t, const std::string&, std::uint16_t&) {}

// After the whole list is read, the first object that breaks the rule, in list order.
template <class Regle>
void verifieListe(const TfigureKorimble& f, std::uint8_t nombre, std::span<const std::uint8_t> objets,
                  std::uint16_t& erreur, std::uint16_t numero, Regle respecte) {
    // After a failed read the list is only partial, and checking it would replace the first
    // refusal with another one.
    if (bloque(erreur)) return;
    for (int i = 0; i < nombre; ++i) {
        const std::uint8_t n = objets[static_cast<std::size_t>(i)];
        if (respecte(objet(f, n))) continue;
        std::string nom = nomObjetAvecDelimiteurs(f, n);
        // This refusal names the object with its category after it, without delimiters; the other
        // ones show the delimited name alone.
        if (numero == erreurObjetNeConvientPas) {
            nom = nomObjet(f, n);
            ajouteNomCategorie(nom, objet(f, n).categorie);
        }
        refuse(erreur, numero, nom);
        return;
    }
}

// Cylinders, cones, frustums, spheres, patterns and displays are drawn but leave no trace.
bool categorieSansTrace(TcategorieObjet c) {
    return c == categorieAffichage || c == categorieSphere || c == categorieCylindre || c == categorieCone ||
           c == categorieTroncCone || c == categoriePatron;
}

}  // namespace

// The code must be drawable and its category must leave a trace: a sphere's code, even if
// drawable, gives false.
bool codeTracable(std::uint16_t code) { return codeDessinable(code) && !categorieSansTrace(categorieConstruction(code)); }

// Refuses repetitions, and skips unknown names while lines run on an existing figure.
void analyseListeObjets(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& nombre,
                        std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    litListe(f, texte, origine, nombre, objets, erreur, Lecture::tolerante, true, sansVerification);
}

// Strict on names in every context, but a repeated object is kept as many times as it is written.
void analyseListeSimple(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& nombre,
                        std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    litListe(f, texte, origine, nombre, objets, erreur, Lecture::stricte, false, sansVerification);
}

void analyseListeObjetsModifiables(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                                   std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    // Repetitions are accepted here, and so in the drawable and renamable lists built on this
    // reader.
    litListe(f, texte, origine, nombre, objets, erreur, Lecture::tolerante, false,
             [&f, origine](std::uint8_t n, const std::string& mot, std::uint16_t& e) {
                 // Origins 0 and 1 may name any object, protected or not; the two checks apply
                 // from origin 2 up.
                 if (origine < 2) return;
                 // Forbidden access is tested first, so an object that is also protected gets that
                 // refusal. The message shows the word as written in the list, not the object's
                 // stored name.
                 if (accesInterdit(objet(f, n))) refuse(e, erreurAccesInterdit, mot);
                 else if (objetProtege(objet(f, n))) refuse(e, erreurObjetNonModifiable, mot);
             });
}

void analyseListeObjetsLibres(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                              std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    analyseListeObjets(f, texte, origine, nombre, objets, erreur);
    // Runs on the finished list: if A is not free and a later name is refused, the error is about
    // the later name.
    verifieListe(f, nombre, objets, erreur, erreurObjetNonLibre, [](const TdescripteurObjet& d) { return objetLibre(d); });
}

void analyseListeObjetsDessinables(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                                   std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    // Protection is checked during this read, so from origin 2 a protected object is refused for
    // that before its drawability is considered.
    analyseListeObjetsModifiables(f, texte, origine, nombre, objets, erreur);
    verifieListe(f, nombre, objets, erreur, erreurObjetNonDessinable,
                 [](const TdescripteurObjet& d) { return objetDessinable(d); });
}

void analyseListeObjetsRenommables(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                                   std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    analyseListeObjetsModifiables(f, texte, origine, nombre, objets, erreur);
    // Objects of these two construction codes are refused even when nothing protects them.
    verifieListe(f, nombre, objets, erreur, erreurObjetNonRenommable, [](const TdescripteurObjet& d) {
        return d.codeConstruction != codeDemiDroiteDeuxPoints && d.codeConstruction != codeSegmentDeuxPoints;
    });
}

void analyseListeCommandes(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                           std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    // The strict reader is used, so an unknown command name is refused even while lines run on an
    // existing figure.
    analyseListeSimple(f, texte, origine, nombre, objets, erreur);
    verifieListe(f, nombre, objets, erreur, erreurObjetNeConvientPas,
                 [](const TdescripteurObjet& d) { return d.categorie == categorieCommande; });
}

void analyseListeTracables(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                           std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    analyseListeObjets(f, texte, origine, nombre, objets, erreur);
    verifieListe(f, nombre, objets, erreur, erreurSansTrace,
                 [](const TdescripteurObjet& d) { return codeTracable(d.codeConstruction); });
}

void analyseEnsembleObjets(const TfigureKorimble& f, std::string_view texte, std::uint8_t acces,
                           TensembleObjets& ensemble, std::uint16_t& erreur) {
    // A slot already blocked leaves the caller's set untouched. Past this point the old content is
    // gone, and a name refused midway leaves the objects read before it in the set.
    if (bloque(erreur)) return;
    ensemble.vide();
    for (const std::string& mot : base::motsDeListe(texte)) {
        std::uint8_t n = 0;
        chercheObjetParNom(f, mot, acces, n, erreur);
        if (bloque(erreur)) return;
        ensemble.ajoute(n);
    }
}

TensembleObjets ensembleObjetsNommes(const TfigureKorimble& f, std::string_view texte) {
    TensembleObjets ensemble{};
    for (const std::string& mot : base::motsDeListe(texte)) {
        const int n = numeroObjetDesigne(f, mot);
        // Reports no error: a word that designates nothing, or one of the predefined objects, is
        // simply left out of the set.
        if (n > nombreObjetsPredefinis) ensemble.ajoute(static_cast<std::uint8_t>(n));
    }
    return ensemble;
}

void analyseListeNombres(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& nombre,
                         TlisteNombres& valeurs, std::uint16_t& erreur) {
    nombre = 0;
    if (bloque(erreur)) return;
    for (const std::string& mot : base::motsDeListe(texte)) {
        // Tested before the word is evaluated, so the list may be filled exactly; one more word,
        // valid or not, is refused.
        if (nombre >= capaciteListeNombres) {
            erreur = erreurTropDExpressions;
            return;
        }
        // valeurExpression starts from a clear slot: an earlier reason must not be lost.
        std::uint16_t e = 0;
        double valeur = 0;
        // A value too long for the formula reader does not stop the read of the objects after it.
        std::string lu = mot;
        // The long-line reader is tried first, and the expression reader runs only when it
        // declines the word.
        if (!base::valeurLigneLongue(lu, valeur)) valeurExpression(f, lu, origine, e, valeur);
        // Any non-zero reason stops the list here, not just a refusal, and the values read before
        // it stay counted.
        if (e != 0) {
            erreur = e;
            return;
        }
        valeurs[nombre++] = valeur;
    }
}

void analyseListeObjetsDonnes(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                              std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    nombre = 0;
    if (bloque(erreur)) return;
    std::string reste(texte.substr(0, std::min(texte.size(), longueurMaxListe)));
    // With its separators gone, "(A, B1, C)" becomes "AB1C", so names may be written with or
    // without them.
    base::supprimeCaracteres(reste, base::Ensemble256::de({' ', '(', ')', ',', '[', ']'}));
    if (reste.empty()) {
        erreur = erreurDonneeManquante;
        return;
    }
    // Also stops at the maximum number of points; whatever text remains is then refused below.
    while (!reste.empty() && nombre < nombreMaxPointsDonnes) {
        // Kept for the message, since the extraction takes characters off the front of the text.
        const std::string avant = reste;
        std::string nom;
        if (!base::extraitNomPoint(reste, nom)) {
            refuse(erreur, erreurDonneeIncorrecteTexte, avant);
            return;
        }
        std::uint8_t n = 0;
        objetDeNom(f, nom, origine, n, erreur);
        if (bloque(erreur) || !ajoute(n, nombre, objets, erreur)) return;
    }
    if (!reste.empty()) refuse(erreur, erreurDonneeIncorrecteTexte, reste);
}

void analyseSommetsPolygone(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                            std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    analyseListeObjetsDonnes(f, texte, origine, nombre, objets, erreur);
    if (bloque(erreur)) return;
    if (nombre < 3 || nombre > nombreMaxPointsDonnes) {
        erreur = erreurNombreSommets;
        return;
    }
    for (int i = 1; i < nombre; ++i) {
        const auto debut = objets.begin();
        // Each vertex is compared with the ones before it: for A, B, A the third finds the first,
        // and A is named in the refusal. The point reader itself lets repetitions through.
        if (std::find(debut, debut + i, objets[static_cast<std::size_t>(i)]) != debut + i) {
            refuse(erreur, erreurSommetEnDouble, nomObjet(f, objets[static_cast<std::size_t>(i)]));
            return;
        }
    }
}

void analyseSommetsPolyedre(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                            std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    analyseSommetsPolygone(f, texte, origine, nombre, objets, erreur);
    // Three distinct points pass the polygon checks and are refused here; fewer have already been
    // refused with the same code.
    if (!bloque(erreur) && nombre < 4) erreur = erreurNombreSommets;
}

void installeCrochetsListes() {
    // The creation hooks pass an array of 256 places, which the lambda hands to the reader as a
    // span.
    crochetsCreation.analyseListeObjetsRenommables =
        [](const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& nombre,
           std::array<std::uint8_t, 256>& objets, std::uint16_t& erreur) {
            analyseListeObjetsRenommables(f, texte, origine, nombre, objets, erreur);
        };
    crochetsCreation.analyseListeObjetsDessinables =
        [](const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& nombre,
           std::array<std::uint8_t, 256>& objets, std::uint16_t& erreur) {
            analyseListeObjetsDessinables(f, texte, origine, nombre, objets, erreur);
        };
    // The prototypes read their given objects and the points of their model sentence.
    crochetsTexte.analyseListeObjets = analyseListeObjets;
    crochetsTexte.analyseListeObjetsDonnes = analyseListeObjetsDonnes;
    crochetsTexte.chercheObjetParNom = chercheObjetParNom;
}

}  // namespace kr
