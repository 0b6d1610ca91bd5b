// Index of the device pictures in data/images, by model number. A file is a
// picture of a model when its name starts with the model's decimal number
// ("6284.png", "6284-front.jpg"); "default.png" stands for unknown models.
// Pixels are loaded by the backend when a picture is first drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

namespace Utility {

class ImageLibrary
{
public:
    // Replaces the index with the pictures of `folder` (.png, .jpg, .jpeg,
    // any case). For a model with several pictures the first by name wins.
    // Returns the number of models found; 0 for a missing folder.
    size_t indexFolder(const std::filesystem::path& folder);

    // The picture of a model, or null when there is none.
    const std::filesystem::path* findImage(uint32_t modelNumber) const;
    // The picture of a model, else the default picture, else "".
    std::filesystem::path imagePath(uint32_t modelNumber) const;

    size_t size() const { return m_images.size(); }

private:
    std::map<uint32_t, std::filesystem::path> m_images;
    std::filesystem::path                     m_default;
};

} // namespace Utility
