#include "helfer/HelferApp.h"

#include <system_error>

#include "helfer/Freigabeseite.h"
#include "helfer/Herkunftspruefung.h"
#include "helfer/Prozessblick.h"
#include "helfer/Startrat.h"
#include "helfer/fremdbau/Paketlader.h"
#include "helfer/ki/Anschluesse.h"
#include "helfer/ki/KiWerkzeuge.h"
#include "helfer/Programmsuche.h"
#include "helfer/werkzeugpflege/AdminBruecke.h"
#include "helfer/werkzeugpflege/AdminEinrichtung.h"
#include "helfer/werkzeugpflege/Aktivierung.h"
#include "helfer/werkzeugpflege/ClaudePflege.h"
#include "helfer/werkzeugpflege/Geraetewege.h"
#include "helfer/werkzeugpflege/McpPflege.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "ki/KiStarter.h"
#include "modell/ressourcen/Gespraeche.h"
#include "kunde/ClaudeSitzungen.h"
#include "kunde/Fremdbauziele.h"
#include "modell/ModellJson.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

using plattform::HttpDienstAnfrage;
using plattform::HttpDienstAntwort;

namespace {
std::uint16_t PortAus(const kunde::HelferEinstellungen& einstellungen, const std::optional<std::uint16_t>& vorgabe) {
    if (vorgabe) return *vorgabe;
    if (einstellungen.Port < 1 || einstellungen.Port > 65535)
        throw plattform::ArgumentFehler("Der Port " + std::to_string(einstellungen.Port) +
                                        " liegt nicht zwischen 1 und 65535.");
    return static_cast<std::uint16_t>(einstellungen.Port);
}

bool OrdnerDa(const std::string& ordner) {
    std::error_code fehler;
    return !ordner.empty() && std::filesystem::is_directory(ordner, fehler);
}
}  // namespace

