#pragma once

// The file courier: carries stored files between the operator's computers through the service's
// transfer storage. As holder it uploads a requested file after checking it against the
// registered checksum; as receiver it downloads, checks, stores and registers the file and serves
// the hand-over target. Each round also tidies this computer's part of the store register.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "helfer/Fehlerzeile.h"
#include "kunde/DienstKunde.h"
#include "kunde/Rechnergeheimnisse.h"
#include "modell/austausch/Weitergabe.h"

namespace orvane::helfer {

class Ablagebote {
public:
    static constexpr int Versuche = 3;

    // `fehler` takes the standard-error lines; none: standard error. `einstellungsordner` holds
    // the own secrets that no transfer carries (none: `HelferEinstellungen::Ordner`).
    Ablagebote(std::shared_ptr<kunde::DienstKunde> dienst, std::string rechner, std::filesystem::path wurzel,
               Fehlerzeile fehler = {}, std::optional<std::filesystem::path> einstellungsordner = std::nullopt);

    // One round; never two at once. Returns the number of transfers received.
    int RundeAsync(std::stop_token stop = {});

private:
    void HochladenAsync(const modell::Weitergabe& w, std::stop_token stop);
    bool AbholenAsync(const modell::Weitergabe& w, std::stop_token stop);
    void AufraeumenAsync(std::stop_token stop);
    void VersuchAsync(const modell::Weitergabe& w, const std::string& grund, std::stop_token stop);
    void FehlerAsync(const modell::Weitergabe& w, const std::string& grund, std::stop_token stop);

    std::shared_ptr<kunde::DienstKunde> dienst_;
    std::string ich_;
    std::filesystem::path wurzel_;
    Fehlerzeile fehler_;
    kunde::Rechnergeheimnisse geheim_;
    // Failed attempts by transfer number; rounds never overlap, so no lock.
    std::map<std::int64_t, int> versuche_;
};

}  // namespace orvane::helfer
