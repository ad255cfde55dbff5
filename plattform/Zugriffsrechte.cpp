#include "plattform/Zugriffsrechte.h"

#include "plattform/Fehler.h"
#include "plattform/Hinweiszeile.h"
#include "plattform/Kontenbuch.h"
#include "plattform/Krypto.h"
#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"
#include "plattform/Zugriffsliste.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {

std::string inAnfuehrung(const fs::path& pfad) { return "„" + pfad.string() + "“"; }

std::string systemText(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

std::string oktal(unsigned modus) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", modus & 07777);
    return text;
}

// For a command the operator copies into a shell.
std::string fuerShell(const fs::path& pfad) {
    std::string text = "'";
    for (char c : pfad.string()) {
        if (c == '\'') text += "'\\''";
        else text += c;
    }
    return text + "'";
}

bool eigenerBesitzer(uid_t besitzer) { return besitzer == ::geteuid() || besitzer == 0; }

// The account database the group rule asks, and its walk over all accounts: made once per
// process (or per database a test puts in), not once per file.
struct Buchlage {
    std::mutex Halt;
    std::shared_ptr<const IKontenbuch> Buch = std::make_shared<Kontenbuch>();
    std::optional<std::vector<IKontenbuch::Konto>> Alle;
};

Buchlage& buchlage() {
    static Buchlage lage;
    return lage;
}

// A finding: what is wrong where, and the command that mends it (empty where no mend works
// without harm).
struct Befund {
    std::string Text;
    std::string Abhilfe;
};

// Several findings at once: their texts, then all their mends.
std::string Darstellung(const std::vector<Befund>& befunde, std::string_view abhilfe = "Abhilfe: ") {
    std::string text, mittel;
    for (const auto& b : befunde) {
        text += (text.empty() ? "" : "; ") + b.Text;
        if (!b.Abhilfe.empty() && (" && " + mittel + " && ").find(" && " + b.Abhilfe + " && ") == std::string::npos)
            mittel += (mittel.empty() ? "" : " && ") + b.Abhilfe;
    }
    return mittel.empty() ? text : text + ". " + std::string(abhilfe) + mittel;
}

// Whose the entry is, for a text: the account's number, or that it cannot be seen here.
std::string Besitz(uid_t besitzer) {
    if (Zugriffsrechte::BesitzerUnsichtbar(besitzer))
        return "einem Konto, das in diesem Benutzernamensraum nicht zu sehen ist (Nummer " + std::to_string(besitzer) + ")";
    return "dem Konto " + std::to_string(besitzer);
}

// Why another account could change the entry `info` describes, or none; `schreiber` as its
// mode and ACL tell. A mend is one this account may apply without harm: never a chown or chmod of
// another account's entry (what it holds would change hands, or it would lose its own), nor of
// root's outside this account's home (it serves other accounts too); then the text names none.
std::optional<Befund> fremdAenderbar(const fs::path& pfad, const struct stat& info,
                                     const Zugriffsrechte::Schreiber& schreiber) {
    if (!eigenerBesitzer(info.st_uid)) return Befund{inAnfuehrung(pfad) + " gehört " + Besitz(info.st_uid), ""};
    // A link's own mode means nothing; it can only be changed by whoever may write its folder.
    if (S_ISLNK(info.st_mode) || (!schreiber && schreiber.Vorgaben.empty())) return std::nullopt;
    const bool eigen = info.st_uid == ::geteuid();
    const bool mittelErlaubt = eigen || Zugriffsrechte::RootsImHeim(pfad);
    std::vector<std::string> teile, mittel;
    if (schreiber.Modus) {
        teile.push_back("auch Gruppe oder andere ändern (Rechte " + oktal(info.st_mode) + ")");
        // A sticky folder open to all (/tmp) is meant to be so: narrowing it would break it for
        // every account.
        if (!(S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0))
            mittel.push_back(std::string(eigen ? "" : "sudo ") + "chmod go-w " + fuerShell(pfad));
    }
    if (schreiber.Acl()) teile.push_back(schreiber.AclText());
    if (schreiber.Acl() || !schreiber.Vorgaben.empty()) {
        if (auto acl = schreiber.AclAbhilfe(pfad, !eigen); !acl.empty()) mittel.push_back(std::move(acl));
    }
    Befund befund;
    if (!teile.empty()) befund.Text = inAnfuehrung(pfad) + " dürfen " + teile[0];
    for (std::size_t i = 1; i < teile.size(); ++i) befund.Text += " und " + teile[i];
    if (!schreiber.Vorgaben.empty())
        befund.Text += (befund.Text.empty() ? inAnfuehrung(pfad) + " " : ", und er ") + schreiber.VorgabenText();
    if (mittelErlaubt)
        for (const auto& m : mittel) befund.Abhilfe += (befund.Abhilfe.empty() ? "" : " && ") + m;
    return befund;
}

