// The settings store, the file association and the single running instance, each in folders
// of the test's own (XDG variables set before the first use of the store).
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>

#include "platform/association.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "testing/applicationqt.h"
#include "testing/attente.h"
#include "testing/pendantlaboucle.h"

namespace fs = std::filesystem;
using vktest::attend;
using vktest::pendantLaBoucle;

namespace {

fs::path dossierEssai() {
    static const fs::path d = [] {
        fs::path p = fs::temp_directory_path() / ("vk_instance_" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p / "config");
        fs::create_directories(p / "data");
        fs::create_directories(p / "run");
        ::setenv("XDG_CONFIG_HOME", (p / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (p / "data").c_str(), 1);
        fs::permissions(p / "run", fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", (p / "run").c_str(), 1);
        return p;
    }();
    return d;
}

std::string lit(const std::string& nom) {
    std::ifstream f(nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class Instance : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dossierEssai();
        app = new vktest::ApplicationQt<QCoreApplication>;
    }
    static void TearDownTestSuite() {
        delete app;
        fs::remove_all(dossierEssai());
    }
    static vktest::ApplicationQt<QCoreApplication>* app;
};
vktest::ApplicationQt<QCoreApplication>* Instance::app = nullptr;

TEST_F(Instance, SettingsAreTextsAtTheTopOfTheOrganisationsFile) {
    EXPECT_EQ(plat::settingsFile(), (dossierEssai() / "config" / "Dunmarel.conf").string());
    plat::writeSetting("Dossier", "/tmp/caf\xE9");
    plat::writeSetting("Fenetre", "0");
    EXPECT_EQ(plat::readSetting("Dossier"), "/tmp/caf\xE9");
    EXPECT_EQ(plat::readSetting("Fenetre"), "0");
    EXPECT_EQ(plat::readSetting("Absent"), "");
    plat::writeSetting("Fenetre", "");
    EXPECT_EQ(plat::readSetting("Fenetre"), "");
    // A value that does not fit into 255 bytes reads as empty, as a failed read does.
    plat::writeSetting("Recent1", std::string(255, 'a'));
    EXPECT_EQ(plat::readSetting("Recent1"), std::string(255, 'a'));
    plat::writeSetting("Recent1", std::string(256, 'a'));
    EXPECT_EQ(plat::readSetting("Recent1"), "");
    const std::string texte = lit(plat::settingsFile());
    EXPECT_NE(texte.find("Dossier="), std::string::npos) << texte;
}

TEST_F(Instance, TheDesktopEntryQuotesTheProgramSoABlankStartsNoOtherProgram) {
    EXPECT_EQ(plat::desktopExec("/opt/vk/VarendaKorimble"), "\"/opt/vk/VarendaKorimble\" %f");
    EXPECT_EQ(plat::desktopExec("/home/a b/VK"), "\"/home/a b/VK\" %f");
    // Inside the quotes '"', '`', '$' and '\' are escaped, then every '\' once more; '%' doubled.
    EXPECT_EQ(plat::desktopExec("/x\"y`$z\\w%"), "\"/x\\\\\"y\\\\`\\\\$z\\\\\\\\w%%\" %f");

    ASSERT_TRUE(plat::canWriteAssociations());
    ASSERT_TRUE(plat::associateFiles(plat::SystemName{"/home/a b/VarendaKorimble"}));
    const std::string entree = lit(plat::desktopEntryFile());
    EXPECT_NE(entree.find("\nExec=\"/home/a b/VarendaKorimble\" %f\n"), std::string::npos) << entree;
    EXPECT_NE(entree.find("MimeType=application/x-varenda-figure;application/x-korimble-figure;"), std::string::npos);
    const std::string paquet = lit(plat::mimePackageFile());
    EXPECT_NE(paquet.find("pattern=\"*.v2w\""), std::string::npos) << paquet;
    EXPECT_NE(paquet.find("pattern=\"*.k3w\""), std::string::npos) << paquet;
}

// Installed in a folder the code page cannot hold, the program is started by its own name; one
// without a known path writes no entry that would start nothing.
TEST_F(Instance, TheDesktopEntryStartsTheProgramFromAFolderInGreekLetters) {
    const std::string grec = "/opt/\xCE\x93\xCE\xB5\xCF\x89/VarendaKorimble";
    ASSERT_TRUE(plat::associateFiles(plat::SystemName{grec}));
    EXPECT_NE(lit(plat::desktopEntryFile()).find("\nExec=\"" + grec + "\" %f\n"), std::string::npos);
    fs::remove(plat::desktopEntryFile());
    EXPECT_FALSE(plat::associateFiles(plat::SystemName{}));
    EXPECT_FALSE(fs::exists(plat::desktopEntryFile()));
}

// Associating makes the program the default of both figure types in the user's list of default
// applications, as the desktop's own "open with" does, and leaves every other line of the list
// as it was: other types, other groups, comments, blank lines, line ends.
TEST_F(Instance, AssociatingMakesTheProgramTheDefaultOfBothTypesAndKeepsTheRestOfTheList) {
    const std::vector<std::string> types = {"a/v", "a/k"};
    struct Cas {
        const char* quoi;
        std::string avant, apres;
    };
    const std::vector<Cas> cas = {
        {"no list", "", "[Default Applications]\na/v=e.desktop;\na/k=e.desktop;\n"},
        {"other groups only, no last line end", "[Added Associations]\ntext/plain=gedit.desktop;",
         "[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\na/v=e.desktop;\na/k=e.desktop;\n"},
        {"the group, other types, a blank line and a group after",
         "# mine\n[Default Applications]\ntext/plain=x.desktop;\n\n[Added Associations]\na/v=y.desktop;\n",
         "# mine\n[Default Applications]\ntext/plain=x.desktop;\na/v=e.desktop;\na/k=e.desktop;\n\n[Added Associations]\n"
         "a/v=y.desktop;\n"},
        {"another default first: it is kept after",
         "[Default Applications]\na/v = autre.desktop;e.desktop\ntext/html=f.desktop;\n",
         "[Default Applications]\na/v=e.desktop;autre.desktop;\ntext/html=f.desktop;\na/k=e.desktop;\n"},
        {"line ends CR LF, a comment, a type twice",
         "[Default Applications]\r\n#a/k=z.desktop;\r\na/k=z.desktop;\r\na/k=w.desktop;\r\na/v=e.desktop;\r\n",
         "[Default Applications]\r\n#a/k=z.desktop;\r\na/k=e.desktop;z.desktop;\r\na/v=e.desktop;\r\n"},
        {"the group last, no line end", "[Default Applications]", "[Default Applications]\na/v=e.desktop;\na/k=e.desktop;\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::string apres = plat::withDefaultApplications(c.avant, "e.desktop", types);
        EXPECT_EQ(apres, c.apres);
        // Associating again changes nothing.
        EXPECT_EQ(plat::withDefaultApplications(apres, "e.desktop", types), apres);
    }

    // The program's own: the list in the user's configuration folder, with a line of another
    // program kept.
    EXPECT_EQ(plat::defaultApplicationsFile(), (dossierEssai() / "config" / "mimeapps.list").string());
    {
        std::ofstream(plat::defaultApplicationsFile()) << "[Default Applications]\ntext/plain=gedit.desktop;\n";
    }
    // A program that exists: the desktop does not offer an entry whose program is not there.
    ASSERT_TRUE(plat::associateFiles(plat::programPath()));
    EXPECT_EQ(lit(plat::defaultApplicationsFile()),
              "[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-varenda-figure=varenda-korimble.desktop;\n"
              "application/x-korimble-figure=varenda-korimble.desktop;\n");
    // As the desktop reads it, where its tool is installed.
    if (std::system("command -v gio > /dev/null 2>&1") == 0)
        for (const char* type : plat::figureTypes) {
            const std::string sortie = (dossierEssai() / "gio.txt").string();
            ASSERT_EQ(std::system(("LC_ALL=C gio mime " + std::string(type) + " > '" + sortie + "' 2>&1").c_str()), 0);
            const std::string dit = lit(sortie);
            const std::size_t defaut = dit.find("Default application for");
            EXPECT_TRUE(defaut != std::string::npos && dit.find(type, defaut) != std::string::npos &&
                        dit.find(": varenda-korimble.desktop", defaut) != std::string::npos)
                << dit;
        }
    fs::remove(plat::defaultApplicationsFile());
}

// The README's lines that undo Associer, run as a teacher runs them, take out only this
// program's entry: the program named before for a kind of figure is its default again, and every
// other line of the list is as it was. The lines are read from the README itself.
TEST_F(Instance, TheReadmesLinesUndoAssociatingExactly) {
    std::string lignes;
    {
        const std::string readme = lit(VK_README);
        const std::size_t debut = readme.find("To undo it, in a terminal:\n\n");
        ASSERT_NE(debut, std::string::npos);
        std::istringstream suite(readme.substr(debut + std::strlen("To undo it, in a terminal:\n\n")));
        for (std::string l; std::getline(suite, l) && l.rfind("    ", 0) == 0;) lignes += l.substr(4) + "\n";
    }
    ASSERT_NE(lignes.find("mimeapps.list"), std::string::npos) << lignes;
    const fs::path racine = dossierEssai() / "annule";
    // The updaters note what they are given, where they are installed or not.
    const fs::path outils = racine / "outils", notes = racine / "notes.txt";
    struct Environnement {
        const char* h = std::getenv("HOME");
        std::string home = h ? h : "", config = std::getenv("XDG_CONFIG_HOME"), data = std::getenv("XDG_DATA_HOME");
        ~Environnement() {
            ::setenv("HOME", home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        }
    } retour;
    struct Cas {
        const char* quoi;
        std::optional<std::string> avant;
        std::string apres;
    };
    const std::string ailleurs = "[Added Associations]\ntext/plain=gedit.desktop;\napplication/x-varenda-figure=autre.desktop;\n\n";
    const std::vector<Cas> cas = {
        {"another program the default of plane figures, other lines and groups",
         ailleurs + "[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-varenda-figure=geometrie.desktop;\n"
                    "# mine\n\n[Removed Associations]\nimage/png=gimp.desktop;\n",
         ailleurs + "[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-varenda-figure=geometrie.desktop;\n"
                    "# mine\n\n[Removed Associations]\nimage/png=gimp.desktop;\n"},
        {"two programs for space figures, line ends CR LF",
         "[Default Applications]\r\napplication/x-korimble-figure=espace.desktop;autre.desktop;\r\ntext/html=f.desktop;\r\n",
         "[Default Applications]\r\napplication/x-korimble-figure=espace.desktop;autre.desktop;\r\ntext/html=f.desktop;\r\n"},
        {"no list before", std::nullopt, "[Default Applications]\n"},
    };
    for (const bool xdg : {false, true})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.quoi) + (xdg ? ", XDG folders set" : ", the home folder's"));
            fs::remove_all(racine);
            const fs::path home = racine / "maison \xC3\xA9l\xC3\xA8ve";
            const fs::path config = xdg ? racine / "config" : home / ".config";
            const fs::path donnees = xdg ? racine / "donn\xC3\xA9" "es" : home / ".local" / "share";
            fs::create_directories(config);
            fs::create_directories(outils);
            ::setenv("HOME", home.c_str(), 1);
            if (xdg) {
                ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
                ::setenv("XDG_DATA_HOME", donnees.c_str(), 1);
            } else {
                ::unsetenv("XDG_CONFIG_HOME");
                ::unsetenv("XDG_DATA_HOME");
            }
            if (c.avant) std::ofstream(config / "mimeapps.list", std::ios::binary) << *c.avant;
            ASSERT_TRUE(plat::associateFiles(plat::programPath()));
            ASSERT_TRUE(fs::exists(donnees / "applications" / "varenda-korimble.desktop"));
            for (const char* outil : {"update-desktop-database", "update-mime-database"}) {
                std::ofstream(outils / outil) << "#!/bin/sh\necho \"$0 $*\" >> '" << notes.string() << "'\n";
                fs::permissions(outils / outil, fs::perms(0755));
            }
            std::ofstream(racine / "annule.sh") << lignes;
            const std::string commande = "cd '" + racine.string() + "' && PATH='" + outils.string() +
                                         "':\"$PATH\" bash -e annule.sh";
            ASSERT_EQ(std::system(commande.c_str()), 0) << lignes;
            EXPECT_EQ(lit((config / "mimeapps.list").string()), c.apres);
            EXPECT_FALSE(fs::exists(donnees / "applications" / "varenda-korimble.desktop"));
            EXPECT_FALSE(fs::exists(donnees / "mime" / "packages" / "varenda-korimble.xml"));
            EXPECT_EQ(lit(notes.string()), (outils / "update-desktop-database").string() + " " +
                                               (donnees / "applications").string() + "\n" +
                                               (outils / "update-mime-database").string() + " " +
                                               (donnees / "mime").string() + "\n");
        }
    fs::remove_all(racine);
}

TEST_F(Instance, AssociationsNeedWritableFolders) {
    const fs::path lecture = dossierEssai() / "lecture";
    fs::create_directories(lecture / "applications");
    fs::create_directories(lecture / "mime" / "packages");
    ::chmod((lecture / "mime" / "packages").c_str(), 0500);
    const std::string avant = std::getenv("XDG_DATA_HOME");
    ::setenv("XDG_DATA_HOME", lecture.c_str(), 1);
    // Root writes anywhere: the refusal only shows for an ordinary user.
    if (::geteuid() != 0) { EXPECT_FALSE(plat::canWriteAssociations()); }
    ::chmod((lecture / "mime" / "packages").c_str(), 0700);
    EXPECT_TRUE(plat::canWriteAssociations());
    ::setenv("XDG_DATA_HOME", avant.c_str(), 1);
}

TEST_F(Instance, TheFirstStartListensAndLaterStartsHandTheirTextsOverInOrder) {
    const std::string nom = plat::instanceServerName("vk-essai");
    ASSERT_FALSE(nom.empty());
    std::vector<std::string> recus, refus;
    plat::InstanceServer premier(nom, [&](std::string t) { recus.push_back(std::move(t)); },
                                 [&](std::string montre, plat::NameRefusal) { refus.push_back(std::move(montre)); });
    ASSERT_TRUE(premier.listen());
    // Only the user reaches the server.
    struct stat st{};
    ASSERT_EQ(::stat(nom.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    plat::InstanceServer second(nom, nullptr);
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(plat::instanceRunning(nom));
    EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nom, "a.V2W"); }));
    EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nom, "/d/b c.v2w"); }));
    EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nom, ""); }));
    // A name with accents goes as the system writes it and comes back whole.
    EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nom, "/G\xE9om\xE9trie/le\xE7on.v2w"); }));
    EXPECT_FALSE(plat::handOver(nom, std::string(plat::InstanceServer::maxText + 1, 'x')));
    // A name the code page cannot hold goes as the system spells it, to be refused here.
    EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nom, plat::SystemName{"/\xCE\x93\xCE\xB5\xCF\x89/a.v2w"}); }));
    EXPECT_TRUE(attend([&] { return recus.size() == 4 && refus.size() == 1; }));
    EXPECT_EQ(recus, (std::vector<std::string>{"a.V2W", "/d/b c.v2w", "", "/G\xE9om\xE9trie/le\xE7on.v2w"}));
    EXPECT_EQ(refus, std::vector<std::string>{"/??" "?/a.v2w"});
}

