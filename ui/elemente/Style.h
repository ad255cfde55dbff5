#pragma once

// A style: target type, optional base style, setters and triggers. Sealing flattens the whole
// BasedOn chain (base first) into one entry per property, so applying walks each property once.
// Sealed data is published last and read without a lock.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/elemente/Setter.h"
#include "ui/elemente/Trigger.h"
#include "ui/elemente/VersiegelbareListe.h"

namespace orvane::ui {

class Style : public std::enable_shared_from_this<Style> {
public:
    static constexpr int Kettengrenze = 32;

    Style(const Typ* targetType, std::shared_ptr<Style> basedOn = nullptr);

    const Typ* TargetType() const { return ziel_; }
    const std::shared_ptr<Style>& BasedOn() const { return basis_; }
    VersiegelbareListe<SetterBasis> Setters;
    VersiegelbareListe<Trigger> Triggers;

    template <class T>
    Style& Setze(const OrvanePropertyVon<T>* eigenschaft, T wert) {
        Setters.Add(std::make_shared<Setter<T>>(eigenschaft, std::move(wert)));
        return *this;
    }
    template <class T>
    Style& Setze(const OrvanePropertyVon<T>* eigenschaft, std::shared_ptr<const RessourcenSchluessel<T>> ressource) {
        Setters.Add(std::make_shared<Setter<T>>(eigenschaft, std::move(ressource)));
        return *this;
    }

    Style& Versiegle();
    bool Versiegelt() const { return eintraege_.load(std::memory_order_acquire) != nullptr; }
    bool Setzt(const OrvaneProperty* eigenschaft) const;

    // Sealed data.
    const std::vector<std::unique_ptr<StilwertBasis>>& Eintraege() const { return *eintraege_.load(std::memory_order_acquire); }
    const std::vector<StilwertBasis*>& MitTriggern() const { return mitTriggern_; }
    const std::vector<const Trigger*>& AlleTrigger() const { return alleTrigger_; }

private:
    const Typ* ziel_;
    std::shared_ptr<Style> basis_;
    std::mutex sperre_;
    std::unique_ptr<std::vector<std::unique_ptr<StilwertBasis>>> besitz_;
    std::atomic<const std::vector<std::unique_ptr<StilwertBasis>>*> eintraege_{nullptr};
    std::vector<StilwertBasis*> mitTriggern_;
    std::vector<const Trigger*> alleTrigger_;
};

}  // namespace orvane::ui
