#pragma once
// A program of the tests' own run to its end: its exit status and what it printed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/attente.h"
#include "testing/fichiersessai.h"

namespace vktest {

struct FinProgramme {
    int statut = -1;     // the exit status (128 + the signal that ended it), -1 when it could not run
    std::string sortie;  // what it printed on its standard output, and its errors where asked
};

using HorlogeFin = std::chrono::steady_clock;

// The child killed once its bound has passed, and its end collected.
inline bool tueApresLaLimite(pid_t enfant, int& statut) {
    kill(enfant, SIGKILL);
    waitpid(enfant, &statut, 0);
    return false;
}

// The end asked of the child in turn until the deadline, each pause twice the last up to 50 ms:
// the wait where the kernel gives no descriptor to poll for its end.
inline bool attendFinParSondage(pid_t enfant, int& statut, HorlogeFin::time_point echeance) {
    std::chrono::milliseconds pause{1};
    for (;;) {
        const pid_t fini = waitpid(enfant, &statut, WNOHANG);
        if (fini == enfant) return true;
        if (fini < 0 && errno != EINTR) return false;
        const auto reste = echeance - HorlogeFin::now();
        if (reste <= HorlogeFin::duration::zero()) return tueApresLaLimite(enfant, statut);
        std::this_thread::sleep_for(std::min<HorlogeFin::duration>(pause, reste));
        pause = std::min(pause * 2, std::chrono::milliseconds{50});
    }
}

// How the child's end is waited for: through a descriptor of the process where the kernel gives
// one, else by asking in turn.
enum class AttenteFin { descripteur, sondage };

// The program's end, waited for with a bound (against a hang only, never a measure of speed):
// the one given, or limiteAttenteMs for none (0). A program still running once it has passed is
// killed, and false is returned.
inline bool attendFinProgramme(pid_t enfant, int& statut, int limiteMs, AttenteFin attente = AttenteFin::descripteur) {
    const auto echeance = HorlogeFin::now() + std::chrono::milliseconds(limiteMs > 0 ? limiteMs : limiteAttenteMs);
    const int fin = attente == AttenteFin::descripteur ? int(syscall(SYS_pidfd_open, enfant, 0)) : -1;
    if (fin < 0) return attendFinParSondage(enfant, statut, echeance);
    int pret = -1;
    do {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(echeance - HorlogeFin::now());
        pollfd p{fin, POLLIN, 0};
        pret = poll(&p, 1, int(std::max<std::chrono::milliseconds::rep>(reste.count(), 0)));
    } while (pret < 0 && errno == EINTR);
    close(fin);
    if (pret == 0) return tueApresLaLimite(enfant, statut);
    // A poll that failed tells nothing of the end: it is waited for within what is left.
    if (pret < 0) return attendFinParSondage(enfant, statut, echeance);
    return waitpid(enfant, &statut, 0) == enfant;
}

// `sortie` receives what it prints, and stays. A program that hangs past the bound (limiteAttenteMs
// for none) is killed and its status is -1, what it printed kept.
inline FinProgramme lanceJusquAuBout(std::vector<std::string> a, const std::filesystem::path& sortie,
                                     bool avecErreurs = false, int limiteMs = 0) {
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (avecErreurs) posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    FinProgramme fin;
    pid_t enfant = 0;
    const int rendu = posix_spawn(&enfant, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rendu != 0) return fin;
    int statut = 0;
    if (!attendFinProgramme(enfant, statut, limiteMs)) {
        fin.sortie = contenuFichierEssai(sortie);
        return fin;
    }
    fin.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + (WIFSIGNALED(statut) ? WTERMSIG(statut) : 0);
    fin.sortie = contenuFichierEssai(sortie);
    return fin;
}

}  // namespace vktest
