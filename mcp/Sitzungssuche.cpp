/*
 * Asks up to three sources in a fixed order, and each call asks afresh, since nothing is cached
 * here.
 */
#include "mcp/Sitzungssuche.h"

#include <utility>

#include "kunde/DienstKunde.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

Sitzungssuche::Sitzungssuche(std::shared_ptr<const AndereKi> andere, EigeneSitzung::Umgebung umgebung,
                             std::shared_ptr<const plattform::Http> helfer, std::string ordner)
    : andere_(std::move(andere)),
      umgebung_(std::move(umgebung)),
      helfer_(std::move(helfer)),
      ordner_(std::move(ordner)) {}

std::optional<std::string> Sitzungssuche::SitzungAsync() const {
    // With another agent present its answer is final, even when it is none: neither the
    // environment nor the helper is asked.
    if (andere_) return andere_->SitzungAsync();
    // A variable that is set but holds no GUID counts as missing, so the helper is asked next.
    if (auto eigene = EigeneSitzung::AusUmgebung(umgebung_)) return eigene;
    if (!helfer_) return std::nullopt;
    try {
        const auto antwort = helfer_->Hole("sitzung?ordner=" + kunde::DienstKunde::Daten(ordner_));
        if (antwort.Erfolg()) return std::string(plattform::Text::Getrimmt(antwort.Inhalt));
    } catch (const plattform::FremdesKonto& fremd) {
        // Only this case is passed on to Melde; the other caught failures, like an unsuccessful
        // answer, quietly end in none.
        AndereKi::Melde(fremd);
    } catch (const plattform::HttpFehler&) {
    } catch (const plattform::AbbruchFehler&) {
    }
    return std::nullopt;
}

}  // namespace orvane::mcp
