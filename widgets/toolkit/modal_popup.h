// The one record behind every modal question, notice and progress pop-up,
// and its drawing. Owners fill it in, call OpenModalPopup, and call
// ModalPopup every frame.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <string>

namespace Widget {

struct TextState
{
    std::string text;
    ImFont* font = nullptr;
    ImVec4 color = ImVec4(0, 0, 0, 1);
    ImVec4 secondColor = ImVec4(1, 1, 1, 1);
    int alignH = 0; // 0 left, 1 centred, other right
    int alignV = 0; // 0 top, 1 centred, other bottom
};

struct CheckboxState
{
    TextState label;
    std::function<void(bool)> onChange;
    bool value = false;
    bool disabled = false;
    bool defaultValue = false;
    int placement = 1; // 0 left, 1 centred, other right
};

struct ButtonState
{
    TextState label;
    ImVec2 size = ImVec2(0, 0);
    ImVec4 color;
    ImVec4 hoveredColor;
    ImVec4 activeColor;
    std::function<void()> onClick;
    std::function<void()> afterDraw;
    bool closePopupOnClick = true;
    std::string tooltip;
    bool busy = false;
    bool disabled = false;
};

struct ModalPopupState
{
    ModalPopupState();

    TextState title;
    TextState content;
    std::function<void()> contentCallback;
    int windowFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;
    int windowCondition = ImGuiCond_Always;
    CheckboxState checkbox1;
    CheckboxState checkbox2;
    uint8_t checkboxFlags = 0;
    ButtonState button1;
    ButtonState button2;
    ButtonState button3;
    ImVec2 windowSize = ImVec2(600, 400);
    uint8_t buttonFlags = 3;
    bool closeOnOutsideClick = false;
    // Requests that ModalPopup carries out in its own ID context.
    bool openRequested = false;
    bool closeRequested = false;

    void setButtonsDisabled(bool disabled);
    // "%s##%p" of title and record: unique per record.
    std::string popupId() const;
};

void OpenModalPopup(ModalPopupState& state);
void CloseModalPopup(ModalPopupState& state);
void resetCheckboxes(ModalPopupState& state);
// Draws the pop-up while it is open; true while open.
bool ModalPopup(ModalPopupState& state, bool* open = nullptr, bool center = true);

} // namespace Widget
