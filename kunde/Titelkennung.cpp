/*
 * Builds the session tag with its texts and decides at a session start which of them the hook
 * answer carries. Pruefe makes that decision; its texts and the proposed title all take the tag
 * from Kurz, so they agree on its spelling. No state is kept here, which is why the caller passes
 * in whether a note was already given.
 */
#include "kunde/Titelkennung.h"

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::kunde {

std::string Titelkennung::Kurz(std::string_view sitzung) { return std::string(plattform::Text::Anfang(sitzung, 8)); }

std::string Titelkennung::Marke(std::string_view sitzung) { return "[" + Kurz(sitzung) + "]"; }

std::string Titelkennung::MitKennung(std::string_view titel, std::string_view sitzung) {
    const auto marke = Marke(sitzung);
    // The tag counts anywhere in the title, not just at its end: "[1A2B3C4D] Build" stays as it
    // is, while "Build  " becomes "Build [1a2b3c4d]".
    if (plattform::Text::EnthaeltOhneFall(titel, marke)) return std::string(titel);
    return std::string(plattform::Text::EndeGetrimmt(titel)) + " " + marke;
}

std::string Titelkennung::Anweisung(std::string_view sitzung) {
    const auto k = Kurz(sitzung);
    return "Steuerhof: Deine Kennung ist " + k + ". Der Titel dieses Chats muss mit „[" + k +
           "]“ enden (Wunsch Ulbo 2026-11-27): aktuellen Titel mit "
           "mcp__ccd_session_mgmt__get_session session_id \"self\" holen und mit "
           "mcp__ccd_session_mgmt__set_session_title session_id \"self\" als „<Titel> [" +
           k + "]“ setzen; bei späteren Titeländerungen die Kennung behalten. Unter-Chats verlangen es in ihrem Auftrag.";
}

std::string Titelkennung::Gesetzt(std::string_view sitzung) {
    return "Steuerhof: Der Titel dieses Chats trägt jetzt die Kennung [" + Kurz(sitzung) +
           "] (vom Steuerhof gesetzt). Zeigt die App ihn ohne Kennung (mcp__ccd_session_mgmt__get_session \"self\"), "
           "mit mcp__ccd_session_mgmt__set_session_title \"self\" nachholen.";
}

TitelPruefung Titelkennung::Pruefe(const std::optional<std::string>& sitzung,
                                   const std::optional<ClaudeSitzung>& gefunden, bool schonGesagt) {
    if (!sitzung) throw plattform::ArgumentFehler("Die Sitzungskennung fehlt.");
    if (!gefunden) {
        // Without the session's file neither its title nor its origin is known, so the instruction
        // goes out once and no title is proposed.
        if (schonGesagt) return {};
        return {.Hinweis = Anweisung(*sitzung)};
    }
    // Sessions of the command line need no tag.
    if (!gefunden->InDerApp()) return {};
    const auto& name = gefunden->Name;
    if (name && plattform::Text::EnthaeltOhneFall(*name, Marke(*sitzung))) {
        // A title that already has the tag needs a note only when a hook put it there, and then
        // only if the session has had none.
        if (gefunden->NameQuelle == "hook" && !schonGesagt) return {.Hinweis = Gesetzt(*sitzung)};
        return {};
    }
    // A title the app derived by itself is not proposed back.
    std::optional<std::string> titel;
    if (name && !name->empty() && gefunden->NameQuelle != "derived") titel = MitKennung(*name, *sitzung);
    // schonGesagt is not consulted on this path: an app chat whose title lacks the tag gets the
    // instruction at every check.
    return {.Hinweis = Anweisung(*sitzung), .Titel = std::move(titel)};
}

}  // namespace orvane::kunde
