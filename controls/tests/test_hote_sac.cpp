// The test host's bag, on its plain road (the control through the C interface) and through the
// widget for Qt programs: both take, refuse and rewrite a file by the same rules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "testing/fichiersessai.h"
#include "testing/lanceprogramme.h"
#include "testing/pannes.h"

namespace {

// The host run to its end on a bag, its window captured once shown so that it quits.
vktest::FinProgramme lanceHoteSac(const std::filesystem::path& sac, bool parWidget, const std::vector<std::string>& appels) {
    // Beside the test's folders, not the bag's: that one may be read-only.
    const std::filesystem::path image = vktest::cheminTemporaire(sac.filename().string() + ".png");
    const std::filesystem::path sortie = vktest::cheminTemporaire(sac.filename().string() + ".sortie");
    std::vector<std::string> a{HOTE_CONTROLES, "VR0", sac.string(), "--capture", image.string()};
    if (parWidget) a.insert(a.begin() + 3, "--widget");
    a.insert(a.end(), appels.begin(), appels.end());
    const vktest::FinProgramme fin = vktest::lanceJusquAuBout(std::move(a), sortie, true);
    std::filesystem::remove(image);
    std::filesystem::remove(sortie);
    return fin;
}

// The lines of a text with their line ends, as the file holds them.
std::vector<std::string> lignesAvecFins(const std::string& t) {
    std::vector<std::string> l;
    for (std::size_t debut = 0; debut < t.size();) {
        const std::size_t fin = std::min(t.find('\n', debut), t.size() - 1);
        l.push_back(t.substr(debut, fin + 1 - debut));
        debut = fin + 1;
    }
    return l;
}

const std::vector<std::string> clesSacVR0{"TexteDeLaFigure", "Initialisation", "NomDuFichier", "Affecter_TexteDeLaFigure",
                                          "BackColor", "Numero_Provisoire_Pour_Imprimer", "Version"};

// Every line of `avant` byte for byte in `apres`, in its order, but those of the control's keys at
// the top level (before any section or under [General]) that the save may set: `NomDuFichier`,
// never set here, keeps its line too when the value read was the file's.
::testing::AssertionResult gardeSesLignes(const std::string& avant, const std::string& apres) {
    const std::vector<std::string> la = lignesAvecFins(apres);
    auto suite = la.begin();
    bool hautNiveau = true;
    for (std::string ligne : lignesAvecFins(avant)) {
        std::string nue = ligne.starts_with("\xEF\xBB\xBF") ? ligne.substr(3) : ligne;
        if (nue.starts_with("[")) hautNiveau = nue.starts_with("[General]");
        const bool duControle = hautNiveau && !nue.starts_with("NomDuFichier=") &&
                                std::any_of(clesSacVR0.begin(), clesSacVR0.end(),
                                            [&](const std::string& c) { return nue.starts_with(c + "="); });
        if (duControle) continue;
        suite = std::find(suite, la.end(), ligne);
        if (suite == la.end()) return ::testing::AssertionFailure() << "line lost or changed: " << ligne;
        ++suite;
    }
    return ::testing::AssertionSuccess();
}

std::string valeurSac(const std::filesystem::path& p, const std::string& cle) {
    const plat::IniFile f = plat::readIniFile({p.string()});
    const auto g = f.sections.find("");
    if (g == f.sections.end()) return {};
    const auto v = g->second.find(cle);
    return v == g->second.end() ? std::string() : v->second;
}

// The bag as a teacher's files come: what is not a bag, or may not be written, stays byte for byte
// and the host says why and fails; any INI text is a bag, read whatever its line ends or its
// byte-order mark, and the save rewrites the control's lines only. A link to no file is a new bag,
// written through the link. The same on both roads.
TEST(HoteControlesSac, BothRoadsKeepAndRefuseTheSameFilesForTheSameReasons) {
    enum class Fin { ecrit, refuse, nonEcrit };
    // Where the bag's bytes are: its own file, the target (not yet there) of a link, a file in a
    // folder this user cannot write in.
    enum class Place { fichier, lienPendant, dossierLectureSeule };
    struct Cas {
        const char* nom;
        std::string octets;
        Fin fin;
        const char* raison;       // on the host's output when the bag is not taken or not written
        const char* nomDuFichier; // the value read, as the control gives it back (UTF-8)
        bool lectureSeule = false;
        Place place = Place::fichier;
    };
    const std::string figure = "Figure Varenda\r\na r\xE9" "el libre\r\n   Objet libre a, param\xE8tre: 2.5\r\n"
                               "b = 2*a\r\nFin de la figure\r\n";
    const std::string sacSimple = "[General]\r\nNomDuFichier=Tcours\r\n";
    std::string image("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF\x61", 33);
    image += "\0\0\0\0IEND\xAE\x42\x60\x82";
    // Past the largest bag: never read in part and written whole.
    std::string tropGrand = "[Historique]\n";
    while (tropGrand.size() <= (std::size_t(16) << 20)) tropGrand += "Ligne=" + std::string(1000, 'x') + "\n";
    tropGrand = "NomDuFichier=Tcours\n" + tropGrand;

    const std::vector<Cas> cas{
        {"figure.ini", figure, Fin::refuse, "n'est pas un texte INI", nullptr},
        {"utf16.ini", vktest::enUtf16("[General]\r\nNomDuFichier=Tcours\r\n", false, true), Fin::refuse,
         "n'est pas un texte INI", nullptr},
        {"image.ini", image, Fin::refuse, "n'est pas un texte INI", nullptr},
        {"trop grand.ini", tropGrand, Fin::refuse, "est trop grand", nullptr},
        {"lecture seule.ini", sacSimple, Fin::nonEcrit, "est un fichier en lecture seule", "cours", true},
        {"vide.ini", "", Fin::ecrit, nullptr, ""},
        {"lien vers rien.ini", "", Fin::ecrit, nullptr, "", false, Place::lienPendant},
        {"sac.ini", sacSimple, Fin::nonEcrit, "est un dossier en lecture seule", "cours", false,
         Place::dossierLectureSeule},
        {"crlf.ini", "; sac de la le\xC3\xA7on\r\n[General]\r\nNomDuFichier=Tcours\r\nBackColor=L255\r\n", Fin::ecrit,
         nullptr, "cours"},
        {"bom.ini", "\xEF\xBB\xBFNomDuFichier=Tcours\nLangue=fr\n", Fin::ecrit, nullptr, "cours"},
        {"h\xC3\xB4te.ini",
         "; R\xC3\xA9glages de l'h\xC3\xB4te\n[Fen\xC3\xAAtre]\nLargeur=640\nNomDuFichier=Tautre\n\n[General]\n"
         "# fin du haut\nLangue=fr\nNomDuFichier=Tcours\n",
         Fin::ecrit, nullptr, "cours"},
        // As the plain road wrote its bags before: unquoted, in the code page, its own escapes.
        {"ancien.ini",
         "BackColor=L255\nNomDuFichier=TC:\\\\cours\\\\le\xE7on 2.v2w\nNumero_Provisoire_Pour_Imprimer=T01\n",
         Fin::ecrit, nullptr, "C:\\cours\\le\xC3\xA7on 2.v2w"},
    };
    const std::filesystem::path dossier = vktest::dossierEssaiNeuf("sacs de l'h\xC3\xB4te ");
    std::filesystem::create_directories(dossier);
    for (const bool parWidget : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (parWidget ? " (widget)" : " (plain)"));
            std::filesystem::path p = dossier / c.nom;
            const std::filesystem::path cible = dossier / "cible du lien.ini";
            std::optional<vktest::DossierEnPanne> fige;
            std::filesystem::remove(p);
            std::filesystem::remove(cible);
            if (c.place == Place::lienPendant) {
                std::filesystem::create_symlink(cible.filename(), p);
            } else if (c.place == Place::dossierLectureSeule) {
                fige.emplace(dossier / "dossier fig\xC3\xA9");
                p = fige->chemin() / c.nom;
            }
            if (c.place != Place::lienPendant) std::ofstream(p, std::ios::binary) << c.octets;
            if (c.lectureSeule) std::filesystem::permissions(p, std::filesystem::perms(0444));
            if (fige) {
                fige->metEnLectureSeule();
                // The host is a process of its own: a fault of this one's writes would not reach it.
                if (::access(fige->chemin().c_str(), W_OK) == 0) {
                    std::printf("no folder read-only for the host here: %s left out\n", c.nom);
                    continue;
                }
            }
            const vktest::FinProgramme h = lanceHoteSac(p, parWidget, {"NomDuFichier", "Initialisation=Rien"});
            const std::string apres = vktest::contenuFichierEssai(p);
            if (c.place == Place::lienPendant) {
                // Still the link, its target made.
                EXPECT_TRUE(std::filesystem::is_symlink(p));
                EXPECT_TRUE(std::filesystem::is_regular_file(cible));
            }
            const int codeAttendu = c.fin == Fin::refuse ? 1 : c.fin == Fin::nonEcrit ? 4 : 0;
            EXPECT_EQ(h.statut, codeAttendu) << h.sortie;
            if (c.raison) {
                EXPECT_NE(h.sortie.find(c.raison), std::string::npos) << h.sortie;
                EXPECT_NE(h.sortie.find(c.nom), std::string::npos) << h.sortie;
            }
            if (c.fin != Fin::ecrit) {
                EXPECT_TRUE(apres == c.octets) << apres.substr(0, 200);
                if (c.lectureSeule) {
                    struct stat s{};
                    ASSERT_EQ(stat(p.c_str(), &s), 0);
                    EXPECT_EQ(s.st_mode & 07777, 0444u);
                }
            }
            if (c.fin == Fin::refuse) continue;
            // The value read has no CR and no mark before it: the plain road prints it, and on both
            // the control writes back what it holds.
            if (!parWidget) {
                EXPECT_NE(h.sortie.find("NomDuFichier = " + std::string(c.nomDuFichier) + "\n"), std::string::npos)
                    << h.sortie.substr(0, 2000);
            }
            if (c.fin != Fin::ecrit) continue;
            EXPECT_TRUE(gardeSesLignes(c.octets, apres));
            EXPECT_EQ(valeurSac(p, "NomDuFichier"), *c.nomDuFichier ? "T" + std::string(c.nomDuFichier) : "");
            EXPECT_EQ(valeurSac(p, "Initialisation"), "TRien") << apres.substr(0, 2000);
            if (c.octets.starts_with("\xEF\xBB\xBF")) {
                EXPECT_TRUE(apres.starts_with("\xEF\xBB\xBFNomDuFichier=Tcours\n"));
            }
            if (c.octets.find("\r\n") != std::string::npos) {
                EXPECT_EQ(std::count(apres.begin(), apres.end(), '\n'), std::count(apres.begin(), apres.end(), '\r'));
            }
        }
    }
    std::filesystem::remove_all(dossier);
}

}  // namespace
