#pragma once

// A program of the second account that holds a port before the helper does: it listens on
// 127.0.0.1, answers every connection at once with a canned HTTP answer (the session id a
// hostile listener would like a client to take) and counts the bytes that clients send it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace orvane::attrappen {

class FremderLauscher {
public:
    static constexpr const char* Antwort =
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 14\r\n\r\nfremde-sitzung";

    // Port 0 takes a free one. Returns once the other account listens, or could not.
    explicit FremderLauscher(std::uint16_t port = 0);
    // Ends the listener.
    ~FremderLauscher();
    FremderLauscher(const FremderLauscher&) = delete;
    FremderLauscher& operator=(const FremderLauscher&) = delete;

    // 0 when the other account could not listen.
    std::uint16_t Port() const { return port_; }
    // Ends the listener; the bytes all clients sent it, and the connections it accepted.
    struct Bilanz {
        std::size_t Bytes = 0;
        std::size_t Verbindungen = 0;
    };
    Bilanz Beende();

private:
    int halt_ = -1;
    int ergebnis_ = -1;
    std::uint16_t port_ = 0;
    std::thread kind_;
    Bilanz bilanz_;
    bool beendet_ = false;
};

}  // namespace orvane::attrappen
