// The built binaries as the loader and an attacker see them: libraries
// found only beside the program, relocations read-only after start (full
// RELRO: bound at once), a position-independent program, stack canaries and
// checked buffer functions in every unit of the product.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace binaries {
namespace {

// Runs a shell command and returns its standard output and error as one text. The exit status is
// not passed on and a pipe that cannot be opened gives an empty text, so callers must judge
// success from the text itself.
std::string output(const std::string& command)
{
    std::string text;
    FILE*       pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        text.append(buffer, n);
    ::pclose(pipe);
    return text;
}

struct Binary
{
    std::string target, type, path;
};

// Reads one binary per line as three tab-separated fields. A line with fewer fields is dropped,
// and a list that cannot be opened gives an empty result, which the test notices through its list
// of required targets.
std::vector<Binary> productBinaries()
{
    std::vector<Binary> binaries;
    std::ifstream       in(TL_PRODUCT_BINARIES);
    std::string         line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        Binary             b;
        if (std::getline(fields, b.target, '\t') && std::getline(fields, b.type, '\t') && std::getline(fields, b.path))
            binaries.push_back(b);
    }
    return binaries;
}

// What the loader, the hardening and the canaries ask of one binary; empty
// when all is there.
std::vector<std::string> hardeningFaults(const Binary& b)
{
    std::vector<std::string> faults;
    const std::string        dynamic = output("readelf -d -W '" + b.path + "'");
    const std::string        headers = output("readelf -h -l -W '" + b.path + "'");
    // Most checks below look for text, so failed readelf output would be misread as findings or,
    // for RPATH, as a pass. A NEEDED entry proves that the section was read; without one, the
    // start of the output is returned as the only fault.
    if (dynamic.find("(NEEDED)") == std::string::npos)
        return {"no dynamic section read (" + dynamic.substr(0, 200) + ")"};
    // The parentheses keep this from matching a RUNPATH entry.
    if (dynamic.find("(RPATH)") != std::string::npos)
        faults.push_back("has an RPATH, which outranks the environment and is searched for every library");
    // Each RUNPATH entry relative to the binary itself.
    const size_t runpath = dynamic.find("(RUNPATH)");
    if (runpath != std::string::npos)
    {
        const size_t      open  = dynamic.find('[', runpath);
        const size_t      close = dynamic.find(']', open);
        std::stringstream entries(dynamic.substr(open + 1, close - open - 1));
        std::string       entry;
        // From [$ORIGIN:$ORIGIN/../lib:/opt/lib] only /opt/lib is reported. The slash in the
        // prefix test keeps a name such as $ORIGINAL from passing.
        while (std::getline(entries, entry, ':'))
            if (entry != "$ORIGIN" && entry.rfind("$ORIGIN/", 0) != 0)
                faults.push_back("RUNPATH entry " + entry + " is not relative to the binary");
    }
    else if (dynamic.find("Shared library: [libTL.so]") != std::string::npos)
        faults.push_back("needs libTL.so but has no RUNPATH to find it beside itself");
    // The flag can appear in more than one dynamic entry and under different spellings, so one of
    // them is enough.
    if (dynamic.find("BIND_NOW") == std::string::npos && dynamic.find("Flags: NOW") == std::string::npos &&
        dynamic.find(" NOW") == std::string::npos)
        faults.push_back("not bound at once (no BIND_NOW): the relocations stay writable");
    if (headers.find("GNU_RELRO") == std::string::npos)
        faults.push_back("no GNU_RELRO segment");
    // Shared libraries are of type DYN as well, so an executable must also carry the PIE flag.
    if (b.type == "EXECUTABLE" && (headers.find("DYN (") == std::string::npos ||
                                   dynamic.find("PIE") == std::string::npos))
        faults.push_back("not a position-independent executable");
    // The compilers' own record of each unit's options (line tables keep it).
    const std::string strings = output("readelf -p .debug_str '" + b.path + "'");
    std::set<std::string> producers;
    // "GNU C" also matches the "GNU C++" records. Each record runs to the end of its line, and the
    // set folds units with equal options into one.
    for (size_t at = strings.find("GNU C"); at != std::string::npos; at = strings.find("GNU C", at + 1))
        producers.insert(strings.substr(at, strings.find('\n', at) - at));
    // With no records the loop below would check nothing and the binary would pass, so their
    // absence is a fault of its own.
    if (producers.empty())
        faults.push_back("no unit's compile options recorded (built without line tables?)");
    for (const std::string& producer : producers)
    {
        if (producer.find("-fstack-protector-strong") == std::string::npos &&
            producer.find("-fstack-protector-all") == std::string::npos)
            faults.push_back("a unit without stack canaries: " + producer);
        // No -O option at all means the compiler's default, which is no optimisation, so it counts
        // the same as -O0.
        if (producer.find(" -O0") != std::string::npos || producer.find(" -O") == std::string::npos)
            faults.push_back("a unit built without optimisation, so without checked buffer functions: " + producer);
    }
    return faults;
}

