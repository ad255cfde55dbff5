#pragma once

// The service client as the watchdog uses it: the three release operations on top of the shared
// client. Network and service failures become results; a download address on another host than
// the service's is fetched without the computer's key.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <stop_token>
#include <string_view>

#include "kunde/DienstKunde.h"
#include "waechter/IFassungsDienst.h"

namespace orvane::waechter {

class WaechterDienst : public kunde::DienstKunde, public IFassungsDienst {
public:
    using kunde::DienstKunde::DienstKunde;

    Zielantwort ZielAsync(std::string_view rid, std::string_view rechner, std::stop_token stop) override;
    bool PaketHolenAsync(std::string_view adresse, const std::filesystem::path& ziel, std::stop_token stop) override;
    bool BerichtAsync(const modell::FassungsBericht& bericht, std::stop_token stop) override;
    std::optional<std::string> Ladefehler() const override;

    // Whether `adresse` lies on the service's own scheme, host and port (a relative one does).
    bool BeimDienst(std::string_view adresse) const;

private:
    mutable std::mutex ladefehlerSperre_;
    std::optional<std::string> ladefehler_;
};

}  // namespace orvane::waechter
