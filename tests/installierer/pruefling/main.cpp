// The installer as the root tests run it: the real program with the test data's catalogue key,
// and, when "hersteller.txt" lies beside it, a client that reaches the vendors' stand-in (first
// line: the stand-in's CA file, then one connect-to entry per line). Nothing else differs.

#include <filesystem>
#include <fstream>
#include <string>

#include "installierer/Program.h"
#include "plattform/Text.h"
#include "tests/attrappen/Orte.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using orvane::installierer::Program;
    std::ifstream schluessel(fs::path(orvane::orte::Testdaten) / "krypto" / "produkt-pkcs8.pub.b64");
    std::string text;
    std::getline(schluessel, text);
    auto rahmen = Program::Systemrahmen(std::string(orvane::plattform::Text::Getrimmt(text)));
    if (rahmen.EigenerPfad) {
        std::ifstream hersteller(rahmen.EigenerPfad->parent_path() / "hersteller.txt");
        std::string zeile;
        if (std::getline(hersteller, zeile)) rahmen.Http.ZusatzCa = zeile;
        while (std::getline(hersteller, zeile))
            if (!zeile.empty()) rahmen.Http.VerbindeZu.push_back(zeile);
    }
    return Program::Hauptprogramm(std::move(rahmen), argc, argv);
}
