// The main program: plane and space figures in one MDI window.
#include "shell/demarrage.h"

int main(int argc, char** argv) { return shell::lanceProgramme(argc, argv); }