// Opens the entry itself, never where a link leads; -1 with errno set otherwise.
int oeffneOhneVerweis(const fs::path& pfad) {
    return ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

void setze(int fd, unsigned modus, const fs::path& pfad) {
    int ergebnis = ::fchmod(fd, static_cast<mode_t>(modus));
    // A handle opened only for its place (a folder this account may pass but not list).
    if (ergebnis != 0 && errno == EBADF)
        ergebnis = ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), static_cast<mode_t>(modus));
    if (ergebnis != 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Rechte von " + inAnfuehrung(pfad) + " lassen sich nicht setzen: " +
                               systemText(nummer));
    }
}

}  // namespace

Dateideskriptor Zugriffsrechte::OeffneOrdner(int bei, const fs::path& pfad, int zusatz) {
    const int fd = ::openat(bei, pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | zusatz);
    if (fd >= 0 || errno != EACCES) return Dateideskriptor(fd);
#ifdef O_PATH
    return Dateideskriptor(::openat(bei, pfad.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | zusatz));
#else
    return Dateideskriptor(fd);
#endif
}

void Zugriffsrechte::OhneFremdesSchreibenAbJetzt() {
    const mode_t vorher = ::umask(022);
    ::umask(vorher | 022);
}

void Zugriffsrechte::LegeOrdnerAn(const fs::path& ordner, unsigned modus) {
    std::error_code fehler;
    const fs::path voll = fs::absolute(ordner, fehler).lexically_normal();
    if (fehler)
        throw EinAusgabeFehler("Der Ordner " + inAnfuehrung(ordner) + " lässt sich nicht anlegen: " +
                               fehler.message());
    // The missing levels, deepest first; a trailing separator leaves an empty name behind.
    std::vector<fs::path> fehlend;
    for (fs::path p = voll; !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (p.filename().empty()) continue;
        struct stat info {};
        if (::lstat(p.c_str(), &info) == 0) break;
        fehlend.push_back(p);
    }
    for (auto it = fehlend.rbegin(); it != fehlend.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0) {
            // Made by somebody else in the meantime: theirs, its mode stays.
            if (errno == EEXIST) continue;
            const int nummer = errno;
            throw EinAusgabeFehler("Der Ordner " + inAnfuehrung(*it) + " lässt sich nicht anlegen: " +
                                   systemText(nummer));
        }
        // Made 0700 first and widened only through the handle, so nobody else gets in between.
        Dateideskriptor fd(::open(it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.Fd() < 0) {
            const int nummer = errno;
            throw EinAusgabeFehler("Der Ordner " + inAnfuehrung(*it) + " lässt sich nicht öffnen: " +
                                   systemText(nummer));
        }
        // What a default ACL of the folder above gave it is no entry the program chose.
        OhneGeerbteAcl(fd.Fd(), *it);
        setze(fd.Fd(), modus, *it);
    }
    // A folder that was there may be reached through a link of the operator's (dotfiles).
    struct stat info {};
    if (::stat(voll.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw EinAusgabeFehler("Der Ordner " + inAnfuehrung(ordner) +
                               " lässt sich nicht anlegen: an seiner Stelle steht etwas anderes.");
}

Dateideskriptor Zugriffsrechte::OeffneZumSchreiben(const fs::path& datei, unsigned modus, int zusatz) {
    const int schalter = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | zusatz;
    // Created with the owner's bits alone; the wanted mode follows through the handle. A file it
    // makes takes no entries from its folder's default ACL.
    int fd = ::open(datei.c_str(), schalter | O_EXCL, 0600);
    const bool neu = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(datei.c_str(), schalter, 0600);
    if (fd < 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " lässt sich nicht öffnen: " +
                               systemText(nummer));
    }
    try {
        if (neu) OhneGeerbteAcl(fd, datei);
        setze(fd, modus, datei);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return Dateideskriptor(fd);
}

void Zugriffsrechte::Setze(const fs::path& pfad, unsigned modus) {
    Dateideskriptor fd(oeffneOhneVerweis(pfad));
    if (fd.Fd() < 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Rechte von " + inAnfuehrung(pfad) + " lassen sich nicht setzen: " +
                               systemText(nummer));
    }
    setze(fd.Fd(), modus, pfad);
}

void Zugriffsrechte::OhneFremdesSchreiben(const fs::path& pfad) {
    Dateideskriptor fd(oeffneOhneVerweis(pfad));
    struct stat info {};
    if (fd.Fd() < 0 || ::fstat(fd.Fd(), &info) != 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Rechte von " + inAnfuehrung(pfad) + " lassen sich nicht setzen: " +
                               systemText(nummer));
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) setze(fd.Fd(), info.st_mode & 07755, pfad);
}

std::optional<std::string> Zugriffsrechte::FremdAenderbar(const fs::path& pfad) {
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0) return std::nullopt;
    if (auto befund = fremdAenderbar(pfad, info, AndereDuerfenSchreiben(pfad, info))) return Darstellung({*befund});
    return std::nullopt;
}

void Zugriffsrechte::NimmKontenbuch(std::shared_ptr<const IKontenbuch> buch) {
    auto& lage = buchlage();
    std::lock_guard halt(lage.Halt);
    lage.Buch = buch ? std::move(buch) : std::make_shared<Kontenbuch>();
    lage.Alle.reset();
}

