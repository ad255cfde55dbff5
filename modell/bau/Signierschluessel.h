#pragma once

#include <string>
#include <vector>

namespace orvane::modell {

// An own signing key that travels with a foreign build.
class Signierschluessel {
public:
    // The two kinds of key, compared exactly: "pkcs12" and "gpg".
    static const std::vector<std::string>& Arten();
};

}  // namespace orvane::modell
