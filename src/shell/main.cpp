// torvanik main program (both executables; they differ only in the plot device).
#include "shell/mainprog.h"

int main() { return torvanik::mainprog(); }
