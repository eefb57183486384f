#!/usr/bin/env python3
"""Plays the browser build in headless Chromium as a phone player would (scripts/web-test).

Serves build/web on 127.0.0.1 (cross-origin isolated, as the threaded build needs), drives
Debian's chromium through chromedriver's WebDriver protocol with a phone's viewport and
touch, and walks: the start tap, the title, 进入游戏, character creation, home, 幻境,
青岚山谷, 试炼, 进入幻境, with a screenshot of each; then reloads and checks that the save is
found. Fails on any error in the browser's console. Compares the home screenshot with the
desktop build's --screenshot of the same save and prints the figures beside the desktop's.
Standard library only.
"""
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB = os.path.join(ROOT, "build", "web")
DESKTOP = os.path.join(ROOT, "build", "default", "src", "app", "xuanming")
BENCH = os.path.join(ROOT, "build", "default", "bench", "xuanming_bench")
SHOTS = os.path.join(ROOT, "build", "web-test")
# A phone held upright: 360 × 640 points at 1.5 pixels a point, the desktop's 540 × 960.
PHONE = {"width": 360, "height": 640, "pixelRatio": 1.5}
CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage",  # a bare root's /dev/shm may be small or missing
]


class Failure(Exception):
    pass


# ---- The server ---------------------------------------------------------------------------

class Handler(http.server.SimpleHTTPRequestHandler):
    # Threads need SharedArrayBuffer, which a browser gives only to an isolated page.
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# ---- WebDriver ----------------------------------------------------------------------------

def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    def __init__(self, profile):
        chromium = os.environ.get("XUANMING_CHROMIUM") or shutil.which("chromium")
        driver = os.environ.get("XUANMING_CHROMEDRIVER") or shutil.which("chromedriver")
        if not chromium or not driver:
            raise Failure("chromium and chromedriver are needed (Debian: chromium chromium-driver)")
        # Chromium is started here and chromedriver attaches to its DevTools port by address:
        # left to itself chromedriver reaches the browser as "localhost", which a bare root
        # without /etc/hosts cannot resolve.
        args = CHROMIUM_FLAGS + [f"--user-data-dir={profile}", "--window-size=360,640",
                                 "--remote-debugging-address=127.0.0.1",
                                 "--remote-debugging-port=0"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium will not start as root otherwise
        self.chromium = subprocess.Popen([chromium] + args + ["about:blank"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        active_port = os.path.join(profile, "DevToolsActivePort")
        devtools = wait_for("Chromium's DevTools port", lambda: os.path.exists(active_port)
                            and open(active_port).readline().strip(), 30)
        port = free_port()
        self.driver = subprocess.Popen([driver, f"--port={port}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{port}"
        wait_for("chromedriver", self.answers, 30)
        caps = {"browserName": "chrome",
                "goog:chromeOptions": {"debuggerAddress": f"127.0.0.1:{devtools}"},
                "goog:loggingPrefs": {"browser": "ALL"}}
        answer = self.call("POST", "/session", {"capabilities": {"alwaysMatch": caps}})
        self.session = f"/session/{answer['sessionId']}"
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": PHONE["width"], "height": PHONE["height"],
            "deviceScaleFactor": PHONE["pixelRatio"], "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.taps = 0  # since the last navigation

    def answers(self):
        try:
            self.call("GET", "/status")
            return True
        except OSError:
            return False

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise Failure(f"WebDriver {path}: {error.read().decode(errors='replace')[:500]}")

    def do(self, method, path, body=None):
        return self.call(method, self.session + path, body)

    def go(self, url):
        self.do("POST", "/url", {"url": url})
        self.taps = 0

    def js(self, script, *args):
        return self.do("POST", "/execute/sync", {"script": script, "args": list(args)})

    def tap(self, x, y):
        finger = {"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                  "actions": [{"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y),
                               "origin": "viewport"},
                              {"type": "pointerDown", "button": 0},
                              {"type": "pause", "duration": 60},
                              {"type": "pointerUp", "button": 0}]}
        self.do("POST", "/actions", {"actions": [finger]})
        self.do("DELETE", "/actions")
        self.taps += 1

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.do("GET", "/screenshot")))

    def cdp(self, command, params):
        return self.do("POST", "/goog/cdp/execute", {"cmd": command, "params": params})

    def console(self):
        return self.do("POST", "/se/log", {"type": "browser"})

    def close(self):
        try:
            self.do("DELETE", "")
        finally:
            for process in (self.driver, self.chromium):
                process.terminate()
                process.wait(10)


