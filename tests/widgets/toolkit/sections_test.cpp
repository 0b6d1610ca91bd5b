// Sections, the collapsing menu, the editor groups and the panel layout,
// headless (built font atlas, no renderer).
#include "app/ui-style/headless_imgui.h"

#include "device/norv_device.h"
#include "widgets/toolkit/config_widget.h"
#include "widgets/toolkit/layout.h"
#include "widgets/toolkit/split_view.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using norv::CompositeDescriptor;

// Insertion comes before publishFeatures because support is judged on the snapshot from
// featuresSnapshot. An empty list still publishes, and that stands for a device that has reported
// nothing.
std::unique_ptr<Device::NorvDevice> makeDevice(std::vector<CompositeDescriptor> supported)
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    for (CompositeDescriptor d : supported)
        device->features().supportedDescriptors.insert(d);
    device->publishFeatures(); // as detection does; the frame reads the published copy
    return device;
}

// An editor supported for one descriptor; counts its draws.
class FakeWidget : public Widget::ConfigWidget
{
public:
    explicit FakeWidget(CompositeDescriptor d) : descriptor(d) {}
    void draw(Device::NorvDevice&) override { ++draws; }
    bool isSupported(const Device::NorvDevice& device) const override
    {
        return device.featuresSnapshot()->isSupported(descriptor);
    }
    const char* title() const override { return "Fake"; }
    const char* url() const override { return ""; }

    CompositeDescriptor descriptor;
    int draws = 0;
};

// Counts each callback so a test can tell which one ran and how often. It carries no widgets, so
// in the drawing tests a section is supported only through the descriptors the test assigns.
class FakeSection : public Widget::SplitViewContent
{
public:
    FakeSection(const char* title, bool menu, bool detail) : SplitViewContent(title, menu, detail) {}
    void setupDeviceChangeCallback() override { ++setups; }
    void hideMenuPanel() override { ++menuHides; }
    void hideDetailPanel() override { ++detailHides; }
    bool drawMenuPanel(Device::NorvDevice&) override { ++menuDraws; return false; }
    bool drawDetailPanel(Device::NorvDevice&) override { ++detailDraws; return false; }

    int setups = 0, menuHides = 0, detailHides = 0, menuDraws = 0, detailDraws = 0;
};

} // namespace

TEST(SplitViewContent, SupportedByWidgetsOrDescriptors)
{
    struct Case
    {
        // Printed when a row fails, since all rows share one expectation.
        const char* what;
        std::vector<CompositeDescriptor> widgetDescriptors;
        std::vector<CompositeDescriptor> listed;
        std::vector<CompositeDescriptor> device;
        bool supported;
    } cases[] = {
        {"nothing listed", {}, {}, {{0x0C, 0x01}}, false},
        {"a widget supported", {{0x0C, 0x01}, {0x0D, 0x14}}, {}, {{0x0D, 0x14}}, true},
        {"no widget supported, no list", {{0x0C, 0x01}}, {}, {{0x0D, 0x14}}, false},
        {"listed field", {}, {{0x80, 0x04}}, {{0x80, 0x04}}, true},
        {"field 0 matches any field of the set", {}, {{0x82, 0x00}}, {{0x82, 0x10}}, true},
        {"other set", {}, {{0x82, 0x00}}, {{0x80, 0x10}}, false},
        {"device has not reported", {{0x0C, 0x01}}, {{0x82, 0x00}}, {}, false},
    };
    for (const Case& c : cases)
    {
        // A new section and device for each row, so no row sees the descriptors of the one before.
        Widget::SplitViewContent section("S");
        for (CompositeDescriptor d : c.widgetDescriptors)
            section.widgets.push_back(std::make_unique<FakeWidget>(d));
        // Widgets and listed descriptors are two separate ways to be supported. The last row fills
        // both and still expects false, because neither can match an empty device set.
        section.descriptors = c.listed;
        auto device = makeDevice(c.device);
        EXPECT_EQ(section.isSupported(*device), c.supported) << c.what;
    }
}

