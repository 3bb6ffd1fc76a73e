/*
 * Builds one private Fontconfig configuration for the process and makes Pango layouts that draw
 * from it. A request for a text or icon layout ends in the same helper, whose first call creates a
 * shared Pango context. Creating that context installs the configuration first, so that the font
 * map finds these fonts when it looks families up. Both the configuration and the context are
 * built once and then kept until the process ends.
 */
#include "engine/text/Fonts.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include "base/Files.h"
#include "engine/core/Log.h"

namespace engine::Fonts {
namespace {

const std::filesystem::path SystemFolder = "/usr/share/fonts/truetype";
// Pango reads this as an order of preference: a character that one family lacks is looked for in
// the next.
constexpr const char* TextFamilies = "Tajawal,Noto Sans Devanagari,Noto Sans,Noto Sans Arabic";
constexpr const char* EmojiFamily = "Noto Color Emoji";

// Pango asks for the family "emoji". The other rules scale its bitmaps, and slant letters for italics.
constexpr const char* Rules = R"(<fontconfig>
  <alias binding="strong"><family>emoji</family><prefer><family>Noto Color Emoji</family></prefer></alias>
  <match target="font">
    <test name="outline"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor"><divide>
      <name target="pattern">pixelsize</name><name target="font">pixelsize</name>
    </divide></edit>
    <edit name="matrix"><times><name>matrix</name><matrix>
      <name>pixelsizefixupfactor</name><double>0</double><double>0</double><name>pixelsizefixupfactor</name>
    </matrix></times></edit>
    <edit name="size"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
  <match target="font">
    <test name="outline"><bool>true</bool></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix"><times><name>matrix</name><matrix>
      <double>1</double><double>0.2</double><double>0</double><double>1</double>
    </matrix></times></edit>
  </match>
</fontconfig>)";

// A file that cannot be added is logged and passed over, so the remaining fonts still load.
void Add(FcConfig* config, const std::filesystem::path& file) {
    if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) return;
    Log::Error(fmt::format("The font {} is missing; scripts/setup installs it", file.string()));
}

FcConfig* NewConfig() {
    FcConfig* config = FcConfigCreate();
    // `FcConfigCreate` starts empty and no system configuration is read into it, so the rules
    // above and the files added below are all it holds.
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(Rules), true);
    for (const char* weight : {"400Regular", "500Medium", "700Bold", "800ExtraBold"}) {
        Add(config, base::AssetPath(fmt::format("fonts/Tajawal_{}.ttf", weight)));
    }
    // The last few are only for what players write.
    for (const char* name :
         {"SansDevanagari-Regular", "SansDevanagari-Bold", "Sans-Regular", "Sans-Bold", "SansArabic-Regular",
          "SansArabic-Bold", "ColorEmoji", "SansSymbols-Regular", "SansSymbols2-Regular", "SansMath-Regular",
          "SansBengali-Regular", "SansTamil-Regular", "SansHebrew-Regular", "SansThai-Regular"}) {
        // "Sans-Bold" becomes noto/NotoSans-Bold.ttf under the system folder.
        Add(config, SystemFolder / fmt::format("noto/Noto{}.ttf", name));
    }
    Add(config, SystemFolder / "material-design-icons-iconfont/MaterialIcons-Regular.ttf");
    return config;
}

PangoContext* NewContext() {
    Install();
    // Asks for the FreeType backend by name, because it is the one that looks fonts up through
    // Fontconfig. The context keeps its own reference to the map, so this one may go at the end of
    // the function.
    const GObjectPointer<PangoFontMap> map(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    PangoContext* context = pango_font_map_create_context(map.get());
    // Language and direction are fixed here; Pango would otherwise take the language from the
    // player's locale.
    pango_context_set_language(context, pango_language_from_string("en"));
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    // Rounded positions would add up to an error along a line, and widths would no longer grow in
    // step with the size.
    pango_context_set_round_glyph_positions(context, false);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    // Pango has taken a copy of the options by now.
    cairo_font_options_destroy(options);
    return context;
}

GObjectPointer<PangoLayout> NewLayoutIn(const char* families, float size, PangoWeight weight) {
    static PangoContext* const context = NewContext();
    GObjectPointer<PangoLayout> layout(pango_layout_new(context));
    PangoFontDescription* font = pango_font_description_new();
    // Pango keeps this pointer instead of copying the string, so it must outlive the description.
    // Callers pass literals or constants.
    pango_font_description_set_family_static(font, families);
    // An absolute size ignores the screen's resolution. Pango counts in 1024ths, so 24 becomes
    // 24576.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, weight);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    return layout;
}

}  // namespace

// The first call builds the configuration; later calls only make the same one current again.
void Install() {
    static FcConfig* const config = NewConfig();
    FcConfigSetCurrent(config);
}

GObjectPointer<PangoLayout> NewLayout(float size, FontWeight weight) {
    return NewLayoutIn(TextFamilies, size, ToPango(weight));
}

GObjectPointer<PangoLayout> NewIconLayout(float size) {
    return NewLayoutIn("Material Icons", size, PANGO_WEIGHT_NORMAL);
}

// ExtraBold leaves the switch for the last return, which also catches a value outside the enum.
PangoWeight ToPango(FontWeight weight) {
    switch (weight) {
        case FontWeight::Regular: return PANGO_WEIGHT_NORMAL;
        case FontWeight::Medium: return PANGO_WEIGHT_MEDIUM;
        case FontWeight::Bold: return PANGO_WEIGHT_BOLD;
        case FontWeight::ExtraBold: break;
    }
    return PANGO_WEIGHT_ULTRABOLD;
}

// Judges by the family of the font that was actually loaded, so a fallback chosen by Pango is
// recognised too. No font counts as not emoji.
bool IsEmoji(PangoFont* font) {
    if (!font) return false;
    PangoFontDescription* description = pango_font_describe(font);
    const bool isEmoji = g_strcmp0(pango_font_description_get_family(description), EmojiFamily) == 0;
    pango_font_description_free(description);
    return isEmoji;
}

}  // namespace engine::Fonts

// Fontconfig refers to its memory by offsets, which the leak checker cannot follow and takes for leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

// Keeps the leak checker from printing the suppressions it matched.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
