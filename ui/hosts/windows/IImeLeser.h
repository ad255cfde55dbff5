#pragma once

// Reads the input method's strings while one composition message is translated.

#include <cstdint>
#include <string>

namespace orvane::ui {

class IImeLeser {
public:
    virtual ~IImeLeser() = default;
    // The string of that kind (GCS_RESULTSTR, GCS_COMPSTR) as UTF-8; empty when there is none.
    virtual std::string Lese(std::uint32_t art) = 0;
    // The caret inside the composition string, negative when unknown.
    virtual std::int32_t Cursor() = 0;
};

}  // namespace orvane::ui
