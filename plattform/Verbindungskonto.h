#pragma once

// Which account of this computer stands behind a TCP connection on the loopback addresses. The
// local interface listens on 127.0.0.1, which every account of the computer reaches; the kernel's
// socket table knows the owner of each socket, so the two ends of a connection can learn each
// other's account before either trusts what the other sends.
//
// Linux asks the table through the sock_diag netlink interface with the connection's exact
// addresses and ports, and reads /proc/net/tcp and tcp6 where netlink is closed (a sandbox that
// allows no netlink sockets). macOS reads the table of TCP connections that the system hands out
// through sysctl. Only full sockets count: a socket that is just being set up or already closed
// has no owner in the table, and the answer for it is none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::plattform {

class Verbindungskonto {
public:
    // The owner (uid) of the socket at the other end of the connection whose own end has the
    // address and port `lokal…` and whose other end `entfernt…`: the socket whose local end is
    // `entfernt…` and whose remote end is `lokal…`. Addresses are numeric IPv4 or IPv6 text
    // ("127.0.0.1", "::1", "::ffff:127.0.0.1"). None when the table holds no such full socket,
    // the addresses do not parse, or the table cannot be read.
    static std::optional<std::uint32_t> Gegenseite(std::string_view lokaleAdresse, int lokalerPort,
                                                   std::string_view entfernteAdresse, int entfernterPort);

    // The same for a connected socket, from its own two ends.
    static std::optional<std::uint32_t> GegenseiteVon(int socket);

    // For a socket a server has just accepted: the owner of its peer from a single look into
    // the table, with no repeat (the peer is a full socket before the server can accept). The
    // answer counts only when the accepted socket is still established after the look: a TCP
    // connection never returns to that state, so no other socket can have held the four values
    // meanwhile. None otherwise, also when the peer has already closed or reset.
    static std::optional<std::uint32_t> GegenseiteAngenommen(int socket);

    // The owner of a socket that listens on the TCP port, on any local address; none when no
    // socket listens there or the table cannot be read.
    static std::optional<std::uint32_t> Lauscher(int port);

    // The account this process acts as (its effective uid).
    static std::uint32_t Eigenes();

    // "Port 47811 gehört einem anderen Konto (uid 1001)."
    static std::string Fremd(int port, std::uint32_t uid);
    // "Zu welchem Konto Port 47811 gehört, lässt sich nicht feststellen."
    static std::string Unbekannt(int port);

    // Whether a numeric address ("127.0.0.1", "::1", "::ffff:127.0.0.1") is a loopback one:
    // 127.0.0.0/8, ::1, or 127.0.0.0/8 mapped into IPv6.
    static bool IstSchleife(std::string_view adresse);
};

}  // namespace orvane::plattform
