#!/usr/bin/env python3
"""Browser smoke test of the web build: headless Chromium loads the page from the server of
`scripts/web.sh --serve` (web/serve.py), real touch events tap PLAY and pull the pipe off, the
level's trace is read back from the page, and one screenshot must not be blank. On the way: what
the first visit downloads before its first frame stays within its bound (brotli), the
sound is off until the first tap and runs after it, M mutes, a long press and a double tap
neither zoom, scroll nor select, a hidden page runs no frames and plays no sound and goes on when
shown, the screen is kept on, and the page can be installed. Then short play scripts served
beside the page (?play=NAME) play in the canvas, and the page's title and log say how each
ended; and with ?report a level played in the page offers its playtest report, which opens
over the canvas. Last, with the server stopped, a reload plays from the service worker's copy, and a new
build put up replaces the old one's cache whole at the next visit.

    tests/web/smoke.py [SITE_DIR]                  (default build/web)
    tests/web/smoke.py --load-times N [SITE_DIR]   first frame, cold and warm, over a slow link
    tests/web/smoke.py --audit [SITE_DIR]          only the auditor's scores (below)

With PR_WEB_AUDIT naming the auditor's command (`scripts/web.sh --test` installs the pinned one
from tests/web/audit/ and sets it), the page is also audited for accessibility, best practices
and SEO, each of which must score 100; without it that check prints a "skipped" line.

Exit status 0 when the game did what it should, 1 when it did not, 0 with a "skipped" line when
no browser can start here. Prints the first-frame time and the page's frame times.

    PR_WEB_BENCH=780x1688 tests/web/smoke.py   times an autoplayed level in a page of that size
                                               instead (see bench below)
    PR_WEB_BENCH_SMOOTH=on                     with it: the level with smooth edges
"""
import base64
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
import zlib

sys.dont_write_bytecode = True  # no __pycache__ left in web/
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import serve as site_server  # noqa: E402  (the server of scripts/web.sh --serve)
import make_site  # noqa: E402  (stamps a build's service worker)

WIDTH, HEIGHT = 270, 480  # a small phone screen keeps the software renderer quick

# Play scripts the page fetches from beside itself: (name, text, exit status, fault line, more
# of the query). Timed frames (?bench-frames) must not change how a script plays.
PLAY_SCRIPTS = [
    ("pull.play", "auto pull\nexpect active step1 yes\n", 0, None, ""),
    ("fails.play", "frames 1\nexpect active nothing yes\n", 1,
     "/play/fails.play:2: expected an object nothing, got no such object", ""),
    ("typo.play", "frames 1\nfrmes 2\n", 2, "/play/typo.play:2: unknown command \"frmes\"", ""),
    ("timed.play", "auto pull\nexpect active step1 yes\n", 0, None, "&bench-frames=30"),
]
# A whole level, for ?report.
REPORT_SCRIPT = ("report_level.play", "auto level\n")
# A level played up to its end, where NEXT is left to the keyboard.
UP_TO_NEXT_SCRIPT = ("up_to_next.play", "".join(f"auto {phase}\n" for phase in
                                                ("pull", "clean", "strip", "cut", "peel", "paint")))
# What the page's live region says through a level, in this order (among other hints).
LEVEL_HINTS = ["Tap PLAY to start", "Tap the pipe to pull it off", "Tap CLEAN to clean the pipe",
               "Drag up and down to brush", "Drag down to cut the pipe",
               "Drag down to peel the old paint off", "Drag up to paint the pipe", "Restored!"]
# What a first visit may download before it plays, in bytes with brotli (the page, its script,
# the wasm and the packed data).
FIRST_DOWNLOAD_BOUND = 1_000_000


def skip(why):
    print(f"web smoke test skipped: {why}")
    sys.exit(0)


def fail(why):
    print(f"web smoke test FAILED: {why}")
    sys.exit(1)


class Page:
    """A DevTools connection to one page: a minimal WebSocket client (text frames only)."""

    def __init__(self, ws_url):
        host_port, path = ws_url[len("ws://"):].split("/", 1)
        host, port = host_port.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError("DevTools closed the connection")
            head += chunk
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError("DevTools refused the WebSocket")
        self.next_id = 0

    def _send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        header = bytes([0x81])
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _exact(self, n):
        out = b""
        while len(out) < n:
            chunk = self.sock.recv(n - len(out))
            if not chunk:
                raise ConnectionError("DevTools closed the connection")
            out += chunk
        return out

    def _receive(self):
        message = b""
        while True:
            b0, b1 = self._exact(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._exact(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._exact(8))[0]
            payload = self._exact(n)
            if b0 & 0x0F == 0x8:
                raise ConnectionError("DevTools closed the connection")
            if b0 & 0x0F in (0x9, 0xA):
                continue
            message += payload
            if b0 & 0x80:
                return json.loads(message)

    def call(self, method, **params):
        self.next_id += 1
        self._send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = self._receive()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expression, seconds, what):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.eval(expression):
                return
            time.sleep(0.1)
        errors = self.eval("window.pipeRestore ? pipeRestore.errors.join('\\n') : ''")
        fail(f"{what} did not happen within {seconds} s" + (f"; the page said:\n{errors}" if errors else ""))

    def wait_promise(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def key(self, char, code, vk, text=True):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=char, code=code,
                      windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk,
                      **({"text": "\r" if char == "Enter" else char}
                         if kind == "keyDown" and text else {}))

    def open(self, url, what, seconds=90):
        """Navigates and waits for the new page's first frame."""
        self.eval("window.pipeRestore = undefined")  # so that only the new page's state counts
        self.call("Page.navigate", url=url)
        self.wait_for("window.pipeRestore && pipeRestore.firstFrameMs !== null", seconds, what)

    def tap(self, x, y, hold=0.12):
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(hold)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def serve(site, extra, port=0, answers=None):
    """The site's files as scripts/web.sh --serve serves them, and `extra` (name -> text) as if
    they lay beside the page; each answer's (path, status) is added to the list `answers`."""
    class Handler(site_server.handler(site, extra)):
        # The browser keeps its connections open: a stopped server closes them too, so that
        # nothing more is answered from the files it served.
        def setup(self):
            super().setup()
            self.server.connections.add(self.connection)

        def finish(self):
            super().finish()
            self.server.connections.discard(self.connection)

        def log_request(self, code="-", size="-"):
            if answers is not None:
                answers.append((self.path.lstrip("/"), int(code)))

    server = site_server.Server(("127.0.0.1", port), Handler)
    server.connections = set()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def stop(server):
    server.shutdown()
    server.server_close()
    for connection in list(server.connections):
        try:
            connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass  # closed meanwhile


