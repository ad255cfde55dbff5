/*
 * Appends a link's inlines to the paragraph, records its activation and formats its target for
 * display. Zieladresse splits the address into scheme, user, host, port and rest, normalises the
 * parts and joins them again. The helpers above it lower-case ASCII, recognise numeric hosts and
 * convert international names.
 */
#include "ui/controls/Hyperlink.h"

#include <idn2.h>

#include <cctype>

#include "ui/controls/TextBlock.h"

namespace orvane::ui {

namespace {

// Changes ASCII letters alone, independent of the locale, so the bytes of a UTF-8 host name reach
// idnForm intact.
std::string klein(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A leading bracket marks an IPv6 literal; otherwise digits and dots suffice, without a check of
// the number ranges. Such hosts skip the IDN conversion.
bool istIp(const std::string& host) {
    if (!host.empty() && host.front() == '[') return true;
    return !host.empty() && host.find_first_not_of("0123456789.") == std::string::npos;
}

// UTS #46 processing through libidn2: the ASCII-compatible form of an internationalised name.
std::string idnForm(const std::string& host) {
    char* aus = nullptr;
    if (idn2_to_ascii_8z(host.c_str(), &aus, IDN2_NONTRANSITIONAL) != IDN2_OK || aus == nullptr) {
        idn2_free(aus);
        // A name libidn2 rejects is shown as it was given, in lower case.
        return host;
    }
    std::string ergebnis(aus);
    idn2_free(aus);
    return ergebnis;
}

}  // namespace

// The block is still unknown here; SetzeBesitzer passes it on once the link is added to a
// collection.
Hyperlink::Hyperlink() : inlines_(nullptr, this) {}

void Hyperlink::HaengeAn(std::u16string& text, std::vector<Laufeintrag>& laeufe, int& besucht) {
    // The counter is shared by the whole walk, so the limit applies to all nested inlines
    // together, not to each link.
    if (besucht >= HoechstBesucht) return;
    ++besucht;
    for (const auto& i : inlines_.Liste()) {
        if (besucht >= HoechstBesucht) return;
        i->HaengeAn(text, laeufe, besucht);
    }
}

void Hyperlink::Aktiviere() {
    ++aktiviert_;
    // Set before the handler runs, so Geklickt already sees the link as visited and counted.
    Besucht = true;
    if (Geklickt) Geklickt(*this);
    if (Block() != nullptr) Block()->InvalidateVisual();
}

std::string Hyperlink::Zieladresse(const std::string& adresse) {
    const auto schemaEnde = adresse.find("://");
    // Without "://", or with nothing before it, the text is returned unchanged.
    if (schemaEnde == std::string::npos || schemaEnde == 0) return adresse;
    for (std::size_t i = 0; i < schemaEnde; ++i) {
        const char c = adresse[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return adresse;
    }
    const std::string schema = klein(adresse.substr(0, schemaEnde));
    const std::size_t anfang = schemaEnde + 3;
    const std::size_t ende = adresse.find_first_of("/?#", anfang);
    const std::string autoritaet = adresse.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
    std::string rest = ende == std::string::npos ? "/" : adresse.substr(ende);
    // A query or fragment right after the host gets a slash: "?q=1" becomes "/?q=1".
    if (rest.front() != '/') rest = "/" + rest;

    std::optional<std::string> benutzer;
    std::string hostPort = autoritaet;
    // The last @ separates user and host, so an earlier one stays part of the user information.
    if (const auto at = autoritaet.rfind('@'); at != std::string::npos) {
        std::string info = autoritaet.substr(0, at);
        // The password never reaches the display form; the user name may stay.
        if (const auto doppel = info.find(':'); doppel != std::string::npos) info = info.substr(0, doppel);
        benutzer = info;
        hostPort = autoritaet.substr(at + 1);
    }
    std::string host = hostPort, port;
    const auto klammer = hostPort.rfind(']');
    const auto doppel = hostPort.rfind(':');
    // For "host:80" the colon is at 4, giving "host" and ":80". Colons inside an IPv6 bracket are
    // not port separators.
    if (doppel != std::string::npos && (klammer == std::string::npos || doppel > klammer)) {
        host = hostPort.substr(0, doppel);
        port = hostPort.substr(doppel);
    }
    host = klein(host);
    auto form = [&](const std::string& h) {
        return schema + "://" + (benutzer ? *benutzer + "@" : "") + h + port + rest;
    };
    std::string idnHost = host;
    if (!host.empty() && !istIp(host)) idnHost = idnForm(host);
    const std::string absolut = form(idnHost);
    // Puts the real host first, so a user name that looks like a host is not mistaken for the
    // destination.
    if (benutzer && !host.empty()) return "Host " + idnHost + ": " + absolut;
    return absolut;
}

}  // namespace orvane::ui
