// The installer as it runs on a machine: set up by root, then driven by a second account through
// sudo exactly as the drop-in allows, in a private mount namespace whose /opt, /var/lib and /etc
// are the test's own (/etc a copy of the machine's with the test's account added). Nothing of the
// machine changes, and nothing the machine does to its own /etc meanwhile reaches the test.

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <latch>
#include <set>
#include <thread>
#include <tuple>

#include "helfer/werkzeugpflege/AdminBruecke.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "modell/ressourcen/AdminErgebnis.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Datei.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/HerstellerAttrappe.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/installierer/InstalliererFixtur.h"

namespace orvane::installierer {
namespace {

constexpr const char* Konto = "orvprobe";
const fs::path Programm = "/opt/Orvane/Steuerhof/orvane-steuerhof-installierer";
const fs::path Auftraege = "/var/lib/Orvane/Steuerhof/auftraege";
const fs::path Werkzeuge = "/opt/Orvane/Werkzeuge";

unsigned Modus(const fs::path& pfad) {
    struct stat st {};
    return ::lstat(pfad.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
unsigned Besitzer(const fs::path& pfad) {
    struct stat st {};
    return ::lstat(pfad.c_str(), &st) == 0 ? st.st_uid : ~0u;
}
std::string Lies(const fs::path& pfad) { return fs::exists(pfad) ? attrappen::TempOrdner::Lies(pfad) : ""; }

// Names below `ordner` that end in ".teil": what an interrupted write leaves.
std::vector<std::string> Reste(const fs::path& ordner) {
    std::vector<std::string> reste;
    std::error_code fehler;
    for (auto it = fs::recursive_directory_iterator(ordner, fehler); it != fs::recursive_directory_iterator();
         it.increment(fehler))
        if (it->path().filename().string().find(".teil") != std::string::npos) reste.push_back(it->path());
    return reste;
}

// A copy of `quelle` at `ziel` as root keeps it: modes, owners, links. Entries that vanish while
// it is copied (a tool's lock or temporary file) are left out; other kinds (sockets) are not copied.
void KopiereBaum(const fs::path& quelle, const fs::path& ziel) {
    const auto gleich = [](const fs::path& pfad, const struct stat& st) {
        ::lchown(pfad.c_str(), st.st_uid, st.st_gid);
        if (!S_ISLNK(st.st_mode)) ::chmod(pfad.c_str(), st.st_mode & 07777);
    };
    struct stat st {};
    if (::lstat(quelle.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        fs::create_directory(ziel);
        std::error_code fehler;
        for (const auto& eintrag : fs::directory_iterator(quelle, fehler))
            KopiereBaum(eintrag.path(), ziel / eintrag.path().filename());
    } else if (S_ISLNK(st.st_mode)) {
        std::error_code fehler;
        const auto verweis = fs::read_symlink(quelle, fehler);
        if (fehler) return;
        fs::create_symlink(verweis, ziel);
    } else if (S_ISREG(st.st_mode)) {
        std::error_code fehler;
        if (!fs::copy_file(quelle, ziel, fehler)) return;
    } else {
        return;
    }
    gleich(ziel, st);
}

// Moves the calling thread (and what it starts) into a mount namespace of its own whose /etc is a
// copy of the current one, kept below `ablage`. A tool that replaces a file of the machine's /etc
// by a rename (useradd, userdel) then changes only the machine's folder, not the copy; a mount
// over the single file instead would be dropped by that rename, in every namespace.
std::string EigenesEtc(const fs::path& ablage) {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("Kein privater Mount-Namensraum: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("Einhängungen lassen sich nicht abtrennen: ") + std::strerror(errno);
    const auto etc = ablage / "etc";
    KopiereBaum("/etc", etc);
    if (!fs::is_directory(etc) || ::mount(etc.c_str(), "/etc", nullptr, MS_BIND, nullptr) != 0)
        return std::string("/etc lässt sich nicht durch eine Kopie ersetzen: ") + std::strerror(errno);
    return "";
}

class RootInstallierer : public ::testing::Test {
protected:
    unsigned uid = 0, gid = 0;
    attrappen::TempOrdner ablage;

    // Runs `pruefung` on a thread of its own whose mount namespace is private; skipped with the
    // reason where the system offers none.
    void Im(const std::function<void()>& pruefung) {
        std::string grund;
        std::thread faden([&] {
            // Nothing thrown may leave the thread.
            try {
                grund = Bereite();
                if (grund.empty()) pruefung();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
        faden.join();
        if (!grund.empty()) GTEST_SKIP() << grund;
    }

    std::string Bereite() {
        if (::geteuid() != 0) return "Die Prüfung braucht root (sudo, eigene Konten, Einhängungen).";
        for (const char* programm : {"sudo", "visudo", "setpriv"})
            if (!plattform::Prozess::FindeProgramm(programm) && !fs::exists(fs::path("/usr/sbin") / programm))
                return std::string(programm) + " fehlt auf diesem System.";
        // Only this thread (and what it starts) moves into the new namespace.
        if (auto grund = EigenesEtc(ablage.Pfad()); !grund.empty()) return grund;
        for (const char* ordner : {"/opt", "/var/lib", "/etc/sudoers.d"})
            if (!fs::is_directory(ordner) || ::mount("tmpfs", ordner, "tmpfs", 0, "mode=0755") != 0)
                return std::string(ordner) + " lässt sich nicht durch einen eigenen Ordner ersetzen.";
        // The account is added to the copy, where the installer, sudo and setpriv read accounts.
        uid = 42420;
        while (::getpwuid(uid) || ::getgrgid(uid) || ::getpwuid(uid + 1)) ++uid;
        gid = uid;
        const auto n = std::to_string(uid);
        for (const auto& [datei, zeile] : std::vector<std::pair<std::string, std::string>>{
                 {"/etc/passwd", std::string(Konto) + ":x:" + n + ":" + n + "::/nonexistent:/usr/sbin/nologin\n"},
                 {"/etc/group", std::string(Konto) + ":x:" + n + ":\n"},
                 {"/etc/shadow", std::string(Konto) + ":!:19000:0:99999:7:::\n"}}) {
            std::ofstream aus(datei, std::ios::binary | std::ios::app);
            if (!(aus << zeile).flush()) return datei + " lässt sich in der Kopie nicht ergänzen.";
        }
        return "";
    }

    // As root, like pkexec would: with the caller's umask.
    plattform::ProzessErgebnis Einrichten(const std::string& umask) {
        return plattform::Prozess::Laufe({.Programm = "/bin/sh",
                                          .Argumente = {"-c", "umask " + umask + "; exec \"$0\" --einrichten " + Konto,
                                                        orvane::orte::InstalliererPruefling}});
    }
    // As the second account through sudo, the way the helper triggers an order; `vorher` runs in
    // that account's shell first (umask, ulimit).
    plattform::ProzessAufruf Als(const std::string& vorher, const std::string& auftrag) {
        return {.Programm = "setpriv",
                .Argumente = {"--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid), "--clear-groups",
                              "--", "/bin/sh", "-c", vorher + "; exec sudo -n \"$0\" --auftrag \"$1\"",
                              Programm.string(), (Auftraege / auftrag).string()}};
    }
    plattform::ProzessErgebnis Auftrag(const std::string& vorher, const std::string& auftrag) {
        return plattform::Prozess::Laufe(Als(vorher, auftrag));
    }
    // Runs `tat` in a process of the account and returns its texts (none when the process failed).
    std::vector<std::string> AlsKonto(const std::function<std::vector<std::string>()>& tat) {
        const auto text = attrappen::ZweitesKonto::Text(
            [&] {
                std::string text;
                for (const auto& zeile : tat()) text += zeile + '\0';
                return text;
            },
            static_cast<uid_t>(uid));
        EXPECT_TRUE(text.has_value());
        std::vector<std::string> zeilen;
        for (std::size_t pos = 0, ende; text && (ende = text->find('\0', pos)) != std::string::npos; pos = ende + 1)
            zeilen.push_back(text->substr(pos, ende - pos));
        return zeilen;
    }
    // An order file of the account (or of `besitzer`).
    void Lege(const std::string& name, const std::string& inhalt, std::optional<unsigned> besitzer = {}) {
        const auto datei = Auftraege / name;
        std::ofstream(datei, std::ios::binary) << inhalt;
        ASSERT_EQ(::chown(datei.c_str(), besitzer.value_or(uid), besitzer.value_or(gid)), 0);
    }
    modell::AdminErgebnis Ergebnis(const std::string& name) {
        return modell::ModellJson::Lies<modell::AdminErgebnis>(Lies(Auftraege / name));
    }
    // Versions that look installed by the installer: their folders and record lines.
    void Vorhanden(const std::vector<std::string>& fassungen) {
        std::string liste;
        for (const auto& f : fassungen) {
            fs::create_directories(Werkzeuge / "node" / f / "bin");
            std::ofstream(Werkzeuge / "node" / f / "bin" / "node") << "#!/bin/sh\n";
            liste += "node " + f + "\n";
        }
        std::ofstream(Werkzeuge / "installiert.txt") << liste;
    }
};

// The vendors' stand-in with one Node release whose archive has files of three modes.
class Hersteller {
public:
    attrappen::HerstellerAttrappe attrappe{{"nodejs.org"}};

    Hersteller() {
        const std::string wurzel = "node-v22.1.0-" + werkzeugwege::Werkzeugplattform::Node();
        auto eintrag = [](std::string name, std::string inhalt, std::uint32_t modus) {
            return plattform::ArchivEintrag{.Name = std::move(name),
                                            .Inhalt = plattform::Bytes(inhalt.begin(), inhalt.end()),
                                            .Modus = modus};
        };
        const auto bytes = plattform::Archiv::Packe({eintrag(wurzel + "/bin/node", "#!/bin/sh\necho v22.1.0\n", 0755),
                                                     eintrag(wurzel + "/LICENSE", "MIT\n", 0644),
                                                     eintrag(wurzel + "/lib/offen.js", "1\n", 0777)},
                                                    plattform::ArchivFormat::TarGz);
        const std::string archiv(bytes.begin(), bytes.end());
        attrappe.Antworte("nodejs.org", "/dist/index.json", {.Inhalt = R"([{"version":"v22.1.0"}])"});
        attrappe.Antworte("nodejs.org", "/dist/v22.1.0/" + wurzel + ".tar.gz", {.Inhalt = archiv});
        attrappe.Antworte("nodejs.org", "/dist/v22.1.0/SHASUMS256.txt",
                          {.Inhalt = plattform::Sha256Hex(archiv) + "  " + wurzel + ".tar.gz\n"});
    }
    // Beside the installed program, where the test twin looks for it.
    void Melde() const {
        std::string text = attrappe.CaDatei().string() + "\n";
        for (const auto& ziel : attrappe.Optionen().VerbindeZu) text += ziel + "\n";
        std::ofstream(Programm.parent_path() / "hersteller.txt") << text;
    }
};

// What useradd and userdel do beside a run: each account file of the machine replaced by a
// rename. The machine here is a copy of /etc in a namespace of the test's own, so the real files
// stay as they are; the test's account must stay in place all the same.
TEST_F(RootInstallierer, KontoBleibtWennDasSystemSeineKontodateienErsetzt) {
    attrappen::TempOrdner maschine;
    std::string grund;
    std::thread faden([&] {
        try {
            if (::geteuid() != 0) {
                grund = "Die Prüfung braucht root (eigene Einhängungen).";
                return;
            }
            grund = EigenesEtc(maschine.Pfad());
            if (!grund.empty()) return;
            std::latch bereit(1), ersetzt(1);
            bool gezaehlt = false;
            std::thread system([&] {
                bereit.wait();
                for (const std::string datei : {"/etc/passwd", "/etc/group", "/etc/shadow"}) {
                    std::error_code fehler;
                    fs::copy_file(datei, datei + "+", fs::copy_options::overwrite_existing, fehler);
                    fs::rename(datei + "+", datei, fehler);
                    EXPECT_FALSE(fehler) << datei << ": " << fehler.message();
                }
                ersetzt.count_down();
            });
            Im([&] {
                gezaehlt = true;
                bereit.count_down();
                ersetzt.wait();
                EXPECT_NE(::getpwnam(Konto), nullptr);
                const auto e = Einrichten("022");
                EXPECT_EQ(e.Code, 0) << e.Fehler;
            });
            if (!gezaehlt) bereit.count_down();
            system.join();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    });
    faden.join();
    if (!grund.empty()) GTEST_SKIP() << grund;
}

TEST_F(RootInstallierer, ModiHaengenNichtVomUmaskDesAufrufersAb) {
    Im([&] {
        Hersteller hersteller;
        auto e = Einrichten("000");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        for (const auto& ordner : {"/opt/Orvane", "/opt/Orvane/Steuerhof", "/opt/Orvane/Werkzeuge", "/var/lib/Orvane",
                                   "/var/lib/Orvane/Steuerhof"}) {
            EXPECT_EQ(Modus(ordner), 0755u) << ordner;
            EXPECT_EQ(Besitzer(ordner), 0u) << ordner;
        }
        EXPECT_EQ(Modus(Programm), 0755u);
        EXPECT_EQ(Modus(Auftraege), 0700u);
        EXPECT_EQ(Besitzer(Auftraege), uid);

        // An older set-up's world-writable folder is mended; a system folder of that kind refuses.
        fs::permissions("/opt/Orvane", fs::perms::all);
        e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        EXPECT_NE(e.Ausgabe.find("/opt/Orvane war für andere beschreibbar: jetzt 0755."), std::string::npos);
        EXPECT_EQ(Modus("/opt/Orvane"), 0755u);
        fs::permissions("/var/lib", fs::perms::all);
        e = Einrichten("022");
        EXPECT_EQ(e.Code, 1);
        EXPECT_NE(e.Fehler.find("/var/lib ist für Gruppe oder andere beschreibbar"), std::string::npos) << e.Fehler;
        EXPECT_EQ(e.Ausgabe, "");
        fs::permissions("/var/lib", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);

        hersteller.Melde();
        Lege("a.json", Json(orvane::installierer::Auftrag("werkzeug-installieren", "node", "22.1.0")));
        e = Auftrag("umask 077", "a.json");
        ASSERT_EQ(e.Code, 0) << e.Ausgabe << e.Fehler;
        EXPECT_TRUE(Ergebnis("a.ergebnis.json").Gut);
        const auto fassung = Werkzeuge / "node" / "22.1.0";
        for (const auto& [pfad, modus] : std::vector<std::pair<fs::path, unsigned>>{
                 {Werkzeuge / "node", 0755}, {fassung, 0755}, {fassung / "bin", 0755}, {fassung / "bin/node", 0755},
                 {fassung / "LICENSE", 0644}, {fassung / "lib/offen.js", 0755}, {Werkzeuge / "installiert.txt", 0644},
                 {Auftraege / "a.ergebnis.json", 0644}})
            EXPECT_EQ(Modus(pfad), modus) << pfad;
        EXPECT_EQ(Besitzer(Auftraege / "a.ergebnis.json"), uid);
        EXPECT_EQ(Lies(Werkzeuge / "installiert.txt"), "node 22.1.0\n");
    });
}

TEST_F(RootInstallierer, FeindlicheAuftraegeBleibenOhneWirkung) {
    Im([&] {
        auto e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        Vorhanden({"22.1.0"});

        // A huge refused value: the answer stays small and counts against the account.
        Lege("gross.json", "{\"aktion\":\"" + std::string(16 * 1024 * 1024 - 4096, '<') +
                               "\",\"werkzeug\":\"node\",\"fassung\":\"22.1.0\"}");
        e = Auftrag("true", "gross.json");
        EXPECT_EQ(e.Code, 1);
        const auto gross = Auftraege / "gross.ergebnis.json";
        EXPECT_LT(fs::file_size(gross), 4096u);
        EXPECT_EQ(Besitzer(gross), uid);
        EXPECT_TRUE(Ergebnis("gross.ergebnis.json").Protokoll.starts_with("Unbekannte Aktion <<<"));
        EXPECT_FALSE(fs::exists(Auftraege / "gross.json"));

        // Files whose content is not the account's own: nothing of them comes back.
        const auto geheim = fs::path("/var/lib/geheim.json");
        std::ofstream(geheim) << "{\"aktion\":\"GEHEIM-4711\",\"werkzeug\":\"node\",\"fassung\":\"1.0.0\"}";
        fs::permissions(geheim, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_hard_link(geheim, Auftraege / "hart.json");
        Lege("eigen.json", "{\"aktion\":\"EIGEN-1\"}");
        fs::create_hard_link(Auftraege / "eigen.json", Auftraege / "zweit.json");
        Lege("fremd.json", "{\"aktion\":\"FREMD-0815\"}", uid + 1);
        for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
                 {"hart", "Der Auftrag hat weitere Namen (harte Verweise) – nicht gelesen."},
                 {"zweit", "Der Auftrag hat weitere Namen (harte Verweise) – nicht gelesen."},
                 {"fremd", "Der Auftrag gehört nicht dem Besitzer des Auftragsordners – nicht gelesen."}}) {
            e = Auftrag("true", name + ".json");
            EXPECT_EQ(e.Code, 1) << name;
            EXPECT_EQ(Ergebnis(name + ".ergebnis.json"), (modell::AdminErgebnis{false, text})) << name;
            for (const char* inhalt : {"GEHEIM", "EIGEN-1", "FREMD-"})
                EXPECT_EQ((e.Ausgabe + e.Fehler + Lies(Auftraege / (name + ".ergebnis.json"))).find(inhalt),
                          std::string::npos)
                    << name;
        }
        EXPECT_EQ(Lies(geheim).substr(0, 19), "{\"aktion\":\"GEHEIM-4");

        // A name too long for its result: refused before the removal.
        const std::string lang = std::string(245, 'a') + ".json";
        Lege(lang, Json(orvane::installierer::Auftrag("werkzeug-entfernen", "node", "22.1.0")));
        e = Auftrag("true", lang);
        EXPECT_EQ(e.Code, 2);
        EXPECT_NE(e.Fehler.find("der Name des Auftrags ist zu lang für seine Ergebnisdatei"), std::string::npos)
            << e.Fehler;
        EXPECT_TRUE(fs::exists(Werkzeuge / "node/22.1.0/bin/node"));
        EXPECT_EQ(Lies(Werkzeuge / "installiert.txt"), "node 22.1.0\n");
        EXPECT_TRUE(fs::exists(Auftraege / lang));
    });
}

TEST_F(RootInstallierer, DateigroessenGrenzeTeiltKeineEntfernung) {
    Im([&] {
        auto e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        Vorhanden({"20.0.0", "21.0.0"});

        // Only the soft limit: the run raises it and completes.
        Lege("weich.json", Json(orvane::installierer::Auftrag("werkzeug-entfernen", "node", "20.0.0")));
        e = Auftrag("ulimit -S -f 0", "weich.json");
        EXPECT_EQ(e.Code, 0) << e.Ausgabe << e.Fehler;
        EXPECT_FALSE(fs::exists(Werkzeuge / "node/20.0.0"));
        EXPECT_EQ(Lies(Werkzeuge / "installiert.txt"), "node 21.0.0\n");

        // The hard limit too: raised where root may, otherwise refused before anything changes.
        Lege("hart.json", Json(orvane::installierer::Auftrag("werkzeug-entfernen", "node", "21.0.0")));
        e = Auftrag("ulimit -f 0", "hart.json");
        if (e.Code == 0) {
            EXPECT_FALSE(fs::exists(Werkzeuge / "node/21.0.0"));
            EXPECT_EQ(Lies(Werkzeuge / "installiert.txt"), "");
        } else {
            EXPECT_EQ(e.Code, 1);
            EXPECT_NE(e.Fehler.find("Installierer: Die Grenze „Dateigröße“ dieses Laufs steht bei 0"), std::string::npos)
                << e.Fehler;
            EXPECT_TRUE(fs::exists(Werkzeuge / "node/21.0.0/bin/node"));
            EXPECT_EQ(Lies(Werkzeuge / "installiert.txt"), "node 21.0.0\n");
            EXPECT_TRUE(fs::exists(Auftraege / "hart.json"));
            EXPECT_FALSE(fs::exists(Auftraege / "hart.ergebnis.json"));
        }
        EXPECT_EQ(Reste(Werkzeuge), std::vector<std::string>{});
        EXPECT_EQ(Reste(Auftraege), std::vector<std::string>{});
    });
}

TEST_F(RootInstallierer, GleicheInstallationenNebeneinander) {
    Im([&] {
        Hersteller hersteller;
        auto e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        hersteller.Melde();
        std::vector<plattform::Prozess> laeufe;
        for (int i = 0; i < 8; ++i) {
            const auto name = "p" + std::to_string(i) + ".json";
            Lege(name, Json(orvane::installierer::Auftrag("werkzeug-installieren", "node", "22.1.0")));
            auto aufruf = Als("true", name);
            aufruf.AufZeile = [](std::string_view, plattform::Kanal) {};
            laeufe.push_back(plattform::Prozess::Starte(aufruf));
        }
        std::set<std::string> texte;
        for (int i = 0; i < 8; ++i) {
            auto ende = laeufe[i].Warte(std::chrono::seconds(60));
            ASSERT_TRUE(ende);
            EXPECT_EQ(ende->Code, 0) << i;
            auto ergebnis = Ergebnis("p" + std::to_string(i) + ".ergebnis.json");
            EXPECT_TRUE(ergebnis.Gut) << ergebnis.Protokoll;
            texte.insert(ergebnis.Protokoll.substr(0, ergebnis.Protokoll.find(" (")));
        }
        EXPECT_EQ(texte, (std::set<std::string>{"Als Admin: Node 22.1.0 installiert nach " +
                                                    (Werkzeuge / "node/22.1.0").string(),
                                                "Als Admin: Node 22.1.0 ist schon installiert"}));
        EXPECT_EQ(Lies(Werkzeuge / "installiert.txt"), "node 22.1.0\n");
        EXPECT_EQ(Reste(Werkzeuge), std::vector<std::string>{});
    });
}

// An administrator keeps the tools on another disk through a link of root's, in place of the
// tools folder or of the installer's top folder: set-up follows it, every order works at its
// target. A link or target another account could change stays refused, at set-up and by orders.
TEST_F(RootInstallierer, RootsVerweisFuehrtZuDenWerkzeugen) {
    Im([&] {
        Hersteller hersteller;
        const fs::path ablage = "/var/lib/ablage";
        const auto leere = [&] {
            for (const fs::path& pfad : {fs::path("/opt/Orvane"), fs::path("/var/lib/Orvane"), ablage})
                fs::remove_all(pfad);
        };
        const auto ordner = [](const fs::path& pfad) {
            fs::create_directories(pfad);
            fs::permissions(pfad, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
        };
        // The link, its target, and where the tools land; the last moves the orders folder's parent.
        for (const auto& [verweis, ziel, werkzeuge] : std::vector<std::tuple<fs::path, fs::path, fs::path>>{
                 {Werkzeuge, ablage / "Werkzeuge", ablage / "Werkzeuge"},
                 {"/opt/Orvane", ablage / "Orvane", ablage / "Orvane/Werkzeuge"},
                 {"/var/lib/Orvane", ablage / "Daten", Werkzeuge}}) {
            SCOPED_TRACE(verweis);
            ordner(ablage);
            ordner(ziel);
            ordner(verweis.parent_path());
            fs::create_directory_symlink(ziel, verweis);
            auto e = Einrichten("022");
            ASSERT_EQ(e.Code, 0) << e.Fehler;
            EXPECT_TRUE(fs::is_symlink(verweis));
            hersteller.Melde();
            Lege("i.json", Json(orvane::installierer::Auftrag("werkzeug-installieren", "node", "22.1.0")));
            e = Auftrag("true", "i.json");
            ASSERT_EQ(e.Code, 0) << e.Ausgabe << e.Fehler;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(werkzeuge / "node/22.1.0/bin/node")));
            EXPECT_EQ(Lies(werkzeuge / "installiert.txt"), "node 22.1.0\n");
            Lege("e.json", Json(orvane::installierer::Auftrag("werkzeug-entfernen", "node", "22.1.0")));
            e = Auftrag("true", "e.json");
            ASSERT_EQ(e.Code, 0) << e.Ausgabe << e.Fehler;
            EXPECT_FALSE(fs::exists(werkzeuge / "node/22.1.0"));
            EXPECT_EQ(Lies(werkzeuge / "installiert.txt"), "");
            EXPECT_EQ(Reste(werkzeuge), std::vector<std::string>{});
            EXPECT_EQ(Besitzer(Auftraege), uid);
            EXPECT_FALSE(fs::exists(Auftraege / "e.json"));
            leere();
        }

        // The link of the account, a target of the account, a target the account may write.
        ordner(ablage / "Werkzeuge");
        ordner("/opt/Orvane");
        fs::create_directory_symlink(ablage / "Werkzeuge", Werkzeuge);
        fs::remove("/etc/sudoers.d/orvane-steuerhof-installierer");
        const std::vector<std::tuple<std::function<void()>, std::string>> faelle = {
            {[&] { ASSERT_EQ(::lchown(Werkzeuge.c_str(), uid, gid), 0); }, Werkzeuge.string() + " ist ein Verweis"},
            {[&] {
                 ASSERT_EQ(::lchown(Werkzeuge.c_str(), 0, 0), 0);
                 ASSERT_EQ(::chown((ablage / "Werkzeuge").c_str(), uid, gid), 0);
             },
             (ablage / "Werkzeuge").string() + " gehört nicht root"},
            {[&] {
                 ASSERT_EQ(::chown((ablage / "Werkzeuge").c_str(), 0, 0), 0);
                 fs::permissions(ablage / "Werkzeuge", fs::perms::all | fs::perms::sticky_bit);
             },
             (ablage / "Werkzeuge").string() + " ist für Gruppe oder andere beschreibbar"}};
        for (const auto& [aendere, text] : faelle) {
            aendere();
            auto e = Einrichten("022");
            EXPECT_EQ(e.Code, 1) << text;
            EXPECT_NE(e.Fehler.find(text + " – sudo würde sonst einem anderen Benutzer Root-Rechte geben; nichts "
                                           "eingerichtet."),
                      std::string::npos)
                << e.Fehler;
            EXPECT_FALSE(fs::exists("/etc/sudoers.d/orvane-steuerhof-installierer")) << text;
        }
        EXPECT_EQ(Modus(ablage / "Werkzeuge"), 01777u);

        // Set up, then the link given to the account: the order is answered, nothing installed.
        ordner(ablage / "Werkzeuge");
        auto e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        hersteller.Melde();
        ASSERT_EQ(::lchown(Werkzeuge.c_str(), uid, gid), 0);
        Lege("v.json", Json(orvane::installierer::Auftrag("werkzeug-installieren", "node", "22.1.0")));
        e = Auftrag("true", "v.json");
        EXPECT_EQ(e.Code, 1);
        const auto ergebnis = Ergebnis("v.ergebnis.json");
        EXPECT_FALSE(ergebnis.Gut);
        EXPECT_EQ(ergebnis.Protokoll, Werkzeuge.string() +
                                          " ist ein Verweis – sudo würde sonst einem anderen Benutzer Root-Rechte "
                                          "geben; nichts getan.");
        EXPECT_FALSE(fs::exists(ablage / "Werkzeuge/node"));
        EXPECT_FALSE(fs::exists(Auftraege / "v.json"));
    });
}

// Removal as root after the account put a link of its own in place of the orders folder's parent
// folder "Orvane": nothing where the link points is removed, the orders folder stays with the
// reason, and the rest goes.
TEST_F(RootInstallierer, AbmeldenEntferntNichtsHinterDemVerweisDesKontos) {
    Im([&] {
        auto e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        const fs::path fremd = "/var/lib/fremd";
        const auto wichtig = fremd / "Steuerhof/auftraege/wichtig";
        fs::create_directories(wichtig.parent_path());
        std::ofstream(wichtig) << "bleibt";
        for (const auto& pfad : {fremd, fremd / "Steuerhof", wichtig.parent_path(), wichtig})
            ASSERT_EQ(::chown(pfad.c_str(), uid, gid), 0);
        fs::remove_all("/var/lib/Orvane");
        fs::create_directory_symlink(fremd, "/var/lib/Orvane");
        ASSERT_EQ(::lchown("/var/lib/Orvane", uid, gid), 0);
        e = plattform::Prozess::Laufe(
            {.Programm = orvane::orte::InstalliererPruefling, .Argumente = {"--abmelden", "--programm", "--werkzeuge"}});
        EXPECT_EQ(e.Code, 1) << e.Ausgabe << e.Fehler;
        EXPECT_EQ(Lies(wichtig), "bleibt");
        EXPECT_NE(e.Ausgabe.find(Auftraege.string() +
                                 " bleibt: /var/lib/Orvane ist ein Verweis – sudo würde sonst einem anderen Benutzer "
                                 "Root-Rechte geben; nichts getan.\n"),
                  std::string::npos)
            << e.Ausgabe;
        EXPECT_FALSE(fs::exists("/opt/Orvane"));
        EXPECT_FALSE(fs::exists("/etc/sudoers.d/orvane-steuerhof-installierer"));
    });
}

// A computer set up before the set-up checked links: root had moved the tools folder to another
// disk behind a link. Orders go on installing there without a new set-up.
TEST_F(RootInstallierer, FruehereEinrichtungMitVerweisInstalliert) {
    Im([&] {
        Hersteller hersteller;
        auto e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        const fs::path ziel = "/var/lib/ablage/Werkzeuge";
        fs::remove_all(Werkzeuge);
        fs::create_directories(ziel);
        fs::permissions(ziel.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(ziel, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory_symlink(ziel, Werkzeuge);
        hersteller.Melde();
        Lege("a.json", Json(orvane::installierer::Auftrag("werkzeug-installieren", "node", "22.1.0")));
        e = Auftrag("true", "a.json");
        ASSERT_EQ(e.Code, 0) << e.Ausgabe << e.Fehler;
        EXPECT_TRUE(Ergebnis("a.ergebnis.json").Gut);
        EXPECT_TRUE(fs::exists(ziel / "node/22.1.0/bin/node"));
        EXPECT_EQ(Lies(ziel / "installiert.txt"), "node 22.1.0\n");
        EXPECT_EQ(Modus(ziel / "installiert.txt"), 0644u);
    });
}

// The tool care core in admin mode with the bridge over the machine's folders, as the helper
// builds it; its own ways are never asked in that mode.
std::unique_ptr<helfer::Werkzeugpfleger> AdminPfleger() {
    kunde::HelferEinstellungen einstellungen{.Rechner = "R1"};
    einstellungen.Werkzeuge = kunde::WerkzeugEinstellung{.Modus = "admin"};
    return std::make_unique<helfer::Werkzeugpfleger>(
        helfer::ProzessLaeufer{}, einstellungen, TestWege("/nonexistent"), helfer::ProgrammFinder{}, nullptr,
        std::make_shared<const helfer::AdminBruecke>(helfer::AdminBruecke::Standard({}, {})));
}

// The helper as the set-up account runs it: its tool care core in admin mode, whose bridge asks
// sudo and hands orders to the installer just as the set-up's drop-in allows, and takes the
// installer's results as the installer writes them (the account's files in its own folder).
TEST_F(RootInstallierer, HelferDesKontosFuehrtAdminAuftraegeAus) {
    Im([&] {
        Hersteller hersteller;
        auto e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        hersteller.Melde();
        const auto text = Katalog();
        auto katalog = modell::Werkzeugpflege::Lies(text);
        katalog.Text = text;
        katalog.Signatur = orvane::installierer::Auftrag("werkzeug-installieren", "node", "22.1.0").Signatur;
        // Each step's outcome, as the core gives it to the order's transcript or the report.
        const auto schritte = [&] {
            std::vector<std::string> aus;
            const auto pfleger = AdminPfleger();
            const auto meldung = pfleger->StandAsync({}, {}, {});
            aus.push_back(meldung.AdminBereit == true ? "bereit" : meldung.AdminFehler.value_or("nicht bereit"));
            for (const auto& [aktion, fassung] : std::vector<std::pair<std::string, std::string>>{
                     {"werkzeug-installieren", "22.1.0"}, {"werkzeug-entfernen", "9.9.9"},
                     {"werkzeug-entfernen", "22.1.0"}}) {
                try {
                    aus.push_back(pfleger->AusfuehrenAsync(aktion, "node", fassung, katalog, {}).value_or(""));
                } catch (const plattform::Fehler& f) {
                    aus.push_back(std::string("Fehler: ") + f.Meldung());
                }
                aus.back() += fs::exists(Werkzeuge / "node/22.1.0/bin/node") ? " [da]" : " [weg]";
                if (!fs::is_empty(Auftraege)) aus.back() += " [Auftragsordner nicht leer]";
            }
            return aus;
        };
        const auto beginn = "Als Admin: Node 22.1.0 installiert nach " + (Werkzeuge / "node/22.1.0").string();
        auto aus = AlsKonto(schritte);
        ASSERT_EQ(aus.size(), 4u);
        EXPECT_EQ(aus[0], "bereit");
        EXPECT_TRUE(aus[1].starts_with(beginn) && aus[1].ends_with(" [da]")) << aus[1];
        EXPECT_EQ(aus[2], "Fehler: Node.js 9.9.9 hat nicht der Steuerhof installiert – nur mit Bestätigung auf der "
                          "Tafel. [da]");
        EXPECT_EQ(aus[3], "Als Admin: Node 22.1.0 entfernt (" + (Werkzeuge / "node/22.1.0").string() + "). [weg]");
        EXPECT_EQ(Lies(Werkzeuge / "installiert.txt"), "");

        // What sudo answers is named as its cause: a missing drop-in, one for another command,
        // an edited one that asks for a password, one that a later rule with a password
        // overrides, requiretty. The set-up command is named only where running it changes the
        // finding (never where it would write the same rule again); an order fails the same way.
        const auto dropin = fs::path("/etc/sudoers.d/orvane-steuerhof-installierer");
        const auto richtig = Lies(dropin);
        const auto einrichten = "; einrichten mit: sudo " + Programm.string() + " --einrichten " + Konto;
        const auto spaeter = fs::path("/etc/sudoers.d/zz-kennwort");
        const auto kennwort = [](const std::string& befund) {
            return "sudo erlaubt den Installierer nicht ohne Kennwort (" + befund + "; 1: sudo: a password is required)";
        };
        struct Fall {
            std::string Dropin;
            std::string Spaeter;
            std::string Befund;
            bool Einrichten;
        };
        std::string mitKennwort = richtig;
        mitKennwort.replace(mitKennwort.find("NOPASSWD: "), 10, "");
        for (const auto& fall : {
                 Fall{"", "", kennwort("kein sudoers-Eintrag ohne Kennwort"), true},
                 Fall{std::string(Konto) + " ALL=(root) NOPASSWD: " + Programm.string() + " --auftraege\n", "",
                      kennwort("sudoers-Eintrag passt nicht"), true},
                 Fall{mitKennwort, "", kennwort("kein sudoers-Eintrag ohne Kennwort"), true},
                 Fall{richtig, std::string(Konto) + " ALL=(root) " + Programm.string() + " --auftrag " +
                                   Auftraege.string() + "/*\n",
                      kennwort("ein späterer sudoers-Eintrag verlangt ein Kennwort und geht dem der Einrichtung vor"),
                      false},
                 Fall{"", std::string(Konto) + " ALL=(root) ALL\n" + Konto + " ALL=(root) NOPASSWD: /bin/true\n",
                      kennwort("sudoers-Eintrag fehlt"), true},
                 Fall{richtig, "Defaults requiretty\n",
                      "sudo verlangt ein Terminal (Defaults requiretty), das der Helfer nicht hat; die Einrichtung "
                      "ändert daran nichts (1: sudo: sorry, you must have a tty to run sudo)",
                      false}}) {
            SCOPED_TRACE(fall.Dropin + fall.Spaeter);
            for (const auto& [datei, inhalt] : {std::pair{dropin, fall.Dropin}, std::pair{spaeter, fall.Spaeter}}) {
                fs::remove(datei);
                if (inhalt.empty()) continue;
                std::ofstream(datei) << inhalt;
                fs::permissions(datei, fs::perms::owner_read | fs::perms::group_read);
            }
            const auto bericht = AlsKonto([&] {
                const auto pfleger = AdminPfleger();
                std::string auftrag;
                try {
                    pfleger->AusfuehrenAsync("werkzeug-installieren", "node", "22.1.0", katalog, {});
                } catch (const plattform::Fehler& f) {
                    auftrag = f.Meldung();
                }
                return std::vector<std::string>{pfleger->StandAsync({}, {}, {}).AdminFehler.value_or("bereit"), auftrag};
            });
            ASSERT_EQ(bericht.size(), 2u);
            EXPECT_EQ(bericht[0], fall.Befund + (fall.Einrichten ? einrichten : ""));
            EXPECT_TRUE(bericht[1].starts_with("Der Installierer liess sich nicht starten (1): sudo: ")) << bericht[1];
            EXPECT_EQ(bericht[1].find("einrichten mit") != std::string::npos, fall.Einrichten) << bericht[1];
            EXPECT_TRUE(fs::is_empty(Auftraege));
            // Where the set-up is named, it mends the finding.
            if (fall.Einrichten && fall.Spaeter.empty()) {
                const auto e = Einrichten("022");
                ASSERT_EQ(e.Code, 0) << e.Fehler;
                EXPECT_EQ(AlsKonto([] { return std::vector<std::string>{AdminPfleger()->StandAsync({}, {}, {}).AdminFehler.value_or("bereit")}; }),
                          std::vector<std::string>{"bereit"});
            }
        }
        fs::remove(spaeter);
    });
}

// An installer in place that does not answer the probe in its own words, as one set up before the
// probe existed or another program in its place: not ready, and the set-up of the release's
// installer is named; applied as it stands, the probe answers ready.
TEST_F(RootInstallierer, EinInstalliererOhneProbeWirdDurchDenDerFassungErsetzt) {
    Im([&] {
        auto e = Einrichten("022");
        ASSERT_EQ(e.Code, 0) << e.Fehler;
        const helfer::AdminBruecke::Ordner ordner{.Auftraege = Auftraege,
                                                  .Installierer = Programm,
                                                  .Werkzeuge = Werkzeuge,
                                                  .Lieferung = orvane::orte::InstalliererPruefling};
        const auto bereitschaft = [&] {
            return AlsKonto([&] {
                return std::vector<std::string>{
                    helfer::AdminBruecke({}, ordner, {}, false).PruefenAsync().value_or("bereit")};
            });
        };
        const auto mittel = std::string("; neu einrichten mit: sudo ") + orvane::orte::InstalliererPruefling +
                            " --einrichten " + Konto;
        // Where sudo cannot become root (no-new-privileges, a user namespace of its own), no
        // set-up helps: the cause is named, and no command.
        for (const bool namensraum : {false, true}) {
            SCOPED_TRACE(namensraum ? "user namespace" : "no new privileges");
            const auto aus = AlsKonto([&] {
                if (namensraum) {
                    ::prctl(PR_SET_DUMPABLE, 1);
                    if (::unshare(CLONE_NEWUSER) != 0) return std::vector<std::string>{"(kein Namensraum)"};
                } else if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
                    return std::vector<std::string>{"(kein no-new-privileges)"};
                }
                return std::vector<std::string>{helfer::AdminBruecke({}, ordner, {}, false).PruefenAsync().value_or("bereit")};
            });
            ASSERT_EQ(aus.size(), 1u);
            if (aus[0].starts_with("(kein")) continue;
            EXPECT_TRUE(aus[0].starts_with(namensraum ? "sudo wirkt hier nicht" : "sudo kann den Installierer hier nicht"))
                << aus[0];
            EXPECT_EQ(aus[0].find("einrichten mit"), std::string::npos) << aus[0];
        }
        struct Fall {
            std::string Was;
            std::function<void()> Lege;
            std::string Befund;
        };
        for (const auto& fall : {
                 Fall{"older than the probe",
                      [&] {
                          std::ofstream(Programm) << "#!/bin/sh\necho 'Installierer: Der Auftrag fehlt.' >&2\nexit 1\n";
                      },
                      "der Installierer beantwortet die Probe nicht (1: Installierer: Der Auftrag fehlt.)"},
                 Fall{"a copy of /bin/true",
                      [&] { fs::copy_file("/bin/true", Programm, fs::copy_options::overwrite_existing); },
                      "der Installierer beantwortet die Probe nicht (0)"}}) {
            SCOPED_TRACE(fall.Was);
            fall.Lege();
            ASSERT_EQ(::chmod(Programm.c_str(), 0755), 0);
            const auto vorher = bereitschaft();
            ASSERT_EQ(vorher.size(), 1u);
            EXPECT_EQ(vorher[0], fall.Befund + mittel);
            const auto befehl = vorher[0].substr(vorher[0].find("neu einrichten mit: ") + 20);
            const auto lauf = plattform::Prozess::Laufe({.Programm = "/bin/sh", .Argumente = {"-c", befehl}});
            ASSERT_EQ(lauf.Code, 0) << lauf.Fehler;
            EXPECT_EQ(bereitschaft(), std::vector<std::string>{"bereit"});
        }
    });
}

}  // namespace
}  // namespace orvane::installierer
