#include "einrichtung/OrvaneEinstieg.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "einrichtung/App.h"
#include "einrichtung/OrvaneKennung.h"
#include "plattform/Ausnahmetext.h"
#include "plattform/Pool.h"
#include "ui/hosts/Hostwahl.h"
#include "ui/hosts/OrvaneApp.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::einrichtung {

namespace {

// Runs at the end of the entry, on the UI thread, however the host's loop ended.
struct Feierabend {
    std::shared_ptr<ui::Dispatcher> Dispatcher;
    ~Feierabend() {
        plattform::Pool::Geteilt().Beende();
        if (Dispatcher) Dispatcher->Dispose();
    }
};

}  // namespace

int OrvaneEinstieg::Main(const std::vector<std::string>& argumente) {
    try {
        OrvaneKennung::Setze();
        // The package is the folder the program was started from.
        std::error_code fehler;
        auto eigen = std::filesystem::read_symlink("/proc/self/exe", fehler);
        const auto paket = fehler ? std::filesystem::current_path() : eigen.parent_path();
        auto app = std::make_shared<App>(paket.string(), argumente);
        // The hosts leave a dispatcher they did not make running when their loop ends.
        const Feierabend ende{ui::Dispatcher::Aktuell() ? nullptr : ui::Dispatcher::Erzeuge()};
        return ui::OrvaneApp::Starte(app, ui::Hostwahl::Aktuell());
    } catch (...) {
        std::cerr << Programm << ": " << plattform::Ausnahmetext::Von(std::current_exception()) << std::endl;
        return 1;
    }
}

}  // namespace orvane::einrichtung
