#include "tests/attrappen/DienstAttrappe.h"

#include "plattform/HttpVerbindungen.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

// Built on httplib directly rather than on plattform::HttpDienst, because the stand-in must
// misbehave in ways a real server never should: cut a body in the middle, drop a connection
// without an answer.

namespace orvane::attrappen {

DienstAttrappe::Antwort DienstAttrappe::Antwort::Json(std::string json, int status) {
    Antwort a;
    a.Status = status;
    a.Inhalt = std::move(json);
    a.Inhaltstyp = "application/json; charset=utf-8";
    return a;
}

DienstAttrappe::Antwort DienstAttrappe::Antwort::Text(std::string text, int status) {
    Antwort a;
    a.Status = status;
    a.Inhalt = std::move(text);
    a.Inhaltstyp = "text/plain; charset=utf-8";
    return a;
}

DienstAttrappe::Antwort DienstAttrappe::Antwort::Leer(int status) {
    Antwort a;
    a.Status = status;
    return a;
}

DienstAttrappe::Antwort DienstAttrappe::Antwort::Verbindungsabbruch() {
    Antwort a;
    a.Trennen = true;
    return a;
}

// The modifiers work on temporaries and move them on, so they can be chained behind a factory such
// as Json.
DienstAttrappe::Antwort DienstAttrappe::Antwort::MitKopfzeile(std::string_view name, std::string_view wert) && {
    Kopfzeilen.Fuege(name, wert);
    return std::move(*this);
}

DienstAttrappe::Antwort DienstAttrappe::Antwort::MitVerzoegerung(std::chrono::milliseconds dauer) && {
    Verzoegerung = dauer;
    return std::move(*this);
}

DienstAttrappe::Antwort DienstAttrappe::Antwort::AbgebrochenNach(std::size_t bytes) && {
    AbbruchNach = bytes;
    return std::move(*this);
}

// Uses the same limit as AbgebrochenNach; only Stocken decides whether the connection then hangs
// or closes.
DienstAttrappe::Antwort DienstAttrappe::Antwort::StocktNach(std::size_t bytes) && {
    AbbruchNach = bytes;
    Stocken = true;
    return std::move(*this);
}

namespace {

// How well the path pattern of a script matches `pfad`: npos for the exact path, the pattern's
// length for a prefix ending in "*", 0 for no match.
std::size_t Treffer(const std::string& muster, const std::string& pfad) {
    if (muster == pfad) return std::string::npos;
    if (muster.ends_with('*') && pfad.starts_with(std::string_view(muster).substr(0, muster.size() - 1)))
        return muster.size();
    return 0;
}

}  // namespace

// sperre guards the records, scripts, stall limits and stoppt. The struct lives on the heap, and
// the server's handlers keep a reference to it, so it must outlive the server's thread.
struct DienstAttrappe::Zustand {
    httplib::Server server;
    std::thread faden;
    std::uint16_t port = 0;
    int lauscher = -1;

    mutable std::mutex sperre;
    mutable std::condition_variable eingang;  // a request was recorded, or the stand-in stops
    std::vector<Anfrage> anfragen;
    std::map<std::pair<std::string, std::string>, Rueckruf> skripte;
    std::map<std::string, std::size_t> lesestocken;
    bool stoppt = false;

