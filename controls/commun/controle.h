#pragma once
// What the two figure controls share: their state, persisted properties, life cycle, painting,
// mouse, notifications, passive mode and the members that read the same on both. Each control
// gives its names (Saveur), its member table and the points where it differs (the virtuals).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "controls/commun/liaison.h"
#include "controls/commun/valeur.h"
#include "platform/dc.h"
#include "platform/types.h"

namespace controls {

// The pseudo key codes by which the library tells the control about its figure.
enum : std::uint32_t {
    TOUCHE_TEXTE_MODIFIE = 1025,
    TOUCHE_AFFECTER_TEXTE = 1028,
    TOUCHE_MOBILE_BOUGE = 1032,
    TOUCHE_MOBILE_BOUGE_DERNIERE = 1048,
    TOUCHE_FIGURE_MODIFIEE = 1088,
};

// Events by dispatch id.
enum : std::int32_t { EVENEMENT_MOBILE_BOUGE = 1, EVENEMENT_SHOW = 2, EVENEMENT_FIGURE_MODIFIEE = 3 };

// The names that tell one figure control from the other.
struct Saveur {
    const char* nom;             // "VR0"
    const char* bibliotheque;    // the library of its figures
    const char* prefixe;         // of the entry points: "VR"
    const char* entreeVersion;   // the library's version entry point
    const char* messageVersion;  // shown when the library's version is not the expected one
    const char* filtreFichiers;  // of LitFichierTexte and ExecuteSelonCode -2
};

// The library version the controls were made for, and the control's own version text.
inline constexpr const char* versionBibliothequeAttendue = "1.4.0.0";
inline constexpr const char* versionDuControle = "1.4.0";
// Said when the properties are written while the figure has changed into one whose text the
// library cannot hand over: the bag keeps the figure's text of before.
inline constexpr const char* messageFigureNonEnregistree =
    "La figure est trop grande pour \xEAtre enregistr\xE9" "e : le document garde son texte pr\xE9" "c\xE9" "dent.";

// The keys of a figure control's bag, each named once; clesFigure is the table in its order, and
// VR0 owns "Version" besides (litVersionEtMode). A control reads exactly these and writes no other.
inline constexpr const char* cleTexteDeLaFigure = "TexteDeLaFigure";
inline constexpr const char* cleInitialisation = "Initialisation";
inline constexpr const char* cleNomDuFichier = "NomDuFichier";
inline constexpr const char* cleAffecterTexte = "Affecter_TexteDeLaFigure";
inline constexpr const char* cleBackColor = "BackColor";
inline constexpr const char* cleNumeroPourImprimer = "Numero_Provisoire_Pour_Imprimer";
inline constexpr const char* cleVersion = "Version";
inline constexpr const char* clesFigure[] = {cleTexteDeLaFigure, cleInitialisation, cleNomDuFichier,
                                             cleAffecterTexte,   cleBackColor,      cleNumeroPourImprimer};

class FenetreControle;

class ControleFigure {
public:
    ControleFigure(const Saveur& saveur, plat::Hwnd hote);
    virtual ~ControleFigure();
    ControleFigure(const ControleFigure&) = delete;
    ControleFigure& operator=(const ControleFigure&) = delete;

    const Saveur& saveur() const { return saveur_; }
    plat::Hwnd fenetre() const;

    // Life cycle, as the host drives it.
    void nouveau();
    void litProprietes(VKlitCle lit, void* contexte);
    void ecritProprietes(VKecritCle ecrit, void* contexte);
    void montre();
    void detruit();
    // Whether the next writing of the properties would write anything new: a property changed,
    // or the figure changed with no notice yet (a value set, a drag), which that writing takes.
    bool modifie();

    void abonne(VKevenement evenement, void* contexte);

    // Properties.
    const std::string& texteDeLaFigure() const { return texteDeLaFigure_; }
    void changeTexteDeLaFigure(std::string t);
    const std::string& initialisation() const { return initialisation_; }
    void changeInitialisation(std::string t);
    const std::string& nomDuFichier() const { return nomDuFichier_; }
    void changeNomDuFichier(std::string t);
    std::int16_t numeroFigure() const { return numeroFigure_; }
    void changeNumeroFigure(std::int16_t n);
    bool affecterTexte() const { return affecterTexte_; }
    void changeAffecterTexte(bool b);
    std::int32_t couleurFond() const { return couleurFond_; }
    void changeCouleurFond(std::int32_t c);
    bool passif() const { return modePassif_; }
    bool affiche() const { return controleAffiche_; }
    bool aUneImage() const { return image_ != 0; }

