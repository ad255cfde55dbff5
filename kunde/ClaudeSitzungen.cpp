/*
 * Finds the session file that belongs to a session id and turns it into a record. The search
 * gathers the candidate files with their times, sorts them newest first and parses them one by one
 * until an id matches. Every failure on the way, from a missing folder to unusable JSON, ends as
 * an empty optional.
 */
#include "kunde/ClaudeSitzungen.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::kunde {

namespace {

std::optional<std::string> TextVon(const plattform::JsonWert& objekt, const char* name) {
    auto it = objekt.find(name);
    if (it == objekt.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<std::int32_t> Ganzzahl32(const plattform::JsonWert& objekt, const char* name) {
    auto it = objekt.find(name);
    if (it == objekt.end()) return std::nullopt;
    // The unsigned case must come first, because is_number_integer is true for unsigned values as
    // well. Read as signed, 18446744073709551615 would turn into -1 and pass the range test below.
    // Fractional numbers such as 12.0 match neither case and give none.
    if (it->is_number_unsigned()) {
        const auto wert = it->get<std::uint64_t>();
        if (wert > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(wert);
    }
    if (it->is_number_integer()) {
        const auto wert = it->get<std::int64_t>();
        if (wert < std::numeric_limits<std::int32_t>::min() || wert > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(wert);
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path ClaudeSitzungen::Standardordner() {
    const char* konfig = std::getenv("CLAUDE_CONFIG_DIR");
    if (konfig && *konfig) return std::filesystem::path(konfig) / "sessions";
    return plattform::Ordner::Profil() / ".claude" / "sessions";
}

std::optional<ClaudeSitzung> ClaudeSitzungen::Lies(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return std::nullopt;
    std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (ein.bad()) return std::nullopt;
    return AusText(inhalt);
}

std::optional<ClaudeSitzung> ClaudeSitzungen::AusText(std::string_view inhalt) {
    plattform::JsonWert wurzel;
    try {
        wurzel = plattform::Json::Lies(inhalt);
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
    if (!wurzel.is_object()) return std::nullopt;
    const auto pid = Ganzzahl32(wurzel, "pid");
    auto id = TextVon(wurzel, "sessionId");
    // Only presence and range of the process number are checked, so 0 and negative numbers pass.
    if (!pid || !id || id->empty()) return std::nullopt;
    return ClaudeSitzung{.SitzungsId = std::move(*id),
                         .Pid = *pid,
                         .Status = TextVon(wurzel, "status"),
                         .Name = TextVon(wurzel, "name"),
                         .NameQuelle = TextVon(wurzel, "nameSource"),
                         .Einstieg = TextVon(wurzel, "entrypoint")};
}

std::optional<ClaudeSitzung> ClaudeSitzungen::Finde(const std::optional<std::string>& sitzung,
                                                    const std::optional<std::filesystem::path>& ordner) {
    // Leaving here without an id is what allows *sitzung to be dereferenced in the loop at the
    // end.
    if (plattform::Text::IstNullOderLeer(sitzung)) return std::nullopt;
    const auto wo = ordner ? *ordner : Standardordner();
    std::error_code fehler;
    if (!std::filesystem::is_directory(wo, fehler)) return std::nullopt;

    struct Datei {
        std::filesystem::path Pfad;
        std::filesystem::file_time_type Zeit;
    };
    std::vector<Datei> dateien;
    std::filesystem::directory_iterator it(wo, fehler);
    if (fehler) return std::nullopt;
    // A failed increment makes the iterator equal to the end, so the loop stops as if the folder
    // were finished. Only the test of the error code after the loop tells the two apart and
    // discards a partial list.
    for (const std::filesystem::directory_iterator ende; it != ende; it.increment(fehler)) {
        if (fehler) return std::nullopt;
        const auto& pfad = it->path();
        // A separate error code keeps trouble with one file from ending the whole search.
        std::error_code dateifehler;
        // The extension is compared exactly, so "a.JSON" is skipped, as is a file named just
        // ".json", which has no extension.
        if (pfad.extension() != ".json" || !it->is_regular_file(dateifehler)) continue;
        auto zeit = it->last_write_time(dateifehler);
        if (dateifehler) continue;  // removed meanwhile
        dateien.push_back({pfad, zeit});
    }
    if (fehler) return std::nullopt;
    // Sorting uses the times collected above, so a file rewritten meanwhile cannot upset the
    // comparison. Files with equal times keep the order of the folder listing.
    std::stable_sort(dateien.begin(), dateien.end(), [](const Datei& a, const Datei& b) { return a.Zeit > b.Zeit; });
    for (const auto& datei : dateien) {
        auto gefunden = Lies(datei.Pfad);
        if (gefunden && plattform::Text::GleichOhneFall(gefunden->SitzungsId, *sitzung)) return gefunden;
    }
    return std::nullopt;
}

}  // namespace orvane::kunde
