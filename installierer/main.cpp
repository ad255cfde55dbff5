// orvane-steuerhof-installierer: tool orders with raised rights.

#include "installierer/Program.h"

#ifndef ORVANE_PRODUKTSCHLUESSEL
// A build that defines this macro itself keeps its own value; the line only fills the gap.
#define ORVANE_PRODUKTSCHLUESSEL ""
#endif

int main(int argc, char** argv) {
    using orvane::installierer::Program;
    return Program::Hauptprogramm(Program::Systemrahmen(ORVANE_PRODUKTSCHLUESSEL), argc, argv);
}
