#pragma once

// The supervised program as a child process. Its standard output and error go line by line into
// a log file with a local timestamp ("yyyy-MM-dd HH:mm:ss "), beside the watchdog's own lines
// that begin with "[Starter] ". The file holds plain UTF-8 lines (no byte-order mark) and turns
// into "<file>.1" once it grows beyond 1 MiB; the last 200 lines are also kept in memory for
// reports. Why the program does not start, or why the file cannot be written, is kept as
// `Stoerung` for the supervisor to say where the operator looks.

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Prozess.h"
#include "waechter/INutzlast.h"

namespace orvane::waechter {

class Kindprozess final : public INutzlast {
public:
    static constexpr std::size_t HoechsteZeilen = 200;
    static constexpr std::uintmax_t HoechsteGroesse = 1'048'576;
    static constexpr std::chrono::seconds Haltefrist{65};

    Kindprozess(std::filesystem::path protokolldatei, std::string name, std::vector<std::string> argumente,
                bool sichtbar = false, std::map<std::string, std::string> umgebung = {}, bool nurProzess = true);
    ~Kindprozess() override;
    Kindprozess(const Kindprozess&) = delete;
    Kindprozess& operator=(const Kindprozess&) = delete;

    bool Laeuft() override;
    void Starte(const std::filesystem::path& programm) override;
    // A running program gets SIGTERM and `Haltefrist` to finish its order (the helper's own grace
    // period for its last reports, with a margin), then SIGKILL.
    void Halte(std::string_view grund = {}) override;
    std::string Protokoll(int zeilen) override;
    std::optional<std::string> Stoerung() override;
    void Zeile(std::string_view text);
    // The held process's id, none without one.
    std::optional<pid_t> Pid() const { return prozess_ ? std::optional<pid_t>(prozess_->Pid()) : std::nullopt; }

private:
    std::filesystem::path protokolldatei_;
    std::string name_;
    std::vector<std::string> argumente_;
    bool sichtbar_;
    std::map<std::string, std::string> umgebung_;
    bool nurProzess_;
    // A line of the child itself: it may come before the start line is written, and then waits
    // for it.
    void KindZeile(std::string_view text);

    std::mutex mutex_;
    std::deque<std::string> zeilen_;
    // Under `mutex_`: the last failed start (until a start succeeds) and the last failed write
    // of the log (until one succeeds).
    std::optional<std::string> startfehler_{};
    std::optional<std::string> logfehler_{};
    // Held while the start line is written; the child's lines that came before it wait in
    // `frueh_` and follow it in their order.
    std::mutex startsperre_;
    bool gestartet_ = false;
    std::vector<std::string> frueh_;
    // The reader threads of the process call Zeile; they end before the process object goes.
    std::unique_ptr<plattform::Prozess> prozess_;
};

}  // namespace orvane::waechter
