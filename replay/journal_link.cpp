/*
 * Carries a journal inside a link's fragment, in both directions. Making a link deflates the text
 * with zlib, writes the bytes as base64url and puts them after the address and the key; reading
 * one undoes these steps in reverse. Both directions hold to the same longest link. Decoding is
 * strict, so that a damaged link is refused with a reason instead of giving another text.
 */
#include "replay/journal_link.h"

#include <zlib.h>

#include <array>
#include <optional>

namespace replay {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int bitsPerCharacter = 6;
constexpr int bitsPerByte = 8;
constexpr std::size_t inflateChunk = 1 << 16;
// Also a marker: journalOfLink looks for this beginning to tell whether a reason is already a
// whole message.
constexpr char damaged[] = "the link's journal is damaged: ";

std::string base64url(std::string_view bytes)
{
    // Bits enter at the low end and leave six at a time from the top of those held; older ones
    // above them are masked off. The last character is filled up with zero bits and no padding
    // sign follows: the single byte 0x4D gives 010011 and 01 0000, which is "TQ".
    std::string text;
    unsigned bits = 0;
    int held = 0;
    for (const char byte : bytes) {
        bits = (bits << bitsPerByte) | static_cast<unsigned char>(byte);
        held += bitsPerByte;
        while (held >= bitsPerCharacter) {
            held -= bitsPerCharacter;
            text += alphabet[(bits >> held) & 0x3F];
        }
    }
    if (held > 0) {
        text += alphabet[(bits << (bitsPerCharacter - held)) & 0x3F];
    }
    return text;
}

// The bytes, or nothing with why: a character of another alphabet, or an end
// no encoder writes (a lone character, or unused bits that are not 0), which
// would let a changed character decode to the same bytes.
std::optional<std::string> fromBase64url(std::string_view text, std::string& why)
{
    std::array<int, 256> values{};
    values.fill(-1);
    for (int value = 0; value < 64; ++value) {
        values[static_cast<unsigned char>(alphabet[value])] = value;
    }
    std::string bytes;
    unsigned bits = 0;
    int held = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int value = values[static_cast<unsigned char>(text[at])];
        if (value < 0) {
            why = "its character " + std::to_string(at + 1) + " is none of base64url's";
            return std::nullopt;
        }
        bits = (bits << bitsPerCharacter) | static_cast<unsigned>(value);
        held += bitsPerCharacter;
        if (held >= bitsPerByte) {
            held -= bitsPerByte;
            bytes += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    // Whole bytes leave 0, 2 or 4 bits over, and a lone last character leaves 6. "TQ" leaves 0000
    // after its byte and passes; "TR" would give the same byte but leaves 0001, so it is refused.
    if (held >= bitsPerCharacter || (bits & ((1U << held) - 1)) != 0) {
        why = "its last character is not one that ends a journal's text";
        return std::nullopt;
    }
    return bytes;
}

std::string deflated(std::string_view text)
{
    // The buffer starts at the largest size the output can need; compress2 then sets size to the
    // bytes written, and the resize cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string bytes(size, '\0');
    compress2(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION);
    bytes.resize(size);
    return bytes;
}

// Whether the bits after the deflated text's last block, up to its byte's
// end, are 0, as every encoder writes them: the checksum does not cover them.
bool paddedWithZeros(const z_stream& stream)
{
    // The low bits of data_type count the unused bits of the last byte consumed, fewer than 8 at a
    // block's end. Deflate fills a byte from its low bit, so the unused ones are at the top: with
    // 3 unused, the shift by 5 leaves just those.
    const int unused = stream.data_type & 0x3F;
    return unused == 0 || (stream.next_in[-1] >> (8 - unused)) == 0;
}

// The text, or nothing with why: zlib's reason, an end before the stream's
// or bytes after it, or more than largest bytes. zlib stops after each block
// (Z_BLOCK), so that the padding after the last is seen.
std::optional<std::string> inflated(std::string_view bytes, std::size_t largest, std::string& why)
{
    constexpr int lastBlock = 64;
    constexpr int atBlockEnd = 128;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        why = "zlib does not start";
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string text;
    int status = Z_OK;
    bool padded = true;
    // The size is looked at on every turn, so a short link that expands enormously stops at most
    // one chunk past the limit.
    while (status == Z_OK && text.size() <= largest && padded) {
        const std::size_t had = text.size();
        text.resize(had + inflateChunk);
        // Set anew on each turn, since the resize may have moved the text.
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + had);
        stream.avail_out = static_cast<uInt>(inflateChunk);
        status = inflate(&stream, Z_BLOCK);
        text.resize(had + inflateChunk - stream.avail_out);
        // Both flags together mark the end of the last block. The status is still Z_OK there, and
        // a further turn reads the checksum.
        if ((stream.data_type & (lastBlock | atBlockEnd)) == (lastBlock | atBlockEnd)) {
            padded = paddedWithZeros(stream);
        }
    }
    // With room to write, only input used up stops zlib short of an error.
    if (text.size() > largest) {
        why = "larger than " + std::to_string(largest >> 20) + " MiB, which no game's journal is";
    } else if (!padded) {
        why = std::string(damaged) + "the bits after its deflated text are not 0";
    } else if (status == Z_STREAM_END && stream.avail_in != 0) {
        why = std::string(damaged) + "bytes follow its deflated text";
    } else if (status == Z_BUF_ERROR) {
        why = std::string(damaged) + "it ends before its deflated text does";
    } else if (status != Z_STREAM_END) {
        why = std::string(damaged) + (stream.msg != nullptr ? stream.msg : "zlib's error " + std::to_string(status));
    }
    inflateEnd(&stream);
    // This takes why to be empty on entry: a reason left from an earlier step would turn a good
    // text into a failure.
    if (!why.empty()) {
        return std::nullopt;
    }
    return text;
}

std::string tooLong(std::size_t length)
{
    return "the link is " + std::to_string(length) + " characters long, longer than the " +
           std::to_string(longestLink) + " a link may be to be shared safely: share the journal's file instead";
}

}  // namespace

