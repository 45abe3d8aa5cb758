/*
 * Writes a whole figure as text, in the order heading, window position, prototypes, objects,
 * displays, commands, settings, start-up lines and comment. ecritTexteFigure drives this and adds
 * each piece to a Texte, which notes any overflow or refusal while the writing goes on; the
 * verdict is taken once, at the end. The line builders it calls return strings that start with
 * their own line break, or an empty string when there is nothing worth writing. An object's
 * creation line comes before the lines giving its values, step and style, since these refer to it
 * by name. ecritureSectionsSeparees decides where displays and commands are created.
 */
#include "plane/text/ecriture.h"

#include <charconv>
#include <iterator>
#include <cmath>
#include <string_view>

#include "base/chaines.h"
#include "base/couleurs.h"
#include "base/ecriturecommune.h"
#include "base/nombres.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/demande.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "plane/text/definitions.h"
#include "plane/text/ecriturereglages.h"
#include "plane/text/phrasesfigure.h"
#include "plane/text/textesformules.h"

namespace vr {

// When true, displays and commands are created in their own sections after the other objects. When
// false, they are created among the others in number order, and the sections keep only the display
// positions and the memorised values.
bool ecritureSectionsSeparees = true;

// The line break comes first, so lines can be joined with nothing between them, and the text built
// so far never ends in a stray break.
std::string ligneTexteFigure(std::uint16_t numero, std::string_view parametres, std::uint8_t indentation) {
    return "\r\n" + std::string(indentation, ' ') + phraseAvecTousParametres(numero, parametres);
}

namespace {

using base::finDeLigneTexte;
constexpr std::uint8_t indentationLigneObjet = 3;
constexpr std::uint8_t indentationValeurs = 2;

std::string ligne(std::uint16_t numero, std::string_view parametres, std::uint8_t indentation) {
    return ligneTexteFigure(numero, parametres, indentation);
}

using base::texteNombre;

std::string ligneSeule(std::uint16_t numero) { return std::string(finDeLigneTexte) + phraseDeNumero(numero); }

// The text of the figure as it grows, refusing what would not fit.
class Texte : public base::TexteFigureBorne {
public:
    using TexteFigureBorne::TexteFigureBorne;

    // A start-up line as it was read: the reader's bound, without line break and indentation.
    void ajouteDemarrage(std::string_view l) {
        // A coded line with arguments comes back as a sentence after a line break of its own.
        const std::string_view phrase = l.substr(l.rfind(finDeLigneTexte) == std::string_view::npos ? 0 : l.rfind(finDeLigneTexte) + 2);
        // Only what follows the last CR LF is measured: for "\r\nabc" the length is 3. The line is
        // still added after a refusal, as the result is thrown away at the end.
        if (phrase.size() > longueurMaxLigneFigure) refuse();
        brut(finDeLigneTexte);
        brut(l);
    }
};

// The keyword of a standard colour, 0 for black and the others that have none.
std::uint16_t motCleCouleur(base::Couleur c) {
    struct Correspondance {
        base::Couleur couleur;
        std::uint16_t phrase;
    };
    static constexpr Correspondance table[] = {
        {base::couleurRGB(255, 255, 255), 2366}, {base::couleurRGB(192, 192, 192), 2368},
        {base::couleurRGB(128, 128, 128), 2369}, {base::couleurRGB(255, 0, 255), 2370},
        {base::couleurRGB(128, 0, 128), 2371},   {base::couleurRGB(255, 0, 0), 2372},
        {base::couleurRGB(128, 0, 0), 2373},     {base::couleurRGB(0, 255, 255), 2374},
        {base::couleurRGB(0, 128, 128), 2375},   {base::couleurRGB(0, 0, 255), 2376},
        {base::couleurRGB(0, 0, 128), 2377},     {base::couleurRGB(255, 255, 0), 2378},
        {base::couleurRGB(128, 128, 0), 2379},   {base::couleurRGB(0, 255, 0), 2380},
        {base::couleurRGB(0, 128, 0), 2381},
    };
    for (const Correspondance& e : table)
        if (e.couleur == c) return e.phrase;
    return 0;
}

// A component driven by an object is written as that object's name, the others as numbers: red 10,
// green given by object a and blue 255 end as "10,a,255)". Only the closing parenthesis is added
// here, so the opening one has to come from the phrase.
std::string itemCouleur(const TfigureVarenda& f, const TstyleObjet& s) {
    const std::uint8_t objets[] = {s.objetRouge, s.objetVert, s.objetBleu};
    const std::uint8_t valeurs[] = {s.rouge, s.vert, s.bleu};
    std::string t = phraseDeNumero(phraseCouleurRVB);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) t += ',';
        t += objets[i] != 0 ? nomObjet(f, objets[i]) : texteNombre(valeurs[i]);
    }
    t += ')';
    return t;
}