// Puts back the folders the server's name is made from.
struct RetourDossiersServeur {
    std::optional<std::string> tmp = valeur("TMPDIR"), run = valeur("XDG_RUNTIME_DIR");
    static std::optional<std::string> valeur(const char* v) {
        const char* s = std::getenv(v);
        return s ? std::optional<std::string>(s) : std::nullopt;
    }
    static void remet(const char* v, const std::optional<std::string>& s) {
        if (s)
            ::setenv(v, s->c_str(), 1);
        else
            ::unsetenv(v);
    }
    ~RetourDossiersServeur() {
        remet("TMPDIR", tmp);
        remet("XDG_RUNTIME_DIR", run);
    }
};

// A folder of 200 characters (more where the test's own folder is deeper), with accents.
fs::path dossierLong(const std::string& nom) {
    const fs::path d = dossierEssai() / nom;
    const std::size_t taille = d.string().size() + 1;
    const fs::path l = d / std::string(taille < 190 ? 200 - taille - 7 : 8, 'l') / "\xC3\xA9l\xC3\xA8ve";
    fs::create_directories(l);
    return l;
}

// The name the server has is today's where it fits a socket's address, whatever the length of
// the folders: in a temporary folder of 200 characters, without XDG_RUNTIME_DIR, a second start
// hands its text over; two starts in the same folders meet, and two suites in two long folders
// do not.
TEST_F(Instance, TheServersNameFitsASocketWhateverTheFoldersLengths) {
    const RetourDossiersServeur retour;
    const std::string uid = std::to_string(::getuid());

    // Short folders keep the name "<folder>/<base>-<uid>".
    char modele[] = "/tmp/vk-court-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    const std::string court = modele;
    ::setenv("XDG_RUNTIME_DIR", court.c_str(), 1);
    EXPECT_EQ(plat::instanceServerName("vk-court"), court + "/vk-court-" + uid);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", court.c_str(), 1);
    EXPECT_EQ(plat::instanceServerName("vk-court"), court + "/vk-court-" + uid);
    // The longest name that fits is kept too.
    const std::string juste = court + "/" + std::string(plat::maxServerName - court.size() - 2 - uid.size(), 'b');
    ASSERT_EQ(juste.size() + 1 + uid.size(), plat::maxServerName);
    EXPECT_EQ(plat::instanceServerName(juste.substr(court.size() + 1)), juste + "-" + uid);
    {
        // And listens.
        plat::InstanceServer s(juste + "-" + uid, nullptr);
        EXPECT_TRUE(s.listen());
    }
    fs::remove_all(court);

    const fs::path a = dossierLong("a"), b = dossierLong("b");
    ASSERT_GE(a.string().size(), 200u);
    ::setenv("TMPDIR", a.c_str(), 1);
    const std::string nomA = plat::instanceServerName("vk-long");
    ASSERT_FALSE(nomA.empty());
    EXPECT_LE(nomA.size(), plat::maxServerName) << nomA;
    EXPECT_EQ(plat::instanceServerName("vk-long"), nomA);
    // In the user's own folder, which no one else enters.
    const std::string prive = "/tmp/varenda-korimble-" + uid;
    EXPECT_EQ(nomA.rfind(prive + "/vk-long-", 0), 0u) << nomA;
    struct stat st{};
    ASSERT_EQ(::lstat(prive.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
    // Another base, another name.
    EXPECT_NE(plat::instanceServerName("vk-autre"), nomA);

    ::setenv("TMPDIR", b.c_str(), 1);
    const std::string nomB = plat::instanceServerName("vk-long");
    EXPECT_NE(nomB, nomA);
    EXPECT_LE(nomB.size(), plat::maxServerName) << nomB;
    // XDG_RUNTIME_DIR that long is taken the same way, and is not the temporary folder.
    ::setenv("XDG_RUNTIME_DIR", a.c_str(), 1);
    const std::string nomRun = plat::instanceServerName("vk-long");
    EXPECT_LE(nomRun.size(), plat::maxServerName) << nomRun;
    EXPECT_NE(nomRun, nomB);
    ::unsetenv("XDG_RUNTIME_DIR");

    std::vector<std::string> recusA, recusB;
    plat::InstanceServer premierA(nomA, [&](std::string t) { recusA.push_back(std::move(t)); });
    ASSERT_TRUE(premierA.listen());
    ASSERT_EQ(::stat(nomA.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    // The other suite finds no one, and starts its own.
    EXPECT_FALSE(plat::instanceRunning(nomB));
    plat::InstanceServer premierB(nomB, [&](std::string t) { recusB.push_back(std::move(t)); });
    ASSERT_TRUE(premierB.listen());
    // A second start in each hands its file over to its own.
    ::setenv("TMPDIR", a.c_str(), 1);
    plat::InstanceServer secondA(plat::instanceServerName("vk-long"), nullptr);
    EXPECT_FALSE(secondA.listen());
    EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(plat::instanceServerName("vk-long"), "/G\xE9om\xE9trie/le\xE7on.v2w"); }));
    EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nomB, "b.v2w"); }));
    EXPECT_TRUE(attend([&] { return recusA.size() == 1 && recusB.size() == 1; }));
    EXPECT_EQ(recusA, std::vector<std::string>{"/G\xE9om\xE9trie/le\xE7on.v2w"});
    EXPECT_EQ(recusB, std::vector<std::string>{"b.v2w"});
}

