// The tests' own wait for a child program: bounded by either road, the kernel's descriptor of the
// process or the asking in turn, so that a child that hangs ends its test instead of the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "testing/lanceprogramme.h"

namespace {

pid_t lance(std::vector<std::string> a) {
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t enfant = 0;
    if (posix_spawn(&enfant, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return enfant;
}

struct CasFin {
    const char* nom;
    const char* script;
    int limiteMs;
    bool fini;
    int statut;  // the exit status, or the signal that ended it when it did not end
};

TEST(LanceProgramme, AChildsEndIsWaitedForWithinItsBoundByEitherRoad) {
    const CasFin cas[] = {
        {"ends", "exit 0", 0, true, 0},
        {"ends with a status", "exit 3", 0, true, 3},
        {"ends within a bound", "exit 5", vktest::limiteAttenteMs, true, 5},
        // A program that never ends: the bound is what is waited for here.
        {"hangs", "exec sleep 600", 200, false, SIGKILL},
    };
    for (const auto attente : {vktest::AttenteFin::descripteur, vktest::AttenteFin::sondage}) {
        for (const CasFin& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (attente == vktest::AttenteFin::sondage ? ", asked in turn" : ", by descriptor"));
            const pid_t enfant = lance({"/bin/sh", "-c", c.script});
            ASSERT_GT(enfant, 0);
            int statut = -1;
            EXPECT_EQ(vktest::attendFinProgramme(enfant, statut, c.limiteMs, attente), c.fini);
            if (c.fini) {
                ASSERT_TRUE(WIFEXITED(statut));
                EXPECT_EQ(WEXITSTATUS(statut), c.statut);
            } else {
                ASSERT_TRUE(WIFSIGNALED(statut));
                EXPECT_EQ(WTERMSIG(statut), c.statut);
            }
            // Collected: no child is left behind.
            EXPECT_EQ(waitpid(enfant, nullptr, WNOHANG), -1);
        }
    }
}

}  // namespace
