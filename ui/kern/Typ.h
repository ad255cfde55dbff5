#pragma once

// The runtime description of a UI class: names for messages, the base for walks towards the root
// and identity for exact-class tests. Each UI class carries one at its declaration:
//
//   class Knopf : public UIElement {
//       ORVANE_UI_TYP(Knopf, UIElement)
//       ...
//   };
//
// `Klasse()` is the static descriptor, `TypVon()` the dynamic one (the root declares it virtual
// with ORVANE_UI_WURZELTYP).

#include <string_view>

namespace orvane::ui {

struct Typ {
    std::string_view KurzName;
    std::string_view VollName;
    const Typ* Basis = nullptr;

    // True when this is `andere` or derives from it.
    bool IstAbgeleitetVon(const Typ& andere) const {
        for (const Typ* t = this; t != nullptr; t = t->Basis)
            if (t == &andere) return true;
        return false;
    }
};

}  // namespace orvane::ui

#define ORVANE_UI_WURZELTYP(Klasse_)                                                             \
public:                                                                                          \
    static const ::orvane::ui::Typ& Klasse() {                                                   \
        static const ::orvane::ui::Typ typ{#Klasse_, "orvane::ui::" #Klasse_, nullptr};          \
        return typ;                                                                              \
    }                                                                                            \
    virtual const ::orvane::ui::Typ& TypVon() const { return Klasse(); }                         \
                                                                                                 \
private:

#define ORVANE_UI_TYP(Klasse_, Basis_)                                                           \
public:                                                                                          \
    static const ::orvane::ui::Typ& Klasse() {                                                   \
        static const ::orvane::ui::Typ typ{#Klasse_, "orvane::ui::" #Klasse_, &Basis_::Klasse()}; \
        return typ;                                                                              \
    }                                                                                            \
    const ::orvane::ui::Typ& TypVon() const override { return Klasse(); }                        \
                                                                                                 \
private:
