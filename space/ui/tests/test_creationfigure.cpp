// A space figure made for a window from its file or the template of new figures, and destroyed
// with its timers: a file too long or unreadable leaves it untitled, a missing one named after it,
// a faulty one waits for the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "base/sablier.h"
#include "plane/render/creationfigure.h"
#include "plane/render/evenements.h"
#include "plane/render/interfacehote.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "space/foundation/objets.h"
#include "space/foundation/repereecran.h"
#include "space/model/commandes.h"
#include "space/text/sauvegarde.h"
#include "space/ui/interfacehote.h"
#include "space/ui/editeur.h"
#include "space/ui/executiontexte.h"
#include "space/ui/pilotage.h"
#include "space/ui/tests/creationessai.h"
#include "testing/substituts.h"

namespace kr {
namespace {

using CreationFigure = essai::CreationFigureEssai;

TEST_F(CreationFigure, AFileOf65536CharactersIsNotReadTheFigureUntitledItsWholeLinesForTheEditor) {
    const std::string trop = fichierCreation("trop.k3w", texteDeLongueur(longueurMaxFichierLu));
    const std::int32_t n = creeFigureKRPourFenetreExterne(fenetre.handle(), trop.c_str(), 0xFFFFFF);
    ASSERT_GE(n, 1);
    const TfigureKorimble& g = *figureDeNumero(n);
    EXPECT_TRUE(g.nomFigure.estVide());
    EXPECT_TRUE(g.nomFichier.estVide());
    EXPECT_EQ(g.titreFigure.str(), "Figure Korimble " + std::to_string(n) + " : ");
    EXPECT_EQ(g.nombreObjets, nombreObjetsPredefinis);
    EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 1u);
    EXPECT_EQ(g.lectureFautive, lectureTexteCoupe);
    // Its lines up to the last whole one: the end line, cut, is not among them.
    ASSERT_NE(g.texteACorriger, nullptr);
    const std::string garde(g.texteACorriger);
    EXPECT_EQ(garde, cp(essai::creationEntete + "\r\n" + essai::creationPoint));

    essai::FigureVierge autre;
    autre->fenetreFigure = fenetre.handle();
    EXPECT_EQ(chargeFigureDepuisFichier(*autre, trop), codeFichierNonLu);
    EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 1u);
    // One character less reads, under the hourglass with the mouse captured for the window.
    static plat::Hwnd captureEnLecture = 0;
    static bool sablierEnLecture = false;
    crochetsCreation.exporteValeursPartagees = [](TfigureKorimble&) {
        captureEnLecture = plat::getCapture();
        sablierEnLecture = base::sablierAffiche();
    };
    const std::string juste = fichierCreation("juste.k3w", texteDeLongueur(longueurMaxFichierLu - 1));
    const std::int32_t m = creeFigureKRPourFenetreExterne(fenetre.handle(), juste.c_str(), 0xFFFFFF);
    ASSERT_GE(m, 1);
    const TfigureKorimble& h = *figureDeNumero(m);
    EXPECT_EQ(h.nomFigure.str(), "juste");
    EXPECT_EQ(h.nomFichier.str(), juste);
    EXPECT_EQ(h.titreFigure.str(), "juste : ");
    EXPECT_NE(numeroObjetDesigne(h, "A"), 0);
    EXPECT_EQ(h.lectureFautive, 0);
    EXPECT_EQ(h.texteACorriger, nullptr);
    EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 0u);
    EXPECT_TRUE(sablierEnLecture);
    EXPECT_EQ(captureEnLecture, fenetre.handle());
    EXPECT_FALSE(base::sablierAffiche());
    EXPECT_EQ(plat::getCapture(), 0u);
    EXPECT_EQ(table().dossierDeTravail.str(), vktest::dossierInterne(vktest::cheminSysteme(juste).parent_path()));

    // The zeros a host padded the file with take no room.
    const std::string zeros =
        fichierCreation("juste et zeros.k3w", texteDeLongueur(longueurMaxFichierLu - 1) + std::string(2000, '\0'));
    const std::int32_t z = creeFigureKRPourFenetreExterne(fenetre.handle(), zeros.c_str(), 0xFFFFFF);
    ASSERT_GE(z, 1);
    EXPECT_EQ(figureDeNumero(z)->nomFichier.str(), zeros);
    EXPECT_NE(numeroObjetDesigne(*figureDeNumero(z), "A"), 0);
    EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 0u);
}

