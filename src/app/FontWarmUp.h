#pragma once

// The login's first text waits for the system's font configuration to be read (on Linux,
// fontconfig's files: a few milliseconds). Started first thing in main(), that reading
// runs on the second core while the toolkit connects to the display, so the login stands
// sooner. Nothing to do where the toolkit reads no such configuration (Windows).
namespace FontWarmUp {

void start();

// Whether start() reads ahead in this build (with fontconfig: every Linux build).
bool readsAhead();

} // namespace FontWarmUp
