#include "plattform/Http.h"

#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "plattform/Kontovertrauen.h"
#include "plattform/Namensaufloesung.h"
#include "plattform/Verbindungskonto.h"
#include "plattform/Zugriffsrechte.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

// How the client is put together. Each request borrows a pair of one curl easy handle and one
// multi handle from the client's pool and gives it back afterwards. The multi handle owns the
// connection cache, so a pair that is reused also reuses its open connection, and two threads
// never touch the same connection: curl does not support sharing a connection cache between
// threads. DNS answers and TLS sessions, which curl can share safely under a lock, live in one
// share object per client. The multi interface is used even for single transfers because its
// poll can be woken from another thread; that is how a stop request ends a transfer at once
// instead of at curl's next progress call, which comes only once a second on an idle line.

namespace orvane::plattform {

namespace {

constexpr std::size_t Schreibpuffer = 81920;
// Failure answers of a download are kept for the caller's error text, not streamed to disk.
constexpr std::size_t HoechsterFehlerinhalt = std::size_t{1} << 20;
constexpr std::size_t HoechsteFreieGriffe = 16;

void RichteCurlEin() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw HttpFehler("Die HTTP-Bibliothek lässt sich nicht einrichten.");
    });
}

std::string SystemText(int fehlernummer) {
    return std::error_code(fehlernummer, std::generic_category()).message();
}

std::string_view Getrimmt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IstTokenZeichen(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IstToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IstTokenZeichen);
}

// A line break in a header would let a value smuggle in headers of its own. The value is not
// named in the message: it may be the access key.
void PruefeKopfzeile(const std::string& name, const std::string& wert) {
    if (!IstToken(name) || wert.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
        throw ArgumentFehler("Die Kopfzeile „" + name + "“ ist ungültig.");
}

std::string Dauer(std::chrono::milliseconds dauer) {
    if (dauer.count() % 1000 == 0) return std::to_string(dauer.count() / 1000) + " s";
    return std::to_string(dauer.count()) + " ms";
}

struct UrlFrei {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlZeiger = std::unique_ptr<CURLU, UrlFrei>;

struct ListeFrei {
    void operator()(curl_slist* liste) const { curl_slist_free_all(liste); }
};
using Kopfliste = std::unique_ptr<curl_slist, ListeFrei>;

std::optional<std::string> UrlTeil(CURLU* url, CURLUPart teil, unsigned int schalter = 0) {
    char* wert = nullptr;
    if (curl_url_get(url, teil, &wert, schalter) != CURLUE_OK || wert == nullptr) return std::nullopt;
    std::string text(wert);
    curl_free(wert);
    return text;
}

std::string Klein(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Adds the test-only certificates to the store of a TLS context that curl is about to use.
CURLcode ZusatzCaRueckruf(CURL*, void* kontext, void* nutzer) {
    const auto& pem = *static_cast<const std::string*>(nutzer);
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr) return CURLE_OUT_OF_MEMORY;
    X509_STORE* speicher = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(kontext));
    while (X509* zertifikat = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(speicher, zertifikat);
        X509_free(zertifikat);
    }
    BIO_free(bio);
    return CURLE_OK;
}

// One borrowed pair; see the note at the top.
struct Griff {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;

    Griff() : easy(curl_easy_init()), multi(curl_multi_init()) {
        if (easy == nullptr || multi == nullptr) {
            Raeume();
            throw HttpFehler("Die HTTP-Bibliothek kann keine Anfrage anlegen.");
        }
    }
    ~Griff() { Raeume(); }
    void Raeume() noexcept {
        if (multi != nullptr) curl_multi_cleanup(multi);
        if (easy != nullptr) curl_easy_cleanup(easy);
        multi = nullptr;
        easy = nullptr;
    }
    Griff(const Griff&) = delete;
    Griff& operator=(const Griff&) = delete;
};

// The state of one transfer that curl's C callbacks work on. Callbacks never let an exception
// escape into curl: they keep the first one here and make curl stop, and it is raised again once
// curl has returned.
struct Lauf {
    // Every connection this request opens to an address of this computer is judged before curl
    // may write a byte to it: the client checks its listeners, or a proxy may be on this computer.
    bool pruefen = false;
    // The connection's other end must be this account; otherwise an end on this computer must be
    // one that `Kontovertrauen` trusts (see HttpOptionen).
    bool nurEigenesKonto = false;
    // The request is for a listener of this computer: it goes only on a direct connection to it.
    bool zielHier = false;
    // The request's limit and stop, which the connect made for the check keeps to.
    std::chrono::steady_clock::time_point bis = std::chrono::steady_clock::time_point::max();
    std::stop_token stop;
    // The interface of a link-local address in the base address, which curl sets on the
    // socket's address only after it was opened.
    std::uint32_t zone = 0;
    // The sockets connected and judged here, which curl takes as connected.
    std::vector<curl_socket_t> verbunden;
    // Why a connection was refused; raised only when the request found no other.
    std::exception_ptr abgewiesen;
    HttpKopfzeilen kopfzeilen;
    std::exception_ptr fehler;
    std::function<void(const char*, std::size_t)> empfange;
};

// The numeric address and port of a socket address curl is about to connect to.
std::optional<std::pair<std::string, int>> Ziel(const curl_sockaddr& adresse) {
    char text[NI_MAXHOST] = {};
    if (::getnameinfo(&adresse.addr, adresse.addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0)
        return std::nullopt;
    if (adresse.family == AF_INET)
        return std::pair{std::string(text), int{ntohs(reinterpret_cast<const sockaddr_in&>(adresse.addr).sin_port)}};
    if (adresse.family == AF_INET6)
        return std::pair{std::string(text), int{ntohs(reinterpret_cast<const sockaddr_in6&>(adresse.addr).sin6_port)}};
    return std::nullopt;
}

// Connects the socket, within the request's limit and stop; false with errno set when it fails.
bool VerbindeSelbst(const Lauf& lauf, int fd, const curl_sockaddr& adresse) {
    const int schalter = ::fcntl(fd, F_GETFL);
    if (schalter < 0 || ::fcntl(fd, F_SETFL, schalter | O_NONBLOCK) != 0) return false;
    if (::connect(fd, &adresse.addr, adresse.addrlen) == 0) return true;
    if (errno != EINPROGRESS) return false;
    for (;;) {
        if (lauf.stop.stop_requested()) {
            errno = ECANCELED;
            return false;
        }
        const auto jetzt = std::chrono::steady_clock::now();
        if (jetzt >= lauf.bis) {
            errno = ETIMEDOUT;
            return false;
        }
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(lauf.bis - jetzt).count();
        pollfd wache{fd, POLLOUT, 0};
        const int bereit = ::poll(&wache, 1, static_cast<int>(std::clamp<std::int64_t>(rest, 1, 50)));
        if (bereit < 0 && errno != EINTR) return false;
        if (bereit <= 0) continue;
        int fehler = 0;
        socklen_t laenge = sizeof fehler;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &fehler, &laenge) != 0) return false;
        if (fehler == 0) return true;
        errno = fehler;
        return false;
    }
}

