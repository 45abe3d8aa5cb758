// Figures made in a window: new, from a file, faulty or too long; the table's limit; their
// destruction; a figure text drawn once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/messagesprives.h"
#include "plane/foundation/crochets.h"
#include "plane/render/interfacehote.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/ecriture.h"
#include "plane/text/execution.h"
#include "plane/text/sauvegarde.h"
#include "platform/cp1252.h"
#include "platform/cursor.h"
#include "platform/timer.h"
#include "testing/fichiersessai.h"

namespace vr::test {
namespace {

using CreationFigure = Rendu;

TEST_F(CreationFigure, NewFigureTakesTheWindowsSizeAndTheFirstFreeSlot) {
    ASSERT_EQ(ouvre(), 1);
    const TfigureVarenda& f = figure(1);
    EXPECT_DOUBLE_EQ(f.echelleBase, 1.315);
    EXPECT_DOUBLE_EQ(f.pixelsParUnite, 26.3);
    EXPECT_DOUBLE_EQ(f.origineEcranX, 245.5);
    EXPECT_DOUBLE_EQ(f.origineEcranY, 131.5);
    EXPECT_NEAR(reelObjet7(f, objetRoxy), -9.3346, 1e-4);
    EXPECT_NEAR(reelObjet8(f, objetRoxy), 9.3346, 1e-4);
    EXPECT_NEAR(reelObjet9(f, objetRoxy), -5, 1e-12);
    EXPECT_NEAR(reelObjet(f, objetRoxy, 10), 5, 1e-12);
    EXPECT_EQ(f.titre.vue(), "Figure Varenda 1 : ");
    EXPECT_EQ(f.figureModifiee, 0);
    EXPECT_EQ(messagesEnAttente(base::WM_TEXTE_A_CORRIGER), 0u);
    // The hourglass went with the loading, and the mouse with it.
    EXPECT_FALSE(sablierAffiche());
    EXPECT_EQ(plat::getCapture(), 0u);
}

TEST_F(CreationFigure, ASixtyFifthFigureIsRefusedWithNothingWritten) {
    for (int n = 1; n <= nombreFiguresOuvertes; ++n) ASSERT_EQ(ouvre(), n);
    EXPECT_EQ(ouvre(), 0);
    EXPECT_EQ(figure(64).titre.vue(), "Figure Varenda 64 : ");
    // A freed slot is taken again first.
    VRdetruitFigureMeme(7);
    EXPECT_FALSE(figureValide(7));
    EXPECT_EQ(ouvre(), 7);
}

TEST_F(CreationFigure, TemplateOfNewFiguresIsReadIntoAnUnnamedFigure) {
    const std::string modele = lignes({"Figure Varenda", "P point libre", "Objet libre P, param\xE8tres: 1, 1",
                                       "Fin de la figure"});
    tablePartagee()->texteFigureNouvelleVR = nouveauTexte(modele);
    ASSERT_EQ(ouvre(), 1);
    libereTexte(tablePartagee()->texteFigureNouvelleVR);
    EXPECT_EQ(figure(1).nbObjets, nombreObjetsPredefinis + 1);
    EXPECT_EQ(figure(1).titre.vue(), "Figure Varenda 1 : ");
    EXPECT_EQ(figure(1).figureModifiee, 0);
    EXPECT_NE(dessinObjet(figure(1), 9), nullptr);
}

TEST_F(CreationFigure, SegmentFileGivesItsRecordsAndItsPicture) {
    const std::string chemin = ecritFichier("segment.v2w", texteSegment());
    ASSERT_EQ(ouvre(chemin), 1);
    TfigureVarenda& f = figure(1);
    EXPECT_EQ(f.titre.vue(), "segment : ");
    EXPECT_EQ(f.nomFichier.vue(), chemin);
    EXPECT_EQ(tablePartagee()->dossierDeTravail.vue(), vktest::dossierInterne(dossier));

    struct Attendu {
        const char* nom;
        plat::Point point, etiquette;
    };
    for (const Attendu& a : {Attendu{"A", {246, 132}, {248, 134}}, Attendu{"B", {351, 79}, {353, 62}},
                             Attendu{"I", {298, 105}, {300, 88}}}) {
        SCOPED_TRACE(a.nom);
        const TdessinObjet* r = dessinObjet(f, numeroObjetDesigne(f, a.nom));
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->typeDessin, dessinPoint);
        const auto& p = std::get<TdessinPointEcran>(r->donnees);
        EXPECT_EQ(p.point.x, a.point.x);
        EXPECT_EQ(p.point.y, a.point.y);
        EXPECT_EQ(p.etiquette.x, a.etiquette.x);
        EXPECT_EQ(p.etiquette.y, a.etiquette.y);
        EXPECT_EQ(p.texte.vue(), a.nom);
    }
    const TdessinObjet* s = dessinObjet(f, numeroObjetDesigne(f, "[AB]"));
    ASSERT_NE(s, nullptr);
    const auto& d = std::get<TdessinDeuxPoints>(s->donnees);
    EXPECT_EQ(d.p1.x, 246);
    EXPECT_EQ(d.p1.y, 132);
    EXPECT_EQ(d.p2.x, 351);
    EXPECT_EQ(d.p2.y, 79);

