#pragma once

// Read access to the machine hive of the Windows registry (HKEY_LOCAL_MACHINE), as the hardware
// inventory reads processor and display adapters. Values keep their registry type, because the
// video memory sizes come as numbers or as raw bytes depending on the driver. This machine has no
// registry: `SpeicherMaschinenregister` holds keys and values in memory.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::plattform::windows {

struct Registerwert {
    enum class Art { Text, Zahl32, Zahl64, Bytes };
    Art Typ = Art::Text;
    std::string Text{};
    std::uint64_t Zahl = 0;
    std::vector<std::uint8_t> Daten{};
};

class Maschinenregister {
public:
    virtual ~Maschinenregister() = default;
    // The value, none when the key or the value is missing. Access or I/O failures raise
    // ZugriffVerweigert or EinAusgabeFehler.
    virtual std::optional<Registerwert> Wert(const std::string& schluessel, const std::string& name) const = 0;
    // The names of the key's sub-keys in the registry's order; empty when the key is missing.
    virtual std::vector<std::string> Unterschluessel(const std::string& schluessel) const = 0;
};

class SpeicherMaschinenregister final : public Maschinenregister {
public:
    void Setze(const std::string& schluessel, const std::string& name, Registerwert wert) {
        werte_[schluessel][name] = std::move(wert);
        auto trenner = schluessel.rfind('\\');
        if (trenner != std::string::npos) {
            auto& unter = kinder_[schluessel.substr(0, trenner)];
            auto kind = schluessel.substr(trenner + 1);
            if (std::find(unter.begin(), unter.end(), kind) == unter.end()) unter.push_back(kind);
        }
    }
    std::optional<Registerwert> Wert(const std::string& schluessel, const std::string& name) const override {
        auto s = werte_.find(schluessel);
        if (s == werte_.end()) return std::nullopt;
        auto w = s->second.find(name);
        if (w == s->second.end()) return std::nullopt;
        return w->second;
    }
    std::vector<std::string> Unterschluessel(const std::string& schluessel) const override {
        auto k = kinder_.find(schluessel);
        return k == kinder_.end() ? std::vector<std::string>{} : k->second;
    }

private:
    std::map<std::string, std::map<std::string, Registerwert>> werte_;
    std::map<std::string, std::vector<std::string>> kinder_;
};

}  // namespace orvane::plattform::windows