std::unique_ptr<HelferApp> HelferApp::Baue(kunde::HelferEinstellungen einstellungen,
                                           std::shared_ptr<kunde::DienstKunde> kunde, HelferOptionen optionen) {
    if (!kunde) throw plattform::ArgumentFehler("Der Helfer braucht einen Dienstkunden.");
    auto port = PortAus(einstellungen, optionen.Port);
    std::unique_ptr<HelferApp> app(
        new HelferApp(std::move(einstellungen), std::move(kunde), std::move(optionen), port));
    app->BildeRouten();
    app->ausfuehrer_ = std::make_unique<Bauausfuehrer>(
        app->kunde_, app->kunde_, std::make_shared<BauStarter>(), app->einstellungen_,
        [a = app.get()](std::string_view projekt) { return a->RepoVonProjekt(projekt); },
        [a = app.get()] { return a->AlleRepoOrdner(); }, [a = app.get()] { return a->AlleRepoPaare(); },
        BauausfuehrerOptionen{.Uhr = app->optionen_.Uhr, .Fehler = app->optionen_.Fehler});
    const auto ordner = app->optionen_.Einstellungsordner.value_or(kunde::HelferEinstellungen::Ordner());
    app->reiniger_ = std::make_shared<Reiniger>(
        app->kunde_, app->rechner_, [a = app.get()](std::string_view projekt) { return a->RepoVonProjekt(projekt); },
        [a = app.get()] { return a->AlleRepoOrdner(); }, app->einstellungen_.ReinigenWurzeln, ordner / "reinigung",
        ReinigerOptionen{.Fehler = app->optionen_.Fehler});
    app->ausfuehrer_->SetzeReiniger(app->reiniger_);
    app->ausfuehrer_->SetzeFremdquelle(app->optionen_.Fremdquelle);
    app->reiniger_->Wiederaufnehmen();
    app->abholer_ = std::make_unique<Bauabholer>(
        app->kunde_, app->einstellungen_, [a = app.get()](std::string_view projekt) { return a->RepoVonProjekt(projekt); },
        Bauabholer::WorktreeListe{}, app->optionen_.Fehler);
    app->abholer_->SetzeEinstellungsordner(ordner);
    app->abholer_->SetzeFremdziele([ordner](std::int64_t nr) { return kunde::Fremdbauziele::Lies(ordner, nr); },
                                   [ordner](std::int64_t nr) { kunde::Fremdbauziele::Vergessen(ordner, nr); });
    app->ausfuehrer_->SetzePaketlader(std::make_shared<Paketlader>(
        HttpPaketquelle::Standard(), ordner / "paketspiegel"));
    // One endpoints object for capability questions, one for the AI tools' local calls; both only
    // when the settings list an endpoint.
    const bool mitAnschluessen = app->einstellungen_.Anschluesse && !app->einstellungen_.Anschluesse->empty();
    if (mitAnschluessen) app->ausfuehrer_->SetzeAnschluesse(std::make_shared<Anschluesse>(app->einstellungen_));
    app->ausfuehrer_->SetzeKiWerkzeuge(std::make_shared<KiWerkzeuge>(
        std::make_shared<ki::KiStarter>(), app->einstellungen_,
        mitAnschluessen ? std::make_shared<Anschluesse>(app->einstellungen_) : nullptr));
    app->BaueChatbefehle();
    // The tool care core with its ways; activation over "werkzeuge" below the settings folder.
    {
        ProzessLaeufer laeufer(&ProzessStarter::LaufeAsync);
        ProgrammFinder finder = [](std::string_view name) { return Programmsuche::Finde(name); };
        auto repo = [a = app.get()] { return a->ErsterRepoOrdner(); };
        auto http = werkzeugwege::Werkzeugwege::Kunde("Orvane-Steuerhof-Helfer");
        auto geraete = [laeufer, http, finder, wurzel = ordner / "werkzeuge"](const modell::WerkzeugEintrag& e) {
            return Geraetewege::Fuer(e, laeufer, http, wurzel / e.Weg.value_or(""), finder);
        };
        // Admin set-up only with a settings file to record the mode in; the installer lies next to
        // this program (or in its release store).
        std::shared_ptr<AdminEinrichtung> einrichtung;
        if (app->optionen_.Einstellungspfad) {
            std::error_code fehler;
            const auto programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
            einrichtung = std::make_shared<AdminEinrichtung>(
                *app->optionen_.Einstellungspfad,
                AdminEinrichtung::Finde(fehler ? std::filesystem::current_path() : programm.parent_path()));
            app->ausfuehrer_->SetzeAdminEinrichtung(einrichtung);
        }
        AdminBruecke::Neueinrichtung neu;
        if (einrichtung) neu = [einrichtung](std::stop_token stop) { return einrichtung->EinrichtenAsync(stop); };
        // The bridge's own runner keeps sudo's and the installer's error output for its texts.
        auto bruecke = std::make_shared<const AdminBruecke>(AdminBruecke::Standard({}, std::move(neu)));
        app->ausfuehrer_->SetzeWerkzeugpfleger(std::make_shared<Werkzeugpfleger>(
            laeufer, app->einstellungen_, Werkzeugwege(ordner), finder,
            std::make_shared<ClaudePflege>(laeufer, finder, repo), bruecke, repo, ordner / "werkzeuge" / "bau",
            std::make_shared<McpPflege>(laeufer, finder), geraete,
            std::shared_ptr<Aktivierung>(Aktivierung::Standard(ordner / "werkzeuge"))));
    }
    TaktOptionen taktoptionen{.Periode = app->optionen_.Periode,
                                .Uhr = app->optionen_.Uhr,
                                .Auslauf = app->optionen_.Auslauf,
                                .Fehler = app->optionen_.Fehler};
    app->takt_ = std::make_unique<Takt>(app->BildeRunden(), std::move(taktoptionen));
    return app;
}

