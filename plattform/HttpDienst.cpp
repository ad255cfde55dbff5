/*
 * Turns accepted loopback sockets into answered HTTP requests. `Route` fills a table that is
 * frozen once `Starte` sets `gestartet`, so connection threads read it without a lock. The accept
 * loop calls `Bediene` on one thread per connection, which loops: read a head, let `Leite` pick a
 * route or a ready answer, read the body, run the handler, send the bytes `Wire` built. The loop
 * ends when a read or write fails, or when the answer closes the connection. `Stoppe` has to run
 * before `Zustand` is freed, because those threads hold a reference to it.
 */
#include "plattform/HttpDienst.h"

#include "plattform/Fehler.h"
#include "plattform/HttpAnfrageleser.h"
#include "plattform/HttpAnnahme.h"
#include "plattform/Verbindungskonto.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

namespace orvane::plattform {

namespace {

using namespace std::chrono_literals;

// A client of this computer sends a head in one go; one that trickles is cut off.
constexpr auto Kopfzeit = 5s;
// How long a kept-alive connection may wait for its next request.
constexpr auto Leerlauf = 3s;
// Covers reading a body for a handler as well as skipping one that no handler wants; the deadline
// is fixed once when that step begins, so single bytes arriving do not extend it.
constexpr auto Inhaltszeit = 30s;
constexpr auto Schreibzeit = 30s;
// The body limit of a route that names none and takes a body.
constexpr std::size_t StandardInhalt = std::size_t{1} << 20;
// A body sent with a request that the routing layer answers on its own (404, 405, 400) is read
// away up to this size so the connection can go on; a larger one ends the connection.
constexpr std::size_t Verwerfbar = 64 * 1024;
// What a client may still send after the answer that ends its connection, and for how long, so
// that the answer reaches it (a refused body of a few megabytes on its way, say).
constexpr std::size_t Ausklang = std::size_t{8} << 20;
constexpr auto Ausklangzeit = 2s;

bool GleichOhneFall(std::string_view a, std::string_view b) { return HttpKopfzeilen::NamenGleich(a, b); }

// Returns -1 for anything that is no hex digit; `Entschluesselt` uses that sign to tell an escape
// from a plain percent character.
int Hexwert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits before any decoding, so an escaped slash stays inside its segment. "/" gives no segments,
// "/a//b" gives "a", "" and "b". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Segmente(std::string_view pfad) {
    std::vector<std::string_view> teile;
    if (pfad.starts_with('/')) pfad.remove_prefix(1);
    if (pfad.empty()) return teile;
    for (;;) {
        const auto schnitt = pfad.find('/');
        teile.push_back(pfad.substr(0, schnitt));
        if (schnitt == std::string_view::npos) break;
        pfad.remove_prefix(schnitt + 1);
    }
    return teile;
}

struct Segment {
    // The order of the enumerators is the order of precedence: `Rang` casts them to 0, 1 and 2,
    // and the smaller value wins. Reordering them changes which route serves a path.
    enum class Art { Text, Wert, Rest } art;
    std::string text;  // literal text or the value's name
};

struct Routeneintrag {
    std::string methode;
    std::vector<Segment> segmente;
    HttpDienstHandler handler;
    std::vector<std::string> pflicht;
    // Largest body in bytes that is read for this route; `Route` always sets it, and 0 means the
    // route takes no body.
    std::size_t grenze = 0;
};

// Matches a route's pattern against the request's raw segments; fills the decoded values.
bool Passt(const Routeneintrag& route, const std::vector<std::string_view>& teile,
           std::map<std::string, std::string>& werte) {
    const auto& muster = route.segmente;
    const bool mitRest = !muster.empty() && muster.back().art == Segment::Art::Rest;
    const std::size_t feste = mitRest ? muster.size() - 1 : muster.size();
    // With a rest segment the path may be longer than the fixed part or exactly as long: "/d/{*p}"
    // has one fixed segment and fits "/d" (rest empty) and "/d/a/b" (rest "a/b"). Without one the
    // counts must be equal.
    if (mitRest ? teile.size() < feste : teile.size() != feste) return false;
    // Collected apart from `werte`, so a pattern that fails at a later segment leaves the caller's
    // map untouched.
    std::map<std::string, std::string> gefunden;
    for (std::size_t i = 0; i < feste; ++i) {
        const auto wert = HttpDienstAnfrage::Entschluesselt(teile[i]);
        if (muster[i].art == Segment::Art::Text) {
            if (!GleichOhneFall(muster[i].text, wert)) return false;
        } else {
            // An empty segment, as between the slashes of "/a//b", never fills a `{name}`; only
            // the rest may be empty.
            if (wert.empty()) return false;
            gefunden[muster[i].text] = wert;
        }
    }
    if (mitRest) {
        std::string rest;
        for (std::size_t i = feste; i < teile.size(); ++i) {
            if (i > feste) rest += '/';
            rest += HttpDienstAnfrage::Entschluesselt(teile[i]);
        }
        gefunden[muster.back().text] = rest;
    }
    werte = std::move(gefunden);
    return true;
}

// Lower ranks are more specific; compared segment by segment.
std::vector<int> Rang(const Routeneintrag& route) {
    // Vectors compare lexicographically, so the leftmost difference decides: "/a/{x}" is {0,1} and
    // beats "/{y}/b" with {1,0}. Where one is a prefix of the other the shorter is smaller, so for
    // the path "/a" the pattern "/a" {0} beats "/a/{*r}" {0,2}.
    std::vector<int> rang;
    for (const auto& s : route.segmente) rang.push_back(static_cast<int>(s.art));
    return rang;
}

// Reason phrases of the codes this server and its handlers use (RFC 9110, 15).
std::string_view Grund(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 409: return "Conflict";
        case 413: return "Content Too Large";
        case 415: return "Unsupported Media Type";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        // A handler may use a code not listed here; it still goes out with its number and this
        // neutral phrase.
        default: return "Status";
    }
}

