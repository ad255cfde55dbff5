#pragma once

// Free-form JSON objects to and from the central service, for the calls whose bodies are no
// model records: member names as the caller builds them, nulls written.

#include <optional>
#include <stop_token>
#include <string_view>

#include "plattform/Http.h"
#include "plattform/Json.h"

namespace orvane::kunde {

class JsonWege {
public:
    // POSTs the object as "application/json" in UTF-8 to the path below the client's base
    // address and returns the answer as it is; its status is the caller's business.
    static plattform::HttpAntwort PostJsonAsync(const plattform::Http& client, std::string_view pfad,
                                                const plattform::JsonWert& objekt, std::stop_token stop = {});
    // The JSON object an answer body holds, none for the literal null. Malformed text, or JSON
    // that is no object, raises JsonFehler.
    static std::optional<plattform::JsonWert> LiesObjektAsync(std::string_view inhalt);
};

}  // namespace orvane::kunde
