/*
 * Unpacks a signing key into a private folder per case, prepares it for the signing tools and
 * destroys it afterwards. OeffnenAsync clears leftovers, creates the folder and hands over to
 * Pkcs12Einrichten or GpgEinrichten, which fill in the identity fields that describe the key. Key
 * files are created through Schreibe and removed through Ueberschreiben, and tool output reaches
 * an error message only through Maske. VernichtenAsync undoes everything, both after a failed
 * opening and for folders that ResteWegraeumenAsync finds. It recognises the keychain and the GPG
 * home by their file names, so those names must stay in step with the setup methods.
 */
#include "helfer/fremdbau/Signierkoffer.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"
#include "plattform/Zertifikat.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto Werkzeugfrist = std::chrono::seconds(300);

// Two lowercase digits per byte, high half first: 0x3f becomes "3f". The result therefore has no
// character that SecurityWort would have to quote.
std::string hex(plattform::ByteSicht bytes) {
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += ziffern[b >> 4];
        text += ziffern[b & 15];
    }
    return text;
}

std::string ersetzeAlle(std::string text, std::string_view was, std::string_view durch) {
    if (was.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text, such as one backslash by two, does not loop forever. An empty search text would match
    // everywhere and is returned early.
    for (std::size_t pos = 0; (pos = text.find(was, pos)) != std::string::npos; pos += durch.size())
        text.replace(pos, was.size(), durch);
    return text;
}

// A folder for the user alone: created 0700, or an existing real folder of the user, narrowed to
// 0700. A link or a folder of someone else is refused, so nobody can redirect the keys.
void eigenerOrdner(const fs::path& ordner) {
    // An existing entry is no error yet; the checks below decide whether it is acceptable.
    if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST)
        throw plattform::EinAusgabeFehler("Der Ordner " + ordner.string() + " lässt sich nicht anlegen: " +
                                          std::strerror(errno));
    struct stat info {};
    // lstat looks at the entry itself, where stat would follow a link and report the folder behind
    // it.
    if (::lstat(ordner.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw plattform::ZugriffVerweigert("Der Schlüsselordner " + ordner.string() +
                                           " ist ein Verweis oder gehört nicht diesem Benutzer.");
    // Any right for group or others triggers the change: 0755 & 077 is 055, so the folder is
    // narrowed, while 0700 & 077 is 0 and leaves it alone.
    if ((info.st_mode & 077) != 0 && ::chmod(ordner.c_str(), 0700) != 0)
        throw plattform::ZugriffVerweigert("Der Schlüsselordner " + ordner.string() + " lässt sich nicht schützen.");
}

// Runs a tool whose result does not matter; failures to start it are ignored.
void leise(const std::shared_ptr<const BauStarter>& starter, const fs::path& ordner, const std::string& programm,
           const std::vector<std::string>& argumente) {
    // The exit code is dropped and only these two error kinds are swallowed; any other exception
    // still reaches the caller.
    try {
        starter->LaufeKernAsync(programm, argumente, ordner, Werkzeugfrist, std::nullopt, {});
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::UngueltigeOperation&) {
    }
}

// Takes the case's keychain out of the user's keychain search list; a remark when that fails.
std::optional<std::string> ausSuchliste(const std::shared_ptr<const BauStarter>& starter,
                                        const Signierkoffer::Finder& finde, const fs::path& ordner) {
    try {
        const auto security = finde("security");
        // VernichtenAsync calls this after it has removed the case folder, so the tool is given a
        // different folder to run in.
        auto liste = starter->LaufeKernAsync(security, {"list-keychains", "-d", "user"}, plattform::Privattemp::Kinderordner(),
                                             Werkzeugfrist, std::nullopt, {});
        // A list that cannot be read gives no remark; only a failed attempt to write the shortened
        // list does.
        if (liste.Code != 0) return std::nullopt;
        std::vector<std::string> eintraege;
        bool drin = false;
        const std::string voll = fs::absolute(ordner).string();
        for (auto zeile : plattform::Text::Teile(liste.Text, '\n')) {
            std::string_view e = plattform::Text::Getrimmt(zeile);
            // The tool prints each path indented and in quotes. Both are taken off, because the
            // paths are compared here and passed back as plain arguments.
            if (e.starts_with('"') || e.ends_with('"')) {
                while (!e.empty() && e.front() == '"') e.remove_prefix(1);
                while (!e.empty() && e.back() == '"') e.remove_suffix(1);
            }
            if (e.empty()) continue;
            if (e.starts_with(voll)) drin = true;
            else eintraege.emplace_back(e);
        }
        // Without an entry of this case the user's list is not written at all.
        if (!drin) return std::nullopt;
        // The option -s replaces the whole list, so every entry that is to stay must be named
        // again.
        std::vector<std::string> argumente{"list-keychains", "-d", "user", "-s"};
        argumente.insert(argumente.end(), eintraege.begin(), eintraege.end());
        auto setzen = starter->LaufeKernAsync(security, argumente, plattform::Privattemp::Kinderordner(), Werkzeugfrist,
                                              std::nullopt, {});
        if (setzen.Code != 0) return "Schlüsselbund steht noch in der Suchliste";
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::UngueltigeOperation&) {
    }
    return std::nullopt;
}

}  // namespace

fs::path Signierkoffer::Wurzel() { return plattform::Privattemp::Wurzel() / std::string(Ordnername); }

fs::path Signierkoffer::OrdnerFuer(std::int64_t nr) { return Wurzel() / std::to_string(nr); }

void Signierkoffer::Schreibe(const fs::path& pfad, plattform::ByteSicht bytes) {
    // O_EXCL makes the call fail if anything already has this name, so a key never lands in a file
    // or link that someone else prepared. The mode 0600 applies from creation on, which leaves no
    // moment with wider rights. Callers that may run twice must check for the file first, as
    // PfxFuerNuget and BerechtigungenFuer do.
    int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw plattform::EinAusgabeFehler("Die Schlüsseldatei " + pfad.string() + " lässt sich nicht anlegen: " +
                                          std::strerror(errno));
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        // write may be interrupted or take only part of the bytes; the loop continues from what
        // was really written. A result of 0 counts as a failure, since repeating it could go on
        // forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            throw plattform::EinAusgabeFehler("Die Schlüsseldatei " + pfad.string() + " lässt sich nicht schreiben.");
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// A missing file is fine and returns quietly. A regular file is filled with random bytes over its
// full length, flushed to the disk and then unlinked; links and other special entries are only
// unlinked, so the target of a link keeps its content.
void Signierkoffer::Ueberschreiben(const fs::path& pfad) {
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0) return;
    if (S_ISREG(info.st_mode)) {
        ::chmod(pfad.c_str(), 0600);
        // Opened without O_TRUNC, so that the random bytes go over the existing content instead of
        // into a file that was emptied first.
        int fd = ::open(pfad.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            throw plattform::EinAusgabeFehler("Die Datei " + pfad.string() + " lässt sich nicht überschreiben: " +
                                              std::strerror(errno));
        std::vector<std::uint8_t> block(65536);
        auto rest = static_cast<std::uint64_t>(info.st_size);
        while (rest > 0) {
            // The last block is cut to the remainder: 70000 bytes are written as 65536 and then
            // 4464.
            std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(rest, block.size()));
            plattform::Zufall::Fuelle(std::span(block.data(), n));
            ssize_t w = ::write(fd, block.data(), n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ::close(fd);
                throw plattform::EinAusgabeFehler("Die Datei " + pfad.string() + " lässt sich nicht überschreiben.");
            }
            rest -= static_cast<std::uint64_t>(w);
        }
        ::fsync(fd);
        ::close(fd);
    }
    // ENOENT means the file vanished in the meantime, which is the wanted result.
    if (::unlink(pfad.c_str()) != 0 && errno != ENOENT)
        throw plattform::EinAusgabeFehler("Die Datei " + pfad.string() + " lässt sich nicht löschen: " +
                                          std::strerror(errno));
}

std::string Signierkoffer::Maske(const std::string* text) const {
    if (!text) throw plattform::ArgumentFehler("Der Text fehlt.", "text");
    std::string ergebnis = *text;
    // A tool that echoes its input line shows the password in its quoted form as well.
    for (const auto* geheim : {&Kennwort, &SchluesselbundKennwort}) {
        // A password that is not set or empty is skipped, as there is nothing to hide.
        if (!*geheim || (*geheim)->empty()) continue;
        std::string gequotet = ersetzeAlle(ersetzeAlle(**geheim, "\\", "\\\\"), "\"", "\\\"");
        ergebnis = ersetzeAlle(std::move(ergebnis), gequotet, "***");
        ergebnis = ersetzeAlle(std::move(ergebnis), **geheim, "***");
    }
    return ergebnis;
}

// Puts the global options before the command given in `argumente`. The passphrase is passed as a
// file path, so it does not show on the command line, and the loopback mode lets gpg take it from
// there without opening a dialog. KennwortDatei must therefore be set before the first gpg call.
std::vector<std::string> Signierkoffer::GpgArgumente(std::vector<std::string> argumente) const {
    std::vector<std::string> ergebnis{"--homedir", GpgHeim ? GpgHeim->string() : "", "--batch", "--yes", "--no-tty"};
    if (KennwortDatei)
        ergebnis.insert(ergebnis.end(), {"--pinentry-mode", "loopback", "--passphrase-file", KennwortDatei->string()});
    ergebnis.insert(ergebnis.end(), argumente.begin(), argumente.end());
    return ergebnis;
}

// Success returns the output unmasked, because the callers parse it. A failure names the program,
// the first argument that is no option, the code and the masked output, for instance "security
// find-identity endete mit 44: ...". The other arguments stay out of the message, since passwords
// may be among them.
std::string Signierkoffer::Pruefe(std::string_view programm, const std::vector<std::string>& argumente, int code,
                                  const std::string& ausgabe) const {
    if (code == 0) return ausgabe;
    std::string wort;
    for (const auto& a : argumente)
        if (!a.starts_with("-")) {
            wort = a;
            break;
        }
    throw plattform::UngueltigeOperation(std::string(programm) + " " + wort + " endete mit " + std::to_string(code) +
                                         ": " + std::string(plattform::Text::Getrimmt(Maske(ausgabe))));
}

// The arguments are visible on the tool's command line, so words with a secret go through
// SecurityGeheimAsync instead.
std::string Signierkoffer::LaufeAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                      std::stop_token stop) const {
    auto lauf = Starter->LaufeKernAsync(Finde(programm), argumente, Ordner, Werkzeugfrist, std::nullopt, stop);
    return Pruefe(programm, argumente, lauf.Code, lauf.Text);
}

