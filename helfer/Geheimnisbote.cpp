#include "helfer/Geheimnisbote.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

#include "kunde/Dateien.h"
#include "kunde/GeheimnisOrte.h"
#include "kunde/GitInfo.h"
#include "kunde/Rechnergeheimnisse.h"
#include "modell/austausch/GeheimnisMeldung.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Geheimnis;
using modell::GeheimnisZustand;

namespace {

plattform::Bytes LiesGanz(const fs::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein) throw plattform::EinAusgabeFehler(pfad.string() + " lässt sich nicht lesen.");
    plattform::Bytes bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (ein.bad()) throw plattform::EinAusgabeFehler(pfad.string() + " lässt sich nicht lesen.");
    return bytes;
}

// The file behind an open descriptor, read straight into one buffer of its size (no copy of the
// plain bytes is left in freed memory); `pfad` only names it in the message.
plattform::Bytes LiesGanz(int fd, const fs::path& pfad, std::size_t groesse) {
    plattform::Bytes bytes(groesse);
    std::size_t gelesen = 0;
    while (gelesen < bytes.size()) {
        const auto n = ::read(fd, bytes.data() + gelesen, bytes.size() - gelesen);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            plattform::Tilge(bytes);
            throw plattform::EinAusgabeFehler(pfad.string() + " lässt sich nicht lesen.");
        }
        if (n == 0) break;
        gelesen += static_cast<std::size_t>(n);
    }
    bytes.resize(gelesen);
    return bytes;
}

// Wipes the plain bytes however the step ends.
struct Tilger {
    plattform::Bytes& bytes;
    ~Tilger() { plattform::Tilge(bytes); }
};

}  // namespace

Geheimnisbote::Geheimnisbote(std::shared_ptr<kunde::DienstKunde> dienst, std::shared_ptr<kunde::DienstKunde> nachrichten,
                             kunde::HelferEinstellungen einstellungen, fs::path basis,
                             std::shared_ptr<const kunde::EigeneSchluessel> schluessel,
                             std::shared_ptr<kunde::Vertrauen> vertrauen, plattform::Uhr& uhr,
                             std::optional<fs::path> signaturPfad, Fehlerzeile fehler)
    : dienst_(std::move(dienst)),
      nachrichten_(std::move(nachrichten)),
      einstellungen_(std::move(einstellungen)),
      basis_(std::move(basis)),
      schluessel_(std::move(schluessel)),
      vertrauen_(std::move(vertrauen)),
      uhr_(uhr),
      signaturPfad_(std::move(signaturPfad)),
      fehler_(fehler ? std::move(fehler) : Fehlerausgabe::Standard()),
      ich_(einstellungen_.RechnerName()) {}

void Geheimnisbote::RundeAsync(std::stop_token stop) {
    // A computer listed twice keeps its first entry; the pin still catches a changed key.
    Schluesselliste schluessel;
    for (auto& eintrag : dienst_->RechnerSchluesselAsync(stop)) schluessel.try_emplace(eintrag.Rechner, eintrag);
    const auto finde = [&](const std::string& rechner) -> const modell::RechnerSchluessel* {
        const auto it = schluessel.find(rechner);
        return it == schluessel.end() ? nullptr : &it->second;
    };

    for (const auto& g : dienst_->GeheimnisseAsync(std::nullopt, ich_, stop))
        if (g.Zustand == GeheimnisZustand::Angefordert) AnforderungAsync(g, finde(g.An), stop);
    for (const auto& g : dienst_->GeheimnisseAsync(ich_, std::nullopt, stop))
        if (g.Zustand == GeheimnisZustand::Wartet) EingangAsync(g, finde(g.Von), stop);

    const auto jetzt = uhr_.Jetzt();
    std::lock_guard sperre(sperre_);
    for (const auto& [id, frage] : offen_)
        if (!entschieden_.contains(id) && (jetzt - frage.Seit).Sekunden() > static_cast<double>(FreigabeSekunden))
            entschieden_.emplace(id, false);
}

std::vector<Rueckfrage> Geheimnisbote::Offen() const {
    std::vector<Rueckfrage> liste;
    {
        std::lock_guard sperre(sperre_);
        for (const auto& [id, frage] : offen_) liste.push_back(frage);
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Rueckfrage& a, const Rueckfrage& b) { return a.Seit.UtcTicks() < b.Seit.UtcTicks(); });
    return liste;
}

bool Geheimnisbote::Entscheide(std::string_view id, bool freigegeben) {
    std::lock_guard sperre(sperre_);
    const std::string schluessel(id);
    if (!offen_.contains(schluessel)) return false;
    return entschieden_.emplace(schluessel, freigegeben).second;
}

