#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "mcp/Beendigung.h"
#include "mcp/Programm.h"
#include "plattform/Hinweiszeile.h"
#include "plattform/Kernabbild.h"
#include "plattform/Zugriffsrechte.h"

int main(int argc, char** argv) {
    // SIGTERM, SIGHUP and SIGINT end the server alike, a step that must not be cut (a journal
    // entry handed in) first; before any thread starts, so that every thread has them blocked.
    // A closed standard output ends in a failed write from here on, not in SIGPIPE.
    orvane::mcp::Beendigung::Einrichten();
    // Another account on this computer must not be able to change what this program makes.
    orvane::plattform::Zugriffsrechte::OhneFremdesSchreibenAbJetzt();
    // The platform's own lines (a narrowed file, the own temporary folder) in this program's form.
    orvane::plattform::Hinweiszeile::SetzeVorsatz(std::string(orvane::mcp::Programm::Vorsatz));
    orvane::plattform::Kernabbild::VerwehrenAbJetzt();
    std::ios::sync_with_stdio(false);
    std::vector<std::string> argumente(argv + 1, argv + argc);
    try {
        return orvane::mcp::Programm::Main(argumente, {std::cin, std::cout, std::cerr});
    } catch (const std::exception& fehler) {
        std::cerr << orvane::mcp::Programm::Vorsatz << fehler.what() << std::endl;
        return 1;
    }
}
