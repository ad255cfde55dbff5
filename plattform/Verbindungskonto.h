#pragma once

// Which account of this computer stands behind a TCP connection on the loopback addresses. The
// local interface listens on 127.0.0.1, which every account of the computer reaches; the kernel's
// socket table knows the owner of each socket, so the two ends of a connection can learn each
// other's account before either trusts what the other sends.
//
// Linux asks the table through the sock_diag netlink interface with the connection's exact
// addresses and ports, and reads /proc/net/tcp and tcp6 where netlink is closed (a sandbox that
// allows no netlink sockets). macOS reads the table of TCP connections that the system hands out
// through sysctl. Only sockets that a process holds count: one that is being set up or not yet
// accepted, and one whose process has closed it (an orphan, a FIN_WAIT2 or TIME_WAIT record),
// belongs to nobody, whatever uid its record shows (mostly 0, which is not root's).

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
    // ("127.0.0.1", "::1", "::ffff:127.0.0.1", "fe80::1%lo"). For a client's connection: where
    // the server's end has no owner yet (not accepted) or any more (closing), the owner of the
    // socket that listens on its address and port. A rule of this network namespace that rewrote
    // the destination (DNAT) to a socket here makes that socket the other end. Where no socket
    // of this namespace is the other end while the client's own end stands connected, the
    // connection left the namespace by a rule only its owner can set up (a container engine's
    // DNAT to another namespace): the owner of the namespace, root for the computer's own, unless
    // a socket here listens on that address and port, whose owner then decides, or a socket here
    // could be the other end under a rewritten source (one facing no socket here, whose remote
    // end is on this computer): the account of such candidates where it is not this account or
    // root, none where they are of two such accounts. None
    // when the table holds no such socket and the client's end does not stand, the addresses do
    // not parse, or the table cannot be read.
    static std::optional<std::uint32_t> Gegenseite(std::string_view lokaleAdresse, int lokalerPort,
                                                   std::string_view entfernteAdresse, int entfernterPort);

    // The same for a connected socket, from its own two ends.
    static std::optional<std::uint32_t> GegenseiteVon(int socket);
    // The same with the `Keksstand` taken before the socket connected: where it moved since, a
    // listener here may hold the connection without any socket until the request comes, so
    // that no socket found is no proof of having left the namespace, and the answer is none.
    static std::optional<std::uint32_t> GegenseiteVon(int socket, std::optional<std::uint64_t> keksstandVorher);
    // How many SYN cookies this network namespace has sent (Linux: TcpExt SyncookiesSent of
    // /proc/net/netstat): a listener that answers with one keeps no state of the connection until
    // its next packet. None where the count cannot be read.
    static std::optional<std::uint64_t> Keksstand();

    // For a socket a server has just accepted: the owner of its peer from a single look into
    // the table, with no repeat (the peer is a full socket before the server can accept). The
    // answer counts only when the accepted socket is still established after the look: a TCP
    // connection never returns to that state, so no other socket can have held the four values
    // meanwhile. None otherwise, also when the peer has already closed or reset: a client that
    // closed its socket before it was accepted has given up on the answer, and its record is
    // nobody's. A client that only shut down its sending side still holds its socket.
    static std::optional<std::uint32_t> GegenseiteAngenommen(int socket);

    // The owner of a socket that listens on the TCP port, on any local address; none when no
    // socket listens there or the table cannot be read.
    static std::optional<std::uint32_t> Lauscher(int port);
    // The owner of the socket that takes connections to the numeric address and port: one bound
    // to that address before one bound to all addresses. None when none listens there, the
    // table cannot be read, or sockets of two accounts could be the one.
    static std::optional<std::uint32_t> Lauscher(std::string_view adresse, int port);

    // The account this process acts as (its effective uid).
    static std::uint32_t Eigenes();

    // "Port 47811 gehört einem anderen Konto (uid 1001)."
    static std::string Fremd(int port, std::uint32_t uid);
    // "Zu welchem Konto Port 47811 gehört, lässt sich nicht feststellen."
    static std::string Unbekannt(int port);

    // Whether a numeric address ("127.0.0.1", "::1", "::ffff:127.0.0.1") is a loopback one:
    // 127.0.0.0/8, ::1, or 127.0.0.0/8 mapped into IPv6.
    static bool IstSchleife(std::string_view adresse);
    // Whether a connection to the numeric address reaches a listener of this computer: a
    // loopback address, the unspecified one (0.0.0.0, ::), one of the computer's own, or one
    // the routing table makes local (a route of type "local").
    static bool IstDieserRechner(std::string_view adresse);
};

}  // namespace orvane::plattform
