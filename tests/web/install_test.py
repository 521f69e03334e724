"""The installable page in headless Chromium, served from 127.0.0.1: nothing
stands against installing it, its icons are the icon's picture and its
colours the page's, no favicon.ico is asked for, it plays offline once loaded,
and a new build replaces its cache at the next load. The service worker's
cache name, as the build writes it, follows the version and the files. The
zip's one-file page from file:// plays with neither a worker nor an error.
    install_test.py WEB_BUILD LINUX_BUILD"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from devtools import Browser, served  # noqa: E402
from page_support import OPEN_BOX, REPO, check, image_rgba, results, zip_page  # noqa: E402

WORKER = "service_worker.js"
# Polled: navigator.serviceWorker.ready would wait for ever on a page that registers none.
WORKER_READY = ("navigator.serviceWorker.getRegistration()"
                ".then((registration) => (registration?.active?.state) === 'activated')")
CACHE_NAMES = "caches.keys()"
BACKGROUND = "getComputedStyle(document.querySelector(%s)).backgroundColor"


def project_version():
    with open(os.path.join(REPO, "CMakeLists.txt"), encoding="utf-8") as file:
        return re.search(r"project\(\w+ VERSION ([\d.]+)", file.read()).group(1)


def worker_settings(directory):
    """The version, digest and cached files the build wrote into the service worker."""
    with open(os.path.join(directory, WORKER), encoding="utf-8") as file:
        worker = file.read()
    version = re.search(r"const version = '([^']*)';", worker).group(1)
    digest = re.search(r"const digest = '([^']*)';", worker).group(1)
    files = json.loads(re.search(r"const cachedFiles = (\[.*\]);", worker).group(1))
    return version, digest, files


def write_worker(directory, version, files):
    """What the build does for the page in directory; the process's result."""
    return subprocess.run(["cmake", "-DTEMPLATE=" + os.path.join(REPO, "web/page", WORKER),
                           "-DDIRECTORY=" + directory, "-DFILES=" + ",".join(files), "-DVERSION=" + version,
                           "-DOUTPUT=" + os.path.join(directory, WORKER),
                           "-P", os.path.join(REPO, "web/service_worker.cmake")], capture_output=True, text=True)


def copy_page(web_build):
    """The players' page, every file its worker caches and the worker, in a directory of its own."""
    copy = tempfile.mkdtemp(prefix="qxstakko-release-")
    for name in worker_settings(web_build)[2] + [WORKER]:
        shutil.copy(os.path.join(web_build, name), copy)
    return copy


def hex_colour(css):
    """#rrggbb of a computed colour, rgb(r, g, b)."""
    return "#" + "".join("%02x" % int(part) for part in re.findall(r"\d+", css)[:3])


def drawn_icon(linux_build, size):
    """The icon's picture at size, as make_icon draws it, as a list of bytes."""
    with tempfile.NamedTemporaryFile() as drawn:
        subprocess.run([os.path.join(linux_build, "tools/make_icon/make_icon"), "--rgb", str(size), drawn.name],
                       check=True)
        return list(drawn.read())


def check_icon(browser, linux_build, name, address, size):
    shown = image_rgba(browser, address)
    rgb = shown and [byte for at, byte in enumerate(shown["rgba"]) if at % 4 != 3]
    check("%s is the icon's picture at %d pixels" % (name, size),
          bool(shown) and shown["size"] == [size, size] and rgb == drawn_icon(linux_build, size),
          "shows %s" % (shown and shown["size"]))


def errors_logged(events):
    """The errors and warnings a page wrote to the console or the browser logged for it."""
    logged = []
    for event in events:
        params = event.get("params", {})
        if event["method"] == "Runtime.consoleAPICalled" and params["type"] in ("error", "warning"):
            logged.append(" ".join(str(argument.get("value", argument.get("description"))) for argument in params["args"]))
        elif event["method"] == "Runtime.exceptionThrown":
            logged.append(params["exceptionDetails"].get("text", ""))
        elif event["method"] == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
            logged.append(params["entry"]["text"])
    return logged


def check_installable(browser, linux_build, address):
    browser.call("Network.enable")
    browser.call("Log.enable")
    browser.navigate(address + "/index.html")
    check("the page reaches the help box", browser.wait_for(OPEN_BOX + " !== null", 20))
    active = check("its service worker is active", browser.wait_for(WORKER_READY, 20))
    errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
    check("Chromium finds nothing against installing the page", errors == [], str(errors))
    text = browser.call("Page.getAppManifest").get("data")
    manifest = json.loads(text) if text else {}
    check("the manifest names the game and opens it in a window of its own",
          [manifest.get(key) for key in ("name", "short_name", "display")] == ["Qx_Stakko", "Qx_Stakko", "standalone"],
          str(manifest))
    colours = [manifest.get("background_color"), manifest.get("theme_color")]
    # The help box is the active window: the frame's caption is grey while the page lacks the keyboard.
    page = [hex_colour(browser.evaluate(BACKGROUND % json.dumps(element)))
            for element in ("body", "dialog.box[open] .caption")]
    check("its background and theme colours are the page's background and an active window's caption",
          colours == page,
          "%s against %s" % (colours, page))
    icons = manifest.get("icons", [])
    check("it names the icon at 192 and 512 pixels", [icon["sizes"] for icon in icons] == ["192x192", "512x512"],
          str(icons))
    for icon in icons:
        size = int(icon["sizes"].split("x")[0])
        check_icon(browser, linux_build, "the manifest's " + icon["src"], icon["src"], size)
    check_icon(browser, linux_build, "the tab's icon", browser.evaluate("document.querySelector('link[rel=icon]').href"),
               32)
    # The browser asks for favicon.ico, when it does, once the page has loaded.
    time.sleep(1)
    asked = [event["params"]["request"]["url"] for event in browser.events
             if event["method"] == "Network.requestWillBeSent"]
    check("no favicon.ico is asked for", asked and not any(url.endswith("/favicon.ico") for url in asked),
          ", ".join(asked))
    logged = errors_logged(browser.events)
    check("nothing is logged as an error or a warning", not logged, "; ".join(logged))
    return active


