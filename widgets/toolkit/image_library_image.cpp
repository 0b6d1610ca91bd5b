/*
 * Loads picture files into OpenGL textures and draws them through Dear ImGui. A draw passes its
 * path to textureFor(), which answers from one map shared by the whole program or else reads,
 * decodes and uploads the file. fitImage() then works out the size, and the picture is centred in
 * a box that takes the same layout space whether or not there is anything to show. The map has no
 * lock, so drawing and releaseImageTextures() belong on the one thread that holds the GL context.
 */
#include "widgets/toolkit/image_library_image.h"

#include "app/application_log.h"
#include "app/file_system.h"

#include <GL/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <map>
#include <string>

namespace Widget {

namespace {

struct Texture
{
    GLuint id = 0; // 0: the file could not be decoded
    int    width = 0;
    int    height = 0;
};

std::map<std::filesystem::path, Texture>& textures()
{
    static std::map<std::filesystem::path, Texture> cache;
    return cache;
}

// The reference points into the map. Later insertions leave it valid, since std::map does not move
// its nodes, but releaseImageTextures() ends it.
const Texture& textureFor(const std::filesystem::path& path)
{
    auto& cache = textures();
    auto it = cache.find(path);
    if (it != cache.end())
        return it->second;

    Texture texture;
    int channels = 0;
    // A shipped image, read as the program's other data files are; product
    // photographs are well below the bound.
    constexpr uint64_t MAX_IMAGE_BYTES = uint64_t(32) << 20;
    std::string        bytes, why;
    // Stays null when either reading or decoding fails, so the one test below covers both.
    unsigned char*     pixels = nullptr;
    if (!Utility::FileSystem::readDataFile(path, bytes, MAX_IMAGE_BYTES, &why))
        Application::logError("Image %s\n", why.c_str());
    else if (!(pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                              &texture.width, &texture.height, &channels, 4)))
        Application::logError("Image %s: %s\n", path.c_str(), stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
    if (!pixels)
    {
        // Drops any width or height a failed decode may have written, leaving id 0 as the mark of
        // failure.
        texture = Texture{};
    }
    else
    {
        glGenTextures(1, &texture.id);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
        // the texture would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The decoder was asked for 4 channels, so the pixels are RGBA whatever the file holds;
        // `channels` only receives the file's own count.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        stbi_image_free(pixels);
    }
    // Remembered either way: a broken file is not decoded again every frame.
    return cache.emplace(path, texture).first->second;
}

} // namespace

ImVec2 fitImage(ImVec2 image, ImVec2 box, bool keepAspect)
{
    // An image without a positive size has no proportions to keep, and would divide by zero below.
    if (!keepAspect || image.x <= 0.0f || image.y <= 0.0f)
        return box;
    // The tighter side decides: 400x200 in a 100x100 box gives min(0.25, 0.5) = 0.25, so 100x50.
    const float scale = std::min(box.x / image.x, box.y / image.y);
    return ImVec2(image.x * scale, image.y * scale);
}

bool drawImageFile(const std::filesystem::path& path, float width, float height, bool keepAspect)
{
    const ImVec2 box(width, height);
    if (path.empty())
    {
        ImGui::Dummy(box);
        return false;
    }
    const Texture& texture = textureFor(path);
    if (texture.id == 0)
    {
        ImGui::Dummy(box);
        return false;
    }
    const ImVec2 size = fitImage(ImVec2(static_cast<float>(texture.width), static_cast<float>(texture.height)), box,
                                 keepAspect);
    // Centred in the box, which keeps its full size in the layout.
    const ImVec2 start = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(start.x + (box.x - size.x) * 0.5f, start.y + (box.y - size.y) * 0.5f));
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture.id)), size);
    // Back to the corner, so that the Dummy covers the whole box and following items are placed as
    // if the picture had filled it.
    ImGui::SetCursorPos(start);
    ImGui::Dummy(box);
    return true;
}

bool ImageLibraryImage(const Utility::ImageLibrary& library, uint32_t model, float width, float height, bool keepAspect)
{
    return drawImageFile(library.imagePath(model), width, height, keepAspect);
}

void releaseImageTextures()
{
    // Failed entries own no texture, but clearing forgets them too: the next draw of any path
    // reads its file again.
    for (auto& [path, texture] : textures())
        if (texture.id)
            glDeleteTextures(1, &texture.id);
    textures().clear();
}

} // namespace Widget
