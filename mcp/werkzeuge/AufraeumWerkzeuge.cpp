#include "mcp/werkzeuge/AufraeumWerkzeuge.h"

#include <chrono>

#include "kunde/DienstKunde.h"
#include "kunde/GitInfo.h"
#include "modell/bau/Reinigung.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;

namespace {

// Given to each of the two git calls separately, not to both together.
constexpr std::chrono::seconds GitGrenze{10};

// Accepts all three line endings: "a\r\nb\rc" gives a, b and c. Blank pieces are not removed here,
// so callers must cope with them.
std::vector<std::string> Zeilen(std::string_view text) {
    std::string eins;
    eins.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            eins.push_back('\n');
            // Skips the second half of "\r\n", which would otherwise count as two breaks.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            eins.push_back(text[i]);
        }
    }
    std::vector<std::string> zeilen;
    for (auto teil : Text::Teile(eins, '\n')) zeilen.emplace_back(teil);
    return zeilen;
}

}  // namespace

AufraeumWerkzeuge::AufraeumWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel)
    : Werkzeugklasse(std::move(kunde), std::move(ort), std::move(wurzel)) {}

std::vector<Werkzeug> AufraeumWerkzeuge::Alle() const {
    return {Werkzeug{
        .Name = "aufraeumen_pruefen",
        .Beschreibung = "Vor dem Löschen von Zweigen oder Worktrees aufrufen: sagt je claude/*-Zweig (oder nur für "
                        "ziel), ob er weg darf. Zweige und Worktrees eines anderen Chats, der im Steuerhof noch aktiv "
                        "ist, nie anfassen – auch wenn ihr Inhalt schon in main steckt.",
        .Schema = Schema({{"ziel", "Ein Zweig oder Worktree-Ordner (leer: alle claude/*-Zweige)", false}}),
        .Lauf =
            [this](const JsonWert& argumente, std::stop_token stop) {
                const auto ziel = Text(argumente, "ziel");
                return Gekuerzt(Fange([&] { return PruefenAsync(ziel, stop); }), Zeilengrenze, Schluss);
            },
    }};
}

// Makes folder spellings comparable: "C:\Repo\Wt\" becomes "c:/repo/wt". The result is for
// comparing only, since folders that differ just in case become equal and a lone "/" becomes
// empty.
std::string AufraeumWerkzeuge::Norm(std::string_view pfad) {
    std::string aus(pfad);
    for (auto& z : aus)
        if (z == '\\') z = '/';
    while (!aus.empty() && aus.back() == '/') aus.pop_back();
    return Text::Klein(aus);
}

// Maps branch to folder. Git writes a "worktree <folder>" line for each worktree and, if a branch
// is checked out, a later "branch refs/heads/<name>" line. A detached worktree has no branch line
// and so gets no entry.
std::map<std::string, std::string> AufraeumWerkzeuge::Worktrees(std::string_view porcelain) {
    constexpr std::string_view Worktree = "worktree ";
    constexpr std::string_view Zweig = "branch refs/heads/";
    std::map<std::string, std::string> karte;
    std::optional<std::string> aktuell;
    for (const auto& zeile : Zeilen(porcelain)) {
        const std::string_view z(zeile);
        if (z.starts_with(Worktree)) {
            // Replaced at every new worktree, so the folder of a detached one is not credited to
            // the branch of the next.
            aktuell = std::string(Text::Getrimmt(z.substr(Worktree.size())));
        } else if (z.starts_with(Zweig) && aktuell) {
            karte[std::string(Text::Getrimmt(z.substr(Zweig.size())))] = *aktuell;
        }
    }
    return karte;
}

