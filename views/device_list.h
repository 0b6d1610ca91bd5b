// The "Current Device" chooser at the top of the Configure, Debug and
// Monitor tabs: the current device, the connected devices to switch to, a
// running recording's mark, and a plain word when there is nothing to use.
#pragma once

#include <functional>

namespace Widget {

// `after` (may be empty) runs once the chooser's child window is closed, so
// that the caller draws directly under it.
void DeviceList(const std::function<void()>& after);

} // namespace Widget
