// Looks at the running game from beside it, under the same Wine server: finds
// the help box and the main window, reports their texts and rectangles, and
// closes the window. Prints one "name value" line a fact, in UTF-8.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char mainClass[] = "QxStakko";
constexpr char mainTitle[] = "Qx_Stakko";
// 帮助 (help): looked up as Unicode, so the box is only found when its ANSI
// caption was read in code page 936.
constexpr wchar_t helpCaption[] = L"\u5e2e\u52a9";
constexpr DWORD pollInterval = 50;

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(size - 1);
    return bytes;
}

std::wstring windowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

// Line feeds become the two characters \n so that the whole text is one line.
std::string oneLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return line;
}

void report(const char* name, const std::string& value)
{
    std::printf("%s %s\n", name, value.c_str());
}

template <typename Found>
HWND waitFor(DWORD timeout, Found find)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = find()) {
            return window;
        }
        if (GetTickCount() - start >= timeout) {
            return nullptr;
        }
        Sleep(pollInterval);
    }
}

HWND mainWindow()
{
    return FindWindowA(mainClass, mainTitle);
}

BOOL CALLBACK keepLongestText(HWND child, LPARAM longest)
{
    std::wstring& text = *reinterpret_cast<std::wstring*>(longest);
    const std::wstring childText = windowText(child);
    if (childText.size() > text.size()) {
        text = childText;
    }
    return TRUE;
}

// The box's message is its longest child text; the rest are the button and the icon.
std::wstring boxMessage(HWND box)
{
    std::wstring text;
    EnumChildWindows(box, keepLongestText, reinterpret_cast<LPARAM>(&text));
    return text;
}

int helpBox(DWORD timeout)
{
    HWND box = waitFor(timeout, [] { return FindWindowW(nullptr, helpCaption); });
    if (box == nullptr) {
        report("help-box", "missing");
        return 1;
    }
    report("help-box", "found");
    HWND owner = GetWindow(box, GW_OWNER);
    report("owner", owner != nullptr ? utf8(windowText(owner)) : std::string("none"));
    HWND main = mainWindow();
    report("main-window", main == nullptr ? "missing" : IsWindowVisible(main) ? "visible" : "hidden");
    report("text", oneLine(utf8(boxMessage(box))));
    return 0;
}

int mainWindowPlace(DWORD timeout)
{
    HWND main = waitFor(timeout, [] {
        HWND window = mainWindow();
        return window != nullptr && IsWindowVisible(window) ? window : nullptr;
    });
    if (main == nullptr) {
        report("main-window", "missing");
        return 1;
    }
    RECT outer;
    GetWindowRect(main, &outer);
    RECT client;
    GetClientRect(main, &client);
    POINT clientOrigin{0, 0};
    ClientToScreen(main, &clientOrigin);
    char line[96];
    std::snprintf(line, sizeof line, "%ld %ld %ld %ld", outer.left, outer.top, outer.right - outer.left,
                  outer.bottom - outer.top);
    report("outer", line);
    std::snprintf(line, sizeof line, "%ld %ld %ld %ld", clientOrigin.x, clientOrigin.y, client.right, client.bottom);
    report("client", line);
    return 0;
}

int closeMainWindow(DWORD timeout)
{
    HWND main = mainWindow();
    if (main == nullptr) {
        report("main-window", "missing");
        return 1;
    }
    PostMessageA(main, WM_CLOSE, 0, 0);
    const bool gone = waitFor(timeout, [main] { return IsWindow(main) ? nullptr : GetDesktopWindow(); }) != nullptr;
    report("main-window", gone ? "closed" : "still-open");
    return gone ? 0 : 1;
}

}  // namespace

int main(int argumentCount, char** arguments)
{
    // Binary, so that line ends stay single line feeds for the shell.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argumentCount != 3) {
        std::fprintf(stderr, "usage: qxstakko_probe help-box|main-window|close TIMEOUT_MS\n");
        return 2;
    }
    const char* command = arguments[1];
    const DWORD timeout = std::strtoul(arguments[2], nullptr, 10);
    if (std::strcmp(command, "help-box") == 0) {
        return helpBox(timeout);
    }
    if (std::strcmp(command, "main-window") == 0) {
        return mainWindowPlace(timeout);
    }
    if (std::strcmp(command, "close") == 0) {
        return closeMainWindow(timeout);
    }
    std::fprintf(stderr, "qxstakko_probe: unknown command %s\n", command);
    return 2;
}
