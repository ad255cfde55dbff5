#pragma once

// The mailbox of this computer's running chats. The tick loop fetches new messages for every live
// session and keeps them in memory; the hook handler hands a session its pending messages at the
// next prompt or tool use. At a session start the messages that exist already count as read, so a
// new chat is not flooded with history. Nothing is stored on disk.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "kunde/DienstKunde.h"
#include "modell/arbeit/Nachricht.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

class Postfach {
public:
    static constexpr std::size_t Zuletzt = 5;
    static constexpr std::size_t AlleHoechstens = 300;

    struct Eintrag {
        explicit Eintrag(std::string projekt, plattform::DatumZeit jetzt)
            : Projekt(std::move(projekt)), ZuletztLebend(jetzt) {}
        const std::string Projekt;
        std::mutex Sperre;
        std::vector<modell::Nachricht> Offen;
        std::int64_t GesehenBis = 0;
        bool Neu = true;
        // The start's read of the history is under way: nothing is handed over until it is done.
        int StartLaeuft = 0;
        plattform::DatumZeit ZuletztLebend;
    };

    // `uhr` none: the system clock.
    explicit Postfach(std::shared_ptr<kunde::DienstKunde> kunde, plattform::Uhr* uhr = nullptr);

    void Lebt(const std::string& sitzung, const std::string& projekt);
    void MerkeAsync(const std::string& sitzung, const std::string& projekt, std::stop_token stop = {});
    void AbholenAsync(std::stop_token stop = {});
    std::optional<std::string> Hole(const std::string& sitzung);

    static std::string Text(const std::vector<modell::Nachricht>& nachrichten);
    static bool IstStand(const modell::Nachricht& nachricht);
    static std::string StandZeile(const modell::Nachricht& nachricht);

private:
    std::shared_ptr<Eintrag> HoleOderLege(const std::string& sitzung, const std::string& projekt);

    std::shared_ptr<kunde::DienstKunde> kunde_;
    plattform::Uhr* uhr_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Eintrag>> eintraege_;
};

}  // namespace orvane::helfer
