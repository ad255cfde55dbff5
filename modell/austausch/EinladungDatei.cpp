/*
 * Reads an invitation from a file or a link and returns it only when both its code and its service
 * address are accepted. Lies bounds the file's size and hands the content to AusText, which parses
 * the JSON; AusLink splits a link with ZerlegeUri and decodes the fragment into the code. Both
 * ways end in Gueltig, which applies the length rule and the caller's address check. Input that
 * breaks a rule gives null, not an exception.
 */
#include "modell/austausch/EinladungDatei.h"

#include <system_error>

#include "modell/ModellJson.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// Changes A to Z only, whatever the locale; bytes of multi-byte characters pass through unchanged.
char Klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string KleinAscii(std::string_view text) {
    std::string aus(text);
    for (char& c : aus) c = Klein(c);
    return aus;
}

// Answers -1 for a character that is no hexadecimal digit, which Entschluesselt uses to tell a
// malformed sequence.
int HexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Klein(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// %XX sequences decoded as UTF-8 bytes; malformed sequences stay as written.
std::string Entschluesselt(std::string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist before they are read, so "%4" at the end of the text stays as it
        // is. "%41" gives 4 * 16 + 1 = 65, the letter A.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hoch = HexWert(text[i + 1]);
            int tief = HexWert(text[i + 2]);
            if (hoch >= 0 && tief >= 0) {
                aus.push_back(static_cast<char>(hoch * 16 + tief));
                // Skips the two digits; the loop's own increment skips the percent sign.
                i += 2;
                continue;
            }
        }
        aus.push_back(text[i]);
    }
    // Runs on the whole result, since the bytes of one character may come from several sequences.
    return Text::Bereinigt(aus);
}

bool IstSchemazeichen(char c, bool erstes) {
    bool buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (erstes) return buchstabe;
    return buchstabe || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The parts of an absolute hierarchical URI "scheme://authority/path?query#fragment".
struct Uri {
    std::string Schema;
    std::string Autoritaet;  // lower-case host, port unless the default; user info is dropped
    std::string Pfad;
    std::optional<std::string> Fragment;
};

std::optional<Uri> ZerlegeUri(std::string_view text) {
    // The cast matters where char is signed: without it, bytes from 0x80 up would be negative and
    // refused as control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;
    auto doppelpunkt = text.find(':');
    if (doppelpunkt == std::string_view::npos || doppelpunkt == 0) return std::nullopt;
    for (std::size_t i = 0; i < doppelpunkt; ++i)
        if (!IstSchemazeichen(text[i], i == 0)) return std::nullopt;
    Uri uri;
    uri.Schema = KleinAscii(text.substr(0, doppelpunkt));
    auto rest = text.substr(doppelpunkt + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);

    // The fragment is cut off first, so a "/", "?", "@" or ":" inside the code cannot be mistaken
    // for part of the address.
    auto raute = rest.find('#');
    if (raute != std::string_view::npos) {
        uri.Fragment = std::string(rest.substr(raute + 1));
        rest = rest.substr(0, raute);
    }
    auto frage = rest.find('?');
    if (frage != std::string_view::npos) rest = rest.substr(0, frage);
    auto schraeg = rest.find('/');
    // Without a slash `schraeg` is npos, and substr then takes the whole rest as the authority.
    auto autoritaet = rest.substr(0, schraeg);
    uri.Pfad = schraeg == std::string_view::npos ? "" : std::string(rest.substr(schraeg));

    // User info may hold a password; the service address is scheme, host and port only.
    if (auto at = autoritaet.rfind('@'); at != std::string_view::npos) autoritaet.remove_prefix(at + 1);
    std::string_view host = autoritaet;
    std::string_view port;
    if (host.empty()) return std::nullopt;
    // An IPv6 literal keeps its colons inside brackets.
    auto hostEnde = host.front() == '[' ? host.find(']') : 0;
    if (hostEnde == std::string_view::npos) return std::nullopt;
    // For "[::1]:8443" the search starts at the bracket at index 4 and finds the colon at 5, not
    // those within the address.
    if (auto p = host.find(':', hostEnde); p != std::string_view::npos) {
        port = host.substr(p + 1);
        host = host.substr(0, p);
    }
    if (host.empty()) return std::nullopt;
    // Digits only, so no sign reaches LiesGanzzahl. An empty port, as in "host:", passes and
    // counts as none.
    for (char c : port)
        if (c < '0' || c > '9') return std::nullopt;
    uri.Autoritaet = KleinAscii(host);
    if (!port.empty()) {
        auto nummer = Text::LiesGanzzahl(port);
        if (port.size() > 5 || !nummer || *nummer > 65535) return std::nullopt;
        // A default port is dropped, so an address with and without it comes out the same.
        // Printing the number also removes leading zeros: "08443" becomes "8443".
        bool standard = (uri.Schema == "http" && *nummer == 80) || (uri.Schema == "https" && *nummer == 443);
        if (!standard) uri.Autoritaet += ":" + std::to_string(*nummer);
    }
    return uri;
}

}  // namespace

