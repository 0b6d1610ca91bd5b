/*
 * Draws a scene into an off-screen framebuffer with instanced OpenGL calls. A frame refreshes the
 * matrices, collects visible items and lights into flat lists, groups the items into batches, puts
 * all instance matrices into one buffer, and then draws solid batches before see-through ones.
 * Geometry buffers are cached by geometry id and renewed when an attribute's version changes;
 * shader programs are cached by number of lights. setSize has to succeed before render draws, and
 * the calls that touch GL need the context to be current.
 */
#include "widgets/three/renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Three {

namespace {

// A mat4 input takes four locations, 2 to 5, and a mat3 three, 6 to 8. upload() enables the same
// numbers and render() points them at the instance buffer, so all three places change together.
// The #version line is missing here because source() puts it in front.
const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
// Per instance: one object's world matrix and normal matrix.
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMat;
uniform mat4 uView, uProj;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = aNormalMat * aNormal;
    gl_Position = uProj * uView * w;
}
)";

// Lambert with an ambient floor; both faces lit so open models read well.
// Each program is made for a number of lights and EACH_LIGHT writes every
// light out with constant indices: a loop over a uniform count indexing
// uniform arrays cost the software rasterizer a third of a ball's fragment.
const char* SHADE = R"(
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightPos[4];
uniform vec3 uLightColor[4];
out vec4 fragColor;
vec4 lit(vec3 light) { return vec4(uColor.rgb * min(light, vec3(1.0)), uColor.a); }
)";

// The abs lights a face from either side. One white light shining straight on gives 0.35 + 0.45 =
// 0.8; two give 1.25, which lit() cuts to 1.
const char* FRAGMENT_SHADER = R"(
in vec3 vWorld;
in vec3 vNormal;
#define LIGHT(i) light += uLightColor[i] * abs(dot(n, normalize(uLightPos[i] - vWorld))) * 0.45;
void main() {
    if (uLit == 0) {
        fragColor = uColor;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 light = vec3(0.35);
    EACH_LIGHT
    fragColor = lit(light);
}
)";

// A ball on a quad: the quad stands across the line of sight through the
// ball's centre, just large enough for the ball's outline seen from the eye
// (a circle of radius r / sqrt(1 - (r/d)^2) in that plane). Each light's
// offset from the centre is the same over the ball: worked out here once.
const char* BALL_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPos;  // quad corner, x and y in -1..1
layout(location = 2) in mat4 aModel;
uniform mat4 uView, uProj;
uniform vec3 uEye;
uniform vec4 uBall;  // bounding ball of the geometry: centre, radius
uniform vec3 uLightPos[4];
out vec3 vWorld;
flat out vec3 vCentre;
flat out float vRadius;
flat out vec4 vLight[LIGHT_SLOTS];  // light - centre, and its length squared
#define LIGHT(i) vLight[i] = vec4(uLightPos[i] - c, dot(uLightPos[i] - c, uLightPos[i] - c));
void main() {
    vec3 c = (aModel * vec4(uBall.xyz, 1.0)).xyz;
    float r = uBall.w * max(length(aModel[0].xyz), max(length(aModel[1].xyz), length(aModel[2].xyz)));
    vec3 toEye = uEye - c;
    float d = max(length(toEye), 1e-6);
    vec3 f = toEye / d;
    vec3 x = normalize(cross(abs(f.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), f));
    vec3 y = cross(f, x);
    float k = r / sqrt(max(1.0 - (r * r) / (d * d), 1e-4));
    vWorld = c + (x * aPos.x + y * aPos.y) * k;
    vCentre = c;
    vRadius = r;
    EACH_LIGHT
    gl_Position = uProj * uView * vec4(vWorld, 1.0);
}
)";

