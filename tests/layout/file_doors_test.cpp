// Every file is opened, made, moved, linked or removed by one of two doors:
// the writer (app/file_replace.cpp) and the opener of files to read
// (protocol/norv_user_file.cpp). This reads what every compiled object of
// the product calls (its undefined symbols) and fails on any such call in
// another unit, however the source spells it. The doors' units compile
// alone, so their objects are told apart from the rest.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace file_doors {
namespace {

namespace fs = std::filesystem;

std::string demangled(const std::string& name)
{
    int                                    status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : name;
}

// The undefined symbols of an object, demangled; false when nm fails.
bool undefinedSymbols(const std::string& object, std::vector<std::string>& symbols)
{
    const std::string command = "nm -u -P '" + object + "' 2>&1";
    FILE*             pipe    = ::popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe))
    {
        std::string name = line;
        name             = name.substr(0, name.find(' '));
        symbols.push_back(demangled(name));
    }
    return ::pclose(pipe) == 0;
}

// What a call does to files, or empty. The C names come as they are; the
// C++ ones as demangled.
std::string doorOf(const std::string& symbol)
{
    static const std::set<std::string> C_NAMES = {
        // open, make, move, link, remove
        "open", "open64", "__open_2", "__open64_2", "openat", "openat64", "__openat_2", "__openat64_2", "creat",
        "creat64", "fopen", "fopen64", "freopen", "freopen64", "rename", "renameat", "renameat2", "link", "linkat",
        "symlink", "symlinkat", "mkdir", "mkdirat", "unlink", "unlinkat", "rmdir", "remove", "mkfifo", "mkfifoat",
        "mknod", "mknodat", "mkstemp", "mkstemp64", "mkostemp", "mkostemp64", "mkstemps", "mkstemps64", "mkostemps",
        "mkostemps64", "mkdtemp", "tmpfile", "tmpfile64", "truncate", "truncate64", "open_by_handle_at",
        // zlib and minizip opening a path with stdio
        "gzopen", "gzopen64", "gzopen_w", "unzOpen", "unzOpen64", "zipOpen", "zipOpen64", "zipOpen2", "zipOpen2_64",
        "zipOpen3", "fill_fopen_filefunc", "fill_fopen64_filefunc",
        // GLib's and stb's own file calls
        "g_fopen", "g_open", "g_creat", "g_rename", "g_mkdir", "g_mkdir_with_parents", "g_remove", "g_unlink",
        "g_rmdir", "g_file_get_contents", "g_file_set_contents", "g_file_set_contents_full", "g_mapped_file_new",
        "g_key_file_load_from_file", "g_key_file_save_to_file", "stbi_load", "stbi_load_16", "stbi_loadf",
        "stbi_info", "stbi_write_png", "stbi_write_bmp", "stbi_write_tga", "stbi_write_jpg", "stbi_write_hdr"};
    if (C_NAMES.count(symbol))
        return symbol;
    static const std::regex CXX(
        // A file stream opened on a path: by its constructor (not the
        // default or moving one) or its open(), or its buffer's open().
        R"(^std::(basic_(i|o)?fstream<.*>::(basic_(i|o)?fstream\((?!\)|std::basic_(i|o)?fstream<[^()]*>&&\))|open\()|basic_filebuf<.*>::open\()|)"
        // The filesystem library's calls that make, copy, move or remove.
        R"(^std::(experimental::)?filesystem::(v1::)?(__cxx11::)?(copy|copy_file|copy_symlink|create_directory|create_directories|create_directory_symlink|create_hard_link|create_symlink|rename|remove|remove_all|resize_file|permissions)\(|)"
        // tinyxml2's loader and saver of a path (not of an open FILE).
        R"(^tinyxml2::XMLDocument::(LoadFile|SaveFile)\(char const\*)");
    return std::regex_search(symbol, CXX) ? symbol : std::string();
}