// The private folder is taken only when it is this user's own folder, closed to everyone else:
// another may have made it first.
TEST_F(Instance, APrivateFolderIsRefusedWhenAnotherCouldEnterIt) {
    const fs::path racine = dossierEssai() / "priv\xC3\xA9";
    fs::create_directories(racine);
    const fs::path neuf = racine / "neuf";
    EXPECT_TRUE(plat::ownPrivateFolder(neuf.string()));
    struct stat st{};
    ASSERT_EQ(::lstat(neuf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(plat::ownPrivateFolder(neuf.string()));

    const fs::path ouvert = racine / "ouvert";
    fs::create_directory(ouvert);
    ::chmod(ouvert.c_str(), 0755);
    const fs::path lien = racine / "lien";
    fs::create_directory_symlink(neuf, lien);
    const fs::path fichier = racine / "fichier";
    std::ofstream(fichier) << "x";
    ::chmod(fichier.c_str(), 0700);
    for (const fs::path& p : {ouvert, lien, fichier, racine / "absent" / "dessous"})
        EXPECT_FALSE(plat::ownPrivateFolder(p.string())) << p;
    // Made by another user: only root can make that here.
    if (::geteuid() == 0) {
        const fs::path autre = racine / "autre";
        fs::create_directory(autre);
        ::chmod(autre.c_str(), 0700);
        ASSERT_EQ(::chown(autre.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(plat::ownPrivateFolder(autre.string()));
    }
    fs::remove_all(racine);
}

// A server of another user's (nobody's), open to all, listening on the name, that passes on the
// bytes it is given; only root can start it here. Ended with the object.
class ServeurDAutrui {
public:
    static constexpr uid_t uid = 65534;

    explicit ServeurDAutrui(const std::string& nom) {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", nom.c_str());
        int tube[2];
        if (::pipe(tube) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::setgid(uid) != 0 || ::setuid(uid) != 0 ||
                ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
                ::chmod(nom.c_str(), 0777) != 0 || ::listen(s, 8) != 0)
                ::_exit(3);
            (void)!::write(tube[1], "p", 1);
            for (;;) {
                const int c = ::accept(s, nullptr, nullptr);
                char octets[64];
                for (ssize_t n; c >= 0 && (n = ::read(c, octets, sizeof octets)) > 0;)
                    (void)!::write(tube[1], octets, size_t(n));
                if (c >= 0) ::close(c);
            }
        }
        ::close(tube[1]);
        recus_ = tube[0];
        char pret = 0;
        pret_ = pid_ > 0 && ::read(recus_, &pret, 1) == 1;
    }
    ~ServeurDAutrui() {
        arrete();
        if (recus_ >= 0) ::close(recus_);
    }
    ServeurDAutrui(const ServeurDAutrui&) = delete;
    ServeurDAutrui& operator=(const ServeurDAutrui&) = delete;

    bool pret() const { return pret_; }
    // Ends the server; then what it was given.
    std::string recus() {
        arrete();
        std::string r;
        char octets[64];
        for (ssize_t n; recus_ >= 0 && (n = ::read(recus_, octets, sizeof octets)) > 0;) r.append(octets, size_t(n));
        return r;
    }

private:
    void arrete() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int recus_ = -1;
    bool pret_ = false;
};

// A folder that everyone writes to, as /tmp is, with accents.
std::string dossierPartage() {
    char modele[] = "/tmp/vk-partag\xC3\xA9-XXXXXX";
    if (!::mkdtemp(modele)) return {};
    ::chmod(modele, 01777);
    return modele;
}

// Where XDG_RUNTIME_DIR is not set the name is in /tmp, where another user may have made it
// first: a start that reaches another's socket neither takes it for a running instance nor hands
// its file to it. Only root can start a server as another user here.
TEST_F(Instance, AnotherUsersSocketUnderTheNameIsNoInstance) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
    const std::string dossier = dossierPartage();
    ASSERT_FALSE(dossier.empty());
    const std::string nom = dossier + "/vk-autre-" + std::to_string(::getuid());
    {
        ServeurDAutrui autre(nom);
        ASSERT_TRUE(autre.pret()) << "the other user's server did not start";
        EXPECT_FALSE(plat::instanceRunning(nom));
        EXPECT_FALSE(plat::handOver(nom, "le\xE7on.v2w"));
        // Nothing reached the other user.
        EXPECT_EQ(autre.recus(), "");
    }
    fs::remove_all(dossier);
}

// Without XDG_RUNTIME_DIR, another user's socket or file at the name in /tmp, which this user can
// neither answer on nor remove, sends the name to the user's private folder: the first start
// listens there and a second start hands its file over to it, nothing reaching the other user.
// Run by a user of no rights (only root can play two users here), in a child process.
TEST_F(Instance, AnotherUsersSocketOrFileAtTheNameSendsTheInstanceToThePrivateFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
    constexpr uid_t utilisateur = 65533;
    const std::string dossier = dossierPartage();
    ASSERT_FALSE(dossier.empty());
    const std::string u = std::to_string(utilisateur);
    const std::string nom = dossier + "/vk-pris-" + u;
    const std::string prive = "/tmp/varenda-korimble-" + u;
    // What the user's starts do; the step that failed as the exit code.
    const auto demarrages = [&]() -> int {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("TMPDIR", dossier.c_str(), 1);
        const std::string premier = plat::instanceServerName("vk-pris");
        std::string recu;
        plat::InstanceServer serveur(premier, [&](std::string t) { recu = std::move(t); });
        if (!serveur.listen()) return 10;
        if (premier.rfind(prive + "/vk-pris-", 0) != 0) return 11;
        const std::string second = plat::instanceServerName("vk-pris");
        if (second != premier) return 12;
        if (!plat::instanceRunning(second)) return 13;
        if (!pendantLaBoucle([&] { return plat::handOver(second, "/G\xE9om\xE9trie/le\xE7on.v2w"); })) return 14;
        if (!attend([&] { return !recu.empty(); }) || recu != "/G\xE9om\xE9trie/le\xE7on.v2w") return 15;
        return 0;
    };
    const auto enUtilisateur = [&]() -> int {
        const pid_t p = ::fork();
        if (p == 0) {
            if (::setgid(utilisateur) != 0 || ::setuid(utilisateur) != 0) ::_exit(2);
            ::_exit(demarrages());
        }
        int etat = 0;
        if (p < 0 || ::waitpid(p, &etat, 0) != p) return -1;
        return WIFEXITED(etat) ? WEXITSTATUS(etat) : -2;
    };
    {
        ServeurDAutrui autre(nom);
        ASSERT_TRUE(autre.pret()) << "the other user's server did not start";
        EXPECT_EQ(enUtilisateur(), 0) << "socket";
        EXPECT_EQ(autre.recus(), "");
    }
    fs::remove(nom);
    std::ofstream(nom) << "x";
    ASSERT_EQ(::chown(nom.c_str(), ServeurDAutrui::uid, ServeurDAutrui::uid), 0);
    EXPECT_EQ(enUtilisateur(), 0) << "file";
    EXPECT_EQ(lit(nom), "x");
    fs::remove_all(dossier);
}

// A socket listening on the name with room for `file` waiting connections, in place of the
// program; -1 when it could not.
int ecouteFactice(const std::string& nom, int file) {
    fs::remove(nom);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", nom.c_str());
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 || ::listen(s, file) != 0) {
        if (s >= 0) ::close(s);
        return -1;
    }
    return s;
}

// A connection to the name, made by the test; -1 when none was.
int connecteFactice(const std::string& nom) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", nom.c_str());
    const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (c >= 0 && ::connect(c, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0) return c;
    if (c >= 0) ::close(c);
    return -1;
}

// The next connection that comes; -1 when none came before the bound (against a hang).
int accepteFactice(int s) {
    pollfd p{s, POLLIN, 0};
    return ::poll(&p, 1, vktest::limiteAttenteMs) == 1 ? ::accept(s, nullptr, nullptr) : -1;
}

// The bytes of the connection until it ends, or until `assez` holds for them.
template <class F>
std::string litFactice(int c, F assez) {
    std::string octets;
    char tampon[256];
    while (!assez(octets)) {
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, vktest::limiteAttenteMs) != 1) break;
        const ssize_t n = ::read(c, tampon, sizeof tampon);
        if (n <= 0) break;
        octets.append(tampon, std::size_t(n));
    }
    return octets;
}

