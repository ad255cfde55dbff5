/*
 * Turns tool calls into cleanup orders for the service and reports on or cancels existing ones;
 * nothing is deleted here. Arguments pass through the lenient readers, become a list of targets,
 * are checked step by step, and go out as one order under the cleanup rule name. Status and cancel
 * both start from the project's orders filtered by that same rule name, so other kinds of orders
 * stay out of reach. The methods keep no state between calls: each call asks for project and
 * session anew. Refusals are mostly returned as plain answer text, not thrown.
 */
#include "mcp/werkzeuge/ReinigungsWerkzeuge.h"

#include <algorithm>
#include <cstdio>

#include "mcp/werkzeuge/AufraeumWerkzeuge.h"
#include "modell/bau/Reinigung.h"
#include "modell/bau/ReinigungsEingabe.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using modell::BauZustand;
using modell::Reinigungsziel;
using plattform::JsonWert;
using TextNs = plattform::Text;

namespace {

// Appended to the refusals for an empty target list and for a path that is not absolute, so the
// caller sees a working call.
constexpr std::string_view Beispiel =
    "Beispiel: orvane-steuerhof-mcp werkzeug reinigen "
    "worktrees=D:/GitHub/Orvane/.claude/worktrees/wt-a,D:/GitHub/Orvane/.claude/worktrees/wt-b";
// Limit for one log line in the status list; the view of a single order prints its log without it.
constexpr std::size_t LogZeileHoechstens = 200;
// Open orders are all listed; this caps only the finished ones behind them.
constexpr std::size_t FertigeHoechstens = 5;

// Whole number with surrounding white space and a sign.
std::optional<std::int64_t> Ganzzahl(std::string_view text) {
    // The plus is taken off here, so a minus right after it must be refused: " +12 " gives 12,
    // while "+-5" would otherwise go on as "-5".
    auto t = TextNs::Getrimmt(text);
    if (t.starts_with('+')) {
        t.remove_prefix(1);
        if (t.starts_with('-')) return std::nullopt;
    }
    return TextNs::LiesGanzzahl(t);
}

// Gives day, month, hour and minute in local time without the year, for example "07.03. 09:05".
// Such a text takes 12 characters and the terminator, which fits the buffer.
std::string Lokal(const plattform::DatumZeit& zeit) {
    const auto lokal = zeit.Lokal();
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d. %02d:%02d", lokal.Tag(), lokal.Monat(), lokal.Stunde(),
                  lokal.Minute());
    return puffer;
}

// Characters peeled from both ends of a list piece, so quotes or brackets left over from a
// half-quoted list do not end up in a path or branch name.
bool IstRand(char z) { return z == '"' || z == '\'' || z == '[' || z == ']' || z == '{' || z == '}'; }

// Splits a log at LF, CR or CRLF and drops blank lines, so "a\r\n\r\nb" gives "a" and "b".
// StandAsync relies on this: its last two lines are then lines with content.
std::vector<std::string> LogZeilen(std::string_view log) {
    std::vector<std::string> zeilen;
    std::string zeile;
    // The index runs one past the end on purpose: that extra round stores a last line that has no
    // line break after it.
    for (std::size_t i = 0; i <= log.size(); ++i) {
        if (i == log.size() || log[i] == '\n' || log[i] == '\r') {
            if (!TextNs::IstLeer(zeile)) zeilen.push_back(zeile);
            zeile.clear();
            if (i < log.size() && log[i] == '\r' && i + 1 < log.size() && log[i + 1] == '\n') ++i;
        } else {
            zeile.push_back(log[i]);
        }
    }
    return zeilen;
}

}  // namespace

ReinigungsWerkzeuge::ReinigungsWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort,
                                         Wurzelquelle wurzel)
    : Werkzeugklasse(std::move(kunde), std::move(ort), std::move(wurzel)) {}

