// Round trip of the HTTP client against the stand-in service on 127.0.0.1: what one service call
// costs beyond the service's own work. The client reuses its connection, as in the programs.
// The helper's local interface in the same run: a state read without the account check, with the
// server's check, and with the client's check of the listener on top, over one kept-alive
// connection and over a new connection per request; and the socket-table lookup alone.

#include "plattform/Http.h"
#include "plattform/HttpDienst.h"
#include "plattform/Verbindungskonto.h"
#include "tests/attrappen/DienstAttrappe.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

using orvane::attrappen::DienstAttrappe;
using orvane::plattform::Http;
using orvane::plattform::HttpAnfrage;
using orvane::plattform::HttpOptionen;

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

}  // namespace
