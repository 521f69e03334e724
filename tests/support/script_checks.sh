# shellcheck shell=bash
# Sourced by the test scripts: one PASS or FAIL line a check, and the summary
# that ends the script, failing when any check failed.

passed=0
failed=0
pass() {
    passed=$((passed + 1))
    echo "PASS $1"
}
fail() {
    failed=$((failed + 1))
    echo "FAIL $1${2:+: $2}"
}
expect() {
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "expected '$2', got '$3'"; fi
}

# Whether the program file EXE is a Windows GUI program importing only system
# libraries (tests/wine/check_exe.sh); WHAT names it in the line.
expect_system_imports() {
    local report
    if report=$("$(dirname "${BASH_SOURCE[0]}")/../wine/check_exe.sh" "$1" 2>&1); then
        pass "$2 is a GUI program importing only system libraries (${report##*imports: })"
    else
        fail "$2 is a GUI program importing only system libraries" "$(tr '\n' ';' <<<"$report")"
    fi
}

# The version that the packages of the build tree BUILD carry, as its
# CPackConfig.cmake says; nothing when the tree has none.
package_version() {
    sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$1/CPackConfig.cmake" 2>/dev/null
}

summary() {
    echo "$passed passed, $failed failed"
    if [ "$failed" -ne 0 ]; then exit 1; fi
    exit 0
}
