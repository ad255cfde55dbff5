// orvane-steuerhof-einrichtung: the setup and sign-in program.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "einrichtung/App.h"
#include "einrichtung/OrvaneKennung.h"
#include "plattform/GrosseSeiten.h"
#include "ui/hosts/Hostwahl.h"
#include "ui/hosts/OrvaneApp.h"

int main(int argc, char** argv) {
    // The window's element tree is walked by every frame and theme switch.
    orvane::plattform::StarteMitGrossenSeiten(argv);
    orvane::einrichtung::OrvaneKennung::Setze();
    // The package is the folder the program was started from.
    std::error_code fehler;
    auto eigen = std::filesystem::read_symlink("/proc/self/exe", fehler);
    const auto paket = fehler ? std::filesystem::current_path() : eigen.parent_path();
    auto app = std::make_shared<orvane::einrichtung::App>(paket.string(), std::vector<std::string>(argv, argv + argc));
    return orvane::ui::OrvaneApp::Starte(app, orvane::ui::Hostwahl::Aktuell());
}
