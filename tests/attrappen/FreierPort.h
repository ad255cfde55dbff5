#pragma once

// A loopback port that was free a moment ago: a server is started on port 0 and stopped again.

#include <cstdint>

#include "plattform/HttpDienst.h"

namespace orvane::attrappen {

inline std::uint16_t FreierPort() {
    plattform::HttpDienst probe(0);
    probe.Starte();
    auto port = probe.Port();
    probe.Stoppe();
    return port;
}

}  // namespace orvane::attrappen
