// Drawing the import selection tree (frame thread, inside the import page's
// detail panel). Every checkbox is recorded for tests as "Import Tree: "
// followed by its label, every tree node as "Import Tree Node: " and its text.
#include "config-files/selection_tree.h"

#include "app/ui-style/theme.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <cstdio>

namespace Widget {

namespace {

std::string issueText(const CommandState& node, const char* noun)
{
    if (node.isClean())
        return {};
    return std::string(node.enabled() ? "Some" : "All") + " " + noun + " in this group have issues";
}

void noteCheckbox(const std::string& text)
{
    const std::string key = "Import Tree: " + text;
    View::noteItem(key.c_str());
}

// The checkbox and the tree node of a set or a command; true when open.
bool drawGroup(CommandState& node, const std::string& text, const std::string& issue, bool plainTooltip)
{
    char id[128];
    std::snprintf(id, sizeof(id), "##TreeCheckbox_%s", node.name().c_str());
    node.nodeCheckbox.draw(id, !node.enabled(), issue.c_str());
    noteCheckbox(text);
    ImGui::SameLine(0, -1);
    theme()[Application::Theme::TREE_NODE].push();
    const bool open = ImGui::TreeNode(text.c_str());
    theme()[Application::Theme::TREE_NODE].pop();
    const std::string nodeKey = "Import Tree Node: " + text;
    View::noteItem(nodeKey.c_str());
    if (!issue.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    {
        if (plainTooltip)
            SetTopMostTooltip("%s", issue.c_str());
        else if (BeginTopMostTooltip(0))
        {
            ImGui::TextUnformatted(issue.c_str());
            ImGui::EndTooltip();
        }
    }
    return open;
}

} // namespace

void FieldConfigState::draw(const std::string& label)
{
    const std::string text = label.empty() ? name() : label;
    const char*       noun = label.empty() ? "configuration" : "command";
    std::string       tooltip;
    if (statusCode() & (STATUS_READ_FAILED | STATUS_NO_DEFINITION))
        tooltip = std::string("Failed to read this ") + noun + " from the file";
    else if (statusCode() & STATUS_NOT_IN_FILE)
        tooltip = std::string("This ") + noun + " is not in the selected file or could not be read";
    // The index keeps entries of one command apart when labels repeat.
    ImGui::PushID(int(index()));
    nodeCheckbox.draw(text.c_str(), !enabled(), tooltip.c_str());
    ImGui::PopID();
    noteCheckbox(text);
}

void FieldState::draw(const std::string& label)
{
    const std::string text = label.empty() ? name() : label;
    ImGui::PushID(this);
    if (nodeCheckbox.children().size() <= 1)
    {
        // A plain command: one checkbox named after the command.
        for (const auto& entry : m_entries)
            if (entry->shown())
                entry->draw(name());
    }
    else if (drawGroup(*this, text, issueText(*this, "configurations"), false))
    {
        for (const auto& entry : m_entries)
            if (entry->shown())
                entry->draw("");
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DescriptorState::draw(const std::string& label)
{
    const std::string text = label.empty() ? name() : label;
    ImGui::PushID(this);
    if (drawGroup(*this, text, issueText(*this, "fields"), true))
    {
        for (const auto& command : m_commands)
            if (command->shown())
                command->draw("");
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void ImportSelectionState::drawOptions()
{
    for (const auto& set : setNodes)
        if (set->shown())
            set->draw("");
}

} // namespace Widget