// A missing file leaves a new figure named after it, untold: saving it makes the file, as the
// plane's does. What bears the name but cannot be read (a folder, a file nobody may read) is told
// as a file that cannot be loaded, the figure untitled: the main program learns on 2032 to drop
// the name it opened it under, and saving never writes over it.
TEST_F(CreationFigure, AMissingFileKeepsItsNameAndAnUnreadableOneIsToldAndUntitled) {
    const std::string absent = vktest::nomInterne(std::filesystem::temp_directory_path() / "absent.k3w");
    std::filesystem::remove(vktest::cheminSysteme(absent));
    essai::FigureVierge g;
    g->fenetreFigure = fenetre.handle();
    EXPECT_EQ(chargeFigureDepuisFichier(*g, absent), codeFichierNonLu);
    EXPECT_EQ(g->nomFigure.str(), "absent");
    EXPECT_EQ(g->nomFichier.str(), absent);
    EXPECT_EQ(g->nombreObjets, nombreObjetsPredefinis);
    EXPECT_EQ(g->lectureFautive, 0);
    EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 0u);
    EXPECT_TRUE(boites.demandes.empty());

    const std::string texte = joint({essai::creationEntete, essai::creationPoint, "Fin de la figure"});
    const std::string ecritSeulement = fichierCreation("\xC3\xA9l\xC3\xA8ve ecrit-seulement.k3w", texte);
    std::filesystem::permissions(vktest::cheminSysteme(ecritSeulement), std::filesystem::perms::owner_write);
    const std::string dossier = fichierCreation("dossier.k3w", "");
    std::filesystem::remove(vktest::cheminSysteme(dossier));
    std::filesystem::create_directory(vktest::cheminSysteme(dossier));
    for (const std::string& chemin : {ecritSeulement, dossier}) {
        const std::string& nom = chemin;
        boites.demandes.clear();
        avisTexte.clear();
        const std::int32_t n = creeFigureKRPourFenetreExterne(fenetre.handle(), nom.c_str(), 0xFFFFFF);
        ASSERT_GE(n, 1) << nom;
        EXPECT_TRUE(figureDeNumero(n)->nomFichier.estVide()) << nom;
        EXPECT_TRUE(figureDeNumero(n)->nomFigure.estVide()) << nom;
        ASSERT_EQ(boites.demandes.size(), 1u) << nom;
        EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(11112) + "\r\n" + nom);
        EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11114));
        // Told while the figure is made, before its creation returns: nothing is left to a later loop.
        EXPECT_EQ(avisTexte, std::vector<plat::WParam>{base::sansTexteACorriger}) << nom;
        EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 0u) << nom;
        KRdetruitFigureMeme(static_cast<std::int16_t>(n));
    }
    std::filesystem::permissions(vktest::cheminSysteme(ecritSeulement), std::filesystem::perms::owner_all);
    EXPECT_EQ(vktest::contenuFichierEssai(vktest::cheminSysteme(ecritSeulement)), texte);
    std::filesystem::remove(vktest::cheminSysteme(dossier));
}

