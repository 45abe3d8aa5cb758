// The main of every test executable: a fault caught by an entry point or an event handler (an
// exception outside the run-time errors) fails the test that caused it.
#include <gtest/gtest.h>

#include "base/erreurs.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    base::installeRapportFaute([](const char* quoi) {
        ADD_FAILURE() << "fault caught by an entry point or an event handler: " << quoi;
    });
    return RUN_ALL_TESTS();
}
