#pragma once

// The fixed tool ways of a program, by key, each over the folder named by its key below one tool
// folder, all sharing one HTTP client. The helper builds it over its "werkzeuge" folder, the
// privileged installer over its system-wide tool folder.

#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "plattform/WebHttp.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace orvane::werkzeugwege {

struct Werkzeugwege {
    using Tabelle = std::map<std::string, std::shared_ptr<const IWerkzeugWeg>>;

    // The shared client: 30 minutes per request and the program's user agent; `basis` carries
    // test-only options (extra CA, connect-to).
    static std::shared_ptr<const plattform::WebHttp> Kunde(std::string_view kennung, plattform::HttpOptionen basis = {});

    // For this machine's system and processor.
    static Tabelle Baue(std::shared_ptr<const plattform::WebHttp> http, const std::filesystem::path& werkzeuge);
    // For a named system ("windows", "linux", "macos") and processor ("x64", "arm64", "x86").
    static Tabelle BaueFuer(std::shared_ptr<const plattform::WebHttp> http, const std::filesystem::path& werkzeuge,
                            std::string_view system, std::string_view arch);
};

}  // namespace orvane::werkzeugwege
