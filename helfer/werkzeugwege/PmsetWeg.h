#pragma once

// Keeps a Mac awake while it runs on its power adapter, offered as the tool "pmset": version "1"
// turns sleep off on the adapter, "2" also turns Power Nap off. The adapter values from before
// the first change are kept in "vorher.txt" ("sleep <minutes>\npowernap <0|1>\n") in the state
// folder, written once, so that removal restores what the operator had, however many installs
// came between. Changing the setting needs root; the helper's own instance only reports.

#include "helfer/werkzeugwege/IWerkzeugWeg.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::werkzeugwege {

class PmsetWeg : public IWerkzeugWeg {
public:
    struct Ausgabe {
        std::string Text{};
        int Code = 0;
    };
    using Laeufer = std::function<Ausgabe(const std::vector<std::string>&)>;

    // The adapter section of "pmset -g custom".
    struct Netzteilwerte {
        std::optional<std::int64_t> Schlaf{};
        std::optional<std::int64_t> PowerNap{};
    };

    static constexpr const char* Programm = "/usr/bin/pmset";

    // Defaults: the real pmset, root when the effective user is 0, macOS from the system.
    explicit PmsetWeg(std::filesystem::path ordner, Laeufer laeufer = {}, std::optional<bool> root = std::nullopt,
                      std::optional<bool> macos = std::nullopt);

    std::vector<modell::WerkzeugFassung> Installiert() const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::string Entfernen(std::string_view fassung) const override;

    // None without an "AC Power:" line.
    static std::optional<Netzteilwerte> Netzteil(std::string_view ausgabe);
    // The remembered (sleep, powernap) pair; (10, 1) where the file says nothing usable.
    std::pair<std::int64_t, std::int64_t> LiesVorher() const;
    static Ausgabe Laufe(const std::vector<std::string>& argumente);

private:
    void Pruefe() const;
    std::string Setze(const std::string& name, std::int64_t wert) const;

    std::filesystem::path ordner_;
    Laeufer laeufer_;
    bool root_;
    bool macos_;
};

}  // namespace orvane::werkzeugwege
