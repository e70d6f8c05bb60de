#!/usr/bin/python3
"""The browser build, played in headless Chromium through its DevTools protocol.

Serves the built page on 127.0.0.1 and checks that
  1. a seeded autoplay run ends with the dump of the headless desktop run with the same options,
  2. the game's own read-back of its last frame is a picture, not a blank,
  3. a finger drawn with Input.dispatchTouchEvent spawns soldiers,
  4. the progress saved before a page reload is there after it,
  5. no error reaches the console,
  6. a refused or bad query option, however escaped, is said on the page instead of a blank,
  and a level 40 battle with the CPU slowed four times reports its frame times;
and, on a copy of the page served from an origin of its own, as a phone that installs it would:
  7. the manifest as Chromium parses it has what a home screen needs, its PNG icons are the size
     they say, and a service worker controls the page after a reload,
  8. the first load over the project's server, brotli included, transfers at most 700 KB,
  9. the first touch unlocks the sound with at most one line about it on the console,
 10. with the network off (the server stopped, Chromium offline), a reload plays a battle,
 11. a second build served in place of the first is what the next load plays, offline too,
 12. with a notch's safe area the canvas keeps inside it, and the battle's pause pop-up offers
     "MENU" rather than "QUIT", and a tap on MENU leads to the menu;
and reports what the first load transfers (gzipped) and when the first frame shows.
Prints "N passed, N failed" last; exits non-zero on any failure.
"""
import argparse
import gzip
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
FIRST_LOAD = ["index.html", "line-legion.js", "line-legion.wasm", "line-legion.data",
              "manifest.webmanifest", "icon.svg", "sw.js"]
FIRST_LOAD_GOAL = 1536 * 1024  # bytes, gzipped
FIRST_FRAME_GOAL = 1000.0  # milliseconds after the page load began
FRAME_TIME = "0.016666666666666666"  # the headless default, 1/60 s, given on both sides
BROWSERS = ["chromium-headless-shell", "chromium"]