// Common wrapper of the three tools. It names UngueltigeOperation because DarfWegAsync throws that
// type when the chats cannot be read, and it passes every answer through the shared length limit.
std::string ReinigungsWerkzeuge::Sicher(const Handler& handler) {
    return Gekuerzt(SicherAuch<plattform::UngueltigeOperation>(handler), Zeilengrenze, Schluss);
}

// The handlers capture this, so the object must outlive the returned tools. Argument names here
// must match those the readers ask for, since a name that is not found simply counts as not given.
std::vector<Werkzeug> ReinigungsWerkzeuge::Alle() const {
    // Announces a plain array of strings. Sammle accepts more than that, such as one text with
    // commas or objects with a path key, so the schema is the recommended form and not the limit.
    const auto liste = [](const char* beschreibung) {
        JsonWert wert = JsonWert::object();
        wert["type"] = "array";
        wert["items"] = JsonWert{{"type", "string"}};
        wert["description"] = beschreibung;
        return wert;
    };
    const auto eins = [](const char* art, const char* beschreibung) {
        JsonWert wert = JsonWert::object();
        wert["type"] = art;
        wert["description"] = beschreibung;
        return wert;
    };
    JsonWert eigenschaften = JsonWert::object();
    eigenschaften["worktrees"] =
        liste(R"(Worktree-Ordner (absolut), z. B. ["D:/GitHub/Orvane/.claude/worktrees/wt-a"]; ihr Zweig wird mit gelöscht)");
    eigenschaften["zweige"] = liste(R"(Zweige ohne Worktree, z. B. ["claude/1234abcd/arbeit"])");
    eigenschaften["ordner"] = liste("Ordner (absolut)");
    eigenschaften["dateien"] = liste("Dateien (absolut)");
    eigenschaften["alle_darf_weg"] = eins(
        "boolean",
        "Alles, was aufraeumen_pruefen als „darf weg“ meldet (nicht deine eigenen; nur dieser Rechner)");
    eigenschaften["nur_in_main"] =
        eins("boolean", "Zweige nur löschen, wenn sie in origin/main stecken (Vorgabe true; nicht Gepushtes hält "
                        "immer an)");
    eigenschaften["rechner"] = eins("string", "Ausführender Rechner (Vorgabe: dieser)");
    JsonWert reinigen = JsonWert::object();
    reinigen["type"] = "object";
    reinigen["properties"] = std::move(eigenschaften);
    // No single property is required because any one of the target lists or alle_darf_weg is
    // enough; ReinigenAsync itself answers when no target results.
    reinigen["required"] = JsonWert::array();

    return {
        Werkzeug{
            .Name = "reinigen",
            .Beschreibung =
                "Aufräumen an den Steuerhof abgeben statt selbst zu löschen: der Helfer des Rechners entfernt "
                "Worktrees (Ordner, git worktree prune, Zweig lokal und – wenn in origin/main – auf origin), Zweige, "
                "Ordner und Dateien ohne Tokens und versucht es bei gesperrten Dateien wieder (1, 5, 30 Min., dann "
                "stündlich bis 24 h); danach meldet er, welcher Prozess sperrt (beendet nie einen). Hält an statt zu "
                "löschen bei ungesicherten Änderungen, nicht gepushten Commits, Zweigen ausserhalb origin/main, "
                "Haupt-Checkouts und Dingen aktiver anderer Chats – geprüft vor jedem Versuch beim Steuerhof (auch "
                "Ordner darunter und umbenannte Zweige), auch wenn am Pfad inzwischen ein neuer Worktree liegt. Ein "
                "Worktree, in dem noch ein Prozess arbeitet, wird nie halb gelöscht, sondern erst, wenn er ganz frei "
                "ist. Der eigene Worktree, in dem die Sitzung läuft, bleibt gesperrt, bis sie endet: erst am Ende des "
                "Chats abgeben und am selben Pfad nichts Neues anlegen, solange der Auftrag offen ist (sonst "
                "reinigung_abbrechen). Ordner ausserhalb der Repo-Wurzeln (z. B. D:\\Testordner): zuerst eine leere "
                "Datei .steuerhof-reinigen hineinlegen. Stand mit reinigung_stand, Abbruch mit reinigung_abbrechen. "
                "Listen als JSON-Feld von Pfaden oder als Text mit Kommas/Zeilen; Schrägstriche oder Backslashes. "
                "Befehlszeile: orvane-steuerhof-mcp werkzeug reinigen "
                "worktrees=D:/GitHub/Orvane/.claude/worktrees/wt-a,D:/GitHub/Orvane/.claude/worktrees/wt-b",
            .Schema = std::move(reinigen),
            .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                return Sicher([&] { return ReinigenAsync(a, stop); });
            }},
        Werkzeug{.Name = "reinigung_stand",
                 .Beschreibung = "Stand der Reinigungsaufträge: offene, wartende (gesperrte Dateien, nächster "
                                 "Versuch, sperrende Prozesse) und zuletzt erledigte; mit nr einer im Einzelnen.",
                 .Schema = Schema({{"nr", "Nummer eines Auftrags (sonst alle)", false}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     // Text also takes a JSON number, so nr may arrive as 12 or as "12".
                     const auto nr = Text(a, "nr");
                     return Sicher([&] { return StandAsync(nr, stop); });
                 }},
        Werkzeug{.Name = "reinigung_abbrechen",
                 .Beschreibung = "Einen offenen Reinigungsauftrag abbrechen (SW.26), z. B. wenn am Pfad wieder "
                                 "gearbeitet wird: der Helfer versucht es nicht mehr (beim Warten sieht er jede "
                                 "Minute nach). Bereits Gelöschtes bleibt gelöscht.",
                 .Schema = Schema({{"nr", "Nummer des Reinigungsauftrags (aus reinigen oder reinigung_stand)", true}}),
                 .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                     const auto nr = Text(a, "nr");
                     return Sicher([&] { return AbbrechenAsync(nr, stop); });
                 }},
    };
}

