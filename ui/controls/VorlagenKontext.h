#pragma once

// One template instance of one control: its named parts and its template bindings. A binding
// ties a property of an element of the template tree to properties of the control (one to one,
// computed from a list of sources, or computed under a condition) and is evaluated at once, on
// every change of a source and on every theme change of the control. The instance holds a single
// theme subscription for all of its bindings, which runs them in the order they were made: a
// theme switch costs one notification per control, not one per binding, and a one to one binding
// whose target already holds the control's value writes nothing. A later binding of the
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
    // One binding, flat: what it reads and where it writes. A replaced binding stays in the list
    // (its subscriptions end only on release) but no longer writes, nor does any binding of a
    // released instance.
    struct Eintrag {
        virtual ~Eintrag() = default;
        virtual void Werte(bool animiert) = 0;
        // Whether a run now would leave the target as it is: a one to one binding whose target
        // still holds the control's value locally, with nothing that coerces, refuses or
        // animates it. A computed binding always runs, as it may read what it does not follow.
        virtual bool Erfuellt() const = 0;
        // One run after a change: nothing once ended or when a target that was shared ended;
        // failures are offered to the signal handler. After a theme change a run that would
        // write what the target holds is left out.
        void Lauf(bool nachThema = false);
        std::weak_ptr<Visual> Lebt;
        bool Geteilt = false;
        bool Beendet = false;
    };
    template <class T>
    struct EintragVon final : Eintrag {
        UIElement* Ziel = nullptr;
        const OrvanePropertyVon<T>* Eigenschaft = nullptr;
        Control* Quelle = nullptr;
        // One to one reads this property of the control; otherwise `Berechne` computes.
        const OrvanePropertyVon<T>* Eins = nullptr;
        std::function<T(Control&)> Berechne;
        std::function<bool(Control&)> Bedingung;
        std::shared_ptr<const Uebergang<T>> Uebergang_;
        void Werte(bool animiert) override;
        bool Erfuellt() const override;
    };

    void TrageTeilEin(const std::string& name, UIElement* element);
    void PruefeZiel(const UIElement* ziel, const OrvaneProperty* zielEigenschaft) const;
    void AbonniereThema();
    template <class Q>
    void AbonniereQuelle(const OrvanePropertyVon<Q>* quelle, const std::shared_ptr<Eintrag>& eintrag);
    template <class T, class... Q>
    void Trage(std::shared_ptr<EintragVon<T>> eintrag, std::optional<plattform::Dauer> dauer, bool berechnet,
               const OrvanePropertyVon<Q>*... quellen);
    // Retires an earlier binding of the same target property and records the new one.
    void Ersetze(const UIElement* ziel, const OrvaneProperty* zielEigenschaft, const std::shared_ptr<Eintrag>& eintrag);
    void LaufeThema(const std::weak_ptr<int>& leben);

    Control& control_;
    std::map<std::string, UIElement*> teile_;
    std::vector<Abmeldung> abos_;
    std::vector<std::shared_ptr<Eintrag>> eintraege_;
    // Alive until release; the theme subscription stops at once when it ends.
    std::shared_ptr<int> leben_ = std::make_shared<int>(0);
    bool themaAbonniert_ = false;
    std::map<std::pair<const UIElement*, const OrvaneProperty*>, Eintrag*> ziele_;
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
    PruefeZiel(ziel, zielEigenschaft);
    auto eintrag = std::make_shared<EintragVon<T>>();
    eintrag->Ziel = ziel;
    eintrag->Eigenschaft = zielEigenschaft;
    eintrag->Quelle = &control_;
    eintrag->Eins = quelle;
    eintrag->Uebergang_ = std::move(uebergang);
    std::optional<plattform::Dauer> dauer;
    if (eintrag->Uebergang_) dauer = eintrag->Uebergang_->Dauer();
    Trage<T>(std::move(eintrag), dauer, false, quelle);
    bindungen_.push_back({ziel, zielEigenschaft, quelle});
}

