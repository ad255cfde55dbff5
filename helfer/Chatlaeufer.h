#pragma once

// The seat chats of this computer: the service's distributor gives the computer seats, each with
// a number of chats, and hands out chat runs (AI orders) for one chat of one seat. The table here
// follows the seats, takes the runs that fit a free chat, runs each through the AI run of the
// build-order executor and reports every chat's state back. The table lives in memory only.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "helfer/Fehlerzeile.h"
#include "kunde/DienstKunde.h"
#include "modell/ressourcen/PlatzChatZustand.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

struct Chatbelegung {
    modell::PlatzChatZustand Zustand = modell::PlatzChatZustand::Frei;
    std::optional<std::int64_t> Lauf{};
    std::optional<std::string> Ticket{};
    plattform::DatumZeit Seit{};
};

class Chatlaeufer {
public:
    // One AI run to its end (the executor's `KiLaufAsync`).
    using KiLauf = std::function<void(const modell::Bauauftrag& auftrag, std::stop_token stop)>;
    using Schluessel = std::pair<std::string, std::int32_t>;

    static constexpr std::int64_t NachlaufSekunden = 300;

    Chatlaeufer(std::shared_ptr<kunde::DienstKunde> kunde, KiLauf lauf, std::string rechner,
                plattform::Uhr* uhr = nullptr, Fehlerzeile fehler = {});
    // Ends the runs that still work and joins them.
    ~Chatlaeufer();
    Chatlaeufer(const Chatlaeufer&) = delete;
    Chatlaeufer& operator=(const Chatlaeufer&) = delete;

    bool Laeuft() const;
    void PlaetzeHolenAsync(std::stop_token stop = {});
    void AbholenAsync(std::stop_token stop = {});
    void LaufenAsync(const std::string& platz, std::int32_t chat, const modell::Bauauftrag& auftrag,
                     std::stop_token stop = {});
    void MeldenAsync(std::stop_token stop = {});
    // The tick loop's round: the seats on a full round, the runs while the computer takes
    // orders, the report always.
    void Runde(bool voll, bool nimmtAuftraege, std::stop_token stop = {});

    std::map<Schluessel, Chatbelegung> Tabelle() const;

private:
    struct Faden {
        std::shared_ptr<std::atomic<bool>> Fertig;
        std::jthread Lauf;
    };

    std::shared_ptr<kunde::DienstKunde> kunde_;
    KiLauf lauf_;
    std::string rechner_;
    plattform::Uhr* uhr_;
    Fehlerzeile fehler_;
    mutable std::mutex mutex_;
    std::map<Schluessel, Chatbelegung> tabelle_;
    std::list<Faden> faeden_;
    bool zuletztGemeldet_ = false;
    std::optional<plattform::DatumZeit> leerSeit_{};
};

}  // namespace orvane::helfer
