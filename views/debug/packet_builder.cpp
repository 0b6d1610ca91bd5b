/*
 * Keeps a list of editable rows and turns them into packets to be written raw to a device.
 * PacketBuilder::draw edits the rows, keeps each row's payload bytes, text and parameter tree in
 * step, and calls generatePackets once something has changed. "Send" builds a packet from its row
 * alone, while "Send Selected" sends the grouped packets already generated. Both only add a task
 * to the device's queue, so whatever a task needs is copied into it first.
 */
#include "views/debug/packet_builder.h"

#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/descriptor_selector.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace Widget {

norv::CompositeResult writeRawBytes(Device::NorvDevice& device, const uint8_t* bytes, size_t count)
{
    const bool written = norv_interface_send_to_device(&device, bytes, count);
    return norv::CompositeResult(written ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
}

void queueRawWrite(Device::NorvDevice& device, std::vector<uint8_t> bytes)
{
    // The task owns the bytes: they are moved into it because the caller's vector is gone by the
    // time the queue runs it.
    device.taskQueue().addTask(Utility::TaskBase::Id(), [bytes = std::move(bytes)](Device::NorvDevice& d) {
        return writeRawBytes(d, bytes.data(), bytes.size());
    });
}

// Null gives false, and draw relies on this: it dereferences the device only after a button
// enabled by this result was clicked.
bool canSendTo(const Device::NorvDevice* device) { return device && device->isConnected(); }

namespace {

// A button in the small-button style that keeps the frame padding of the row.
bool styledButton(const char* label, float width, bool enabled)
{
    // Read before the theme style is pushed, which may bring its own padding, then pushed on top
    // of it. The pops run in reverse order because style variables form a stack.
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    theme()[Application::Theme::BUTTON_SMALL].push();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, padding);
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::Button(label, ImVec2(width, 0));
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    theme()[Application::Theme::BUTTON_SMALL].pop();
    return clicked;
}

} // namespace

PacketBuilder::PacketBuilder() { addField(); }

void PacketBuilder::addField()
{
    // A new row is a full copy of the last one, payload and tree included, so a series of similar
    // fields needs few edits. An empty list gets a blank row.
    if (fields.empty())
        fields.emplace_back();
    else
        fields.push_back(fields.back());
}

void PacketBuilder::selectField(FieldEntry& entry, const Definitions::FieldInfo* definition)
{
    entry.params = StructEntry();
    if (!definition)
        return;
    entry.definition = definition;
    // Bytes and text are two forms of one payload and are emptied together, before the new tree
    // puts its zeros into it.
    entry.payload.bytes.clear();
    entry.payload.text.clear();
    createStructEntryRecursive(entry.params, definition->parameters, &entry.payload);
}

bool PacketBuilder::buildSingleFieldPacket(const FieldEntry& entry, Packet& packet)
{
    packet = Packet(entry.descriptor_set);
    // The size is tested before the cast to uint8_t, which would turn 256 bytes into a length of
    // 0.
    if (entry.payload.bytes.size() > MAX_PAYLOAD ||
        !norv_packet_add_field(&packet, entry.field_descriptor, entry.payload.bytes.data(),
                               uint8_t(entry.payload.bytes.size())))
        return false;
    norv_packet_finalize(&packet);
    return true;
}

void PacketBuilder::generatePackets()
{
    packets.clear();
    // The last packet in the list is the open one, and hasField tells whether it holds a field
    // yet.
    packets.emplace_back();
    bool hasField = false;
    for (const FieldEntry& entry : fields)
    {
        // Skipped rows do not close the open packet, so the rows on either side of one can still
        // share it.
        if (!entry.selected || entry.descriptor_set == 0 || entry.field_descriptor == 0 ||
            entry.payload.bytes.size() > MAX_PAYLOAD)
            continue;
        const uint8_t length = uint8_t(entry.payload.bytes.size());
        // A row joins the open packet if the set matches and the field fits; otherwise a new
        // packet is begun. Row order is kept and earlier packets are not reopened: sets 0x01,
        // 0x01, 0x0C, 0x01 give three packets.
        if (hasField && norv_packet_descriptor_set(&packets.back()) == entry.descriptor_set &&
            norv_packet_add_field(&packets.back(), entry.field_descriptor, entry.payload.bytes.data(), length))
            continue;
        if (hasField)
        {
            norv_packet_finalize(&packets.back());
            packets.emplace_back();
            hasField = false;
        }
        norv_packet_reset(&packets.back(), entry.descriptor_set);
        hasField = norv_packet_add_field(&packets.back(), entry.field_descriptor, entry.payload.bytes.data(), length);
    }
    // The loop finalizes a packet only when it starts the next, so the last one is finished here.
    // An open packet without a field is dropped, which leaves the list empty when no row
    // qualifies.
    if (hasField)
        norv_packet_finalize(&packets.back());
    else
        packets.pop_back();
}

void PacketBuilder::sendOneField(Device::NorvDevice& device, const FieldEntry& entry)
{
    Packet packet;
    if (!buildSingleFieldPacket(entry, packet))
        return; // too large for a packet: nothing to send
    const uint8_t* bytes = norv_packet_pointer(&packet);
    queueRawWrite(device, std::vector<uint8_t>(bytes, bytes + norv_packet_total_length(&packet)));
}

