#pragma once

// A spelling dictionary, an outside component: a version that changes with its word list, a check
// of a text returning at most a given number of errors, suggestions for a word, ignore-all and
// add-to-dictionary. A thread may set a default dictionary for boxes without one of their own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/text/Rechtschreibfehler.h"

namespace orvane::ui {

class IWoerterbuch {
public:
    virtual ~IWoerterbuch() = default;
    virtual std::uint64_t Version() const = 0;
    // Errors in text order; positions count UTF-16 units of `text`.
    virtual std::vector<Rechtschreibfehler> Pruefe(std::u16string_view text, std::int32_t hoechstens) = 0;
    virtual std::vector<std::string> Vorschlaege(const std::string& wort) = 0;
    virtual void IgnoriereAlle(const std::string& wort) = 0;
    virtual void FuegeHinzu(const std::string& wort) = 0;

    // The default dictionary of the calling thread; none unless set.
    static const std::shared_ptr<IWoerterbuch>& Standard();
    static void SetzeStandard(std::shared_ptr<IWoerterbuch> woerterbuch);
};

}  // namespace orvane::ui
