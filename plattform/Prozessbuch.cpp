#include "plattform/Prozessbuch.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "plattform/Datei.h"
#include "plattform/Kontrollgruppe.h"
#include "plattform/ProzessListe.h"

namespace orvane::plattform {

namespace {

// The boot, and the pid namespace in it: a container started again in the same boot, its home
// kept, gives the noted ids to other processes. Its init's start (clock ticks since the boot, the
// 20th field after the name) tells the namespaces apart; where init cannot be seen, the boot alone.
std::string Lebensraum() {
    std::ifstream datei("/proc/sys/kernel/random/boot_id");
    std::string kennung;
    std::getline(datei, kennung);
    if (kennung.empty()) kennung = "?";
    std::ifstream init("/proc/1/stat");
    std::string zeile;
    std::getline(init, zeile);
    if (const auto name = zeile.rfind(')'); name != std::string::npos) {
        std::istringstream felder(zeile.substr(name + 1));
        std::string feld;
        for (int i = 0; i < 20 && felder >> feld; ++i) {
        }
        if (felder) kennung += " " + feld;
    }
    return kennung;
}

std::optional<long long> Startzeit(pid_t pid) {
    auto eintrag = ProzessListe::NachId(pid);
    if (!eintrag || eintrag->Zustand == 'Z') return std::nullopt;
    return static_cast<long long>(eintrag->Start.time_since_epoch().count());
}

}  // namespace

Prozessbuch::Prozessbuch(std::filesystem::path datei) : datei_(std::move(datei)), raum_(Lebensraum()) {
    std::lock_guard sperre(mutex_);
    Schreibe();
}

void Prozessbuch::Notiere(pid_t gruppe) {
    auto start = Startzeit(gruppe);
    std::lock_guard sperre(mutex_);
    // A child that is gone already (a zombie) is noted with a start no process can have: its
    // group cannot hold anything older than itself that we would miss.
    gruppen_[gruppe] = start.value_or(0);
    Schreibe();
}

void Prozessbuch::Streiche(pid_t gruppe) {
    std::lock_guard sperre(mutex_);
    if (gruppen_.erase(gruppe) > 0) Schreibe();
}

void Prozessbuch::NotiereKontrollgruppe(const std::filesystem::path& pfad) {
    std::lock_guard sperre(mutex_);
    kontrollgruppen_.insert(pfad.string());
    Schreibe();
}

void Prozessbuch::StreicheKontrollgruppe(const std::filesystem::path& pfad) {
    std::lock_guard sperre(mutex_);
    if (kontrollgruppen_.erase(pfad.string()) > 0) Schreibe();
}

void Prozessbuch::Schreibe() {
    // Written often (every git call), so without fsync: after a crash of the system the boot
    // differs and the book counts for nothing anyway.
    std::string text = raum_ + "\n";
    for (const auto& [gruppe, start] : gruppen_) text += std::to_string(gruppe) + " " + std::to_string(start) + "\n";
    for (const auto& pfad : kontrollgruppen_) text += "k " + pfad + "\n";
    auto neu = datei_;
    neu += ".neu";
    const int fd = ::open(neu.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const bool geschrieben = Datei::SchreibeAlles(fd, text.data(), text.size());
    ::close(fd);
    if (geschrieben) ::rename(neu.c_str(), datei_.c_str());
}

std::size_t Prozessbuch::BeendeReste(const std::filesystem::path& datei) {
    std::ifstream ein(datei);
    if (!ein) return 0;
    std::string raum;
    std::getline(ein, raum);
    std::map<pid_t, long long> gruppen;
    std::vector<std::filesystem::path> kontrollgruppen;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (zeile.starts_with("k /")) {
            kontrollgruppen.emplace_back(zeile.substr(2));
            continue;
        }
        std::istringstream felder(zeile);
        long long gruppe = 0, start = 0;
        if (felder >> gruppe >> start && gruppe > 1) gruppen[static_cast<pid_t>(gruppe)] = start;
    }
    ein.close();
    std::error_code fehler;
    std::filesystem::remove(datei, fehler);
    if (raum != Lebensraum()) return 0;

    std::set<pid_t> beendet;
    std::size_t inKontrollgruppen = 0;
    for (const auto& pfad : kontrollgruppen) inKontrollgruppen += Kontrollgruppe::BeendeUndEntferne(pfad);
    for (const auto& [gruppe, start] : gruppen) {
        if (auto leiter = ProzessListe::NachId(gruppe); leiter && leiter->Zustand != 'Z') {
            if (leiter->Start.time_since_epoch().count() != start) continue;
        }
        // Killed until the group is empty: a member may fork while the others are ended.
        for (int runde = 0; runde < 50; ++runde) {
            bool getroffen = false;
            for (pid_t mitglied : ProzessListe::Gruppe(gruppe)) {
                auto eintrag = ProzessListe::NachId(mitglied);
                if (!eintrag || eintrag->Gruppe != gruppe) continue;
                if (eintrag->Start.time_since_epoch().count() < start) continue;
                if (::kill(mitglied, SIGKILL) == 0) {
                    getroffen = true;
                    beendet.insert(mitglied);
                }
            }
            if (!getroffen) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return beendet.size() + inKontrollgruppen;
}

}  // namespace orvane::plattform