// The eye's ray through the fragment meets the ball's near side: outside
// the outline the fragment goes; inside it takes that point's normal and
// depth, so balls cut into other surfaces as the real ball would. With the
// point p = c + r n and L = light - c: n.(L - r n) = n.L - r and
// |L - r n|^2 = |L|^2 - 2 r n.L + r^2, the same light as from p, for one dot
// product and one inverse square root a light.
const char* BALL_FRAGMENT_SHADER = R"(
in vec3 vWorld;
flat in vec3 vCentre;
flat in float vRadius;
flat in vec4 vLight[LIGHT_SLOTS];
uniform vec3 uEye;
uniform vec4 uClipZ, uClipW;  // rows of projection * view: two dot products a fragment, not two matrix products
#define LIGHT(i) { \
    float s = dot(n, vLight[i].xyz); \
    light += uLightColor[i] * (abs(s - vRadius) * inversesqrt(max(vLight[i].w - (2.0 * s - vRadius) * vRadius, 1e-30)) * 0.45); \
}
void main() {
    vec3 dir = normalize(vWorld - uEye);
    vec3 oc = uEye - vCentre;
    float b = dot(oc, dir);
    vec3 q = oc - b * dir;  // centre to the ray's nearest point, kept apart for precision with small balls
    float h = vRadius * vRadius - dot(q, q);
    if (h < 0.0) discard;
    vec3 p = uEye + dir * (-b - sqrt(h));
    vec4 w = vec4(p, 1.0);
    gl_FragDepth = clamp(dot(uClipZ, w) / dot(uClipW, w) * 0.5 + 0.5, 0.0, 1.0);
    if (uLit == 0) {
        fragColor = uColor;
        return;
    }
    vec3 n = (p - vCentre) / vRadius;
    vec3 light = vec3(0.35);
    EACH_LIGHT
    fragColor = lit(light);
}
)";

// One stage's source for a program made for `lights` lights.
std::string source(int lights, const char* body, const char* shade = "")
{
    std::string each;
    for (int i = 0; i < lights; ++i) each += "LIGHT(" + std::to_string(i) + ") ";
    // The #version directive has to come first. Two lights make EACH_LIGHT read "LIGHT(0)
    // LIGHT(1)", and none leaves it empty; LIGHT_SLOTS is at least 1 because GLSL allows no array
    // of size zero. The shared uniforms go before the body that uses them.
    return "#version 330 core\n#define LIGHT_SLOTS " + std::to_string(std::max(lights, 1)) +
           "\n#define EACH_LIGHT " + each + "\n" + shade + body;
}

GLuint compile(GLenum type, const char* src);

// Returns 0 when a stage does not compile or the program does not link; otherwise the caller owns
// the program. Both stages are compiled before either is checked, so errors in both get printed.
GLuint link(const std::string& vertex, const std::string& fragment)
{
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex.c_str()), fs = compile(GL_FRAGMENT_SHADER, fragment.c_str());
    GLuint prog = 0;
    if (vs && fs) {
        prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        GLint ok = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &ok);
        if (!ok) glDeleteProgram(prog), prog = 0;
    }
    // An attached shader is only marked here and goes away with its program, so nothing else has
    // to keep track of it.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return prog;
}

// Every edge of the triangles once (vertices at one place counted as one;
// edges of no length left out): lines drawn twice cost twice.
std::vector<uint32_t> uniqueEdges(const BufferGeometry& g)
{
    const BufferAttribute* pos = g.getAttribute("position");
    std::vector<uint32_t> out;
    if (!pos) return out;
    std::map<std::tuple<float, float, float>, uint32_t> first;
    std::vector<uint32_t> same(pos->count());
    for (size_t i = 0; i < same.size(); ++i) {
        const Vector3 v = pos->getXYZ(i);
        // emplace leaves an existing entry alone and returns it, so same[i] is the first vertex
        // found at that position. Meshes that repeat vertices for separate normals still share
        // their edges this way.
        same[i] = first.emplace(std::make_tuple(v.x, v.y, v.z), (uint32_t)i).first->second;
    }
    std::set<std::pair<uint32_t, uint32_t>> seen;
    for (size_t k = 0, n = g.triangleCount(); k < n; ++k) {
        uint32_t t[3];
        if (!g.triangle(k, &t[0], &t[1], &t[2])) continue;
        for (int e = 0; e < 3; ++e) {
            const uint32_t a = same[t[e]], b = same[t[(e + 1) % 3]];
            // Ordering the pair makes a-b and b-a the same edge. The triangles 0 1 2 and 0 2 3
            // give five edges, not six, as 0-2 is met twice.
            if (a != b && seen.emplace(std::min(a, b), std::max(a, b)).second) out.insert(out.end(), {a, b});
        }
    }
    return out;
}

