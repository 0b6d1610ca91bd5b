// The plug-in ABI shared by the host and every plug-in (C linkage, exported
// by name). A plug-in exports:
//   const PluginInfo* tlGetPluginInfo(ApplicationState*);            required
//   int32_t           tlPluginInit(ApplicationState*);               optional
//   void              tlPluginFini(ApplicationState*);               required with init
// and registers its tabs with tlRegisterViewTab, exported by the host.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Application {
class State;
}
using ApplicationState = Application::State;

// ABI version: major << 16 | minor << 8 | patch. The host loads major 1 only.
constexpr uint32_t TL_PLUGIN_ABI_MAJOR = 1;

constexpr uint32_t tlPluginAbiVersion(uint32_t major, uint32_t minor, uint32_t patch)
{
    return major << 16 | minor << 8 | patch;
}

extern "C" {

struct PluginInfo
{
    uint32_t    abiVersion;
    uint32_t    reserved;
    uint64_t    size; // sizeof(PluginInfo)
    const char* name;
};
static_assert(sizeof(PluginInfo) == 24, "PluginInfo is 24 bytes on the 64-bit ABI");

// A plug-in's tab. The host keeps the pointer: the record must outlive the tab.
struct ViewInterface
{
    const char* name;
    void*       userData;
    void (*draw)(void* userData);
    void (*hide)(void* userData);
};

typedef const PluginInfo* (*tlGetPluginInfoFn)(ApplicationState*);
typedef int32_t (*tlPluginInitFn)(ApplicationState*);
typedef void (*tlPluginFiniFn)(ApplicationState*);

// Host side: wraps the record in a tab appended to the application's tab
// list. 1 on success, 0 when the tab could not be made.
__attribute__((visibility("default"))) int32_t tlRegisterViewTab(ViewInterface* view);

} // extern "C"