// Plain words stay as they are; others are put in double quotes with backslashes and quotes
// escaped, so a b"c becomes "a b\"c". An empty word becomes "" and so remains an argument of its
// own.
std::string Signierkoffer::SecurityWort(const std::string* wort) {
    if (!wort) throw plattform::ArgumentFehler("Das Wort fehlt.", "wort");
    bool schlicht = !wort->empty();
    for (char c : *wort)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '"' || c == '\'' ||
            c == '\\')
            schlicht = false;
    if (schlicht) return *wort;
    // Backslashes come first; otherwise the ones added in front of quotes would be doubled as
    // well.
    std::string ergebnis = ersetzeAlle(*wort, "\\", "\\\\");
    ergebnis = ersetzeAlle(std::move(ergebnis), "\"", "\\\"");
    return "\"" + ergebnis + "\"";
}

// Runs `security -i`, which reads its commands from standard input, so the passwords do not appear
// among the process arguments.
std::string Signierkoffer::SecurityGeheimAsync(const std::vector<std::string>& woerter, std::stop_token stop) const {
    std::string zeile;
    for (const auto& w : woerter) {
        // A line break would end the command early and turn the rest of the word into a second
        // command, and quoting does not prevent that.
        if (w.find_first_of("\r\n") != std::string::npos)
            throw plattform::UngueltigeOperation("Unter macOS geht ein Kennwort mit Zeilenumbruch nicht.");
        zeile += (zeile.empty() ? "" : " ") + SecurityWort(&w);
    }
    zeile += "\n";
    auto lauf = Starter->LaufeKernAsync(Finde("security"), {"-i"}, Ordner, Werkzeugfrist, zeile, stop);
    // The check gets `woerter` and not the real argument "-i", so that an error names the
    // subcommand.
    return Pruefe("security", woerter, lauf.Code, lauf.Text);
}

