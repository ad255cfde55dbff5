#pragma once

// Routed-event identities. An event is registered once per process by its owner class
// (EventManager::Register) and compared by identity; `RoutedEvent<T>` knows its argument class T
// and checks handlers and arguments against it.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/eingabe/RoutingStrategy.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

using AllgemeinerAufruf = std::function<void(OrvaneObject*, RoutedEventArgs&)>;

// The erased form of a handler; compared by identity.
struct HandlerBasis {
    virtual ~HandlerBasis() = default;
    // The function of a handler that takes any routed-event arguments, which a route may call
    // without the typed wrapper; null for typed ones.
    virtual const AllgemeinerAufruf* Aufruf() const { return nullptr; }
};
using Handler = std::shared_ptr<const HandlerBasis>;

// A handler of arguments of class T; the sender is the route element whose handler runs.
template <class T>
struct RoutedEventHandler final : HandlerBasis {
    explicit RoutedEventHandler(std::function<void(OrvaneObject*, T&)> f) : Funktion(std::move(f)) {}
    // One that takes any routed-event arguments, held as it is instead of inside a typed wrapper.
    struct Allgemein {};
    RoutedEventHandler(Allgemein, std::function<void(OrvaneObject*, RoutedEventArgs&)> f)
        : AllgemeineFunktion(std::move(f)) {}
    void operator()(OrvaneObject* sender, T& args) const {
        if (Funktion) Funktion(sender, args);
        else AllgemeineFunktion(sender, args);
    }
    const AllgemeinerAufruf* Aufruf() const override {
        return Funktion ? nullptr : &AllgemeineFunktion;
    }
    std::function<void(OrvaneObject*, T&)> Funktion;
    AllgemeinerAufruf AllgemeineFunktion;
};

template <class T, class F>
Handler MacheHandler(F&& f) {
    return std::make_shared<const RoutedEventHandler<T>>(std::function<void(OrvaneObject*, T&)>(std::forward<F>(f)));
}

class RoutedEvent {
public:
    virtual ~RoutedEvent() = default;
    RoutedEvent(const RoutedEvent&) = delete;
    RoutedEvent& operator=(const RoutedEvent&) = delete;

    const std::string& Name() const { return name_; }
    const Typ& Owner() const { return *owner_; }
    RoutingStrategy Strategy() const { return strategy_; }
    bool Lebenszyklus() const { return lebenszyklus_; }
    void SetzeLebenszyklus(bool an) { lebenszyklus_ = an; }

    // "Owner.Name", the owner's short name.
    std::string ToString() const { return std::string(owner_->KurzName) + "." + name_; }

    virtual bool PasstHandler(const Handler& handler) const = 0;
    virtual bool PasstArgs(const RoutedEventArgs& args) const = 0;
    // A typed handler forwarding to `allgemein`, which takes any routed-event arguments.
    virtual Handler NeuerHandler(std::function<void(OrvaneObject*, RoutedEventArgs&)> allgemein) const = 0;
    // Throws std::bad_cast when handler or arguments are of the wrong class.
    virtual void Rufe(const Handler& handler, OrvaneObject* sender, RoutedEventArgs& args) const = 0;
    // Without the checks, for a handler that `PasstHandler` and arguments that `PasstArgs` accepted.
    virtual void RufeGeprueft(const Handler& handler, OrvaneObject* sender, RoutedEventArgs& args) const = 0;

protected:
    RoutedEvent(std::string name, const Typ& owner, RoutingStrategy strategy)
        : name_(std::move(name)), owner_(&owner), strategy_(strategy) {}

private:
    std::string name_;
    const Typ* owner_;
    RoutingStrategy strategy_;
    bool lebenszyklus_ = false;
};

template <class T>
class RoutedEventVon final : public RoutedEvent {
public:
    RoutedEventVon(std::string name, const Typ& owner, RoutingStrategy strategy)
        : RoutedEvent(std::move(name), owner, strategy) {}

    bool PasstHandler(const Handler& handler) const override {
        return dynamic_cast<const RoutedEventHandler<T>*>(handler.get()) != nullptr;
    }
    bool PasstArgs(const RoutedEventArgs& args) const override {
        if constexpr (std::is_same_v<T, RoutedEventArgs>) return true;
        else return dynamic_cast<const T*>(&args) != nullptr;
    }
    Handler NeuerHandler(std::function<void(OrvaneObject*, RoutedEventArgs&)> allgemein) const override {
        return std::make_shared<const RoutedEventHandler<T>>(typename RoutedEventHandler<T>::Allgemein{},
                                                             std::move(allgemein));
    }
    void Rufe(const Handler& handler, OrvaneObject* sender, RoutedEventArgs& args) const override {
        const auto& h = dynamic_cast<const RoutedEventHandler<T>&>(*handler);
        h(sender, dynamic_cast<T&>(args));
    }
    void RufeGeprueft(const Handler& handler, OrvaneObject* sender, RoutedEventArgs& args) const override {
        static_cast<const RoutedEventHandler<T>&>(*handler)(sender, static_cast<T&>(args));
    }
};

}  // namespace orvane::ui