    std::optional<Rueckruf> Skript(const std::string& methode, const std::string& pfad) const;
    void Bediene(const httplib::Request& roh, httplib::Response& ziel);
    void BedieneHochladen(const httplib::Request& roh, httplib::Response& ziel, const httplib::ContentReader& leser);
};

// Uploads are read by the stand-in itself, so that one can stop being read in its middle; all
// others reach `Bediene` with their whole body, as httplib would hand them over.
void DienstAttrappe::Zustand::BedieneHochladen(const httplib::Request& roh, httplib::Response& ziel,
                                               const httplib::ContentReader& leser) {
    std::optional<std::size_t> grenze;
    {
        // Unlike in Skript, there is no ranking here: if several patterns match, the one that
        // sorts last in the map sets the limit.
        std::lock_guard s(sperre);
        for (const auto& [muster, nach] : lesestocken)
            if (Treffer(muster, roh.path) > 0) grenze = nach;
    }
    std::string inhalt;
    bool gestockt = false;
    const bool gelesen = leser([&](const char* daten, std::size_t laenge) {
        inhalt.append(daten, laenge);
        // Only a body longer than the limit stalls: with a limit of 10, 10 bytes pass and 11
        // stall. The piece that crosses the limit is already appended, so the recorded body can be
        // longer than the limit.
        gestockt = grenze && inhalt.size() > *grenze;
        return !gestockt;
    });
    // leser also reports false when the callback stopped it, so gestockt separates the intended
    // stall from a failed upload. The latter is answered with 400 and not recorded.
    if (!gelesen && !gestockt) {
        ziel.status = 400;
        return;
    }
    // With a content reader, httplib leaves the body empty; it is put back here so that the
    // conversion to Anfrage finds it.
    auto& anfrage = const_cast<httplib::Request&>(roh);
    anfrage.body = std::move(inhalt);
    if (!gestockt) {
        Bediene(roh, ziel);
        return;
    }
    {
        // A stalled upload is recorded with what was read so far, so that a test can wait for it.
        // No script runs for it.
        std::lock_guard s(sperre);
        anfragen.push_back(plattform::intern::WandleAnfrage(roh));
    }
    eingang.notify_all();
    std::unique_lock s(sperre);
    // Keeps the handler, and with it the connection, occupied without reading on until Stoppe is
    // called. The wait releases sperre meanwhile.
    eingang.wait(s, [&] { return stoppt; });
    ziel.status = 500;
}

std::optional<DienstAttrappe::Rueckruf> DienstAttrappe::Zustand::Skript(const std::string& methode,
                                                                        const std::string& pfad) const {
    // Best match: exact path, then the longest prefix; the exact method before "*".
    const Rueckruf* beste = nullptr;
    std::pair<std::size_t, int> besterRang{0, 0};
    for (const auto& [schluessel, rueckruf] : skripte) {
        const auto& [m, p] = schluessel;
        if (m != methode && m != "*") continue;
        const std::size_t laenge = Treffer(p, pfad);
        if (laenge == 0) continue;
        const std::pair<std::size_t, int> rang{laenge, m == methode ? 1 : 0};
        if (beste == nullptr || rang > besterRang) {
            beste = &rueckruf;
            besterRang = rang;
        }
    }
    if (beste == nullptr) return std::nullopt;
    // Returned as a copy, so that it can run after sperre is released even if the script is
    // replaced meanwhile.
    return *beste;
}

void DienstAttrappe::Zustand::Bediene(const httplib::Request& roh, httplib::Response& ziel) {
    // httplib would cut the body to the request's Range on its own; the stand-in answers exactly
    // what was scripted, so that a test decides between 200 and 206. The request object is not
    // const in httplib, only the reference handed to us.
    const_cast<httplib::Request&>(roh).ranges.clear();

    auto anfrage = plattform::intern::WandleAnfrage(roh);
    std::optional<Rueckruf> skript;
    {
        // Recording and lookup share one lock: whoever sees the request recorded can change the
        // scripts without affecting its answer.
        std::lock_guard s(sperre);
        anfragen.push_back(anfrage);
        skript = Skript(anfrage.Methode, anfrage.Pfad);
    }
    // Sent before the answer is made, so WarteAuf can return while a delayed request is still
    // pending.
    eingang.notify_all();

    Antwort antwort = Antwort::Leer(404);
    if (skript) {
        try {
            // Runs without sperre, so a script may itself call Anfragen or Antworte. Parallel
            // requests can run the same script at the same time.
            antwort = (*skript)(anfrage);
        } catch (const std::exception& e) {
            // An exception from a script turns into an answer with status 500 that carries its
            // message, which shows the cause in the test's client.
            antwort = Antwort::Text(std::string("Skriptfehler: ") + e.what(), 500);
        } catch (...) {
            antwort = Antwort::Text("Skriptfehler", 500);
        }
    }

    if (antwort.Verzoegerung.count() > 0) {
        std::unique_lock s(sperre);
        // Stopping cuts the delay short; the answer is then still processed as scripted.
        eingang.wait_for(s, antwort.Verzoegerung, [&] { return stoppt; });
    }
    if (antwort.Trennen) {
        // The answer httplib then writes goes nowhere.
        plattform::intern::BeendeVerbindungen(roh.local_port, roh.remote_port);
        ziel.status = 500;
        return;
    }

    ziel.status = antwort.Status;
    for (const auto& [name, wert] : antwort.Kopfzeilen) ziel.set_header(name, wert);
    // A limit at or beyond the body's length has no effect, and the body is sent whole.
    if (antwort.AbbruchNach && *antwort.AbbruchNach < antwort.Inhalt.size()) {
        // httplib calls the provider after this function has returned, so the body has to be owned
        // by the lambda.
        auto inhalt = std::make_shared<std::string>(std::move(antwort.Inhalt));
        const std::size_t grenze = *antwort.AbbruchNach;
        // The full size is announced although less is sent: for a 10-byte body with limit 4, the
        // client is told 10, receives 4 and then sees the connection stall or close.
        ziel.set_content_provider(inhalt->size(), antwort.Inhaltstyp.empty() ? "application/octet-stream" : antwort.Inhaltstyp,
                                  [this, inhalt, grenze, stocken = antwort.Stocken](std::size_t versatz, std::size_t laenge,
                                                                                    httplib::DataSink& senke) {
                                      if (versatz >= grenze) {
                                          if (stocken) {
                                              std::unique_lock s(sperre);
                                              eingang.wait(s, [&] { return stoppt; });
                                          }
                                          return false;  // closes the connection
                                      }
                                      // Never passes the limit, so a later call arrives with
                                      // versatz equal to grenze and takes the branch above.
                                      senke.write(inhalt->data() + versatz, std::min(laenge, grenze - versatz));
                                      return true;
                                  });
        return;
    }
    if (!antwort.Inhaltstyp.empty())
        ziel.set_content(antwort.Inhalt, antwort.Inhaltstyp);
    else
        ziel.body = std::move(antwort.Inhalt);
}

DienstAttrappe::DienstAttrappe() : DienstAttrappe(0) {}

DienstAttrappe::DienstAttrappe(std::uint16_t port) : zustand_(std::make_unique<Zustand>()) {
    auto& z = *zustand_;
    const auto bediene = [&z](const httplib::Request& roh, httplib::Response& ziel) { z.Bediene(roh, ziel); };
    z.server.Get(".*", bediene);
    z.server.Post(".*", bediene);
    // Only PUT goes through a content reader, so limits set with StocktBeimLesen apply to PUT
    // alone.
    z.server.Put(".*", [&z](const httplib::Request& roh, httplib::Response& ziel, const httplib::ContentReader& leser) {
        z.BedieneHochladen(roh, ziel, leser);
    });
    z.server.Patch(".*", bediene);
    z.server.Delete(".*", bediene);
    z.server.Options(".*", bediene);
    plattform::intern::RichteFadenJeVerbindungEin(z.server);
    // httplib writes headers and body separately; with Nagle's algorithm the body would wait
    // for the peer's delayed acknowledgement.
    z.server.set_tcp_nodelay(true);
    // Connections stay open as long as the client likes, so that tests can see reuse.
    z.server.set_keep_alive_max_count(100000);
    // This callback replaces httplib's own socket options, hence SO_REUSEADDR is set here. It also
    // keeps the descriptor for the listen() call below, which httplib does not offer.
    z.server.set_socket_options([&z](int fd) {
        int ja = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof(ja));
        z.lauscher = fd;
    });
    if (port == 0) {
        const int frei = z.server.bind_to_any_port("127.0.0.1");
        if (frei <= 0) throw std::runtime_error("DienstAttrappe: no free port on 127.0.0.1");
        z.port = static_cast<std::uint16_t>(frei);
    } else {
        if (!z.server.bind_to_port("127.0.0.1", port))
            throw std::runtime_error("DienstAttrappe: port " + std::to_string(port) + " on 127.0.0.1 is taken");
        z.port = port;
    }
    // Parallel clients would overflow httplib's backlog of 5; see plattform/HttpDienst.cpp.
    if (z.lauscher >= 0) ::listen(z.lauscher, SOMAXCONN);
    // Lets the constructor leave its wait loop if listen_after_bind returns before is_running was
    // ever seen true. The thread holds its own share of the flag.
    auto beendet = std::make_shared<std::atomic<bool>>(false);
    z.faden = std::thread([&z, beendet] {
        z.server.listen_after_bind();
        beendet->store(true);
    });
    // stop() has no effect before the accept loop runs.
    while (!z.server.is_running() && !beendet->load()) std::this_thread::yield();
}

