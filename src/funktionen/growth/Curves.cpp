#include "funktionen/growth/Curves.h"

#include "course/Tally.h"

#include <algorithm>

namespace funktionen {

namespace {

double PlottedValue(const GrowthPoint& point, GrowthQuantity quantity, bool calls) {
    switch (quantity) {
    case GrowthQuantity::Time:
        return point.seconds;
    case GrowthQuantity::Work:
        return static_cast<double>(calls ? point.calls : point.steps);
    case GrowthQuantity::Stack:
        return static_cast<double>(point.stackBytes);
    }
    return 0;
}

std::string QuantityNoun(GrowthQuantity quantity, bool calls) {
    switch (quantity) {
    case GrowthQuantity::Time:
        return "Zeit";
    case GrowthQuantity::Work:
        return calls ? "Aufrufe" : "Schritte";
    case GrowthQuantity::Stack:
        return "Stapel";
    }
    return {};
}

// Times that differ by less than this many of the clock's reach tell no law: the clock ticks,
// and the timing of a few nanoseconds wanders by its own size from run to run.
constexpr double ClockReachesTold = 100;

GrowthFit CurveFit(const GrowthCurve& curve, std::int64_t unfitted, double resolution = 0) {
    std::vector<std::pair<double, double>> samples;
    for (const auto& [size, value] : curve.points)
        if (size != unfitted)
            samples.emplace_back(static_cast<double>(size), value);
    return FitGrowth(std::move(samples), resolution);
}

// A series' curve of one quantity; Work counts the calls of a series that made any.
GrowthCurve SeriesCurve(const GrowthSeries& series, std::size_t index, GrowthQuantity quantity,
                        std::int64_t unfitted) {
    const bool calls = std::any_of(series.points.begin(), series.points.end(),
                                   [](const GrowthPoint& point) { return point.calls > 0; });
    GrowthCurve curve;
    curve.name = series.twin;
    curve.noun = QuantityNoun(quantity, calls);
    curve.series = index;
    for (const GrowthPoint& point : series.points) {
        const double value = PlottedValue(point, quantity, calls);
        if (!point.failed && value > 0)
            curve.points.emplace_back(point.size, value);
    }
    curve.fit =
        CurveFit(curve, unfitted,
                 quantity == GrowthQuantity::Time ? ClockReachesTold * series.clockSeconds : 0);
    return curve;
}

GrowthCurve ExtraCurve(const GrowthSeries& series, const ExtraCount& extra, std::int64_t unfitted) {
    GrowthCurve curve;
    curve.name = extra.curve;
    curve.noun = extra.noun;
    curve.extra = true;
    for (const GrowthPoint& point : series.points)
        if (!point.failed && point.extra > 0 && point.extra < course::Tally::CountLimit)
            curve.points.emplace_back(point.size, static_cast<double>(point.extra));
    curve.fit = CurveFit(curve, unfitted);
    return curve;
}

} // namespace

std::vector<GrowthCurve> GrowthCurves(const std::vector<GrowthSeries>& series,
                                      GrowthQuantity quantity, const ExtraCount& extra,
                                      std::int64_t unfittedSize) {
    std::vector<GrowthCurve> curves;
    for (std::size_t index = 0; index < series.size(); ++index) {
        curves.push_back(SeriesCurve(series[index], index, quantity, unfittedSize));
        if (index == 0 && extra.Counted() && quantity == GrowthQuantity::Work)
            curves.push_back(ExtraCurve(series[index], extra, unfittedSize));
    }
    return curves;
}

} // namespace funktionen
