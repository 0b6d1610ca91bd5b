#include "widgets/toolkit/svg_diagram.h"

#include "app/file_system.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/theme.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace Widget {

namespace {

struct Paint
{
    bool fillSet = false;
    bool fillNone = false;
    ImVec4 fill = ImVec4(0, 0, 0, 1);
    bool strokeSet = false;
    bool strokeNone = true;
    ImVec4 stroke = ImVec4(0, 0, 0, 1);
    float strokeWidth = 1.0f;
};

bool parseColor(std::string value, ImVec4& out, bool& none)
{
    value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
        value.end());
    none = false;
    if (value == "none" || value == "transparent")
    {
        none = true;
        return true;
    }
    if (!value.empty() && value[0] == '#')
    {
        unsigned v = 0;
        const std::string hex = value.substr(1);
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
        v = static_cast<unsigned>(std::strtoul(hex.c_str(), nullptr, 16));
        if (hex.size() == 3)
            out = ImVec4(((v >> 8) & 0xF) * 17 / 255.0f, ((v >> 4) & 0xF) * 17 / 255.0f, (v & 0xF) * 17 / 255.0f, 1);
        else if (hex.size() == 6)
            out = ImVec4(((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1);
        else
            return false;
        return true;
    }
    int r, g, b;
    if (std::sscanf(value.c_str(), "rgb(%d,%d,%d)", &r, &g, &b) == 3)
    {
        out = ImVec4(std::clamp(r, 0, 255) / 255.0f, std::clamp(g, 0, 255) / 255.0f, std::clamp(b, 0, 255) / 255.0f, 1);
        return true;
    }
    static const std::pair<const char*, ImVec4> NAMED[] = {
        {"black", ImVec4(0, 0, 0, 1)}, {"white", ImVec4(1, 1, 1, 1)}, {"red", ImVec4(1, 0, 0, 1)},
        {"green", ImVec4(0, 128 / 255.0f, 0, 1)}, {"lime", ImVec4(0, 1, 0, 1)}, {"blue", ImVec4(0, 0, 1, 1)},
        {"grey", ImVec4(0.5f, 0.5f, 0.5f, 1)}, {"gray", ImVec4(0.5f, 0.5f, 0.5f, 1)},
        {"yellow", ImVec4(1, 1, 0, 1)}, {"orange", ImVec4(1, 165 / 255.0f, 0, 1)},
    };
    for (const auto& [name, colour] : NAMED)
        if (value == name)
        {
            out = colour;
            return true;
        }
    return false;
}

void applyProperty(const std::string& name, const std::string& value, Paint& paint)
{
    bool none = false;
    ImVec4 colour;
    if (name == "fill" && parseColor(value, colour, none))
    {
        paint.fillSet = true;
        paint.fillNone = none;
        if (!none)
            paint.fill = colour;
    }
    else if (name == "stroke" && parseColor(value, colour, none))
    {
        paint.strokeSet = true;
        paint.strokeNone = none;
        if (!none)
            paint.stroke = colour;
    }
    else if (name == "stroke-width")
    {
        paint.strokeWidth = std::max(0.0f, std::strtof(value.c_str(), nullptr));
    }
    else if (name == "fill-opacity")
    {
        paint.fill.w = std::clamp(std::strtof(value.c_str(), nullptr), 0.0f, 1.0f);
    }
}

Paint paintOf(const tinyxml2::XMLElement* e, Paint inherited)
{
    for (const char* name : {"fill", "stroke", "stroke-width", "fill-opacity"})
        if (const char* v = e->Attribute(name))
            applyProperty(name, v, inherited);
    if (const char* style = e->Attribute("style"))
    {
        std::stringstream ss(style);
        std::string item;
        while (std::getline(ss, item, ';'))
        {
            const auto colon = item.find(':');
            if (colon == std::string::npos)
                continue;
            auto trim = [](std::string s) {
                s.erase(0, s.find_first_not_of(" \t\n"));
                s.erase(s.find_last_not_of(" \t\n") + 1);
                return s;
            };
            applyProperty(trim(item.substr(0, colon)), trim(item.substr(colon + 1)), inherited);
        }
    }
    return inherited;
}

float attr(const tinyxml2::XMLElement* e, const char* name)
{
    const char* v = e->Attribute(name);
    return v ? std::strtof(v, nullptr) : 0.0f;
}

std::vector<ImVec2> parsePoints(const char* text)
{
    std::vector<ImVec2> points;
    if (!text)
        return points;
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::stringstream ss(s);
    float x, y;
    while (ss >> x >> y)
        points.emplace_back(x, y);
    return points;
}

// Straight segments only: M, L, H, V, Z and their relative forms; curve
// commands contribute their end points.
std::vector<ImVec2> parsePath(const char* d, bool& closed)
{
    std::vector<ImVec2> points;
    closed = false;
    if (!d)
        return points;
    const char* p = d;
    char command = 'M';
    ImVec2 current(0, 0);
    auto number = [&](float& out) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ','))
            ++p;
        char* end = nullptr;
        out = std::strtof(p, &end);
        if (end == p)
            return false;
        p = end;
        return true;
    };
    while (*p)
    {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ','))
            ++p;
        if (!*p)
            break;
        const bool letter = std::isalpha(static_cast<unsigned char>(*p));
        if (letter)
            command = *p++;
        const bool rel = std::islower(static_cast<unsigned char>(command));
        float a = 0, b = 0;
        switch (std::toupper(static_cast<unsigned char>(command)))
        {
        case 'Z':
            closed = true;
            // Z takes no numbers: anything but a new command ends the outline.
            if (!letter)
                return points;
            continue;
        case 'H':
            if (!number(a))
                return points;
            current.x = rel ? current.x + a : a;
            break;
        case 'V':
            if (!number(a))
                return points;
            current.y = rel ? current.y + a : a;
            break;
        case 'M':
        case 'L':
        case 'T':
            if (!number(a) || !number(b))
                return points;
            current = rel ? ImVec2(current.x + a, current.y + b) : ImVec2(a, b);
            if (std::toupper(static_cast<unsigned char>(command)) == 'M')
                command = rel ? 'l' : 'L';
            break;
        case 'C':
        case 'S':
        case 'Q':
        {
            const int pairs = std::toupper(static_cast<unsigned char>(command)) == 'C' ? 3 : 2;
            for (int i = 0; i < pairs; ++i)
                if (!number(a) || !number(b))
                    return points;
            current = rel ? ImVec2(current.x + a, current.y + b) : ImVec2(a, b);
            break;
        }
        default:
            return points; // arcs and anything else end the outline
        }
        points.push_back(current);
    }
    return points;
}

} // namespace

