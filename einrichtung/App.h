#pragma once

// The setup program's application: composes the object graph once, when the host asks for the
// main window, and hands it to the window, which keeps it for the life of the process.

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "einrichtung/Orte.h"
#include "ui/hosts/OrvaneAnwendung.h"

namespace orvane::einrichtung {

class App : public ui::OrvaneAnwendung {
public:
    static constexpr int HelferPort = 47811;
    static constexpr int ProbeFristMs = 2000;

    // `paket`: the folder the program was started from; `argumente`: the command line, the
    // program path first.
    App(std::string paket, std::vector<std::string> argumente);

    // Builds the graph and the window and, when this thread has a dispatcher, queues the first
    // load.
    std::shared_ptr<ui::IFenster> ErzeugeHauptfenster() override;

    // Whether GET "http://127.0.0.1:<port>/zustand" answers with a success status within 2
    // seconds; the port comes from the settings file, 47811 when it cannot be read. A port that
    // another account holds is asked nothing and raises `plattform::FremdesKonto`.
    static bool HelferAntwortetAsync(const Orte& orte, std::stop_token abbruch);
    // The helper's port as the settings file sets it, 47811 for a missing or unusable file.
    static int HelferPortVon(const Orte& orte);

private:
    std::string paket_;
    std::vector<std::string> argumente_;
};

}  // namespace orvane::einrichtung