std::vector<Kandidat> AufraeumWerkzeuge::KandidatenAsync(const std::string& wurzel, std::stop_token stop) {
    const auto zweige = kunde::GitInfo::GitTextAsync(
        wurzel, GitGrenze, {"for-each-ref", "--format=%(refname:short)", "refs/heads/claude/"}, stop);
    const auto liste = kunde::GitInfo::GitTextAsync(wurzel, GitGrenze, {"worktree", "list", "--porcelain"}, stop);
    const auto worktrees = Worktrees(liste.value_or(""));
    std::vector<Kandidat> kandidaten;
    for (const auto& zeile : Zeilen(zweige.value_or(""))) {
        const std::string zweig(Text::Getrimmt(zeile));
        // Blank pieces from splitting git's output would otherwise become candidates without a
        // name.
        if (zweig.empty()) continue;
        const auto wt = worktrees.find(zweig);
        kandidaten.push_back(Kandidat{.Zweig = zweig,
                                      .Worktree = wt == worktrees.end() ? std::nullopt
                                                                        : std::optional<std::string>(wt->second)});
    }
    return kandidaten;
}

std::vector<Besitzer> AufraeumWerkzeuge::Chats(std::string_view json) {
    const auto liste = plattform::Json::Lies(json);
    std::vector<Besitzer> chats;
    if (!liste.is_array()) return chats;
    for (const auto& element : liste) {
        // Null and unreadable elements are passed over singly, so one of them does not cost the
        // rest of the list.
        if (element.is_null()) continue;
        auto eintrag = modell::Reinigung::ChatAusElement(element);
        if (!eintrag) continue;
        chats.push_back(Besitzer{.Sitzung = std::move(eintrag->Sitzung),
                                 .Zustand = eintrag->Zustand.value_or(""),
                                 .Ordner = std::move(eintrag->Ordner),
                                 .Zweig = std::move(eintrag->Zweig),
                                 .Aufgabe = std::move(eintrag->Aufgabe),
                                 .Rechner = eintrag->Rechner.value_or("?")});
    }
    return chats;
}

std::string AufraeumWerkzeuge::Urteil(const Kandidat& k, const std::vector<Besitzer>& chats,
                                      const std::optional<std::string>& eigeneSitzung) {
    std::string_view sitzungsteil;
    const auto stuecke = Text::Teile(k.Zweig, '/');
    // The middle part may be the start of a session id: "claude/ab12cd/fix" gives "ab12cd".
    // "claude/fix" has only two parts and leaves this empty.
    if (stuecke.size() > 2 && stuecke[0] == "claude") sitzungsteil = stuecke[1];

    std::vector<const Besitzer*> besitzer;
    for (const auto& chat : chats) {
        // At least six characters are required. An empty text is a prefix of every session and
        // would make every chat an owner, and a short word such as "fix" could match by chance.
        const bool perSitzung = Text::Laenge(sitzungsteil) > 5 && Text::BeginntOhneFall(chat.Sitzung, sitzungsteil);
        const bool perZweig = chat.Zweig && !chat.Zweig->empty() && *chat.Zweig == k.Zweig;
        // Any one of the three signs makes a chat an owner. Empty folders and branches are
        // excluded, as they say nothing about where the chat works.
        const bool perOrdner = k.Worktree && chat.Ordner && !chat.Ordner->empty() &&
                               (Norm(*chat.Ordner) == Norm(*k.Worktree) ||
                                modell::Reinigung::Unter(*chat.Ordner, *k.Worktree));
        if (perSitzung || perZweig || perOrdner) besitzer.push_back(&chat);
    }
    const std::string notiz = k.Worktree ? " (Worktree " + *k.Worktree + ")" : std::string();
    const std::string wer = k.Zweig + notiz;
    // Has to precede the search for active owners: if the calling chat counts as active, it would
    // otherwise block its own branch.
    if (eigeneSitzung) {
        for (const auto* b : besitzer)
            if (b->Sitzung == *eigeneSitzung) return "darf weg: " + wer + " – dein eigener";
    }
    for (const auto* b : besitzer) {
        if (!b->Aktiv()) continue;
        // PruefenAsync recognises a blocked candidate by the leading "NICHT", so this wording must
        // not change on its own. The first active owner in list order is the one named.
        auto text = "NICHT anfassen: " + wer + " – Chat " + b->Kurz() + " (" + b->Rechner + ") ist aktiv: " + b->Zustand;
        if (b->Aufgabe) text += ", Aufgabe " + *b->Aufgabe;
        return text;
    }
    // No active owner is left here: either nobody matched, or all who did have ended and the first
    // stands for them.
    if (besitzer.empty()) return "darf weg: " + wer + " – kein Chat im Steuerhof kennt ihn";
    return "darf weg: " + wer + " – Chat " + besitzer.front()->Kurz() + " ist beendet";
}

