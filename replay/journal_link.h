// A journal shared as a link: the page's address with the journal in its
// fragment, which never reaches a server, so any static host, or the page
// opened from the disk, can serve it:
//
//     https://example.org/qxstakko/#journal=eJy1W...
//
// The fragment's key is `journal`; among other keys it may hold, joined by
// '&', the first `journal=` is the link's. Its value is the journal's text
// deflated in zlib's format (RFC 1950, as the browser's CompressionStream
// 'deflate' writes it), whose checksum catches a character changed, then
// base64url-encoded (RFC 4648's URL alphabet, '-' and '_'), without '='
// padding, its last character's unused bits 0: one text per journal.
//
// A link is at most longestLink characters, the whole address counted: every
// browser opens and shows an address of that length whole (Chromium's
// address bar shows 32 KiB of one), and it fits in one argument of a command
// line, Windows's (32,767 characters in all) among them, and in one message
// of the chat programs that take long ones. A game by hand comes to it at
// some 870 pieces when each is dropped, 720 when each is let fall, and one
// of automatic play at 0 ms at 2,200 (bench/replay_bench.cpp); a longer one
// is shared as its file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace replay {

inline constexpr std::size_t longestLink = 32000;
inline constexpr char linkKey[] = "journal";

// Whether a name on a command line is a link rather than a file's path: it
// starts with an address's scheme ("https:", "file:") and has a fragment.
bool isLink(std::string_view text);

struct LinkRead {
    std::string journal;  // the journal's text, when problem is ""
    std::string problem;  // else one sentence: a link too long, or damaged, or holding no journal
};

// The journal of a link, up to largestBytes of it.
LinkRead journalOfLink(std::string_view link, std::size_t largestBytes);

struct LinkMade {
    std::string link;     // address#journal=..., when problem is ""
    std::string problem;  // else one sentence: the link would be longer than longestLink
    std::size_t length;   // the link's characters, made or not
};

// The link of a journal on the page at this address (without a fragment).
LinkMade linkOfJournal(std::string_view address, std::string_view journal);

}  // namespace replay
