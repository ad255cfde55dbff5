#pragma once

// The desktop app of Claude runs chats in a local agent mode without hooks. This reporter watches
// the app's session files and reports each session's life to the central service as events of a
// conversation group: "start" when it becomes active, "zug_ende" after two quiet minutes that
// followed work, "ende" once when it is archived. An event the service did not accept is tried
// again next round. It exists only when the setting `cowork` names a conversation group.
//
// Session files: "local_*.json" exactly two folder levels below a root. Only the members
// "sessionId" (non-empty string), "lastActivityAt" (milliseconds since 1970 UTC), "title" and
// "isArchived" are read. A file is parsed again only when its last-write time changed.
//
// Rounds never overlap (the tick loop awaits each), so the state needs no lock; it lives for the
// helper's run only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "helfer/CoworkSitzung.h"
#include "kunde/DienstKunde.h"
#include "modell/Datensatz.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

class CoworkMelder {
public:
    static constexpr std::int64_t FrischSekunden = 120;
    static constexpr std::size_t TitelHoechstens = 200;

    struct Stand {
        plattform::DatumZeit Letzte{};
        bool Arbeitet = false;
        bool Beendet = false;

        ORVANE_DATENSATZ(Stand, Letzte, Arbeitet, Beendet)
    };

    // `uhr` none: the system clock.
    CoworkMelder(std::vector<std::filesystem::path> wurzeln, std::shared_ptr<kunde::DienstKunde> kunde,
                 std::string rechner, std::string gruppe, plattform::Uhr* uhr = nullptr);

    // The app's roaming folder, then every packaged app's "Claude_*" folder below "Packages".
    static std::vector<std::filesystem::path> Standardordner();
    // One session file; none for anything unreadable or malformed.
    static std::optional<CoworkSitzung> Lies(const std::filesystem::path& datei);
    static std::optional<CoworkSitzung> AusText(std::string_view inhalt);

    std::vector<CoworkSitzung> LiesGeaendert();
    void RundeAsync(std::stop_token halt = {});
    // True when the service accepted the event.
    bool SendeAsync(const CoworkSitzung& sitzung, std::string_view ereignis, std::stop_token halt = {});

private:
    struct Zwischenstand {
        std::filesystem::file_time_type Geaendert;
        std::optional<CoworkSitzung> Sitzung;
    };

    std::vector<std::filesystem::path> wurzeln_;
    std::shared_ptr<kunde::DienstKunde> kunde_;
    std::string rechner_;
    std::string gruppe_;
    plattform::Uhr& uhr_;
    std::map<std::string, Stand> staende_;
    std::map<std::string, Zwischenstand> dateien_;
    std::int64_t letzteFolge_ = 0;
};

}  // namespace orvane::helfer