// Reads lines such as 1) <40 hex digits> "Developer ID Application: Beispiel" into hash and name.
// Headings and totals are skipped, because they lack the number before ") " or the hash after it.
std::vector<Signierkoffer::Identitaet_> Signierkoffer::Identitaeten(std::string_view ausgabe) {
    std::vector<Identitaet_> liste;
    for (auto roh : plattform::Text::Teile(ausgabe, '\n')) {
        std::string_view zeile = plattform::Text::Getrimmt(roh);
        auto klammer = zeile.find(") ");
        if (klammer == std::string_view::npos || klammer == 0) continue;
        if (!plattform::Text::LiesGanzzahl(plattform::Text::Getrimmt(zeile.substr(0, klammer)))) continue;
        std::string_view rest = zeile.substr(klammer + 2);
        auto blank = rest.find(' ');
        std::string_view hash = rest.substr(0, blank);
        if (hash.size() != 40 || hash.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) continue;
        std::string_view name = blank == std::string_view::npos ? "" : plattform::Text::Getrimmt(rest.substr(blank + 1));
        if (name.starts_with('"')) {
            name.remove_prefix(1);
            // Cuts at the closing quote, which drops a trailing error note such as (CSSMERR_...).
            // Without a closing quote the rest of the line is the name.
            name = name.substr(0, name.find('"'));
        }
        liste.push_back({std::string(hash), std::string(name)});
    }
    return liste;
}

