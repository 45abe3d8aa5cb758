#include "space/text/lecturesparticulieres.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "platform/system.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/creation.h"
#include "space/model/formules.h"
#include "space/model/listeprototypes.h"
#include "space/text/argumentscommande.h"
#include "space/text/composes.h"
#include "space/text/listes.h"
#include "space/text/noms.h"

namespace kr {

namespace {


// Given objects of a prototype's sub-figure: they get their values when the prototype is
// applied. The functions a prototype makes and its dummy variable are not among them.
bool objetDonne(std::uint16_t code) {
    return (code >= codePointDonne && code <= codeFonctionTroisVariablesDonnee) ||
           (code >= codeDroiteDonnee && code <= codePlanDonne);
}

// ---- Objects made by a prototype ------------------------------------------------------------

// The kind that reads a given object of one antecedent, by its category; none for a category that
// is read otherwise or not at all.
TgenreArgument genreObjetDonne(TcategorieObjet c) {
    static constexpr std::array<std::pair<TcategorieObjet, TgenreArgument>, 16> genres{{
        {categoriePoint, genrePoint},
        {categorieCercle, genreCercle},
        {categorieArc, genreArc},
        {categorieRepere, genreRepere},
        {categorieFonction, genreFonction},
        {categorieUniteLongueur, genreUnite},
        {categorieTransformation, genreTransformation},
        {categorieSuite, genreSuite},
        {categorieFonction2, genreFonction2},
        {categorieFonction3, genreFonction3},
        {categoriePolyedre, genrePolyedre},
        {categoriePolygone, genrePolygone},
        {categorieSphere, genreSphere},
        {categorieCylindre, genreCylindre},
        {categorieCone, genreCone},
        {categorieTroncCone, genreTroncCone},
    }};
    for (const auto& [categorie, genre] : genres)
        if (categorie == c) return genre;
    return genreAucun;
}

Tprototype* prototypeDeDemande(const TfigureKorimble& f, const TdemandeCreation& d) {
    const TlistePrototypes* liste = listePrototypesDe(f);
    const int slot = d.descripteurDemande.prototypeObjet;
    if (!liste || slot < 1 || slot > capacitePrototypes) return nullptr;
    return liste->prototypes[static_cast<std::size_t>(slot - 1)];
}

// ---- Iterative creation ----------------------------------------------------------------------

bool contient(std::span<const std::uint8_t> liste, std::uint8_t o) {
    return std::find(liste.begin(), liste.end(), o) != liste.end();
}

std::string nomAvecType(const TfigureKorimble& f, std::uint8_t o) {
    std::string t = nomObjet(f, o);
    ajouteNomCategorie(t, objetNumero(f, o).categorie);
    return t;
}

// One list of the iterative creation, taken off the text and appended to the antecedents. The
// replaced objects and their replacements may be empty lists: the counts then refuse them.
void lisListeIterative(const TfigureKorimble& f, TdemandeCreation& d, bool videPermise) {
    if (bloque(d)) return;
    const std::string item = prendItem(d);
    if (!videPermise && item.find_first_not_of(' ') == std::string::npos) {
        d.erreur = erreurDonneeManquante;
    } else {
        const int deja = d.nombreAntecedents;
        std::uint8_t nombre = 0;
        analyseListeObjets(f, item, d.origine, nombre, std::span(d.antecedents).subspan(static_cast<std::size_t>(deja)),
                           d.erreur);
        d.nombreAntecedents = static_cast<std::uint8_t>(deja + nombre);
    }
    compteChampDialogue(f, d.erreur);
}

// Whether free objects of that kind can take a random place: their support is bounded.
bool placeAleatoirePossible(TgenreLibre g) {
    static constexpr TgenreLibre bornes[] = {TgenreLibre::surSegment,           TgenreLibre::surCercle,
                                             TgenreLibre::surArc,               TgenreLibre::entierDansIntervalle,
                                             TgenreLibre::reelDansIntervalle,   TgenreLibre::polygone,
                                             TgenreLibre::sphere};
    return std::find(std::begin(bornes), std::end(bornes), g) != std::end(bornes);
}

// ---- Finish ----------------------------------------------------------------------------------

constexpr std::int32_t margeAffichage = 99;
constexpr double etendueInitialeLibre = 0.4;

bool nouvelObjet(const TfigureKorimble& f, const TdemandeCreation& d) { return d.numeroObjet > f.nombreObjets; }

// Another command object of the figure has the request's key, which is a key.
bool toucheDejaPrise(const TfigureKorimble& f, const TdemandeCreation& d) {
    const std::uint8_t touche = toucheCommande(d.descripteurDemande);
    if (touche == toucheAucune) return false;
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& o = objetNumero(f, n);
        if (n != d.numeroObjet && o.categorie == categorieCommande && toucheCommande(o) == touche) return true;
    }
    return false;
}

// Where a display starts on the window: the place drawn before (origin 0), its old place
// (redefined), a random place of the display band's first line, or the top left without a band.
void placeAffichage(const TfigureKorimble& f, TdemandeCreation& d) {
    double& r1 = reelDemande(d, 1);
    double& r2 = reelDemande(d, 2);
    if (d.origine == 0) {
        r1 = nombresGardes.u;
        r2 = nombresGardes.v;
    } else if (f.hauteurZoneAffichages == 0) {
        r1 = 2;
        r2 = 1;
    } else if (nouvelObjet(f, d)) {
        // From 2 to the width less the margin; a window too narrow for that range gives 2.
        const std::int32_t places = f.largeurFenetre - margeAffichage - 1;
        r1 = 2 + (places > 0 ? plat::randomInt(static_cast<std::uint32_t>(places)) : 0);
        r2 = 1;
    } else {
        r1 = reelObjet(f, d.numeroObjet, 1);
        r2 = reelObjet(f, d.numeroObjet, 2);
    }
}

// A new free point of space, or one taking the place of an invalid object, starts near the
// centre of the view; a valid object redefined keeps its place.
void placePointLibreEspace(const TfigureKorimble& f, TdemandeCreation& d) {
    const bool auHasard = nouvelObjet(f, d) || objetNumero(f, d.numeroObjet).objetInvalide != 0;
    for (int k = 1; k <= 3; ++k)
        reelDemande(d, k) = auHasard ? (2 * plat::randomReal() - 1) * etendueInitialeLibre / f.zoom
                                     : reelObjet(f, d.numeroObjet, k);
}

}  // namespace