def find_browser():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def browser_flags():
    """How every browser of these tests runs: headless, WebGL 2 in software, nothing fetched."""
    flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-default-apps", "--no-first-run", "--no-default-browser-check",
             "--metrics-recording-only", "--disable-extensions", "--mute-audio", "--disable-quic"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.insert(0, "--no-sandbox")  # the sandbox cannot run as root
    return flags


def start_browser(profile):
    browser = find_browser()
    if not browser:
        skip("no Chromium here (apt-get install chromium)")
    args = [browser, *browser_flags(), "--remote-debugging-port=0", f"--user-data-dir={profile}",
            # A phone's rule: sound starts only from a tap, a click or a key.
            "--autoplay-policy=document-user-activation-required",
            f"--window-size={WIDTH},{HEIGHT}", "about:blank"]
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    end = time.monotonic() + 30
    lines = []
    while time.monotonic() < end:
        line = proc.stderr.readline()
        if not line:
            break
        lines.append(line.rstrip())
        if "DevTools listening on " in line:
            port = line.split("ws://", 1)[1].split("/", 1)[0].split(":")[1]
            threading.Thread(target=lambda: proc.stderr.read(), daemon=True).start()
            return proc, int(port)
    proc.kill()
    skip("Chromium did not start: " + " | ".join(lines[-3:]))


