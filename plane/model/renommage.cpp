/*
 * Renames objects, gives free objects new values, and attaches drawable objects to a limiting
 * frame, from the text of a command or a dialog. An assignment follows one path: existant turns a
 * name into an object number, libre refuses an object that is not free, valeurDe or another object
 * gives the target, parametres turns it into free parameters and place writes them. These steps
 * share one error code and, place excepted, do nothing once arret holds for it, so the first
 * failure is kept and callers test before place. Renaming writes as it goes, and
 * renommeObjetAvecSauvegarde undoes it on failure.
 */
#include "plane/model/renommage.h"

#include <array>
#include <string>
#include <vector>

#include "plane/model/catalogue.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/demande.h"
#include "plane/model/dependants.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/redefinition.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

using Liste = std::array<std::uint8_t, capaciteListeDemande>;

constexpr std::size_t longueurMaxValeur = 80;
constexpr char separateurDansChamp = '\xFF';  // a ';' that belongs to a field

bool arret(std::uint16_t e) { return e > 516; }

void noteChampEnErreur(TfigureVarenda& f, int champ) {
    if (f.modeleDialogue) f.modeleDialogue->champEnErreur = static_cast<std::uint8_t>(champ);
}

// The words of a list of names: commas and runs of blanks separate them, as the list readers
// cut them.
std::vector<std::string> motsDe(std::string_view t) {
    std::vector<std::string> mots;
    std::string mot;
    for (char c : t) {
        if (c == ' ' || c == ',' || c == '\t') {
            if (!mot.empty()) mots.push_back(std::move(mot));
            mot.clear();
        } else {
            mot += c;
        }
    }
    if (!mot.empty()) mots.push_back(std::move(mot));
    return mots;
}

// The readers of the figure text, or 517 when it has not filled them.
void listeModifiables(const TfigureVarenda& f, std::string_view item, std::uint8_t acces, std::uint8_t& n,
                      Liste& liste, std::uint16_t& e) {
    if (arret(e)) return;
    if (!crochetsTexte.analyseListeObjetsModifiables) e = erreurDonneeIncorrecte;
    else crochetsTexte.analyseListeObjetsModifiables(f, item, acces, n, liste, e);
}

void existant(const TfigureVarenda& f, TcategorieObjet c, std::string_view nom, std::uint8_t acces,
              std::uint8_t& k, std::uint16_t& e) {
    if (arret(e)) return;
    if (!crochetsTexte.objetExistant) e = erreurDonneeIncorrecte;
    else crochetsTexte.objetExistant(f, c, nom.substr(0, longueurMaxNom), acces, k, e);
}

// A free object, and with piloting checked one that may be piloted.
void libre(const TfigureVarenda& f, std::uint8_t k, bool pilotage, std::uint16_t& e) {
    if (arret(e)) return;
    const TdescripteurObjet& d = objetNumero(f, k);
    // The name is set before the tests, so that both refusals have it for their phrase.
    nomErreur1.affecte(nomObjet(f, k));
    if (!objetLibre(d)) e = erreurObjetPasLibre;
    else if (pilotage && interditDePilotage(d)) e = erreurPilotageObjetInterdit;
}

void valeurDe(const TfigureVarenda& f, std::string_view texte, std::uint8_t acces, double& v, std::uint16_t& e) {
    if (arret(e)) return;
    // The cut comes first and counts the byte 255 as one character; that byte becomes ; again only
    // now, after the fields were split on ;.
    std::string t(texte.substr(0, longueurMaxValeur));
    for (char& c : t)
        if (c == separateurDansChamp) c = ';';
    valeurExpression(f, t, acces, e, v);
}

// The free object's parameters for the point (x, y) or the value x.
void parametres(const TfigureVarenda& f, std::uint8_t k, double x, double y, double& p1, double& p2,
                std::uint16_t& e) {
    if (arret(e)) return;
    if (!crochetsTexte.parametresObjetLibre) e = erreurDonneeIncorrecte;
    else crochetsTexte.parametresObjetLibre(f, k, x, y, p1, p2, e);
}

void place(TfigureVarenda& f, std::uint8_t k, double p1, double p2, bool miseAJour) {
    TensembleObjets e{};
    e.ajoute(k);
    const double valeurs[2] = {p1, p2};
    // An object with one free parameter takes p1 alone, and one with more than two is given two;
    // the set holds only k, so the values belong to it.
    const int n = nombreParametresLibres(objetNumero(f, k));
    placeObjetsLibres(f, e, std::span<const double>(valeurs, static_cast<std::size_t>(n < 2 ? n : 2)), miseAJour);
}