GLuint compile(GLenum type, const char* src)
{
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // The log goes to stderr and the shader is deleted, so the caller gets 0 and has nothing to
    // clean up.
    if (!ok) {
        char log[512];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "3D shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Reads the caller's GL state when constructed and puts it back when destroyed, so every way out
// of render() restores it. A further piece of state needs a line in both halves to be kept.
struct SavedState {
    GLint fbo, viewport[4], program, vao, polygon[2];
    GLboolean depth, blend, cull, depth_mask;
    GLfloat clear[4];
    SavedState()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        // The query can write two values, for front and back faces, hence the array of two.
        glGetIntegerv(GL_POLYGON_MODE, polygon);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        depth = glIsEnabled(GL_DEPTH_TEST);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
    }
    ~SavedState()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glUseProgram(program);
        glBindVertexArray(vao);
        glPolygonMode(GL_FRONT_AND_BACK, polygon[0]);
        glDepthMask(depth_mask);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
};

// Lives for one frame. Object and material are plain pointers that rely on the scene keeping them
// alive meanwhile; the geometry is shared because upload() takes a shared pointer.
struct DrawItem {
    Object3D* object;
    std::shared_ptr<BufferGeometry> geometry;
    Material* material;
    float depth;  // view-space distance, for sorting transparent items
};

// Walks the tree depth first and sorts what it finds into the three lists. A hidden object drops
// its whole subtree, lights included. World matrices have to be current, since the depth is taken
// from them.
void collect(Object3D& o, const Matrix4& view, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent,
             std::vector<PointLight*>& lights)
{
    if (!o.visible) return;
    std::shared_ptr<BufferGeometry> g;
    Material* m = nullptr;
    if (o.type == Object3D::Type::Mesh) {
        auto& mesh = static_cast<Mesh&>(o);
        g = mesh.geometry;
        m = mesh.material.get();
    } else if (o.type == Object3D::Type::Line || o.type == Object3D::Type::LineSegments) {
        auto& line = static_cast<Line&>(o);
        g = line.geometry;
        m = line.material.get();
    } else if (o.type == Object3D::Type::PointLight) {
        lights.push_back(static_cast<PointLight*>(&o));
    }
    // An object lacking geometry or material is not drawn, but its children are still visited.
    if (g && m) {
        // The camera looks along -z in view space, so an object at z = -5 gets depth 5. It is the
        // object's origin that is measured, not its nearest surface.
        const float d = -o.worldPosition().applyMatrix4(view).z;
        (m->transparent || m->opacity < 1 ? transparent : opaque).push_back({&o, g, m, d});
    }
    for (auto& c : o.children()) collect(*c, view, opaque, transparent, lights);
}

// Model matrix (16) and normal matrix (9) of one instance.
constexpr size_t INSTANCE_FLOATS = 25;

// Holds at least one item. The pointers lead into the item lists, which must not be sorted or
// grown once batches exist.
struct Batch {
    std::vector<const DrawItem*> items;
};

// Objects of one kind sharing geometry and material draw as one instanced
// call. Opaque items (sorted false) group wherever they are, in the order of
// each group's first member; depth-sorted transparent items only merge with
// their neighbours, so blending order stays back to front.
std::vector<Batch> makeBatches(const std::vector<DrawItem>& items, bool merge, bool sorted)
{
    std::vector<Batch> out;
    using Key = std::tuple<const BufferGeometry*, const Material*, Object3D::Type>;
    // Holds positions in out rather than pointers, which would dangle when out grows.
    std::map<Key, size_t> slot;
    for (const DrawItem& it : items) {
        const Key key(it.geometry.get(), it.material, it.object->type);
        // The sequence A B A stays three batches here but becomes two, A A and B, when unsorted.
        // Merging across B here would blend the second A before it.
        if (merge && sorted && !out.empty()) {
            const DrawItem& last = *out.back().items.back();
            if (Key(last.geometry.get(), last.material, last.object->type) == key) {
                out.back().items.push_back(&it);
                continue;
            }
        } else if (merge && !sorted) {
            // out.size() is the place the new batch takes when it is pushed below. If the key was
            // there already, pos leads to the earlier batch instead.
            const auto [pos, added] = slot.emplace(key, out.size());
            if (!added) {
                out[pos->second].items.push_back(&it);
                continue;
            }
        }
        out.push_back({{&it}});
    }
    return out;
}

}  // namespace

