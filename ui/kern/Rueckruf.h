#pragma once

// Handlers of the UI stack are callback objects compared by identity: adding the same object
// twice adds it twice, removing takes that object away, and a lambda wrapped anew is a new
// handler.

#include <functional>
#include <memory>
#include <utility>

namespace orvane::ui {

template <class Signatur>
using Rueckruf = std::shared_ptr<const std::function<Signatur>>;

template <class Signatur, class F>
Rueckruf<Signatur> MacheRueckruf(F&& f) {
    return std::make_shared<const std::function<Signatur>>(std::forward<F>(f));
}

}  // namespace orvane::ui