    // The window's paint copies the back buffer.
    plat::ImageDc ecran(491, 263);
    ASSERT_TRUE(repeintFigureVRparNumero(1, &ecran));
    auto noirPres = [&](plat::Point p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (ecran.getPixel(p.x + dx, p.y + dy) == 1) return true;
        return false;
    };
    EXPECT_TRUE(noirPres({246, 132}));
    EXPECT_TRUE(noirPres({351, 79}));
    EXPECT_TRUE(noirPres({298, 105}));
    EXPECT_EQ(ecran.getPixel(10, 10), plat::rgb(255, 255, 255));
    EXPECT_FALSE(repeintFigureVRparNumero(2, &ecran));
    EXPECT_FALSE(repeintFigureVRparNumero(1, nullptr));
    EXPECT_TRUE(VRmetAjourFenetre(1));
    EXPECT_FALSE(VRmetAjourFenetre(0));
}

// A figure a teacher edited and saved in UTF-8, with a byte-order mark or without, opens as the
// same figure as in the code page: its sentences with accents read, its comment keeps its letters.
// The files stand in a folder "Géométrie", named to the library in its code page.
TEST_F(CreationFigure, AFigureSavedInUtf8OpensAsInTheCodePage) {
    const std::string texte = lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                      "Commentaire", "Th\xE9or\xE8me de Thal\xE8s \x80", "Fin de la figure"});
    const std::filesystem::path geometrie = dossier / "G\xC3\xA9om\xC3\xA9trie";
    std::filesystem::create_directories(geometrie);
    const auto ouvreDansGeometrie = [&](const std::string& nom, const std::string& octets) {
        std::ofstream(geometrie / nom, std::ios::binary) << octets;
        const std::optional<std::string> chemin = plat::utf8ToCp1252Exact((geometrie / nom).string());
        return chemin ? ouvre(*chemin) : 0;
    };
    ASSERT_EQ(ouvreDansGeometrie("le\xC3\xA7on.v2w", texte), 1);
    std::string attendu;
    ASSERT_EQ(ecritTexteFigure(figure(1), attendu), 0);
    ASSERT_NE(attendu.find("Th\xE9or\xE8me de Thal\xE8s \x80"), std::string::npos) << attendu;
    const std::string utf8 = plat::cp1252ToUtf8(texte);
    int n = 1;
    for (const std::string& octets : {utf8, "\xEF\xBB\xBF" + utf8}) {
        ++n;
        ASSERT_EQ(ouvreDansGeometrie("le\xC3\xA7on utf8 " + std::to_string(n) + ".v2w", octets), n);
        EXPECT_TRUE(boites.demandes.empty()) << boites.demandes.front().text;
        std::string lu;
        ASSERT_EQ(ecritTexteFigure(figure(n), lu), 0);
        EXPECT_EQ(lu, attendu);
    }
}

