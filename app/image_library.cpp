/*
 * Builds a map from model number to picture file out of the names in one folder, and answers
 * look-ups from it without touching the disk. indexFolder refills both the map and the default
 * picture; imagePath asks findImage first and falls back to that default.
 */
#include "app/image_library.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Utility {

size_t ImageLibrary::indexFolder(const std::filesystem::path& folder)
{
    m_images.clear();
    m_default.clear();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting decides which duplicate emplace keeps:
    // "6284-front.jpg" comes before "6284.png", as '-' sorts before '.'.
    std::sort(files.begin(), files.end());

    for (const auto& file : files)
    {
        std::string ext = file.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != ".png" && ext != ".jpg" && ext != ".jpeg")
            continue;
        const std::string stem = file.stem().string();
        if (stem == "default")
        {
            if (m_default.empty())
                m_default = file;
            continue;
        }
        size_t digits = 0;
        while (digits < stem.size() && std::isdigit(static_cast<unsigned char>(stem[digits])))
            ++digits;
        // Nine digits give at most 999999999, which fits uint32_t, so neither stoul nor the cast
        // can overflow.
        if (digits == 0 || digits > 9) // model numbers are short; longer runs are not models
            continue;
        const uint32_t model = static_cast<uint32_t>(std::stoul(stem.substr(0, digits)));
        if (model != 0)
            m_images.emplace(model, file); // keeps the first by name
    }
    return m_images.size();
}

// The pointer leads into the map and is stale after the next indexFolder.
const std::filesystem::path* ImageLibrary::findImage(uint32_t modelNumber) const
{
    auto it = m_images.find(modelNumber);
    return it == m_images.end() ? nullptr : &it->second;
}

std::filesystem::path ImageLibrary::imagePath(uint32_t modelNumber) const
{
    const std::filesystem::path* p = findImage(modelNumber);
    return p ? *p : m_default;
}

} // namespace Utility
