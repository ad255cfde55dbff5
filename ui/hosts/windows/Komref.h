#pragma once

// One owned reference to a COM object: released when the holder goes, handed out with `Gib`
// (the caller then owns the reference).

#include <utility>

namespace orvane::ui {

template <class T>
class Komref {
public:
    Komref() = default;
    // Takes over a reference the caller owns.
    static Komref Nimm(T* zeiger) {
        Komref r;
        r.zeiger_ = zeiger;
        return r;
    }
    // Adds a reference of its own.
    static Komref Teile(T* zeiger) {
        if (zeiger != nullptr) zeiger->AddRef();
        return Nimm(zeiger);
    }
    Komref(const Komref& o) : zeiger_(o.zeiger_) {
        if (zeiger_ != nullptr) zeiger_->AddRef();
    }
    Komref(Komref&& o) noexcept : zeiger_(std::exchange(o.zeiger_, nullptr)) {}
    Komref& operator=(Komref o) noexcept {
        std::swap(zeiger_, o.zeiger_);
        return *this;
    }
    ~Komref() {
        if (zeiger_ != nullptr) zeiger_->Release();
    }
    T* get() const { return zeiger_; }
    T* operator->() const { return zeiger_; }
    T& operator*() const { return *zeiger_; }
    explicit operator bool() const { return zeiger_ != nullptr; }
    T* Gib() { return std::exchange(zeiger_, nullptr); }

private:
    T* zeiger_ = nullptr;
};

}  // namespace orvane::ui
