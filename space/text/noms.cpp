/*
 * Turns names typed as text into object numbers of a figure, reporting refusals through the error
 * slot and nomErreur1. Single names go through resoutNom, whose result the public readers then
 * judge: an existing object is wanted, or a name for a new one. Designations of several points go
 * through litPoints, and the stricter readers call the looser ones, then add tests on numbers or
 * positions. The readers of lines, half-lines, segments and planes first look for an object
 * bearing the name, then fall back to points. The error slot passes through the whole chain, so
 * the first blocking refusal stops the later steps. installeCrochetsNoms must run before the model
 * can reach these readers through crochetsCreation.
 */
#include "space/text/noms.h"

#include <algorithm>
#include <array>

#include "base/chaines.h"
#include "base/formenoms.h"
#include "base/messages.h"
#include "base/nomsobjets.h"
#include "platform/dialogs.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/solides.h"
#include "space/text/listes.h"

namespace kr {

namespace {

// Blanks count towards this limit, since analyseDeuxPoints cuts before removing them: in "A", ten
// blanks, "B", the B is lost before any name is read.
constexpr std::size_t longueurDeuxPoints = 10;
constexpr std::size_t longueurMaxQuestion = 79;
constexpr std::size_t longueurNomPlanCoordonnees = 3;


void refuse(std::uint16_t& erreur, std::uint16_t numero, std::string_view nom1) {
    erreur = numero;
    nomErreur1.affecte(nom1);
}

// The result is a view on s, not a copy, so the text behind it must outlive it. A text shorter
// than n comes back whole.
std::string_view debut(std::string_view s, std::size_t n) { return s.substr(0, std::min(s.size(), n)); }

// Point, line, half-line and vector names: a prime or a digit second, digits after it.
bool nomDePoint(TcategorieObjet c) {
    return c == categoriePoint || c == categorieDroite || c == categorieDemiDroite || c == categorieVecteur;
}
bool nomDeFonction(TcategorieObjet c) {
    return c == categorieFonction || c == categorieFonction2 || c == categorieFonction3;
}
// Names a formula may contain, which must not hide one of its words.
bool nomDeFormule(TcategorieObjet c) {
    return c == categoriePoint || c == categorieReel || c == categorieVecteur || c == categorieSuite ||
           nomDeFonction(c);
}

// The shape of a kind's names: polygons are named as points are.
base::RegleNom regleFormeNom(TcategorieObjet c) {
    base::RegleNom r;
    r.longueurMax = longueurMaxNomValide;
    // Kinds named in neither branch keep the default rule of base::RegleNom for the second
    // character.
    if (nomDePoint(c) || c == categoriePolygone) r.second = base::SecondCaractereNom::primeOuChiffre;
    else if (nomDeFonction(c)) r.second = base::SecondCaractereNom::chiffreOuLettre;
    // Polygons are left out here: they share the second-character rule of points but not the
    // digits that may follow it.
    r.chiffresApres = nomDePoint(c);
    r.suite = c == categorieSuite;
    return r;
}

// No kind of the space has names it may not take.
constexpr base::ErreursNom erreursFormeNom{erreurNomTropLong,       erreurNomSansLettre,      0,
                                           erreurNomSuite,          erreurDeuxiemeCaractere, erreurTroisiemeCaractere,
                                           erreurQuatriemeCaractere};


// Decided by the construction code, not by the look of the name: a line the user called "AB" by
// another construction is not concerned.
bool nommeParDeuxPoints(const TfigureKorimble& f, int n) {
    return codeNommeParDeuxPoints(objet(f, n).codeConstruction);
}

std::string nomCategorise(const TfigureKorimble& f, int n) {
    std::string t = nomObjet(f, n);
    ajouteNomCategorie(t, objet(f, n).categorie);
    return t;
}

// The object number slot is a byte: a figure full to its last object has no next number.
std::uint8_t numeroDansOctet(int n) { return n <= capaciteObjets ? static_cast<std::uint8_t>(n) : 0; }

// The steps of resoutNomObjet: the number reached, the count + 1 for no object, or -1 when
// nothing was resolved (an earlier refusal, or no name at all).
int resoutNom(const TfigureKorimble& f, TcategorieObjet categorie, std::string_view nom, std::uint8_t origine,
              std::uint16_t& erreur) {
    // Every caller leaves its number slot untouched on -1, so a slot filled before an earlier
    // refusal keeps its value.
    if (bloque(erreur)) return -1;
    // The cut comes before the trimming, so leading blanks use up part of the length read.
    std::string s(debut(nom, longueurMaxNomLu));
    base::oteBlancsExtremes(s);
    if (s.empty()) {
        erreur = erreurDonneeManquante;
        return -1;
    }
    // One past the last object stands for "no such object": with 20 objects, 21 means the name is
    // free, and callers compare n with nombreObjets to know it.
    const int nouveau = f.nombreObjets + 1;
    int n = numeroObjetDesigne(f, s);
    // Vectors get a second search by category, for a name that the general designation did not
    // find.
    if (n == 0) n = chercheObjetDeCategorie(f, s, categorieVecteur);
    // Lines, half-lines and segments named by their points are designated by their points only.
    if (n != 0 && nommeParDeuxPoints(f, n)) n = 0;
    if (n == 0) n = nouveau;
    if (n < nouveau) {
        const TdescripteurObjet& d = objet(f, n);
        // Forbidden access is tested before the category, so an object failing both is reported as
        // forbidden. Below origin 2 the access is not looked at.
        if (origine >= 2 && accesInterdit(d)) refuse(erreur, erreurAccesInterdit, nomObjet(f, n));
        else if (!categoriesCompatibles(d.categorie, categorie))
            refuse(erreur, erreurObjetNeConvientPas, nomCategorise(f, n));
    } else {
        // The shape is checked for a free name alone; a name that finds an object has no need to
        // pass these rules again.
        verifieNom(categorie, s, erreur);
    }
    // The number is returned even after a refusal, because nomObjetACreer needs it to describe the
    // object in the way.
    return n;
}

// 538 for the existing object n: its name, and why it cannot be taken.
void messageObjetExistant(const TfigureKorimble& f, int n, std::uint16_t& erreur) {
    const TdescripteurObjet& d = objet(f, n);
    std::string t = nomObjet(f, n);
    if (accesInterdit(d)) {
        t += "\r\n" + phraseDeNumero(phraseObjetAccesInterdit);
    } else {
        ajouteNomCategorie(t, d.categorie);
        // Reads the code left by resoutNom, so it must come before the final refuse overwrites it.
        // After a category mismatch the protection phrase is omitted, since the category shown
        // already explains the refusal; a predefined object gets the phrase even without a
        // protection mark, unless it is protected except for redefinition.
        const bool libre = erreur == erreurObjetNeConvientPas || (n > nombreObjetsPredefinis && !objetProtege(d)) ||
                           protegeSaufRedefinition(d);
        if (!libre) t += "\r\n" + phraseDeNumero(phraseObjetProtege);
    }
    refuse(erreur, erreurNomDejaPris, t);
}

// A name still borne by an object of an incompatible category that the designation passed over
// (a line named by its points, say); segments and half-lines do not count.
void verifieNomLibre(const TfigureKorimble& f, TcategorieObjet categorie, std::string_view nom,
                     std::uint16_t& erreur) {
    std::string s(debut(nom, longueurMaxNomLu));
    base::oteBlancsExtremes(s);
    for (int n = 1; n <= f.nombreObjets; ++n) {
        const TcategorieObjet c = objet(f, n).categorie;
        // Compatible categories are passed over too, so a line named by its two points does not
        // prevent another line from taking the same name.
        if (c == categorieSegment || c == categorieDemiDroite || categoriesCompatibles(c, categorie)) continue;
        if (nomObjet(f, n) == s) {
            refuse(erreur, erreurNomDejaPris, nom);
            return;
        }
    }
}

// Reads the point names written together in texte (already cleared of separators), one per
// slot; the text must be used up exactly. #1 of 533 is the item as given.
template <std::size_t N>
void litPoints(const TfigureKorimble& f, std::string texte, std::string_view item, std::uint8_t origine,
               const std::array<std::uint8_t*, N>& points, std::uint16_t& erreur) {
    // The text is a copy that each extraction shortens, so the slots fill in reading order. When a
    // later name is refused, the slots already written keep their numbers.
    for (std::uint8_t* p : points) {
        std::string nom;
        if (!base::extraitNomPoint(texte, nom)) {
            refuse(erreur, erreurDonneeIncorrecteTexte, item);
            return;
        }
        objetDeNom(f, nom, origine, *p, erreur);
        if (bloque(erreur)) return;
    }
    // Guards against extra points: "ABC" read into two slots leaves "C" and is refused, rather
    // than being taken for "AB".
    if (!texte.empty()) refuse(erreur, erreurDonneeIncorrecteTexte, item);
}

const base::Ensemble256 blancsEtDelimiteurs = base::Ensemble256::de({' ', '(', ')', ',', '[', ']'});

// The text on 80 characters without an opening bracket at its start, then without a closing one
// at its end.
std::string sansDelimiteurs(std::string_view texte, char ouvrant, char fermant) {
    std::string t(debut(texte, longueurMaxDesignation));
    // Each end is treated alone, so "(AB" and "AB)" both give "AB". The second emptiness test
    // matters for a lone "(", which is empty once its first character is gone.
    if (!t.empty() && t.front() == ouvrant) t.erase(0, 1);
    if (!t.empty() && t.back() == fermant) t.pop_back();
    return t;
}

// The first object of the category bearing that name, not one named by its points, from object
// `premier` on; 0 when none.
std::uint8_t objetNomme(const TfigureKorimble& f, std::string_view texte, TcategorieObjet categorie,
                        int premier = 1) {
    for (int n = premier; n <= f.nombreObjets; ++n) {
        // Objects named by their points are skipped, so their designation is read as points and
        // yields the two points rather than the object's own number.
        if (objet(f, n).categorie == categorie && !nommeParDeuxPoints(f, n) && nomObjet(f, n) == texte)
            return static_cast<std::uint8_t>(n);
    }
    return 0;
}

// The object found by its name; 437 when it is invalid, whatever the origin.
void prendObjet(const TfigureKorimble& f, std::uint8_t n, std::uint8_t& a, std::uint16_t& erreur) {
    // The number is stored even for an invalid object, and 437 is not above 532, so the caller
    // receives a usable number along with the reason.
    a = n;
    if (objet(f, n).objetInvalide != 0) erreur = raisonAntecedentNonValide;
}

// "oxy", "yzo" ...: a coordinate plane; 0 for any other text.
std::uint8_t planDeCoordonnees(std::string_view t) {
    if (t.size() != longueurNomPlanCoordonnees || t.find('o') == std::string_view::npos) return 0;
    if (t[2] != 'x' && t[2] != 'y' && t[2] != 'z') return 0;
    const bool x = t.find('x') != std::string_view::npos;
    const bool y = t.find('y') != std::string_view::npos;
    const bool z = t.find('z') != std::string_view::npos;
    // The order of the axis letters does not matter: "xoz" and "ozx" give the same plane. A
    // repeated axis as in "oxx" matches no pair and gives 0.
    if (x && y) return objetPlanOxy;
    if (x && z) return objetPlanOzx;
    if (y && z) return objetPlanOyz;
    return 0;
}

}  // namespace

// Cylinders, cones and truncated cones stand for one another, so a name of one is accepted where
// another is expected; elsewhere the categories must be equal.
bool categoriesCompatibles(TcategorieObjet a, TcategorieObjet b) {
    const auto rond = [](TcategorieObjet c) {
        return c == categorieCylindre || c == categorieCone || c == categorieTroncCone;
    };
    return a == b || (rond(a) && rond(b));
}

void ajouteNomCategorie(std::string& texte, TcategorieObjet categorie) {
    texte += " (";
    texte += phraseDeNumero(phraseNomCategorie(categorie));
    texte += ')';
}

void verifieNom(TcategorieObjet c, std::string_view nom, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    // Only the form is judged, without the figure: whether the name is already borne is left to
    // the callers. The nomDeFormule flag brings in the reserved-word check, refused with
    // erreurMotReserve.
    base::verifieFormeNom(debut(nom, longueurMaxNomLu), regleFormeNom(c), erreursFormeNom, nomDeFormule(c),
                          erreurMotReserve, erreur, nomErreur1, nomErreur2);
}

void resoutNomObjet(const TfigureKorimble& f, TcategorieObjet categorie, std::string_view nom,
                    std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur) {
    const int n = resoutNom(f, categorie, nom, origine, erreur);
    if (n < 0) return;
    // A free name gives the next number, count + 1. In a full figure that number exceeds
    // capaciteObjets, becomes 0 and is reported as saturation, unless a refusal is already there.
    numero = numeroDansOctet(n);
    if (numero == 0 && !bloque(erreur)) erreur = erreurStructureSaturee;
}

void objetExistant(const TfigureKorimble& f, TcategorieObjet categorie, std::string_view nom, std::uint8_t origine,
                   std::uint8_t& numero, std::uint16_t& erreur) {
    const int n = resoutNom(f, categorie, nom, origine, erreur);
    if (n < 0) return;
    // Written before the refusals are examined, so the slot is not proof of success: after a wrong
    // category it holds the refused object, after an unknown name the next free number. Callers
    // must test the error.
    numero = numeroDansOctet(n);
    if (bloque(erreur)) return;
    // A free name that is also badly formed does not get here: verifieNom has already refused it,
    // and its message about the shape is kept.
    if (n > f.nombreObjets) {
        refuse(erreur, erreurNomInconnu, nom);
        return;
    }
    // The test is on 0, stricter than bloque, so that a non-blocking reason already present is not
    // replaced. Outside the dialogue an invalid object is accepted here.
    if (erreur == 0 && origine == origineDialogue && objet(f, n).objetInvalide != 0)
        refuse(erreur, raisonAntecedentNonValide, nom);
}

void objetDeNom(const TfigureKorimble& f, std::string_view nom, std::uint8_t origine, std::uint8_t& numero,
                std::uint16_t& erreur) {
    objetExistant(f, categoriePoint, nom, origine, numero, erreur);
}

// Looser than objetExistant: any category is accepted, blanks are not trimmed, and objects named
// by their two points are found. On an unknown name the slot is set to 0, not left as it was.
void chercheObjetParNom(const TfigureKorimble& f, std::string_view texte, std::uint8_t acces, std::uint8_t& numero,
                        std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    // An object without a name of its own would answer to the empty text.
    const int n = texte.empty() ? 0 : numeroObjetDesigne(f, texte);
    numero = static_cast<std::uint8_t>(n);
    if (n == 0) refuse(erreur, erreurNomInconnu, texte);
    else if (acces >= 2 && accesInterdit(objet(f, n))) refuse(erreur, erreurAccesInterdit, texte);
}

void objetLibreDeNom(const TfigureKorimble& f, std::string_view texte, std::uint8_t acces, std::uint8_t& numero,
                     std::uint16_t& erreur) {
    chercheObjetParNom(f, texte, acces, numero, erreur);
    // The order of the tests matters: after an earlier refusal numero may hold anything, and it
    // must not be used to index the figure.
    if (!bloque(erreur) && numero != 0 && !objetLibre(objet(f, numero))) refuse(erreur, erreurObjetNonLibre, texte);
}

void nomObjetACreer(const TfigureKorimble& f, TcategorieObjet categorie, std::string_view nom, std::uint8_t origine,
                    std::uint8_t& numero, std::uint16_t& erreur) {
    const int n = resoutNom(f, categorie, nom, origine, erreur);
    if (n < 0) return;
    numero = numeroDansOctet(n);
    // These two refusals are turned into 538, which names the object in the way. The test must
    // precede the bloque test below, which would let the raw code through. A predefined object is
    // treated likewise even when its category suits.
    if (erreur == erreurObjetNeConvientPas || erreur == erreurAccesInterdit || n <= nombreObjetsPredefinis) {
        messageObjetExistant(f, n, erreur);
        return;
    }
    const bool nouveau = n > f.nombreObjets;
    // resoutNom treats objects named by their points as absent, so a name it calls new may still
    // be in use; this second search settles it.
    if (nouveau && !bloque(erreur)) verifieNomLibre(f, categorie, nom, erreur);
    if (nouveau && numero == 0 && !bloque(erreur)) erreur = erreurStructureSaturee;
    // Below origin 2 an existing object of a suitable category is handed back for redefinition,
    // without looking at its protection or asking the user.
    if (bloque(erreur) || origine < 2 || nouveau) return;

    const TdescripteurObjet& d = objet(f, n);
    if (objetProtege(d) && !protegeSaufRedefinition(d)) {
        messageObjetExistant(f, n, erreur);
        return;
    }
    if (origine == origineDialogue) {
        const std::string question = phraseAvecParametres(phraseRedefinir, designationObjet(f, n));
        // Any answer but yes cancels. The number stays in its slot, so the caller must rely on
        // erreurAnnulee to know that nothing may be redefined.
        if (base::questionOuiNonSansIcone(debut(question, longueurMaxQuestion), {}) != plat::IDYES)
            erreur = erreurAnnulee;
    }
}

void extraitNomVecteur(std::string& texte, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    constexpr std::string_view ouverture = "VEC(";
    // The size test ensures at least one character after "VEC(", which is then the closing
    // parenthesis or part of the name. Case is ignored for the prefix alone.
    const bool forme = texte.size() > ouverture.size() &&
                       base::majuscules(std::string_view(texte).substr(0, ouverture.size())) == ouverture &&
                       texte.back() == ')';
    if (!forme) {
        refuse(erreur, erreurVecteurSansVec, texte);
        return;
    }
    // For "vec(u)" the size is 6, so 6 - 4 - 1 = 1 character is taken from position 4, giving "u"
    // with its case kept.
    texte = texte.substr(ouverture.size(), std::min(texte.size() - ouverture.size() - 1, longueurMaxDesignation));
}

void normaliseNomVecteur(std::string& texte, std::size_t capacite, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    // Works on a copy so that the caller's text is unchanged after a refusal, whether of the form
    // or of the name.
    std::string nom = texte;
    extraitNomVecteur(nom, erreur);
    verifieNom(categorieVecteur, nom, erreur);
    if (bloque(erreur)) return;
    texte = "\\vec(" + nom + ");s:" + nom + "\\";
    base::coupe(texte, capacite);
}

void extraitNomPoint(std::string& texte, std::string& nom, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    if (!base::extraitNomPoint(texte, nom)) erreur = erreurNomSansLettre;
}

void analyseDeuxPoints(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                       std::uint8_t& b, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const std::string_view donnee = debut(texte, longueurDeuxPoints);
    // Only blanks are removed here, not commas or brackets as for three points, so the callers
    // that accept delimiters take them off first. The same point may be given twice.
    litPoints<2>(f, base::supprimeBlancs(donnee), donnee, origine, {&a, &b}, erreur);
}

void analyseDeuxPointsDistincts(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                                std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    analyseDeuxPoints(f, texte, origine, a, b, erreur);
    // Compares object numbers, so it catches the same point named twice but not two points at the
    // same place, which analyseDeuxPointsSepares tests.
    if (!bloque(erreur) && a == b) erreur = erreurPointsIdentiques;
}

void analyseDeuxPointsSepares(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                              std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    analyseDeuxPointsDistincts(f, texte, origine, a, b, erreur);
    // Positions are compared only when no code at all is present, not even a non-blocking one, and
    // from origin 2: lower origins may name points that coincide at the moment.
    if (erreur == 0 && origine >= 2 && pointsConfondus(f, a, b)) erreur = raisonPointsConfondus;
}

void analyseTroisPoints(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                        std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const std::string_view donnee = debut(texte, longueurMaxDesignation);
    std::string t(donnee);
    // Removing the separators first lets "(A, B, C)" be read as "ABC". The message of a refusal
    // still quotes the text as it was given, cut to its maximum length.
    base::supprimeCaracteres(t, blancsEtDelimiteurs);
    litPoints<3>(f, t, donnee, origine, {&a, &b, &c}, erreur);
}

void analyseTroisPointsDistincts(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                                 std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    analyseTroisPoints(f, texte, origine, a, b, c, erreur);
    if (!bloque(erreur) && (a == b || b == c || a == c)) erreur = erreurPointsIdentiques;
}

void analyseTroisPointsNonAlignes(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine,
                                  std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    analyseTroisPointsDistincts(f, texte, origine, a, b, c, erreur);
    // Comes after the test on identical numbers, so a repeated point is reported as such rather
    // than as an alignment.
    if (erreur == 0 && origine >= 2 && pointsAlignes(f, a, b, c)) erreur = raisonPointsAlignes;
}

void analyseAngle(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                  std::uint8_t& sommet, std::uint8_t& c, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    analyseTroisPoints(f, texte, origine, a, sommet, c, erreur);
    // Only the vertex, the middle point, must differ from the others: "ABA" passes with equal
    // ends, "AAB" is refused.
    if (!bloque(erreur) && (sommet == a || sommet == c)) erreur = erreurAngleNonDefini;
    // Unlike the tests on separate or aligned points, this one applies at every origin.
    if (erreur == 0 && (pointsConfondus(f, sommet, a) || pointsConfondus(f, sommet, c)))
        erreur = raisonAngleNonDefini;
}

void analyseDroite(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                   std::uint8_t& b, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const std::string t = sansDelimiteurs(texte, '(', ')');
    for (int n = 1; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& d = objet(f, n);
        // Points are kept in this search beside lines so that "(A)", with A a point, gets its own
        // message. The lowest-numbered object bearing the name decides.
        if (d.categorie != categoriePoint && (d.categorie != categorieDroite || nommeParDeuxPoints(f, n))) continue;
        if (nomObjet(f, n) != t) continue;
        if (d.categorie == categoriePoint) {
            refuse(erreur, erreurPointEtNonDroite, t);
            return;
        }
        // A zero b tells the caller that a is an existing line; otherwise a and b are two points.
        // The other readers of this family use the same convention.
        b = 0;
        prendObjet(f, static_cast<std::uint8_t>(n), a, erreur);
        return;
    }
    analyseDeuxPointsSepares(f, t, origine, a, b, erreur);
}

void analyseDemiDroite(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                       std::uint8_t& b, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    std::string t(debut(texte, longueurMaxDesignation));
    base::supprimeCaracteres(t, blancsEtDelimiteurs);
    constexpr std::array<std::string_view, 3> axes = {"ox", "oy", "oz"};
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (t == axes[i]) {
            // Relies on the three axes having consecutive numbers: "oz" is entry 2, hence
            // objetAxeX + 2. The axes are tried first, so a half-line named "ox" cannot hide one.
            a = static_cast<std::uint8_t>(objetAxeX + i);
            b = 0;
            return;
        }
    }
    if (const std::uint8_t n = objetNomme(f, t, categorieDemiDroite); n != 0) {
        b = 0;
        prendObjet(f, n, a, erreur);
        return;
    }
    analyseDeuxPointsSepares(f, t, origine, a, b, erreur);
}

