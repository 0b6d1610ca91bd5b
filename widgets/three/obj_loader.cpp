/*
 * Reads OBJ text line by line and builds one geometry without an index list. Vertex and normal
 * lines fill two tables; a face line looks its corners up in the tables as filled so far, so it
 * can only use entries listed above it, and copies them out triangle by triangle into flat arrays.
 * Those arrays become the geometry's attributes once the text ends. The first malformed line ends
 * the load through the fail lambda.
 */
#include "widgets/three/obj_loader.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace Three {

namespace {

// Resolves a 1-based (or negative, counted from the end) OBJ index; -1 when invalid.
long resolveIndex(const std::string& s, size_t count)
{
    if (s.empty()) return -1;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // Trailing characters such as in "3x" make the index invalid, and so does 0, because OBJ
    // counts from 1.
    if (*end != '\0' || v == 0) return -1;
    // With a count of 8, both 8 and -1 give 7. The values 9 and -9 give 8 and -1, which the range
    // check below refuses.
    const long i = v > 0 ? v - 1 : (long)count + v;
    return (i >= 0 && (size_t)i < count) ? i : -1;
}

bool parseFloats(std::istringstream& in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    return true;
}

}  // namespace

ObjLoadResult loadObjFromString(const std::string& text)
{
    ObjLoadResult r;
    std::vector<Vector3> v, vn;
    std::vector<float> pos, nor;
    bool all_normals = true;
    std::istringstream lines(text);
    std::string line;
    int line_no = 0;
    auto fail = [&](const std::string& why) {
        r.geometry.reset();
        r.error = "line " + std::to_string(line_no) + ": " + why;
        return r;
    };
    while (std::getline(lines, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string tag;
        if (!(in >> tag) || tag[0] == '#') continue;
        if (tag == "v") {
            float p[3];
            if (!parseFloats(in, p, 3)) return fail("vertex needs three numbers");
            v.emplace_back(p[0], p[1], p[2]);
        } else if (tag == "vn") {
            float p[3];
            if (!parseFloats(in, p, 3)) return fail("normal needs three numbers");
            vn.emplace_back(p[0], p[1], p[2]);
        } else if (tag == "f") {
            std::vector<std::pair<long, long>> corners;  // vertex, normal (-1: none)
            std::string tok;
            while (in >> tok) {
                const size_t s1 = tok.find('/');
                const std::string vi = tok.substr(0, s1);
                // Stays empty for "7", "7/2" and "7/2/", which count as corners without a normal;
                // "7/2/3" and "7//3" both give "3".
                std::string ni;
                if (s1 != std::string::npos) {
                    const size_t s2 = tok.find('/', s1 + 1);
                    if (s2 != std::string::npos) ni = tok.substr(s2 + 1);
                }
                const long a = resolveIndex(vi, v.size());
                if (a < 0) return fail("face vertex index out of range: " + tok);
                long n = -1;
                if (!ni.empty()) {
                    n = resolveIndex(ni, vn.size());
                    if (n < 0) return fail("face normal index out of range: " + tok);
                }
                corners.emplace_back(a, n);
            }
            if (corners.size() < 3) return fail("face needs at least three vertices");
            // Corners 0 1 2 3 give the triangles 0 1 2 and 0 2 3: corner 0 is shared by the whole
            // fan, which suits convex faces.
            for (size_t k = 1; k + 1 < corners.size(); ++k) {
                for (size_t c : {(size_t)0, k, k + 1}) {
                    const Vector3& p = v[corners[c].first];
                    pos.insert(pos.end(), {p.x, p.y, p.z});
                    if (corners[c].second >= 0) {
                        const Vector3& n = vn[corners[c].second];
                        nor.insert(nor.end(), {n.x, n.y, n.z});
                    } else {
                        // One corner without a normal switches the whole model to computed
                        // normals. The zeros keep nor as long as pos until it is dropped.
                        all_normals = false;
                        nor.insert(nor.end(), {0, 0, 0});
                    }
                }
            }
        }
        // vt, o, g, s, usemtl, mtllib: not needed for our models.
    }
    // Text with vertices but no face counts as a failure too; the geometry is still null here.
    if (pos.empty()) {
        r.error = "no faces";
        return r;
    }
    r.geometry = std::make_shared<BufferGeometry>();
    r.geometry->attributes["position"].array = std::move(pos);
    if (all_normals) r.geometry->attributes["normal"].array = std::move(nor);
    else r.geometry->computeVertexNormals();
    r.geometry->computeBoundingSphere();
    return r;
}

}  // namespace Three