Renderer::~Renderer() { release(); }

// Frees all GL objects, so the context must be current. The names go back to zero and ready_ to
// false, which lets a later setSize() build everything again; quad_ stays, being plain data
// without GL names.
void Renderer::release()
{
    for (auto& [id, gpu] : cache_) {
        glDeleteVertexArrays(1, &gpu.vao);
        // GL ignores the name 0 when deleting, so geometry that never had an edge buffer needs no
        // special case.
        GLuint bufs[4] = {gpu.pos, gpu.nor, gpu.ebo, gpu.edges};
        glDeleteBuffers(4, bufs);
    }
    cache_.clear();
    if (inst_) glDeleteBuffers(1, &inst_);
    inst_ = 0;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    for (Programs& p : programs_) {
        if (p.mesh) glDeleteProgram(p.mesh);
        if (p.ball) glDeleteProgram(p.ball);
        // Forgets the earlier attempt along with the names, so that programs() can build them
        // anew.
        p = Programs();
    }
    fbo_ = color_ = depth_ = 0;
    ready_ = false;
}

// Builds the programs for zero lights straight away as a check that the shaders work on this
// system; those for other light counts wait until a frame needs them.
bool Renderer::init()
{
    if (ready_) return true;
    if (!quad_) {
        quad_ = std::make_shared<BufferGeometry>();
        // Corners from -1 to 1, which the ball's vertex shader stretches along two axes across the
        // line of sight.
        quad_->attributes["position"].array = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
        quad_->index = {0, 1, 2, 0, 2, 3};
    }
    ready_ = programs(0) != nullptr;
    return ready_;
}

// The number of lights is an index into programs_, so the caller limits it first. Returns null
// unless both the mesh and the ball program were built; the pointer leads into the member and
// keeps its use until release().
const Renderer::Programs* Renderer::programs(int lights)
{
    Programs& p = programs_[lights];
    if (!p.tried) {  // once: a refusal is not asked again every frame
        p.tried = true;
        p.mesh = link(source(lights, VERTEX_SHADER), source(lights, FRAGMENT_SHADER, SHADE));
        p.ball = link(source(lights, BALL_VERTEX_SHADER), source(lights, BALL_FRAGMENT_SHADER, SHADE));
    }
    return p.mesh && p.ball ? &p : nullptr;
}

bool Renderer::setSize(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    // After a failed attempt w_ and h_ are 0, which no valid request equals, so the next call
    // tries again. Checking fbo_ covers the time after release(), which leaves the sizes as they
    // were.
    if (width == w_ && height == h_ && fbo_) return true;
    if (!init()) return false;
    GLint prev_fbo = 0, prev_tex = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prev_fbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prev_tex);
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindTexture(GL_TEXTURE_2D, color_);
    // Only allocates; the contents are undefined until the first clear. A resize reuses the same
    // texture name, so a holder of that name need not fetch it again.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and stencil share one buffer, which is why it is attached at the combined attachment
    // point below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, prev_fbo);
    glBindTexture(GL_TEXTURE_2D, prev_tex);
    w_ = complete ? width : 0;
    h_ = complete ? height : 0;
    return complete;
}

