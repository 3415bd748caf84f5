// The report as one HTML page that needs nothing else: styles inline, the timeline an inline
// SVG, tooltips from SVG titles, no script.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/trace/trace_report.h"

namespace pr::app {

namespace {

// The trace's name comes from outside: it is text, never markup.
std::string Escaped(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    return out;
}

// Past a trillion, fixed digits would run to hundreds of characters: six significant ones then.
std::string Fixed(double v, int digits = 2) {
    char text[48];
    if (std::fabs(v) < 1e12)
        std::snprintf(text, sizeof text, "%.*f", digits, v);
    else
        std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

constexpr const char* kPhaseColours[] = {"#d9d9d9", "#f4a261", "#e9c46a", "#a7c957",
                                         "#5fb3a9", "#a8dadc", "#8fb8de", "#c3a6c9"};
constexpr const char* kCounted = "#1b8a3a";
constexpr const char* kWasted = "#d1342f";
constexpr const char* kHud = "#8a8a8a";

// The timeline's geometry: time runs left to right over the plot.
struct Frame {
    double left = 70, width = 860, t0 = 0, t1 = 1;
    double top = 24, bandsBottom = 228;    // phase bands
    double barTop = 50, barBottom = 180;   // the progress bar's 1 and 0
    double marksTop = 186, marksRow = 14;  // gesture marks: counted, wasted, HUD
    double axis = 236;
    double X(double t) const {
        const double at = (t - t0) / (t1 - t0);
        return left + width * (at >= 0 ? std::min(at, 1.0) : 0.0);  // NaN goes to the left
    }
    double Y(double v) const { return barBottom - (barBottom - barTop) * std::clamp(v, 0.0, 1.0); }
};

// Ticks of 1, 2 or 5 times a power of ten: about eight across. 0 for a span too small to
// divide (or not a number), which then has ticks at its ends only.
double TickStep(double span) {
    const double raw = span / 8;
    if (!(raw >= 1e-300) || !std::isfinite(raw)) return 0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

// However the numbers fall (a huge start, a span of nothing), never more ticks than this.
constexpr int kMaxTicks = 12;

void Bands(std::string& svg, const TraceReport& r, const Frame& f) {
    for (const TraceReport::Span& s : r.spans) {
        const double x0 = f.X(s.start), x1 = f.X(s.end);
        svg += "<rect x=\"" + Fixed(x0) + "\" y=\"" + Fixed(f.top) + "\" width=\"" +
               Fixed(std::max(0.0, x1 - x0)) + "\" height=\"" + Fixed(f.bandsBottom - f.top) +
               "\" fill=\"" + kPhaseColours[s.phase] + "\"><title>" + kReportPhases[s.phase] +
               ": " + Fixed(s.start) + " to " + Fixed(s.end) + " s</title></rect>\n";
        if (x1 - x0 >= 38)
            svg += "<text x=\"" + Fixed((x0 + x1) / 2) + "\" y=\"" + Fixed(f.top + 14) +
                   "\" class=\"band\">" + kReportPhases[s.phase] + "</text>\n";
    }
}

// The bar's value held from one line to the next, drawn only while the bar is on screen.
void BarLine(std::string& svg, const TraceReport& r, const Frame& f) {
    std::string points;
    const auto flush = [&] {
        if (!points.empty())
            svg += "<polyline class=\"bar\" points=\"" + points +
                   "\"><title>progress bar</title>"
                   "</polyline>\n";
        points.clear();
    };
    for (size_t i = 0; i < r.progress.size(); ++i) {
        const TraceReport::Point& p = r.progress[i];
        if (!p.shown) {
            flush();
            continue;
        }
        const std::string y = Fixed(f.Y(p.value));
        points += Fixed(f.X(p.time)) + "," + y + " ";
        if (i + 1 == r.progress.size()) {
            points += Fixed(f.X(r.end)) + "," + y + " ";
            break;
        }
        // The step to the next value, also when the bar goes away with it (the last stroke).
        const TraceReport::Point& next = r.progress[i + 1];
        const std::string x = Fixed(f.X(next.time));
        points += x + "," + y + " " + x + "," + Fixed(f.Y(next.value)) + " ";
    }
    flush();
}

const char* Verdict(const TraceReport::Mark& m) {
    return m.hud ? "HUD" : m.counted ? "counted" : "wasted";
}

// "0.40 of the bar" for a drag that says how much it moved; empty otherwise.
std::string MovedText(const TraceReport::Mark& m) {
    return m.moved < 0 ? std::string() : Fixed(m.moved) + " of the bar";
}

void Marks(std::string& svg, const TraceReport& r, const Frame& f) {
    for (const TraceReport::Mark& m : r.marks) {
        const char* colour = m.hud ? kHud : m.counted ? kCounted : kWasted;
        const std::string moved = MovedText(m);
        const std::string title = std::string("<title>") + kReportPhases[m.phase] + " " +
                                  (m.hud   ? "HUD tap"
                                   : m.tap ? "tap"
                                           : "drag") +
                                  " at " + Fixed(m.pressed) + " s, " +
                                  Fixed(m.released - m.pressed) + " s, " + Fixed(m.distance, 0) +
                                  " px" + (moved.empty() ? "" : ", moved " + moved) + ": " +
                                  Verdict(m) + "</title>";
        const double row = f.marksTop + (m.hud ? 2 : m.counted ? 0 : 1) * f.marksRow;
        if (m.tap) {
            svg += "<circle cx=\"" + Fixed(f.X(m.pressed)) + "\" cy=\"" + Fixed(row + 5) +
                   "\" r=\"4\" fill=\"" + colour + "\">" + title + "</circle>\n";
            continue;
        }
        // A drag is an outline from press to release, filled as far as it moved the bar.
        const double x0 = f.X(m.pressed);
        const double w = std::max(3.0, f.X(m.released) - x0);
        const double fill = m.moved < 0 ? 1 : m.moved;
        svg += "<g>" + title + "<rect x=\"" + Fixed(x0) + "\" y=\"" + Fixed(row) + "\" width=\"" +
               Fixed(w) + "\" height=\"10\" rx=\"3\" fill-opacity=\"0.25\" fill=\"" + colour +
               "\" stroke=\"" + colour + "\"/>";
        if (fill > 0)
            svg += "<rect x=\"" + Fixed(x0) + "\" y=\"" + Fixed(row) + "\" width=\"" +
                   Fixed(std::max(1.5, w * fill)) + "\" height=\"10\" rx=\"3\" fill=\"" + colour +
                   "\"/>";
        svg += "</g>\n";
    }
}

void Axis(std::string& svg, const Frame& f) {
    svg += "<line x1=\"" + Fixed(f.left) + "\" y1=\"" + Fixed(f.axis) + "\" x2=\"" +
           Fixed(f.left + f.width) + "\" y2=\"" + Fixed(f.axis) + "\" class=\"axis\"/>\n";
    const double step = TickStep(f.t1 - f.t0);
    const auto tick = [&](double t, int digits) {
        const std::string x = Fixed(f.X(t));
        svg += "<line x1=\"" + x + "\" y1=\"" + Fixed(f.axis) + "\" x2=\"" + x + "\" y2=\"" +
               Fixed(f.axis + 5) + "\" class=\"axis\"/><text x=\"" + x + "\" y=\"" +
               Fixed(f.axis + 18) + "\" class=\"tick\">" + Fixed(t, digits) + "</text>\n";
    };
    // Whole multiples of the step, counted in whole numbers (no -0 at the start, no drift);
    // where the step is lost in the size of the times, the two ends alone.
    const double first = step > 0 ? std::ceil(f.t0 / step - 1e-6) : 0;
    if (step <= 0 || f.t0 + step == f.t0 || !(first < 9e15)) {
        tick(f.t0, 3);
        tick(f.t1, 3);
    } else {
        for (int i = 0; i < kMaxTicks; ++i) {
            const double t = (first + i) * step;
            if (t > f.t1 + step * 1e-6) break;
            tick(t, step < 1 ? 1 : 0);
        }
    }
    svg += "<text x=\"" + Fixed(f.left + f.width) + "\" y=\"" + Fixed(f.axis + 32) +
           "\" class=\"unit\">game time (s)</text>\n";
    svg += "<text x=\"" + Fixed(f.left - 8) + "\" y=\"" + Fixed(f.Y(1) + 4) +
           "\" class=\"label\">bar 1</text><text x=\"" + Fixed(f.left - 8) + "\" y=\"" +
           Fixed(f.Y(0) + 4) + "\" class=\"label\">0</text>\n";
    svg += "<text x=\"" + Fixed(f.left - 8) + "\" y=\"" + Fixed(f.marksTop + 9) +
           "\" class=\"label\">counted</text><text x=\"" + Fixed(f.left - 8) + "\" y=\"" +
           Fixed(f.marksTop + f.marksRow + 9) + "\" class=\"label\">wasted</text><text x=\"" +
           Fixed(f.left - 8) + "\" y=\"" + Fixed(f.marksTop + 2 * f.marksRow + 9) +
           "\" class=\"label\">HUD</text>\n";
}

std::string Timeline(const TraceReport& r) {
    Frame f;
    f.t0 = r.start;
    f.t1 = std::max(r.end, r.start + 0.001);
    if (!(f.t1 > f.t0)) f.t1 = f.t0 + 1;
    std::string svg =
        "<div class=\"scroll\"><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 950 276\" "
        "width=\"950\" height=\"276\" role=\"img\" aria-label=\"timeline of the run\">\n";
    Bands(svg, r, f);
    BarLine(svg, r, f);
    Marks(svg, r, f);
    Axis(svg, f);
    svg += "</svg></div>\n";
    return svg;
}

// A phase's name with its band's colour; the totals' row says "all".
std::string PhaseCell(const TraceReport::Row& row) {
    if (row.phase < 0) return "<tr class=\"all\"><td>all</td>";
    return std::string("<tr><td><span class=\"swatch\" style=\"background:") +
           kPhaseColours[row.phase] + "\"></span>" + kReportPhases[row.phase] + "</td>";
}

std::string Table(const TraceReport& r) {
    std::string t =
        "<div class=\"scroll\"><table><tr><th>phase</th><th>time "
        "(s)</th><th>gestures</th><th>counted</th>"
        "<th>wasted</th><th>longest wait (s)</th></tr>\n";
    std::vector<TraceReport::Row> rows = r.rows;
    rows.push_back(ReportTotals(r));
    for (const TraceReport::Row& row : rows) {
        const int wasted = row.gestures - row.counted;
        t += PhaseCell(row) + "<td>" + Fixed(row.seconds) + "</td><td>" +
             std::to_string(row.gestures) + "</td><td>" + std::to_string(row.counted) + "</td><td" +
             (wasted > 0 ? " class=\"wasted\"" : "") + ">" + std::to_string(wasted) + "</td><td>" +
             (row.longestWait < 0 ? std::string("-") : Fixed(row.longestWait)) + "</td></tr>\n";
    }
    return t + "</table></div>\n";
}

// Every drag with how much of the bar it moved, so that a partial one reads as partial without
// a pointer to hover the timeline with.
std::string Drags(const TraceReport& r) {
    std::string t;
    for (const TraceReport::Mark& m : r.marks) {
        if (m.tap) continue;
        t += std::string("<tr><td>") + kReportPhases[m.phase] + "</td><td>" + Fixed(m.pressed) +
             "</td><td>" + Fixed(m.released - m.pressed) + "</td><td>" + Fixed(m.distance, 0) +
             "</td><td>" + (m.moved < 0 ? std::string("-") : Fixed(m.moved)) + "</td><td" +
             (m.counted ? ">" : " class=\"wasted\">") + Verdict(m) + "</td></tr>\n";
    }
    if (t.empty()) return t;
    return "<h2>Drags</h2>\n<div class=\"scroll\"><table><tr><th>phase</th><th>at (s)</th>"
           "<th>for (s)</th><th>path (px)</th><th>bar moved</th><th></th></tr>\n" +
           t + "</table></div>\n";
}

constexpr const char* kStyle = R"(<style>
body{font:15px/1.4 system-ui,sans-serif;margin:24px;color:#222;background:#fff;max-width:980px}
h1{font-size:20px;margin:0 0 4px}
.sub{color:#555;margin:0 0 16px}
.incomplete{background:#fff3cd;border:1px solid #e0c36a;padding:8px 12px;margin:0 0 16px}
table{border-collapse:collapse;margin:0 0 20px}
th,td{padding:4px 12px;text-align:right;border-bottom:1px solid #e4e4e4}
th:first-child,td:first-child{text-align:left}
td.wasted{color:#d1342f;font-weight:600}
tr.all td{font-weight:600;border-top:2px solid #bbb}
.swatch{display:inline-block;width:10px;height:10px;margin-right:6px;border-radius:2px}
h2{font-size:16px;margin:20px 0 6px}
svg{display:block;border:1px solid #e4e4e4}
svg text{font:11px system-ui,sans-serif;fill:#333}
svg .band{text-anchor:middle;font-weight:600}
svg .tick{text-anchor:middle}
svg .unit{text-anchor:end;fill:#666}
svg .label{text-anchor:end;fill:#666}
svg .axis{stroke:#888}
svg .bar{fill:none;stroke:#1d3557;stroke-width:2}
.legend{color:#555;font-size:13px}
.dot{display:inline-block;width:10px;height:10px;border-radius:5px;margin:0 4px 0 12px}
td:first-child{white-space:nowrap}
.scroll{overflow-x:auto}
@media (max-width:600px){body{margin:10px;font-size:13px}h1{font-size:17px;margin-right:64px}
th,td{padding:3px 4px}th{font-size:12px}.legend{font-size:13px}}
</style>
)";

}  // namespace

std::string ReportPage(const TraceReport& r) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n"
        "<title>Playtest report: " +
        Escaped(r.name) + "</title>\n" + kStyle + "</head><body>\n";
    page += "<h1>Playtest report</h1>\n<p class=\"sub\">" + Escaped(r.name) + ": " +
            std::to_string(r.lastFrame - r.firstFrame) + " frames, " + Fixed(r.end - r.start) +
            " s of game time</p>\n";
    if (!r.complete)
        page += "<p class=\"incomplete\"><b>Incomplete:</b> " + Escaped(r.incomplete) +
                ". The report shows what the trace holds.</p>\n";
    page += Table(r);
    page += Timeline(r);
    page += std::string(
                "<p class=\"legend\">Bands: the level's phases. Line: the progress bar's "
                "value while it is shown.<span class=\"dot\" style=\"background:") +
            kCounted +
            "\"></span>counted gesture<span class=\"dot\" style=\"background:" + kWasted +
            "\"></span>wasted gesture<span class=\"dot\" style=\"background:" + kHud +
            "\"></span>tap on the sound or vibration button, neither (dots are taps, bars are "
            "drags from press to release, filled as far as the drag moved the bar). A gesture "
            "counts when it moved the level on; a paint press that the next one throws away is "
            "wasted. A phase's longest wait is the longest the player waited before a counted "
            "gesture: from the counted gesture before it, or from when the level took gestures "
            "again if that came later, given to the phase of the later gesture.</p>\n" +
            Drags(r) + "</body></html>\n";
    return page;
}

}  // namespace pr::app
