#pragma once

#include "curves/PagePoints.h"

#include <QString>

#include <span>
#include <vector>

class ParamModel;

// The response of a page's points (in the model's edit slot, BassMode) at a
// chosen list of frequencies, computed exactly as the plot computes its
// columns, for exports: one dB row per point and their sum.
class ResponseTable {
public:
    // page: 0 ... 7; effectEqGroup matters on the effects page. Frequencies in Hz.
    static ResponseTable Compute(const ParamModel &model, int page, int effectEqGroup,
                                 std::vector<double> freqs);

    // 20 Hz ... 20 kHz at 48 points per octave: 1000 x 2^(k/48) Hz, the
    // fractional-octave frequencies measuring programs use, so 1 kHz and its
    // octaves are points of the grid.
    static std::vector<double> LogGrid48();

    // The plot's marker of a point: "1" ... "15" for bands, "H" and "L" for
    // the high-pass and low-pass filter.
    static QString MarkerName(const CurvePoint &point, int number);

    // "频率 (Hz),合计 (dB),1 (dB),…,H (dB),L (dB)" for the points in order.
    static QString CsvHeader(std::span<const CurvePoint> points);

    // A dB value as the exports write it: three decimals, never "-0.000".
    static QString DbText(float db);

    // Header, then one line per frequency; '.' decimals, LF line ends.
    QString Csv() const;

    std::vector<double> Freqs;
    PagePoints Points;
    std::vector<std::vector<float>> Rows; // per point, one value per frequency
    std::vector<float> Total;
};
