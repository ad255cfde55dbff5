#include "plattform/Verbindungskonto.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::plattform {
namespace {

using attrappen::FremderLauscher;
using attrappen::ZweitesKonto;

class Sockel {
public:
    explicit Sockel(int fd) : fd_(fd) {
        if (fd_ < 0) throw std::runtime_error("socket failed");
    }
    ~Sockel() { ::close(fd_); }
    int Fd() const { return fd_; }

private:
    int fd_;
};

sockaddr_in Schleife(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

std::uint16_t PortVon(int fd, bool eigener) {
    sockaddr_in a{};
    socklen_t laenge = sizeof a;
    if (eigener) ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &laenge);
    else ::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &laenge);
    return ntohs(a.sin_port);
}

int Verbinde(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    auto ziel = Schleife(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket of this account listening on a free loopback port.
int Lausche() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    auto adresse = Schleife(0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TEST(Verbindungskonto, BothEndsOfAConnectionOfThisAccount) {
    Sockel lauscher(Lausche());
    const auto port = PortVon(lauscher.Fd(), true);
    EXPECT_EQ(Verbindungskonto::Lauscher(port), Verbindungskonto::Eigenes());

    Sockel kunde(Verbinde(port));
    Sockel angenommen(::accept4(lauscher.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    const auto eigen = Verbindungskonto::Eigenes();
    EXPECT_EQ(Verbindungskonto::GegenseiteVon(kunde.Fd()), eigen);
    EXPECT_EQ(Verbindungskonto::GegenseiteVon(angenommen.Fd()), eigen);
    const int kundenport = PortVon(kunde.Fd(), true);
    EXPECT_EQ(Verbindungskonto::Gegenseite("127.0.0.1", port, "127.0.0.1", kundenport), eigen);
    EXPECT_EQ(Verbindungskonto::Gegenseite("::ffff:127.0.0.1", port, "::ffff:127.0.0.1", kundenport), eigen);

    // Ends that name no connection, or no address at all.
    EXPECT_EQ(Verbindungskonto::Gegenseite("127.0.0.1", port, "127.0.0.1", kundenport == 1 ? 2 : 1), std::nullopt);
    EXPECT_EQ(Verbindungskonto::Gegenseite("127.0.0.2", port, "127.0.0.1", kundenport), std::nullopt);
    EXPECT_EQ(Verbindungskonto::Gegenseite("localhost", port, "127.0.0.1", kundenport), std::nullopt);
    EXPECT_EQ(Verbindungskonto::Gegenseite("127.0.0.1", 70000, "127.0.0.1", kundenport), std::nullopt);
    EXPECT_EQ(Verbindungskonto::GegenseiteVon(lauscher.Fd()), std::nullopt);
    EXPECT_EQ(Verbindungskonto::Lauscher(0), std::nullopt);
}

TEST(Verbindungskonto, AClosedConnectionHasNoOwner) {
    Sockel lauscher(Lausche());
    const auto port = PortVon(lauscher.Fd(), true);
    const int kunde = Verbinde(port);
    ASSERT_GE(kunde, 0);
    const int kundenport = PortVon(kunde, true);
    {
        // The side that closes first is left in TIME_WAIT, which the table shows as root's.
        Sockel angenommen(::accept4(lauscher.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
        ::close(kunde);
        char c;
        EXPECT_EQ(::recv(angenommen.Fd(), &c, 1, 0), 0);
    }
    EXPECT_EQ(Verbindungskonto::Gegenseite("127.0.0.1", port, "127.0.0.1", kundenport), std::nullopt);
}

TEST(Verbindungskonto, AnIpv6ClientOnTheMappedAddressAndAnAcceptedEnd) {
    // Java's and .NET's default clients connect this way; the table reports such a socket in
    // its own family, with the mapped address.
    Sockel lauscher(Lausche());
    const auto port = PortVon(lauscher.Fd(), true);
    const int kunde = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(kunde, 0);
    sockaddr_in6 ziel{};
    ziel.sin6_family = AF_INET6;
    ziel.sin6_port = htons(port);
    ASSERT_EQ(::inet_pton(AF_INET6, "::ffff:127.0.0.1", &ziel.sin6_addr), 1);
    ASSERT_EQ(::connect(kunde, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel), 0);
    Sockel angenommen(::accept4(lauscher.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    const auto eigen = Verbindungskonto::Eigenes();
    EXPECT_EQ(Verbindungskonto::GegenseiteVon(kunde), eigen);
    EXPECT_EQ(Verbindungskonto::GegenseiteVon(angenommen.Fd()), eigen);
    EXPECT_EQ(Verbindungskonto::GegenseiteAngenommen(angenommen.Fd()), eigen);

    // A client that sent its request and shut down its side before the accept is still its own.
    {
        Sockel halb(Verbinde(port));
        ASSERT_EQ(::send(halb.Fd(), "x", 1, 0), 1);
        ::shutdown(halb.Fd(), SHUT_WR);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Sockel dort(::accept4(lauscher.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
        EXPECT_EQ(Verbindungskonto::GegenseiteAngenommen(dort.Fd()), eigen);
    }

    // Once the peer has reset, the accepted end names no one, and the look is not repeated.
    linger hart{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(kunde, SOL_SOCKET, SO_LINGER, &hart, sizeof hart);
    ::close(kunde);
    char c;
    EXPECT_LE(::recv(angenommen.Fd(), &c, 1, 0), 0);
    const auto anfang = std::chrono::steady_clock::now();
    EXPECT_EQ(Verbindungskonto::GegenseiteAngenommen(angenommen.Fd()), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::milliseconds(20));

    // A dual-stack listener's accepted socket, seen from an IPv4 client, as a client's check of
    // the listener sees it.
    Sockel doppelt(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
    int nein = 0;
    ::setsockopt(doppelt.Fd(), IPPROTO_IPV6, IPV6_V6ONLY, &nein, sizeof nein);
    sockaddr_in6 alle{};
    alle.sin6_family = AF_INET6;
    alle.sin6_addr = in6addr_any;
    socklen_t laenge = sizeof alle;
    ASSERT_EQ(::bind(doppelt.Fd(), reinterpret_cast<sockaddr*>(&alle), sizeof alle), 0);
    ASSERT_EQ(::listen(doppelt.Fd(), 4), 0);
    ::getsockname(doppelt.Fd(), reinterpret_cast<sockaddr*>(&alle), &laenge);
    Sockel v4(Verbinde(ntohs(alle.sin6_port)));
    Sockel dort(::accept4(doppelt.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    EXPECT_EQ(Verbindungskonto::GegenseiteVon(v4.Fd()), eigen);
    EXPECT_EQ(Verbindungskonto::GegenseiteAngenommen(dort.Fd()), eigen);
}

TEST(Verbindungskonto, AnEndNoProcessHoldsIsNobodysExceptInItsListenersQueue) {
    Sockel lauscher(Lausche());
    const auto port = PortVon(lauscher.Fd(), true);
    const auto eigen = Verbindungskonto::Eigenes();
    // A client whose server end waits in the listener's queue: the listener's owner decides.
    Sockel wartet(Verbinde(port));
    EXPECT_EQ(Verbindungskonto::GegenseiteVon(wartet.Fd()), eigen);
    // A client that only shut down its sending side still holds its socket; one that closed it
    // before it was accepted leaves a record without an owner, shown as uid 0.
    Sockel halb(Verbinde(port));
    ::shutdown(halb.Fd(), SHUT_WR);
    ::close(Verbinde(port));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Sockel erster(::accept4(lauscher.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    Sockel zweiter(::accept4(lauscher.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    Sockel dritter(::accept4(lauscher.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    EXPECT_EQ(Verbindungskonto::GegenseiteAngenommen(erster.Fd()), eigen);
    EXPECT_EQ(Verbindungskonto::GegenseiteAngenommen(zweiter.Fd()), eigen);
    EXPECT_EQ(Verbindungskonto::GegenseiteAngenommen(dritter.Fd()), std::nullopt);
}

TEST(Verbindungskonto, TheOtherAccountsListenerAndClient) {
    if (auto grund = ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    FremderLauscher fremd;
    ASSERT_NE(fremd.Port(), 0);
    EXPECT_EQ(Verbindungskonto::Lauscher(fremd.Port()), ZweitesKonto::Uid());
    {
        Sockel kunde(Verbinde(fremd.Port()));
        EXPECT_EQ(Verbindungskonto::GegenseiteVon(kunde.Fd()), ZweitesKonto::Uid());
    }
    EXPECT_EQ(Verbindungskonto::Fremd(47811, 1001), "Port 47811 gehört einem anderen Konto (uid 1001).");
    // Bound to the loopback device, which the exact look-up by the four values does not find:
    // still the other account's, not a socket outside this network namespace.
    FremderLauscher gebunden(0, {.Geraet = "lo"});
    if (gebunden.Port() == 0) GTEST_SKIP() << "Ein Konto ohne Rechte bindet hier keinen Socket an ein Gerät.";
    {
        Sockel kunde(Verbinde(gebunden.Port()));
        EXPECT_EQ(Verbindungskonto::GegenseiteVon(kunde.Fd()), ZweitesKonto::Uid());
    }

    // The other way round: the other account connects to a listener of this one.
    Sockel lauscher(Lausche());
    const auto port = PortVon(lauscher.Fd(), true);
    int rohr[2];
    ASSERT_EQ(::pipe2(rohr, O_CLOEXEC), 0);
    std::thread kind([&] {
        ZweitesKonto::Laufe([&] {
            ::close(rohr[1]);
            const int fd = Verbinde(port);
            char c;
            (void)!::read(rohr[0], &c, 1);  // held until the parent has looked
            return fd >= 0 ? 0 : 1;
        });
    });
    Sockel angenommen(::accept4(lauscher.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    EXPECT_EQ(Verbindungskonto::GegenseiteVon(angenommen.Fd()), ZweitesKonto::Uid());
    EXPECT_EQ(Verbindungskonto::GegenseiteAngenommen(angenommen.Fd()), ZweitesKonto::Uid());
    ::close(rohr[1]);
    kind.join();
    ::close(rohr[0]);
}

}  // namespace orvane::plattform