// The first identity whose name starts with `vorsatz` wins. With `nurPassende` nothing else is
// accepted; otherwise the first one that is no installer certificate follows, and an installer
// certificate is taken only when the list holds nothing else. An empty list gives none.
std::optional<Signierkoffer::Identitaet_> Signierkoffer::Waehle(const std::vector<Identitaet_>& liste,
                                                                std::string_view vorsatz, bool nurPassende) {
    for (const auto& i : liste)
        if (i.Name.starts_with(vorsatz)) return i;
    if (nurPassende || liste.empty()) return std::nullopt;
    for (const auto& i : liste)
        if (!i.Name.starts_with("Developer ID Installer")) return i;
    return liste.front();
}

// Works on the same find-identity listing as Identitaeten: security adds a CSSMERR_ code to the
// line of an identity it does not accept. One such line with this hash is enough for false, and a
// hash without one gives true.
bool Signierkoffer::IstVertraut(std::string_view ausgabe, std::string_view hash) {
    for (auto zeile : plattform::Text::Teile(ausgabe, '\n'))
        if (plattform::Text::EnthaeltOhneFall(zeile, hash) && zeile.find("CSSMERR_") != std::string_view::npos)
            return false;
    return true;
}

// Parses gpg's colon format, where the first field is the record type and the tenth, index 9,
// holds the fingerprint or the user id. A fingerprint behind "ssb" belongs to a subkey and is
// passed over. With several keys the first non-empty values stay; both are empty when nothing
// fits.
std::pair<std::string, std::string> Signierkoffer::GpgBeschreibung(std::string_view ausgabe) {
    std::string nutzer, fingerabdruck;
    bool nachSec = false;
    for (auto zeile : plattform::Text::Teile(ausgabe, '\n')) {
        if (zeile.ends_with('\r')) zeile.remove_suffix(1);
        auto felder = plattform::Text::Teile(zeile, ':');
        std::string_view typ = felder.empty() ? "" : felder[0];
        if (typ == "sec") {
            nachSec = true;
            continue;
        }
        if (typ == "fpr" && nachSec && fingerabdruck.empty() && felder.size() > 9) fingerabdruck = felder[9];
        if (typ == "uid" && nutzer.empty() && felder.size() > 9) nutzer = felder[9];
        // Only the record right after "sec" gives the primary key's fingerprint.
        nachSec = false;
    }
    return {nutzer, fingerabdruck};
}

