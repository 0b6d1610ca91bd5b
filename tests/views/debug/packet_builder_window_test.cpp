// Composing and sending packets by hand in the real application under Xvfb,
// against the demo emulator, which writes every byte it receives to a file:
// the Debug tab's "Packet Builder", and the byte builder in a window of its
// own.
#include "debug_workspace.h"

#include "widgets/toolkit/window_manager.h"
#include "app/plugin_loader.h"
#include "app/preferences.h"
#include "app/state.h"
#include "views/debug/debug.h"
#include "widgets/toolkit/descriptor_selector.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Draws a packet view's byte builder, which no screen of the application shows.
class ByteBuilderWindow : public Application::Window
{
public:
    explicit ByteBuilderWindow(View::PacketView& view) : Window("Byte Builder Test"), m_view(view) {}
    void draw() override
    {
        ImGui::SetWindowPos(ImVec2(300, 600), ImGuiCond_Once);
        ImGui::SetWindowSize(ImVec2(900, 120), ImGuiCond_Once);
        m_view.byte_builder.draw(m_view.device());
    }

private:
    View::PacketView& m_view;
};

class PacketBuilderUse : public wstest::DebugWorkspace
{
protected:
    // Opens a combo by its recorded name and clicks the entry at `index` of
    // `count` entries (the list shows them in order, one line each).
    void pick(const std::string& combo, size_t index, size_t count)
    {
        ASSERT_TRUE(click(combo)) << combo;
        frames(1);
        ImGuiContext& g = *ImGui::GetCurrentContext();
        ASSERT_FALSE(g.OpenPopupStack.empty()) << combo;
        ImGuiWindow* popup = g.OpenPopupStack.back().Window;
        ASSERT_NE(popup, nullptr);
        const float step = (popup->ContentSize.y + g.Style.ItemSpacing.y) / float(count);
        ImGui::SetScrollY(popup, step * float(index));
        frames(2);
        const float y = popup->DC.CursorStartPos.y + step * float(index) + step / 2 - g.Style.ItemSpacing.y / 2;
        clickAt(ImVec2(popup->Pos.x + popup->Size.x / 2, y));
        frames(1);
    }

    // The set and the field of a builder row, by their names.
    void choose(size_t row, const std::string& setName, const std::string& fieldName)
    {
        Widget::PacketBuilder::FieldEntry& entry = debug->view.builder.fields[row];
        Widget::DescriptorSelectorState selector;
        selector.device = device(0);
        selector.descriptorSet = &entry.descriptor_set;
        selector.fieldDescriptor = &entry.field_descriptor;
        const std::string key = "builder " + std::to_string(row) + " ";
        auto indexOf = [](const std::vector<Widget::DescriptorChoice>& list, const std::string& name) {
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].name == name)
                    return i;
            return list.size();
        };
        const auto sets = Widget::descriptorSetChoices(selector, Application::isDevModeEnabled());
        ASSERT_LT(indexOf(sets, setName), sets.size()) << setName;
        pick(key + "set", indexOf(sets, setName), sets.size());
        const auto fields = Widget::fieldDescriptorChoices(selector, Application::isDevModeEnabled());
        ASSERT_LT(indexOf(fields, fieldName), fields.size()) << fieldName;
        pick(key + "field", indexOf(fields, fieldName), fields.size());
    }

    void typeInto(const std::string& item, const std::string& text)
    {
        ASSERT_TRUE(click(item)) << item;
        type(text);
    }

    // Bytes the emulator received after `from`, once `done` holds for them.
    Bytes receivedAfter(size_t from, const std::function<bool(const Bytes&)>& done)
    {
        Bytes tail;
        waitFor(
            [&] {
                const Bytes all = readFile(rxLog);
                tail = all.size() > from ? Bytes(all.begin() + std::ptrdiff_t(from), all.end()) : Bytes();
                return done(tail);
            },
            5000);
        return tail;
    }

    tltest::Emulator demo;
    View::Debug*     debug = nullptr;
    std::string      rxLog;
};