namespace {

// Whether an ACL entry's id is one this user namespace cannot show.
bool ungesehen(std::uint32_t id) {
    return id == Zugriffsliste::Ungesehen || Zugriffsrechte::BesitzerUnsichtbar(static_cast<uid_t>(id));
}

// An ACL entry of another account or of a group other than the private one, as "u:61234" or
// "g:100"; none for the owner's, root's, the private group's and the entries without an id.
std::optional<std::string> fremderEintrag(const Zugriffsliste::Eintrag& eintrag) {
    if (eintrag.Typ == Zugriffsliste::Art::Benutzer && !eigenerBesitzer(static_cast<uid_t>(eintrag.Id)))
        return "u:" + std::to_string(eintrag.Id);
    if (eintrag.Typ == Zugriffsliste::Art::BenannteGruppe && !Zugriffsrechte::GruppeOhneAndere(static_cast<gid_t>(eintrag.Id)))
        return "g:" + std::to_string(eintrag.Id);
    return std::nullopt;
}

// Who may write by the mode and by the ACL read for the entry, and, of a folder, whom its
// default ACL lets write what is made in it.
Zugriffsrechte::Schreiber schreiberNach(const struct stat& info, const Zugriffsliste& liste,
                                        const Zugriffsliste& vorgabe = {}) {
    Zugriffsrechte::Schreiber schreiber;
    // A link has no rights of its own.
    if (S_ISLNK(info.st_mode)) return {};
    if (liste.Lage == Zugriffsliste::Stand::Unlesbar) {
        schreiber.Unlesbar = liste.Grund;
        schreiber.InhaltUnlesbar = liste.InhaltUnlesbar;
    }
    const bool ordner = S_ISDIR(info.st_mode);
    schreiber.Ordner = ordner;
    // What lets an entry of the ACL change it: write, for a folder write and search.
    const unsigned aendern = Zugriffsliste::Schreiben | (ordner ? Zugriffsliste::Suchen : 0u);
    const auto* maske = liste.Lage == Zugriffsliste::Stand::Gelesen ? liste.Finde(Zugriffsliste::Art::Maske) : nullptr;
    const auto* gruppe = liste.Lage == Zugriffsliste::Stand::Gelesen ? liste.Finde(Zugriffsliste::Art::Gruppe) : nullptr;
    const bool privat = Zugriffsrechte::GruppeOhneAndere(info.st_gid);
    // With a mask the mode's group bits are the mask's; the owning group has its own entry, which
    // counts as a named group's does: the next chmod or setfacl -m widens the mask again.
    if (maske && gruppe) {
        if ((gruppe->Rechte & Zugriffsliste::Schreiben) != 0 && !privat) schreiber.Gruppe = gruppe->Rechte;
        schreiber.Modus = (info.st_mode & S_IWOTH) != 0;
    } else {
        schreiber.Modus = (info.st_mode & S_IWOTH) != 0 || ((info.st_mode & S_IWGRP) != 0 && !privat);
    }
    for (const auto& eintrag : liste.Eintraege) {
        if ((eintrag.Rechte & aendern) != aendern) continue;
        const auto name = fremderEintrag(eintrag);
        if (!name) continue;
        if (ungesehen(eintrag.Id)) ++schreiber.Ungesehen;
        else schreiber.Eintraege.push_back(*name);
    }
    // What is made in the folder inherits these as its access entries: write is enough there.
    for (const auto& eintrag : vorgabe.Eintraege) {
        if ((eintrag.Rechte & Zugriffsliste::Schreiben) == 0) continue;
        if (const auto name = fremderEintrag(eintrag); name && !ungesehen(eintrag.Id)) schreiber.Vorgaben.push_back("d:" + *name);
    }
    return schreiber;
}

std::string rechteText(unsigned rechte) {
    return std::string((rechte & 4) ? "r" : "-") + ((rechte & 2) ? "w" : "-") + ((rechte & 1) ? "x" : "-");
}

}  // namespace

std::string Zugriffsrechte::Schreiber::AclText() const {
    if (Unlesbar) return "vielleicht auch andere Konten ändern: die Zugriffsliste (ACL) lässt sich nicht lesen (" + *Unlesbar + ")";
    std::string liste;
    if (Gruppe) liste = "g:: der Besitzergruppe";
    for (const auto& e : Eintraege) liste += (liste.empty() ? "" : ", ") + e;
    if (Ungesehen > 0)
        liste += (liste.empty() ? "" : ", ") + std::to_string(Ungesehen) +
                 (Ungesehen == 1 ? " Eintrag eines Kontos" : " Einträge von Konten") +
                 ", die in diesem Benutzernamensraum nicht zu sehen sind und sich nur außerhalb entfernen lassen";
    if (liste.empty()) return {};
    return "laut der Zugriffsliste (ACL) auch andere Konten ändern (" + liste + ")";
}

std::string Zugriffsrechte::Schreiber::VorgabenText() const {
    if (Vorgaben.empty()) return {};
    std::string liste;
    for (const auto& e : Vorgaben) liste += (liste.empty() ? "" : ", ") + e;
    return "gibt laut seiner Vorgabe-Zugriffsliste (Default-ACL) allem, was darin entsteht, Schreibrechte für andere "
           "Konten (" + liste + ")";
}