// Judges a connection when it is made, once, before any byte (a proxy's CONNECT and credentials
// included) goes out on it: one to an address of this computer is connected here and its other
// end's account checked; curl then takes the socket as connected. False leaves curl to connect.
bool Beurteile(Lauf& lauf, int fd, curl_sockaddr& adresse) {
    if (adresse.family == AF_INET6) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(adresse.addr);
        if (IN6_IS_ADDR_LINKLOCAL(&v6.sin6_addr) && v6.sin6_scope_id == 0) v6.sin6_scope_id = lauf.zone;
    }
    const auto ziel = Ziel(adresse);
    if (!ziel) return false;
    const auto& [text, port] = *ziel;
    if (!Verbindungskonto::IstDieserRechner(text)) {
        if (lauf.nurEigenesKonto || lauf.zielHier)
            throw FremdesKonto(Verbindungskonto::Unbekannt(port), std::nullopt, port);
        return false;
    }
    const auto keksstand = Verbindungskonto::Keksstand();
    if (!VerbindeSelbst(lauf, fd, adresse)) throw std::system_error(errno, std::generic_category());
    const auto konto = Verbindungskonto::GegenseiteVon(fd, keksstand);
    if (konto && (lauf.nurEigenesKonto ? *konto == Verbindungskonto::Eigenes() : Kontovertrauen::Vertraut(*konto)))
        return true;
    throw FremdesKonto(konto ? Verbindungskonto::Fremd(port, *konto) : Verbindungskonto::Unbekannt(port), konto, port);
}

// curl opens its sockets without close-on-exec; one that a child inherited would keep the
// helper's connection open in an agent or a build step. Opened here with the flag set at once,
// so that no spawn from another thread falls between socket() and fcntl(). A socket that fails
// its check is closed, and curl tries the next address or gives up.
curl_socket_t OeffneSocketRueckruf(void* nutzer, curlsocktype art, curl_sockaddr* adresse) {
    const curl_socket_t fd = ::socket(adresse->family, adresse->socktype | SOCK_CLOEXEC, adresse->protocol);
    auto* lauf = static_cast<Lauf*>(nutzer);
    if (fd < 0 || lauf == nullptr || !lauf->pruefen || art != CURLSOCKTYPE_IPCXN) return fd;
    try {
        if (Beurteile(*lauf, fd, *adresse)) lauf->verbunden.push_back(fd);
        return fd;
    } catch (const std::system_error& fehler) {
        // Not connected: curl's own failure for the address.
        ::close(fd);
        errno = fehler.code().value();
        return CURL_SOCKET_BAD;
    } catch (...) {
        lauf->abgewiesen = std::current_exception();
    }
    ::close(fd);
    return CURL_SOCKET_BAD;
}

int SocketOptionRueckruf(void* nutzer, curl_socket_t fd, curlsocktype) {
    const auto* lauf = static_cast<const Lauf*>(nutzer);
    if (lauf != nullptr && std::find(lauf->verbunden.begin(), lauf->verbunden.end(), fd) != lauf->verbunden.end())
        return CURL_SOCKOPT_ALREADY_CONNECTED;
    return CURL_SOCKOPT_OK;
}

// Asked before each request goes out on a connection, new or kept alive. The connection was
// judged when it was made; a request for a listener of this computer still goes on none that
// leads elsewhere.
int KontoRueckruf(void* nutzer, char* gegenAdresse, char*, int gegenPort, int) {
    auto& lauf = *static_cast<Lauf*>(nutzer);
    try {
        // curl names the other end as the socket has it: a connection to 0.0.0.0 shows 127.0.0.1.
        if ((!lauf.nurEigenesKonto && !lauf.zielHier) || Verbindungskonto::IstDieserRechner(gegenAdresse))
            return CURL_PREREQFUNC_OK;
        throw FremdesKonto(Verbindungskonto::Unbekannt(gegenPort), std::nullopt, gegenPort);
    } catch (...) {
        lauf.fehler = std::current_exception();
    }
    return CURL_PREREQFUNC_ABORT;
}

std::size_t KopfRueckruf(char* daten, std::size_t groesse, std::size_t anzahl, void* nutzer) {
    auto& lauf = *static_cast<Lauf*>(nutzer);
    const std::size_t laenge = groesse * anzahl;
    std::string_view zeile(daten, laenge);
    while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == '\n')) zeile.remove_suffix(1);
    try {
        // Every status line (an interim 100, then the real one) starts a new block of headers.
        if (zeile.starts_with("HTTP/")) {
            lauf.kopfzeilen = {};
        } else if (const auto doppelpunkt = zeile.find(':');
                   doppelpunkt != std::string_view::npos && !zeile.empty() && zeile.front() != ' ' &&
                   zeile.front() != '\t') {
            lauf.kopfzeilen.Fuege(Getrimmt(zeile.substr(0, doppelpunkt)),
                                  Getrimmt(zeile.substr(doppelpunkt + 1)));
        }
    } catch (...) {
        lauf.fehler = std::current_exception();
        return 0;
    }
    return laenge;
}

std::size_t InhaltRueckruf(char* daten, std::size_t groesse, std::size_t anzahl, void* nutzer) {
    auto& lauf = *static_cast<Lauf*>(nutzer);
    const std::size_t laenge = groesse * anzahl;
    try {
        lauf.empfange(daten, laenge);
    } catch (...) {
        lauf.fehler = std::current_exception();
        return 0;
    }
    return laenge;
}

struct Quelle {
    int fd = -1;
    const std::filesystem::path* pfad = nullptr;
    Lauf* lauf = nullptr;
};

std::size_t LeseRueckruf(char* ziel, std::size_t groesse, std::size_t anzahl, void* nutzer) {
    auto& quelle = *static_cast<Quelle*>(nutzer);
    for (;;) {
        const ssize_t gelesen = ::read(quelle.fd, ziel, groesse * anzahl);
        if (gelesen >= 0) return static_cast<std::size_t>(gelesen);
        if (errno == EINTR) continue;
        const int fehlernummer = errno;
        try {
            quelle.lauf->fehler = std::make_exception_ptr(EinAusgabeFehler(
                "Die Datei „" + quelle.pfad->string() + "“ lässt sich nicht lesen (" +
                SystemText(fehlernummer) + ")."));
        } catch (...) {
            quelle.lauf->fehler = std::current_exception();
        }
        return CURL_READFUNC_ABORT;
    }
}

