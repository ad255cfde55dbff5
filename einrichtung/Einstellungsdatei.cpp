#include "einrichtung/Einstellungsdatei.h"

#include <cerrno>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plattform/Zugriffsrechte.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::einrichtung {

namespace fs = std::filesystem;
using plattform::JsonWert;

namespace {

std::string systemText(int nummer) { return std::generic_category().message(nummer); }

[[noreturn]] void schreibfehler(const fs::path& pfad, int nummer) {
    throw plattform::EinAusgabeFehler("Die Einstellungen lassen sich nicht schreiben: " + pfad.string() + ": " +
                                      systemText(nummer));
}

// The object of a strict JSON text, or none.
std::optional<JsonWert> alsObjekt(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    try {
        JsonWert wert = plattform::Json::Lies(text);
        if (wert.is_object()) return wert;
    } catch (const plattform::JsonFehler&) {
    }
    return std::nullopt;
}

[[noreturn]] void lesefehler(const fs::path& pfad, const std::string& grund) {
    throw plattform::EinAusgabeFehler("Die Einstellungen lassen sich nicht lesen: " + pfad.string() + ": " + grund);
}

// What stands at the path. `Fremd` is anything but a regular file (a FIFO, a device, a folder, a
// link loop): it is never read, and a write simply replaces it.
struct Vorgefunden {
    enum class Art { Fehlt, Datei, Fremd };
    Art art = Art::Fehlt;
    std::string text;
    std::string grund;
};

// Opened without waiting (a FIFO without a writer would block the open forever) and checked on
// the opened handle, so a link swapped in after a look at the path cannot make it read a device.
// At most `GroessteDatei` bytes are read: the file may grow while it is read.
Vorgefunden vorfinden(const fs::path& pfad) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int nummer = errno;
        if (nummer == ENOENT || nummer == ENOTDIR) return {};
        if (nummer == ELOOP) return {.art = Vorgefunden::Art::Fremd, .text = {}, .grund = systemText(nummer)};
        lesefehler(pfad, systemText(nummer));
    }
    struct Schliesser {
        int fd;
        ~Schliesser() { ::close(fd); }
    } schliesser{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) lesefehler(pfad, systemText(errno));
    if (!S_ISREG(info.st_mode)) return {.art = Vorgefunden::Art::Fremd, .text = {}, .grund = "keine gewöhnliche Datei"};
    const std::string zuGross = "größer als " + std::to_string(Einstellungsdatei::GroessteDatei / (1024 * 1024)) + " MiB";
    if (info.st_size > static_cast<off_t>(Einstellungsdatei::GroessteDatei)) lesefehler(pfad, zuGross);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) lesefehler(pfad, systemText(errno));
    Vorgefunden gefunden{.art = Vorgefunden::Art::Datei, .text = {}, .grund = {}};
    // One byte more than allowed tells a file that grew past the bound from one that ends at it.
    gefunden.text.resize(Einstellungsdatei::GroessteDatei + 1);
    std::size_t gelesen = 0;
    while (gelesen < gefunden.text.size()) {
        const auto n = ::read(fd, gefunden.text.data() + gelesen, gefunden.text.size() - gelesen);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) lesefehler(pfad, systemText(errno));
        if (n == 0) break;
        gelesen += static_cast<std::size_t>(n);
    }
    if (gelesen > Einstellungsdatei::GroessteDatei) lesefehler(pfad, zuGross);
    gefunden.text.resize(gelesen);
    return gefunden;
}

JsonWert textOderNull(const std::optional<std::string>& text) { return text ? JsonWert(*text) : JsonWert(nullptr); }

// Creates `neu` afresh with owner-only access, writes `inhalt` and flushes it to the disk.
void schreibeNeu(const fs::path& neu, std::string_view inhalt) {
    if (::unlink(neu.c_str()) != 0 && errno != ENOENT) schreibfehler(neu, errno);
    const int fd = ::open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) schreibfehler(neu, errno);
    std::size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const auto n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int nummer = errno;
            ::close(fd);
            schreibfehler(neu, nummer);
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int nummer = errno;
        ::close(fd);
        schreibfehler(neu, nummer);
    }
    if (::close(fd) != 0) schreibfehler(neu, errno);
}

}  // namespace

JsonWert Einstellungsdatei::AusText(std::string_view text) {
    return alsObjekt(text).value_or(JsonWert::object());
}

JsonWert Einstellungsdatei::Lies(const fs::path& pfad) {
    const auto gefunden = vorfinden(pfad);
    if (gefunden.art == Vorgefunden::Art::Fremd) lesefehler(pfad, gefunden.grund);
    return gefunden.art == Vorgefunden::Art::Datei ? AusText(gefunden.text) : JsonWert::object();
}

void Einstellungsdatei::Schreibe(const fs::path& pfad, const std::optional<std::string>& dienst,
                                 const std::optional<std::string>& schluessel, const std::optional<std::string>& rechner,
                                 const std::optional<Repos>& repos, const std::optional<std::vector<std::string>>& bauen,
                                 bool alle) {
    // Whatever is not a regular file is replaced by the rename below, unread.
    const auto gefunden = vorfinden(pfad);
    const auto text =
        gefunden.art == Vorgefunden::Art::Datei ? std::optional<std::string>(gefunden.text) : std::nullopt;
    auto gelesen = text ? alsObjekt(*text) : std::nullopt;
    if (text && !gelesen && !plattform::Text::IstLeer(*text)) {
        // Its members would be gone after this write; keep the file for whoever looks.
        fs::path kopie = pfad;
        kopie += ".unlesbar";
        plattform::Datei::SchreibeGeschuetzt(kopie, *text);
    }
    JsonWert objekt = gelesen ? std::move(*gelesen) : JsonWert::object();

    objekt["dienst"] = textOderNull(dienst);
    objekt["schluessel"] = textOderNull(schluessel);
    objekt["rechner"] = textOderNull(rechner);
    if (repos) {
        if (repos->empty()) {
            objekt.erase("repos");
        } else {
            JsonWert liste = JsonWert::object();
            for (const auto& [projekt, ordner] : *repos) liste[projekt] = textOderNull(ordner);
            objekt["repos"] = std::move(liste);
        }
    }
    if (alle) {
        objekt["bauen"] = "alle";
    } else if (bauen) {
        if (bauen->empty()) objekt.erase("bauen");
        else objekt["bauen"] = JsonWert(*bauen);
    }

    // The settings folder also holds the key pair and the trust list: the owner's alone.
    if (pfad.has_parent_path()) plattform::Zugriffsrechte::LegeOrdnerAn(pfad.parent_path(), plattform::Zugriffsrechte::EigenerOrdner);
    fs::path neu = pfad;
    neu += ".neu";
    schreibeNeu(neu, plattform::Json::SchreibeKonfiguration(objekt));
    NurBenutzer(neu);
    if (::rename(neu.c_str(), pfad.c_str()) != 0) schreibfehler(pfad, errno);
}

void Einstellungsdatei::NurBenutzer(const fs::path& pfad) {
    if (::chmod(pfad.c_str(), S_IRUSR | S_IWUSR) != 0)
        throw plattform::EinAusgabeFehler("Der Zugriff auf " + pfad.string() +
                                          " lässt sich nicht beschränken: " + systemText(errno));
}

}  // namespace orvane::einrichtung