template <class T, class... Q>
void VorlagenKontext::BindeBedingt(UIElement* ziel, const OrvanePropertyVon<T>* zielEigenschaft,
                                   std::function<T(Control&)> berechne, std::function<bool(Control&)> bedingung,
                                   std::shared_ptr<const Uebergang<T>> uebergang,
                                   const OrvanePropertyVon<Q>*... quellen) {
    if (!berechne) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "berechne");
    PruefeZiel(ziel, zielEigenschaft);
    auto eintrag = std::make_shared<EintragVon<T>>();
    eintrag->Ziel = ziel;
    eintrag->Eigenschaft = zielEigenschaft;
    eintrag->Quelle = &control_;
    eintrag->Berechne = std::move(berechne);
    eintrag->Bedingung = std::move(bedingung);
    eintrag->Uebergang_ = std::move(uebergang);
    std::optional<plattform::Dauer> dauer;
    if (eintrag->Uebergang_) dauer = eintrag->Uebergang_->Dauer();
    Trage<T>(std::move(eintrag), dauer, true, quellen...);
}

template <class T>
void VorlagenKontext::EintragVon<T>::Werte(bool animiert) {
    if (Bedingung && !Bedingung(*Quelle)) {
        Ziel->ClearValue(Eigenschaft, Vorrang::Lokal);
        return;
    }
    T wert = Eins != nullptr ? Quelle->GetValue(Eins) : Berechne(*Quelle);
    if (animiert && Uebergang_)
        Animator::Animiere(Ziel, Eigenschaft, std::move(wert), Uebergang_, Vorrang::Lokal);
    else
        Ziel->SetValue(Eigenschaft, std::move(wert), Vorrang::Lokal);
}

template <class T>
bool VorlagenKontext::EintragVon<T>::Erfuellt() const {
    if (Eins == nullptr || Bedingung) return false;
    const auto& m = Eigenschaft->Metadata();
    if (m.Begrenzung) return false;
    const T* lokal = Ziel->LokalerWert(Eigenschaft);
    if (lokal == nullptr) return false;
    const T& wert = Quelle->WertVon(Eins);
    // A transition compares by identity, the store by value: either way the write changes nothing.
    if constexpr (requires { *lokal == wert; }) {
        if (!(*lokal == wert)) return false;
    } else if (!plattform::WertGleich(*lokal, wert)) {
        return false;
    }
    if (m.Pruefung && !m.Pruefung(wert)) return false;
    if (Uebergang_ && Ziel->HatAnimationslaeufe())
        for (const auto& l : Ziel->Animationslaeufe().Laufend)
            if (l->Eigenschaft() == Eigenschaft && l->Stufe() == Vorrang::Lokal) return false;
    return true;
}

template <class T, class... Q>
void VorlagenKontext::Trage(std::shared_ptr<EintragVon<T>> eintrag, std::optional<plattform::Dauer> dauer,
                            bool berechnet, const OrvanePropertyVon<Q>*... quellen) {
    eintrag->Werte(false);
    // A target that left the tree and ended is no longer written.
    eintrag->Lebt = eintrag->Ziel->weak_from_this();
    eintrag->Geteilt = !eintrag->Lebt.expired();
    const std::type_info* art = berechnet ? &typeid(std::function<T(Control&)>) : nullptr;
    UIElement* ziel = eintrag->Ziel;
    const OrvaneProperty* zielEigenschaft = eintrag->Eigenschaft;
    std::shared_ptr<Eintrag> basis = std::move(eintrag);
    Ersetze(ziel, zielEigenschaft, basis);
    eintraege_.push_back(basis);
    if (berechnet) rechner_.push_back({ziel, zielEigenschaft, art, dauer});
    AbonniereThema();
    (AbonniereQuelle(quellen, basis), ...);
}

template <class Q>
void VorlagenKontext::AbonniereQuelle(const OrvanePropertyVon<Q>* quelle, const std::shared_ptr<Eintrag>& eintrag) {
    if (quelle == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eigenschaft");
    std::weak_ptr<Eintrag> schwach = eintrag;
    abos_.push_back(control_.Abonniere(
        quelle, MacheRueckruf<void(OrvaneObject&, const Q&, const Q&)>([schwach](OrvaneObject&, const Q&, const Q&) {
            if (auto e = schwach.lock()) e->Lauf();
        })));
}

}  // namespace orvane::ui
