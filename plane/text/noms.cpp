/*
 * Turns a written name into an object number and decides whether that name may be used. resoutNom
 * does the common work: it cuts and trims the name, looks for an object, then checks either that
 * object's access and category or the shape of a name still free. Its callers add their own
 * refusals, such as a full figure, an unknown name or a protection. chercheObjetParNom takes a
 * shorter path without category or shape rules. Codes travel in the caller's slot, but message
 * texts go to the shared nomErreur1 and nomErreur2.
 */
#include "plane/text/noms.h"

#include <algorithm>

#include "base/chaines.h"
#include "base/formenoms.h"
#include "plane/foundation/phrases.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

std::string_view coupe10(std::string_view s) { return s.substr(0, std::min(s.size(), longueurMaxNom)); }

// Categories whose names take a prime or a digit in second place and digits after it.
bool nomDePoint(TcategorieObjet c) {
    return c == categoriePoint || c == categorieDroite || c == categorieDemiDroite || c == categorieVecteur;
}
bool nomDeFonction(TcategorieObjet c) {
    return c == categorieFonction || c == categorieFonction2 || c == categorieFonction3;
}
// Names that a formula may contain, and so must not hide one of its words.
bool nomDeFormule(TcategorieObjet c) {
    return c == categoriePoint || c == categorieReel || c == categorieVecteur || c == categorieSuite ||
           nomDeFonction(c);
}

// The shape of a kind's names: points and lines may not bear the name of a coordinate.
base::RegleNom regleFormeNom(TcategorieObjet c) {
    static constexpr std::string_view coordonnees[] = {"x", "y"};
    base::RegleNom r;
    r.longueurMax = longueurMaxNomValide;
    if (nomDePoint(c)) r.second = base::SecondCaractereNom::primeOuChiffre;
    else if (nomDeFonction(c)) r.second = base::SecondCaractereNom::chiffreOuLettre;
    // Segments take the rule on digits but none on their second character; half-lines and vectors
    // take both, but are not given the ban on x and y.
    r.chiffresApres = nomDePoint(c) || c == categorieSegment;
    r.suite = c == categorieSuite;
    if (c == categoriePoint || c == categorieDroite) r.interdits = coordonnees;
    return r;
}

constexpr base::ErreursNom erreursFormeNom{erreurNomTropLong,       erreurNomSansLettre,      erreurNomXY,
                                           erreurNomSuite,          erreurDeuxiemeCaractere, erreurTroisiemeCaractere,
                                           erreurQuatriemeCaractere};

bool nommeParDeuxPoints(std::uint16_t code) {
    return code == codeDroiteDeuxPoints || code == codeDemiDroiteDeuxPoints || code == codeSegmentDeuxPoints;
}

std::string nomCategorise(const TfigureVarenda& figure, int n) {
    return nomAvecCategorie(nomObjet(figure, n), figure.objets[static_cast<std::size_t>(n)].categorie,
                            base::ChaineCourte::capacite);
}

// Steps of numeroObjetOuNouveau. Gives the number reached, N + 1 for no object, or -1 when
// nothing was resolved (an earlier error, or no name at all).
int resoutNom(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
              std::uint8_t origine, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return -1;
    std::string s(coupe10(nom));
    base::oteBlancsExtremes(s);
    if (s.empty()) {
        erreur = erreurDonneeManquante;
        return -1;
    }
    // N + 1 serves both as the mark for no object and as the number a new object would take: 13 in
    // a figure of 12.
    const int nouveau = figure.nbObjets + 1;
    int n = numeroObjetDesigne(figure, s);
    // A vector's bare name is tried second, so an object found by the plain designation wins over
    // it.
    if (n == 0) n = chercheObjetDeCategorie(figure, s, categorieVecteur);
    // Lines, half-lines and segments named by their points are read through their points.
    if (n != 0 && nommeParDeuxPoints(figure.objets[static_cast<std::size_t>(n)].codeConstruction)) n = 0;
    if (n == 0) n = nouveau;
    if (n < nouveau) {
        const TdescripteurObjet& d = figure.objets[static_cast<std::size_t>(n)];
        // Access is tested before category, and the message gives the bare name, so the category
        // of a forbidden object is not disclosed.
        if (origine > 1 && accesInterdit(d)) {
            erreur = erreurAccesInterdit;
            nomErreur1.affecte(nomObjet(figure, n));
        } else if (d.categorie != categorie) {
            erreur = erreurObjetNeConvientPas;
            nomErreur1.affecte(nomCategorise(figure, n));
        }
    } else {
        // A badly shaped name leaves its code in the slot, but N + 1 is still returned: callers
        // must read erreur as well as the number.
        verifieNom(categorie, s, erreur);
    }
    return n;
}