// ---- Lenient readers ----

std::optional<std::string> ReinigungsWerkzeuge::Text(const JsonWert& argumente, std::string_view name) {
    // Arguments that are not an object count as empty. The same goes for values of another type: a
    // boolean, null or list reads as absent, while a number is returned in its JSON spelling.
    if (!argumente.is_object()) return std::nullopt;
    const auto stelle = argumente.find(std::string(name));
    if (stelle == argumente.end()) return std::nullopt;
    if (stelle->is_string()) return stelle->get<std::string>();
    if (stelle->is_number()) return stelle->dump();
    return std::nullopt;
}

// Returns nothing for a missing or unknown word, which leaves the choice to the caller's default.
// Both callers default to the cautious side: nur_in_main stays true and alle_darf_weg stays false,
// so a typing mistake such as "jaa" does not widen a deletion.
std::optional<bool> ReinigungsWerkzeuge::Ja(const JsonWert& argumente, std::string_view name) {
    if (!argumente.is_object()) return std::nullopt;
    const auto stelle = argumente.find(std::string(name));
    if (stelle == argumente.end()) return std::nullopt;
    if (stelle->is_boolean()) return stelle->get<bool>();
    if (!stelle->is_string()) return std::nullopt;
    const auto wort = TextNs::Klein(TextNs::Getrimmt(stelle->get<std::string>()));
    if (wort == "ja" || wort == "true" || wort == "1") return true;
    if (wort == "nein" || wort == "false" || wort == "0") return false;
    return std::nullopt;
}

