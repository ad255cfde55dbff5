// AI endpoints of the operator in a network of their own, as the computer may have it: a model
// server in a container that the engine publishes by a DNAT rule, names that the hosts file
// points at this computer while `http_proxy` names a proxy on loopback, and a local resolver that
// drops every query where only the proxy resolves names. Each case runs in a private network and
// mount namespace (the test program started again under `unshare --net --mount`), so its
// interfaces, NAT rules, hosts file and resolver set-up touch nothing of the computer's.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "helfer/ki/Anschluesse.h"
#include "plattform/Http.h"
#include "plattform/Kontovertrauen.h"
#include "tests/attrappen/Behaelter.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Faeden.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::helfer {

namespace {

using attrappen::Behaelter;
using attrappen::FremderLauscher;
using attrappen::ZweitesKonto;
using namespace std::chrono_literals;

constexpr const char* Netzraumlauf = "ORVANE_TEST_NETZRAUM";
// A service account of the kind packaged servers and proxies run as.
constexpr uid_t Dienstkonto = 998;

std::string Modellserver() {
    return FremderLauscher::Json(R"({"choices":[{"message":{"content":"Antwort vom Server"}}]})");
}

// Runs one of the tests below in a private network and mount namespace; what it printed when it
// failed or skipped.
void ImNetzraum(const std::string& test) {
    if (::geteuid() != 0) GTEST_SKIP() << "Nur als root: eigene Netz- und Mount-Namensräume.";
    if (std::system("command -v unshare >/dev/null && command -v ip >/dev/null") != 0)
        GTEST_SKIP() << "unshare oder ip fehlen.";
    char programm[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", programm, sizeof programm - 1), 0);
    const std::string befehl = std::string("env ") + Netzraumlauf + "=1 unshare --net --mount '" + programm +
                               "' --gtest_filter=KiImNetzraum.DISABLED_" + test +
                               " --gtest_also_run_disabled_tests 2>&1";
    std::FILE* rohr = ::popen(befehl.c_str(), "r");
    ASSERT_NE(rohr, nullptr);
    std::string ausgabe;
    char puffer[4096];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0;) ausgabe.append(puffer, n);
    const int status = ::pclose(rohr);
    if (ausgabe.find("unshare: ") != std::string::npos) GTEST_SKIP() << ausgabe;
    ASSERT_EQ(status, 0) << ausgabe;
    if (ausgabe.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << ausgabe;
    EXPECT_NE(ausgabe.find("[  PASSED  ] 1 test"), std::string::npos) << ausgabe;
}

bool Laufe(const std::string& befehl) { return std::system((befehl + " >/dev/null 2>&1").c_str()) == 0; }

// The set-up every case starts from, inside its namespace: loopback up, a hosts file and a
// resolver configuration of the test's own in place of the computer's.
class KiImNetzraum : public ::testing::Test {
protected:
    attrappen::TempOrdner ordner;
    std::filesystem::path hosts;

    void SetUp() override {
        if (std::getenv(Netzraumlauf) == nullptr) GTEST_SKIP() << "Nur im eigenen Netzraum (KiNetzraum.*).";
        if (auto grund = ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
        if (plattform::Kontovertrauen::Loginbeginn() <= Dienstkonto)
            GTEST_SKIP() << "uid " << Dienstkonto << " liegt hier im Bereich der Anmeldekonten.";
        ASSERT_TRUE(Laufe("ip link set lo up"));
        hosts = ordner.Schreibe("hosts", "127.0.0.1 localhost\n::1 localhost\n");
        const auto resolv = ordner.Schreibe("resolv.conf", "nameserver 127.0.0.53\n");
        ASSERT_EQ(::mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr), 0);
        ASSERT_EQ(::mount(resolv.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr), 0);
        ::unsetenv("no_proxy");
        ::unsetenv("NO_PROXY");
    }

    // Written in place: the bind mount holds the file, not its name.
    void Hosts(const std::string& zeilen) const {
        std::ofstream(hosts, std::ios::trunc) << "127.0.0.1 localhost\n::1 localhost\n" << zeilen;
    }

    static std::string Frage(const std::string& adresse) {
        const kunde::HelferEinstellungen einstellungen{
            .Rechner = "pc1",
            .Anschluesse = modell::TabelleVon<kunde::Anschluss>({{"m1", {.Art = "openai", .Adresse = adresse, .Modell = "m"}}})};
        Anschluesse anschluesse(einstellungen);
        return anschluesse.FrageAsync(anschluesse.Fuer("m1"), "Was steht in geheim.txt?", {});
    }
};

// A proxy variable for the duration of a case.
class MitProxy {
public:
    explicit MitProxy(std::uint16_t port) {
        const auto adresse = "http://127.0.0.1:" + std::to_string(port);
        ::setenv("http_proxy", adresse.c_str(), 1);
    }
    ~MitProxy() { ::unsetenv("http_proxy"); }
};

// A proxy variable of the caller's choosing for the duration of a case.
class MitUmgebung {
public:
    MitUmgebung(const char* name, const std::string& wert) : name_(name) { ::setenv(name, wert.c_str(), 1); }
    ~MitUmgebung() { ::unsetenv(name_); }
    MitUmgebung(const MitUmgebung&) = delete;
    MitUmgebung& operator=(const MitUmgebung&) = delete;

private:
    const char* name_;
};

// The local resolver on 127.0.0.53: answers every A query with 127.0.0.1 and every other one with
// no record, each only after the delay.
class LangsamerResolver {
public:
    explicit LangsamerResolver(std::chrono::milliseconds verzug) : verzug_(verzug) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in an{};
        an.sin_family = AF_INET;
        an.sin_port = htons(53);
        ::inet_pton(AF_INET, "127.0.0.53", &an.sin_addr);
        bereit_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&an), sizeof an) == 0;
        if (bereit_) faden_ = std::thread([this] { Laufe(); });
    }
    ~LangsamerResolver() {
        ende_ = true;
        if (faden_.joinable()) faden_.join();
        ::close(fd_);
    }
    bool Bereit() const { return bereit_; }

