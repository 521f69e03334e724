#!/usr/bin/python3
"""sim_report: a simulator run, or two compared, as one self-contained HTML page of charts.

    tools/sim_report.py run.json -o report.html
    tools/sim_report.py A.json B.json -o compare.html

reads the --json output of autoplay_sim, of a run, a shard or a merge, and
writes a page that needs nothing else to open, offline, in any browser: its
images are inline, and it has no scripts, styles or fonts from elsewhere. Given
two runs, it draws both on the same axes, with a table of what differs.

The report is read as a stream and its games kept as columns of numbers, so
that the page of a merged run of two million games takes under 200 MB; the page
is written beside its name and renamed onto it, so that a failed write leaves no
page cut short.

Exit codes: 0 written; 1 the page could not be written; 2 bad input (a missing
file, a field that does not hold what it must, a line that is not a game, an
empty run, a compressed file, a value longer than any a report holds), said in
one line.
"""

import argparse
import base64
import html
import os
import sys
import tempfile
from pathlib import Path

from sim_report_charts import charts
from sim_report_compare import LABELS, comparison_rows
from sim_report_run import BadRun, read_run
from sim_report_scope import title
from sim_report_tables import PROVENANCE_HEADER, SURVIVAL_HEADER, provenance_rows, summary_rows, survival_rows

STYLE = """
body { font-family: sans-serif; margin: 1.5rem; color: #222; background: #fff; }
h1 { font-size: 1.4rem; margin: 0 0 1rem; }
h2 { font-size: 1.05rem; margin: 1rem 0 0.4rem; }
main { display: flex; flex-wrap: wrap; gap: 1.5rem; align-items: flex-start; }
table { border-collapse: collapse; min-width: 19rem; }
th, td { text-align: left; padding: 0.25rem 0.6rem; border-bottom: 1px solid #ddd; vertical-align: top; }
td { font-variant-numeric: tabular-nums; }
th[colspan] { background: #eef2f7; }
tr > th:first-child { white-space: nowrap; }
.tables { max-width: 44rem; }
.charts { display: grid; grid-template-columns: repeat(auto-fit, minmax(520px, 1fr)); gap: 1rem; flex: 1; }
figure { margin: 0; }
img { max-width: 100%; height: auto; }
figcaption { font-size: 0.85rem; color: #555; }
details { margin-top: 1.5rem; }
summary { cursor: pointer; }
"""


class OneLineParser(argparse.ArgumentParser):
    def error(self, message):
        self.exit(2, f"sim_report: {message}\n")


def _cells(row, width):
    """A row of one cell is a section's heading; a short row's last cell spans the rest."""
    if len(row) == 1:
        return f'<th colspan="{width}">{html.escape(row[0])}</th>'
    span = width - len(row) + 1
    last = f'<td colspan="{span}">' if span > 1 else "<td>"
    return (f"<th>{html.escape(row[0])}</th>" + "".join(f"<td>{html.escape(cell)}</td>" for cell in row[1:-1])
            + last + html.escape(row[-1]) + "</td>")


def _table(rows, header=None, attributes=""):
    width = max(len(row) for row in ([header] if header else []) + rows)
    head = "<tr>" + "".join(f"<th>{html.escape(cell)}</th>" for cell in header) + "</tr>\n" if header else ""
    return (f"<table{attributes}>\n{head}" + "\n".join(f"<tr>{_cells(row, width)}</tr>" for row in rows)
            + "\n</table>")


def _figure(chart):
    data = base64.b64encode(chart.png).decode("ascii")
    return (f'<figure><img src="data:image/png;base64,{data}" alt="{html.escape(chart.description)}">'
            f"<figcaption>{html.escape(chart.description)}</figcaption></figure>")


def _provenance(run, label):
    rows = provenance_rows(run)
    if not rows:
        return ""
    return (f"<h2>Shards{html.escape(' of ' + label if label else '')}</h2>\n"
            + _table(rows, PROVENANCE_HEADER, f' class="shards" data-run="{label}"'))


def _survival(run, label):
    rows = survival_rows(run)
    of = f" of {label}" if label else ""
    steps = len(run.survival)
    count = f"{len(rows):,} rows" if len(rows) == steps else f"{len(rows):,} of its {steps:,} rows, evenly spread"
    return (f"<details><summary>The survival estimate{of}, at each number of pieces where a game ended or was "
            f"censored ({count})</summary>\n"
            + _table(rows, SURVIVAL_HEADER, f' class="survival" data-run="{label}"') + "\n</details>")


def page(runs):
    labels = LABELS if len(runs) == 2 else ("",)
    if len(runs) == 2:
        heading = "Autoplay simulator: " + " against ".join(f"{title(run)} ({label})" for run, label in
                                                              zip(runs, labels))
        table = _table(comparison_rows(runs), ("", *labels), ' id="comparison"')
    else:
        heading = "Autoplay simulator: " + title(runs[0])
        table = _table(summary_rows(runs[0]), attributes=' id="summary"')
    shards = "\n".join(_provenance(run, label) for run, label in zip(runs, labels))
    figures = "\n".join(_figure(chart) for chart in charts(runs, labels))
    survival = "\n".join(_survival(run, label) for run, label in zip(runs, labels))
    return (f'<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
            f"<title>{html.escape(heading)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
            f"<h1>{html.escape(heading)}</h1>\n<main>\n<section class=\"tables\">{table}\n{shards}</section>\n"
            f'<section class="charts">\n{figures}\n</section>\n</main>\n{survival}\n</body>\n</html>\n')


def main(arguments):
    parser = OneLineParser(prog="sim_report", description="A simulator run, or two compared, as one "
                                                          "self-contained HTML page.")
    parser.add_argument("runs", nargs="+", metavar="RUN", help="the --json output of autoplay_sim or of its "
                                                               "merge; two to compare")
    parser.add_argument("-o", "--output", required=True, help="the HTML page to write")
    options = parser.parse_args(arguments)
    if len(options.runs) > len(LABELS):
        parser.error(f"give one run, or two to compare, not {len(options.runs)}")
    try:
        runs = [read_run(name) for name in options.runs]
    except BadRun as problem:
        print(f"sim_report: {problem}", file=sys.stderr)
        return 2
    try:
        write_whole(Path(options.output), page(runs))
    except OSError as error:
        print(f"sim_report: cannot write {options.output}: {error.strerror}", file=sys.stderr)
        return 1
    return 0


def write_whole(path, text):
    """The page under its name whole or not at all: written beside it under a name of its own, then renamed
    over it, so that a full disk or a stopped write leaves at most the page that was there before."""
    descriptor, temporary = tempfile.mkstemp(dir=path.parent, prefix=f".{path.name}.", suffix=".part")
    try:
        with os.fdopen(descriptor, "w", encoding="utf-8") as file:
            file.write(text)
            file.flush()
            os.fsync(file.fileno())
        os.chmod(temporary, 0o666 & ~_umask())
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def _umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
