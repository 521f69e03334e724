// How the probe tells the test what it found: one "name value" line a fact, in UTF-8.
#pragma once

#include <string>

std::string utf8(const std::wstring& text);
void report(const char* name, const std::string& value);
