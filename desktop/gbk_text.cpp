#include "desktop/gbk_text.h"

#include <iconv.h>

namespace desktop {

namespace {

// A GBK character of one or two bytes becomes at most three bytes of UTF-8,
// as does a byte replaced by the mark.
constexpr std::size_t utf8BytesPerByte = 3;

}  // namespace

std::string gbkToUtf8(std::string_view gbk)
{
    std::string utf8(gbk.size() * utf8BytesPerByte, '\0');
    const iconv_t converter = iconv_open("UTF-8", "CP936");
    // iconv's interface takes non-const input; it does not write through it.
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    while (inLeft > 0) {
        const bool converted = converter != reinterpret_cast<iconv_t>(-1) &&
                               iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        if (converted) {
            break;
        }
        for (const char* mark = unconvertibleMark; *mark != '\0'; ++mark) {
            *out++ = *mark;
            --outLeft;
        }
        ++in;
        --inLeft;
    }
    if (converter != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(converter);
    }
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

}  // namespace desktop