// A figure a teacher's editor saved in UTF-16 or UTF-32, of either order, with its mark or without,
// is no text: each road that opens a file (a window's, a host's) refuses it, told as a file that
// cannot be loaded, the figure untitled, and what saves under the figure's own name leaves the
// file as it was. Windows-1252 and UTF-8 still open, and so does the figure that zeros, a line end
// or Ctrl-Z pad, all its objects there, untold and with its name. The figure that its zero and
// what a host's buffer held before follow opens from its text, untold but untitled. Folder and
// files are named with accents.
TEST_F(CreationFigure, AFigureSavedInUtf16IsRefusedToldAndNeverSavedOver) {
    const std::string texte = lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                      "Commentaire", "Th\xE9or\xE8me de Thal\xE8s", "Fin de la figure"});
    const std::filesystem::path geometrie = dossier / "G\xC3\xA9om\xC3\xA9trie";
    std::filesystem::create_directories(geometrie);
    const struct {
        const char* nom;
        std::int32_t (*ouvre)(plat::Hwnd, const char*);
        void (*ferme)(std::int16_t);  // a host's figure goes with its window
    } routes[] = {
        {"fenetre", [](plat::Hwnd h, const char* c) { return creeFigureVRPourFenetreExterne(h, c, 0xFFFFFF); },
         [](std::int16_t n) { VRdetruitFigureMeme(n); }},
        {"hote", [](plat::Hwnd h, const char* c) { return std::int32_t{VRCreeFigEtRenvoieNumero(h, c, "", "")}; },
         VRDetruitFigure},
    };
    for (const auto& route : routes) {
        for (const vktest::CodageFigure& c : vktest::codagesFigure(texte)) {
            const std::filesystem::path lecon = geometrie / ("le\xC3\xA7on " + c.nom + " " + route.nom + ".v2w");
            std::ofstream(lecon, std::ios::binary) << c.octets;
            const std::string chemin = *plat::utf8ToCp1252Exact(lecon.string());
            const std::string cas = c.nom + " " + route.nom;
            boites.demandes.clear();
            avisTexte.clear();
            const std::int32_t n = route.ouvre(fenetre.handle(), chemin.c_str());
            ASSERT_GE(n, 1) << cas;
            TfigureVarenda& f = figure(n);
            const bool enAttente = messagesEnAttente(base::WM_TEXTE_A_CORRIGER) != 0;
            if (c.refuse) {
                EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis) << cas;
                EXPECT_TRUE(f.nomFichier.estVide()) << cas;
                EXPECT_TRUE(f.nomCourtFichier.estVide()) << cas;
                EXPECT_EQ(f.titre.vue().find("le\xE7on"), std::string_view::npos) << cas;
                EXPECT_EQ(f.texteACorriger, nullptr) << cas;
                ASSERT_EQ(boites.demandes.size(), 1u) << cas;
                EXPECT_EQ(boites.demandes[0].text, "Chargement impossible\r\n" + chemin) << cas;
                EXPECT_EQ(boites.demandes[0].caption, "Erreur") << cas;
                // The main program learns it too, before the creation returns: it drops the name
                // it opened the figure under.
                EXPECT_EQ(avisTexte, std::vector<plat::WParam>{base::sansTexteACorriger}) << cas;
            } else {
                EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis + 1) << cas;
                EXPECT_NE(numeroObjetDesigne(f, "A"), 0) << cas;
                EXPECT_TRUE(boites.demandes.empty()) << cas << " " << boites.demandes.front().text;
                EXPECT_EQ(f.texteACorriger, nullptr) << cas;
                if (c.sansTitre) {
                    EXPECT_TRUE(f.nomFichier.estVide()) << cas;
                    EXPECT_TRUE(f.nomCourtFichier.estVide()) << cas;
                    EXPECT_EQ(avisTexte, std::vector<plat::WParam>{base::texteSansTitre}) << cas;
                } else {
                    EXPECT_EQ(f.nomFichier.vue(), chemin) << cas;
                    EXPECT_TRUE(avisTexte.empty()) << cas;
                }
            }
            EXPECT_FALSE(enAttente) << cas;
            // Saved under the name the figure holds, as the main program and a host do.
            if (!f.nomFichier.estVide()) {
                EXPECT_EQ(VRsauveFigure(n, f.nomFichier.str().c_str()), 0) << cas;
            }
            if (c.refuse || c.sansTitre) {
                EXPECT_EQ(vktest::contenuFichierEssai(lecon), c.octets) << cas;
            }
            route.ferme(static_cast<std::int16_t>(n));
        }
    }
}

