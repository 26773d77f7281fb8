// The main program of both executables.
#pragma once

namespace torvanik {

// Runs the whole program: start-up, main menu loop, end banner. Returns the exit status.
int mainprog();

}  // namespace torvanik
