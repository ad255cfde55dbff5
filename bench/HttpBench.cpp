// Round trip of the HTTP client against the stand-in service on 127.0.0.1: what one service call
// costs beyond the service's own work. The client reuses its connection, as in the programs.

#include "plattform/Http.h"
#include "tests/attrappen/DienstAttrappe.h"

#include <benchmark/benchmark.h>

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

}  // namespace