// Collects texts from nested input in reading order and appends them to aus. Every step inward,
// through an array, an object or a JSON text, raises ebene, so the recursion ends at Tiefe
// whatever the input; anything deeper is dropped silently. Numbers, booleans and null add nothing.
void ReinigungsWerkzeuge::Sammle(const JsonWert& wert, std::size_t ebene, std::vector<std::string>& aus) {
    if (ebene >= Tiefe) return;
    if (wert.is_array()) {
        for (const auto& element : wert) Sammle(element, ebene + 1, aus);
        return;
    }
    if (wert.is_object()) {
        // The first key present in this order wins and the others are ignored: an object with both
        // "zweig" and "pfad" yields just the path. An object with none of the four keys yields
        // nothing.
        for (const char* schluessel : {"pfad", "path", "zweig", "branch"}) {
            const auto stelle = wert.find(schluessel);
            if (stelle == wert.end()) continue;
            Sammle(*stelle, ebene + 1, aus);
            return;
        }
        return;
    }
    if (!wert.is_string()) return;
    const auto& text = wert.get_ref<const std::string&>();
    const auto getrimmt = TextNs::Getrimmt(text);
    // A list is often passed as text, as in ["D:/a","D:/b"] inside a string, so it is read as JSON
    // and walked again one level deeper. A lone bracket is too short for this and falls to the
    // splitting below.
    if (getrimmt.size() >= 2 && (getrimmt.front() == '[' || getrimmt.front() == '{')) {
        Sammle(plattform::Json::Lies(getrimmt), ebene + 1, aus);
        return;
    }
    std::size_t anfang = 0;
    // Splits at line breaks, commas and semicolons; the round past the end closes the last piece.
    // For example, D:/a, 'D:/b'; gives D:/a and D:/b, and the empty piece after the semicolon is
    // dropped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r' && text[i] != ',' && text[i] != ';') continue;
        auto teil = TextNs::Getrimmt(std::string_view(text).substr(anfang, i - anfang));
        while (!teil.empty() && IstRand(teil.front())) teil.remove_prefix(1);
        while (!teil.empty() && IstRand(teil.back())) teil.remove_suffix(1);
        // Trimmed a second time because peeling the quotes may uncover spaces that stood inside
        // them.
        teil = TextNs::Getrimmt(teil);
        if (!teil.empty()) aus.emplace_back(teil);
        anfang = i + 1;
    }
}

// A missing argument and one without usable text both give an empty list, so callers need no
// separate check.
std::vector<std::string> ReinigungsWerkzeuge::Texte(const JsonWert& argumente, std::string_view name) {
    std::vector<std::string> aus;
    if (!argumente.is_object()) return aus;
    const auto stelle = argumente.find(std::string(name));
    if (stelle != argumente.end()) Sammle(*stelle, 0, aus);
    return aus;
}

// ---- Orders ----

bool ReinigungsWerkzeuge::Haengt(const modell::Bauauftrag& auftrag) {
    return auftrag.Zustand == BauZustand::Laeuft && auftrag.Protokoll &&
           auftrag.Protokoll->find("[Reinigung] wartet") != std::string::npos;
}

// One line on an order, used for lists, single views and refused cancels, such as "Nr 12 auf PC1:
// sauber (angelegt 07.03. 09:05)".
std::string ReinigungsWerkzeuge::Kopf(const modell::Bauauftrag& auftrag) {
    std::string stand;
    switch (auftrag.Zustand) {
        case BauZustand::Neu: stand = "wartet auf den Helfer"; break;
        case BauZustand::Abgeholt: stand = "abgeholt"; break;
        case BauZustand::Laeuft: stand = Haengt(auftrag) ? "wartet auf gesperrte Dateien" : "läuft"; break;
        case BauZustand::Fertig:
        case BauZustand::Zugestellt: stand = "sauber"; break;
        case BauZustand::Abgebrochen: stand = "abgebrochen"; break;
        // Every state not named above is reported as an incomplete cleanup, which also applies to
        // a state added to the enumeration later.
        default: stand = "nicht alles gereinigt"; break;
    }
    return "Nr " + std::to_string(auftrag.Nr) + " auf " + auftrag.AnRechner + ": " + stand + " (angelegt " +
           Lokal(auftrag.Angelegt) + ")";
}

