#pragma once

#include <optional>
#include <string>

namespace orvane::modell {

// The project name (owner and repository joined by "/") from a git remote address.
class Projektname {
public:
    // Accepts "http(s)://", "ssh://" and "git://" URLs with an optional user and one host
    // segment (port allowed), and the short form user@host:, each followed by exactly
    // owner/repository of [A-Za-z0-9_.-] with an optional ".git" and final slash. The scheme is
    // matched with its letter case. Anything else gives null; surrounding white space is ignored.
    static std::optional<std::string> AusRemote(const std::optional<std::string>& remote);
};

}  // namespace orvane::modell
