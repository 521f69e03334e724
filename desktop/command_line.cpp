/*
 * Turns the program's arguments into a CommandLine that holds either an exit status, when a
 * question was answered or the arguments were refused, or the options to run with. The first
 * argument decides the path: a question is printed by answer, and everything else goes to
 * readOptions. That function checks each value by itself as it reads, then has disagreement check
 * the combination. Each refusal goes through refused, which writes one line to standard error, and
 * the first problem found ends the reading.
 */
#include "desktop/command_line.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include "desktop/scale.h"
#include "host/replay_clock.h"
#include "replay/exit_status.h"

namespace desktop {

namespace {

// This is a printf format: its conversions, three %g and then two %d, must keep the number, order
// and types of the arguments answer passes. A literal percent sign in the text would have to be
// doubled.
constexpr char helpText[] =
    "Usage: qxstakko [--help | --version]\n"
    "       qxstakko [--record FILE | --replay FILE [--speed X]] [--scale N]\n"
    "       qxstakko --replay FILE --from LINE|TIME --play [--record FILE] [--scale N]\n"
    "Qx_Stakko, a falling-block puzzle game played with the keyboard or a gamepad.\n"
    "With no option it opens the game's window on the display that DISPLAY names;\n"
    "F1 in the game shows its keys, F11 plays in full screen and back, and\n"
    "man qxstakko describes them.\n"
    "  --record FILE  play, and write the game's journal to FILE as it goes\n"
    "  --replay FILE  play the journal FILE again in the window; the keys do nothing\n"
    "                 but F11, and the close button and Alt+F4 stop it. FILE may be\n"
    "                 \"-\" for standard input, or a journal's link as the game's page\n"
    "                 shares it\n"
    "  --speed X      the replay X times as fast as it was played, from %g to %g;\n"
    "                 1 unless told; no wait of the journal takes more than %g s\n"
    "  --from LINE|TIME --play\n"
    "                 take the replay over: it goes to the journal's line, or its\n"
    "                 time (41.5s, 700ms, 2:05), unshown, and the game is yours to\n"
    "                 play on from there (from the box's answer when it is in a box);\n"
    "                 with --record, its journal is the replay's up to there, then\n"
    "                 your play\n"
    "  --scale N      the window N times as large, each of the game's pixels N x N\n"
    "                 of the screen's, from %d to %d; unless told, the desktop's\n"
    "                 scale (GDK_SCALE, or Xft.dpi over 96) as far as it fits\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit; given with --help, the first\n"
    "                 of the two answers\n"
    "Exit status: 0 when the game's window was closed, a replay played out (to its\n"
    "end, to where its journal was cut short, or until stopped), or the help or\n"
    "the version printed; 1 when the game could not start (no display, SDL or a\n"
    "font missing) or had to stop, the journal could not be written to its end,\n"
    "a replay went another way than its journal, or the help or the version could\n"
    "not be written; 2, with nothing run, for an argument it does not take, a\n"
    "journal it cannot read or replay (another build's, or one with a line that\n"
    "does not read or that no game could make, or a link too long or damaged), a\n"
    "journal to record that cannot be written, or a moment to take over at that\n"
    "the journal's game ends before. A game taken over ends as a game does.\n";

std::optional<int> answer(bool help)
{
    const int written = help ? std::printf(helpText, host::slowestReplay, host::fastestReplay,
                                           static_cast<double>(host::longestReplayGapMs) / 1000, smallestScale,
                                           largestScale)
                             : std::printf("qxstakko %s\n", QX_VERSION);
    // Output may sit in the buffer after printf succeeds, so an error such as a full disk can
    // first show at the flush. Both must succeed for exitDone.
    if (written >= 0 && std::fflush(stdout) == 0) {
        return replay::exitDone;
    }
    std::fprintf(stderr, "qxstakko: cannot write the %s to standard output: %s\n", help ? "help" : "version",
                 std::strerror(errno));
    return replay::exitFailed;
}

// --help and --version, which answer instead of running anything.
bool isQuestion(std::string_view argument)
{
    return argument == "--help" || argument == "--version";
}

CommandLine refused(const std::string& why)
{
    std::fprintf(stderr, "qxstakko: %s; try qxstakko --help\n", why.c_str());
    return CommandLine{replay::exitRefused, {}};
}

// A number in plain decimals, within the speeds a replay is shown at.
std::optional<double> speedOf(std::string_view text)
{
    double speed = 0;
    // The fixed format takes no exponent: for "1e1" the reading stops at the e, and the test of
    // end below refuses the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed, std::chars_format::fixed);
    // The range is written as a negated "within" because from_chars also reads "nan", which
    // compares false with everything. Testing for below or above the bounds would let it through.
    if (error != std::errc{} || end != text.data() + text.size() ||
        !(speed >= host::slowestReplay && speed <= host::fastestReplay)) {
        return std::nullopt;
    }
    return speed;
}

// A whole number in plain decimals, within the scales.
std::optional<int> scaleOf(std::string_view text)
{
    int scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // Text left over is refused as well as text that does not start with a number: "2.5" reads as
    // 2 and stops at the point. A number too large for an int comes back as an error.
    if (error != std::errc{} || end != text.data() + text.size() || scale < smallestScale || scale > largestScale) {
        return std::nullopt;
    }
    return scale;
}

std::string badSpeed(const std::string& value)
{
    char bounds[64];
    // %g writes a bound such as 0.5 as it stands, where std::to_string would give 0.500000.
    std::snprintf(bounds, sizeof bounds, "from %g to %g", host::slowestReplay, host::fastestReplay);
    return "--speed takes a number " + std::string(bounds) + ", not '" + value + "'";
}

// What each option's value is: a file, a number, a moment; --play has none.
std::string needs(const std::string& option)
{
    if (option == "--speed" || option == "--scale") {
        return "a number";
    }
    // Everything not named above counts as a file, so a new option with another kind of value
    // needs its own case. --play does not get here, since readOptions goes on before it asks for a
    // value.
    return option == "--from" ? "a line or a time" : "a file";
}

// What the options say together, once each is valid alone; "" when they agree.
std::string disagreement(const Options& options, const std::set<std::string>& given)
{
    // The set shows that an option was typed, which matters for --speed: it is refused without
    // --replay even when its value is the default. The tests run in order and the first that fails
    // gives the message.
    const bool play = given.contains("--play");
    if (options.record.has_value() && options.replay.has_value() && !play) {
        return "--record and --replay go separately: a replay records nothing";
    }
    if (given.contains("--speed") && !options.replay.has_value()) {
        return "--speed is for --replay";
    }
    // True when just one of the two is there. Past this test they are both given or both absent,
    // so the next one needs to look only at play.
    if (play != options.from.has_value()) {
        return play ? "--play needs --from: the moment of the replay to play on from"
                    : "--from is for --play: the replay is taken over there";
    }
    if (play && !options.replay.has_value()) {
        return "--from and --play take a replay over: give its journal with --replay";
    }
    if (play && given.contains("--speed")) {
        return "--speed and --play cannot go together: a replay taken over goes to its moment unshown";
    }
    return "";
}

// The options after the program's name, each given once and each but --play with its value.
CommandLine readOptions(int argumentCount, const char* const* arguments)
{
    CommandLine line;
    std::set<std::string> given;
    for (int index = 1; index < argumentCount; ++index) {
        const std::string option = arguments[index];
        // A question as the first argument is handled in readCommandLine, so one found here
        // follows other options and is refused.
        if (isQuestion(option)) {
            return refused(option + " goes alone or with " + (option == "--help" ? "--version" : "--help"));
        }
        // The chain of branches below must cover the same names. Its last branch reads whatever is
        // left as a speed, so an option added only to this list would have its value taken for
        // one.
        if (option != "--record" && option != "--replay" && option != "--speed" && option != "--from" &&
            option != "--play" && option != "--scale") {
            return refused("unknown argument '" + option + "'");
        }
        if (!given.insert(option).second) {
            return refused(option + " is given twice");
        }
        if (option == "--play") {
            // Its presence in the set is all that is kept of --play.
            continue;
        }
        // Keeps the read below within the arguments: for "qxstakko --scale" the count is 2 and
        // index is 1, so the option is refused as needing a number.
        if (index + 1 == argumentCount) {
            return refused(option + " needs " + needs(option));
        }
        // The increment steps over the value, so the loop's next turn starts at an option.
        // Whatever stands here is the value, even when it begins with dashes.
        const std::string value = arguments[++index];
        if (option == "--record") {
            line.options.record = value;
        } else if (option == "--replay") {
            line.options.replay = value;
        } else if (option == "--from") {
            line.options.from = replay::positionOf(value);
            if (!line.options.from.has_value()) {
                return refused("--from takes a line or a time (523, 41.5s, 700ms, 2:05), not '" + value + "'");
            }
        } else if (option == "--scale") {
            line.options.scale = scaleOf(value);
            if (!line.options.scale.has_value()) {
                return refused("--scale takes a whole number from " + std::to_string(smallestScale) + " to " +
                               std::to_string(largestScale) + ", not '" + value + "'");
            }
        } else if (const std::optional<double> speed = speedOf(value)) {
            line.options.speed = *speed;
        } else {
            return refused(badSpeed(value));
        }
    }
    // This waits until all the options are read because they may come in any order: --speed 2
    // before --replay FILE is accepted.
    if (const std::string why = disagreement(line.options, given); !why.empty()) {
        return refused(why);
    }
    return line;
}

}  // namespace

CommandLine readCommandLine(int argumentCount, const char* const* arguments)
{
    // The count is tested first, so arguments[1] is read only when there is one. A run without
    // arguments goes to readOptions, whose loop then does nothing.
    if (argumentCount < 2 || !isQuestion(arguments[1])) {
        return readOptions(argumentCount, arguments);
    }
    // The rest must be questions too, or nothing is printed but the refusal. They are only
    // checked: "--version --help" prints the version.
    for (int index = 2; index < argumentCount; ++index) {
        if (!isQuestion(arguments[index])) {
            return refused("unknown argument '" + std::string(arguments[index]) + "'");
        }
    }
    return CommandLine{answer(std::string_view(arguments[1]) == "--help"), {}};
}

}  // namespace desktop
