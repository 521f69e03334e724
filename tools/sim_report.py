#!/usr/bin/python3
"""sim_report: a simulator run as one self-contained HTML page of charts.

    tools/sim_report.py run.jsonl -o report.html

reads the --json output of autoplay_sim, of a run or of a merge, and writes a
page that needs nothing else to open, offline, in any browser: its images are
inline, and it has no scripts, styles or fonts from elsewhere.

Exit codes: 0 written; 1 the page could not be written; 2 bad input (a missing
file, a line that is not a game, an empty run), said in one line.
"""

import argparse
import base64
import html
import sys
from pathlib import Path

# The modules beside it are read from source, leaving no bytecode in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from sim_report_charts import charts, max_name  # noqa: E402
from sim_report_run import BadRun, read_run  # noqa: E402

STYLE = """
body { font-family: sans-serif; margin: 1.5rem; color: #222; background: #fff; }
h1 { font-size: 1.4rem; margin: 0 0 1rem; }
main { display: flex; flex-wrap: wrap; gap: 1.5rem; align-items: flex-start; }
table { border-collapse: collapse; min-width: 19rem; }
th, td { text-align: left; padding: 0.25rem 0.6rem; border-bottom: 1px solid #ddd; vertical-align: top; }
td { font-variant-numeric: tabular-nums; }
th[colspan] { background: #eef2f7; }
.charts { display: grid; grid-template-columns: repeat(auto-fit, minmax(520px, 1fr)); gap: 1rem; flex: 1; }
figure { margin: 0; }
img { max-width: 100%; height: auto; }
figcaption { font-size: 0.85rem; color: #555; }
"""


class OneLineParser(argparse.ArgumentParser):
    def error(self, message):
        self.exit(2, f"sim_report: {message}\n")


def _rows(run):
    summary = run.summary
    timing = summary["timing"]
    latency = timing["advise_us"]
    rows = summary["rows_per_game"]
    interval = ("not available" if rows["ci95_low"] is None
                else f"{rows['ci95_low']:.1f} to {rows['ci95_high']:.1f}")
    return [
        ("Settings", None),
        ("seed", summary["seed"]),
        ("games", f"{summary['games_asked']:,}"),
        ("at most", f"{summary['max_pieces']:,} pieces a game"),
        ("program version", summary.get("version", "not told")),
        ("Summary", None),
        ("games finished", f"{summary['games']:,}"),
        ("games lost", f"{summary['lost_games']:,}"),
        ("capped", f"{summary['capped_games']:,}"),
        ("stalled", f"{summary['stalled_games']:,}"),
        ("notices", f"{summary['notices']:,}"),
        ("pieces", f"{summary['pieces']:,}"),
        ("rows per game", "not available" if rows["mean"] is None else f"{rows['mean']:.1f}"),
        ("95% confidence interval", interval),
        ("advices", f"{summary['advices']:,}"),
        ("advice latency", f"p50 {latency['median']:.1f} µs, p99 {latency['p99']:.1f} µs, "
                           f"{max_name(run)} {latency['max']:.1f} µs"),
        ("time", f"{timing['seconds']:.1f} s on {timing['workers']} workers, "
                 f"{timing['pieces_per_second']:,.0f} pieces a second"),
    ]


def _table(run):
    cells = []
    for name, value in _rows(run):
        if value is None:
            cells.append(f'<tr><th colspan="2">{html.escape(name)}</th></tr>')
        else:
            cells.append(f"<tr><th>{html.escape(name)}</th><td>{html.escape(str(value))}</td></tr>")
    return '<table id="summary">\n' + "\n".join(cells) + "\n</table>"


def _figure(chart):
    data = base64.b64encode(chart.png).decode("ascii")
    return (f'<figure><img src="data:image/png;base64,{data}" alt="{html.escape(chart.description)}">'
            f"<figcaption>{html.escape(chart.description)}</figcaption></figure>")


def page(run):
    summary = run.summary
    title = f"Autoplay simulator: seed {summary['seed']}, {summary['games_asked']:,} games"
    figures = "\n".join(_figure(chart) for chart in charts(run))
    return (f'<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
            f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
            f"<h1>{html.escape(title)}</h1>\n<main>\n<section>{_table(run)}</section>\n"
            f'<section class="charts">\n{figures}\n</section>\n</main>\n</body>\n</html>\n')


def main(arguments):
    parser = OneLineParser(prog="sim_report", description="A simulator run as one self-contained HTML page.")
    parser.add_argument("run", help="the --json output of autoplay_sim or of its merge")
    parser.add_argument("-o", "--output", required=True, help="the HTML page to write")
    options = parser.parse_args(arguments)
    try:
        run = read_run(options.run)
    except BadRun as problem:
        print(f"sim_report: {problem}", file=sys.stderr)
        return 2
    try:
        Path(options.output).write_text(page(run), encoding="utf-8")
    except OSError as error:
        print(f"sim_report: cannot write {options.output}: {error.strerror}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
