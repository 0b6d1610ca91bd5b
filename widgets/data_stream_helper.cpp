/*
 * Decides each frame whether a live view may draw, and otherwise may offer a button that changes
 * the device's message format. DataStreamHelper gathers the cached formats and the features
 * snapshot, and decideDataStream turns them into a decision without touching the device or the UI.
 * A click queues updateMessageFormatTask, which edits the format and posts a notification. Nothing
 * is handed back to the view directly: a later frame finds the field in the cached format and then
 * returns true.
 */
#include "widgets/data_stream_helper.h"

#include "app/state.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/theme.h"
#include "device/config_message_format.h"
#include "device/norv_device.h"
#include "widgets/toolkit/task_button.h"
#include "protocol/generated/set_numbers.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace Widget {

const char UPDATE_MESSAGE_FORMAT_TASK[] = "Update Message Format";

DataStreamDecision decideDataStream(bool formatsValid,
                                    const std::function<bool(norv::CompositeDescriptor)>& inFormat,
                                    const norv::DeviceFeatures* features,
                                    const std::vector<norv::CompositeDescriptor>& descriptors)
{
    DataStreamDecision decision;
    if (!formatsValid)
        return decision;
    // This pass covers the whole list before support is looked at, so a field already in the
    // format wins over an earlier one that is merely supported. It also works with null features.
    for (const norv::CompositeDescriptor& d : descriptors)
        if (inFormat && inFormat(d))
            return {DataStreamDecision::Streaming, d};
    if (!features)
        return decision;
    // List order is priority: the first supported descriptor ends the search, even when its set is
    // 0 and the decision stays Hidden. With {A unsupported, B supported, C supported}, B is
    // offered and C is never tested.
    for (const norv::CompositeDescriptor& d : descriptors)
    {
        if (!features->isSupported(d))
            continue;
        // A set of 0 names no data set: nothing to add it to.
        if (d.descriptorSet != 0)
            decision = {DataStreamDecision::Offer, d};
        return decision;
    }
    return decision;
}

namespace {

constexpr uint8_t FILTER_SET = norv::sets::DATA_FILTER;
constexpr uint8_t FILTER_SHARED_GPS_TIMESTAMP = 0xD3;
constexpr uint8_t FILTER_TIMESTAMP = 0x11;

// The shared GPS timestamp, else the filter's own one, added unless either
// is in the format already; true when nothing had to be added or the
// addition was acknowledged.
bool addFilterTimestamp(Device::NorvDevice& device)
{
    Device::Config& config = device.config();
    if (Device::hasFieldInMessageFormat(config, FILTER_SET, FILTER_SHARED_GPS_TIMESTAMP)
        || Device::hasFieldInMessageFormat(config, FILTER_SET, FILTER_TIMESTAMP))
        return true;
    const auto features = device.featuresSnapshot();
    // Only the first supported field is tried. If adding it fails, that failure is returned and
    // the second is not attempted.
    for (uint8_t field : {FILTER_SHARED_GPS_TIMESTAMP, FILTER_TIMESTAMP})
        if (features && features->isSupported(norv::CompositeDescriptor{FILTER_SET, field}))
            return Device::addToMessageFormat(config, FILTER_SET, field, -1);
    return true; // the device has no filter time to give
}

} // namespace

norv::CompositeResult updateMessageFormatTask(Device::NorvDevice& device, uint8_t descriptorSet,
                                              uint8_t fieldDescriptor)
{
    bool ok = Device::addToMessageFormat(device.config(), descriptorSet, fieldDescriptor, -1);
    // Filter packets without a time of their own cannot be analysed later:
    // the field brings the filter's timestamp along when the format has none.
    if (ok && descriptorSet == FILTER_SET)
        ok = addFilterTimestamp(device);
    // Runs on failure too: the field itself may have been added before the timestamp failed.
    Application::resizePlotBuffers();
    if (ok)
        Application::addNotification(Widget::Message(Widget::Message::Success, "Success", "Message Format Updated"));
    else
        Application::addNotification(
            Widget::Message(Widget::Message::Error, "Error", "Failed to update message format"));
    norv::CompositeResult result;
    result.append(ok ? norv::CmdResult(0) : norv::CmdResult(-6), norv::DescriptorId{});
    return result;
}

bool DataStreamHelper(Device::NorvDevice* device, const std::vector<norv::CompositeDescriptor>& descriptors)
{
    if (!device)
        return false;
    Device::Config& config = device->config();
    const auto features = device->featuresSnapshot();
    // Takes plain values and a callback, so the decision needs no device. `features` stays in
    // scope here, which keeps the raw pointer valid during the call.
    const DataStreamDecision decision = decideDataStream(
        config.formatsLoaded.load(),
        [&](norv::CompositeDescriptor d) {
            return Device::hasFieldInMessageFormat(config, d.descriptorSet, d.fieldDescriptor);
        },
        features.get(), descriptors);
    if (decision.kind == DataStreamDecision::Streaming)
        return true;
    if (decision.kind == DataStreamDecision::Hidden)
        return false;

    const char* note = "Data for this feature unavailable";
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    theme()[Application::Theme::WARNING_TEXT].push();
    setCursorToCenterText(note, ImVec2(avail.x, avail.y - 40.0f), false);
    ImGui::TextUnformatted(note);
    theme()[Application::Theme::WARNING_TEXT].pop();

    // 180 px, or the caption's width where the font makes it wider.
    const float width = std::max(180.0f, ImGui::CalcTextSize(UPDATE_MESSAGE_FORMAT_TASK).x
                                             + 2 * ImGui::GetStyle().FramePadding.x + 2.0f);
    setCursorToCenterItemX(width, ImGui::GetContentRegionAvail().x);
    const uint8_t set = decision.offer.descriptorSet;
    const uint8_t field = decision.offer.fieldDescriptor;
    // Both parts are 8 bits wide, so each set and field pair gets its own seed: set 2, field 3
    // gives 2 * 256 + 3 = 515.
    const ImU32 seed = ImU32(set) * 256u + field;
    const Utility::TaskBase::Id id(static_cast<const void*>(UPDATE_MESSAGE_FORMAT_TASK),
                                   uint64_t(ImHashStr(UPDATE_MESSAGE_FORMAT_TASK, 0, seed)));
    // The handle is rebuilt every frame, so the id must come out the same each time for it to
    // refer to the task queued earlier.
    Device::TaskHandle<> handle(id, device);
    theme()[Application::Theme::BUTTON].push();
    const bool enabled = device->isConnected() && device->isRunning();
    const bool clicked = drawTaskButton(UPDATE_MESSAGE_FORMAT_TASK, handle, enabled, ImVec2(width, 0));
    theme()[Application::Theme::BUTTON].pop();
    // Set and field are captured by value because the task can run after this frame's locals are
    // gone.
    if (clicked)
        handle.queue([set, field](Device::NorvDevice& d) { return updateMessageFormatTask(d, set, field); });
    else
        handle.resolveIfComplete(); // the task posted its own notice; the handle frees it
    // False even right after a click, since the field is not streaming yet.
    return false;
}

} // namespace Widget
