#include "window_facts.h"

#include <cstdio>
#include <string>

#include "probe_report.h"

namespace {

constexpr char mainClass[] = "QxStakko";
constexpr char mainTitle[] = "Qx_Stakko";
// 帮助 (help): looked up as Unicode, so the box is only found when its ANSI
// caption was read in code page 936.
constexpr wchar_t helpCaption[] = L"\u5e2e\u52a9";
constexpr DWORD pollInterval = 50;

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

// Polls until found() gives true or the time is up.
template <typename Found>
bool waitUntil(DWORD timeout, Found found)
{
    const DWORD start = GetTickCount();
    while (!found()) {
        if (GetTickCount() - start >= timeout) {
            return false;
        }
        Sleep(pollInterval);
    }
    return true;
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

// The box's message is its longest child text; the others are the button's and the icon's.
std::wstring boxMessage(HWND box)
{
    std::wstring text;
    EnumChildWindows(box, keepLongestText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// For a failure's line: the titles of the visible top-level windows, in UTF-8.
BOOL CALLBACK addVisibleTitle(HWND window, LPARAM titles)
{
    std::string& list = *reinterpret_cast<std::string*>(titles);
    if (IsWindowVisible(window)) {
        list += (list.empty() ? "'" : ", '") + utf8(windowText(window)) + "'";
    }
    return TRUE;
}

std::string fourNumbers(long a, long b, long c, long d)
{
    char line[64];
    std::snprintf(line, sizeof line, "%ld %ld %ld %ld", a, b, c, d);
    return line;
}

}  // namespace

int reportHelpBox(DWORD timeout)
{
    HWND box = nullptr;
    if (!waitUntil(timeout, [&box] { return (box = FindWindowW(nullptr, helpCaption)) != nullptr; })) {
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

int reportMainWindow(DWORD timeout)
{
    HWND main = nullptr;
    if (!waitUntil(timeout, [&main] { return (main = mainWindow()) != nullptr && IsWindowVisible(main); })) {
        report("main-window", "missing");
        return 1;
    }
    RECT outer;
    GetWindowRect(main, &outer);
    RECT client;
    GetClientRect(main, &client);
    POINT clientOrigin{0, 0};
    ClientToScreen(main, &clientOrigin);
    report("outer", fourNumbers(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top));
    report("client", fourNumbers(clientOrigin.x, clientOrigin.y, client.right, client.bottom));
    return 0;
}

int closeMainWindow(DWORD timeout)
{
    HWND main = mainWindow();
    if (main == nullptr) {
        report("main-window", "missing");
        return 1;
    }
    PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    const bool gone = waitUntil(timeout, [main] { return !IsWindow(main); });
    report("main-window", gone ? "closed" : "still-open");
    return gone ? 0 : 1;
}

int reportTitledWindow(const wchar_t* title, DWORD timeout)
{
    const bool found = waitUntil(timeout, [title] {
        HWND window = FindWindowW(nullptr, title);
        return window != nullptr && IsWindowVisible(window);
    });
    report("window", found ? "found" : "missing");
    if (!found) {
        std::string titles;
        EnumWindows(addVisibleTitle, reinterpret_cast<LPARAM>(&titles));
        report("visible-windows", titles);
    }
    return found ? 0 : 1;
}
