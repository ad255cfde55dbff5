#pragma once

// Looks a host name up with the system's resolver (hosts file, DNS, whatever the computer is set
// up to ask) for a caller that must not wait on it longer than it chooses: a resolver that drops
// queries makes the system's look-up wait many seconds. The look-up runs on a thread of its own
// that the caller may give up on at its deadline or its stop token; that thread ends by itself
// once the resolver answers or gives up. Callers that ask for a name while its look-up runs wait
// for that one, so a silent resolver holds one thread per name, and at most a few in all.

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
    // deadline, the stop came first, or no look-up thread was to spare; empty when it answered
    // that the name is unknown (or gave up), which is remembered for a short while.
    static std::optional<std::vector<std::string>> Adressen(const std::string& name,
                                                            std::chrono::steady_clock::time_point bis,
                                                            std::stop_token stop = {});

    // Whether a caller recently gave up waiting for the name and no answer has come since: a
    // caller that would wait only briefly need not wait again while that look-up still runs.
    static bool Ausgeblieben(const std::string& name);

    // The longest a known-nothing answer or an unanswered look-up is remembered.
    static constexpr std::chrono::seconds Gedaechtnis{10};
    // The most look-up threads that run at once.
    static constexpr int HoechsteFaeden = 8;
};

}  // namespace orvane::plattform
