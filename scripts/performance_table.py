#!/usr/bin/env python3
"""Prints bench/results.json as the Markdown table of the README's Performance section:
one row per benchmark row, ratio = value / baseline, met when the ratio is at most the goal."""
import json
import pathlib
import sys

results = pathlib.Path(__file__).resolve().parent.parent / "bench" / "results.json"
rows = json.loads(results.read_text())


def figure(x):
    return f"{x:.4g}"


out = sys.stdout
out.write("| row | value | baseline | ratio | goal | |\n|---|---:|---:|---:|---:|---|\n")
for r in rows:
    if r.get("report_only"):
        verdict, goal = "report only", "—"
    else:
        verdict = "met" if r["ratio"] <= r["goal"] else "**missed**"
        goal = f"{r['goal']:.2f}"
    out.write(f"| `{r['name']}` | {figure(r['value'])} | {figure(r['baseline'])} | "
              f"{r['ratio']:.3f} | {goal} | {verdict} |\n")
