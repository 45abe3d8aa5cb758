#include "space/model/redefinition.h"

#include <string>
#include <string_view>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/creation.h"
#include "space/model/formules.h"
#include "space/model/listeprototypes.h"

namespace kr {

namespace {



void echec(std::uint16_t& erreur, std::uint16_t numero, std::string_view un, std::string_view deux = {}) {
    erreur = numero;
    nomErreur1.affecte(un);
    nomErreur2.affecte(deux);
}

bool libre(const TfigureKorimble& f, int n) { return objetLibre(objetNumero(f, n)); }

// A pilot of a locus stays a free object varying on an interval.
bool peutPiloter(const TfigureKorimble& f, int n) {
    return libre(f, n) && objetLibreDeGenre(genreLibre(objetNumero(f, n).codeConstruction)).pilote;
}

bool parmiPremiersAntecedents(const TfigureKorimble& f, int i, int nombre, int n) {
    for (int p = 1; p <= nombre; ++p)
        if (antecedentObjet(f, i, p) == n) return true;
    return false;
}

// Creation by iteration: its k objects to reproduce (k in its first-curve-point word), then
// the p objects to replace, then their p replacements. Each object to reproduce still has a
// direct antecedent among those to reproduce or to replace, and each object to replace is still
// a direct antecedent of one to reproduce.
bool iterationValide(const TfigureKorimble& f, int i) {
    const TdescripteurObjet& d = objetNumero(f, i);
    const int a = d.nbAntecedents;
    const int k = d.premierPointCourbe < a ? d.premierPointCourbe : a;
    const int p = (a - k) / 2;
    TensembleObjets aReproduire{}, aRemplacer{};
    for (int q = 1; q <= k; ++q) aReproduire.ajoute(antecedentObjet(f, i, q));
    for (int q = k + 1; q <= k + p; ++q) aRemplacer.ajoute(antecedentObjet(f, i, q));
    const TensembleObjets sources = aReproduire | aRemplacer;
    TensembleObjets utilises{};
    for (int q = 1; q <= k; ++q) {
        const TensembleObjets antecedents = ensembleAntecedents(f, antecedentObjet(f, i, q));
        if ((antecedents & sources).estVide()) return false;
        utilises |= antecedents;
    }
    return (aRemplacer - utilises).estVide();
}

// The prototype that made object i, null for none.
const Tprototype* prototypeDe(const TfigureKorimble& f, int i) {
    const std::uint8_t place = objetNumero(f, i).prototypeObjet;
    const TlistePrototypes* liste = listePrototypesDe(f);
    if (!liste || place < 1 || place > capacitePrototypes) return nullptr;
    return liste->prototypes[place - 1u];
}

// A later object made by a prototype that reads object a as a given of the category marked as
// having a frame, or by a code that needs the frame of a: 0, or that object.
template <class ParSonCode>
int utilisateurAvecRepere(const TfigureKorimble& f, int a, TcategorieObjet categorie, ParSonCode parSonCode) {
    for (int i = a + 1; i <= f.nombreObjets; ++i) {
        const Tprototype* p = prototypeDe(f, i);
        if (!p || p->droitesDonneesGraduees.estVide()) continue;
        for (int g = 1; g <= p->nombreDonnes && g <= nombreMaxDonnes; ++g) {
            const auto place = static_cast<std::size_t>(g - 1);
            const bool donneeMunie = p->categoriesDonnes[place] == categorie &&
                                     p->droitesDonneesGraduees.contient(static_cast<unsigned>(g + nombreObjetsPredefinis)) &&
                                     antecedentObjet(f, i, p->placesDonnes[place]) == a;
            if (donneeMunie || parSonCode(i)) return i;
        }
    }
    return 0;
}

}  // namespace

void verifieRedefinition(const TfigureKorimble& f, int a, std::uint8_t code, std::uint16_t& erreurDemande) {
    if (bloque(erreurDemande)) return;
    (void)code;  // the new code is the one now installed at a
    const std::string nom = nomObjet(f, a);
    // A reason the request already carries does not stop the checks.
    std::uint16_t erreur = 0;
    for (int c = premierObjetUtilisateur; c <= f.nombreObjets; ++c) {
        const TdescripteurObjet& d = objetNumero(f, c);
        switch (d.codeConstruction) {
            case codeLieu:
                if (d.prototypeObjet == 0 && antecedent2(f, c) == a && !peutPiloter(f, a))
                    echec(erreur, erreurDoitResterPilotable, nom);
                break;
            case codeLieuDeuxPilotes:
                if (d.prototypeObjet == 0 && (antecedent1(f, c) == a || antecedent2(f, c) == a) && !peutPiloter(f, a))
                    echec(erreur, erreurDoitResterPilotable, nom);
                break;
            case codeCreationIterative:
                if (!iterationValide(f, c)) echec(erreur, erreurRedefinitionIterative, designationObjet(f, a), nomObjet(f, c));
                break;
            case codeAffectationsDirectes:
                if (parmiPremiersAntecedents(f, c, d.nbAntecedents / 2, a) && !libre(f, a))
                    echec(erreur, erreurDoitResterLibre, nom);
                break;
            case codePositionsMemorisees:
            case codeAffectationsAleatoires:
                if (ensembleAntecedents(f, c).contient(static_cast<unsigned>(a)) && !libre(f, a))
                    echec(erreur, erreurDoitResterLibre, nom);
                break;
            case codeSelectionPilotage:
                if (antecedent1(f, c) == a && !libre(f, a)) echec(erreur, erreurDoitResterLibre, nom);
                break;
            default: break;
        }
        if (erreur != 0) {
            erreurDemande = erreur;
            return;
        }
    }
}

void verifieRedefinitionDroite(const TfigureKorimble& f, int a, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const int i = utilisateurAvecRepere(f, a, categorieDroite, [&](int j) {
        const std::uint8_t c = objetNumero(f, j).codeConstruction;
        return ((c == codePointDroiteGraduee || c == codePointAbscisseSurDroite) && antecedent1(f, j) == a) ||
               (c == codeAbscisseSurDroite && antecedent2(f, j) == a);
    });
    if (i != 0) echec(erreur, erreurDroiteMunieRequise, nomObjet(f, a), nomObjet(f, i));
}

void verifieRedefinitionPlan(const TfigureKorimble& f, int a, std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const int i = utilisateurAvecRepere(f, a, categoriePlan, [&](int j) {
        return objetNumero(f, j).codeConstruction == codePointCoordonneesPlan && antecedent1(f, j) == a;
    });
    if (i != 0) echec(erreur, erreurPlanMuniRequis, nomObjet(f, a), nomObjet(f, i));
}

}  // namespace kr