std::unique_ptr<Signierkoffer> Signierkoffer::OeffnenAsync(const modell::Signierschluessel* s, const fs::path& ordner,
                                                           std::string system,
                                                           std::shared_ptr<const BauStarter> starter, Finder finde,
                                                           std::stop_token stop) {
    if (!s) throw plattform::ArgumentFehler("Der Signierschlüssel fehlt.", "s");
    auto koffer = std::make_unique<Signierkoffer>();
    koffer->Ordner = ordner;
    koffer->Art = s->Art();
    koffer->System = std::move(system);
    koffer->Starter = std::move(starter);
    koffer->Finde = std::move(finde);
    try {
        // Leftovers under the same name must go first, since Schreibe refuses existing files.
        // symlink_status also notices a link whose target is missing, which plain exists would
        // not.
        if (fs::exists(fs::symlink_status(ordner))) VernichtenAsync(ordner, koffer->System, koffer->Starter, koffer->Finde);
        // The parent comes first: mkdir creates one level only, and a parent that belongs to
        // someone else could have the case folder swapped underneath.
        eigenerOrdner(ordner.parent_path());
        eigenerOrdner(ordner);
        if (s->Kennwort()) {
            koffer->Kennwort = *s->Kennwort();
            // Has to be in place before GpgEinrichten, whose gpg calls take the passphrase from
            // this file.
            koffer->KennwortDatei = ordner / "kennwort";
            Schreibe(*koffer->KennwortDatei, plattform::AlsBytes(*koffer->Kennwort));
        }
        if (koffer->Art == "pkcs12") koffer->Pkcs12Einrichten(*s, stop);
        else koffer->GpgEinrichten(*s, stop);
        if (const auto& notar = s->Notar()) {
            // The key id becomes part of a file name below, so it is checked before it is used.
            if (auto fehler = modell::Notarschluessel::Pruefe(notar->KeyId, notar->Issuer))
                throw plattform::UngueltigeOperation(*fehler);
            koffer->NotarDatei = ordner / ("AuthKey_" + notar->KeyId + ".p8");
            Schreibe(*koffer->NotarDatei, notar->Daten ? plattform::ByteSicht(*notar->Daten) : plattform::ByteSicht());
            koffer->NotarKeyId = notar->KeyId;
            koffer->NotarIssuer = notar->Issuer;
        }
    } catch (...) {
        // Whatever failed, the files written so far are destroyed before the error goes on; a
        // remark from this cleanup is dropped in favour of the original error.
        VernichtenAsync(ordner, koffer->System, koffer->Starter, koffer->Finde);
        throw;
    }
    return koffer;
}