// Brings the cached buffers in line with the geometry and leaves its vertex array bound for the
// draw that follows. Data goes up only when a version differs from the one last sent, so an edit
// without a new version stays unseen.
Renderer::Gpu& Renderer::upload(const std::shared_ptr<BufferGeometry>& g)
{
    Gpu& gpu = cache_[g->id()];
    // A zero name marks an entry the map has just created. The owner reference does not keep the
    // geometry alive; render() uses it to find entries whose geometry is gone.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.pos);
        glGenBuffers(1, &gpu.nor);
        glGenBuffers(1, &gpu.ebo);
        gpu.owner = g;
        glBindVertexArray(gpu.vao);
        // Matrix columns per instance; render() points them into its instance buffer.
        for (GLuint a = 2; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            // Divisor 1 moves these attributes on once per instance instead of once per vertex, so
            // a whole object shares one set of matrices.
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(gpu.vao);
    const BufferAttribute* pos = g->getAttribute("position");
    // The index list goes up in the same step, so a change to the indices takes effect together
    // with a new version of the positions.
    if (pos && pos->version != gpu.pos_version) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.pos);
        glBufferData(GL_ARRAY_BUFFER, pos->array.size() * sizeof(float), pos->array.data(), GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        gpu.pos_version = pos->version;
        gpu.vertex_count = pos->count();
        // The element buffer binding is part of the vertex array, so the vertex array has to be
        // bound already.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        // Indices past the vertex array would read outside the buffer: drop the index list then.
        const size_t n = gpu.vertex_count;
        const bool valid = std::all_of(g->index.begin(), g->index.end(), [n](uint32_t i) { return i < n; });
        // A count of 0 makes the draw take the vertices in order, three to a triangle.
        const size_t count = valid ? g->index.size() : 0;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, count * sizeof(uint32_t), count ? g->index.data() : nullptr,
                     GL_DYNAMIC_DRAW);
        gpu.index_count = count;
    }
    const BufferAttribute* nor = g->getAttribute("normal");
    if (nor && nor->version != gpu.nor_version && nor->array.size() == (pos ? pos->array.size() : 0)) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.nor);
        glBufferData(GL_ARRAY_BUFFER, nor->array.size() * sizeof(float), nor->array.data(), GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        gpu.nor_version = nor->version;
    } else if (!nor) {
        // With the array switched off, every vertex gets this constant instead. It is not zero, so
        // the shader still has a normal it can normalise.
        glDisableVertexAttribArray(1);
        glVertexAttrib3f(1, 0, 0, 1);
    }
    return gpu;
}

// Call after upload(), which sets pos_version and binds the vertex array. The edge list is rebuilt
// only when the positions have changed since, as finding unique edges is far slower than drawing
// them.
void Renderer::uploadEdges(Gpu& gpu, const BufferGeometry& g)
{
    if (gpu.edge_version == gpu.pos_version) return;
    if (!gpu.edges) glGenBuffers(1, &gpu.edges);
    const std::vector<uint32_t> edges = uniqueEdges(g);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.edges);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, edges.size() * sizeof(uint32_t), edges.empty() ? nullptr : edges.data(),
                 GL_DYNAMIC_DRAW);
    gpu.edge_count = edges.size();
    gpu.edge_version = gpu.pos_version;
}