bool isLink(std::string_view text)
{
    // A link is a scheme, a colon and a '#' somewhere: "a:b#c" is one, while "./a:b#c" is a path
    // because it does not begin with a letter.
    const std::size_t colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos || text.find('#') == std::string_view::npos) {
        return false;
    }
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(text[0])) {
        return false;
    }
    for (const char c : text.substr(1, colon - 1)) {
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '.' && c != '-') {
            return false;
        }
    }
    return true;
}

LinkRead journalOfLink(std::string_view link, std::size_t largestBytes)
{
    if (link.size() > longestLink) {
        return LinkRead{"", tooLong(link.size())};
    }
    const std::string_view fragment = link.substr(link.find('#') + 1);
    const std::string key = std::string(linkKey) + "=";
    std::optional<std::string_view> value;
    // Goes through the parts between '&' signs and takes the first that begins with the key. In a
    // fragment of 7 characters split at 3, the parts start at 0 and 4; the next start, 8, is past
    // the end and stops the loop.
    for (std::size_t start = 0; start <= fragment.size() && !value.has_value();) {
        const std::size_t end = std::min(fragment.find('&', start), fragment.size());
        if (const std::string_view part = fragment.substr(start, end - start); part.starts_with(key)) {
            value = part.substr(key.size());
        }
        start = end + 1;
    }
    if (!value.has_value()) {
        return LinkRead{"", "the link holds no journal: its address has no #" + key + " part"};
    }
    std::string why;
    const std::optional<std::string> bytes = fromBase64url(*value, why);
    if (!bytes.has_value()) {
        return LinkRead{"", damaged + why};
    }
    std::optional<std::string> text = inflated(*bytes, largestBytes, why);
    if (!text.has_value()) {
        return LinkRead{"", why.starts_with(damaged) ? why : "the link's journal is " + why};
    }
    return LinkRead{std::move(*text), ""};
}

LinkMade linkOfJournal(std::string_view address, std::string_view journal)
{
    std::string link = std::string(address) + "#" + linkKey + "=" + base64url(deflated(journal));
    const std::size_t length = link.size();
    // The limit counts the address too, and the length is handed back even when the link is
    // refused.
    if (length > longestLink) {
        return LinkMade{"", tooLong(length), length};
    }
    return LinkMade{std::move(link), "", length};
}

}  // namespace replay
