// Round trip of the HTTP client against the stand-in service on 127.0.0.1: what one service call
// costs beyond the service's own work. The client reuses its connection, as in the programs.
// The helper's local interface in the same run: a state read without the account check, with the
// server's check, and with the client's check of the listener on top, over one kept-alive
// connection and over a new connection per request; and the socket-table lookup alone.
// In a network namespace of its own (as root: `ORVANE_BENCH_NETZRAUM=1 unshare --net --mount
// HttpBench`; skipped otherwise): the second and third request over one connection to a model
// server in a container published on 127.0.0.1 by DNAT, beside the same over loopback, and 30
// requests of a checking client through a proxy elsewhere while the local resolver drops every
// query.

#include "plattform/Http.h"
#include "plattform/HttpDienst.h"
#include "plattform/Verbindungskonto.h"
#include "tests/attrappen/Behaelter.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/Faeden.h"
#include "tests/attrappen/FremderLauscher.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using orvane::attrappen::DienstAttrappe;
using orvane::plattform::Http;
using orvane::plattform::HttpAnfrage;
using orvane::plattform::HttpOptionen;

// Under ORVANE_BENCH_NETZRAUM the run has a network namespace of its own, whose loopback starts
// down; every benchmark here needs it.
const bool schleifeOben =
    std::getenv("ORVANE_BENCH_NETZRAUM") != nullptr && ::geteuid() == 0 && std::system("ip link set lo up") == 0;

HttpOptionen Optionen() {
    HttpOptionen optionen;
    optionen.Kopfzeilen.Setze("Authorization", "Bearer bench-schluessel");
    optionen.Zeitlimit = std::chrono::seconds(15);
    return optionen;
}

void HoleJson(benchmark::State& zustand) {
    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1","rechte":["bauen"]})"));
    Http http(dienst.Adresse(), Optionen());
    std::size_t n = 0;
    for (auto _ : zustand) {
        auto antwort = http.Hole("api/ich");
        if (antwort.Status != 200) zustand.SkipWithError("unexpected status");
        benchmark::DoNotOptimize(antwort);
        if (++n % 1000 == 0) dienst.Vergiss();
    }
}
BENCHMARK(HoleJson);

void SendeKleinenPost(benchmark::State& zustand) {
    DienstAttrappe dienst;
    dienst.Antworte("POST", "/api/ereignisse", DienstAttrappe::Antwort::Json("{}"));
    Http http(dienst.Adresse(), Optionen());
    HttpAnfrage anfrage;
    anfrage.Methode = "POST";
    anfrage.Pfad = "api/ereignisse";
    anfrage.Inhalt = R"([{"art":"SessionStart","sitzung":"s1","ordner":"/home/u/projekt"}])";
    anfrage.Inhaltstyp = "application/json; charset=utf-8";
    std::size_t n = 0;
    for (auto _ : zustand) {
        auto antwort = http.Sende(anfrage);
        if (antwort.Status != 200) zustand.SkipWithError("unexpected status");
        benchmark::DoNotOptimize(antwort);
        if (++n % 1000 == 0) dienst.Vergiss();
    }
}
BENCHMARK(SendeKleinenPost);

// Several threads through one client, each on its own pooled connection. Thread 0 builds and
// tears down the shared pair; the benchmark's barriers keep the others inside the loop.
void HoleParallel(benchmark::State& zustand) {
    static std::unique_ptr<DienstAttrappe> dienst;
    static std::unique_ptr<Http> http;
    if (zustand.thread_index() == 0) {
        dienst = std::make_unique<DienstAttrappe>();
        dienst->Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json("{}"));
        http = std::make_unique<Http>(dienst->Adresse(), Optionen());
    }
    std::size_t n = 0;
    for (auto _ : zustand) {
        auto antwort = http->Hole("api/ich");
        benchmark::DoNotOptimize(antwort);
        if (zustand.thread_index() == 0 && ++n % 1000 == 0) dienst->Vergiss();
    }
    if (zustand.thread_index() == 0) {
        http.reset();
        dienst.reset();
    }
}
BENCHMARK(HoleParallel)->Threads(4)->UseRealTime();

