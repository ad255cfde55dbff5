#pragma once

// The root of every UI element. It keeps one value store per property that was ever written or
// subscribed on it, sorted by the property's index; each store holds one value per level
// (`Vorrang`) inline and the effective value, which is the highest level's value after coercion,
// or the default. Inheritable values flow down an inheritance tree whose children the visual
// tree supplies through the virtual child operations. A store's list of observers exists only
// while it has one.
//
// Every object belongs to the thread that created it: writes, clears, coercions, subscriptions
// and re-parenting check the calling thread. Reads do not: the store array is replaced as a whole
// and published with release ordering (old arrays stay alive with the object).

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "plattform/Datensatz.h"
#include "plattform/Fehler.h"
#include "ui/kern/Faden.h"
#include "ui/kern/Kaskade.h"
#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Rueckruf.h"
#include "ui/kern/SignalArgs.h"
#include "ui/kern/Typ.h"
#include "ui/kern/Vorrang.h"

namespace orvane::ui {

class OrvaneObject;

// A snapshot of an object's inheritance children; `Elemente` may be absent, then the children are
// read one by one.
struct KinderStand {
    const void* Besitzer = nullptr;
    std::shared_ptr<const std::vector<OrvaneObject*>> Elemente;
    int Anzahl = 0;
    std::uint64_t Marke = 0;
    // The owner's version before this snapshot was registered, and the owner's life: a snapshot
    // given back after its owner ended does nothing.
    std::uint64_t Vorher = 0;
    std::weak_ptr<void> Leben;
};

// One property of a `LiesWerte` call and where its effective value goes.
template <class T>
struct Lesung {
    const OrvanePropertyVon<T>* Eigenschaft;
    T* Ziel;
};

struct WertspeicherBasis {
    explicit WertspeicherBasis(std::int32_t index) : Index(index) {}
    virtual ~WertspeicherBasis() = default;
    std::int32_t Index;
    std::uint8_t Maske = 0;
};

template <class T>
struct Wertspeicher final : WertspeicherBasis {
    using Beobachter = Rueckruf<void(OrvaneObject&, const T&, const T&)>;
    // What a write and its notification read comes first, in the store's first cache line.
    Wertspeicher(const OrvanePropertyVon<T>& p, T standard)
        : WertspeicherBasis(p.Index()), Eigenschaft(&p), Wert(standard), Standard(std::move(standard)) {}
    const OrvanePropertyVon<T>* Eigenschaft;
    T Wert;
    std::shared_ptr<const std::vector<Beobachter>> Beobachter_;
    T Werte[7]{};
    T Standard;
};

// Ends a subscription; a second Dispose, or one after the object ended, does nothing.
class Abmeldung {
public:
    Abmeldung() = default;
    Abmeldung(std::weak_ptr<void> leben, std::function<void()> entferne)
        : leben_(std::move(leben)), entferne_(std::move(entferne)) {}
    void Dispose();

private:
    std::weak_ptr<void> leben_;
    std::function<void()> entferne_;
    bool beendet_ = false;
};

namespace detail {
template <class T>
std::string WertText(const T& w) {
    if constexpr (requires(std::ostream& o) { o << w; } && !std::is_same_v<T, bool> && !std::is_pointer_v<T>) {
        std::string aus;
        plattform::DruckeWert(aus, w);
        return aus;
    } else if constexpr (std::is_same_v<T, bool>) {
        return w ? "True" : "False";
    } else {
        return "?";
    }
}
}  // namespace detail

class OrvaneObject {
    ORVANE_UI_WURZELTYP(OrvaneObject)

public:
    OrvaneObject();
    virtual ~OrvaneObject();
    OrvaneObject(const OrvaneObject&) = delete;
    OrvaneObject& operator=(const OrvaneObject&) = delete;

    int Besitzerthread() const { return besitzer_; }
    // The checks of a public write: a level from Theme to Lokal (range error), a property that is
    // not read-only (state error).
    static void PruefeSetzbar(Vorrang stufe);
    static void PruefeSchreibbar(const OrvaneProperty& eigenschaft);
    void PruefeZugriff() const {
        if (Faden::Nummer() != besitzer_) verweigereZugriff();
    }

