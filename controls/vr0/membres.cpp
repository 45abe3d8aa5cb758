// VR0's members in the order of its interface, a property's get before its let.
#include "controls/commun/membres.h"
#include "controls/commun/texte.h"
#include "controls/vr0/vr0.h"

namespace controls {

namespace {

using A = std::span<Valeur>;
using FnNumeroVR0 = void (*)(std::int16_t);
using FnHandleVR0 = plat::HGlobal (*)(std::int16_t);

ControleVR0& vr0(ControleFigure& c) { return static_cast<ControleVR0&>(c); }

// The calls on one figure that the suffixed member and its short form share.
void redessineVR0(ControleFigure& c, std::int16_t n) { c.entree<FnNumeroVR0>("VRRedessineBrutal")(c.figure(n)); }
void copieVR0(ControleFigure& c, std::int16_t n) { c.entree<FnNumeroVR0>("VRCopierDessin")(c.figure(n)); }
void copieAjusteeVR0(ControleFigure& c, std::int16_t n, std::int16_t largeur) {
    c.entree<void (*)(std::int16_t, std::int32_t)>("VRCopierDessinAjuste")(c.figure(n), largeur);
}
Valeur nomLibreActifVR0(ControleFigure& c, std::int16_t n) {
    return Valeur::texte(texteDeHandle(c.entree<FnHandleVR0>("VRNomLibreActif")(c.figure(n))));
}
Valeur dernierLibreVR0(ControleFigure& c, std::int16_t n) {
    return Valeur::texte(texteDeHandle(c.entree<FnHandleVR0>("VRDernierLibreBouge")(c.figure(n))));
}
Valeur objetValideVR0(ControleFigure& c, std::int16_t n, const std::string& nom) {
    return Valeur::octet(c.entree<bool (*)(std::int16_t, const char*)>("VRObjetValide")(c.figure(n), nom.c_str()) ? 1
                                                                                                               : 0);
}
Valeur testVR0(ControleFigure& c, std::int16_t n, const std::string& texte) {
    // A passive control has no figure: its test goes to figure 0, which never passes.
    return Valeur::entier16(
        c.entree<std::int16_t (*)(std::int16_t, const char*)>("VRTestParTexte")(c.figure(n), texte.c_str()));
}
Valeur valeurVR0(ControleFigure& c, std::int16_t n, const std::string& nom) {
    return Valeur::reel(
        c.entree<double (*)(std::int16_t, const char*)>("VRValeurScalaireDouble")(c.figure(n), nom.c_str()));
}

}  // namespace

const std::vector<Membre>& tableDesMembres() {
    static const std::vector<Membre> table{
        {"TexteDeLaFigure", VK_LIT, 0, false, [](ControleFigure& c, A) { return Valeur::texte(c.texteDeLaFigure()); }},
        {"TexteDeLaFigure", VK_ECRIT, 1, false,
         [](ControleFigure& c, A a) {
             c.changeTexteDeLaFigure(a[0].enTexte());
             return Valeur();
         }},
        {"Initialisation", VK_LIT, 0, false, [](ControleFigure& c, A) { return Valeur::texte(c.initialisation()); }},
        {"Initialisation", VK_ECRIT, 1, false,
         [](ControleFigure& c, A a) {
             c.changeInitialisation(a[0].enTexte());
             return Valeur();
         }},
        {"NomDuFichier", VK_LIT, 0, false, [](ControleFigure& c, A) { return Valeur::texte(c.nomDuFichier()); }},
        {"NomDuFichier", VK_ECRIT, 1, false,
         [](ControleFigure& c, A a) {
             c.changeNomDuFichier(a[0].enTexte());
             return Valeur();
         }},
        {"ExecuteLigneVR", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             c.executeLigne(a[0].enEntier16(), a[1].enTexte(), true);
             return Valeur();
         }},
        {"NumeroFigure", VK_LIT, 0, false, [](ControleFigure& c, A) { return Valeur::entier16(c.numeroFigure()); }},
        {"NumeroFigure", VK_ECRIT, 1, false,
         [](ControleFigure& c, A a) {
             c.changeNumeroFigure(a[0].enEntier16());
             return Valeur();
         }},
        {"ExecuteLigneSansDessinerVR", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             c.executeLigne(a[0].enEntier16(), a[1].enTexte(), false);
             return Valeur();
         }},
        {"NomLibreActifVR", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return nomLibreActifVR0(c, a[0].enEntier16()); }},
        {"RedessineBrutalVR", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             redessineVR0(c, a[0].enEntier16());
             return Valeur();
         }},
        {"ChangeCouleurFondFigureVR", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             a[0].enEntier16();
             c.changeCouleurFond(a[1].enEntier32());
             return Valeur();
         }},
        {"ObjetValideVR", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) { return objetValideVR0(c, a[0].enEntier16(), a[1].enTexte()); }},
        {"AffecteScalaireVR", VK_METHODE, 3, false,
         [](ControleFigure& c, A a) {
             vr0(c).affecteScalaire(a[0].enEntier16(), a[1].enTexte(), a[2].enReel());
             return Valeur();
         }},
        {"ValeurScalaireDoubleVR", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) { return valeurVR0(c, a[0].enEntier16(), a[1].enTexte()); }},
        {"TestParTexteVR", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) { return testVR0(c, a[0].enEntier16(), a[1].enTexte()); }},
        {"EcritExpression", VK_METHODE, 4, false,
         [](ControleFigure& c, A a) {
             std::int16_t y = a[3].enEntier16();
             c.ecritExpression(std::uint32_t(a[0].enEntier32()), a[1].enTexte(), a[2].enEntier16(), y);
             a[3] = Valeur::entier16(y);
             return Valeur();
         }},
        {"NomDernierLibreBougeVR", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return dernierLibreVR0(c, a[0].enEntier16()); }},
        {"NomDansInitialisation", VK_METHODE, 0, true, [](ControleFigure&, A) { return Valeur::texte(""); }},
        {"InfoEtBoutons", VK_METHODE, 3, false,
         [](ControleFigure& c, A a) {
             return Valeur::entier16(c.infoEtBoutons(a[0].enTexte(), a[1].enTexte(), a[2].enTexte()));
         }},
        {"CopierDessinAjusteVR", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             copieAjusteeVR0(c, a[0].enEntier16(), a[1].enEntier16());
             return Valeur();
         }},
        {"TexteFigureVR", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return Valeur::texte(c.texteFigure(a[0].enEntier16())); }},
        {"CopierDessinVR", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             copieVR0(c, a[0].enEntier16());
             return Valeur();
         }},
        {"Affecter_TexteDeLaFigure", VK_LIT, 0, false,
         [](ControleFigure& c, A) { return Valeur::booleen(c.affecterTexte()); }},
        {"Affecter_TexteDeLaFigure", VK_ECRIT, 1, false,
         [](ControleFigure& c, A a) {
             c.changeAffecterTexte(a[0].enBooleen());
             return Valeur();
         }},
        {"BackColor", VK_LIT, 0, false, [](ControleFigure& c, A) { return Valeur::entier32(c.couleurFond()); }},
        {"BackColor", VK_ECRIT, 1, false,
         [](ControleFigure& c, A a) {
             c.changeCouleurFond(a[0].enEntier32());
             return Valeur();
         }},
        {"ExecuteSelonCode", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) { return vr0(c).executeSelonCode(a[0], a[1]); }},
        {"Activer", VK_METHODE, 0, false,
         [](ControleFigure& c, A) {
             c.executeLigne(0, "Activer la figure", true);
             return Valeur();
         }},
        {"AffecteScalaire", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             vr0(c).affecteScalaire(0, a[0].enTexte(), a[1].enReel());
             return Valeur();
         }},
        {"CopierDessinAjuste", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             copieAjusteeVR0(c, 0, a[0].enEntier16());
             return Valeur();
         }},
        {"CopierDessin", VK_METHODE, 0, false,
         [](ControleFigure& c, A) {
             copieVR0(c, 0);
             return Valeur();
         }},
        {"EnregistreHtmlSous", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return Valeur::texte(c.enregistreTexteSous(a[0].enTexte(), "htm")); }},
        {"EnregistreFichierTexteSous", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) { return Valeur::texte(c.enregistreTexteSous(a[0].enTexte(), a[1].enTexte())); }},
        {"ExecuteLigne", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             c.executeLigne(0, a[0].enTexte(), true);
             return Valeur();
         }},
        {"ExecuteLigneSansDessiner", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             c.executeLigne(0, a[0].enTexte(), false);
             return Valeur();
         }},
        {"LitFichierTexte", VK_METHODE, 0, false, [](ControleFigure& c, A) { return Valeur::texte(c.litFichierTexte()); }},
        {"NomDeFichierParOpenDialog", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             return Valeur::texte(c.nomDeFichierParOpenDialog(a[0].enTexte(), a[1].enTexte()));
         }},
        {"NomLibreActif", VK_METHODE, 0, false, [](ControleFigure& c, A) { return nomLibreActifVR0(c, 0); }},
        {"NomDernierLibreBouge", VK_METHODE, 0, false, [](ControleFigure& c, A) { return dernierLibreVR0(c, 0); }},
        {"ObjetValide", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return objetValideVR0(c, 0, a[0].enTexte()); }},
        {"RedessineBrutal", VK_METHODE, 0, false,
         [](ControleFigure& c, A) {
             redessineVR0(c, 0);
             return Valeur();
         }},
        {"TestParTexte", VK_METHODE, 1, false, [](ControleFigure& c, A a) { return testVR0(c, 0, a[0].enTexte()); }},
        {"TexteFigure", VK_METHODE, 0, false, [](ControleFigure& c, A) { return Valeur::texte(c.texteFigure(0)); }},
        {"ValeurScalaireDouble", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return valeurVR0(c, 0, a[0].enTexte()); }},
        {"ChangeLangue", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             c.entree<void (*)(const char*)>("VRKRChangeLangue")(a[0].enTexte().c_str());
             return Valeur();
         }},
        {"FournitTexte", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             return Valeur::texte(texteDeHandle(c.entree<plat::HGlobal (*)(std::int16_t, const char*)>(
                 "VRfournitHandleSurTexte")(c.numeroFigure(), a[0].enTexte().c_str())));
         }},
    };
    return table;
}

}  // namespace controls
