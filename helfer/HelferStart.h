#pragma once

// The entry of the helper program: reads the command line and the settings file, builds the
// service client and the component graph, prints the start line and runs the host until a
// shutdown signal arrives or the host is asked to stop.
//
// Exit status: 0 after an orderly stop; 2 when the settings file cannot be read (missing, not
// JSON, invalid content), with the reader's message alone as the one line on standard error; 1
// for any other failure during start-up (another helper of the account runs, a port that cannot be
// bound), reported as one line "Steuerhof-Helfer: <message>".

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::helfer {

class HelferStart {
public:
    static constexpr int Beendet = 0;
    static constexpr int Startfehler = 1;
    static constexpr int EinstellungenFehlerhaft = 2;
    // In the settings folder: the one-helper lock, and the process groups of its children.
    static constexpr std::string_view Sperrdatei = "helfer.sperre";
    static constexpr std::string_view Prozessbuchdatei = "helfer.prozesse";

    // What a second helper of the account says, with the running one's process id when known.
    static std::string LaeuftSchon(std::optional<pid_t> halter);

    // `argumente` without the program name. Expects `Abschaltsignal::Sperre` to have run.
    static int Laufe(const std::vector<std::string>& argumente);
};

}  // namespace orvane::helfer