// A figure a teacher's editor saved in UTF-16 or UTF-32, of either order, with its mark or
// without, is no text: each road that opens a file (a window's as the main program's, a host's)
// refuses it, told as a file that cannot be loaded, the figure untitled (the main program told on
// 2032), and what saves under the figure's own name leaves the file as it was. Windows-1252 and
// UTF-8 still open, and so does the figure that zeros, a line end or Ctrl-Z pad, untold and with
// its name. The figure that its zero and what a host's buffer held before follow opens from its
// text, untold but untitled. Folder and files are named with accents.
TEST_F(CreationFigure, AFigureSavedInUtf16IsRefusedToldAndNeverSavedOver) {
    vktest::BoitesNotees boites;
    const std::string texte = joint({essai::creationEntete, essai::creationPoint, "Commentaire",
                                     "Th\xC3\xA9or\xC3\xA8me de Thal\xC3\xA8s", "Fin de la figure"});
    const std::filesystem::path geometrie = vktest::dossierEssaiNeuf("G\xC3\xA9om\xC3\xA9trie");
    std::filesystem::create_directories(geometrie);
    plat::FunctionWindow hote{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    const struct {
        const char* nom;
        std::int32_t (*ouvre)(plat::Hwnd, const char*);
        void (*ferme)(std::int16_t);  // a host's figure goes with its window
        bool principal;  // the main program's figure, told on 2032
    } routes[] = {
        {"fenetre", [](plat::Hwnd h, const char* c) { return creeFigureKRPourFenetreExterne(h, c, 0xFFFFFF); },
         [](std::int16_t n) { KRdetruitFigureMeme(n); }, true},
        {"hote", [](plat::Hwnd h, const char* c) { return std::int32_t{KRCreeFigEtRenvoieNumero(h, c, "", "")}; },
         KRDetruitFigure, false},
    };
    for (const auto& route : routes) {
        for (const vktest::CodageFigure& c : vktest::codagesFigure(texte)) {
            const std::filesystem::path lecon = geometrie / ("le\xC3\xA7on " + c.nom + " " + route.nom + ".k3w");
            std::ofstream(lecon, std::ios::binary) << c.octets;
            const std::string chemin = *plat::utf8ToCp1252Exact(lecon.string());
            const std::string cas = c.nom + " " + route.nom;
            boites.demandes.clear();
            avisTexte.clear();
            const std::int32_t n = route.ouvre(route.principal ? fenetre.handle() : hote.handle(), chemin.c_str());
            ASSERT_GE(n, 1) << cas;
            TfigureKorimble& f = *figureDeNumero(n);
            if (c.refuse) {
                EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis) << cas;
                EXPECT_TRUE(f.nomFichier.estVide()) << cas;
                EXPECT_TRUE(f.nomFigure.estVide()) << cas;
                EXPECT_EQ(f.titreFigure.str().find("le\xE7on"), std::string::npos) << cas;
                EXPECT_EQ(f.texteACorriger, nullptr) << cas;
                ASSERT_EQ(boites.demandes.size(), 1u) << cas;
                EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(11112) + "\r\n" + chemin) << cas;
                EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11114)) << cas;
                // The main program learns it before the creation returns; a host is not told.
                EXPECT_EQ(avisTexte, route.principal ? std::vector<plat::WParam>{base::sansTexteACorriger}
                                                     : std::vector<plat::WParam>{}) << cas;
            } else {
                EXPECT_NE(numeroObjetDesigne(f, "A"), 0) << cas;
                EXPECT_TRUE(boites.demandes.empty()) << cas << " " << boites.demandes.front().text;
                EXPECT_EQ(f.texteACorriger, nullptr) << cas;
                if (c.sansTitre) {
                    EXPECT_TRUE(f.nomFichier.estVide()) << cas;
                    EXPECT_TRUE(f.nomFigure.estVide()) << cas;
                    EXPECT_EQ(f.titreFigure.str().find("le\xE7on"), std::string::npos) << cas;
                    EXPECT_EQ(avisTexte, route.principal ? std::vector<plat::WParam>{base::texteSansTitre}
                                                         : std::vector<plat::WParam>{}) << cas;
                } else {
                    EXPECT_EQ(f.nomFichier.str(), chemin) << cas;
                    EXPECT_TRUE(avisTexte.empty()) << cas;
                }
            }
            EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 0u) << cas;
            // Saved under the name the figure holds, as the main program and a host do.
            if (!f.nomFichier.estVide()) {
                EXPECT_EQ(KRsauveFigure(n, f.nomFichier.str().c_str()), 0) << cas;
            }
            if (c.refuse || c.sansTitre) {
                EXPECT_EQ(vktest::contenuFichierEssai(lecon), c.octets) << cas;
            }
            route.ferme(static_cast<std::int16_t>(n));
        }
    }
}

