/*
 * Loads the font files into an ImGui atlas and selects among the results at draw time. loadFonts
 * records each font with its family, size and variant in m_fonts; getFont searches that list, and
 * describe maps an ImFont back to its entry. The use functions read the current font through
 * describe, ask getFont for the wanted one and return a Guard that pops it at the end of its
 * scope. Loading must therefore come before drawing, and a reload makes earlier font and entry
 * pointers invalid.
 */
#include "app/ui-style/font_manager.h"

#include "app/file_system.h"
#include "app/ui-style/icons.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace Application {

namespace {

// The position in `files` is the FontManager::Variant value: regular, medium, bold, italic.
struct FamilyFiles
{
    const char* family;
    const char* files[4]; // by variant; null: use the regular file
};

// Debian's font packages (fonts-roboto-unhinted, fonts-dejavu-core,
// fonts-font-awesome); a "fonts" folder in the data folder beside the
// executable is searched first so a packaged build can carry its own.
constexpr FamilyFiles FAMILIES[] = {
    {FontManager::TEXT_FAMILY, {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf", "Roboto-Italic.ttf"}},
    {FontManager::MONO_FAMILY, {"DejaVuSansMono.ttf", nullptr, "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf"}},
    {FontManager::ICON_FAMILY, {"fontawesome-webfont.ttf", nullptr, nullptr, nullptr}},
};

// Stand-ins when Roboto is absent.
constexpr const char* TEXT_FALLBACK_FILES[4] = {"DejaVuSans.ttf", nullptr, "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"};

const char* const SYSTEM_FONT_DIRS[] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF",
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/font-awesome",
};

// Returns the first readable match in search order, or an empty string when no folder has the
// file.
std::string findFontFile(const char* name)
{
    std::vector<std::string> dirs;
    if (const auto data = Utility::FileSystem::applicationDataDirectory(); !data.empty())
        dirs.push_back((data / "fonts").string());
    for (const char* d : SYSTEM_FONT_DIRS)
        dirs.emplace_back(d);
    for (const auto& dir : dirs)
    {
        std::string path = dir + "/" + name;
        if (access(path.c_str(), R_OK) == 0)
            return path;
    }
    return {};
}

// Latin, Latin-1, Greek, general punctuation, arrows and mathematical
// operators: units (°, µ, σ), "∞" in limit messages, dashes and ellipses.
const ImWchar TEXT_RANGES[] = {
    0x0020, 0x00FF, 0x0370, 0x03FF, 0x2010, 0x205E, 0x2190, 0x21FF, 0x2200, 0x22FF, 0x25A0, 0x25FF, 0,
};

// Built once and kept static because the atlas stores the pointer to the ranges and reads them in
// Build(), after addFont has returned. An icon not listed here gets no glyph from these ranges.
const ImVector<ImWchar>& iconRanges()
{
    static ImVector<ImWchar> ranges;
    if (ranges.empty())
    {
        ImFontGlyphRangesBuilder builder;
        for (const char* glyph : {icon_circle, icon_checkmark, icon_checkmark4, icon_cross, icon_cross2, icon_close2,
                 icon_info4, icon_notification, icon_notification2, icon_pause2, icon_question, icon_question4,
                 icon_recording, icon_reload, icon_spinner2, icon_spinner3, icon_toggle_off, icon_toggle_on,
                 icon_volume_high, icon_warning2, icon_warning3, icon_folder_open_o, icon_square_up_right,
                 icon_square_down_left, icon_plus, icon_cog, icon_minus})
            builder.AddText(glyph);
        builder.BuildRanges(&ranges);
    }
    return ranges;
}

// With `merge`, the glyphs go into the font added last instead of a new one, so the call must
// directly follow the one that added the text font.
ImFont* addFont(ImFontAtlas& atlas, const std::string& path, float size, const ImWchar* ranges, bool merge)
{
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.MergeMode = merge;
    config.PixelSnapH = merge;
    if (merge)
        config.GlyphMinAdvanceX = size; // icons line up like a monospace column
    std::snprintf(config.Name, sizeof(config.Name), "%s", path.substr(path.rfind('/') + 1).c_str());
    return atlas.AddFontFromFileTTF(path.c_str(), size, &config, ranges);
}

// Null without an ImGui context or when the current font is not one the manager loaded; callers
// then use their defaults.
const FontManager::FontInfo* currentInfo()
{
    return ImGui::GetCurrentContext() ? FontManager::describe(ImGui::GetFont()) : nullptr;
}

} // namespace

// Guards must end in the reverse order of their creation, as local variables do, because PopFont
// removes whatever font is on top.
FontManager::Guard::Guard(ImFont* font) : m_pushed(font != nullptr && ImGui::GetCurrentContext() != nullptr)
{
    if (m_pushed)
        ImGui::PushFont(font);
}

FontManager::Guard::Guard(Guard&& other) noexcept : m_pushed(other.m_pushed)
{
    // The moved-from guard gives up its push; otherwise both destructors would pop.
    other.m_pushed = false;
}

FontManager::Guard::~Guard()
{
    if (m_pushed)
        ImGui::PopFont();
}

FontManager& FontManager::instance()
{
    static FontManager manager;
    return manager;
}

// Kept in ascending order: getFont settles a tie between two sizes in favour of the one loaded
// first, here the smaller.
const std::vector<int>& FontManager::sizes()
{
    static const std::vector<int> SIZES = {Size14, Size16, Size20, Size24, Size28, Size30, Size36};
    return SIZES;
}

bool FontManager::loadFonts(ImFontAtlas& atlas, std::string* error)
{
    // Both are emptied together because the entries point to fonts the atlas owns.
    m_fonts.clear();
    atlas.Clear();
    bool complete = true;
    std::string missing;

    for (const auto& family : FAMILIES)
    {
        const bool isIcon = std::string_view(family.family) == ICON_FAMILY;
        for (int variant = 0; variant < 4; ++variant)
        {
            if (isIcon && variant != Regular)
                continue;
            const char* name = family.files[variant];
            // A variant without a file gets no entry. A request for the medium monospace font then
            // ends at the regular one in getFont's second pass.
            if (!name)
                continue;
            std::string path = findFontFile(name);
            if (path.empty() && std::string_view(family.family) == TEXT_FAMILY)
            {
                const char* alt = TEXT_FALLBACK_FILES[variant] ? TEXT_FALLBACK_FILES[variant] : TEXT_FALLBACK_FILES[0];
                path = findFontFile(alt);
            }
            if (path.empty())
            {
                complete = false;
                missing += missing.empty() ? name : std::string(", ") + name;
                continue;
            }
            for (int size : sizes())
            {
                ImFont* font = addFont(atlas, path, static_cast<float>(size),
                    isIcon ? iconRanges().Data : TEXT_RANGES, false);
                if (!font)
                {
                    complete = false;
                    continue;
                }
                // Text fonts carry the icons too, so a label can mix both.
                if (!isIcon && std::string_view(family.family) == TEXT_FAMILY)
                {
                    // Merged at nine tenths of the text size, so 16-pixel text gets 14.4-pixel
                    // icons. Without the icon file the text font is kept, just without icons.
                    std::string iconPath = findFontFile(FAMILIES[2].files[0]);
                    if (!iconPath.empty())
                        addFont(atlas, iconPath, static_cast<float>(size) * 0.9f, iconRanges().Data, true);
                }
                m_fonts.push_back({family.family, size, variant, font});
            }
        }
    }

    // With no file loaded, the built-in font is entered as regular text at 13 pixels, so getFont
    // with fallback still has something to return.
    if (m_fonts.empty())
    {
        ImFont* font = atlas.AddFontDefault();
        m_fonts.push_back({TEXT_FAMILY, 13, Regular, font});
    }
    if (!atlas.Build())
    {
        if (error)
            *error = "the font atlas could not be built";
        return false;
    }
    // The default font must belong to the context's own atlas, so another atlas leaves it
    // unchanged. This comes before any fallback that ends at FontDefault.
    if (ImGui::GetCurrentContext() && ImGui::GetIO().Fonts == &atlas)
        ImGui::GetIO().FontDefault = getFont(TEXT_FAMILY, DEFAULT_SIZE, Regular, true);
    if (!complete && error)
        *error = "font files not found: " + missing;
    return complete;
}

// The variant matters more than the size: bold at 18 gives bold at 16, even if a regular font were
// closer. Sizes 16 and 20 are equally far from 18, and the strict comparison keeps 16, which was
// loaded first.
ImFont* FontManager::getFont(std::string_view family, float size, int variant, bool fallback)
{
    const auto& fonts = instance().m_fonts;
    const FontInfo* best = nullptr;
    for (int pass = 0; pass < 2 && !best; ++pass)
    {
        // Pass 0: the variant asked for; pass 1 (fallback only): regular.
        const int want = pass == 0 ? variant : Regular;
        // The second pass would repeat the first when regular was already asked for, and without
        // fallback no substitute is allowed.
        if (pass == 1 && (!fallback || variant == Regular))
            break;
        for (const auto& info : fonts)
        {
            if (info.family != family || info.variant != want)
                continue;
            if (info.size == static_cast<int>(std::lround(size)))
                return info.font;
            if (fallback && (!best || std::fabs(info.size - size) < std::fabs(best->size - size)))
                best = &info;
        }
    }
    if (best)
        return best->font;
    if (!fallback)
        return nullptr;
    // The call repeats at most once, since the second time the family is the text family.
    if (family != TEXT_FAMILY)
        return getFont(TEXT_FAMILY, size, variant, true);
    return ImGui::GetCurrentContext() ? ImGui::GetIO().FontDefault : nullptr;
}

// The pointer leads into m_fonts, so it holds only until the next loadFonts or clear.
const FontManager::FontInfo* FontManager::describe(const ImFont* font)
{
    for (const auto& info : instance().m_fonts)
        if (info.font == font)
            return &info;
    return nullptr;
}

// The family carries over from the current font but the variant does not: useSize(20) inside bold
// text gives regular at 20 unless bold is passed.
FontManager::Guard FontManager::useSize(int size, int variant)
{
    const FontInfo* current = currentInfo();
    if (current && current->size == size && current->variant == variant)
        return Guard(nullptr);
    std::string family = current ? current->family : std::string(TEXT_FAMILY);
    return Guard(getFont(family, static_cast<float>(size), variant, true));
}

// Keeps the current family and size; for a font the manager does not know, it starts from the text
// family at DEFAULT_SIZE.
FontManager::Guard FontManager::useVariant(int variant)
{
    const FontInfo* current = currentInfo();
    if (current && current->variant == variant)
        return Guard(nullptr);
    int size = current ? current->size : DEFAULT_SIZE;
    std::string family = current ? current->family : std::string(TEXT_FAMILY);
    return Guard(getFont(family, static_cast<float>(size), variant, true));
}

FontManager::Guard FontManager::useFont(std::string_view family, int size, int variant)
{
    const FontInfo* current = currentInfo();
    // All three must match to skip the push; the guard returned then pops nothing.
    if (current && current->family == family && current->size == size && current->variant == variant)
        return Guard(nullptr);
    return Guard(getFont(family, static_cast<float>(size), variant, true));
}

float FontManager::getCurrentSize()
{
    if (!ImGui::GetCurrentContext())
        return 0.0f;
    const FontInfo* current = currentInfo();
    // Gives the size the font was loaded at, and ImGui's own figure for a font the manager does
    // not know.
    return current ? static_cast<float>(current->size) : ImGui::GetFontSize();
}

// Works on the rectangle of the item submitted last, so call it directly after that item and
// inside its window.
void FontManager::underline()
{
    ImVec2 min = ImGui::GetItemRectMin();
    ImVec2 max = ImGui::GetItemRectMax();
    ImU32 color = ImGui::GetColorU32(ImGuiCol_Text);
    ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), ImVec2(max.x, max.y), color, 1.0f);
}

} // namespace Application
