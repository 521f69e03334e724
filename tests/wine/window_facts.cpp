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

struct TitleSearch {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK findVisibleTitle(HWND window, LPARAM search)
{
    auto& wanted = *reinterpret_cast<TitleSearch*>(search);
    std::wstring text = windowText(window);
    text.erase(text.find_last_not_of(L' ') + 1);
    if (IsWindowVisible(window) && text == wanted.title) {
        wanted.found = window;
    }
    return wanted.found == nullptr;
}

// The visible top-level window titled title, but for spaces at the end: a
// wizard's caption names the page's part after a space, which may be empty.
HWND visibleWindowTitled(const wchar_t* title)
{
    TitleSearch search{title, nullptr};
    EnumWindows(findVisibleTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct TextSearch {
    const wchar_t* text;
    bool found;
};

BOOL CALLBACK findVisibleText(HWND child, LPARAM search)
{
    auto& wanted = *reinterpret_cast<TextSearch*>(search);
    wanted.found = IsWindowVisible(child) && windowText(child) == wanted.text;
    return !wanted.found;
}

// Whether a visible window inside window, at any depth, shows text.
bool showsText(HWND window, const wchar_t* text)
{
    TextSearch search{text, false};
    EnumChildWindows(window, findVisibleText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// For a failure's line: the texts of visible windows, in UTF-8.
BOOL CALLBACK addVisibleText(HWND window, LPARAM texts)
{
    std::string& list = *reinterpret_cast<std::string*>(texts);
    if (IsWindowVisible(window) && GetWindowTextLengthW(window) > 0) {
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

int reportPage(const wchar_t* title, const wchar_t* text, DWORD timeout)
{
    HWND window = nullptr;
    const bool found = waitUntil(timeout, [&window, title, text] {
        window = visibleWindowTitled(title);
        return window != nullptr && showsText(window, text);
    });
    report("page", found ? "found" : "missing");
    if (!found) {
        std::string titles;
        EnumWindows(addVisibleText, reinterpret_cast<LPARAM>(&titles));
        report("visible-windows", titles);
        if (window != nullptr) {
            std::string texts;
            EnumChildWindows(window, addVisibleText, reinterpret_cast<LPARAM>(&texts));
            report("texts", texts);
        }
    }
    return found ? 0 : 1;
}
