#include "widgets/toolkit/split_view.h"

#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

namespace Widget {

//============================================================================
// SplitViewContent
//============================================================================

bool SplitViewContent::isSupported(Device::NorvDevice& device) const
{
    for (const auto& widget : widgets)
        if (widget && widget->isSupported(device))
            return true;
    // The frame thread reads the copy the device thread published.
    const auto features = device.featuresSnapshot();
    for (const norv::CompositeDescriptor& descriptor : descriptors)
        if (features && features->isSupported(descriptor))
            return true;
    return false;
}

bool SplitViewContent::drawMenuPanel(Device::NorvDevice&)
{
    return false;
}

bool SplitViewContent::drawDetailPanel(Device::NorvDevice&)
{
    drawEmptyDetailNote(std::string(name && *name ? name : "This page") +
                        " has no preview: its settings are edited in the list on the left.");
    return false;
}

void SplitViewContent::drawEmptyDetailNote(const std::string& text)
{
    // Wrapped to the pane and centred in it: the pane may be narrower than the sentence.
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const float wrap = std::max(80.0f, std::min(avail.x - 2 * ImGui::GetStyle().WindowPadding.x, 520.0f));
    const ImVec2 size = ImGui::CalcTextSize(text.c_str(), nullptr, false, wrap);
    const ImVec2 at = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(at.x + std::max(0.0f, (avail.x - size.x) / 2), at.y + std::max(0.0f, (avail.y - size.y) / 2)));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
    ImGui::PushStyleColor(ImGuiCol_Text, DARK_GREY);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

//============================================================================
// CollapsingMenuState
//============================================================================

SplitViewContent* CollapsingMenuState::addSection(std::unique_ptr<SplitViewContent> section)
{
    if (!section)
        return nullptr;
    SplitViewContent* added = section.get();
    m_sections.push_back(std::move(section));
    added->setupDeviceChangeCallback();
    return added;
}

SplitViewContent* CollapsingMenuState::findSection(const char* title) const
{
    if (!title)
        return nullptr;
    for (const auto& section : m_sections)
        if (section->name && std::strcmp(section->name, title) == 0)
            return section.get();
    return nullptr;
}

bool CollapsingMenuState::isOpen(const SplitViewContent* section) const
{
    return std::find(m_history.begin(), m_history.end(), section) != m_history.end();
}

void CollapsingMenuState::open(SplitViewContent* section)
{
    if (!section)
        return;
    m_history.erase(std::remove(m_history.begin(), m_history.end(), section), m_history.end());
    m_history.push_back(section);
    m_selected = section;
    m_selectTab = section;
}

void CollapsingMenuState::close(SplitViewContent* section)
{
    if (!section || !isOpen(section))
        return;
    m_history.erase(std::remove(m_history.begin(), m_history.end(), section), m_history.end());
    section->hideMenuPanel();
    // The detail pane goes back to the section opened before.
    if (m_selected == section)
        m_selected = m_history.empty() ? nullptr : m_history.back();
}

void CollapsingMenuState::closeAll()
{
    while (!m_history.empty())
        close(m_history.back());
    m_selected = nullptr;
}

void CollapsingMenuState::drawDetailTabs(const char* tabBarId)
{
    Application::ManagedDevice* current = Application::getCurrentDevice();
    drawDetailTabs(tabBarId, dynamic_cast<Device::NorvDevice*>(current));
}

void CollapsingMenuState::drawDetailTabs(const char* tabBarId, Device::NorvDevice* device)
{
    SplitViewContent* shown = nullptr;
    if (device)
    {
        theme()[Application::Theme::TAB_BAR].push();
        if (ImGui::BeginTabBar(tabBarId, ImGuiTabBarFlags_FittingPolicyScroll))
        {
            for (const auto& section : m_sections)
            {
                if (!section->hasDetailTab || !section->isSupported(*device))
                    continue;
                // A section opened in the menu brings its tab forward.
                const ImGuiTabItemFlags flags = section.get() == m_selectTab ? ImGuiTabItemFlags_SetSelected : 0;
                if (ImGui::BeginTabItem(section->name, nullptr, flags))
                {
                    drawTabOverline();
                    shown = section.get();
                    section->drawDetailPanel(*device);
                    ImGui::EndTabItem();
                }
            }
            ImGui::EndTabBar();
            m_selectTab = nullptr;
        }
        theme()[Application::Theme::TAB_BAR].pop();
    }
    // Native views of a panel that is no longer drawn would stay on screen.
    if (m_detailTab && m_detailTab != shown)
        m_detailTab->hideDetailPanel();
    m_detailTab = shown;
}

//============================================================================
// CollapsingMenu
//============================================================================

namespace {

void headerContextMenu(CollapsingMenuState& state, SplitViewContent* section)
{
    if (!BeginTopMostPopup("##Section Context Menu"))
        return;
    if (ImGui::Selectable("Collapse Section"))
        state.close(section);
    if (ImGui::Selectable("Collapse All Sections"))
        state.closeAll();
    ImGui::EndPopup();
}

} // namespace

void CollapsingMenu(CollapsingMenuState& state, Device::NorvDevice& device)
{
    const auto& sections = state.sections();
    for (size_t i = 0; i < sections.size(); ++i)
    {
        SplitViewContent* section = sections[i].get();
        if (!section->isSupported(device))
            continue;
        ImGui::PushID(static_cast<int>(i));
        const bool wasOpen = state.isOpen(section);
        bool open = false;
        {
            auto font = Application::FontManager::useSize(Application::FontManager::Size24);
            theme()[Application::Theme::COLLAPSING_HEADER].push();
            if (section->hasMenuPanel)
            {
                // Our history decides what is open, so "collapse" can close headers.
                ImGui::SetNextItemOpen(wasOpen, ImGuiCond_Always);
                open = ImGui::CollapsingHeader(section->name);
            }
            else
            {
                const ImGuiTreeNodeFlags leaf = ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen
                    | ImGuiTreeNodeFlags_Framed | ImGuiTreeNodeFlags_SpanAvailWidth;
                const bool selected = state.selected() == section;
                ImGui::TreeNodeEx(section->name, leaf | (selected ? ImGuiTreeNodeFlags_Selected : 0));
                if (ImGui::IsItemClicked(ImGuiMouseButton_Left))
                    state.open(section);
                open = false;
            }
            theme()[Application::Theme::COLLAPSING_HEADER].pop();
        }
        if (ImGui::IsItemClicked(ImGuiMouseButton_Right))
            ImGui::OpenPopup("##Section Context Menu");
        headerContextMenu(state, section);

        if (section->hasMenuPanel)
        {
            if (open && !wasOpen)
                state.open(section);
            else if (!open && wasOpen)
                state.close(section);
            if (open && state.isOpen(section))
                section->drawMenuPanel(device);
        }
        ImGui::PopID();
    }
}

namespace {

// The default detail panel's note, for a pane with no section to show.
class EmptyPane : public SplitViewContent
{
public:
    static void note(const std::string& text) { drawEmptyDetailNote(text); }
};

} // namespace

void CollapsingMenuDetailPanel(CollapsingMenuState& state, Device::NorvDevice* device)
{
    SplitViewContent* section = state.selected();
    // A blank pane says what would fill it.
    if (!device)
    {
        EmptyPane::note("No device is selected: connect one on the Manage tab.");
        return;
    }
    if (!section || !section->isSupported(*device))
    {
        EmptyPane::note("Open a page in the list on the left: its preview is shown here.");
        return;
    }
    section->drawDetailPanel(*device);
}

} // namespace Widget
