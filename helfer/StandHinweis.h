#pragma once

// Notices a push to the project's main branch right after a chat of this computer made it: tells
// all chats of the project through the service's messages, reports the changed areas for the
// security review and hands changed roadmap files to the service. Each push is reported once per
// helper run, however many chats notice it.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "kunde/DienstKunde.h"
#include "plattform/Json.h"
#include "plattform/Zeit.h"

namespace orvane::helfer {

class StandHinweis {
public:
    // (folder, arguments) → first output line, or whole output; none when git failed.
    using GitAbfrage = std::function<std::optional<std::string>(const std::string& ordner,
                                                                const std::vector<std::string>& argumente)>;

    static constexpr std::int64_t FrischSekunden = 300;
    static constexpr std::size_t RoadmapsHoechstens = 12;

    // Empty queries: git through `GitInfo` (the text query with a 10-second limit).
    StandHinweis(std::shared_ptr<kunde::DienstKunde> kunde, std::string rechner, GitAbfrage zeile = {},
                 GitAbfrage text = {});

    static bool IstPush(const plattform::JsonWert& payload);
    std::optional<std::string> PruefeAsync(const std::string& projekt, const std::string& ordner,
                                           const std::string& sitzung, const plattform::DatumZeit& jetzt,
                                           std::stop_token stop = {});
    std::optional<std::vector<std::string>> DateienAsync(const std::string& ordner, const std::string& remoteZweig,
                                                         const std::string& commit);
    static std::vector<std::string> Roadmaps(const std::optional<std::vector<std::string>>& pfade);
    static std::optional<std::string> Bereiche(const std::optional<std::vector<std::string>>& pfade);

private:
    std::shared_ptr<kunde::DienstKunde> kunde_;
    std::string rechner_;
    GitAbfrage zeile_;
    GitAbfrage text_;
    std::mutex mutex_;
    std::map<std::string, std::string> gemeldet_;
};

}  // namespace orvane::helfer
