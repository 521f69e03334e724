/*
 * Turns the probe's findings into UTF-8 and prints each as a line of name and value.
 */
#include "probe_report.h"

#include <windows.h>

#include <cstdio>

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    // The size counted the terminating null, dropped here: empty text gives 1 and leaves 0 bytes.
    bytes.resize(size - 1);
    return bytes;
}

void report(const char* name, const std::string& value)
{
    std::printf("%s %s\n", name, value.c_str());
}
