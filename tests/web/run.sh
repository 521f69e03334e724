#!/usr/bin/env bash
# The page in headless Chromium: the web preset's build, its test page and zip,
# against the linux preset's headless run (tests/web/page_test.py); and the page
# installed and offline, against the linux preset's icon generator
# (tests/web/install_test.py).
#   tests/web/run.sh [WEB_BUILD [LINUX_BUILD]]   build/web and build/linux by default
# Screenshots for a person to look at go to WEB_BUILD/page-test/*.png.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
web=$(realpath -m "${1:-$repo/build/web}")
linux=$(realpath -m "${2:-$repo/build/linux}")

if [ ! -x "$linux/tests/web/script_frames" ]; then
    echo "tests/web/run.sh: $linux/tests/web/script_frames is missing: build the linux preset first" >&2
    exit 1
fi
# The system's Python, which has Debian's websocket module.
status=0
/usr/bin/python3 "$here/page_test.py" "$web" "$linux" "$web/page-test" || status=1
/usr/bin/python3 "$here/install_test.py" "$web" "$linux" || status=1
exit $status