// Relies on the order of the enumeration: a category inserted between categorieSegment and
// categorieArc would start to receive the thickness and dash words.
bool lineaire(TcategorieObjet c) {
    return (c >= categorieSegment && c <= categorieArc) || c == categorieRectangle || c == categoriePolygone ||
           c == categorieCadre;
}

bool surface(TcategorieObjet c) {
    return c == categorieCercle || c == categorieArc || c == categorieRectangle || c == categoriePolygone ||
           c == categorieCadre || c == categorieDemiPlan;
}

// The objects that give the colour of object k include one made after it.
bool couleurDonneeApres(const TdescripteurObjet& o, int k) {
    // Numbers follow the order of writing, so a greater number is a name not yet introduced.
    // Object 12 coloured by object 15 has its style line held back until the objects are written.
    const TstyleObjet& s = o.styleObjet;
    return s.objetRouge > k || s.objetVert > k || s.objetBleu > k;
}

// The reals of a memorised-assignments object, over as many lines as it takes.
void lignesParametresCommande(const TfigureVarenda& f, int k, Texte& t) {
    const TdescripteurObjet& o = objetNumero(f, k);
    const std::string nom = nomObjet(f, k);
    std::string valeurs;
    // Each line repeats the object's name, so the reals can be spread over several lines.
    auto ecrit = [&] {
        t.ajoute(ligne(phraseParametresCommande, nom + ";" + valeurs, indentationLigneObjet));
        valeurs.clear();
    };
    for (int i = 1; i <= o.nbReelsObj; ++i) {
        if (!valeurs.empty()) valeurs += ' ';
        valeurs += texteNombre(reelObjet(f, k, i));
        // Tested after a value is added: a number is never split, but a line may pass
        // longueurMorceau by the end of its last value.
        if (valeurs.size() > longueurMorceau) ecrit();
    }
    if (!valeurs.empty()) ecrit();
}

}  // namespace

// Gives the current values of a free object after its name, such as "A;1.5;2" for one with two
// reals. reelEcritLibre picks which stored real goes in each place, so the written order need not
// be the stored one.
std::string valeursObjetLibre(const TfigureVarenda& f, int k) {
    const TdescripteurObjet& o = objetNumero(f, k);
    const std::uint16_t c = o.codeConstruction;
    std::string valeurs = nomObjet(f, k) + ";";
    const TobjetLibre& libre = objetLibreDeCode(c);
    const bool deux = libre.nbReels == 2;
    for (int i = 0; i < libre.nbReels; ++i) {
        if (i > 0) valeurs += ";";
        valeurs += texteNombre(reelObjet(f, k, reelEcritLibre(libre, i)));
    }
    return ligne(deux ? phraseObjetLibreDeuxParametres : phraseObjetLibreParametre, valeurs, indentationLigneObjet);
}

