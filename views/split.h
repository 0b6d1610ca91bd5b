// The two-pane top-level tab: a narrow left pane and the detail pane, with
// one divider position shared by every two-pane tab of the process (the
// Analysis plug-in derives from it too, so the layout is exported).
#pragma once

#include "app/view_tab.h"

namespace View {

class Split : public ViewTab
{
public:
    static constexpr float DEFAULT_PERCENT = 35.0f;

    ~Split() override = default;
    void draw() override;
    virtual void drawLeftContents() {}
    virtual void drawRightContents() {}

    // Width of the left pane in percent of the tab's width; one value for
    // all two-pane tabs.
    static float m_split_percent;

    // One drag step: the percent after the mouse moved from `lastOffset` to
    // `dragOffset` (pixels since the press) over a tab `width` wide. A step
    // that would leave (10, 90) is dropped, not clamped.
    static float dragStep(float percent, float lastOffset, float dragOffset, float width);

private:
    float m_last_drag_offset = 0.0f;
    bool  m_dragging = false;
};

// A plain child window over the whole region at 16 px; no tab uses it.
class Basic
{
public:
    explicit Basic(const char* id) : m_id(id) {}
    virtual ~Basic() = default;
    void draw();
    virtual void drawContents() {}

private:
    const char* m_id;
};

} // namespace View