void Signierkoffer::Pkcs12Einrichten(const modell::Signierschluessel& s, std::stop_token stop) {
    auto beschreibung = modell::Signierschluessel::Beschreibe(s);
    Inhaber = beschreibung.Inhaber;
    Fingerabdruck = beschreibung.Fingerabdruck;
    Pkcs12Datei = Ordner / "schluessel.p12";
    Schreibe(*Pkcs12Datei, s.Daten());
    // Elsewhere the PKCS#12 file itself is all that is needed; the keychain steps below exist on
    // macOS only.
    if (System != "osx") return;
    // A throwaway password for this one keychain: 24 random bytes give 48 hex digits. It is kept
    // in a member so that Maske can hide it.
    SchluesselbundKennwort = hex(plattform::Zufall::Ziehe(24));
    // VernichtenAsync finds the keychain by ".keychain" in its name.
    Schluesselbund = Ordner / "fremdbau.keychain-db";
    const std::string bund = Schluesselbund->string();
    SecurityGeheimAsync({"create-keychain", "-p", *SchluesselbundKennwort, bund}, stop);
    // Locks the keychain on sleep and after 600 seconds. This must follow its creation, and the
    // unlocking comes afterwards because the import needs an open keychain.
    LaufeAsync("security", {"set-keychain-settings", "-lut", "600", bund}, stop);
    SecurityGeheimAsync({"unlock-keychain", "-p", *SchluesselbundKennwort, bund}, stop);
    SecurityGeheimAsync({"import", Pkcs12Datei->string(), "-k", bund, "-f", "pkcs12", "-P", Kennwort.value_or(""), "-T",
                         "/usr/bin/codesign", "-T", "/usr/bin/productsign"},
                        stop);
    // Without this list macOS would ask the user before codesign may use the imported key, and an
    // unattended run would hang there.
    SecurityGeheimAsync(
        {"set-key-partition-list", "-S", "apple-tool:,apple:,codesign:", "-s", "-k", *SchluesselbundKennwort, bund},
        stop);
    const std::string liste = LaufeAsync("security", {"find-identity", bund}, stop);
    std::vector<Identitaet_> identitaeten;
    for (auto& i : Identitaeten(liste)) {
        bool doppelt = false;
        // find-identity without -v lists matching and valid identities separately, so a valid one
        // appears twice. Only the first entry per hash is kept.
        for (const auto& j : identitaeten) doppelt = doppelt || j.Hash == i.Hash;
        if (!doppelt) identitaeten.push_back(std::move(i));
    }
    auto signierer = Waehle(identitaeten, "Developer ID Application", false);
    if (!signierer)
        throw plattform::UngueltigeOperation(
            "Im Schlüssel steckt keine Signier-Identität (Zertifikat mit privatem Schlüssel).");
    Identitaet = signierer->Hash;
    Vertraut = IstVertraut(liste, signierer->Hash);
    auto installer = Waehle(identitaeten, "Developer ID Installer", true);
    // The installer identity is optional; without one the name of the signing identity is used.
    InstallerIdentitaet = installer ? installer->Name : signierer->Name;
    DeveloperId = signierer->Name.starts_with("Developer ID Application");
}

void Signierkoffer::GpgEinrichten(const modell::Signierschluessel& s, std::stop_token stop) {
    // VernichtenAsync looks for exactly this name to stop the agent that gpg starts for the home
    // folder.
    GpgHeim = Ordner / "g";
    eigenerOrdner(*GpgHeim);
    const fs::path asc = Ordner / "schluessel.asc";
    Schreibe(asc, s.Daten());
    try {
        LaufeAsync("gpg", GpgArgumente({"--import", asc.string()}), stop);
    } catch (...) {
        // The exported key is needed for the import only, so it is destroyed on the failure path
        // here and on the normal path below, before anything else is run.
        Ueberschreiben(asc);
        throw;
    }
    Ueberschreiben(asc);
    auto [nutzer, fingerabdruck] =
        GpgBeschreibung(LaufeAsync("gpg", GpgArgumente({"--with-colons", "--fingerprint", "--list-secret-keys"}), stop));
    // An import of a mere public key succeeds too, but its listing has no "sec" record and leaves
    // the fingerprint empty.
    if (fingerabdruck.empty()) throw plattform::UngueltigeOperation("Im GPG-Schlüssel steckt kein geheimer Schlüssel.");
    Inhaber = nutzer;
    Fingerabdruck = fingerabdruck;
}

std::optional<std::string> Signierkoffer::VernichtenAsync() const { return VernichtenAsync(Ordner, System, Starter, Finde); }