// The answer as it goes on the wire; a HEAD request gets the headers of the GET answer alone.
std::string Wire(const HttpDienstAntwort& antwort, bool nurKopf, bool schliessen) {
    std::string text = "HTTP/1.1 " + std::to_string(antwort.Status) + " " + std::string(Grund(antwort.Status)) + "\r\n";
    for (const auto& [name, wert] : antwort.Kopfzeilen) {
        // The framing is ours to set.
        if (GleichOhneFall(name, "Content-Length") || GleichOhneFall(name, "Transfer-Encoding") ||
            GleichOhneFall(name, "Connection") || (!antwort.Inhaltstyp.empty() && GleichOhneFall(name, "Content-Type")))
            continue;
        text += name + ": " + wert + "\r\n";
    }
    // The dedicated field takes precedence: when it is set, the loop above has dropped a
    // Content-Type among the handler's headers, so the name is not sent twice.
    if (!antwort.Inhaltstyp.empty()) text += "Content-Type: " + antwort.Inhaltstyp + "\r\n";
    // HTTP gives these two codes no body, so whatever the handler put into `Inhalt` is not sent
    // and no length is announced.
    const bool ohneInhalt = antwort.Status == 204 || antwort.Status == 304;
    // Also sent for an empty body, as "Content-Length: 0", since a client on a kept-alive
    // connection needs it to know where the answer ends. For HEAD it gives the size of the body
    // that is left out.
    if (!ohneInhalt) text += "Content-Length: " + std::to_string(antwort.Inhalt.size()) + "\r\n";
    if (schliessen) text += "Connection: close\r\n";
    text += "\r\n";
    if (!nurKopf && !ohneInhalt) text += antwort.Inhalt;
    return text;
}

}  // namespace

std::optional<std::string> HttpDienstAnfrage::Parameter(std::string_view name) const {
    for (const auto& [n, w] : Abfrageparameter)
        if (n == name) return w;
    return std::nullopt;
}

std::optional<std::string> HttpDienstAnfrage::Pfadwert(std::string_view name) const {
    // The map has no transparent comparison, so the lookup needs a real string as its key.
    const auto treffer = Pfadwerte.find(std::string(name));
    if (treffer == Pfadwerte.end()) return std::nullopt;
    return treffer->second;
}

std::string HttpDienstAnfrage::Entschluesselt(std::string_view text, bool plusAlsLeerzeichen) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text, so "%4" at the end is copied as it stands. "%2F"
        // becomes 2 * 16 + 15 = 47, a slash. Output is not scanned again: "%2541" yields "%41",
        // not "A".
        if (c == '%' && i + 2 < text.size() && Hexwert(text[i + 1]) >= 0 && Hexwert(text[i + 2]) >= 0) {
            ergebnis += static_cast<char>(Hexwert(text[i + 1]) * 16 + Hexwert(text[i + 2]));
            i += 2;
        } else if (c == '+' && plusAlsLeerzeichen) {
            ergebnis += ' ';
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}

