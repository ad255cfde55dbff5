/*
 * Tells the helper that a chat is active before each wrapped tool runs. A tool wrapped by
 * MitZeichen first calls ZeichenAsync, which gets the session id through SitzungAsync and posts it
 * with the folder, and then runs its original handler. The two requests run one after the other in
 * the calling thread. Their HTTP and abort failures end here, so the tool still gets its turn.
 */
#include "mcp/AndereKi.h"

#include <atomic>
#include <iostream>
#include <utility>

#include "kunde/DienstKunde.h"
#include "kunde/JsonWege.h"
#include "mcp/Guid.h"
#include "modell/ressourcen/ChatArten.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

std::string AndereKi::Arten() {
    std::string aus;
    for (auto art : modell::ChatArten::Andere) {
        if (!aus.empty()) aus += ", ";
        aus += art;
    }
    return aus;
}

void AndereKi::Melde(const plattform::FremdesKonto& fremd) {
    static std::atomic<bool> gemeldet{false};
    // exchange returns the previous value, so even with several threads arriving at once just one
    // of them prints.
    if (!gemeldet.exchange(true)) std::cerr << "orvane-steuerhof-mcp: " << fremd.what() << std::endl;
}

AndereKi::AndereKi(std::string art, std::string ordner, std::shared_ptr<const plattform::Http> helfer)
    : art_(std::move(art)), ordner_(std::move(ordner)), helfer_(std::move(helfer)), ersatz_(Guid::Neu()) {
    // Checks the members, because the parameters have already been moved from.
    if (!modell::ChatArten::IstAndere(art_)) throw plattform::ArgumentFehler("art: " + Arten());
    if (!helfer_) throw plattform::ArgumentFehler("helfer: Der Helfer-Client fehlt.");
}

std::string AndereKi::SitzungAsync() const {
    // An unsuccessful status, a blank answer and the failures caught below all fall through to the
    // fallback id at the end.
    try {
        // The kind is one of the fixed lower-case words and goes in unescaped.
        const auto antwort = helfer_->Hole("sitzung?ordner=" + kunde::DienstKunde::Daten(ordner_) + "&art=" + art_);
        if (antwort.Erfolg()) {
            const auto sitzung = plattform::Text::Getrimmt(antwort.Inhalt);
            if (!sitzung.empty()) return std::string(sitzung);
        }
    } catch (const plattform::FremdesKonto& fremd) {
        Melde(fremd);
    } catch (const plattform::HttpFehler&) {
    } catch (const plattform::AbbruchFehler&) {
    }
    return ersatz_;
}

void AndereKi::ZeichenAsync() const {
    plattform::JsonWert ereignis = plattform::JsonWert::object();
    // The id is asked for anew with each event, so a session the helper learns of later replaces
    // the fallback.
    ereignis["session_id"] = SitzungAsync();
    ereignis["cwd"] = ordner_;
    try {
        // The answer is dropped, so a status of refusal has no effect on the tool call.
        kunde::JsonWege::PostJsonAsync(*helfer_, "hook/" + art_ + "/mcp", ereignis);
    } catch (const plattform::FremdesKonto& fremd) {
        Melde(fremd);
    } catch (const plattform::HttpFehler&) {
    } catch (const plattform::AbbruchFehler&) {
    }
}

std::vector<Werkzeug> AndereKi::MitZeichen(std::shared_ptr<const AndereKi> andere,
                                           const std::vector<Werkzeug>& werkzeuge) {
    std::vector<Werkzeug> aus;
    aus.reserve(werkzeuge.size());
    for (const auto& werkzeug : werkzeuge) {
        auto kopie = werkzeug;
        // The wrapper holds its own copy of the handler and a share of the link, so it depends on
        // neither the list passed in nor the caller's pointer.
        kopie.Lauf = [andere, lauf = werkzeug.Lauf](const plattform::JsonWert& argumente, std::stop_token stop) {
            andere->ZeichenAsync();
            return lauf(argumente, stop);
        };
        aus.push_back(std::move(kopie));
    }
    return aus;
}

}  // namespace orvane::mcp
