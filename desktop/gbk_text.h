// The game's texts are bytes of code page 936 (GBK), as the platform's ANSI
// calls take them; SDL shows UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

// U+FFFD, the replacement character: what a byte that begins no GBK character shows as.
inline constexpr char unconvertibleMark[] = "\xef\xbf\xbd";

// Converts with iconv. A byte that cannot be converted where it stands,
// including a lead byte cut off at the end, becomes one mark, and the
// conversion goes on after it: the rest of the text still shows.
std::string gbkToUtf8(std::string_view gbk);

}  // namespace desktop