// curl rewinds the body when it has to send a request again on a fresh connection.
int SuchRueckruf(void* nutzer, curl_off_t versatz, int herkunft) {
    auto& quelle = *static_cast<Quelle*>(nutzer);
    return ::lseek(quelle.fd, static_cast<off_t>(versatz), herkunft) == -1 ? CURL_SEEKFUNC_FAIL
                                                                          : CURL_SEEKFUNC_OK;
}

// The partial file of a download and the decision, taken when the first body byte arrives (or
// the answer ends without one), whether the body goes into it at all.
class Teildatei {
public:
    Teildatei(std::filesystem::path pfad, std::uint64_t versatz, CURL* easy, const Lauf& lauf)
        : pfad_(std::move(pfad)), versatz_(versatz), easy_(easy), lauf_(lauf) {}

    void Empfange(const char* daten, std::size_t laenge) {
        if (!entschieden_) {
            long status = 0;
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
            Entscheide(status);
        }
        if (!inDatei_) {
            const std::size_t platz = HoechsterFehlerinhalt - std::min(HoechsterFehlerinhalt, fehlerinhalt_.size());
            fehlerinhalt_.append(daten, std::min(platz, laenge));
            return;
        }
        puffer_.append(daten, laenge);
        empfangen_ += laenge;
        if (puffer_.size() >= Schreibpuffer) Leere();
    }

    void Entscheide(long status) {
        entschieden_ = true;
        if (status < 200 || status > 299) return;
        angehaengt_ = status == 206;
        if (angehaengt_) PruefeBereich();
        Oeffne();
        inDatei_ = true;
    }

    void Leere() {
        std::string_view rest = puffer_;
        while (!rest.empty()) {
            const ssize_t geschrieben = ::write(datei_.Fd(), rest.data(), rest.size());
            if (geschrieben < 0) {
                if (errno == EINTR) continue;
                throw EinAusgabeFehler("Die Teildatei „" + pfad_.string() + "“ lässt sich nicht schreiben (" +
                                       SystemText(errno) + ").");
            }
            rest.remove_prefix(static_cast<std::size_t>(geschrieben));
        }
        puffer_.clear();
    }

    // Keeps what arrived before a failure, so that the next attempt resumes from there.
    void RetteNachFehler() noexcept {
        if (!inDatei_) return;
        try {
            Leere();
        } catch (...) {
        }
    }

    // Flushes the file to disk and moves it onto the target while still holding its lock, unless
    // the check refuses it. `status` decides when no body byte came: an empty success still
    // replaces the target.
    void SchliesseAb(long status, const std::filesystem::path& ziel, const HttpDateiPruefung& pruefung) {
        if (!entschieden_) Entscheide(status);
        if (!inDatei_) return;
        Leere();
        if (::fdatasync(datei_.Fd()) != 0)
            throw EinAusgabeFehler("Die Teildatei „" + pfad_.string() + "“ lässt sich nicht sichern (" +
                                   SystemText(errno) + ").");
        if (pruefung && !pruefung(pfad_, lauf_.kopfzeilen)) {
            verworfen_ = true;
            return;
        }
        std::error_code fehler;
        std::filesystem::rename(pfad_, ziel, fehler);
        if (fehler)
            throw EinAusgabeFehler("Die Datei „" + ziel.string() + "“ lässt sich nicht ersetzen (" +
                                   fehler.message() + ").");
    }

    bool InDatei() const { return inDatei_; }
    bool Angehaengt() const { return angehaengt_; }
    bool Verworfen() const { return verworfen_; }
    std::uint64_t Empfangen() const { return empfangen_; }
    std::string& Fehlerinhalt() { return fehlerinhalt_; }

private:
    // A 206 that starts elsewhere than the partial file ends would corrupt it.
    void PruefeBereich() const {
        const auto bereich = lauf_.kopfzeilen.Wert("Content-Range");
        if (!bereich) return;
        std::string_view text = Getrimmt(*bereich);
        if (!text.starts_with("bytes ")) return;
        text.remove_prefix(6);
        std::uint64_t anfang = 0;
        const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), anfang);
        if (fehler != std::errc() || ende == text.data()) return;
        if (anfang != versatz_)
            throw HttpFehler("Der Dienst liefert den Bereich ab Byte " + std::to_string(anfang) +
                                 ", erwartet war Byte " + std::to_string(versatz_) + ".",
                             206);
    }

    void Oeffne() {
        // Downloads are stored files, results or releases: for this account alone, and never
        // written through a link that somebody put at the partial name.
        auto fd = Zugriffsrechte::OeffneZumSchreiben(pfad_, Zugriffsrechte::GeheimeDatei, angehaengt_ ? O_APPEND : 0);
        datei_.Setze(fd.Gib());
        // The lock stands in for opening without sharing: a second download to the same target
        // fails instead of writing into the same partial file.
        if (::flock(datei_.Fd(), LOCK_EX | LOCK_NB) != 0)
            throw EinAusgabeFehler("Die Teildatei „" + pfad_.string() +
                                   "“ wird gerade von einem anderen Vorgang geschrieben.");
        if (!angehaengt_ && ::ftruncate(datei_.Fd(), 0) != 0)
            throw EinAusgabeFehler("Die Teildatei „" + pfad_.string() + "“ lässt sich nicht leeren (" +
                                   SystemText(errno) + ").");
    }

    std::filesystem::path pfad_;
    std::uint64_t versatz_;
    CURL* easy_;
    const Lauf& lauf_;
    Dateideskriptor datei_;
    bool entschieden_ = false;
    bool inDatei_ = false;
    bool angehaengt_ = false;
    bool verworfen_ = false;
    std::uint64_t empfangen_ = 0;
    std::string puffer_;
    std::string fehlerinhalt_;
};

}  // namespace

struct Http::Zustand {
    std::string basis;
    std::string schema;
    std::string rechner;
    std::string port;
    std::string ziel;  // host:port, for error texts
    // The host as the decisions below see it: without brackets and without a trailing dot,
    // which names the same host.
    std::string name;
    // The host is a listener of this computer by its address or name ("localhost").
    bool schleife = false;
    bool numerisch = false;
    // The interface a link-local address of the base address names ("%25lo"), 0 for none.
    std::uint32_t zone = 0;
    // Some request pinned the name to addresses in the shared DNS cache; each request drops it.
    std::atomic<bool> gepinnt{false};
    HttpOptionen optionen;

