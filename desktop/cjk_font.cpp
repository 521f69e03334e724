/*
 * Asks fontconfig for the sans-serif font closest to Simplified Chinese and accepts it only if it
 * covers the label's characters. The same character set serves twice, first as part of the request
 * and then as the test of the answer. Each call loads the configuration afresh and releases it on
 * return, so the result keeps its own copy of the path.
 */
#include "desktop/cjk_font.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace desktop {

namespace {

struct FontconfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcCharSet* characters) const { FcCharSetDestroy(characters); }
};

template <typename Object>
using Owned = std::unique_ptr<Object, FontconfigRelease>;

// The label's characters, which a font without Chinese glyphs lacks; a
// Japanese font lacks 确, the simplified form, too.
Owned<FcCharSet> labelCharacters()
{
    Owned<FcCharSet> characters(FcCharSetCreate());
    const auto* text = reinterpret_cast<const FcChar8*>(okLabel);
    // The terminating zero is left out: 确定 takes three bytes a character in UTF-8, so 7 - 1 = 6
    // bytes and two turns of the loop.
    int left = static_cast<int>(sizeof okLabel - 1);
    while (left > 0) {
        FcChar32 character = 0;
        const int length = FcUtf8ToUcs4(text, &character, left);
        if (length <= 0) {
            break;
        }
        FcCharSetAddChar(characters.get(), character);
        text += length;
        left -= length;
    }
    return characters;
}

}  // namespace

std::optional<FontFile> findCjkFont()
{
    const Owned<FcConfig> config(FcInitLoadConfigAndFonts());
    if (config == nullptr) {
        return std::nullopt;
    }
    const Owned<FcCharSet> wanted = labelCharacters();
    const Owned<FcPattern> pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    // fontconfig wants both substitutions made before the match.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // The best match is whatever font comes closest, so it is checked for the characters.
    const Owned<FcPattern> match(FcFontMatch(config.get(), pattern.get(), &result));
    // These two point into match, which keeps owning them: neither is freed here.
    FcChar8* file = nullptr;
    FcCharSet* has = nullptr;
    int index = 0;
    if (match == nullptr || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch ||
        FcCharSetIsSubset(wanted.get(), has) == FcFalse) {
        return std::nullopt;
    }
    // The result is not needed: a pattern without an index leaves 0, the first face.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace desktop
