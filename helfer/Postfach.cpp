/*
 * Keeps one entry per session, with a mark of the highest message number already read (GesehenBis)
 * and a queue of messages not yet handed over (Offen). Lebt and MerkeAsync create entries,
 * AbholenAsync fills the queues from the service, and Hole empties one into a text and raises the
 * mark. mutex_ guards the table, and each entry's Sperre guards its changing fields. Where both
 * are held, the entry's lock is taken first, so an entry must not be locked while mutex_ is held.
 * Neither is held during a request to the service.
 */
#include "helfer/Postfach.h"

#include <algorithm>

#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;

namespace {
// A tick is 100 ns, so 18,000,000,000 ticks are 1,800 seconds. A session that gave no sign of life
// for longer than this loses its entry in the next AbholenAsync.
constexpr auto Vergessen = plattform::Dauer::AusTicks(18'000'000'000);  // 30 minutes
constexpr auto Frisch = plattform::Dauer::AusTicks(1'800'000'000);      // 3 minutes

// Each message has to stay on its own line of the list. "\r\n" counts as one break: "a\r\nb" gives
// "a b", while "a\n\nb" keeps two spaces.
std::string EineZeile(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            aus += ' ';
        } else if (text[i] == '\n') {
            aus += ' ';
        } else {
            aus += text[i];
        }
    }
    return aus;
}

std::string ZweiStellen(int wert) { return (wert < 10 ? "0" : "") + std::to_string(wert); }
}  // namespace

Postfach::Postfach(std::shared_ptr<kunde::DienstKunde> kunde, plattform::Uhr* uhr)
    : kunde_(std::move(kunde)), uhr_(uhr ? uhr : &plattform::Uhr::System()) {}

// The shared_ptr keeps the entry valid after mutex_ is released, even if AbholenAsync erases it
// from the table. The project of the first call stays; a later call with another project for the
// same session does not change it.
std::shared_ptr<Postfach::Eintrag> Postfach::HoleOderLege(const std::string& sitzung, const std::string& projekt) {
    std::lock_guard sperre(mutex_);
    auto& eintrag = eintraege_[sitzung];
    if (!eintrag) eintrag = std::make_shared<Eintrag>(projekt, uhr_->Jetzt());
    return eintrag;
}

void Postfach::Lebt(const std::string& sitzung, const std::string& projekt) {
    auto eintrag = HoleOderLege(sitzung, projekt);
    std::lock_guard sperre(eintrag->Sperre);
    eintrag->ZuletztLebend = uhr_->Jetzt();
}

void Postfach::MerkeAsync(const std::string& sitzung, const std::string& projekt, std::stop_token stop) {
    auto eintrag = HoleOderLege(sitzung, projekt);
    {
        std::lock_guard sperre(eintrag->Sperre);
        // A counter and not a flag, because two starts of one session can overlap; delivery waits
        // for the last of them.
        ++eintrag->StartLaeuft;
    }
    std::vector<modell::Nachricht> alle;
    try {
        alle = kunde_->NachrichtenAsync(eintrag->Projekt, sitzung, 0, stop);
    } catch (...) {
        // Without taking the count back on failure, Hole would return nothing for this entry from
        // then on.
        std::lock_guard sperre(eintrag->Sperre);
        --eintrag->StartLaeuft;
        throw;
    }
    std::int64_t hoechste = 0;
    for (const auto& n : alle) hoechste = std::max(hoechste, n.Nr);
    std::lock_guard sperre(eintrag->Sperre);
    --eintrag->StartLaeuft;
    // The mark only rises; an empty history leaves hoechste at 0 and changes nothing here.
    eintrag->GesehenBis = std::max(eintrag->GesehenBis, hoechste);
    eintrag->Neu = false;
    // A fetch that ran while the start's read was under way may have queued the history: what
    // the start counts as read is not handed over.
    std::erase_if(eintrag->Offen, [&](const modell::Nachricht& n) { return n.Nr <= hoechste; });
    eintrag->ZuletztLebend = uhr_->Jetzt();
}

void Postfach::AbholenAsync(std::stop_token stop) {
    std::vector<std::pair<std::string, std::shared_ptr<Eintrag>>> liste;
    {
        std::lock_guard sperre(mutex_);
        liste.assign(eintraege_.begin(), eintraege_.end());
    }
    for (auto& [sitzung, eintrag] : liste) {
        std::int64_t ab = 0;
        {
            std::lock_guard sperre(eintrag->Sperre);
            if (uhr_->Jetzt() - eintrag->ZuletztLebend > Vergessen) {
                // The copy in liste still owns the entry, so erasing it does not destroy the mutex
                // that is locked here. The comparison spares a newer entry that was stored under
                // the same session since the copy was made.
                std::lock_guard tabelle(mutex_);
                auto it = eintraege_.find(sitzung);
                if (it != eintraege_.end() && it->second == eintrag) eintraege_.erase(it);
                continue;
            }
            // The start's read of the history decides what counts as read.
            if (eintrag->StartLaeuft > 0) continue;
            ab = eintrag->GesehenBis;
            // Queued messages are not in GesehenBis yet. With the mark at 7 and messages 8 and 9
            // queued, the request goes out with 9.
            for (const auto& n : eintrag->Offen) ab = std::max(ab, n.Nr);
        }
        // An exception from here ends the whole round; what earlier sessions received stays
        // queued.
        auto neue = kunde_->NachrichtenAsync(eintrag->Projekt, sitzung, ab, stop);
        std::lock_guard sperre(eintrag->Sperre);
        // A start began during the request. The result is dropped without moving the mark, so a
        // later round can ask for the same messages again.
        if (eintrag->StartLaeuft > 0) continue;
        if (eintrag->Neu) {
            // The helper started while the chat ran: only the last minutes count as new.
            eintrag->Neu = false;
            const auto grenze = uhr_->Jetzt() - Frisch;
            // At 12:00, message 7 from 11:50 and message 8 from 11:58 give a mark of 7, and only 8
            // is queued below.
            for (const auto& n : neue)
                if (n.Zeit < grenze) eintrag->GesehenBis = std::max(eintrag->GesehenBis, n.Nr);
        }
        // What the entry took meanwhile (a start's read, another fetch) is not taken twice.
        ab = eintrag->GesehenBis;
        for (const auto& n : eintrag->Offen) ab = std::max(ab, n.Nr);
        for (auto& n : neue)
            if (n.Nr > ab) eintrag->Offen.push_back(std::move(n));
    }
}