    CURLSH* teilung = nullptr;
    // Test-only trust and connection redirects (see HttpOptionen).
    std::string zusatzCa;
    Kopfliste verbindeZu;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> sperren;

    std::mutex poolSperre;
    std::vector<std::unique_ptr<Griff>> frei;

    ~Zustand() {
        frei.clear();
        if (teilung != nullptr) curl_share_cleanup(teilung);
    }

    static void Sperre(CURL*, curl_lock_data daten, curl_lock_access, void* nutzer) {
        static_cast<Zustand*>(nutzer)->sperren[static_cast<std::size_t>(daten)].lock();
    }
    static void Entsperre(CURL*, curl_lock_data daten, void* nutzer) {
        static_cast<Zustand*>(nutzer)->sperren[static_cast<std::size_t>(daten)].unlock();
    }

    std::unique_ptr<Griff> Leihe() {
        {
            std::lock_guard sperre(poolSperre);
            if (!frei.empty()) {
                auto griff = std::move(frei.back());
                frei.pop_back();
                return griff;
            }
        }
        return std::make_unique<Griff>();
    }

    void GibZurueck(std::unique_ptr<Griff> griff) noexcept {
        std::lock_guard sperre(poolSperre);
        if (frei.size() < HoechsteFreieGriffe) frei.push_back(std::move(griff));
    }

    // Where one request goes: to a listener of this computer (directly, and where the name had
    // to be looked up only to the addresses found), or wherever curl takes it.
    struct Weg {
        bool Hier = false;
        std::vector<std::string> Adressen;
    };
    Weg Wohin(std::chrono::steady_clock::time_point bis, std::stop_token stop) const;
    // The pin of the name to the addresses of `weg` for one request, in curl's RESOLVE form,
    // dropping the previous request's first.
    Kopfliste Anheften(const Weg& weg);

    std::string Adresse(std::string_view pfad) const;
    Kopfliste Kopfzeilen(const HttpKopfzeilen& extra, const std::string* inhaltstyp) const;
    int Fuehre(const std::string& adresse, const Kopfliste& kopf, const std::optional<HttpBereich>& bereich,
               Lauf& lauf, const std::function<void(CURL*)>& einrichten, std::stop_token stop);
    // `Fuehre` with the answer's body kept in memory, up to the client's limit.
    HttpAntwort FuehreGesammelt(const std::string& adresse, const Kopfliste& kopf,
                                const std::optional<HttpBereich>& bereich, Lauf& lauf,
                                const std::function<void(CURL*)>& einrichten, std::stop_token stop,
                                std::optional<std::size_t> hoechsteAntwort = std::nullopt);
    [[noreturn]] void Wirf(CURLcode code, const char* detail) const;
};

namespace {

// The variables curl takes a proxy from.
constexpr const char* Proxyvariablen[] = {"http_proxy",  "HTTP_PROXY", "https_proxy",
                                          "HTTPS_PROXY", "all_proxy",  "ALL_PROXY"};

// Whether curl would take a proxy from the environment for some request.
bool ProxyGesetzt() {
    for (const char* name : Proxyvariablen)
        if (const char* wert = std::getenv(name); wert != nullptr && wert[0] != '\0') return true;
    return false;
}

// How long a request that a proxy elsewhere would carry waits for the local look-up of its host
// before it goes to the proxy unresolved: long enough for an answer from the hosts file or a
// working resolver, short where only the proxy resolves names and the local resolver drops
// queries.
constexpr auto Namensfrist = std::chrono::milliseconds(500);

// Whether a proxy that the environment names may be on this computer: by its address, its name
// ("localhost"), or a name whose look-up finds an address here or does not answer in time. Such
// a proxy would carry a request for a name that the local resolver has not answered yet to
// whoever listens where the name leads here.
bool ProxyHier(std::chrono::steady_clock::time_point bis, std::stop_token stop) {
    for (const char* variable : Proxyvariablen) {
        const char* wert = std::getenv(variable);
        if (wert == nullptr || wert[0] == '\0') continue;
        UrlZeiger url(curl_url());
        if (!url || curl_url_set(url.get(), CURLUPART_URL, wert, CURLU_GUESS_SCHEME) != CURLUE_OK) return true;
        auto wirt = Klein(UrlTeil(url.get(), CURLUPART_HOST).value_or(""));
        if (wirt.size() > 2 && wirt.front() == '[' && wirt.back() == ']') {
            wirt = wirt.substr(1, wirt.size() - 2);
            if (const auto zone = wirt.find("%25"); zone != std::string::npos) wirt.erase(zone + 1, 2);
        } else if (wirt.size() > 1 && wirt.back() == '.') {
            wirt.pop_back();
        }
        if (wirt.empty() || wirt == "localhost" || wirt.ends_with(".localhost")) return true;
        in_addr v4{};
        in6_addr v6{};
        if (::inet_pton(AF_INET, wirt.c_str(), &v4) == 1 ||
            ::inet_pton(AF_INET6, wirt.substr(0, wirt.find('%')).c_str(), &v6) == 1) {
            if (Verbindungskonto::IstDieserRechner(wirt)) return true;
            continue;
        }
        const auto adressen =
            Namensaufloesung::Adressen(wirt, std::min(bis, std::chrono::steady_clock::now() + Namensfrist), stop);
        if (!adressen) return true;
        for (const auto& adresse : *adressen)
            if (Verbindungskonto::IstDieserRechner(adresse)) return true;
    }
    return false;
}

}  // namespace

