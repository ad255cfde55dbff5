// orvane-steuerhof-waechter: keeps one helper running and updates the programs.

#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "plattform/Abschaltsignal.h"
#include "waechter/WaechterProgramm.h"

int main(int argc, char** argv) {
    orvane::plattform::Abschaltsignal::Sperre();
    std::stop_source abschaltung;
    std::jthread wache([&](std::stop_token ende) {
        if (orvane::plattform::Abschaltsignal::Warte(ende) != 0) abschaltung.request_stop();
    });
    std::vector<std::string> argumente(argv + 1, argv + argc);
    int code = orvane::waechter::WaechterProgramm::Main(argumente, abschaltung.get_token());
    wache.request_stop();
    return code;
}
