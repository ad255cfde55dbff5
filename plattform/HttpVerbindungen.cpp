#include "plattform/HttpVerbindungen.h"

#include <httplib.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace orvane::plattform::intern {

namespace {

// The descriptors open in this process.
std::vector<int> OffeneDeskriptoren() {
    std::error_code fehler;
    const char* ordner = std::filesystem::exists("/proc/self/fd", fehler) ? "/proc/self/fd" : "/dev/fd";
    std::vector<int> offene;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner, fehler)) {
        const auto name = eintrag.path().filename().string();
        int fd = -1;
        const auto [ende, fehlerart] = std::from_chars(name.data(), name.data() + name.size(), fd);
        if (fehlerart == std::errc() && ende == name.data() + name.size()) offene.push_back(fd);
    }
    return offene;
}

// httplib accepts without close-on-exec and does not show us the new socket; it is the one just
// made, so before its connection is served every socket still without the flag gets it. The
// process runner closes whatever a child would inherit anyway; this keeps other ways of starting
// a program from handing the local interface's connections on. The standard streams stay as they
// are: under a service manager they are sockets that children are meant to share.
void SocketsSchliessenBeiExec() {
    for (const int fd : OffeneDeskriptoren()) {
        if (fd <= 2) continue;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        const int schalter = ::fcntl(fd, F_GETFD);
        if (schalter >= 0 && (schalter & FD_CLOEXEC) == 0) ::fcntl(fd, F_SETFD, schalter | FD_CLOEXEC);
    }
}

class FadenJeVerbindung final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> aufgabe) override {
        SocketsSchliessenBeiExec();
        std::lock_guard sperre(sperre_);
        std::erase_if(faeden_, [](Eintrag& e) {
            if (!e.fertig->load()) return false;
            e.faden.join();
            return true;
        });
        auto fertig = std::make_shared<std::atomic<bool>>(false);
        try {
            faeden_.push_back(Eintrag{std::thread([aufgabe, fertig] {
                                          try {
                                              aufgabe();
                                          } catch (...) {
                                          }
                                          fertig->store(true);
                                      }),
                                      fertig});
        } catch (const std::system_error&) {
            // No thread to be had: serve this connection on the accepting thread.
            aufgabe();
        }
    }

    void shutdown() override {
        std::list<Eintrag> alle;
        {
            std::lock_guard sperre(sperre_);
            alle.swap(faeden_);
        }
        for (auto& e : alle) e.faden.join();
    }

private:
    struct Eintrag {
        std::thread faden;
        std::shared_ptr<std::atomic<bool>> fertig;
    };
    std::mutex sperre_;
    std::list<Eintrag> faeden_;
};

bool IstSchleife(const sockaddr_storage& adresse) {
    return adresse.ss_family == AF_INET &&
           reinterpret_cast<const sockaddr_in&>(adresse).sin_addr.s_addr == htonl(INADDR_LOOPBACK);
}

int PortVon(const sockaddr_storage& adresse) {
    if (adresse.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(adresse).sin_port);
    if (adresse.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(adresse).sin6_port);
    return -1;
}

}  // namespace

void RichteFadenJeVerbindungEin(httplib::Server& server) {
    server.new_task_queue = [] { return new FadenJeVerbindung; };
}

void BeendeVerbindungen(int lokalerPort, std::optional<int> entfernterPort) {
    for (const int fd : OffeneDeskriptoren()) {
        sockaddr_storage eigen{};
        sockaddr_storage gegen{};
        socklen_t laenge = sizeof(eigen);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&eigen), &laenge) != 0 || PortVon(eigen) != lokalerPort)
            continue;
        laenge = sizeof(gegen);
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&gegen), &laenge) != 0 || !IstSchleife(eigen)) continue;
        if (entfernterPort && PortVon(gegen) != *entfernterPort) continue;
        ::shutdown(fd, SHUT_RDWR);
    }
}

HttpDienstAnfrage WandleAnfrage(const httplib::Request& anfrage) {
    HttpDienstAnfrage a;
    a.Methode = anfrage.method;
    a.Pfad = anfrage.path;
    a.Ziel = anfrage.target;
    if (const auto frage = anfrage.target.find('?'); frage != std::string::npos)
        a.Abfrage = anfrage.target.substr(frage + 1);
    a.Abfrageparameter = HttpDienstAnfrage::ZerlegeAbfrage(a.Abfrage);
    for (const auto& [name, wert] : anfrage.headers) a.Kopfzeilen.Fuege(name, wert);
    a.Inhalt = anfrage.body;
    a.EntfernteAdresse = anfrage.remote_addr;
    a.EntfernterPort = anfrage.remote_port;
    return a;
}

}  // namespace orvane::plattform::intern