    // The figure a suffixed member names: 0 is the control's own.
    std::int16_t figure(std::int16_t numeroFig) const { return numeroFig == 0 ? numeroFigure_ : numeroFig; }
    // The library's entry point named with the control's prefix ("VR" + nom), or by its own name.
    template <class F>
    F entreePrefixee(const char* nom) {
        return bibliotheque_.fonction<F>(std::string(saveur_.prefixe) + nom);
    }
    template <class F>
    F entree(const char* nom) {
        return bibliotheque_.fonction<F>(nom);
    }
    Bibliotheque& bibliotheque() { return bibliotheque_; }

    // Members both controls serve alike.
    void executeLigne(std::int16_t numeroFig, const std::string& ligne, bool redessine);
    std::string texteFigure(std::int16_t numeroFig);
    Valeur executeSelonCodeCommun(std::int32_t code, const Valeur& variable);
    std::int16_t infoEtBoutons(const std::string& texte, const std::string& titre, const std::string& boutons);
    std::string litFichierTexte();
    std::string enregistreTexteSous(const std::string& texte, const std::string& extension);
    std::string nomDeFichierParOpenDialog(const std::string& dossier, const std::string& filtre);
    void ecritExpression(std::uint32_t dc, const std::string& expression, std::int16_t x, std::int16_t& y);
    // The members whose call differs from one control to the other.
    virtual void affecteScalaire(std::int16_t numeroFig, const std::string& nom, double valeur) = 0;
    virtual Valeur executeSelonCode(const Valeur& code, const Valeur& variable) = 0;
    virtual std::string fournitTexte(const std::string& demande) = 0;
    // ExecuteSelonCode 5: 1 when the control is recent enough, else 0 after the box.
    std::int16_t testeVersion(const std::string& demandee);

    // Window events.
    void peint(plat::Dc& dc, std::int32_t largeur, std::int32_t hauteur);
    void tailleChangee();
    void pression(std::int16_t bouton, std::int16_t etat, std::int32_t x, std::int32_t y);
    void deplacement(std::int32_t x, std::int32_t y);
    void notification(std::uint32_t touche);
    void finPressionPassive();
    bool texteDePressionVisible() const { return !texteDePression_.empty(); }

    // Raises an event to the host's sink.
    void leve(std::int32_t id, const std::vector<Valeur>& arguments);
    // Shows a box with an OK button, titled with the control's name.
    void boite(const std::string& texte);

    // The result of the last call, whose text lives here until the next call.
    VKvariant garde(const Valeur& v);
    const char* gardeDescription(std::string d);

protected:
    // Where the two controls differ.
    virtual void litNumeroPourImprimer(const std::optional<Valeur>& v) = 0;
    virtual Valeur numeroAEcrire() const = 0;
    virtual bool numeroParDefaut(const Valeur& v) const = 0;
    // VR0 reads and writes "Version" and computes the mode when it reads its properties.
    virtual bool litVersionEtMode() const = 0;
    virtual std::string texteDePressionPassive() = 0;
    virtual void curseurDeFigure() = 0;
    // Painting before Show in passive mode: VR0 draws the figure text.
    virtual void dessineTexteAvantMontre(plat::Dc& dc, std::int32_t largeur, std::int32_t hauteur);
    // A failing notification: VR0 ends it silently.
    virtual void erreurDeNotification(const Echec&) {}
    // Leaving passive mode after Show: VR0 makes a new figure only.
    virtual void redevientActif();

    void sequenceMontre();
    void creeFigureDuControle();
    // TexteDeLaFigure := the figure's text, as the library gives it now.
    void prendTexteDeLaFigure();
    // Before the properties are written: the figure's text when the figure changed since the
    // property last took it or the host last set it (a drag tells the control nothing).
    void suitLaFigureAvantEcriture();
    // The library's text of the figure now, from which a later change of the figure is told.
    void noteTexteDeLaBibliotheque();
    void remplaceFigureParImage();
    void effaceImage();
    static bool passifSelon(const std::string& initialisation);

    std::int16_t numeroPourImprimer_ = 0;

private:
    const Saveur& saveur_;
    Bibliotheque& bibliotheque_;
    std::unique_ptr<FenetreControle> fenetre_;
    std::string texteDeLaFigure_;
    // The library's text of the figure when the property last followed it or was set (at
    // creation, on a notice, on a let); unknown when the library gave none.
    std::optional<std::string> texteDeLaBibliotheque_;
    std::string initialisation_;
    std::string nomDuFichier_;
    bool affecterTexte_ = true;
    std::int16_t numeroFigure_ = 0;
    bool controleAffiche_ = false;
    bool modePassif_ = false;
    std::int32_t couleurFond_ = 0xFFFFFF;
    plat::HBitmap image_ = 0;
    bool modifie_ = false;
    std::string texteDePression_;
    VKevenement evenement_ = nullptr;
    void* contexteEvenement_ = nullptr;
    Valeur gardee_;
    std::string description_;
};

}  // namespace controls
