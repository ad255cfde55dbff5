#pragma once

#include <filesystem>
#include <stop_token>
#include <string_view>

#include "modell/ressourcen/FassungsBericht.h"
#include "waechter/IQuelle.h"

namespace orvane::waechter {

// The three release operations of the central service. None raises for what the network or the
// service may do; each turns it into its result.
class IFassungsDienst {
public:
    virtual ~IFassungsDienst() = default;
    virtual Zielantwort ZielAsync(std::string_view rid, std::string_view rechner, std::stop_token stop) = 0;
    virtual bool PaketHolenAsync(std::string_view adresse, const std::filesystem::path& ziel, std::stop_token stop) = 0;
    // As IQuelle::Ladefehler.
    virtual std::optional<std::string> Ladefehler() const { return std::nullopt; }
    virtual bool BerichtAsync(const modell::FassungsBericht& bericht, std::stop_token stop) = 0;
};

// In place of the service when there are no settings: never reached, nothing fetched or taken.
class OhneDienst final : public IFassungsDienst {
public:
    Zielantwort ZielAsync(std::string_view, std::string_view, std::stop_token) override { return {std::nullopt, false}; }
    bool PaketHolenAsync(std::string_view, const std::filesystem::path&, std::stop_token) override { return false; }
    bool BerichtAsync(const modell::FassungsBericht&, std::stop_token) override { return false; }
};

}  // namespace orvane::waechter
