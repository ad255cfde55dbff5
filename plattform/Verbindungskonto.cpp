#include "plattform/Verbindungskonto.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/nsfs.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <fstream>
#include <vector>
#elif defined(__APPLE__)
#include <netinet/in_pcb.h>
#include <netinet/tcp.h>
#include <netinet/tcp_fsm.h>
#include <netinet/tcp_var.h>
#include <sys/socketvar.h>
#include <sys/sysctl.h>

#include <vector>
#endif

namespace orvane::plattform {

namespace {

// An address as 16 bytes, IPv4 in its mapped IPv6 form, so that both tables compare alike.
struct Endpunkt {
    std::array<unsigned char, 16> Adresse{};
    int Port = 0;

    bool IstV4() const {
        static constexpr unsigned char abgebildet[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        return std::memcmp(Adresse.data(), abgebildet, sizeof abgebildet) == 0;
    }
    bool operator==(const Endpunkt&) const = default;
};

std::optional<Endpunkt> Lies(std::string_view text, int port) {
    if (port < 0 || port > 65535 || text.empty() || text.size() > 64) return std::nullopt;
    // A link-local address may name its interface ("fe80::1%lo"); the tables hold the address
    // alone.
    if (const auto zone = text.find('%'); zone != std::string_view::npos && text.find(':') < zone)
        text = text.substr(0, zone);
    const std::string kopie(text);
    Endpunkt e;
    e.Port = port;
    in_addr v4{};
    if (::inet_pton(AF_INET, kopie.c_str(), &v4) == 1) {
        e.Adresse[10] = e.Adresse[11] = 0xff;
        std::memcpy(e.Adresse.data() + 12, &v4, 4);
        return e;
    }
    in6_addr v6{};
    if (::inet_pton(AF_INET6, kopie.c_str(), &v6) == 1) {
        std::memcpy(e.Adresse.data(), &v6, 16);
        return e;
    }
    return std::nullopt;
}

std::optional<Endpunkt> Von(const sockaddr_storage& adresse) {
    Endpunkt e;
    if (adresse.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(adresse);
        e.Adresse[10] = e.Adresse[11] = 0xff;
        std::memcpy(e.Adresse.data() + 12, &v4.sin_addr, 4);
        e.Port = ntohs(v4.sin_port);
        return e;
    }
    if (adresse.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(adresse);
        std::memcpy(e.Adresse.data(), &v6.sin6_addr, 16);
        e.Port = ntohs(v6.sin6_port);
        return e;
    }
    return std::nullopt;
}

// Whether the address is the unspecified one of its family: 0.0.0.0 (mapped) or ::.
bool Unbestimmt(const Endpunkt& e) {
    Endpunkt null;
    null.Port = e.Port;
    if (e == null) return true;
    null.Adresse[10] = null.Adresse[11] = 0xff;
    return e == null;
}

// One look into the table for the socket whose ends are `eigen` (local) and `gegen` (remote).
// `OhneBesitzer`: the table holds a record of these ends, but no socket that a process owns: one
// being set up or not yet accepted, one closed by its process and left to the kernel (an orphan,
// a FIN_WAIT2 or TIME_WAIT record). Whatever uid such a record shows (0 for most of them) is
// nobody's account.
struct Blick {
    enum class Art { Gefunden, OhneBesitzer, Fehlt, Unlesbar } Ergebnis = Art::Unlesbar;
    std::uint32_t Uid = 0;
};

Blick Eintrag(bool besessen, std::uint32_t uid) {
    if (!besessen) return {.Ergebnis = Blick::Art::OhneBesitzer};
    return {.Ergebnis = Blick::Art::Gefunden, .Uid = uid};
}

// One record of the socket table: its ends, its state, its owner, and whether a process holds it
// at all (on Linux a line of /proc/net/tcp or tcp6, "sl local rem st queues timer retrnsmt uid
// timeout inode …").
struct Tabellenzeile {
    Endpunkt Lokal;
    Endpunkt Entfernt;
    int Zustand = 0;
    std::uint32_t Uid = 0;
    bool Inode = false;  // whether a process holds the socket
};

#if defined(__linux__)

// The states of a socket that can have an owner and a connection: not one being set up (those
// report the owner 0), not one in TIME_WAIT (likewise), not a listener. Whether it still has one
// the inode tells: a socket that no process holds any more has none.
bool VollVerbunden(int zustand) {
    switch (zustand) {
        case TCP_ESTABLISHED:
        case TCP_FIN_WAIT1:
        case TCP_FIN_WAIT2:
        case TCP_CLOSE_WAIT:
        case TCP_LAST_ACK:
        case TCP_CLOSING:
            return true;
        default:
            return false;
    }
}

class NetlinkSocket {
public:
    explicit NetlinkSocket(int protokoll = NETLINK_SOCK_DIAG)
        : fd_(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, protokoll)) {
        if (fd_ < 0) return;
        // The kernel answers at once; a hang would hold up a request thread.
        timeval frist{.tv_sec = 1, .tv_usec = 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &frist, sizeof frist);
    }
    ~NetlinkSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    NetlinkSocket(const NetlinkSocket&) = delete;
    NetlinkSocket& operator=(const NetlinkSocket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

struct NetlinkAnfrage {
    nlmsghdr Kopf;
    inet_diag_req_v2 Frage;
};

// Sends a sock_diag request for TCP sockets of the family in the given states; the socket ids
// are the caller's.
bool Sende(const NetlinkSocket& netlink, NetlinkAnfrage& anfrage, int familie, std::uint16_t schalter,
           std::uint32_t zustaende) {
    anfrage.Kopf.nlmsg_len = sizeof anfrage;
    anfrage.Kopf.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    anfrage.Kopf.nlmsg_flags = static_cast<std::uint16_t>(NLM_F_REQUEST | schalter);
    anfrage.Frage.sdiag_family = static_cast<std::uint8_t>(familie);
    anfrage.Frage.sdiag_protocol = IPPROTO_TCP;
    anfrage.Frage.idiag_states = zustaende;
    anfrage.Frage.id.idiag_cookie[0] = anfrage.Frage.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kern{};
    kern.nl_family = AF_NETLINK;
    return ::sendto(netlink.Fd(), &anfrage, sizeof anfrage, 0, reinterpret_cast<const sockaddr*>(&kern),
                    sizeof kern) == static_cast<ssize_t>(sizeof anfrage);
}

// The exact lookup of sock_diag: the kernel finds the one socket by its four values.
Blick NetlinkBlick(const Endpunkt& eigen, const Endpunkt& gegen) {
    NetlinkSocket netlink;
    if (netlink.Fd() < 0) return {};
    const bool v4 = eigen.IstV4() && gegen.IstV4();
    NetlinkAnfrage anfrage{};
    auto& id = anfrage.Frage.id;
    id.idiag_sport = htons(static_cast<std::uint16_t>(eigen.Port));
    id.idiag_dport = htons(static_cast<std::uint16_t>(gegen.Port));
    if (v4) {
        std::memcpy(id.idiag_src, eigen.Adresse.data() + 12, 4);
        std::memcpy(id.idiag_dst, gegen.Adresse.data() + 12, 4);
    } else {
        std::memcpy(id.idiag_src, eigen.Adresse.data(), 16);
        std::memcpy(id.idiag_dst, gegen.Adresse.data(), 16);
    }
    if (!Sende(netlink, anfrage, v4 ? AF_INET : AF_INET6, 0, ~0u)) return {};
    alignas(nlmsghdr) char puffer[8192];
    ssize_t gelesen;
    do gelesen = ::recv(netlink.Fd(), puffer, sizeof puffer, 0);
    while (gelesen < 0 && errno == EINTR);
    if (gelesen <= 0) return {};
    auto rest = static_cast<unsigned int>(gelesen);
    for (auto* kopf = reinterpret_cast<nlmsghdr*>(puffer); NLMSG_OK(kopf, rest); kopf = NLMSG_NEXT(kopf, rest)) {
        if (kopf->nlmsg_type == NLMSG_ERROR) {
            if (kopf->nlmsg_len < NLMSG_LENGTH(sizeof(nlmsgerr))) return {};
            const auto* fehler = static_cast<const nlmsgerr*>(NLMSG_DATA(kopf));
            // No such socket is an answer; anything else means the table is not open to us.
            if (fehler->error == -ENOENT) return {.Ergebnis = Blick::Art::Fehlt};
            return {};
        }
        if (kopf->nlmsg_type != SOCK_DIAG_BY_FAMILY || kopf->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg))) continue;
        const auto* meldung = static_cast<const inet_diag_msg*>(NLMSG_DATA(kopf));
        // Without a connection of these four values the kernel may hand out the port's listener.
        // An IPv6 socket connected to an IPv4-mapped address is found by its IPv4 values but
        // reported in its own family, with the mapped form.
        const auto& g = meldung->id;
        const auto ende = [&](const __be32* adresse, __be16 port) {
            Endpunkt e;
            e.Port = ntohs(port);
            if (meldung->idiag_family == AF_INET6) {
                std::memcpy(e.Adresse.data(), adresse, 16);
            } else {
                e.Adresse[10] = e.Adresse[11] = 0xff;
                std::memcpy(e.Adresse.data() + 12, adresse, 4);
            }
            return e;
        };
        const bool genau = ende(g.idiag_src, g.idiag_sport) == eigen && ende(g.idiag_dst, g.idiag_dport) == gegen;
        if (!genau) return {.Ergebnis = Blick::Art::Fehlt};
        return Eintrag(VollVerbunden(meldung->idiag_state) && meldung->idiag_inode != 0, meldung->idiag_uid);
    }
    return {};
}

std::optional<std::uint64_t> Dezimal(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t wert = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        wert = wert * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return wert;
}

std::optional<std::uint32_t> Hex(std::string_view text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t wert = 0;
    for (char c : text) {
        int ziffer;
        if (c >= '0' && c <= '9') ziffer = c - '0';
        else if (c >= 'A' && c <= 'F') ziffer = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') ziffer = c - 'a' + 10;
        else return std::nullopt;
        wert = wert * 16 + static_cast<std::uint32_t>(ziffer);
    }
    return wert;
}

// "0100007F:B8A3": the address words as the kernel holds them in memory, the port in host order.
std::optional<Endpunkt> TabellenEndpunkt(std::string_view text) {
    const auto doppelpunkt = text.find(':');
    if (doppelpunkt == std::string_view::npos) return std::nullopt;
    const auto adresse = text.substr(0, doppelpunkt);
    const auto port = Hex(text.substr(doppelpunkt + 1));
    if (!port || *port > 65535 || (adresse.size() != 8 && adresse.size() != 32)) return std::nullopt;
    Endpunkt e;
    e.Port = static_cast<int>(*port);
    const bool v4 = adresse.size() == 8;
    if (v4) e.Adresse[10] = e.Adresse[11] = 0xff;
    for (std::size_t i = 0; i * 8 < adresse.size(); ++i) {
        const auto wort = Hex(adresse.substr(i * 8, 8));
        if (!wort) return std::nullopt;
        std::memcpy(e.Adresse.data() + (v4 ? 12 : i * 4), &*wort, 4);
    }
    return e;
}

std::optional<Tabellenzeile> LiesZeile(std::string_view zeile) {
    std::vector<std::string_view> felder;
    while (!zeile.empty() && felder.size() < 10) {
        const auto anfang = zeile.find_first_not_of(' ');
        if (anfang == std::string_view::npos) break;
        zeile.remove_prefix(anfang);
        const auto ende = zeile.find(' ');
        felder.push_back(zeile.substr(0, ende));
        zeile.remove_prefix(ende == std::string_view::npos ? zeile.size() : ende);
    }
    if (felder.size() < 10) return std::nullopt;
    auto lokal = TabellenEndpunkt(felder[1]);
    auto entfernt = TabellenEndpunkt(felder[2]);
    const auto zustand = Hex(felder[3]);
    const auto uid = Dezimal(felder[7]);
    const auto inode = Dezimal(felder[9]);
    if (!lokal || !entfernt || !zustand || !uid || *uid > 0xffffffffu || !inode) return std::nullopt;
    return Tabellenzeile{*lokal, *entfernt, static_cast<int>(*zustand), static_cast<std::uint32_t>(*uid), *inode != 0};
}

template <typename Passt>
bool DurchTabellen(const Passt& passt) {
    bool gelesen = false;
    for (const char* datei : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream tabelle(datei);
        if (!tabelle) continue;
        gelesen = true;
        std::string zeile;
        std::getline(tabelle, zeile);  // the heading
        while (std::getline(tabelle, zeile))
            if (auto z = LiesZeile(zeile); z && passt(*z)) return true;
    }
    return gelesen;
}

constexpr int Lauschend = TCP_LISTEN;
constexpr int Anfragend = TCP_SYN_RECV;

// The sockets in the given states whose local port is `lokalerPort` and whose remote port is
// `entfernterPort` (0: any), from a sock_diag dump that the kernel narrows to those ports; the
// whole socket table of a busy computer is never read for it. Unlike the exact look-up it also
// shows sockets bound to an interface (a link-local connection, a listener bound to a device).
// False when netlink is closed or its answer breaks off.
template <typename Passt>
bool NetlinkDump(int lokalerPort, int entfernterPort, std::uint32_t zustaende, const Passt& passt) {
    std::vector<char> puffer(64 * 1024);
    for (const int familie : {AF_INET, AF_INET6}) {
        NetlinkSocket netlink;
        if (netlink.Fd() < 0) return false;
        NetlinkAnfrage anfrage{};
        anfrage.Frage.id.idiag_sport = htons(static_cast<std::uint16_t>(lokalerPort));
        anfrage.Frage.id.idiag_dport = htons(static_cast<std::uint16_t>(entfernterPort));
        if (!Sende(netlink, anfrage, familie, NLM_F_DUMP, zustaende)) return false;
        for (bool fertig = false; !fertig;) {
            ssize_t gelesen;
            do gelesen = ::recv(netlink.Fd(), puffer.data(), puffer.size(), 0);
            while (gelesen < 0 && errno == EINTR);
            if (gelesen <= 0) return false;
            auto rest = static_cast<unsigned int>(gelesen);
            for (auto* kopf = reinterpret_cast<nlmsghdr*>(puffer.data()); NLMSG_OK(kopf, rest);
                 kopf = NLMSG_NEXT(kopf, rest)) {
                if (kopf->nlmsg_type == NLMSG_DONE) {
                    fertig = true;
                    break;
                }
                if (kopf->nlmsg_type == NLMSG_ERROR) return false;
                if (kopf->nlmsg_type != SOCK_DIAG_BY_FAMILY || kopf->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                    continue;
                const auto* meldung = static_cast<const inet_diag_msg*>(NLMSG_DATA(kopf));
                Tabellenzeile z;
                z.Lokal.Port = ntohs(meldung->id.idiag_sport);
                z.Entfernt.Port = ntohs(meldung->id.idiag_dport);
                if (meldung->idiag_family == AF_INET6) {
                    std::memcpy(z.Lokal.Adresse.data(), meldung->id.idiag_src, 16);
                    std::memcpy(z.Entfernt.Adresse.data(), meldung->id.idiag_dst, 16);
                } else {
                    z.Lokal.Adresse[10] = z.Lokal.Adresse[11] = z.Entfernt.Adresse[10] = z.Entfernt.Adresse[11] = 0xff;
                    std::memcpy(z.Lokal.Adresse.data() + 12, meldung->id.idiag_src, 4);
                    std::memcpy(z.Entfernt.Adresse.data() + 12, meldung->id.idiag_dst, 4);
                }
                z.Zustand = meldung->idiag_state;
                z.Uid = meldung->idiag_uid;
                z.Inode = meldung->idiag_inode != 0;
                passt(z);
            }
        }
    }
    return true;
}

// Whether the routing table delivers packets for the address here: the kernel's local table
// holds the computer's own addresses and every range a route of type "local" adds (`ip route add
// local 10.77.0.0/16 dev lo`), which sockets may bind to and connect to like their own.
bool LokaleRoute(const Endpunkt& ziel) {
    NetlinkSocket netlink(NETLINK_ROUTE);
    if (netlink.Fd() < 0) return false;
    const bool v4 = ziel.IstV4();
    const std::size_t laenge = v4 ? 4 : 16;
    struct {
        nlmsghdr Kopf;
        rtmsg Route;
        rtattr Ziel;
        unsigned char Adresse[16];
    } anfrage{};
    anfrage.Kopf.nlmsg_len = static_cast<std::uint32_t>(NLMSG_LENGTH(sizeof(rtmsg)) + RTA_LENGTH(laenge));
    anfrage.Kopf.nlmsg_type = RTM_GETROUTE;
    anfrage.Kopf.nlmsg_flags = NLM_F_REQUEST;
    anfrage.Route.rtm_family = static_cast<unsigned char>(v4 ? AF_INET : AF_INET6);
    anfrage.Route.rtm_dst_len = static_cast<unsigned char>(laenge * 8);
    anfrage.Ziel.rta_type = RTA_DST;
    anfrage.Ziel.rta_len = static_cast<unsigned short>(RTA_LENGTH(laenge));
    std::memcpy(anfrage.Adresse, ziel.Adresse.data() + (v4 ? 12 : 0), laenge);
    sockaddr_nl kern{};
    kern.nl_family = AF_NETLINK;
    if (::sendto(netlink.Fd(), &anfrage, anfrage.Kopf.nlmsg_len, 0, reinterpret_cast<const sockaddr*>(&kern),
                 sizeof kern) != static_cast<ssize_t>(anfrage.Kopf.nlmsg_len))
        return false;
    alignas(nlmsghdr) char puffer[4096];
    ssize_t gelesen;
    do gelesen = ::recv(netlink.Fd(), puffer, sizeof puffer, 0);
    while (gelesen < 0 && errno == EINTR);
    if (gelesen <= 0) return false;
    auto rest = static_cast<unsigned int>(gelesen);
    for (auto* kopf = reinterpret_cast<nlmsghdr*>(puffer); NLMSG_OK(kopf, rest); kopf = NLMSG_NEXT(kopf, rest)) {
        // An error is no route at all: nothing here takes the address.
        if (kopf->nlmsg_type != RTM_NEWROUTE || kopf->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))) return false;
        return static_cast<const rtmsg*>(NLMSG_DATA(kopf))->rtm_type == RTN_LOCAL;
    }
    return false;
}

// Every socket of the table in any state but TIME_WAIT and CLOSE, whose records no process can
// receive through and which a flood of short connections leaves by the ten thousand.
template <typename Passt>
bool DurchLebende(const Passt& passt) {
    std::vector<Tabellenzeile> zeilen;
    const auto lebend = ~((1u << TCP_TIME_WAIT) | (1u << TCP_CLOSE));
    if (NetlinkDump(0, 0, lebend, [&](const Tabellenzeile& z) { zeilen.push_back(z); })) {
        for (const auto& z : zeilen) passt(z);
        return true;
    }
    return DurchTabellen([&](const Tabellenzeile& z) {
        if (z.Zustand != TCP_TIME_WAIT && z.Zustand != TCP_CLOSE) passt(z);
        return false;
    });
}

constexpr int Verbunden = TCP_ESTABLISHED;
constexpr int Halbgeschlossen = TCP_CLOSE_WAIT;
constexpr int Rufend = TCP_SYN_SENT;

#elif defined(__APPLE__)

bool VollVerbunden(int zustand) {
    return zustand == TCPS_ESTABLISHED || zustand == TCPS_CLOSE_WAIT || zustand == TCPS_FIN_WAIT_1 ||
           zustand == TCPS_CLOSING || zustand == TCPS_LAST_ACK || zustand == TCPS_FIN_WAIT_2;
}

// SS_NOFDREF of the kernel's socket states.
constexpr short OhneDeskriptor = 0x0001;

// The system's table of TCP connections, as netstat reads it: one record per socket with its
// ends, its state and its owner. A socket that no descriptor refers to (not yet accepted, or
// closed by its process and left to the kernel) carries SS_NOFDREF; its uid is nobody's.
template <typename Passt>
bool DurchTabellen(const Passt& passt) {
    std::size_t laenge = 0;
    if (::sysctlbyname("net.inet.tcp.pcblist", nullptr, &laenge, nullptr, 0) != 0) return false;
    std::vector<char> puffer(laenge + laenge / 4 + 4096);
    laenge = puffer.size();
    if (::sysctlbyname("net.inet.tcp.pcblist", puffer.data(), &laenge, nullptr, 0) != 0) return false;
    if (laenge < sizeof(xinpgen)) return false;
    const char* ende = puffer.data() + laenge;
    const char* p = puffer.data() + reinterpret_cast<const xinpgen*>(puffer.data())->xig_len;
    while (p + sizeof(xtcpcb) <= ende) {
        const auto* eintrag = reinterpret_cast<const xtcpcb*>(p);
        if (eintrag->xt_len < sizeof(xtcpcb)) break;  // the closing xinpgen
        const auto& inp = eintrag->xt_inp;
        Tabellenzeile z;
        z.Lokal.Port = ntohs(inp.inp_lport);
        z.Entfernt.Port = ntohs(inp.inp_fport);
        if (inp.inp_vflag & INP_IPV4) {
            z.Lokal.Adresse[10] = z.Lokal.Adresse[11] = z.Entfernt.Adresse[10] = z.Entfernt.Adresse[11] = 0xff;
            std::memcpy(z.Lokal.Adresse.data() + 12, &inp.inp_laddr, 4);
            std::memcpy(z.Entfernt.Adresse.data() + 12, &inp.inp_faddr, 4);
        } else {
            std::memcpy(z.Lokal.Adresse.data(), &inp.in6p_laddr, 16);
            std::memcpy(z.Entfernt.Adresse.data(), &inp.in6p_faddr, 16);
        }
        z.Zustand = static_cast<int>(eintrag->xt_tp.t_state);
        z.Uid = static_cast<std::uint32_t>(eintrag->xt_socket.so_uid);
        z.Inode = (eintrag->xt_socket.so_state & OhneDeskriptor) == 0;
        if (passt(z)) break;
        p += eintrag->xt_len;
    }
    return true;
}

constexpr int Lauschend = TCPS_LISTEN;
constexpr int Anfragend = TCPS_SYN_RECEIVED;
constexpr int Verbunden = TCPS_ESTABLISHED;
constexpr int Halbgeschlossen = TCPS_CLOSE_WAIT;
constexpr int Rufend = TCPS_SYN_SENT;

template <typename Passt>
bool DurchLebende(const Passt& passt) {
    return DurchTabellen([&](const Tabellenzeile& z) {
        if (z.Zustand != TCPS_TIME_WAIT && z.Zustand != TCPS_CLOSED) passt(z);
        return false;
    });
}

#endif

#if !defined(__linux__)
bool LokaleRoute(const Endpunkt&) { return false; }
#endif

// Whether a connection to the address reaches a listener of this computer: a loopback address,
// the unspecified one, one of the computer's own, or one the routing table makes local.
bool Hier(const Endpunkt& ziel) {
    Endpunkt ohnePort = ziel;
    ohnePort.Port = 0;
    if (Unbestimmt(ohnePort)) return true;
    const auto null = [](unsigned char b) { return b == 0; };
    const bool schleife = ohnePort.IstV4() ? ohnePort.Adresse[12] == 127
                                           : std::all_of(ohnePort.Adresse.begin(), ohnePort.Adresse.end() - 1, null) &&
                                                 ohnePort.Adresse[15] == 1;
    if (schleife) return true;
    ifaddrs* liste = nullptr;
    bool eigen = false;
    if (::getifaddrs(&liste) == 0) {
        for (const ifaddrs* a = liste; a != nullptr && !eigen; a = a->ifa_next) {
            if (a->ifa_addr == nullptr || (a->ifa_addr->sa_family != AF_INET && a->ifa_addr->sa_family != AF_INET6))
                continue;
            sockaddr_storage kopie{};
            std::memcpy(&kopie, a->ifa_addr,
                        a->ifa_addr->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6));
            auto e = Von(kopie);
            if (!e) continue;
            e->Port = 0;
            eigen = *e == ohnePort;
        }
        ::freeifaddrs(liste);
    }
    return eigen || LokaleRoute(ohnePort);
}