# ---- Walking the game ---------------------------------------------------------------------

# Where a tap on the named element lands, in page points; null while no tap would reach it.
WHERE = """
const name = arguments[0];
if (typeof Module === 'undefined' || !Module.calledRun) return null;
const stack = stackSave();
const answer = UTF8ToString(_xuanming_tap_point(allocateUTF8OnStack(name)));
stackRestore(stack);
if (!answer) return null;
const [x, y] = answer.split(' ').map(Number);
const canvas = Module.canvas;
return [x * canvas.clientWidth / canvas.width,
        (canvas.height - y) * canvas.clientHeight / canvas.height];
"""


def wait_for(what, check, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"waited {seconds} s for {what}")


def tap_element(browser, name, seconds=60):
    x, y = wait_for(name, lambda: browser.js(WHERE, name), seconds)
    browser.tap(x, y)


def settle(seconds=1.0):
    time.sleep(seconds)


# Counts the game's touches and any mouse events the browser makes up from them (which the
# game would take as a second press), and notes when the home first shows, in milliseconds
# from the navigation.
WATCH = """
window.pointerCounts = {touchstart: 0, mousedown: 0};
for (const kind of ['touchstart', 'mousedown'])
  document.addEventListener(kind, event => {
    if (event.target.id === 'canvas') ++window.pointerCounts[kind];
  }, true);
(function look() {
  if (window.firstHomeFrame) return;
  if (typeof Module !== 'undefined' && Module.calledRun && Module.frameTimes) {
    const stack = stackSave();
    const home = UTF8ToString(_xuanming_tap_point(allocateUTF8OnStack('地图面板按钮')));
    stackRestore(stack);
    if (home) { window.firstHomeFrame = performance.now(); return; }
  }
  requestAnimationFrame(look);
})();
"""


def start_page(browser, url):
    """Navigates, taps 轻触开始 once the data is in, and returns (ready, started) seconds."""
    began = time.monotonic()
    browser.go(url)
    browser.js(WATCH)
    ready = wait_for("the start button", lambda: browser.js(
        "const b = document.getElementById('start');"
        "return b && getComputedStyle(b).visibility === 'visible' ?"
        " [b.getBoundingClientRect().x + b.offsetWidth / 2,"
        "  b.getBoundingClientRect().y + b.offsetHeight / 2] : null;"), 120)
    loaded = time.monotonic() - began
    browser.tap(*ready)
    return loaded, began


def read_log(browser):
    return browser.js("try { return FS.readFile('/tmp/xuanming/xuanming.log',"
                      " {encoding: 'utf8'}); } catch (e) { return ''; }") or ""


def walk(browser, url, shots):
    """Each screen: wait until its button would take a tap, let it settle, take its
    picture, tap."""
    figures = {}
    loaded, began = start_page(browser, url)
    figures["download and start"] = loaded
    for name, shot in (("进入游戏", "1-title"), ("确认按钮", "2-creation"),
                       ("地图面板按钮", "3-home"), ("青岚山谷", "4-realm-choice"),
                       ("试炼按钮", "5-qinglan-valley"), ("进入幻境按钮", "6-trial")):
        wait_for(name, lambda: browser.js(WHERE, name), 120)
        settle(1.0)
        browser.screenshot(os.path.join(shots, shot + ".png"))
        tap_element(browser, name)
    settle(0.5)
    tap_element(browser, "进入幻境按钮")  # the first tap only warned: no technique equipped
    wait_for("入境确认按钮", lambda: browser.js(WHERE, "入境确认按钮"))
    settle(1.0)
    browser.screenshot(os.path.join(shots, "7-entry-notice.png"))
    tap_element(browser, "入境确认按钮")
    wait_for("the realm", lambda: "幻境开始: 青岚山谷 难度 0" in read_log(browser), 60)
    settle(3.0)
    browser.screenshot(os.path.join(shots, "8-realm.png"))
    browser.js("Module.frameTimes = [];")
    time.sleep(5)
    times = browser.js("return Module.frameTimes;")
    if len(times) < 30:
        raise Failure(f"only {len(times)} frames in 5 s of the realm")
    figures["realm frame"] = statistics.median(times)
    figures["realm frames a second"] = len(times) / 5
    figures["safe area"] = check_safe_area(browser, shots)
    check_one_press_a_tap(browser)
    return figures


