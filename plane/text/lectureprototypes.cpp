/*
 * Turns a prototype block into a stored construction, and later turns matching sentences into
 * objects made by it. Reading builds a sub-figure from the block's objects, sorts them into given
 * objects, dummy variables and result, then codes the names of the model sentence as index
 * characters, from which the argument order and the pattern are drawn. The order of these steps
 * matters, since the coding needs the sets found by the sorting. A prototype stays marked
 * incomplete until its last step, and incomplete ones are passed over when sentences are matched.
 * Matching looks in the list of the owning figure, so sentences inside a sub-figure can use the
 * prototypes already read.
 */
#include "plane/text/lectureprototypes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/blocsprototypes.h"
#include "base/chaines.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/modeles.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/creation.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/text/lecture.h"
#include "plane/text/listes.h"
#include "plane/text/phrasesfigure.h"

namespace vr {

namespace {

constexpr std::size_t longueurMaxLigne = 250;
// Each sub-figure gets this fixed window, whatever the size of its owner's window.
constexpr int largeurSousFigure = 491;
constexpr int hauteurSousFigure = 263;

// These values go to afficheErreur as message numbers, so they cannot be renumbered here alone.
enum : std::uint16_t {
    erreurTitreSansCrochets = 677,
    erreurFinManquante = 678,
    erreurDefinitionTropLongue = 679,
    erreurAucunObjetCree = 680,
    erreurDonnesEnPremier = 681,
    erreurResultatInterdit = 682,
    erreurInterfaceManquante = 683,
    erreurModeleManquant = 684,
    erreurVec = 685,
    erreurNomInconnuPrototype = 686,
    erreurNomCreeEnTete = 687,
    erreurNomsASeparer = 688,
    erreurDonneAbsentDuModele = 689,
    erreurTropDeMuettes = 694,
    erreurInviteManquante = 695,
};

bool blancPrototype(char c) { return c == ' ' || c == '\t'; }

bool categorieAFonction(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 || c == categorieFonction3;
}

// Number of reals an object of the result's category gives back; -1 for a category that cannot
// be a result.
int reelsResultat(TcategorieObjet categorie, std::uint16_t code) {
    switch (categorie) {
    case categoriePoint:
    case categorieVecteur:
    case categorieCourbe: {
        // A point placed by one parameter on its support gives that parameter back too.
        const TobjetLibre& l = objetLibreDeCode(code);
        // A support parameter held as the single real number 3 makes the result give back 4 reals
        // instead of 2.
        return l.premierReel == 3 && l.nbReels == 1 ? 4 : 2;
    }
    case categorieSegment:
    case categorieDroite:
    case categorieDemiDroite:
    case categorieRectangle:
    case categorieCadre:
    case categorieDemiPlan: return 4;
    case categorieCercle: return 3;
    case categorieArc: return 9;
    case categorieRepere: return 12;
    case categorieReel:
    case categorieUniteLongueur: return 1;
    case categorieFonction:
    case categorieSuite:
    case categorieFonction2:
    case categorieFonction3: return 0;
    case categorieTransformation: return 6;
    case categoriePolygone: return code == codePolygone ? 0 : 1;
    default: return -1;
    }
}

// Function-like objects are found by their function slot and the others by their first real; a
// reader of the stored index must therefore check the category first.
std::uint16_t indiceObjet(const TdescripteurObjet& d) {
    return categorieAFonction(d.categorie) ? d.caseFonction : d.premierReel;
}

using base::sautsDeLigne;

// Bytes from 0xC0 up count as letters, which keeps accented letters inside a word. The parameter
// must stay unsigned, because as a signed char such a byte would be negative and fail the
// comparison.
bool lettre(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0; }
bool suiteDeMot(unsigned char c) { return lettre(c) || (c >= '0' && c <= '9') || c == '"' || c == '\''; }

// The model sentence with the names of nameable objects replaced by their index characters (1
// to n, n + 1 the result). 0 or the fault.
std::uint16_t codeNoms(const Tprototype& p, const TfigureVarenda& sf, std::string& modele) {
    const int n = p.nbDonnes;
    // With two given objects, 9 and 10 become 1 and 2, and the last object of the sub-figure
    // becomes 3. The result 0 means that the object has no index.
    auto indice = [&](int objet) -> int {
        if (objet >= 9 && objet < 9 + n) return objet - 8;
        if (objet == sf.nbObjets) return n + 1;
        return 0;
    };
    auto nommable = [&](int objet) { return objet > 0 && p.nommables.contient(static_cast<unsigned>(objet)); };
    // vec(...) first.
    for (std::size_t debut = 0;;) {
        // The search runs on an uppercase copy, so "vec(" is found in any case, and the position
        // is then applied to the original text. The copy is remade at each turn because every
        // replacement shortens the model.
        const std::string maj = base::majuscules(modele);
        const std::size_t v = maj.find("VEC(", debut);
        if (v == std::string::npos) break;
        const std::size_t f = modele.find(')', v + 4);
        if (f == std::string::npos) return erreurVec;
        std::string_view nom = std::string_view(modele).substr(v + 4, f - v - 4);
        while (!nom.empty() && blancPrototype(nom.front())) nom.remove_prefix(1);
        while (!nom.empty() && blancPrototype(nom.back())) nom.remove_suffix(1);
        const int o = numeroObjetDesigne(sf, nom);
        if (!nommable(o)) {
            nomErreur1.affecte(nom);
            return erreurNomInconnuPrototype;
        }
        modele.replace(v, f + 1 - v, 1, static_cast<char>(indice(o)));
        // For "vec(u)" six characters shrink to one, and the search resumes just after that index
        // character.
        debut = v + 1;
    }
    std::string sortie;
    bool premierMot = true;
    for (std::size_t i = 0; i < modele.size();) {
        const auto c = static_cast<unsigned char>(modele[i]);
        if (!lettre(c)) {
            sortie += modele[i++];
            continue;
        }
        std::size_t j = i + 1;
        while (j < modele.size() && suiteDeMot(static_cast<unsigned char>(modele[j]))) ++j;
        const std::string mot = modele.substr(i, j - i);
        i = j;
        // With dummy variables the first word is the name of the function being defined. It takes
        // the result's index without a lookup, since the sub-figure's last object is then only the
        // formula's value and is not nameable.
        if (premierMot && p.nbMuettes > 0) {
            premierMot = false;
            sortie += static_cast<char>(n + 1);
            continue;
        }
        premierMot = false;
        const int o = numeroObjetDesigne(sf, mot);
        if (nommable(o)) {
            sortie += static_cast<char>(indice(o));
            continue;
        }
        // A word that names no single object may be several names run together: if "AB" is split
        // into given objects 9 and 10, it becomes indices 1 and 2. One member that is not nameable
        // is enough to keep the whole word as plain text, and the error of this trial is dropped.
        std::uint8_t nombre = 0;
        TlisteObjets liste{};
        std::uint16_t e = 0;
        analyseListeObjetsDonnes(sf, mot, origineTexte, nombre, liste, e);
        bool tous = e == 0 && nombre > 0;
        for (int k = 0; tous && k < nombre; ++k) tous = nommable(liste[static_cast<std::size_t>(k)]);
        if (!tous) {
            sortie += mot;
            continue;
        }
        for (int k = 0; k < nombre; ++k) sortie += static_cast<char>(indice(liste[static_cast<std::size_t>(k)]));
    }
    modele = std::move(sortie);
    return 0;
}

// The context pointer carries the prototype through a callback type that does not know it. Numbers
// start at 1, and n + 1 is valid too, because the result's category is stored after those of the
// given objects.
bool estPointDuPrototype(const void* contexte, int k) {
    return static_cast<const Tprototype*>(contexte)->categories[static_cast<std::size_t>(k - 1)] == categoriePoint;
}

// The argument order from the coded model, then the pattern. 0 or the fault.
std::uint16_t ordreEtModele(Tprototype& p, const std::string& code) {
    // The '0' here must be the same as the one creeObjetSelonPrototype passes to
    // repartitParametres, which decodes the order built with it.
    static constexpr base::ReglesOrdreArguments regles{'0', true, erreurNomCreeEnTete, erreurNomsASeparer,
                                                       erreurDonneAbsentDuModele};
    std::string ordre;
    if (const std::uint16_t e = base::ordreArguments(code, p.nbDonnes, estPointDuPrototype, &p, regles, ordre); e != 0)
        return e;
    p.ordreArguments.affecte(ordre);
    const std::string motif = base::motifModele(code, p.nbDonnes);
    p.modeleCode.affecte(motif);
    p.modele = TphraseModele{};
    p.modele.texteModele = motif;
    analysePhraseModele(p.modele);
    return 0;
}

// Given objects, dummy variables and the result of the read sub-figure. 0 or the fault.
std::uint16_t analyseObjets(Tprototype& p, const TfigureVarenda& sf) {
    // Objects 1 to 8 are the ones a figure has from the start, so the block's own begin at 9. The
    // last object is never counted as given, because it has to be the result.
    int objet = 9;
    int n = 0;
    for (; objet < sf.nbObjets && codeObjetDonne(objetNumero(sf, objet).codeConstruction); ++objet) {
        // One place is kept free, as categories[n] will receive the category of the result.
        if (n == capaciteObjetsDonnes - 1) return erreurStructureSaturee;
        const TdescripteurObjet& d = objetNumero(sf, objet);
        p.categories[static_cast<std::size_t>(n)] = d.categorie;
        p.reelsDonnes[static_cast<std::size_t>(n)] = indiceObjet(d);
        ++n;
    }
    p.nbDonnes = static_cast<std::uint8_t>(n);
    // A given object met after the first created one is refused, and so is a last object that is
    // itself given.
    for (int o = objet; o <= sf.nbObjets; ++o)
        if (codeObjetDonne(objetNumero(sf, o).codeConstruction)) return erreurDonnesEnPremier;
    if (sf.nbObjets < 8 + n + 1) return erreurAucunObjetCree;
    p.premierCree = static_cast<std::uint8_t>(n + 9);
    for (int o = p.premierCree; o < sf.nbObjets; ++o) {
        const TdescripteurObjet& d = objetNumero(sf, o);
        if (d.codeConstruction != codeVariableLocale) continue;
        if (p.nbMuettes == capaciteVariablesMuettes) return erreurTropDeMuettes;
        p.muettes[p.nbMuettes] = static_cast<std::uint8_t>(o);
        p.reelsMuettes[p.nbMuettes] = d.premierReel;
        ++p.nbMuettes;
    }
    const TdescripteurObjet& r = objetNumero(sf, sf.nbObjets);
    const int reels = reelsResultat(r.categorie, r.codeConstruction);
    if (!codeCreableParPrototype(r.codeConstruction) || reels < 0) {
        nomErreur1.affecte(nomObjetAvecDelimiteurs(sf, sf.nbObjets));
        return erreurResultatInterdit;
    }
    // The code must fit in 8 bits: creeObjetSelonPrototype packs it under the slot number in one
    // 16-bit word.
    p.codeResultat = static_cast<std::uint8_t>(r.codeConstruction);
    p.categorieResultat = r.categorie;
    p.indiceResultat = indiceObjet(r);
    p.categories[static_cast<std::size_t>(n)] = r.categorie;
    p.nbReelsResultat = static_cast<std::uint8_t>(reels);
    p.resultatLibre = objetLibre(r) ? 1 : 0;
    p.droitesMunies = sf.droitesDonneesMunies;
    if (p.nbMuettes > 0) {
        p.nbReelsResultat = 0;
        static constexpr std::array<std::pair<std::uint8_t, TcategorieObjet>, 3> fonctions{
            {{245, categorieFonction}, {243, categorieFonction2}, {244, categorieFonction3}}};
        // One, two or three dummy variables choose the function code and category. The table has
        // three entries, so capaciteVariablesMuettes cannot grow without it.
        p.codeResultat = fonctions[p.nbMuettes - 1u].first;
        p.categorieResultat = fonctions[p.nbMuettes - 1u].second;
        p.categories[static_cast<std::size_t>(n)] = p.categorieResultat;
        p.dependantsMuettes.vide();
        for (int k = 0; k < p.nbMuettes; ++k) p.dependantsMuettes.ajoute(p.muettes[static_cast<std::size_t>(k)]);
        TensembleObjets necessaires{};
        necessaires.ajoute(static_cast<unsigned>(sf.nbObjets));
        // Walking down from the result gathers everything it rests on in a single pass, which
        // works because an object's antecedents have lower numbers than its own. The next loop
        // goes upwards for the same reason, to spread the dependence on the dummy variables.
        for (int o = sf.nbObjets; o >= p.premierCree; --o)
            if (necessaires.contient(static_cast<unsigned>(o))) necessaires |= ensembleAntecedents(sf, o);
        for (int o = p.premierCree; o <= sf.nbObjets; ++o)
            if (!(ensembleAntecedents(sf, o) & p.dependantsMuettes).estVide())
                p.dependantsMuettes.ajoute(static_cast<unsigned>(o));
        for (int k = 0; k < p.nbMuettes; ++k) necessaires.retire(p.muettes[static_cast<std::size_t>(k)]);
        // Example: point 9 is given, 10 is a dummy variable, 11 rests on 9, and the result 12
        // rests on 10 and 11. Needed without the variable are 9, 11 and 12; only 12 depends on 10,
        // so 12 is variable, 9 and 11 are fixed, and recalculation starts at 12.
        p.necessairesVariables = necessaires & p.dependantsMuettes;
        p.necessairesFixes = necessaires - p.necessairesVariables;
        int premier = p.premierCree;
        while (premier <= sf.nbObjets && !p.necessairesVariables.contient(static_cast<unsigned>(premier))) ++premier;
        // When nothing needed depends on the variables, this is one past the last object.
        p.premierARecalculer = static_cast<std::uint8_t>(premier);
    }
    p.nommables.vide();
    for (int k = 0; k < n; ++k) p.nommables.ajoute(static_cast<unsigned>(9 + k));
    if (p.nbMuettes == 0) p.nommables.ajoute(static_cast<unsigned>(sf.nbObjets));
    return 0;
}

}  // namespace

bool codeCreableParPrototype(std::uint16_t c) { return usageCode(c, usagePrototype); }

std::string litLignePrototype(std::string_view t, std::size_t& p, std::uint16_t& erreur) {
    return base::ligneSuivanteBloc(t, p, erreur, longueurMaxLigne, erreurSyntaxe);
}

void analysePrototype(Tprototype& p, std::string_view t, std::size_t& position, std::uint16_t& erreur, bool& montre,
                      std::uint32_t& numeroLigne, std::uint32_t& ligneErreur) {
    erreur = 0;
    montre = true;
    // Every early return below leaves this mark set, so a half-read prototype can never match a
    // sentence, not even one read inside its own block.
    p.incomplet = 1;
    p.droitesMunies.vide();
    // The pointer is cleared without freeing anything, so the prototype must come in without a
    // sub-figure.
    p.sousFigure = nullptr;
    ligneErreur = numeroLigne;

    static constexpr base::ErreursBornesBloc erreursBornes{erreurTitreSansCrochets, erreurFinManquante,
                                                          erreurDefinitionTropLongue};
    std::string_view titreCrochets, bloc;
    std::size_t finPremiere = position;
    erreur = base::bornesBloc(t, position, capaciteDefinitionPrototype, erreursBornes, titreCrochets, bloc, finPremiere);
    if (erreur != 0) return;
    p.titre.affecte(titreCrochets.substr(1, titreCrochets.size() - 2));
    p.definition.assign(bloc);
    const std::string marqueInterface = phraseDeNumero(phraseDescriptionInterface);
    const std::size_t debutInterface = p.definition.find(marqueInterface);
    if (debutInterface == std::string::npos) {
        erreur = erreurInterfaceManquante;
        return;
    }

    // The objects part under the block's rules of comments and line length.
    const std::size_t debutCorps = finPremiere - position;
    std::string corps;
    std::uint32_t ligneLongue = 0;
    // The min keeps the unsigned subtraction from wrapping if the marker stands before the end of
    // the first line. With the marker at 30 and the body at 12 the length is 18; with the marker
    // at 5 it is 0.
    erreur = base::objetsSansCommentaires(bloc.substr(debutCorps), debutInterface - std::min(debutInterface, debutCorps),
                                          longueurMaxLigne, erreurSyntaxe, corps, ligneLongue);
    if (erreur != 0) {
        ligneErreur = numeroLigne + ligneLongue - 1;
        return;
    }
    p.sousFigure = new TfigureVarenda{};
    TfigureVarenda& sf = *p.sousFigure;
    sf.largeurFenetre = largeurSousFigure;
    sf.hauteurFenetre = hauteurSousFigure;
    initialiseFigure(sf);
    // Set before the text is read, so that the sub-figure's sentences look for prototypes in the
    // owner's list.
    sf.figureProprietaire = p.proprietaire;
    // The flag is global and may still be set from an earlier text; it has to be lowered before
    // the reading whose outcome is tested below.
    particularitesDernierObjet = false;
    if (const std::uint16_t ligne = litTexteFigure(sf, corps.c_str(), origineTexte); ligne != 0) {
        // The code is a line number here, not a message number. The reader has already shown its
        // message, hence montre goes off so that litPrototype does not display this value.
        erreur = ligne;
        ligneErreur = numeroLigne + ligne - 1;
        montre = false;
        return;
    }
    p.styleDuModele = particularitesDernierObjet && sf.nbObjets > 8 ? 1 : 0;
    if (p.styleDuModele) {
        const TstyleObjet& s = objetNumero(sf, sf.nbObjets).styleObjet;
        // The colour counts as variable as soon as one of its three components is tied to an
        // object.
        p.couleurVariable = (s.objetRouge || s.objetVert || s.objetBleu) ? 1 : 0;
    }
    erreur = analyseObjets(p, sf);
    if (erreur != 0) return;

    if (!sf.commentaire) {
        erreur = erreurInterfaceManquante;
        return;
    }
    // The interface lines are taken from the sub-figure's comment, which the reading above has
    // filled.
    const std::string_view interface(sf.commentaire);
    ligneErreur = numeroLigne + sautsDeLigne(bloc.substr(0, p.definition.find(marqueInterface)));
    std::size_t pos = 0;
    std::string modele = litLignePrototype(interface, pos, erreur);
    if (erreur != 0) return;
    if (modele.empty()) {
        erreur = erreurModeleManquant;
        return;
    }
    ++ligneErreur;
    p.modeleEcrit.affecte(modele);
    erreur = codeNoms(p, sf, modele);
    if (erreur == 0) erreur = ordreEtModele(p, modele);
    if (erreur != 0) return;
    // One prompt is read for each given object and one more for the result, so a prototype with
    // two given objects needs three. Meeting the end line early means that a prompt is absent.
    for (int k = 0; k <= p.nbDonnes; ++k) {
        const std::string invite = litLignePrototype(interface, pos, erreur);
        if (erreur != 0) return;
        ++ligneErreur;
        if (invite.empty() || invite.find("Fin de [") != std::string::npos) {
            erreur = erreurInviteManquante;
            return;
        }
        // A prompt longer than its field is kept as it will read back after a save.
        p.invites[static_cast<std::size_t>(k)].affecte(
            base::coupeALaCapacite(invite, p.invites[static_cast<std::size_t>(k)].capacite));
    }
    std::size_t apres = pos;
    const std::string suivante = litLignePrototype(interface, apres, erreur);
    if (erreur != 0) return;
    std::size_t encore = apres;
    std::uint16_t ignore = 0;
    p.commentaire.libere();
    // The line after the prompts is a comment only if another line follows it; when it is the last
    // one, it is the block's end line. Both look-aheads use copies of the position.
    if (!suivante.empty() && !litLignePrototype(interface, encore, ignore).empty())
        p.commentaire.affecte(suivante);

    // The caller's position and line counter move only on success.
    position += bloc.size();
    numeroLigne += sautsDeLigne(bloc);
    p.incomplet = 0;
}

int litPrototype(TlistePrototypes& liste, TfigureVarenda& figure, std::string_view texte, std::size_t& position,
                 std::uint32_t& numeroLigne) {
    int slot = 0;
    for (int k = 1; k <= capacitePrototypes && slot == 0; ++k)
        if (!prototypeNumero(&liste, k)) slot = k;
    if (slot == 0) {
        afficheErreur(erreurStructureSaturee);
        return 0;
    }
    // The prototype is put in the list before it is analysed, and the reference to the slot is
    // what lets liberePrototype undo this by number after a fault.
    Tprototype*& p = liste.prototypes[static_cast<std::size_t>(slot - 1)];
    p = new Tprototype{};
    // Must precede the analysis, which hands this owner on to the sub-figure.
    p->proprietaire = &figure;
    std::uint16_t erreur = 0;
    bool montre = true;
    std::uint32_t ligneErreur = numeroLigne;
    analysePrototype(*p, texte, position, erreur, montre, numeroLigne, ligneErreur);
    if (erreur == 0) return slot;
    if (montre) afficheErreur(erreur);
    liberePrototype(liste, slot);
    numeroLigne = ligneErreur;
    return 0;
}

bool creeObjetSelonPrototype(TfigureVarenda& figure, TphraseAnalysee& a, const std::function<void()>& avantCreation) {
    const TfigureVarenda& proprietaire = figure.figureProprietaire ? *figure.figureProprietaire : figure;
    const TlistePrototypes* liste = proprietaire.listePrototypes.get();
    if (!liste) return false;
    int slot = 0;
    const Tprototype* p = nullptr;
    for (int k = 1; k <= capacitePrototypes && !p; ++k) {
        const Tprototype* q = prototypeNumero(liste, k);
        // Slots are tried in ascending order and the first match wins, so when two models fit the
        // same sentence the lower slot decides.
        if (q && !q->incomplet && compareAuModele(a, q->modele)) {
            p = q;
            slot = k;
        }
    }
    if (!p) return false;
    if (avantCreation) avantCreation();
    if (!base::repartitParametres(a, p->ordreArguments.vue(), '0', p->nbDonnes)) {
        a.erreur = erreurSyntaxe;
        // True means that the sentence belonged to a prototype, not that an object was made; the
        // caller has to look at the phrase's error.
        return true;
    }
    std::uint8_t drapeau = 0, invalide = 0;
    std::string nom;
    // The slot sits in the high byte and the result code in the low one: slot 3 with code 245
    // gives 3 * 256 + 245 = 1013.
    const auto motCode = static_cast<std::uint16_t>(slot * 256 + p->codeResultat);
    if (!creeObjetParPhrase(figure, a.parametresJoints, a.niveauAcces, drapeau, invalide, nom, motCode))
        a.erreur = erreurSyntaxe;
    else if (a.redessiner && crochetsRendu.reconstruitDessinFigure)
        crochetsRendu.reconstruitDessinFigure(figure);
    // The name is handed over even when the creation failed.
    a.nomPremierParametre = std::move(nom);
    return true;
}

}  // namespace vr