Http::Zustand::Weg Http::Zustand::Wohin(std::chrono::steady_clock::time_point bis, std::stop_token stop) const {
    // curl resolves a name with a trailing dot as it stands, which the system's resolver
    // mostly does not know; such a name is looked up here without the dot and pinned.
    const bool mitPunkt = rechner.size() > 1 && rechner.back() == '.';
    if (numerisch) {
        if (mitPunkt) return {.Hier = schleife, .Adressen = {name}};
        return {.Hier = schleife, .Adressen = {}};
    }
    if (schleife) {
        // "localhost" and its subdomains are loopback by definition (RFC 6761, 6.3).
        if (mitPunkt) return {.Hier = true, .Adressen = {"127.0.0.1", "::1"}};
        return {.Hier = true, .Adressen = {}};
    }
    // Without a proxy curl connects itself, and the check before the request sees the address it
    // reached. A proxy would connect to whoever listens where the name leads on this computer,
    // past the listener check: for a client that checks its listener, any address of this
    // computer among the answers makes the request one for this computer, which then goes only
    // to those addresses, directly.
    //
    // A proxy on this computer would do the same with a name whose local answer has not come
    // yet, so there the request waits for the answer, within its own limit; one elsewhere gets
    // the name after a short grace, or at once while an earlier look-up of it still goes
    // unanswered.
    const bool umweg = ProxyGesetzt() && (optionen.NurEigenesKonto || optionen.SchleifeNurVertraut);
    if (!umweg && !mitPunkt) return {};
    const bool proxyHier = umweg && ProxyHier(bis, stop);
    if (stop.stop_requested()) throw AbbruchFehler();
    auto frist = bis;
    if (umweg && !proxyHier)
        frist = Namensaufloesung::Ausgeblieben(name) ? std::chrono::steady_clock::now()
                                                     : std::min(bis, std::chrono::steady_clock::now() + Namensfrist);
    const auto adressen = Namensaufloesung::Adressen(name, frist, stop);
    if (stop.stop_requested()) throw AbbruchFehler();
    if (!adressen && proxyHier) {
        if (std::chrono::steady_clock::now() >= bis) Wirf(CURLE_OPERATION_TIMEDOUT, nullptr);
        // No look-up to spare: nothing is known of the name, and the proxy does not get it.
        Wirf(CURLE_COULDNT_RESOLVE_HOST, nullptr);
    }
    Weg weg;
    for (const auto& adresse : adressen.value_or(std::vector<std::string>{}))
        if (Verbindungskonto::IstDieserRechner(adresse)) weg.Adressen.push_back(adresse);
    weg.Hier = !weg.Adressen.empty();
    // A name elsewhere goes through the proxy unresolved, or directly to all its answers.
    if (!weg.Hier && !umweg && adressen) weg.Adressen = *adressen;
    return weg;
}

Kopfliste Http::Zustand::Anheften(const Weg& weg) {
    Kopfliste liste;
    if (weg.Adressen.empty() && !gepinnt.load()) return liste;
    auto fuege = [&](const std::string& zeile) {
        curl_slist* neu = curl_slist_append(liste.get(), zeile.c_str());
        if (neu == nullptr) throw HttpFehler("Die HTTP-Bibliothek kann keine Adresse anheften.");
        (void)liste.release();
        liste.reset(neu);
    };
    // curl may key its cache by the host with or without a trailing dot; both are pinned.
    std::vector<std::string> namen{name};
    if (rechner != name && rechner.front() != '[') namen.push_back(rechner);
    for (const auto& n : namen) fuege("-" + n + ":" + port);
    if (weg.Adressen.empty()) return liste;
    std::string adressen;
    for (const auto& adresse : weg.Adressen)
        adressen += (adressen.empty() ? "" : ",") + (adresse.find(':') != std::string::npos ? "[" + adresse + "]" : adresse);
    // "+": an entry that ages out of the cache like a looked-up one.
    for (const auto& n : namen) fuege("+" + n + ":" + port + ":" + adressen);
    gepinnt = true;
    return liste;
}

std::string Http::Zustand::Adresse(std::string_view pfad) const {
    UrlZeiger url(curl_url());
    if (!url) throw HttpFehler("Die HTTP-Bibliothek kann keine Adresse anlegen.");
    const std::string relativ(pfad);
    if (relativ.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos ||
        curl_url_set(url.get(), CURLUPART_URL, basis.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, relativ.c_str(), 0) != CURLUE_OK)
        throw ArgumentFehler("Der Pfad „" + relativ + "“ ergibt keine gültige Adresse.");
    const auto ergebnis = UrlTeil(url.get(), CURLUPART_URL);
    if (!ergebnis || Klein(UrlTeil(url.get(), CURLUPART_SCHEME).value_or("")) != schema ||
        Klein(UrlTeil(url.get(), CURLUPART_HOST).value_or("")) != rechner ||
        UrlTeil(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).value_or("") != port)
        throw ArgumentFehler("Der Pfad „" + relativ + "“ verlässt die Basisadresse " + basis + ".");
    return *ergebnis;
}

Kopfliste Http::Zustand::Kopfzeilen(const HttpKopfzeilen& extra, const std::string* inhaltstyp) const {
    Kopfliste liste;
    auto fuege = [&](const std::string& zeile) {
        curl_slist* neu = curl_slist_append(liste.get(), zeile.c_str());
        if (neu == nullptr) throw HttpFehler("Die HTTP-Bibliothek kann keine Kopfzeile anlegen.");
        (void)liste.release();
        liste.reset(neu);
    };
    auto zeile = [&](const std::string& name, const std::string& wert) {
        PruefeKopfzeile(name, wert);
        // "Name;" is curl's way of sending a header with an empty value.
        fuege(wert.empty() ? name + ";" : name + ": " + wert);
    };
    for (const auto& [name, wert] : optionen.Kopfzeilen)
        if (!extra.Hat(name)) zeile(name, wert);
    for (const auto& [name, wert] : extra) zeile(name, wert);
    if (inhaltstyp != nullptr && !extra.Hat("Content-Type")) {
        // An empty "Content-Type:" keeps curl from labelling a raw body as a form.
        if (inhaltstyp->empty())
            fuege("Content-Type:");
        else
            zeile("Content-Type", *inhaltstyp);
    }
    // Waiting for "100 Continue" costs a round trip or a second with servers that never send it.
    if (!extra.Hat("Expect")) fuege("Expect:");
    return liste;
}