#if defined(__linux__) || defined(__APPLE__)

Blick TabellenBlick(const Endpunkt& eigen, const Endpunkt& gegen) {
    Blick blick{.Ergebnis = Blick::Art::Fehlt};
    const bool gelesen = DurchTabellen([&](const Tabellenzeile& z) {
        if (!(z.Lokal == eigen && z.Entfernt == gegen)) return false;
        blick = Eintrag(VollVerbunden(z.Zustand) && z.Inode, z.Uid);
        return true;
    });
    return gelesen ? blick : Blick{};
}

Blick Schaue(const Endpunkt& eigen, const Endpunkt& gegen) {
#if defined(__linux__)
    // The exact look-up first; the tables where netlink is closed.
    if (auto blick = NetlinkBlick(eigen, gegen); blick.Ergebnis != Blick::Art::Unlesbar) return blick;
#endif
    return TabellenBlick(eigen, gegen);
}

// Every socket that listens on the port (and perhaps others of the table): `passt` sees each.
template <typename Passt>
void DurchLauscher(int port, const Passt& passt) {
#if defined(__linux__)
    std::vector<Tabellenzeile> zeilen;
    if (NetlinkDump(port, 0, 1u << TCP_LISTEN, [&](const Tabellenzeile& z) { zeilen.push_back(z); })) {
        for (const auto& z : zeilen) passt(z);
        return;
    }
#endif
    DurchTabellen([&](const Tabellenzeile& z) {
        passt(z);
        return false;
    });
}

