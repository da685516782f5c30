"""A page of ours loaded in a real browser, Debian's headless Chromium: a
script run in a copy of the page, once it is laid out, hands back what it
measured as JSON."""
import html
import json
import os
import re
import shutil
import subprocess
import tempfile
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


def measured(page, script, width=1280, height=900):
    """What script (JavaScript whose last value is the result) finds in page."""
    if not shutil.which("chromium"):
        raise AssertionError("no chromium to load the page in (scripts/install-deps installs it)")
    text = Path(page).read_text(encoding="utf-8")
    probe = ("<script>document.body.setAttribute('data-measured', JSON.stringify((() => {"
             + script + "})()));</script>")
    with tempfile.TemporaryDirectory() as scratch:
        copy = Path(scratch) / "page.html"
        copy.write_text(text.replace("</body>", probe + "</body>"), encoding="utf-8")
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
