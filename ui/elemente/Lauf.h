/*
 * Splits an animation into an untyped part and a typed one. Lauf keeps timing, registration and
 * parking, so runs of different value types fit in one list; LaufVon holds the two values and
 * computes each step. A caller sets Von, Nach and Uebergang_ first and then calls Uebernimm, which
 * reads all three. After that, each Takt reaches Schritt, which writes to the element until the
 * duration is over.
 */
#pragma once

// One running property animation: the element, the property and the level it writes, ticked by
// the window's input manager until its step finishes, then parked on the element for reuse.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/ITaktTeilnehmer.h"
#include "ui/elemente/Interpolationen.h"
#include "ui/elemente/PinselPuffer.h"
#include "ui/elemente/UIElement.h"
#include "ui/elemente/Uebergang.h"
#include "ui/kern/Vorrang.h"

namespace orvane::ui {

class Lauf;

// The runs of one element: running ones and up to 8 parked for reuse.
struct Laeufe {
    static constexpr std::size_t HoechstGeparkt = 8;
    std::vector<std::shared_ptr<Lauf>> Laufend;
    std::vector<std::shared_ptr<Lauf>> Geparkt;
};

class Lauf : public ITaktTeilnehmer, public std::enable_shared_from_this<Lauf> {
public:
    ~Lauf() override = default;

    UIElement* Element() const { return element_; }
    const OrvaneProperty* Eigenschaft() const { return eigenschaft_; }
    EingabeVerwaltung* Verwaltung() const { return verwaltung_; }
    Vorrang Stufe() const { return stufe_; }
    std::int64_t Startzeit() const { return startzeit_; }
    std::uint32_t Generation() const { return generation_; }
    bool Beendet() const { return beendet_; }

    bool Takt(std::int64_t zeit) override;
    // Takes the milliseconds since the start and returns true once the run is finished.
    virtual bool Schritt(double vergangen) = 0;
    virtual void Vergiss() = 0;
    virtual const std::type_info& Werttyp() const = 0;

    // Ends the run: out of the element's running list and the manager's participants; with
    // `loescheAnimation` its property's Animation level is cleared.
    void Beende(bool loescheAnimation);
    // Readies a parked run for another use. The new generation tells a Takt still in progress that
    // its result is outdated. Lists and registration are left to the caller.
    void Neustart() {
        startzeit_ = -1;
        beendet_ = false;
        ++generation_;
    }
    void Registriere(EingabeVerwaltung* verwaltung);

protected:
    Lauf(UIElement* element, const OrvaneProperty* eigenschaft, Vorrang stufe)
        : element_(element), eigenschaft_(eigenschaft), stufe_(stufe) {}
    virtual void LoescheAnimation() = 0;

private:
    void lege();

    // Not owned: the element must outlive every call that reaches it through this run.
    UIElement* element_;
    const OrvaneProperty* eigenschaft_;
    EingabeVerwaltung* verwaltung_ = nullptr;
    // -1 means no tick has come yet.
    std::int64_t startzeit_ = -1;
    std::uint32_t generation_ = 0;
    bool beendet_ = false;
    Vorrang stufe_;
};

template <class T>
class LaufVon final : public Lauf {
public:
    LaufVon(UIElement* element, const OrvanePropertyVon<T>* eigenschaft, Vorrang stufe)
        : Lauf(element, eigenschaft, stufe), typisiert_(eigenschaft) {}

    const OrvanePropertyVon<T>* Typisiert() const { return typisiert_; }
    T Von{};
    T Nach{};
    std::shared_ptr<const Uebergang<T>> Uebergang_;
    double DauerMs = 0;
    // Survives Vergiss, so a parked brush run can use its buffer again.
    std::unique_ptr<PinselPuffer> Puffer;

    void Uebernimm();
    bool Schritt(double vergangen) override;
    // Drops the values so that a parked run does not keep brushes alive.
    void Vergiss() override {
        Von = T{};
        Nach = T{};
    }
    const std::type_info& Werttyp() const override { return typeid(T); }

protected:
    void LoescheAnimation() override { Element()->ClearValue(typisiert_, Vorrang::Animation); }

private:
    bool istPinselMischung() const;
    const OrvanePropertyVon<T>* typisiert_;
};

template <class T>
bool LaufVon<T>::istPinselMischung() const {
    if constexpr (std::is_same_v<T, std::shared_ptr<Brush>>) {
        using Fn = std::shared_ptr<Brush> (*)(const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&, double);
        // Matches only if the function object holds exactly this plain function pointer; a lambda
        // that calls Pinsel takes the general path in Schritt.
        const Fn* f = Uebergang_->Interpolation_().template target<Fn>();
        return f != nullptr && *f == &Interpolationen::Pinsel;
    }
    return false;
}

template <class T>
void LaufVon<T>::Uebernimm() {
    // A tick is 100 nanoseconds, so 2500000 ticks make 250 ms.
    DauerMs = static_cast<double>(Uebergang_->Dauer().AlleTicks()) / 10000.0;
    if constexpr (std::is_same_v<T, std::shared_ptr<Brush>>) {
        if (!istPinselMischung()) return;
        if (!Puffer) Puffer = std::make_unique<PinselPuffer>();
        // Start and target must not be brushes that later buffer writes change.
        if (auto* s = dynamic_cast<SolidColorBrush*>(Von.get()); s != nullptr && s->Veraenderlich) {
            // When the start value is one of this buffer's own brushes, its colour moves into the
            // Start brush, which saves an allocation.
            if (Puffer->Gehoert(s)) {
                Puffer->Start()->Color = s->Color;
                Von = Puffer->Start();
            } else {
                Von = std::make_shared<SolidColorBrush>(s->Color);
            }
        }
        if (auto* s = dynamic_cast<SolidColorBrush*>(Nach.get()); s != nullptr && s->Veraenderlich)
            Nach = std::make_shared<SolidColorBrush>(s->Color);
    }
}

template <class T>
bool LaufVon<T>::Schritt(double vergangen) {
    // A duration of 0 finishes on the first tick; 50 of 200 ms gives 0.25.
    double f = DauerMs > 0 ? vergangen / DauerMs : 1;
    f = std::clamp(std::isnan(f) ? 1.0 : f, 0.0, 1.0);
    if (f >= 1) {
        // On the Animation level the finished value is removed so that the level beneath shows
        // again; on other levels the exact target is written and stays.
        if (Stufe() == Vorrang::Animation) Element()->ClearValue(typisiert_, Vorrang::Animation);
        else Element()->SetValue(typisiert_, Nach, Stufe());
        return true;
    }
    // The eased value is not clamped, so a curve may overshoot the range 0 to 1 on its way to the
    // interpolation.
    double eased = Uebergang_->Beschleunigung_()(f);
    if (!std::isfinite(eased)) eased = 1;
    if constexpr (std::is_same_v<T, std::shared_ptr<Brush>>) {
        // With the buffer, a mix need not allocate a new brush on each tick, as Pinsel would.
        if (Puffer && istPinselMischung()) {
            Puffer->Meide(Element()->GetValue(typisiert_).get());
            Element()->SetValue(typisiert_, Interpolationen::MischePinsel(Von, Nach, Puffer.get(), eased), Stufe());
            return false;
        }
    }
    Element()->SetValue(typisiert_, Uebergang_->Interpolation_()(Von, Nach, eased), Stufe());
    return false;
}

}  // namespace orvane::ui
