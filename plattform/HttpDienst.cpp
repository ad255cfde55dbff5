#include "plattform/HttpDienst.h"

#include "plattform/Fehler.h"
#include "plattform/HttpVerbindungen.h"
#include "plattform/Verbindungskonto.h"

#include <httplib.h>
#include <fcntl.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace orvane::plattform {

namespace {

constexpr const char* Schleife = "127.0.0.1";
constexpr std::size_t HoechsterInhalt = std::size_t{64} << 20;

bool GleichOhneFall(std::string_view a, std::string_view b) { return HttpKopfzeilen::NamenGleich(a, b); }

int Hexwert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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
    enum class Art { Text, Wert, Rest } art;
    std::string text;  // literal text or the value's name
};

struct Routeneintrag {
    std::string methode;
    std::vector<Segment> segmente;
    HttpDienstHandler handler;
    std::vector<std::string> pflicht;
};

// Matches a route's pattern against the request's raw segments; fills the decoded values.
bool Passt(const Routeneintrag& route, const std::vector<std::string_view>& teile,
           std::map<std::string, std::string>& werte) {
    const auto& muster = route.segmente;
    const bool mitRest = !muster.empty() && muster.back().art == Segment::Art::Rest;
    const std::size_t feste = mitRest ? muster.size() - 1 : muster.size();
    if (mitRest ? teile.size() < feste : teile.size() != feste) return false;
    std::map<std::string, std::string> gefunden;
    for (std::size_t i = 0; i < feste; ++i) {
        const auto wert = HttpDienstAnfrage::Entschluesselt(teile[i]);
        if (muster[i].art == Segment::Art::Text) {
            if (!GleichOhneFall(muster[i].text, wert)) return false;
        } else {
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
    std::vector<int> rang;
    for (const auto& s : route.segmente) rang.push_back(static_cast<int>(s.art));
    return rang;
}

void Schreibe(const HttpDienstAntwort& antwort, httplib::Response& ziel) {
    ziel.status = antwort.Status;
    for (const auto& [name, wert] : antwort.Kopfzeilen) ziel.set_header(name, wert);
    if (!antwort.Inhaltstyp.empty())
        ziel.set_content(antwort.Inhalt, antwort.Inhaltstyp);
    else
        ziel.body = antwort.Inhalt;
}

}  // namespace

std::optional<std::string> HttpDienstAnfrage::Parameter(std::string_view name) const {
    for (const auto& [n, w] : Abfrageparameter)
        if (n == name) return w;
    return std::nullopt;
}

std::optional<std::string> HttpDienstAnfrage::Pfadwert(std::string_view name) const {
    const auto treffer = Pfadwerte.find(std::string(name));
    if (treffer == Pfadwerte.end()) return std::nullopt;
    return treffer->second;
}

std::string HttpDienstAnfrage::Entschluesselt(std::string_view text, bool plusAlsLeerzeichen) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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

std::vector<std::pair<std::string, std::string>> HttpDienstAnfrage::ZerlegeAbfrage(std::string_view abfrage) {
    std::vector<std::pair<std::string, std::string>> paare;
    while (!abfrage.empty()) {
        const auto schnitt = abfrage.find('&');
        const auto teil = abfrage.substr(0, schnitt);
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

struct HttpDienst::Zustand {
    httplib::Server server;
    std::vector<Routeneintrag> routen;
    std::uint16_t gewuenscht = 0;
    std::atomic<std::uint16_t> port{0};
    std::atomic<bool> gestartet{false};
    std::atomic<bool> beendet{false};
    std::atomic<bool> laeuft{false};
    bool nurEigenesKonto = false;
    std::uint32_t konto = 0;
    std::mutex stopSperre;
    std::thread faden;
    int lauscher = -1;

    void Bediene(const httplib::Request& anfrage, httplib::Response& antwort) const;
};

void HttpDienst::Zustand::Bediene(const httplib::Request& roh, httplib::Response& ziel) const {
    // httplib would cut any answer to the request's Range on its own; our answers go out as the
    // handler made them. The request is not const in httplib, only the reference we get.
    const_cast<httplib::Request&>(roh).ranges.clear();
    try {
        if (nurEigenesKonto) {
            // httplib does not tell the local end; this server listens on 127.0.0.1 alone.
            const auto gegen = Verbindungskonto::Gegenseite(Schleife, port, roh.remote_addr, roh.remote_port);
            if (!gegen || *gegen != konto) {
                Schreibe(HttpDienstAntwort::Text("Nur für Programme dieses Kontos.", 403), ziel);
                return;
            }
        }
        std::string_view pfad(roh.target);
        pfad = pfad.substr(0, pfad.find('?'));
        if (pfad.size() > 1 && pfad.ends_with('/')) pfad.remove_suffix(1);
        const auto teile = Segmente(pfad);
        const std::string methode = roh.method == "HEAD" ? "GET" : roh.method;

        const Routeneintrag* beste = nullptr;
        std::map<std::string, std::string> besteWerte;
        std::vector<std::string> erlaubt;
        for (const auto& route : routen) {
            std::map<std::string, std::string> werte;
            if (!Passt(route, teile, werte)) continue;
            if (std::find(erlaubt.begin(), erlaubt.end(), route.methode) == erlaubt.end())
                erlaubt.push_back(route.methode);
            if (route.methode != methode) continue;
            if (beste == nullptr || Rang(route) < Rang(*beste)) {
                beste = &route;
                besteWerte = std::move(werte);
            }
        }
        if (beste == nullptr) {
            if (erlaubt.empty()) {
                ziel.status = 404;
                return;
            }
            std::string liste;
            for (const auto& m : erlaubt) liste += (liste.empty() ? "" : ", ") + m;
            ziel.status = 405;
            ziel.set_header("Allow", liste);
            return;
        }
        auto anfrage = intern::WandleAnfrage(roh);
        anfrage.Pfadwerte = std::move(besteWerte);
        for (const auto& name : beste->pflicht) {
            if (!anfrage.Parameter(name)) {
                Schreibe(HttpDienstAntwort::Text("Der Parameter „" + name + "“ fehlt.", 400), ziel);
                return;
            }
        }
        Schreibe(beste->handler(anfrage), ziel);
    } catch (...) {
        // What went wrong stays in the server; the peer learns only that it did.
        ziel = httplib::Response();
        ziel.status = 500;
    }
}

HttpDienst::HttpDienst(std::uint16_t port) : zustand_(std::make_unique<Zustand>()) {
    zustand_->gewuenscht = port;
}

HttpDienst::~HttpDienst() { Stoppe(); }

void HttpDienst::Route(std::string_view methode, std::string_view muster, HttpDienstHandler handler,
                       std::vector<std::string> pflichtParameter) {
    if (zustand_->gestartet) throw UngueltigeOperation("Routen werden vor dem Start des Dienstes angelegt.");
    if (!muster.starts_with('/')) throw ArgumentFehler("Das Pfadmuster „" + std::string(muster) + "“ beginnt nicht mit „/“.");
    if (!handler) throw ArgumentFehler("Die Route „" + std::string(muster) + "“ hat keinen Handler.");
    Routeneintrag route;
    for (char c : methode) route.methode += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const auto teile = Segmente(muster);
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const auto teil = teile[i];
        if (teil.size() > 2 && teil.front() == '{' && teil.back() == '}') {
            const auto name = teil.substr(1, teil.size() - 2);
            if (name.starts_with('*')) {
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
    zustand_->routen.push_back(std::move(route));
}

void HttpDienst::NurEigenesKonto() {
    if (zustand_->gestartet) throw UngueltigeOperation("Die Kontoprüfung wird vor dem Start des Dienstes eingeschaltet.");
    zustand_->nurEigenesKonto = true;
    zustand_->konto = Verbindungskonto::Eigenes();
}

void HttpDienst::Starte() {
    auto& z = *zustand_;
    if (z.gestartet.exchange(true)) throw UngueltigeOperation("Der HTTP-Dienst wurde schon gestartet.");

    const auto bediene = [&z](const httplib::Request& anfrage, httplib::Response& antwort) {
        z.Bediene(anfrage, antwort);
    };
    z.server.Get(".*", bediene);
    z.server.Post(".*", bediene);
    z.server.Put(".*", bediene);
    z.server.Patch(".*", bediene);
    z.server.Delete(".*", bediene);
    z.server.Options(".*", bediene);
    z.server.set_exception_handler([](const httplib::Request&, httplib::Response& antwort, std::exception_ptr) {
        antwort = httplib::Response();
        antwort.status = 500;
    });
    z.server.set_payload_max_length(HoechsterInhalt);
    intern::RichteFadenJeVerbindungEin(z.server);
    // httplib writes headers and body separately; with Nagle's algorithm the body would wait
    // for the peer's delayed acknowledgement.
    z.server.set_tcp_nodelay(true);
    z.server.set_keep_alive_max_count(1000);
    // httplib's default sets SO_REUSEPORT, which would let a second process bind the same port
    // and share our connections; plain SO_REUSEADDR only allows a quick restart.
    z.server.set_socket_options([&z](int fd) {
        // httplib opens the listening socket without close-on-exec.
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        int ja = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof(ja));
        z.lauscher = fd;
    });

    bool gebunden = false;
    if (z.gewuenscht == 0) {
        const int port = z.server.bind_to_any_port(Schleife);
        gebunden = port > 0;
        if (gebunden) z.port = static_cast<std::uint16_t>(port);
    } else {
        gebunden = z.server.bind_to_port(Schleife, z.gewuenscht);
        if (gebunden) z.port = z.gewuenscht;
    }
    if (!gebunden) {
        std::string text = "Der Port " + std::to_string(z.gewuenscht) + " auf 127.0.0.1 lässt sich nicht belegen.";
        if (const auto halter = Verbindungskonto::Lauscher(z.gewuenscht); halter && *halter != Verbindungskonto::Eigenes())
            text += " " + Verbindungskonto::Fremd(z.gewuenscht, *halter);
        throw EinAusgabeFehler(text);
    }
    // httplib listens with a backlog of 5; a burst of parallel clients would see refused SYNs
    // and a retry a second later. Listening again only raises the queue length.
    if (z.lauscher >= 0) ::listen(z.lauscher, SOMAXCONN);

    z.faden = std::thread([&z] {
        z.server.listen_after_bind();
        z.beendet = true;
    });
    // stop() has no effect before the accept loop runs, so wait for it.
    while (!z.server.is_running() && !z.beendet) std::this_thread::yield();
    z.laeuft = !z.beendet;
}

void HttpDienst::Stoppe() noexcept {
    auto& z = *zustand_;
    std::lock_guard sperre(z.stopSperre);
    if (!z.faden.joinable()) return;
    z.laeuft = false;
    z.server.stop();
    // httplib checks for a stop only between requests; idle keep-alive connections are woken.
    intern::BeendeVerbindungen(z.port);
    z.faden.join();
}

bool HttpDienst::Laeuft() const { return zustand_->laeuft && !zustand_->beendet; }

std::uint16_t HttpDienst::Port() const { return zustand_->port; }

std::string HttpDienst::Adresse() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

}  // namespace orvane::plattform