// Returns nothing when all went well, otherwise the remarks joined with "; ". The order counts:
// the tools run while the keychain and the GPG home still exist, then the files are overwritten
// and removed, then the search list is cleaned. Failures while deleting are reported as text and
// not thrown, so a cleanup in a catch block keeps its original error.
std::optional<std::string> Signierkoffer::VernichtenAsync(const fs::path& ordner, std::string_view system,
                                                          const std::shared_ptr<const BauStarter>& starter,
                                                          const Finder& finde) {
    if (!starter) throw plattform::ArgumentFehler("Der BauStarter fehlt.", "starter");
    if (!finde) throw plattform::ArgumentFehler("Die Programmsuche fehlt.", "finde");
    std::vector<std::string> bemerkungen;
    std::error_code f;
    auto vorhanden = [&] { return fs::exists(fs::symlink_status(ordner, f)); };
    if (vorhanden()) {
        // A case folder that is a link is only unlinked: nothing behind it is touched.
        if (fs::is_symlink(fs::symlink_status(ordner, f))) fs::remove(ordner, f);
    }
    if (vorhanden()) {
        for (fs::directory_iterator it(ordner, f), e; !f && it != e; it.increment(f)) {
            const std::string name = it->path().filename().string();
            if (system == "osx" && name.find(".keychain") != std::string::npos)
                leise(starter, ordner, finde("security"), {"delete-keychain", it->path().string()});
            if (name == "g" && it->is_directory())
                leise(starter, ordner, finde("gpgconf"), {"--homedir", it->path().string(), "--kill", "all"});
        }
        bool bemerkt = false;
        // Up to five tries with pauses of 1, 2, 3 and 4 seconds, so a file that is briefly in use
        // costs at most ten seconds of waiting. Only the fifth failure becomes a remark.
        for (int versuch = 1; versuch <= 5 && vorhanden(); ++versuch) {
            try {
                std::vector<fs::path> dateien;
                // The paths are collected before the first one is deleted, so the walk does not
                // run over a changing folder. Links to folders are collected like files and not
                // entered.
                for (fs::recursive_directory_iterator it(ordner, fs::directory_options::none), e; it != e; ++it)
                    if (!it->is_directory(f) || it->is_symlink(f)) dateien.push_back(it->path());
                for (const auto& d : dateien) Ueberschreiben(d);
                fs::remove_all(ordner);
            } catch (const std::exception& fehler) {
                if (versuch < 5) {
                    std::this_thread::sleep_for(std::chrono::seconds(versuch));
                    continue;
                }
                bemerkungen.push_back("Schlüsselordner " + ordner.string() + ": " + fehler.what());
                bemerkt = true;
            }
        }
        if (vorhanden() && !bemerkt) bemerkungen.push_back("Schlüsselordner " + ordner.string());
    }
    if (system == "osx")
        if (auto bemerkung = ausSuchliste(starter, finde, ordner)) bemerkungen.push_back(*bemerkung);
    const fs::path eltern = ordner.parent_path();
    // Other cases may still have folders in there, so the parent goes only once it is empty.
    if (fs::is_directory(fs::symlink_status(eltern, f)) && fs::is_empty(eltern, f)) fs::remove(eltern, f);
    if (bemerkungen.empty()) return std::nullopt;
    std::string text;
    for (const auto& b : bemerkungen) text += (text.empty() ? "" : "; ") + b;
    return text;
}

// Destroys each case folder under the root and returns how many went without a remark. A missing
// root is the normal empty case and gives 0 silently; a root that is a link or has another owner
// is reported and left untouched.
std::int32_t Signierkoffer::ResteWegraeumenAsync(std::string_view system, const std::shared_ptr<const BauStarter>& starter,
                                                 const Finder& finde, const std::optional<fs::path>& wurzel,
                                                 const Fehlerzeile& fehler) {
    const fs::path w = wurzel ? *wurzel : Wurzel();
    auto melde = [&](const std::string& text) {
        if (fehler) fehler(text);
        else Fehlerausgabe::Schreibe(text);
    };
    struct stat info {};
    if (::lstat(w.c_str(), &info) != 0) return 0;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        melde("Fremdbau-Schlüssel " + w.string() + " ist ein Verweis oder gehört nicht diesem Benutzer.");
        return 0;
    }
    // Collected first, because VernichtenAsync deletes the entries and, with the last one, the
    // root itself.
    std::vector<fs::path> faelle;
    std::error_code f;
    for (fs::directory_iterator it(w, f), e; !f && it != e; it.increment(f))
        if (it->is_directory(f) && !it->is_symlink(f)) faelle.push_back(it->path());
    std::int32_t anzahl = 0;
    for (const auto& fall : faelle) {
        if (auto bemerkung = VernichtenAsync(fall, system, starter, finde)) melde("Fremdbau-Schlüssel " + *bemerkung);
        else ++anzahl;
    }
    return anzahl;
}

