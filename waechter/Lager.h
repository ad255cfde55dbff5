#pragma once

// The watchdog's release store: releases of the five programs, fixed copies of the helper, the
// MCP server and the setup program in the data folder, every package checked against the
// product's release signature.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "waechter/Ablage.h"

namespace orvane::waechter {

class Lager : public Ablage {
public:
    static constexpr std::array<std::string_view, 5> Programme{
        "orvane-steuerhof-helfer", "orvane-steuerhof-mcp", "orvane-steuerhof-einrichtung",
        "orvane-steuerhof-waechter", "orvane-steuerhof-installierer"};

    // The built-in public key of the product owner (Base64 DER), fixed at build time; empty when
    // the build has none, and then no release passes.
    static std::string_view EingebauterSchluessel();

    // `schluessel` replaces the built-in key (tests); `buendel` is a macOS application bundle.
    Lager(const std::filesystem::path& ort, std::string rid, std::optional<std::string> schluessel = std::nullopt,
          std::optional<std::filesystem::path> buendel = std::nullopt);

protected:
    void Zusaetze(const std::filesystem::path& inhalt, const std::filesystem::path& flach) override;
    void NachAktivieren(const std::string& fassung) override;

private:
    std::optional<std::filesystem::path> buendel_;
};

}  // namespace orvane::waechter