std::string Zugriffsrechte::Schreiber::AclAbhilfe(const fs::path& pfad, bool sudo) const {
    const std::string vorne = sudo ? "sudo setfacl " : "setfacl ";
    // An ACL this reader does not know is taken away whole; one the system kept from being read
    // (no /proc) is not the ACL's fault, and no command mends it.
    if (Unlesbar) return InhaltUnlesbar ? vorne + "-b " + fuerShell(pfad) : std::string();
    // Only the entries found go, and what the ACL gives others for reading stays; of a folder the
    // same entries go from its default ACL, so that nothing made in it later inherits them.
    std::string liste;
    for (const auto& e : Eintraege) liste += (liste.empty() ? "" : ",") + e;
    if (Ordner)
        for (const auto& e : Eintraege)
            if (std::find(Vorgaben.begin(), Vorgaben.end(), "d:" + e) == Vorgaben.end()) liste += ",d:" + e;
    for (const auto& e : Vorgaben) liste += (liste.empty() ? "" : ",") + e;
    std::string befehl;
    if (!liste.empty()) befehl = vorne + "-x " + liste + " " + fuerShell(pfad);
    if (Gruppe)
        befehl += (befehl.empty() ? "" : " && ") + vorne + "-m g::" + rechteText(*Gruppe & ~Zugriffsliste::Schreiben) + " " +
                  fuerShell(pfad);
    return befehl;
}

Zugriffsrechte::Schreiber Zugriffsrechte::AndereDuerfenSchreiben(const struct stat& info, int fd) {
    if (S_ISLNK(info.st_mode)) return {};
    return schreiberNach(info, Zugriffsliste::Lies(fd), S_ISDIR(info.st_mode) ? Zugriffsliste::LiesVorgabe(fd) : Zugriffsliste{});
}

Zugriffsrechte::Schreiber Zugriffsrechte::AndereDuerfenSchreiben(const fs::path& pfad, const struct stat& info) {
    if (S_ISLNK(info.st_mode)) return {};
    return schreiberNach(info, Zugriffsliste::LiesOhneVerweis(pfad),
                         S_ISDIR(info.st_mode) ? Zugriffsliste::LiesVorgabeOhneVerweis(pfad) : Zugriffsliste{});
}

bool Zugriffsrechte::RootsImHeim(const fs::path& pfad) {
    const auto heim = Ordner::Profil().lexically_normal();
    const auto unten = pfad.lexically_normal().lexically_relative(heim);
    return !heim.empty() && heim != heim.root_path() && !unten.empty() && *unten.begin() != ".." && unten != ".";
}

void Zugriffsrechte::OhneGeerbteAcl(int fd, const fs::path& pfad) {
    if (!Zugriffsliste::Entferne(fd)) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Zugriffsliste (ACL) von " + inAnfuehrung(pfad) + " lässt sich nicht entfernen: " +
                               systemText(nummer));
    }
}

bool Zugriffsrechte::BesitzerUnsichtbar(uid_t besitzer) {
    // Asked only for an owner that is not this account's: read anew each time, as a process may
    // have entered a user namespace since.
    std::ifstream datei("/proc/sys/kernel/overflowuid");
    long nummer = -1;
    if (!(datei >> nummer) || nummer < 0 || besitzer != static_cast<uid_t>(nummer)) return false;
    std::ifstream karte("/proc/self/uid_map");
    if (!karte) return false;
    std::stringstream text;
    text << karte.rdbuf();
    return Privattemp::FremdeNummer(text.str(), besitzer);
}

bool Zugriffsrechte::GruppeOhneAndere(gid_t gruppe) {
    auto& lage = buchlage();
    std::lock_guard halt(lage.Halt);
    const IKontenbuch& buch = *lage.Buch;
    // Proven by look-ups, never by what a walk fails to find: the group is this account's
    // primary group and bears its name, as a user-private group does. A shared primary group
    // ("users"), a group named otherwise, an unknown gid or a look-up that fails are open.
    const auto ich = buch.KontoMitNummer(::geteuid());
    if (!ich || ich->Gid != gruppe) return false;
    const auto eintrag = buch.GruppeMitNummer(gruppe);
    if (!eintrag || eintrag->Name.empty() || eintrag->Name != ich->Name) return false;
    for (const auto& mitglied : eintrag->Mitglieder) {
        if (mitglied == ich->Name) continue;
        const auto konto = buch.KontoMitNamen(mitglied);
        if (!konto || !eigenerBesitzer(konto->Uid)) return false;
    }
    // What the walk lists counts against it; a directory service that does not enumerate hides
    // its accounts, which is why the name had to prove it first.
    if (!lage.Alle) lage.Alle = buch.Alle();
    for (const auto& konto : *lage.Alle)
        if (konto.Gid == gruppe && !eigenerBesitzer(konto.Uid)) return false;
    return true;
}

