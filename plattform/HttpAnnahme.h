#pragma once

// The accept loop of the loopback server: it listens on 127.0.0.1 (and ::1), takes each new connection
// and decides at once, before a byte of it is read, whether it is served. With an account given,
// a connection whose peer belongs to another account (or to none the socket table shows) gets
// the refusal text written without waiting and is closed on the accepting thread; it costs no
// thread and no buffer. Every other connection is handed to a thread of its own, at most
// `HoechsteVerbindungen` at once; while that many run, further connections wait in the kernel's
// queue until one ends. Not part of the public surface; `HttpDienst` builds on it.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace orvane::plattform::intern {

class HttpAnnahme {
public:
    static constexpr std::size_t HoechsteVerbindungen = 256;

    // Serves one accepted connection until it ends; `stopp` becomes readable when the server
    // stops. The socket is closed afterwards by the accept loop's side.
    using Bediener = std::function<void(int socket, int stopp)>;

    HttpAnnahme();
    ~HttpAnnahme();
    HttpAnnahme(const HttpAnnahme&) = delete;
    HttpAnnahme& operator=(const HttpAnnahme&) = delete;

    // Binds 127.0.0.1 on the port (0: a free one) and listens; false when it cannot be bound.
    // Takes ::1 on the same port too where the computer has IPv6 loopback.
    bool Binde(std::uint16_t port);
    // Accepts in the background from now on. `konto`: serve only that account's connections and
    // send `abgelehnt` (a whole HTTP answer) to the others.
    void Starte(Bediener bediener, std::optional<std::uint32_t> konto, std::string abgelehnt);
    // Stops accepting, frees the port, wakes the connections' threads and waits for them.
    void Stoppe() noexcept;

    std::uint16_t Port() const { return port_; }
    // Whether ::1 on the port was held by another socket when it was bound.
    bool V6Belegt() const { return v6Belegt_; }

private:
    void Schleife();
    void Nimm(int socket);

    struct Faden {
        std::thread faden;
        std::shared_ptr<std::atomic<bool>> fertig;
    };

    int lauscher_ = -1;
    int lauscherV6_ = -1;
    bool v6Belegt_ = false;
    int stoppLesen_ = -1;
    int stoppSchreiben_ = -1;
    std::uint16_t port_ = 0;
    Bediener bediener_;
    std::optional<std::uint32_t> konto_;
    std::string abgelehnt_;
    std::atomic<bool> halt_{false};
    std::thread schleife_;
    std::mutex sperre_;
    std::condition_variable frei_;
    std::size_t laufend_ = 0;
    std::list<Faden> faeden_;
};

}  // namespace orvane::plattform::intern
