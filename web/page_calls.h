// What the program asks of its page: the functions of page_library.js, which
// hand everything on to the page's script (web/page/script/, joined into page.js).
#pragma once

#include <windows.h>

#include <cstdint>

#include "web/page_event.h"

extern "C" {

// Sleeps until an event comes or timeoutMs pass (-1: until an event comes),
// the one call the program is suspended in while the browser runs on.
void qx_page_wait(int timeoutMs);
// Moves the oldest event waiting into *event; 0 when none waits.
int qx_page_take_event(web::PageEvent* event);
double qx_page_now();  // the program's clock, milliseconds: the browser's, standing still while the page is hidden

// The main window's picture: the canvas is made at the client area's size, and
// presents the area drawn, from the surface in place, at the next display frame.
void qx_page_make_screen(int width, int height, const char* title, int titleLength);
void qx_page_show_screen(int visible);
void qx_page_remove_screen();
void qx_page_present(const COLORREF* pixels, int width, int height, int left, int top, int right, int bottom);
// The surface presented last is about to change unshown, or to go: the page
// draws what it still owes of it now, and reads it no more until the next present.
void qx_page_let_go_of_surface();

// Message boxes as modal dialogs, the caption and text in GBK.
void qx_page_open_box(int box, const char* caption, int captionLength, const char* text, int textLength);
void qx_page_close_box(int box);

void qx_page_program_ended(int exitCode);

// Replays. The journal of the game played is handed to the page a line at a
// time, without its line feed; a journal the player opened (PageEvent::
// replayOpened) is copied from the page into bytes, its size as the event said.
void qx_page_journal_line(const char* line, int length);
void qx_page_take_journal(char* bytes, int size);
// The name of the journal taken last, in UTF-8: up to size bytes of it copied
// into name; answers its whole length.
int qx_page_take_journal_name(char* name, int size);
// The journal taken last can be played, and a game is under way: the page asks
// the player whether to end it (PageEvent::replayAgreed, replayDeclined).
void qx_page_ask_to_replay();
// Why the journal taken last cannot be played, or how its replay ended: the
// outcome by name (web/replay_outcome.h) and its one line, in ASCII.
void qx_page_journal_refused(const char* outcome, const char* message, int messageLength);
void qx_page_replay_started();
// Where the viewer's replay stands (host::ViewerState), its time as
// replay::clockText writes it.
void qx_page_viewer_where(int paused, double speed, int line, int lines, const char* time, int timeLength,
                          int checkpoint, int checkpoints);
// A sentence a replay says in passing, as it goes on (host/replay_clock.h), in ASCII.
void qx_page_replay_said(const char* sentence, int length);
// The replay has ended and the viewer has left it: the frame goes.
void qx_page_replay_ended(const char* outcome, const char* message, int messageLength);
// The replay has come to its end, where the viewer stays, on its last frame,
// until it moves back (qx_page_replay_started again), opens another journal,
// or leaves (qx_page_viewer_left).
void qx_page_replay_at_its_end(const char* outcome, const char* message, int messageLength);
void qx_page_viewer_left();
// The game is the player's from here (replay/take_over.h): the outcome's line
// says where. The journal's lines that follow are the taken-over game's.
void qx_page_taken_over(const char* message, int messageLength);

// The test build's page: its choices of clock, seed and replay speed, and the
// main window's last picture after each run, as a journal's final frame is kept.
int qx_page_scripted_clock();
int qx_page_test_seed();
double qx_page_test_replay_speed();
void qx_page_test_final_frame(const char* line);

}