TEST_F(CreationFigure, AFaultyFileLeavesAnEmptyUntitledFigureItsWholeTextForTheEditorOfAMainProgramFigureOnly) {
    const std::string texte = joint({essai::creationEntete, essai::creationPoint, "n'importe quoi", "Fin de la figure"});
    const std::string faux = fichierCreation("faux.k3w", texte);
    const std::int32_t n = creeFigureKRPourFenetreExterne(fenetre.handle(), faux.c_str(), 0xFFFFFF);
    ASSERT_GE(n, 1);
    const TfigureKorimble& g = *figureDeNumero(n);
    EXPECT_EQ(numeroObjetDesigne(g, "A"), 0);
    EXPECT_EQ(g.nombreObjets, nombreObjetsPredefinis);
    EXPECT_TRUE(g.nomFichier.estVide());
    EXPECT_EQ(g.lectureFautive, lectureTexteFautif);
    ASSERT_NE(g.texteACorriger, nullptr);
    EXPECT_EQ(std::string(g.texteACorriger), texte);
    EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 1u);
    EXPECT_NE(g.preDessins, nullptr);
    EXPECT_NE(g.blocDessin, nullptr);

    // A hosted figure drops the text.
    essai::FigureVierge hote;
    plat::FunctionWindow fenetreHote{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    hote->fenetreHote = fenetreHote.handle();
    hote->fenetreFigure = fenetre.handle();
    EXPECT_EQ(chargeFigureDepuisFichier(*hote, faux), 3);
    EXPECT_EQ(hote->lectureFautive, lectureTexteFautif);
    EXPECT_EQ(hote->texteACorriger, nullptr);
    EXPECT_EQ(postes(base::WM_TEXTE_A_CORRIGER), 0u);
}

// A zoom line beyond the zooms the writer writes back, in a file or a whole text, before or after
// the objects: every object is read, at the nearer bound, and the zoom saved is taken again by a
// host's single line. A host's single line beyond is refused with its message.
TEST_F(CreationFigure, AZoomLineBeyondTheBoundsMovesOnlyTheView) {
    const std::string debutLigne = "Uxyz par rapport à la petite dimension de la fenêtre: ";
    struct Cas {
        const char* zoom;
        double lu;
    };
    const Cas cas[] = {
        {"0.00001", 0.00001},   {"0.0000100001", 0.0000100001}, {"100000", 100000},
        {"0.0000099999", 0.00001}, {"0.0000094", 0.00001},     {"0.000001", 0.00001},
        {"100000.00001", 100000}, {"1000000", 100000},          {"0", 0.00001},
        {"-0.1", 0.00001},
    };
    int fichiers = 0;
    for (const Cas& c : cas) {
        const std::string ligne = debutLigne + c.zoom;
        const bool dedans = zoomRelisible(c.lu) && c.lu == std::stod(c.zoom);
        for (const bool avant : {true, false}) {
            std::vector<std::string> l = {essai::creationEntete};
            if (avant) l.push_back(ligne);
            l.push_back(essai::creationPoint);
            l.push_back("B point libre dans l'espace");
            if (!avant) l.push_back(ligne);
            l.push_back("Fin de la figure");
            for (const bool parFichier : {true, false}) {
                SCOPED_TRACE(ligne + (avant ? ", before" : ", after") + (parFichier ? ", file" : ", text"));
                const std::string fichier =
                    parFichier ? fichierCreation("zoom" + std::to_string(++fichiers) + ".k3w", joint(l)) : "";
                const std::int32_t n = creeFigureKRPourFenetreExterne(fenetre.handle(), fichier.c_str(), 0xFFFFFF);
                ASSERT_GE(n, 1);
                if (!parFichier) KRExecuterTexte(static_cast<std::int16_t>(n), joint(l).c_str());
                const TfigureKorimble& g = *figureDeNumero(n);
                EXPECT_TRUE(boites.demandes.empty());
                EXPECT_EQ(g.lectureFautive, 0);
                EXPECT_NE(numeroObjetDesigne(g, "A"), 0);
                EXPECT_NE(numeroObjetDesigne(g, "B"), 0);
                EXPECT_DOUBLE_EQ(g.zoom, c.lu);
                // As a host's single line, the line read is refused when beyond; the zoom line
                // saved is taken.
                const std::int32_t m = creeFigureKRPourFenetreExterne(fenetre.handle(), "", 0xFFFFFF);
                ASSERT_GE(m, 1);
                KRExecuteLigneFig(static_cast<std::int16_t>(m), cp(ligne).c_str());
                EXPECT_EQ(boites.demandes.empty(), dedans);
                boites.demandes.clear();
                const std::string texte = ecrit(g);
                const std::size_t debut = texte.find(cp(debutLigne));
                ASSERT_NE(debut, std::string::npos);
                KRExecuteLigneFig(static_cast<std::int16_t>(m), texte.substr(debut, texte.find("\r\n", debut) - debut).c_str());
                EXPECT_TRUE(boites.demandes.empty());
                EXPECT_EQ(figureDeNumero(m)->zoom, g.zoom);
                KRdetruitFigureMeme(m);
                KRdetruitFigureMeme(n);
                if (parFichier) std::filesystem::remove(vktest::cheminSysteme(fichier));
                boites.demandes.clear();
                plat::removeMessages(0, 0, 0);
            }
        }
    }
}