def check_plays(browser):
    """The help box answered, the game's frame shows."""
    browser.evaluate(OPEN_BOX + ".querySelector('.ok').click()")
    check("and the game plays", browser.wait_for("!document.getElementById('frame').hidden"))


def check_offline(browser, address):
    # The page by its name, and by its folder's address, as scripts/play.sh prints it.
    for path in ("/index.html", "/"):
        browser.navigate(address + path)
        if check("with the server stopped, %s still reaches the help box" % path,
                 browser.wait_for(OPEN_BOX + " !== null", 20)):
            check_plays(browser)


# A build against the one before it: the cache's name stays only when neither the version nor a file changed.
BUILDS = [
    ("the same files, the same version", None, False, True),
    ("another version", "9.9.9", False, False),
    ("the same version, a file changed", None, True, False),
]


def check_cache_name(web_build):
    version, digest, files = worker_settings(web_build)
    check("the build writes the version into the service worker", version == project_version(), version)
    for name, new_version, change_file, same in BUILDS:
        copy = copy_page(web_build)
        try:
            if change_file:
                with open(os.path.join(copy, "page.js"), "a", encoding="utf-8") as file:
                    file.write("\n")
            written = write_worker(copy, new_version or version, files)
            now = worker_settings(copy)[:2] if written.returncode == 0 else written.stderr
            check("%s: the cache's name %s" % (name, "stays" if same else "changes"),
                  (now == (version, digest)) == same, str(now))
        finally:
            shutil.rmtree(copy)
    copy = copy_page(web_build)
    try:
        os.remove(os.path.join(copy, "icon-512.png"))
        written = write_worker(copy, version, files)
        check("a missing file stops the build, named", written.returncode != 0 and
              "icon-512.png is missing" in written.stderr, written.stderr.strip())
    finally:
        shutil.rmtree(copy)


def check_new_release(web_build):
    """A release on the same address: the next load installs its worker, which replaces the cache."""
    release = copy_page(web_build)
    marker = "/* the next release */"
    try:
        version, digest, files = worker_settings(release)
        with Browser() as browser:
            with served(release) as address:
                browser.navigate(address + "/index.html")
                browser.wait_for(OPEN_BOX + " !== null", 20)
                browser.wait_for(WORKER_READY, 20)
                scope = address + "/"
                first = browser.evaluate(CACHE_NAMES)
                check("the cache is named by the version and the files' digest",
                      first == ["qxstakko-%s-%s %s" % (version, digest, scope)], str(first))
                with open(os.path.join(release, "page.css"), "a", encoding="utf-8") as file:
                    file.write(marker + "\n")
                written = write_worker(release, "9.9.9", files)
                check("the next release's worker is written", written.returncode == 0, written.stderr.strip())
                # The browser asks whether the worker changed since it fetched it, and the server answers
                # by the files' times in whole seconds: a release written within the same second as the
                # last would read as unchanged, which a real release, made later, never does.
                later = time.time() + 2
                for changed in ("page.css", WORKER):
                    os.utime(os.path.join(release, changed), (later, later))
                replaced = ["qxstakko-9.9.9-%s %s" % (worker_settings(release)[1], scope)]
                browser.navigate(address + "/index.html")
                check("at the next load the new release's cache replaces the old one",
                      browser.wait_for("%s.then((names) => JSON.stringify(names) === %s)"
                                       % (CACHE_NAMES, json.dumps(json.dumps(replaced))), 20),
                      str(browser.evaluate(CACHE_NAMES)))
            browser.navigate(address + "/index.html")
            check("the load after it, offline, is the new release's", browser.wait_for(OPEN_BOX + " !== null", 20) and
                  marker in browser.evaluate("fetch('page.css').then((answer) => answer.text())"))
    finally:
        shutil.rmtree(release)


def check_one_file_page(web_build, linux_build):
    """The zip's page from the disk, where no service worker runs: it plays, registering none, logging nothing."""
    with zip_page(web_build) as address, Browser() as browser:
        if not address:
            return
        browser.call("Log.enable")
        browser.call("ServiceWorker.enable")
        browser.navigate(address)
        if check("the one-file page from file:// reaches the help box", browser.wait_for(OPEN_BOX + " !== null", 20)):
            check_plays(browser)
        time.sleep(1)
        registered = [registration for event in browser.events
                      if event["method"] == "ServiceWorker.workerRegistrationUpdated"
                      for registration in event["params"]["registrations"]]
        check("it registers no service worker", not registered, str(registered))
        check("and links no manifest", browser.evaluate("document.querySelector('link[rel=manifest]') === null"))
        logged = errors_logged(browser.events)
        check("it logs no error or warning", not logged, "; ".join(logged))
        check_icon(browser, linux_build, "the tab's icon inlined in it",
                   browser.evaluate("document.querySelector('link[rel=icon]').href"), 32)


def main():
    web_build, linux_build = (os.path.abspath(argument) for argument in sys.argv[1:3])
    with Browser() as browser:
        with served(web_build) as address:
            cached = check_installable(browser, linux_build, address)
        if cached:
            check_offline(browser, address)
    if check("the build wrote the service worker", os.path.exists(os.path.join(web_build, WORKER))):
        check_cache_name(web_build)
        check_new_release(web_build)
    check_one_file_page(web_build, linux_build)
    print("%d passed, %d failed" % (results["passed"], results["failed"]))
    return 1 if results["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