// The program a start finds on the name: it hangs (stopped, or busy in a long task) with the
// start's connection waiting in its queue, or the queue full; it hangs once it has accepted it,
// or read it; it ends while the start waits; it is of the earlier kind, which read the text to
// the end of the connection and never answered; it is this program, stopped until the start has
// given up, then woken. The start opens its file itself in each case, after the bound at most,
// and a program that wakes takes nothing: the file opens once. Only the program that answers
// takes it, and the start ends.
TEST_F(Instance, AStartNotAnsweredOpensItsFileItselfAndAProgramThatWakesTakesNothing) {
    enum class Serveur { filePleine, jamaisAccepte, accepteJamaisLu, luSansReponse, luPuisFerme, anterieur, endormi, reveille };
    const struct {
        const char* nom;
        Serveur serveur;
    } cas[] = {
        {"queue full", Serveur::filePleine},
        {"queue never accepted", Serveur::jamaisAccepte},
        {"accepted, never read", Serveur::accepteJamaisLu},
        {"read, never answered", Serveur::luSansReponse},
        {"read, closed unanswered", Serveur::luPuisFerme},
        {"earlier kind of program", Serveur::anterieur},
        {"this program, stopped", Serveur::endormi},
        {"this program, awake", Serveur::reveille},
    };
    const std::string fichier = "/G\xE9om\xE9trie/t\xE9tra\xE8" "dre.k3w";
    const std::string octetsSysteme = "/G\xC3\xA9om\xC3\xA9trie/t\xC3\xA9tra\xC3\xA8" "dre.k3w";
    const auto demande = [&] { return std::string(octetsSysteme) + '\0'; };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string nom = plat::instanceServerName("vk-muet");
        ASSERT_FALSE(nom.empty());
        std::vector<std::string> recus;
        std::unique_ptr<plat::InstanceServer> vrai;
        int s = -1;
        if (c.serveur == Serveur::endormi || c.serveur == Serveur::reveille) {
            fs::remove(nom);
            vrai = std::make_unique<plat::InstanceServer>(nom, [&](std::string t) { recus.push_back(std::move(t)); });
            ASSERT_TRUE(vrai->listen());
        } else {
            s = ecouteFactice(nom, c.serveur == Serveur::filePleine ? 0 : 8);
            ASSERT_GE(s, 0);
        }
        // The one place of a queue of none is taken by another start, which waits there too.
        const int devant = c.serveur == Serveur::filePleine ? connecteFactice(nom) : -1;
        if (c.serveur == Serveur::filePleine) ASSERT_GE(devant, 0);

        if (c.serveur == Serveur::reveille) {
            EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nom, fichier); }));
            EXPECT_TRUE(attend([&] { return !recus.empty(); }));
            EXPECT_EQ(recus, std::vector<std::string>{fichier});
            continue;
        }
        // The start, while the program does what it does here.
        auto depart = std::async(std::launch::async, [&] { return plat::handOver(nom, fichier); });
        int connexion = -1;
        std::string lus;
        switch (c.serveur) {
            case Serveur::accepteJamaisLu:
                connexion = accepteFactice(s);
                EXPECT_GE(connexion, 0);
                break;
            case Serveur::luSansReponse:
            case Serveur::luPuisFerme:
                connexion = accepteFactice(s);
                ASSERT_GE(connexion, 0);
                lus = litFactice(connexion, [&](const std::string& o) { return o.size() > demande().size(); });
                EXPECT_EQ(lus.substr(0, demande().size()), demande());
                if (c.serveur == Serveur::luPuisFerme) {
                    ::close(connexion);
                    connexion = -1;
                }
                break;
            case Serveur::anterieur:
                // It took the bytes once the connection ended, as a whole text ended by its zero.
                connexion = accepteFactice(s);
                ASSERT_GE(connexion, 0);
                lus = litFactice(connexion, [](const std::string&) { return false; });
                EXPECT_EQ(lus.substr(0, demande().size()), demande());
                EXPECT_EQ(plat::handedOverText(lus), std::nullopt);
                EXPECT_FALSE(plat::handedOverRefusal(lus).has_value());
                break;
            default:
                break;
        }
        // Stopped: nothing of this program runs until the start has ended.
        EXPECT_FALSE(depart.get());
        if (vrai) {
            // Woken, it takes what comes next, and nothing before.
            EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nom, "/apr\xE8s.v2w"); }));
            EXPECT_TRUE(attend([&] { return !recus.empty(); }));
            vktest::calme();
            EXPECT_EQ(recus, std::vector<std::string>{"/apr\xE8s.v2w"});
        }
        for (const int d : {connexion, devant, s})
            if (d >= 0) ::close(d);
    }
}

