#include "plattform/Namensaufloesung.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace orvane::plattform {

namespace {

using Uhr = std::chrono::steady_clock;

// One look-up: the thread and its callers share it; the last of them to let go frees it.
struct Blick {
    std::condition_variable_any fertig;
    bool beantwortet = false;
    std::vector<std::string> adressen;
};

// What is known of a name beyond a running look-up.
struct Eintrag {
    std::shared_ptr<Blick> laufend;
    // Until when an answer without addresses stands.
    Uhr::time_point leerBis{};
    // Until when a caller's giving up counts (see Ausgeblieben).
    Uhr::time_point ausgebliebenBis{};
};

// The names asked lately; the registry of one process, bounded by the names it asks and by
// dropping stale entries when it grows.
struct Register {
    std::mutex sperre;
    std::map<std::string, Eintrag> namen;
    int faeden = 0;

    void Raeume(Uhr::time_point jetzt) {
        if (namen.size() < 256) return;
        std::erase_if(namen, [&](const auto& paar) {
            const auto& e = paar.second;
            return !e.laufend && e.leerBis <= jetzt && e.ausgebliebenBis <= jetzt;
        });
    }
};

Register& Namen() {
    // Never destroyed: look-up threads may outlive the caller that started them.
    static auto* reg = new Register;
    return *reg;
}

std::vector<std::string> Frage(const std::string& name) {
    addrinfo hinweis{};
    hinweis.ai_family = AF_UNSPEC;
    hinweis.ai_socktype = SOCK_STREAM;
    addrinfo* liste = nullptr;
    std::vector<std::string> adressen;
    if (::getaddrinfo(name.c_str(), nullptr, &hinweis, &liste) != 0) return adressen;
    for (const addrinfo* a = liste; a != nullptr; a = a->ai_next) {
        if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
        char text[NI_MAXHOST] = {};
        if (::getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) continue;
        if (std::find(adressen.begin(), adressen.end(), text) == adressen.end()) adressen.emplace_back(text);
    }
    ::freeaddrinfo(liste);
    return adressen;
}

}  // namespace

std::optional<std::vector<std::string>> Namensaufloesung::Adressen(const std::string& name, Uhr::time_point bis,
                                                                   std::stop_token stop) {
    if (stop.stop_requested()) return std::nullopt;
    auto& reg = Namen();
    std::unique_lock sperre(reg.sperre);
    const auto jetzt = Uhr::now();
    reg.Raeume(jetzt);
    auto& eintrag = reg.namen[name];
    if (!eintrag.laufend && eintrag.leerBis > jetzt) return std::vector<std::string>{};
    auto blick = eintrag.laufend;
    if (!blick) {
        if (reg.faeden >= HoechsteFaeden) {
            eintrag.ausgebliebenBis = jetzt + Gedaechtnis;
            return std::nullopt;
        }
        blick = std::make_shared<Blick>();
        try {
            std::thread([blick, name, &reg] {
                auto adressen = Frage(name);
                std::lock_guard ende(reg.sperre);
                --reg.faeden;
                auto& e = reg.namen[name];
                if (e.laufend == blick) e.laufend.reset();
                e.ausgebliebenBis = {};
                e.leerBis = adressen.empty() ? Uhr::now() + Gedaechtnis : Uhr::time_point{};
                blick->adressen = std::move(adressen);
                blick->beantwortet = true;
                blick->fertig.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            // No thread to spare: the caller learns nothing rather than waiting unbounded.
            eintrag.ausgebliebenBis = jetzt + Gedaechtnis;
            return std::nullopt;
        }
        ++reg.faeden;
        eintrag.laufend = blick;
    }
    if (!blick->fertig.wait_until(sperre, stop, bis, [&] { return blick->beantwortet; })) {
        if (!blick->beantwortet && !stop.stop_requested()) reg.namen[name].ausgebliebenBis = Uhr::now() + Gedaechtnis;
        return std::nullopt;
    }
    return blick->adressen;
}

bool Namensaufloesung::Ausgeblieben(const std::string& name) {
    auto& reg = Namen();
    std::lock_guard sperre(reg.sperre);
    const auto gefunden = reg.namen.find(name);
    return gefunden != reg.namen.end() && gefunden->second.ausgebliebenBis > Uhr::now();
}

}  // namespace orvane::plattform
