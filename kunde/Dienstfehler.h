#pragma once

// The German texts with which the MCP tools answer when the central service refuses a request or
// cannot be reached. An agent reads them instead of a protocol error: what happened, and what to
// do (keep working as before when the service is missing; report a fault of the service with the
// wish tool). None of these ever fails on a bad body.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "plattform/Http.h"

namespace orvane::kunde {

class Dienstfehler {
public:
    // The longest reason taken from a body, in UTF-16 units; a longer one is cut and ends in " …".
    static constexpr std::size_t GrundHoechstens = 400;

    // The text for a refused answer that a tool received: `Aus` of its status and body.
    static std::string TextAsync(const plattform::HttpAntwort& antwort);
    // "<status>: " and the reason of the body, or the status's explanation when it gives none.
    static std::string Aus(int status, const std::optional<std::string>& inhalt);
    // "Der Steuerhof-Dienst hat abgelehnt (<status>: <explanation>)."
    static std::string Abgelehnt(int status);
    static std::string Erklaerung(int status);
    // The reason a service gave in its body, folded to one line; none for an empty body.
    static std::optional<std::string> Grund(const std::optional<std::string>& inhalt);
    // An HttpFehler with a status gives `Abgelehnt`; anything else (no status, a time-out, a
    // missing service client, no failure at all) the missing-service text.
    static std::string FuerAusnahme(const std::exception* fehler);
    static std::string FuerAusnahme(const std::exception_ptr& fehler);
};

}  // namespace orvane::kunde
