// Fonts of the interface: a text family, a monospace family and the icon font
// "icomoon", each loaded into the ImGui atlas at a fixed set of pixel sizes and
// variants. Pushes go through guards so that every push is popped.
#pragma once

#include <imgui.h>

#include <string>
#include <string_view>
#include <vector>

namespace Application {

class FontManager
{
public:
    enum Variant : int { Regular = 0, Medium = 1, Bold = 2, Italic = 3 };
    enum Size : int {
        Size14 = 14, Size16 = 16, Size20 = 20, Size24 = 24, Size28 = 28, Size30 = 30, Size36 = 36
    };

    static constexpr const char* TEXT_FAMILY = "Roboto";
    static constexpr const char* MONO_FAMILY = "DejaVu Sans Mono";
    static constexpr const char* ICON_FAMILY = "icomoon";
    static constexpr int DEFAULT_SIZE = Size16;

    // Pops the font its constructor pushed; pushes nothing for a null font.
    class Guard
    {
    public:
        explicit Guard(ImFont* font);
        Guard(Guard&& other) noexcept;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Guard& operator=(Guard&&) = delete;
        ~Guard();
        bool pushed() const { return m_pushed; }

    private:
        bool m_pushed;
    };

    struct FontInfo
    {
        std::string family;
        int size = 0;
        int variant = Regular;
        ImFont* font = nullptr;
    };

    static FontManager& instance();

    // Adds every family, size and variant to the atlas and builds it. A missing
    // font file is reported in `error` and replaced by ImGui's built-in font, so
    // the program still draws; returns false in that case.
    bool loadFonts(ImFontAtlas& atlas, std::string* error = nullptr);
    bool loaded() const { return !m_fonts.empty(); }
    void clear() { m_fonts.clear(); }

    // The font of that family, size and variant. With `fallback`, a missing
    // size gives the nearest size, a missing variant the regular one, and a
    // missing family the default font; without it, null.
    static ImFont* getFont(std::string_view family, float size, int variant = Regular, bool fallback = true);
    // What the manager knows of a font; null for a font it did not load.
    static const FontInfo* describe(const ImFont* font);

    // The current family at another size and/or variant; pushes only when that
    // differs from the current font.
    static Guard useSize(int size, int variant = Regular);
    static Guard useVariant(int variant);
    static Guard useFont(std::string_view family, int size, int variant = Regular);

    static float getCurrentSize();
    // Underlines the last item in the current text colour.
    static void underline();

    static const std::vector<int>& sizes();

private:
    std::vector<FontInfo> m_fonts;
};

} // namespace Application