void Geheimnisbote::AnforderungAsync(const Geheimnis& g, const modell::RechnerSchluessel* schluessel,
                                     std::stop_token stop) {
    if (!schluessel) return AblehnenAsync(g, g.An + " hat keine Rechnerschlüssel gemeldet.", stop);
    const auto lage = vertrauen_->Pruefe(*schluessel);
    if (!lage.Gleich) return AblehnenAsync(g, lage.Fehler.value_or(""), stop);

    if (g.Rueckfrage) {
        std::optional<bool> entscheidung;
        bool neu = false;
        {
            std::lock_guard sperre(sperre_);
            if (!offen_.contains(g.Id)) {
                const auto quelle = kunde::GeheimnisOrte::Aufloesen(einstellungen_, basis_, g.Quelle.value_or(""),
                                                                    g.Name, std::nullopt, signaturPfad_)
                                        .first;
                offen_.emplace(g.Id, Rueckfrage{g, lage.Fingerabdruck, uhr_.Jetzt().Utc(),
                                                quelle ? quelle->Projekt : std::nullopt});
                // A decision of an earlier question about the same request answers the next round.
                neu = true;
            } else if (const auto it = entschieden_.find(g.Id); it != entschieden_.end()) {
                entscheidung = it->second;
                offen_.erase(g.Id);
            }
        }
        if (neu) return FragenAsync(g, lage.Fingerabdruck, stop);
        if (!entscheidung) return;
        if (!*entscheidung) return AblehnenAsync(g, "Auf " + ich_ + " nicht freigegeben (Nein oder keine Antwort).", stop);
    } else if (!lage.Bestaetigt) {
        return AblehnenAsync(g,
                             g.An + " ist auf " + ich_ + " nicht bestätigt (Fingerabdruck " + lage.Fingerabdruck +
                                 "; dort geheimnis_vertrauen).",
                             stop);
    }

    const auto [ort, fehler] = kunde::GeheimnisOrte::Aufloesen(einstellungen_, basis_, g.Quelle.value_or(""), g.Name,
                                                               std::nullopt, signaturPfad_);
    if (fehler) return AblehnenAsync(g, *fehler, stop);
    const fs::path datei = ort->Datei;
    std::error_code fc;
    if (!fs::is_regular_file(datei, fc))
        return AblehnenAsync(g, g.Quelle.value_or("") + "/" + g.Name + " gibt es auf " + ich_ + " nicht.", stop);
    const auto groesse = fs::file_size(datei, fc);
    if (fc) throw plattform::EinAusgabeFehler(datei.string() + ": " + fc.message());
    if (groesse > static_cast<std::uintmax_t>(HoechstGroesse)) return AblehnenAsync(g, "Datei grösser als 10 MB.", stop);

    // The own secrets never go out, whatever place led to them; checked on the file as read.
    const kunde::Rechnergeheimnisse eigene(basis_);
    const plattform::Dateideskriptor quelle(::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (quelle.Fd() < 0) throw plattform::EinAusgabeFehler(datei.string() + " lässt sich nicht lesen.");
    if (auto nein = eigene.AbweisungOffen(quelle.Fd(), g.Quelle.value_or("") + "/" + g.Name))
        return AblehnenAsync(g, *nein, stop);
    auto klar = LiesGanz(quelle.Fd(), datei, static_cast<std::size_t>(groesse));
    plattform::Bytes paket;
    {
        Tilger tilger{klar};
        paket = modell::Geheimnisschutz::Verschluessele(klar, g, schluessel->Verschluesseln, schluessel_->Signatur());
    }
    if (const auto antwort = dienst_->LiefernAsync(g.Id, static_cast<std::int64_t>(groesse), paket, stop))
        fehler_("Geheimnis " + g.Id + ": " + *antwort);
}

std::optional<std::string> Geheimnisbote::NichtIgnoriert(const std::string& repo, const fs::path& ziel,
                                                         std::stop_token stop) const {
    const fs::path basis = fs::path(repo).lexically_normal();
    const fs::path relativ = ziel.lexically_normal().lexically_relative(basis);
    // The old copy and the protected write's temporary neighbour lie beside the target; none of
    // them may be committed either.
    const std::vector<std::string> namen = {relativ.generic_string(), relativ.generic_string() + ".alt",
                                            relativ.generic_string() + ".0.teil"};
    for (const auto& name : namen) {
        const auto antwort = kunde::GitInfo::GitAsync(repo, {"check-ignore", name}, stop);
        if (!antwort || antwort->empty())
            return name + " wird von Git nicht ignoriert – Geheimnisse nie ungewollt ins Repo.";
    }
    return std::nullopt;
}

void Geheimnisbote::EingangAsync(const Geheimnis& g, const modell::RechnerSchluessel* schluessel,
                                 std::stop_token stop) {
    if (!schluessel) return AblehnenAsync(g, g.Von + " hat keine Rechnerschlüssel gemeldet.", stop);
    const auto lage = vertrauen_->Pruefe(*schluessel);
    if (!lage.Gleich) return AblehnenAsync(g, lage.Fehler.value_or(""), stop);
    const bool eingang = g.Ziel == "eingang";
    if (!eingang && !lage.Bestaetigt)
        return AblehnenAsync(g,
                             g.Von + " ist auf " + ich_ + " nicht bestätigt (Fingerabdruck " + lage.Fingerabdruck +
                                 "); ohne Bestätigung nur Ziel eingang.",
                             stop);

    const auto [ort, fehler] =
        kunde::GeheimnisOrte::Aufloesen(einstellungen_, basis_, g.Ziel, g.Name, g.Von, signaturPfad_);
    if (fehler) return AblehnenAsync(g, *fehler, stop);
    fs::path ziel = ort->Datei;
    if (auto nein = kunde::Rechnergeheimnisse(basis_).AbweisungZiel(ziel, g.Ziel + "/" + g.Name))
        return AblehnenAsync(g, *nein, stop);
    if (ort->Repo)
        if (auto grund = NichtIgnoriert(*ort->Repo, ziel, stop)) return AblehnenAsync(g, *grund, stop);

    std::error_code fc;
    if (eingang) {
        ziel = Frei(ziel);
    } else if (fs::exists(ziel, fc) && !g.Ueberschreiben) {
        return AblehnenAsync(g, g.Ziel + "/" + g.Name + " gibt es schon (ohne Überschreiben).", stop);
    }

    auto paket = dienst_->GeheimnisPaketAsync(g.Id, stop);
    if (!paket) return;
    plattform::Bytes klar;
    try {
        klar = modell::Geheimnisschutz::Entschluessele(*paket, g, schluessel_->Vereinbarung(), schluessel->Signieren);
    } catch (const plattform::Fehler& f) {
        return AblehnenAsync(g, std::string("Prüfung fehlgeschlagen: ") + f.Meldung(), stop);
    }
    Tilger tilger{klar};

    if (fs::exists(ziel, fc)) {
        // The old secret stays owner-only, like the new one.
        auto alt = LiesGanz(ziel);
        Tilger altTilger{alt};
        kunde::Dateien::SchreibeGeschuetzt(fs::path(ziel.string() + ".alt"), alt);
    }
    kunde::Dateien::SchreibeGeschuetzt(ziel, klar);
    const auto sha = plattform::Sha256Hex(klar);
    dienst_->MeldenAsync(g.Id, modell::GeheimnisMeldung{GeheimnisZustand::Abgeholt, sha, std::nullopt}, stop);
}

void Geheimnisbote::FragenAsync(const Geheimnis& g, const std::string& fingerabdruck, std::stop_token stop) {
    const std::string text = "Rückfrage Geheimnis: " + g.An + " (ohne Recht „Geheimnisse“) will " +
                             g.Quelle.value_or("") + "/" + g.Name + " von " + ich_ + ". Fingerabdruck " + g.An +
                             ": " + fingerabdruck + ". " + "Nur Ulbo entscheidet, am Rechner " + ich_ +
                             ": http://127.0.0.1:" + std::to_string(einstellungen_.Port) +
                             "/freigabe – Claude klickt dort nicht. " + "Ohne Antwort in " +
                             std::to_string(FreigabeSekunden / 60) + " Minuten abgelehnt.";
    fehler_(text);
    // The first project of `repos` in the order of the settings file.
    std::optional<std::string> projekt;
    if (einstellungen_.ReposFolge && !einstellungen_.ReposFolge->empty())
        projekt = einstellungen_.ReposFolge->front();
    else if (einstellungen_.Repos && !einstellungen_.Repos->empty())
        projekt = einstellungen_.Repos->begin()->first;
    if (projekt) nachrichten_->NachrichtSendenAsync(*projekt, ich_, "rechner:" + ich_, text, stop);
}

void Geheimnisbote::AblehnenAsync(const Geheimnis& g, const std::string& grund, std::stop_token stop) {
    fehler_("Geheimnis " + g.Id + " abgelehnt: " + grund);
    dienst_->MeldenAsync(g.Id, modell::GeheimnisMeldung{GeheimnisZustand::Abgelehnt, std::nullopt, grund}, stop);
}

fs::path Geheimnisbote::Frei(const fs::path& pfad) {
    std::error_code fc;
    if (!fs::exists(pfad, fc)) return pfad;
    const auto stamm = pfad.stem().string();
    const auto endung = pfad.extension().string();
    for (int n = 1;; ++n) {
        auto kandidat = pfad.parent_path() / (stamm + "-" + std::to_string(n) + endung);
        if (!fs::exists(kandidat, fc)) return kandidat;
    }
}

}  // namespace orvane::helfer