TEST(ConfigWidgetGroups, PriorityDrawsFirstSupportedMember)
{
    // The port speed exists under two commands: the base one wins.
    auto priority = std::make_unique<Widget::PriorityConfigWidget>();
    // The group takes ownership through emplace_back below. The raw pointers stay usable for
    // reading the counters as long as the group lives.
    auto* base = new FakeWidget({0x01, 0x09});
    auto* uart = new FakeWidget({0x0C, 0x40});
    // The order of insertion is the order of priority: base goes in first, so it wins when a
    // device supports both.
    priority->widgets.emplace_back(base);
    priority->widgets.emplace_back(uart);

    auto both = makeDevice({{0x01, 0x09}, {0x0C, 0x40}});
    auto uartOnly = makeDevice({{0x0C, 0x40}});
    auto neither = makeDevice({{0x0D, 0x14}});

    // The counters add up over the three calls: base/uart go to 1/0, then 1/1, and the last device
    // leaves the sum at 2 because no member supports it.
    priority->draw(*both);
    EXPECT_EQ(base->draws, 1);
    EXPECT_EQ(uart->draws, 0);
    priority->draw(*uartOnly);
    EXPECT_EQ(base->draws, 1);
    EXPECT_EQ(uart->draws, 1);
    priority->draw(*neither);
    EXPECT_EQ(base->draws + uart->draws, 2);
    EXPECT_FALSE(priority->isSupported(*neither));
    EXPECT_TRUE(priority->isSupported(*uartOnly));

    // The plain group draws nothing itself and has no title or link.
    Widget::MultiConfigWidget group;
    // This member is supported by the device, so its count of 0 after the draw comes from the
    // plain group and not from a failed support check.
    group.widgets.push_back(std::make_unique<FakeWidget>(CompositeDescriptor{0x01, 0x09}));
    group.draw(*both);
    EXPECT_EQ(static_cast<FakeWidget*>(group.widgets[0].get())->draws, 0);
    EXPECT_STREQ(group.title(), "");
    EXPECT_STREQ(group.url(), "");
    EXPECT_TRUE(group.isSupported(*both));
}

TEST(CollapsingMenuState, OwnsFindsAndRemembersOpenedSections)
{
    Widget::CollapsingMenuState menu;
    // The menu owns the section and hands back a base pointer. The cast is valid because the
    // object was made as a FakeSection on the same line.
    auto* a = static_cast<FakeSection*>(menu.addSection(std::make_unique<FakeSection>("A", true, true)));
    auto* b = static_cast<FakeSection*>(menu.addSection(std::make_unique<FakeSection>("B", true, true)));
    EXPECT_EQ(menu.addSection(nullptr), nullptr);
    // The device change callback is set up by addSection itself, once, before any section is
    // opened.
    EXPECT_EQ(a->setups, 1);
    EXPECT_EQ(menu.findSection("B"), b);
    EXPECT_EQ(menu.findSection("C"), nullptr);

    // The history runs from oldest to newest and its last entry is the selected one: [a], then [a,
    // b], then [b, a] after the second open of a, without a duplicate. Closing a leaves [b], so b
    // is selected again.
    menu.open(a);
    menu.open(b);
    EXPECT_EQ(menu.selected(), b);
    menu.open(a); // reopened: moves to the end of the history
    EXPECT_EQ(menu.history(), (std::vector<Widget::SplitViewContent*>{b, a}));
    menu.close(a);
    EXPECT_EQ(a->menuHides, 1);
    EXPECT_EQ(menu.selected(), b); // back to the one opened before
    menu.closeAll();
    EXPECT_EQ(menu.selected(), nullptr);
    // closeAll tells the sections still open to hide, as close does for a single one.
    EXPECT_EQ(b->menuHides, 1);
    EXPECT_TRUE(menu.history().empty());
}

