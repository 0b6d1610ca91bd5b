// Style classes: sets of ImGui colour, style-variable and font overrides.
//   `Application::StyleClass` - a named, reusable set that the theme holds;
//                               push() and pop() are called in pairs.
//   `StyleClass`              - a scoped set: pushed by the derived class's
//                               constructor, popped exactly by the destructor.
//   `ConditionalDisable`, `Icon`, `RotatoPotato` - the scoped classes in use.
#pragma once

#include <imgui.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Application {

class StyleClass
{
public:
    // One override: a colour, a float variable or a two-component variable.
    struct Element
    {
        enum Kind { Color, Float, Vec2 } kind;
        int index;
        ImVec4 value;

        static Element color(ImGuiCol idx, ImVec4 c) { return {Color, idx, c}; }
        static Element var(ImGuiStyleVar idx, float v) { return {Float, idx, ImVec4(v, 0, 0, 0)}; }
        static Element var(ImGuiStyleVar idx, ImVec2 v) { return {Vec2, idx, ImVec4(v.x, v.y, 0, 0)}; }
    };

    StyleClass() = default;
    StyleClass(std::string name, std::initializer_list<Element> elements);

    // Font pushed with the overrides: a family, size and variant of the font
    // manager, resolved at push time (fonts load after the theme is built).
    void setFont(std::string family, int size, int variant);

    // Merges another class in: an override of the same kind and index is
    // replaced only when `replace` is set; new ones are appended.
    void addStyle(const StyleClass& other, bool replace);
    void add(const Element& element, bool replace = true);

    // Placeholder colours are skipped by both, so the counts always match.
    void push() const;
    void pop() const;

    const std::string& name() const { return m_name; }
    const std::vector<Element>& elements() const { return m_elements; }
    const Element* find(Element::Kind kind, int index) const;

private:
    std::string m_name;
    std::vector<Element> m_elements;
    std::string m_fontFamily;
    int m_fontSize = 0;
    int m_fontVariant = 0;
    // One entry per open push(): whether it pushed a font.
    mutable std::vector<bool> m_fontPushed;
};

} // namespace Application

class StyleClass
{
public:
    explicit StyleClass(bool disabled = false, ImFont* font = nullptr, ImGuiID id = 0);
    StyleClass(const StyleClass&) = delete;
    StyleClass& operator=(const StyleClass&) = delete;
    virtual ~StyleClass();

    virtual void addStyles() {}
    // The frame-padding override (its x), 0 when there is none.
    virtual float padding() const;

    // Call once, from the derived constructor, after setting the overrides.
    void push();

protected:
    ImGuiID m_id;
    bool m_disabled;
    ImFont* m_font;
    std::map<ImGuiCol, ImVec4> m_colors;
    std::map<ImGuiStyleVar, float> m_vars;
    std::map<ImGuiStyleVar, ImVec2> m_vec2Vars;

private:
    bool m_pushed = false;
    bool m_pushedDisabled = false;
    bool m_pushedId = false;
    bool m_pushedFont = false;
    int m_pushedColors = 0;
    int m_pushedVars = 0;
};

// Draws its scope disabled (greyed, not interactive) while `disabled` is true.
class ConditionalDisable : public StyleClass
{
public:
    explicit ConditionalDisable(bool disabled);
};

// Pushes the icon font "icomoon" at a pixel size, regular.
class Icon : public StyleClass
{
public:
    explicit Icon(int size = 20);
};

// An `Icon` scope whose drawing is rotated, when the scope ends, about the
// centre of its bounding box by tick * speed radians (spinners).
class RotatoPotato : public Icon
{
public:
    RotatoPotato(int tick, float speed, int size = 20);
    ~RotatoPotato() override;

private:
    float m_angle;
    ImDrawList* m_drawList;
    int m_firstVertex;
};
