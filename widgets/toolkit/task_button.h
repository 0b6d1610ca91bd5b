// Buttons over queued work: a spinner button that is busy while its task is
// queued or running, and the named device task handle drawn with it.
#pragma once

#include "device/device_task.h"
#include "widgets/toolkit/controls.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace Widget {

// Any handle with isBusy() (device or background task handles).
template<class Handle>
bool drawTaskButton(const char* label, const Handle& handle, bool enabled = true, ImVec2 size = ImVec2(0, 0))
{
    return SpinnerButton(label, handle.isBusy(), !enabled, size);
}

// A device task handle named after its button: the id is the name's text
// with its identifier hash (seed 0, independent of the ID stack), so every
// frame's handle finds the same task again.
template<class... Ts>
class DeviceTaskButton : public Device::TaskHandle<Ts...>
{
public:
    DeviceTaskButton(const char* name_, Device::NorvDevice* device)
        : Device::TaskHandle<Ts...>(idFor(name_), device), name(name_)
    {
    }

    static Utility::TaskBase::Id idFor(const char* name)
    {
        return Utility::TaskBase::Id(static_cast<const void*>(name), static_cast<uint64_t>(ImHashStr(name, 0, 0)));
    }

    bool draw(bool enabled = true, ImVec2 size = ImVec2(0, 0)) const { return drawTaskButton(name, *this, enabled, size); }

    const char* name;
};

} // namespace Widget