// The helper's state route, with the server's account check when asked.
std::unique_ptr<orvane::plattform::HttpDienst> Zustandsdienst(bool pruefen) {
    using orvane::plattform::HttpDienstAnfrage;
    using orvane::plattform::HttpDienstAntwort;
    auto dienst = std::make_unique<orvane::plattform::HttpDienst>();
    dienst->Route("GET", "/zustand", [](const HttpDienstAnfrage&) {
        return HttpDienstAntwort::Json(R"({"offen":0,"rechner":"pc1","laufend":0,"dienstErreicht":true,"baut":false})");
    });
    if (pruefen) dienst->NurEigenesKonto();
    dienst->Starte();
    return dienst;
}

// 0: no check, 1: the server checks the account, 2: the client checks the listener as well.
// One kept-alive connection, as the programs' clients use it.
void LokaleSchnittstelle(benchmark::State& zustand) {
    const auto dienst = Zustandsdienst(zustand.range(0) >= 1);
    HttpOptionen optionen;
    optionen.Zeitlimit = std::chrono::seconds(15);
    optionen.NurEigenesKonto = zustand.range(0) >= 2;
    Http http(dienst->Adresse(), optionen);
    for (auto _ : zustand) {
        auto antwort = http.Hole("zustand");
        if (antwort.Status != 200) zustand.SkipWithError("unexpected status");
        benchmark::DoNotOptimize(antwort);
    }
}
BENCHMARK(LokaleSchnittstelle)->Arg(0)->Arg(1)->Arg(2);

// A new connection for every request, as each hook's curl makes one: 0 without, 1 with the
// server's account check.
void LokaleSchnittstelleNeueVerbindung(benchmark::State& zustand) {
    const auto dienst = Zustandsdienst(zustand.range(0) >= 1);
    const auto port = dienst->Port();
    const std::string anfrage = "GET /zustand HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(port);
    ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char puffer[4096];
    for (auto _ : zustand) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel) != 0) zustand.SkipWithError("connect");
        ::send(fd, anfrage.data(), anfrage.size(), MSG_NOSIGNAL);
        std::string antwort;
        for (ssize_t n; (n = ::recv(fd, puffer, sizeof puffer, 0)) > 0;) antwort.append(puffer, static_cast<std::size_t>(n));
        ::close(fd);
        if (!antwort.starts_with("HTTP/1.1 200")) zustand.SkipWithError("unexpected status");
        benchmark::DoNotOptimize(antwort);
    }
}
BENCHMARK(LokaleSchnittstelleNeueVerbindung)->Arg(0)->Arg(1);

