#pragma once

// COM reference counting without raw owning pointers: `Komzeiger<T>` holds one reference and
// gives it back when it goes; `Komobjekt<I...>` is the base of the program's own COM objects,
// answering QueryInterface for IUnknown and the listed interfaces and deleting itself at the last
// Release. `Komobjekt::Neu` hands out the first reference.

#include <atomic>
#include <tuple>
#include <utility>

#include "plattform/windows/OleTypen.h"

namespace orvane::plattform::w32 {

template <class T>
class Komzeiger {
public:
    Komzeiger() = default;
    // Takes over a reference the caller already holds.
    static Komzeiger Uebernimm(T* roh) {
        Komzeiger k;
        k.p_ = roh;
        return k;
    }
    // Adds a reference of its own.
    static Komzeiger Teile(T* roh) {
        if (roh != nullptr) roh->AddRef();
        return Uebernimm(roh);
    }
    Komzeiger(const Komzeiger& k) : p_(k.p_) {
        if (p_ != nullptr) p_->AddRef();
    }
    Komzeiger(Komzeiger&& k) noexcept : p_(std::exchange(k.p_, nullptr)) {}
    Komzeiger& operator=(Komzeiger k) noexcept {
        std::swap(p_, k.p_);
        return *this;
    }
    ~Komzeiger() { Leere(); }

    void Leere() {
        if (auto* p = std::exchange(p_, nullptr)) p->Release();
    }
    T* Roh() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    // Hands the reference to the caller, who then owns it.
    T* Gib() { return std::exchange(p_, nullptr); }
    explicit operator bool() const { return p_ != nullptr; }
    // For an out parameter: empties this pointer first.
    T** Ziel() {
        Leere();
        return &p_;
    }

private:
    T* p_ = nullptr;
};

template <class... I>
class Komobjekt : public I... {
public:
    template <class T, class... A>
    static Komzeiger<T> Neu(A&&... argumente) {
        return Komzeiger<T>::Uebernimm(new T(std::forward<A>(argumente)...));
    }

    HRESULT QueryInterface(const GUID& iid, void** objekt) override {
        if (objekt == nullptr) return static_cast<HRESULT>(0x80004003u);
        *objekt = nullptr;
        if (iid == IID_IUnknown) *objekt = static_cast<IUnknown*>(static_cast<Erste*>(this));
        ((iid == Kennung<I>() && *objekt == nullptr ? void(*objekt = static_cast<I*>(this)) : void()), ...);
        if (*objekt == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++zaehler_; }
    ULONG Release() override {
        const ULONG rest = --zaehler_;
        if (rest == 0) delete this;
        return rest;
    }

protected:
    Komobjekt() = default;
    virtual ~Komobjekt() = default;

private:
    using Erste = std::tuple_element_t<0, std::tuple<I...>>;
    template <class X>
    static const GUID& Kennung() {
        return Iid<X>::Wert;
    }
    std::atomic<ULONG> zaehler_{1};
};

}  // namespace orvane::plattform::w32