// The object number slot is a byte: a figure full to its last object has no next number.
std::uint8_t numeroDansOctet(int n) { return n <= capaciteObjets ? static_cast<std::uint8_t>(n) : 0; }

// Error 522 for the existing object n: "#1" its name, its type unless it is hidden, and why it
// cannot be taken.
void messageNomPris(const TfigureVarenda& figure, int n, std::uint16_t& erreur) {
    const TdescripteurObjet& d = figure.objets[static_cast<std::size_t>(n)];
    std::string t = accesInterdit(d) ? nomObjet(figure, n) : nomCategorise(figure, n);
    if (accesInterdit(d)) {
        t += "\r\n" + phraseDeNumero(phraseObjetAccesInterdit);
    } else if (erreur == erreurObjetNeConvientPas || (!objetProtege(d) && n > nombreObjetsPredefinis) ||
               protegeSaufRedefinition(d)) {
    } else {
        t += "\r\n" + phraseDeNumero(phraseObjetProtege);
    }
    nomErreur1.affecte(t);
    erreur = erreurNomDejaPris;
}

// A name still borne by an object of another category that the designation passed over.
void nomPrisParAutreCategorie(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
                              std::uint16_t& erreur) {
    std::string s(coupe10(nom));
    base::oteBlancsExtremes(s);
    for (int k = 1; k <= figure.nbObjets; ++k) {
        const TcategorieObjet c = figure.objets[static_cast<std::size_t>(k)].categorie;
        // Lines, half-lines and segments do not block a name here; objects of the wanted category
        // are left to the lookup already done by resoutNom.
        if (c == categorieSegment || c == categorieDroite || c == categorieDemiDroite || c == categorie) continue;
        if (nomObjet(figure, k) == s) {
            erreur = erreurNomDejaPris;
            nomErreur1.affecte(nom);
            return;
        }
    }
}

}  // namespace

void verifieNom(TcategorieObjet c, std::string_view nom, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    base::verifieFormeNom(coupe10(nom), regleFormeNom(c), erreursFormeNom, nomDeFormule(c), erreurMotReserve, erreur,
                          nomErreur1, nomErreur2);
}

bool nomAcceptable(TcategorieObjet categorie, std::string_view nom) {
    // The check runs on a slot of its own, but a refusal still writes the shared nomErreur1 and
    // nomErreur2.
    std::uint16_t erreur = 0;
    verifieNom(categorie, nom, erreur);
    return erreur == 0;
}

void normaliseNomVecteur(std::string& texte, std::size_t capacite, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    std::string nom = texte.substr(0, std::min(texte.size(), longueurMaxDesignation));
    // Both steps work on a copy: if the extraction fails, verifieNom returns at once, the first
    // code stands and texte is unchanged.
    extraitNomVecteur(nom, erreur);
    verifieNom(categorieVecteur, nom, erreur);
    if (erreur > dernierCodeNonBloquant) return;
    texte = "\\vec(" + nom + ");s:" + nom + "\\";
    base::coupe(texte, capacite);
}

void numeroObjetOuNouveau(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
                          std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur) {
    const int n = resoutNom(figure, categorie, nom, origine, erreur);
    if (n < 0) return;
    numero = numeroDansOctet(n);
    if (numero == 0 && erreur <= dernierCodeNonBloquant) erreur = erreurStructureSaturee;
}