void analyseSegment(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, bool distincts,
                    std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const std::string t = sansDelimiteurs(texte, '[', ']');
    if (const std::uint8_t n = objetNomme(f, t, categorieSegment); n != 0) {
        b = 0;
        prendObjet(f, n, a, erreur);
        return;
    }
    // With distincts false, "[AA]" is accepted and gives a equal to b, and no position is
    // compared.
    if (distincts) analyseDeuxPointsSepares(f, t, origine, a, b, erreur);
    else analyseDeuxPoints(f, t, origine, a, b, erreur);
}

void analysePlan(const TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                 std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const std::string t = sansDelimiteurs(texte, '(', ')');
    if (const std::uint8_t n = planDeCoordonnees(t); n != 0) {
        a = n;
        b = c = 0;
        return;
    }
    // The search starts after the predefined objects, so the coordinate planes are reached through
    // their axis letters and not through their stored names.
    if (const std::uint8_t n = objetNomme(f, t, categoriePlan, nombreObjetsPredefinis + 1); n != 0) {
        b = c = 0;
        prendObjet(f, n, a, erreur);
        return;
    }
    analyseTroisPointsNonAlignes(f, t, origine, a, b, c, erreur);
    // Whatever blocked the reading of the points, the message becomes that the text is not a
    // plane. Non-blocking reasons are left as they are, with the three points.
    if (bloque(erreur)) refuse(erreur, erreurPasUnPlan, t);
}