    template <class T>
    T GetValue(const OrvanePropertyVon<T>* eigenschaft) const;
    // The effective value without a copy, for the owner thread's hot paths; valid until the
    // property changes.
    template <class T>
    const T& WertVon(const OrvanePropertyVon<T>* eigenschaft) const {
        if (const auto* s = speicher(*eigenschaft)) return s->Wert;
        return eigenschaft->StandardFuer(TypVon());
    }
    // The value held at the local level without a copy, or null; valid until the property changes.
    template <class T>
    const T* LokalerWert(const OrvanePropertyVon<T>* eigenschaft) const {
        const auto* s = speicher(*eigenschaft);
        constexpr int lokal = static_cast<int>(Vorrang::Lokal);
        return s != nullptr && (s->Maske & (1u << lokal)) != 0 ? &s->Werte[lokal] : nullptr;
    }
    template <class T>
    void SetValue(const OrvanePropertyVon<T>* eigenschaft, T wert, Vorrang stufe = Vorrang::Lokal);
    template <class T>
    void SetValue(const OrvanePropertyKey<T>& schluessel, T wert);
    template <class T>
    void ClearValue(const OrvanePropertyVon<T>* eigenschaft, Vorrang stufe = Vorrang::Lokal);
    template <class T>
    void ClearValue(const OrvanePropertyKey<T>& schluessel);
    template <class T>
    bool HasLocalValue(const OrvanePropertyVon<T>* eigenschaft) const;
    template <class T>
    bool TryReadLocalValue(const OrvanePropertyVon<T>* eigenschaft, T& wert) const;
    template <class T>
    void CoerceValue(const OrvanePropertyVon<T>* eigenschaft);
    template <class T>
    Abmeldung Abonniere(const OrvanePropertyVon<T>* eigenschaft,
                        const Rueckruf<void(OrvaneObject&, const T&, const T&)>& beobachter);
    template <class T>
    Abmeldung Abonniere(const OrvanePropertyVon<T>* eigenschaft, const Rueckruf<void()>& geaendert);

    // For the framework: any level, Geerbt included, without the public checks; `tiefe` is -1
    // for an outside call and the inheritance depth inside propagation.
    template <class T>
    void SetzeStufe(const OrvanePropertyVon<T>* eigenschaft, T wert, Vorrang stufe, int tiefe);
    template <class T>
    void LoescheStufe(const OrvanePropertyVon<T>* eigenschaft, Vorrang stufe, int tiefe);

    // The effective values of several properties in one pass over the stores, for walks that
    // read many values of each object.
    template <class... T>
    void LiesWerte(const Lesung<T>&... lesungen) const;

    // The effective value when some level holds one (what children inherit).
    template <class T>
    bool LiesVererbbar(const OrvanePropertyVon<T>* eigenschaft, T& wert) const;

    OrvaneObject* VererbungsEltern() const { return eltern_; }
    void SetzeVererbungsEltern(OrvaneObject* eltern);

    virtual int VererbungsKinderAnzahl() const { return 0; }
    virtual KinderStand NimmVererbungsStand() { return {}; }
    virtual void GibVererbungsStand(const KinderStand&) {}
    virtual OrvaneObject* VererbungsKind(int index);

private:
    // The stores sorted by property index, in one block: the count, all indices, then the stores,
    // so that a search reads a line or two of indices and then one pointer.
    struct Feld {
        std::uint32_t Anzahl = 0;
        std::uint32_t Frei = 0;  // keeps the indices, and so the stores after them, 8-aligned
        static std::size_t IndexBytes(std::size_t n) { return (n * sizeof(std::int32_t) + 7) & ~std::size_t{7}; }
        const std::int32_t* Indizes() const { return reinterpret_cast<const std::int32_t*>(this + 1); }
        WertspeicherBasis* const* Speicher() const {
            return reinterpret_cast<WertspeicherBasis* const*>(reinterpret_cast<const char*>(this + 1) + IndexBytes(Anzahl));
        }
    };
    struct FeldFrei {
        void operator()(Feld* f) const { ::operator delete(f); }
    };
    static const Feld keineSpeicher_;

    // Binary search by index; allocates nothing and takes no lock.
    WertspeicherBasis* finde(std::int32_t index) const {
        const Feld& feld = *speicher_.load(std::memory_order_acquire);
        const std::int32_t* indizes = feld.Indizes();
        std::size_t tief = 0, hoch = feld.Anzahl;
        while (tief < hoch) {
            const std::size_t mitte = (tief + hoch) / 2;
            if (indizes[mitte] < index) tief = mitte + 1;
            else hoch = mitte;
        }
        return tief < feld.Anzahl && indizes[tief] == index ? feld.Speicher()[tief] : nullptr;
    }
    template <class T>
    Wertspeicher<T>* speicher(const OrvanePropertyVon<T>& p) const {
        return static_cast<Wertspeicher<T>*>(finde(p.Index()));
    }
    template <class T>
    Wertspeicher<T>& sichere(const OrvanePropertyVon<T>& p);
    void fuegeEin(std::unique_ptr<WertspeicherBasis> s);
    template <class T>
    T berechne(const Wertspeicher<T>& s, std::uint8_t maske, const T* neu, int stufe);
    template <class T>
    void melde(Wertspeicher<T>& s, const T& alt, int tiefe);
    // The walk of an inherited change down the tree, shared by every value type: `reiche` hands
    // the store's value (or its absence) to one child.
    using Reicher = void (*)(OrvaneObject& kind, WertspeicherBasis& s, int tiefe);
    template <class T>
    static void reiche(OrvaneObject& kind, WertspeicherBasis& s, int tiefe);
    void gehHinab(WertspeicherBasis& s, Reicher reiche, int tiefe, std::exception_ptr& behalten);
    void pruefeStufe(Vorrang stufe, const OrvaneProperty& p, bool schreibend) const;
    [[noreturn]] void verweigereZugriff() const;
    int hoehe(int bisher);

