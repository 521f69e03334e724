/*
 * Loads a shortcut file into a COM shell link object and prints the facts it stores as report
 * lines. reportShortcut owns the COM session and the link, and lends the link to reportLink, which
 * loads the file and reads it. A fact whose getter fails is left out without changing the status.
 */
#include "shortcut_facts.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "probe_report.h"

namespace {

std::wstring wide(const char* text)
{
    // With length -1 the size counts the ending null, so "a.lnk" gives 6 and the string is cut
    // back to 5 characters.
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring result(size, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, result.data(), size);
    result.resize(size - 1);
    return result;
}

int reportLink(IShellLinkW* link, const char* path)
{
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        report("shortcut", "no-file-interface");
        return 1;
    }
    const HRESULT loaded = file->Load(wide(path).c_str(), STGM_READ);
    // Released before the result is checked, so that both outcomes drop it; the loaded data stays
    // with link.
    file->Release();
    if (FAILED(loaded)) {
        report("shortcut", "unreadable");
        return 1;
    }
    report("shortcut", "read");
    wchar_t text[MAX_PATH];
    // SLGP_RAWPATH: the target as stored, not resolved against what exists now.
    if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) {
        report("target", utf8(text));
    }
    if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) {
        report("working-directory", utf8(text));
    }
    int iconIndex = 0;
    if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &iconIndex))) {
        report("icon", utf8(text) + "," + std::to_string(iconIndex));
    }
    return 0;
}

}  // namespace

int reportShortcut(const char* path)
{
    if (FAILED(CoInitialize(nullptr))) {
        report("shortcut", "no-com");
        return 1;
    }
    IShellLinkW* link = nullptr;
    int status = 1;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        status = reportLink(link, path);
        // The link must go before CoUninitialize ends COM.
        link->Release();
    } else {
        report("shortcut", "no-shell-link");
    }
    CoUninitialize();
    return status;
}