TEST_F(CreationFigure, MissingFileGivesAnEmptyFigureWithoutMessage) {
    ASSERT_EQ(ouvre(vktest::nomInterne(dossier / "absent.v2w")), 1);
    EXPECT_EQ(figure(1).nbObjets, nombreObjetsPredefinis);
    EXPECT_EQ(figure(1).titre.vue(), "absent : ");
    EXPECT_EQ(figure(1).texteACorriger, nullptr);
    EXPECT_EQ(messagesEnAttente(base::WM_TEXTE_A_CORRIGER), 0u);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(CreationFigure, FaultyFileOpensEmptyAndUntitledWithItsTextWaitingForTheEditor) {
    const std::string texte = lignes({"Figure Varenda", "A point libre", "ceci n'est pas une phrase", "Fin de la figure"});
    ASSERT_EQ(ouvre(ecritFichier("fautive.v2w", texte)), 1);
    const TfigureVarenda& f = figure(1);
    EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis);
    EXPECT_EQ(f.titre.vue(), "Figure Varenda 1 : ");
    EXPECT_TRUE(f.nomFichier.estVide());
    EXPECT_EQ(f.texteRefuse, texteFautifEnAttente);
    ASSERT_NE(f.texteACorriger, nullptr);
    EXPECT_EQ(std::string(f.texteACorriger), texte);
    EXPECT_EQ(messagesEnAttente(base::WM_TEXTE_A_CORRIGER), 1u);
    // The expression reports are armed again for what comes next.
    EXPECT_TRUE(rapportErreurActif);
}

TEST_F(CreationFigure, FileLengthLimit) {
    // Lines of free points up to the length asked, each line whole.
    auto texteDeLongueur = [](std::size_t longueur) {
        std::string t = "Figure Varenda\r\n";
        const std::string commentaire = "Commentaire\r\n";
        for (int i = 0; t.size() + commentaire.size() + 40 < longueur; ++i) t += "P" + std::to_string(i % 200) + " point libre\r\n";
        t += commentaire;
        const std::string fin = "\r\nFin de la figure";
        while (t.size() + fin.size() < longueur) t += t.size() + 82 + fin.size() < longueur ? std::string(80, 'x') + "\r\n" : "y";
        return t + fin;
    };
    const std::string lisible = texteDeLongueur(65535);
    ASSERT_EQ(lisible.size(), 65535u);
    ASSERT_EQ(ouvre(ecritFichier("lisible.v2w", lisible)), 1);
    EXPECT_GT(figure(1).nbObjets, nombreObjetsPredefinis);
    EXPECT_EQ(figure(1).titre.vue(), "lisible : ");
    EXPECT_EQ(messagesEnAttente(base::WM_TEXTE_A_CORRIGER), 0u);

    const std::string long_ = texteDeLongueur(70000);
    ASSERT_EQ(ouvre(ecritFichier("long.v2w", long_)), 2);
    const TfigureVarenda& f = figure(2);
    EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis);
    EXPECT_EQ(f.titre.vue(), "Figure Varenda 2 : ");
    EXPECT_TRUE(f.nomFichier.estVide());
    EXPECT_EQ(messagesEnAttente(base::WM_TEXTE_A_CORRIGER), 1u);
    EXPECT_EQ(f.texteRefuse, texteCoupeEnAttente);
    ASSERT_NE(f.texteACorriger, nullptr);
    // The kept text is the file's beginning up to its last line read whole.
    const std::string garde(f.texteACorriger);
    const std::size_t fin = long_.rfind("\r\n", 65535);
    const std::size_t debutDerniere = long_.rfind("\r\n", fin - 1) + 2;
    EXPECT_EQ(garde, long_.substr(0, fin));
    EXPECT_EQ(garde.substr(garde.size() - (fin - debutDerniere)), long_.substr(debutDerniere, fin - debutDerniere));
    EXPECT_TRUE(rapportErreurActif);

    // The zeros a host padded the file with take no room.
    boites.demandes.clear();
    ASSERT_EQ(ouvre(ecritFichier("lisible et zeros.v2w", lisible + std::string(2000, '\0'))), 3);
    EXPECT_EQ(figure(3).nbObjets, figure(1).nbObjets);
    EXPECT_EQ(figure(3).titre.vue(), "lisible et zeros : ");
    EXPECT_EQ(messagesEnAttente(base::WM_TEXTE_A_CORRIGER), 0u);
    EXPECT_TRUE(boites.demandes.empty());
}

