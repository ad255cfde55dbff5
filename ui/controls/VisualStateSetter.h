#pragma once

// One property value of a visual state on one target of the template (target name empty: the
// state root). The value is written at the trigger level and taken back from there, so template
// bindings and local values of the application keep their own levels. For a transition the
// setter records where its property stood and later animates it from there at the animation
// level, which falls back to the state's value when the run ends.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "ui/elemente/Animator.h"
#include "ui/elemente/Interpolationen.h"
#include "ui/controls/VisualTransition.h"

namespace orvane::ui {

class VisualStateSetter {
public:
    explicit VisualStateSetter(std::string zielname) : zielname_(std::move(zielname)) {}
    virtual ~VisualStateSetter() = default;

    const std::string& Zielname() const { return zielname_; }
    virtual const OrvaneProperty* Eigenschaft() const = 0;
    virtual void Wende(UIElement& ziel) const = 0;
    virtual void Nimm(UIElement& ziel) const = 0;
    // Records the current value and stops the property's animations; the result animates from
    // that value to whatever the property holds when it is called.
    virtual std::function<void(const VisualTransition&)> Merke(UIElement& ziel) const = 0;

private:
    std::string zielname_;
};

template <class T>
class VisualStateSetterVon final : public VisualStateSetter {
public:
    VisualStateSetterVon(std::string zielname, const OrvanePropertyVon<T>* eigenschaft, T wert)
        : VisualStateSetter(std::move(zielname)), p_(eigenschaft), wert_(std::move(wert)) {
        if (p_ == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
        if (p_->NurLesbar())
            throw plattform::ArgumentFehler(p_->Text() + " ist nur lesbar und kann nicht von einem Zustand gesetzt werden.",
                                            "eigenschaft");
        if (p_->Metadata().Pruefung && !p_->Metadata().Pruefung(wert_))
            throw plattform::ArgumentFehler(
                "Der Wert „" + detail::WertText(wert_) + "“ ist für " + p_->Text() + " ungültig.", "wert");
    }

    const OrvaneProperty* Eigenschaft() const override { return p_; }
    void Wende(UIElement& ziel) const override { ziel.SetValue(p_, wert_, Vorrang::Trigger); }
    void Nimm(UIElement& ziel) const override { ziel.ClearValue(p_, Vorrang::Trigger); }

    std::function<void(const VisualTransition&)> Merke(UIElement& ziel) const override {
        T start = ziel.GetValue(p_);
        Animator::Stoppe(&ziel, p_);
        auto leben = std::static_pointer_cast<UIElement>(ziel.shared_from_this());
        return [p = p_, start = std::move(start), weak = std::weak_ptr<UIElement>(leben)](const VisualTransition& t) {
            auto e = weak.lock();
            if (!e) return;
            T neu = e->GetValue(p);
            if (neu == start) return;
            e->SetValue(p, start, Vorrang::Animation);
            Animator::Animiere(e.get(), p, std::move(neu),
                               std::make_shared<const Uebergang<T>>(t.Dauer, &Zwischen, t.Beschleunigung),
                               Vorrang::Animation);
        };
    }

private:
    static T Zwischen(const T& von, const T& nach, double f) {
        if constexpr (std::is_same_v<T, double>) return Interpolationen::Zahl(von, nach, f);
        else if constexpr (std::is_same_v<T, Thickness>) return Interpolationen::Dicke(von, nach, f);
        else if constexpr (std::is_same_v<T, std::shared_ptr<Brush>>) return Interpolationen::Pinsel(von, nach, f);
        else return f < 0.5 ? von : nach;
    }

    const OrvanePropertyVon<T>* p_;
    T wert_;
};

}  // namespace orvane::ui
