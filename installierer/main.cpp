// orvane-steuerhof-installierer: tool orders with raised rights.

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "installierer/Program.h"

#ifndef ORVANE_PRODUKTSCHLUESSEL
#define ORVANE_PRODUKTSCHLUESSEL ""
#endif

int main(int argc, char** argv) {
    orvane::installierer::Rahmen rahmen;
#ifdef __APPLE__
    rahmen.System = "osx";
#else
    rahmen.System = "linux";
#endif
    rahmen.Erhoeht = ::geteuid() == 0;
    std::error_code fehler;
    auto eigen = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (!fehler) rahmen.EigenerPfad = eigen;
    rahmen.Schluessel = ORVANE_PRODUKTSCHLUESSEL;
    orvane::installierer::Program programm(std::move(rahmen));
    return programm.Main(std::vector<std::string>(argv + 1, argv + argc));
}
