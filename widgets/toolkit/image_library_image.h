// Device pictures from the image library, drawn fitted into a box. A
// picture is decoded and uploaded as a texture the first time it is drawn
// (frame thread, GL context current); a file that cannot be decoded is
// remembered and leaves an empty box.
#pragma once

#include "app/image_library.h"

#include <imgui.h>

#include <cstdint>
#include <filesystem>

namespace Widget {

// The size an image of `image` pixels takes in `box`: stretched to the box,
// or with `keepAspect` the largest size of the same proportions in it.
ImVec2 fitImage(ImVec2 image, ImVec2 box, bool keepAspect);

// Draws the model's picture (else the default picture) fitted into
// width x height; an empty box when there is none. True when drawn.
bool ImageLibraryImage(const Utility::ImageLibrary& library, uint32_t model, float width, float height,
                       bool keepAspect = true);
bool drawImageFile(const std::filesystem::path& path, float width, float height, bool keepAspect = true);

// Deletes the textures (before the GL context goes away).
void releaseImageTextures();

} // namespace Widget
