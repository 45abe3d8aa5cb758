#include "plane/text/reglages.h"

#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <span>

#include "base/chaines.h"
#include "base/ecriturecommune.h"
#include "base/nombres.h"
#include "base/noyau.h"
#include "base/pilotagelibre.h"
#include "plane/foundation/phrases.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/creation.h"
#include "plane/model/dependants.h"
#include "plane/model/figures.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/structure.h"
#include "plane/model/styles.h"
#include "plane/text/lecture.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"
#include "plane/text/actions.h"
#include "plane/text/outilsphrases.h"
#include "plane/text/reglagesfigure.h"
#include "plane/text/requetes.h"
#include "plane/text/parametreslibres.h"
#include "plane/text/phrasesfigure.h"

namespace vr {

namespace {

// A colour item is looked for before this position (from 1) of the particulars.
constexpr std::size_t positionMaxCouleur = 246;
constexpr double composanteMax = 255;
constexpr double positionAffichageMax = 30000;
// A display keeps this far from the right and bottom edges, and from the left and top ones.
constexpr std::int32_t margeAffichageFin = 20;
constexpr std::int32_t margeAffichageGauche = 2;
constexpr std::int32_t margeAffichageHaut = 1;
constexpr std::int32_t hauteurAffichagesMin = 4;
constexpr std::int32_t margeHauteurAffichages = 10;

// Values given so far by "Paramètres pour" lines, and the object they went to.
int curseurValeursCommande = 0;
int objetValeursCommande = 0;

// The object of the category that #1 names, made by that construction (else the message given);
// 0 after a message.
std::uint8_t objetDuCode(TfigureVarenda& f, TphraseAnalysee& a, TcategorieObjet categorie, std::uint16_t code,
                         std::uint16_t erreurCode) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetExistant(f, categorie, nom10(a.parametre(1)), a.niveauAcces, k, e);
    if (echec(a, e)) return 0;
    if (objetNumero(f, k).codeConstruction == code) return k;
    nomErreur1.affecte(a.parametre(1));
    echoue(a, erreurCode);
    return 0;
}

// Style commands and bits of the drawing keywords.
void appliqueMotCle(TfigureVarenda& f, int k, std::uint16_t mot) {
    TstyleObjet& s = objetNumero(f, k).styleObjet;
    auto met = [&s](std::uint16_t b) { s.motStyle = static_cast<std::uint16_t>(s.motStyle | b); };
    auto ote = [&s](std::uint16_t b) { s.motStyle = static_cast<std::uint16_t>(s.motStyle & ~b); };
    // Roxy is shown or hidden with its origin and axes.
    auto montre = [&f, k](std::uint8_t commande) {
        appliqueStyle(objetNumero(f, k).styleObjet, commande);
        if (k == objetRoxy)
            for (int axe : {objetOrigine, objetAxeX, objetAxeY}) appliqueStyle(objetNumero(f, axe).styleObjet, commande);
    };
    static constexpr std::uint8_t couleurs[] = {15, 0, 6, 7, 5, 13, 4, 10, 3, 12, 1, 11, 14, 8, 2, 9, 15};
    if (mot >= 2366 && mot <= 2382) {
        fixeCouleurParCode(s, couleurs[mot - 2366]);
        return;
    }
    switch (mot) {
        case 2383: ote(styleEpais | styleNonGradue); break;
        case 2384: met(styleNomCache); break;
        case 2385: met(styleTirete); break;
        case 2386: met(styleEpais); break;
        case 2387: met(styleNonGradue); break;
        case 2388: met(styleRempli); break;
        case 2389: appliqueStyle(s, 30); break;
        case 2390: case 2391: case 2392: case 2395: case 2396:
            appliqueStyle(s, static_cast<std::uint8_t>(33 + (mot - 2390)));
            break;
        // The diagonal hatchings as the writer names their patterns, so that a saved figure
        // reads back with the hatching it had.
        case 2393: appliqueStyle(s, 37); break;
        case 2394: appliqueStyle(s, 36); break;
        case motNonDessine: montre(commandeStyleCacher); break;
        case 2398: appliqueStyle(s, 32); break;
        case 2399: ote(styleNomCache); break;
        case motDessine: montre(commandeStyleMontrer); break;
        case 2415: met(styleNomCache); break;
        case 2416: ote(styleEpais); break;
        case 2417:
            met(styleEpais);
            ote(styleNonGradue);
            break;
        case 2418: met(styleEpais | styleNonGradue); break;
        case 2419: met(styleNomAuDessus); break;
        case 2420: met(styleNomAuDessous); break;
        case 2421: met(styleNomADroite); break;
        case 2422: met(styleNomAGauche); break;
        default: break;
    }
}

// The colour item "couleur RVB(r,g,b)" taken out of the particulars and applied: each
// component a number from 0 to 255 or the name of a real object that gives it.
void appliqueCouleur(TfigureVarenda& f, int k, std::string& p, std::uint8_t origine, std::uint16_t& erreur) {
    const base::OuvertureCouleurRVB o =
        base::chercheCouleurRVB(p, phraseDeNumero(phraseCouleurRVB), false, false);
    const std::size_t debut = o.position;
    if (debut == std::string::npos || debut + 1 >= positionMaxCouleur) return;
    const std::size_t fin = p.find(')', debut);
    if (fin == std::string::npos) {
        erreur = erreurCouleurRVB;
        return;
    }
    std::string item = p.substr(debut + o.longueur, fin - debut - o.longueur);
    std::size_t apres = fin + 1;
    while (apres < p.size() && (p[apres] == ' ' || p[apres] == ',')) ++apres;
    p.erase(debut, apres - debut);
    while (!p.empty() && (p.back() == ' ' || p.back() == ',')) p.pop_back();

    std::array<std::string, 3> composantes;
    for (std::size_t i = 0; i < composantes.size(); ++i) {
        const std::size_t virgule = i + 1 < composantes.size() ? item.find(',') : std::string::npos;
        if (virgule == std::string::npos && i + 1 < composantes.size()) {
            erreur = erreurCouleurRVB;
            return;
        }
        composantes[i] = item.substr(0, virgule);
        item.erase(0, virgule == std::string::npos ? item.size() : virgule + 1);
        base::oteBlancsExtremes(composantes[i]);
    }
    std::array<std::uint8_t, 3> valeurs{}, objets{};
    for (std::size_t i = 0; i < composantes.size(); ++i) {
        const std::string& c = composantes[i];
        if (c.empty()) {
            erreur = erreurCouleurRVB;
            return;
        }
        if (!std::isdigit(static_cast<unsigned char>(c[0]))) {
            objetExistant(f, categorieReel, c, origine, objets[i], erreur);
            if (erreur > dernierCodeNonBloquant) return;
            continue;
        }
        double v = 0;
        std::uint16_t e = 0;
        valeurExpression(f, c, origine, e, v);
        if (e != 0 || !(v >= 0 && v <= composanteMax)) {
            erreur = erreurCouleurRVB;
            return;
        }
        valeurs[i] = static_cast<std::uint8_t>(std::nearbyint(v));
    }
    TstyleObjet& s = objetNumero(f, k).styleObjet;
    fixeCouleurVariable(s, valeurs[0], valeurs[1], valeurs[2], objets[0], objets[1], objets[2]);
}

// 2003 and 2364: the particulars of any drawable object, from its default style.
void particularitesObjet(TfigureVarenda& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    chercheObjetParNom(f, nom10(a.parametre(1)), a.niveauAcces, k, e);
    if (echec(a, e)) return;
    if (!objetDessinable(objetNumero(f, k))) {
        nomErreur1.affecte(a.parametre(1));
        echoue(a, erreurObjetNonDessinable);
        return;
    }
    std::string p = a.parametre(2);
    base::oteBlancsExtremes(p);
    appliqueParticularites(f, k, p, true, a.niveauAcces, e);
    if (echec(a, e)) return;
    redessine(f, a);
}

// 2270: particulars added to the style of each object of a list.
void changeParticularites(TfigureVarenda& f, TphraseAnalysee& a) {
    std::uint8_t nombre = 0;
    auto liste = std::make_unique<TlisteObjets>();
    std::uint16_t e = 0;
    analyseListeObjetsDessinables(f, a.parametre(1), a.niveauAcces, nombre, *liste, e);
    if (echec(a, e)) return;
    std::string p = a.parametre(2);
    base::oteBlancsExtremes(p);
    for (int i = 0; i < nombre; ++i) {
        appliqueParticularites(f, (*liste)[static_cast<std::size_t>(i)], p, false, a.niveauAcces, e);
        if (echec(a, e)) return;
    }
    redessine(f, a);
}

// 2004 and 2005: the parameters of a free object, checked by its code, then its dependants.
void parametresLibres(TfigureVarenda& f, TphraseAnalysee& a) {
    // The lookup's check of the structure serves the recomputation: nothing between changes it.
    const StructureTenue tenue(f);
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    const std::string nom = nom10(a.parametre(1));
    objetLibreDeNom(f, nom, a.niveauAcces, k, e);
    if (echec(a, e)) return;
    f.parametresLibresDonnes.ajoute(k);
    std::array<double, 2> v{};
    const std::size_t n = a.nombreParametres > 2 ? 2 : 1;
    for (std::size_t i = 0; i < n; ++i)
        if (!valeur(f, a, a.parametre(static_cast<int>(i) + 2), v[i])) return;
    bool admis = true;
    const TdescripteurObjet& o = objetNumero(f, k);
    const TobjetLibre& libre = objetLibreDeCode(o.codeConstruction);
    double t = 0;
    if (o.codeConstruction == codeReelDansIntervalle && o.nonValide && lectureTexteEntier && std::isfinite(v[0])) {
        // A real is undefined only when its interval cannot be computed (a whole number also
        // when its interval holds none, and keeps its rule): read from a whole text, it stays undefined
        // and holds the value written, as the figure that wrote it did, until the interval is
        // computed and the value brought into it.
        fixeReelObjet(f, k, 1, v[0]);
        v[0] = base::positionAPlacer;
    } else if (o.codeConstruction == codeReelDansIntervalle && !o.nonValide &&
        base::positionValeurEcrite(v[0], reelObjet2(f, k), reelObjet3(f, k), t)) {
        // What the writer gives for a value kept at an end stays at that end, even where the
        // piloting loops and the end would be the other one.
        v[0] = t;
    } else if (libre.intervalle) {
        // A value out of the interval leaves the object where it is.
        double p1 = 0, p2 = 0;
        std::uint16_t refus = 0;
        parametresObjetLibre(f, k, v[0], 0, p1, p2, refus);
        if (refus != 0) return;
        v[0] = p1;
    } else if (libre.admet) {
        admis = libre.admet(v[0], v[1]);
    }
    if (!admis) {
        nomErreur1.affecte(nom);
        echoue(a, erreurAffectationImpossible);
        return;
    }
    TensembleObjets objet{};
    objet.ajoute(k);
    placeObjetsLibres(f, objet, std::span<const double>(v.data(), n), a.redessiner);
}

// 2189: the view, the segment from Xmin to Xmax across the smaller side of the window.
void positionRoxy(TfigureVarenda& f, TphraseAnalysee& a) {
    double xmin = 0, xmax = 0, ymax = 0;
    if (!valeur(f, a, a.parametre(1), xmin) || !valeur(f, a, a.parametre(2), xmax) ||
        !valeur(f, a, a.parametre(3), ymax))
        return;
    double zoom = 0, decalageX = 0, decalageY = 0;
    const auto relisible = [&] {
        vueDuCadre(xmin, xmax, ymax, zoom, decalageX, decalageY);
        return xmax > xmin && vueRelisible(zoom, decalageX, decalageY);
    };
    // A figure's text is not lost to its view line: only the view moves. A host's line on its
    // own is refused.
    const bool tel = relisible();
    if (!tel && (!lectureTexteEntier || !rameneCadreRelisible(xmin, xmax, ymax) || !relisible())) {
        echoue(a, erreurNombreIncorrect);
        return;
    }
    // Saved unchanged, the line keeps the numbers as they were written.
    const auto texte = [&](int i, double v) {
        return base::ChaineCourte::de(tel ? base::texteNombreLu(a.parametre(i), v) : base::texteNombre(v));
    };
    f.cadreLu = {zoom, decalageX, decalageY, {texte(1, xmin), texte(2, xmax), texte(3, ymax)}};
    f.echelleBase = std::min(f.largeurFenetre, f.hauteurFenetre) / 200.0;
    f.zoom = f.zoomInitial = zoom;
    f.decalageX = f.decalageXInitial = decalageX;
    f.decalageY = f.decalageYInitial = decalageY;
    calculeRepereEcran(f);
    recalculeCourbes(f);
    redessine(f, a);
}

// 2194: the height of the zone of displays, within the drawing.
void hauteurAffichages(TfigureVarenda& f, TphraseAnalysee& a) {
    double v = 0;
    if (!valeur(f, a, a.parametre(1), v)) return;
    if (!std::isfinite(v)) {
        nomErreur1.affecte(a.parametre(1));
        echoue(a, erreurValeurIncorrecte);
        return;
    }
    std::int32_t h = base::arrondiEntier(v);
    h = std::min(h, f.hauteurFenetre - margeHauteurAffichages);
    f.hauteurZoneAffichages = std::max(h, hauteurAffichagesMin);
}

// 2205: where a display stands, kept inside the drawing.
void positionAffichage(TfigureVarenda& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetExistant(f, categorieAffichage, nom10(a.parametre(1)), a.niveauAcces, k, e);
    if (echec(a, e)) return;
    double x = 0, y = 0;
    if (!entierDansIntervalle(f, a, a.parametre(2), 0, positionAffichageMax, x) ||
        !entierDansIntervalle(f, a, a.parametre(3), 0, positionAffichageMax, y))
        return;
    auto xi = static_cast<std::int32_t>(x), yi = static_cast<std::int32_t>(y);
    xi = std::max(std::min(xi, f.largeurFenetre - margeAffichageFin), margeAffichageGauche);
    yi = std::max(std::min(yi, f.hauteurFenetre - margeAffichageFin), margeAffichageHaut);
    fixeReelObjet(f, k, 1, xi);
    fixeReelObjet(f, k, 2, yi);
    redessine(f, a);
}

// 2206: values of a memorised-assignments object; its reals are given over several lines.
void parametresCommande(TfigureVarenda& f, TphraseAnalysee& a) {
    const std::uint8_t k = objetDuCode(f, a, categorieCommande, codePositionsMemorisees, erreurDonneeIncorrecte);
    if (k == 0) return;
    const TdescripteurObjet& o = objetNumero(f, k);
    std::uint16_t e = 0;
    std::uint8_t m = 0;
    TlisteNombres valeurs{};
    analyseListeNombres(f, a.parametre(2), a.niveauAcces, m, valeurs, e);
    if (echec(a, e)) return;
    if (objetValeursCommande != k) oublieValeursCommande();
    if (curseurValeursCommande == 0)
        for (int i = 1; i <= o.nbReelsObj; ++i) fixeReelObjet(f, k, i, 0);
    if (curseurValeursCommande + m > o.nbReelsObj) {
        echoue(a, erreurLigneNonExecutable);
        return;
    }
    for (int i = 0; i < m; ++i) fixeReelObjet(f, k, curseurValeursCommande + i + 1, valeurs[static_cast<std::size_t>(i)]);
    curseurValeursCommande += m;
    objetValeursCommande = k;
    if (curseurValeursCommande == o.nbReelsObj) oublieValeursCommande();
}

// 2210: the piloting step of a free object, through the creation road (code 115).
void pasPilotage(TfigureVarenda& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetLibreDeNom(f, nom10(a.parametre(1)), a.niveauAcces, k, e);
    if (echec(a, e)) return;
    const std::uint16_t code = objetNumero(f, k).codeConstruction;
    std::string modifiable;
    std::string reference = "1";
    std::string mots = a.parametre(3);
    while (!mots.empty()) {
        std::string item;
        std::uint16_t mot = 0;
        reconnaissancePhrases().extraitMotCle(mots, base::ChaineCourte::capacite, item, mot);
        if (mot == 0) {
            nomErreur1.affecte(item);
            echoue(a, erreurMotNonReconnu);
            return;
        }
        if (mot == motModifiable || mot == motNonModifiable) modifiable.insert(0, mot == motModifiable ? "1;" : "0;");
        // The points free on a support or in the plane or a box frame; not those on the grid.
        const bool fenetre = mot == motParFenetre && objetLibreDeCode(code).reference != TreferencePas::aucune;
        if (fenetre) reference = "1";
        else if (mot >= motParFenetre && mot <= motParDroite) reference = "0";
    }
    auto d = std::make_unique<TdemandeCreation>();
    d->code = codePasPilotage;
    d->origine = a.niveauAcces;
    d->depuisPhrase = 1;
    d->numeroObjet = k;
    d->descripteurDemande.codeConstruction = code;
    d->texteArguments.affecte(modifiable + a.parametre(2) + ";" + reference);
    executeDemandeCreation(f, *d);
    a.erreur = d->erreur;
}

// 2218: points of a function defined by values.
void valeursFonction(TfigureVarenda& f, TphraseAnalysee& a) {
    const std::uint8_t k = objetDuCode(f, a, categorieFonction, codeFonctionParValeurs, erreurFonctionParValeurs);
    if (k == 0) return;
    std::uint16_t e = 0;
    analysePointsFonction(f, objetNumero(f, k).caseFonction, a.parametre(2), e);
    if (echec(a, e)) return;
    if (k != f.nbObjets) f.objetsAMettreAJour.ajoute(k);
}

}  // namespace

