// The members both figure controls have, by name; each control lays them out in its own order.
#include <memory>
#include <string>
#include <string_view>

#include "controls/commun/controle.h"
#include "controls/commun/membres.h"
#include "controls/commun/texte.h"

namespace controls {

namespace {

using A = std::span<Valeur>;
using FnNumeroFigure = void (*)(std::int16_t);
using FnHandleFigure = plat::HGlobal (*)(std::int16_t);

// The calls on one figure that the suffixed member and its short form share.
void redessineFigure(ControleFigure& c, std::int16_t n) {
    // A number of 0 stands for the control's own figure and any other number goes through
    // unchanged: with an own figure of 4, n = 0 redraws figure 4 and n = 2 redraws figure 2. The
    // entry point is looked up by name at each call, and the first call also loads the library, so
    // an Echec can leave any of these helpers before the library has done anything.
    c.entreePrefixee<FnNumeroFigure>("RedessineBrutal")(c.figure(n));
}
void copieFigure(ControleFigure& c, std::int16_t n) { c.entreePrefixee<FnNumeroFigure>("CopierDessin")(c.figure(n)); }
// The space library declares the width of CopierDessinAjuste and the answer of ObjetValide as
// 16-bit integers, the plane library as a 32-bit width and a bool: each is called with its own.
bool bibliothequeEspace(const ControleFigure& c) { return std::string_view(c.saveur().prefixe) == "KR"; }
// The width arrives as 16 bits for both libraries, because both members that come here read it
// with enEntier16; only the type it is passed on with differs.
void copieAjusteeFigure(ControleFigure& c, std::int16_t n, std::int16_t largeur) {
    // entreePrefixee casts the symbol to whatever type is asked for and nothing checks it against
    // the library, so a wrong parameter width would compile and then be undefined behaviour at the
    // call. Keep each branch in step with its library's declaration.
    if (bibliothequeEspace(c))
        c.entreePrefixee<void (*)(std::int16_t, std::int16_t)>("CopierDessinAjuste")(c.figure(n), largeur);
    else
        c.entreePrefixee<void (*)(std::int16_t, std::int32_t)>("CopierDessinAjuste")(c.figure(n), largeur);
}
// The library answers with a global memory handle, not a string; texteDeHandle turns it into the
// text that the member returns.
Valeur nomLibreActifFigure(ControleFigure& c, std::int16_t n) {
    return Valeur::texte(texteDeHandle(c.entreePrefixee<FnHandleFigure>("NomLibreActif")(c.figure(n))));
}
Valeur dernierLibreFigure(ControleFigure& c, std::int16_t n) {
    return Valeur::texte(texteDeHandle(c.entreePrefixee<FnHandleFigure>("DernierLibreBouge")(c.figure(n))));
}
Valeur objetValideFigure(ControleFigure& c, std::int16_t n, const std::string& nom) {
    // Both answers are brought to one bool here. On the 16-bit side any value other than 0 counts
    // as valid, so -1 and 1 give the same result.
    const bool valide =
        bibliothequeEspace(c)
            ? c.entreePrefixee<std::int16_t (*)(std::int16_t, const char*)>("ObjetValide")(c.figure(n), nom.c_str()) != 0
            : c.entreePrefixee<bool (*)(std::int16_t, const char*)>("ObjetValide")(c.figure(n), nom.c_str());
    // The host receives a byte of 1 or 0, not a boolean value; changing the kind would change what
    // callers of ObjetValide see.
    return Valeur::octet(valide ? 1 : 0);
}
Valeur testFigure(ControleFigure& c, std::int16_t n, const std::string& texte) {
    // A passive control has no figure: its test goes to figure 0, which never passes.
    return Valeur::entier16(
        c.entreePrefixee<std::int16_t (*)(std::int16_t, const char*)>("TestParTexte")(c.figure(n), texte.c_str()));
}
Valeur valeurFigure(ControleFigure& c, std::int16_t n, const std::string& nom) {
    return Valeur::reel(
        c.entreePrefixee<double (*)(std::int16_t, const char*)>("ValeurScalaireDouble")(c.figure(n), nom.c_str()));
}

}  // namespace

// Builds the full list of shared members, then copies out the ones that ordre names. The position
// in the result is the dispatch id, so moving, adding or removing a name in ordre renumbers what
// follows it. The last parameter only fills the cache field of NomDansInitialisation, whose call
// answers an empty text in either case.
std::vector<Membre> membresDeFigure(const char* prefixe, std::span<const char* const> ordre,
                                    bool nomDansInitialisationCache) {
    // The suffixed names live as long as the table: the control's table is made once.
    static std::vector<std::unique_ptr<std::string>> noms;
    // Membre::nom is a bare pointer, so the joined name needs an owner that outlives the table.
    // Each string has its own allocation because noms grows: a short string held directly in the
    // vector may keep its characters inside itself, and they would move when the vector
    // reallocates, leaving earlier pointers dangling. Nothing is removed from noms, so every call
    // of membresDeFigure adds another set of names.
    const auto suffixe = [&](const char* nom) {
        noms.push_back(std::make_unique<std::string>(std::string(nom) + prefixe));
        return noms.back()->c_str();
    };
    // The lambdas capture nothing and receive the control as an argument, so one table serves
    // every control of the library. The number after the kind is the argument count, and each
    // lambda indexes the span up to that count without checking it: a new a[n] needs a count of at
    // least n + 1, and the caller must supply that many.
    const std::vector<Membre> tous{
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
        {suffixe("ExecuteLigne"), VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             // The last argument is the only difference from ExecuteLigneSansDessiner: true asks
             // for the redraw, false leaves it out.
             c.executeLigne(a[0].enEntier16(), a[1].enTexte(), true);
             return Valeur();
         }},
        {"NumeroFigure", VK_LIT, 0, false, [](ControleFigure& c, A) { return Valeur::entier16(c.numeroFigure()); }},
        {"NumeroFigure", VK_ECRIT, 1, false,
         [](ControleFigure& c, A a) {
             c.changeNumeroFigure(a[0].enEntier16());
             return Valeur();
         }},
        {suffixe("ExecuteLigneSansDessiner"), VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             c.executeLigne(a[0].enEntier16(), a[1].enTexte(), false);
             return Valeur();
         }},
        {suffixe("NomLibreActif"), VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return nomLibreActifFigure(c, a[0].enEntier16()); }},
        {suffixe("RedessineBrutal"), VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             redessineFigure(c, a[0].enEntier16());
             return Valeur();
         }},
        {suffixe("ChangeCouleurFondFigure"), VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             // The figure number is converted but its value is not used: the colour belongs to the
             // control. With the arguments 3 and 255 this does the same as setting BackColor to
             // 255.
             a[0].enEntier16();
             c.changeCouleurFond(a[1].enEntier32());
             return Valeur();
         }},
        {suffixe("ObjetValide"), VK_METHODE, 2, false,
         [](ControleFigure& c, A a) { return objetValideFigure(c, a[0].enEntier16(), a[1].enTexte()); }},
        {suffixe("AffecteScalaire"), VK_METHODE, 3, false,
         [](ControleFigure& c, A a) {
             c.affecteScalaire(a[0].enEntier16(), a[1].enTexte(), a[2].enReel());
             return Valeur();
         }},
        {suffixe("ValeurScalaireDouble"), VK_METHODE, 2, false,
         [](ControleFigure& c, A a) { return valeurFigure(c, a[0].enEntier16(), a[1].enTexte()); }},
        {suffixe("TestParTexte"), VK_METHODE, 2, false,
         [](ControleFigure& c, A a) { return testFigure(c, a[0].enEntier16(), a[1].enTexte()); }},
        {"EcritExpression", VK_METHODE, 4, false,
         [](ControleFigure& c, A a) {
             // The y argument goes both ways. It is copied into a local that ecritExpression may
             // change, then written back into the span for the host; if the call throws, a[3]
             // keeps the value it came with.
             std::int16_t y = a[3].enEntier16();
             c.ecritExpression(std::uint32_t(a[0].enEntier32()), a[1].enTexte(), a[2].enEntier16(), y);
             a[3] = Valeur::entier16(y);
             return Valeur();
         }},
        {suffixe("NomDernierLibreBouge"), VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return dernierLibreFigure(c, a[0].enEntier16()); }},
        {"NomDansInitialisation", VK_METHODE, 0, nomDansInitialisationCache,
         [](ControleFigure&, A) { return Valeur::texte(""); }},
        {"InfoEtBoutons", VK_METHODE, 3, false,
         [](ControleFigure& c, A a) {
             return Valeur::entier16(c.infoEtBoutons(a[0].enTexte(), a[1].enTexte(), a[2].enTexte()));
         }},
        {suffixe("CopierDessinAjuste"), VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             copieAjusteeFigure(c, a[0].enEntier16(), a[1].enEntier16());
             return Valeur();
         }},
        {suffixe("TexteFigure"), VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return Valeur::texte(c.texteFigure(a[0].enEntier16())); }},
        {suffixe("CopierDessin"), VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             copieFigure(c, a[0].enEntier16());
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
         [](ControleFigure& c, A a) { return c.executeSelonCode(a[0], a[1]); }},
        {"Activer", VK_METHODE, 0, false,
         [](ControleFigure& c, A) {
             // Activation has no call of its own here: it is a command line run on figure 0, the
             // control's own, with redraw.
             c.executeLigne(0, "Activer la figure", true);
             return Valeur();
         }},
        {"AffecteScalaire", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             // The short forms have no figure number, so their arguments sit one place earlier
             // than in the suffixed member: the name is a[0] here and a[1] there. The 0 is
             // resolved at each call and so follows a later change of NumeroFigure.
             c.affecteScalaire(0, a[0].enTexte(), a[1].enReel());
             return Valeur();
         }},
        {"CopierDessinAjuste", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             copieAjusteeFigure(c, 0, a[0].enEntier16());
             return Valeur();
         }},
        {"CopierDessin", VK_METHODE, 0, false,
         [](ControleFigure& c, A) {
             copieFigure(c, 0);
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
        {"LitFichierTexte", VK_METHODE, 0, false,
         [](ControleFigure& c, A) { return Valeur::texte(c.litFichierTexte()); }},
        {"NomDeFichierParOpenDialog", VK_METHODE, 2, false,
         [](ControleFigure& c, A a) {
             return Valeur::texte(c.nomDeFichierParOpenDialog(a[0].enTexte(), a[1].enTexte()));
         }},
        {"NomLibreActif", VK_METHODE, 0, false, [](ControleFigure& c, A) { return nomLibreActifFigure(c, 0); }},
        {"NomDernierLibreBouge", VK_METHODE, 0, false, [](ControleFigure& c, A) { return dernierLibreFigure(c, 0); }},
        {"ObjetValide", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return objetValideFigure(c, 0, a[0].enTexte()); }},
        {"RedessineBrutal", VK_METHODE, 0, false,
         [](ControleFigure& c, A) {
             redessineFigure(c, 0);
             return Valeur();
         }},
        {"TestParTexte", VK_METHODE, 1, false, [](ControleFigure& c, A a) { return testFigure(c, 0, a[0].enTexte()); }},
        {"TexteFigure", VK_METHODE, 0, false, [](ControleFigure& c, A) { return Valeur::texte(c.texteFigure(0)); }},
        {"ValeurScalaireDouble", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return valeurFigure(c, 0, a[0].enTexte()); }},
        {"ChangeLangue", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) {
             // This entry point is fetched by its full name through entree, since entreePrefixee
             // would put the control's prefix in front of it. The text is a temporary that lives
             // until the call returns, so the pointer is good only during the call.
             c.entree<void (*)(const char*)>("VRKRChangeLangue")(a[0].enTexte().c_str());
             return Valeur();
         }},
        {"FournitTexte", VK_METHODE, 1, false,
         [](ControleFigure& c, A a) { return Valeur::texte(c.fournitTexte(a[0].enTexte())); }},
    };
    std::vector<Membre> table;
    // The outer loop sets the order and the inner one takes every entry of that name, so a
    // property named once brings its get and then its let. For an ordre of BackColor, Activer the
    // table holds the BackColor get at 0, its let at 1 and Activer at 2. Names are compared by
    // content, with the suffix included: ExecuteLigneVR and ExecuteLigne are separate entries. A
    // name that matches nothing is skipped without an error, which shifts the ids after it, and a
    // name given twice is entered twice.
    for (const char* nom : ordre)
        for (const Membre& m : tous)
            if (std::string(m.nom) == nom) table.push_back(m);
    return table;
}

}  // namespace controls