std::vector<modell::Bauauftrag> ReinigungsWerkzeuge::ReinigungenAsync(const std::string& projekt,
                                                                      std::stop_token stop) const {
    // The service returns the project's orders of every kind. The filter keeps just the cleanups,
    // and the sort puts the highest number first, which StandAsync needs to show the latest
    // finished ones.
    auto alle = Kunde().ProjektBauauftraegeAsync(projekt, stop);
    std::vector<modell::Bauauftrag> reinigungen;
    for (auto& auftrag : alle)
        if (auftrag.Vorschrift == Vorschrift) reinigungen.push_back(std::move(auftrag));
    std::stable_sort(reinigungen.begin(), reinigungen.end(),
                     [](const auto& a, const auto& b) { return a.Nr > b.Nr; });
    return reinigungen;
}

// Asks the same judgement that aufraeumen_pruefen uses and returns the targets it clears, with the
// number of candidates left alone.
std::pair<std::vector<Reinigungsziel>, std::size_t> ReinigungsWerkzeuge::DarfWegAsync(
    const std::string& projekt, const std::optional<std::string>& sitzung, bool nurInMain,
    std::stop_token stop) const {
    const auto kandidaten = AufraeumWerkzeuge::KandidatenAsync(WurzelAsync(stop), stop);
    const auto chats = AufraeumWerkzeuge::ChatsAsync(Kunde(), projekt, stop);
    // Without the chats there is no telling which branches are still in use, so the call stops
    // here instead of treating them as free.
    if (!chats) throw plattform::UngueltigeOperation(AufraeumWerkzeuge::KeinRecht(projekt));
    std::vector<Reinigungsziel> ziele;
    std::size_t andere = 0;
    for (const auto& k : kandidaten) {
        const auto urteil = AufraeumWerkzeuge::Urteil(k, *chats, sitzung);
        // The wording of the judgement is the interface: it must begin with "darf weg" and must
        // not end with "dein eigener". Changing those texts in AufraeumWerkzeuge changes what is
        // deleted here. A branch name that fails the validity check is left alone and counted with
        // the others.
        if (urteil.starts_with("darf weg") && !urteil.ends_with("dein eigener") &&
            modell::Reinigung::GueltigerZweig(k.Zweig)) {
            // A candidate with a worktree becomes one target carrying both folder and branch; one
            // without a worktree is a plain branch target with an empty path.
            ziele.push_back(Reinigungsziel{.Art = k.Worktree ? "worktree" : "zweig",
                                           .Pfad = k.Worktree,
                                           .Zweig = k.Zweig,
                                           .NurInMain = nurInMain});
        } else {
            ++andere;
        }
    }
    return {std::move(ziele), andere};
}

