// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the accuracy chapter, drawn with QPainter: one panel per main gas with both data
// sets as lines from 200 to 2000 K and the published values as markers, and a legend panel.
#include "docs/AccuracyReport.h"
#include "docs/MarkdownText.h"
#include "engine/SpeciesTable.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <functional>

namespace keld::docgen {

namespace {

constexpr int CellWidth = 560; //!< pixels; three cells make the 1680 of the figure
constexpr int CellHeight = 380;
constexpr double Tlow = 200, Thigh = 2000, Tstep = 10; //!< K
const QColor StandardColour(31, 95, 191);
const QColor WideColour(208, 64, 42);

//! Per property: the factor from the engine's unit to the axis unit, and the axis unit.
constexpr std::array<double, PropertyCount> AxisScale = {1e-3, 1e6, 1e3, 1};
constexpr std::array<const char*, PropertyCount> AxisUnit = {"cp [kJ/(kg K)]", "μ [μPa s]",
                                                             "λ [mW/(m K)]", "Pr [–]"};

struct Curve {
    std::vector<double> T;
    std::vector<std::optional<double>> Value; //!< in the axis unit; none where the engine fails
    std::vector<bool> Inside;                 //!< inside the stated ranges
};

Curve CurveOf(const QString& gas, DataSet dataSet, Property property) {
    Curve c;
    for (double t = Tlow; t <= Thigh; t += Tstep) {
        const std::optional<PropertyState> s = GasState(gas, t, dataSet);
        c.T.push_back(t);
        c.Value.push_back(
            s ? std::optional(MixtureValue(*s, property) * AxisScale[static_cast<int>(property)])
              : std::nullopt);
        c.Inside.push_back(InRange(gas, t, dataSet, property));
    }
    return c;
}

//! The reference values of a gas and property in the axis unit, with their temperatures.
std::vector<std::pair<double, double>> Markers(const ReferenceFile& refs, const QString& gas,
                                               Property property) {
    std::vector<std::pair<double, double>> out;
    for (const Reference& r : refs.Rows) {
        if (r.Gas != gas || r.T < Tlow || r.T > Thigh)
            continue;
        const std::optional<double> v =
            property == Property::Cp ? MassCp(r) : r.Value[static_cast<int>(property)];
        if (v)
            out.emplace_back(r.T, *v * AxisScale[static_cast<int>(property)]);
    }
    return out;
}

//! A step of 1, 2, 2.5 or 5 times a power of ten that divides span into about four parts.
double NiceStep(double span) {
    const double raw = span / 4;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

QFont FigureFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

//! The curve as runs of segments, solid inside the stated ranges and dashed outside, each run
//! one polyline so that the dashes run on across its points.
void DrawCurve(QPainter& p, const Curve& c, const QColor& colour,
               const std::function<QPointF(double, double)>& at) {
    const auto draw = [&](const QPolygonF& run, bool inside) {
        if (run.size() < 2)
            return;
        QPen pen(colour, 5);
        if (!inside)
            pen.setDashPattern({3, 2});
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPolyline(run);
    };
    QPolygonF run;
    bool runInside = true;
    for (std::size_t k = 1; k < c.T.size(); ++k) {
        if (!c.Value[k - 1] || !c.Value[k]) {
            draw(run, runInside);
            run.clear();
            continue;
        }
        const bool inside = c.Inside[k - 1] && c.Inside[k];
        if (run.isEmpty() || inside != runInside) {
            draw(run, runInside);
            run = QPolygonF{at(c.T[k - 1], *c.Value[k - 1])};
            runInside = inside;
        }
        run << at(c.T[k], *c.Value[k]);
    }
    draw(run, runInside);
}

void DrawPanel(QPainter& p, const QRect& cell, const QString& gas, const ReferenceFile& refs,
               Property property) {
    const Curve standard = CurveOf(gas, DataSet::Standard, property);
    const Curve wide = CurveOf(gas, DataSet::Wide, property);
    const auto markers = Markers(refs, gas, property);
    // The vertical span holds the markers and the lines inside their ranges, and half as much
    // again on either side for the lines outside them, which are cut at the panel's edge.
    double lo = INFINITY, hi = -INFINITY, allLo = INFINITY, allHi = -INFINITY;
    for (const auto& [t, v] : markers) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    for (const Curve* c : {&standard, &wide})
        for (std::size_t k = 0; k < c->T.size(); ++k) {
            if (!c->Value[k])
                continue;
            allLo = std::min(allLo, *c->Value[k]);
            allHi = std::max(allHi, *c->Value[k]);
            if (c->Inside[k]) {
                lo = std::min(lo, *c->Value[k]);
                hi = std::max(hi, *c->Value[k]);
            }
        }
    if (!(lo <= hi)) {
        lo = allLo;
        hi = allHi;
    } else {
        const double span = hi - lo;
        lo = std::max(std::min(lo, allLo), lo - span / 2);
        hi = std::min(std::max(hi, allHi), hi + span / 2);
    }
    if (!(lo < hi)) {
        lo -= 1;
        hi += 1;
    }
    const double step = NiceStep(hi - lo);
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;

    const QRectF plot(cell.left() + 120, cell.top() + 52, cell.width() - 150, cell.height() - 122);
    const auto at = [&](double t, double v) {
        return QPointF(plot.left() + (t - Tlow) / (Thigh - Tlow) * plot.width(),
                       plot.bottom() - (v - lo) / (hi - lo) * plot.height());
    };
    p.setFont(FigureFont(32, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(plot.left(), cell.top() + 6, plot.width(), 46), Qt::AlignCenter, gas);
    p.setFont(FigureFont(24));
    for (double v = lo; v <= hi + step / 2; v += step) {
        const QPointF y = at(Tlow, v);
        p.setPen(QPen(QColor(220, 220, 220), 2));
        p.drawLine(QPointF(plot.left(), y.y()), QPointF(plot.right(), y.y()));
        p.setPen(Qt::black);
        p.drawText(QRectF(cell.left(), y.y() - 16, 110, 32), Qt::AlignRight | Qt::AlignVCenter,
                   Num(std::abs(v) < step / 1e6 ? 0.0 : v, "%g"));
    }
    for (double t : {500.0, 1000.0, 1500.0, 2000.0}) {
        const QPointF x = at(t, lo);
        p.setPen(QPen(QColor(220, 220, 220), 2));
        p.drawLine(QPointF(x.x(), plot.top()), QPointF(x.x(), plot.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(x.x() - 60, plot.bottom() + 6, 120, 32), Qt::AlignCenter, Num(t, "%g"));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 36, plot.width(), 32), Qt::AlignCenter,
               QStringLiteral("T [K]"));
    p.save();
    p.setClipRect(plot);
    DrawCurve(p, standard, StandardColour, at);
    DrawCurve(p, wide, WideColour, at);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    for (const auto& [t, v] : markers)
        p.drawEllipse(at(t, v), 8, 8);
    p.restore();
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

//! The program's air composition as "O2 21 %・N2 79 %" (Japanese) or "O2 21 %, N2 79 %".
QString AirText(Language language) {
    const SpeciesSettings settings;
    QStringList parts;
    for (int i = 0; i < SpeciesCount; ++i)
        if (settings.AirComposition[i] > 0) {
            const std::string_view name = SpeciesTable::ShortName(i);
            parts << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                         QLatin1Char(' ') + Num(settings.AirComposition[i] * 100, "%g") +
                         QStringLiteral(" %");
        }
    return parts.join(InLanguage(language, "・", ", "));
}

void DrawLegend(QPainter& p, const QRect& cell, Property property, Language language) {
    p.setFont(FigureFont(28));
    const double x = cell.left() + 40, width = cell.width() - 60;
    double y = cell.top() + 70;
    const auto line = [&](const QColor& colour, bool dashed, const QString& text) {
        QPen pen(colour, 5);
        if (dashed)
            pen.setDashPattern({3, 2});
        p.setPen(pen);
        p.drawLine(QPointF(x, y), QPointF(x + 80, y));
        p.setPen(Qt::black);
        p.drawText(QRectF(x + 100, y - 20, width - 100, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
        y += 52;
    };
    line(StandardColour, false, InLanguage(language, "標準データ（三次式）", "Standard (cubics)"));
    line(WideColour, false, InLanguage(language, "広範囲データ", "Wide range"));
    line(Qt::darkGray, true,
         InLanguage(language, "破線：記載範囲の外", "Dashed: outside its range"));
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x + 40, y), 8, 8);
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(x + 100, y - 20, width - 100, 40), Qt::AlignLeft | Qt::AlignVCenter,
               InLanguage(language, "文献値", "Reference values"));
    y += 70;
    p.drawText(QRectF(x, y - 20, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
               InLanguage(language, "縦軸：", "Axis: ") +
                   QString::fromUtf8(AxisUnit[static_cast<int>(property)]));
    y += 46;
    p.drawText(QRectF(x, y - 20, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
               InLanguage(language, "101325 Pa、空気は ", "101325 Pa; air is ") +
                   AirText(language));
}

} // namespace

QImage AccuracyFigure(const ReferenceFile& refs, Property property, Language language) {
    const QStringList gases{"air", "N2", "O2", "H2", "CO", "CO2", "H2O", "CH4"};
    QImage image(3 * CellWidth, 3 * CellHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype k = 0; k < gases.size(); ++k)
        DrawPanel(painter,
                  QRect(int(k % 3) * CellWidth, int(k / 3) * CellHeight, CellWidth, CellHeight),
                  gases[k], refs, property);
    DrawLegend(painter, QRect(2 * CellWidth, 2 * CellHeight, CellWidth, CellHeight), property,
               language);
    return image;
}

} // namespace keld::docgen
