// orvane-steuerhof-installierer: tool orders with raised rights.

#include <exception>
#include <filesystem>
#include <iostream>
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
    try {
        return programm.Main(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        // Kinds the program does not expect (a folder that cannot be created, a download that ran
        // into its time-out) still end with one line and a failure code.
        std::cerr << "Installierer: " << e.what() << std::endl;
        return 1;
    }
}
