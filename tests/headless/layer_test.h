// A fixture for tests of the headless layer: the layer as at process start and
// one window class whose procedure records every message it gets and lets the
// test handle any of them.
//
//     TEST_F(LayerTest, Something) {
//         HWND window = makeWindow(16, 8);
//         handle = [&](const Message& message) -> std::optional<LRESULT> { ... };
//         ...
//         EXPECT_EQ(messagesNamed(WM_TIMER).size(), 5u);
//     }
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "headless/control.h"

class LayerTest : public ::testing::Test {
public:
    static constexpr char className[] = "LayerTest";
    // The class background, a colour nothing else paints with.
    static constexpr COLORREF background = RGB(0, 0, 200);

protected:
    struct Message {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::int64_t at;  // headless::now() when it arrived
    };

    void SetUp() override;
    void TearDown() override;
    void registerClass();  // again, after a test's own headless::reset()

    // A window without caption, so its client area is its outer size.
    HWND makeWindow(int width, int height, bool shown = false, DWORD style = 0);
    std::vector<Message> messagesNamed(UINT message) const;
    std::vector<UINT> messageNames() const;  // every message received, in order

    std::vector<Message> received;
    // What the test does with a message; nullopt passes it to DefWindowProcA.
    std::function<std::optional<LRESULT>(const Message&)> handle;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LayerTest* running;
};

// The client area's pixels from (0, 0) as lines of letters: '.' never painted,
// 'b' the class background, 'K' black, 'W' white, 'R' red, 'G' green, '?' anything else.
std::vector<std::string> picture(HWND window, int width, int height);

// Rectangles compared and printed by their four sides.
bool operator==(const RECT& left, const RECT& right);
void PrintTo(const RECT& rect, std::ostream* out);

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