DienstAttrappe::~DienstAttrappe() { Stoppe(); }

// Can be called repeatedly, as the destructor does after an explicit call: once the thread is
// joined, only the flag and the notification are repeated.
void DienstAttrappe::Stoppe() {
    auto& z = *zustand_;
    {
        // Set under the lock, or a handler that has just tested stoppt but does not sleep yet
        // would miss the notification.
        std::lock_guard s(z.sperre);
        z.stoppt = true;
    }
    z.eingang.notify_all();
    if (z.faden.joinable()) {
        z.server.stop();
        plattform::intern::BeendeVerbindungen(z.port);
        z.faden.join();
    }
}

std::string DienstAttrappe::Adresse() const { return "http://127.0.0.1:" + std::to_string(zustand_->port) + "/"; }

std::uint16_t DienstAttrappe::Port() const { return zustand_->port; }

void DienstAttrappe::Antworte(std::string_view methode, std::string_view pfad, Antwort antwort) {
    AntworteMit(methode, pfad, [antwort = std::move(antwort)](const Anfrage&) { return antwort; });
}

void DienstAttrappe::AntworteNacheinander(std::string_view methode, std::string_view pfad,
                                          std::vector<Antwort> antworten) {
    // The callback below calls front() without a test and relies on the list never being empty.
    if (antworten.empty()) throw std::invalid_argument("AntworteNacheinander needs at least one answer");
    struct Folge {
        std::mutex sperre;
        std::deque<Antwort> rest;
    };
    auto folge = std::make_shared<Folge>();
    folge->rest.assign(std::make_move_iterator(antworten.begin()), std::make_move_iterator(antworten.end()));
    AntworteMit(methode, pfad, [folge](const Anfrage&) {
        std::lock_guard s(folge->sperre);
        // Copied rather than moved, since the last answer stays in the list and repeats: answers A
        // and B give A, B, B and so on.
        Antwort naechste = folge->rest.front();
        if (folge->rest.size() > 1) folge->rest.pop_front();
        return naechste;
    });
}

