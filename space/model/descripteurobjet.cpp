#include "space/model/descripteurobjet.h"

#include "space/foundation/catalogue.h"
#include "space/foundation/styles.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"
#include "space/model/solides.h"

namespace kr {

namespace {

constexpr std::uint16_t styleMarqueNormale = 2u << 9;

bool ensembleDePoints(TcategorieObjet c) {
    return c == categorieCercle || c == categorieArc || c == categorieCourbe || c == categorieSphere ||
           c == categorieMaillage;
}

bool categorieFonctionOuSuite(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 || c == categorieFonction3;
}

}  // namespace

void initialiseDescripteurObjet(const TfigureKorimble&, int couleur, TdescripteurObjet& d) {
    d.objetUnite = 0;
    d.style.motStyle = 0;
    d.marques = 0;
    std::uint16_t phrase = 0;
    catalogueConstruction(d.codeConstruction, phrase, d.nbAntecedents, d.nbReels, d.nbExpressions, d.categorie);
    d.nbPointsCourbe = 0;
    d.premierPointCourbe = 0;
    d.boiteLimite = 0;
    d.rangementObjet = 0;
    d.raisonInvalidite = 0;
    d.pointColle = 0;
    d.fonctionObjet = 0;
    if (codeDessinable(d.codeConstruction)) {
        d.style.ensemblePoints = ensembleDePoints(d.categorie);
        if (d.categorie == categoriePoint) d.style.motStyle = styleMarqueNormale;
        // Bit 11 joins the points of a set of points; a locus keeps them apart.
        if (d.style.ensemblePoints && d.codeConstruction != codeLieu) d.style.motStyle |= styleNomCache;
    }
    fixeCouleurParCode(d.style, couleur);
}

std::uint16_t verifiePlacesObjet(const TfigureKorimble& f, const TbesoinsObjet& b) {
    constexpr std::uint16_t sature = messageStructureSaturee;
    if (codeSolide(b.code) && genreSolideDeCategorie(b.categorie) != 0 &&
        (!f.solides || premierePlaceLibreSolide(*f.solides) == 0))
        return sature;
    if (b.code == typePointDansPolygone && (!f.extensions || premiereExtensionLibre(*f.extensions) == 0))
        return sature;
    if ((b.code == typeMaillageGraphe || b.code == typeMaillageLieu) &&
        (!f.maillages || premierMaillageLibre(*f.maillages) == 0))
        return sature;
    if (f.nombreReels + b.nbReels > capaciteReels) return sature;
    if (f.nombreAntecedents + b.nbAntecedents > capaciteAntecedents) return sature;
    if (b.longueurNom != 0 && f.texteNoms.size() + 1 > debutMaxTexte) return sature;
    if (categorieFonctionOuSuite(b.categorie) &&
        (!f.stockFonctions || premiereFonctionLibre(*f.stockFonctions) == 0))
        return sature;
    if (f.nombrePointsCourbes + b.nbPointsCourbe > capacitePointsCourbes) return sature;
    if (f.nombreExpressions + b.expressions.size() > capaciteExpressions) return sature;
    std::size_t texte = f.texteExpressions.size();
    std::size_t operandes = f.nombreOperandes;
    std::size_t constantes = f.nombreConstantes;
    for (const TbesoinsExpression& e : b.expressions) {
        if (texte + 1 > debutMaxTexte) return sature;
        texte += e.longueurTexte;
        operandes += e.nbOperandes;
        if (operandes > capaciteOperandes) return sature;
        if (!e.constante) constantes += e.nbConstantes;
        if (constantes > capaciteConstantes) return sature;
    }
    if (b.numeroObjet > nombreMaxObjets) return sature;
    return 0;
}

}  // namespace kr
