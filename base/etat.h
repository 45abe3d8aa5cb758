#pragma once
// State of the base units. Each deliverable builds base in with hidden visibility, so each one
// has its own copy of these flags.

namespace base {

// While set, the information boxes show nothing.
extern bool modeSilencieux;
// Set exactly while a message box of this deliverable is on screen.
extern bool boiteMessageOuverte;

// Runs once when the deliverable loads: clears both flags and seeds the random generator.
void initialiseUnitesBase();

}  // namespace base
