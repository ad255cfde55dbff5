/*
 * Looks up built-in texts by an atomic language index and keeps the list of language-change
 * handlers. Text and Sprache load the index without a lock, and registration replaces the whole
 * handler list atomically.
 */
#include "ui/kern/Standardtexte.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "ui/kern/StandardtexteTabelle.h"

namespace orvane::ui {

namespace {
// The order must match the rows of StandardtexteTabelle, as one index selects in both: 0 is "de"
// and row 0. The index must stay within 0 to 3.
constexpr std::array<const char*, 4> sprachen{"de", "en", "fr", "it"};
std::atomic<int> aktuell{0};

using Liste = std::vector<Rueckruf<void()>>;
std::atomic<std::shared_ptr<const Liste>>& zuhoerer() {
    static std::atomic<std::shared_ptr<const Liste>> l{std::make_shared<const Liste>()};
    return l;
}
}  // namespace

std::string Standardtexte::Text(Standardtext text) {
    const auto& tabelle = StandardtexteTabelle[static_cast<std::size_t>(aktuell.load(std::memory_order_acquire))];
    const auto n = static_cast<std::size_t>(text);
    return n < tabelle.size() ? std::string(tabelle[n]) : std::string();
}

std::string Standardtexte::Sprache() { return sprachen[static_cast<std::size_t>(aktuell.load(std::memory_order_acquire))]; }

void Standardtexte::SpracheGeaendert(const Rueckruf<void()>& handler) {
    if (!handler) return;
    auto& liste = zuhoerer();
    auto alt = liste.load();
    std::shared_ptr<const Liste> neu;
    // If another thread swapped the list first, the exchange reloads alt and the copy is rebuilt
    // from it, so no handler gets lost.
    do {
        auto kopie = std::make_shared<Liste>(*alt);
        kopie->push_back(handler);
        neu = std::move(kopie);
    } while (!liste.compare_exchange_weak(alt, neu));
}

}  // namespace orvane::ui
