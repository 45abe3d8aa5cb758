#pragma once
// The plane library's hidden parent window: created when the library loads, it owns the
// per-figure timers and receives the tool-window requests (2076, 2077, 2080). Its handlers
// belong to the subsystems that own the tool windows; they install them here.
#include <cstddef>
#include <cstdint>

#include "base/fenetremere.h"
#include "platform/types.h"

namespace vr {

using base::GestionnaireFenetreMere;

// Installs (or, with null, removes) the handler of one message; gives back the former one.
GestionnaireFenetreMere installeGestionnaireFenetreMere(std::uint32_t message, GestionnaireFenetreMere g);

// Creates the window and stores its handle in fenetreMereVR; the table must exist.
void creeFenetreMereVR();
void detruitFenetreMereVR();
// The record itself, once the window is destroyed and nothing installs a handler any more.
void libereFenetreMereVR();
plat::Hwnd fenetreMereVR();

// The window's timers, kept in a table of 100 slots; destroying the window kills them all.
using base::nombreMinuteriesMere;
// Starts (or, for an identifier already running, restarts) a timer on the window; false, with
// nothing started, when the table is full or the window does not exist.
bool demarreMinuterieMere(std::uint32_t identifiant, std::uint32_t periodeMs);
// Nothing for an identifier that is not running.
void arreteMinuterieMere(std::uint32_t identifiant);
bool minuterieMereEnCours(std::uint32_t identifiant);
std::size_t nombreMinuteriesMereEnCours();

}  // namespace vr
