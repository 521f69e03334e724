/*
 * Checks when the headless layer asks a window to paint and what BeginPaint does then. A visible
 * window gets an invalid area through invalidate, showing, moving with repaint or a size change,
 * and WM_PAINT follows when advance runs or UpdateWindow is called. Tests that store the
 * PAINTSTRUCT in painted use it to count the paints and to check the area handed over. advance(0)
 * delivers what is pending without moving the clock.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "headless/control.h"
#include "tests/headless/layer_test.h"

namespace {

using Picture = std::vector<std::string>;

class PaintingTest : public LayerTest {
protected:
    // Paints the invalid area red through the BeginPaint context and keeps what BeginPaint filled in.
    void paintRed()
    {
        // Replaces the handler set before. Messages other than WM_PAINT get the default handling,
        // so the erase sent by BeginPaint still takes place.
        handle = [this](const Message& message) -> std::optional<LRESULT> {
            if (message.message != WM_PAINT) {
                return std::nullopt;
            }
            PAINTSTRUCT paint;
            BeginPaint(message.window, &paint);
            painted.push_back(paint);
            // Larger than the windows used here; the context cuts it down to the invalid area.
            RECT all{0, 0, 100, 100};
            FillRect(paint.hdc, &all, CreateSolidBrush(red));
            EndPaint(message.window, &paint);
            return 0;
        };
    }

    std::vector<PAINTSTRUCT> painted;
};

// BeginPaint erases the invalid area with the class brush, hands it over as
// rcPaint, keeps the drawing inside it and leaves nothing more to paint.
TEST_F(PaintingTest, BeginPaintErasesAndClipsToTheInvalidAreaThenValidates)
{
    HWND window = makeWindow(8, 4, true);
    RECT all{0, 0, 8, 4};
    // White covers the background painted when the window was shown, so 'b' in the later pictures
    // comes from the new erase.
    FillRect(GetDC(window), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    received.clear();
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message != WM_PAINT) {
            return std::nullopt;
        }
        PAINTSTRUCT paint;
        BeginPaint(message.window, &paint);
        painted.push_back(paint);
        EXPECT_EQ(picture(window, 8, 4), (Picture{"WWWWWWWW", "WbbbbWWW", "WbbbbWWW", "WWWWWWWW"}))
            << "erased before the procedure paints";
        // Spans columns 0 and 1 over the full height, but just column 1 of rows 1 and 2 lies in
        // the paint area and turns red.
        RECT left{0, 0, 2, 4};
        FillRect(paint.hdc, &left, CreateSolidBrush(red));
        EndPaint(message.window, &paint);
        return 0;
    };
    // The two areas join into their bounding box {1, 1, 5, 3} and cause a single WM_PAINT. The box
    // takes in columns 3 and 4 of row 1, which neither rectangle covers.
    headless::invalidate(window, RECT{1, 1, 3, 3});
    headless::invalidate(window, RECT{2, 2, 5, 3});
    headless::advance(0);

    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].rcPaint.left, 1);
    EXPECT_EQ(painted[0].rcPaint.top, 1);
    EXPECT_EQ(painted[0].rcPaint.right, 5);
    EXPECT_EQ(painted[0].rcPaint.bottom, 3);
    EXPECT_FALSE(painted[0].fErase) << "the default handling erased it";
    // BeginPaint sends the erase while WM_PAINT is being handled, hence this order. The messages
    // of creation and showing are absent because received was cleared.
    EXPECT_EQ(messageNames(), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(picture(window, 8, 4), (Picture{"WWWWWWWW", "WRbbbWWW", "WRbbbWWW", "WWWWWWWW"}));
    headless::advance(0);
    EXPECT_EQ(painted.size(), 1u) << "validated";
}

TEST_F(PaintingTest, ProcedureThatDeclinesTheEraseIsToldToEraseItself)
{
    HWND window = makeWindow(2, 1, false);
    paintRed();
    // A copy is needed: the new handler replaces handle, so calling handle from inside it would
    // recurse without end.
    const auto paintRedHandler = handle;
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == WM_ERASEBKGND) {
            // Zero says the background was not erased, and BeginPaint passes that on as fErase.
            return 0;
        }
        return paintRedHandler(message);
    };
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(painted[0].fErase);
    EXPECT_EQ(picture(window, 2, 1), (Picture{"RR"}));
}

// Only a visible window with something invalid gets WM_PAINT; a window that
// becomes visible has all of it to paint.
TEST_F(PaintingTest, ShowingAWindowPaintsItWhole)
{
    HWND window = makeWindow(3, 2, false);
    paintRed();
    // If showing the window did not invalidate the rest, rcPaint would end at (1, 1) and not at
    // (3, 2) as checked below.
    headless::invalidate(window, RECT{0, 0, 1, 1});
    headless::advance(0);
    EXPECT_TRUE(painted.empty()) << "hidden";
    EXPECT_FALSE(ShowWindow(window, SW_SHOW)) << "it was hidden before";
    headless::advance(0);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].rcPaint.right, 3);
    EXPECT_EQ(painted[0].rcPaint.bottom, 2);
    EXPECT_TRUE(ShowWindow(window, SW_SHOW));
    headless::advance(0);
    EXPECT_EQ(painted.size(), 1u) << "already visible: nothing new to paint";
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceOnlyWhenSomethingIsInvalid)
{
    HWND window = makeWindow(3, 2, false);
    paintRed();
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(painted.empty()) << "no loop has run yet";
    UpdateWindow(window);
    EXPECT_EQ(painted.size(), 1u);
    UpdateWindow(window);
    EXPECT_EQ(painted.size(), 1u);
    EXPECT_EQ(picture(window, 3, 2), (Picture{"RRR", "RRR"}));
}

TEST_F(PaintingTest, MoveWindowWithRepaintInvalidatesTheWholeClientArea)
{
    HWND window = makeWindow(3, 2, true);
    // Installed after the window was shown and painted, so that first paint is not counted.
    paintRed();
    MoveWindow(window, 10, 10, 3, 2, FALSE);
    headless::advance(0);
    EXPECT_TRUE(painted.empty()) << "same size, no repaint asked";
    MoveWindow(window, 20, 20, 3, 2, TRUE);
    headless::advance(0);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].rcPaint.right, 3);
    EXPECT_EQ(painted[0].rcPaint.bottom, 2);
    const RECT outer = headless::window(window).outer;
    EXPECT_EQ(outer.left, 20);
    // The height stays 2, so the bottom is 20 + 2.
    EXPECT_EQ(outer.bottom, 22);
}

// A new size brings a new surface; a class that redraws on size changes has
// it painted whole even when the move asks for no repaint.
TEST_F(PaintingTest, SizeChangeOfARedrawingClassRepaintsTheNewSurface)
{
    WNDCLASSA redrawing{};
    redrawing.style = CS_HREDRAW | CS_VREDRAW;
    // Messages to this class bypass the fixture, so handle and received play no part. The default
    // handling erases with the white class brush.
    redrawing.lpfnWndProc = DefWindowProcA;
    redrawing.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    redrawing.lpszClassName = "Redrawing";
    ASSERT_NE(RegisterClassA(&redrawing), 0);
    HWND window = CreateWindowExA(0, "Redrawing", "", 0, 0, 0, 2, 1, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    // The width goes from 2 to 3 and the height from 1 to 2. The new surface becomes invalid at
    // once, but it stays unpainted until advance delivers the paint.
    MoveWindow(window, 0, 0, 3, 2, FALSE);
    EXPECT_EQ(picture(window, 3, 2), (Picture{"...", "..."})) << "never painted";
    headless::advance(0);
    EXPECT_EQ(picture(window, 3, 2), (Picture{"WWW", "WWW"}));
}

}  // namespace