// The socket that listens for connections to `ziel`: one bound to that very address before one
// bound to all addresses of its family, and one of IPv6 for all addresses (which takes IPv4 too
// unless it is IPv6 only) last. None when none listens there, the table cannot be read, or two
// accounts could be the one.
std::optional<int> Rang(const Tabellenzeile& z, const Endpunkt& ziel) {
    if (z.Zustand != Lauschend || z.Lokal.Port != ziel.Port || !z.Inode) return std::nullopt;
    if (z.Lokal == ziel) return 0;
    if (Unbestimmt(z.Lokal) && z.Lokal.IstV4() == ziel.IstV4()) return 1;
    if (Unbestimmt(z.Lokal) && !z.Lokal.IstV4()) return 2;
    return std::nullopt;
}

// The listener for `ziel` among the sockets `durch` shows: whether one listens there at all,
// and whose it is (none where two accounts could be the one).
struct Lauschbefund {
    bool Da = false;
    std::optional<std::uint32_t> Uid;
};

template <typename Durch>
Lauschbefund LauscherUnter(const Endpunkt& ziel, const Durch& durch) {
    std::optional<std::uint32_t> gefunden[3];
    bool zweideutig[3] = {false, false, false};
    durch([&](const Tabellenzeile& z) {
        const auto rang = Rang(z, ziel);
        if (!rang) return;
        if (gefunden[*rang] && *gefunden[*rang] != z.Uid) zweideutig[*rang] = true;
        gefunden[*rang] = z.Uid;
    });
    for (int rang = 0; rang < 3; ++rang)
        if (gefunden[rang]) return {.Da = true, .Uid = zweideutig[rang] ? std::nullopt : gefunden[rang]};
    return {};
}