private:
    struct Faellig {
        std::chrono::steady_clock::time_point Wann;
        std::string Antwort;
        sockaddr_storage An;
        socklen_t Laenge;
    };

    static std::string Antwort(const char* frage, std::size_t laenge) {
        // Header, then the question's name up to its end, its type and class.
        std::size_t ende = 12;
        while (ende < laenge && frage[ende] != 0) ende += static_cast<unsigned char>(frage[ende]) + 1;
        ende += 5;
        if (ende > laenge) return {};
        const bool a = frage[ende - 4] == 0 && frage[ende - 3] == 1;
        std::string antwort(frage, ende);
        antwort[2] = static_cast<char>(0x81);
        antwort[3] = static_cast<char>(0x80);
        antwort[6] = 0;
        antwort[7] = a ? 1 : 0;
        antwort[8] = antwort[9] = antwort[10] = antwort[11] = 0;
        if (a) antwort += std::string("\xc0\x0c\x00\x01\x00\x01\x00\x00\x00\x3c\x00\x04\x7f\x00\x00\x01", 16);
        return antwort;
    }

    void Laufe() {
        std::vector<Faellig> faellig;
        char puffer[512];
        while (!ende_) {
            pollfd wache{fd_, POLLIN, 0};
            if (::poll(&wache, 1, 10) > 0) {
                Faellig neu{.Wann = std::chrono::steady_clock::now() + verzug_,
                            .Antwort = {},
                            .An = {},
                            .Laenge = sizeof(sockaddr_storage)};
                const auto n =
                    ::recvfrom(fd_, puffer, sizeof puffer, 0, reinterpret_cast<sockaddr*>(&neu.An), &neu.Laenge);
                if (n > 12) {
                    neu.Antwort = Antwort(puffer, static_cast<std::size_t>(n));
                    if (!neu.Antwort.empty()) faellig.push_back(std::move(neu));
                }
            }
            const auto jetzt = std::chrono::steady_clock::now();
            std::erase_if(faellig, [&](const Faellig& f) {
                if (f.Wann > jetzt) return false;
                ::sendto(fd_, f.Antwort.data(), f.Antwort.size(), 0, reinterpret_cast<const sockaddr*>(&f.An), f.Laenge);
                return true;
            });
        }
    }

    std::chrono::milliseconds verzug_;
    int fd_ = -1;
    bool bereit_ = false;
    std::atomic<bool> ende_{false};
    std::thread faden_;
};

}  // namespace

