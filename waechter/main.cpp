// orvane-steuerhof-waechter: keeps one helper running and updates the programs.

#include <exception>
#include <iostream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "plattform/Abschaltsignal.h"
#include "plattform/Hinweiszeile.h"
#include "plattform/Kernabbild.h"
#include "plattform/Zugriffsrechte.h"
#include "waechter/WaechterProgramm.h"

int main(int argc, char** argv) {
    // Another account on this computer must not be able to change what this program makes.
    orvane::plattform::Zugriffsrechte::OhneFremdesSchreibenAbJetzt();
    // The platform's own lines (a narrowed file, the own temporary folder) in this program's form.
    orvane::plattform::Hinweiszeile::SetzeVorsatz(std::string(orvane::waechter::WaechterProgramm::Vorsatz));
    orvane::plattform::Kernabbild::VerwehrenAbJetzt();
    orvane::plattform::Abschaltsignal::Sperre();
    std::stop_source abschaltung;
    std::jthread wache([&](std::stop_token ende) {
        if (orvane::plattform::Abschaltsignal::Warte(ende) != 0) abschaltung.request_stop();
    });
    std::vector<std::string> argumente(argv + 1, argv + argc);
    int code = 70;
    try {
        code = orvane::waechter::WaechterProgramm::Main(argumente, abschaltung.get_token());
    } catch (const std::exception& fehler) {
        // An unexpected failure (a data folder that cannot be created, a heartbeat that cannot
        // be written) ends the program; the helper was stopped on the way out.
        std::cerr << orvane::waechter::WaechterProgramm::Vorsatz << fehler.what() << std::endl;
    }
    wache.request_stop();
    return code;
}
