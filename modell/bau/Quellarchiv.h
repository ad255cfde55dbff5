#pragma once

// The source archive of a foreign build: a gzip stream holding a tar archive in PAX form, one
// entry per regular file under its path relative to the source folder ("/" as separator).
// Folders get no entries of their own; links are neither followed nor stored; folders named in
// Fremdbau::Ausgelassen (letter case ignored) are left out at any depth; hidden files go in.
//
// Unpacking trusts nothing in the archive: names that climb out of the target, more than 200,000
// entries and more than 8 GiB of files are refused with UngueltigeDaten; links are skipped and an
// existing file is never overwritten.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <stop_token>

namespace orvane::modell {

class Quellarchiv {
public:
    static constexpr std::int32_t GroessteAnzahl = 200000;
    static constexpr std::uint64_t GroessteAusgepackt = 8589934592;

    struct Gepackt {
        // Summed length of the packed files.
        std::int64_t Bytes = 0;
        std::int32_t Dateien = 0;
    };

    // Packs `ordner` into `ziel`, which stays open. EinAusgabeFehler "<ordner> gibt es nicht."
    // for a missing folder, UngueltigeOperation for more than 200,000 files.
    static Gepackt PackenAsync(const std::filesystem::path& ordner, std::ostream& ziel, std::stop_token abbruch = {});
    // Unpacks the gzip-compressed tar stream `quelle` into `ziel` (created when missing) and
    // returns the number of files written. Files written before a refusal stay in place.
    static std::int32_t AuspackenAsync(std::istream& quelle, const std::filesystem::path& ziel,
                                       std::stop_token abbruch = {});

private:
    static Gepackt Packe(const std::filesystem::path& ordner, std::ostream& ziel, const std::stop_token& abbruch);
    static std::int32_t Auspacke(std::istream& quelle, const std::filesystem::path& ziel,
                                 const std::stop_token& abbruch);
};

}  // namespace orvane::modell
