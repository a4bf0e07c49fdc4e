// Orderly exit on SIGTERM and SIGINT (the system closing the game, Ctrl+C): the handler only sets a
// flag, and the main loop, which polls it once a frame, saves and leaves as it does on quit.
#pragma once

namespace nuppi {

// Installs the handler for SIGTERM and SIGINT.
void InstallTerminationHandler();
// Whether a signal (or RequestTermination) asked the game to end.
bool TerminationRequested();
// Asks the main loop to end, as a signal would.
void RequestTermination();

} // namespace nuppi
