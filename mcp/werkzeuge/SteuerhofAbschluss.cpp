// Finishing and releasing tasks, progress reports and handovers.

#include <chrono>

#include "kunde/Dienstfehler.h"
#include "kunde/GitInfo.h"
#include "kunde/JsonWege.h"
#include "kunde/StapelAus.h"
#include "mcp/Arbeitsordner.h"
#include "mcp/werkzeuge/FertigZweig.h"
#include "mcp/werkzeuge/Kontexthinweis.h"
#include "mcp/werkzeuge/SteuerhofWerkzeuge.h"
#include "modell/arbeit/AufgabenUebergabe.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;

namespace {

// Keeps the key in the request with an explicit null instead of leaving it out.
JsonWert OderNull(const std::optional<std::string>& wert) { return wert ? JsonWert(*wert) : JsonWert(nullptr); }

std::string Verbunden(const std::vector<std::string>& teile) {
    std::string aus;
    for (std::size_t i = 0; i < teile.size(); ++i) aus += (i ? ", " : "") + teile[i];
    return aus;
}

}  // namespace

// Tolerates every shape of answer: no object, no "weitere" or no array gives an empty list. Null
// entries are skipped and others that are not strings appear as their JSON text, so 12 becomes
// "12".
std::vector<std::string> SteuerhofWerkzeuge::Weitere(const JsonWert& antwort) {
    std::vector<std::string> aus;
    if (!antwort.is_object()) return aus;
    const auto stelle = antwort.find("weitere");
    if (stelle == antwort.end() || !stelle->is_array()) return aus;
    for (const auto& e : *stelle) {
        if (e.is_null()) continue;
        aus.push_back(e.is_string() ? e.get<std::string>() : e.dump());
    }
    return aus;
}

// `art` is both the last part of the service path and the word in the answer; only "fertig" looks
// at git. The branch check comes first, then the handover, then the state request, so a refused
// branch leaves neither a handover nor a state change behind.
std::string SteuerhofWerkzeuge::AbschlussAsync(std::string_view art, const Text_t& aufgabe, const Text_t& grund,
                                               const Text_t& mitgetragenVon, const Text_t& uebergabe,
                                               bool ohneZweig, std::stop_token stop) const {
    if (Text::IstNullOderLeer(aufgabe)) return "aufgabe fehlt: die Kennung der Aufgabe, z. B. 6s.3.";
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto kennung = KennungAsync(projekt, *aufgabe, stop);

    std::optional<std::string> zweig;
    std::optional<std::string> commit;
    std::optional<std::string> hinweis;
    bool ohneZweigSchluss = false;
    if (art == "fertig") {
        const auto wurzel = WurzelAsync(stop);
        if (!wurzel.empty()) {
            zweig = kunde::GitInfo::GitAsync(wurzel, {"rev-parse", "--abbrev-ref", "HEAD"}, stop);
            commit = kunde::GitInfo::GitAsync(wurzel, {"rev-parse", "HEAD"}, stop);
            // git answers "HEAD" for a detached head. There, on main and where git gives no
            // branch, FertigZweig is not asked, but a commit that was found is still sent.
            if (zweig && !zweig->empty() && *zweig != "HEAD" && *zweig != "main") {
                // The commits of this branch that origin/main does not have yet, as "<hash>
                // <subject>" lines for the decision.
                const auto log = kunde::GitInfo::GitTextAsync(wurzel, kunde::GitInfo::Zeitlimit,
                                                              {"log", "--format=%h %s", "origin/main..HEAD"}, stop);
                const auto entscheid = FertigZweig::Entscheide(kennung, *zweig, ohneZweig, log);
                if (entscheid.Fehler) return *entscheid.Fehler;
                hinweis = entscheid.Hinweis;
                // Finishing without the branch drops its name and commit together; the request
                // then says "main", a null commit and ohneZweig true.
                if (!entscheid.MitZweig) {
                    zweig.reset();
                    commit.reset();
                    ohneZweigSchluss = true;
                }
            }
        }
    }

    std::string extra;
    // A handover that is refused does not stop the state request; its answer text, good or bad,
    // just becomes a further line of the result.
    if (!Text::IstNullOderLeer(uebergabe)) extra = "\n" + UebergabeAsync(kennung, uebergabe, stop);
    if (hinweis) extra += "\n" + *hinweis;

    JsonWert anfrage = JsonWert::object();
    anfrage["projekt"] = projekt;
    anfrage["aufgabe"] = kennung;
    anfrage["sitzung"] = OderNull(sitzung);
    anfrage["grund"] = OderNull(grund);
    anfrage["mitgetragenVon"] = OderNull(mitgetragenVon);
    // Three cases: "main" when finished without the branch, the branch name when there is one, and
    // null for a detached head or no git information.
    anfrage["zweig"] = ohneZweigSchluss ? JsonWert("main") : (zweig && *zweig != "HEAD" ? JsonWert(*zweig) : JsonWert(nullptr));
    anfrage["commit"] = OderNull(commit);
    anfrage["ohneZweig"] = ohneZweigSchluss;
    const auto antwort = Poste("api/aufgaben/" + std::string(art), anfrage, stop);
    if (!antwort.Erfolg()) return "Nicht gesetzt (" + kunde::Dienstfehler::TextAsync(antwort) + ").";
    // The status has already reported success, so a body that is no JSON object counts as an empty
    // one and the answer is still given.
    const auto ergebnis = kunde::JsonWege::LiesObjektAsync(antwort.Inhalt).value_or(JsonWert::object());
    const auto andere = Weitere(ergebnis);
    std::string review;
    if (const auto r = ergebnis.find("review"); r != ergebnis.end() && !r->is_null()) {
        review = r->is_string() ? r->get<std::string>() : r->dump();
    }
    // A review text from the service takes the place of the plain "kennung: art." answer, and the
    // context hint is left out. Null or an empty string counts as no review.
    if (!review.empty()) {
        auto aus = kennung + ": " + review + extra;
        if (!andere.empty()) aus += "\nDu hältst noch: " + Verbunden(andere) + ".";
        return aus;
    }
    std::string kontext;
    // The hint needs the chat's own history, which is looked up by session; without a session or a
    // history it stays empty.
    if (art == "fertig" && sitzung) {
        if (const auto verlauf = Arbeitsordner::Verlauf(*sitzung, Arbeitsordner::ClaudeOrdner())) {
            kontext = Kontexthinweis::Fuer(Arbeitsordner::LetzterKontext(*verlauf));
        }
    }
    auto aus = kennung + ": " + std::string(art) + "." + extra + kontext;
    if (!andere.empty()) {
        aus += "\nDu hältst noch: " + Verbunden(andere) +
               ". Arbeitest du nicht daran (nie selbst übernommen, Kontext zu alt): freigeben je Aufgabe oder "
               "ruhestand für alle – sonst weckt dich der Steuerhof dafür.";
    }
    return aus;
}

