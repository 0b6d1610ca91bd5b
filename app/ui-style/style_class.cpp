#include "app/ui-style/style_class.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Application {

StyleClass::StyleClass(std::string name, std::initializer_list<Element> elements) : m_name(std::move(name))
{
    for (const auto& e : elements)
        add(e, true);
}

void StyleClass::setFont(std::string family, int size, int variant)
{
    m_fontFamily = std::move(family);
    m_fontSize = size;
    m_fontVariant = variant;
}

const StyleClass::Element* StyleClass::find(Element::Kind kind, int index) const
{
    for (const auto& e : m_elements)
        if (e.kind == kind && e.index == index)
            return &e;
    return nullptr;
}

void StyleClass::add(const Element& element, bool replace)
{
    for (auto& e : m_elements)
    {
        if (e.kind == element.kind && e.index == element.index)
        {
            if (replace)
                e = element;
            return;
        }
    }
    m_elements.push_back(element);
}

void StyleClass::addStyle(const StyleClass& other, bool replace)
{
    for (const auto& e : other.m_elements)
        add(e, replace);
    if (!other.m_fontFamily.empty() && (replace || m_fontFamily.empty()))
        setFont(other.m_fontFamily, other.m_fontSize, other.m_fontVariant);
}

void StyleClass::push() const
{
    for (const auto& e : m_elements)
    {
        switch (e.kind)
        {
        case Element::Color:
            if (!isPlaceholderColor(e.value))
                ImGui::PushStyleColor(e.index, e.value);
            break;
        case Element::Float:
            ImGui::PushStyleVar(e.index, e.value.x);
            break;
        case Element::Vec2:
            ImGui::PushStyleVar(e.index, ImVec2(e.value.x, e.value.y));
            break;
        }
    }
    ImFont* font = m_fontFamily.empty()
        ? nullptr
        : FontManager::getFont(m_fontFamily, static_cast<float>(m_fontSize), m_fontVariant, true);
    if (font)
        ImGui::PushFont(font);
    m_fontPushed.push_back(font != nullptr);
}

void StyleClass::pop() const
{
    IM_ASSERT(!m_fontPushed.empty() && "Application::StyleClass::pop() without a matching push()");
    if (m_fontPushed.empty())
        return;
    if (m_fontPushed.back())
        ImGui::PopFont();
    m_fontPushed.pop_back();
    int colors = 0;
    int vars = 0;
    for (const auto& e : m_elements)
    {
        if (e.kind == Element::Color)
            colors += isPlaceholderColor(e.value) ? 0 : 1;
        else
            ++vars;
    }
    ImGui::PopStyleColor(colors);
    ImGui::PopStyleVar(vars);
}

} // namespace Application

StyleClass::StyleClass(bool disabled, ImFont* font, ImGuiID id) : m_id(id), m_disabled(disabled), m_font(font)
{
}

StyleClass::~StyleClass()
{
    if (!m_pushed)
        return;
    ImGui::PopStyleVar(m_pushedVars);
    ImGui::PopStyleColor(m_pushedColors);
    if (m_pushedFont)
        ImGui::PopFont();
    if (m_pushedId)
        ImGui::PopID();
    if (m_pushedDisabled)
        ImGui::EndDisabled();
}

float StyleClass::padding() const
{
    auto it = m_vec2Vars.find(ImGuiStyleVar_FramePadding);
    return it == m_vec2Vars.end() ? 0.0f : it->second.x;
}

void StyleClass::push()
{
    IM_ASSERT(!m_pushed && "a scoped StyleClass is pushed once, by its constructor");
    if (m_pushed)
        return;
    m_pushed = true;
    if (m_disabled)
    {
        ImGui::BeginDisabled(true);
        m_pushedDisabled = true;
    }
    if (m_id != 0)
    {
        ImGui::PushID(static_cast<int>(m_id));
        m_pushedId = true;
    }
    addStyles();
    if (m_font)
    {
        ImGui::PushFont(m_font);
        m_pushedFont = true;
    }
    for (const auto& [idx, color] : m_colors)
    {
        if (isPlaceholderColor(color))
            continue;
        ImGui::PushStyleColor(idx, color);
        ++m_pushedColors;
    }
    for (const auto& [idx, value] : m_vars)
    {
        ImGui::PushStyleVar(idx, value);
        ++m_pushedVars;
    }
    for (const auto& [idx, value] : m_vec2Vars)
    {
        ImGui::PushStyleVar(idx, value);
        ++m_pushedVars;
    }
}

ConditionalDisable::ConditionalDisable(bool disabled) : StyleClass(disabled)
{
    push();
}

Icon::Icon(int size)
    : StyleClass(false, Application::FontManager::getFont(Application::FontManager::ICON_FAMILY,
                            static_cast<float>(size), Application::FontManager::Regular, true))
{
    push();
}

RotatoPotato::RotatoPotato(int tick, float speed, int size)
    : Icon(size)
    , m_angle(static_cast<float>(tick) * speed)
    , m_drawList(ImGui::GetCurrentContext() ? ImGui::GetWindowDrawList() : nullptr)
    , m_firstVertex(m_drawList ? m_drawList->VtxBuffer.Size : 0)
{
}

RotatoPotato::~RotatoPotato()
{
    if (!m_drawList || m_drawList->VtxBuffer.Size <= m_firstVertex)
        return;
    ImVec2 lo(FLT_MAX, FLT_MAX);
    ImVec2 hi(-FLT_MAX, -FLT_MAX);
    for (int i = m_firstVertex; i < m_drawList->VtxBuffer.Size; ++i)
    {
        const ImVec2& p = m_drawList->VtxBuffer[i].pos;
        lo = ImVec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = ImVec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    const ImVec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    const float s = std::sin(m_angle);
    const float c = std::cos(m_angle);
    for (int i = m_firstVertex; i < m_drawList->VtxBuffer.Size; ++i)
    {
        ImVec2& p = m_drawList->VtxBuffer[i].pos;
        const float dx = p.x - centre.x;
        const float dy = p.y - centre.y;
        p = ImVec2(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
    }
}