HelferApp::HelferApp(kunde::HelferEinstellungen einstellungen, std::shared_ptr<kunde::DienstKunde> kunde,
                     HelferOptionen optionen, std::uint16_t port)
    : einstellungen_(std::move(einstellungen)),
      kunde_(std::move(kunde)),
      optionen_(std::move(optionen)),
      rechner_(einstellungen_.RechnerName()),
      dienst_(port) {
    if (!optionen_.Fehler) optionen_.Fehler = Fehlerausgabe::Standard();
    // Only repositories of the settings' projects are the operator's own for the hook set-up.
    git_ = std::make_unique<kunde::GitInfo>(
        [repos = einstellungen_.Repos](const std::string& projekt) { return repos && repos->contains(projekt); });
    puffer_ = std::make_unique<Puffer>(kunde_, *git_, rechner_, optionen_.Uhr);
    // The AI runs' temporary worktrees are no project folders of the operator.
    if (!optionen_.Hooks.IstLaufordner)
        optionen_.Hooks.IstLaufordner = [](const std::string& ordner) { return Bauausfuehrer::IstLaufordner(ordner); };
    auto claudeOrdner = optionen_.ClaudeSitzungsordner ? *optionen_.ClaudeSitzungsordner
                                                       : kunde::ClaudeSitzungen::Standardordner();
    claudeSitzungen_ = claudeOrdner;
    BaueHookteile();
    hooks_ = std::make_unique<HookBearbeiter>(*puffer_, *git_,
                                              HookBearbeiter::Karten{sitzungen_, projektordner_, titel_},
                                              std::move(claudeOrdner), optionen_.Hooks, optionen_.Fehler,
                                              lebensdauer_.get_token(), optionen_.Uhr);
    BaueChatseite();
}

void HelferApp::BaueChatseite() {
    sitzungsLeser_ = std::make_unique<SitzungsLeser>(claudeSitzungen_);
    verbrauch_ = std::make_unique<VerbrauchsLeser>(
        rechner_, optionen_.Verbrauchsordner.value_or(VerbrauchsLeser::Standardordner()), optionen_.Uhr);
    schlaf_ = std::make_unique<Schlafwaechter>(kunde_, rechner_, optionen_.Uhr, optionen_.Fehler);
    Schlafmelder::Starten(schlaf_.get());
    wach_ = std::make_unique<Wachhalter>(
        [kunde = kunde_, rechner = rechner_](std::stop_token halt) { return kunde->WachAsync(rechner, halt); },
        optionen_.Wachsperre ? optionen_.Wachsperre() : Ruhesperre::FuerSystem());
    if (modell::Gespraeche::IstGruppe(einstellungen_.Cowork))
        cowork_ = std::make_unique<CoworkMelder>(optionen_.Coworkordner.value_or(CoworkMelder::Standardordner()),
                                                 kunde_, rechner_, *einstellungen_.Cowork, optionen_.Uhr);
}

void HelferApp::BaueHookteile() {
    postfach_ = std::make_unique<Postfach>(kunde_, optionen_.Uhr);
    standHinweis_ = std::make_unique<StandHinweis>(kunde_, rechner_);
    auto& teile = optionen_.Hooks;
    if (!teile.Lage)
        teile.Lage = [kunde = kunde_](const std::string& projekt, const std::string& sitzung, std::stop_token stop) {
            return kunde->LageAsync(projekt, sitzung, std::move(stop));
        };
    if (!teile.Rat)
        teile.Rat = [](const std::string& ordner, const std::string& sitzung, const plattform::DatumZeit& jetzt) {
            return Startrat::RatAsync(ordner, sitzung, jetzt);
        };
    auto* postfach = postfach_.get();
    if (!teile.Lebt)
        teile.Lebt = [postfach](const std::string& sitzung, const std::string& projekt) { postfach->Lebt(sitzung, projekt); };
    if (!teile.Merke)
        teile.Merke = [postfach](const std::string& sitzung, const std::string& projekt, std::stop_token stop) {
            postfach->MerkeAsync(sitzung, projekt, std::move(stop));
        };
    if (!teile.Hole) teile.Hole = [postfach](const std::string& sitzung) { return postfach->Hole(sitzung); };
    if (!teile.IstPush) teile.IstPush = [](const plattform::JsonWert& payload) { return StandHinweis::IstPush(payload); };
    if (!teile.PruefePush)
        teile.PruefePush = [stand = standHinweis_.get()](const std::string& projekt, const std::string& ordner,
                                                         const std::string& sitzung, const plattform::DatumZeit& jetzt,
                                                         std::stop_token stop) {
            stand->PruefeAsync(projekt, ordner, sitzung, jetzt, std::move(stop));
        };
}