// Separators are found in the raw text and only the pieces are decoded, so "%26" or "%3D" in a
// value does not split it. "a=b=c" splits at the first "=", into "a" and "b=c".
std::vector<std::pair<std::string, std::string>> HttpDienstAnfrage::ZerlegeAbfrage(std::string_view abfrage) {
    std::vector<std::pair<std::string, std::string>> paare;
    while (!abfrage.empty()) {
        const auto schnitt = abfrage.find('&');
        const auto teil = abfrage.substr(0, schnitt);
        // Skips the empty pieces of "a=1&&b=2"; a name without "=" is kept with an empty value and
        // so counts as present.
        if (!teil.empty()) {
            const auto gleich = teil.find('=');
            paare.emplace_back(Entschluesselt(teil.substr(0, gleich), true),
                               gleich == std::string_view::npos ? std::string()
                                                                : Entschluesselt(teil.substr(gleich + 1), true));
        }
        if (schnitt == std::string_view::npos) break;
        abfrage.remove_prefix(schnitt + 1);
    }
    return paare;
}

HttpDienstAntwort HttpDienstAntwort::Text(std::string inhalt, int status) {
    HttpDienstAntwort a;
    a.Status = status;
    a.Inhaltstyp = "text/plain; charset=utf-8";
    a.Inhalt = std::move(inhalt);
    return a;
}

HttpDienstAntwort HttpDienstAntwort::Json(std::string inhalt, int status) {
    HttpDienstAntwort a;
    a.Status = status;
    a.Inhaltstyp = "application/json; charset=utf-8";
    a.Inhalt = std::move(inhalt);
    return a;
}

HttpDienstAntwort HttpDienstAntwort::Leer(int status) {
    HttpDienstAntwort a;
    a.Status = status;
    return a;
}

// Shared by the owner and all connection threads. Apart from the atomics and the accept loop, the
// fields are set before connections are accepted and only read afterwards.
struct HttpDienst::Zustand {
    intern::HttpAnnahme annahme;
    std::vector<Routeneintrag> routen;
    std::uint16_t gewuenscht = 0;
    // Set once and never reset, unlike `laeuft`; it locks the routes and the account check and
    // makes a second start fail.
    std::atomic<bool> gestartet{false};
    std::atomic<bool> laeuft{false};
    bool nurEigenesKonto = false;
    std::uint32_t konto = 0;
    std::optional<std::string> hinweis;
    // Makes concurrent stops take turns, so a second caller returns only after the first has
    // finished.
    std::mutex stopSperre;

    // Which route serves the request, or the answer the routing layer gives on its own.
    struct Weg {
        // Points into `routen`; it stays valid because the vector no longer grows once the server
        // has started.
        const Routeneintrag* route = nullptr;
        std::map<std::string, std::string> werte;
        std::optional<HttpDienstAntwort> sofort;
    };
    Weg Leite(const std::string& methode, const std::string& ziel) const;
    void Bediene(int socket, int stopp) const;
};

// Goes through all routes instead of stopping at the first fit: a later one may be more specific,
// and a 405 must name every method whose pattern fits.
HttpDienst::Zustand::Weg HttpDienst::Zustand::Leite(const std::string& roheMethode, const std::string& ziel) const {
    std::string_view pfad(ziel);
    pfad = pfad.substr(0, pfad.find('?'));
    // The size check keeps "/" itself. Only one slash goes: "/a//" becomes "/a/", which still has
    // an empty last segment.
    if (pfad.size() > 1 && pfad.ends_with('/')) pfad.remove_suffix(1);
    const auto teile = Segmente(pfad);
    // HEAD is looked up as GET, and `Wire` later leaves out the body. Other methods compare
    // exactly against the upper-case names `Route` stored, so a request with "get" does not match
    // a GET route.
    const std::string methode = roheMethode == "HEAD" ? "GET" : roheMethode;

    Weg weg;
    std::vector<std::string> erlaubt;
    for (const auto& route : routen) {
        std::map<std::string, std::string> werte;
        if (!Passt(route, teile, werte)) continue;
        // Recorded before the method is checked. After the loop an empty list means that no
        // pattern fitted the path (404); otherwise only the method was wrong (405).
        if (std::find(erlaubt.begin(), erlaubt.end(), route.methode) == erlaubt.end()) erlaubt.push_back(route.methode);
        if (route.methode != methode) continue;
        // The strict comparison lets the route registered first keep its place when ranks are
        // equal.
        if (weg.route == nullptr || Rang(route) < Rang(*weg.route)) {
            weg.route = &route;
            weg.werte = std::move(werte);
        }
    }
    if (weg.route != nullptr) return weg;
    if (erlaubt.empty()) {
        weg.sofort = HttpDienstAntwort::Leer(404);
        return weg;
    }
    std::string liste;
    for (const auto& m : erlaubt) liste += (liste.empty() ? "" : ", ") + m;
    weg.sofort = HttpDienstAntwort::Leer(405);
    weg.sofort->Kopfzeilen.Setze("Allow", liste);
    return weg;
}

