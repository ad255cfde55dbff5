#pragma once

// Text for the registration files' XML: the five special characters as entity references.

#include <string>
#include <string_view>

namespace orvane::einrichtung {

struct Xml {
    static std::string Maskiert(std::string_view text);
};

}  // namespace orvane::einrichtung