namespace {

// The word naming each kind's support as the measure of its piloting step; 0 for the kinds
// whose step has no choice of measure.
constexpr std::uint16_t motsSupportPas[] = {
    /* aucun */ 0,
    /* surDroiteGraduee */ 0,
    /* coordonneesEntieres */ 0,
    /* surSegment */ motParSegment,
    /* surDemiDroite */ motParDemiDroite,
    /* surDroite */ motParDroite,
    /* surCercle */ motParCercle,
    /* surArc */ motParArc,
    /* plan */ motParRoxy,
    /* cadre */ motParRoxy,
    /* entierDansIntervalle */ 0,
    /* reelDansIntervalle */ 0,
    /* reel */ 0,
    /* entier */ 0,
};
// The table is indexed directly by the kind. This checks the number of entries only; their order
// has to be kept in step with the enumeration by hand.
static_assert(std::size(motsSupportPas) == nombreGenresLibres, "one word per kind of free object");

}  // namespace

// Gives the step's text in pas and tells whether it is the default one, in which case no line is
// needed. pas is filled in both cases, and lignePasPilotage uses it when the answer is false.
bool pasPilotageParDefaut(const TfigureVarenda& f, int k, std::string& pas) {
    const TdescripteurObjet& o = objetNumero(f, k);
    const TobjetLibre& libre = objetLibreDeCode(o.codeConstruction);
    // A number in an interval keeps its step after its two bounds.
    const int rang = libre.intervalle ? 3 : 1;
    pas.clear();
    double v = 0;
    if (rang <= o.nbExpressionsObj) {
        pas = texteExpressionStockee(f, expressionObjet(f, k, rang), false);
        // Cut before it is evaluated, so the value compared below is that of the text that would
        // really be written.
        base::coupe(pas, longueurMaxItem);
        std::uint16_t erreur = 0;
        valeurExpression(f, pas, origineTexte, erreur, v);
    }
    const double r = o.nbReelsObj > 0 ? reelObjet(f, k, o.nbReelsObj) : 0;
    // The last real holds the step in use; the expression is kept only if it agrees within a
    // tenth. An expression worth 0.1 is kept for a real of 0.105 but replaced by "0.2" for a real
    // of 0.2. Written as a negated test so that a NaN or a negative value also falls back to the
    // number.
    if (!(std::fabs(v - r) <= 0.1 * v)) pas = texteNombre(r);
    // The comparison is on text, so another spelling of the same value counts as changed. The
    // reference flag is ignored for a number in an interval, and a step locked against change is
    // never default.
    return pas == libre.pasParDefaut && (nombreLibreDansIntervalle(o) || !referencePasPilotage(o)) && !nonModifiable(o);
}

// For callers that need the line but not whether its step can be read back.
std::string lignePasPilotage(const TfigureVarenda& f, int k) {
    bool relisible = true;
    return lignePasPilotage(f, k, relisible);
}

// Returns an empty line for a default step, with relisible left true. Otherwise relisible tells
// whether the written step can stand for the stored real; ecritTexteFigure refuses the whole text
// when it cannot.
std::string lignePasPilotage(const TfigureVarenda& f, int k, bool& relisible) {
    std::string pas;
    relisible = true;
    if (pasPilotageParDefaut(f, k, pas)) return {};
    const TdescripteurObjet& o = objetNumero(f, k);
    relisible = base::pasRelisible(pas, o.nbReelsObj > 0 ? reelObjet(f, k, o.nbReelsObj) : 0);
    const bool autre = referencePasPilotage(o);
    // The window, or the support's own measure, whichever the step is counted in.
    const TgenreLibre genre = genreLibre(o.codeConstruction);
    const std::uint16_t support = motsSupportPas[static_cast<std::size_t>(genre)];
    // The flag means "not the usual reference", whatever the usual one is for the kind. If that is
    // the support, a set flag selects the window; if it is not, a set flag selects the support.
    const bool surSupport = autre != (objetLibreDeGenre(genre).reference == TreferencePas::support);
    const std::uint16_t fenetre = motParFenetre;
    // Kinds with no support word get no reference at all, whatever their flag says.
    const std::uint16_t reference = support == 0 ? 0 : surSupport ? support : fenetre;
    std::string mots = phraseDeNumero(nonModifiable(o) ? motNonModifiable : motModifiable);
    if (reference != 0) mots = phraseDeNumero(reference) + "," + mots;
    return ligne(phrasePasPilotage, nomObjet(f, k) + ";" + pas + ";" + mots, indentationLigneObjet);
}