// The units an object was compiled from: its own source, or those a unity
// batch includes.
std::vector<std::string> unitsOf(const std::string& object)
{
    std::vector<std::string> units;
    const std::string        root = fs::path(TL_SOURCE_DIR).lexically_normal().generic_string();
    const auto               fromRoot = [&](std::string path) {
        path = fs::path(path).lexically_normal().generic_string();
        return path.rfind(root + "/", 0) == 0 ? path.substr(root.size() + 1) : path;
    };
    const std::string batch = object.substr(0, object.size() - 2);
    if (object.find("/Unity/") != std::string::npos)
    {
        std::ifstream in(batch);
        std::string   line;
        while (std::getline(in, line))
            if (line.rfind("#include \"", 0) == 0)
                units.push_back(fromRoot(line.substr(10, line.rfind('"') - 10)));
        return units;
    }
    // CMakeFiles/<target>.dir/<source from the target's folder>.o, a source
    // above that folder under "__".
    const size_t dir = object.find(".dir/");
    std::string  source = object.substr(dir + 5, object.size() - dir - 7);
    std::string  up;
    while (source.rfind("./", 0) == 0)
        source = source.substr(2);
    while (source.rfind("__/", 0) == 0)
    {
        source = source.substr(3);
        up += "../";
    }
    const std::string build = fs::path(TL_BINARY_DIR).lexically_normal().generic_string();
    const std::string folder = fs::path(object.substr(0, object.find("/CMakeFiles/"))).lexically_normal().generic_string();
    const std::string sourceFolder =
        root + (folder.size() > build.size() ? folder.substr(build.size()) : std::string());
    units.push_back(fromRoot(sourceFolder + "/" + up + source));
    return units;
}

struct Finding
{
    std::string object;
    std::vector<std::string> units;
    std::vector<std::string> doors;
};

std::vector<Finding> scan(const std::vector<std::string>& objects, std::vector<std::string>& errors,
                          std::string (*classify)(const std::string&) = doorOf)
{
    std::vector<Finding> found;
    for (const std::string& object : objects)
    {
        std::vector<std::string> symbols;
        if (!undefinedSymbols(object, symbols))
        {
            errors.push_back("cannot read the symbols of " + object);
            continue;
        }
        Finding f{object, unitsOf(object), {}};
        for (const std::string& symbol : symbols)
            if (const std::string door = classify(symbol); !door.empty())
                f.doors.push_back(door);
        found.push_back(f);
    }
    return found;
}

std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> out;
    std::ifstream            in(path);
    std::string              line;
    while (std::getline(in, line))
        if (!line.empty())
            out.push_back(line);
    return out;
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The units that may call what opens files, and what each may call.
bool allowed(const std::string& unit, const std::string& door)
{
    static const std::set<std::string> READ_OPENS = {"open", "open64", "__open_2", "__open64_2", "openat",
                                                     "openat64", "__openat_2", "__openat64_2"};
    if (unit == "app/file_replace.cpp")
        return true; // the writer
    if (unit == "protocol/norv_user_file.cpp")
        return READ_OPENS.count(door) || door.rfind("std::basic_filebuf<char, std::char_traits<char> >::open(", 0) == 0;
    return false;
}

// Every compiled object of the product's targets.
std::vector<std::string> productObjects()
{
    std::vector<std::string> objects;
    std::set<std::string>    targets;
    for (const std::string& line : lines(TL_PRODUCT_OBJECTS))
    {
        const size_t tab = line.find('\t');
        targets.insert(line.substr(0, tab));
        objects.push_back(line.substr(tab + 1));
    }
    // The library, the program, both plug-ins and the simulation libraries.
    for (const char* target : {"TL", "tesselink", "Analysis", "Tracedeck", "libzk7_1102", "libzr7_gnss_ins_dev"})
        EXPECT_TRUE(targets.count(target)) << target << " is not among the product's targets";
    EXPECT_GT(objects.size(), 100u) << TL_PRODUCT_OBJECTS;
    return objects;
}

TEST(FileDoors, OnlyTheWriterAndTheOpenerCallWhatOpensMakesMovesOrRemovesFiles)
{
    const std::vector<std::string> objects = productObjects();
    ASSERT_FALSE(objects.empty());
    std::vector<std::string> errors;
    const auto               found = scan(objects, errors);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
    std::map<std::string, size_t> doorObjects; // a door's unit -> its objects that call a door
    for (const Finding& f : found)
    {
        std::vector<std::string> around;
        for (const std::string& door : f.doors)
        {
            bool ok = f.units.size() == 1 && allowed(f.units[0], door);
            if (ok)
                ++doorObjects[f.units[0]];
            if (!ok)
                around.push_back(door);
        }
        if (!around.empty())
            ADD_FAILURE() << f.object << " (" << joined(f.units) << ") calls around the writer (app/file_replace.h) "
                          << "and the opener (protocol/norv_user_file.h): " << joined(around);
    }
    // The doors themselves are seen to call what they are for: the check
    // reads what it should.
    for (const char* unit : {"app/file_replace.cpp", "protocol/norv_user_file.cpp"})
        EXPECT_GT(doorObjects[unit], 0u) << unit << " is not built apart, or its calls are not seen";
}

