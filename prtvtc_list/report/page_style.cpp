#include "prtvtc_list/report/page_style.h"

// The verdict never needs a scroll bar: the table is as wide as the page,
// its columns fixed, and paths break anywhere. Drawings stretch to the
// table's width, so that runs of one task share one scale.
const char *const kPageStyle = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", sans-serif;
  color: #1b1b1b; background: #fff; margin: 0 auto; padding: 1em 1.5em 3em; max-width: 1400px; }
h1 { font-size: 1.5em; margin: .2em 0 .4em; overflow-wrap: anywhere; }
h2 { font-size: 1.2em; margin: 1.6em 0 .4em; border-bottom: 2px solid #ddd; padding-bottom: .2em; }
code { font: .92em/1.35 ui-monospace, "Cascadia Mono", Consolas, "DejaVu Sans Mono", monospace;
  overflow-wrap: anywhere; }
a { color: #0b57a4; }
.counts { font-size: 1.1em; }
.how { color: #444; max-width: 60em; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; }
th, td { text-align: left; vertical-align: top; padding: .3em .45em; overflow-wrap: anywhere; }
table.tasks { max-width: 60em; }
table.tasks th, table.tasks td { border-bottom: 1px solid #e2e2e2; }
table.tasks col.runs { width: 6em; }
table.tasks col.scale { width: 9em; }
table.runs col.number { width: 4.6em; }
table.runs col.whose { width: 17%; }
table.runs col.files { width: 38%; }
table.runs thead th { position: sticky; top: 0; background: #fff; z-index: 1;
  border-bottom: 1px solid #bbb; font-weight: 600; }
table.runs thead tr.axis th { padding: 0 .45em; }
tbody.pair { border-top: 1px solid #d6d6d6; break-inside: avoid; }
/* A study of thousands of runs: the browser lays out only the rows in view. */
section.task { content-visibility: auto; contain-intrinsic-size: auto 2000px; }
tbody.pair td.number { font-weight: 600; }
tbody.pair td.number small { display: block; font-weight: 400; color: #555; }
tbody.problem td.number { border-left: 5px solid #c0392b; }
tbody.odd td.number { border-left: 5px solid #d68910; }
tbody.problem.odd td.number { border-left: 5px solid #c0392b; }
td.files div { margin-bottom: .15em; }
.tag { display: inline-block; font-size: .75em; font-weight: 600; color: #555; width: 2.6em; }
.ready { color: #1e7b34; font-weight: 600; margin: 0; }
ul { margin: .1em 0; padding-left: 1.2em; }
ul.problems li { color: #a93226; }
ul.differences { list-style: none; padding-left: 0; }
ul.differences li::before { content: "\2260  "; font-weight: 700; color: #b9770e; }
ul.differences li { color: #7e5109; }
tr.drawing td { padding-top: 0; padding-bottom: .5em; }
svg.run { display: block; width: 100%; background: #f4f4f4; border-left: 1px solid #999;
  border-right: 1px solid #ddd; }
svg.run rect { stroke-width: .6px; vector-effect: non-scaling-stroke; stroke-opacity: .55; }
svg.run line { stroke-width: 1.5px; vector-effect: non-scaling-stroke; }
svg.axis { display: block; overflow: visible; }
svg.axis line { stroke: #666; stroke-width: 1px; }
svg.axis text { font-size: 11px; fill: #333; }
ul.legend { list-style: none; padding: 0; margin: .25em 0 0; display: flex; flex-wrap: wrap; gap: .2em 1.2em;
  font-size: .9em; }
ul.legend svg { vertical-align: -1px; margin-right: .35em; }
.unreadable { border: 2px dashed #c0392b; background: #fdf2f0; padding: .4em .6em; margin: 0; }
.nodrawing { color: #555; font-style: italic; margin: 0; }
.unknown { color: #555; font-size: .9em; margin: .2em 0 0; }
.note { color: #444; }
@media (max-width: 900px) {
  body { padding: .6em; font-size: 14px; }
  table.runs col.number { width: 3.6em; }
  table.runs col.whose { width: 22%; }
  table.runs col.files { width: 40%; }
}
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  table.runs thead th { position: static; }
  a { color: inherit; text-decoration: none; }
}
)";
