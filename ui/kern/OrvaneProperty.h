#pragma once

// Registered properties. A registration is process-wide and never removed; its `Index` orders
// the value stores of every object. The registry (names, the list of inheritable properties, the
// index counter) sits behind one lock; the inheritable list and a property's overrides are
// replaced as whole arrays, so readers take the current one without the lock. Replaced arrays
// are kept until the end of the process: they are few and small, and a reader on another thread
// may still hold one.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/kern/Rueckruf.h"
#include "ui/kern/Typ.h"
#include "ui/kern/Vorrang.h"

namespace orvane::ui {

class OrvaneObject;

class OrvaneProperty {
public:
    virtual ~OrvaneProperty() = default;
    OrvaneProperty(const OrvaneProperty&) = delete;
    OrvaneProperty& operator=(const OrvaneProperty&) = delete;

    const std::string& Name() const { return name_; }
    const Typ& Besitzer() const { return *besitzer_; }
    std::int32_t Index() const { return index_; }
    bool Erbt() const { return erbt_; }
    bool Angehaengt() const { return angehaengt_; }
    bool NurLesbar() const { return nurLesbar_; }
    // "Owner.Name".
    std::string Text() const { return std::string(besitzer_->KurzName) + "." + name_; }

    virtual void LoescheStufe(OrvaneObject& objekt, Vorrang stufe, int tiefe) const = 0;
    virtual void UebernimmVon(const OrvaneObject* eltern, OrvaneObject& kind, int tiefe) const = 0;

    // The inheritable properties in registration order.
    static const std::vector<const OrvaneProperty*>& Vererbbare();

    // Grows with every default override (never 0), so a cache of effective values can tell
    // that the defaults it read may be stale.
    static std::uint32_t Standardstand() { return standardstand_.load(std::memory_order_acquire); }

protected:
    OrvaneProperty(std::string name, const Typ& besitzer, bool erbt, bool angehaengt, bool nurLesbar)
        : name_(std::move(name)), besitzer_(&besitzer), erbt_(erbt), angehaengt_(angehaengt), nurLesbar_(nurLesbar) {}

    // Checks the name, enters (owner, name) and assigns the index; throws on a duplicate.
    static void TrageEin(OrvaneProperty& p);
    // Keeps a replaced array alive for readers that may still hold it.
    static void Bewahre(std::shared_ptr<const void> alt);
    static void NeuerStandardstand() {
        if (standardstand_.fetch_add(1, std::memory_order_acq_rel) + 1 == 0)
            standardstand_.fetch_add(1, std::memory_order_acq_rel);
    }

private:
    std::string name_;
    const Typ* besitzer_;
    std::int32_t index_ = -1;
    bool erbt_, angehaengt_, nurLesbar_;
    static inline std::atomic<std::uint32_t> standardstand_{1};
};

template <class T>
struct PropertyMetadata {
    std::function<void(OrvaneObject&, const T& alt, const T& neu)> Geaendert = nullptr;
    std::function<T(OrvaneObject&, const T&)> Begrenzung = nullptr;
    std::function<bool(const T&)> Pruefung = nullptr;
    T Standardwert{};
    bool Erbt = false;
    bool BegrenztStandard = false;
};

template <class T>
class OrvanePropertyVon;

template <class T>
struct OrvanePropertyKey {
    const OrvanePropertyVon<T>* Property = nullptr;
};

}  // namespace orvane::ui
