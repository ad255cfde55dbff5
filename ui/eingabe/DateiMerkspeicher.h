#pragma once

// The memo store in a folder: the value of key k is the file k + ".txt", UTF-8 without
// byte-order mark. A write goes to a temporary neighbour (k + ".txt." + 32 hex digits + ".neu")
// that then replaces the file in one rename, so a reader sees the old or the new value, never a
// part. A failed write may leave its ".neu" file; nothing reads those.
//
// Reading never fails for file-system reasons: a missing, unreadable or irregular file (a
// folder, a device, a pipe) reads as none, and so does a file too long to hold a value. At most
// 196611 bytes are read (65536 UTF-16 units in UTF-8 plus a byte-order mark), so a huge file or
// a link to an endless device cannot block or exhaust memory.

#include <filesystem>
#include <optional>
#include <string>

namespace orvane::ui {

class DateiMerkspeicher {
public:
    static constexpr std::size_t Leselimit = 65536 * 3 + 3;

    explicit DateiMerkspeicher(std::filesystem::path ordner);
    // The store of application `anwendung` (a valid key): <local data>/Orvane/<anwendung>/Merkspeicher.
    static DateiMerkspeicher FuerAnwendung(const std::optional<std::string>& anwendung);

    const std::filesystem::path& Ordner() const { return ordner_; }
    std::filesystem::path Pfad(const std::optional<std::string>& schluessel) const;
    std::optional<std::string> Lies(const std::optional<std::string>& schluessel) const;
    // None deletes the key's file. File-system failures raise EinAusgabeFehler.
    void Schreibe(const std::optional<std::string>& schluessel, const std::optional<std::string>& wert) const;

private:
    std::filesystem::path ordner_;
};

}  // namespace orvane::ui
