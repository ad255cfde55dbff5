/*
 * Reads HTTP/1.x requests from a connected socket through one buffer, puffer_, with gelesen_
 * marking how far it has been consumed. Bytes come in through Mehr, which calls Warte when the
 * socket has nothing to give; Zeile cuts lines out of the buffer, and LiesKopf and Inhalt build
 * heads and bodies from it. Bytes beyond the current request stay buffered for the next LiesKopf,
 * so a body must be read or skipped before the next head is asked for. Schreibe waits through
 * Warte too, so sending obeys the same kind of deadline and the stop descriptor.
 */
#include "plattform/HttpAnfrageleser.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>

namespace orvane::plattform::intern {

namespace {

constexpr std::size_t HoechsteKopfzeilen = 100;
// Applies to chunk size lines, to the line end after each chunk's data and to trailer lines.
constexpr std::size_t HoechsteStueckzeile = 1024;

#if defined(MSG_NOSIGNAL)
// Non-blocking per call, so that waiting happens in Warte, where deadline and stop count. Without
// MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE, which ends the process by
// default.
constexpr int Sendeart = MSG_DONTWAIT | MSG_NOSIGNAL;
#else
constexpr int Sendeart = MSG_DONTWAIT;  // SO_NOSIGPIPE is set on the socket instead
#endif

bool IstTokenzeichen(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    // Setting bit 0x20 folds upper case onto lower case: 'A' (0x41) becomes 'a' (0x61). No other
    // ASCII character lands among the letters this way.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    for (char z : std::string_view("!#$%&'*+-.^_`|~"))
        if (c == static_cast<unsigned char>(z)) return true;
    return false;
}

bool IstToken(std::string_view text) {
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (!IstTokenzeichen(c)) return false;
    return true;
}

// The result is a view into the argument's characters, so these must outlive it.
std::string_view OhneRand(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Whether a comma-separated header value holds the token (letter case ignored).
bool HatListenwert(std::string_view liste, std::string_view wert) {
    while (!liste.empty()) {
        const auto komma = liste.find(',');
        // Without a further comma, komma is npos and substr takes the whole rest, so the last
        // element is compared too. In "keep-alive, close" the second round compares "close", its
        // leading space trimmed.
        if (HttpKopfzeilen::NamenGleich(OhneRand(liste.substr(0, komma)), wert)) return true;
        if (komma == std::string_view::npos) break;
        liste.remove_prefix(komma + 1);
    }
    return false;
}

std::optional<std::size_t> Dezimal(std::string_view text) {
    // 19 digits always fit into 64 bits, 20 may not.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::size_t wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // from_chars stops at the first character that is no digit, so the end must be checked as
    // well: "5, 5" or "12x" is refused, not read as 5 or 12. A leading sign is refused too.
    if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
    return wert;
}

}  // namespace

HttpAnfrageleser::Warten HttpAnfrageleser::Warte(short ereignis, Uhr::time_point frist) {
    for (;;) {
        // Rounded up, so that a remainder of 0.4 ms waits 1 ms instead of counting as expired.
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(frist - Uhr::now()).count();
        if (rest <= 0) return Warten::Abgelaufen;
        pollfd fds[2] = {{socket_, ereignis, 0}, {stopp_, POLLIN, 0}};
        // The cap keeps the value within int for distant deadlines. A wait cut short by it or by a
        // signal goes round again with the remaining time worked out anew.
        const int n = ::poll(fds, stopp_ >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(rest, 60'000)));
        if (n < 0 && errno != EINTR) return Warten::Ende;
        if (n <= 0) continue;
        // Looked at before the socket, so a stop wins when both are ready.
        if (stopp_ >= 0 && fds[1].revents != 0) return Warten::Ende;
        // Errors and hang-ups also count as ready; the recv or send that follows reports them.
        if (fds[0].revents != 0) return Warten::Bereit;
    }
}

HttpAnfrageleser::Warten HttpAnfrageleser::Mehr(Uhr::time_point frist) {
    // Drops the consumed part only once it makes up at least half of the buffer, so an erase never
    // moves more bytes than it frees: with 6000 of 10000 consumed, 4000 move.
    if (gelesen_ > 0 && gelesen_ * 2 >= puffer_.size()) {
        puffer_.erase(0, gelesen_);
        gelesen_ = 0;
    }
    char stueck[16 * 1024];
    for (;;) {
        // Tries to read first and waits only when nothing is there.
        const ssize_t n = ::recv(socket_, stueck, sizeof stueck, MSG_DONTWAIT);
        if (n > 0) {
            puffer_.append(stueck, static_cast<std::size_t>(n));
            return Warten::Bereit;
        }
        if (n == 0) return Warten::Ende;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return Warten::Ende;
        if (const auto w = Warte(POLLIN, frist); w != Warten::Bereit) return w;
    }
}

bool HttpAnfrageleser::Zeile(std::string& zeile, std::size_t grenze, bool& zuLang) {
    const std::string_view offen = std::string_view(puffer_).substr(gelesen_);
    const auto ende = offen.find('\n');
    // Nothing is consumed here, so the caller can fetch more and call again. An unfinished line
    // already beyond the limit is reported at once, instead of being gathered until its end comes.
    if (ende == std::string_view::npos) {
        zuLang = offen.size() > grenze;
        return false;
    }
    zuLang = ende > grenze;
    auto inhalt = offen.substr(0, ende);
    // The '\r' is optional: a bare '\n' ends a line as well.
    if (inhalt.ends_with('\r')) inhalt.remove_suffix(1);
    // A copy, not a view, because Mehr may move or reallocate the buffer while the caller still
    // uses the line.
    zeile.assign(inhalt);
    gelesen_ += ende + 1;
    return true;
}

HttpAnfrageleser::Stand HttpAnfrageleser::LiesKopf(HttpAnfragekopf& kopf, Uhr::time_point erstesByte,
                                                   Uhr::time_point kopfEnde) {
    kopf = HttpAnfragekopf{};
    while (gelesen_ == puffer_.size()) {
        if (const auto w = Mehr(erstesByte); w != Warten::Bereit)
            return w == Warten::Ende ? Stand::Ende : Stand::Abgelaufen;
    }
    const std::size_t anfang = gelesen_;
    std::string zeile;
    bool ersteZeile = true;
    for (;;) {
        bool zuLang = false;
        const std::size_t schon = gelesen_ - anfang;
        if (!Zeile(zeile, HoechsterKopf - std::min(schon, HoechsterKopf), zuLang)) {
            if (zuLang) return Stand::ZuGross;
            if (const auto w = Mehr(kopfEnde); w != Warten::Bereit)
                return w == Warten::Ende ? Stand::Ende : Stand::Abgelaufen;
            continue;
        }
        if (zuLang) return Stand::ZuGross;
        if (ersteZeile) {
            // An empty line before the request line is tolerated (RFC 9112, 2.2).
            if (zeile.empty() && kopf.Methode.empty() && gelesen_ - anfang <= 4) continue;
            const auto erster = zeile.find(' ');
            // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
            // characters from 4. A third space ends up in the version and fails the comparison
            // below. When there is no first space, the search starts at npos, since npos + 1 would
            // wrap to 0.
            const auto zweiter = zeile.find(' ', erster == std::string::npos ? erster : erster + 1);
            if (erster == std::string::npos || zweiter == std::string::npos) return Stand::Fehlerhaft;
            kopf.Methode = zeile.substr(0, erster);
            kopf.Ziel = zeile.substr(erster + 1, zweiter - erster - 1);
            const auto fassung = std::string_view(zeile).substr(zweiter + 1);
            // Only targets that start with a slash are taken; "*" and absolute URLs are refused.
            if (!IstToken(kopf.Methode) || kopf.Ziel.empty() || !kopf.Ziel.starts_with('/')) return Stand::Fehlerhaft;
            for (unsigned char c : kopf.Ziel)
                if (c <= 0x20 || c == 0x7F) return Stand::Fehlerhaft;
            if (fassung == "HTTP/1.0") kopf.Schliessen = true;
            else if (fassung != "HTTP/1.1") return Stand::Fehlerhaft;
            ersteZeile = false;
            continue;
        }
        if (zeile.empty()) break;
        if (kopf.Kopfzeilen.Anzahl() >= HoechsteKopfzeilen) return Stand::ZuGross;
        const auto doppelpunkt = zeile.find(':');
        if (doppelpunkt == std::string::npos) return Stand::Fehlerhaft;
        // No white space before the colon, no folded lines (RFC 9112, 5.1 and 5.2).
        const auto name = std::string_view(zeile).substr(0, doppelpunkt);
        // A folded line starts with a space or tab, neither of which is a token character, so it
        // fails here, as does an empty name.
        if (!IstToken(name)) return Stand::Fehlerhaft;
        const auto wert = OhneRand(std::string_view(zeile).substr(doppelpunkt + 1));
        for (unsigned char c : wert)
            if ((c < 0x20 && c != '\t') || c == 0x7F) return Stand::Fehlerhaft;
        kopf.Kopfzeilen.Fuege(name, wert);
    }

    // Must be taken before the loop below, which sets Schliessen for HTTP/1.1 requests too.
    const bool fassung10 = kopf.Schliessen;
    for (const auto& verbindung : kopf.Kopfzeilen.Werte("Connection"))
        if (HatListenwert(verbindung, "close")) kopf.Schliessen = true;
    const auto kodierungen = kopf.Kopfzeilen.Werte("Transfer-Encoding");
    const auto laengen = kopf.Kopfzeilen.Werte("Content-Length");
    if (!kodierungen.empty()) {
        // A body framed both ways could be read differently by a proxy in front; refused.
        if (!laengen.empty() || fassung10) return Stand::Fehlerhaft;
        // Several header lines, or a list such as "gzip, chunked", count as unknown, since only a
        // lone "chunked" can be decoded here.
        if (kodierungen.size() != 1 || !HttpKopfzeilen::NamenGleich(OhneRand(kodierungen.front()), "chunked"))
            return Stand::Unbekannt;
        kopf.Stueckweise = true;
    }
    for (const auto& text : laengen) {
        const auto laenge = Dezimal(OhneRand(text));
        // Repeated equal lengths are accepted, differing ones refused, as the end of the body
        // would be ambiguous.
        if (!laenge || (kopf.Laenge && *kopf.Laenge != *laenge)) return Stand::Fehlerhaft;
        kopf.Laenge = laenge;
    }
    if (const auto erwartet = kopf.Kopfzeilen.Wert("Expect"); erwartet && !fassung10)
        kopf.WartetAufWeiter = HttpKopfzeilen::NamenGleich(OhneRand(*erwartet), "100-continue");
    return Stand::Gelesen;
}

HttpAnfrageleser::Stand HttpAnfrageleser::Inhalt(const HttpAnfragekopf& kopf, std::size_t grenze,
                                                 Uhr::time_point frist, std::string* ziel) {
    const auto nimm = [&](std::size_t bytes) {
        // Without a target the bytes are only consumed, which is how UeberspringeInhalt drops a
        // body.
        if (ziel != nullptr) ziel->append(puffer_, gelesen_, bytes);
        gelesen_ += bytes;
    };
    const auto abbruch = [](Warten w) { return w == Warten::Ende ? Stand::Ende : Stand::Abgelaufen; };
    if (!kopf.HatInhalt()) return Stand::Gelesen;
    // Refused before anything is read or "100 Continue" is sent, so the body is still outstanding
    // on the connection.
    if (kopf.Laenge && *kopf.Laenge > grenze) return Stand::ZuGross;
    // If bytes are already buffered, the client has not waited, and the interim answer is left
    // out.
    if (kopf.WartetAufWeiter && gelesen_ == puffer_.size() &&
        !Schreibe("HTTP/1.1 100 Continue\r\n\r\n", frist))
        return Stand::Ende;

    // In pieces, so that a slow sender never makes us hold more than has arrived.
    const auto nimmGenau = [&](std::size_t offen) -> std::optional<Stand> {
        while (offen > 0) {
            if (gelesen_ == puffer_.size())
                if (const auto w = Mehr(frist); w != Warten::Bereit) return abbruch(w);
            // Never takes more than the body still needs: of 10 bytes with 4 buffered, it takes 4,
            // then at most 6 of what comes next. Anything behind them belongs to the next request.
            const std::size_t stueck = std::min(offen, puffer_.size() - gelesen_);
            nimm(stueck);
            offen -= stueck;
        }
        return std::nullopt;
    };
    if (kopf.Laenge) {
        if (const auto stand = nimmGenau(*kopf.Laenge)) return *stand;
        return Stand::Gelesen;
    }

    // Chunked transfer coding (RFC 9112, 7.1): size line, data, CRLF; a size of 0 ends it,
    // followed by trailer lines up to an empty one.
    std::size_t summe = 0;
    std::string zeile;
    const auto liesZeile = [&]() -> std::optional<Stand> {
        for (;;) {
            bool zuLang = false;
            // An overlong line here is malformed, not too large; ZuGross is kept for the body's
            // size and the number of trailers.
            if (Zeile(zeile, HoechsteStueckzeile, zuLang)) return zuLang ? std::optional(Stand::Fehlerhaft) : std::nullopt;
            if (zuLang) return Stand::Fehlerhaft;
            if (const auto w = Mehr(frist); w != Warten::Bereit) return abbruch(w);
        }
    };
    for (;;) {
        if (const auto stand = liesZeile()) return *stand;
        // Anything after ';' is a chunk extension and is ignored: "1A;x=y" gives 26.
        const auto groesseText = OhneRand(std::string_view(zeile).substr(0, zeile.find(';')));
        std::size_t groesse = 0;
        const auto [ende, fehler] =
            std::from_chars(groesseText.data(), groesseText.data() + groesseText.size(), groesse, 16);
        if (groesseText.empty() || fehler != std::errc() || ende != groesseText.data() + groesseText.size())
            return Stand::Fehlerhaft;
        if (groesse == 0) break;
        // summe never exceeds grenze, so the subtraction cannot wrap, whereas summe + groesse
        // could for a huge size. With a limit of 100 and 60 read, 40 still passes and 41 does not.
        if (groesse > grenze - summe) return Stand::ZuGross;
        summe += groesse;
        if (const auto stand = nimmGenau(groesse)) return *stand;
        if (const auto stand = liesZeile()) return *stand;
        // The data must be followed directly by a line end; anything else means that size and data
        // disagree.
        if (!zeile.empty()) return Stand::Fehlerhaft;
    }
    // Trailer lines are read and dropped, so that the buffer stands at the next request. Up to 100
    // of them plus the closing empty line are taken.
    for (std::size_t anzahl = 0;; ++anzahl) {
        if (anzahl > HoechsteKopfzeilen) return Stand::ZuGross;
        if (const auto stand = liesZeile()) return *stand;
        if (zeile.empty()) return Stand::Gelesen;
    }
}

HttpAnfrageleser::Stand HttpAnfrageleser::LiesInhalt(const HttpAnfragekopf& kopf, std::size_t grenze,
                                                     Uhr::time_point frist, std::string& inhalt) {
    inhalt.clear();
    // Reserves only for lengths within the limit, so an excessive Content-Length allocates nothing
    // before Inhalt refuses it.
    if (kopf.Laenge && *kopf.Laenge <= grenze) inhalt.reserve(*kopf.Laenge);
    return Inhalt(kopf, grenze, frist, &inhalt);
}

HttpAnfrageleser::Stand HttpAnfrageleser::UeberspringeInhalt(const HttpAnfragekopf& kopf, std::size_t grenze,
                                                             Uhr::time_point frist) {
    return Inhalt(kopf, grenze, frist, nullptr);
}

bool HttpAnfrageleser::Schreibe(std::string_view daten, Uhr::time_point frist) {
    while (!daten.empty()) {
        const ssize_t n = ::send(socket_, daten.data(), daten.size(), Sendeart);
        if (n > 0) {
            // send may take only part of the data; the rest goes out in the next round.
            daten.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // After false, part of the data may already have been sent, so the answer cannot
            // simply be started again.
            if (Warte(POLLOUT, frist) != Warten::Bereit) return false;
            continue;
        }
        return false;
    }
    return true;
}

void HttpAnfrageleser::Klinge(std::size_t grenze, Uhr::time_point frist) {
    ::shutdown(socket_, SHUT_WR);
    // Requests still buffered are discarded and do not count towards grenze.
    puffer_.clear();
    gelesen_ = 0;
    char weg[16 * 1024];
    for (std::size_t bisher = 0; bisher < grenze;) {
        const ssize_t n = ::recv(socket_, weg, sizeof weg, MSG_DONTWAIT);
        if (n > 0) {
            bisher += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) return;
        if (errno == EINTR) continue;
        // Ends on a socket error, the deadline or a stop; there is no result, as the connection is
        // finished either way.
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || Warte(POLLIN, frist) != Warten::Bereit) return;
    }
}

}  // namespace orvane::plattform::intern