int Http::Zustand::Fuehre(const std::string& adresse, const Kopfliste& kopf,
                          const std::optional<HttpBereich>& bereich, Lauf& lauf,
                          const std::function<void(CURL*)>& einrichten, std::stop_token stop) {
    if (stop.stop_requested()) throw AbbruchFehler();

    auto griff = Leihe();
    struct Rueckgabe {
        Zustand& zustand;
        std::unique_ptr<Griff>& griff;
        ~Rueckgabe() { zustand.GibZurueck(std::move(griff)); }
    } rueckgabe{*this, griff};

    CURL* easy = griff->easy;
    std::array<char, CURL_ERROR_SIZE> detail{};
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, adresse.c_str());
    curl_easy_setopt(easy, CURLOPT_SHARE, teilung);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A stop during a slow name lookup must not wait for the resolver thread to finish.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail.data());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, kopf.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &KopfRueckruf);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &lauf);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &InhaltRueckruf);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &lauf);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OeffneSocketRueckruf);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &lauf);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &SocketOptionRueckruf);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &lauf);
    // A listener of this computer and the test services are never reached through a proxy: a
    // proxy would carry the key and the prompt to whoever it reaches there, past the check of
    // the listener's account. Decided anew for every request: what a name resolves to changes.
    const auto beginn = std::chrono::steady_clock::now();
    const auto bis = optionen.Zeitlimit ? beginn + *optionen.Zeitlimit : std::chrono::steady_clock::time_point::max();
    const auto weg = verbindeZu ? Weg{} : Wohin(bis, stop);
    if (optionen.Zeitlimit && std::chrono::steady_clock::now() >= bis) Wirf(CURLE_OPERATION_TIMEDOUT, nullptr);
    const bool hier = weg.Hier;
    const auto anheften = Anheften(weg);
    if (anheften) curl_easy_setopt(easy, CURLOPT_RESOLVE, anheften.get());
    if (hier || verbindeZu || !zusatzCa.empty()) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    if (verbindeZu) curl_easy_setopt(easy, CURLOPT_CONNECT_TO, verbindeZu.get());
    if (!zusatzCa.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &ZusatzCaRueckruf);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &zusatzCa);
    }
    if (optionen.Zeitlimit) {
        // The look-up above counts towards the request's limit.
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(bis - std::chrono::steady_clock::now());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(1, rest.count())));
    }
    std::string bereichText;
    if (bereich) {
        bereichText = std::to_string(bereich->Von) + "-" + (bereich->Bis ? std::to_string(*bereich->Bis) : "");
        curl_easy_setopt(easy, CURLOPT_RANGE, bereichText.c_str());
    }
    lauf.bis = bis;
    lauf.stop = stop;
    lauf.zone = zone;
    if (optionen.NurEigenesKonto || optionen.SchleifeNurVertraut) {
        lauf.pruefen = true;
        lauf.nurEigenesKonto = optionen.NurEigenesKonto;
        lauf.zielHier = hier;
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &KontoRueckruf);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, &lauf);
    } else {
        // Any client's proxy on this computer gets nothing, its credentials included, before its
        // listener is known to be one the operator trusts.
        lauf.pruefen = !hier && !verbindeZu && zusatzCa.empty() && ProxyGesetzt();
    }
    einrichten(easy);

    if (curl_multi_add_handle(griff->multi, easy) != CURLM_OK)
        throw HttpFehler("Die Anfrage an " + ziel + " lässt sich nicht starten.");
    CURLcode ergebnis = CURLE_OK;
    bool fertig = false;
    bool gestoppt = false;
    bool multiFehler = false;
    bool steht = false;
    // Bytes moved in either direction, and when that count last grew: a peer that stops reading
    // an upload or stops sending an answer holds the transfer only this long.
    curl_off_t bewegt = -1;
    auto zuletzt = std::chrono::steady_clock::now();
    {
        std::stop_callback wecker(stop, [multi = griff->multi] { curl_multi_wakeup(multi); });
        while (!fertig) {
            int laufend = 0;
            if (curl_multi_perform(griff->multi, &laufend) != CURLM_OK) {
                multiFehler = true;
                break;
            }
            int rest = 0;
            while (CURLMsg* meldung = curl_multi_info_read(griff->multi, &rest)) {
                if (meldung->msg == CURLMSG_DONE) {
                    ergebnis = meldung->data.result;
                    fertig = true;
                }
            }
            if (fertig) break;
            if (optionen.Stillstand) {
                curl_off_t hoch = 0, runter = 0;
                curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &hoch);
                curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &runter);
                const auto jetzt = std::chrono::steady_clock::now();
                if (hoch + runter != bewegt) {
                    bewegt = hoch + runter;
                    zuletzt = jetzt;
                } else if (jetzt - zuletzt >= *optionen.Stillstand) {
                    steht = true;
                    break;
                }
            }
            if (stop.stop_requested() ||
                curl_multi_poll(griff->multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
                gestoppt = stop.stop_requested();
                multiFehler = !gestoppt;
                break;
            }
            if (stop.stop_requested()) {
                gestoppt = true;
                break;
            }
        }
    }
    // Removing an unfinished transfer closes its connection; the pair stays usable.
    curl_multi_remove_handle(griff->multi, easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The handle points into this call's buffers, headers and body; it must not keep them.
    curl_easy_reset(easy);

    if (gestoppt) throw AbbruchFehler();
    if (lauf.fehler) std::rethrow_exception(lauf.fehler);
    if (ergebnis != CURLE_OK && lauf.abgewiesen) std::rethrow_exception(lauf.abgewiesen);
    if (steht)
        throw HttpFehler("Die Übertragung mit " + ziel + " hat " + Dauer(*optionen.Stillstand) +
                         " lang kein Byte bewegt und ist abgebrochen.");
    if (multiFehler) throw HttpFehler("Die Anfrage an " + ziel + " ist in der HTTP-Bibliothek gescheitert.");
    if (ergebnis != CURLE_OK) Wirf(ergebnis, detail.data());
    return static_cast<int>(status);
}

HttpAntwort Http::Zustand::FuehreGesammelt(const std::string& adresse, const Kopfliste& kopf,
                                           const std::optional<HttpBereich>& bereich, Lauf& lauf,
                                           const std::function<void(CURL*)>& einrichten, std::stop_token stop,
                                           std::optional<std::size_t> hoechsteAntwort) {
    HttpAntwort antwort;
    const std::size_t hoechstens = hoechsteAntwort.value_or(optionen.HoechsteAntwort);
    const auto zuGross = [&] {
        return HttpFehler("Die Antwort von " + ziel + " ist größer als " + std::to_string(hoechstens) + " Bytes.");
    };
    CURL* griff = nullptr;
    bool erstes = true;
    lauf.empfange = [&](const char* daten, std::size_t laenge) {
        if (erstes) {
            erstes = false;
            // The announced length is refused before any byte is kept, and otherwise taken as the
            // buffer's size, so that the body is held once rather than in doubling copies.
            curl_off_t angekuendigt = -1;
            curl_easy_getinfo(griff, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &angekuendigt);
            if (angekuendigt > 0) {
                if (static_cast<std::uint64_t>(angekuendigt) > hoechstens) throw zuGross();
                antwort.Inhalt.reserve(static_cast<std::size_t>(angekuendigt));
            }
        }
        if (laenge > hoechstens - std::min(hoechstens, antwort.Inhalt.size())) throw zuGross();
        antwort.Inhalt.append(daten, laenge);
    };
    antwort.Status = Fuehre(adresse, kopf, bereich, lauf, [&](CURL* easy) {
        griff = easy;
        einrichten(easy);
    }, std::move(stop));
    antwort.Kopfzeilen = std::move(lauf.kopfzeilen);
    return antwort;
}