void HelferApp::BaueChatbefehle() {
    const auto ordnerlisten = optionen_.Verbrauchsordner.value_or(VerbrauchsLeser::Standardordner());
    befehle_ = std::make_unique<Befehlsausfuehrer>(
        kunde_, einstellungen_, [this](std::string_view sitzung) { return OrdnerDerSitzung(sitzung); },
        [this](std::string_view projekt) { return OrdnerVonProjekt(projekt); },
        BefehlsOptionen{.Uhr = optionen_.Uhr,
                        .Projektordner = ordnerlisten.Claude.empty()
                                             ? std::nullopt
                                             : std::optional<std::filesystem::path>(ordnerlisten.Claude.front())});
    chatlaeufer_ = std::make_unique<Chatlaeufer>(
        kunde_,
        [a = ausfuehrer_.get()](const modell::Bauauftrag& auftrag, std::stop_token stop) {
            a->KiLaufAsync(auftrag, std::move(stop));
        },
        rechner_, optionen_.Uhr, optionen_.Fehler);
}

HelferApp::~HelferApp() { Stoppe(); }

Takt::Runden HelferApp::BildeRunden() {
    Takt::Runden runden;
    runden.Setze(Rundenart::Erreichbarkeit, [this](const Taktlage&, std::stop_token halt) {
        dienstErreicht_.store(kunde_->ErreichbarAsync(halt));
    });
    runden.Setze(Rundenart::Ereignisse,
                 [this](const Taktlage&, std::stop_token halt) { puffer_->SendeAsync(halt); });
    runden.Setze(Rundenart::Bauauftraege,
                 [this](const Taktlage&, std::stop_token halt) { ausfuehrer_->AbholenAsync(std::move(halt)); });
    runden.Setze(Rundenart::AngebotMelden, [this](const Taktlage&, std::stop_token halt) {
        ausfuehrer_->AngebotMeldenAsync(std::move(halt), false);
    });
    runden.Setze(Rundenart::AngebotAuffrischen, [this](const Taktlage&, std::stop_token halt) {
        ausfuehrer_->AngebotAuffrischenAsync(std::move(halt));
    });
    // Tool care is not part of this helper: the tool round only refreshes the AI offer.
    runden.Setze(Rundenart::Werkzeuge,
                 [this](const Taktlage&, std::stop_token halt) { ausfuehrer_->WerkzeugRundeAsync(std::move(halt)); });
    runden.Setze(Rundenart::Zweige,
                 [this](const Taktlage&, std::stop_token halt) { abholer_->AbholenAsync(std::move(halt)); });
    if (optionen_.Geheimnisse)
        runden.Setze(Rundenart::Geheimnisse, [this](const Taktlage&, std::stop_token halt) {
            optionen_.Geheimnisse->RundeAsync(std::move(halt));
        });
    if (optionen_.Ablage)
        runden.Setze(Rundenart::Ablage, [this](const Taktlage&, std::stop_token halt) {
            optionen_.Ablage->RundeAsync(std::move(halt));
        });
    if (optionen_.Schluesselpaar)
        runden.Setze(Rundenart::SchluesselMelden, [this](const Taktlage&, std::stop_token halt) {
            kunde_->RechnerSchluesselMeldenAsync(optionen_.Schluesselpaar->Oeffentlich(rechner_), std::move(halt));
        });
    BildeChatrunden(runden);
    return runden;
}

