#include "desktop/command_line.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include "desktop/scale.h"
#include "host/replay_pacer.h"
#include "replay/exit_status.h"

namespace desktop {

namespace {

constexpr char helpText[] =
    "Usage: qxstakko [--help | --version]\n"
    "       qxstakko [--record FILE | --replay FILE [--speed X]] [--scale N]\n"
    "Qx_Stakko, a falling-block puzzle game played with the keyboard or a gamepad.\n"
    "With no option it opens the game's window on the display that DISPLAY names;\n"
    "F1 in the game shows its keys, F11 plays in full screen and back, and\n"
    "man qxstakko describes them.\n"
    "  --record FILE  play, and write the game's journal to FILE as it goes\n"
    "  --replay FILE  play the journal FILE again in the window; the keys do nothing\n"
    "                 but F11, and the close button and Alt+F4 stop it\n"
    "  --speed X      the replay X times as fast as it was played, from %g to %g;\n"
    "                 1 unless told\n"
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
    "does not read), or a journal to record that cannot be written.\n";

std::optional<int> answer(bool help)
{
    const int written = help ? std::printf(helpText, host::slowestReplay, host::fastestReplay, smallestScale,
                                           largestScale)
                             : std::printf("qxstakko %s\n", QX_VERSION);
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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed, std::chars_format::fixed);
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
    if (error != std::errc{} || end != text.data() + text.size() || scale < smallestScale || scale > largestScale) {
        return std::nullopt;
    }
    return scale;
}

std::string badSpeed(const std::string& value)
{
    char bounds[64];
    std::snprintf(bounds, sizeof bounds, "from %g to %g", host::slowestReplay, host::fastestReplay);
    return "--speed takes a number " + std::string(bounds) + ", not '" + value + "'";
}

// The options after the program's name, each given once and each with its value.
CommandLine readOptions(int argumentCount, const char* const* arguments)
{
    CommandLine line;
    std::set<std::string> given;
    for (int index = 1; index < argumentCount; ++index) {
        const std::string option = arguments[index];
        if (isQuestion(option)) {
            return refused(option + " goes alone or with " + (option == "--help" ? "--version" : "--help"));
        }
        if (option != "--record" && option != "--replay" && option != "--speed" && option != "--scale") {
            return refused("unknown argument '" + option + "'");
        }
        if (index + 1 == argumentCount) {
            return refused(option + (option == "--speed" || option == "--scale" ? " needs a number" : " needs a file"));
        }
        const std::string value = arguments[++index];
        if (!given.insert(option).second) {
            return refused(option + " is given twice");
        }
        if (option == "--record") {
            line.options.record = value;
        } else if (option == "--replay") {
            line.options.replay = value;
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
    if (line.options.record.has_value() && line.options.replay.has_value()) {
        return refused("--record and --replay go separately: a replay records nothing");
    }
    if (given.contains("--speed") && !line.options.replay.has_value()) {
        return refused("--speed is for --replay");
    }
    return line;
}

}  // namespace

CommandLine readCommandLine(int argumentCount, const char* const* arguments)
{
    if (argumentCount < 2 || !isQuestion(arguments[1])) {
        return readOptions(argumentCount, arguments);
    }
    for (int index = 2; index < argumentCount; ++index) {
        if (!isQuestion(arguments[index])) {
            return refused("unknown argument '" + std::string(arguments[index]) + "'");
        }
    }
    return CommandLine{answer(std::string_view(arguments[1]) == "--help"), {}};
}

}  // namespace desktop