TEST(KiNetzraum, AContainerPublishedByDnatAnswersAndNoOtherAccountGetsAByte) { ImNetzraum("Dnat"); }
TEST(KiNetzraum, NamesOfThisComputerNeverGoThroughAProxy) { ImNetzraum("NamenUndProxy"); }
TEST(KiNetzraum, WhereOnlyTheProxyResolvesNamesTheFirstRequestDoesNotWaitForTheResolver) {
    ImNetzraum("NurDerProxyLoestAuf");
}
TEST(KiNetzraum, ASourceRewriteNeverMakesAnotherAccountsListenerRoots) { ImNetzraum("Umschreibungen"); }
TEST(KiNetzraum, ALocalProxyNeverGetsANameBeforeItsLocalAnswer) { ImNetzraum("LangsameAntwort"); }
TEST(KiNetzraum, NothingGoesToAProxyPortOfAnotherAccount) { ImNetzraum("FremderProxy"); }
TEST(KiNetzraum, AnAddressThatARouteMakesLocalIsChecked) { ImNetzraum("LokaleRoute"); }
TEST(KiNetzraum, AConnectionIsJudgedOnceWhenItIsMade) { ImNetzraum("EinmalGeprueft"); }
TEST(KiNetzraum, AListenerThatKeepsNoSocketUntilTheRequestComesIsNoProofOfLeaving) { ImNetzraum("Keks"); }

TEST_F(KiImNetzraum, DISABLED_Dnat) {
    Behaelter behaelter({.Antwort = Modellserver()});
    if (!behaelter.Bereit()) GTEST_SKIP() << "Kein veth-Paar in einen zweiten Netzraum mit einem Server darin.";
    if (!Laufe("iptables -t nat -L OUTPUT")) GTEST_SKIP() << "iptables mit der nat-Tabelle fehlt.";
    // As an engine publishes a port: on the computer's own address, and on 127.0.0.1 (which needs
    // loopback sources routed out and masqueraded); and one rewrite to another account's listener
    // in this namespace.
    FremderLauscher fremd(0, {.Antwort = Modellserver()});
    ASSERT_NE(fremd.Port(), 0);
    for (const auto& regel : {
             std::string("-t nat -A OUTPUT -d 10.23.0.1 -p tcp --dport 18003 -j DNAT --to-destination 10.23.0.2:11434"),
             std::string("-t nat -A OUTPUT -d 127.0.0.1 -p tcp --dport 18004 -j DNAT --to-destination 10.23.0.2:11434"),
             std::string("-t nat -A POSTROUTING -s 127.0.0.0/8 -o v0 -j MASQUERADE"),
             "-t nat -A OUTPUT -d 127.0.0.1 -p tcp --dport 18005 -j DNAT --to-destination 127.0.0.1:" +
                 std::to_string(fremd.Port())})
        ASSERT_TRUE(Laufe("iptables " + regel)) << regel;
    ASSERT_TRUE(Laufe("sh -c 'echo 1 > /proc/sys/net/ipv4/conf/all/route_localnet'"));
    const auto abgewiesen = [](int port) {
        return "Port " + std::to_string(port) + " gehört einem anderen Konto (uid " + std::to_string(ZweitesKonto::Uid()) +
               "); der Auftrag wird nicht dorthin geschickt.";
    };

    EXPECT_EQ(Frage("http://10.23.0.1:18003/v1"), "Antwort vom Server");
    EXPECT_EQ(Frage("http://127.0.0.1:18004/v1"), "Antwort vom Server");
    EXPECT_EQ(attrappen::Meldung([] { Frage("http://127.0.0.1:18005/v1"); }), abgewiesen(18005));
    {
        // Another account listening here where the published ports lead: a listener whose queue
        // drops the handshake's last ACK leaves the client's end standing with no socket too, so
        // nothing proves that the connection left this namespace, and the order is not sent.
        FremderLauscher aufDenPorts(18003, {.Adresse = "0.0.0.0", .Antwort = Modellserver()});
        FremderLauscher auf127(18004, {.Antwort = Modellserver()});
        ASSERT_NE(aufDenPorts.Port(), 0);
        ASSERT_NE(auf127.Port(), 0);
        EXPECT_EQ(attrappen::Meldung([] { Frage("http://10.23.0.1:18003/v1"); }), abgewiesen(18003));
        EXPECT_EQ(attrappen::Meldung([] { Frage("http://127.0.0.1:18004/v1"); }), abgewiesen(18004));
        // Ended in the reverse order of their start: a listener's process holds the halt pipes
        // of those started before it.
        EXPECT_EQ(auf127.Beende().Bytes, 0u);
        EXPECT_EQ(aufDenPorts.Beende().Bytes, 0u);
    }
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
    EXPECT_GE(behaelter.Server().Beende().Bytes, 2u);
}

