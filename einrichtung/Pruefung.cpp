/*
 * Turns a typed address and key into a verdict with a message for the user. An address is trimmed,
 * then checked for unclean characters and ambiguous form, and only what passes reaches the HTTP
 * layer's parser, which supplies the scheme and host for the last decision. The online check
 * starts from that normalised address, builds a client of its own for each call and returns at the
 * first failure. A result is valid only after a success status and a body that yields an owner.
 */
#include "einrichtung/Pruefung.h"

#include "modell/ModellJson.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "plattform/Verbindungskonto.h"
#include "plattform/WebHttp.h"

namespace orvane::einrichtung {

using plattform::Text;

namespace {

bool istSchemazeichen(char c, bool erstes) {
    const bool buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (erstes) return buchstabe;
    return buchstabe || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Only "scheme://authority[/path]" with nothing a second parser could read another host out of:
// no user information, no backslash, no query, no fragment.
bool eindeutigeForm(std::string_view text) {
    if (text.find_first_of("\\?#") != std::string_view::npos) return false;
    // Position 0 is refused as well: "://host" has a separator but no scheme.
    const auto trenner = text.find("://");
    if (trenner == std::string_view::npos || trenner == 0) return false;
    for (std::size_t i = 0; i < trenner; ++i)
        if (!istSchemazeichen(text[i], i == 0)) return false;
    const auto rest = text.substr(trenner + 3);
    const auto autoritaet = rest.substr(0, rest.find('/'));
    return autoritaet.find('@') == std::string_view::npos;
}

// The name localhost or a loopback IP address (127.0.0.0/8, ::1, ::ffff:127.x.x.x), as the
// HTTP layer's parser gives the host: lower case, IPv6 in brackets.
bool istSchleife(std::string_view host) {
    if (host == "localhost") return true;
    // The loopback test gets the bare address, "[::1]" as "::1". The size test comes first because
    // front() and back() need a non-empty view.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return plattform::Verbindungskonto::IstSchleife(host);
}

// Valid UTF-8 without control characters (C0, DEL, C1).
bool sauberesUtf8(std::string_view text) {
    if (!Text::IstGueltigesUtf8(text)) return false;
    for (std::size_t pos = 0; pos < text.size();) {
        // This call moves `pos` on; the loop header has no step of its own.
        const char32_t z = Text::NaechstesZeichen(text, pos);
        if (z < 0x20 || (z >= 0x7F && z <= 0x9F)) return false;
    }
    return true;
}

int hexwert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The address goes into the settings file, into requests and into messages as text: it must be
// clean text both as typed and with its percent escapes decoded ("%0A" is a line break to
// whatever decodes it, "%FF" no text at all).
bool sauber(std::string_view text) {
    if (!sauberesUtf8(text)) return false;
    std::string entschluesselt;
    entschluesselt.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two more characters, so the bound keeps both reads inside the text. A
        // trailing "%4" stays as typed.
        const int hoch = text[i] == '%' && i + 2 < text.size() ? hexwert(text[i + 1]) : -1;
        const int tief = hoch >= 0 ? hexwert(text[i + 2]) : -1;
        // Covers ordinary characters and broken escapes alike, since `tief` stays -1 unless both
        // digits are valid.
        if (tief < 0) {
            entschluesselt.push_back(text[i]);
            continue;
        }
        // For "%0A" this gives 0 * 16 + 10 = 10, the line feed that the final check refuses.
        entschluesselt.push_back(static_cast<char>(hoch * 16 + tief));
        i += 2;
    }
    // Checked only once everything is decoded, because one character may span several escapes:
    // "%C3%A4" is valid only as a pair.
    return sauberesUtf8(entschluesselt);
}

}  // namespace

Pruefung::Pruefung(std::optional<plattform::HttpOptionen> optionen) : optionen_(std::move(optionen)) {}

std::optional<std::string> Pruefung::Normalisiere(std::string_view text, std::optional<std::string>& meldung) {
    // Clears what an earlier call left, so that a set message always belongs to this text.
    meldung.reset();
    text = Text::Getrimmt(text);
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    if (text.empty()) {
        meldung = std::string(AdresseFehlt);
        return std::nullopt;
    }
    // The order matters: the parser is asked for the scheme only after both text checks passed,
    // and for the host only once there is a scheme.
    const auto schema = sauber(text) && eindeutigeForm(text) ? plattform::WebHttp::Schema(text) : std::nullopt;
    const auto host = schema ? plattform::WebHttp::Rechner(text) : std::nullopt;
    if (!schema || !host || (*schema != "https" && *schema != "http")) {
        meldung = std::string(NurHttps);
        return std::nullopt;
    }
    if (*schema == "http" && !istSchleife(*host)) {
        meldung = std::string(NurLokalHttp);
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> Pruefung::Normalisiert(std::string_view text) {
    std::optional<std::string> meldung;
    return Normalisiere(text, meldung);
}

std::string Pruefung::StatusText(int status) { return "Der Steuerhof antwortet mit " + std::to_string(status) + "."; }

std::unique_ptr<plattform::Http> Pruefung::Kunde(const std::optional<plattform::HttpOptionen>& optionen,
                                                 std::string_view adresse, std::chrono::milliseconds frist) {
    // Works on a copy, so the caller's options keep their own time limit while `frist` replaces it
    // here.
    plattform::HttpOptionen eigene = optionen.value_or(plattform::HttpOptionen{});
    eigene.Zeitlimit = frist;
    return std::make_unique<plattform::Http>(adresse, std::move(eigene));
}

Pruefergebnis Pruefung::PruefeAsync(std::string_view adresse, std::string_view schluessel,
                                    std::stop_token abbruch) const {
    std::optional<std::string> meldung;
    const auto normal = Normalisiere(adresse, meldung);
    if (!normal) return Pruefergebnis{.Fehler = meldung};
    // From here on each failure carries the normalised address, which tells it apart from a
    // refused address.
    const auto fehler = [&](std::string text) { return Pruefergebnis{.Fehler = std::move(text), .Adresse = normal}; };
    const auto key = Text::Getrimmt(schluessel);
    if (key.empty()) return fehler(std::string(SchluesselFehlt));

    plattform::HttpAntwort antwort;
    try {
        const auto kunde = Kunde(optionen_, *normal, Zeitlimit);
        plattform::HttpAnfrage anfrage;
        anfrage.Pfad = "api/ich";
        anfrage.Kopfzeilen.Setze("Authorization", "Bearer " + std::string(key));
        antwort = kunde->Sende(anfrage, abbruch);
    } catch (const plattform::AbbruchFehler& f) {
        // Cancellation comes back as a result, not as an exception; a caller that must tell it
        // from an unreachable service has to look at its own token.
        return fehler(std::string(Unerreichbar) + f.Meldung());
    } catch (const plattform::HttpFehler& f) {
        return fehler(std::string(Unerreichbar) + f.Meldung());
    }
    // Tested before the general status check, which would otherwise report a refused key as a bare
    // number.
    if (antwort.Status == 401) return fehler("Schlüssel ungültig oder gesperrt.");
    if (!antwort.Erfolg()) return fehler(StatusText(antwort.Status));
    std::optional<modell::Ich> ich;
    try {
        ich = modell::ModellJson::Lies<std::optional<modell::Ich>>(antwort.Inhalt);
    } catch (const plattform::JsonFehler&) {
        return fehler(std::string(KeinSteuerhof));
    }
    // The body can be readable and still yield no owner; without this test such an answer would
    // count as valid.
    if (!ich) return fehler(std::string(KeinSteuerhof));
    return Pruefergebnis{.Gueltig = true, .Adresse = normal, .Ich = std::move(ich)};
}

}  // namespace orvane::einrichtung
