#include "tests/attrappen/FremderLauscher.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::attrappen {

namespace {

bool SchreibeGanz(int fd, const void* daten, std::size_t laenge) {
    const auto* p = static_cast<const char*>(daten);
    while (laenge > 0) {
        const auto n = ::send(fd, p, laenge, MSG_NOSIGNAL);
        if (n <= 0) return false;
        p += n;
        laenge -= static_cast<std::size_t>(n);
    }
    return true;
}

// The child's loop, as the other account: system calls only, no allocation.
int Lausche(std::uint16_t port, bool v6, in_addr_t v4, in6_addr v6Adresse, std::uint32_t zone, const char* geraet,
            const char* antwort, std::size_t antwortLaenge, bool proAnfrage, int bereit, int halt, int ergebnis) {
    const int lauscher = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (geraet[0] != '\0' &&
        ::setsockopt(lauscher, SOL_SOCKET, SO_BINDTODEVICE, geraet, static_cast<socklen_t>(std::strlen(geraet))) != 0)
        ::_exit(1);
    sockaddr_storage adresse{};
    socklen_t laenge = 0;
    if (v6) {
        auto& a = reinterpret_cast<sockaddr_in6&>(adresse);
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(port);
        a.sin6_addr = v6Adresse;
        a.sin6_scope_id = zone;
        laenge = sizeof a;
    } else {
        auto& a = reinterpret_cast<sockaddr_in&>(adresse);
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = v4;
        laenge = sizeof a;
    }
    std::uint16_t gebunden = 0;
    if (lauscher >= 0 && ::bind(lauscher, reinterpret_cast<sockaddr*>(&adresse), laenge) == 0 &&
        ::listen(lauscher, 64) == 0 && ::getsockname(lauscher, reinterpret_cast<sockaddr*>(&adresse), &laenge) == 0)
        gebunden = ntohs(v6 ? reinterpret_cast<sockaddr_in6&>(adresse).sin6_port
                            : reinterpret_cast<sockaddr_in&>(adresse).sin_port);
    (void)!::write(bereit, &gebunden, sizeof gebunden);
    if (gebunden == 0) return 1;

    constexpr int Hoechstens = 64;
    pollfd wache[Hoechstens + 2];
    int verbindungen[Hoechstens];
    int offen = 0;
    std::uint64_t bilanz[2] = {0, 0};
    char puffer[4096];
    for (;;) {
        wache[0] = {halt, POLLIN, 0};
        wache[1] = {lauscher, POLLIN, 0};
        for (int i = 0; i < offen; ++i) wache[2 + i] = {verbindungen[i], POLLIN, 0};
        if (::poll(wache, static_cast<nfds_t>(2 + offen), 60000) <= 0) break;
        if (wache[0].revents != 0) {
            // What clients did before the halt counts too: connections still waiting to be
            // accepted, bytes not yet read. On loopback both are there once the client's call
            // returned.
            ::fcntl(lauscher, F_SETFL, O_NONBLOCK);
            for (int neu; (neu = ::accept4(lauscher, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                ++bilanz[1];
                if (offen < Hoechstens) {
                    verbindungen[offen++] = neu;
                } else {
                    ::close(neu);
                }
            }
            for (int i = 0; i < offen; ++i) {
                for (ssize_t n; (n = ::recv(verbindungen[i], puffer, sizeof puffer, MSG_DONTWAIT)) > 0;)
                    bilanz[0] += static_cast<std::uint64_t>(n);
            }
            break;
        }
        if ((wache[1].revents & POLLIN) != 0) {
            const int neu = ::accept4(lauscher, nullptr, nullptr, SOCK_CLOEXEC);
            if (neu >= 0 && offen < Hoechstens) {
                ++bilanz[1];
                if (!proAnfrage) SchreibeGanz(neu, antwort, antwortLaenge);
                verbindungen[offen++] = neu;
            } else if (neu >= 0) {
                ::close(neu);
            }
        }
        for (int i = offen - 1; i >= 0; --i) {
            if (wache[2 + i].revents == 0) continue;
            const auto n = ::recv(verbindungen[i], puffer, sizeof puffer, 0);
            if (n > 0) {
                bilanz[0] += static_cast<std::uint64_t>(n);
                if (proAnfrage && n >= 4 && std::memcmp(puffer + n - 4, "\r\n\r\n", 4) == 0)
                    SchreibeGanz(verbindungen[i], antwort, antwortLaenge);
            } else {
                ::close(verbindungen[i]);
                verbindungen[i] = verbindungen[--offen];
            }
        }
    }
    (void)!::write(ergebnis, bilanz, sizeof bilanz);
    return 0;
}

}  // namespace

std::string FremderLauscher::Json(std::string_view koerper) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
           std::to_string(koerper.size()) + "\r\n\r\n" + std::string(koerper);
}

FremderLauscher::FremderLauscher(std::uint16_t port) : FremderLauscher(port, Art{}) {}

FremderLauscher::FremderLauscher(std::uint16_t port, Art art) : art_(std::move(art)) {
    int bereit[2], halt[2], ergebnis[2];
    if (::pipe2(bereit, O_CLOEXEC) != 0) return;
    if (::pipe2(halt, O_CLOEXEC) != 0 || ::pipe2(ergebnis, O_CLOEXEC) != 0) {
        ::close(bereit[0]);
        ::close(bereit[1]);
        return;
    }
    halt_ = halt[1];
    ergebnis_ = ergebnis[0];
    // The child only reads the answer, which this object keeps until the child has ended.
    const char* antwort = art_.Antwort.c_str();
    const char* geraet = art_.Geraet.c_str();
    const std::size_t antwortLaenge = art_.Antwort.size();
    const bool proAnfrage = art_.ProAnfrage;
    in_addr v4{};
    v4.s_addr = htonl(INADDR_LOOPBACK);
    in6_addr v6Adresse = in6addr_loopback;
    std::uint32_t zone = 0;
    const bool v6 = art_.V6 || art_.Adresse.find(':') != std::string::npos;
    if (art_.Adresse.find(':') != std::string::npos) {
        const auto prozent = art_.Adresse.find('%');
        ::inet_pton(AF_INET6, art_.Adresse.substr(0, prozent).c_str(), &v6Adresse);
        if (prozent != std::string::npos) zone = ::if_nametoindex(art_.Adresse.substr(prozent + 1).c_str());
    } else if (!art_.Adresse.empty()) {
        ::inet_pton(AF_INET, art_.Adresse.c_str(), &v4);
    }
    const uid_t uid = art_.Uid.value_or(ZweitesKonto::Uid());
    kind_ = std::thread([=] {
        ZweitesKonto::Laufe([=] {
            // The ends that belong to the parent; the halt pipe must see its last writer go.
            ::close(halt[1]);
            ::close(bereit[0]);
            ::close(ergebnis[0]);
            return Lausche(port, v6, v4.s_addr, v6Adresse, zone, geraet, antwort, antwortLaenge, proAnfrage, bereit[1],
                           halt[0], ergebnis[1]);
        }, uid);
        ::close(bereit[1]);
        ::close(halt[0]);
        ::close(ergebnis[1]);
    });
    std::uint16_t gebunden = 0;
    if (::read(bereit[0], &gebunden, sizeof gebunden) == static_cast<ssize_t>(sizeof gebunden)) port_ = gebunden;
    ::close(bereit[0]);
}

FremderLauscher::Bilanz FremderLauscher::Beende() {
    if (beendet_) return bilanz_;
    beendet_ = true;
    if (halt_ >= 0) ::close(halt_);
    std::uint64_t zahlen[2] = {0, 0};
    if (ergebnis_ >= 0 && ::read(ergebnis_, zahlen, sizeof zahlen) == static_cast<ssize_t>(sizeof zahlen))
        bilanz_ = {static_cast<std::size_t>(zahlen[0]), static_cast<std::size_t>(zahlen[1])};
    if (kind_.joinable()) kind_.join();
    if (ergebnis_ >= 0) ::close(ergebnis_);
    return bilanz_;
}

FremderLauscher::~FremderLauscher() { Beende(); }

}  // namespace orvane::attrappen
