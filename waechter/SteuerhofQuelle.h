#pragma once

#include <string>

#include "waechter/IFassungsDienst.h"
#include "waechter/IQuelle.h"

namespace orvane::waechter {

// The watchdog's service port: the release operations with this computer's name, the report
// mapped into the service's record.
class SteuerhofQuelle final : public IQuelle {
public:
    SteuerhofQuelle(IFassungsDienst& dienst, std::string rechner) : dienst_(dienst), rechner_(std::move(rechner)) {}

    Zielantwort ZielAsync(std::string_view rid, std::stop_token stop) override {
        return dienst_.ZielAsync(rid, rechner_, stop);
    }
    bool PaketHolenAsync(std::string_view adresse, const std::filesystem::path& ziel, std::stop_token stop) override {
        return dienst_.PaketHolenAsync(adresse, ziel, stop);
    }
    std::optional<std::string> Ladefehler() const override { return dienst_.Ladefehler(); }
    bool BerichtAsync(const modell::Starterbericht& bericht, std::stop_token stop) override;

private:
    IFassungsDienst& dienst_;
    std::string rechner_;
};

}  // namespace orvane::waechter
