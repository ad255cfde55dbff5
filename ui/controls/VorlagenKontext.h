#pragma once

// One template instance of one control: its named parts and its template bindings. A binding
// ties a property of an element of the template tree to properties of the control (one to one,
// computed from a list of sources, or computed under a condition) and is evaluated at once, on
// every change of a source and on every theme change of the control. The instance holds a single
// theme subscription for all of its bindings, which runs them in the order they were made: a
// theme switch costs one notification per control, not one per binding. A later binding of the
// same element property replaces the earlier one, so a theme's template can recolour a tree that
// a control's own builder bound. Releasing the instance ends all of its subscriptions; a released
// instance takes no further bindings.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "plattform/Zeit.h"
#include "ui/elemente/Animator.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/Uebergang.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

class Control;

class VorlagenKontext {
public:
    // What a binding wrote into, for inspection only.
    struct Bindung {
        const UIElement* Ziel = nullptr;
        const OrvaneProperty* Eigenschaft = nullptr;
        const OrvaneProperty* Quelle = nullptr;
    };
    struct Rechner {
        const UIElement* Ziel = nullptr;
        const OrvaneProperty* Eigenschaft = nullptr;
        const std::type_info* Wert = nullptr;
        std::optional<plattform::Dauer> Dauer;
        bool operator==(const Rechner& o) const {
            return Ziel == o.Ziel && Eigenschaft == o.Eigenschaft && Wert == o.Wert && Dauer == o.Dauer;
        }
        std::string Text() const;
    };

    explicit VorlagenKontext(Control& control) : control_(control) {}
    ~VorlagenKontext() { Loese(); }
    VorlagenKontext(const VorlagenKontext&) = delete;
    VorlagenKontext& operator=(const VorlagenKontext&) = delete;

    Control& TemplatedParent() const { return control_; }
    bool Geloest() const { return geloest_; }

    template <class E>
    std::shared_ptr<E> Teil(const std::string& name, std::shared_ptr<E> element) {
        TrageTeilEin(name, element.get());
        return element;
    }
    UIElement* FindeTeil(const std::string& name) const {
        auto it = teile_.find(name);
        return it == teile_.end() ? nullptr : it->second;
    }

    // One to one: the target takes the control's `quelle`.
    template <class T>
    void Binde(UIElement* ziel, const OrvanePropertyVon<T>* zielEigenschaft, const OrvanePropertyVon<T>* quelle,
               std::shared_ptr<const Uebergang<T>> uebergang = nullptr);

    // Computed: the target takes `berechne(control)`, again on every change of a source.
    template <class T, class... Q>
    void Binde(UIElement* ziel, const OrvanePropertyVon<T>* zielEigenschaft, std::function<T(Control&)> berechne,
               std::shared_ptr<const Uebergang<T>> uebergang, const OrvanePropertyVon<Q>*... quellen) {
        BindeBedingt(ziel, zielEigenschaft, std::move(berechne), nullptr, std::move(uebergang), quellen...);
    }

    // Conditional: while `bedingung` is false the target's local value is cleared.
    template <class T, class... Q>
    void BindeBedingt(UIElement* ziel, const OrvanePropertyVon<T>* zielEigenschaft, std::function<T(Control&)> berechne,
                      std::function<bool(Control&)> bedingung, std::shared_ptr<const Uebergang<T>> uebergang,
                      const OrvanePropertyVon<Q>*... quellen);

    bool GehoertZurVorlage(const Visual* element) const;
    void Loese();

    const std::vector<Bindung>& Bindungen() const { return bindungen_; }
    const std::vector<Rechner>& Rechnerliste() const { return rechner_; }

private:
    void TrageTeilEin(const std::string& name, UIElement* element);
    void PruefeZiel(const UIElement* ziel, const OrvaneProperty* zielEigenschaft) const;
    void AbonniereThema();
    template <class Q>
    void AbonniereQuelle(const OrvanePropertyVon<Q>* quelle, const std::shared_ptr<std::function<void()>>& aktualisiere);
    static void Gemeldet(const std::function<void()>& schritt);
    // Retires an earlier binding of the same target property and records the new one.
    void Ersetze(const UIElement* ziel, const OrvaneProperty* zielEigenschaft,
                 const std::shared_ptr<std::function<void()>>& aktualisiere);