// Collects the style words that differ from what is taken for granted, separated by ", ", and
// returns an empty string when there are none. A silent default here must match what a reader of
// the text assumes, or the style would change on reloading.
std::string particularitesDessin(const TfigureVarenda& f, int k) {
    const TdescripteurObjet& o = objetNumero(f, k);
    const TstyleObjet& s = o.styleObjet;
    const TcategorieObjet c = o.categorie;
    const std::uint16_t code = o.codeConstruction;
    std::string items;
    auto item = [&items](std::string_view t) {
        if (!items.empty()) items += ", ";
        items += t;
    };
    auto mot = [&item](std::uint16_t phrase) { item(phraseDeNumero(phrase)); };

    // The components are written out unless the style is standard and the index lookup gives 255.
    // Only then is a keyword tried, and a colour without one, such as black, adds nothing.
    if (!couleurStandard(s) || base::indiceCouleurDeRGB(s.rouge, s.vert, s.bleu) != 255) {
        std::string couleur = itemCouleur(f, s);
        base::coupe(couleur, longueurMaxItem);
        item(couleur);
    } else if (const std::uint16_t m = motCleCouleur(couleurRVB(s))) {
        mot(m);
    }
    if (c == categoriePoint) base::motsPoint(s, {2419, 2420, 2421, 2422, 2383, 2417, 2418, 2384}, mot);
    // The graph of a sequence is left out of the curve words: it gets neither the thickness word
    // nor the one for linked points, but has its own word for fine points further down.
    const bool courbe = c == categorieCourbe && code != codeGrapheSuite;
    if ((lineaire(c) || courbe) && epaisseurTrait(s) == 2) mot(2386);
    if (lineaire(c) && traitTirete(s) != plat::PS_SOLID) mot(2385);
    if (surface(c) && estRempli(s)) {
        // A fill with the background colour is tested first, so it hides the brush kind; a brush
        // that is neither that nor hatched is written as a plain fill.
        if (rempliCouleurFond(s)) {
            mot(2398);
        } else if (genreBrosse(s) == plat::BS_HATCHED) {
            // Indexed by the hatch pattern. The phrases for patterns 2 and 3 are not in increasing
            // order, so the list must not be sorted.
            static constexpr std::uint16_t hachures[] = {2391, 2392, 2394, 2393, 2395, 2396};
            const std::int32_t h = motifHachures(s);
            // A pattern out of range adds no word instead of reading past the table.
            if (h >= 0 && h < 6) mot(hachures[h]);
        } else {
            mot(2390);
        }
    }
    if (c == categorieRepere) {
        // The grid word replaces this one, so a frame without graduation is described as such only
        // when it has no grid either.
        if (repereGradue(s) == false && !avecQuadrillage(s)) mot(2387);
        if (avecQuadrillage(s)) mot(2389);
        if (avecMarquesNumeriques(s)) mot(2388);
    }
    if (code == codeDroiteMunieRepere) {
        if (!repereGradue(s)) mot(2387);
        if (avecMarquesNumeriques(s)) mot(2388);
    }
    if (courbe) {
        // Curves state whether their points are linked in both cases, unlike most words here. The
        // exception is the graph of a function given by values that is not interpolated, where the
        // word is left out.
        bool ecrit = true;
        if (code == codeGrapheFonction) {
            const int fonction = antecedent2(f, k);
            if (objetNumero(f, fonction).codeConstruction == codeFonctionParValeurs) {
                // The function's record decides when there is one; without it, the flag in the
                // object's own style does.
                const Tfonction* record = fonctionObjet(f, static_cast<std::uint8_t>(fonction));
                ecrit = record ? record->interpolee != 0 : !sansInterpolation(objetNumero(f, fonction));
            }
        }
        if (ecrit) mot(pointsNonLies(s) ? 2399 : 2415);
    }
    if (code == codeGrapheSuite && pointsFins(s)) mot(2416);
    // Roxy states both cases, so its line is never empty. The other objects are taken as drawn
    // unless told otherwise.
    if (k == objetRoxy)
        mot(objetDessine(s) ? motDessine : motNonDessine);
    else if (!objetDessine(s))
        mot(motNonDessine);
    if (items.empty()) return {};
    return ligne(phraseParticularites, nomObjetAvecDelimiteurs(f, k) + ";" + items,
                 k == objetRoxy ? 0 : indentationLigneObjet);
}