class SectionDrawTest : public HeadlessImGui
{
protected:
    // Runs the body inside a complete ImGui frame, count times. The body has returned before this
    // function does, so lambdas may capture the test's locals by reference.
    void frames(const std::function<void()>& body, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            newFrame();
            body();
            endFrame();
        }
    }
};

TEST_F(SectionDrawTest, MenuDrawsOpenSupportedSectionsOnly)
{
    Widget::CollapsingMenuState menu;
    auto* shown = static_cast<FakeSection*>(menu.addSection(std::make_unique<FakeSection>("Shown", true, true)));
    auto* other = static_cast<FakeSection*>(menu.addSection(std::make_unique<FakeSection>("Other", true, false)));
    // Field 0 stands for the whole set, so the device's {0x80, 0x04} supports this section, while
    // nothing it reports is in set 0x82.
    shown->descriptors = {{0x80, 0x00}};
    other->descriptors = {{0x82, 0x00}};
    auto device = makeDevice({{0x80, 0x04}});

    menu.open(shown);
    menu.open(other); // open but unsupported by this device: not drawn
    frames([&] {
        // Taken inside the frame and compared before it ends, so a push without its pop in the
        // menu shows up here, in the frame that caused it.
        const Stacks before = stacks();
        Widget::CollapsingMenu(menu, *device);
        EXPECT_TRUE(stacks() == before);
    }, 2);
    EXPECT_EQ(shown->menuDraws, 2);
    EXPECT_EQ(other->menuDraws, 0);

    menu.close(shown);
    // No click is involved: the state alone has to collapse the header, otherwise the draw count
    // would rise to 3.
    frames([&] { Widget::CollapsingMenu(menu, *device); });
    EXPECT_EQ(shown->menuDraws, 2); // collapsed by the state: the header follows

    // The detail pane shows the selected section while the device supports it.
    menu.open(shown);
    frames([&] { Widget::CollapsingMenuDetailPanel(menu, device.get()); });
    EXPECT_EQ(shown->detailDraws, 1);
    // The section is still selected here. Only the missing device keeps its panel from being
    // drawn, so the count stays at 1.
    frames([&] { Widget::CollapsingMenuDetailPanel(menu, nullptr); });
    EXPECT_EQ(shown->detailDraws, 1);
}

