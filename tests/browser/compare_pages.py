#!/usr/bin/python3
"""Loads pages before and after kolvarin-cli in headless Chromium and compares what a reader
and the page's scripts get: the words of the body's rendered text, the text of everything shown
preformatted, the title, the computed display, visibility and colour of every element, the
console's errors, and the syntax tree of every inline script.

  compare_pages.py --cli PATH --filter keep-meaning --expect same   SITE...
  compare_pages.py --cli PATH --filter strip        --expect different SITE...

A SITE is FOLDER or FOLDER:COUNT (COUNT pages spread evenly over its sorted pages; all without).
Each site is copied twice, symbolic links resolved, and the second copy stripped with `-r`, so
that style sheets and scripts load beside each page as they do on the site. Exits 77 when
Chromium, its driver, Selenium or acorn is missing.
"""

import argparse
import json
import re
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ACORN = "/usr/share/nodejs/acorn"

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    webdriver = None

SNAPSHOT = r"""
const preformatted = [];
const styles = [];
for (const e of document.querySelectorAll('*')) {
  const s = getComputedStyle(e);
  styles.push(e.tagName + ' ' + s.display + ' ' + s.visibility + ' ' + s.color + ' ' + s.fontWeight);
  if (e.tagName === 'TEXTAREA') preformatted.push(e.value);
  else if (document.body && document.body.contains(e) &&
           (s.whiteSpace.startsWith('pre') || s.whiteSpace === 'break-spaces'))
    preformatted.push(e.innerText);
}
const scripts = [...document.scripts].filter(s => !s.src)
    .map(s => ({type: (s.getAttribute('type') || '').trim().toLowerCase(), text: s.text}));
return {words: document.body ? document.body.innerText.split(/\s+/).filter(w => w) : [],
        preformatted, styles, title: document.title, scripts};
"""

JS_TYPES = {"", "text/javascript", "application/javascript", "module", "text/ecmascript",
            "application/ecmascript"}
JSON_TYPES = {"application/json", "application/ld+json", "importmap", "speculationrules"}


def pages_of(folder, count):
    pages = []
    for root, _, files in os.walk(folder):
        pages += [os.path.relpath(os.path.join(root, f), folder)
                  for f in files if f.endswith((".html", ".htm"))]
    pages.sort()
    if count and count < len(pages):
        step = len(pages) / count
        pages = [pages[int(i * step)] for i in range(count)]
    return pages


def copy_site(source, target):
    shutil.copytree(source, target, symlinks=False,
                    ignore=shutil.ignore_patterns("_sources", "_downloads", "*.txt", "*.gz"))


def start_browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--allow-file-access-from-files", "--window-size=1280,1024"):
        options.add_argument(argument)
    options.binary_location = shutil.which("chromium")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(executable_path=shutil.which("chromedriver")),
                              options=options)
    driver.set_page_load_timeout(60)
    driver.set_script_timeout(60)
    return driver