void lisObjetsDonnesPrototype(TfigureKorimble& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    Tprototype* p = prototypeDeDemande(f, d);
    if (!p || p->enLecture || !p->sousFigure || p->sousFigure->nombreObjets == 0) {
        d.erreur = erreurSyntaxe;
        return;
    }
    const TfigureKorimble& sf = *p->sousFigure;
    o.nbAntecedents = 0;
    o.nbExpressions = 0;
    o.nbReels = p->nombreReelsResultat;
    o.nbPointsCourbe = objetNumero(sf, sf.nombreObjets).nbPointsCourbe;
    // A count past the record's room stands for none (255).
    const int donnes = p->nombreDonnes <= nombreMaxDonnes ? p->nombreDonnes : 0;
    for (int k = 0; k < donnes && !bloque(d); ++k) {
        const TcategorieObjet c = p->categoriesDonnes[static_cast<std::size_t>(k)];
        // The given object's number in the sub-figure, as its set of framed lines and planes has it.
        const auto numero = static_cast<unsigned>(nombreObjetsPredefinis + 1 + k);
        const bool muni = p->droitesDonneesGraduees.contient(numero);
        const int a = o.nbAntecedents + 1;
        int antecedents = 0;
        std::uint8_t& slot = p->slotsDonnes[static_cast<std::size_t>(k)];
        slot = 0;
        if (c == categorieReel || c == categorieVecteur) {
            const int e = o.nbExpressions + 1;
            const bool vecteur = c == categorieVecteur;
            if (e > capaciteExpressionsDemande || o.nbReels + (vecteur ? 3 : 1) > capaciteReelsDemande) {
                d.erreur = erreurStructureSaturee;
                break;
            }
            lisArgument(f, d, vecteur ? genreVecteur : genreNombre, e, o.nbReels + 1);
            slot = static_cast<std::uint8_t>(e);
            o.nbExpressions = static_cast<std::uint8_t>(e);
            // A vector keeps its three coordinates, as the prototype's computation reads them.
            o.nbReels = static_cast<std::uint8_t>(o.nbReels + (vecteur ? 3 : 1));
            continue;
        }
        TgenreArgument genre = genreAucun;
        switch (c) {
            case categorieSegment: genre = genreSegment, antecedents = 2; break;
            case categorieDroite: genre = muni ? genreDroiteMunie : genreDroite, antecedents = 2; break;
            case categorieDemiDroite: genre = genreDemiDroite, antecedents = 2; break;
            case categoriePlan: genre = muni ? genrePlanMuni : genrePlan, antecedents = 3; break;
            default:
                genre = genreObjetDonne(c);
                antecedents = genre != genreAucun ? 1 : 0;
                break;
        }
        // Given objects of other categories take no item.
        if (genre == genreAucun) continue;
        if (a + antecedents - 1 > capaciteAntecedentsDemande) {
            d.erreur = erreurStructureSaturee;
            break;
        }
        lisArgument(f, d, genre, a, a + 1, a + 2);
        // The unit goes to the descriptor; its antecedent place holds it too, for the computation.
        if (c == categorieUniteLongueur && !bloque(d)) antecedentDemande(d, a) = o.objetUnite;
        slot = static_cast<std::uint8_t>(a);
        o.nbAntecedents = static_cast<std::uint8_t>(o.nbAntecedents + antecedents);
    }
    d.nombreAntecedents = o.nbAntecedents;
    lisArgument(f, d, static_cast<TgenreArgument>(o.categorie));
}

