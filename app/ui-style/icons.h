// Icon glyphs of the icon font, as UTF-8 texts. The font is registered under
// the family name "icomoon"; the glyphs come from the Font Awesome 4 font of
// the Debian package fonts-font-awesome. Draw them with `Icon` pushed.
#pragma once

#define TL_ICON(name, text) inline constexpr const char* name = text;

TL_ICON(icon_circle, "\uf111")
TL_ICON(icon_checkmark, "\uf00c")
TL_ICON(icon_checkmark4, "\uf058")
TL_ICON(icon_cross, "\uf00d")
TL_ICON(icon_cross2, "\uf057")
TL_ICON(icon_close2, "\uf05c")
TL_ICON(icon_info4, "\uf05a")
TL_ICON(icon_notification, "\uf06a")
TL_ICON(icon_notification2, "\uf12a")
TL_ICON(icon_pause2, "\uf04c")
TL_ICON(icon_question, "\uf128")
TL_ICON(icon_question4, "\uf059")
TL_ICON(icon_recording, "\uf192")
TL_ICON(icon_reload, "\uf021")
TL_ICON(icon_spinner2, "\uf110")
TL_ICON(icon_spinner3, "\uf1ce")
TL_ICON(icon_toggle_off, "\uf204")
TL_ICON(icon_toggle_on, "\uf205")
TL_ICON(icon_volume_high, "\uf028")
TL_ICON(icon_warning2, "\uf071")
TL_ICON(icon_warning3, "\uf06a")
TL_ICON(icon_folder_open_o, "\uf115")
TL_ICON(icon_square_up_right, "\uf08e")
TL_ICON(icon_square_down_left, "\uf090")
TL_ICON(icon_plus, "\uf067")
TL_ICON(icon_cog, "\uf013")
TL_ICON(icon_minus, "\uf068")

#undef TL_ICON

// First and last code point of the glyphs above, for the font atlas.
inline constexpr unsigned ICON_GLYPH_FIRST = 0xf000;
inline constexpr unsigned ICON_GLYPH_LAST = 0xf2e0;