// The point of coordinates (x, y) in the frame of reals r1..r6: origin and basis vectors.
void dansRepere(const TfigureVarenda& f, std::uint8_t repere, double x, double y, double& X, double& Y) {
    // With origin (1, 2) and vectors (2, 0) and (0, 3), the point x = 1, y = 1 gives X = 1 + 2 + 0
    // = 3 and Y = 2 + 0 + 3 = 5. The reals are read without a test, so repere must already be a
    // valid object.
    X = reelObjet(f, repere, 1) + reelObjet(f, repere, 3) * x + reelObjet(f, repere, 5) * y;
    Y = reelObjet(f, repere, 2) + reelObjet(f, repere, 4) * x + reelObjet(f, repere, 6) * y;
}

std::uint16_t codeNomme(std::uint16_t code) { return codeNommeDe(code); }

}  // namespace

std::uint16_t renommeObjets(TfigureVarenda& f, std::uint8_t acces, std::string_view texte) {
    const std::size_t pv = texte.find(';');
    const std::string_view anciens = texte.substr(0, pv);
    const std::string_view reste = pv == std::string_view::npos ? std::string_view() : texte.substr(pv + 1);
    std::uint8_t nombre = 0;
    Liste liste{};
    std::uint16_t e = 0;
    listeModifiables(f, anciens, acces, nombre, liste, e);
    if (!arret(e)) {
        // The predefined objects share stretches of one names entry and are read back by their
        // names: none of them is renamed, whatever the origin.
        const std::vector<std::string> mots = motsDe(anciens);
        // Words and objects are paired by position, so that the message shows the name as typed;
        // an object past the last word is shown under its own name.
        for (int i = 0; i < nombre; ++i)
            if (liste[static_cast<std::size_t>(i)] <= nombreObjetsPredefinis) {
                nomErreur1.affecte(static_cast<std::size_t>(i) < mots.size() ? mots[static_cast<std::size_t>(i)]
                                                                             : nomObjet(f, liste[static_cast<std::size_t>(i)]));
                e = erreurObjetPasModifiable;
                break;
            }
    }
    if (arret(e)) {
        afficheErreur(e);
        noteChampEnErreur(f, 1);
        return e;
    }
    // Only blanks separate the new names; a comma belongs to the name, which the check refuses.
    std::vector<std::string> nouveaux;
    {
        std::string mot;
        for (char c : reste) {
            if (c == ' ') {
                if (!mot.empty()) nouveaux.push_back(mot.substr(0, longueurMaxNom));
                mot.clear();
            } else {
                mot += c;
            }
        }
        if (!mot.empty()) nouveaux.push_back(mot.substr(0, longueurMaxNom));
    }
    // Each object needs one new name. Up to here nothing in the figure's objects was written, so
    // these refusals leave the names as they were.
    if (nouveaux.size() != nombre) {
        afficheErreur(erreurListesDeLongueursDifferentes);
        noteChampEnErreur(f, 2);
        return erreurListesDeLongueursDifferentes;
    }
    for (int i = 0; i < nombre; ++i) {
        const std::uint8_t k = liste[static_cast<std::size_t>(i)];
        // The names entry holds the name, a blank and the display text. The display text must be
        // read before the entry is replaced, or the renaming would lose it: A with the text pt,
        // renamed B, is stored as B pt.
        const std::string affiche = texteAffichageObjet(f, k);
        std::string entree = nouveaux[static_cast<std::size_t>(i)];
        if (!affiche.empty()) entree += " " + affiche;
        if (entree.size() > longueurMaxDesignation) entree.resize(longueurMaxDesignation);
        // A failure here leaves the objects already handled under their new names, which
        // renommeObjetAvecSauvegarde undoes by restoring the figure.
        if (!remplaceEntreeNoms(f, k, entree)) {
            afficheErreur(erreurStructureSaturee);
            return erreurStructureSaturee;
        }
        TdescripteurObjet& d = objetNumero(f, k);
        d.codeConstruction = codeNomme(d.codeConstruction);
    }
    // The names are checked once all are in place, so that a swap is possible: renaming A B to B A
    // would meet a duplicate if each name were checked as it was written.
    return verifieNomsFigure(f);
}