// Collects the targets, checks them from cheap to costly and creates the order last, so every
// refusal before that leaves the service without a new order.
std::string ReinigungsWerkzeuge::ReinigenAsync(const JsonWert& argumente, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto& hier = Ort().Rechner;
    const auto rechnerArg = Text(argumente, "rechner");
    // A blank computer name counts as not given and means this computer; another name is trimmed,
    // because it is compared exactly further down.
    const std::string rechner =
        rechnerArg && !TextNs::IstLeer(*rechnerArg) ? std::string(TextNs::Getrimmt(*rechnerArg)) : hier;
    const bool nurInMain = Ja(argumente, "nur_in_main").value_or(true);

    // The restriction to origin/main is set on worktrees and branches; folders and files carry no
    // branch, so their field keeps its default.
    std::vector<Reinigungsziel> ziele;
    for (auto& p : Texte(argumente, "worktrees"))
        ziele.push_back({.Art = "worktree", .Pfad = std::move(p), .NurInMain = nurInMain});
    for (auto& z : Texte(argumente, "zweige"))
        ziele.push_back({.Art = "zweig", .Zweig = std::move(z), .NurInMain = nurInMain});
    for (auto& p : Texte(argumente, "ordner")) ziele.push_back({.Art = "ordner", .Pfad = std::move(p)});
    for (auto& p : Texte(argumente, "dateien")) ziele.push_back({.Art = "datei", .Pfad = std::move(p)});

    std::optional<std::string> notiz;
    if (Ja(argumente, "alle_darf_weg").value_or(false)) {
        // The candidates come from the local repository, so their paths and branches say nothing
        // about another computer.
        if (rechner != hier) return "alle_darf_weg geht nur für diesen Rechner (die Zweige liegen hier).";
        auto [weg, andere] = DarfWegAsync(projekt, sitzung, nurInMain, stop);
        // Counts what was found, not what is added. With three found and one of them a branch
        // already listed under zweige, the note says 3 while the order gains two targets.
        const auto anzahl = weg.size();
        for (auto& ziel : weg) {
            const bool schon = std::any_of(ziele.begin(), ziele.end(), [&](const Reinigungsziel& z) {
                return z.Pfad == ziel.Pfad && z.Zweig == ziel.Zweig;
            });
            if (!schon) ziele.push_back(std::move(ziel));
        }
        notiz = "aus aufraeumen_pruefen: " + std::to_string(anzahl) + " „darf weg“, " + std::to_string(andere) +
                " nicht angefasst (aktive Chats oder deine eigenen).";
    }
    if (ziele.empty())
        return "Keine Ziele: worktrees, zweige, ordner, dateien oder alle_darf_weg angeben. " + std::string(Beispiel);
    // Branches are names and skip this check. The helper, not this process, works on the paths, so
    // a relative one such as "wt-a" would have no fixed base. The first bad path refuses the whole
    // order.
    for (const auto& ziel : ziele) {
        if (ziel.Art == "zweig" || modell::Reinigung::IstAbsolut(ziel.Pfad)) continue;
        return "Nicht angelegt: „" + ziel.Pfad.value_or("") + "“ (" + ziel.Art + ") ist kein absoluter Pfad. " +
               std::string(Beispiel);
    }
    // The test uses the constant but the message spells the number out, so a change to the limit
    // has to touch both.
    if (ziele.size() > modell::Reinigung::HoechstensZiele)
        return "Zu viele Ziele (" + std::to_string(ziele.size()) + "); höchstens 100 je Auftrag.";

    // Copied and not moved, because the answer at the end still needs the size of ziele.
    std::vector<std::optional<Reinigungsziel>> liste(ziele.begin(), ziele.end());
    const modell::ReinigungsEingabe eingabe{
        .Ziele = std::make_shared<const std::vector<std::optional<Reinigungsziel>>>(std::move(liste)),
        .Sitzung = sitzung};
    // The model's own check has the last word on the content; it returns an error text, or nothing
    // when the input is acceptable.
    if (auto fehler = modell::Reinigung::Pruefe(eingabe)) return "Nicht angelegt: " + *fehler;

    // Asked before creating the order, since a computer that does not offer this rule would leave
    // it lying there. An offer without a list of rules counts as not accepting.
    const auto angebote = Kunde().AngeboteAsync(stop);
    const bool nimmt = std::any_of(angebote.begin(), angebote.end(), [&](const modell::RechnerAngebot& a) {
        return a.Rechner == rechner && a.Vorschriften &&
               std::find(a.Vorschriften->begin(), a.Vorschriften->end(), Vorschrift) != a.Vorschriften->end();
    });
    if (!nimmt) {
        return rechner +
               " nimmt keine Reinigungsaufträge an (Helfer älter als der Reinigungsdienst oder nicht verbunden).";
    }
    // The order goes to rechner, while hier names the computer that placed it; the two differ when
    // the cleanup is meant for another machine.
    const auto nr = Kunde().AuftragMitEingabeAsync(projekt, rechner, std::string(Vorschrift),
                                                   modell::Reinigung::Schreibe(eingabe), hier, std::nullopt, stop);
    // The missing number is the sign of failure here; the error text only explains it.
    if (!nr.Nr) return "Nicht angelegt: " + nr.Fehler.value_or("");
    auto antwort = "Reinigungsauftrag " + std::to_string(*nr.Nr) + " an " + rechner + ": " +
                   std::to_string(ziele.size()) + " Ziel(e).";
    if (notiz) antwort += " " + *notiz;
    return antwort + " Stand mit reinigung_stand " + std::to_string(*nr.Nr) + ".";
}

