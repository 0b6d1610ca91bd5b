// Scoped looks of the settings and monitor tables: the table itself, its
// header row, and a forced text colour. Each pushes on construction and
// pops when it goes out of scope.
#pragma once

#include "app/ui-style/colors.h"
#include "app/ui-style/style_class.h"

#include <imgui.h>

class TableStyle : public StyleClass
{
public:
    static const ImVec4 HeaderRowColor;

    TableStyle() { push(); }
    void addStyles() override;

    int    tableFlags  = ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_PadOuterX;
    ImVec2 cellPadding = ImVec2(0, 0);
};

// Inside a table row: white text on the header colour.
class TableHeader : public StyleClass
{
public:
    TableHeader() { push(); }
    void addStyles() override;
};

// Text in `color`; the placeholder colour leaves the text as it is.
class ForceTextColor : public StyleClass
{
public:
    explicit ForceTextColor(ImVec4 color = PLACEHOLDER_COLOR) : color(color) { push(); }
    void addStyles() override;

    ImVec4 color;
};