// Gives the path of a PKCS#12 file that opens without a password. If the key has none, that is the
// original file; otherwise a copy is written once and reused by later calls. The copy lies in the
// case folder and is destroyed with it.
std::filesystem::path Signierkoffer::PfxFuerNuget() {
    if (!Pkcs12Datei) throw plattform::UngueltigeOperation("Kein PKCS#12-Schlüssel.");
    if (!Kennwort || Kennwort->empty()) return *Pkcs12Datei;
    const fs::path nuget = Ordner / "nuget.p12";
    if (fs::exists(nuget)) return nuget;
    plattform::GeheimeBytes gelesen;
    {
        auto roh = plattform::Datei::LiesBytes(*Pkcs12Datei);
        gelesen = plattform::GeheimeBytes(roh);
        // The plain buffer is wiped as soon as `gelesen` has been built from it.
        plattform::Tilge(roh);
    }
    try {
        auto inhalt = plattform::Pkcs12::Lies(gelesen, Kennwort, true);
        if (!inhalt.PrivaterSchluessel || !inhalt.EigenesZertifikat)
            throw plattform::UngueltigeOperation("PKCS#12 liess sich nicht umschreiben.");
        std::vector<const plattform::Zertifikat*> weitere;
        // The signer's own certificate is passed separately, so only the rest of the chain goes
        // into this list.
        for (std::size_t i = 0; i < inhalt.Zertifikate.size(); ++i)
            if (i != *inhalt.EigenesZertifikat) weitere.push_back(&inhalt.Zertifikate[i]);
        auto neu = plattform::Pkcs12::Schreibe(*inhalt.PrivaterSchluessel, inhalt.Zertifikate[*inhalt.EigenesZertifikat],
                                               weitere, std::nullopt);
        try {
            Schreibe(nuget, neu);
        } catch (...) {
            // The bytes hold the key without a password, so they are wiped on the failure path as
            // well as after a successful write.
            plattform::Tilge(neu);
            throw;
        }
        plattform::Tilge(neu);
    } catch (const plattform::KryptoFehler&) {
        throw plattform::UngueltigeOperation("PKCS#12 liess sich nicht umschreiben.");
    }
    return nuget;
}

// Answers a file only for a folder that holds the .NET runtime library somewhere below it, because
// its JIT compiler needs these entitlements under the hardened runtime. Other folders get none.
std::optional<fs::path> Signierkoffer::BerechtigungenFuer(const fs::path& ordner) const {
    bool jit = false;
    std::error_code f;
    for (fs::recursive_directory_iterator it(ordner, f), e; !f && it != e; it.increment(f))
        if (it->path().filename() == "libcoreclr.dylib") {
            jit = true;
            break;
        }
    if (!jit) return std::nullopt;
    const fs::path datei = Ordner / "berechtigungen.plist";
    // The content is the same for each folder, so one file serves the whole case; writing it again
    // would fail in Schreibe.
    if (!fs::exists(datei)) {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n"
            "<plist version=\"1.0\">\r\n<dict>\r\n";
        for (const char* k : {"com.apple.security.cs.allow-jit", "com.apple.security.cs.allow-unsigned-executable-memory",
                              "com.apple.security.cs.allow-dyld-environment-variables",
                              "com.apple.security.cs.disable-library-validation"})
            text += std::string("  <key>") + k + "</key><true/>\r\n";
        text += "</dict>\r\n</plist>";
        Schreibe(datei, plattform::AlsBytes(text));
    }
    return datei;
}

}  // namespace orvane::helfer