// A name that is there but gives no text opens an untitled empty figure, told: saving it can
// never write over what bears the name. Each case fails for the superuser too.
TEST_F(CreationFigure, UnreadableNamesOpenUntitledAndAreTold) {
    const std::string ecritSeulement = ecritFichier("ecrit-seulement.v2w", texteSegment());
    std::filesystem::permissions(vktest::cheminSysteme(ecritSeulement), std::filesystem::perms::owner_write);
    std::filesystem::create_directory(dossier / "dossier.v2w");
    ASSERT_EQ(::mkfifo((dossier / "tube.v2w").c_str(), 0644), 0);
    std::filesystem::create_symlink(dossier / "nulle-part.v2w", dossier / "lien.v2w");
    std::int32_t n = 0;
    for (const char* nom : {"ecrit-seulement.v2w", "dossier.v2w", "tube.v2w", "lien.v2w"}) {
        const std::string chemin = vktest::nomInterne(dossier / nom);
        boites.demandes.clear();
        avisTexte.clear();
        ASSERT_EQ(ouvre(chemin), ++n) << nom;
        const TfigureVarenda& f = figure(n);
        EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis) << nom;
        EXPECT_TRUE(f.nomFichier.estVide()) << nom;
        EXPECT_EQ(f.titre.vue(), "Figure Varenda " + std::to_string(n) + " : ") << nom;
        EXPECT_EQ(f.texteACorriger, nullptr) << nom;
        ASSERT_EQ(boites.demandes.size(), 1u) << nom;
        EXPECT_EQ(boites.demandes[0].text, "Chargement impossible\r\n" + chemin);
        EXPECT_EQ(boites.demandes[0].caption, "Erreur");
        EXPECT_EQ(avisTexte, std::vector<plat::WParam>{sansTexteACorriger}) << nom;
        EXPECT_EQ(messagesEnAttente(base::WM_TEXTE_A_CORRIGER), 0u) << nom;
    }
    std::filesystem::permissions(vktest::cheminSysteme(ecritSeulement), std::filesystem::perms::owner_all);
    std::ifstream relu(vktest::cheminSysteme(ecritSeulement), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(relu), {}), texteSegment());
}

// A text that stops before its end sentence (cut at a line's end, or at a Ctrl-Z or a zero that
// more text follows) is no figure to save over its file: untitled, told, its text waiting for the
// editor. A Ctrl-Z that only ends the file, as old editors put it, or that zeros follow, is no cut.
// A whole figure that a Ctrl-Z and more follow opens untold, untitled: saved under the file's name
// it would lose the rest.
TEST_F(CreationFigure, FilesCutShortOpenUntitledAndAreTold) {
    using namespace std::string_literals;
    const std::string entier = texteSegment();
    const std::string sansFin = entier.substr(0, entier.find("I milieu"));
    const std::string avecCtrlZ = sansFin + "\x1A" + entier.substr(sansFin.size());
    struct Cas {
        const char* nom;
        std::string texte;
        std::string garde;  // empty: read whole
        bool sansTitre = false;
    } cas[] = {{"sans-fin.v2w", sansFin, sansFin},
               {"ctrl-z.v2w", avecCtrlZ, sansFin},
               {"zero.v2w", sansFin + "\0"s + entier.substr(sansFin.size()), sansFin},
               {"ctrl-z-final.v2w", entier + "\x1A", ""},
               {"ctrl-z-final-crlf.v2w", entier + "\x1A\r\n\x1A", ""},
               {"ctrl-z-zeros.v2w", entier + "\x1A" + std::string(100, '\0'), ""},
               {"ctrl-z-suite.v2w", entier + "\x1A" "ancienne fin\r\n", "", true}};
    std::int32_t n = 0;
    for (const Cas& c : cas) {
        const std::string chemin = ecritFichier(c.nom, c.texte);
        boites.demandes.clear();
        avisTexte.clear();
        ASSERT_EQ(ouvre(chemin), ++n) << c.nom;
        const TfigureVarenda& f = figure(n);
        const std::size_t attente = messagesEnAttente(base::WM_TEXTE_A_CORRIGER);
        if (c.sansTitre) {
            EXPECT_TRUE(f.nomFichier.estVide()) << c.nom;
            EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis + 4) << c.nom;
            EXPECT_TRUE(boites.demandes.empty()) << c.nom;
            EXPECT_EQ(f.texteACorriger, nullptr) << c.nom;
            EXPECT_EQ(attente, 0u) << c.nom;
            EXPECT_EQ(avisTexte, std::vector<plat::WParam>{base::texteSansTitre}) << c.nom;
            continue;
        }
        if (c.garde.empty()) {
            EXPECT_EQ(f.nomFichier.vue(), chemin) << c.nom;
            EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis + 4) << c.nom;
            EXPECT_TRUE(boites.demandes.empty()) << c.nom;
            EXPECT_EQ(attente, 0u) << c.nom;
            EXPECT_TRUE(avisTexte.empty()) << c.nom;
            continue;
        }
        EXPECT_TRUE(f.nomFichier.estVide()) << c.nom;
        EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis) << c.nom;
        EXPECT_EQ(f.texteRefuse, texteCoupeEnAttente) << c.nom;
        ASSERT_NE(f.texteACorriger, nullptr) << c.nom;
        EXPECT_EQ(std::string(f.texteACorriger), c.garde) << c.nom;
        EXPECT_EQ(attente, 1u) << c.nom;
        // Untitled before the creation returns; the editor comes later.
        EXPECT_EQ(avisTexte, std::vector<plat::WParam>{base::texteSansTitre}) << c.nom;
        ASSERT_EQ(boites.demandes.size(), 1u) << c.nom;
        EXPECT_EQ(boites.demandes[0].text, "Chargement impossible\r\n" + chemin + "\r\nIl manque une donn\xE9" "e.");
    }
}

