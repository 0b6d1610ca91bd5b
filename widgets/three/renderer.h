#pragma once
// OpenGL 3.3 renderer of the 3D layer: draws a scene into its own
// framebuffer (colour texture + depth), which the 3D view shows as an ImGui
// image. Every GL call of the layer is here and runs on the thread that owns
// the GL context; geometry is uploaded when first drawn and again when an
// attribute's version changes. Objects sharing geometry and material are
// drawn together, one instanced call each.

#include <map>
#include <memory>

#include "widgets/three/object.h"

namespace Three {

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // (Re)creates the framebuffer when the size changed; false when GL refused it.
    bool setSize(int width, int height);
    // Draws into the framebuffer; the caller's framebuffer, viewport and
    // GL state are restored afterwards.
    void render(Scene& scene, PerspectiveCamera& camera);
    unsigned texture() const { return color_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Objects sharing geometry and material go in one instanced draw; off
    // draws each object alone (for comparing the two).
    bool batching = true;
    size_t drawCalls() const { return draw_calls_; }  // of the last render

private:
    struct Gpu {
        unsigned vao = 0, pos = 0, nor = 0, ebo = 0, edges = 0;
        unsigned pos_version = ~0u, nor_version = ~0u, edge_version = ~0u;
        size_t index_count = 0, vertex_count = 0, edge_count = 0;
        std::weak_ptr<BufferGeometry> owner;
    };
    bool init();
    Gpu& upload(const std::shared_ptr<BufferGeometry>& g);
    void uploadEdges(Gpu& gpu, const BufferGeometry& g);
    void release();

    bool ready_ = false;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    // Shaders made for a number of lights (0 to MAX_LIGHTS), linked when
    // first needed: mesh and Material::ball.
    static constexpr int MAX_LIGHTS = 4;
    struct Programs {
        unsigned mesh = 0, ball = 0;
        bool tried = false;
    };
    const Programs* programs(int lights);  // null when GL refused them
    Programs programs_[MAX_LIGHTS + 1];
    std::shared_ptr<BufferGeometry> quad_;   // the one quad every ball is drawn on
    unsigned inst_ = 0;  // per-instance matrices of the current frame
    size_t draw_calls_ = 0;
    int w_ = 0, h_ = 0;
    std::map<unsigned, Gpu> cache_;
};

}  // namespace Three
