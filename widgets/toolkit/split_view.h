// Sections of the two-pane tabs (Configure, Monitor): a section has an
// optional menu panel, shown under a collapsing header in the left pane,
// and an optional detail panel for the right pane. The collapsing menu owns
// the sections, remembers the order in which their headers were opened and
// which section the detail pane shows.
#pragma once

#include "protocol/norv_descriptors.h"
#include "widgets/toolkit/config_widget.h"

#include <memory>
#include <string>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget {

class SplitViewContent
{
public:
    explicit SplitViewContent(const char* title = "", bool menuPanel = false, bool detailTab = false)
        : name(title), hasMenuPanel(menuPanel), hasDetailTab(detailTab)
    {
    }
    SplitViewContent(const SplitViewContent&) = delete;
    SplitViewContent& operator=(const SplitViewContent&) = delete;
    virtual ~SplitViewContent() = default;

    virtual void hideMenuPanel() {}
    virtual void hideDetailPanel() {}
    // Any owned widget supported; else any listed descriptor supported (a
    // field descriptor of 0 matches the whole set); false for neither.
    virtual bool isSupported(Device::NorvDevice& device) const;
    virtual void setupDeviceChangeCallback() {}
    virtual bool drawMenuPanel(Device::NorvDevice& device);
    // Default: a grey note, centred, that the page has no preview and where
    // its settings are edited.
    virtual bool drawDetailPanel(Device::NorvDevice& device);

    const char*                                name;
    bool                                       hasMenuPanel;
    bool                                       hasDetailTab;
    std::vector<norv::CompositeDescriptor>     descriptors;
    std::vector<std::unique_ptr<ConfigWidget>> widgets;

protected:
    // A grey note wrapped and centred in the rest of the pane.
    static void drawEmptyDetailNote(const std::string& text);
};

class CollapsingMenuState
{
public:
    CollapsingMenuState() = default;
    CollapsingMenuState(const CollapsingMenuState&) = delete;
    CollapsingMenuState& operator=(const CollapsingMenuState&) = delete;

    // Takes the section, appends it and calls its setupDeviceChangeCallback().
    SplitViewContent* addSection(std::unique_ptr<SplitViewContent> section);
    // The section with that title, or null.
    SplitViewContent* findSection(const char* title) const;

    // One tab per section with a detail panel that the current device
    // supports; a section opened since the last call becomes the selected
    // tab; the selected tab draws its section's detail panel, and a
    // section whose tab stops being shown is told to hide it. Nothing
    // without a current device.
    void drawDetailTabs(const char* tabBarId);
    void drawDetailTabs(const char* tabBarId, Device::NorvDevice* device);

    // Menu state. A section is open while it is in the history; the last
    // opened one is the selected section (the detail pane's).
    void open(SplitViewContent* section);
    void close(SplitViewContent* section);
    void closeAll();
    bool isOpen(const SplitViewContent* section) const;
    SplitViewContent* selected() const { return m_selected; }
    const std::vector<SplitViewContent*>& history() const { return m_history; }
    // The section whose tab drawDetailTabs showed last.
    SplitViewContent* detailTabSection() const { return m_detailTab; }

    const std::vector<std::unique_ptr<SplitViewContent>>& sections() const { return m_sections; }

private:
    std::vector<std::unique_ptr<SplitViewContent>> m_sections;
    std::vector<SplitViewContent*> m_history;
    SplitViewContent* m_selected = nullptr;
    SplitViewContent* m_detailTab = nullptr;
    SplitViewContent* m_selectTab = nullptr; // opened since the tabs were last drawn
};

// The headers of the sections that have a menu panel and are supported by
// the device (24 px), each holding its menu panel while open; a section
// without a menu panel is a plain entry that selects it. A right click on a
// header offers "Collapse Section" and "Collapse All Sections".
void CollapsingMenu(CollapsingMenuState& state, Device::NorvDevice& device);
// The detail panel of the selected section, when the device supports it.
void CollapsingMenuDetailPanel(CollapsingMenuState& state, Device::NorvDevice* device);

} // namespace Widget