void PacketBuilder::sendAllFields(Device::NorvDevice& device) const
{
    // The task gets a copy of the list, because draw may rebuild packets before the queue reaches
    // it.
    device.taskQueue().addTask(Utility::TaskBase::Id(), [copy = packets](Device::NorvDevice& d) {
        for (const Packet& packet : copy)
            norv_interface_send_to_device(&d, norv_packet_pointer(&packet), norv_packet_total_length(&packet));
        return norv::CompositeResult();
    });
}

bool PacketBuilder::draw(Device::NorvDevice* device)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const float sp = style.ItemSpacing.x;
    const float pad = style.WindowPadding.x;
    const float width = ImGui::GetContentRegionAvail().x;
    // The payload column takes what the fixed columns leave: 20 + 200 + 200 + 30 + 80, and 50 for
    // the checkbox, make 580, plus six gaps. With a width of 1200 and a spacing of 10 it gets 560.
    const float payloadWidth = std::max(50.0f, width - 580.0f - 6.0f * sp);
    const float x1 = pad + 20.0f + sp;
    const float x2 = x1 + 200.0f + sp;
    const float x3 = x2 + 200.0f + sp;
    const float x4 = x3 + payloadWidth + sp;
    const float x5 = x4 + 30.0f + sp;
    const float x6 = x5 + 80.0f + sp;
    const bool  connected = canSendTo(device);

    bool changed = false;
    {
        auto font = Application::FontManager::useSize(Application::FontManager::Size24,
                                                      Application::FontManager::Medium);
        if (x_button("##Remove all"))
        {
            fields.clear();
            changed = true;
        }
        View::noteItem("Remove all fields");
        ImGui::SameLine(x1);
        ImGui::TextUnformatted("Descriptor Set");
        ImGui::SameLine(x2);
        ImGui::TextUnformatted("Field Descriptor");
        ImGui::SameLine(x3);
        ImGui::TextUnformatted("Payload");
    }
    ImGui::Separator();

    for (size_t i = 0; i < fields.size(); ++i)
    {
        ImGui::PushID(int(i));
        const std::string key = "builder " + std::to_string(i) + " ";
        m_rowKey = key;
        ImGui::SetNextItemWidth(10.0f);
        if (x_button())
        {
            // The next row moves into index i, so i steps back to meet it. For row 0 it wraps
            // around and the loop's increment brings it back to 0. PopID must come before the
            // continue to balance PushID.
            fields.erase(fields.begin() + std::ptrdiff_t(i));
            --i;
            changed = true;
            ImGui::PopID();
            continue;
        }
        FieldEntry& entry = fields[i];

        DescriptorSelectorState selector;
        selector.device = device; // both kinds of set, shared data fields; no "<custom>", no "<Remove>"
        selector.descriptorSet = &entry.descriptor_set;
        selector.fieldDescriptor = &entry.field_descriptor;

        ImGui::SameLine(x1);
        ImGui::SetNextItemWidth(200.0f);
        bool selectionChanged = descriptorSetCombo("##DS", selector);
        View::noteItem((key + "set").c_str());
        ImGui::SameLine(x2);
        ImGui::SetNextItemWidth(200.0f);
        // The combo stands left of the || so that it is drawn even when the set has just changed.
        selectionChanged = fieldDescriptorCombo("##FD", selector) || selectionChanged;
        View::noteItem((key + "field").c_str());
        ImGui::SameLine(x3);
        ImGui::SetNextItemWidth(payloadWidth);
        const bool payloadEdited = bytesInput("##Payload", entry.payload.text, entry.payload.bytes, MAX_PAYLOAD);
        View::noteItem((key + "payload").c_str());
        if (selectionChanged)
        {
            selectField(entry, selector.fieldInfo);
            changed = true;
        }

        ImGui::SameLine(x4);
        ImGui::BeginDisabled(entry.params.params.empty());
        const bool toggled = ImGui::ArrowButton("Expand", entry.expanded ? ImGuiDir_Up : ImGuiDir_Down);
        ImGui::EndDisabled();
        View::noteItem((key + "expand").c_str());
        if (toggled)
            entry.expanded = !entry.expanded;
        // Opening the table counts as a payload edit: the tree is read from the bytes again before
        // the table shows it.
        const bool justExpanded = toggled && entry.expanded;

        updateStructEntry(entry, payloadEdited || justExpanded);

        ImGui::SameLine(x5);
        if (styledButton("Send", 80.0f, connected && entry.descriptor_set != 0 && entry.field_descriptor != 0))
            sendOneField(*device, entry);
        View::noteItem((key + "send").c_str());

        ImGui::SameLine(x6);
        const bool selectionToggled = checkbox("##Group", &entry.selected);
        View::noteItem((key + "selected").c_str());

        bool tableEdited = false;
        if (entry.expanded)
        {
            tableEdited = drawParameterTable(entry);
            if (tableEdited || justExpanded)
                updateTextFromBytes(entry.payload.text, entry.payload.bytes);
        }
        changed = changed || tableEdited || justExpanded || payloadEdited || entry.params.changed || selectionToggled;
        ImGui::PopID();
    }

    const bool added = styledButton("Add Field", 150.0f, true);
    View::noteItem("Add Field");
    if (added)
        addField();
    // Runs before "Send Selected" is handled, so a click sends the rows as edited up to this
    // frame.
    if (added || changed)
        generatePackets();

    ImGui::SameLine(width - 150.0f);
    if (styledButton("Send Selected", 150.0f, connected))
        sendAllFields(*device);
    View::noteItem("Send Selected");
    return added || changed;
}

} // namespace Widget
