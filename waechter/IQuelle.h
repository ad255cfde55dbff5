#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

#include "modell/ressourcen/FassungsAuftrag.h"
#include "modell/ressourcen/Starterbericht.h"

namespace orvane::waechter {

// The target release, and whether the service was reached at all.
using Zielantwort = std::pair<std::optional<modell::FassungsAuftrag>, bool>;

// The port through which supervision and store reach the central service.
class IQuelle {
public:
    virtual ~IQuelle() = default;
    virtual Zielantwort ZielAsync(std::string_view rid, std::stop_token stop) = 0;
    // `adresse` absolute or relative to the service's base address.
    virtual bool PaketHolenAsync(std::string_view adresse, const std::filesystem::path& ziel, std::stop_token stop) = 0;
    // Why the last PaketHolenAsync failed on this computer's side (the folder full, read-only,
    // out of inodes), with the system's text; none when it was the network or the service.
    virtual std::optional<std::string> Ladefehler() const { return std::nullopt; }
    virtual bool BerichtAsync(const modell::Starterbericht& bericht, std::stop_token stop) = 0;
};

// Run on every package or manifest file before anything of it is used: path, order, the store's
// platform and the file's SHA-256; an error text refuses the file.
using Paketpruefung = std::function<std::optional<std::string>(
    const std::filesystem::path& paket, const modell::FassungsAuftrag& auftrag, const std::optional<std::string>& rid,
    const std::string& sha256)>;

}  // namespace orvane::waechter
