#pragma once

// A resource container held in memory. Each resource may hide its length, so that a reader
// has to find the end by reading.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/Ressourcenbehaelter.h"

namespace orvane::ui {

class Speicherbehaelter final : public Ressourcenbehaelter {
public:
    explicit Speicherbehaelter(std::optional<std::string> vollerName = std::nullopt)
        : vollerName_(std::move(vollerName)) {}

    void Lege(const std::string& name, std::vector<std::uint8_t> bytes, bool laengeBekannt = true);

    std::optional<std::string> VollerName() const override { return vollerName_; }
    std::vector<std::string> Namen() const override;
    std::unique_ptr<Ressourcenstrom> Oeffne(const std::string& name) const override;

private:
    struct Eintrag {
        std::shared_ptr<const std::vector<std::uint8_t>> Bytes;
        bool LaengeBekannt = true;
    };
    std::optional<std::string> vollerName_;
    std::map<std::string, Eintrag> eintraege_;
};

}  // namespace orvane::ui