bool Zugriffsrechte::EngeOrdnerEin(const fs::path& ordner, unsigned modus) {
    Dateideskriptor fd(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (fd.Fd() < 0 || ::fstat(fd.Fd(), &info) != 0) return false;
    // Only the operator's own folder that no other account can change: the others stay as they
    // are and are named by the checks that meet them. A chmod is no mend for an ACL of others.
    if (info.st_uid != ::geteuid() || fremdAenderbar(ordner, info, AndereDuerfenSchreiben(info, fd.Fd()))) return false;
    // A folder others may only read was accepted as it stands and still is.
    if ((info.st_mode & S_IWGRP) == 0 || (info.st_mode & 07777 & ~static_cast<mode_t>(modus)) == 0) return false;
    setze(fd.Fd(), modus, ordner);
    Hinweiszeile::Schreibe(ordner.string() + " war für andere Konten offen (Rechte " + oktal(info.st_mode) +
                           "); jetzt gehört er nur noch diesem (" + oktal(modus) + ").");
    return true;
}

std::optional<std::string> Zugriffsrechte::FremdAenderbarWeg(const fs::path& pfad) {
    std::error_code fehler;
    const fs::path voll = fs::absolute(pfad, fehler).lexically_normal();
    if (fehler) return inAnfuehrung(pfad) + " lässt sich nicht prüfen: " + fehler.message();
    std::vector<Befund> befunde;
    // The last link followed, for a finding beyond it: the link is named, and where nothing else
    // mends it without harm (another account's folder), removing this account's own link of the
    // chain does; a link of root's or of another account may serve others, and stays.
    std::optional<std::pair<fs::path, fs::path>> verweis;
    std::optional<fs::path> eigenerVerweis;
    const auto melde = [&](std::optional<Befund> befund) {
        if (!befund) return;
        if (verweis) {
            befund->Text = inAnfuehrung(verweis->first) + " ist ein Verweis auf " + inAnfuehrung(verweis->second) +
                           ", und " + befund->Text;
            if (befund->Abhilfe.empty() && eigenerVerweis) befund->Abhilfe = "rm " + fuerShell(*eigenerVerweis);
        }
        for (const auto& b : befunde)
            if (b.Text == befund->Text) return;
        befunde.push_back(std::move(*befund));
    };
    // An entry that cannot be looked at ends the walk; the link before it is not to blame.
    const auto ende = [&](std::string text) -> std::optional<std::string> {
        befunde.push_back({std::move(text), ""});
        return Darstellung(befunde);
    };
    struct stat info {};
    if (::lstat("/", &info) != 0) return ende(inAnfuehrung("/") + " lässt sich nicht prüfen: " + systemText(errno));
    melde(fremdAenderbar("/", info, AndereDuerfenSchreiben("/", info)));
    // The folder reached so far, every entry of it checked; the names still to go.
    fs::path ordner = "/";
    struct stat ordnerInfo = info;
    const fs::path relativ = voll.relative_path();
    std::deque<fs::path> rest(relativ.begin(), relativ.end());
    int verweise = 0;
    while (!rest.empty()) {
        const fs::path name = rest.front();
        rest.pop_front();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // Every folder reached is a real one, so its parent is the one above it by name.
            ordner = ordner.parent_path();
            if (::lstat(ordner.c_str(), &ordnerInfo) != 0)
                return ende(inAnfuehrung(ordner) + " lässt sich nicht prüfen: " + systemText(errno));
            continue;
        }
        const fs::path eintrag = ordner / name;
        if (::lstat(eintrag.c_str(), &info) != 0)
            return ende(inAnfuehrung(eintrag) + " lässt sich nicht prüfen: " + systemText(errno));
        // A folder others may write could swap the entry, unless the sticky bit keeps them from
        // renaming or removing it: then the entry must be this account's own or root's.
        if (const auto schreiber = AndereDuerfenSchreiben(ordner, ordnerInfo)) {
            if ((ordnerInfo.st_mode & S_ISVTX) == 0 || schreiber.Acl()) {
                melde(fremdAenderbar(ordner, ordnerInfo, schreiber));
            } else if (!eigenerBesitzer(info.st_uid)) {
                // Nothing of the other account's is handed over: what it placed stays its own.
                melde(Befund{inAnfuehrung(eintrag) + " liegt in " + inAnfuehrung(ordner) +
                                 ", in dem jedes Konto Einträge anlegen darf, und gehört " + Besitz(info.st_uid),
                             ""});
            }
        }
        // A folder on the way is judged by what may happen to the entries in it, on the next step.
        if (S_ISDIR(info.st_mode) && !rest.empty()) {
            if (!eigenerBesitzer(info.st_uid)) melde(fremdAenderbar(eintrag, info, {}));
        } else {
            melde(fremdAenderbar(eintrag, info, AndereDuerfenSchreiben(eintrag, info)));
        }
        if (S_ISLNK(info.st_mode)) {
            // Where the link leads is checked the same way, from the root or from its folder.
            if (++verweise > 40) return ende(inAnfuehrung(eintrag) + " lässt sich nicht prüfen: " + systemText(ELOOP));
            const auto ziel = fs::read_symlink(eintrag, fehler);
            if (fehler) return ende(inAnfuehrung(eintrag) + " lässt sich nicht prüfen: " + fehler.message());
            verweis = {eintrag, ziel};
            if (info.st_uid == ::geteuid()) eigenerVerweis = eintrag;
            const fs::path weiter = ziel.relative_path();
            rest.insert(rest.begin(), weiter.begin(), weiter.end());
            if (ziel.is_absolute()) {
                ordner = "/";
                if (::lstat("/", &ordnerInfo) != 0)
                    return ende(inAnfuehrung("/") + " lässt sich nicht prüfen: " + systemText(errno));
            }
            continue;
        }
        ordner = eintrag;
        ordnerInfo = info;
    }
    if (befunde.empty()) return std::nullopt;
    return Darstellung(befunde);
}

