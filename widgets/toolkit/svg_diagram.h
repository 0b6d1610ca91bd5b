// Diagrams drawn from SVG files (wiring diagrams of the event editors). Only
// what those files use is read: rect, circle, ellipse, line, polyline,
// polygon, path (straight segments), text and groups, with fill, stroke and
// stroke-width as attributes or in "style". Every element is filed under its
// id and each of its class names; ImGui controls are placed over elements.
#pragma once

#include <imgui.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Widget {

class SvgDiagram
{
public:
    enum Flags : unsigned { ENABLED = 1u << 0, STATE = 1u << 1 };

    struct Element
    {
        enum Kind { Rect, Ellipse, Line, Polyline, Polygon, Text } kind = Rect;
        std::vector<ImVec2> points; // rect: min, max; ellipse: centre, radii; others: vertices
        std::string text;
        float fontSize = 16.0f;
        ImVec4 fill = ImVec4(0, 0, 0, 1);
        bool hasFill = false;
        ImVec4 stroke = ImVec4(0, 0, 0, 1);
        bool hasStroke = false;
        float strokeWidth = 1.0f;
        unsigned flags = 0;
        ImVec2 boxMin, boxMax; // bounding box relative to the origin
    };

    virtual ~SvgDiagram() = default;

    // Parses the file. On a parse failure the diagram holds one text element
    // "Failed to load '<path>': <error>", without a root element "Failed to
    // load root element"; both return false.
    bool load(const std::string& path);
    bool loadFromText(const std::string& text, const std::string& nameForErrors = "<text>");

    float width() const { return m_width; }
    float height() const { return m_height; }
    const std::vector<Element>& elements() const { return m_elements; }
    std::vector<Element*> find(std::string_view key);
    Element* first(std::string_view key);

    bool imBegin(const char* label, ImVec2 size = ImVec2(0, 0));
    void imDrawElements();
    void imEnd();

    Element* beginElementArea(std::string_view key);
    void endElementArea();

    // Widget::checkbox over the element keyed by the label without its
    // leading '#'; false when that element is missing.
    bool checkbox(const char* label, bool* value, bool enabled = true);

    static std::string_view keyOf(const char* label);

protected:
    std::vector<Element> m_elements;
    std::map<std::string, std::vector<size_t>, std::less<>> m_keys;
    float m_width = 0.0f;
    float m_height = 0.0f;
    ImVec2 m_origin;

private:
    void fail(const std::string& message);
};

class WireDiagram : public SvgDiagram
{
public:
    static constexpr const char* WIRE_PREFIX = "wire";

    // Recolours every element filed under a key beginning with "wire": bright
    // green when enabled and state are both set, light grey otherwise.
    void applyStyles();
    void setWireEnabled(std::string_view key, bool on);
    void setWireState(std::string_view key, bool on);

    // A button over the element keyed by the label without '#'. Releasing it
    // with Shift held (when latching is allowed) keeps `held` set until the
    // next press; otherwise a change of the held state is stored and reported.
    bool momentaryButton(const char* label, bool* held, bool allowLatch = false);

private:
    void setFlag(std::string_view key, unsigned flag, bool on);
    std::map<ImGuiID, bool> m_latched;
};

} // namespace Widget