void lisCreationIterative(TfigureKorimble& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    d.nombreAntecedents = 0;
    auto liste = [&d](int debut, int fin) {
        return std::span<const std::uint8_t>(d.antecedents).subspan(static_cast<std::size_t>(debut),
                                                                    static_cast<std::size_t>(fin - debut));
    };
    auto refuse = [&](std::uint16_t erreur, std::uint8_t objet, std::uint8_t champ) {
        if (objet != 0) nomErreur1.affecte(nomObjetAvecDelimiteurs(f, objet));
        refuseArgument(f, d, erreur, champ);
    };

    // The objects to reproduce.
    lisListeIterative(f, d, false);
    if (bloque(d)) return;
    const int c1 = d.nombreAntecedents;
    for (std::uint8_t x : liste(0, c1)) {
        const TcategorieObjet c = objetNumero(f, x).categorie;
        if (c == categorieAffichage || c == categorieCommande) return refuse(erreurNonReproductible, 0, 1);
    }
    // A command keeps no curve: its first-point field holds the first list's length.
    o.premierPointCourbe = static_cast<std::uint16_t>(c1);

    // The objects replaced.
    lisListeIterative(f, d, true);
    if (bloque(d)) return;
    const int c2 = d.nombreAntecedents - c1;
    for (std::uint8_t x : liste(c1, c1 + c2))
        if (contient(liste(0, c1), x)) return refuse(erreurReproduitEtRemplace, x, 2);
    // Without an object replaced the lists cannot match, whatever the third one holds.
    if (c2 == 0) return refuse(erreurListesInegales, 0, 2);
    for (std::uint8_t x : liste(0, c1)) {
        const TensembleObjets a = ensembleAntecedents(f, x);
        bool utilise = false;
        for (std::uint8_t y : liste(0, c1 + c2)) utilise = utilise || a.contient(y);
        if (!utilise) return refuse(erreurSansObjetAReproduire, x, 1);
    }
    for (std::uint8_t x : liste(c1, c1 + c2)) {
        bool utile = false;
        for (std::uint8_t y : liste(0, c1)) utile = utile || ensembleAntecedents(f, y).contient(x);
        if (!utile) return refuse(erreurInutileAReproduire, x, 2);
    }

    // Their replacements.
    lisListeIterative(f, d, true);
    if (bloque(d)) return;
    const int c3 = d.nombreAntecedents - c1 - c2;
    if (c3 != c2) return refuse(erreurListesInegales, 0, 3);
    for (int k = 0; k < c2; ++k) {
        const std::uint8_t remplace = d.antecedents[static_cast<std::size_t>(c1 + k)];
        const std::uint8_t remplacant = d.antecedents[static_cast<std::size_t>(c1 + c2 + k)];
        if (categoriesCompatibles(objetNumero(f, remplacant).categorie, objetNumero(f, remplace).categorie)) continue;
        nomErreur1.affecte(nomAvecType(f, remplacant));
        nomErreur2.affecte(nomAvecType(f, remplace));
        return refuseArgument(f, d, erreurRemplacement, 2);
    }
    for (std::uint8_t x : liste(c1 + c2, c1 + c2 + c3))
        if (!contient(liste(0, c1), x)) return refuse(erreurRemplacantsHorsListe, 0, 3);
    lisTouche(f, d);
}