std::uint16_t renommeObjetAvecSauvegarde(TfigureVarenda& f, std::uint8_t acces, std::string_view texte) {
    // The copy must be taken before the first name is written. It is restored on any nonzero
    // result, even a code that arret lets through, and released on success.
    sauvegardeFigure(f);
    const std::uint16_t r = renommeObjets(f, acces, texte);
    if (r != 0) {
        restaureFigure(f);
    } else {
        libereSauvegardeFigure();
        f.figureModifiee = 1;
    }
    // Runs after a success and after a restoration alike.
    reinscritVariablesPartagees(f);
    return r;
}

void affecteVariable(TfigureVarenda& f, std::string_view nom, std::string_view valeur, std::uint16_t& r,
                     bool miseAJour, std::uint8_t acces) {
    // After a failed lookup k may still be 0; the later steps return before reading it, and place,
    // which has no test of its own, is kept behind one.
    std::uint8_t k = 0;
    existant(f, categorieReel, nom, acces, k, r);
    libre(f, k, false, r);
    double v = 0, p1 = 0, p2 = 0;
    valeurDe(f, valeur, acces, v, r);
    parametres(f, k, v, 0, p1, p2, r);
    if (!arret(r)) place(f, k, p1, p2, miseAJour);
}

void affectePointSurPoint(TfigureVarenda& f, std::string_view point, std::string_view autre, std::uint16_t& r,
                          bool miseAJour, std::uint8_t acces) {
    std::uint8_t k = 0, source = 0;
    existant(f, categoriePoint, point, acces, k, r);
    libre(f, k, false, r);
    existant(f, categoriePoint, autre, acces, source, r);
    double p1 = 0, p2 = 0;
    // The test cannot be left to parametres: its arguments are read from source before the call,
    // and source may still be 0 after a failure.
    if (!arret(r)) parametres(f, k, reelObjet1(f, source), reelObjet2(f, source), p1, p2, r);
    if (!arret(r)) place(f, k, p1, p2, miseAJour);
}

void affectePointParCoordonnees(TfigureVarenda& f, std::string_view point, std::string_view x, std::string_view y,
                                std::string_view repere, std::uint16_t& r, bool miseAJour, std::uint8_t acces) {
    std::uint8_t k = 0, cadre = 0;
    existant(f, categoriePoint, point, acces, k, r);
    libre(f, k, false, r);
    existant(f, categorieRepere, repere, acces, cadre, r);
    double vx = 0, vy = 0, X = 0, Y = 0, p1 = 0, p2 = 0;
    valeurDe(f, x, acces, vx, r);
    valeurDe(f, y, acces, vy, r);
    // dansRepere has no error test, so a failed lookup of the frame must end the work before its
    // reals are read.
    if (arret(r)) return;
    dansRepere(f, cadre, vx, vy, X, Y);
    parametres(f, k, X, Y, p1, p2, r);
    if (!arret(r)) place(f, k, p1, p2, miseAJour);
}

void signaleErreurAffectation(TfigureVarenda& f, std::string_view texteChamp, int champ, std::uint16_t erreur) {
    // The field's text replaces whatever name the failing step left in nomErreur1.
    nomErreur1.affecte(texteChamp);
    afficheErreur(erreur);
    noteChampEnErreur(f, champ);
}

