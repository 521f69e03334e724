#include "desktop/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char* name;
    std::string gbk;
    std::string utf8;
};

class GbkTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(GbkTextTest, ConvertsWhatItCanAndMarksTheRest)
{
    EXPECT_EQ(desktop::gbkToUtf8(GetParam().gbk), GetParam().utf8);
}

const std::string mark = desktop::unconvertibleMark;

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkTextTest,
    ::testing::Values(
        TextCase{"empty", "", ""}, TextCase{"ascii", "Qx_Stakko\n<F1>", "Qx_Stakko\n<F1>"},
        // The help box's caption and the game-over text.
        TextCase{"caption", "\xb0\xef\xd6\xfa", "帮助"},
        TextCase{"gameOver", ":)\xcb\xc0\xc1\xcb......", ":)死了......"},
        // 0xFF begins no character; what follows still converts.
        TextCase{"badByte", "<F1>\xff\xb0\xef\xd6\xfa", "<F1>" + mark + "帮助"},
        TextCase{"badBytes", "\xff\xff" "ab", mark + mark + "ab"},
        // A lead byte whose next byte cannot end a character is marked alone; that byte is read afresh.
        TextCase{"badTrail", "\xb0\x09x", mark + "\tx"},
        TextCase{"cutOff", "\xb0\xef\xd6", "帮" + mark}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
