"""A page of ours loaded in a real browser, Debian's headless Chromium: a
script run in a copy of the page, once it is laid out, hands back what it
measured as JSON."""
import html
import json
import os
import re
import shutil
import struct
import subprocess
import tempfile
import zlib
from pathlib import Path


def chromium_command(width, height, profile):
    """Chromium without a look at the network, which this machine does not
    reach; its sandbox off only for root, for whom it will not start."""
    command = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--hide-scrollbars", f"--user-data-dir={profile}",
               f"--window-size={width},{height}"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


# Put first into the page's head: every call to alert is kept in
# window.alerts, where the probe finds it, so that a script that the page
# should never have run is seen.
ALERTS_KEPT = "<script>window.alerts = []; window.alert = m => window.alerts.push(String(m));</script>"


def measured(page, script, width=1280, height=900):
    """What script (JavaScript whose last value is the result) finds in page."""
    if not shutil.which("chromium"):
        raise AssertionError("no chromium to load the page in (scripts/install-deps installs it)")
    text = Path(page).read_text(encoding="utf-8")
    probe = ("<script>document.body.setAttribute('data-measured', JSON.stringify((() => {"
             + script + "})()));</script>")
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch) / "page.html"
        copy.write_text(text.replace("<head>", "<head>" + ALERTS_KEPT, 1)
                        .replace("</body>", probe + "</body>"), encoding="utf-8")
        result = subprocess.run(chromium_command(width, height, Path(scratch) / "profile")
                                + ["--dump-dom", copy.as_uri()],
                                capture_output=True, text=True, timeout=120)
    found = re.search(r'data-measured="([^"]*)"', result.stdout)
    if not found:
        raise AssertionError(f"the page did not load in chromium: {result.stderr[-2000:]}")
    return json.loads(html.unescape(found.group(1)))


# What a test reads of a report page: each pair's row as the browser shows it,
# and each run's drawing in the page's pixels.
ROWS_SCRIPT = """
// The page lays out only the runs in view; the test reads them all.
document.querySelectorAll('div.pair').forEach(r => { r.style.contentVisibility = 'visible'; });
const rows = [...document.querySelectorAll('div.pair')].map(body => {
  const svg = body.querySelector('svg.run');
  let bars = null, shared = null, patternWidth = null;
  if (svg) {
    const box = svg.getBoundingClientRect();
    const scale = svg.viewBox.baseVal.width;
    // A content shown by several runs is drawn once, as the pattern that
    // fills their drawings; one shown by a single run is drawn in its row.
    const shown = svg.querySelector('rect.shown');
    shared = shown ? shown.getAttribute('fill').match(/^url\\(#(c[0-9]+)\\)$/)[1] : null;
    const drawn = shared ? document.getElementById(shared) : svg;
    // A pattern narrower than the drawing's axis would be drawn twice in it.
    patternWidth = shared ? drawn.width.baseVal.value : null;
    bars = [...drawn.querySelectorAll('.lane rect')].map(rect => ({
      condition: rect.parentNode.dataset.condition,
      fill: getComputedStyle(rect).fill,
      x: rect.x.baseVal.value, width: rect.width.baseVal.value,
      left: rect.x.baseVal.value * box.width / scale,
      pixels: rect.width.baseVal.value * box.width / scale}));
  }
  const verdict = body.querySelector('.verdict');
  return {id: body.id, classes: body.className.split(' '),
          whose: body.querySelector('.whose').innerText,
          files: body.querySelector('.files').innerText,
          verdict: verdict.innerText, verdictRight: verdict.getBoundingClientRect().right,
          drawing: body.querySelector('.drawing').innerText,
          scale: svg ? svg.viewBox.baseVal.width : null,
          svgWidth: svg ? svg.getBoundingClientRect().width : null, shared, patternWidth, bars};
});
const links = id => [...document.querySelectorAll(id + ' a')].map(a => a.getAttribute('href'));
return {rows, problems: links('#problems'), differing: links('#differing'),
        counts: document.querySelector('#counts').innerText,
        tasks: [...document.querySelectorAll('table.tasks tbody tr')].map(tr => tr.innerText),
        listNotes: [...document.querySelectorAll('#list li')].map(li => li.innerText),
        width: window.innerWidth, pageWidth: document.documentElement.scrollWidth,
        ids: [...document.querySelectorAll('[id]')].map(e => e.id)};
"""


def screenshot(page, width=1280, height=900):
    """The page as Chromium paints it: a function that gives the (red, green,
    blue) of the pixel at x, y."""
    if not shutil.which("chromium"):
        raise AssertionError("no chromium to load the page in (scripts/install-deps installs it)")
    with tempfile.TemporaryDirectory() as scratch:
        picture = Path(scratch) / "page.png"
        result = subprocess.run(chromium_command(width, height, Path(scratch) / "profile")
                                + [f"--screenshot={picture}", Path(page).resolve().as_uri()],
                                capture_output=True, text=True, timeout=120)
        if not picture.exists():
            raise AssertionError(f"chromium painted no picture: {result.stderr[-2000:]}")
        return png_pixels(picture.read_bytes())


def png_pixels(data):
    """The pixels of a PNG file as Chromium writes it (8 bits a sample, RGB or
    RGBA, not interlaced)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("not a PNG file")
    at, compressed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise AssertionError(f"a PNG file of a kind not read here ({depth}, {colour})")
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    step = 4 if colour == 6 else 3
    stride = width * step
    raw = zlib.decompress(compressed)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        rows.append(line)
        previous = line
    return lambda x, y: tuple(rows[y][x * step:x * step + 3])