TEST_F(CreationFigure, StartUpLinesAskTheHiddenParentWindowToRunThem) {
    const std::string texte =
        lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                "D\xE9marrer avec le temps actif", "Fin de la figure"});
    ASSERT_EQ(ouvre(ecritFichier("demarrage.v2w", texte)), 1);
    ASSERT_NE(figure(1).texteDemarrage, nullptr);
    const auto m = plat::peekMessage(fenetreMereVR(), base::WM_EXECUTE_DEMARRAGE, base::WM_EXECUTE_DEMARRAGE, true);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->wParam, 0u);
    EXPECT_EQ(m->lParam, 65536 + 1);
}

TEST_F(CreationFigure, DestroyingAFigureClosesOnlyItsOwnToolWindowAndItsTimers) {
    static int fermetures = 0;
    fermetures = 0;
    crochetsInterface.fermeFenetreAnnexe = [] { ++fermetures; };
    ASSERT_EQ(ouvre(), 1);
    plat::FunctionWindow autre([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    autre.setClientSize(300, 200);
    ASSERT_EQ(creeFigureVRPourFenetreExterne(autre.handle(), "", 0xFFFFFF), 2);
    TtableDesVariablesPartagees& t = *tablePartagee();
    t.typeFenetreAnnexe = 4;
    t.fenetreProprietaireAnnexe = autre.handle();
    plat::setTimer(fenetre.handle(), 12, 100);
    plat::setTimer(fenetre.handle(), minuterieTemps, 100);
    VRdetruitFigureMeme(1);
    EXPECT_EQ(fermetures, 0);
    EXPECT_FALSE(figureValide(1));
    EXPECT_FALSE(plat::killTimer(fenetre.handle(), 12));
    EXPECT_FALSE(plat::killTimer(fenetre.handle(), minuterieTemps));
    VRdetruitFigureMeme(2);
    EXPECT_EQ(fermetures, 1);
    VRdetruitFigureMeme(2);
    VRdetruitFigureMeme(65);
    EXPECT_EQ(fermetures, 1);
    t.typeFenetreAnnexe = 0;
    t.fenetreProprietaireAnnexe = 0;
    crochetsInterface = {};
}

TEST_F(CreationFigure, HourglassShowsTheWaitCursorAndDropsTheMouseMessagesOfItsTime) {
    const plat::HCursor avant = plat::getCursor();
    afficheSablier(fenetre.handle());
    EXPECT_EQ(plat::getCursor(), plat::loadCursor(plat::SystemCursor::Wait));
    EXPECT_EQ(plat::getCapture(), fenetre.handle());
    afficheSablier(fenetre.handle());  // not re-entrant: one removal puts everything back
    plat::post(fenetre.handle(), plat::WM_MOUSEMOVE, 0, 0);
    plat::post(fenetre.handle(), plat::WM_KEYDOWN, 0, 0);
    retireSablier(fenetre.handle());
    EXPECT_FALSE(sablierAffiche());
    EXPECT_EQ(plat::getCapture(), 0u);
    EXPECT_NE(plat::getCursor(), plat::loadCursor(plat::SystemCursor::Wait));
    EXPECT_EQ(messagesEnAttente(plat::WM_MOUSEMOVE), 0u);
    EXPECT_EQ(messagesEnAttente(plat::WM_KEYDOWN), 1u);
    plat::setCursor(avant);
}

TEST_F(CreationFigure, FigureTextDrawnOnceLeavesNoFigureBehind) {
    plat::ImageDc dc(300, 200);
    const std::size_t objetsGdi = plat::gdiObjectCount();
    dessineFigureDeTexte(dc, 20, 10, texteSegment().c_str(), 150, 200);
    for (int n = 1; n <= nombreFiguresOuvertes; ++n) EXPECT_FALSE(figureValide(n));
    EXPECT_EQ(plat::gdiObjectCount(), objetsGdi);
    // The segment crosses the copied picture; outside it the DC keeps its white.
    int noirs = 0;
    for (int x = 20; x < 220; ++x)
        for (int y = 10; y < 160; ++y) noirs += dc.getPixel(x, y) == 1;
    EXPECT_GT(noirs, 20);
    EXPECT_EQ(dc.getPixel(250, 180), plat::rgb(255, 255, 255));
    // A faulty text draws nothing.
    plat::ImageDc vide(100, 100);
    dessineFigureDeTexte(vide, 0, 0, "Figure Varenda\r\nrien du tout\r\n", 100, 100);
    EXPECT_EQ(vide.getPixel(50, 50), plat::rgb(255, 255, 255));
}

}  // namespace
}  // namespace vr::test

