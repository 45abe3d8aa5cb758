// The test host with KR0 on a screen of its own: a saved figure of points, a segment and a solid
// is shown, a line is run on it, the screen is captured and the document saved again.
// Runs under shell/tests/sur-ecran-x.sh; the captures stay in "hote-ecran" beside the program.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QDeadlineTimer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/lanceprogramme.h"

namespace {

// The background the document gives the control: a colour the screen shows nowhere else.
constexpr int fondHoteEcranKR0 = 0xC0FFFF;  // red FF, green FF, blue C0
const QRgb fondEcranKR0 = qRgb(0xFF, 0xFF, 0xC0);
// Against a hang only, never a measure of speed.
constexpr int limiteHoteEcranMs = 120000;

const char* const sacHoteEcranKR0 =
    "BackColor=L12648447\n"
    "TexteDeLaFigure=TFigure Korimble\\r\\n"
    "A point libre dans l'espace\\r\\n   Objet libre A, param\xE8tres: 0, 0, 0\\r\\n"
    "B point libre dans l'espace\\r\\n   Objet libre B, param\xE8tres: 4, 0, 0\\r\\n"
    "C point libre dans l'espace\\r\\n   Objet libre C, param\xE8tres: 0, 4, 0\\r\\n"
    "D point libre dans l'espace\\r\\n   Objet libre D, param\xE8tres: 0, 0, 4\\r\\n"
    "s segment [AB]\\r\\nW poly\xE8" "dre convexe de sommets ABCD\\r\\nFin de la figure\n";

std::filesystem::path dossierHoteEcran() {
    const std::filesystem::path d = std::filesystem::path(HOTE_ECRAN_SORTIE);
    std::filesystem::create_directories(d);
    return d;
}

std::string litHoteEcran(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

struct SortieHoteEcran {
    int statut = -1;     // the exit status, -1 when it could not run or had to be stopped
    std::string sortie;  // what it printed
};

// Runs the host on a copy of the document (none: a new control) with the given member calls. Its
// output read to the end is its exit; a box it shows is closed and named there, and the bound only
// stops a host that would hang all the same.
SortieHoteEcran lanceHoteEcranSortie(const std::filesystem::path& sac, const std::filesystem::path& image,
                                     std::vector<std::string> appels, const char* document = sacHoteEcranKR0,
                                     const char* controle = "KR0") {
    std::filesystem::remove(sac);
    if (document) std::ofstream(sac, std::ios::binary) << document;
    std::vector<std::string> a{HOTE_CONTROLES, controle, sac.string(), "--capture", image.string()};
    a.insert(a.end(), appels.begin(), appels.end());
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    SortieHoteEcran r;
    int tube[2];
    if (pipe(tube) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    pid_t enfant = 0;
    const bool lance = posix_spawn(&enfant, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(tube[1]);
    if (!lance) {
        close(tube[0]);
        return r;
    }
    const QDeadlineTimer fin(limiteHoteEcranMs);
    bool bloque = false;
    for (;;) {
        pollfd p{tube[0], POLLIN, 0};
        if (poll(&p, 1, int(std::max<qint64>(fin.remainingTime(), 0))) <= 0) {
            bloque = true;
            break;
        }
        char morceau[4096];
        const ssize_t n = read(tube[0], morceau, sizeof morceau);
        if (n <= 0) break;
        r.sortie.append(morceau, std::size_t(n));
    }
    close(tube[0]);
    if (bloque) kill(enfant, SIGKILL);
    int statut = 0;
    if (waitpid(enfant, &statut, 0) != enfant || bloque) return r;
    r.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    return r;
}


// The control's area on the screen (where its background shows) and the ink drawn in it.
struct DessinEcranKR0 {
    QRect zone;
    int encre = 0;
};

DessinEcranKR0 dessinHoteEcran(const QImage& image) {
    DessinEcranKR0 d;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (fondEcranKR0 & 0xFFFFFF)) d.zone |= QRect(x, y, 1, 1);
    for (int y = d.zone.top(); y <= d.zone.bottom(); ++y)
        for (int x = d.zone.left(); x <= d.zone.right(); ++x)
            d.encre += qGray(image.pixel(x, y)) < 128;
    return d;
}

}  // namespace

TEST(HoteEcranKR0, ASavedSpaceFigureIsDrawnAndALineAddsToIt) {
    static_assert(fondHoteEcranKR0 == 12648447);
    const std::filesystem::path d = dossierHoteEcran();
    const SortieHoteEcran seule = lanceHoteEcranSortie(d / "figure.ini", d / "figure.png", {});
    ASSERT_EQ(seule.statut, 0) << seule.sortie;
    const SortieHoteEcran avecLigne = lanceHoteEcranSortie(
        d / "ligne.ini", d / "ligne.png", {"ExecuteLigne|t segment [CD]", "ExecuteLigne|M milieu du segment [BC]"});
    ASSERT_EQ(avecLigne.statut, 0) << avecLigne.sortie;

    const QImage figure(QString::fromStdString((d / "figure.png").string()));
    const QImage ligne(QString::fromStdString((d / "ligne.png").string()));
    ASSERT_FALSE(figure.isNull());
    ASSERT_FALSE(ligne.isNull());
    const DessinEcranKR0 avant = dessinHoteEcran(figure);
    const DessinEcranKR0 apres = dessinHoteEcran(ligne);
    // The control fills the host's window, in the document's colour, and the solid's edges show.
    EXPECT_GT(avant.zone.width(), 400);
    EXPECT_GT(avant.zone.height(), 300);
    EXPECT_GT(avant.encre, 300);
    // The new point's name is ink the first figure does not have.
    EXPECT_GT(apres.encre, avant.encre + 10);

    // The document saved afterwards holds the figure with its new lines, and the figure's number;
    // typed in the code page, it stays in it, and the line of a value unchanged stays as it was.
    const std::string sac = litHoteEcran(d / "ligne.ini");
    EXPECT_NE(sac.find("M milieu du segment [BC]"), std::string::npos) << sac;
    EXPECT_NE(sac.find("t segment [CD]"), std::string::npos) << sac;
    EXPECT_NE(sac.find("W poly\xE8" "dre convexe de sommets ABCD"), std::string::npos) << sac;
    EXPECT_NE(sac.find("Numero_Provisoire_Pour_Imprimer=\"I1\"\n"), std::string::npos) << sac;
    EXPECT_NE(sac.find("BackColor=L12648447\n"), std::string::npos) << sac;
}

// A line typed with accents, as a terminal gives it (UTF-8), reaches a new control in its code
// page and makes the point; the figure's text, its accents and the control's own, prints as typed.
TEST(HoteEcranKR0, AnAccentedLineMakesItsPointAndPrintsAsTyped) {
    // The document in a teacher's folder named with accents.
    const std::filesystem::path d = dossierHoteEcran() / "G\xC3\xA9om\xC3\xA9trie";
    std::filesystem::create_directories(d);
    const std::string ligne = "B point de coordonnées (0,0,0) dans le repère Rxyz";
    const SortieHoteEcran h = lanceHoteEcranSortie(d / "accents.ini", d / "accents.png",
                                                   {"ExecuteLigne|" + ligne, "ObjetValide|B", "TexteFigure"}, nullptr);
    ASSERT_EQ(h.statut, 0) << h.sortie;
    EXPECT_NE(h.sortie.find("ExecuteLigne = (vide)\n"), std::string::npos) << h.sortie;
    EXPECT_NE(h.sortie.find("ObjetValide = 1\n"), std::string::npos) << h.sortie;
    EXPECT_NE(h.sortie.find("TexteFigure = "), std::string::npos) << h.sortie;
    EXPECT_NE(h.sortie.find(ligne), std::string::npos) << h.sortie;
    EXPECT_NE(h.sortie.find("Numéro de version"), std::string::npos) << h.sortie;
    // Kept in the new document as typed, in UTF-8.
    EXPECT_NE(litHoteEcran(d / "accents.ini").find("B point de coordonn\xC3\xA9" "es"), std::string::npos);
}

// A document in a folder the code page cannot hold: the host's name is the system's own, so the
// control reads the figure saved there and saves it back whole.
TEST(HoteEcranKR0, ADocumentInAFolderInGreekLettersKeepsItsFigure) {
    const std::filesystem::path d = dossierHoteEcran() / "\xCE\x93\xCE\xB5\xCF\x89";
    std::filesystem::create_directories(d);
    const std::string ligne = "B point de coordonnées (0,0,0) dans le repère Rxyz";
    const SortieHoteEcran cree =
        lanceHoteEcranSortie(d / "grec.ini", d / "grec.png", {"ExecuteLigne|" + ligne}, nullptr);
    ASSERT_EQ(cree.statut, 0) << cree.sortie;
    const std::string sac = litHoteEcran(d / "grec.ini");
    ASSERT_NE(sac.find("B point de coordonn\xC3\xA9" "es"), std::string::npos) << sac;
    const SortieHoteEcran relu = lanceHoteEcranSortie(d / "grec.ini", d / "grec.png", {"ObjetValide|B"}, sac.c_str());
    ASSERT_EQ(relu.statut, 0) << relu.sortie;
    EXPECT_NE(relu.sortie.find("ObjetValide = 1\n"), std::string::npos) << relu.sortie;
    EXPECT_NE(litHoteEcran(d / "grec.ini").find("B point de coordonn\xC3\xA9" "es"), std::string::npos);
}

// Through the widget for Qt programs the host's window owns the control, as a Qt program's
// window does: the program quits with the control open, the window goes and takes the control
// along, and the bag is written.
TEST(HoteEcranKR0, ThroughTheWidgetTheWindowTakesTheControlAlong) {
    const std::filesystem::path d = dossierHoteEcran() / "le\xC3\xA7on";
    std::filesystem::create_directories(d);
    const SortieHoteEcran h = lanceHoteEcranSortie(d / "widget.ini", d / "widget.png", {"--widget"}, nullptr);
    ASSERT_EQ(h.statut, 0) << h.sortie;
    EXPECT_NE(h.sortie.find("evenement 2"), std::string::npos) << h.sortie;
    EXPECT_FALSE(QImage(QString::fromStdString((d / "widget.png").string())).isNull());
    EXPECT_NE(litHoteEcran(d / "widget.ini").find("Numero_Provisoire_Pour_Imprimer"), std::string::npos);
}

// No one answers a box in a capture run: one the control shows (here VR0 asked for a version it
// is not) is pictured beside the capture, closed and named on the host's output, and the run
// fails, long before the bound that stops a host that hangs.
TEST(HoteEcranKR0, ABoxNoOneAnswersIsNamedAndFailsTheRun) {
    const std::filesystem::path d = dossierHoteEcran() / "bo\xC3\xAEte";
    std::filesystem::create_directories(d);
    std::filesystem::remove(d / "version-boite.png");
    const SortieHoteEcran h =
        lanceHoteEcranSortie(d / "version.ini", d / "version.png", {"ExecuteSelonCode|5|zz"}, nullptr, "VR0");
    EXPECT_EQ(h.statut, 3) << h.sortie;
    // That box, and it alone.
    std::vector<std::string> nommees;
    std::istringstream lignes(h.sortie);
    for (std::string l; std::getline(lignes, l);)
        if (l.rfind("hote_controles: a box", 0) == 0) nommees.push_back(l);
    EXPECT_EQ(nommees, std::vector<std::string>{"hote_controles: a box no step expected: QMessageBox \"VR0\": \"Version "
                                                "trop ancienne de VR0 ; il faut la version zz ou plus\""})
        << h.sortie;
    EXPECT_FALSE(QImage(QString::fromStdString((d / "version-boite.png").string())).isNull());
}

// A box that shows while the capture is under way, from a user's later action 0 to 200 ms after
// the capture is armed (before the capture, during it or after it): named once whatever the watch
// and the capture were doing, pictured standing (not the black screen once the host has gone),
// and the run fails with 3.
TEST(HoteEcranKR0, ABoxShownAroundTheCaptureIsNamedOnceAndPictured) {
    const std::filesystem::path d = dossierHoteEcran() / "bo\xC3\xAEte-apr\xC3\xA8s";
    std::filesystem::create_directories(d);
    for (int delai = 0; delai <= 200; delai += 10) {
        const std::string nom = "apres-" + std::to_string(delai);
        SCOPED_TRACE(nom);
        const std::filesystem::path image = d / (nom + ".png"), photo = d / (nom + "-boite.png");
        std::filesystem::remove(photo);
        const SortieHoteEcran h = lanceHoteEcranSortie(d / (nom + ".ini"), image,
                                                       {"--apres", std::to_string(delai), "ExecuteSelonCode|5|zz"}, nullptr, "VR0");
        EXPECT_EQ(h.statut, 3) << h.sortie;
        std::size_t nommees = 0;
        for (std::size_t p = h.sortie.find("hote_controles: a box"); p != std::string::npos;
             p = h.sortie.find("hote_controles: a box", p + 1))
            ++nommees;
        EXPECT_EQ(nommees, 1u) << h.sortie;
        EXPECT_NE(h.sortie.find("Version trop ancienne de VR0"), std::string::npos) << h.sortie;
        // The box stands in its picture: the screen is far from black.
        const QImage boite(QString::fromStdString(photo.string()));
        ASSERT_FALSE(boite.isNull());
        qint64 allumes = 0;
        for (int y = 0; y < boite.height(); y += 2)
            for (int x = 0; x < boite.width(); x += 2)
                if ((boite.pixel(x, y) & 0xFFFFFF) != 0) ++allumes;
        EXPECT_GT(allumes * 4, qint64(boite.width()) * boite.height() / 20) << "a black picture";
    }
}

// A host as the README shows one, on a desktop: it quits while a window of its control is open
// (the property page, the figure's text editor, a box of the figure's or a question of the
// layer's in its modal loop), by the close box of its last window or, with a box, by its Quit
// item or by closing its window itself; or the user closes the control's window by its close box
// first, which only hides it, and the host quits after; or the host holds its first quit back (a
// filter, its window refusing to close) and the control's window stands on the screen as it
// stood until the second. Each run ends with 0 and writes the bag, VR0 and KR0 alike; the screen
// with the window open is pictured in "quitte" beside the program. A box blocks the host's
// window, whose close box then does nothing. (Every road, QCoreApplication::exit too, is tried
// offscreen with the widget's tests.)
TEST(HoteEcranQuitte, TheHostQuitsWhateverWindowOfItsControlIsOpenAndWritesTheBag) {
    const std::filesystem::path d = dossierHoteEcran() / "quitte";
    std::filesystem::create_directories(d);
    struct Controle {
        const char* nom;
        const char* ligne;  // of the figure made, as its bag holds it
    } controles[] = {{"VR0", "b = 2*a"}, {"KR0", "Objet libre A, param\xC3\xA8tres: 1, 2, 3"}};
    for (const Controle& c : controles)
        for (const std::string fenetre : {"page", "editeur", "boite", "question"})
            for (const std::string sortie : {"quit", "ferme", "fenetre", "filtre", "refus"}) {
                const bool boite = fenetre == "boite" || fenetre == "question";
                const bool retenu = sortie == "filtre" || sortie == "refus";
                // Qt's quit of a window that no box blocks asks no window manager (tried offscreen);
                // the question is the layer's own, alike for both controls.
                if (!boite && sortie == "quit") continue;
                if (boite && retenu) continue;
                if (fenetre == "question" && std::string_view(c.nom) == "KR0") continue;
                const std::string cas = std::string(c.nom) + "-" + fenetre + "-" + sortie;
                SCOPED_TRACE(cas);
                const std::filesystem::path sac = d / (cas + ".ini");
                std::filesystem::remove(sac);
                const vktest::FinProgramme fin = vktest::lanceJusquAuBout(
                    {QUITTE_OUVERT, c.nom, sac.string(), fenetre, sortie, (d / (cas + ".png")).string()},
                    d / "sortie.txt", false, limiteHoteEcranMs);
                EXPECT_EQ(fin.statut, 0) << fin.sortie;
                EXPECT_TRUE(fin.sortie.starts_with("montree: ")) << fin.sortie;
                // Closed by its close box, the control's window went and the host ran on.
                if (sortie == "fenetre") {
                    EXPECT_NE(fin.sortie.find("\ncachee\n"), std::string::npos) << fin.sortie;
                }
                // A box ended by the quit answers as its close box does: No to a question.
                if (fenetre == "question") {
                    EXPECT_NE(fin.sortie.find("\nreponse 7\n"), std::string::npos) << fin.sortie;
                }
                // The quit the host held back left the window on the screen as it stood.
                if (retenu) {
                    const std::string titre = fin.sortie.substr(0, fin.sortie.find('\n')).substr(sizeof "montree: " - 1);
                    EXPECT_NE(fin.sortie.find("\ntoujours montree: " + titre + "\n"), std::string::npos) << fin.sortie;
                }
                EXPECT_TRUE(fin.sortie.ends_with("exec fini\n")) << fin.sortie;
                EXPECT_NE(litHoteEcran(sac).find(c.ligne), std::string::npos) << litHoteEcran(sac);
                EXPECT_FALSE(QImage(QString::fromStdString((d / (cas + ".png")).string())).isNull());
            }
}