// Works on the whole session rather than one task, so without a session nothing is sent. Here
// "weitere" lists the tasks just released, whereas in AbschlussAsync it lists those still held.
std::string SteuerhofWerkzeuge::RuhestandAsync(const Text_t& grund, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    if (!sitzung) return std::string(OhneSitzung);
    JsonWert anfrage = JsonWert::object();
    anfrage["projekt"] = projekt;
    anfrage["sitzung"] = *sitzung;
    anfrage["grund"] = OderNull(grund);
    const auto antwort = Poste("api/aufgaben/ruhestand", anfrage, stop);
    if (!antwort.Erfolg()) return "Nicht gesetzt (" + kunde::Dienstfehler::TextAsync(antwort) + ").";
    const auto andere =
        Weitere(kunde::JsonWege::LiesObjektAsync(antwort.Inhalt).value_or(JsonWert::object()));
    return (andere.empty() ? std::string("Du hältst keine Aufgabe.") : "Freigegeben: " + Verbunden(andere) + ".") +
           " Der Steuerhof weckt dich für keine Aufgabe mehr; übernimmst du wieder eine, bist du zurück in der "
           "Zuteilung.";
}

// Travels as a batch with a single sign through SendeAsync, not through Poste like the other calls
// here. A missing text is sent as an empty one, and a long one is cut to MeldungHoechstens instead
// of being refused.
std::string SteuerhofWerkzeuge::MeldenAsync(const Text_t& text, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    if (!sitzung) return std::string(OhneSitzung);
    JsonWert daten = JsonWert::object();
    daten["text"] = Text::Gekuerzt(text.value_or(""), MeldungHoechstens);
    kunde::ZeichenAus zeichen;
    zeichen.Sitzung = *sitzung;
    // The current time in ticks serves as the sequence number, so later reports of a session get
    // higher numbers without a stored counter, as long as the clock is not set back.
    zeichen.Folge = plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()).UtcTicks();
    zeichen.Art = "meldung";
    zeichen.Daten = std::make_shared<const JsonWert>(std::move(daten));
    kunde::StapelAus stapel;
    stapel.Rechner = Ort().Rechner;
    stapel.Projekt = projekt;
    stapel.Ordner = Ort().Ordner;
    stapel.Art = "claude";
    stapel.Zeichen = modell::ListeVon(std::vector<kunde::ZeichenAus>{std::move(zeichen)});
    // Only 0 counts as delivered; any other result is answered as unreachable.
    return Kunde().SendeAsync(stapel, stop) == 0 ? std::string("Gemeldet.") : std::string(Unerreichbar);
}

// Serves as a tool of its own and as a step of AbschlussAsync, which calls it only with a text
// that is not empty. Both arguments and the length are checked before place and identifier are
// looked up.
std::string SteuerhofWerkzeuge::UebergabeAsync(const Text_t& aufgabe, const Text_t& text, std::stop_token stop) const {
    if (Text::IstNullOderLeer(aufgabe)) return "aufgabe fehlt: die Kennung der Aufgabe, z. B. 6s.3.";
    if (Text::IstNullOderLeer(text)) return "text fehlt: der Stand der Arbeit.";
    const auto laenge = Text::Laenge(*text);
    // Exactly UebergabeHoechstens characters still pass. A longer text is refused rather than cut,
    // so that the chat decides what to drop and no part is lost unnoticed.
    if (laenge > UebergabeHoechstens) {
        return "Zu lang (" + std::to_string(laenge) + " Zeichen, höchstens " + std::to_string(UebergabeHoechstens) +
               "): kürzen, Fertiges steht in Git.";
    }
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto kennung = KennungAsync(projekt, *aufgabe, stop);
    modell::AufgabenUebergabe uebergabe;
    uebergabe.Projekt = projekt;
    uebergabe.Kennung = kennung;
    uebergabe.Text = *text;
    // Names the sender by the first 8 characters of the session, "3f2a9c10-77" becoming
    // "3f2a9c10", or by the machine when there is none; unlike a report, a handover therefore
    // needs no session.
    uebergabe.Chat = sitzung ? std::string(Text::Anfang(*sitzung, 8)) : Ort().Rechner;
    const auto antwort = PosteDatensatz("api/aufgaben/uebergabe", uebergabe, stop);
    if (!antwort.Erfolg()) return "Nicht abgelegt (" + kunde::Dienstfehler::TextAsync(antwort) + ")";
    return "Übergabe für " + kennung + " abgelegt (" + std::to_string(laenge) + " Zeichen). Wer " + kennung +
           " übernimmt, bekommt sie.";
}

}  // namespace orvane::mcp