void HelferApp::BildeChatrunden(Takt::Runden& runden) {
    runden.Setze(Rundenart::Wachhalten, [this](const Taktlage&, std::stop_token) { wach_->Tick(); });
    runden.Setze(Rundenart::Wachabfrage,
                 [this](const Taktlage&, std::stop_token halt) { wach_->AbfragenAsync(std::move(halt)); });
    runden.Setze(Rundenart::Schlafwache, [this](const Taktlage&, std::stop_token) { schlaf_->Tick(); });
    runden.Wach = [this] { return schlaf_->NimmtAuftraege(); };
    runden.BeimEnde = [this] { wach_->Dispose(); };
    runden.Setze(Rundenart::Sitzungen, [this](const Taktlage&, std::stop_token halt) {
        auto liste = sitzungsLeser_->Lies();
        if (!liste) return;
        modell::SitzungsMeldung meldung{.Rechner = rechner_,
                                        .Sitzungen = modell::ListeVon(std::move(*liste)),
                                        .Prozesse = modell::ListeVon(Prozessblick::Stand(beobachtet_))};
        beobachtet_ = kunde_->SitzungenAsync(meldung, halt);
    });
    runden.Setze(Rundenart::Verbrauch, [this](const Taktlage&, std::stop_token halt) {
        for (const auto& bericht : verbrauch_->Lies()) {
            if (!kunde_->VerbrauchAsync(bericht, halt)) break;
            verbrauch_->Gemeldet(bericht.SitzungsId);
        }
    });
    runden.Setze(Rundenart::Nachrichten,
                 [this](const Taktlage&, std::stop_token halt) { postfach_->AbholenAsync(std::move(halt)); });
    runden.Setze(Rundenart::Befehle,
                 [this](const Taktlage&, std::stop_token halt) { befehle_->AbholenAsync(std::move(halt)); });
    runden.Setze(Rundenart::Chatplaetze, [this](const Taktlage& lage, std::stop_token halt) {
        chatlaeufer_->Runde(lage.Voll, lage.NimmtAuftraege, std::move(halt));
    });
    if (cowork_)
        runden.Setze(Rundenart::Cowork,
                     [this](const Taktlage&, std::stop_token halt) { cowork_->RundeAsync(std::move(halt)); });
}

void HelferApp::BildeRouten() {
    // Every account of the computer reaches 127.0.0.1; hooks, sessions, messages, approvals and
    // the state are the operator's alone.
    dienst_.NurEigenesKonto();
    dienst_.Route("GET", "/sitzung", Geschuetzt([this](const HttpDienstAnfrage& a) { return Sitzung(a); }),
                  {"ordner"});
    // A hook's payload carries the tool's input and output, a whole file written or read among
    // them; the agents send no more than a few megabytes.
    constexpr std::size_t HookInhalt = std::size_t{16} << 20;
    dienst_.Route("POST", "/hook/{ereignis}", Geschuetzt([this](const HttpDienstAnfrage& a) {
                      return hooks_->Antworte("claude", *a.Pfadwert("ereignis"), a);
                  }),
                  {}, HookInhalt);
    dienst_.Route("POST", "/hook/{werkzeug}/{ereignis}", Geschuetzt([this](const HttpDienstAnfrage& a) {
                      return hooks_->Antworte(*a.Pfadwert("werkzeug"), *a.Pfadwert("ereignis"), a);
                  }),
                  {}, HookInhalt);
    // The page does its own origin check: foreign requests must not learn that it exists.
    if (optionen_.Geheimnisse) Freigabeseite::Abbilden(dienst_, optionen_.Geheimnisse, [this] { return Port(); });
    dienst_.Route("GET", "/zustand", Geschuetzt([this](const HttpDienstAnfrage&) {
                      return HttpDienstAntwort::Json(modell::ModellJson::Schreibe(Zustand()));
                  }));
}

plattform::HttpDienstHandler HelferApp::Geschuetzt(plattform::HttpDienstHandler handler) const {
    return [this, handler = std::move(handler)](const HttpDienstAnfrage& anfrage) {
        if (auto abgelehnt = Herkunftspruefung::Pruefe(anfrage, Port())) return std::move(*abgelehnt);
        return handler(anfrage);
    };
}