namespace vr::test {
namespace {

TEST_F(CreationFigure, CompanionPictureBecomesTheBackgroundOrIsToldUnreadable) {
    {
        plat::ImageDc image(50, 40);
        const plat::HBrush rouge = plat::createSolidBrush(plat::rgb(255, 0, 0));
        image.fillRect({0, 0, 50, 40}, rouge);
        plat::deleteObject(rouge);
        ASSERT_TRUE(image.savePng((dossier / "fond.jpg").string()));
    }
    ASSERT_EQ(ouvre(ecritFichier("fond.v2w", texteSegment())), 1);
    EXPECT_NE(figure(1).imageFond, 0u);
    EXPECT_TRUE(boites.demandes.empty());
    plat::ImageDc ecran(491, 263);
    ASSERT_TRUE(repeintFigureVRparNumero(1, &ecran));
    // Centred in the window: from ((491 - 50) / 2, (263 - 40) / 2).
    EXPECT_EQ(ecran.getPixel(221, 112), plat::rgb(255, 0, 0));
    EXPECT_EQ(ecran.getPixel(219, 112), plat::rgb(255, 255, 255));

    ecritFichier("abime.jpg", "pas une image");
    ASSERT_EQ(ouvre(ecritFichier("abime.v2w", texteSegment())), 2);
    EXPECT_EQ(figure(2).imageFond, 0u);
    EXPECT_TRUE(figure(2).fichierImageFond.estVide());
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Chargement impossible\r\n" + vktest::nomInterne(dossier / "abime.jpg"));
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    // Without a picture beside it, nothing is said.
    ASSERT_EQ(ouvre(ecritFichier("seule.v2w", texteSegment())), 3);
    EXPECT_EQ(boites.demandes.size(), 1u);
}

// A view line beyond what the writer writes back, in a file or a whole text, before or after the
// objects: every object is read and only the view moves, to a frame whose saved line a host's
// single line takes again as it is. A host's single line beyond is refused.
TEST_F(CreationFigure, AViewLineBeyondTheBoundsMovesOnlyTheView) {
    const double garde = std::nan("");  // a centre the bounds move
    struct Cas {
        const char* vue;
        bool dedans;
        double centreX, centreY;
    };
    const Cas cas[] = {
        {"Xmin: 0, Xmax: 0.0000101, Ymax: 0", true, 0.00000505, -0.00000505},
        {"Xmin: 0, Xmax: 0.000001, Ymax: 0.000001", false, 0.0000005, 0.0000005},
        {"Xmin: 0, Xmax: 0.0000099, Ymax: 0", false, 0.00000495, -0.00000495},
        {"Xmin: 100000000, Xmax: 100000000.11, Ymax: 0", true, 100000000.055, -0.055},
        {"Xmin: 100000000, Xmax: 100000000.09, Ymax: 0", false, 100000000.045, -0.045},
        {"Xmin: -999999999999, Xmax: 999999999999, Ymax: 999999999999", true, 0, 0},
        {"Xmin: 0, Xmax: 1, Ymax: 10000000000000", false, 0.5, garde},
        {"Xmin: -2000000000000, Xmax: 0, Ymax: 0", false, garde, garde},
        {"Xmin: 3, Xmax: 3, Ymax: 1", false, 3, 1},
        {"Xmin: 5, Xmax: 3, Ymax: 1", false, 4, 1},
    };
    const std::vector<std::string> objets = {"A point libre", "Objet libre A, param\xE8tres: 1, 2", "B point libre",
                                             "Segment [AB]"};
    int fichiers = 0;
    for (const Cas& c : cas) {
        const std::string ligne = std::string("Position de Roxy: ") + c.vue;
        for (const bool avant : {true, false}) {
            std::vector<std::string> l = {"Figure Varenda"};
            if (avant) l.push_back(ligne);
            l.insert(l.end(), objets.begin(), objets.end());
            if (!avant) l.push_back(ligne);
            l.push_back("Fin de la figure");
            for (const bool parFichier : {true, false}) {
                SCOPED_TRACE(ligne + (avant ? ", before" : ", after") + (parFichier ? ", file" : ", text"));
                const std::int32_t n =
                    parFichier ? ouvre(ecritFichier("vue" + std::to_string(++fichiers) + ".v2w", lignes(l))) : ouvre();
                ASSERT_GE(n, 1);
                if (!parFichier) VRExecuterTexte(static_cast<std::int16_t>(n), lignes(l).c_str());
                const TfigureVarenda& f = figure(n);
                EXPECT_TRUE(boites.demandes.empty());
                EXPECT_EQ(f.texteRefuse, 0);
                EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis + 3);
                EXPECT_NE(numeroObjetDesigne(f, "[AB]"), 0);
                ASSERT_TRUE(vueRelisible(f.zoom, f.decalageX, f.decalageY));
                const double cote = 200 / f.zoom, marge = 1e-6 * cote + 1e-12 * std::fabs(c.centreX);
                if (!std::isnan(c.centreX)) {
                    EXPECT_NEAR(-f.decalageX / f.zoom, c.centreX, marge);
                }
                if (!std::isnan(c.centreY)) {
                    EXPECT_NEAR(f.decalageY / f.zoom, c.centreY, marge);
                }
                // As a host's single line, the line read is refused when beyond, else gives the
                // same view; the line saved is taken and written again as it is.
                const std::int32_t m = ouvre();
                ASSERT_GE(m, 1);
                VRExecuteLigneFig(static_cast<std::int16_t>(m), ligne.c_str());
                EXPECT_EQ(boites.demandes.empty(), c.dedans);
                if (c.dedans) {
                    EXPECT_EQ(figure(m).zoom, f.zoom);
                    EXPECT_EQ(figure(m).decalageX, f.decalageX);
                }
                boites.demandes.clear();
                const std::string ecrite = lignePositionRoxy(f);
                VRExecuteLigneFig(static_cast<std::int16_t>(m), ecrite.substr(2).c_str());
                EXPECT_TRUE(boites.demandes.empty());
                EXPECT_EQ(lignePositionRoxy(figure(m)), ecrite);
                VRdetruitFigureMeme(m);
                VRdetruitFigureMeme(n);
                boites.demandes.clear();
            }
        }
    }
    // A host's single line beyond the bounds is refused with its message.
    const std::int32_t n = ouvre();
    const double zoom = figure(n).zoom;
    VRExecuteLigneFig(static_cast<std::int16_t>(n), "Position de Roxy: Xmin: 0, Xmax: 0.000001, Ymax: 0.000001");
    EXPECT_EQ(figure(n).zoom, zoom);
    ASSERT_FALSE(boites.demandes.empty());
    EXPECT_EQ(boites.demandes.back().caption, "Phrase incorrecte.");
}

}  // namespace
}  // namespace vr::test