std::optional<std::uint32_t> LauscherFuer(const Endpunkt& ziel) {
    return LauscherUnter(ziel, [&](const auto& passt) { DurchLauscher(ziel.Port, passt); }).Uid;
}

// Whether any socket listens for connections to `ziel`, of whatever account.
bool LauscherDa(const Endpunkt& ziel) {
    bool da = false;
    DurchLauscher(ziel.Port, [&](const Tabellenzeile& z) { da = da || Rang(z, ziel).has_value(); });
    return da;
}

std::optional<std::uint32_t> LauscherIn(int port) {
    std::optional<std::uint32_t> uid;
    DurchLauscher(port, [&](const Tabellenzeile& z) {
        if (z.Zustand == Lauschend && z.Lokal.Port == port) uid = z.Uid;
    });
    return uid;
}

// Every socket of the table with the local and the remote port (0: any), in any state; false
// when the table cannot be read.
template <typename Passt>
bool DurchPorts(int lokalerPort, int entfernterPort, const Passt& passt) {
    const auto passend = [&](const Tabellenzeile& z) {
        if ((lokalerPort == 0 || z.Lokal.Port == lokalerPort) && (entfernterPort == 0 || z.Entfernt.Port == entfernterPort))
            passt(z);
        return false;
    };
#if defined(__linux__)
    std::vector<Tabellenzeile> zeilen;
    if (NetlinkDump(lokalerPort, entfernterPort, ~0u, [&](const Tabellenzeile& z) { zeilen.push_back(z); })) {
        for (const auto& z : zeilen) passend(z);
        return true;
    }
#endif
    return DurchTabellen(passend);
}

