// The README's Layout table is the plan of the tree: each folder's row says
// what its files may include. This reads the table and every product file's
// quoted includes and fails on an include its row does not allow, and on a
// source folder that has no row, so the table cannot drift from the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The tree looked at: the source tree, or a test's own.
fs::path ROOT = TL_SOURCE_DIR;

// One row's "may include" column: nullopt for "anything".
using Rule = std::optional<std::vector<std::string>>;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> backticked(const std::string& cell)
{
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = cell.find('`', at)) != std::string::npos)
    {
        const size_t end = cell.find('`', at + 1);
        if (end == std::string::npos)
            break;
        out.push_back(cell.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return out;
}

std::string trimmed(const std::string& text)
{
    const size_t a = text.find_first_not_of(" \t");
    const size_t b = text.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

std::string withoutSlash(std::string folder)
{
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Folder -> rule, from the table under "## Layout".
std::map<std::string, Rule> layoutRows(const std::string& readme, std::string& error)
{
    std::map<std::string, Rule> rows;
    const size_t start = readme.find("\n## Layout\n");
    if (start == std::string::npos)
    {
        error = "README.md has no \"## Layout\" section";
        return rows;
    }
    const size_t end = readme.find("\n## ", start + 1);
    std::istringstream lines(readme.substr(start, end == std::string::npos ? std::string::npos : end - start));
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.rfind("| `", 0) != 0)
            continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream split(line.substr(1));
        while (std::getline(split, cell, '|'))
            cells.push_back(cell);
        if (cells.size() < 3)
        {
            error = "a Layout row with fewer than three columns: " + line;
            return rows;
        }
        Rule rule;
        if (trimmed(cells[2]) != "anything")
            rule = backticked(cells[2]);
        for (const std::string& folder : backticked(cells[0]))
            rows[withoutSlash(folder)] = rule;
    }
    if (rows.empty())
        error = "the Layout section of README.md holds no rows";
    return rows;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool allows(const std::vector<std::string>& rule, const std::string& target)
{
    const std::string folder = folderOf(target);
    for (const std::string& entry : rule)
    {
        if (entry.size() > 2 && entry.compare(entry.size() - 2, 2, "/*") == 0)
        {
            const std::string base = entry.substr(0, entry.size() - 2);
            if (folder == base || folder.rfind(base + "/", 0) == 0)
                return true;
        }
        else if (!entry.empty() && entry.back() == '/')
        {
            if (folder == withoutSlash(entry))
                return true;
        }
        else if (entry == target)
            return true;
    }
    return false;
}

// The includes of a file with their line numbers, however the compiler
// would take them: `#` or `%:`, comments and spaces anywhere, a line
// continued with a backslash, quotes or angle brackets. An include whose
// name a macro gives cannot be checked: it comes back as "?" and the name.
std::vector<std::pair<int, std::string>> includes(const fs::path& file)
{
    std::vector<std::pair<int, std::string>> out;
    std::ifstream                            in(file, std::ios::binary);
    std::string                              line;
    bool                                     inComment = false;
    for (int number = 1; std::getline(in, line); ++number)
    {
        const int first = number;
        while (!line.empty() && line.back() == '\\')
        {
            std::string next;
            if (!std::getline(in, next))
                break;
            line.pop_back();
            line += next;
            ++number;
        }
        // Comments become spaces, as the compiler sees them; strings are
        // left alone only for the include's own name.
        std::string code;
        for (size_t i = 0; i < line.size(); ++i)
        {
            if (inComment)
            {
                if (line.compare(i, 2, "*/") == 0)
                {
                    inComment = false;
                    ++i;
                    code += ' ';
                }
                continue;
            }
            if (line.compare(i, 2, "/*") == 0)
            {
                inComment = true;
                ++i;
                continue;
            }
            if (line.compare(i, 2, "//") == 0)
                break;
            code += line[i];
        }
        size_t at = code.find_first_not_of(" \t");
        if (at == std::string::npos)
            continue;
        if (code[at] == '#')
            at += 1;
        else if (code.compare(at, 2, "%:") == 0)
            at += 2;
        else
            continue;
        at = code.find_first_not_of(" \t", at);
        if (at == std::string::npos)
            continue;
        size_t word = at;
        while (word < code.size() && (std::isalnum(static_cast<unsigned char>(code[word])) || code[word] == '_'))
            ++word;
        const std::string directive = code.substr(at, word - at);
        if (directive != "include" && directive != "include_next" && directive != "import")
            continue;
        at = code.find_first_not_of(" \t", word);
        if (at == std::string::npos)
            continue;
        const char   open  = code[at];
        const size_t close = open == '"' ? code.find('"', at + 1) : open == '<' ? code.find('>', at + 1) : std::string::npos;
        if (close != std::string::npos)
            out.emplace_back(first, std::string(1, open) + code.substr(at + 1, close - at - 1));
        else
            out.emplace_back(first, "?" + trimmed(code.substr(at)));
    }
    return out;
}

// What the compiler compiles or includes: any C or C++ source or header.
bool isSource(const fs::path& path)
{
    static const std::set<std::string> EXTENSIONS{".h",   ".hh",  ".hpp", ".hxx", ".h++", ".c",   ".cc", ".cpp",
                                                  ".cxx", ".c++", ".inl", ".ipp", ".tcc", ".tpp", ".inc"};
    return EXTENSIONS.count(path.extension().string()) > 0;
}

std::string fromRoot(const fs::path& path)
{
    return path.lexically_normal().lexically_relative(ROOT).generic_string();
}

// The include's file, as the build's include path finds it: a quoted one
// beside the including file first, then from the top (the build includes
// the tree's root); one that is not in the tree (the system's, or made by
// the build) is taken as written.
std::string resolve(const std::string& fromFolder, const std::string& include)
{
    const bool        quoted = include[0] == '"';
    const std::string name   = include.substr(1);
    if (quoted)
    {
        const fs::path beside = (ROOT / fromFolder / name).lexically_normal();
        if (fs::exists(beside))
            return fromRoot(beside);
    }
    const fs::path top = (ROOT / name).lexically_normal();
    if (fs::exists(top))
        return fromRoot(top);
    return fs::path(name).lexically_normal().generic_string();
}

// A build tree (a CMake cache in it), a hidden folder or CTest's own.
bool notOfTheTree(const fs::path& folder)
{
    const std::string name = folder.filename().string();
    return name.empty() || name[0] == '.' || name == "Testing" || fs::exists(folder / "CMakeCache.txt");
}

// Every fault of the tree against its table: "file:line: include" for an
// include its row does not allow, "folder: no row" for a source folder the
// table leaves out (every folder of the tree is looked at, a new one too),
// "file:line: a computed include" for one the table cannot judge. A folder
// below a row that allows anything needs no row of its own.
std::vector<std::string> layoutFaults(const std::map<std::string, Rule>& rows)
{
    std::vector<std::string> faults;
    std::map<std::string, std::vector<fs::path>> byFolder;
    std::vector<fs::path> pending;
    for (const auto& top : fs::directory_iterator(ROOT))
        if (top.is_directory() && !notOfTheTree(top.path()))
            pending.push_back(top.path());
    std::set<std::string> seen;
    while (!pending.empty())
    {
        const fs::path folder = pending.back();
        pending.pop_back();
        for (const auto& entry : fs::directory_iterator(folder))
        {
            if (entry.is_directory() && !entry.is_symlink() && !notOfTheTree(entry.path()))
                pending.push_back(entry.path());
            else if (entry.is_regular_file() && isSource(entry.path()))
                byFolder[fromRoot(folder)].push_back(entry.path());
        }
    }
    const auto ruleOf = [&](const std::string& folder) -> const Rule* {
        if (const auto row = rows.find(folder); row != rows.end())
            return &row->second;
        for (std::string up = folderOf(folder); !up.empty(); up = folderOf(up))
            if (const auto row = rows.find(up); row != rows.end() && !row->second)
                return &row->second;
        return nullptr;
    };
    // A file a source includes is read too, whatever its name.
    std::vector<std::pair<std::string, fs::path>> work;
    for (auto& [folder, files] : byFolder)
        for (const fs::path& file : files)
            work.emplace_back(folder, file);
    std::set<std::string> read;
    std::set<std::string> noRow;
    while (!work.empty())
    {
        const auto [folder, file] = work.back();
        work.pop_back();
        if (!read.insert(fromRoot(file)).second)
            continue;
        const Rule* rule = ruleOf(folder);
        if (!rule)
        {
            noRow.insert(folder);
            continue;
        }
        for (const auto& [line, include] : includes(file))
        {
            const std::string where = fromRoot(file) + ":" + std::to_string(line) + ": ";
            if (include[0] == '?')
            {
                faults.push_back(where + "a computed include (" + include.substr(1) + ") the table cannot judge");
                continue;
            }
            const std::string target = resolve(folder, include);
            if (fs::is_regular_file(ROOT / target) && !isSource(target) && !read.count(target))
                work.emplace_back(folderOf(target), ROOT / target);
            // The tree's files, those the build makes and any quoted one;
            // a system header in angle brackets is no folder's business.
            const bool ours = fs::exists(ROOT / target) || fs::exists(fs::path(TL_BINARY_DIR) / "generated" / target) ||
                              include[0] == '"';
            if (*rule && ours && folderOf(target) != folder && !allows(**rule, target))
                faults.push_back(where + include.substr(1));
        }
    }
    for (const std::string& folder : noRow)
        faults.push_back(folder + ": no row");
    std::sort(faults.begin(), faults.end());
    return faults;
}

TEST(LayoutTable, EveryProductIncludeIsOneItsFoldersRowAllows)
{
    std::string error;
    const auto rows = layoutRows(readFile(ROOT / "README.md"), error);
    ASSERT_TRUE(error.empty()) << error;
    std::ostringstream list;
    const auto faults = layoutFaults(rows);
    for (const std::string& fault : faults)
        list << "  " << fault << "\n";
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " includes or folders that the README's Layout table does not allow:\n"
                                << list.str();
}

// The rule's reading of the table, on a table written for it: a folder entry
// is that folder's files only, "/*" a whole subtree, a file entry that file.
TEST(LayoutTable, ReadsFolderSubtreeAndFileEntries)
{
    const std::string readme = "# x\n\n## Layout\n\n| folder | what | may include |\n|---|---|---|\n"
                               "| `a/`, `a/b/` | two | `c/`, `d/*`, `e/f.h` |\n| `z/` | any | anything |\n"
                               "| `n/` | none | — |\n\n## Next\n| `q/` | not the table | `r/` |\n";
    std::string error;
    const auto rows = layoutRows(readme, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows.at("z").has_value());
    EXPECT_TRUE(rows.at("n")->empty());
    const auto& rule = *rows.at("a/b");
    struct Case { const char* target; bool allowed; };
    for (const Case& c : {Case{"c/x.h", true}, Case{"c/sub/x.h", false}, Case{"d/x.h", true},
                          Case{"d/sub/deeper/x.h", true}, Case{"dd/x.h", false}, Case{"e/f.h", true},
                          Case{"e/g.h", false}, Case{"x.h", false}})
        EXPECT_EQ(allows(rule, c.target), c.allowed) << c.target;
}

// The gate on a tree made for it: an include spelled any way the compiler
// takes it is judged, a new top-level folder needs a row, a build tree and
// a hidden folder are no part of the tree, a file included under any name
// is read.
TEST(LayoutTable, EverySpellingAndEveryFolderOfATreeIsJudged)
{
    const fs::path saved = ROOT;
    const fs::path tree  = fs::temp_directory_path() / ("tl-layout-" + std::to_string(::getpid()));
    fs::remove_all(tree);
    const auto put = [&](const std::string& name, const std::string& text) {
        fs::create_directories((tree / name).parent_path());
        std::ofstream(tree / name) << text;
    };
    put("a/low.h", "");
    put("a/x.cpp", "#include <b/high.h>\n"
                   "  #  include \"b/high.h\"\n"
                   "#/* a comment */include \"b/high.h\"\n"
                   "%:include \"b/high.h\"\n"
                   "#include \\\n\"b/high.h\"\n"
                   "#include_next <b/high.h>\n"
                   "#define NAME \"b/high.h\"\n#include NAME\n"
                   "// #include \"b/high.h\"\n/* #include \"b/high.h\"\n#include \"b/high.h\" */\n"
                   "#include \"low.h\"\n#include <vector>\n#include \"a/more.def\"\n");
    put("a/more.def", "#include \"b/high.h\"\n");
    put("a/y.cc", "#include \"b/high.h\"\n");
    put("b/high.h", "#include \"a/low.h\"\n");
    put("newtop/z.inl", "");
    put("build-x/CMakeCache.txt", "");
    put("build-x/gen.h", "#include \"b/high.h\"\n");
    put(".hidden/h.h", "#include \"b/high.h\"\n");
    ROOT = tree;
    const auto faults = layoutFaults({{"a", std::vector<std::string>{"a/"}}, {"b", Rule()}});
    ROOT = saved;
    fs::remove_all(tree);
    const std::vector<std::string> expected = {
        "a/more.def:1: b/high.h", "a/x.cpp:1: b/high.h", "a/x.cpp:2: b/high.h", "a/x.cpp:3: b/high.h",
        "a/x.cpp:4: b/high.h",    "a/x.cpp:5: b/high.h", "a/x.cpp:7: b/high.h",
        "a/x.cpp:9: a computed include (NAME) the table cannot judge", "a/y.cc:1: b/high.h", "newtop: no row"};
    EXPECT_EQ(faults, expected);
}

} // namespace