def check_one_press_a_tap(browser):
    counts = browser.js("return window.pointerCounts;")
    taps = browser.taps - 1  # the first was on the page's start button
    if counts["touchstart"] != taps or counts["mousedown"]:
        raise Failure(f"{taps} taps reached the game as {counts['touchstart']} touches"
                      f" and {counts['mousedown']} mouse presses")


def check_safe_area(browser, shots):
    """A notch of 40 points and a home bar of 30: the realm's top bar moves below the notch."""
    before = browser.js(WHERE, "设置面板按钮")
    try:
        browser.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": 40, "bottom": 30}})
    except Failure:
        return "not checked (this Chromium cannot emulate insets)"
    settle(1.0)
    after = wait_for("the top bar", lambda: browser.js(WHERE, "设置面板按钮"))
    browser.screenshot(os.path.join(shots, "8-realm-notch.png"))
    browser.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": {}})
    shift = after[1] - before[1]
    if abs(shift - 40) > 3:
        raise Failure(f"a 40-point notch moved the realm's top bar by {shift:.1f} points")
    return f"a 40-point notch moves the realm's top bar {shift:.1f} points down"


def reload_finds_save(browser, url, shots):
    _, began = start_page(browser, url)
    tap_element(browser, "进入游戏", 120)
    home = wait_for("home after the reload", lambda: browser.js(WHERE, "地图面板按钮")
                    or (browser.js(WHERE, "确认按钮") and "creation"), 60)
    if home == "creation":
        raise Failure("the reload showed character creation: the save was not kept")
    took = wait_for("the first home frame", lambda: browser.js(
        "return window.firstHomeFrame;")) / 1000
    settle(1.5)
    browser.screenshot(os.path.join(shots, "9-home-after-reload.png"))
    saved = browser.js(SAVED_FILES)
    if "playerSave.json" not in saved:
        raise Failure("no save in /save/xuanming after the reload")
    return took, saved


# The files of the save folder (the save, settings, achievements, the guide's progress …),
# name → base64.
SAVED_FILES = """
const folder = '/save/xuanming', files = {};
for (const name of FS.readdir(folder)) {
  const path = folder + '/' + name;
  if (!FS.isFile(FS.stat(path).mode)) continue;
  const bytes = FS.readFile(path);
  let text = '';
  for (let at = 0; at < bytes.length; at += 8192)
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
  files[name] = btoa(text);
}
return files;
"""


# ---- Pictures -----------------------------------------------------------------------------