namespace {

// Whether the group of `info` is this account's private group.
bool gruppePrivat(const struct stat& info) { return Zugriffsrechte::GruppeOhneAndere(info.st_gid); }

// Whether the ACL gives another account or a group other than the private one read.
bool aclLeser(const Zugriffsliste& liste) {
    for (const auto& eintrag : liste.Eintraege) {
        if ((eintrag.Rechte & Zugriffsliste::Lesen) == 0) continue;
        if (eintrag.Typ == Zugriffsliste::Art::Benutzer && !eigenerBesitzer(static_cast<uid_t>(eintrag.Id))) return true;
        if (eintrag.Typ == Zugriffsliste::Art::BenannteGruppe && !Zugriffsrechte::GruppeOhneAndere(static_cast<gid_t>(eintrag.Id)))
            return true;
    }
    return false;
}

// The folder that holds a secret, as the open through it goes: another account must not be able
// to remove or swap the file. This account's folder that only its private group may also write
// loses the group's write; a shared folder with the sticky bit keeps others from this account's
// entries. Returns whether the folder is such a shared one; a finding goes to `befunde`.
bool pruefeGeheimOrdner(int fd, const fs::path& ordner, const fs::path& datei, std::vector<Befund>& befunde) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " wird nicht benutzt: der Ordner " +
                               inAnfuehrung(ordner) + " lässt sich nicht prüfen: " + systemText(nummer));
    }
    auto schreiber = Zugriffsrechte::AndereDuerfenSchreiben(info, fd);
    // A handle that only holds the folder's place (root's 0711) reads its ACL through /proc; where
    // there is none, the folder is read by its name, as long as the name stays that very folder.
    if (schreiber.Unlesbar && !schreiber.InhaltUnlesbar) {
        struct stat vorher {}, nachher {};
        const auto gleich = [&](const struct stat& s) { return s.st_dev == info.st_dev && s.st_ino == info.st_ino; };
        std::error_code fehler;
        const auto echt = fs::canonical(ordner, fehler);
        if (!fehler && ::lstat(echt.c_str(), &vorher) == 0 && gleich(vorher)) {
            const auto liste = Zugriffsliste::LiesOhneVerweis(echt);
            const auto vorgabe = Zugriffsliste::LiesVorgabeOhneVerweis(echt);
            if (::lstat(echt.c_str(), &nachher) == 0 && gleich(nachher)) schreiber = schreiberNach(info, liste, vorgabe);
        }
    }
    // Sticky and open by its mode alone (/tmp): entries of others cannot be moved there. The
    // sticky bit never keeps the folder's owner from them, so the folder must be this account's
    // or root's; another account's is refused below.
    if (schreiber.Modus && !schreiber.Acl() && (info.st_mode & S_ISVTX) != 0 && eigenerBesitzer(info.st_uid))
        return true;
    if (auto befund = fremdAenderbar(ordner, info, schreiber)) {
        befunde.push_back(std::move(*befund));
        return false;
    }
    // Only the group's write goes: the folder may be one that others rightly read (a home).
    if (info.st_uid == ::geteuid() && (info.st_mode & S_IWGRP) != 0) {
        const unsigned enger = info.st_mode & 07777 & ~static_cast<unsigned>(S_IWGRP);
        setze(fd, enger, ordner);
        Hinweiszeile::Schreibe(ordner.string() + " war für seine Gruppe schreibbar (Rechte " + oktal(info.st_mode) +
                               "); jetzt ändert ihn nur noch dieses Konto (" + oktal(enger) + ").");
    }
    return false;
}

// Why the narrowing was needed, for the line that says so.
std::string grundDerEinengung(const fs::path& datei, const struct stat& info, bool andereLesen) {
    const bool fuerAndere = andereLesen || (info.st_mode & S_IROTH) != 0 ||
                            ((info.st_mode & S_IRGRP) != 0 && !gruppePrivat(info));
    const bool gruppeLiest = (info.st_mode & S_IRGRP) != 0 && !fuerAndere;
    const bool gruppeSchreibt = (info.st_mode & S_IWGRP) != 0;
    std::string grund;
    if (fuerAndere) grund = "für andere Konten lesbar";
    if (gruppeLiest || gruppeSchreibt) {
        if (!grund.empty()) grund += " und ";
        grund += std::string("für seine Gruppe ") +
                 (gruppeLiest && gruppeSchreibt ? "les- und schreibbar" : gruppeSchreibt ? "schreibbar" : "lesbar");
    }
    if (grund.empty()) grund = "weiter offen als nötig (Rechte " + oktal(info.st_mode) + ")";
    return datei.string() + " war " + grund + "; jetzt " + (gruppeSchreibt ? "liest und ändert" : "liest") +
           " es nur noch dieses (0600).";
}