HttpDienstAntwort HelferApp::Sitzung(const HttpDienstAnfrage& anfrage) const {
    auto art = anfrage.Parameter("art").value_or("claude");
    auto sitzung = sitzungen_.Finde(SitzungsSchluessel(*anfrage.Parameter("ordner"), art));
    if (!sitzung) return HttpDienstAntwort::Leer(404);
    return HttpDienstAntwort::Text(*sitzung);
}

HelferZustand HelferApp::Zustand() const {
    return HelferZustand{.Offen = puffer_->Offen(),
                         .Rechner = rechner_,
                         .Laufend = befehle_ ? befehle_->Laufend() : 0,
                         .DienstErreicht = dienstErreicht_.load(),
                         .Baut = (ausfuehrer_ && ausfuehrer_->Beschaeftigt()) || (chatlaeufer_ && chatlaeufer_->Laeuft())};
}

void HelferApp::Starte() {
    if (gestartet_.exchange(true)) throw plattform::UngueltigeOperation("Der Helfer läuft schon.");
    dienst_.Starte();
    // Another account holding ::1 on the port is worth a line; the interface runs on 127.0.0.1.
    if (const auto& hinweis = dienst_.Hinweis()) optionen_.Fehler(*hinweis);
    taktfaden_ = std::jthread([this] { takt_->Laufe(lebensdauer_.get_token()); });
}

void HelferApp::FordereEnde() noexcept { lebensdauer_.request_stop(); }

std::stop_token HelferApp::Lebensdauer() const { return lebensdauer_.get_token(); }

void HelferApp::Stoppe() noexcept {
    lebensdauer_.request_stop();
    dienst_.Stoppe();
    if (taktfaden_.joinable()) taktfaden_.join();
    if (takt_) takt_->WarteAufNebenrunden();
    if (reiniger_) reiniger_->Beende();
}

std::uint16_t HelferApp::Port() const { return dienst_.Port(); }

std::string HelferApp::SitzungsSchluessel(std::string_view ordner, std::string_view art) {
    std::string schluessel(ordner);
    if (schluessel.size() > 1 && schluessel.back() == '/') schluessel.pop_back();
    if (art == "claude") return schluessel;
    return std::string(art) + "|" + schluessel;
}

std::optional<std::string> HelferApp::RepoVonProjekt(std::string_view projekt) const {
    if (einstellungen_.Repos) {
        auto it = einstellungen_.Repos->find(std::string(projekt));
        if (it != einstellungen_.Repos->end()) return it->second;
    }
    return projektordner_.Finde(projekt);
}

std::optional<std::string> HelferApp::OrdnerVonProjekt(std::string_view projekt) const {
    return projektordner_.Finde(projekt);
}

std::vector<std::pair<std::string, std::string>> HelferApp::AlleRepoPaare() const {
    std::vector<std::pair<std::string, std::string>> paare;
    if (einstellungen_.Repos)
        for (const auto& paar : *einstellungen_.Repos)
            if (OrdnerDa(paar.second)) paare.push_back(paar);
    for (auto& paar : projektordner_.Eintraege())
        if (OrdnerDa(paar.second)) paare.push_back(std::move(paar));
    return paare;
}

std::vector<std::string> HelferApp::AlleRepoOrdner() const {
    std::vector<std::string> ordner;
    for (auto& [projekt, pfad] : AlleRepoPaare()) ordner.push_back(std::move(pfad));
    return ordner;
}

std::optional<std::string> HelferApp::ErsterRepoOrdner() const {
    if (einstellungen_.Repos)
        for (const auto& [projekt, pfad] : *einstellungen_.Repos)
            if (OrdnerDa(pfad)) return pfad;
    return std::nullopt;
}

std::optional<std::string> HelferApp::OrdnerDerSitzung(std::string_view sitzung) const {
    for (const auto& [schluessel, id] : sitzungen_.Eintraege())
        if (id == sitzung && schluessel.find('|') == std::string::npos) return schluessel;
    // A session no hook has reported: the folder its transcript names.
    return SitzungsLeser::OrdnerDerSitzung(sitzung, claudeSitzungen_.parent_path());
}

}  // namespace orvane::helfer