TEST_F(KiImNetzraum, DISABLED_NamenUndProxy) {
    FremderLauscher proxy(0, {.Uid = Dienstkonto, .Antwort = Modellserver()});
    ASSERT_NE(proxy.Port(), 0);
    const MitProxy umweg(proxy.Port());
    ASSERT_TRUE(Laufe("ip addr add 10.23.0.1/24 dev lo"));
    ASSERT_TRUE(Laufe("ip addr add fe80::1/64 dev lo"));
    std::string name;
    {
        char puffer[256] = {};
        ASSERT_EQ(::gethostname(puffer, sizeof puffer - 1), 0);
        name = puffer;
    }
    Hosts("10.99.0.7 gemischt.test\n127.0.0.1 gemischt.test\n10.23.0.1 " + name + "\n");

    // Names and addresses of this computer (the link-local one of loopback among them), each once
    // before another account's listener and once before the operator's own server.
    for (const auto& wirt : {std::string("localhost."), std::string("127.0.0.1."), std::string("gemischt.test"),
                             std::string("gemischt.test."), name + ".", std::string("[::1]"),
                             std::string("[fe80::1%25lo]")}) {
        SCOPED_TRACE(wirt);
        const bool v6 = wirt == "[::1]";
        const auto adresse = name + "." == wirt        ? std::string("10.23.0.1")
                             : wirt == "[fe80::1%25lo]" ? std::string("fe80::1%lo")
                                                        : std::string();
        {
            FremderLauscher fremd(0, {.V6 = v6, .Adresse = adresse, .Antwort = Modellserver()});
            ASSERT_NE(fremd.Port(), 0);
            EXPECT_NE(attrappen::Meldung([&] { Frage("http://" + wirt + ":" + std::to_string(fremd.Port()) + "/v1"); })
                          .find("gehört einem anderen Konto"),
                      std::string::npos);
            EXPECT_EQ(fremd.Beende().Bytes, 0u);
        }
        FremderLauscher eigen(0, {.Uid = ::geteuid(), .V6 = v6, .Adresse = adresse, .Antwort = Modellserver()});
        ASSERT_NE(eigen.Port(), 0);
        EXPECT_EQ(Frage("http://" + wirt + ":" + std::to_string(eigen.Port()) + "/v1"), "Antwort vom Server");
        EXPECT_GT(eigen.Beende().Bytes, 0u);
    }
    EXPECT_EQ(proxy.Beende().Bytes, 0u);

    // A name that leads elsewhere goes through the proxy; once the hosts file points it at this
    // computer, the same endpoint's next order does not.
    FremderLauscher fremd(0, {.Antwort = Modellserver()});
    ASSERT_NE(fremd.Port(), 0);
    const kunde::HelferEinstellungen einstellungen{
        .Rechner = "pc1",
        .Anschluesse = modell::TabelleVon<kunde::Anschluss>(
            {{"m1", {.Art = "openai", .Adresse = "http://wechsel.test:" + std::to_string(fremd.Port()) + "/v1", .Modell = "m"}}})};
    Anschluesse anschluesse(einstellungen);
    FremderLauscher vorher(0, {.Uid = Dienstkonto, .Antwort = Modellserver()});
    {
        const MitProxy ersterUmweg(vorher.Port());
        Hosts("10.99.0.8 wechsel.test\n");
        EXPECT_EQ(anschluesse.FrageAsync(anschluesse.Fuer("m1"), "erste", {}), "Antwort vom Server");
        EXPECT_GT(vorher.Beende().Bytes, 0u);
    }
    FremderLauscher danach(0, {.Uid = Dienstkonto, .Antwort = Modellserver()});
    const MitProxy zweiterUmweg(danach.Port());
    Hosts("127.0.0.1 wechsel.test\n");
    EXPECT_NE(attrappen::Meldung([&] { anschluesse.FrageAsync(anschluesse.Fuer("m1"), "zweite", {}); })
                  .find("gehört einem anderen Konto"),
              std::string::npos);
    EXPECT_EQ(danach.Beende().Bytes, 0u);
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
}

