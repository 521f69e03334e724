// Something the player, or a test, did on the page, as page_library.js writes
// it into the program's memory by hand. The library takes the kinds and the
// field offsets from one block written from this header at build time
// (page_event_script.cmake), so the numbers below are the only copy of them;
// the asserts hold the struct to them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace web {

// Byte offsets and sizes, which the script's block lists by name too.
namespace pageEventLayout {
inline constexpr int kind = 0;
inline constexpr int number = 4;
inline constexpr int alt = 8;
inline constexpr int ctrl = 12;
inline constexpr int key = 16;
inline constexpr int code = 48;
inline constexpr int nameSize = 32;
inline constexpr int size = 80;
}  // namespace pageEventLayout

struct PageEvent {
    // The script's block lists these by name: one "name = number," a line.
    enum Kind : std::int32_t {
        keyPressed = 1,    // a key went down, or repeated: key and code as the DOM names them
        closeClicked = 2,  // the frame's close button
        boxAnswered = 3,   // a box's OK button; number is the box
        timePassed = 4,    // the test page's clock: number milliseconds pass
        keyHeld = 5,       // a touch pad's move went down: its key, sent now and repeated until keyLetGo
        keyLetGo = 6,      // that button came up
        padPressed = 7,    // a gamepad's button went down; number is its index in the standard layout
        padReleased = 8,   // that button came up
        replayOpened = 9,  // the player opened a journal, or dropped one: number is its size in bytes
        replayAgreed = 10,    // asked (qx_page_ask_to_replay), the player ends the game to replay the journal
        replayDeclined = 11,  // or keeps playing
        viewerCommand = 12,   // a control of a replay's viewer, named by key (web/viewer_commands.h); number a line
    };
    static constexpr int nameSize = pageEventLayout::nameSize;  // with the closing zero

    std::int32_t kind;
    std::int32_t number;
    std::int32_t alt;
    std::int32_t ctrl;
    char key[nameSize];
    char code[nameSize];
};

static_assert(offsetof(PageEvent, kind) == pageEventLayout::kind);
static_assert(offsetof(PageEvent, number) == pageEventLayout::number);
static_assert(offsetof(PageEvent, alt) == pageEventLayout::alt);
static_assert(offsetof(PageEvent, ctrl) == pageEventLayout::ctrl);
static_assert(offsetof(PageEvent, key) == pageEventLayout::key);
static_assert(offsetof(PageEvent, code) == pageEventLayout::code);
static_assert(sizeof(PageEvent) == pageEventLayout::size);

}  // namespace web