def snapshot(driver, path, root):
    driver.get_log("browser")  # what the last page left behind
    driver.get("file://" + path)
    time.sleep(0.05)  # let scripts run that wait for load
    data = driver.execute_script(SNAPSHOT)
    # Where in the page an error is moves with the bytes around it: only the error counts.
    errors = [re.sub(r" \d+:\d+ ", " ", entry["message"].replace(root, "ROOT"))
              for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
    # A file that fails to load is told once or once for each element naming it, as the image
    # cache happens to answer: only whether it failed counts.
    loads = {error for error in errors if "Failed to load resource" in error}
    data["errors"] = sorted(loads) + sorted(e for e in errors if e not in loads)
    return data


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def compare(before, after):
    """What differs, as short descriptions."""
    found = []
    if before["words"] != after["words"]:
        i = first_difference(before["words"], after["words"])
        found.append("words: %r became %r" % (" ".join(before["words"][max(0, i - 3):i + 4]),
                                               " ".join(after["words"][max(0, i - 3):i + 4])))
    if before["preformatted"] != after["preformatted"]:
        i = first_difference(before["preformatted"], after["preformatted"])
        pair = [x[i] if i < len(x) else None for x in (before["preformatted"], after["preformatted"])]
        found.append("preformatted text: %r became %r" % (str(pair[0])[:80], str(pair[1])[:80]))
    if before["title"] != after["title"]:
        found.append("title: %r became %r" % (before["title"], after["title"]))
    if before["styles"] != after["styles"]:
        i = first_difference(before["styles"], after["styles"])
        pair = [x[i] if i < len(x) else None for x in (before["styles"], after["styles"])]
        found.append("computed style: %r became %r" % tuple(pair))
    new_errors = list(after["errors"])
    for error in before["errors"]:
        if error in new_errors:
            new_errors.remove(error)
    if new_errors:
        found.append("new console error: %s" % new_errors[0][:200])
    if len(before["scripts"]) != len(after["scripts"]):
        found.append("inline scripts: %d became %d" % (len(before["scripts"]), len(after["scripts"])))
    return found


def script_pairs(before, after):
    return [(b, a) for b, a in zip(before["scripts"], after["scripts"])]


def compare_scripts(pairs):
    """For each pair of inline scripts, None when they mean the same, else why not."""
    results = [None] * len(pairs)
    javascript = []
    for i, (b, a) in enumerate(pairs):
        if b["type"] != a["type"]:
            results[i] = "type changed"
        elif b["type"] in JS_TYPES:
            javascript.append(i)
        elif b["type"] in JSON_TYPES:
            try:
                same = json.loads(b["text"]) == json.loads(a["text"])
            except ValueError:
                same = b["text"] == a["text"]
            results[i] = None if same else "JSON changed"
        elif b["text"] != a["text"]:
            results[i] = "script of type %s changed" % b["type"]
    if javascript:
        request = [{"module": pairs[i][0]["type"] == "module", "before": pairs[i][0]["text"],
                    "after": pairs[i][1]["text"]} for i in javascript]
        out = subprocess.run(["node", os.path.join(HERE, "same_syntax.js"), ACORN],
                             input=json.dumps(request), capture_output=True, text=True, check=True)
        for i, verdict in zip(javascript, json.loads(out.stdout)):
            results[i] = verdict
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--filter", choices=["keep-meaning", "strip"], required=True)
    parser.add_argument("--expect", choices=["same", "different"], required=True)
    parser.add_argument("sites", nargs="+")
    args = parser.parse_args()

    if webdriver is None or not shutil.which("chromium") or not shutil.which("chromedriver") \
            or not os.path.isdir(ACORN) or not shutil.which("node"):
        print("Chromium, chromedriver, Selenium, node or acorn is missing: skipped")
        return 77

    work = tempfile.mkdtemp(prefix="kolvarin-browser-")
    try:
        targets = []
        for n, site in enumerate(args.sites):
            folder, _, count = site.partition(":")
            if not os.path.isdir(folder):
                print("no such site: %s (scripts/setup-deps.sh installs them): skipped" % folder)
                return 77
            for side in ("before", "after"):
                copy_site(folder, os.path.join(work, side, str(n)))
            pages = pages_of(os.path.join(work, "before", str(n)), int(count or 0))
            targets += [os.path.join(str(n), page) for page in pages]
        command = [args.cli, "-q", "-r", os.path.join(work, "after")]
        if args.filter == "keep-meaning":
            command.insert(1, "--keep-meaning")
        subprocess.run(command, check=True)

        # Chromium leaves a folder for its single-instance socket in the temporary folder, even
        # after a clean quit: it goes into ours, which is removed with the rest.
        os.environ["TMPDIR"] = os.path.join(work, "tmp")
        os.mkdir(os.environ["TMPDIR"])
        driver = start_browser()
        differing = {}
        try:
            for page in targets:
                before = snapshot(driver, os.path.join(work, "before", page),
                                  os.path.join(work, "before"))
                after = snapshot(driver, os.path.join(work, "after", page),
                                 os.path.join(work, "after"))
                found = compare(before, after)
                for verdict in compare_scripts(script_pairs(before, after)):
                    if verdict:
                        found.append("inline script: " + verdict)
                if found:
                    differing[page] = found
        finally:
            driver.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for page, found in differing.items():
        print("%s:" % page)
        for line in found[:4]:
            print("    " + line)
    print("%d pages, %d with differences (%s)" % (len(targets), len(differing), args.filter))
    if args.expect == "same":
        return 0 if not differing else 1
    # The blunt rule must be caught on most pages, or the comparison is blind.
    return 0 if len(differing) * 2 >= len(targets) else 1


if __name__ == "__main__":
    sys.exit(main())