TEST(BinaryHardening, EveryBinaryFindsLibrariesBesideItselfIsFullRelroPieAndHasCanaries)
{
    if (!TL_HARDENED)
        GTEST_SKIP() << "built without hardening (a sanitizer build, or TL_HARDEN off)";
    const auto binaries = productBinaries();
    std::set<std::string> targets;
    for (const Binary& b : binaries)
    {
        targets.insert(b.target);
        for (const std::string& fault : hardeningFaults(b))
            ADD_FAILURE() << b.path << ": " << fault;
    }
    // A missing or shortened list would leave the loop above with little to check; these names
    // make that a failure.
    for (const char* target : {"TL", "tesselink", "Analysis", "Tracedeck", "libzk7_1102", "libzr7_gnss_ins_dev"})
        EXPECT_TRUE(targets.count(target)) << target << " is not among the product's binaries";
}

// Every unit of the product is compiled with checked buffer functions
// (_FORTIFY_SOURCE 2 or more), as the build's own record of its commands says.
TEST(BinaryHardening, EveryProductUnitIsCompiledWithCheckedBufferFunctions)
{
    if (!TL_HARDENED)
        GTEST_SKIP() << "built without hardening (a sanitizer build, or TL_HARDEN off)";
    std::set<std::string> objects;
    {
        std::ifstream in(TL_PRODUCT_OBJECTS);
        std::string   line;
        // The object path follows the first tab. On a line without a tab, npos + 1 wraps to 0 and
        // the whole line is taken. Paths are normalised because they are compared as text further
        // down.
        while (std::getline(in, line))
            objects.insert(std::filesystem::path(line.substr(line.find('\t') + 1)).lexically_normal().string());
    }
    std::ifstream  in(std::string(TL_BINARY_DIR) + "/compile_commands.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which is no
    // array and so stops at the assertion.
    nlohmann::json commands = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(commands.is_array()) << "no compile_commands.json in " << TL_BINARY_DIR;
    size_t seen = 0;
    for (const auto& entry : commands)
    {
        const std::string command = entry.value("command", "");
        const size_t      o       = command.find(" -o ");
        if (o == std::string::npos)
            continue;
        // The output name lies between " -o " (4 characters) and the next space. Directory /b with
        // "-o x/../a.o" gives /b/a.o; an absolute output name replaces the directory.
        const std::string object =
            (std::filesystem::path(entry.value("directory", "")) / command.substr(o + 4, command.find(' ', o + 4) - o - 4))
                .lexically_normal()
                .string();
        // The build also compiles objects that are not on the product's list; those are passed
        // over.
        if (!objects.count(object))
            continue;
        ++seen;
        const size_t fortify = command.find("-D_FORTIFY_SOURCE=");
        // 18 is the length of "-D_FORTIFY_SOURCE=", so atoi starts at the digit and stops at the
        // next space. A command without the option counts as level 0.
        const int    level   = fortify == std::string::npos ? 0 : std::atoi(command.c_str() + fortify + 18);
        EXPECT_GE(level, 2) << object << " is compiled without checked buffer functions";
    }
    // Catches listed objects that no command builds, which the loop alone would pass over in
    // silence.
    EXPECT_EQ(seen, objects.size()) << "units of the product not found among the build's commands";
}

} // namespace
} // namespace binaries
