#pragma once

// The OpenAI-compatible chat-completion call through which public providers, configured
// endpoints and local model servers are asked: one user message, optionally with one PNG image.

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

#include "plattform/Http.h"
#include "plattform/Json.h"

namespace orvane::ki {

class KiSchnittstelle {
public:
    // Posts to `adresse` (trailing "/" removed) + "/chat/completions" and returns the answer text.
    // The caller's client sets the time limit and must have `SchleifeNurVertraut`; `adresse` must
    // lie on its scheme, host and port (otherwise ArgumentFehler), so that its default headers
    // never reach another server. A failure status, an answer without text or a listener of
    // another account (`Abgewiesen`) raise UngueltigeOperation; other transport errors and
    // cancellation pass through.
    static std::string FrageAsync(const plattform::Http& http, std::string_view adresse, std::string_view modell,
                                  const std::optional<std::string>& schluessel, std::string_view text,
                                  std::optional<std::span<const std::uint8_t>> bild = std::nullopt,
                                  std::optional<double> temperatur = std::nullopt,
                                  std::optional<std::int64_t> maxTokens = std::nullopt, std::stop_token abbruch = {});

    // "Port 8000 gehört einem anderen Konto (uid 1002); der Auftrag wird nicht dorthin geschickt."
    static std::string Abgewiesen(const plattform::FremdesKonto& fehler);

    // The answer text of a chat-completion answer. Raises UngueltigeOperation for a failure status,
    // a body that is no JSON or an answer without text, JsonFehler for an answer of another shape.
    static std::string Antworttext(std::string_view modell, const plattform::HttpAntwort& antwort);

    // The message content: the plain text, or with an image an array of a text part and a data
    // address of the PNG.
    static plattform::JsonWert Inhalt(std::string_view text, std::optional<std::span<const std::uint8_t>> bild);
};

}  // namespace orvane::ki
