#!/usr/bin/env bash
# Checks that a program file is a Windows GUI program that imports only system
# libraries, so that it runs on a bare Windows without the compiler's runtime.
#   tests/wine/check_exe.sh PROGRAM.exe
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 PROGRAM.exe" >&2
    exit 2
fi
system_libraries=(kernel32.dll user32.dll gdi32.dll msvcrt.dll)

headers=$(x86_64-w64-mingw32-objdump -p "$1")
status=0

subsystem=$(grep -E '^Subsystem' <<<"$headers" || true)
if [[ $subsystem == *"(Windows GUI)"* ]]; then
    echo "subsystem: Windows GUI"
else
    echo "subsystem is not Windows GUI: ${subsystem:-none found}"
    status=1
fi

mapfile -t imports < <(awk '/DLL Name:/ {print $3}' <<<"$headers")
if [ ${#imports[@]} -eq 0 ]; then
    echo "no imported libraries found"
    status=1
fi
for library in "${imports[@]}"; do
    if [[ " ${system_libraries[*]} " != *" ${library,,} "* ]]; then
        echo "imports a library that is not a system one: $library"
        status=1
    fi
done
echo "imports: ${imports[*]}"
exit $status