TEST_F(SectionDrawTest, ClickingAHeaderOpensAndSelectsIt)
{
    Widget::CollapsingMenuState menu;
    auto* section = static_cast<FakeSection*>(menu.addSection(std::make_unique<FakeSection>("Only", true, true)));
    section->descriptors = {{0x80, 0x00}};
    auto device = makeDevice({{0x80, 0x04}});
    ImVec2 centre;
    // A first frame to learn where the header is. With one collapsed section the header is the
    // last item submitted, so the item rectangle is its own.
    frames([&] {
        Widget::CollapsingMenu(menu, *device);
        centre = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2,
                        (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
    });
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = centre;
    // The first pass moves the mouse over the header with the button up; the press and the release
    // follow in frames of their own, as ImGui compares the button with the frame before.
    for (bool down : {false, true, false})
    {
        io.MouseDown[0] = down;
        frames([&] { Widget::CollapsingMenu(menu, *device); });
    }
    EXPECT_EQ(menu.selected(), section);
    // The header opens on the release. Had it opened on the press, the count would be 2, and had
    // the panel come a frame late, 0.
    EXPECT_EQ(section->menuDraws, 1); // drawn in the frame of the click
    // A second click collapses it and tells the section.
    for (bool down : {true, false})
    {
        io.MouseDown[0] = down;
        frames([&] { Widget::CollapsingMenu(menu, *device); });
    }
    EXPECT_EQ(menu.selected(), nullptr);
    EXPECT_EQ(section->menuHides, 1);
}

TEST_F(SectionDrawTest, DetailTabsHideThePanelNoLongerShown)
{
    Widget::CollapsingMenuState menu;
    auto* first = static_cast<FakeSection*>(menu.addSection(std::make_unique<FakeSection>("First", true, true)));
    auto* menuOnly = static_cast<FakeSection*>(menu.addSection(std::make_unique<FakeSection>("Menu", true, false)));
    first->descriptors = {{0x80, 0x00}};
    // Supported just like the first section, so only its missing detail panel can keep it out of
    // the tabs.
    menuOnly->descriptors = {{0x80, 0x00}};
    auto device = makeDevice({{0x80, 0x04}});

    frames([&] {
        const Stacks before = stacks();
        menu.drawDetailTabs("Tabs", device.get());
        EXPECT_TRUE(stacks() == before);
    }, 2);
    EXPECT_EQ(first->detailDraws, 2);
    EXPECT_EQ(menuOnly->detailDraws, 0); // no detail tab
    EXPECT_EQ(menu.detailTabSection(), first);

    // The device goes away: its panel (a native view, say) must be hidden.
    frames([&] { menu.drawDetailTabs("Tabs", nullptr); });
    // The hide call comes from the change of the shown section, from first to none. The next frame
    // without a device has no such change, so the count stays at 1.
    EXPECT_EQ(first->detailHides, 1);
    EXPECT_EQ(menu.detailTabSection(), nullptr);
    frames([&] { menu.drawDetailTabs("Tabs", nullptr); });
    EXPECT_EQ(first->detailHides, 1); // told once
}

TEST(Layout, RowsAndColumnsFollowTheWeights)
{
    // The Monitor summary: three equal panels over a full-width filter panel
    // twice their height.
    Widget::Layout layout;
    // An element goes only into a row that exists, so even index 0 is refused while there are no
    // rows. After two calls to addRow the valid indexes are 0 and 1, and 2 is refused.
    EXPECT_FALSE(layout.addElement(std::make_shared<Widget::LayoutElement>("X"), 0)); // no row yet
    const size_t top = layout.addRow();
    const size_t bottom = layout.addRow();
    EXPECT_EQ(bottom, 1u);
    EXPECT_FALSE(layout.addElement(nullptr, top));
    EXPECT_FALSE(layout.addElement(std::make_shared<Widget::LayoutElement>("X"), 2));
    auto sensors = std::make_shared<Widget::LayoutElement>("Sensor Data");
    auto gnss = std::make_shared<Widget::LayoutElement>("GNSS");
    auto rtk = std::make_shared<Widget::LayoutElement>("RTK");
    // Width weight 3 equals the sum of the three panels above, which makes it full width. Height
    // weight 2 against their 1 gives it two thirds of the height left after the gap.
    auto filter = std::make_shared<Widget::LayoutElement>("Estimation Filter", 3.0f, 2.0f);
    for (auto& e : {sensors, gnss, rtk})
        EXPECT_TRUE(layout.addElement(e, top));
    EXPECT_TRUE(layout.addElement(filter, bottom));

    const ImVec2 size(920, 610);
    const ImVec2 spacing(10, 10);
    auto cells = layout.arrange(size, spacing);
    ASSERT_EQ(cells.size(), 4u);
    // Widths: (920 - 2 * 10) / 3 = 300 each; heights: (610 - 10) / 3 = 200 and 400.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(cells[i].size.x, 300.0f);
        EXPECT_FLOAT_EQ(cells[i].size.y, 200.0f);
        // Each column starts one width and one gap after the last: 0, 310, 620.
        EXPECT_FLOAT_EQ(cells[i].pos.x, 310.0f * i);
        EXPECT_FLOAT_EQ(cells[i].pos.y, 0.0f);
    }
    EXPECT_FLOAT_EQ(cells[3].pos.y, 210.0f);
    // A row gives up only its own gaps. This one has a single panel and so no gap: 920 * 3 / 3 =
    // 920.
    EXPECT_FLOAT_EQ(cells[3].size.x, 920.0f);
    EXPECT_FLOAT_EQ(cells[3].size.y, 400.0f);

    // A hidden panel keeps its place: the others do not move.
    gnss->hidden = true;
    auto withHidden = layout.arrange(size, spacing);
    // arrange still returns a cell for the hidden panel; leaving out its contents is up to draw.
    ASSERT_EQ(withHidden.size(), 4u);
    EXPECT_FLOAT_EQ(withHidden[2].pos.x, 620.0f);

    // An expanded panel takes the whole region alone.
    rtk->expanded = true;
    // The flag was set after the element was added, and it still takes effect: the layout shares
    // the element and reads its flags on each call.
    auto expanded = layout.arrange(size, spacing);
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(expanded[0].element, rtk.get());
    EXPECT_FLOAT_EQ(expanded[0].size.x, size.x);
    EXPECT_FLOAT_EQ(expanded[0].size.y, size.y);

    // A narrower row does not stretch: shares are of the widest row's sum.
    Widget::Layout uneven;
    uneven.addRow();
    uneven.addRow();
    uneven.addElement(std::make_shared<Widget::LayoutElement>("A"), 0);
    uneven.addElement(std::make_shared<Widget::LayoutElement>("B"), 0);
    uneven.addElement(std::make_shared<Widget::LayoutElement>("C"), 1);
    auto unevenCells = uneven.arrange(ImVec2(210, 100), ImVec2(10, 0));
    ASSERT_EQ(unevenCells.size(), 3u);
    // The widest row sums to 2. A and B share 210 less one gap of 10, so 200 / 2 = 100 each; C has
    // no gap in its row, so 210 * 1 / 2 = 105 and the rest stays empty.
    EXPECT_FLOAT_EQ(unevenCells[0].size.x, 100.0f);
    EXPECT_FLOAT_EQ(unevenCells[2].size.x, 105.0f);
}

