/*
 * Implements the fixture for the headless window tests and the helpers that turn pixels and
 * rectangles into comparable values. SetUp resets the layer and registers a window class whose
 * static procedure finds the current test through a static pointer, records the message there and
 * offers it to the test's handler before the default handling.
 */
#include "tests/headless/layer_test.h"

LayerTest* LayerTest::running = nullptr;

void LayerTest::SetUp()
{
    headless::reset();
    running = this;
    registerClass();
}

void LayerTest::registerClass()
{
    // Brushes outlive a reset, so one static brush serves repeated registrations.
    static const HBRUSH backgroundBrush = CreateSolidBrush(background);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = headless::programInstance();
    windowClass.hbrBackground = backgroundBrush;
    windowClass.lpszClassName = className;
    // A failed assertion leaves just this function; a test that calls it after its own reset would
    // carry on.
    ASSERT_NE(RegisterClassA(&windowClass), 0);
}

void LayerTest::TearDown()
{
    // A window the test left open still has this procedure; with no fixture running, its messages
    // go to the default handling and do not touch a destroyed object.
    running = nullptr;
}

HWND LayerTest::makeWindow(int width, int height, bool shown, DWORD style)
{
    HWND window = CreateWindowExA(0, className, "", style, 0, 0, width, height, nullptr, nullptr,
                                  headless::programInstance(), nullptr);
    // UpdateWindow paints before it returns, so without a handler a shown window starts out in the
    // class background. By then received holds the messages of creation and showing.
    if (shown) {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    return window;
}

std::vector<LayerTest::Message> LayerTest::messagesNamed(UINT message) const
{
    std::vector<Message> found;
    for (const Message& each : received) {
        if (each.message == message) {
            found.push_back(each);
        }
    }
    return found;
}

std::vector<UINT> LayerTest::messageNames() const
{
    std::vector<UINT> names;
    for (const Message& each : received) {
        names.push_back(each.message);
    }
    return names;
}

LRESULT CALLBACK LayerTest::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (running == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // A local copy, since a handler may send further messages and recording those can move the
    // elements of received. Recording before handling lists an outer message ahead of those sent
    // from within it.
    const Message arrived{window, message, wParam, lParam, headless::now()};
    running->received.push_back(arrived);
    if (running->handle) {
        if (const std::optional<LRESULT> result = running->handle(arrived)) {
            return *result;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<std::string> picture(HWND window, int width, int height)
{
    std::vector<std::string> lines;
    for (int y = 0; y < height; ++y) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            switch (headless::pixel(window, x, y)) {
            case headless::neverPainted:
                line += '.';
                break;
            case LayerTest::background:
                line += 'b';
                break;
            case RGB(0, 0, 0):
                line += 'K';
                break;
            case RGB(255, 255, 255):
                line += 'W';
                break;
            case red:
                line += 'R';
                break;
            case green:
                line += 'G';
                break;
            default:
                line += '?';
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Global, like RECT, so that argument-dependent lookup finds it from inside gtest's comparison.
bool operator==(const RECT& left, const RECT& right)
{
    return left.left == right.left && left.top == right.top && left.right == right.right &&
           left.bottom == right.bottom;
}

void PrintTo(const RECT& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}