TEST_F(KiImNetzraum, DISABLED_NurDerProxyLoestAuf) {
    // The local resolver takes every query and never answers; the proxy is elsewhere (in the
    // container's network) and resolves names itself.
    const int stumm = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in an{};
    an.sin_family = AF_INET;
    an.sin_port = htons(53);
    ::inet_pton(AF_INET, "127.0.0.53", &an.sin_addr);
    ASSERT_EQ(::bind(stumm, reinterpret_cast<sockaddr*>(&an), sizeof an), 0);
    Behaelter behaelter({.Antwort = Modellserver()});
    if (!behaelter.Bereit()) GTEST_SKIP() << "Kein veth-Paar in einen zweiten Netzraum mit einem Server darin.";
    const MitUmgebung umweg("http_proxy", "http://10.23.0.2:11434");

    // The service client and an endpoint whose listener is checked, each with its first request.
    plattform::HttpOptionen dienst;
    dienst.Zeitlimit = 15s;
    dienst.Kopfzeilen.Setze("Authorization", "Bearer k");
    for (const bool geprueft : {false, true}) {
        SCOPED_TRACE(geprueft ? "Anschluss" : "Dienst");
        const auto anfang = std::chrono::steady_clock::now();
        if (geprueft) {
            EXPECT_EQ(Frage("http://modelle.beispiel/v1"), "Antwort vom Server");
        } else {
            EXPECT_EQ(plattform::Http("http://dienst.beispiel/", dienst).Hole("api/ich").Status, 200);
        }
        // Before: the resolver's 10 s; the proxy's own answer takes a few milliseconds.
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, geprueft ? 1500ms : 500ms);
    }
    // The next requests for the name do not wait for the silent resolver again, and they share
    // one look-up thread: before, each waited 0.5 s and left a thread behind for 10 s.
    {
        plattform::HttpOptionen geprueft;
        geprueft.SchleifeNurVertraut = true;
        plattform::Http http("http://modelle.beispiel/", geprueft);
        const int vorher = attrappen::Faeden();
        const auto anfang = std::chrono::steady_clock::now();
        for (int i = 0; i < 30; ++i) EXPECT_EQ(http.Hole("v1/models").Status, 200);
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, 3s);
        EXPECT_LE(attrappen::Faeden() - vorher, 2);
    }
    // The stop ends a request that waits on the resolver at once.
    plattform::HttpOptionen geprueft;
    geprueft.SchleifeNurVertraut = true;
    plattform::Http http("http://andere.beispiel/", geprueft);
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    });
    const auto anfang = std::chrono::steady_clock::now();
    EXPECT_THROW(http.Hole("v1/models", stop.get_token()), plattform::AbbruchFehler);
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, 400ms);
    stopper.join();
    EXPECT_GT(behaelter.Server().Beende().Bytes, 0u);
    ::close(stumm);
}

