#include "plattform/HttpAnnahme.h"

#include "plattform/Verbindungskonto.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace orvane::plattform::intern {

namespace {

#if defined(MSG_NOSIGNAL)
constexpr int Sendeart = MSG_DONTWAIT | MSG_NOSIGNAL;
#else
constexpr int Sendeart = MSG_DONTWAIT;
#endif

[[maybe_unused]] void SchliessenBeiExec(int fd) { ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC); }

int Annehmen(int lauscher) {
#if defined(__linux__)
    return ::accept4(lauscher, nullptr, nullptr, SOCK_CLOEXEC);
#else
    const int fd = ::accept(lauscher, nullptr, nullptr);
    if (fd >= 0) SchliessenBeiExec(fd);
    return fd;
#endif
}

// Sends the refusal without waiting and closes. What the peer has already sent is read away
// first (a little of it, without waiting), so that the close does not reset the connection and
// throw away the answer on the peer's side.
void Abweisen(int fd, const std::string& antwort) {
    (void)::send(fd, antwort.data(), antwort.size(), Sendeart);
    ::shutdown(fd, SHUT_WR);
    char weg[4096];
    for (int i = 0; i < 16 && ::recv(fd, weg, sizeof weg, MSG_DONTWAIT) > 0; ++i) {
    }
    ::close(fd);
}

}  // namespace

HttpAnnahme::HttpAnnahme() {
    int enden[2];
#if defined(__linux__)
    if (::pipe2(enden, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
#else
    if (::pipe(enden) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    SchliessenBeiExec(enden[0]);
    SchliessenBeiExec(enden[1]);
#endif
    stoppLesen_ = enden[0];
    stoppSchreiben_ = enden[1];
}

HttpAnnahme::~HttpAnnahme() {
    Stoppe();
    ::close(stoppLesen_);
    ::close(stoppSchreiben_);
}

namespace {

// A listening socket on the address, made non-blocking and close-on-exec in the same call, so
// that no child started by another thread meanwhile inherits it. -1 with errno set on failure.
int Lausche(const sockaddr* adresse, socklen_t laenge) {
#if defined(SOCK_CLOEXEC) && defined(SOCK_NONBLOCK)
    const int fd = ::socket(adresse->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
#else
    const int fd = ::socket(adresse->sa_family, SOCK_STREAM, 0);
    if (fd >= 0) {
        SchliessenBeiExec(fd);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
#endif
    if (fd < 0) return -1;
    // Only a quick restart on the same port; SO_REUSEPORT would let a second process share it.
    int ja = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    if (adresse->sa_family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &ja, sizeof ja);
    if (::bind(fd, adresse, laenge) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        const int fehler = errno;
        ::close(fd);
        errno = fehler;
        return -1;
    }
    return fd;
}

}  // namespace

bool HttpAnnahme::Binde(std::uint16_t port) {
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(port);
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    const int fd = Lausche(reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
    if (fd < 0) return false;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &laenge) != 0) {
        ::close(fd);
        return false;
    }
    lauscher_ = fd;
    port_ = ntohs(adresse.sin_port);

    // The same port on ::1, which a client that tries IPv6 first for "localhost" reaches, so that
    // no other account can take it meanwhile. Without IPv6 (switched off, no loopback address)
    // there is nothing to hold.
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port_);
    v6.sin6_addr = in6addr_loopback;
    lauscherV6_ = Lausche(reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
    if (lauscherV6_ < 0 && errno == EADDRINUSE) v6Belegt_ = true;
    return true;
}

void HttpAnnahme::Starte(Bediener bediener, std::optional<std::uint32_t> konto, std::string abgelehnt) {
    bediener_ = std::move(bediener);
    konto_ = konto;
    abgelehnt_ = std::move(abgelehnt);
    schleife_ = std::thread([this] { Schleife(); });
}

void HttpAnnahme::Schleife() {
    for (;;) {
        {
            std::unique_lock sperre(sperre_);
            std::erase_if(faeden_, [](Faden& f) {
                if (!f.fertig->load()) return false;
                f.faden.join();
                return true;
            });
            frei_.wait(sperre, [this] { return halt_.load() || laufend_ < HoechsteVerbindungen; });
            if (halt_) return;
        }
        pollfd fds[3] = {{stoppLesen_, POLLIN, 0}, {lauscher_, POLLIN, 0}, {lauscherV6_, POLLIN, 0}};
        if (::poll(fds, lauscherV6_ >= 0 ? 3 : 2, -1) < 0) continue;
        if (fds[0].revents != 0) return;
        bool erschoepft = false;
        for (int i = 1; i < 3; ++i) {
            if (fds[i].revents == 0) continue;
            const int fd = Annehmen(fds[i].fd);
            if (fd >= 0) {
                Nimm(fd);
            } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                erschoepft = true;
            }
        }
        if (erschoepft) {
            // Out of descriptors: the connection stays queued; try again a little later.
            pollfd stopp{stoppLesen_, POLLIN, 0};
            ::poll(&stopp, 1, 20);
        }
    }
}

void HttpAnnahme::Nimm(int fd) {
    if (konto_) {
        const auto gegen = Verbindungskonto::GegenseiteAngenommen(fd);
        if (!gegen || *gegen != *konto_) {
            Abweisen(fd, abgelehnt_);
            return;
        }
    }
    int ja = 1;
    // Headers and body go out in separate writes; with Nagle's algorithm the body would wait for
    // the peer's delayed acknowledgement.
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &ja, sizeof ja);
#if defined(SO_NOSIGPIPE)
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &ja, sizeof ja);
#endif
    std::lock_guard sperre(sperre_);
    auto fertig = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread faden([this, fd, fertig] {
            try {
                bediener_(fd, stoppLesen_);
            } catch (...) {
            }
            ::close(fd);
            {
                std::lock_guard ende(sperre_);
                --laufend_;
            }
            frei_.notify_all();
            fertig->store(true);
        });
        ++laufend_;
        faeden_.push_back(Faden{std::move(faden), std::move(fertig)});
    } catch (const std::system_error&) {
        // No thread to be had now: the peer tries again.
        ::close(fd);
    }
}

void HttpAnnahme::Stoppe() noexcept {
    if (!halt_.exchange(true)) {
        const char zeichen = 1;
        (void)::write(stoppSchreiben_, &zeichen, 1);
    }
    frei_.notify_all();
    if (schleife_.joinable()) schleife_.join();
    for (int* fd : {&lauscher_, &lauscherV6_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    std::list<Faden> alle;
    {
        std::lock_guard sperre(sperre_);
        alle.swap(faeden_);
    }
    for (auto& f : alle) f.faden.join();
}

}  // namespace orvane::plattform::intern