// The refusal of a secret file: its own finding alone in the form the mend follows from its
// content, else every finding of the file and its folder at once. `verweis`: the link at the
// file's name that led here, named with the mend of putting the file itself in its place.
[[noreturn]] void lehneAb(const fs::path& datei, const std::optional<fs::path>& verweis, std::vector<Befund> befunde,
                          bool nurDatei) {
    const auto& name = verweis ? *verweis : datei;
    std::string kopf = "Die Datei " + inAnfuehrung(name);
    if (verweis) kopf += " ist ein Verweis auf " + inAnfuehrung(datei) + " und";
    if (nurDatei && !verweis) {
        auto& b = befunde.front();
        throw EinAusgabeFehler(kopf + b.Text + " und wird nicht benutzt" +
                               (b.Abhilfe.empty() ? "." : ". Nach Prüfung ihres Inhalts: " + b.Abhilfe));
    }
    // The file's own mends come after checking what it holds; the folder's alone need not.
    bool mitDatei = false;
    for (auto& b : befunde) {
        if (!b.Text.starts_with(" ")) continue;
        mitDatei = true;
        b.Text = inAnfuehrung(datei) + b.Text;
        if (b.Text.ends_with(",")) b.Text.pop_back();
    }
    std::string text = kopf + " wird nicht benutzt: " +
                       Darstellung(befunde, mitDatei ? "Abhilfe, nach Prüfung ihres Inhalts: " : "Abhilfe: ");
    if (verweis) {
        const bool mittel = std::any_of(befunde.begin(), befunde.end(), [](const Befund& b) { return !b.Abhilfe.empty(); });
        text += std::string(mittel ? ", oder nach Prüfung ihres Inhalts" : ". Abhilfe, nach Prüfung ihres Inhalts:") +
                " die Datei selbst an die Stelle des Verweises legen: rm " + fuerShell(*verweis) + " && cp " +
                fuerShell(datei) + " " + fuerShell(*verweis) + " && chmod 600 " + fuerShell(*verweis);
    }
    throw EinAusgabeFehler(text);
}