TEST_F(CreationFigure, ANewFigureTakesTheTemplateUnlessHostedAndNamesItselfByNumber) {
    const std::string modele = joint({essai::creationEntete, essai::creationPoint, "Fin de la figure"});
    table().texteFigureNouvelleKR = const_cast<char*>(modele.c_str());
    table().traitsEpaisProchaineFigure = true;
    const std::int32_t n = creeFigureKRPourFenetreExterne(fenetre.handle(), "", 0x123456);
    table().texteFigureNouvelleKR = nullptr;
    table().traitsEpaisProchaineFigure = false;
    ASSERT_EQ(n, 1);
    const TfigureKorimble& g = *figureDeNumero(n);
    EXPECT_NE(numeroObjetDesigne(g, "A"), 0);
    EXPECT_EQ(g.titreFigure.str(), "Figure Korimble 1 : ");
    EXPECT_EQ(g.couleurFond, 0x123456);
    EXPECT_EQ(g.traitsEpais, 1);
    EXPECT_EQ(g.figureModifiee, 0);
    EXPECT_EQ(g.fenetreFigure, fenetre.handle());
    EXPECT_EQ(g.numeroFigure, 1);

    table().texteFigureNouvelleKR = const_cast<char*>(modele.c_str());
    essai::FigureVierge hote;
    plat::FunctionWindow fenetreHote{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    hote->fenetreHote = fenetreHote.handle();
    EXPECT_EQ(chargeFigureDepuisFichier(*hote, std::string_view{}), 0);
    table().texteFigureNouvelleKR = nullptr;
    EXPECT_EQ(numeroObjetDesigne(*hote, "A"), 0);
}

// Two figures made from their files as the main program makes them, each in a window of its own
// that hands the import notice to the library as the program's window does: a shared variable
// moved in one reaches the other once the messages are handled.
TEST_F(CreationFigure, FiguresMadeFromTheirFilesShareTheirValues) {
    std::int32_t numeros[2] = {};
    auto proc = [&numeros](int k) {
        return [&numeros, k](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) -> plat::LResult {
            if (m == base::WM_IMPORTATION_A_INTEGRER) KRimporteMouvement(numeros[k]);
            return 0;
        };
    };
    plat::FunctionWindow fenetres[2] = {plat::FunctionWindow{proc(0)}, plat::FunctionWindow{proc(1)}};
    const std::string texte = joint({essai::creationEntete, "a réel libre", "Objet libre a, paramètre: 1", "d = a*10",
                                     "Objet libre actif au clavier: a", "Importation active", "Fin de la figure"});
    const std::string fichier = fichierCreation("partage.k3w", texte);
    for (int k = 0; k < 2; ++k) {
        numeros[k] = creeFigureKRPourFenetreExterne(fenetres[k].handle(), fichier.c_str(), 0xFFFFFF);
        ASSERT_GE(numeros[k], 1);
    }
    plat::pumpUntilIdle();
    TfigureKorimble& un = *figureDeNumero(numeros[0]);
    TfigureKorimble& deux = *figureDeNumero(numeros[1]);
    auto valeur = [](const TfigureKorimble& g, const char* nom) { return reelObjet1(g, numeroObjetDesigne(g, nom)); };
    for (int sens = 0; sens < 2; ++sens) {
        TfigureKorimble& bouge = sens == 0 ? un : deux;
        TfigureKorimble& suit = sens == 0 ? deux : un;
        ASSERT_TRUE(piloteAuClavier(bouge, touchePiloteHaut));
        const double a = valeur(bouge, "a");
        EXPECT_NE(valeur(suit, "a"), a);
        plat::pumpUntilIdle();
        EXPECT_EQ(valeur(suit, "a"), a) << sens;
        EXPECT_DOUBLE_EQ(valeur(suit, "d"), a * 10) << sens;
    }
    // A figure whose text forbids export keeps its values to itself.
    KRExecuteLigneFig(static_cast<std::int16_t>(numeros[0]), "Exportation interdite");
    ASSERT_TRUE(piloteAuClavier(un, touchePiloteHaut));
    plat::pumpUntilIdle();
    EXPECT_NE(valeur(deux, "a"), valeur(un, "a"));
    for (const std::int32_t n : numeros) KRdetruitFigureMeme(n);
    std::filesystem::remove(vktest::cheminSysteme(fichier));
}

// A space figure that imports follows a plane figure's free real moved from the keyboard, whether
// its text asks for the import before or after its free reals (as a teacher may write it), opened
// from its file or run from the figure-text editor; and still once saved and opened again.
TEST_F(CreationFigure, ASpaceFigureFollowsAPlaneFigureWhereverItsTextAsksForTheImport) {
    std::int32_t importatrice = 0;
    plat::FunctionWindow fenetreEspace{[&importatrice](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) -> plat::LResult {
        if (m == base::WM_IMPORTATION_A_INTEGRER) KRimporteMouvement(importatrice);
        return 0;
    }};
    plat::FunctionWindow fenetrePlan{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    const std::string plan = fichierCreation("exportatrice.v2w", joint({"Figure Varenda", "a réel libre",
                                                                       "Objet libre a, paramètre: 1",
                                                                       "Objet libre actif au clavier: a", "Fin de la figure"}));
    const std::int32_t exportatrice = creeFigureVRPourFenetreExterne(fenetrePlan.handle(), plan.c_str(), 0xFFFFFF);
    ASSERT_GE(exportatrice, 1);
    const auto valeur = [&importatrice](const char* nom) {
        const TfigureKorimble& g = *figureDeNumero(importatrice);
        return reelObjet1(g, numeroObjetDesigne(g, nom));
    };
    // The plane figure's free real moved by the Up key, as its window hands the key on.
    const auto bougePlan = [&] {
        vr::TmessageFigure touche{vr::messageToucheBas, plat::VK_UP, 0, 0};
        traiteMessageVRParNumero(exportatrice, &touche);
        const double a = VRValeurScalaireDouble(static_cast<std::int16_t>(exportatrice), "a");
        plat::pumpUntilIdle();
        return a;
    };
    const std::vector<std::string> libres = {"a réel libre", "Objet libre a, paramètre: 5", "d = a*10"};
    const std::string sauvee = vktest::nomInterne(vktest::cheminTemporaire("importatrice-sauvee.k3w"));

    enum Route { fichier, editeur, modele };
    for (const bool avant : {true, false}) {
        for (const Route route : {fichier, editeur, modele}) {
            SCOPED_TRACE(std::string(avant ? "the line before" : "the line after") +
                         (route == fichier ? ", opened from its file"
                          : route == editeur ? ", run from the editor"
                                             : ", a new figure from the template"));
            std::vector<std::string> lignes = {essai::creationEntete};
            if (avant) lignes.push_back("Importation active");
            lignes.insert(lignes.end(), libres.begin(), libres.end());
            if (!avant) lignes.push_back("Importation active");
            lignes.push_back("Fin de la figure");
            std::string texte = joint(lignes);
            if (route == fichier) {
                const std::string nom = fichierCreation("importatrice.k3w", texte);
                importatrice = creeFigureKRPourFenetreExterne(fenetreEspace.handle(), nom.c_str(), 0xFFFFFF);
                ASSERT_GE(importatrice, 1);
            } else if (route == editeur) {
                importatrice = creeFigureKRPourFenetreExterne(fenetreEspace.handle(), nullptr, 0xFFFFFF);
                ASSERT_GE(importatrice, 1);
                boites.reponse = plat::IDYES;
                std::int32_t ligne = -1;
                SelectionEditeur selection;
                ASSERT_TRUE(appliqueTexteEditeur(*figureDeNumero(importatrice), texte, ligne, selection));
            } else {
                table().texteFigureNouvelleKR = texte.data();
                importatrice = creeFigureKRPourFenetreExterne(fenetreEspace.handle(), nullptr, 0xFFFFFF);
                table().texteFigureNouvelleKR = nullptr;
                ASSERT_GE(importatrice, 1);
            }
            plat::pumpUntilIdle();
            const double a = bougePlan();
            EXPECT_EQ(valeur("a"), a);
            EXPECT_DOUBLE_EQ(valeur("d"), a * 10);

            // Saved, its import line after its objects, and opened again: it still follows.
            ASSERT_EQ(KRsauveFigure(importatrice, sauvee.c_str()), 0);
            KRdetruitFigureMeme(importatrice);
            importatrice = creeFigureKRPourFenetreExterne(fenetreEspace.handle(), sauvee.c_str(), 0xFFFFFF);
            ASSERT_GE(importatrice, 1);
            plat::pumpUntilIdle();
            const double b = bougePlan();
            EXPECT_NE(b, a);
            EXPECT_EQ(valeur("a"), b);
            EXPECT_DOUBLE_EQ(valeur("d"), b * 10);
            KRdetruitFigureMeme(importatrice);
        }
    }
    VRdetruitFigureMeme(exportatrice);
    std::filesystem::remove(vktest::cheminSysteme(plan));
    std::filesystem::remove(vktest::cheminSysteme(sauvee));
}

TEST_F(CreationFigure, SixtyFourFiguresAtMostAndANameOver255CharactersIsRefusedNeverCut) {
    for (int k = 1; k <= nombreFiguresOuvertes; ++k)
        ASSERT_EQ(creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF), k);
    EXPECT_EQ(creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF), 0);
    KRdetruitFigureMeme(7);
    EXPECT_FALSE(figureValide(7));
    const std::string long_ = std::string(252, 'a') + ".k3w";
    EXPECT_EQ(creeFigureKRPourFenetreExterne(fenetre.handle(), long_.c_str(), 0xFFFFFF), 0);
    EXPECT_FALSE(figureValide(7));
    EXPECT_EQ(creeFigureKRPourFenetreExterne(fenetre.handle(), long_.substr(1).c_str(), 0xFFFFFF), 7);
    KRdetruitFigureMeme(7);
    KRdetruitFigureMeme(0);   // no figure: nothing
    KRdetruitFigureMeme(65);

    // In a given slot, within the given capacity.
    base::ChaineCourte nom;
    nom.affecte("abc.k3w");
    EXPECT_EQ(creeFigureDansFenetre(fenetre.handle(), nom, 6, 7), nullptr);
    EXPECT_EQ(creeFigureDansFenetre(fenetre.handle(), nom, 255, 8), nullptr);  // taken
    TfigureKorimble* g = creeFigureDansFenetre(fenetre.handle(), nom, 255, 7);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(figureDeNumero(7), g);
    EXPECT_EQ(g->numeroFigure, 7);
    EXPECT_EQ(g->fenetreFigure, fenetre.handle());
}