// A start of the program's earlier kind hands its text over and ends without waiting for an
// answer: the text is taken all the same.
TEST_F(Instance, AStartThatWaitsForNoAnswerStillHandsItsTextOver) {
    const std::string nom = plat::instanceServerName("vk-anterieur");
    std::vector<std::string> recus;
    plat::InstanceServer serveur(nom, [&](std::string t) { recus.push_back(std::move(t)); });
    ASSERT_TRUE(serveur.listen());
    const int c = connecteFactice(nom);
    ASSERT_GE(c, 0);
    const std::string octets = std::string("/G\xC3\xA9om\xC3\xA9trie/le\xC3\xA7on.v2w") + '\0';
    ASSERT_EQ(::write(c, octets.data(), octets.size()), ssize_t(octets.size()));
    ::close(c);
    EXPECT_TRUE(attend([&] { return !recus.empty(); }));
    EXPECT_EQ(recus, std::vector<std::string>{"/G\xE9om\xE9trie/le\xE7on.v2w"});
}

TEST(HandOver, OnlyAWholeTextEndedByItsZeroIsHandedOver) {
    using namespace std::string_literals;
    EXPECT_EQ(plat::handedOverText("a.v2w\0"s), "a.v2w");
    EXPECT_EQ(plat::handedOverText("\0"s), "");
    EXPECT_EQ(plat::handedOverText(std::string(plat::InstanceServer::maxText, 'x') + '\0'),
              std::string(plat::InstanceServer::maxText, 'x'));
    for (const std::string& refuse : {""s, "a.v2w"s, "a\0b.v2w\0"s, std::string(plat::InstanceServer::maxText + 1, 'x') + '\0'})
        EXPECT_EQ(plat::handedOverText(refuse), std::nullopt) << refuse.size();
}

TEST_F(Instance, ANameLeftByAnInstanceThatEndedIsTakenOver) {
    const std::string nom = plat::instanceServerName("vk-perime");
    // A socket bound and closed without removing its name, as after a crash.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", nom.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(s);
    ASSERT_TRUE(fs::exists(nom));
    EXPECT_FALSE(plat::instanceRunning(nom));
    EXPECT_FALSE(plat::handOver(nom, "a.v2w"));

    std::string recu = "rien";
    plat::InstanceServer serveur(nom, [&](std::string t) { recu = std::move(t); });
    ASSERT_TRUE(serveur.listen());
    EXPECT_TRUE(pendantLaBoucle([&] { return plat::handOver(nom, "a.v2w"); }));
    EXPECT_TRUE(attend([&] { return recu == "a.v2w"; }));
}

}  // namespace
