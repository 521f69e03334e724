/*
 * Opens a program file as data and prints which resource types and group icons it holds, then the
 * languages and images of one icon if it is present. The enumeration callbacks append to a string
 * whose address travels through the LONG_PTR argument, and the finished string is reported once
 * the enumeration returns. The module stays loaded until the last report, since the icon's
 * directory is read in place.
 */
#include "resource_facts.h"

#include <windows.h>

#include <string>

#include "probe_report.h"

namespace {

constexpr char programIcon[] = "QXSTAKKO";

// The layout of a group icon resource: a directory and one entry an image.
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct GroupIconDirectory {
    WORD reserved;
    WORD type;
    WORD count;  // entries follow
};
#pragma pack(pop)

std::string resourceName(LPCSTR name)
{
    // A small integer id travels in the pointer itself and must not be read as a string:
    // RT_GROUP_ICON comes out as "14".
    return IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name);
}

void addWord(std::string& list, const std::string& word, const char* separator = " ")
{
    if (!list.empty()) {
        list += separator;
    }
    list += word;
}

BOOL CALLBACK addType(HMODULE, LPSTR type, LONG_PTR list)
{
    addWord(*reinterpret_cast<std::string*>(list), resourceName(type));
    // TRUE keeps the enumeration going to the next type.
    return TRUE;
}

BOOL CALLBACK addName(HMODULE, LPCSTR, LPSTR name, LONG_PTR list)
{
    addWord(*reinterpret_cast<std::string*>(list), resourceName(name));
    return TRUE;
}

BOOL CALLBACK addLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list)
{
    addWord(*reinterpret_cast<std::string*>(list), std::to_string(language));
    return TRUE;
}

void reportGroupIcon(HMODULE program, LPCSTR name)
{
    std::string languages;
    EnumResourceLanguagesA(program, RT_GROUP_ICON, name, addLanguage, reinterpret_cast<LONG_PTR>(&languages));
    report("group-icon-languages", languages);
    HRSRC found = FindResourceA(program, name, RT_GROUP_ICON);
    const auto* directory = static_cast<const GroupIconDirectory*>(LockResource(LoadResource(program, found)));
    // The entries start right after the 6-byte directory. Packing to 2 keeps each entry at 14
    // bytes; default alignment would pad it to 16 and misplace the second image onward.
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(directory + 1);
    std::string images;
    for (int i = 0; i < directory->count; ++i) {
        const GroupIconEntry& entry = entries[i];
        addWord(images,
                std::to_string(entry.width) + "x" + std::to_string(entry.height) + " " +
                    std::to_string(entry.colourCount) + " colours " + std::to_string(entry.bitCount) + " bits",
                ", ");
    }
    report("group-icon-images", images);
}

}  // namespace

int reportResources(const char* path)
{
    // Mapped as data, so none of the program's code runs.
    HMODULE program = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (program == nullptr) {
        report("resources", "unreadable");
        return 1;
    }
    std::string types;
    EnumResourceTypesA(program, addType, reinterpret_cast<LONG_PTR>(&types));
    report("resource-types", types);
    std::string groupIcons;
    EnumResourceNamesA(program, RT_GROUP_ICON, addName, reinterpret_cast<LONG_PTR>(&groupIcons));
    report("group-icons", groupIcons);
    if (FindResourceA(program, programIcon, RT_GROUP_ICON) != nullptr) {
        reportGroupIcon(program, programIcon);
    }
    FreeLibrary(program);
    return 0;
}