TcategorieObjet genreObjetDesigne(const TfigureKorimble& f, std::string_view texte) {
    // The trials' refusals are not kept, their names neither.
    const base::ChaineCourte nom1 = nomErreur1;
    const base::ChaineCourte nom2 = nomErreur2;
    const std::string_view d = debut(texte, longueurMaxDesignation);
    std::uint8_t a = 0, b = 0, c = 0;
    std::uint16_t erreur = 0;
    const auto essai = [&](auto&& lecteur) {
        // Without this reset the first failed trial would block every later reader, since each
        // does nothing once a refusal is present.
        erreur = 0;
        lecteur();
        return !bloque(erreur);
    };
    TcategorieObjet genre = 0;
    const bool trouve = essai([&] { chercheObjetParNom(f, d, 1, a, erreur); });
    // A line named by its points goes on to be read through them.
    const bool parSesPoints = trouve && objet(f, a).codeConstruction == codeDroiteDeuxPoints;
    // The first success wins, and 0 remains when none fits. A line found by its points skips the
    // plane trial and needs its delimiters to be classed: "(AB)" gives a line, "[AB]" a segment,
    // "[AB)" a half-line. Origin 1 keeps access and most position tests out of the trials.
    if (trouve && !parSesPoints)
        genre = objet(f, a).categorie;
    else if (!trouve && essai([&] { analysePlan(f, d, 1, a, b, c, erreur); }))
        genre = categoriePlan;
    else if (d.size() >= 2 && d.front() == '(' && d.back() == ')' && essai([&] { analyseDroite(f, d, 1, a, b, erreur); }))
        genre = categorieDroite;
    else if (d.size() >= 2 && d.front() == '[' && d.back() == ']' &&
             essai([&] { analyseSegment(f, d, 1, true, a, b, erreur); }))
        genre = categorieSegment;
    else if (d.size() >= 2 && d.front() == '[' && d.back() == ')' &&
             essai([&] { analyseDemiDroite(f, d, 1, a, b, erreur); }))
        genre = categorieDemiDroite;
    nomErreur1 = nom1;
    nomErreur2 = nom2;
    return genre;
}

std::uint8_t codeTouche(std::string_view texte) {
    // The words for the space bar, no key and the hand come from the phrase table, so the names
    // recognised follow its texts.
    return base::codeTouche(texte, phraseDeNumero(phraseEspace), phraseDeNumero(phraseAucune),
                            phraseDeNumero(phraseMain));
}

void analyseTouche(std::string_view texte, std::uint8_t& touche, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    // Goes through a local so that the caller's key is kept when the name is not recognised, which
    // a code of 0 signals.
    const std::uint8_t code = codeTouche(texte);
    if (code == 0) {
        erreur = erreurNomTouche;
        return;
    }
    touche = code;
}

void installeCrochetsNoms() {
    // The model calls the text readers through these pointers. The list hooks are installed in the
    // same call, so one call serves both.
    crochetsCreation.verifieNom = verifieNom;
    crochetsCreation.extraitNomVecteur = extraitNomVecteur;
    crochetsCreation.objetExistant = objetExistant;
    crochetsCreation.analysePlan = analysePlan;
    installeCrochetsListes();
}

}  // namespace kr