// One lookup of the other end's owner on a connected loopback socket.
void Kontoabfrage(benchmark::State& zustand) {
    const int lauscher = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    ::bind(lauscher, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    ::listen(lauscher, 1);
    ::getsockname(lauscher, reinterpret_cast<sockaddr*>(&adresse), &laenge);
    const int kunde = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::connect(kunde, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    const int angenommen = ::accept(lauscher, nullptr, nullptr);
    for (auto _ : zustand) {
        auto konto = orvane::plattform::Verbindungskonto::GegenseiteVon(angenommen);
        if (!konto) zustand.SkipWithError("no owner");
        benchmark::DoNotOptimize(konto);
    }
    ::close(angenommen);
    ::close(kunde);
    ::close(lauscher);
}
BENCHMARK(Kontoabfrage);

// The network set-up the two benchmarks below share, made once per run: the container with a
// server that keeps its connections, published on 127.0.0.1:18004, and a server of this account
// on loopback with the same answer.
struct Netzraum {
    static constexpr const char* Antwort = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}";
    std::unique_ptr<orvane::attrappen::Behaelter> behaelter;
    std::unique_ptr<orvane::attrappen::FremderLauscher> schleife;
    bool bereit = false;

    Netzraum() {
        if (!schleifeOben) return;
        behaelter = std::make_unique<orvane::attrappen::Behaelter>(
            orvane::attrappen::FremderLauscher::Art{.Antwort = Antwort, .ProAnfrage = true});
        schleife = std::make_unique<orvane::attrappen::FremderLauscher>(
            0, orvane::attrappen::FremderLauscher::Art{.Uid = ::geteuid(), .Antwort = Antwort, .ProAnfrage = true});
        bereit = behaelter->Bereit() && schleife->Port() != 0 &&
                 std::system("iptables -t nat -A OUTPUT -d 127.0.0.1 -p tcp --dport 18004 -j DNAT "
                             "--to-destination 10.23.0.2:11434 && "
                             "iptables -t nat -A POSTROUTING -s 127.0.0.0/8 -o v0 -j MASQUERADE && "
                             "echo 1 > /proc/sys/net/ipv4/conf/all/route_localnet") == 0;
    }

    static Netzraum& Einmal() {
        static Netzraum netzraum;
        return netzraum;
    }
};

double Sekunden(std::chrono::steady_clock::duration dauer) { return std::chrono::duration<double>(dauer).count(); }

// 0: the server on loopback, 1: the container's behind DNAT. The time is that of the second and
// third request of a new checking client, per request; the first, which judges the connection,
// is left out.
void KeptAliveNachDnat(benchmark::State& zustand) {
    auto& netz = Netzraum::Einmal();
    if (!netz.bereit) {
        zustand.SkipWithError("needs root in a network namespace of its own (ORVANE_BENCH_NETZRAUM=1 unshare --net --mount)");
        return;
    }
    HttpOptionen optionen;
    optionen.SchleifeNurVertraut = true;
    const auto adresse = zustand.range(0) == 0 ? "http://127.0.0.1:" + std::to_string(netz.schleife->Port()) + "/"
                                               : std::string("http://127.0.0.1:18004/");
    for (auto _ : zustand) {
        Http http(adresse, optionen);
        if (http.Hole("v1/models").Status != 200) zustand.SkipWithError("unexpected status");
        const auto anfang = std::chrono::steady_clock::now();
        for (int i = 0; i < 2; ++i)
            if (http.Hole("v1/models").Status != 200) zustand.SkipWithError("unexpected status");
        zustand.SetIterationTime(Sekunden(std::chrono::steady_clock::now() - anfang) / 2);
    }
}
BENCHMARK(KeptAliveNachDnat)->Arg(0)->Arg(1)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 30 requests of a new checking client for a name the silent local resolver never answers,
// through the proxy in the container; each round a name of its own. Counter: the process's
// threads beyond those before the first round, after the last.
void StummerResolverMitProxy(benchmark::State& zustand) {
    auto& netz = Netzraum::Einmal();
    if (!netz.bereit) {
        zustand.SkipWithError("needs root in a network namespace of its own (ORVANE_BENCH_NETZRAUM=1 unshare --net --mount)");
        return;
    }
    static bool eingerichtet = false;
    static int stumm = -1;
    if (!eingerichtet) {
        eingerichtet = true;
        char ordner[] = "/tmp/httpbench-XXXXXX";
        if (::mkdtemp(ordner) == nullptr) return;
        const std::string resolv = std::string(ordner) + "/resolv.conf";
        std::ofstream(resolv) << "nameserver 127.0.0.53\n";
        // The mount namespace is the benchmark's own: the bind mount ends with it.
        const bool gebunden = ::mount(resolv.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
        std::filesystem::remove_all(ordner);
        stumm = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in an{};
        an.sin_family = AF_INET;
        an.sin_port = htons(53);
        ::inet_pton(AF_INET, "127.0.0.53", &an.sin_addr);
        if (!gebunden || ::bind(stumm, reinterpret_cast<sockaddr*>(&an), sizeof an) != 0) {
            ::close(stumm);
            stumm = -1;
        }
    }
    if (stumm < 0) {
        zustand.SkipWithError("no silent resolver");
        return;
    }
    ::setenv("http_proxy", "http://10.23.0.2:11434", 1);
    HttpOptionen optionen;
    optionen.SchleifeNurVertraut = true;
    const int vorher = orvane::attrappen::Faeden();
    int runde = 0;
    for (auto _ : zustand) {
        Http http("http://modelle-" + std::to_string(runde++) + ".beispiel/", optionen);
        const auto anfang = std::chrono::steady_clock::now();
        for (int i = 0; i < 30; ++i)
            if (http.Hole("v1/models").Status != 200) zustand.SkipWithError("unexpected status");
        zustand.SetIterationTime(Sekunden(std::chrono::steady_clock::now() - anfang));
    }
    zustand.counters["faeden"] = orvane::attrappen::Faeden() - vorher;
    ::unsetenv("http_proxy");
}
BENCHMARK(StummerResolverMitProxy)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
