#pragma once

// The chat's session id behind `ChatOrt.Sitzung`: from another agent program's link when there
// is one, else from the environment, else from the helper, which knows the session it last saw in
// the hooks for this folder. A helper that is missing, refuses or is slow means: unknown.

#include <memory>
#include <optional>
#include <string>

#include "mcp/AndereKi.h"
#include "mcp/EigeneSitzung.h"
#include "plattform/Http.h"

namespace orvane::mcp {

class Sitzungssuche {
public:
    // `andere` may be null; `helfer` is the helper client.
    Sitzungssuche(std::shared_ptr<const AndereKi> andere, EigeneSitzung::Umgebung umgebung,
                  std::shared_ptr<const plattform::Http> helfer, std::string ordner);

    std::optional<std::string> SitzungAsync() const;

private:
    std::shared_ptr<const AndereKi> andere_;
    EigeneSitzung::Umgebung umgebung_;
    std::shared_ptr<const plattform::Http> helfer_;
    std::string ordner_;
};

}  // namespace orvane::mcp