// The other end of the connection from `lokal` to `entfernt` where the exact look-up finds
// none: a socket bound to an interface (a link-local connection), which that look-up misses, or
// one that a destination rewrite (DNAT) of this namespace took the connection to, bound to
// another address or port. Either way its remote end is `lokal`. A socket that is the other end
// of another connection of `lokal` (a local port serves connections to several destinations) is
// not this one's; neither is a record that is already closing (TIME_WAIT, CLOSE), which an
// earlier connection of the port may have left. `ende` becomes the socket's own end.
Blick Gegenueber(const Endpunkt& lokal, const Endpunkt& entfernt, Endpunkt& ende) {
    std::vector<Tabellenzeile> gegen;
    std::vector<Endpunkt> andereZiele;
    if (!DurchPorts(0, lokal.Port, [&](const Tabellenzeile& z) {
            if (z.Entfernt == lokal) gegen.push_back(z);
        }) ||
        !DurchPorts(lokal.Port, 0, [&](const Tabellenzeile& z) {
            if (z.Lokal == lokal && !(z.Entfernt == entfernt)) andereZiele.push_back(z.Entfernt);
        }))
        return {};
    std::optional<Tabellenzeile> gefunden;
    for (const auto& z : gegen) {
        if (std::find(andereZiele.begin(), andereZiele.end(), z.Lokal) != andereZiele.end()) continue;
        if (!(z.Lokal == entfernt) && !VollVerbunden(z.Zustand) && z.Zustand != Anfragend) continue;
        // Two sockets that could be the one: no answer.
        if (gefunden) return {};
        gefunden = z;
    }
    if (!gefunden) return {.Ergebnis = Blick::Art::Fehlt};
    ende = gefunden->Lokal;
    return Eintrag(VollVerbunden(gefunden->Zustand) && gefunden->Inode, gefunden->Uid);
}