class DevTools:
    """One page's DevTools connection: commands wait for their answer; events are kept."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def pump(self, seconds):
        """Takes the events that come in during `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.socket.settimeout(max(0.01, end - time.monotonic()))
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                break
            if "method" in message:
                self.events.append(message)
        self.socket.settimeout(60)

    def console(self):
        """Every console message and uncaught exception so far, as (kind, text)."""
        lines = []
        for event in self.events:
            params = event["params"]
            if event["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(arg.get("value", arg.get("description", "")))
                                for arg in params["args"])
                lines.append((params["type"], text))
            elif event["method"] == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                text = details.get("exception", {}).get("description", details.get("text", ""))
                lines.append(("exception", text))
            elif event["method"] == "Log.entryAdded":
                lines.append((params["entry"]["level"], params["entry"]["text"]))
        return lines

    def wait_for_console(self, prefix, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for kind, text in self.console():
                if text.startswith(prefix):
                    return text
            self.pump(0.25)
        raise RuntimeError(f"no console message starting {prefix!r} within {seconds} s")


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        print(f"{'PASS' if ok else 'FAIL'}: {name}{': ' + detail if detail else ''}", flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1


def find_browser():
    for name in BROWSERS:
        path = shutil.which(name)
        if path:
            return path
    sys.exit("browser test: no headless Chromium (" + ", ".join(BROWSERS) +
             "); scripts/setup installs chromium-headless-shell")


def start_server(folder):
    server = subprocess.Popen([os.path.join(ROOT, "scripts", "serve-web"), "--port", "0",
                               "--folder", folder], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "http://" not in line:
        server.kill()
        sys.exit(f"browser test: the page server did not start: {line}")
    return server, line.split("http://", 1)[1].split("/", 1)[0]


def start_browser(profile):
    browser = subprocess.Popen(
        [find_browser(), "--headless", "--no-sandbox", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--window-size=540,960", "--force-device-scale-factor=1",
         "--no-first-run", "--disable-extensions", "--remote-debugging-address=127.0.0.1",
         "--remote-debugging-port=0", f"--user-data-dir={profile}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)
    for line in browser.stderr:
        if line.startswith("DevTools listening on ws://"):
            port = line.split("ws://", 1)[1].split("/", 1)[0]
            # The rest of its output is of no interest, but the pipe must not fill up.
            subprocess.Popen(["cat"], stdin=browser.stderr, stdout=subprocess.DEVNULL,
                             start_new_session=True)
            return browser, port
    sys.exit("browser test: headless Chromium did not open its DevTools port")


def open_page(devtools_port):
    with urllib.request.urlopen(f"http://{devtools_port}/json/list") as answer:
        targets = json.load(answer)
    page = next(target for target in targets if target["type"] == "page")
    tools = DevTools(page["webSocketDebuggerUrl"])
    for domain in ("Runtime", "Log", "Page"):
        tools.call(f"{domain}.enable")
    return tools


def desktop_dump(desktop, arguments):
    with tempfile.TemporaryDirectory() as data:
        dump = os.path.join(data, "dump.json")
        subprocess.run([desktop, "--headless", "--data-dir", data, "--dump", dump, *arguments],
                       check=True)
        with open(dump) as file:
            return json.load(file)


def load(tools, address, query):
    tools.events.clear()
    tools.call("Page.navigate", url=f"http://{address}/?{query}")


def page_message(tools, seconds):
    """The message the page shows in place of the game, once it shows one."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        text = tools.evaluate("document.getElementById('message')?.textContent ?? null")
        if text is not None:
            return text
        tools.pump(0.25)
    return None


def dump_from_console(tools):
    for kind, text in tools.console():
        if kind == "log" and text.startswith("{"):
            return json.loads(text)
    raise RuntimeError("the page printed no dump")


def first_difference(a, b, path="dump"):
    if type(a) is not type(b):
        return f"{path}: {a!r} in the browser, {b!r} on the desktop"
    if isinstance(a, dict):
        for key in sorted(set(a) | set(b)):
            if key not in a or key not in b:
                return f"{path}.{key}: only in the {'browser' if key in a else 'desktop'} dump"
            found = first_difference(a[key], b[key], f"{path}.{key}")
            if found:
                return found
        return None
    if isinstance(a, list):
        if len(a) != len(b):
            return f"{path}: {len(a)} entries in the browser, {len(b)} on the desktop"
        for index, (x, y) in enumerate(zip(a, b)):
            found = first_difference(x, y, f"{path}[{index}]")
            if found:
                return found
        return None
    return None if a == b else f"{path}: {a!r} in the browser, {b!r} on the desktop"


# The battle's pause pop-up is built for the page, which the browser leaves: it has no quit button,
# and its other buttons sit apart as two rows. A page is watched, so it also plays the look effects
# that a headless run leaves out: the camera's shake and the win's confetti, which only move the
# picture. The rest of a run is the same everywhere.
PAGE_ONLY_LAYOUT = "PauseCanvas/"
LOOK_EFFECT_OBJECTS = "/Confetti"
LOOK_EFFECT_COMPONENTS = {"CameraShake"}


def without_page_layout(dump):
    dump["objects"] = [thing for thing in dump["objects"]
                       if not thing["path"].startswith(PAGE_ONLY_LAYOUT)
                       and LOOK_EFFECT_OBJECTS not in thing["path"]]
    for thing in dump["objects"]:
        thing["components"] = [part for part in thing["components"]
                               if part["type"] not in LOOK_EFFECT_COMPONENTS]
    return dump


def live_soldiers(dump):
    return sum(1 for thing in dump["objects"]
               if thing.get("tag") == "PlayerChara" and thing.get("activeInScene"))


# The last frame's picture, decoded by the browser: its size, and how many colours it has.
READ_LAST_FRAME = """
(async () => {
  const png = Module.FS.readFile('/last-frame.png');
  const picture = await createImageBitmap(new Blob([png], {type: 'image/png'}));
  const canvas = new OffscreenCanvas(picture.width, picture.height);
  const context = canvas.getContext('2d');
  context.drawImage(picture, 0, 0);
  const pixels = context.getImageData(0, 0, picture.width, picture.height).data;
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += 4 * 7) {
    colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  }
  return {width: picture.width, height: picture.height, colours: colours.size};
})()
"""


# The progress file as the page's database holds it (emscripten keeps a mounted folder's files in
# a database named after the folder, one record per path).
READ_SAVED_PROGRESS = """
new Promise((done, fail) => {
  const opening = indexedDB.open('/progress');
  opening.onerror = () => fail(opening.error);
  opening.onsuccess = () => {
    const reading = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA')
        .get('/progress/preferences.json');
    reading.onerror = () => fail(reading.error);
    reading.onsuccess = () => done(reading.result &&
        JSON.parse(new TextDecoder().decode(reading.result.contents)));
  };
})
"""

# Writes a progress file into the saved folder and back to the database, as the game saves.
WRITE_SAVED_PROGRESS = """
new Promise((done, fail) => {
  Module.FS.writeFile('/progress/preferences.json', %s);
  Module.FS.syncfs(false, (error) => error ? fail(error) : done(true));
})
"""


def gzipped_first_load(folder):
    total = 0
    for name in FIRST_LOAD:
        with open(os.path.join(folder, name), "rb") as file:
            total += len(gzip.compress(file.read(), 9))
    return total


# A slow phone: a level 40 battle played by the bot with the page's CPU slowed four times, read
# from the page's own report of what its frames cost (update and draw submission, not the GPU).
THROTTLED_LEVEL = 40
THROTTLED_FRAMES = 3600
THROTTLING_RATE = 4
THROTTLED_FRAME_GOAL_MS = 8.0  # at the 95th percentile
FRAME_TIME_REPORT = "line-legion: frame time over "


def frame_time_report(tools):
    """The page's last report of its frame times: (median, 95th percentile) in ms, and its text."""
    texts = [text for kind, text in tools.console() if text.startswith(FRAME_TIME_REPORT)]
    if not texts:
        raise RuntimeError("the page reported no frame time")
    found = re.search(r"median ([\d.]+) ms, 95th percentile ([\d.]+) ms", texts[-1])
    return float(found[1]), float(found[2]), texts[-1]


def throttled_battle(tools, address, seed, checks):
    """Plays the throttled battle; returns the console's errors of the run."""
    finish_page(tools, address, "frames=1", 120)
    progress = {"Levels": THROTTLED_LEVEL}
    tools.evaluate(WRITE_SAVED_PROGRESS % json.dumps(json.dumps(progress)))
    tools.call("Emulation.setCPUThrottlingRate", rate=THROTTLING_RATE)
    try:
        finish_page(tools, address, f"seed={seed}&autoplay&scene=3&frames={THROTTLED_FRAMES}"
                                    f"&dt={FRAME_TIME}", 600)
    finally:
        tools.call("Emulation.setCPUThrottlingRate", rate=1)
    median, slow, text = frame_time_report(tools)
    # The goal is reported, not checked: the frames' wall time counts whatever else the machine
    # runs, and a shared machine under load doubles the slow frames from one run to the next.
    verdict = "met" if slow <= THROTTLED_FRAME_GOAL_MS else "not met"
    print(f"browser test: level {THROTTLED_LEVEL} battle, {THROTTLED_FRAMES} frames, CPU slowed "
          f"{THROTTLING_RATE} times: frame time median {median:.2f} ms, 95th percentile "
          f"{slow:.2f} ms (goal: within {THROTTLED_FRAME_GOAL_MS:.0f} ms, {verdict})", flush=True)
    checks.check(f"the page reports its frame time over all {THROTTLED_FRAMES} frames",
                 f"over {THROTTLED_FRAMES} frames" in text, text)
    return [f"throttled: {kind}: {text}" for kind, text in tools.console()
            if kind in ("error", "exception", "assert")]


def finish_page(tools, address, query, timeout):
    load(tools, address, query)
    tools.wait_for_console("line-legion: finished", timeout)
# The page as a phone keeps it: a copy of the built page served from an origin of its own, so that
# its service worker and caches start fresh and can be given a second build.
FIRST_LOAD_BROTLI_GOAL = 700 * 1024  # bytes, as sent
APP_MANIFEST = {"name": "Line Legion", "display": "kStandalone",
                "orientation": "PORTRAIT", "themeColor": "rgba(0,0,0,1)",
                "backgroundColor": "rgba(0,0,0,1)"}
HOME_SCREEN_ICONS = {("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")}
SAFE_AREA = {"top": 60, "bottom": 40, "left": 0, "right": 0}  # CSS pixels, a notch at the top
PAGE_FINISHER = os.path.join(ROOT, "cmake", "FinishWebPage.cmake")
SECOND_BUILD_MARK = '<meta name="line-legion-build" content="second">'

# Each icon the manifest names, as the page fetches and decodes it.
ICON_SIZES = """
Promise.all(%s.map(async (url) => {
  const answer = await fetch(url);
  const picture = await createImageBitmap(await answer.blob());
  return [url, answer.headers.get('Content-Type'), picture.width + 'x' + picture.height];
}))
"""

# Resolves once a service worker controls the page and the caches hold the active worker's set.
WORKER_READY = """
navigator.serviceWorker.ready.then(() => new Promise((done) => {
  const wait = () => navigator.serviceWorker.controller ? done(true) : setTimeout(wait, 50);
  wait();
})).then(() => caches.keys())
"""

# The sound as the page's OpenAL keeps it: each context's state and how many of its sources have
# sound queued for the speakers.
SOUND_STATE = """
Object.values(AL.contexts).map((context) => [context.audioCtx.state,
    Object.values(context.sources).filter((source) => source.audioQueue.length > 0).length])
"""


def wait_for_first_frame(tools):
    tools.evaluate("new Promise(done => { const wait = () => "
                   "performance.getEntriesByName('line-legion-first-frame').length ? "
                   "done() : setTimeout(wait, 20); wait(); })")


def wait_until(tools, expression, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if tools.evaluate(expression):
            return True
        tools.pump(0.1)
    return False


def restart_server(server, folder, address):
    """The page's server again, on the same address (the same origin, for the service worker)."""
    if server.poll() is None:
        server.kill()
        server.wait()
    port = address.rsplit(":", 1)[1]
    again = subprocess.Popen([os.path.join(ROOT, "scripts", "serve-web"), "--port", port,
                              "--folder", folder], stdout=subprocess.PIPE, text=True)
    if "http://" not in again.stdout.readline():
        again.kill()
        raise RuntimeError(f"the page server did not start again on {address}")
    return again


def tap(tools, x, y):
    tools.call("Input.dispatchTouchEvent", type="touchStart",
               touchPoints=[{"x": x, "y": y, "id": 1}])
    tools.pump(0.05)
    tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def press_escape(tools):
    for kind in ("keyDown", "keyUp"):
        tools.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                   windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)


def first_load_transfer(tools):
    """What the page's own requests brought over the network, and each one's coding."""
    codings = {}
    total = 0
    for event in tools.events:
        params = event["params"]
        if event["method"] == "Network.responseReceived":
            headers = {key.lower(): value for key, value in params["response"]["headers"].items()}
            name = params["response"]["url"].rsplit("/", 1)[1].split("?", 1)[0] or "index.html"
            codings[params["requestId"]] = (name, headers.get("content-encoding", "none"))
        elif event["method"] == "Network.loadingFinished":
            total += params["encodedDataLength"]
    return total, sorted(codings.values())


def check_installable(tools, checks, address):
    answer = tools.call("Page.getAppManifest")
    parsed = answer.get("manifest", {})
    written = json.loads(answer["data"])
    wrong = {key: parsed.get(key) for key, value in APP_MANIFEST.items()
             if parsed.get(key) != value}
    # Chromium's parse leaves the short name out.
    if written.get("short_name") != "Line Legion":
        wrong["short_name"] = written.get("short_name")
    if parsed.get("startUrl") != f"http://{address}/":
        wrong["startUrl"] = parsed.get("startUrl")
    checks.check("the manifest parses without errors and has what a home screen needs",
                 not answer["errors"] and not wrong, f"errors {answer['errors']}, wrong {wrong}")

    icons = written["icons"]
    pngs = [icon for icon in icons if icon["type"] == "image/png"]
    offered = {(icon["sizes"], icon.get("purpose", "any")) for icon in pngs}
    fetched = tools.evaluate(ICON_SIZES % json.dumps([icon["src"] for icon in pngs]))
    mismatched = [(icon["src"], icon["sizes"], kind, size)
                  for icon, (url, kind, size) in zip(pngs, fetched)
                  if kind != "image/png" or size != icon["sizes"]]
    checks.check("the home screen's PNG icons of 192 and 512 pixels (one maskable) are there "
                 "at the sizes they give", HOME_SCREEN_ICONS <= offered and not mismatched,
                 f"offered {sorted(offered)}, mismatched {mismatched}")

    tools.call("Page.reload")
    keys = tools.evaluate(WORKER_READY)
    checks.check("a service worker controls the page after a reload", bool(keys), f"caches {keys}")


def check_sound_unlock(tools, checks):
    tools.pump(0.5)
    before = tools.evaluate(SOUND_STATE)
    tap(tools, 270, 480)
    unlocked = wait_until(tools, f"({SOUND_STATE}).every(([state, queued]) => "
                                 "state === 'running' && queued > 0)", 10)
    after = tools.evaluate(SOUND_STATE)
    lines = [text for kind, text in tools.console() if "audiocontext" in text.lower()]
    checks.check("the first touch turns the sound on, with at most one console line about it",
                 unlocked and len(lines) <= 1 and before and
                 all(state == "suspended" for state, _ in before),
                 f"before {before}, after {after}, {len(lines)} lines: {lines[:2]}")


def check_offline(tools, checks, address, what):
    """Reloads with the network off: the server stopped and Chromium offline. Returns the run's
    dump."""
    tools.call("Network.emulateNetworkConditions", offline=True, latency=0,
               downloadThroughput=-1, uploadThroughput=-1)
    try:
        load(tools, address, f"seed=1&autoplay&frames=600&dt={FRAME_TIME}&dump")
        tools.wait_for_console("line-legion: finished", 120)
        played = dump_from_console(tools)
    finally:
        tools.call("Network.emulateNetworkConditions", offline=False, latency=0,
                   downloadThroughput=-1, uploadThroughput=-1)
    soldiers = live_soldiers(played)
    checks.check(f"offline, a reload {what} plays a battle",
                 played["scene"]["name"] == "Battle" and soldiers > 0,
                 f"{played['scene']['name']}, {soldiers} soldiers on the track")
    return played


def make_second_build(site):
    """The page as a new build would change it: another index.html, stamped anew."""
    index = os.path.join(site, "index.html")
    with open(index) as file:
        text = file.read()
    with open(index, "w") as file:
        file.write(text.replace("<head>", "<head>\n" + SECOND_BUILD_MARK, 1))
    source = os.path.join(ROOT, "src", "app", "web")
    subprocess.run(["cmake", f"-DPAGE={site}", f"-DSOURCE={source}",
                    f"-DBROTLI={shutil.which('brotli')}", "-P", PAGE_FINISHER],
                   check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(site, "sw.js")) as file:
        return next(line.split("'")[1] for line in file if line.startswith("const kVersion"))


def shows_second_build(tools):
    return tools.evaluate("!!document.querySelector('meta[name=line-legion-build]')")


def check_update(tools, checks, site, address, server):
    version = make_second_build(site)
    load(tools, address, "frames=60")
    tools.wait_for_console("line-legion: finished", 60)
    online = shows_second_build(tools)
    replaced = wait_until(tools, f"caches.keys().then((keys) => keys.length === 1 && "
                                 f"keys[0] === 'line-legion-{version}')", 30)
    server.kill()
    server.wait()
    check_offline(tools, checks, address, "after a new build")
    offline = shows_second_build(tools)
    checks.check("a new build replaces the old one at the next load, and in the offline copy",
                 online and replaced and offline,
                 f"online {online}, only the new cache {replaced}, offline {offline}")


def check_pause_menu(tools, checks, address):
    """In a page the pause pop-up cannot quit, so it offers MENU, which leads to the menu. The
    player has won the first battle, which otherwise the menu starts again at once. The screen
    has a notch's safe area, so the tap on MENU also shows that a finger lands where the game
    drew the button when the canvas stands off the page's corner."""
    wait_for_first_frame(tools)
    tools.evaluate(WRITE_SAVED_PROGRESS % json.dumps(json.dumps({"Levels": 2})))
    tools.call("Emulation.setSafeAreaInsetsOverride", insets=SAFE_AREA)
    try:
        check_pause_menu_in_safe_area(tools, checks, address)
    finally:
        tools.call("Emulation.setSafeAreaInsetsOverride", insets={})


def check_pause_menu_in_safe_area(tools, checks, address):
    def paused_run(then):
        load(tools, address, "scene=3&frames=420&dump&screenshot")
        tools.pump(1.5)
        press_escape(tools)
        tools.pump(1.0)
        then()
        tools.wait_for_console("line-legion: finished", 60)
        return dump_from_console(tools)

    shown = paused_run(lambda: None)
    captions = [part["fields"]["text"] for thing in shown["objects"]
                if thing["path"].startswith("PauseCanvas/PausePopup/") and thing["activeInScene"]
                for part in thing["components"] if part["type"] == "TextLabel"]
    menu = next(thing for thing in shown["objects"]
                if thing["path"] == "PauseCanvas/PausePopup/Sheet/MenuButton")
    checks.check('the pause pop-up offers "MENU" and no "QUIT" in a page',
                 "MENU" in captions and "QUIT" not in captions, f"captions {captions}")

    canvas = tools.evaluate("(({left, top, right, bottom}) => ({left, top, right, bottom}))"
                            "(Module.canvas.getBoundingClientRect())")
    page = tools.evaluate("({width: innerWidth, height: innerHeight})")
    inside = {"left": SAFE_AREA["left"], "top": SAFE_AREA["top"],
              "right": page["width"] - SAFE_AREA["right"],
              "bottom": page["height"] - SAFE_AREA["bottom"]}
    checks.check("the canvas, and so the HUD, keeps inside a notch's safe area", canvas == inside,
                 f"canvas {canvas}, safe area {inside}")

    x = canvas["left"] + menu["viewport"][0] * (canvas["right"] - canvas["left"])
    y = canvas["top"] + (1.0 - menu["viewport"][1]) * (canvas["bottom"] - canvas["top"])
    left = paused_run(lambda: tap(tools, x, y))
    picture = tools.evaluate(READ_LAST_FRAME)
    checks.check("its MENU leads to the menu, not to a blank page",
                 left["scene"]["buildIndex"] == 0 and picture["colours"] >= 16,
                 f"scene {left['scene']['name']}, last frame {picture['colours']} colours")


def check_as_installed_app(options, checks, tools):
    """Items 6 to 11 of the list above, from a fresh origin serving a copy of the page."""
    with tempfile.TemporaryDirectory(prefix="line-legion-site-") as scratch:
        site = os.path.join(scratch, "page")
        shutil.copytree(options.page, site)
        server, address = start_server(site)
        try:
            tools.call("Network.enable")
            load(tools, address, "frames=300")
            wait_for_first_frame(tools)
            transfer, codings = first_load_transfer(tools)
            print(f"browser test: first load {transfer // 1024} KB over the project's server "
                  f"(goal: at most {FIRST_LOAD_BROTLI_GOAL // 1024} KB): {codings}")
            checks.check("the first load transfers at most 700 KB with brotli",
                         transfer <= FIRST_LOAD_BROTLI_GOAL, f"{transfer // 1024} KB")
            check_sound_unlock(tools, checks)
            tools.wait_for_console("line-legion: finished", 60)
            check_installable(tools, checks, address)
            check_pause_menu(tools, checks, address)
            server.kill()
            server.wait()
            check_offline(tools, checks, address, "after the first load")
            server = restart_server(server, site, address)
            check_update(tools, checks, site, address, server)
        finally:
            server.kill()
            server.wait()


def main():
    # A stop from outside still ends the browser and the server.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(1))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(ROOT, "build-web", "page"))
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "line-legion"))
    parser.add_argument("--seed", default="1")
    parser.add_argument("--frames", default="1500")
    options = parser.parse_args()
    checks = Checks()

    server, address = start_server(options.page)
    profile = tempfile.mkdtemp(prefix="line-legion-browser-")
    browser, devtools_port = start_browser(profile)
    try:
        tools = open_page(devtools_port)
        errors = []

        def finish(name, query, timeout):
            """Loads the page with `query`, waits for the run to end, keeps its errors."""
            load(tools, address, query)
            tools.wait_for_console("line-legion: finished", timeout)
            errors.extend(f"{name}: {kind}: {text}" for kind, text in tools.console()
                          if kind in ("error", "exception", "assert"))

        # 3. A finger: the first battle waits for the first touch, then spawns its line.
        load(tools, address, f"frames=600&dt={FRAME_TIME}&dump")
        tools.evaluate("new Promise(done => { const wait = () => "
                       "performance.getEntriesByName('line-legion-first-frame').length ? "
                       "done() : setTimeout(wait, 20); wait(); })")
        first_frame = tools.evaluate(
            "performance.getEntriesByName('line-legion-first-frame')[0].startTime")
        tools.pump(0.5)
        points = [(270, 660 - 12 * step) for step in range(16)]
        tools.call("Input.dispatchTouchEvent", type="touchStart",
                   touchPoints=[{"x": points[0][0], "y": points[0][1], "id": 1}])
        for x, y in points[1:]:
            tools.pump(0.03)
            tools.call("Input.dispatchTouchEvent", type="touchMove",
                       touchPoints=[{"x": x, "y": y, "id": 1}])
        tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        tools.wait_for_console("line-legion: finished", 120)
        errors.extend(f"touch: {kind}: {text}" for kind, text in tools.console()
                      if kind in ("error", "exception", "assert"))
        soldiers = live_soldiers(dump_from_console(tools))
        checks.check("a touch line spawns soldiers", soldiers > 0, f"{soldiers} on the track")

        # 1. The seeded run, from a fresh store as the desktop's.
        tools.call("Storage.clearDataForOrigin", origin=f"http://{address}",
                   storageTypes="indexeddb,service_workers,cache_storage")
        arguments = ["--seed", options.seed, "--autoplay", "--frames", options.frames,
                     "--dt", FRAME_TIME]
        expected = desktop_dump(options.desktop, arguments)
        finish("autoplay", f"seed={options.seed}&autoplay&frames={options.frames}"
                           f"&dt={FRAME_TIME}&dump&screenshot", 600)
        played = dump_from_console(tools)
        difference = first_difference(without_page_layout(played), without_page_layout(expected))
        checks.check(f"a seeded autoplay run of {options.frames} frames ends as on the desktop",
                     difference is None, difference or "")

        # 2. The game's own read-back of its last frame.
        picture = tools.evaluate(READ_LAST_FRAME)
        checks.check("the last frame is a picture", picture["colours"] >= 16 and
                     picture["width"] > 0 and picture["height"] > 0,
                     f"{picture['width']} x {picture['height']}, {picture['colours']} colours")

        # 4. The progress saved before a reload is there after it: the run's own save reached
        # the page's database, and a progress file there is what the game starts from after a
        # reload (written here as a player's earlier visit would have left it).
        stored = tools.evaluate(READ_SAVED_PROGRESS)
        checks.check("the game's save reaches the page's database",
                     stored == played["preferences"], f"{stored}")
        earlier = {**played["preferences"], "Levels": 2, "Coins": 345, "Gems": 6}
        tools.evaluate(WRITE_SAVED_PROGRESS % json.dumps(json.dumps(earlier)))
        finish("reload", "frames=30&dump", 120)
        reloaded = dump_from_console(tools)["preferences"]
        checks.check("the progress survives a reload", reloaded == earlier,
                     f"saved {earlier}, after the reload {reloaded}")

        # 6. What the page cannot run is said on it. An escaped '=' is still the option's own:
        # these two would save to memory and read the save as a script if they were let through.
        for query, said in (("data-dir%3D%2Felsewhere&autoplay", '"data-dir" has no meaning'),
                            ("input%3D%2Fprogress%2Fpreferences.json", '"input" has no meaning'),
                            ("frames=many", "--frames needs a whole number")):
            load(tools, address, query)
            message = page_message(tools, 60)
            checks.check(f"?{query} is said on the page", message is not None and said in message,
                         repr(message))

        errors.extend(throttled_battle(tools, address, options.seed, checks))

        # 5. Nothing went wrong on the way.
        checks.check("no error reached the console", not errors, "; ".join(errors[:5]))

        transfer = gzipped_first_load(options.page)
        print(f"browser test: first load {transfer // 1024} KB gzipped "
              f"(goal: at most {FIRST_LOAD_GOAL // 1024} KB); first frame {first_frame:.0f} ms "
              f"after the page load began (goal: within {FIRST_FRAME_GOAL:.0f} ms)")
        checks.check("the first load transfers at most 1.5 MB gzipped",
                     transfer <= FIRST_LOAD_GOAL, f"{transfer // 1024} KB")

        check_as_installed_app(options, checks, tools)
    finally:
        # Chromium's helper processes share its session; they all go with it.
        os.killpg(browser.pid, signal.SIGKILL)
        server.kill()
        browser.wait()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
