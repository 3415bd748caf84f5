#!/usr/bin/env python3
"""Browser smoke test of the web build: headless Chromium loads the page from a local server,
real touch events tap PLAY and pull the pipe off, the level's trace is read back from the page,
and one screenshot must not be blank. Then short play scripts served beside the page
(?play=NAME) play in the canvas, and the page's title and log say how each ended; and with
?report a level played in the page offers its playtest report, which opens over the canvas.

    tests/web/smoke.py [SITE_DIR]      (default build/web)

Exit status 0 when the game did what it should, 1 when it did not, 0 with a "skipped" line when
no browser can start here. Prints the first-frame time and the page's frame times.

    PR_WEB_BENCH=780x1688 tests/web/smoke.py   times an autoplayed level in a page of that size
                                               instead (see bench below)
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
import urllib.request
import zlib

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

    def tap(self, x, y, hold=0.12):
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(hold)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def serve(site, extra):
    """The site's files, and `extra` (name -> text) as if they lay beside the page."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript"}

        def __init__(self, *a, **k):
            super().__init__(*a, directory=site, **k)

        def do_GET(self):
            name = self.path.split("?", 1)[0].lstrip("/")
            if name not in extra:
                return super().do_GET()
            body = extra[name].encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *a):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def find_browser():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def start_browser(profile):
    browser = find_browser()
    if not browser:
        skip("no Chromium here (apt-get install chromium)")
    args = [browser, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--remote-debugging-port=0", f"--user-data-dir={profile}",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--no-first-run", "--no-default-browser-check",
            "--metrics-recording-only", "--disable-extensions", "--mute-audio",
            f"--window-size={WIDTH},{HEIGHT}", "about:blank"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # the sandbox cannot run as root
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
    dynamic resolution, printing the page's frame-ms and frame-split lines."""
    w, h = (int(v) for v in size.split("x"))
    page.call("Emulation.setDeviceMetricsOverride", width=w // 2, height=h // 2,
              deviceScaleFactor=2, mobile=True)
    for scale in ("1", "auto"):
        page.eval("window.pipeRestore = undefined")
        page.call("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}/index.html"
                  f"?autoplay&bench-frames={frames}&render-scale={scale}")
        page.wait_for("window.pipeRestore && pipeRestore.log.some(l => l.startsWith('frame-split'))",
                      600, f"{frames} timed frames at render scale {scale}")
        for line in page.eval("pipeRestore.log"):
            if line.startswith("frame-"):
                print(f"web bench {size} render-scale={scale}: {line}")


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
    time.sleep(0.5)
    shot = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
    out = os.environ.get("PR_WEB_REPORT_SHOT")
    if out:
        with open(out, "wb") as f:
            f.write(shot)
    if png_is_blank(shot):
        fail("the report's screenshot is blank")
    print(f"web smoke test: the report of a level played in the page "
          f"({time.monotonic() - started:.1f} s)")


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/web")
    if not os.path.exists(os.path.join(site, "pipe-restore.wasm")):
        fail(f"no web build in {site} (scripts/web.sh builds it)")
    scripts = {name: text for name, text, _, _, _ in PLAY_SCRIPTS}
    scripts[REPORT_SCRIPT[0]] = REPORT_SCRIPT[1]
    server = serve(site, scripts)
    profile = tempfile.mkdtemp(prefix="pipe-restore-smoke-")
    proc, port = start_browser(profile)
    try:
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10))
        page = Page(next(t for t in targets if t["type"] == "page")["webSocketDebuggerUrl"])
        page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                  deviceScaleFactor=1, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        page.call("Page.enable")
        if os.environ.get("PR_WEB_BENCH"):
            bench(page, server, os.environ["PR_WEB_BENCH"])
            return
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html?trace"
        opened = time.monotonic()
        page.call("Page.navigate", url=url)
        page.wait_for("window.pipeRestore && pipeRestore.firstFrameMs !== null", 90, "the first frame")
        first_frame = page.eval("pipeRestore.firstFrameMs")  # from the start of the navigation
        if page.eval("!document.createElement('canvas').getContext('webgl2')"):
            skip("this Chromium offers no WebGL 2")
        # The vibration toggle (top right) switches haptics off; the preference outlives a reload.
        page.wait_for("pipeRestore.log.includes('Haptics on')", 30, "the boot scene")
        time.sleep(1.0)
        page.tap(WIDTH * 0.9, HEIGHT * 0.052)
        page.wait_for("pipeRestore.log.includes('Haptics off')", 10, "haptics switched off by a tap")
        time.sleep(3.0)  # the page writes its storage back every two seconds
        page.eval("window.pipeRestore = undefined")  # so that only the new page's state counts
        page.call("Page.navigate", url=url)
        page.wait_for("window.pipeRestore && pipeRestore.firstFrameMs !== null", 90, "the first frame after a reload")
        page.wait_for("pipeRestore.log.includes('Haptics off')", 30, "the vibration preference after a reload")
        if page.eval("pipeRestore.log.includes('Haptics on')"):
            fail("haptics came back on after a reload: " + page.eval("pipeRestore.log.join(' | ')"))
        trace = "(() => { try { return Module.FS.readFile('/trace.jsonl', {encoding: 'utf8'}); }" \
                " catch (e) { return ''; } })()"
        # The start button slides in; tap it where it rests (bottom centre) until it is taken.
        page.wait_for(f"{trace}.includes('\"kind\":\"active\"')", 60, "the level to start")
        time.sleep(1.5)
        for _ in range(10):
            page.tap(WIDTH / 2, HEIGHT * 0.87)
            time.sleep(0.6)
            if '"kind":"click","object":"buttonStart"' in page.eval(trace):
                break
        page.wait_for(f"{trace}.includes('\"kind\":\"click\",\"object\":\"buttonStart\"')", 5,
                      "a click of PLAY")
        # Ten taps on the pipe: nine rock it, the tenth pulls it off (step 1 is marked).
        step1 = f"{trace}.includes('\"object\":\"step1\",\"value\":true')"
        for _ in range(20):
            if page.eval(step1):
                break
            page.tap(WIDTH / 2, HEIGHT * 0.4)
            time.sleep(0.3)
        page.wait_for(step1, 10, "the pipe coming off the bike")
        frames = page.call("Runtime.evaluate", awaitPromise=True, returnByValue=True, expression=(
            "new Promise(done => { const t = []; const f = (now) => { t.push(now);"
            " if (t.length < 31) requestAnimationFrame(f); else done(t); }; requestAnimationFrame(f); })"
            ".then(t => t.slice(1).map((v, i) => v - t[i]).sort((a, b) => a - b))"))["result"]["value"]
        shot = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
        out = os.environ.get("PR_WEB_SHOT")
        if out:
            with open(out, "wb") as f:
                f.write(shot)
        if png_is_blank(shot):
            fail("the screenshot is blank")
        median = frames[len(frames) // 2]
        print(f"web smoke test: first frame {first_frame:.0f} ms after the page opened "
              f"({time.monotonic() - opened:.1f} s with the taps), frame time median "
              f"{median:.1f} ms, p95 {frames[int(len(frames) * 0.95)]:.1f} ms")
        play_scripts(page, server)
        report_in_page(page, server)
        print("3 passed, 0 failed")
    finally:
        proc.kill()
        proc.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