TEST_F(CreationFigure, StartUpLinesRunAfterTenTicksAndAFigureDestroyedBeforeLeavesNoTimer) {
    const std::string texte = joint({essai::creationEntete, essai::creationPoint, "Démarrer en mode trace", "Fin de la figure"});
    const std::string avec = fichierCreation("demarrage.k3w", texte);
    const std::int32_t n = creeFigureKRPourFenetreExterne(fenetre.handle(), avec.c_str(), 0xFFFFFF);
    ASSERT_GE(n, 1);
    plat::pumpUntilIdle();
    TfigureKorimble& g = *figureDeNumero(n);
    // Deferred while the file read.
    EXPECT_EQ(g.modeTrace, 0);
    ASSERT_NE(g.texteDemarrage, nullptr);
    avanceCreation(900);
    EXPECT_EQ(tracesDemarrees, 0);
    EXPECT_TRUE(minuterieEnCours(identifiantDemarrage(n)));
    avanceCreation(100);
    EXPECT_EQ(tracesDemarrees, 1);
    EXPECT_FALSE(minuterieEnCours(identifiantDemarrage(n)));
    avanceCreation(2000);
    EXPECT_EQ(tracesDemarrees, 1);

    // Destroyed during its countdown: its timer goes with it, and a new figure in its slot
    // inherits nothing.
    const std::int32_t m = creeFigureKRPourFenetreExterne(fenetre.handle(), avec.c_str(), 0xFFFFFF);
    avanceCreation(500);
    EXPECT_TRUE(minuterieEnCours(identifiantDemarrage(m)));
    KRdetruitFigureMeme(m);
    EXPECT_FALSE(minuterieEnCours(identifiantDemarrage(m)));
    EXPECT_FALSE(plat::timerExists(fenetreMereKR(), identifiantDemarrage(m)));
    ASSERT_EQ(creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF), m);
    avanceCreation(2000);
    EXPECT_EQ(tracesDemarrees, 1);
}