void Http::Zustand::Wirf(CURLcode code, const char* detail) const {
    if (code == CURLE_OPERATION_TIMEDOUT)
        throw AbbruchFehler("Zeitüberschreitung: " + ziel + " hat die Anfrage nicht " +
                                (optionen.Zeitlimit ? "innerhalb von " + Dauer(*optionen.Zeitlimit)
                                                    : std::string("rechtzeitig")) +
                                " beantwortet.",
                            true);
    std::string text;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            text = "Der Rechner „" + rechner + "“ ist nicht bekannt.";
            break;
        case CURLE_COULDNT_CONNECT:
            text = "Keine Verbindung zu " + ziel + ".";
            break;
        case CURLE_GOT_NOTHING:
            text = ziel + " hat die Verbindung ohne Antwort geschlossen.";
            break;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            text = "Die Übertragung mit " + ziel + " ist abgebrochen.";
            break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            text = "Die gesicherte Verbindung zu " + ziel + " ist gescheitert.";
            break;
        default:
            text = "Die Anfrage an " + ziel + " ist gescheitert.";
            break;
    }
    const std::string einzelheit = detail != nullptr && detail[0] != '\0' ? detail : curl_easy_strerror(code);
    throw HttpFehler(text + " (" + einzelheit + ")");
}