void lisPositionsMemorisees(TfigureKorimble& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    lisArgument(f, d, genreListe);
    if (bloque(d)) return;
    // Every object's kind and the count first: past the request's reals nothing is written.
    int reels = 0;
    for (int k = 0; k < d.nombreAntecedents; ++k) {
        const std::uint8_t x = d.antecedents[static_cast<std::size_t>(k)];
        const TgenreLibre g = genreLibre(objetNumero(f, x).codeConstruction);
        if (g == TgenreLibre::aucun) {
            nomErreur1.affecte(nomObjetAvecDelimiteurs(f, x));
            return refuseArgument(f, d, erreurObjetNonLibre, 1);
        }
        reels += objetLibreDeGenre(g).nbReels;
    }
    if (reels > capaciteReelsDemande) return refuseArgument(f, d, erreurTropDeParametres, 1);
    int r = 0;
    for (int k = 0; k < d.nombreAntecedents; ++k) {
        const std::uint8_t x = d.antecedents[static_cast<std::size_t>(k)];
        const TobjetLibre& l = objetLibreDeGenre(genreLibre(objetNumero(f, x).codeConstruction));
        for (int i = 0; i < l.nbReels; ++i) reelDemande(d, ++r) = reelObjet(f, x, l.premierReel + i);
    }
    o.nbReels = static_cast<std::uint8_t>(r);
    lisTouche(f, d);
}

void lisAffectationsDirectes(TfigureKorimble& f, TdemandeCreation& d) {
    lisArgument(f, d, genreListeLibres);
    // The values: a point's into the antecedents after the objects, the others into the
    // expressions and reals, which they count.
    analyseValeursAffectees(f, d);
    lisTouche(f, d);
}

void lisAffectationAleatoire(TfigureKorimble& f, TdemandeCreation& d) {
    lisArgument(f, d, genreListeLibres);
    if (bloque(d)) return;
    for (int k = 0; k < d.nombreAntecedents; ++k) {
        const std::uint8_t x = d.antecedents[static_cast<std::size_t>(k)];
        const TdescripteurObjet& o = objetNumero(f, x);
        if (objetLibre(o) && placeAleatoirePossible(genreLibre(o.codeConstruction))) continue;
        nomErreur1.affecte(nomObjetAvecDelimiteurs(f, x));
        return refuseArgument(f, d, erreurAffectationAleatoire, 1);
    }
    lisTouche(f, d);
}

void termineArguments(TfigureKorimble& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    const std::uint16_t code = o.codeConstruction;
    if (objetDonne(code)) o.objetInvalide = 1;
    if (!codeNommeParDeuxPoints(code) && code != codeParametresPilotage) lisArgument(f, d, static_cast<TgenreArgument>(o.categorie));
    // "No error" is no refusal: a reason of invalidity (a point pair that coincides) leaves the
    // object to be made, and it must not lose its unit.
    if (bloque(d)) return;
    if (d.uniteRequise && !d.uniteLue) {
        if (aucuneUniteUtilisateur(f)) {
            o.objetUnite = objetUxyz;
        } else {
            lisUniteLongueur(f, d);
            if (bloque(d)) d.erreur = erreurUniteNecessaire;
        }
    }
    if (bloque(d)) return;
    if (code == codePointLibreEspace) placePointLibreEspace(f, d);
    if (o.categorie == categorieCommande && d.origine == origineDialogue && toucheDejaPrise(f, d) &&
        !confirmeGroupementTouche())
        d.erreur = erreurAnnulee;
    if (bloque(d)) return;
    if (o.categorie == categorieAffichage) placeAffichage(f, d);
}

}  // namespace kr
