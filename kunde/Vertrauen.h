#pragma once

// The trust list vertraut.json in the settings folder: the fingerprint of every other computer's
// keys as this computer first saw them. A new computer is pinned automatically and unconfirmed;
// the operator confirms it through the MCP server. Keys that differ from the pin are reported
// and the pin is kept.
//
// File: one JSON object, computer name (exact, case-sensitive) -> {"fingerabdruck": text,
// "bestaetigt": bool}; the literal null counts as empty. Replaced whole, owner-only, through a
// temporary neighbour and a rename.
//
// The helper and the MCP server change the file in separate processes. Every read-change-write
// runs under this object's lock and an advisory lock on vertraut.json.sperre, so that a pin of
// one and a confirmation of the other never overwrite each other.

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "kunde/VertrauensEintrag.h"
#include "kunde/Vertrauenslage.h"
#include "modell/austausch/RechnerSchluessel.h"

namespace orvane::kunde {

class Vertrauen {
public:
    static constexpr std::string_view Dateiname = "vertraut.json";
    using Eintraege = std::map<std::string, VertrauensEintrag>;

    explicit Vertrauen(std::filesystem::path ordner);
    Vertrauen(const Vertrauen&) = delete;
    Vertrauen& operator=(const Vertrauen&) = delete;

    // Pins an unknown computer, compares a known one. A file that is not valid JSON raises the
    // reader's error and stays untouched.
    Vertrauenslage Pruefe(const modell::RechnerSchluessel& schluessel);

    // The file as it is, without taking the locks: a missing file is empty.
    Eintraege Lies() const;
    // Writes the whole map, without taking the locks.
    void Schreibe(const Eintraege& eintraege) const;

    // All entries, read under the locks; a missing file is empty and stays missing.
    Eintraege Alle() const;
    // Confirms the computer's current key when `fingerabdruck` (trimmed, any letter case) is its
    // fingerprint: stores {the computed fingerprint, confirmed} under the locks and gives none.
    // Otherwise the refusal text, and nothing is written.
    std::optional<std::string> Bestaetige(const modell::RechnerSchluessel& schluessel, std::string_view fingerabdruck);
    // Reads under the locks, lets `aendern` change the entries and writes them back when it
    // returns true; the locks are held until the file is replaced.
    void Aendere(const std::function<bool(Eintraege&)>& aendern);

    // The text of a trust list; JsonFehler or UngueltigeDaten when it is none.
    static Eintraege AusText(std::string_view text);
    static std::string AlsText(const Eintraege& eintraege);

    const std::filesystem::path& Datei() const { return datei_; }

private:
    std::filesystem::path datei_;
    std::filesystem::path sperrdatei_;
    mutable std::mutex sperre_;
};

}  // namespace orvane::kunde