Http::Http(std::string_view basisAdresse, HttpOptionen optionen) : zustand_(std::make_unique<Zustand>()) {
    RichteCurlEin();
    auto& z = *zustand_;
    if (optionen.Zeitlimit && optionen.Zeitlimit->count() <= 0)
        throw ArgumentFehler("Das Zeitlimit eines HTTP-Clients muss positiv sein.");
    if (optionen.Stillstand && optionen.Stillstand->count() <= 0)
        throw ArgumentFehler("Die Stillstandsgrenze eines HTTP-Clients muss positiv sein.");
    for (const auto& [name, wert] : optionen.Kopfzeilen) PruefeKopfzeile(name, wert);
    z.optionen = std::move(optionen);

    const std::string text(basisAdresse);
    UrlZeiger url(curl_url());
    if (!url) throw HttpFehler("Die HTTP-Bibliothek kann keine Adresse anlegen.");
    const auto ungueltig = [&] { return ArgumentFehler("„" + text + "“ ist keine absolute HTTP-Adresse."); };
    if (text.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos ||
        curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        throw ungueltig();
    z.schema = Klein(UrlTeil(url.get(), CURLUPART_SCHEME).value_or(""));
    z.rechner = Klein(UrlTeil(url.get(), CURLUPART_HOST).value_or(""));
    z.port = UrlTeil(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).value_or("");
    if ((z.schema != "http" && z.schema != "https") || z.rechner.empty()) throw ungueltig();
    const std::string pfad = UrlTeil(url.get(), CURLUPART_PATH).value_or("/");
    if (!pfad.ends_with('/') && curl_url_set(url.get(), CURLUPART_PATH, (pfad + "/").c_str(), 0) != CURLUE_OK)
        throw ungueltig();
    z.basis = UrlTeil(url.get(), CURLUPART_URL).value_or("");
    if (z.basis.empty()) throw ungueltig();
    if (const auto kennung = UrlTeil(url.get(), CURLUPART_ZONEID)) {
        z.zone = ::if_nametoindex(kennung->c_str());
        if (z.zone == 0) std::from_chars(kennung->data(), kennung->data() + kennung->size(), z.zone);
    }
    z.ziel = z.rechner + ":" + z.port;
    z.name = z.rechner;
    if (z.name.size() > 2 && z.name.front() == '[' && z.name.back() == ']') {
        z.name = z.name.substr(1, z.name.size() - 2);
        // A zone in a URL is escaped ("%25lo").
        if (const auto zone = z.name.find("%25"); zone != std::string::npos) z.name.erase(zone + 1, 2);
    } else if (z.name.size() > 1 && z.name.back() == '.') {
        z.name.pop_back();
    }
    {
        in6_addr v6{};
        in_addr v4{};
        const auto ohneZone = z.name.substr(0, z.name.find('%'));
        z.numerisch = ::inet_pton(AF_INET, z.name.c_str(), &v4) == 1 || ::inet_pton(AF_INET6, ohneZone.c_str(), &v6) == 1;
    }
    z.schleife = z.name == "localhost" || z.name.ends_with(".localhost") ||
                 (z.numerisch && Verbindungskonto::IstDieserRechner(z.name));

    if (z.optionen.ZusatzCa) {
        std::FILE* datei = std::fopen(z.optionen.ZusatzCa->c_str(), "rbe");
        if (datei == nullptr)
            throw EinAusgabeFehler("Die Datei „" + z.optionen.ZusatzCa->string() + "“ lässt sich nicht lesen.");
        std::array<char, 4096> puffer{};
        for (std::size_t n; (n = std::fread(puffer.data(), 1, puffer.size(), datei)) > 0;)
            z.zusatzCa.append(puffer.data(), n);
        std::fclose(datei);
    }
    for (const auto& eintrag : z.optionen.VerbindeZu) {
        if (eintrag.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
            throw ArgumentFehler("Die Umleitung „" + eintrag + "“ ist ungültig.");
        curl_slist* neu = curl_slist_append(z.verbindeZu.get(), eintrag.c_str());
        if (neu == nullptr) throw HttpFehler("Die HTTP-Bibliothek kann keine Umleitung anlegen.");
        (void)z.verbindeZu.release();
        z.verbindeZu.reset(neu);
    }

    z.teilung = curl_share_init();
    if (z.teilung == nullptr) throw HttpFehler("Die HTTP-Bibliothek lässt sich nicht einrichten.");
    curl_share_setopt(z.teilung, CURLSHOPT_LOCKFUNC, &Zustand::Sperre);
    curl_share_setopt(z.teilung, CURLSHOPT_UNLOCKFUNC, &Zustand::Entsperre);
    curl_share_setopt(z.teilung, CURLSHOPT_USERDATA, &z);
    curl_share_setopt(z.teilung, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(z.teilung, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

Http::~Http() = default;

const std::string& Http::BasisAdresse() const { return zustand_->basis; }

const HttpOptionen& Http::Optionen() const { return zustand_->optionen; }

std::string Http::Adresse(std::string_view pfad) const { return zustand_->Adresse(pfad); }

HttpAntwort Http::Sende(const HttpAnfrage& anfrage, std::stop_token stop) const {
    auto& z = *zustand_;
    if (!IstToken(anfrage.Methode))
        throw ArgumentFehler("„" + anfrage.Methode + "“ ist keine HTTP-Methode.");
    const std::string adresse = z.Adresse(anfrage.Pfad);
    const bool mitLeeremInhalt =
        anfrage.Methode == "POST" || anfrage.Methode == "PUT" || anfrage.Methode == "PATCH";
    const std::string* inhalt = anfrage.Inhalt ? &*anfrage.Inhalt : nullptr;
    static const std::string leer;
    if (inhalt == nullptr && mitLeeremInhalt) inhalt = &leer;
    const auto kopf = z.Kopfzeilen(anfrage.Kopfzeilen, inhalt != nullptr ? &anfrage.Inhaltstyp : nullptr);

    Lauf lauf;
    return z.FuehreGesammelt(adresse, kopf, anfrage.Bereich, lauf, [&](CURL* easy) {
        if (anfrage.Methode == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (inhalt != nullptr) {
            // Setting the body makes curl send a POST; any other method replaces the verb only.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, inhalt->data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(inhalt->size()));
            if (anfrage.Methode != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, anfrage.Methode.c_str());
        } else if (anfrage.Methode != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, anfrage.Methode.c_str());
        }
    }, stop, anfrage.HoechsteAntwort);
}

HttpAntwort Http::Hole(std::string_view pfad, std::stop_token stop) const {
    HttpAnfrage anfrage;
    anfrage.Pfad = pfad;
    return Sende(anfrage, std::move(stop));
}

HttpAntwort Http::HoleStrom(std::string_view pfad, const std::function<void(std::string_view)>& empfaenger,
                            std::stop_token stop) const {
    auto& z = *zustand_;
    const std::string adresse = z.Adresse(pfad);
    const auto kopf = z.Kopfzeilen({}, nullptr);
    HttpAntwort antwort;
    Lauf lauf;
    CURL* griff = nullptr;
    std::optional<bool> erfolg;
    lauf.empfange = [&](const char* daten, std::size_t laenge) {
        if (!erfolg) {
            long status = 0;
            curl_easy_getinfo(griff, CURLINFO_RESPONSE_CODE, &status);
            erfolg = status >= 200 && status <= 299;
        }
        if (*erfolg) {
            empfaenger(std::string_view(daten, laenge));
        } else {
            const std::size_t platz = HoechsterFehlerinhalt - std::min(HoechsterFehlerinhalt, antwort.Inhalt.size());
            antwort.Inhalt.append(daten, std::min(platz, laenge));
        }
    };
    antwort.Status = z.Fuehre(adresse, kopf, std::nullopt, lauf, [&](CURL* easy) { griff = easy; }, stop);
    antwort.Kopfzeilen = std::move(lauf.kopfzeilen);
    return antwort;
}

HttpAntwort Http::LadeHoch(std::string_view methode, std::string_view pfad, const std::filesystem::path& datei,
                           const HttpKopfzeilen& kopfzeilen, std::stop_token stop) const {
    auto& z = *zustand_;
    const std::string verb(methode);
    if (!IstToken(verb)) throw ArgumentFehler("„" + verb + "“ ist keine HTTP-Methode.");
    const std::string adresse = z.Adresse(pfad);

    Dateideskriptor quelle(::open(datei.c_str(), O_RDONLY | O_CLOEXEC));
    if (quelle.Fd() < 0)
        throw EinAusgabeFehler("Die Datei „" + datei.string() + "“ lässt sich nicht öffnen (" +
                               SystemText(errno) + ").");
    struct stat info {};
    if (::fstat(quelle.Fd(), &info) != 0 || !S_ISREG(info.st_mode))
        throw EinAusgabeFehler("„" + datei.string() + "“ ist keine lesbare Datei.");

    static const std::string keinTyp;
    const auto kopf = z.Kopfzeilen(kopfzeilen, &keinTyp);
    Lauf lauf;
    Quelle lesen{quelle.Fd(), &datei, &lauf};
    return z.FuehreGesammelt(adresse, kopf, std::nullopt, lauf, [&](CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(info.st_size));
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &LeseRueckruf);
        curl_easy_setopt(easy, CURLOPT_READDATA, &lesen);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &SuchRueckruf);
        curl_easy_setopt(easy, CURLOPT_SEEKDATA, &lesen);
        if (verb != "PUT") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, verb.c_str());
    }, stop);
}

HttpDateiAntwort Http::LadeHerunter(std::string_view pfad, const std::filesystem::path& ziel,
                                    const HttpKopfzeilen& kopfzeilen, std::stop_token stop) const {
    return LadeHerunter(pfad, ziel, kopfzeilen, HttpDateiPruefung{}, std::move(stop));
}

HttpDateiAntwort Http::LadeHerunter(std::string_view pfad, const std::filesystem::path& ziel,
                                    const HttpKopfzeilen& kopfzeilen, const HttpDateiPruefung& pruefung,
                                    std::stop_token stop) const {
    auto& z = *zustand_;
    const std::string adresse = z.Adresse(pfad);
    std::filesystem::path teil = ziel;
    teil += ".teil";

    std::error_code fehler;
    const auto ordner = std::filesystem::absolute(ziel, fehler).parent_path();
    if (fehler)
        throw EinAusgabeFehler("Der Ordner für „" + ziel.string() + "“ lässt sich nicht anlegen (" +
                               fehler.message() + ").");
    if (!ordner.empty()) Zugriffsrechte::LegeOrdnerAn(ordner, Zugriffsrechte::EigenerOrdner);

    HttpDateiAntwort antwort;
    struct stat info {};
    if (::stat(teil.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        antwort.Versatz = static_cast<std::uint64_t>(info.st_size);
    std::optional<HttpBereich> bereich;
    if (antwort.Versatz > 0) bereich = HttpBereich{antwort.Versatz, std::nullopt};

    const auto kopf = z.Kopfzeilen(kopfzeilen, nullptr);
    Lauf lauf;
    std::unique_ptr<Teildatei> datei;
    lauf.empfange = [&](const char* daten, std::size_t laenge) { datei->Empfange(daten, laenge); };
    try {
        antwort.Status = z.Fuehre(adresse, kopf, bereich, lauf, [&](CURL* easy) {
            datei = std::make_unique<Teildatei>(teil, antwort.Versatz, easy, lauf);
        }, stop);
        if (antwort.Erfolg()) datei->SchliesseAb(antwort.Status, ziel, pruefung);
    } catch (...) {
        if (datei) datei->RetteNachFehler();
        throw;
    }
    antwort.Kopfzeilen = std::move(lauf.kopfzeilen);
    antwort.Angehaengt = datei->Angehaengt();
    antwort.Verworfen = datei->Verworfen();
    antwort.Empfangen = datei->Empfangen();
    if (!antwort.Erfolg()) antwort.Inhalt = std::move(datei->Fehlerinhalt());
    return antwort;
}

}  // namespace orvane::plattform