    Control& control_;
    std::map<std::string, UIElement*> teile_;
    std::vector<Abmeldung> abos_;
    std::vector<std::shared_ptr<std::function<void()>>> aktualisierungen_;
    // Alive until release; the theme subscription stops at once when it ends.
    std::shared_ptr<int> leben_ = std::make_shared<int>(0);
    std::shared_ptr<std::function<void()>> themaAlle_;
    std::map<std::pair<const UIElement*, const OrvaneProperty*>, std::shared_ptr<std::function<void()>>> ziele_;
    std::vector<Bindung> bindungen_;
    std::vector<Rechner> rechner_;
    bool geloest_ = false;
};

}  // namespace orvane::ui

#include "ui/controls/Control.h"

namespace orvane::ui {

template <class T>
void VorlagenKontext::Binde(UIElement* ziel, const OrvanePropertyVon<T>* zielEigenschaft,
                            const OrvanePropertyVon<T>* quelle, std::shared_ptr<const Uebergang<T>> uebergang) {
    if (quelle == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "quelle");
    BindeBedingt<T>(ziel, zielEigenschaft, [quelle](Control& c) { return c.GetValue(quelle); }, nullptr,
                    std::move(uebergang), quelle);
    rechner_.pop_back();  // a one-to-one binding is no computed one
    bindungen_.push_back({ziel, zielEigenschaft, quelle});
}

template <class T, class... Q>
void VorlagenKontext::BindeBedingt(UIElement* ziel, const OrvanePropertyVon<T>* zielEigenschaft,
                                   std::function<T(Control&)> berechne, std::function<bool(Control&)> bedingung,
                                   std::shared_ptr<const Uebergang<T>> uebergang,
                                   const OrvanePropertyVon<Q>*... quellen) {
    if (!berechne) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "berechne");
    PruefeZiel(ziel, zielEigenschaft);
    Control* control = &control_;
    auto werte = [ziel, zielEigenschaft, control, berechne, bedingung](bool animiert,
                                                                        const std::shared_ptr<const Uebergang<T>>& u) {
        if (bedingung && !bedingung(*control)) {
            ziel->ClearValue(zielEigenschaft, Vorrang::Lokal);
            return;
        }
        T wert = berechne(*control);
        if (animiert && u)
            Animator::Animiere(ziel, zielEigenschaft, std::move(wert), u, Vorrang::Lokal);
        else
            ziel->SetValue(zielEigenschaft, std::move(wert), Vorrang::Lokal);
    };
    werte(false, nullptr);
    const VorlagenKontext* selbst = this;
    // A target that left the tree and ended is no longer written.
    std::weak_ptr<Visual> lebt = ziel->weak_from_this();
    const bool geteilt = !lebt.expired();
    auto aktualisiere = std::make_shared<std::function<void()>>([selbst, werte, uebergang, lebt, geteilt] {
        if (selbst->geloest_) return;
        auto halt = lebt.lock();
        if (geteilt && !halt) return;
        Gemeldet([&] { werte(true, uebergang); });
    });
    Ersetze(ziel, zielEigenschaft, aktualisiere);
    aktualisierungen_.push_back(aktualisiere);
    std::optional<plattform::Dauer> dauer;
    if (uebergang) dauer = uebergang->Dauer();
    rechner_.push_back({ziel, zielEigenschaft, &typeid(berechne), dauer});
    AbonniereThema();
    (AbonniereQuelle(quellen, aktualisiere), ...);
}

template <class Q>
void VorlagenKontext::AbonniereQuelle(const OrvanePropertyVon<Q>* quelle,
                                      const std::shared_ptr<std::function<void()>>& aktualisiere) {
    if (quelle == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    std::weak_ptr<std::function<void()>> schwach = aktualisiere;
    abos_.push_back(control_.Abonniere(quelle, MacheRueckruf<void()>([schwach] {
                                           if (auto a = schwach.lock()) (*a)();
                                       })));
}

}  // namespace orvane::ui
