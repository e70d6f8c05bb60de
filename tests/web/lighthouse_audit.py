#!/usr/bin/python3
"""The built page audited by Lighthouse (mobile), as the web's own tools judge a page.

Serves the built page with the project's server (compressed, as a host should), runs the pinned
Lighthouse (tests/web/package.json, installed by scripts/setup) on it with Debian's headless
Chromium, and checks the scores: accessibility at least 0.95, best practices 1.0, SEO at least
0.9, and that a first contentful paint is found. Prints each score and paint time, then
"N passed, N failed"; exits non-zero on any failure.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from browser_test import Checks, ROOT, find_browser, start_server

HERE = os.path.dirname(os.path.realpath(__file__))
LIGHTHOUSE = os.path.join(HERE, "node_modules", ".bin", "lighthouse")
GOALS = {"accessibility": 0.95, "best-practices": 1.0, "seo": 0.9}
CHROME_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync"]


def audit(url, report, profile):
    flags = [*CHROME_FLAGS, f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    subprocess.run([LIGHTHOUSE, url, "--quiet", "--output=json", f"--output-path={report}",
                    "--only-categories=performance,accessibility,best-practices,seo",
                    "--chrome-flags=" + " ".join(flags)],
                   check=True, env={**os.environ, "CHROME_PATH": find_browser()})
    with open(report) as file:
        return json.load(file)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(ROOT, "build-web", "page"))
    options = parser.parse_args()
    if not os.path.exists(LIGHTHOUSE):
        sys.exit("lighthouse audit: Lighthouse is not installed; run scripts/setup")
    checks = Checks()
    server, address = start_server(options.page)
    try:
        with tempfile.TemporaryDirectory(prefix="line-legion-lighthouse-") as scratch:
            result = audit(f"http://{address}/", os.path.join(scratch, "report.json"),
                           os.path.join(scratch, "profile"))
    finally:
        server.kill()
        server.wait()
    print(f"lighthouse audit: Lighthouse {result['lighthouseVersion']}, "
          f"{result['configSettings']['formFactor']}")
    for category in result["categories"].values():
        print(f"lighthouse audit: {category['title']}: {category['score']}")
    for name, goal in GOALS.items():
        score = result["categories"][name]["score"]
        checks.check(f"{result['categories'][name]['title']} at least {goal}",
                     score is not None and score >= goal, f"{score}")
    paint = result["audits"]["first-contentful-paint"]
    checks.check("a first contentful paint is found", paint.get("numericValue") is not None,
                 paint.get("displayValue", paint.get("errorMessage", "")))
    largest = result["audits"]["largest-contentful-paint"]
    print(f"lighthouse audit: largest contentful paint "
          f"{largest.get('displayValue', largest.get('errorMessage', 'none'))}")
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