bool affecteDepuisDialogue(TfigureVarenda& f, std::string_view arguments, std::uint8_t acces) {
    std::vector<std::string> champs;
    // An empty field counts: a;;b gives three fields and a; gives two, so that the fields after an
    // empty one keep their numbers.
    for (std::size_t debut = 0;;) {
        const std::size_t fin = arguments.find(';', debut);
        champs.emplace_back(arguments.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
        if (fin == std::string_view::npos) break;
        debut = fin + 1;
    }
    int lu = 0;  // the field being read, from 1
    auto champ = [&]() -> const std::string& {
        // The lambda returns a reference, so the text given for a missing field must outlive the
        // call.
        static const std::string vide;
        ++lu;
        return static_cast<std::size_t>(lu) <= champs.size() ? champs[static_cast<std::size_t>(lu - 1)] : vide;
    };
    const std::uint16_t commande = f.commandeDialogue;
    std::uint16_t r = 0;
    std::uint8_t k = 0;
    double X = 0, Y = 0;
    std::string texte;
    // Each step reads its field; the first failure keeps the number of the field it was on.
    auto etape = [&](auto&& lecture) {
        // Returning before champ is called keeps lu and texte on the field that failed, for the
        // message at the end.
        if (arret(r)) return;
        texte = champ();
        lecture(texte);
    };
    switch (commande) {
        case 68:
            etape([&](const std::string& t) {
                existant(f, categorieReel, t, acces, k, r);
                // Piloting is checked here, unlike in affecteVariable, which refuses only objects
                // that are not free.
                libre(f, k, true, r);
            });
            etape([&](const std::string& t) { valeurDe(f, t, acces, X, r); });
            break;
        case 69:
            etape([&](const std::string& t) {
                existant(f, categoriePoint, t, acces, k, r);
                libre(f, k, true, r);
            });
            etape([&](const std::string& t) {
                std::uint8_t source = 0;
                existant(f, categoriePoint, t, acces, source, r);
                if (!arret(r)) {
                    X = reelObjet1(f, source);
                    Y = reelObjet2(f, source);
                }
            });
            break;
        default: {
            std::uint8_t cadre = 0;
            double x = 0, y = 0;
            // The remaining commands give four fields in the order frame, point, x, y; the
            // coordinates are taken through the frame only once all four are read.
            etape([&](const std::string& t) { existant(f, categorieRepere, t, acces, cadre, r); });
            etape([&](const std::string& t) {
                existant(f, categoriePoint, t, acces, k, r);
                libre(f, k, true, r);
            });
            etape([&](const std::string& t) { valeurDe(f, t, acces, x, r); });
            etape([&](const std::string& t) { valeurDe(f, t, acces, y, r); });
            if (!arret(r)) dansRepere(f, cadre, x, y, X, Y);
            break;
        }
    }
    double p1 = 0, p2 = 0;
    parametres(f, k, X, Y, p1, p2, r);
    // An error raised by parametres has no field of its own and falls on the last one read: the
    // second for 68 and 69, the fourth otherwise.
    if (arret(r)) {
        // Fields count as the dialog counts them: from 0 when slot 0 holds the first one.
        const int champ = f.modeleDialogue ? f.modeleDialogue->debutCompteurChamps + lu - 1 : lu;
        signaleErreurAffectation(f, texte, champ, r);
        return false;
    }
    place(f, k, p1, p2, true);
    f.dernierLibreBouge = k;
    f.figureModifiee = 1;
    const int raison = commande == 68   ? raisonAffectationVariable
                       : commande == 69 ? raisonAffectationPoint
                                        : raisonAffectationCoordonnees;
    if (crochetsRendu.signaleMouvementPilote) crochetsRendu.signaleMouvementPilote(f, raison);
    return true;
}

bool limiteDessinsACadre(TfigureVarenda& f, std::string_view arguments) {
    constexpr std::uint8_t accesTexte = 1;
    const std::size_t pv = arguments.find(';');
    const std::string_view premier = arguments.substr(0, pv);
    const std::string_view reste = pv == std::string_view::npos ? std::string_view() : arguments.substr(pv + 1);
    std::uint16_t e = 0;
    std::uint8_t cadre = 0, nombre = 0;
    Liste liste{};
    existant(f, categorieCadre, premier, accesTexte, cadre, e);
    if (arret(e)) {
        noteChampEnErreur(f, 1);
    } else {
        if (!crochetsTexte.analyseListeObjetsDessinables) e = erreurDonneeIncorrecte;
        else crochetsTexte.analyseListeObjetsDessinables(f, reste, accesTexte, nombre, liste, e);
        // The whole list is checked before the first cadreLimitant is written, so a refused
        // display object leaves the others unchanged.
        for (int i = 0; i < nombre && !arret(e); ++i) {
            const std::uint8_t k = liste[static_cast<std::size_t>(i)];
            if (objetNumero(f, k).categorie == categorieAffichage) {
                nomErreur1.affecte(nomObjet(f, k));
                e = erreurLimiteAffichage;
            }
        }
        if (arret(e)) noteChampEnErreur(f, 2);
    }
    if (arret(e)) {
        afficheErreur(e);
        return false;
    }
    for (int i = 0; i < nombre; ++i) objetNumero(f, liste[static_cast<std::size_t>(i)]).cadreLimitant = cadre;
    return true;
}

}  // namespace vr
