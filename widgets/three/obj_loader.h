#pragma once
// Wavefront OBJ reader for the device models: vertices, optional normals and
// faces (triangulated as fans). Texture coordinates and materials are read
// past. A malformed line or an index out of range fails the whole load with
// a message naming the line; nothing partial is returned.

#include <memory>
#include <string>

#include "widgets/three/geometry.h"

namespace Three {

struct ObjLoadResult {
    std::shared_ptr<BufferGeometry> geometry;  // null on failure
    std::string error;
};

ObjLoadResult loadObjFromString(const std::string& text);

}  // namespace Three