def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace or colour not in (2, 6):
        raise Failure(f"{path}: unexpected PNG format")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 3 else
                    bytes(v for i, v in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, rows


def compare(a_path, b_path):
    """Share of pixels within 24 of each other on every channel, and the mean difference."""
    aw, ah, a = read_png(a_path)
    bw, bh, b = read_png(b_path)
    if (aw, ah) != (bw, bh):
        raise Failure(f"home screenshots differ in size: {aw}×{ah} and {bw}×{bh}")
    close = total = 0
    difference = 0
    for ra, rb in zip(a, b):
        for x in range(0, len(ra), 3):
            d = max(abs(ra[x] - rb[x]), abs(ra[x + 1] - rb[x + 1]), abs(ra[x + 2] - rb[x + 2]))
            difference += d
            close += d <= 24
            total += 1
    return close / total, difference / total


# ---- Figures ------------------------------------------------------------------------------

def gzipped(paths):
    return sum(len(gzip.compress(open(p, "rb").read(), 9)) for p in paths)


def desktop_download(work):
    """The desktop program without its debugging sections, and the content, gzip -9."""
    program = os.path.join(work, "xuanming")
    subprocess.run(["strip", "-o", program, DESKTOP], check=True)
    return gzipped([program]) + content_gzipped()


def desktop_start(data_dir):
    """Median wall seconds of the desktop game's start to its first home frame."""
    runs = []
    for _ in range(5):
        began = time.monotonic()
        subprocess.run([DESKTOP, "--offscreen", "--scene", "1", "--frames", "1"],
                       env=dict(os.environ, XUANMING_DATA_DIR=data_dir), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        runs.append(time.monotonic() - began)
    return statistics.median(runs)


def desktop_realm_frame():
    if not os.path.exists(BENCH):
        return None
    out = subprocess.run([BENCH, "--benchmark_filter=RealmSceneFrame",
                          "--benchmark_format=json"], capture_output=True, text=True)
    try:
        runs = json.loads(out.stdout)["benchmarks"]
        bench = next((b for b in runs if b.get("aggregate_name") == "median"), runs[0])
        return bench["cpu_time"] / {"ns": 1e6, "us": 1e3, "ms": 1}[bench["time_unit"]]
    except (ValueError, KeyError, IndexError):
        return None


# ---- The walk -----------------------------------------------------------------------------

def main():
    os.makedirs(SHOTS, exist_ok=True)
    server = serve(WEB)
    url = f"http://127.0.0.1:{server.server_address[1]}/xuanming.html"
    work = tempfile.mkdtemp(prefix="xuanming-web-test-")
    failures = []
    browser = Browser(os.path.join(work, "profile"))
    try:
        figures = walk(browser, url, SHOTS)
        errors = [e for e in browser.console() if e.get("level") == "SEVERE"]
        reload_took, saved = reload_finds_save(browser, url, SHOTS)
        errors += [e for e in browser.console() if e.get("level") == "SEVERE"]
        for e in errors:
            failures.append("browser console: " + e.get("message", "")[:300])
    finally:
        browser.close()
        server.shutdown()

    # The desktop game enters the home of the same save folder as the browser did, through
    # the title's 进入游戏, and shows it once it has settled (4 s of game time).
    desktop_data = os.path.join(work, "desktop")
    os.makedirs(desktop_data)
    for name, data in saved.items():
        with open(os.path.join(desktop_data, name), "wb") as out:
            out.write(base64.b64decode(data))
    desktop_shot = os.path.join(SHOTS, "3-home-desktop.png")
    subprocess.run([DESKTOP, "--screenshot", desktop_shot, "--enter", "--frames", "240"],
                   check=True,
                   env=dict(os.environ, XUANMING_DATA_DIR=desktop_data),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    close, mean = compare(os.path.join(SHOTS, "9-home-after-reload.png"), desktop_shot)
    if close < 0.98:
        failures.append(f"the browser's home differs from the desktop's: {close:.1%} of pixels"
                        " match")

    web_files = [os.path.join(WEB, n) for n in
                 ("xuanming.html", "xuanming.js", "xuanming.worker.js", "xuanming.wasm",
                  "xuanming.data")]
    desktop_realm = desktop_realm_frame()
    print("figures (browser | desktop):")
    print(f"  download, gzip -9: {gzipped(web_files) / 2**20:.1f} MiB (fonts included) |"
          f" program and content {desktop_download(work) / 2**20:.1f} MiB (fonts from Debian)")
    print(f"  navigation to the start button: {figures['download and start']:.2f} s")
    print(f"  navigation to the first home frame, a returning player (with the test's two"
          f" taps): {reload_took:.2f} s | start to the first home frame"
          f" {desktop_start(desktop_data) * 1000:.0f} ms")
    print(f"  realm frame, median: {figures['realm frame']:.2f} ms"
          f" ({figures['realm frames a second']:.0f} frames a second) | "
          + (f"{desktop_realm:.2f} ms (RealmSceneFrame)" if desktop_realm else "no benchmark"))
    print(f"  home screenshot against the desktop's: {close:.1%} of pixels within 24,"
          f" mean difference {mean:.1f}")
    print(f"  safe area: {figures['safe area']}")
    print(f"screenshots in {SHOTS}")
    shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("web-test: " + f, file=sys.stderr)
    print(f"{1 if not failures else 0} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


def content_gzipped():
    paths = []
    for folder, _, names in os.walk(os.path.join(ROOT, "content")):
        paths += [os.path.join(folder, n) for n in names]
    return gzipped(paths)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"web-test: {failure}", file=sys.stderr)
        print("0 passed, 1 failed")
        sys.exit(1)
