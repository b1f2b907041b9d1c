/*
 * Computes a page's magnitude response over a given frequency list, straight from the store. There
 * is one row per point from PagePointBuilder, plus their element-wise sum in Total. Csv writes a
 * header line, then one line per frequency: the frequency, the total, and each point's value in
 * point order.
 */
#include "curves/ResponseTable.h"

#include "curves/FilterCalc.h"
#include "curves/PagePointBuilder.h"
#include "curves/PointSection.h"
#include "curves/VectorState.h"

#include <cmath>

ResponseTable ResponseTable::Compute(const ParamModel &model, int page, int effectEqGroup,
                                     std::vector<double> freqs) {
    ClearUpperVectorState();
    ResponseTable t;
    t.Freqs = std::move(freqs);
    t.Points = PagePointBuilder(model).Build(page, effectEqGroup);
    const int n = static_cast<int>(t.Freqs.size());
    // Each frequency's phi and its square are computed once and shared by every point's
    // accumulation.
    std::vector<float> phi(t.Freqs.size()), phi2(t.Freqs.size());
    for (size_t i = 0; i < t.Freqs.size(); ++i) {
        phi[i] = FilterCalc::PhiOf(t.Freqs[i]);
        phi2[i] = phi[i] * phi[i];
    }
    t.Total.assign(t.Freqs.size(), 0.0f);
    for (int p = 0; p < t.Points.Count; ++p) {
        // A point whose section has Count 0 still gets an all-zero row, which keeps Rows, Points
        // and the CSV columns aligned.
        std::vector<float> row(t.Freqs.size(), 0.0f);
        const PointSection section =
            PointSection::For(t.Points.Points[static_cast<size_t>(p)], page);
        if (section.Count > 0 && n > 0)
            FilterCalc::AccumulateSection(section.Terms, section.Count, phi.data(), phi2.data(),
                                          row.data(), n);
        for (size_t i = 0; i < row.size(); ++i) t.Total[i] += row[i];
        t.Rows.push_back(std::move(row));
    }
    return t;
}

// Steps 48 per octave, anchored at 1 kHz. Here first = ceil(48·log2 0.02) = −270 and last =
// floor(48·log2 20) = 207, giving 478 frequencies from about 20.3 Hz to about 19.9 kHz, all inside
// 20 Hz to 20 kHz.
std::vector<double> ResponseTable::LogGrid48() {
    constexpr int kPerOctave = 48;
    const int first = static_cast<int>(std::ceil(kPerOctave * std::log2(20.0 / 1000.0)));
    const int last = static_cast<int>(std::floor(kPerOctave * std::log2(20000.0 / 1000.0)));
    std::vector<double> freqs;
    for (int k = first; k <= last; ++k) freqs.push_back(1000.0 * std::exp2(double(k) / kPerOctave));
    return freqs;
}

QString ResponseTable::MarkerName(const CurvePoint &p, int number) {
    if (p.PointKind == CurvePointKind::HighPass) return QStringLiteral("H");
    if (p.PointKind == CurvePointKind::LowPass) return QStringLiteral("L");
    // Because bands come first, band point 0 is labelled "1".
    return QString::number(number + 1); // bands come first
}

QString ResponseTable::CsvHeader(std::span<const CurvePoint> points) {
    QString header = QStringLiteral("频率 (Hz),合计 (dB)");
    for (size_t p = 0; p < points.size(); ++p)
        header +=
            QLatin1Char(',') + MarkerName(points[p], static_cast<int>(p)) + QStringLiteral(" (dB)");
    return header;
}

QString ResponseTable::DbText(float v) {
    QString text = QString::number(v, 'f', 3);
    // A small negative value prints as "-0.000"; it is written as "0.000" instead.
    return text == QLatin1String("-0.000") ? QStringLiteral("0.000") : text;
}

QString ResponseTable::Csv() const {
    QString text = CsvHeader(std::span(Points.Points.data(), static_cast<size_t>(Points.Count))) +
                   QLatin1Char('\n');
    for (size_t i = 0; i < Freqs.size(); ++i) {
        text += QString::number(Freqs[i], 'f', 3) + QLatin1Char(',') + DbText(Total[i]);
        for (const std::vector<float> &row : Rows) text += QLatin1Char(',') + DbText(row[i]);
        text += QLatin1Char('\n');
    }
    return text;
}
