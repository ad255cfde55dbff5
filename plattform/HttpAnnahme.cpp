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

void SchliessenBeiExec(int fd) { ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC); }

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

bool HttpAnnahme::Binde(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    SchliessenBeiExec(fd);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Only a quick restart on the same port; SO_REUSEPORT would let a second process share it.
    int ja = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(port);
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &laenge) != 0) {
        ::close(fd);
        return false;
    }
    lauscher_ = fd;
    port_ = ntohs(adresse.sin_port);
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
        pollfd fds[2] = {{lauscher_, POLLIN, 0}, {stoppLesen_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents != 0) return;
        const int fd = Annehmen(lauscher_);
        if (fd >= 0) {
            Nimm(fd);
        } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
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
    if (lauscher_ >= 0) {
        ::close(lauscher_);
        lauscher_ = -1;
    }
    std::list<Faden> alle;
    {
        std::lock_guard sperre(sperre_);
        alle.swap(faeden_);
    }
    for (auto& f : alle) f.faden.join();
}

}  // namespace orvane::plattform::intern