def png_is_blank(png):
    """True when the picture is (nearly) one colour."""
    pos, chunks, width, height = 8, [], 0, 0
    colour_type = 0
    while pos < len(png):
        n, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, _, colour_type = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + n
    raw = zlib.decompress(b"".join(chunks))
    channels = {2: 3, 6: 4}.get(colour_type, 3)
    stride = width * channels + 1
    seen = set()
    # The filter bytes make the raw rows differ from the pixels; sample the unfiltered
    # (filter 0) rows and the first bytes of the others as a rough variety count.
    for row in range(0, height, max(1, height // 64)):
        line = raw[row * stride + 1:(row + 1) * stride]
        for x in range(0, len(line) - channels, channels * max(1, width // 64)):
            seen.add(line[x:x + channels])
    return len(seen) < 8


def check_screenshot(page, keep_in, blank):
    """Fails with the message blank when the page shows (nearly) one colour; the picture is kept
    in the file the environment variable keep_in names, if set."""
    shot = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
    out = os.environ.get(keep_in)
    if out:
        with open(out, "wb") as f:
            f.write(shot)
    if png_is_blank(shot):
        fail(blank)


def check_server(base, site):
    """Compressed copies go out with their Content-Encoding, the rest as they are, every file
    with no-cache and an ETag that a second request can send back for a 304."""
    cases = [  # (file, Accept-Encoding, the encoding that must come back)
        ("pipe-restore.wasm", "gzip, deflate, br", "br"),
        ("pipe-restore.wasm", "gzip", "gzip"),
        ("pipe-restore.data", "br;q=0, gzip", "gzip"),
        ("pipe-restore.js", "", None),
        ("icons/icon-192.png", "gzip, br", None),
    ]
    if not os.path.exists(os.path.join(site, "pipe-restore.wasm.br")):
        cases = [c for c in cases if c[2] != "br"]  # built without brotli
    for name, accept, want in cases:
        request = urllib.request.Request(base + name, headers={"Accept-Encoding": accept})
        with urllib.request.urlopen(request, timeout=10) as r:
            body, headers = r.read(), r.headers
        got = headers.get("Content-Encoding")
        if got != want or headers.get("Cache-Control") != "no-cache" or not headers.get("ETag"):
            fail(f"{name} asked with Accept-Encoding \"{accept}\": Content-Encoding {got}, "
                 f"Cache-Control {headers.get('Cache-Control')}, ETag {headers.get('ETag')}")
        suffix = {"br": ".br", "gzip": ".gz", None: ""}[want]
        with open(os.path.join(site, name + suffix), "rb") as f:
            if f.read() != body:
                fail(f"{name} ({want or 'as it is'}) is not the file of the build")
        again = urllib.request.Request(base + name, headers={"Accept-Encoding": accept,
                                                             "If-None-Match": headers["ETag"]})
        try:
            urllib.request.urlopen(again, timeout=10)
            fail(f"{name}: a request with its ETag got the whole file again")
        except urllib.error.HTTPError as e:
            if e.code != 304:
                fail(f"{name}: a request with its ETag got {e.code}, not 304")
    with urllib.request.urlopen(base + "pipe-restore.wasm", timeout=10) as r:
        if r.headers.get("Content-Type") != "application/wasm":
            fail(f"pipe-restore.wasm is served as {r.headers.get('Content-Type')}")


def check_first_download(page, site):
    """What a first visit downloads before its first frame (the page and every file it fetched),
    counted as the server sends it to a browser that takes brotli, stays within the bound."""
    names = page.eval("JSON.stringify(performance.getEntriesByType('navigation')"
                      ".concat(performance.getEntriesByType('resource'))"
                      ".filter(e => e.startTime <= pipeRestore.firstFrameMs)"
                      ".map(e => new URL(e.name).pathname))")
    total, parts = 0, []
    for path in sorted(set(json.loads(names))):
        name = path.lstrip("/") or "index.html"
        file = os.path.join(site, name)
        if not os.path.isfile(file):
            continue  # a play script or a trace the test serves itself
        size = os.path.getsize(file + ".br" if os.path.exists(file + ".br") else file)
        total += size
        parts.append(f"{name} {size // 1024} KB")
    if not any(p.startswith("pipe-restore.wasm") for p in parts):
        fail(f"the first frame came without the game's wasm in the page's downloads: {parts}")
    if total > FIRST_DOWNLOAD_BOUND:
        fail(f"the first download is {total} bytes with brotli, over its bound of "
             f"{FIRST_DOWNLOAD_BOUND}: {', '.join(parts)}")
    print(f"web smoke test: first download {total / 1e6:.3f} MB with brotli ({', '.join(parts)})")


def check_installable(page):
    errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
    if errors:
        fail(f"the page cannot be installed: {errors}")
    manifest = page.call("Page.getAppManifest")
    if manifest.get("errors"):
        fail(f"the manifest has errors: {manifest['errors']}")


def check_phone_screen(page):
    """A long press and a double tap on the canvas: no zoom, no scroll, nothing selected, and
    the context menu the long press asks for is refused."""
    page.eval("window.smokeMenus = []; addEventListener('contextmenu', (e) =>"
              " smokeMenus.push(e.defaultPrevented))")
    page.tap(WIDTH * 0.5, HEIGHT * 0.2, hold=1.2)
    page.tap(WIDTH * 0.3, HEIGHT * 0.6)
    time.sleep(0.08)
    page.tap(WIDTH * 0.3, HEIGHT * 0.6)
    time.sleep(0.8)
    seen = page.eval("JSON.stringify({scale: visualViewport.scale, x: scrollX, y: scrollY,"
                     " selected: getSelection().toString(), menus: smokeMenus})")
    state = json.loads(seen)
    if state["scale"] != 1 or state["x"] or state["y"] or state["selected"] or \
            not all(state["menus"]):
        fail(f"a long press and a double tap changed the page: {seen}")


def check_hidden(page, window_id):
    """Hidden (the window minimised), the game runs no frames, its sound is suspended and the
    screen lock is let go; shown again, all three come back."""
    page.call("Browser.setWindowBounds", windowId=window_id, bounds={"windowState": "minimized"})
    page.wait_for("document.hidden", 10, "the page being hidden")
    time.sleep(0.3)
    frames = page.eval("pipeRestore.frames")
    time.sleep(1.0)
    hidden = page.eval("JSON.stringify({frames: pipeRestore.frames, audio: pipeRestore.audio,"
                       " lock: pipeRestore.wakeLock})")
    page.call("Browser.setWindowBounds", windowId=window_id, bounds={"windowState": "normal"})
    page.wait_for("!document.hidden", 10, "the page being shown again")
    state = json.loads(hidden)
    if state["frames"] != frames or state["audio"] != "suspended" or state["lock"] != "off":
        fail(f"a hidden page went on: {hidden} (frames were {frames})")
    page.wait_for(f"pipeRestore.frames > {frames + 10} && pipeRestore.audio === 'running'"
                  " && pipeRestore.wakeLock === 'on'", 10, "frames, sound and the screen lock after the page was shown")


def check_sound(page):
    """The first tap starts the sound: no earlier (the browser's rule) and for good after it."""
    if page.eval("pipeRestore.audio") != "suspended":
        fail(f"the sound is {page.eval('pipeRestore.audio')} before any tap")


def check_played_sound(page, before):
    """While the level was played (from `before`, pipeRestore.sound then) its sound went on
    through the audio worklet, which never ran out of samples."""
    sound = page.eval("pipeRestore.sound")
    mixed, underruns = sound["mixed"] - before["mixed"], sound["underruns"] - before["underruns"]
    if not sound["worklet"] or mixed <= 0 or underruns:
        fail(f"the sound while the level was played: {mixed} frames mixed, {underruns} underruns")
    print(f"web smoke test: the level's sound through the audio worklet, {mixed} frames mixed, "
          f"no underrun")


def check_long_tasks(page, most_ms=100):
    """From the first frame on, through the taps, the level's start and its first step, no task
    held the page's thread for longer than `most_ms`: what the scene draws with was made while
    the page loaded."""
    first = page.eval("pipeRestore.firstFrameMs")
    every = page.eval("smokeLongTasks")
    tasks = [(start, took) for start, took in every if start + took > first]  # the frame's too
    longest = max((took for _, took in tasks), default=0)
    if longest > most_ms:
        fail(f"a task of {longest:.0f} ms after the first frame (tasks of 50 ms or more, "
             f"from the first frame at {first:.0f} ms: {[(round(s), round(d)) for s, d in tasks]})")
    loading = max((took for start, took in every if start + took <= first), default=0)
    print(f"web smoke test: the longest task after the first frame {longest:.0f} ms "
          f"({len(tasks)} of 50 ms or more), while loading {loading:.0f} ms")


def check_mute(page):
    """The HUD's sound button (below the vibration one) mutes by touch, M unmutes, as in a
    window."""
    for line, how, press in (
            ("Sound off", "a tap of the sound button", lambda: page.tap(WIDTH * 0.9, HEIGHT * 0.131)),
            ("Sound on", "M", lambda: page.key("m", "KeyM", 77))):
        count = page.eval(f"pipeRestore.log.filter(l => l === '{line}').length")
        press()
        page.wait_for(f"pipeRestore.log.filter(l => l === '{line}').length > {count}", 10,
                      f"\"{line}\" after {how}")


def check_safe_area(page, url):
    """With a notch above and a home bar below, the canvas keeps between them and the game
    draws at the canvas's own size."""
    top, bottom = 32, 20
    try:
        page.call("Emulation.setSafeAreaInsetsOverride", insets={"top": top, "bottom": bottom})
    except RuntimeError as e:
        print(f"web smoke test: safe-area insets not checked (this Chromium cannot set them: {e})")
        return
    page.open(url, "the first frame with safe-area insets")
    page.wait_for("pipeRestore.frames > 5", 20, "frames with safe-area insets")
    got = json.loads(page.eval(
        "(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
        " return JSON.stringify({top: r.top, height: r.height, width: r.width,"
        " pixels: [c.width, c.height]}); })()"))
    want = {"top": top, "height": HEIGHT - top - bottom, "width": WIDTH,
            "pixels": [WIDTH, HEIGHT - top - bottom]}
    page.call("Emulation.setSafeAreaInsetsOverride", insets={})
    if got != want:
        fail(f"with safe-area insets {top} and {bottom} the canvas is {got}, not {want}")


def build_id(site):
    with open(os.path.join(site, "sw.js")) as f:
        for line in f:
            if line.startswith("const BUILD = "):
                return line.split('"')[1]
    fail(f"{site}/sw.js has no build id")


def build_files(site):
    """The names of the files the service worker keeps, as the build wrote them into sw.js."""
    with open(os.path.join(site, "sw.js")) as f:
        text = f.read()
    return set(json.loads(text.split("const FILES = ", 1)[1].split(";", 1)[0].replace(",\n}", "\n}")))


def cache_names(page):
    return page.wait_promise("caches.keys()")


def wait_for_cache(page, name, failure):
    """Until the page's caches are the one named, for a minute; failure, with the caches there
    are in its braces, if not."""
    end = time.monotonic() + 60
    while cache_names(page) != [name]:
        if time.monotonic() > end:
            fail(failure.format(cache_names(page)))
        time.sleep(0.3)


def check_downloads(answers, site):
    """Each file of the build came whole from the server once for all the visits (the icon as
    the page's icon and as the manifest's too): the later checks were answered 304. (The page
    with a query is another address, which the browser keeps apart.)"""
    files = build_files(site)
    whole = [path for path, status in answers if status == 200 and path.split("?")[0] in files]
    again = sorted({path for path in whole if whole.count(path) > 1})
    if again:
        fail(f"downloaded more than once: {', '.join(f'{p} ({whole.count(p)}x)' for p in again)}")
    if "icons/icon-192.png" not in whole:
        fail(f"the page's icon was never fetched: {answers}")


def play_from_cache(page, url, trace):
    """Offline: the page comes from the service worker's copy and the level starts on a tap."""
    page.open(url, "the first frame of a reload without a network")
    page.wait_for(f"{trace}.includes('\"kind\":\"active\"')", 60, "the level to start offline")
    time.sleep(1.5)
    tap_play(page, trace)


def tap_play(page, trace):
    """The start button slides in; tap it where it rests (bottom centre) until it is taken."""
    for _ in range(10):
        page.tap(WIDTH / 2, HEIGHT * 0.87)
        time.sleep(0.6)
        if '"kind":"click","object":"buttonStart"' in page.eval(trace):
            break
    page.wait_for(f"{trace}.includes('\"kind\":\"click\",\"object\":\"buttonStart\"')", 5,
                  "a click of PLAY")


def new_build(page, site, port, url):
    """Another build put up on the same address: the visit that finds it goes on playing the
    old one while the new one is fetched, and the new one's cache takes the old one's place; the
    next visit plays the new one."""
    work = tempfile.mkdtemp(prefix="pipe-restore-build-")
    try:
        copy = os.path.join(work, "site")
        shutil.copytree(site, copy)
        marker = "<!-- the next build -->"
        with open(os.path.join(copy, "index.html")) as f:
            page_text = f.read()
        with open(os.path.join(copy, "index.html"), "w") as f:
            f.write(page_text.replace("<title>", marker + "<title>", 1))
        new_cache = "pipe-restore-" + make_site.stamp(copy)
        played = f"document.head.innerHTML.includes('{marker}')"
        server = serve(copy, {}, port)
        try:
            page.open(url, "the first frame of the visit that finds a new build")
            wait_for_cache(page, new_cache, "the new build did not replace the old one's cache: {}")
            if page.eval(played):
                fail("the visit that found the new build played it before it was whole")
            page.wait_for("pipeRestore.frames > 5 && pipeRestore.errors.length === 0", 10,
                          "the old build going on after the new one took over")
            page.open(url, "the first frame of the next visit")
            if not page.eval(played):
                fail("the next visit still played the old build")
        finally:
            stop(server)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def frame_times(log):
    """The figures of the frame-ms and frame-split lines: {"median": ..., "p95": ...,
    "issued": (median, p95), "finished": (...), "between-frames": (...)}, or None."""
    times = {}
    for line in log:
        words = line.split()
        if line.startswith("frame-ms median="):
            times["median"] = float(words[1].split("=")[1])
            times["p95"] = float(words[2].split("=")[1])
        elif line.startswith("frame-split "):
            for i in range(1, len(words) - 2, 3):
                times[words[i]] = (float(words[i + 1].split("=")[1]),
                                   float(words[i + 2].split("=")[1]))
    return times if {"median", "issued", "finished", "between-frames"} <= times.keys() else None


def check_frame_times(name, log):
    """A page's frame time counts its GL work to the end, which WebGL does after the wasm side
    has issued its calls: never less than the issuing alone."""
    times = frame_times(log)
    if not times:
        fail(f"{name}: no frame-ms and frame-split lines in the log {log}")
    for i, what in enumerate(("median", "p95")):
        if times["finished"][i] < times["issued"][i]:
            fail(f"{name}: the frame's {what} with its GL work done, {times['finished'][i]} ms, "
                 f"is less than the wasm side's {times['issued'][i]} ms")
    print(f"web smoke test: {name} frames (median, p95): issued {times['issued']} ms, "
          f"finished {times['finished']} ms, between animation frames {times['between-frames']} ms")


def play_scripts(page, server):
    """Each script plays in the canvas after the first frame; the title and the log say how it
    ended, and a failing one shows its fault line."""
    started = time.monotonic()
    for name, _, status, fault, query in PLAY_SCRIPTS:
        page.eval("window.pipeRestore = undefined")
        page.call("Page.navigate",
                  url=f"http://127.0.0.1:{server.server_address[1]}/index.html?play={name}{query}")
        if status == 2:  # refused before it starts: nothing to wait for but the line
            page.wait_for("window.pipeRestore && pipeRestore.playStatus !== null", 90, f"the end of {name}")
        else:
            page.wait_for("window.pipeRestore && pipeRestore.playStatus !== null"
                          " && pipeRestore.firstFrameMs !== null", 120, f"the end of {name}")
        got = page.eval("pipeRestore.playStatus")
        title = page.eval("document.title")
        want_title = "Pipe Restore: play script " + (
            "passed" if status == 0 else f"failed (exit status {status})")
        line = f"play script /play/{name} ended with exit status {status}"
        log = page.eval("pipeRestore.log")
        errors = page.eval("pipeRestore.errors")
        if got != status or title != want_title or line not in log:
            fail(f"{name}: exit status {got}, title \"{title}\", log {log}, errors {errors}")
        if fault and fault not in errors:
            fail(f"{name}: no \"{fault}\" among the page's errors {errors}")
        if fault and page.eval("document.getElementById('status-text').textContent") != fault:
            fail(f"{name}: the page does not show \"{fault}\"")
        if status == 0 and not page.eval("pipeRestore.playEndMs > pipeRestore.firstFrameMs"):
            fail(f"{name} ended before the page showed its first frame: it did not play in the page")
        if "bench-frames" in query:
            check_frame_times(name, log)
    print(f"web smoke test: {len(PLAY_SCRIPTS)} play scripts in the page "
          f"({time.monotonic() - started:.1f} s)")


def bench(page, server, size, frames=300):
    """PR_WEB_BENCH=WxH: instead of the tests, an autoplayed level timed in a page of that many
    device pixels (a phone's CSS size at device pixel ratio 2), at a fixed scale of 1 and with
    dynamic resolution, printing the page's frame-ms and frame-split lines. Edges are drawn as a
    player's page draws them, not smoothed (PR_WEB_BENCH_SMOOTH=on: smoothed)."""
    smooth = "on" if os.environ.get("PR_WEB_BENCH_SMOOTH") == "on" else "off"
    w, h = (int(v) for v in size.split("x"))
    page.call("Emulation.setDeviceMetricsOverride", width=w // 2, height=h // 2,
              deviceScaleFactor=2, mobile=True)
    for scale in ("1", "auto"):
        page.eval("window.pipeRestore = undefined")
        page.call("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}/index.html"
                  f"?autoplay&bench-frames={frames}&render-scale={scale}&smooth-edges={smooth}")
        page.wait_for("window.pipeRestore && pipeRestore.log.some(l => l.startsWith('frame-split'))",
                      600, f"{frames} timed frames at render scale {scale}")
        for line in page.eval("pipeRestore.log"):
            if line.startswith("frame-"):
                print(f"web bench {size} render-scale={scale} smooth-edges={smooth}: {line}")


def report_in_page(page, server):
    """With ?report, a finished level offers its playtest report: the button shows, and the
    report the game builds from the page's own trace opens over the canvas."""
    started = time.monotonic()
    page.eval("window.pipeRestore = undefined")
    page.call("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}"
                                   f"/index.html?report&play={REPORT_SCRIPT[0]}")
    page.wait_for("window.pipeRestore && (pipeRestore.levelsComplete >= 1"
                  " || (pipeRestore.playStatus !== null && pipeRestore.playStatus !== 0))",
                  300, "a finished level")
    if not page.eval("pipeRestore.levelsComplete >= 1"):
        fail(f"{REPORT_SCRIPT[0]} ended with exit status {page.eval('pipeRestore.playStatus')}: "
             f"{page.eval('pipeRestore.errors')}")
    if page.eval("document.getElementById('report-button').hidden"):
        fail("no report button once the level was finished")
    page.eval("document.getElementById('report-button').click()")
    page.wait_for("pipeRestore.reportShown === true", 10, "the report to open")
    html = page.eval("document.querySelector('#report-view iframe').srcdoc")
    for piece in ("Playtest report", "</span>pull</td>", "</span>complete</td>", "<svg"):
        if piece not in html:
            fail(f"the page's report has no {piece!r}: {html[:300]}")
    if "Incomplete" in html:
        fail("the page's report of a finished level is marked incomplete")
    check_hints(page)
    time.sleep(0.5)
    check_screenshot(page, "PR_WEB_REPORT_SHOT", "the report's screenshot is blank")
    print(f"web smoke test: the report of a level played in the page "
          f"({time.monotonic() - started:.1f} s)")


def check_hints(page):
    """The live region said each phase's hint of the level just played, in order."""
    said = page.eval("pipeRestore.hints")
    if page.eval("document.getElementById('hint').getAttribute('aria-live')") != "polite":
        fail("the hints' region is not a polite live region")
    at = 0
    for words in said:
        if at < len(LEVEL_HINTS) and words == LEVEL_HINTS[at]:
            at += 1
    if at < len(LEVEL_HINTS):
        fail(f"the live region never said \"{LEVEL_HINTS[at]}\" in its place: it said {said}")


def twin(control):
    return f"document.querySelector('#controls button[data-control=\"{control}\"]')"


def press_twin(page, control, key, what):
    """Waits for the keyboard twin of HUD control number `control` to be offered, reaches it
    with Tab and presses it with `key` ("Enter" or " ")."""
    page.wait_for(f"{twin(control)} && !{twin(control)}.hidden", 60, f"the keyboard twin of {what}")
    for _ in range(12):
        if page.eval(f"document.activeElement === {twin(control)}"):
            break
        page.key("Tab", "Tab", 9, text=False)
    else:
        fail(f"Tab never reached the twin of {what}")
    if page.eval("getComputedStyle(document.activeElement).width") == "1px":
        fail(f"the focused twin of {what} is out of sight")
    page.key(key, "Enter" if key == "Enter" else "Space", 13 if key == "Enter" else 32)


def check_keyboard(page, server):
    """Each HUD button the game shows has a keyboard twin that Tab reaches and Enter or Space
    presses, clicking the game's own button; out of sight until focused."""
    started = time.monotonic()
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    trace = "(() => { try { return Module.FS.readFile('/trace.jsonl', {encoding: 'utf8'}); }" \
            " catch (e) { return ''; } })()"
    clicked = lambda name: f"{trace}.includes('\"kind\":\"click\",\"object\":\"{name}\"')"  # noqa: E731
    page.open(base + "?trace", "the first frame for the keyboard")
    if page.eval(f"{twin(0)} && getComputedStyle({twin(0)}).width") != "1px":
        fail("the twin of PLAY is in sight without the keyboard on it")
    press_twin(page, 0, "Enter", "PLAY")
    page.wait_for(clicked("buttonStart"), 10, "PLAY clicked from the keyboard")
    step1 = f"{trace}.includes('\"object\":\"step1\",\"value\":true')"
    for _ in range(20):
        if page.eval(step1):
            break
        page.tap(WIDTH / 2, HEIGHT * 0.4)
        time.sleep(0.3)
    press_twin(page, 1, " ", "CLEAN")
    page.wait_for(clicked("buttonClean"), 10, "CLEAN clicked from the keyboard")
    press_twin(page, 2, "Enter", "the brush")
    page.wait_for(clicked("btnToolsRip"), 10, "the brush clicked from the keyboard")
    # Each toggle pressed twice, by Enter and by Space, switches and switches back (the
    # vibration setting kept from the earlier visits decides which comes first).
    for control, what, lines in ((6, "the sound button", ("Sound off", "Sound on")),
                                 (7, "the vibration button", ("Haptics off", "Haptics on"))):
        said = "pipeRestore.log.filter(l => l === '{}' || l === '{}').length".format(*lines)
        count = page.eval(said)
        for n, key in ((1, "Enter"), (2, " ")):
            press_twin(page, control, key, what)
            page.wait_for(f"{said} >= {count + n}", 10,
                          f"\"{lines[0]}\" or \"{lines[1]}\" from the keyboard twin of {what}")
    page.eval("window.pipeRestore = undefined")
    page.call("Page.navigate", url=f"{base}?trace&play={UP_TO_NEXT_SCRIPT[0]}")
    page.wait_for("window.pipeRestore && pipeRestore.playStatus !== null", 300, UP_TO_NEXT_SCRIPT[0])
    if page.eval("pipeRestore.playStatus") != 0:
        fail(f"{UP_TO_NEXT_SCRIPT[0]}: {page.eval('pipeRestore.errors')}")
    press_twin(page, 5, "Enter", "NEXT")
    page.wait_for(clicked("buttonCompleted"), 10, "NEXT clicked from the keyboard")
    print(f"web smoke test: the keyboard twins of PLAY, CLEAN, the brush, sound, vibration and "
          f"NEXT clicked their buttons ({time.monotonic() - started:.1f} s)")


def open_page(port):
    targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
    page = Page(next(t for t in targets if t["type"] == "page")["webSocketDebuggerUrl"])
    page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
              deviceScaleFactor=1, mobile=True)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    page.call("Page.enable")
    page.call("Network.enable")
    # Every page keeps the main thread's long tasks (50 ms or more) from its very start.
    page.call("Page.addScriptToEvaluateOnNewDocument", source=(
        "window.smokeLongTasks = []; new PerformanceObserver((list) => { for (const e of"
        " list.getEntries()) smokeLongTasks.push([e.startTime, e.duration]); })"
        ".observe({type: 'longtask', buffered: true});"))
    return page


def offline(page, on):
    page.call("Network.emulateNetworkConditions", offline=on, latency=0,
              downloadThroughput=-1, uploadThroughput=-1)


def smoke(site):
    scripts = {name: text for name, text, _, _, _ in PLAY_SCRIPTS}
    scripts[REPORT_SCRIPT[0]] = REPORT_SCRIPT[1]
    scripts[UP_TO_NEXT_SCRIPT[0]] = UP_TO_NEXT_SCRIPT[1]
    answers = []
    server = serve(site, scripts, answers=answers)
    port = server.server_address[1]
    base = f"http://127.0.0.1:{port}/"
    check_server(base, site)
    answers.clear()  # from here on, only what the browser asked
    profile = tempfile.mkdtemp(prefix="pipe-restore-smoke-")
    proc, devtools = start_browser(profile)
    try:
        page = open_page(devtools)
        page.call("Browser.grantPermissions", permissions=["wakeLockScreen"], origin=base[:-1])
        window_id = page.call("Browser.getWindowForTarget")["windowId"]
        if os.environ.get("PR_WEB_BENCH"):
            bench(page, server, os.environ["PR_WEB_BENCH"])
            return
        url = base + "index.html?trace"
        opened = time.monotonic()
        page.open(url, "the first frame")
        first_frame = page.eval("pipeRestore.firstFrameMs")  # from the start of the navigation
        if page.eval("!document.createElement('canvas').getContext('webgl2')"):
            skip("this Chromium offers no WebGL 2")
        check_first_download(page, site)
        check_sound(page)
        # The vibration toggle (top right) switches haptics off; the preference outlives a reload.
        # It is the page's first tap: the sound starts and the screen is kept on.
        page.wait_for("pipeRestore.log.includes('Haptics on')", 30, "the boot scene")
        time.sleep(1.0)
        page.tap(WIDTH * 0.9, HEIGHT * 0.052)
        page.wait_for("pipeRestore.log.includes('Haptics off')", 10, "haptics switched off by a tap")
        page.wait_for("pipeRestore.audio === 'running'", 5, "the sound after the first tap")
        page.wait_for("pipeRestore.sound.worklet && pipeRestore.sound.mixed > 0", 5,
                      "the game's sound through the audio worklet")
        page.wait_for("pipeRestore.wakeLock === 'on'", 5, "the screen lock after the first tap")
        time.sleep(3.0)  # the page writes its storage back every two seconds
        page.open(url, "the first frame after a reload")
        page.wait_for("pipeRestore.log.includes('Haptics off')", 30, "the vibration preference after a reload")
        if page.eval("pipeRestore.log.includes('Haptics on')"):
            fail("haptics came back on after a reload: " + page.eval("pipeRestore.log.join(' | ')"))
        check_installable(page)
        check_mute(page)
        check_phone_screen(page)
        trace = "(() => { try { return Module.FS.readFile('/trace.jsonl', {encoding: 'utf8'}); }" \
                " catch (e) { return ''; } })()"
        page.wait_for(f"{trace}.includes('\"kind\":\"active\"')", 60, "the level to start")
        time.sleep(1.5)
        before = page.eval("pipeRestore.sound")
        tap_play(page, trace)
        # Ten taps on the pipe: nine rock it, the tenth pulls it off (step 1 is marked).
        step1 = f"{trace}.includes('\"object\":\"step1\",\"value\":true')"
        for _ in range(20):
            if page.eval(step1):
                break
            page.tap(WIDTH / 2, HEIGHT * 0.4)
            time.sleep(0.3)
        page.wait_for(step1, 10, "the pipe coming off the bike")
        check_played_sound(page, before)
        check_long_tasks(page)
        check_hidden(page, window_id)
        frames = page.wait_promise(
            "new Promise(done => { const t = []; const f = (now) => { t.push(now);"
            " if (t.length < 31) requestAnimationFrame(f); else done(t); }; requestAnimationFrame(f); })"
            ".then(t => t.slice(1).map((v, i) => v - t[i]).sort((a, b) => a - b))")
        check_screenshot(page, "PR_WEB_SHOT", "the screenshot is blank")
        median = frames[len(frames) // 2]
        print(f"web smoke test: first frame {first_frame:.0f} ms after the page opened "
              f"({time.monotonic() - opened:.1f} s with the taps), frame time median "
              f"{median:.1f} ms, p95 {frames[int(len(frames) * 0.95)]:.1f} ms")
        play_scripts(page, server)
        report_in_page(page, server)
        check_keyboard(page, server)
        # Offline: the network cut for the page and the server stopped.
        started = time.monotonic()
        cache = "pipe-restore-" + build_id(site)
        page.wait_for(f"navigator.serviceWorker.controller !== null", 30, "the service worker")
        wait_for_cache(page, cache, "the service worker did not keep the build: caches {}")
        check_downloads(answers, site)
        offline(page, True)
        stop(server)
        play_from_cache(page, url, trace)
        offline(page, False)
        new_build(page, site, port, url)
        check_safe_area(page, url)
        print(f"web smoke test: an offline reload played, a new build took over "
              f"({time.monotonic() - started:.1f} s)")
    finally:
        proc.kill()
        proc.wait()
        shutil.rmtree(profile, ignore_errors=True)
    audit(site)
    print("web smoke test passed")


AUDITED = ("accessibility", "best-practices", "seo")


def audit(site):
    """The auditor web developers hold a page to (PR_WEB_AUDIT, its command), on the page as
    web/serve.py serves it: accessibility, best practices and SEO must each score 100."""
    command = os.environ.get("PR_WEB_AUDIT")
    if not command:
        print("web audit skipped: PR_WEB_AUDIT names no auditor (scripts/web.sh --test sets it)")
        return
    browser = find_browser()
    if not browser:
        skip("no Chromium here (apt-get install chromium)")
    started = time.monotonic()
    server = serve(site, {})
    work = tempfile.mkdtemp(prefix="pipe-restore-audit-")
    report = os.path.join(work, "report.json")
    try:
        run = subprocess.run(
            [command, f"http://127.0.0.1:{server.server_address[1]}/index.html",
             "--only-categories=" + ",".join(AUDITED), "--output=json", f"--output-path={report}",
             "--quiet", "--chrome-flags=" + " ".join(browser_flags())],
            env={**os.environ, "CHROME_PATH": browser}, capture_output=True, text=True, timeout=300)
        if run.returncode != 0 or not os.path.exists(report):
            fail(f"the audit did not run (exit status {run.returncode}): "
                 + " | ".join((run.stderr or run.stdout).strip().splitlines()[-3:]))
        with open(report) as f:
            result = json.load(f)
    finally:
        stop(server)
        shutil.rmtree(work, ignore_errors=True)
    scores = {name: result["categories"][name]["score"] for name in AUDITED}
    text = ", ".join(f"{name} {round(score * 100)}" for name, score in scores.items())
    print(f"web audit ({result.get('lighthouseVersion')}): {text} "
          f"({time.monotonic() - started:.1f} s)")
    if any(score != 1 for score in scores.values()):
        weighed = {ref["id"] for name in AUDITED for ref in result["categories"][name]["auditRefs"]
                   if ref["weight"] > 0}
        failed = [f"{key}: {a['title']}" for key, a in result["audits"].items()
                  if key in weighed and a.get("score") is not None and a["score"] < 1]
        fail(f"the page scores {text}, not 100: " + "; ".join(failed))


def load_times(site, runs):
    """First frame of a first visit (cold: nothing kept) and of the next one (warm: from the
    service worker), over 9 Mbit/s down with a 150 ms round trip, in fresh browsers."""
    cold, warm = [], []
    for _ in range(runs):
        server = serve(site, {})
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        profile = tempfile.mkdtemp(prefix="pipe-restore-load-")
        proc, devtools = start_browser(profile)
        try:
            page = open_page(devtools)
            page.call("Network.emulateNetworkConditions", offline=False, latency=150,
                      downloadThroughput=9e6 / 8, uploadThroughput=9e6 / 8)
            page.open(url, "the first frame")
            cold.append(page.eval("pipeRestore.firstFrameMs"))
            cache = "pipe-restore-" + build_id(site)
            end = time.monotonic() + 60
            while cache_names(page) != [cache] and time.monotonic() < end:
                time.sleep(0.3)
            # The next visit starts from a blank tab, as a phone starts the app again: leaving
            # a running game's page (its WebGL and its wasm) would be counted in otherwise.
            page.call("Page.navigate", url="about:blank")
            time.sleep(1.0)
            page.open(url, "the first frame of the next visit")
            warm.append(page.eval("pipeRestore.firstFrameMs"))
        finally:
            proc.kill()
            proc.wait()
            stop(server)
            shutil.rmtree(profile, ignore_errors=True)
    text = lambda ms: ", ".join(f"{v:.0f}" for v in ms)  # noqa: E731
    print(f"first frame over 9 Mbit/s, 150 ms: cold {text(cold)} ms (median "
          f"{sorted(cold)[len(cold) // 2]:.0f}), warm {text(warm)} ms (median "
          f"{sorted(warm)[len(warm) // 2]:.0f})")


def main():
    args = sys.argv[1:]
    runs = 0
    only_audit = args[:1] == ["--audit"]
    if only_audit:
        args = args[1:]
    if args[:1] == ["--load-times"]:
        if len(args) < 2 or not args[1].isdigit() or int(args[1]) < 1:
            fail("--load-times needs a number of runs")
        runs, args = int(args[1]), args[2:]
    site = os.path.abspath(args[0] if args else "build/web")
    if not os.path.exists(os.path.join(site, "pipe-restore.wasm")):
        fail(f"no web build in {site} (scripts/web.sh builds it)")
    if only_audit:
        if not os.environ.get("PR_WEB_AUDIT"):
            fail("--audit needs PR_WEB_AUDIT, the auditor's command (scripts/web.sh --test installs it)")
        audit(site)
    elif runs:
        load_times(site, runs)
    else:
        smoke(site)


if __name__ == "__main__":
    main()
