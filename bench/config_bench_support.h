// What the configuration-file benchmarks share: the descriptor definitions
// of the build tree they run from.
#pragma once

#include "app/file_system.h"
#include "app/norv_definitions.h"

namespace tltest {

inline const Utility::NorvDefinitions& benchDefinitions()
{
    static const Utility::NorvDefinitions defs = [] {
        // Benchmarks run from their own folder beside the program's.
        Utility::NorvDefinitions d;
        if (!d.loadFolder(Utility::FileSystem::applicationDataDirectory() / "descriptors"))
            d.loadFolder(Utility::FileSystem::executableDirectory().parent_path() / "bin/data/descriptors");
        return d;
    }();
    return defs;
}

} // namespace tltest
