#pragma once

// Runs one step of a build: one outside program with a time limit, an abort token, optional text on
// its standard input and a line callback. The output is read line by line while the step runs;
// the last 8000 characters of everything seen, with the runner's own notes, are the step's text.
// A line longer than the process layer's bound (64 KiB) arrives cut and marked.
// Nothing the step started outlives it: at the end, on the time limit and on an abort the whole
// process group is ended, and so is the step's cgroup where one could be made (a daemon that left
// the group).
//
// Neither a time-out nor an abort is an error: the exit code is -1 and the text ends with
// "[Steuerhof] Abgebrochen." (the abort token was cancelled, also when the limit had run out as
// well) or "[Steuerhof] Zeitlimit von <n> Minuten überschritten.". The notes go into the text
// only, not to the callback.
//
// The runner keeps no state between runs; one object serves any number of steps at once. Its only
// setting is the length of a minute, which the notes use to name the limit (tests shorten it).

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/fremdbau/Abschottung.h"

namespace orvane::helfer {

class Mitschrift;

class BauStarter {
public:
    static constexpr std::size_t Grenze = 8000;

    using Zeilenrueckruf = std::function<void(std::string_view zeile)>;

    explicit BauStarter(std::chrono::milliseconds minute = std::chrono::minutes(1)) : minute_(minute) {}

    // `zeitlimit` counts from the start. `rueckruf` gets every output and error line as it
    // arrives, possibly from a reader thread; it must not raise. A program that cannot be found
    // or started raises the platform's EinAusgabeFehler.
    Prozessausgabe LaufeKernAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                  const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                                  const std::optional<std::string>& eingabe, std::stop_token stop,
                                  const Zeilenrueckruf& rueckruf = {}) const;

    // A step of a foreign build: with an isolation the step gets exactly its environment and runs
    // in a process trap; whatever it leaves running is ended afterwards and counted in the note
    // "[Fremdbau] <n> Prozess(e) des Baus liefen nach dem Schritt noch und sind beendet.".
    // Without one it is the run above.
    Prozessausgabe LaufeKernAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                  const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                                  const Abschottung* isolation, const std::optional<std::string>& eingabe,
                                  std::stop_token stop, const Zeilenrueckruf& rueckruf = {}) const;

    // A limit given in minutes of this runner.
    std::chrono::milliseconds Minuten(std::int32_t minuten) const { return minute_ * minuten; }
    std::chrono::milliseconds Minute() const { return minute_; }

private:
    void Vermerke(Mitschrift& ende, std::chrono::milliseconds zeitlimit, std::stop_token stop) const;
    std::chrono::milliseconds minute_;
};

}  // namespace orvane::helfer