std::optional<EinladungDatei> EinladungDatei::Gueltig(const EinladungDatei& einladung, const Dienstpruefung& pruefe) {
    auto laenge = Text::Laenge(einladung.Code);
    if (laenge < 1 || laenge > 100) return std::nullopt;
    // An empty function refuses every address instead of throwing std::bad_function_call.
    auto dienst = pruefe ? pruefe(einladung.Dienst) : std::nullopt;
    if (!dienst) return std::nullopt;
    return EinladungDatei{.Dienst = std::move(*dienst), .Code = einladung.Code};
}

std::optional<EinladungDatei> EinladungDatei::AusText(std::string_view inhalt, const Dienstpruefung& pruefe) {
    if (inhalt.substr(0, 3) == "\xEF\xBB\xBF") inhalt.remove_prefix(3);
    // Only plattform::Fehler turns into null here; exceptions of other types reach the caller.
    try {
        return Gueltig(ModellJson::Lies<EinladungDatei>(inhalt), pruefe);
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
}

std::optional<EinladungDatei> EinladungDatei::Lies(const std::filesystem::path& datei, const Dienstpruefung& pruefe) {
    std::error_code fehler;
    // The error_code overloads report a missing or inaccessible file without throwing. Directories
    // are refused here as well.
    if (datei.empty() || !std::filesystem::is_regular_file(datei, fehler)) return std::nullopt;
    auto groesse = std::filesystem::file_size(datei, fehler);
    if (fehler || groesse > GroessteDatei) return std::nullopt;
    std::string inhalt;
    try {
        inhalt = plattform::Datei::LiesText(datei);
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
    // The file may have grown since its size was taken.
    if (inhalt.size() > GroessteDatei) return std::nullopt;
    return AusText(inhalt, pruefe);
}

std::optional<EinladungDatei> EinladungDatei::AusLink(std::string_view link, const Dienstpruefung& pruefe) {
    auto text = Text::Getrimmt(link);
    if (text.empty()) return std::nullopt;
    auto uri = ZerlegeUri(text);
    if (!uri || !uri->Fragment || uri->Fragment->empty()) return std::nullopt;
    // This view points into `uri`, which must stay alive and unchanged until the address is put
    // together.
    std::string_view pfad = uri->Pfad;
    while (!pfad.empty() && pfad.back() == '/') pfad.remove_suffix(1);
    constexpr std::string_view ende = "/einladung";
    // The suffix includes its slash, so "/meineinladung" does not match. "/prefix/einladung/"
    // loses its last slash above, then the suffix, and leaves "/prefix" for the address.
    if (pfad.size() < ende.size() || pfad.substr(pfad.size() - ende.size()) != ende) return std::nullopt;
    pfad.remove_suffix(ende.size());
    // User info and query never reach the address. The fragment is decoded only now, after
    // splitting, so an encoded "#" in the code does no harm to the parts.
    EinladungDatei roh{.Dienst = uri->Schema + "://" + uri->Autoritaet + std::string(pfad),
                       .Code = Entschluesselt(*uri->Fragment)};
    return Gueltig(roh, pruefe);
}

}  // namespace orvane::modell