// With a number it returns that order's head and its log, otherwise a summary of the project. An
// empty nr is treated like a missing one.
std::string ReinigungsWerkzeuge::StandAsync(const std::optional<std::string>& nr, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    const auto auftraege = ReinigungenAsync(projekt, stop);
    if (nr && !nr->empty()) {
        if (const auto zahl = Ganzzahl(*nr)) {
            for (const auto& a : auftraege) {
                if (a.Nr == *zahl) return Kopf(a) + "\n" + a.Protokoll.value_or("(noch kein Protokoll)");
            }
        }
        // Reached for an unknown number and for text that is no number at all, which is why the
        // input is echoed as it was given.
        return "Kein Reinigungsauftrag " + *nr + " in " + projekt + ".";
    }
    if (auftraege.empty()) return "Keine Reinigungsaufträge.";
    // Both counts run over the full list, before the cap on finished orders applies.
    std::size_t offen = 0;
    std::size_t haengend = 0;
    for (const auto& a : auftraege) {
        if (!a.IstZuEnde()) ++offen;
        if (Haengt(a)) ++haengend;
    }
    auto antwort =
        std::to_string(offen) + " offen, " + std::to_string(haengend) + " warten auf gesperrte Dateien.";
    const auto zeige = [&](const modell::Bauauftrag& a) {
        antwort += "\n" + Kopf(a);
        const auto zeilen = LogZeilen(a.Protokoll.value_or(""));
        // Starts at the second-last line, so five lines give indexes 3 and 4. The size test comes
        // first because the subtraction is unsigned and would wrap around with fewer than two
        // lines.
        for (std::size_t i = zeilen.size() > 2 ? zeilen.size() - 2 : 0; i < zeilen.size(); ++i) {
            const auto& zeile = zeilen[i];
            antwort += "\n   ";
            if (TextNs::Laenge(zeile) > LogZeileHoechstens)
                antwort += std::string(TextNs::Anfang(zeile, LogZeileHoechstens)) + " …";
            else
                antwort += zeile;
        }
    };
    // Two passes put the open orders ahead of the finished ones, each group with the highest
    // number first.
    for (const auto& a : auftraege)
        if (!a.IstZuEnde()) zeige(a);
    std::size_t fertige = 0;
    for (const auto& a : auftraege) {
        // Skips the open orders, already shown above, and everything after the fifth finished one.
        if (!a.IstZuEnde() || fertige == FertigeHoechstens) continue;
        ++fertige;
        zeige(a);
    }
    return antwort;
}

std::string ReinigungsWerkzeuge::AbbrechenAsync(const std::optional<std::string>& nr, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    const auto zahl = nr ? Ganzzahl(*nr) : std::nullopt;
    if (!zahl) return "nr fehlt: die Nummer des Reinigungsauftrags (reinigung_stand).";
    // Looking the number up among the project's cleanups first keeps this tool from cancelling an
    // order of another kind or project that happens to be named by mistake.
    const auto auftraege = ReinigungenAsync(projekt, stop);
    const auto it = std::find_if(auftraege.begin(), auftraege.end(), [&](const auto& a) { return a.Nr == *zahl; });
    if (it == auftraege.end()) return "Kein Reinigungsauftrag " + std::to_string(*zahl) + " in " + projekt + ".";
    // A finished order is answered with its state, without a cancel request to the service.
    if (it->IstZuEnde()) return Kopf(*it) + " – schon zu Ende, nichts abzubrechen.";
    // The call returns an error text on failure and nothing on success. It may still refuse, since
    // the order can end between the lookup and this request.
    if (auto fehler = Kunde().BauauftragAbbrechenAsync(*zahl, stop)) return "Nicht abgebrochen: " + *fehler;
    return "Reinigungsauftrag " + std::to_string(*zahl) +
           " abgebrochen; der Helfer versucht es nicht mehr (spätestens beim nächsten Nachsehen, etwa 1 Minute). "
           "Bereits Gelöschtes bleibt gelöscht.";
}

}  // namespace orvane::mcp