// The check of a secret file, and the handle it passed (-1 when the file is missing).
Dateideskriptor oeffneGeheim(const fs::path& datei, bool& eingeengt) {
    eingeengt = false;
    fs::path pfad = datei;
    // The link at the file's name, when one led on: the text names it.
    std::optional<fs::path> verweis;
    for (int verweise = 0;; ++verweise) {
        const fs::path ordner = pfad.has_parent_path() ? pfad.parent_path() : fs::path(".");
        const fs::path name = pfad.filename();
        // Through a link of the operator's, as the read goes; the file is then opened in the
        // folder that was checked, and read from the handle that was checked.
        Dateideskriptor ordnerFd(Zugriffsrechte::OeffneOrdner(AT_FDCWD, ordner, 0));
        if (ordnerFd.Fd() < 0) {
            const int nummer = errno;
            // Where a link leads into a folder that is not there, whoever removed it may have
            // removed the file: that is no missing file.
            if (nummer == ENOENT && verweis)
                throw EinAusgabeFehler("Die Datei " + inAnfuehrung(*verweis) + " ist ein Verweis auf " +
                                       inAnfuehrung(pfad) + " und wird nicht benutzt: der Ordner " +
                                       inAnfuehrung(ordner) + " fehlt.");
            if (nummer == ENOENT) return Dateideskriptor(-1);
            throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " wird nicht benutzt: der Ordner " +
                                   inAnfuehrung(ordner) + " lässt sich nicht öffnen: " + systemText(nummer));
        }
        std::vector<Befund> befunde;
        const bool geteilt = pruefeGeheimOrdner(ordnerFd.Fd(), ordner, pfad, befunde);
        struct stat ordnerInfo {};
        const bool ordnerEigen = ::fstat(ordnerFd.Fd(), &ordnerInfo) == 0 && ordnerInfo.st_uid == ::geteuid();
        Dateideskriptor fd(::openat(ordnerFd.Fd(), name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
        struct stat info {};
        if (fd.Fd() < 0 || ::fstat(fd.Fd(), &info) != 0) {
            const int nummer = errno;
            // A folder that fails is refused also where the file is missing: it is about to be
            // written there.
            if (nummer == ENOENT && !befunde.empty()) lehneAb(pfad, verweis, std::move(befunde), false);
            if (nummer == ENOENT) return Dateideskriptor(-1);
            struct stat link {};
            const bool istVerweis = (nummer == ELOOP || nummer == EMLINK) &&
                                    ::fstatat(ordnerFd.Fd(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                                    S_ISLNK(link.st_mode);
            if (!istVerweis || verweise >= 40)
                throw EinAusgabeFehler("Die Datei " + inAnfuehrung(verweis.value_or(datei)) +
                                       " lässt sich nicht öffnen und wird nicht benutzt: " +
                                       systemText(istVerweis ? ELOOP : nummer));
            // The link is checked as the file would be, then where it leads as the file itself.
            if (geteilt && !eigenerBesitzer(link.st_uid))
                befunde.push_back({" liegt in " + inAnfuehrung(ordner) + ", in dem jedes Konto Einträge anlegen darf, "
                                   "und ist ein Verweis, der " + Besitz(link.st_uid) + " gehört",
                                   ""});
            if (!befunde.empty()) lehneAb(pfad, verweis, std::move(befunde), false);
            std::vector<char> ziel(PATH_MAX + 1);
            const auto laenge = ::readlinkat(ordnerFd.Fd(), name.c_str(), ziel.data(), ziel.size());
            if (laenge < 0 || static_cast<std::size_t>(laenge) >= ziel.size())
                throw EinAusgabeFehler("Die Datei " + inAnfuehrung(pfad) + " lässt sich nicht lesen: " + systemText(errno));
            const fs::path wohin(std::string(ziel.data(), static_cast<std::size_t>(laenge)));
            if (!verweis) verweis = pfad;
            pfad = wohin.is_absolute() ? wohin : ordner / wohin;
            continue;
        }
        if (!S_ISREG(info.st_mode))
            throw EinAusgabeFehler("An der Stelle der Datei " + inAnfuehrung(pfad) +
                                   " steht etwas anderes; es wird nicht benutzt.");
        const bool eigen = info.st_uid == ::geteuid();
        const bool ordnerBefund = !befunde.empty();
        const auto liste = Zugriffsliste::Lies(fd.Fd());
        if (!eigenerBesitzer(info.st_uid) || (geteilt && !eigen)) {
            // The other account keeps its file: in this account's own folder it is moved aside
            // and a copy of this account's takes its place; anywhere else no command mends it
            // (a link of this account's to it is replaced, below).
            std::string mittel;
            if (!verweis && !geteilt && !ordnerBefund && ordnerEigen)
                mittel = "mv " + fuerShell(pfad) + " " + fuerShell(pfad.string() + ".fremd") + " && cp " +
                         fuerShell(pfad.string() + ".fremd") + " " + fuerShell(pfad) + " && chmod 600 " + fuerShell(pfad);
            befunde.push_back({" gehört " + Besitz(info.st_uid) + ", nicht diesem,", mittel});
        } else if (const auto schreiber = schreiberNach(info, liste)) {
            std::vector<std::string> teile, mittel;
            if (schreiber.Modus) {
                teile.push_back("auch andere Konten ändern (Rechte " + oktal(info.st_mode) + ")");
                // Root's file loses the write of others; who may read it stays as it was.
                mittel.push_back(std::string(eigen ? "chmod 600 " : "sudo chmod go-w ") + fuerShell(pfad));
            }
            // A chmod narrows only the mask; the ACL's entries stay and go with setfacl alone.
            if (schreiber.Acl()) {
                teile.push_back(schreiber.AclText());
                if (auto acl = schreiber.AclAbhilfe(pfad, !eigen); !acl.empty()) mittel.push_back(std::move(acl));
            }
            Befund befund{" dürfen " + teile[0], ""};
            for (std::size_t i = 1; i < teile.size(); ++i) befund.Text += " und " + teile[i];
            // Root's file outside this account's home may serve others: no command changes it.
            if (eigen || Zugriffsrechte::RootsImHeim(pfad))
                for (const auto& m : mittel) befund.Abhilfe += (befund.Abhilfe.empty() ? "" : " && ") + m;
            befunde.push_back(std::move(befund));
        }
        if (!befunde.empty()) {
            // Of the file alone, its text keeps the form it always had; with the folder's, the
            // findings are named together, so that one round of mends suffices.
            lehneAb(pfad, verweis, std::move(befunde), !ordnerBefund);
        }
        // Root's file is trusted as it stands: this account could not narrow it, and root chose.
        if (eigen && (info.st_mode & 077) != 0) {
            setze(fd.Fd(), Zugriffsrechte::GeheimeDatei, pfad);
            Hinweiszeile::Schreibe(grundDerEinengung(pfad, info, aclLeser(liste)));
            eingeengt = true;
        }
        return Dateideskriptor(fd.Gib());
    }
}

}  // namespace

bool Zugriffsrechte::PruefeGeheim(const fs::path& datei) {
    bool eingeengt = false;
    oeffneGeheim(datei, eingeengt);
    return eingeengt;
}

std::optional<std::string> Zugriffsrechte::LiesGeheim(const fs::path& datei) {
    bool eingeengt = false;
    auto fd = oeffneGeheim(datei, eingeengt);
    if (fd.Fd() < 0) return std::nullopt;
    std::string inhalt;
    char stueck[16384];
    for (;;) {
        const auto n = ::read(fd.Fd(), stueck, sizeof stueck);
        if (n > 0) {
            inhalt.append(stueck, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            const int nummer = errno;
            Tilge(inhalt);
            Tilge(std::span(reinterpret_cast<std::uint8_t*>(stueck), sizeof stueck));
            throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " lässt sich nicht lesen: " + systemText(nummer));
        }
    }
    Tilge(std::span(reinterpret_cast<std::uint8_t*>(stueck), sizeof stueck));
    return inhalt;
}

}  // namespace orvane::plattform