void objetExistant(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
                   std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur) {
    const int n = resoutNom(figure, categorie, nom, origine, erreur);
    if (n < 0) return;
    // Written before the tests below: an unknown name in a figure of 12 objects leaves 13 here
    // with error 521, so read the slot before using numero.
    numero = numeroDansOctet(n);
    if (erreur < dernierCodeNonBloquant && n > figure.nbObjets) {
        erreur = erreurNomInconnu;
        nomErreur1.affecte(nom);
    }
    if (erreur == 0 && origine == 4 && n <= figure.nbObjets &&
        figure.objets[static_cast<std::size_t>(n)].nonValide != 0) {
        erreur = raisonAntecedentNonValide;
        nomErreur1.affecte(nom);
    }
}

void objetDeNom(const TfigureVarenda& figure, std::string_view nom, std::uint8_t origine,
                std::uint8_t& numero, std::uint16_t& erreur) {
    objetExistant(figure, categoriePoint, nom, origine, numero, erreur);
}

// Success does not clear the slot, so a caller must pass it in at 0 to tell success from failure.
// The name is used whole, not trimmed or cut here as in resoutNom. numero stays set when access is
// refused.
void chercheObjetParNom(const TfigureVarenda& figure, std::string_view nom, std::uint8_t origine,
                        std::uint8_t& numero, std::uint16_t& erreur) {
    nomErreur1.affecte(nom);
    // An object without a name of its own would answer to the empty text.
    numero = nom.empty() ? 0 : numeroObjetDesigne(figure, nom);
    if (nom.empty())
        erreur = erreurDonneeManquante;
    else if (numero == 0)
        erreur = erreurNomInconnu;
    else if (origine >= 2 && accesInterdit(figure.objets[numero]))
        erreur = erreurAccesInterdit;
}

void objetLibreDeNom(const TfigureVarenda& figure, std::string_view nom, std::uint8_t origine,
                     std::uint8_t& numero, std::uint16_t& erreur) {
    chercheObjetParNom(figure, nom, origine, numero, erreur);
    if (numero != 0 && erreur <= dernierCodeNonBloquant && !objetLibre(figure.objets[numero])) {
        erreur = erreurObjetNonLibre;
        nomErreur1.affecte(nom);
    }
}

void nomObjetACreer(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
                    std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur) {
    const int n = resoutNom(figure, categorie, nom, origine, erreur);
    if (n < 0) return;
    numero = numeroDansOctet(n);
    // Tested first because n is then an existing object, whose name and reason go into message
    // 522.
    if (erreur == erreurObjetNeConvientPas || erreur == erreurAccesInterdit) {
        messageNomPris(figure, n, erreur);
        return;
    }
    if (n <= nombreObjetsPredefinis) {
        messageNomPris(figure, n, erreur);
        return;
    }
    const bool nouveau = n > figure.nbObjets;
    // The search for other bearers of the name runs before the capacity test, so in a full figure
    // a taken name gives 522 rather than the message for a full figure.
    if (nouveau && erreur <= dernierCodeNonBloquant) nomPrisParAutreCategorie(figure, categorie, nom, erreur);
    if (nouveau && numero == 0 && erreur <= dernierCodeNonBloquant) erreur = erreurStructureSaturee;
    // Origins 0 and 1 end here: an existing object of the category is accepted for redefinition
    // with neither protection test nor question.
    if (erreur > dernierCodeNonBloquant || origine < 2 || nouveau) return;

    const TdescripteurObjet& d = figure.objets[static_cast<std::size_t>(n)];
    if (objetProtege(d) && !protegeSaufRedefinition(d)) {
        messageNomPris(figure, n, erreur);
        return;
    }
    // Asked last, once nothing else can refuse; No leaves 518 in the slot, though numero already
    // holds the object.
    if (origine == 4 && !questionOuiNon(phraseAvecParametres(phraseRedefinir, designationObjet(figure, n))))
        erreur = erreurAnnulee;
}

}  // namespace vr
