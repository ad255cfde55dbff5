#pragma once

// The clipboard library's name for the COM interface IDropSource (plattform/windows/OleTypen.h), with
// its standard identifier and method order.

#include "plattform/windows/OleTypen.h"

namespace orvane::ui {

using IOleZiehquelle = plattform::w32::IDropSource;

}  // namespace orvane::ui