TEST_F(SectionDrawTest, LayoutDrawsBodiesButNotHiddenPanels)
{
    Widget::Layout layout;
    layout.addRow();
    int shownCalls = 0, hiddenCalls = 0, contentsCalls = 0;
    auto shown = std::make_shared<Widget::LayoutElement>("Shown");
    // Captures the shared pointer by reference. A copy held in the element's own body would be a
    // cycle and keep the element alive for ever.
    shown->body = [&](Widget::LayoutElement& e) { ++shownCalls; EXPECT_EQ(&e, shown.get()); };
    auto hidden = std::make_shared<Widget::LayoutElement>("Hidden");
    hidden->body = [&](Widget::LayoutElement&) { ++hiddenCalls; };
    hidden->hidden = true;
    // The second way to fill a panel: overriding draw_contents instead of setting a body. The
    // counter is held by pointer and must outlive the element.
    struct Derived : Widget::LayoutElement
    {
        int* calls;
        Derived(int* c) : LayoutElement("Derived"), calls(c) { showHeading = false; }
        void draw_contents() override { ++*calls; }
    };
    auto derived = std::make_shared<Derived>(&contentsCalls);
    layout.addElement(shown, 0);
    layout.addElement(hidden, 0);
    layout.addElement(derived, 0);
    frames([&] {
        const Stacks before = stacks();
        layout.draw(ImVec2(900, 500));
        EXPECT_TRUE(stacks() == before);
    });
    EXPECT_EQ(shownCalls, 1);
    EXPECT_EQ(hiddenCalls, 0);
    EXPECT_EQ(contentsCalls, 1);
}

TEST(Layout, PlotDataPointerNeedsAPlotWithBuffers)
{
    std::optional<Widget::DataPoint> point;
    // A value no successful call is expected to leave, so the last check can tell that a null
    // result left the output alone.
    double stamp = -1;
    EXPECT_EQ(Widget::Layout::getPlotStateDataPtr(nullptr, 0, &point, &stamp), nullptr);
    Widget::RealTimePlotState plot;
    EXPECT_EQ(Widget::Layout::getPlotStateDataPtr(&plot, 0, &point, &stamp), nullptr);
    EXPECT_EQ(stamp, -1);
}