TEST_F(PacketBuilderUse, ComposeAndSendFromTheDebugTab)
{
    rxLog = dir.file("received.bin");
    std::vector<std::string> args = wstest::emulatorArgs();
    args.insert(args.end(), {"--log-rx", rxLog});
    ASSERT_TRUE(demo.start(tltest::Emulator::Link::Tcp, args)) << demo.error();
    openTcp("127.0.0.1", demo.tcpPort());
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 1; }, 15000)) << noticeTitles();
    ASSERT_TRUE(waitFor([&] { return Application::getCurrentDevice() == device(0) && device(0)->isConnected(); }, 5000));

    auto* debugTab = tab<Plugins::ViewTabPlugin>("Debug");
    ASSERT_NE(debugTab, nullptr);
    debug = static_cast<View::Debug*>(debugTab->record()->userData);
    frames(2);
    ASSERT_TRUE(clickTab("Debug"));
    frames(2);
    ASSERT_TRUE(clickTab("Packet Builder"));
    frames(2);
    Widget::PacketBuilder& builder = debug->view.builder;
    debug->view.display.decode = true;

    // Ping: exactly its eight bytes reach the device, and its ACK is logged.
    choose(0, "Base Commands", "Ping");
    ASSERT_EQ(builder.fields[0].descriptor_set, 0x01);
    ASSERT_EQ(builder.fields[0].field_descriptor, 0x01);
    size_t mark = readFile(rxLog).size();
    ASSERT_TRUE(click("builder 0 send"));
    const Bytes ping{0x75, 0x65, 0x01, 0x02, 0x02, 0x01, 0xE0, 0xC6};
    EXPECT_EQ(receivedAfter(mark, [&](const Bytes& b) { return b.size() >= ping.size(); }), ping);
    EXPECT_TRUE(waitFor([&] { return logHas(debug->view.display, " F1 01 00"); }, 5000));

    // Two MessageFormat READ entries (0x80 and 0x82) go out in one packet.
    // The profile does not list that command: developer mode offers it.
    Application::Preferences prefs = state->preferences();
    prefs.devMode = Application::DevMode::Support;
    state->setPreferences(prefs);
    choose(0, "TNV Commands", "Message Format");
    ASSERT_EQ(builder.fields[0].field_descriptor, 0x0F);
    // The set's combo shows its display name, not the definitions' spelling.
    frames(1);
    EXPECT_TRUE(TestSupport::textShown("TNV Commands"));
    EXPECT_FALSE(TestSupport::textShown("tnv Commands"));
    ASSERT_TRUE(click("builder 0 expand"));
    frames(2);
    typeInto("builder 0 function 0", "2");
    typeInto("builder 0 desc_set 0", "128");
    ASSERT_TRUE(click("builder 0 num_descriptors 0")); // leaves the edited cell
    frames(2);
    EXPECT_EQ(builder.fields[0].payload.bytes, (Bytes{0x02, 0x80, 0x00}));
    EXPECT_EQ(builder.fields[0].payload.text, "02 80 00");
    // What a U8 cannot hold is refused in its cell, never wrapped into the
    // payload (256 would be 0x00, 1e2 is 100).
    for (const char* refused : {"256", "-1", "1.5", "0x10"})
    {
        typeInto("builder 0 desc_set 0", refused);
        ASSERT_TRUE(click("builder 0 num_descriptors 0"));
        frames(2);
        EXPECT_EQ(builder.fields[0].payload.bytes, (Bytes{0x02, 0x80, 0x00})) << refused;
        EXPECT_TRUE(TestSupport::textShown(refused)) << "the refused text stays in the cell: " << refused;
    }
    typeInto("builder 0 desc_set 0", "1.28e2");
    ASSERT_TRUE(click("builder 0 num_descriptors 0"));
    frames(2);
    EXPECT_EQ(builder.fields[0].payload.bytes, (Bytes{0x02, 0x80, 0x00}));
    ASSERT_TRUE(click("Add Field"));
    frames(2);
    ASSERT_EQ(builder.fields.size(), 2u);
    typeInto("builder 1 desc_set 0", "130");
    ASSERT_TRUE(click("builder 1 num_descriptors 0"));
    frames(2);
    EXPECT_EQ(builder.fields[1].payload.bytes, (Bytes{0x02, 0x82, 0x00}));
    ASSERT_EQ(builder.packets.size(), 1u);
    // Bound, the builder's edits leave the traffic log alone.
    EXPECT_TRUE(logHas(debug->view.display, " F1 01 00"));

    mark = readFile(rxLog).size();
    ASSERT_TRUE(click("Send Selected"));
    const Bytes both = receivedAfter(mark, [](const Bytes& b) { return b.size() >= 16; });
    ASSERT_EQ(both.size(), 16u);
    EXPECT_EQ(Bytes(both.begin(), both.begin() + 14),
              (Bytes{0x75, 0x65, 0x0C, 0x0A, 0x05, 0x0F, 0x02, 0x80, 0x00, 0x05, 0x0F, 0x02, 0x82, 0x00}));
    const Widget::PacketBuilder::Packet& sent = builder.packets[0];
    EXPECT_EQ(Bytes(norv_packet_pointer(&sent), norv_packet_pointer(&sent) + 16), both);

    // The byte builder writes a text entry unframed.
    Application::getWindowManager().registerWindow(std::make_unique<ByteBuilderWindow>(debug->view));
    frames(2);
    pick("bytes 0 type", 1, 2);
    ASSERT_EQ(debug->view.byte_builder.entries[0].kind, 1);
    typeInto("bytes 0 text", "abc");
    mark = readFile(rxLog).size();
    ASSERT_TRUE(click("bytes 0 send"));
    EXPECT_EQ(receivedAfter(mark, [](const Bytes& b) { return b.size() >= 3; }), (Bytes{0x61, 0x62, 0x63}));
}

} // namespace
