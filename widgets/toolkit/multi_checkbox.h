// Tri-state checkbox trees with exclusive links between alternatives (the
// selection tree of configuration import and export). Nodes refer to one
// another by plain pointers; their owner keeps them alive.
#pragma once

#include <cstdint>
#include <vector>

namespace Widget {

class MultiCheckbox
{
public:
    enum State : uint32_t { NONE = 0, SOME = 1, ALL = 3 };
    static constexpr uint64_t MAX_PRIORITY = ~uint64_t(0);

    MultiCheckbox(MultiCheckbox* parent = nullptr, uint32_t state = NONE);
    // Frees the lists only: detach with remove() first if others still point here.
    ~MultiCheckbox() = default;

    void addChild(MultiCheckbox* child);
    void addLink(MultiCheckbox* other);
    void setPriority(uint64_t priority);
    void enable(bool enabled);
    void remove();

    bool allSelected() const { return m_state == ALL; }
    bool anySelected() const { return (m_state & SOME) != 0; }
    uint32_t state() const { return m_state; }
    bool enabled() const { return m_enabled; }
    uint64_t priority() const { return m_priority; }
    MultiCheckbox* parent() const { return m_parent; }
    const std::vector<MultiCheckbox*>& children() const { return m_children; }
    const std::vector<MultiCheckbox*>& links() const { return m_links; }

    // What a click does: from fully selected to none, otherwise to fully
    // selected (with the link rules), then the parents follow.
    void toggle();
    // Tri-state checkbox; greyed when disabled, tooltip on hover while disabled.
    // True when clicked.
    bool draw(const char* label, bool disabled = false, const char* tooltip = nullptr);

private:
    void selectAll();
    void deselectAll();
    void recomputeFromChildren();
    void updateAncestors();

    uint32_t m_state;
    bool m_enabled = true;
    std::vector<MultiCheckbox*> m_children;
    MultiCheckbox* m_parent;
    std::vector<MultiCheckbox*> m_links;
    uint64_t m_priority = 0;
};

} // namespace Widget
