#include "plattform/Namensaufloesung.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace orvane::plattform {

namespace {

// What the look-up thread and the caller share; the last of the two to let go frees it.
struct Blick {
    std::mutex sperre;
    std::condition_variable_any fertig;
    bool beantwortet = false;
    std::vector<std::string> adressen;
};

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

std::optional<std::vector<std::string>> Namensaufloesung::Adressen(const std::string& name,
                                                                   std::chrono::steady_clock::time_point bis,
                                                                   std::stop_token stop) {
    if (stop.stop_requested()) return std::nullopt;
    auto blick = std::make_shared<Blick>();
    try {
        std::thread([blick, name] {
            auto adressen = Frage(name);
            std::lock_guard sperre(blick->sperre);
            blick->adressen = std::move(adressen);
            blick->beantwortet = true;
            blick->fertig.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the caller learns nothing rather than waiting unbounded.
        return std::nullopt;
    }
    std::unique_lock sperre(blick->sperre);
    if (!blick->fertig.wait_until(sperre, stop, bis, [&] { return blick->beantwortet; })) return std::nullopt;
    return std::move(blick->adressen);
}

}  // namespace orvane::plattform
