#include "ui/controls/Speicherbehaelter.h"

#include <algorithm>
#include <cstring>

namespace orvane::ui {

namespace {

class Speicherstrom final : public Ressourcenstrom {
public:
    Speicherstrom(std::shared_ptr<const std::vector<std::uint8_t>> bytes, bool laengeBekannt)
        : bytes_(std::move(bytes)), laengeBekannt_(laengeBekannt) {}
    std::optional<std::int64_t> Laenge() const override {
        if (!laengeBekannt_) return std::nullopt;
        return static_cast<std::int64_t>(bytes_->size());
    }
    std::size_t Lies(std::span<std::uint8_t> ziel) override {
        const std::size_t n = std::min(ziel.size(), bytes_->size() - pos_);
        if (n > 0) std::memcpy(ziel.data(), bytes_->data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    bool laengeBekannt_;
    std::size_t pos_ = 0;
};

}  // namespace

void Speicherbehaelter::Lege(const std::string& name, std::vector<std::uint8_t> bytes, bool laengeBekannt) {
    eintraege_[name] = {std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), laengeBekannt};
}

std::vector<std::string> Speicherbehaelter::Namen() const {
    std::vector<std::string> namen;
    for (const auto& [name, _] : eintraege_) namen.push_back(name);
    return namen;
}

std::unique_ptr<Ressourcenstrom> Speicherbehaelter::Oeffne(const std::string& name) const {
    auto it = eintraege_.find(name);
    if (it == eintraege_.end()) return nullptr;
    return std::make_unique<Speicherstrom>(it->second.Bytes, it->second.LaengeBekannt);
}

}  // namespace orvane::ui
