#include "views/debug/byte_builder.h"

#include "app/ui-style/theme.h"
#include "views/debug/packet_builder.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/bytes_input.h"
#include "widgets/toolkit/controls.h"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace Widget {

void ByteBuilder::addEntry()
{
    if (entries.empty())
        entries.emplace_back();
    else
        entries.push_back(entries.back());
}

std::vector<uint8_t> ByteBuilder::outgoingBytes(const Entry& entry)
{
    if (entry.kind == 1)
        return std::vector<uint8_t>(entry.text.begin(), entry.text.end());
    return entry.bytes;
}

void ByteBuilder::setKind(Entry& entry, int kind)
{
    if (kind == entry.kind)
        return;
    entry.kind = kind;
    entry.text.clear();
    entry.bytes.clear();
}

bool ByteBuilder::draw(Device::NorvDevice* device)
{
    static const char* const KINDS[] = {"Bytes", "Text"};
    bool edited = false;
    size_t remove = entries.size();
    bool add = false;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        Entry& entry = entries[i];
        ImGui::PushID(int(i));
        const std::string key = "bytes " + std::to_string(i) + " ";
        if (i + 1 < entries.size())
        {
            if (x_button())
                remove = i;
            View::noteItem((key + "remove").c_str());
        }
        else
        {
            add = plus_button();
            View::noteItem((key + "add").c_str());
        }

        ImGui::SameLine();
        ImGui::SetNextItemWidth(80.0f);
        int kind = entry.kind;
        if (ImGui::Combo("##Type", &kind, KINDS, 2))
            setKind(entry, kind);
        View::noteItem((key + "type").c_str());

        ImGui::SameLine();
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x - 80.0f);
        if (entry.kind == 1)
            edited = ImGui::InputText("##EntryText", &entry.text) || edited;
        else
            edited = bytesInput("##EntryBytes", entry.text, entry.bytes, PacketBuilder::MAX_PAYLOAD) || edited;
        View::noteItem((key + "text").c_str());

        ImGui::SameLine();
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        theme()[Application::Theme::BUTTON_SMALL].push();
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, padding);
        ImGui::BeginDisabled(device == nullptr);
        if (ImGui::Button("Send", ImVec2(80.0f, 0.0f)))
            queueRawWrite(*device, outgoingBytes(entry));
        ImGui::EndDisabled();
        ImGui::PopStyleVar();
        theme()[Application::Theme::BUTTON_SMALL].pop();
        View::noteItem((key + "send").c_str());
        ImGui::PopID();
    }
    if (remove < entries.size())
        entries.erase(entries.begin() + std::ptrdiff_t(remove));
    else if (add)
        addEntry();
    return edited;
}

} // namespace Widget