std::string AufraeumWerkzeuge::KeinRecht(std::string_view projekt) {
    return "Kein Recht am Projekt " + std::string(projekt) + ".";
}

std::optional<std::vector<Besitzer>> AufraeumWerkzeuge::ChatsAsync(kunde::DienstKundeMcp& kunde,
                                                                   const std::string& projekt, std::stop_token stop) {
    const auto antwort = kunde.Aufrufclient().Hole("api/chats?projekt=" + kunde::DienstKunde::Daten(projekt), stop);
    // No value means no access, which is different from an empty vector. An empty vector would let
    // Urteil release every candidate because no chat knows it.
    if (antwort.Status == 401 || antwort.Status == 404) return std::nullopt;
    if (!antwort.Erfolg()) {
        throw plattform::HttpFehler("Der Steuerhof-Dienst antwortete mit " + std::to_string(antwort.Status) + ".",
                                    antwort.Status);
    }
    return Chats(antwort.Inhalt);
}

std::string AufraeumWerkzeuge::PruefenAsync(const std::optional<std::string>& ziel, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto wurzel = WurzelAsync(stop);
    auto kandidaten = KandidatenAsync(wurzel, stop);
    if (ziel && !ziel->empty()) {
        std::string kurz = *ziel;
        // Lets a full ref match the short names from git: "refs/heads/claude/x" becomes
        // "claude/x". The prefix has 11 characters, and the loop ends because each pass shortens
        // the text.
        for (std::size_t p; (p = kurz.find("refs/heads/")) != std::string::npos;) kurz.erase(p, 11);
        std::vector<Kandidat> passend;
        for (auto& k : kandidaten) {
            if (k.Zweig == *ziel || k.Zweig == kurz || (k.Worktree && Norm(*k.Worktree) == Norm(*ziel)))
                passend.push_back(std::move(k));
        }
        // A target outside the list, such as a branch not under claude/, is still judged by its
        // name as given, with no worktree to compare.
        if (passend.empty()) passend.push_back(Kandidat{.Zweig = *ziel});
        kandidaten = std::move(passend);
    }
    const auto chats = ChatsAsync(Kunde(), projekt, stop);
    // Comes before the test for no candidates, so a missing right is reported even in a repository
    // without such branches.
    if (!chats) return KeinRecht(projekt);
    // Only possible without a target, since a target leaves at least one candidate.
    if (kandidaten.empty()) return "Keine claude/*-Zweige in diesem Repo.";
    std::vector<std::string> nicht;
    std::vector<std::string> andere;
    for (const auto& k : kandidaten) {
        // The verdicts are split so that blocked candidates stand directly below the count, each
        // group keeping git's order.
        auto urteil = Urteil(k, *chats, sitzung);
        (urteil.starts_with("NICHT") ? nicht : andere).push_back(std::move(urteil));
    }
    // With five candidates and two blocked, this opens with "5 Zweige, 2 nicht anfassen". Nothing
    // here compares content with main, so the sentence leaves that check to the reader.
    auto antwort = std::to_string(kandidaten.size()) + " Zweige, " + std::to_string(nicht.size()) +
                   " nicht anfassen (aktive Chats). „darf weg“ heisst: nur löschen, wenn der Inhalt in main steckt.";
    for (const auto& zeile : nicht) antwort += "\n" + zeile;
    for (const auto& zeile : andere) antwort += "\n" + zeile;
    return antwort;
}

}  // namespace orvane::mcp
