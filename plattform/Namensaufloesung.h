#pragma once

// Looks a host name up with the system's resolver (hosts file, DNS, whatever the computer is set
// up to ask) for a caller that must not wait on it longer than it chooses: a resolver that drops
// queries makes the system's look-up wait many seconds. The look-up runs on a thread of its own
// that the caller may give up on at its deadline or its stop token; that thread ends by itself
// once the resolver answers or gives up, and its answer is then dropped.

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace orvane::plattform {

class Namensaufloesung {
public:
    // The numeric addresses (IPv4, IPv6 with "%zone" for a link-local one) the name resolves to,
    // in the resolver's order, without repeats. None when the resolver had no answer by the
    // deadline or the stop came first; empty when it answered that the name is unknown.
    static std::optional<std::vector<std::string>> Adressen(const std::string& name,
                                                            std::chrono::steady_clock::time_point bis,
                                                            std::stop_token stop = {});
};

}  // namespace orvane::plattform
