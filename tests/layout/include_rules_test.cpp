// The README's Layout table is the plan of the tree: each folder's row says
// what its files may include. This reads the table and every product file's
// quoted includes and fails on an include its row does not allow, and on a
// source folder that has no row, so the table cannot drift from the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path ROOT = TL_SOURCE_DIR;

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

// The quoted includes of a file with their line numbers.
std::vector<std::pair<int, std::string>> quotedIncludes(const fs::path& file)
{
    std::vector<std::pair<int, std::string>> out;
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#')
            continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0)
            continue;
        const size_t open = line.find('"', at + 7);
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos)
            out.emplace_back(number, line.substr(open + 1, close - open - 1));
    }
    return out;
}

bool isSource(const fs::path& path)
{
    static const std::set<std::string> EXTENSIONS{".h", ".hpp", ".c", ".cpp", ".inl"};
    return EXTENSIONS.count(path.extension().string()) > 0;
}

std::string fromRoot(const fs::path& path)
{
    return path.lexically_normal().lexically_relative(ROOT).generic_string();
}

// The include's file, from the including folder or from the top, as the
// build's include path finds it; one that is not in the tree (made by the
// build) is taken as written from the top.
std::string resolve(const std::string& fromFolder, const std::string& include)
{
    const fs::path beside = (ROOT / fromFolder / include).lexically_normal();
    if (fs::exists(beside))
        return fromRoot(beside);
    return fs::path(include).lexically_normal().generic_string();
}

// Every fault of the tree against its table: "file:line: include" for an
// include its row does not allow, "folder: no row" for a source folder the
// table leaves out.
std::vector<std::string> layoutFaults(const std::map<std::string, Rule>& rows)
{
    static const std::set<std::string> NOT_PRODUCT{"tests", "bench", "data", "scripts", "cmake", ".ci", "build"};
    std::set<std::string> tops;
    for (const auto& [folder, rule] : rows)
        tops.insert(folder.substr(0, folder.find('/')));
    std::vector<std::string> faults;
    for (const std::string& top : tops)
    {
        if (NOT_PRODUCT.count(top) || !fs::is_directory(ROOT / top))
            continue;
        std::map<std::string, std::vector<fs::path>> byFolder;
        for (const auto& entry : fs::recursive_directory_iterator(ROOT / top))
            if (entry.is_regular_file() && isSource(entry.path()))
                byFolder[fromRoot(entry.path().parent_path())].push_back(entry.path());
        for (auto& [folder, files] : byFolder)
        {
            const auto row = rows.find(folder);
            if (row == rows.end())
            {
                faults.push_back(folder + ": no row");
                continue;
            }
            if (!row->second)
                continue;
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files)
                for (const auto& [line, include] : quotedIncludes(file))
                {
                    const std::string target = resolve(folder, include);
                    if (folderOf(target) != folder && !allows(*row->second, target))
                        faults.push_back(fromRoot(file) + ":" + std::to_string(line) + ": " + include);
                }
        }
    }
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

} // namespace