void DienstAttrappe::AntworteMit(std::string_view methode, std::string_view pfad, Rueckruf rueckruf) {
    std::lock_guard s(zustand_->sperre);
    // The same method and pattern again replaces the earlier script.
    zustand_->skripte[{std::string(methode), std::string(pfad)}] = std::move(rueckruf);
}

void DienstAttrappe::StocktBeimLesen(std::string_view pfad, std::size_t nach) {
    std::lock_guard s(zustand_->sperre);
    zustand_->lesestocken[std::string(pfad)] = nach;
}

std::vector<DienstAttrappe::Anfrage> DienstAttrappe::Anfragen() const {
    std::lock_guard s(zustand_->sperre);
    return zustand_->anfragen;
}

std::vector<DienstAttrappe::Anfrage> DienstAttrappe::Anfragen(std::string_view methode, std::string_view pfad) const {
    // Compares both exactly; "*" is no pattern here.
    std::lock_guard s(zustand_->sperre);
    std::vector<Anfrage> passende;
    for (const auto& a : zustand_->anfragen)
        if (a.Methode == methode && a.Pfad == pfad) passende.push_back(a);
    return passende;
}

std::size_t DienstAttrappe::Anzahl() const {
    std::lock_guard s(zustand_->sperre);
    return zustand_->anfragen.size();
}

bool DienstAttrappe::WarteAuf(std::size_t anzahl, std::chrono::milliseconds frist) const {
    std::unique_lock s(zustand_->sperre);
    // Counts all requests recorded since the last Vergiss, whatever their path, and returns at
    // once if there are enough already. False means that the time ran out.
    return zustand_->eingang.wait_for(s, frist, [&] { return zustand_->anfragen.size() >= anzahl; });
}

void DienstAttrappe::Vergiss() {
    std::lock_guard s(zustand_->sperre);
    // Scripts, stall limits and the position within a sequence of answers remain.
    zustand_->anfragen.clear();
}

}  // namespace orvane::attrappen