std::vector<std::string> lignesValeursFonction(const TfigureVarenda& f, int k) {
    std::vector<std::string> lignes;
    // No record gives no lines, which is not treated as an error.
    const Tfonction* fonction = fonctionObjet(f, static_cast<std::uint8_t>(k));
    if (!fonction) return lignes;
    const std::string nom = nomObjet(f, k);
    // Bounded by the capacity so that the two arrays are not read past their end.
    const int n = std::min<int>(fonction->nbPoints, capacitePointsFonction);
    for (const std::string& points :
         base::morceauxPointsFonction(fonction->abscisses, fonction->ordonnees, n, longueurMorceau))
        lignes.push_back(ligne(phraseValeursFonction, nom + ";" + points, indentationValeurs));
    return lignes;
}

std::string lignePositionRoxy(const TfigureVarenda& f) {
    // The three texts kept from reading are reused as long as zoom and shifts are those they were
    // read with, so saving an untouched view does not alter their digits.
    if (const auto& lu = f.cadreLu; !lu.textes[0].estVide() && lu.zoom == f.zoom && lu.decalageX == f.decalageX && lu.decalageY == f.decalageY)
        return ligne(phrasePositionRoxy, lu.textes[0].str() + ";" + lu.textes[1].str() + ";" + lu.textes[2].str(), 0);
    const double xmin = reelObjet(f, objetRoxy, 7), xmax = reelObjet(f, objetRoxy, 8);
    const double ymin = reelObjet(f, objetRoxy, 9), ymax = reelObjet(f, objetRoxy, 10);
    // Only left, right and top are written; they describe the largest centred square of the view.
    // In a wide window with x from -8 to 8 and y from -5 to 5, they are -5, 5 and 5. In a tall one
    // with x from -4 to 4 and y from -6 to 6, they are -4, 4 and 4.
    double gauche = xmin, droite = xmax, haut = 0;
    if (f.hauteurFenetre < f.largeurFenetre) {
        const double a = (ymax - ymin) / 2, c = (xmin + xmax) / 2;
        gauche = c - a;
        droite = c + a;
        haut = ymax;
    } else {
        const double a = (xmax - xmin) / 2, c = (ymin + ymax) / 2;
        haut = c + a;
    }
    return ligne(phrasePositionRoxy,
                 texteNombre(gauche) + ";" + texteNombre(droite) + ";" + texteNombre(haut), 0);
}

// Moves the cursor past one line and returns it in the current language if it was kept as a phrase
// number. Such a line starts with a line break only when it has arguments, which is why
// ajouteDemarrage looks for one. An empty result tells the caller to stop.
std::string ligneDemarrageLocalisee(const char*& curseur) {
    const base::LigneDemarrage l = base::lisLigneDemarrage(curseur);
    if (!l.neutre) return l.texte;
    return l.avecArguments ? ligne(l.numero, l.arguments, 0) : phraseDeNumero(l.numero);
}