void SvgDiagram::fail(const std::string& message)
{
    m_elements.clear();
    m_keys.clear();
    Element e;
    e.kind = Element::Text;
    e.text = message;
    e.hasFill = true;
    e.fill = COLOR_ERROR;
    e.points = {ImVec2(0, 16)};
    e.boxMin = ImVec2(0, 0);
    e.boxMax = ImVec2(8.0f * static_cast<float>(message.size()), 20);
    m_elements.push_back(e);
    m_width = e.boxMax.x;
    m_height = e.boxMax.y;
}

bool SvgDiagram::load(const std::string& path)
{
    // The shipped diagrams are about 10 KiB.
    constexpr uint64_t MAX_DIAGRAM_BYTES = uint64_t(4) << 20;
    std::string        text, why;
    if (!Utility::FileSystem::readDataFile(path, text, MAX_DIAGRAM_BYTES, &why))
    {
        fail("Failed to load '" + path + "': " + why);
        return false;
    }
    return loadFromText(text, path);
}

bool SvgDiagram::loadFromText(const std::string& text, const std::string& name)
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS)
    {
        fail("Failed to load '" + name + "': " + (doc.ErrorStr() ? doc.ErrorStr() : "unknown error"));
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "svg") != 0)
    {
        fail("Failed to load root element");
        return false;
    }
    m_elements.clear();
    m_keys.clear();
    m_width = attr(root, "width");
    m_height = attr(root, "height");

    struct Walker
    {
        SvgDiagram& diagram;
        void walk(const tinyxml2::XMLElement* parent, const Paint& inherited)
        {
            for (const auto* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
            {
                const Paint paint = paintOf(e, inherited);
                const std::string tag = e->Name();
                Element el;
                if (tag == "g")
                {
                    walk(e, paint);
                    continue;
                }
                if (tag == "rect")
                {
                    el.kind = Element::Rect;
                    const ImVec2 mn(attr(e, "x"), attr(e, "y"));
                    el.points = {mn, ImVec2(mn.x + attr(e, "width"), mn.y + attr(e, "height"))};
                }
                else if (tag == "circle" || tag == "ellipse")
                {
                    el.kind = Element::Ellipse;
                    const float rx = tag == "circle" ? attr(e, "r") : attr(e, "rx");
                    const float ry = tag == "circle" ? attr(e, "r") : attr(e, "ry");
                    el.points = {ImVec2(attr(e, "cx"), attr(e, "cy")), ImVec2(rx, ry)};
                }
                else if (tag == "line")
                {
                    el.kind = Element::Line;
                    el.points = {ImVec2(attr(e, "x1"), attr(e, "y1")), ImVec2(attr(e, "x2"), attr(e, "y2"))};
                }
                else if (tag == "polyline" || tag == "polygon")
                {
                    el.kind = tag == "polygon" ? Element::Polygon : Element::Polyline;
                    el.points = parsePoints(e->Attribute("points"));
                }
                else if (tag == "path")
                {
                    bool closed = false;
                    el.points = parsePath(e->Attribute("d"), closed);
                    el.kind = closed ? Element::Polygon : Element::Polyline;
                }
                else if (tag == "text")
                {
                    el.kind = Element::Text;
                    el.text = e->GetText() ? e->GetText() : "";
                    if (const char* fs = e->Attribute("font-size"))
                        el.fontSize = std::max(1.0f, std::strtof(fs, nullptr));
                    el.points = {ImVec2(attr(e, "x"), attr(e, "y"))};
                }
                else
                {
                    continue;
                }
                if (el.points.empty())
                    continue;
                // SVG defaults: black fill, no stroke; lines have no fill.
                el.hasFill = !paint.fillNone && el.kind != Element::Line && el.kind != Element::Polyline
                    ? true
                    : (paint.fillSet && !paint.fillNone && el.kind == Element::Polyline);
                el.fill = paint.fill;
                el.hasStroke = paint.strokeSet && !paint.strokeNone;
                el.stroke = paint.stroke;
                el.strokeWidth = paint.strokeWidth;
                computeBox(el);
                const size_t index = diagram.m_elements.size();
                diagram.m_elements.push_back(el);
                if (const char* id = e->Attribute("id"))
                    diagram.m_keys[id].push_back(index);
                if (const char* cls = e->Attribute("class"))
                {
                    std::stringstream ss(cls);
                    std::string name;
                    while (ss >> name)
                    {
                        auto& list = diagram.m_keys[name];
                        if (list.empty() || list.back() != index)
                            list.push_back(index);
                    }
                }
            }
        }
        static void computeBox(Element& el)
        {
            if (el.kind == Element::Ellipse)
            {
                el.boxMin = ImVec2(el.points[0].x - el.points[1].x, el.points[0].y - el.points[1].y);
                el.boxMax = ImVec2(el.points[0].x + el.points[1].x, el.points[0].y + el.points[1].y);
                return;
            }
            if (el.kind == Element::Text)
            {
                el.boxMin = ImVec2(el.points[0].x, el.points[0].y - el.fontSize);
                el.boxMax = ImVec2(el.points[0].x + el.fontSize * 0.55f * el.text.size(), el.points[0].y);
                return;
            }
            el.boxMin = el.boxMax = el.points[0];
            for (const auto& p : el.points)
            {
                el.boxMin = ImVec2(std::min(el.boxMin.x, p.x), std::min(el.boxMin.y, p.y));
                el.boxMax = ImVec2(std::max(el.boxMax.x, p.x), std::max(el.boxMax.y, p.y));
            }
        }
    };
    Walker{*this}.walk(root, Paint());
    return true;
}

