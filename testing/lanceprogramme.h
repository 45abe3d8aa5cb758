#pragma once
// A program of the tests' own run to its end: its exit status and what it printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/fichiersessai.h"

namespace vktest {

struct FinProgramme {
    int statut = -1;     // the exit status (128 + the signal that ended it), -1 when it could not run
    std::string sortie;  // what it printed on its standard output, and its errors where asked
};

// `sortie` receives what it prints, and stays.
inline FinProgramme lanceJusquAuBout(std::vector<std::string> a, const std::filesystem::path& sortie,
                                     bool avecErreurs = false) {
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
    if (waitpid(enfant, &statut, 0) != enfant) return fin;
    fin.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + (WIFSIGNALED(statut) ? WTERMSIG(statut) : 0);
    fin.sortie = contenuFichierEssai(sortie);
    return fin;
}

}  // namespace vktest
