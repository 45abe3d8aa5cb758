/*
 * Turns the confirmed dialog into one argument text and runs the matching command on the figure.
 * executeCommandeDialogue backs the figure up first, then hands the joined text to a creation,
 * assignment or renaming routine. The picture and print settings read their fields straight from
 * the model instead. A handler answers true or false, and that answer alone decides between
 * keeping the change and restoring the backup. A handler that refuses a number leaves the field at
 * fault in the model, which the executor reads at the end.
 */
#include "plane/model/commandedialogue.h"

#include <cmath>

#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/annulation.h"
#include "plane/model/catalogue.h"
#include "plane/model/creation.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/rapport.h"
#include "plane/model/renommage.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/styles.h"
#include "platform/timer.h"

namespace vr {

namespace {

constexpr std::uint8_t accesDialogue = 4;
// Bounds of the clock's period; 60000 still fits the 16 bits of f.periodeTemps, so the cast in
// rythmeTemps cannot wrap.
constexpr double periodeMinDialogue = 50;
constexpr double periodeMaxDialogue = 60000;
constexpr double mmMin = 1;
constexpr double mmMax = 500;
constexpr double mmParPouce = 25.4;
constexpr std::uint8_t copieVectoriseeCouleur = 2;
constexpr std::uint8_t copieVectoriseeNoirEtBlanc = 3;
constexpr std::uint8_t copieBitmap = 1;
// Semicolons separate the arguments, so one typed inside a field has to travel under another
// character or it would split that field in two.
constexpr char separateurChampDialogue = '\xFF';

// Choice fields are recognised by their whole displayed wording, so the phrase compared must be
// the very one the dialog's list offers.
bool lit(const base::ChaineCourte& texte, std::uint16_t phrase) { return texte.vue() == phraseDeNumero(phrase); }

// The slot after the last field, when the model offers it.
const TchampDialogue* champFinal(const TmodeleDialogue& m) {
    // Slot 0 precedes the numbered fields 1 to nombreChamps, so the final list sits at
    // nombreChamps + 1. With 3 fields it is slot 4; when that index would pass the end of the
    // array there is no final slot.
    if (!m.avecListeFinale || !m.listeFinaleActive || m.nombreChamps + 1 >= capaciteChampsDialogue) return nullptr;
    return &m.champs[static_cast<std::size_t>(m.nombreChamps + 1)];
}

// A whole number from bas to haut evaluated from the text; else 608 naming the text, shown, with
// field 1 at fault.
bool entierDuChamp(TfigureVarenda& f, std::string_view texte, double bas, double haut, double& v) {
    // Error numbers up to 516 let the value through; only larger ones refuse it. The comparison
    // with floor turns away 2.5 and also a value that is not a number, and the upper bound turns
    // away infinity.
    std::uint16_t e = 0;
    v = 0;
    valeurExpression(f, texte, accesDialogue, e, v);
    if (e <= 516 && (v != std::floor(v) || v < bas || v > haut)) {
        nomErreur1.affecte(texte);
        e = 608;
    }
    if (e <= 516) return true;
    if (f.modeleDialogue) f.modeleDialogue->champEnErreur = 1;
    afficheErreur(e);
    return false;
}

bool rythmeTemps(TfigureVarenda& f, const std::string& arguments) {
    double v = 0;
    if (!entierDuChamp(f, arguments, periodeMinDialogue, periodeMaxDialogue, v)) return false;
    // An unchanged period returns early, so the running timer is not restarted. Otherwise the
    // period is stored even with the clock stopped, and a running timer is set again to take it
    // up.
    const auto periode = static_cast<std::uint16_t>(v);
    if (periode == f.periodeTemps) return true;
    f.periodeTemps = periode;
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    if (f.tempsActif && fenetre != 0) {
        plat::killTimer(fenetre, minuterieTemps);
        plat::setTimer(fenetre, minuterieTemps, periode);
    }
    return true;
}

std::string_view texteChamp(const TmodeleDialogue& m, int k) { return m.champs[static_cast<std::size_t>(k)].texteChamp.vue(); }

bool reglagesImage(TfigureVarenda& f) {
    const TmodeleDialogue& m = *f.modeleDialogue;
    double v = 0;
    // The number is checked before any setting is touched, so a refusal here leaves the type, the
    // reference and the millimetres as they were.
    if (!entierDuChamp(f, texteChamp(m, 1), mmMin, mmMax, v)) return false;
    if (f.doubleCadreActif) f.cadreLimitantImage = 0;
    // A text that matches neither vector phrase, an empty one included, means a bitmap copy.
    const std::uint8_t type = lit(m.champs[0].texteChamp, phraseVectoriseeCouleur)       ? copieVectoriseeCouleur
                              : lit(m.champs[0].texteChamp, phraseVectoriseeNoirEtBlanc) ? copieVectoriseeNoirEtBlanc
                                                                                          : copieBitmap;
    const TchampDialogue* c = champFinal(m);
    const std::uint8_t reference = c && lit(c->texteChamp, phraseLargeurImage) ? 1 : 0;
    const auto mm = static_cast<std::int32_t>(std::lround(v));
    // Confirming the dialog with the same three values does not mark the figure as modified.
    if (type != f.typeCopie || reference != f.referenceLargeurImage || mm != f.mmUniteReference) f.figureModifiee = 1;
    f.typeCopie = type;
    f.referenceLargeurImage = reference;
    f.mmUniteReference = mm;
    return true;
}

bool reglagesImpression(TfigureVarenda& f) {
    TmodeleDialogue& m = *f.modeleDialogue;
    double v = 0;
    if (!entierDuChamp(f, texteChamp(m, 1), mmMin, mmMax, v)) return false;
    if (f.doubleCadreActif) f.cadreLimitantImage = 0;
    // The whole window is the picture unless the hook narrows it.
    plat::Rect image{0, 0, f.largeurFenetre, f.hauteurFenetre};
    if (crochetsRendu.calculeRectangleImage) crochetsRendu.calculeRectangleImage(f, image);
    const std::uint8_t ancienneReference = f.referenceLargeurImage;
    const std::int32_t ancienMm = f.mmUniteReference;
    // verifieFormatImpression reads the reference and the millimetres from the figure, so the new
    // values go in before the test and the old ones come back if the page is too small.
    f.referenceLargeurImage = lit(m.champs[0].texteChamp, phraseLargeurImage) ? 1 : 0;
    f.mmUniteReference = static_cast<std::int32_t>(std::lround(v));
    if (!verifieFormatImpression(f, image)) {
        m.champCourant = 1;
        f.referenceLargeurImage = ancienneReference;
        f.mmUniteReference = ancienMm;
        return false;
    }
    if (f.referenceLargeurImage != ancienneReference || f.mmUniteReference != ancienMm) f.figureModifiee = 1;
    if (crochetsRendu.remplitBitmapImpressionCopie) crochetsRendu.remplitBitmapImpressionCopie(f);
    return true;
}

// Command 91: the object to modify or duplicate, named in field 1.
bool objetAModifier(TfigureVarenda& f) {
    const std::string_view nom = texteChamp(*f.modeleDialogue, 1);
    nomErreur1.affecte(nom);
    const std::uint8_t k = numeroObjetDesigne(f, nom);
    // The number is kept even when the object is then refused. The tests run in order and the
    // first reason wins; those that read the descriptor are reached only with a number other than
    // 0.
    f.objetDialogue = k;
    std::uint16_t e = 0;
    if (k == 0) e = erreurNomInconnu;
    else if (k <= nombreObjetsPredefinis) e = erreurObjetPasModifiable;
    else if (accesInterdit(objetNumero(f, k))) e = erreurAccesInterdit;
    else if (protegeRappelLimite(objetNumero(f, k))) e = erreurProtegeRappelLimite;
    if (e != 0) {
        afficheErreur(e);
        return false;
    }
    if (objetNumero(f, k).codeConstruction == codeFonctionParValeurs && crochetsDialogues.editeFonctionParValeurs)
        crochetsDialogues.editeFonctionParValeurs(f, k);
    return true;
}

}  // namespace

// With mark '.', an empty slot 0 of length 0 and the fields "A" and "2;3", the result is
// "Roxy;A;2", character 255, then "3". With mark '1' slot 0 is a yes or no sent as 1 or 0, where
// empty counts as yes, and the loop then starts at field 1.
std::string argumentsDuDialogue(const TmodeleDialogue& m) {
    std::string t;
    const char groupe = m.marqueGroupe;
    bool envoieZero = true;
    const bool zeroVide = m.champs[0].texteChamp.estVide();
    if (groupe == '1') {
        t = zeroVide || lit(m.champs[0].texteChamp, phraseOui) ? "1;" : "0;";
        envoieZero = false;
    } else if (groupe != '-' && zeroVide) {
        if (groupe == '.') t = "Roxy;";
        else if (groupe == '/') t = "Uoxy;";
    }
    const int dernier = std::min<int>(m.nombreChamps, capaciteChampsDialogue - 1);
    for (int k = envoieZero ? 0 : 1; k <= dernier; ++k) {
        const TchampDialogue& c = m.champs[static_cast<std::size_t>(k)];
        // A slot of length 0 sends nothing at all, whereas an empty field that has a length sends
        // an empty argument, which keeps the later ones in their places.
        if (c.longueurMax == 0) continue;
        std::string champ = c.texteChamp.str();
        for (char& ch : champ)
            if (ch == ';') ch = separateurChampDialogue;
        t += champ + ";";
    }
    if (const TchampDialogue* c = champFinal(m)) {
        if (groupe == '1' && c->longueurMax > 0)
            t += lit(c->texteChamp, phraseLargeurImage) || lit(c->texteChamp, phraseNonBoucle) ? "1;" : "0;";
        else
            t += c->texteChamp.str() + ";";
    }
    // Only one separator goes: the fields "A" and "" give "A;", so the empty last argument is
    // still there.
    if (!t.empty() && t.back() == ';') t.pop_back();
    return t;
}

bool verifieFormatImpression(TfigureVarenda& f, const plat::Rect& image) {
    TtableDesVariablesPartagees* t = tablePartagee();
    const double largeurPixels = image.right - image.left;
    const double hauteurPixels = image.bottom - image.top;
    if (!t || largeurPixels <= 0 || hauteurPixels <= 0) return false;
    // Without the width as reference, the millimetres are those of one unit: 800 pixels at 40
    // pixels per unit and 10 mm per unit make 200 mm. A height of 600 pixels then needs 150 mm,
    // and the resolution is 800 / (200 / 25.4), rounded to 102 pixels per inch.
    const double largeurMm = f.referenceLargeurImage || !(f.pixelsParUnite > 0)
                                 ? f.mmUniteReference
                                 : largeurPixels * f.mmUniteReference / f.pixelsParUnite;
    // The width is shared before the page tests, so a refused picture leaves it there; the origin,
    // size and resolution are written only when the picture fits.
    t->largeurCopieMm = largeurMm;
    auto refuse = [&](std::uint16_t phrase, std::int32_t disponible) {
        rapporte(phraseAvecParametres(phrase, std::to_string(disponible)), phraseDeNumero(phraseImpressionImpossible));
        return false;
    };
    if (t->largeurImprimableMm < largeurMm) return refuse(phraseLargeurImpression, t->largeurImprimableMm);
    if (t->hauteurImprimableMm < largeurMm * hauteurPixels / largeurPixels)
        return refuse(phraseHauteurImpression, t->hauteurImprimableMm);
    t->origineImageX = image.left;
    t->origineImageY = image.top;
    t->largeurImage = static_cast<std::int32_t>(largeurPixels);
    t->hauteurImage = static_cast<std::int32_t>(hauteurPixels);
    t->pixelsParPouce = largeurMm > 0 ? static_cast<std::int32_t>(std::lround(largeurPixels / (largeurMm / mmParPouce))) : 0;
    return true;
}

bool executeCommandeDialogue(TfigureVarenda& f) {
    if (!f.modeleDialogue) return false;
    TmodeleDialogue& m = *f.modeleDialogue;
    const std::uint16_t commande = f.commandeDialogue;
    // Naming an object runs outside the backup and pushes no undo step.
    if (commande == commandeModifierObjet) return objetAModifier(f);

    // Settings are no undo step, but are refused as any change when the figure could no longer
    // be saved after them.
    const bool reglages = commande == commandeReglagesImpression || commande == commandeReglagesImage;
    sauvegardeFigure(f);
    m.compteurChamps = m.debutCompteurChamps = m.marqueGroupe == '-' ? 1 : 0;
    // Cleared before the run, since a field left at fault by an earlier try would move the cursor
    // on an unrelated failure.
    m.champEnErreur = 0;
    const std::string arguments = argumentsDuDialogue(m);

    bool succes = false;
    switch (commande) {
        case commandeAffecteVariable: case commandeAffectePoint: case commandeAffecteCoordonnees:
            succes = affecteDepuisDialogue(f, arguments, accesDialogue);
            break;
        case commandeLimiteDessins:
            succes = limiteDessinsACadre(f, arguments);
            if (succes && crochetsRendu.reconstruitDessinFigure) crochetsRendu.reconstruitDessinFigure(f);
            f.figureModifiee = 1;
            break;
        case commandeRenommer:
            succes = renommeObjets(f, accesDialogue, arguments) == 0;
            if (succes && crochetsRendu.rafraichitFigure) crochetsRendu.rafraichitFigure(f);
            f.figureModifiee = 1;
            break;
        case commandeCreePrototype:
            succes = crochetsTexte.creePrototype && crochetsTexte.creePrototype(f);
            break;
        case commandeRythmeTemps: succes = rythmeTemps(f, arguments); break;
        case commandeReglagesImage: succes = reglagesImage(f); break;
        case commandeReglagesImpression: succes = reglagesImpression(f); break;
        // Any other number takes the creation road, commandePilotage included.
        default: succes = creeObjetDuDialogue(f, arguments); break;
    }
    // A change after which the figure's text would no longer fit is refused here, so that the
    // dialog stays open on it; the box is shown over the figure put back.
    const bool sature = succes && devenueNonEcrivible(f, figureSauvegardee());
    if (sature) succes = false;

    if (succes) {
        // The snapshot is pushed while the backup still exists; releasing the backup first would
        // leave nothing to push.
        if (TfigureVarenda* s = figureSauvegardee(); s && !reglages) empileAnnulation(f, *s);
        libereSauvegardeFigure();
        reinscritVariablesPartagees(f);
    } else {
        restaureFigure(f);
    }
    if (sature) {
        ChangementsVarenda::montre(f);
        ChangementsVarenda::refuse();
    }
    // Done after the restoration, and only for a numbered field the dialog has; otherwise the
    // current field stays where the command left it.
    if (!succes && m.champEnErreur != 0 && m.champEnErreur <= m.nombreChamps) m.champCourant = m.champEnErreur;
    if (succes && crochetsRendu.exporteValeursPartagees) crochetsRendu.exporteValeursPartagees(f);
    return succes;
}

}  // namespace vr