// Runs on several threads at once over the same const state; everything that changes is local to
// the call. Handlers may therefore run in parallel and must protect whatever they share.
void HttpDienst::Zustand::Bediene(int socket, int stopp) const {
    using Uhr = intern::HttpAnfrageleser::Uhr;
    using Stand = intern::HttpAnfrageleser::Stand;
    intern::HttpAnfrageleser leser(socket, stopp);
    sockaddr_storage gegen{};
    // `getpeername` reads this as the size of the buffer and overwrites it with the size of the
    // address, so it has to be set beforehand.
    socklen_t laenge = sizeof gegen;
    std::string gegenAdresse;
    int gegenPort = 0;
    // On failure the request is still served, with an empty address and port 0.
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&gegen), &laenge) == 0) {
        char text[INET6_ADDRSTRLEN] = {};
        if (gegen.ss_family == AF_INET) {
            const auto& v4 = reinterpret_cast<const sockaddr_in&>(gegen);
            ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
            gegenPort = ntohs(v4.sin_port);
        } else if (gegen.ss_family == AF_INET6) {
            const auto& v6 = reinterpret_cast<const sockaddr_in6&>(gegen);
            ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
            gegenPort = ntohs(v6.sin6_port);
        }
        gegenAdresse = text;
    }
    // `offen`: the request has not been read to its end. Its rest is read away after the answer,
    // which a close with unread data would turn into a reset that the client sees instead.
    const auto antworte = [&](const HttpDienstAntwort& antwort, bool nurKopf, bool schliessen, bool offen = false) {
        // The result tells the caller whether the connection may carry another request: false
        // after a failed write or an announced close.
        const bool geschrieben = leser.Schreibe(Wire(antwort, nurKopf, schliessen), Uhr::now() + Schreibzeit);
        if (geschrieben && schliessen && offen) leser.Klinge(Ausklang, Uhr::now() + Ausklangzeit);
        return geschrieben && !schliessen;
    };
    const auto fehler = [&](Stand stand) {
        switch (stand) {
            case Stand::Fehlerhaft: antworte(HttpDienstAntwort::Text("Die Anfrage ist fehlerhaft.", 400), false, true, true); break;
            case Stand::ZuGross: antworte(HttpDienstAntwort::Text("Die Anfrage ist zu groß.", 413), false, true, true); break;
            case Stand::Unbekannt:
                antworte(HttpDienstAntwort::Text("Diese Übertragungskodierung wird nicht unterstützt.", 501), false, true,
                         true);
                break;
            default: break;  // closed, stopped or too slow: nothing more to say
        }
    };

    for (bool erste = true;; erste = false) {
        // The first head must be complete within its time; later ones may start after an idle pause.
        const auto jetzt = Uhr::now();
        // Relative to the start of each round, the first request has 5 s for its entire head. A
        // later one has 3 s until its first byte and 3 + 5 = 8 s for the whole head.
        const auto erstesByte = jetzt + (erste ? Kopfzeit : Leerlauf);
        intern::HttpAnfragekopf kopf;
        if (const auto stand = leser.LiesKopf(kopf, erstesByte, erstesByte + (erste ? Uhr::duration{} : Kopfzeit));
            stand != Stand::Gelesen) {
            // The same reader state means 431 here, where the head was too large, but 413 when it
            // comes from reading the body.
            if (stand == Stand::ZuGross)
                antworte(HttpDienstAntwort::Text("Die Kopfzeilen der Anfrage sind zu groß.", 431), false, true, true);
            else
                fehler(stand);
            return;
        }
        const bool nurKopf = kopf.Methode == "HEAD";
        auto weg = Leite(kopf.Methode, kopf.Ziel);
        std::optional<HttpDienstAnfrage> anfrage;
        // The request object is only built when a route was found; a 404 or 405 needs none of it.
        if (!weg.sofort) {
            anfrage.emplace();
            auto& a = *anfrage;
            a.Methode = kopf.Methode;
            a.Ziel = kopf.Ziel;
            const auto frage = kopf.Ziel.find('?');
            a.Pfad = HttpDienstAnfrage::Entschluesselt(std::string_view(kopf.Ziel).substr(0, frage));
            if (frage != std::string::npos) a.Abfrage = kopf.Ziel.substr(frage + 1);
            a.Abfrageparameter = HttpDienstAnfrage::ZerlegeAbfrage(a.Abfrage);
            // Checked before the body is read, so a request lacking a parameter never reaches the
            // handler. Presence is enough: "?x=" passes for "x".
            for (const auto& name : weg.route->pflicht)
                if (!a.Parameter(name)) {
                    weg.sofort = HttpDienstAntwort::Text("Der Parameter „" + name + "“ fehlt.", 400);
                    break;
                }
        }
        if (weg.sofort) {
            // A small body that was sent anyway is read away so the connection can go on; a
            // client waiting for "100 Continue" does not send its body after a final answer.
            bool gelesen = !kopf.HatInhalt();
            if (!gelesen && !kopf.Schliessen && !kopf.WartetAufWeiter)
                gelesen = leser.UeberspringeInhalt(kopf, Verwerfbar, Uhr::now() + Inhaltszeit) == Stand::Gelesen;
            // A body left unread would be taken for the next request's head, so the connection
            // must close. A 10 KiB body sent to an unknown path is skipped and the connection goes
            // on; one of 1 MiB exceeds the 64 KiB limit and ends it.
            if (!antworte(*weg.sofort, nurKopf, kopf.Schliessen || !gelesen, !gelesen)) return;
            continue;
        }
        auto& a = *anfrage;
        // The handler runs only with a complete body within the route's limit; any other outcome
        // ends the connection.
        if (const auto stand = leser.LiesInhalt(kopf, weg.route->grenze, Uhr::now() + Inhaltszeit, a.Inhalt);
            stand != Stand::Gelesen) {
            fehler(stand);
            return;
        }
        a.Pfadwerte = std::move(weg.werte);
        // Moved only now, because reading the body still needs `kopf` intact. `Schliessen` is a
        // separate field and is still used below.
        a.Kopfzeilen = std::move(kopf.Kopfzeilen);
        a.EntfernteAdresse = gegenAdresse;
        a.EntfernterPort = gegenPort;
        HttpDienstAntwort antwort;
        try {
            antwort = weg.route->handler(a);
        } catch (...) {
            // What went wrong stays in the server; the peer learns only that it did.
            antwort = HttpDienstAntwort::Leer(500);
        }
        // The request has been read to its end here, so nothing needs reading away even when the
        // connection closes.
        if (!antworte(antwort, nurKopf, kopf.Schliessen)) return;
    }
}