// Whether the client's own end of the connection stands in the table: connected, and held by
// this account.
bool EigenesEndeSteht(const Endpunkt& lokal, const Endpunkt& entfernt) {
    bool steht = false;
    DurchPorts(lokal.Port, entfernt.Port, [&](const Tabellenzeile& z) {
        if (z.Lokal == lokal && z.Entfernt == entfernt && VollVerbunden(z.Zustand) && z.Inode &&
            z.Uid == static_cast<std::uint32_t>(::geteuid()))
            steht = true;
    });
    return steht;
}

// Where no socket here shows as the other end of the connection from `lokal` to `entfernt`, a
// rule of this namespace may still have led it to one: a source rewrite (SNAT, or a source port
// that connection tracking remapped because the rewritten tuple was taken, which anyone can
// arrange with a flood of short connections) shows the client's end there under another address
// or port. Every socket here that could be that end is a candidate: one a process can receive
// through, whose remote end is an address of this computer and which no live socket here faces
// (no record with its two ends the other way round), bar the client's own. One that no process
// holds yet goes to whoever accepts it from its listener; one its process closed delivers to
// nobody. The accounts of the candidates; none when the table cannot be read or a candidate's
// account cannot be told.
std::optional<std::vector<std::uint32_t>> Kandidaten(const Endpunkt& lokal, const Endpunkt& entfernt) {
    std::vector<Tabellenzeile> zeilen;
    if (!DurchLebende([&](const Tabellenzeile& z) { zeilen.push_back(z); })) return std::nullopt;
    using Schluessel = std::array<unsigned char, 36>;
    const auto schluessel = [](const Endpunkt& a, const Endpunkt& b) {
        Schluessel k{};
        std::memcpy(k.data(), a.Adresse.data(), 16);
        k[16] = static_cast<unsigned char>(a.Port >> 8);
        k[17] = static_cast<unsigned char>(a.Port);
        std::memcpy(k.data() + 18, b.Adresse.data(), 16);
        k[34] = static_cast<unsigned char>(b.Port >> 8);
        k[35] = static_cast<unsigned char>(b.Port);
        return k;
    };
    std::vector<Schluessel> lebend;
    std::vector<Tabellenzeile> lauscher;
    for (const auto& z : zeilen) {
        if (VollVerbunden(z.Zustand) || z.Zustand == Anfragend || z.Zustand == Rufend)
            lebend.push_back(schluessel(z.Lokal, z.Entfernt));
        if (z.Zustand == Lauschend) lauscher.push_back(z);
    }
    std::sort(lebend.begin(), lebend.end());
    // The few distinct remote addresses, each asked once.
    std::vector<std::pair<Endpunkt, bool>> orte;
    const auto hier = [&](Endpunkt e) {
        e.Port = 0;
        for (const auto& [ort, ja] : orte)
            if (ort == e) return ja;
        orte.emplace_back(e, Hier(e));
        return orte.back().second;
    };
    std::vector<std::uint32_t> konten;
    for (const auto& z : zeilen) {
        if (!VollVerbunden(z.Zustand) && z.Zustand != Anfragend) continue;
        if (z.Lokal == lokal && z.Entfernt == entfernt) continue;
        if (std::binary_search(lebend.begin(), lebend.end(), schluessel(z.Entfernt, z.Lokal))) continue;
        if (!hier(z.Entfernt)) continue;
        if (z.Inode && z.Zustand != Anfragend) {
            konten.push_back(z.Uid);
            continue;
        }
        if (z.Zustand != Anfragend && z.Zustand != Verbunden && z.Zustand != Halbgeschlossen) continue;
        const auto befund = LauscherUnter(z.Lokal, [&](const auto& passt) {
            for (const auto& l : lauscher) passt(l);
        });
        if (!befund.Da) continue;
        if (!befund.Uid) return std::nullopt;
        konten.push_back(*befund.Uid);
    }
    return konten;
}

