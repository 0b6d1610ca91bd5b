// The built plug-ins through their C entry points, opened as the host opens
// them (dlopen, RTLD_LOCAL): both side by side although they export the same
// names, against a state without a window.
#include "app/plugin_loader.h"
#include "app/state.h"
#include "support/log_capture.h"
#include "views/debug/debug.h"
#include "widgets/plot/plot.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace fs = std::filesystem;

namespace {

struct PluginCase
{
    const char* file;
    const char* name; // in the info record
    const char* tab;
};

const PluginCase PLUGINS[] = {
    {"Analysis.so", "AnalysisView", "Analyze"},
    {"Tracedeck.so", "DebugView", "Debug"},
};

fs::path pluginPath(const char* file) { return fs::path(TL_PLUGIN_DIR) / file; }

// One plug-in opened by hand, entry points looked up by name.
struct Library
{
    explicit Library(const char* file) : handle(dlopen(pluginPath(file).c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle)
            return;
        info = reinterpret_cast<tlGetPluginInfoFn>(dlsym(handle, "tlGetPluginInfo"));
        init = reinterpret_cast<tlPluginInitFn>(dlsym(handle, "tlPluginInit"));
        fini = reinterpret_cast<tlPluginFiniFn>(dlsym(handle, "tlPluginFini"));
    }
    ~Library()
    {
        if (handle)
            dlclose(handle);
    }
    void*             handle;
    tlGetPluginInfoFn info = nullptr;
    tlPluginInitFn    init = nullptr;
    tlPluginFiniFn    fini = nullptr;
};

class PluginAbi : public ::testing::Test
{
protected:
    void SetUp() override { g_application_state = &state; }
    void TearDown() override
    {
        View::Debug::constructionHook = nullptr;
        g_application_state = nullptr;
    }
    std::vector<std::string> tabNames() const
    {
        std::vector<std::string> names;
        for (const auto& tab : const_cast<Application::State&>(state).tabs())
            names.push_back(tab->name());
        return names;
    }

