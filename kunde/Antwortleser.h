#pragma once

// The answers of the central service that the client reads by hand rather than as model records:
// the chat list a chat's state is taken from, and the body of a refused main-branch lock. Both
// bodies come from outside and are read defensively.

#include <string>
#include <string_view>

#include "kunde/DienstKunde.h"

namespace orvane::kunde {

class Antwortleser {
public:
    static constexpr std::string_view AndererChat = "ein anderer Chat";

    // The first element of the chat list whose "chat"."sitzungsId" is a string equal to the
    // session id (exact comparison). Never raises: a body that is no JSON array, or an element
    // of another shape, finds nothing.
    static ChatAuskunft ChatStand(std::string_view inhalt, std::string_view sitzung);
    // Who holds the lock, from the body of a 409: "Chat <kurz>", or "ein anderer Chat" when
    // "kurz" is missing or null or the body is no JSON. JSON that is no object, or a "kurz" that
    // is neither a string nor null, raises JsonFehler.
    static std::string Sperrhalter(std::string_view inhalt);
};

}  // namespace orvane::kunde