    const int besitzer_;
    std::atomic<const Feld*> speicher_;
    std::vector<std::unique_ptr<Feld, FeldFrei>> felder_;  // current and replaced arrays
    std::vector<std::unique_ptr<WertspeicherBasis>> eigene_;
    OrvaneObject* eltern_ = nullptr;
    std::shared_ptr<int> leben_ = std::make_shared<int>(0);
};

// ---- property members that reach objects ----------------------------------------------------

template <class T>
const OrvanePropertyVon<T>* OrvanePropertyVon<T>::Neu(const std::string& name, const Typ& besitzer,
                                                      PropertyMetadata<T> metadata, bool angehaengt, bool nurLesbar) {
    if (metadata.Pruefung && !metadata.Pruefung(metadata.Standardwert))
        throw plattform::ArgumentFehler("Der Standardwert von „" + name + "“ besteht die eigene Validierung nicht.",
                                        "metadata");
    auto* p = new OrvanePropertyVon(name, besitzer, std::move(metadata), angehaengt, nurLesbar);
    TrageEin(*p);  // owns p from here: keeps it, or deletes it before throwing
    return p;
}

template <class T>
const T& OrvanePropertyVon<T>::StandardFuer(const Typ& typ) const {
    const auto* liste = ueberschreibungen_.load(std::memory_order_acquire);
    if (liste == nullptr) return metadata_.Standardwert;
    for (const Typ* t = &typ; t != nullptr; t = t->Basis) {
        if (t == &Besitzer()) break;
        for (const auto& [art, wert] : *liste)
            if (art == t) return wert;
    }
    return metadata_.Standardwert;
}

template <class T>
T OrvanePropertyVon<T>::GetDefaultValue(const Typ* forType) const {
    if (forType == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "forType");
    return StandardFuer(*forType);
}

template <class T>
void OrvanePropertyVon<T>::OverrideMetadata(const Typ* forType, T defaultValue) const {
    if (forType == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "forType");
    const std::string kurz(forType->KurzName);
    if (!forType->IstAbgeleitetVon(OrvaneObject::Klasse()) || (!Angehaengt() && !forType->IstAbgeleitetVon(Besitzer())))
        throw plattform::ArgumentFehler(kurz + " trägt die Eigenschaft " + Text() + " nicht.", "forType");
    if (forType == &Besitzer())
        throw plattform::ArgumentFehler("Für " + kurz + " gilt der registrierte Standardwert von " + Text() + ".", "forType");
    if (metadata_.Pruefung && !metadata_.Pruefung(defaultValue))
        throw plattform::ArgumentFehler("Der Standardwert „" + detail::WertText(defaultValue) + "“ ist für " + Text() +
                                            " ungültig.",
                                        "defaultValue");
    static std::mutex sperre;  // with the registry's lock in spirit: overrides are rare
    std::lock_guard lock(sperre);
    const auto* alt = ueberschreibungen_.load(std::memory_order_acquire);
    auto neu = std::make_shared<std::vector<Ueberschreibung>>(alt ? *alt : std::vector<Ueberschreibung>{});
    for (const auto& [art, wert] : *neu)
        if (art == forType)
            throw plattform::UngueltigeOperation("Der Standardwert von " + Text() + " ist für " + kurz +
                                                 " schon überschrieben.");
    neu->emplace_back(forType, std::move(defaultValue));
    ueberschreibungen_.store(neu.get(), std::memory_order_release);
    Bewahre(std::move(neu));
    NeuerStandardstand();
}

template <class T>
void OrvanePropertyVon<T>::LoescheStufe(OrvaneObject& objekt, Vorrang stufe, int tiefe) const {
    objekt.LoescheStufe(this, stufe, tiefe);
}

template <class T>
void OrvanePropertyVon<T>::UebernimmVon(const OrvaneObject* eltern, OrvaneObject& kind, int tiefe) const {
    T wert{};
    if (eltern != nullptr && eltern->LiesVererbbar(this, wert)) {
        kind.SetzeStufe(this, std::move(wert), Vorrang::Geerbt, tiefe);
        return;
    }
    kind.LoescheStufe(this, Vorrang::Geerbt, tiefe);
}

}  // namespace orvane::ui

#include "ui/kern/OrvaneObjectWerte.h"