HttpDienst::HttpDienst(std::uint16_t port) : zustand_(std::make_unique<Zustand>()) {
    // Only remembers the port; nothing is bound before `Starte`, so `Port()` cannot yet name a
    // free port chosen by the system.
    zustand_->gewuenscht = port;
}

HttpDienst::~HttpDienst() { Stoppe(); }

// The entry is built locally and appended last, so a pattern that raises an error leaves the table
// as it was.
void HttpDienst::Route(std::string_view methode, std::string_view muster, HttpDienstHandler handler,
                       std::vector<std::string> pflichtParameter, std::optional<std::size_t> hoechsterInhalt) {
    if (zustand_->gestartet) throw UngueltigeOperation("Routen werden vor dem Start des Dienstes angelegt.");
    if (!muster.starts_with('/')) throw ArgumentFehler("Das Pfadmuster „" + std::string(muster) + "“ beginnt nicht mit „/“.");
    if (!handler) throw ArgumentFehler("Die Route „" + std::string(muster) + "“ hat keinen Handler.");
    Routeneintrag route;
    for (char c : methode) route.methode += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const auto teile = Segmente(muster);
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const auto teil = teile[i];
        // More than two characters are required, so "{}" counts as literal text, while "{id}"
        // becomes a value named "id".
        if (teil.size() > 2 && teil.front() == '{' && teil.back() == '}') {
            const auto name = teil.substr(1, teil.size() - 2);
            if (name.starts_with('*')) {
                // The rest swallows all remaining segments, so nothing could match after it; "{*}"
                // is rejected because its value would have no name.
                if (i + 1 != teile.size() || name.size() == 1)
                    throw ArgumentFehler("„{*…}“ steht nur am Ende eines Pfadmusters: „" + std::string(muster) + "“.");
                route.segmente.push_back({Segment::Art::Rest, std::string(name.substr(1))});
            } else {
                route.segmente.push_back({Segment::Art::Wert, std::string(name)});
            }
        } else {
            route.segmente.push_back({Segment::Art::Text, std::string(teil)});
        }
    }
    route.handler = std::move(handler);
    route.pflicht = std::move(pflichtParameter);
    const bool ohneInhalt = route.methode == "GET" || route.methode == "HEAD" || route.methode == "DELETE" ||
                            route.methode == "OPTIONS";
    // An explicit limit wins for every method, so a DELETE route can be given a body by naming a
    // size.
    route.grenze = hoechsterInhalt.value_or(ohneInhalt ? 0 : StandardInhalt);
    zustand_->routen.push_back(std::move(route));
}

