#pragma once

// The git steps of the version tools, run in the chat's working copy. A git failure or a
// time-out counts as no output: these checks never fail a call.

#include <optional>
#include <stop_token>
#include <string>
#include <utility>

namespace orvane::mcp {

class VersionsGit {
public:
    virtual ~VersionsGit() = default;

    // git fetch -q origin; the outcome is ignored.
    virtual void HolenAsync(const std::string& ordner, std::stop_token stop) const;
    // The full commit hash in lower case, or none; a blank reference or one starting with "-"
    // never reaches git.
    virtual std::optional<std::string> CommitAsync(const std::string& ordner, const std::string& ref,
                                                   std::stop_token stop) const;
    // (checked, contained): whether `neuer` contains `aelter`, when both are known commits.
    virtual std::pair<bool, bool> EnthaeltAsync(const std::string& ordner, const std::string& aelter,
                                                const std::string& neuer, std::stop_token stop) const;
    // Whether a remote-tracking branch contains the commit.
    virtual bool AufOriginAsync(const std::string& ordner, const std::string& commit, std::stop_token stop) const;
};

}  // namespace orvane::mcp