    tltest::LogCapture log;
    Application::State state{fs::temp_directory_path() / "tl-plugins-unused-settings.json"};
};

TEST_F(PluginAbi, EntryPointsOfBothPluginsSideBySide)
{
    Library analysis(PLUGINS[0].file);
    Library tracedeck(PLUGINS[1].file);
    Library* libraries[] = {&analysis, &tracedeck};

    for (size_t i = 0; i < 2; ++i)
    {
        const PluginCase& c = PLUGINS[i];
        Library& lib = *libraries[i];
        SCOPED_TRACE(c.file);
        ASSERT_NE(lib.handle, nullptr) << dlerror();
        ASSERT_TRUE(lib.info && lib.init && lib.fini);

        // One record, whatever the argument.
        const PluginInfo* info = lib.info(nullptr);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(lib.info(&state), info);
        EXPECT_EQ(lib.info(reinterpret_cast<ApplicationState*>(0x1)), info);
        EXPECT_EQ(info->abiVersion, 0x00010001u);
        EXPECT_EQ(info->reserved, 0u);
        EXPECT_EQ(info->size, 24u);
        EXPECT_STREQ(info->name, c.name);

        // Init appends exactly one tab, named.
        const size_t before = state.tabs().size();
        EXPECT_EQ(lib.init(&state), 1);
        ASSERT_EQ(state.tabs().size(), before + 1);
        EXPECT_STREQ(state.tabs().at(before)->name(), c.tab);
        EXPECT_EQ(g_application_state, &state);
    }
    // Each library answered with its own symbols.
    EXPECT_NE(analysis.info(nullptr), tracedeck.info(nullptr));

    // Fini as the host does it: tabs out of the list first. The records stay
    // reachable through copies, and once their object is gone a draw or hide
    // through them does nothing.
    std::vector<ViewInterface*> records;
    while (state.tabs().size())
    {
        auto* wrapper = dynamic_cast<Plugins::ViewTabPlugin*>(state.tabs().at(0));
        ASSERT_NE(wrapper, nullptr);
        records.push_back(const_cast<ViewInterface*>(wrapper->record()));
        state.tabs().remove(wrapper);
    }
    for (Library* lib : libraries)
    {
        lib->fini(&state);
        lib->fini(&state); // nothing left to delete
    }
    for (ViewInterface* record : records)
    {
        EXPECT_EQ(record->userData, nullptr);
        ASSERT_TRUE(record->draw && record->hide);
        record->draw(record->userData);
        record->hide(record->userData);
    }
}

TEST_F(PluginAbi, FiniBeforeInitAndAFailedRegistrationAreHarmless)
{
    for (const PluginCase& c : PLUGINS)
    {
        SCOPED_TRACE(c.file);
        Library lib(c.file);
        ASSERT_NE(lib.handle, nullptr) << dlerror();
        lib.fini(&state);
        lib.fini(nullptr);
        // Without a state the host cannot make the tab: init still reports
        // success, no tab appears, and fini frees the object.
        EXPECT_EQ(lib.init(nullptr), 1);
        EXPECT_EQ(state.tabs().size(), 0u);
        lib.fini(nullptr);
        lib.fini(nullptr);
        g_application_state = &state;
    }
}

TEST_F(PluginAbi, DebugTabThatCannotBeBuiltUnloadsThePlugin)
{
    View::Debug::constructionHook = [] { throw std::bad_alloc(); };
    Plugins::Loader loader;
    std::string error;
    EXPECT_EQ(loader.load(pluginPath("Tracedeck.so"), &state, &error), nullptr);
    EXPECT_EQ(error, "tlPluginInit failed");
    EXPECT_EQ(state.tabs().size(), 0u);
    const std::string text = log.text();
    EXPECT_NE(text.find("Caught exception while calling tlPluginInit in " + pluginPath("Tracedeck.so").string()),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  Error: std::bad_alloc"), std::string::npos) << text;

    // The same library loads once construction works again.
    View::Debug::constructionHook = nullptr;
    auto plugin = loader.load(pluginPath("Tracedeck.so"), &state, &error);
    ASSERT_NE(plugin, nullptr) << error;
    EXPECT_EQ(tabNames(), std::vector<std::string>{"Debug"});
}

TEST_F(PluginAbi, UnloadAndReloadLeavesOneTabOfEach)
{
    Plugins::Loader loader;
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(loader.loadFolder(TL_PLUGIN_DIR, &state), 2u);
        EXPECT_EQ(tabNames(), (std::vector<std::string>{"Analyze", "Debug"}));
        loader.unloadAll();
        EXPECT_EQ(state.tabs().size(), 0u);
    }
    EXPECT_EQ(loader.loadFolder(TL_PLUGIN_DIR, &state), 2u);
    EXPECT_EQ(tabNames(), (std::vector<std::string>{"Analyze", "Debug"}));
}

// The plug-ins adopt the host's GUI context, heap and plot-layer context,
// whatever was current before.
void* hostAlloc(size_t size, void*) { return std::malloc(size); }
void hostFree(void* p, void*) { std::free(p); }

TEST_F(PluginAbi, PluginsUseTheHostsContextsAndHeap)
{
    ImGuiMemAllocFunc oldAlloc = nullptr;
    ImGuiMemFreeFunc oldFree = nullptr;
    void* oldUser = nullptr;
    ImGui::GetAllocatorFunctions(&oldAlloc, &oldFree, &oldUser);
    ImGui::SetAllocatorFunctions(hostAlloc, hostFree, &state);
    ImGuiContext* host = ImGui::CreateContext();
    Plot::Context* hostPlot = Plot::CreateContext();
    state.imguiContext = host;
    state.imguiAllocFunc = hostAlloc;
    state.imguiFreeFunc = hostFree;
    state.imguiAllocatorUserData = &state;
    state.implotContext = hostPlot;

    for (const PluginCase& c : PLUGINS)
    {
        SCOPED_TRACE(c.file);
        ImGui::SetAllocatorFunctions(oldAlloc, oldFree, oldUser);
        ImGui::SetCurrentContext(nullptr);
        Plot::SetCurrentContext(nullptr);
        Library lib(c.file);
        ASSERT_NE(lib.handle, nullptr) << dlerror();
        ASSERT_EQ(lib.init(&state), 1);
        EXPECT_EQ(ImGui::GetCurrentContext(), host);
        EXPECT_EQ(Plot::GetCurrentContext(), hostPlot);
        ImGuiMemAllocFunc alloc = nullptr;
        ImGuiMemFreeFunc freeFn = nullptr;
        void* user = nullptr;
        ImGui::GetAllocatorFunctions(&alloc, &freeFn, &user);
        EXPECT_EQ(alloc, &hostAlloc);
        EXPECT_EQ(freeFn, &hostFree);
        EXPECT_EQ(user, &state);
        state.tabs().remove(state.tabs().at(0));
        lib.fini(&state);
    }
    Plot::DestroyContext(hostPlot);
    ImGui::DestroyContext(host);
    ImGui::SetAllocatorFunctions(oldAlloc, oldFree, oldUser);
}

} // namespace