void HttpDienst::NurEigenesKonto() {
    if (zustand_->gestartet) throw UngueltigeOperation("Die Kontoprüfung wird vor dem Start des Dienstes eingeschaltet.");
    zustand_->nurEigenesKonto = true;
    // The account is read at this call and kept; `Starte` passes it on to the accept loop.
    zustand_->konto = Verbindungskonto::Eigenes();
}

void HttpDienst::Starte() {
    auto& z = *zustand_;
    // The exchange lets exactly one caller through. The flag stays set when binding fails below,
    // so another attempt needs a new object.
    if (z.gestartet.exchange(true)) throw UngueltigeOperation("Der HTTP-Dienst wurde schon gestartet.");
    if (!z.annahme.Binde(z.gewuenscht)) {
        std::string text = "Der Port " + std::to_string(z.gewuenscht) + " auf 127.0.0.1 lässt sich nicht belegen.";
        // The lookup only improves the message: if no holder is found, or it is this account, the
        // short text stands.
        if (const auto halter = Verbindungskonto::Lauscher(z.gewuenscht); halter && *halter != Verbindungskonto::Eigenes())
            text += " " + Verbindungskonto::Fremd(z.gewuenscht, *halter);
        throw EinAusgabeFehler(text);
    }
    // Done before accepting begins, so `hinweis` no longer changes while requests are served. It
    // is set only when the holder of ::1 is known and is another account.
    if (z.annahme.V6Belegt())
        if (const auto halter = Verbindungskonto::Lauscher("::1", z.annahme.Port());
            halter && *halter != Verbindungskonto::Eigenes())
            z.hinweis = "Port " + std::to_string(z.annahme.Port()) + " auf ::1 gehört einem anderen Konto (uid " +
                        std::to_string(*halter) + "); wer „localhost“ über IPv6 anspricht, erreicht dort nicht diesen Dienst.";
    // Left empty, it makes the accept loop serve every account.
    std::optional<std::uint32_t> nur;
    if (z.nurEigenesKonto) nur = z.konto;
    // `z` lives on the heap behind `zustand_`, so the captured reference holds until the
    // destructor has stopped the loop. The refusal is built once here as finished bytes, ready to
    // send without a handler.
    z.annahme.Starte([&z](int socket, int stopp) { z.Bediene(socket, stopp); }, nur,
                     Wire(HttpDienstAntwort::Text("Nur für Programme dieses Kontos.", 403), false, true));
    z.laeuft = true;
}

void HttpDienst::Stoppe() noexcept {
    auto& z = *zustand_;
    std::lock_guard sperre(z.stopSperre);
    // Cleared first, so `Laeuft()` already answers false while the wait for the connection threads
    // goes on.
    z.laeuft = false;
    z.annahme.Stoppe();
}

bool HttpDienst::Laeuft() const { return zustand_->laeuft; }

// Asks the accept loop rather than `gewuenscht`, which stays 0 when a free port was requested.
std::uint16_t HttpDienst::Port() const { return zustand_->annahme.Port(); }

const std::optional<std::string>& HttpDienst::Hinweis() const { return zustand_->hinweis; }

std::string HttpDienst::Adresse() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

}  // namespace orvane::plattform