// The caller must have checked that sousFigure is not null. Unlike the figure's own lines, these
// end with their break, so text from the shared builders needs adjusting.
void ecritPrototypes(const Tprototype& p, const TfigureVarenda&, std::string& texte) {
    const TfigureVarenda& sf = *p.sousFigure;
    const std::string titre = "[" + p.titre.str() + "]";
    auto ligneFinie = [&texte](std::string_view l) {
        texte += l;
        texte += finDeLigneTexte;
    };
    ligneFinie(lignePhraseAvecParametres(phraseDebutPrototype, titre, 0));
    for (int k = nombreObjetsPredefinis + 1; k <= sf.nbObjets; ++k) {
        texte += phraseDefinitionObjet(sf, k);
        // The values line brings its own leading break and so falls under the definition; the
        // empty ligneFinie then closes whichever came last.
        if (sf.parametresLibresDonnes.contient(static_cast<unsigned>(k))) texte += valeursObjetLibre(sf, k);
        ligneFinie("");
    }
    if (p.styleDuModele) {
        // The model's style is that of the last object of the sub-figure.
        std::string particularites = particularitesDessin(sf, sf.nbObjets);
        // Guarded because the style line is empty, with no break to remove, when nothing departs
        // from the defaults.
        if (particularites.starts_with(finDeLigneTexte)) particularites.erase(0, std::string_view(finDeLigneTexte).size());
        ligneFinie(particularites);
    }
    if (sf.prototypeHorsMenu) ligneFinie(phraseDeNumero(phrasePrototypeHorsMenu));
    if (sf.texteDemarrage) base::ajouteLignesGardees(texte, sf.texteDemarrage.texte());
    ligneFinie(phraseDeNumero(phraseDescriptionInterface));
    ligneFinie(p.modeleEcrit.str());
    for (int k = 0; k < p.nbDonnes; ++k) ligneFinie(p.invites[static_cast<std::size_t>(k)].str());
    // One more entry than there are given objects: index nbDonnes is read too. It is written
    // without a final break, and a comment, if there is one, brings its own in front.
    texte += p.invites[p.nbDonnes].str();
    if (p.commentaire) texte += std::string(finDeLigneTexte) + p.commentaire.texte();
    ligneFinie(lignePhraseAvecParametres(phraseFinPrototype, titre, 0));
}

std::string ligneEnTeteFigure() {
    // Without the shared table, or with a language other than 2, 3 and 4, the heading is the
    // French one.
    const TcodeLangue langue = tablePartagee() ? tablePartagee()->langue : 1;
    return phraseDeNumero(langue == 2   ? phraseEnteteAnglais
                          : langue == 3 ? phraseEnteteAllemand
                          : langue == 4 ? phraseEnteteEspagnol
                                        : phraseEnteteFrancais);
}