#else

std::optional<std::vector<std::uint32_t>> Kandidaten(const Endpunkt&, const Endpunkt&) { return std::nullopt; }
Blick Schaue(const Endpunkt&, const Endpunkt&) { return {}; }
std::optional<std::uint32_t> LauscherFuer(const Endpunkt&) { return std::nullopt; }
bool LauscherDa(const Endpunkt&) { return false; }
std::optional<std::uint32_t> LauscherIn(int) { return std::nullopt; }
Blick Gegenueber(const Endpunkt&, const Endpunkt&, Endpunkt&) { return {}; }
bool EigenesEndeSteht(const Endpunkt&, const Endpunkt&) { return false; }

#endif

// The account that can take a connection's other end out of this network namespace: only one
// with the right to administer the namespace can set up a destination rewrite or a route into
// another one (a container engine's DNAT), and that is the owner of the user namespace the
// network namespace belongs to: root for the computer's own. None where that owner lies beyond
// this process's user namespace, or the system has no such namespaces.
std::optional<std::uint32_t> Namensraumbesitzer() {
#if defined(__linux__)
    const int netz = ::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    if (netz < 0) return std::nullopt;
    const int benutzer = ::ioctl(netz, NS_GET_USERNS);
    ::close(netz);
    if (benutzer < 0) return std::nullopt;
    uid_t besitzer = 0;
    const bool gelesen = ::ioctl(benutzer, NS_GET_OWNER_UID, &besitzer) == 0;
    ::close(benutzer);
    if (!gelesen) return std::nullopt;
    return static_cast<std::uint32_t>(besitzer);
#else
    return std::nullopt;
#endif
}

// The other end's socket has our ends the other way round. Right after a connect the server's
// side is not yet accepted, or it is closing: then no process holds it, and the socket that
// listens on its address and port decides, whose queue it is in (a listener always has its
// owner). Where the table holds no record of it yet, the look is repeated for up to about 100 ms,
// often at first, then less often. When it never shows while the client's own end stands
// connected, no socket here listens where the connection went and no socket here could be its
// rewritten other end but ones of this account or root's, the other end is not in this network
// namespace at all: the connection was taken out of it by a rule that only the namespace's owner
// can set up (a container engine publishing a port by DNAT), and the owner answers for it.
std::optional<std::uint32_t> GegenseiteZu(const Endpunkt& lokal, const Endpunkt& entfernt,
                                          std::optional<std::uint64_t> keksstand = std::nullopt) {
    for (int versuch = 0; versuch < 38; ++versuch) {
        Endpunkt ende = entfernt;
        auto blick = Schaue(entfernt, lokal);
        // The wider look makes the kernel walk the socket table of the whole computer, which a
        // busy one makes dear: only now and then, and once more after the last try.
        if (blick.Ergebnis == Blick::Art::Fehlt && versuch % 8 == 0) blick = Gegenueber(lokal, entfernt, ende);
        if (blick.Ergebnis == Blick::Art::Gefunden) return blick.Uid;
        if (blick.Ergebnis == Blick::Art::OhneBesitzer) return LauscherFuer(ende);
        if (blick.Ergebnis == Blick::Art::Unlesbar) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(versuch < 20 ? 500 : 5000));
    }
    if (!EigenesEndeSteht(lokal, entfernt)) return std::nullopt;
    // The look once more after that: a socket that came meanwhile is the other end after all.
    Endpunkt ende = entfernt;
    const auto spaet = Gegenueber(lokal, entfernt, ende);
    if (spaet.Ergebnis == Blick::Art::Gefunden) return spaet.Uid;
    if (spaet.Ergebnis == Blick::Art::OhneBesitzer) return LauscherFuer(ende);
    if (spaet.Ergebnis != Blick::Art::Fehlt) return std::nullopt;
    // A listener here that takes connections to that address can leave the client's end
    // standing with no socket of its own (the last ACK of the handshake dropped while its queue
    // was full, a SYN cookie it honours once the request comes): where one listens, it decides.
    if (LauscherDa(entfernt)) return LauscherFuer(entfernt);
    // A listener that answered with a SYN cookie meanwhile, perhaps to this connection, holds it
    // with no socket at all once the last packet of the handshake is lost (as at a full queue).
    if (keksstand && Verbindungskonto::Keksstand() != keksstand) return std::nullopt;
    // A missing socket proves nothing by itself: the connection left this namespace only where
    // no socket here could be its other end but ones of this account and root's.
    const auto konten = Kandidaten(lokal, entfernt);
    if (!konten) return std::nullopt;
    std::optional<std::uint32_t> fremd;
    for (const auto uid : *konten) {
        if (uid == static_cast<std::uint32_t>(::geteuid()) || uid == 0) continue;
        if (fremd && *fremd != uid) return std::nullopt;
        fremd = uid;
    }
    if (fremd) return fremd;
    return Namensraumbesitzer();
}

}  // namespace

