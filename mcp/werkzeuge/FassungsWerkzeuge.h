#pragma once

// Releases of the product itself: signing and uploading the setup packages of a release, setting
// the release the watchdogs shall run, showing what every computer runs, and signing the tool
// catalogue of a repository. Signing happens here with the product key, a PEM file of this
// computer (or of the repository, as long as git does not track it: a tracked key sits in every
// clone); the service only stores packages and signatures.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "plattform/Uhr.h"

namespace orvane::mcp {

class FassungsWerkzeuge : public Werkzeugklasse {
public:
    // The main branch's version file, or none when git cannot show it.
    using MainLeser = std::function<std::optional<std::string>(const std::string& wurzel, std::stop_token stop)>;

    static constexpr std::string_view Katalogdatei = "steuerhof-werkzeuge.json";
    static constexpr std::string_view Signaturdatei = "steuerhof-werkzeuge.json.sig";
    static constexpr std::string_view Schluesseldatei = "steuerhof-signatur.pem";
    static constexpr std::string_view Propsdatei = "Steuerhof/Directory.Build.props";

    FassungsWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, Wurzelquelle wurzel,
                      std::optional<std::filesystem::path> schluessel = std::nullopt, MainLeser main = {},
                      plattform::Uhr* uhr = nullptr);

    std::vector<Werkzeug> Alle() const override;

    // Service failures as the frame answers them; operation, data, file, key and argument errors
    // with their message; then cut to 15 lines without a marker.
    static std::string Sicher(const Handler& handler);

    std::string VeroeffentlichenAsync(std::stop_token stop) const;
    std::string AusrollenAsync(const std::string& fassung, const std::string& rechner, std::stop_token stop) const;
    std::string StandAsync(std::stop_token stop) const;
    std::string SignierenAsync(const std::optional<std::string>& ordner, std::stop_token stop) const;

    // The four version properties of `text` joined by "."; UngueltigeDaten naming `quelle`
    // when one is missing.
    static std::string FassungAus(std::string_view text, std::string_view quelle);
    // The local version file; EinAusgabeFehler "<pfad> fehlt." when it is missing.
    static std::string Fassung(const std::filesystem::path& pfad);
    // git fetch, then git show of the main branch's version file.
    static std::optional<std::string> MainPropsAsync(const std::string& wurzel, std::stop_token stop);

private:
    std::string WurzelOderFehler(std::stop_token stop) const;
    // The key file to use for this root, or the answer when there is none.
    std::pair<std::optional<std::filesystem::path>, std::optional<std::string>> Schluessel(const std::string& wurzel,
                                                                                           std::stop_token stop) const;
    plattform::DatumZeit Jetzt() const;

    Wurzelquelle wurzelquelle_;
    std::optional<std::filesystem::path> schluessel_;
    MainLeser main_;
    plattform::Uhr* uhr_;
};

}  // namespace orvane::mcp
