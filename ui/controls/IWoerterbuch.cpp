/*
 * Keeps one default dictionary per thread; a value set on one thread stays invisible to the
 * others.
 */
#include "ui/controls/IWoerterbuch.h"

namespace orvane::ui {

namespace {
thread_local std::shared_ptr<IWoerterbuch> standard;
}

const std::shared_ptr<IWoerterbuch>& IWoerterbuch::Standard() { return standard; }
void IWoerterbuch::SetzeStandard(std::shared_ptr<IWoerterbuch> woerterbuch) { standard = std::move(woerterbuch); }

}  // namespace orvane::ui
