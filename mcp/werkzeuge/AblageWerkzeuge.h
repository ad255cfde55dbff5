#pragma once

// The artefact store: build results, test data and models of the chat's repository are copied
// into this computer's store folder and registered with the service (which keeps only the
// register: who holds which file under which key, with size, digest and expiry). `holen` brings
// a key's files here, from the local store when this computer holds them, otherwise as a
// transfer that the helpers carry out; the helper of this computer picks up the hand-over file
// that `holen` writes (`Ablageort::Holauftrag`).
//
// Every file a register entry names lands strictly inside the target folder: the entry's name
// must pass the store's file rule. A local copy replaces the target only when its digest
// matches the register.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "kunde/Rechnergeheimnisse.h"
#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/austausch/Weitergabe.h"

namespace orvane::mcp {

class AblageWerkzeuge : public Werkzeugklasse {
public:
    using Text_t = std::optional<std::string>;

    static constexpr std::size_t HoechstensDateien = 500;
    static constexpr std::int32_t VorgabeTage = 30;
    static constexpr std::size_t Standzeilen = 13;
    static constexpr std::size_t Weitergaben = 4;
    static constexpr std::size_t Fehlerzeilen = 8;

    // `wurzel` is the store root, none without settings; `warten` how long `holen` waits for
    // transfers (the server passes 60 seconds); `einstellungsordner` the folder whose own secrets
    // `ablegen` refuses (none: `HelferEinstellungen::Ordner`).
    AblageWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort,
                    std::optional<std::filesystem::path> wurzel, Wurzelquelle arbeitswurzel,
                    std::chrono::milliseconds warten = std::chrono::seconds(60),
                    std::optional<std::filesystem::path> einstellungsordner = std::nullopt);

    std::vector<Werkzeug> Alle() const override;

    std::string AblegenAsync(const Text_t& pfad, const Text_t& name, const Text_t& fassung, const Text_t& produkt,
                             const Text_t& tage, std::stop_token stop) const;
    std::string HolenAsync(const Text_t& name, const Text_t& ziel, const Text_t& rechner, std::stop_token stop) const;
    std::string StandAsync(const Text_t& name, const Text_t& suche, std::stop_token stop) const;
    std::string EntfernenAsync(const Text_t& name, const Text_t& rechner, std::stop_token stop) const;

    // "Nr. <Nr> <Datei> <Von>→<An>: <Zustand>[ – <Grund>]".
    static std::string Zeile(const modell::Weitergabe& weitergabe);

private:
    // The store root; SteuerhofFehltException without one.
    const std::filesystem::path& Wurzel() const;
    std::string ProjektAsync(std::stop_token stop) const;
    // The folder relative paths are resolved against.
    std::string Basis(std::stop_token stop) const;
    static std::filesystem::path Absolut(const std::string& basis, std::string_view pfad);
    static std::string Sicher(const Handler& handler);

    std::optional<std::filesystem::path> wurzel_;
    std::chrono::milliseconds warten_;
    kunde::Rechnergeheimnisse geheim_;
};

}  // namespace orvane::mcp