std::vector<SvgDiagram::Element*> SvgDiagram::find(std::string_view key)
{
    std::vector<Element*> found;
    auto it = m_keys.find(key);
    if (it != m_keys.end())
        for (size_t i : it->second)
            if (i < m_elements.size())
                found.push_back(&m_elements[i]);
    return found;
}

SvgDiagram::Element* SvgDiagram::first(std::string_view key)
{
    auto it = m_keys.find(key);
    if (it == m_keys.end() || it->second.empty() || it->second.front() >= m_elements.size())
        return nullptr;
    return &m_elements[it->second.front()];
}

std::string_view SvgDiagram::keyOf(const char* label)
{
    std::string_view key(label ? label : "");
    while (!key.empty() && key.front() == '#')
        key.remove_prefix(1);
    return key;
}

bool SvgDiagram::imBegin(const char* label, ImVec2 size)
{
    (void)label;
    (void)size;
    m_origin = ImGui::GetCursorScreenPos();
    return true;
}

void SvgDiagram::imDrawElements()
{
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 o = m_origin;
    auto at = [&](ImVec2 p) { return ImVec2(o.x + p.x, o.y + p.y); };
    for (const auto& el : m_elements)
    {
        const ImU32 fill = ImGui::GetColorU32(el.fill);
        const ImU32 stroke = ImGui::GetColorU32(el.stroke);
        const bool drawStroke = el.hasStroke && el.strokeWidth > 0.0f;
        switch (el.kind)
        {
        case Element::Rect:
            if (el.hasFill)
                dl->AddRectFilled(at(el.points[0]), at(el.points[1]), fill);
            if (drawStroke)
                dl->AddRect(at(el.points[0]), at(el.points[1]), stroke, 0.0f, 0, el.strokeWidth);
            break;
        case Element::Ellipse:
        {
            const int segments = 32;
            dl->PathClear();
            for (int i = 0; i < segments; ++i)
            {
                const float a = 2.0f * static_cast<float>(M_PI) * i / segments;
                dl->PathLineTo(at(ImVec2(el.points[0].x + el.points[1].x * std::cos(a),
                    el.points[0].y + el.points[1].y * std::sin(a))));
            }
            std::vector<ImVec2> outline(dl->_Path.begin(), dl->_Path.end());
            if (el.hasFill)
                dl->PathFillConvex(fill);
            if (drawStroke)
                dl->AddPolyline(outline.data(), static_cast<int>(outline.size()), stroke, ImDrawFlags_Closed, el.strokeWidth);
            dl->PathClear();
            break;
        }
        case Element::Line:
            if (drawStroke)
                dl->AddLine(at(el.points[0]), at(el.points[1]), stroke, el.strokeWidth);
            break;
        case Element::Polyline:
        case Element::Polygon:
        {
            std::vector<ImVec2> pts;
            for (const auto& p : el.points)
                pts.push_back(at(p));
            if (el.hasFill && el.kind == Element::Polygon && pts.size() >= 3)
                dl->AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), fill);
            if (drawStroke && pts.size() >= 2)
                dl->AddPolyline(pts.data(), static_cast<int>(pts.size()), stroke,
                    el.kind == Element::Polygon ? ImDrawFlags_Closed : ImDrawFlags_None, el.strokeWidth);
            break;
        }
        case Element::Text:
            dl->AddText(nullptr, el.fontSize, at(ImVec2(el.points[0].x, el.points[0].y - el.fontSize)),
                el.hasFill ? fill : ImGui::GetColorU32(ImGuiCol_Text), el.text.c_str());
            break;
        }
    }
}