TEST_F(CreationFigure, DestroyingAFigureKillsItsRepetitionsClockAndDragEvenWithItsFlagClear) {
    const std::string texte = joint({essai::creationEntete, essai::creationPoint, "D (touche d) dessin en bloc de A",
                                     "R (touche r) répéter 3 fois: D (délai 500 ms)", "Fin de la figure"});
    const std::int32_t n =
        creeFigureKRPourFenetreExterne(fenetre.handle(), fichierCreation("repetition.k3w", texte).c_str(), 0xFFFFFF);
    ASSERT_GE(n, 1);
    TfigureKorimble& g = *figureDeNumero(n);
    const int r = numeroObjetDesigne(g, "R");
    ASSERT_NE(r, 0);
    executeObjetCommande(g, r);
    const auto id = objet(g, r).premierPointCourbe;
    ASSERT_NE(id, 0);
    ASSERT_TRUE(plat::timerExists(fenetre.handle(), id));
    ASSERT_TRUE(plat::setTimer(fenetre.handle(), minuterieTemps, 100));
    g.horlogeEnMarche = 1;
    g.repetitionsEnMarche = 0;
    crochetsEvenements().relachementSourisDroite = [](TfigureKorimble& f, const TmessageFigure& m) {
        ++relachements;
        EXPECT_EQ(m.message, 517);
        EXPECT_NE(f.blocDessin, nullptr);  // before the stores go
    };
    // A drag under way: its state is the figure's to free.
    crochetsFigure().libereEtatGlisser = [](TfigureKorimble& f) { f.etatGlisser = nullptr; };
    static int etat = 0;
    g.etatGlisser = reinterpret_cast<TetatGlisser*>(&etat);
    libereFigure(n);
    EXPECT_FALSE(figureValide(n));
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), id));
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), minuterieTemps));
    EXPECT_EQ(relachements, 1);
    libereFigure(n);  // an empty slot: nothing
}

}  // namespace
}  // namespace kr
