#include "kunde/Dienstfehler.h"

#include <typeinfo>
#include <vector>

#include "kunde/SteuerhofFehltException.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Schwaerzung.h"
#include "plattform/Text.h"

namespace orvane::kunde {

namespace {

using plattform::Text;

constexpr std::string_view GrundFelder[] = {"detail", "text", "fehler", "title"};

// Split at CR, LF and tab, each piece trimmed, empty pieces dropped, joined with single blanks.
std::string Einzeilig(std::string_view text) {
    std::string aus;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        auto ende = text.find_first_of("\r\n\t", anfang);
        if (ende == std::string_view::npos) ende = text.size();
        const auto stueck = Text::Getrimmt(text.substr(anfang, ende - anfang));
        if (!stueck.empty()) {
            if (!aus.empty()) aus.push_back(' ');
            aus += stueck;
        }
        anfang = ende + 1;
    }
    return aus;
}

}  // namespace

std::string Dienstfehler::TextAsync(const plattform::HttpAntwort& antwort) {
    return Aus(antwort.Status, antwort.Inhalt);
}

std::string Dienstfehler::Aus(int status, const std::optional<std::string>& inhalt) {
    auto grund = Grund(inhalt);
    if (!grund || grund->empty()) grund = Erklaerung(status);
    return std::to_string(status) + ": " + *grund;
}

std::string Dienstfehler::Abgelehnt(int status) {
    return "Der Steuerhof-Dienst hat abgelehnt (" + Aus(status, std::nullopt) + ").";
}

std::string Dienstfehler::Erklaerung(int status) {
    switch (status) {
        case 400: return "Anfrage unvollständig oder ungültig – Angaben prüfen";
        case 401: return "Schlüssel fehlt oder ist ungültig – Schlüssel in steuerhof.json prüfen";
        case 403: return "diesem Schlüssel fehlt das Recht dafür";
        case 404:
            return "nicht gefunden – oder kein Recht auf das Projekt, oder der Dienst ist älter und kennt diesen Weg "
                   "noch nicht";
        case 409: return "Konflikt mit dem aktuellen Stand – Lage ansehen und erneut versuchen";
        case 429: return "zu viele Anfragen – kurz warten und erneut versuchen";
        case 503:
            return "Dienst oder Leitknoten des Verbunds gerade nicht erreichbar – nichts ist geschehen, später erneut "
                   "versuchen";
        default: break;
    }
    if (status >= 500) {
        return "Fehler im Steuerhof-Dienst – mit steuerhof_wunsch melden (was du aufgerufen hast, wann); Ulbo findet "
               "die Einzelheiten im Protokoll des Dienstes";
    }
    return "vom Steuerhof-Dienst abgelehnt";
}

std::optional<std::string> Dienstfehler::Grund(const std::optional<std::string>& inhalt) {
    if (Text::IstNullOderLeer(inhalt)) return std::nullopt;
    const auto getrimmt = Text::Getrimmt(*inhalt);
    std::string grund(getrimmt);
    if (getrimmt.front() == '"' || getrimmt.front() == '{') {
        try {
            const auto wert = plattform::Json::Lies(getrimmt);
            if (wert.is_string()) {
                grund = wert.get<std::string>();
            } else if (wert.is_object()) {
                for (auto feld : GrundFelder) {
                    const auto stelle = wert.find(std::string(feld));
                    if (stelle != wert.end() && stelle->is_string() && !stelle->get_ref<const std::string&>().empty()) {
                        grund = stelle->get<std::string>();
                        break;
                    }
                }
            }
        } catch (const plattform::JsonFehler&) {
            // Not JSON after all: the body is the reason as it stands.
        }
    }
    // The tools also read bodies through the bare call client: the reason loses the keys here too.
    grund = Einzeilig(plattform::Schwaerzung::Ohne(grund));
    if (Text::Laenge(grund) > GrundHoechstens) grund = std::string(Text::Anfang(grund, GrundHoechstens)) + " …";
    return grund;
}

std::string Dienstfehler::FuerAusnahme(const std::exception* fehler) {
    // Only the exact HTTP failure type with a status counts as a refusal.
    if (fehler != nullptr && typeid(*fehler) == typeid(plattform::HttpFehler)) {
        const auto status = static_cast<const plattform::HttpFehler*>(fehler)->Status();
        if (status) return Abgelehnt(*status);
    }
    return std::string(SteuerhofFehltException::Text);
}

std::string Dienstfehler::FuerAusnahme(const std::exception_ptr& fehler) {
    if (!fehler) return FuerAusnahme(static_cast<const std::exception*>(nullptr));
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& f) {
        return FuerAusnahme(&f);
    } catch (...) {
        return FuerAusnahme(static_cast<const std::exception*>(nullptr));
    }
}

}  // namespace orvane::kunde
