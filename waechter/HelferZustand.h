#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "plattform/Http.h"
#include "waechter/INutzlast.h"

namespace orvane::waechter {

// Asks the helper's local interface ("/zustand" on 127.0.0.1) whether it reaches the service and
// whether it is busy; 2 seconds per request. A port that another account holds is asked nothing:
// that is said once through `melde` (standard error by default) until the helper answers again.
class HelferZustand final : public INutzlastZustand {
public:
    using Melder = std::function<void(const std::string&)>;
    explicit HelferZustand(std::int32_t port, Melder melde = {});
    std::optional<NutzlastMeldung> ZustandAsync(std::stop_token stop) override;

private:
    std::unique_ptr<plattform::Http> http_;
    Melder melde_;
    std::atomic<bool> gemeldet_{false};
};

}  // namespace orvane::waechter
