#include "prtvtc_list/report/page_style.h"

// The verdict never needs a scroll bar: each run's row is a grid as wide as
// the page, its columns fixed, and paths break after a separator (the page
// puts a <wbr> there), anywhere only where one piece of a path is wider than
// its whole column. Drawings stretch to
// the row's width, so that runs of one task share one scale. A study of
// thousands of runs: the browser lays out and paints only the rows in view
// (content-visibility), and the rows share their styles through classes.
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
div.runs > div { display: grid; grid-template-columns: 4.6em 17% 38% minmax(0, 1fr); }
div.runs > div > div { padding: .3em .45em; min-width: 0; overflow-wrap: anywhere; }
div.heading { position: sticky; top: 0; background: #fff; z-index: 1; border-bottom: 1px solid #bbb;
  font-weight: 600; }
div.runs > div > div.axis { grid-column: 1 / -1; padding: 0 .45em; }
div.pair { border-top: 1px solid #d6d6d6; break-inside: avoid;
  content-visibility: auto; contain-intrinsic-size: auto 7.5em; }
div.pair > div.drawing { grid-column: 1 / -1; padding-top: 0; padding-bottom: .5em; }
div.number { font-weight: 600; }
div.number small { display: block; font-weight: 400; color: #555; }
div.problem > div.number { border-left: 5px solid #c0392b; }
div.odd > div.number { border-left: 5px solid #d68910; }
div.problem.odd > div.number { border-left: 5px solid #c0392b; }
code.vtc, code.prt { display: block; margin-bottom: .15em; }
code.vtc::before, code.prt::before { display: inline-block; width: 2.9em;
  font: 600 .8em system-ui, sans-serif; color: #555; }
code.vtc::before { content: "VTC"; }
code.prt::before { content: "PRT"; }
.ready { color: #1e7b34; font-weight: 600; margin: 0; }
ul { margin: .1em 0; padding-left: 1.2em; }
ul.problems li { color: #a93226; }
ul.differences { list-style: none; padding-left: 0; }
ul.differences li::before { content: "\2260  "; font-weight: 700; color: #b9770e; }
ul.differences li { color: #7e5109; }
svg.run { display: block; width: 100%; background: #f4f4f4; border-left: 1px solid #999;
  border-right: 1px solid #ddd; }
.lane { fill: var(--k); stroke: var(--k); }
.lane rect { stroke-width: .6px; vector-effect: non-scaling-stroke; stroke-opacity: .55; }
.lane line { stroke-width: 1.5px; vector-effect: non-scaling-stroke; }
pattern .lane rect { stroke-width: var(--bar); vector-effect: none; }
pattern .lane line { stroke-width: var(--instant); vector-effect: none; }
svg.axis { display: block; overflow: visible; }
svg.axis line { stroke: #666; stroke-width: 1px; }
svg.axis text { font-size: 11px; fill: #333; }
ul.legend { list-style: none; padding: 0; margin: .25em 0 0; display: flex; flex-wrap: wrap; gap: .2em 1.2em;
  font-size: .9em; }
ul.legend li::before { content: ""; display: inline-block; width: 12px; height: 12px;
  vertical-align: -1px; margin-right: .35em; background: var(--k); }
.unreadable { border: 2px dashed #c0392b; background: #fdf2f0; padding: .4em .6em; margin: 0; }
.nodrawing { color: #555; font-style: italic; margin: 0; }
.unknown { color: #555; font-size: .9em; margin: .2em 0 0; }
.note { color: #444; }
@media (max-width: 900px) {
  body { padding: .6em; font-size: 14px; }
  div.runs > div { grid-template-columns: 3.6em 22% 40% minmax(0, 1fr); }
}
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  *, ::before { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  div.heading { position: static; }
  div.pair { content-visibility: visible; }
  a { color: inherit; text-decoration: none; }
}
)";
