#include "plane/text/creationprototypes.h"

#include <string>
#include <string_view>

#include "base/blocsprototypes.h"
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
    TensembleObjets ensemble{};
    ensemble.ajoute(static_cast<unsigned>(resultat));
    for (int o = resultat; o > nombreObjetsPredefinis; --o)
        if (ensemble.contient(static_cast<unsigned>(o)) && !donnes.contient(static_cast<unsigned>(o)))
            ensemble |= ensembleAntecedents(f, o);
    inutile = 0;
    for (int o = nombreObjetsPredefinis + 1; o < resultat && inutile == 0; ++o)
        if (donnes.contient(static_cast<unsigned>(o)) && !ensemble.contient(static_cast<unsigned>(o))) inutile = o;
    aCopier = ensemble - donnes;
    for (unsigned o = 0; o <= nombreObjetsPredefinis; ++o) aCopier.retire(o);
}

bool creePrototype(TfigureVarenda& f) {
    TmodeleDialogue* m = f.modeleDialogue.get();
    if (!m) return false;
    auto champ = [m](int k) { return std::string(m->champs[static_cast<std::size_t>(k)].texteChamp.vue()); };
    const bool nouvelleListe = !f.listePrototypes;
    if (nouvelleListe) nouvelleListePrototypes(f);
    TlistePrototypes& liste = *f.listePrototypes;
    int slot = 0;
    for (int k = 1; k <= capacitePrototypes && slot == 0; ++k)
        if (!prototypeNumero(&liste, k)) slot = k;

    std::uint16_t erreur = 0;
    std::uint8_t champFautif = 0;
    std::string bloc;
    auto faute = [&](std::uint16_t e, std::uint8_t c) {
        erreur = e;
        champFautif = c;
    };
    const std::string titre = base::titreNettoye(champ(1));
    TlisteObjets donnes{};
    std::uint8_t nombre = 0;
    std::uint8_t resultat = 0;
    TensembleObjets ensembleDonnes{};
    if (slot == 0) faute(erreurStructureSaturee, 1);
    else if (titre.empty()) faute(erreurDonneeManquante, 1);
    else if (titre.find_first_of("[]%") != std::string::npos) faute(erreurTitreInterdit, 1);
    if (erreur == 0) {
        std::uint16_t e = 0;
        if (champ(2).find_first_not_of(' ') != std::string::npos)
            analyseListeObjets(f, champ(2), origineDialogue, nombre, donnes, e);
        if (e > 516) faute(e, 2);
        else if (nombre > capaciteDonnesCreation) faute(erreurStructureSaturee, 2);
        for (int k = 0; k < nombre && erreur == 0; ++k) {
            const int o = donnes[static_cast<std::size_t>(k)];
            if (o <= nombreObjetsPredefinis || !codeDonnable(objetNumero(f, o).codeConstruction)) {
                nomErreur1.affecte(designationObjet(f, o));
                faute(erreurNonAntecedent, 2);
            }
            ensembleDonnes.ajoute(static_cast<unsigned>(o));
        }
    }
    if (erreur == 0) {
        std::uint16_t e = 0;
        chercheObjetParNom(f, champ(3), origineDialogue, resultat, e);
        if (e > 516) faute(e, 3);
        else if (ensembleDonnes.contient(resultat)) faute(erreurResultatDonne, 3);
        else if (!codeCreableParPrototype(objetNumero(f, resultat).codeConstruction)) {
            nomErreur1.affecte(nomObjetAvecDelimiteurs(f, resultat));
            faute(erreurResultatDonneInterdit, 3);
        }
    }
    TensembleObjets aCopier{};
    if (erreur == 0) {
        int inutile = 0;
        objetsNecessaires(f, resultat, ensembleDonnes, inutile, aCopier);
        if (inutile != 0) {
            nomErreur1.affecte(designationObjet(f, inutile));
            nomErreur2.affecte(designationObjet(f, resultat));
            faute(erreurDonneInutile, 3);
        }
    }
    if (erreur == 0) {
        const std::string crochets = "[" + titre + "]";
        bloc = phraseAvecParametres(phraseDebutPrototype, crochets);
        for (int k = 0; k < nombre; ++k) {
            const int o = donnes[static_cast<std::size_t>(k)];
            if (const std::uint16_t n = phraseDonne(objetNumero(f, o).categorie); n != 0)
                bloc += "\r\n" + phraseAvecParametres(n, designationObjet(f, o));
        }
        for (int o = nombreObjetsPredefinis + 1; o <= resultat; ++o)
            if (aCopier.contient(static_cast<unsigned>(o))) bloc += phraseCreationObjet(f, o);
        bloc += "\r\n" + phraseDeNumero(phraseDescriptionInterface) + "\r\n" + champ(4);
        for (int k = 0; k < nombre; ++k)
            bloc += "\r\n" + phraseDeNumero(phraseAntecedent) + " " + std::to_string(k + 1) + " (" +
                    nomType(objetNumero(f, donnes[static_cast<std::size_t>(k)]).categorie) + "):";
        bloc += "\r\n" + phraseDeNumero(phraseResultat) + " (" + nomType(objetNumero(f, resultat).categorie) + "):";
        bloc += "\r\n" + phraseDeNumero(phraseAideNonEcrite);
        bloc += "\r\n" + phraseAvecParametres(phraseFinPrototype, crochets);

        Tprototype*& p = liste.prototypes[static_cast<std::size_t>(slot - 1)];
        p = new Tprototype{};
        p->proprietaire = &f;
        std::size_t position = 0;
        std::uint32_t ligne = 1, ligneErreur = 1;
        bool montre = true;
        analysePrototype(*p, bloc, position, erreur, montre, ligne, ligneErreur);
        if (erreur == 0) {
            if (crochetsRendu.metAJourEtatMenus) crochetsRendu.metAJourEtatMenus(f);
            return true;
        }
        champFautif = 4;
        if (!montre) erreur = 0;  // the reader has shown it
    }
    if (erreur != 0) afficheErreur(erreur);
    m->champEnErreur = champFautif;
    if (slot != 0) liberePrototype(liste, slot);
    if (nouvelleListe) liberePrototypes(f);
    return false;
}

}  // namespace vr