void oublieValeursCommande() {
    curseurValeursCommande = 0;
    objetValeursCommande = 0;
}

void appliqueParticularites(TfigureVarenda& f, int k, std::string p, bool remiseAZero, std::uint8_t origine,
                            std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    if (k == f.nbObjets) particularitesDernierObjet = true;
    TdescripteurObjet& o = objetNumero(f, k);
    TstyleObjet& s = o.styleObjet;
    const bool cache = !objetDessine(s);
    if (remiseAZero) {
        const bool courbe = o.categorie == categorieCourbe;
        s.motStyle = 0;
        fixeCouleurParCode(s, 0);
        s.octetCourbe = courbe ? 1 : 0;
        if (o.categorie == categoriePoint) s.motStyle = styleNonGradue;  // mark size 2
        if (courbe) s.motStyle = o.codeConstruction == codeGrapheSuite ? styleEpais : styleNomCache;
    }
    appliqueCouleur(f, k, p, origine, erreur);
    if (erreur > dernierCodeNonBloquant || p.empty()) return;
    while (!p.empty()) {
        std::string item;
        std::uint16_t mot = 0;
        reconnaissancePhrases().extraitMotCle(p, base::ChaineCourte::capacite, item, mot);
        if (mot == 0) {
            nomErreur1.affecte(item);
            erreur = erreurMotNonReconnu;
            return;
        }
        appliqueMotCle(f, k, mot);
    }
    if (s.octetCourbe && ((cache && objetDessine(s)) || (o.codeConstruction == codeLieu && !pointsNonLies(s))))
        recalculeObjet(f, k);
}

TgestionnairePhrase gestionnairePhrase(std::uint16_t numero) {
    switch (numero) {
        case phraseParticularites: case phraseDessinDe: return particularitesObjet;
        case phraseObjetLibreParametre: case phraseObjetLibreDeuxParametres: return parametresLibres;
        case phrasePositionRoxy: return positionRoxy;
        case phraseHauteurAffichages: return hauteurAffichages;
        case phrasePositionAffichage: return positionAffichage;
        case phraseParametresCommande: return parametresCommande;
        case phrasePasPilotage: return pasPilotage;
        case phraseValeursFonction: return valeursFonction;
        case phraseChangeParticularites: return changeParticularites;
        default: break;
    }
    if (const TgestionnairePhrase g = gestionnaireReglage(numero)) return g;
    if (const TgestionnairePhrase g = gestionnaireAction(numero)) return g;
    return gestionnaireRequete(numero);
}

}  // namespace vr
