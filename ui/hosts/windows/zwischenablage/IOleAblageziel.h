#pragma once

// The clipboard library's name for the COM interface IDropTarget (plattform/windows/OleTypen.h), with
// its standard identifier and method order.

#include "plattform/windows/OleTypen.h"

namespace orvane::ui {

using IOleAblageziel = plattform::w32::IDropTarget;

}  // namespace orvane::ui
