#pragma once

// A program of the second account that holds a port before the helper does: it listens on
// 127.0.0.1, answers every connection at once with a canned HTTP answer (the session id a
// hostile listener would like a client to take) and counts the bytes that clients send it.
// `Art` lets another account listen (a system account, say), on ::1, with another answer.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace orvane::attrappen {

class FremderLauscher {
public:
    static constexpr const char* Antwort =
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 14\r\n\r\nfremde-sitzung";

    // A canned answer "200 OK" with a JSON body, closing the connection after it.
    static std::string Json(std::string_view koerper);

    struct Art {
        // None: the second account's.
        std::optional<uid_t> Uid{};
        // Listens on ::1 instead of 127.0.0.1.
        bool V6 = false;
        // Another numeric address to listen on (127.0.0.2, or IPv6 with its interface as
        // "fe80::1%lo"); empty: as above.
        std::string Adresse{};
        // An interface to bind the socket to ("lo"), as any account may; empty: none.
        std::string Geraet{};
        // The whole canned answer, status line and headers included.
        std::string Antwort = FremderLauscher::Antwort;
        // Answers after each request's headers (a read that ends in an empty line) instead of
        // once when the connection is accepted, so that a client can keep the connection alive.
        bool ProAnfrage = false;
    };

    // Port 0 takes a free one. Returns once the other account listens, or could not.
    explicit FremderLauscher(std::uint16_t port = 0);
    FremderLauscher(std::uint16_t port, Art art);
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
    Art art_;
    int halt_ = -1;
    int ergebnis_ = -1;
    std::uint16_t port_ = 0;
    std::thread kind_;
    Bilanz bilanz_;
    bool beendet_ = false;
};

}  // namespace orvane::attrappen