// Returns 0 on success. On failure it returns erreurStructureSaturee and an empty text, so a
// truncated figure is never handed over.
std::uint16_t ecritTexteFigure(const TfigureVarenda& f, std::string& resultat, std::size_t longueurMax) {
    Texte t(resultat, longueurMax);
    t.ajoute(ligneEnTeteFigure());
    t.ajoute(ligne(phraseVersion, base::texteReel(f.versionFigure), 0));
    t.ligneVide();
    t.ajoute(lignePositionRoxy(f));
    t.ajoute(particularitesDessin(f, objetRoxy));
    if (f.nbObjets > nombreObjetsPredefinis) t.ligneVide();
    // Written before the objects, which may be made by these prototypes. Empty places in the list
    // are skipped, as are prototypes that are incomplete or have no sub-figure.
    if (f.listePrototypes) {
        for (int k = 1; k <= capacitePrototypes; ++k) {
            const Tprototype* p = prototypeNumero(f.listePrototypes, k);
            if (!p || p->incomplet || !p->sousFigure) continue;
            std::string bloc;
            ecritPrototypes(*p, f, bloc);
            t.brut(bloc);
        }
    }

    TensembleObjets differees{};
    bool affichages = false, commandes = false;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        const TdescripteurObjet& o = objetNumero(f, k);
        // Noted before the jump below, otherwise the separate sections would never know they have
        // something to write.
        affichages = affichages || o.categorie == categorieAffichage;
        commandes = commandes || o.categorie == categorieCommande;
        if (ecritureSectionsSeparees && (o.categorie == categorieAffichage || o.categorie == categorieCommande))
            continue;
        t.ajoute(phraseCreationObjet(f, k));
        if (objetLibre(o)) {
            t.ajoute(valeursObjetLibre(f, k));
            bool relisible = true;
            t.ajoute(lignePasPilotage(f, k, relisible));
            // A step that would be read back differently makes the whole save fail instead of
            // changing the figure silently.
            if (!relisible) t.refuse();
        }
        if (objetDessinable(o)) {
            if (couleurDonneeApres(o, k))
                differees.ajoute(static_cast<unsigned>(k));
            else
                t.ajoute(particularitesDessin(f, k));
        }
        if (o.codeConstruction == codeFonctionParValeurs)
            for (const std::string& l : lignesValeursFonction(f, k)) t.ajoute(l);
    }
    // The held-back style lines, now that the objects numbered after theirs have been gone
    // through.
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (differees.contient(static_cast<unsigned>(k))) t.ajoute(particularitesDessin(f, k));

    // Displays whenever there are any, so that saving keeps them; their zone's height when it
    // has one.
    if (affichages || f.hauteurZoneAffichages > 0) {
        t.ligneVide();
        if (f.hauteurZoneAffichages > 0)
            t.ajoute(ligne(phraseHauteurAffichages, base::texteReel(f.hauteurZoneAffichages), 0));
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
            if (objetNumero(f, k).categorie != categorieAffichage) continue;
            // Without separate sections, these two lines were already handled in the main loop;
            // only the position remains to be written.
            if (ecritureSectionsSeparees) {
                t.ajoute(phraseCreationObjet(f, k));
                t.ajoute(particularitesDessin(f, k));
            }
            t.ajoute(ligne(phrasePositionAffichage,
                           nomObjet(f, k) + ";" + base::texteReel(reelObjet1(f, k)) + ";" +
                               base::texteReel(reelObjet2(f, k)),
                           indentationLigneObjet));
        }
    }
    if (commandes) {
        t.ligneVide();
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
            const TdescripteurObjet& o = objetNumero(f, k);
            if (o.categorie != categorieCommande) continue;
            if (ecritureSectionsSeparees) t.ajoute(phraseCreationObjet(f, k));
            // Other commands need nothing beyond their creation line.
            if (o.codeConstruction == codePositionsMemorisees) lignesParametresCommande(f, k, t);
        }
    }

    for (const std::string& l : lignesReglages(f)) t.ajoute(l);
    if (f.texteDemarrage) {
        // The loop has no condition of its own: each call moves the cursor, and the first empty
        // line ends it.
        for (const char* curseur = f.texteDemarrage;;) {
            const std::string l = ligneDemarrageLocalisee(curseur);
            if (l.empty()) break;
            t.ajouteDemarrage(l);
        }
    }
    t.ligneVide();
    t.ajoute(ligneSeule(phraseCommentaire));
    // The comment's heading and this break are written even when there is no comment, so the
    // section is always present before the closing phrase.
    t.brut(finDeLigneTexte);
    if (f.commentaire) t.brut(f.commentaire.texte());
    t.ajoute(ligneSeule(phraseFinFigure));
    // The only place where overflow and refusals are acted on; a step added above needs no test of
    // its own as long as it writes through t.
    if (!t.tropLong()) return 0;
    resultat.clear();
    return erreurStructureSaturee;
}

}  // namespace vr
