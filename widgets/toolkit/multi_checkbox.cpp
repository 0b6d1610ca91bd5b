/*
 * Keeps trees of tri-state checkboxes consistent when one node changes. A change runs down through
 * the children, sideways to linked alternatives, which are cleared, and then up, where each
 * ancestor is recomputed from its enabled children. selectAll and deselectAll do not update the
 * ancestors of the node they are called on, so their callers run updateAncestors afterwards.
 */
#include "widgets/toolkit/multi_checkbox.h"

#include "app/ui-style/theme.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace Widget {

namespace {
bool contains(const std::vector<MultiCheckbox*>& list, const MultiCheckbox* node)
{
    return std::find(list.begin(), list.end(), node) != list.end();
}
} // namespace

// Sets the upward pointer only; the parent counts this node once addChild has put it in the child
// list.
MultiCheckbox::MultiCheckbox(MultiCheckbox* parent, uint32_t state) : m_state(state), m_parent(parent)
{
}

// A leaf keeps its own state. Disabled children are left out: ALL beside a disabled child gives
// ALL, ALL beside NONE gives SOME, and no enabled child at all gives NONE.
void MultiCheckbox::recomputeFromChildren()
{
    if (m_children.empty())
        return;
    size_t enabled = 0;
    bool all = true;
    bool any = false;
    for (const auto* child : m_children)
    {
        if (!child->m_enabled)
            continue;
        ++enabled;
        all = all && child->allSelected();
        any = any || child->anySelected();
    }
    m_state = (enabled > 0 && all) ? ALL : any ? SOME : NONE;
}

void MultiCheckbox::updateAncestors()
{
    // Nearest parent first, since each level reads the state just computed below it.
    for (MultiCheckbox* p = m_parent; p; p = p->m_parent)
        p->recomputeFromChildren();
}

void MultiCheckbox::deselectAll()
{
    m_state = NONE;
    for (auto* child : m_children)
        child->deselectAll();
}

void MultiCheckbox::selectAll()
{
    if (!m_enabled)
        return;
    m_state = ALL;
    for (auto* link : m_links)
    {
        link->deselectAll();
        // The alternative may hang under another parent, which has to follow too.
        link->updateAncestors();
    }
    for (auto* child : m_children)
    {
        if (!child->m_enabled)
            continue;
        // Of a child and its enabled alternatives, the highest priority wins.
        MultiCheckbox* best = child;
        // On equal priority the child itself stays the choice.
        for (auto* alt : child->m_links)
            if (alt->m_enabled && alt->m_priority > best->m_priority)
                best = alt;
        best->selectAll();
        if (best != child)
            best->updateAncestors();
    }
    // Where an alternative won, the child is left empty, so the ALL set above may drop to SOME or
    // NONE.
    recomputeFromChildren();
}

void MultiCheckbox::addChild(MultiCheckbox* child)
{
    if (!child || child == this || contains(m_children, child))
        return;
    m_children.push_back(child);
    child->m_parent = this;
    recomputeFromChildren();
    updateAncestors();
}

void MultiCheckbox::addLink(MultiCheckbox* other)
{
    if (!other || other == this || contains(m_links, other))
        return;
    m_links.push_back(other);
    if (!contains(other->m_links, this))
        other->m_links.push_back(this);
    // With equal priorities neither side is cleared until one of them is selected.
    MultiCheckbox* loser = m_priority < other->m_priority ? this : other->m_priority < m_priority ? other : nullptr;
    if (loser)
    {
        loser->deselectAll();
        loser->updateAncestors();
    }
    recomputeFromChildren();
    updateAncestors();
}

// MAX_PRIORITY selects the node; any other value clears it, even if it was selected before.
void MultiCheckbox::setPriority(uint64_t priority)
{
    m_priority = priority;
    if (priority == MAX_PRIORITY)
        selectAll();
    else
        deselectAll();
    updateAncestors();
}

// Disabling clears the subtree, and enabling again does not bring the old selection back.
void MultiCheckbox::enable(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
    {
        deselectAll();
        updateAncestors();
    }
}

void MultiCheckbox::remove()
{
    if (m_parent)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        MultiCheckbox* parent = m_parent;
        m_parent = nullptr;
        parent->recomputeFromChildren();
        parent->updateAncestors();
    }
    for (auto* link : m_links)
        link->m_links.erase(std::remove(link->m_links.begin(), link->m_links.end(), this), link->m_links.end());
    for (auto* child : m_children)
        child->m_parent = nullptr;
}

void MultiCheckbox::toggle()
{
    if (allSelected())
        deselectAll();
    else
        selectAll();
    updateAncestors();
}

bool MultiCheckbox::draw(const char* label, bool disabled, const char* tooltip)
{
    // ImGui flips this local copy, which is then dropped; toggle decides the new state.
    bool value = allSelected();
    const bool mixed = m_state == SOME;
    theme()[Application::Theme::CHECKBOX].push();
    ImGui::BeginDisabled(disabled || !m_enabled);
    if (mixed)
        ImGui::PushItemFlag(ImGuiItemFlags_MixedValue, true);
    const bool clicked = ImGui::Checkbox(label, &value);
    if (mixed)
        ImGui::PopItemFlag();
    ImGui::EndDisabled();
    theme()[Application::Theme::CHECKBOX].pop();
    if ((disabled || !m_enabled) && tooltip && *tooltip && isItemHoveredFor(HOVER_DELAY_NORMAL))
        SetTopMostTooltip("%s", tooltip);
    if (clicked)
        toggle();
    return clicked;
}

} // namespace Widget