void Renderer::render(Scene& scene, PerspectiveCamera& camera)
{
    if (!fbo_ || !ready_) return;
    // Stands before the first state change, and its destructor also covers the early return
    // further down.
    SavedState saved;
    // Geometry whose objects are gone is freed here, on the GL thread.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            GLuint bufs[4] = {it->second.pos, it->second.nor, it->second.ebo, it->second.edges};
            glDeleteBuffers(4, bufs);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    // Comes before collect() and view(), which both read world matrices. The camera is updated
    // separately because it need not be part of the scene.
    scene.updateMatrixWorld();
    camera.updateMatrixWorld();
    const Matrix4 view = camera.view(), proj = camera.projection();

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w_, h_);
    glClearColor(scene.background.r, scene.background.g, scene.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    std::vector<DrawItem> opaque, transparent;
    std::vector<PointLight*> lights;
    collect(scene, view, opaque, transparent, lights);
    // Lights past the limit are left out, in tree order. The limit must not exceed 4, the size of
    // the light arrays in the shaders.
    const int nl = (int)std::min<size_t>(lights.size(), MAX_LIGHTS);
    const Programs* progs = programs(nl);
    if (!progs) return;
    const Vector3 eye = camera.worldPosition();
    // Uniforms belong to a program, so each one is given its own copy. A name that a program does
    // not use yields location -1, which GL ignores. The mesh program comes last and so is the one
    // in use afterwards, as current below assumes.
    for (const GLuint prog : {progs->ball, progs->mesh}) {
        glUseProgram(prog);
        glUniformMatrix4fv(glGetUniformLocation(prog, "uView"), 1, GL_FALSE, view.e.data());
        glUniformMatrix4fv(glGetUniformLocation(prog, "uProj"), 1, GL_FALSE, proj.e.data());
        glUniform3f(glGetUniformLocation(prog, "uEye"), eye.x, eye.y, eye.z);
        const Matrix4 clip = proj * view;
        // Rows 2 and 3 give clip z and w of a point. The ball shader divides them and maps the
        // result from -1..1 to 0..1, so its depth matches what the mesh program writes.
        glUniform4f(glGetUniformLocation(prog, "uClipZ"), clip.at(2, 0), clip.at(2, 1), clip.at(2, 2), clip.at(2, 3));
        glUniform4f(glGetUniformLocation(prog, "uClipW"), clip.at(3, 0), clip.at(3, 1), clip.at(3, 2), clip.at(3, 3));
        for (int i = 0; i < nl; ++i) {
            const Vector3 p = lights[i]->worldPosition();
            const Color c = lights[i]->color;
            const float k = lights[i]->intensity;
            char name[32];
            std::snprintf(name, sizeof name, "uLightPos[%d]", i);
            glUniform3f(glGetUniformLocation(prog, name), p.x, p.y, p.z);
            std::snprintf(name, sizeof name, "uLightColor[%d]", i);
            glUniform3f(glGetUniformLocation(prog, name), c.r * k, c.g * k, c.b * k);
        }
    }
    GLuint current = progs->mesh;
    // Farthest first, so that nearer layers blend over those behind. The stable sort keeps equal
    // depths in tree order, which stops them from swapping between frames. It must run before
    // makeBatches() takes pointers into the list.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    const std::vector<Batch> solid = makeBatches(opaque, batching, false),
                             see_through = makeBatches(transparent, batching, true);

    // Every instance's matrices go up in one buffer; each batch reads its slice.
    std::vector<float> inst;
    inst.reserve((opaque.size() + transparent.size()) * INSTANCE_FLOATS);
    // The order, solid and then see-through, has to match the draw order below, because draw()
    // finds its slice by counting instances.
    for (const auto* batches : {&solid, &see_through})
        for (const Batch& b : *batches)
            for (const DrawItem* it : b.items) {
                const Matrix4& model = it->object->matrixWorld();
                // The inverse transpose keeps normals perpendicular under uneven scale: scaling by
                // (2, 1, 1) multiplies a normal's x by 0.5, where the model matrix would double
                // it.
                const Matrix3 nmat = model.upper3x3().inverted().transposed();
                inst.insert(inst.end(), model.e.begin(), model.e.end());
                inst.insert(inst.end(), nmat.e.begin(), nmat.e.end());
            }
    if (!inst_) glGenBuffers(1, &inst_);
    glBindBuffer(GL_ARRAY_BUFFER, inst_);
    glBufferData(GL_ARRAY_BUFFER, inst.size() * sizeof(float), inst.data(), GL_STREAM_DRAW);

    size_t first = 0;
    auto draw = [&](const Batch& b) {
        // Byte offset of the batch's first instance: after three earlier instances it is 3 * 25 *
        // 4 = 300.
        const size_t base = first * INSTANCE_FLOATS * sizeof(float);
        const auto count = (GLsizei)b.items.size();
        // Moves on before the early returns below; otherwise a skipped batch would make later ones
        // read its matrices.
        first += b.items.size();
        // One item can speak for the batch, as all of them share geometry, material and object
        // type.
        const DrawItem& it = *b.items.front();
        const Material& m = *it.material;
        const bool is_line = it.object->type != Object3D::Type::Mesh;
        const bool ball = m.ball && !is_line && it.geometry->getAttribute("position");
        if (ball && it.geometry->vertexCount() == 0) return;
        // A ball draws the shared quad, so its own vertices are not sent to the GPU at all.
        Gpu& gpu = upload(ball ? quad_ : it.geometry);
        if (gpu.vertex_count == 0) return;
        const GLuint prog = ball ? progs->ball : progs->mesh;
        if (prog != current) glUseProgram(current = prog);
        // upload() may have bound another array buffer, and glVertexAttribPointer records
        // whichever is bound. The pointers are set again for each batch because batches with the
        // same vertex array read different slices.
        glBindBuffer(GL_ARRAY_BUFFER, inst_);
        const GLsizei stride = INSTANCE_FLOATS * sizeof(float);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, (const void*)(base + c * 4 * sizeof(float)));
        for (int c = 0; c < 3; ++c)
            glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  (const void*)(base + (16 + c * 3) * sizeof(float)));
        // A closed body shows a front and a back layer wherever it is looked through. Only the
        // front is drawn, with the strength of both: an opacity of 0.5 becomes 1 - 0.5 * 0.5 =
        // 0.75.
        const bool front_only = (m.closed || ball) && !is_line && !m.wireframe;
        // Front over back of the same colour: 1 - (1 - a)^2.
        const float alpha = front_only ? 1 - (1 - m.opacity) * (1 - m.opacity) : m.opacity;
        glUniform4f(glGetUniformLocation(prog, "uColor"), m.color.r, m.color.g, m.color.b, alpha);
        if (ball) {
            // The ball's centre and size come from the stored bounding sphere, which is not
            // computed here, so it has to be set before drawing.
            const Sphere& s = it.geometry->bounding_sphere;
            glUniform4f(glGetUniformLocation(prog, "uBall"), s.center.x, s.center.y, s.center.z, s.radius);
        }
        // Facing means nothing for the ball's quad, so it is not culled. Open meshes keep both
        // faces visible.
        front_only && !ball ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        // The view's alpha too, which shows what is behind the image: a^2 (2 - a) + (1 - a)^2 dst, as two layers give.
        if (front_only) {
            // For an opacity of 0.5 the alpha added is 0.75 * 0.5 = 0.375 and the old alpha keeps
            // a quarter, so over 1 the result is 0.625. The constant depends on the material and
            // is set for each batch.
            glBlendColor(0, 0, 0, m.opacity);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_CONSTANT_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            // The batch before may have left the separate function in place.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniform1i(glGetUniformLocation(prog, "uLit"), (!is_line && m.kind == Material::Kind::Standard) ? 1 : 0);
        if (is_line) {
            // Segments take the points in pairs; a strip joins each point to the next. Any index
            // list is ignored for both.
            glDrawArraysInstanced(it.object->type == Object3D::Type::LineSegments ? GL_LINES : GL_LINE_STRIP, 0,
                                  (GLsizei)gpu.vertex_count, count);
        } else if (m.wireframe && !ball) {
            // Each edge once as a line: polygon-mode lines take a slow path and draw shared edges twice.
            uploadEdges(gpu, *it.geometry);
            // Needed even when uploadEdges() returned early, since the vertex array may still hold
            // the triangle indices from another batch.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.edges);
            glDrawElementsInstanced(GL_LINES, (GLsizei)gpu.edge_count, GL_UNSIGNED_INT, nullptr, count);
        } else if (gpu.index_count) {
            // Likewise, a wireframe batch of the same geometry may have left its edge list bound
            // here.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
            glDrawElementsInstanced(GL_TRIANGLES, (GLsizei)gpu.index_count, GL_UNSIGNED_INT, nullptr, count);
        } else {
            // Whole triangles only: 8 vertices draw 6.
            glDrawArraysInstanced(GL_TRIANGLES, 0, (GLsizei)(gpu.vertex_count / 3 * 3), count);
        }
    };
    for (const Batch& b : solid) draw(b);
    // See-through surfaces are still tested against the solid depth but write none, so one of them
    // cannot hide another that is drawn later. Solid batches must therefore come first.
    glDepthMask(GL_FALSE);
    for (const Batch& b : see_through) draw(b);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw_calls_ = solid.size() + see_through.size();
}

}  // namespace Three