void SvgDiagram::imEnd()
{
    ImGui::SetCursorScreenPos(m_origin);
    ImGui::Dummy(ImVec2(m_width, m_height));
}

SvgDiagram::Element* SvgDiagram::beginElementArea(std::string_view key)
{
    Element* el = first(key);
    if (!el)
        return nullptr;
    ImGui::SetCursorScreenPos(ImVec2(m_origin.x + el->boxMin.x, m_origin.y + el->boxMin.y));
    ImGui::PushItemWidth(el->boxMax.x - el->boxMin.x);
    return el;
}

void SvgDiagram::endElementArea()
{
    ImGui::PopItemWidth();
}

bool SvgDiagram::checkbox(const char* label, bool* value, bool enabled)
{
    if (!beginElementArea(keyOf(label)))
        return false;
    theme()[Application::Theme::CHECKBOX].push();
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::Checkbox(label, value);
    ImGui::EndDisabled();
    theme()[Application::Theme::CHECKBOX].pop();
    endElementArea();
    return clicked;
}

void WireDiagram::setFlag(std::string_view key, unsigned flag, bool on)
{
    for (Element* el : find(key))
        el->flags = on ? (el->flags | flag) : (el->flags & ~flag);
}

void WireDiagram::setWireEnabled(std::string_view key, bool on)
{
    setFlag(key, ENABLED, on);
}

void WireDiagram::setWireState(std::string_view key, bool on)
{
    setFlag(key, STATE, on);
}

void WireDiagram::applyStyles()
{
    for (const auto& [key, indices] : m_keys)
    {
        if (key.compare(0, std::strlen(WIRE_PREFIX), WIRE_PREFIX) != 0)
            continue;
        for (size_t i : indices)
        {
            if (i >= m_elements.size())
                continue;
            Element& el = m_elements[i];
            const bool lit = (el.flags & ENABLED) && (el.flags & STATE);
            const ImVec4 c = lit ? BRIGHT_GREEN : MID_GREY;
            if (el.hasStroke && el.strokeWidth > 0.0f)
                el.stroke = ImVec4(c.x, c.y, c.z, el.stroke.w);
            if (el.hasFill)
                el.fill = ImVec4(c.x, c.y, c.z, el.fill.w);
        }
    }
}

bool WireDiagram::momentaryButton(const char* label, bool* held, bool allowLatch)
{
    Element* el = beginElementArea(keyOf(label));
    if (!el || !held)
    {
        if (el)
            endElementArea();
        return false;
    }
    const ImVec2 size(std::max(1.0f, el->boxMax.x - el->boxMin.x), std::max(1.0f, el->boxMax.y - el->boxMin.y));
    const ImGuiID id = ImGui::GetID(label);
    ImGui::InvisibleButton(label, size);
    endElementArea();
    const bool active = ImGui::IsItemActive();
    bool& latched = m_latched[id];
    if (latched)
    {
        // A latched button stays held until it is pressed again.
        if (ImGui::IsItemActivated())
            latched = false;
        return false;
    }
    if (allowLatch && ImGui::IsItemDeactivated() && ImGui::GetIO().KeyShift)
    {
        latched = *held;
        return false;
    }
    if (active != *held)
    {
        *held = active;
        return true;
    }
    return false;
}

} // namespace Widget