TEST(FileDoors, EveryWayOfSpellingAnOpenIsNamed)
{
    // Each unit of door_spellings/ and what the check must find in it
    // (empty: at least one call).
    const std::map<std::string, std::vector<std::string>> expected = {
        {"stream_open_later.cpp", {}},
        {"stream_template.cpp", {}},
        {"stream_unqualified.cpp", {}},
        {"mode_in_variable.cpp", {}},
        {"split_call.cpp", {"fopen"}},
        {"system_open.cpp", {"open", "openat", "creat", "mkdir", "link", "symlink", "unlink", "rename"}},
        {"stdio.cc", {"fopen", "freopen", "remove"}},
        {"filesystem_calls.cpp",
         {"copy(", "copy_file(", "create_directory(", "create_directories(", "create_symlink(", "create_hard_link(",
          "rename(", "remove_all(", "resize_file("}},
        {"xml_and_zip.cpp", {"LoadFile(", "SaveFile(", "gzopen", "unzOpen64"}},
    };
    std::vector<std::string> errors;
    const auto               found = scan(lines(TL_DOOR_SPELLINGS), errors);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
    std::set<std::string> seen;
    for (const Finding& f : found)
    {
        ASSERT_EQ(f.units.size(), 1u) << f.object;
        const std::string name = fs::path(f.units[0]).filename().string();
        seen.insert(name);
        const auto it = expected.find(name);
        ASSERT_NE(it, expected.end()) << name;
        EXPECT_FALSE(f.doors.empty()) << name << ": nothing found";
        for (const std::string& door : f.doors)
            EXPECT_FALSE(allowed(f.units[0], door)) << name;
        for (const std::string& want : it->second)
        {
            bool named = false;
            for (const std::string& door : f.doors)
                named = named || door == want || door == want + "64" || door == "__" + want + "_2" ||
                        door == "__" + want + "64_2" ||
                        (want.back() == '(' && door.find("::" + want) != std::string::npos);
            EXPECT_TRUE(named) << name << ": " << want << " not named among " << joined(f.doors);
        }
    }
    EXPECT_EQ(seen.size(), expected.size());
}

// ImGui's own number fields, drags and sliders, or empty.
std::string numberFieldOf(const std::string& symbol)
{
    static const std::regex FIELD(
        R"(^ImGui::(Input(Float|Double|Int|Scalar)|Drag(Float|Int|Scalar)|Slider(Float|Int|Scalar|Angle)|VSlider(Float|Int|Scalar))\w*\()");
    return std::regex_search(symbol, FIELD) ? symbol.substr(0, symbol.find('(')) : std::string();
}

// Every number a user types goes through the toolkit's number input
// (exponents read, what a field cannot hold refused) or its sliders (a
// Ctrl+click's typed value kept within the bounds): ImGui's own fields,
// whose filters drop "e" and wrap or clamp, are called only by the units
// below, each compiled alone, with its reason.
TEST(NumberInputs, OnlyTheToolkitsUnitsCallImGuisNumberFields)
{
    const std::map<std::string, std::string> allowed = {
        {"widgets/toolkit/slider.cpp", "the sliders, their bounds always kept"},
        {"views/debug/parameter_table.cpp",
         "a packet builder's 64-bit raw value: beyond what a double holds exactly; its low-order bytes go out"},
    };
    std::vector<std::string> errors;
    const auto               found = scan(productObjects(), errors, numberFieldOf);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
    std::set<std::string> seen;
    for (const Finding& f : found)
    {
        if (f.doors.empty())
            continue;
        if (f.units.size() == 1 && allowed.count(f.units[0]))
        {
            seen.insert(f.units[0]);
            continue;
        }
        ADD_FAILURE() << f.object << " (" << joined(f.units) << ") calls ImGui's own number fields around "
                      << "widgets/toolkit/number_input.h and slider.h: " << joined(f.doors);
    }
    for (const auto& [unit, why] : allowed)
        EXPECT_TRUE(seen.count(unit)) << unit << " (" << why << ") is not built apart or calls no number field";
}

} // namespace
} // namespace file_doors