std::optional<std::string> Postfach::Hole(const std::string& sitzung) {
    std::shared_ptr<Eintrag> eintrag;
    {
        std::lock_guard sperre(mutex_);
        auto it = eintraege_.find(sitzung);
        if (it == eintraege_.end()) return std::nullopt;
        eintrag = it->second;
    }
    std::vector<modell::Nachricht> genommen;
    {
        std::lock_guard sperre(eintrag->Sperre);
        if (eintrag->Offen.empty() || eintrag->StartLaeuft > 0) return std::nullopt;
        genommen.swap(eintrag->Offen);
        // Once Offen is empty, only the mark keeps the next fetch from queuing these messages
        // again.
        for (const auto& n : genommen) eintrag->GesehenBis = std::max(eintrag->GesehenBis, n.Nr);
    }
    return Text(genommen);
}

bool Postfach::IstStand(const modell::Nachricht& nachricht) {
    return nachricht.An == "alle" && nachricht.Text.starts_with("Neuer Stand auf ") &&
           nachricht.Text.find("(gepusht von Chat ") != std::string::npos;
}

// "Neuer Stand auf main: abc1 Titel (geändert: a.cpp)" from K becomes "Neuer Stand auf main: abc1
// (von K, geändert: a.cpp)." plus the closing advice. The commit is the first word after the first
// colon; without a colon the whole text is the head and the commit stays empty.
std::string Postfach::StandZeile(const modell::Nachricht& nachricht) {
    const auto text = EineZeile(nachricht.Text);
    std::string kopf = text;
    std::string rest;
    if (auto doppel = text.find(':'); doppel != std::string::npos) {
        kopf = text.substr(0, doppel);
        rest = std::string(Text::Getrimmt(std::string_view(text).substr(doppel + 1)));
    }
    const auto commit = rest.substr(0, rest.find(' '));
    std::optional<std::string> geaendert;
    constexpr std::string_view Marke = "geändert: ";
    if (auto pos = text.find(Marke); pos != std::string::npos) {
        auto teil = text.substr(pos + Marke.size());
        geaendert = teil.substr(0, teil.find(')'));
    }
    return kopf + ": " + commit + " (von " + nachricht.Von + (geaendert ? ", geändert: " + *geaendert : "") +
           "). Vor Commit oder Merge nachführen.";
}

std::string Postfach::Text(const std::vector<modell::Nachricht>& nachrichten) {
    // Only the latest state message matters; older ones are superseded.
    std::optional<std::size_t> stand;
    for (std::size_t i = 0; i < nachrichten.size(); ++i)
        if (IstStand(nachrichten[i])) stand = i;
    std::vector<const modell::Nachricht*> uebrig;
    for (const auto& n : nachrichten)
        if (!IstStand(n)) uebrig.push_back(&n);

    std::string aus = "Steuerhof – neue Nachrichten (antworten mit dem MCP-Werkzeug nachricht):";
    // With 8 messages left, start is 3: the last five are listed and the line below reports "+3".
    // Hole has already marked all of them as read, so the skipped ones do not come up again.
    const auto start = uebrig.size() > Zuletzt ? uebrig.size() - Zuletzt : 0;
    for (std::size_t i = start; i < uebrig.size(); ++i) {
        const auto& n = *uebrig[i];
        auto zeile = EineZeile(n.Text);
        // Before "::" only types and namespaces are looked up, so this names plattform::Text
        // although the class has a function Text.
        if (n.An == "alle" && Text::Laenge(zeile) > AlleHoechstens)
            zeile = std::string(Text::Anfang(zeile, AlleHoechstens)) + "… (ganz: nachrichten)";
        const auto lokal = n.Zeit.Lokal();
        aus += "\n- " + ZweiStellen(lokal.Stunde()) + ":" + ZweiStellen(lokal.Minute()) + " " + n.Von + " → " + n.An +
               ": " + zeile;
    }
    if (uebrig.size() > Zuletzt) aus += "\n(+" + std::to_string(uebrig.size() - Zuletzt) + " ältere, siehe Tafel)";
    if (stand) aus += "\n- " + StandZeile(nachrichten[*stand]);
    return aus;
}

}  // namespace orvane::helfer
