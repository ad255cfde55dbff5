/*
 * Holds the parts of the object that do not depend on a value type: adding a store, walking an
 * inherited change down the tree, and changing the inheritance parent. Adding a store builds a
 * fresh sorted block and publishes it, so lock-free readers see the old or the new block. A walk
 * goes on past failing children and keeps the first unhandled error for its caller. Re-parenting
 * checks the tree first, then sets the link, then pulls the inheritable properties.
 */
#include "ui/kern/OrvaneObject.h"

#include <new>

#include "ui/kern/BereichsWertFehler.h"
#include "ui/kern/Vorabruf.h"

namespace orvane::ui {

void Abmeldung::Dispose() {
    if (beendet_) return;
    // A subscription that outlived its object has nothing left to remove.
    if (leben_.expired()) {
        // A default-constructed Abmeldung also ends here: its empty weak pointer counts as
        // expired, so its empty function is not called.
        beendet_ = true;
        return;
    }
    // Marked as ended only after the removal returns: a Dispose refused on a foreign thread throws
    // here and can be repeated on the owner thread.
    entferne_();
    beendet_ = true;
}

// Where every object starts: no stores, nothing allocated.
const OrvaneObject::Feld OrvaneObject::keineSpeicher_{};

// Starting with the shared empty block keeps the pointer non-null, so a search needs no null
// check. That block never enters felder_ and is not freed.
OrvaneObject::OrvaneObject() : besitzer_(Faden::Nummer()) { speicher_.store(&keineSpeicher_, std::memory_order_release); }

OrvaneObject::~OrvaneObject() = default;

void OrvaneObject::verweigereZugriff() const {
    const int aufrufer = Faden::Nummer();
    throw plattform::UngueltigeOperation("Dieses Objekt gehört Thread " + std::to_string(besitzer_) + "; Thread " +
                                         std::to_string(aufrufer) + " darf es nicht ändern.");
}

void OrvaneObject::PruefeSetzbar(Vorrang stufe) {
    const auto n = static_cast<unsigned>(stufe);
    if (n < static_cast<unsigned>(Vorrang::Theme) || n > static_cast<unsigned>(Vorrang::Lokal))
        throw BereichsWertFehler("Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum.", "stufe",
                                 std::to_string(n));
}

void OrvaneObject::PruefeSchreibbar(const OrvaneProperty& p) {
    if (p.NurLesbar())
        throw plattform::UngueltigeOperation(p.Text() + " ist nur lesbar; schreiben kann nur der Besitzer des Schlüssels.");
}

void OrvaneObject::pruefeStufe(Vorrang stufe, const OrvaneProperty& p, bool) const {
    // When both the level and the property are wrong, the level error wins.
    PruefeSetzbar(stufe);
    PruefeSchreibbar(p);
}

// The index of `s` must not be present yet; sichere searches before it calls this.
void OrvaneObject::fuegeEin(std::unique_ptr<WertspeicherBasis> s) {
    const Feld& alt = *speicher_.load(std::memory_order_acquire);
    const std::size_t n = alt.Anzahl + std::size_t{1};
    // One allocation holds header, indices and pointers. With three stores and 8-byte pointers
    // that is 8 + 16 + 24 = 48 bytes, the 12 index bytes being rounded up to 16.
    std::unique_ptr<Feld, FeldFrei> neu(static_cast<Feld*>(
        ::operator new(sizeof(Feld) + Feld::IndexBytes(n) + n * sizeof(WertspeicherBasis*))));
    new (neu.get()) Feld{static_cast<std::uint32_t>(n), 0};
    auto* indizes = const_cast<std::int32_t*>(neu->Indizes());
    auto* speicher = const_cast<WertspeicherBasis**>(neu->Speicher());
    const std::int32_t* altIndizes = alt.Indizes();
    WertspeicherBasis* const* altSpeicher = alt.Speicher();
    // Inserting index 5 into 3, 9 gives place 1: 3 is copied before it, 9 moves one behind.
    const std::size_t platz =
        static_cast<std::size_t>(std::lower_bound(altIndizes, altIndizes + alt.Anzahl, s->Index) - altIndizes);
    std::copy(altIndizes, altIndizes + platz, indizes);
    std::copy(altSpeicher, altSpeicher + platz, speicher);
    indizes[platz] = s->Index;
    speicher[platz] = s.get();
    std::copy(altIndizes + platz, altIndizes + alt.Anzahl, indizes + platz + 1);
    std::copy(altSpeicher + platz, altSpeicher + alt.Anzahl, speicher + platz + 1);
    // The object owns the store before a block naming it is visible. The release store pairs with
    // the acquire load in finde, so a reader finds the block completely filled.
    eigene_.push_back(std::move(s));
    speicher_.store(neu.get(), std::memory_order_release);
    felder_.push_back(std::move(neu));
}

void OrvaneObject::gehHinab(WertspeicherBasis& s, Reicher reiche, int tiefe, std::exception_ptr& behalten) {
    auto biete = [&](std::exception_ptr f) {
        if (!SignalArgs::MeldeEinmal(f) && !behalten) behalten = std::move(f);
    };
    KinderStand stand;
    try {
        stand = NimmVererbungsStand();
    } catch (...) {
        biete(std::current_exception());
        return;
    }
    const int anzahl = stand.Elemente ? static_cast<int>(stand.Elemente->size()) : VererbungsKinderAnzahl();
    // The loop fetches two ahead, so the first two children need their fetch here.
    if (stand.Elemente)
        for (int i = 0; i < 2 && i < anzahl; ++i) Vorabruf((*stand.Elemente)[static_cast<std::size_t>(i)]);
    for (int i = 0; i < anzahl; ++i) {
        // A sibling is reached only after the whole subtree before it: its object is fetched two
        // steps ahead, the array of its stores one step ahead.
        if (stand.Elemente) {
            const auto& elemente = *stand.Elemente;
            if (i + 2 < anzahl) Vorabruf<256>(elemente[static_cast<std::size_t>(i) + 2]);
            if (i + 1 < anzahl)
                if (const OrvaneObject* naechstes = elemente[static_cast<std::size_t>(i) + 1])
                    Vorabruf<256>(naechstes->speicher_.load(std::memory_order_acquire));
        }
        OrvaneObject* kind = nullptr;
        try {
            kind = stand.Elemente ? (*stand.Elemente)[static_cast<std::size_t>(i)] : VererbungsKind(i);
        } catch (...) {
            biete(std::current_exception());
            continue;
        }
        // A callback of an earlier sibling may have moved this child; its new parent has then
        // supplied the value already.
        if (kind == nullptr || kind->eltern_ != this) continue;
        try {
            reiche(*kind, s, tiefe + 1);
        } catch (...) {
            // The child's own notification reported it already.
            if (!behalten) behalten = std::current_exception();
        }
    }
    try {
        GibVererbungsStand(stand);
    } catch (...) {
        biete(std::current_exception());
    }
}

OrvaneObject* OrvaneObject::VererbungsKind(int) {
    throw BereichsWertFehler("Der Index liegt außerhalb des gültigen Bereichs.", "index", "");
}

int OrvaneObject::hoehe(int bisher) {
    // Ends the recursion at the limit; the 1 returned is enough to push the caller's sum past
    // 1024.
    if (bisher >= 1024) return 1;
    int tiefste = 0;
    auto stand = NimmVererbungsStand();
    const int anzahl = stand.Elemente ? static_cast<int>(stand.Elemente->size()) : VererbungsKinderAnzahl();
    for (int i = 0; i < anzahl && tiefste + bisher < 1024; ++i) {
        OrvaneObject* kind = stand.Elemente ? (*stand.Elemente)[static_cast<std::size_t>(i)] : VererbungsKind(i);
        if (kind != nullptr) tiefste = std::max(tiefste, kind->hoehe(bisher + 1));
    }
    GibVererbungsStand(stand);
    return 1 + tiefste;
}

void OrvaneObject::SetzeVererbungsEltern(OrvaneObject* eltern) {
    PruefeZugriff();
    int ueber = 0;
    for (OrvaneObject* o = eltern; o != nullptr; o = o->eltern_) {
        if (o == this)
            throw plattform::UngueltigeOperation("Ein Objekt kann nicht von sich selbst oder einem seiner Nachkommen erben.");
        // A longer chain is refused below in any case, so counting can stop.
        if (++ueber > 1024) break;
    }
    // With 1020 ancestors a subtree of 4 levels still fits (1024), one of 5 is refused. Both
    // refusals come before the link changes, so the old parent stays.
    if (ueber + hoehe(ueber) > 1024) throw plattform::ArgumentFehler("Der Baum wäre tiefer als 1024 Ebenen.", "eltern");
    eltern_ = eltern;
    std::exception_ptr erster;
    for (const OrvaneProperty* p : OrvaneProperty::Vererbbare()) {
        try {
            // A null parent clears the inherited level. Depth 0 counts as propagation, so a
            // handled coercion failure keeps the old value instead of throwing.
            p->UebernimmVon(eltern, *this, 0);
        } catch (...) {
            if (!erster) erster = std::current_exception();
        }
    }
    if (erster) std::rethrow_exception(erster);
}

}  // namespace orvane::ui
