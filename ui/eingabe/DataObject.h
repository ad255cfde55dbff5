#pragma once

// The data of a drag, a drop or a clipboard exchange: a dictionary from format names (ordinal,
// case-sensitive) to values, at most 64 formats, with typed operations for the formats the hosts
// understand. UI thread only; no locking.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/eingabe/Datei.h"

namespace orvane::ui {

class DataObject {
public:
    static constexpr std::size_t HoechsteFormate = 64;
    using Liste = std::shared_ptr<const std::vector<std::string>>;
    using Dateiliste = std::shared_ptr<const std::vector<std::shared_ptr<const Datei>>>;

    // An empty `wert` removes the format.
    void SetData(const std::string& format, std::any wert);
    const std::any* GetData(const std::string& format) const;
    std::size_t Anzahl() const { return eintraege_.size(); }

    void SetText(const std::optional<std::string>& text);
    std::optional<std::string> GetText() const;
    void SetFiles(const std::vector<std::string>* pfade);
    Liste GetFiles() const;
    void SetDateien(const std::vector<std::shared_ptr<const Datei>>* dateien);
    Dateiliste GetDateien() const;
    void SetAdressen(const std::vector<std::string>* adressen);
    Liste GetAdressen() const;
    // No promise type exists; always null.
    std::shared_ptr<void> GetVersprechen() const { return nullptr; }
    Liste AlleDateipfade() const;
    bool HatSystemformat() const;

private:
    std::vector<std::pair<std::string, std::any>> eintraege_;
};

}  // namespace orvane::ui
