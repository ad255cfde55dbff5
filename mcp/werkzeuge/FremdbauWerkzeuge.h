#pragma once

// Foreign builds: a source folder of this computer is built by another computer of the operator
// for a target system, and the package comes back. The chat side checks the order, chooses the
// building computer, seals the packed source (and an optional own signing key) end to end for
// that computer's confirmed key, drops both into this computer's file store, files the order and
// records where the helper shall put the package. A refused order removes what was stored.

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/bau/Signierschluessel.h"

namespace orvane::mcp {

class FremdbauWerkzeuge : public Werkzeugklasse {
public:
    static constexpr std::size_t SchluesselHoechstens = 524'288;

    // `ablage` is the root of this computer's file store (none without settings), `einstellungen`
    // the per-user settings folder (keys, pinned fingerprints, foreign-build targets).
    FremdbauWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort,
                      std::optional<std::filesystem::path> ablage, std::filesystem::path einstellungen,
                      Wurzelquelle wurzel = {});

    std::vector<Werkzeug> Alle() const override;

    // Service failures as the frame answers them; operation, data, file, key, access and
    // argument errors with their message; never shortened.
    static std::string Sicher(const Handler& handler);

    std::string BauenAsync(const plattform::JsonWert& argumente, std::stop_token stop) const;

    // A JSON string as it is, a JSON number as its JSON text, else none.
    static std::optional<std::string> Text(const plattform::JsonWert& argumente, std::string_view name);
    // true/false, or the words ja/true/1 and nein/false/0; none for anything else.
    static std::optional<bool> Ja(const plattform::JsonWert& argumente, std::string_view name);
    // The build kind from the files directly in `ordner`; none when nothing fits.
    static std::optional<std::string> Erkenne(const std::filesystem::path& ordner, const std::optional<std::string>& form);
    // The folder's name made a package name.
    static std::string Name(const std::filesystem::path& ordner);
    // The own signing key of the arguments: none and no error without one.
    static std::pair<std::optional<modell::Signierschluessel>, std::optional<std::string>> LiesSchluessel(
        const plattform::JsonWert& argumente, const std::filesystem::path& wurzel);

private:
    std::shared_ptr<kunde::DienstKundeMcp> kunde_;
    std::optional<std::filesystem::path> ablage_;
    std::filesystem::path einstellungen_;
};

}  // namespace orvane::mcp