TEST_F(KiImNetzraum, DISABLED_EinmalGeprueft) {
    // A model server in a container, published on 127.0.0.1 by DNAT, that keeps its connections.
    Behaelter behaelter({.Antwort = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", .ProAnfrage = true});
    if (!behaelter.Bereit()) GTEST_SKIP() << "Kein veth-Paar in einen zweiten Netzraum mit einem Server darin.";
    if (!Laufe("iptables -t nat -L OUTPUT")) GTEST_SKIP() << "iptables mit der nat-Tabelle fehlt.";
    ASSERT_TRUE(Laufe("iptables -t nat -A OUTPUT -d 127.0.0.1 -p tcp --dport 18006 -j DNAT --to-destination 10.23.0.2:11434"));
    ASSERT_TRUE(Laufe("iptables -t nat -A POSTROUTING -s 127.0.0.0/8 -o v0 -j MASQUERADE"));
    ASSERT_TRUE(Laufe("sh -c 'echo 1 > /proc/sys/net/ipv4/conf/all/route_localnet'"));
    plattform::HttpOptionen optionen;
    optionen.SchleifeNurVertraut = true;
    const plattform::Http http("http://127.0.0.1:18006/", optionen);
    EXPECT_EQ(http.Hole("v1/models").Status, 200);
    // Judged again, the kept connection would now be refused: another account listens where it
    // went. It was proved to lead to the container when it was made, and that stands.
    FremderLauscher spaeter(18006, {.Antwort = Modellserver()});
    ASSERT_NE(spaeter.Port(), 0);
    EXPECT_EQ(http.Hole("v1/models").Status, 200);
    EXPECT_EQ(http.Hole("v1/models").Status, 200);
    EXPECT_EQ(spaeter.Beende().Bytes, 0u);
    EXPECT_EQ(behaelter.Server().Beende().Verbindungen, 1u);
}

// Sends nothing: connects to the listener from the given local port and closes at once, as often
// as a flood needs to leave a tracked connection on each port.
int Koeder(bool v6, std::uint16_t von, std::uint16_t zu) {
    sockaddr_storage eigen{}, ziel{};
    socklen_t laenge = 0;
    if (v6) {
        auto& e = reinterpret_cast<sockaddr_in6&>(eigen);
        auto& z = reinterpret_cast<sockaddr_in6&>(ziel);
        e.sin6_family = z.sin6_family = AF_INET6;
        e.sin6_addr = z.sin6_addr = in6addr_loopback;
        e.sin6_port = htons(von);
        z.sin6_port = htons(zu);
        laenge = sizeof(sockaddr_in6);
    } else {
        auto& e = reinterpret_cast<sockaddr_in&>(eigen);
        auto& z = reinterpret_cast<sockaddr_in&>(ziel);
        e.sin_family = z.sin_family = AF_INET;
        e.sin_addr.s_addr = z.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        e.sin_port = htons(von);
        z.sin_port = htons(zu);
        laenge = sizeof(sockaddr_in);
    }
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int ja = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    const bool gut = ::bind(fd, reinterpret_cast<sockaddr*>(&eigen), laenge) == 0 &&
                     ::connect(fd, reinterpret_cast<sockaddr*>(&ziel), laenge) == 0;
    const int fehler = errno;
    ::close(fd);
    return gut ? 0 : 100 + fehler;
}

TEST_F(KiImNetzraum, DISABLED_Umschreibungen) {
    if (!Laufe("iptables -t nat -L OUTPUT") || !Laufe("ip6tables -t nat -L OUTPUT"))
        GTEST_SKIP() << "iptables mit der nat-Tabelle fehlt.";
    FremderLauscher fremd(0, {.Antwort = Modellserver()});
    FremderLauscher fremd6(0, {.V6 = true, .Antwort = Modellserver()});
    FremderLauscher fremdSnat(0, {.Antwort = Modellserver()});
    ASSERT_NE(fremd.Port(), 0);
    ASSERT_NE(fremd6.Port(), 0);
    ASSERT_NE(fremdSnat.Port(), 0);
    const auto p = [](const FremderLauscher& l) { return std::to_string(l.Port()); };
    for (const auto& regel : {
             "iptables -t nat -A OUTPUT -d 127.0.0.1 -p tcp --dport 18101 -j DNAT --to-destination 127.0.0.1:" + p(fremd),
             "iptables -t nat -A OUTPUT -d 127.0.0.1 -p tcp --dport 18102 -j REDIRECT --to-ports " + p(fremd),
             "ip6tables -t nat -A OUTPUT -d ::1 -p tcp --dport 18103 -j DNAT --to-destination [::1]:" + p(fremd6),
             "iptables -t nat -A OUTPUT -d 127.0.0.1 -p tcp --dport 18104 -j DNAT --to-destination 127.0.0.1:" + p(fremdSnat),
             "iptables -t nat -A POSTROUTING -d 127.0.0.1 -p tcp --dport " + p(fremdSnat) + " -j SNAT --to-source 127.0.0.2"})
        ASSERT_TRUE(Laufe(regel)) << regel;
    // Few ephemeral ports, so that a flood covers each of them: the second account, with no right
    // at all, leaves a tracked connection from every one to its listeners, and the rewritten
    // connection of the helper then gets another source port.
    ASSERT_TRUE(Laufe("sh -c 'echo 40000 40007 > /proc/sys/net/ipv4/ip_local_port_range'"));
    for (const bool v6 : {false, true})
        for (std::uint16_t von = 40000; von <= 40007; ++von)
            ASSERT_EQ(ZweitesKonto::Laufe([&] { return Koeder(v6, von, v6 ? fremd6.Port() : fremd.Port()); }), 0) << von;

    for (const auto& [adresse, port] : {std::pair<std::string, int>{"127.0.0.1", 18101}, {"127.0.0.1", 18102},
                                        {"[::1]", 18103}, {"127.0.0.1", 18104}}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(attrappen::Meldung([&] { Frage("http://" + adresse + ":" + std::to_string(port) + "/v1"); }),
                  "Port " + std::to_string(port) + " gehört einem anderen Konto (uid " + std::to_string(ZweitesKonto::Uid()) +
                      "); der Auftrag wird nicht dorthin geschickt.");
    }
    // Only the decoys' connections reached the listeners, never a byte.
    EXPECT_EQ(fremdSnat.Beende().Bytes, 0u);
    EXPECT_EQ(fremd6.Beende().Bytes, 0u);
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
}

TEST_F(KiImNetzraum, DISABLED_Keks) {
    if (!Laufe("iptables -t nat -L OUTPUT")) GTEST_SKIP() << "iptables mit der nat-Tabelle fehlt.";
    // The rewritten connection reaches the second account's listener, which answers with a SYN
    // cookie and, its last handshake packet lost (as at a full queue), keeps no socket of it
    // until the request comes, to be accepted then.
    FremderLauscher fremd(0, {.Antwort = Modellserver()});
    ASSERT_NE(fremd.Port(), 0);
    const auto p = std::to_string(fremd.Port());
    for (const auto& regel :
         {"iptables -t nat -A OUTPUT -d 127.0.0.1 -p tcp --dport 18201 -j DNAT --to-destination 127.0.0.1:" + p,
          "iptables -A INPUT -d 127.0.0.1 -p tcp --dport " + p + " --tcp-flags ALL ACK -m length --length 0:52 -j DROP",
          std::string("sh -c 'echo 2 > /proc/sys/net/ipv4/tcp_syncookies'")})
        ASSERT_TRUE(Laufe(regel)) << regel;
    EXPECT_NE(attrappen::Meldung([] { Frage("http://127.0.0.1:18201/v1"); })
                  .find("Zu welchem Konto Port 18201 gehört, lässt sich nicht feststellen"),
              std::string::npos);
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
}

TEST_F(KiImNetzraum, DISABLED_LangsameAntwort) {
    // The local resolver answers the name with 127.0.0.1 after 0.7 s; the operator's proxy runs on
    // this computer and would look the name up itself; the second account listens on all
    // addresses of the endpoint's port.
    LangsamerResolver resolver(700ms);
    ASSERT_TRUE(resolver.Bereit());
    FremderLauscher proxy(0, {.Uid = Dienstkonto, .Antwort = Modellserver()});
    FremderLauscher fremd(0, {.Adresse = "::", .Antwort = Modellserver()});
    ASSERT_NE(proxy.Port(), 0);
    ASSERT_NE(fremd.Port(), 0);
    const MitProxy umweg(proxy.Port());
    EXPECT_NE(attrappen::Meldung([&] { Frage("http://langsam.test:" + std::to_string(fremd.Port()) + "/v1"); })
                  .find("gehört einem anderen Konto (uid " + std::to_string(ZweitesKonto::Uid()) + ")"),
              std::string::npos);
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
    EXPECT_EQ(proxy.Beende().Bytes, 0u);
}

TEST_F(KiImNetzraum, DISABLED_FremderProxy) {
    // The proxy variable with credentials names a port of the second account; neither the
    // service client nor an order's endpoint sends it a byte.
    FremderLauscher fremd(0, {.Antwort = Modellserver()});
    ASSERT_NE(fremd.Port(), 0);
    const MitUmgebung umweg("https_proxy", "http://nutzer:geheim@127.0.0.1:" + std::to_string(fremd.Port()));
    const auto erwartet = "Port " + std::to_string(fremd.Port()) + " gehört einem anderen Konto (uid " +
                          std::to_string(ZweitesKonto::Uid()) + ")";
    plattform::HttpOptionen dienst;
    dienst.Zeitlimit = 5s;
    EXPECT_NE(attrappen::Meldung([&] { plattform::Http("https://dienst.beispiel/", dienst).Hole("api/ich"); }).find(erwartet),
              std::string::npos);
    EXPECT_NE(attrappen::Meldung([] { Frage("https://modelle.beispiel/v1"); }).find(erwartet), std::string::npos);
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
}

TEST_F(KiImNetzraum, DISABLED_LokaleRoute) {
    ASSERT_TRUE(Laufe("ip route add local 10.77.0.0/16 dev lo"));
    FremderLauscher fremd(0, {.Adresse = "10.77.0.5", .Antwort = Modellserver()});
    FremderLauscher eigen(0, {.Uid = ::geteuid(), .Adresse = "10.77.0.6", .Antwort = Modellserver()});
    ASSERT_NE(fremd.Port(), 0);
    ASSERT_NE(eigen.Port(), 0);
    EXPECT_EQ(attrappen::Meldung([&] { Frage("http://10.77.0.5:" + std::to_string(fremd.Port()) + "/v1"); }),
              "Port " + std::to_string(fremd.Port()) + " gehört einem anderen Konto (uid " +
                  std::to_string(ZweitesKonto::Uid()) + "); der Auftrag wird nicht dorthin geschickt.");
    EXPECT_EQ(Frage("http://10.77.0.6:" + std::to_string(eigen.Port()) + "/v1"), "Antwort vom Server");
    EXPECT_GT(eigen.Beende().Bytes, 0u);
    EXPECT_EQ(fremd.Beende().Bytes, 0u);
}

}  // namespace orvane::helfer