std::optional<std::uint32_t> Verbindungskonto::Gegenseite(std::string_view lokaleAdresse, int lokalerPort,
                                                          std::string_view entfernteAdresse, int entfernterPort) {
    const auto lokal = Lies(lokaleAdresse, lokalerPort);
    const auto entfernt = Lies(entfernteAdresse, entfernterPort);
    if (!lokal || !entfernt) return std::nullopt;
    return GegenseiteZu(*lokal, *entfernt);
}

namespace {

// The two ends of a connected socket: its own first, then its peer's.
std::optional<std::pair<Endpunkt, Endpunkt>> EndenVon(int socket) {
    sockaddr_storage eigen{};
    sockaddr_storage gegen{};
    socklen_t laenge = sizeof eigen;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&eigen), &laenge) != 0) return std::nullopt;
    laenge = sizeof gegen;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&gegen), &laenge) != 0) return std::nullopt;
    const auto lokal = Von(eigen);
    const auto entfernt = Von(gegen);
    if (!lokal || !entfernt) return std::nullopt;
    return std::pair{*lokal, *entfernt};
}

// Established, or half closed by the peer (a client that sent its request and shut down its
// side): in both states the socket still holds its four values, and neither is entered again.
bool NochVerbunden(int socket) {
#if defined(__linux__)
    tcp_info info{};
    socklen_t laenge = sizeof info;
    return ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &laenge) == 0 &&
           (info.tcpi_state == TCP_ESTABLISHED || info.tcpi_state == TCP_CLOSE_WAIT);
#elif defined(__APPLE__)
    tcp_connection_info info{};
    socklen_t laenge = sizeof info;
    return ::getsockopt(socket, IPPROTO_TCP, TCP_CONNECTION_INFO, &info, &laenge) == 0 &&
           (info.tcpi_state == TCPS_ESTABLISHED || info.tcpi_state == TCPS_CLOSE_WAIT);
#else
    (void)socket;
    return false;
#endif
}

}  // namespace

std::optional<std::uint32_t> Verbindungskonto::GegenseiteVon(int socket) {
    return GegenseiteVon(socket, std::nullopt);
}

std::optional<std::uint32_t> Verbindungskonto::GegenseiteVon(int socket,
                                                             std::optional<std::uint64_t> keksstandVorher) {
    const auto enden = EndenVon(socket);
    if (!enden) return std::nullopt;
    return GegenseiteZu(enden->first, enden->second, keksstandVorher);
}

std::optional<std::uint64_t> Verbindungskonto::Keksstand() {
#if defined(__linux__)
    std::ifstream datei("/proc/net/netstat");
    std::string namen;
    std::string werte;
    // Pairs of lines: "TcpExt: SyncookiesSent …" and "TcpExt: 0 …".
    while (std::getline(datei, namen) && std::getline(datei, werte)) {
        if (!namen.starts_with("TcpExt:") || !werte.starts_with("TcpExt:")) continue;
        std::string_view n(namen);
        std::string_view w(werte);
        while (!n.empty() && !w.empty()) {
            const auto nEnde = std::min(n.find(' '), n.size());
            const auto wEnde = std::min(w.find(' '), w.size());
            if (n.substr(0, nEnde) == "SyncookiesSent") return Dezimal(w.substr(0, wEnde));
            n.remove_prefix(std::min(nEnde + 1, n.size()));
            w.remove_prefix(std::min(wEnde + 1, w.size()));
        }
    }
#endif
    return std::nullopt;
}

std::optional<std::uint32_t> Verbindungskonto::GegenseiteAngenommen(int socket) {
    const auto enden = EndenVon(socket);
    if (!enden) return std::nullopt;
    const auto blick = Schaue(enden->second, enden->first);
    if (blick.Ergebnis != Blick::Art::Gefunden || !NochVerbunden(socket)) return std::nullopt;
    return blick.Uid;
}

std::optional<std::uint32_t> Verbindungskonto::Lauscher(int port) {
    if (port <= 0 || port > 65535) return std::nullopt;
    return LauscherIn(port);
}

std::optional<std::uint32_t> Verbindungskonto::Lauscher(std::string_view adresse, int port) {
    const auto ziel = Lies(adresse, port);
    if (!ziel || port <= 0) return std::nullopt;
    return LauscherFuer(*ziel);
}

std::uint32_t Verbindungskonto::Eigenes() { return static_cast<std::uint32_t>(::geteuid()); }

std::string Verbindungskonto::Fremd(int port, std::uint32_t uid) {
    return "Port " + std::to_string(port) + " gehört einem anderen Konto (uid " + std::to_string(uid) + ").";
}

std::string Verbindungskonto::Unbekannt(int port) {
    return "Zu welchem Konto Port " + std::to_string(port) + " gehört, lässt sich nicht feststellen.";
}

bool Verbindungskonto::IstSchleife(std::string_view adresse) {
    const std::string text(adresse);
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, text.c_str(), &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

}  // namespace orvane::plattform

namespace orvane::plattform {

bool Verbindungskonto::IstDieserRechner(std::string_view adresse) {
    const auto ziel = Lies(adresse, 0);
    return ziel && Hier(*ziel);
}

}  // namespace orvane::plattform
