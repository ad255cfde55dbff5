#pragma once

#include <cstdint>
#include <memory>

#include "plattform/Http.h"
#include "waechter/INutzlast.h"

namespace orvane::waechter {

// Asks the helper's local interface ("/zustand" on 127.0.0.1) whether it reaches the service and
// whether it is busy; 2 seconds per request.
class HelferZustand final : public INutzlastZustand {
public:
    explicit HelferZustand(std::int32_t port);
    std::optional<NutzlastMeldung> ZustandAsync(std::stop_token stop) override;

private:
    std::unique_ptr<plattform::Http> http_;
};

}  // namespace orvane::waechter
