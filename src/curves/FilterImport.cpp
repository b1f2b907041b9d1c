/*
 * Fits a parsed filter list onto one page. Fitter fits band lines to the page's bands in list
 * order, and gathers high- and low-pass lines to fit once per side after all the lines are read.
 * Every value goes through a nearest-by-ratio table search and the page's clamps. A change is
 * recorded as a ParamWrite only when it differs from the stored value. Each line ends up either in
 * Fitted with its deviation text or in LeftOut with a reason; Summary renders the result, and
 * FromText joins reading and fitting.
 */
#include "curves/FilterImport.h"

#include "curves/PageFilterLayout.h"
#include "model/MenuCatalogue.h"
#include "model/PageNames.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using FilterText::FilterLine;
using FilterText::FilterType;
using ValueTables::FreqTable;
using ValueTables::QTable;

// Raw gain meaning 0 dB. Stored gain is in tenths of a dB from here, so raw 262 is +1.2 dB and raw
// 238 is -1.2 dB.
constexpr int kGainZero = 250;

// The entry of a table nearest to v by ratio; ties go to the lower entry.
int NearestIndex(const ValueTables::Table &table, int count, double v) {
    // Distance is |log(v / entry)|, so 100 is as far from 50 as from 200. For v at or below zero
    // every distance is infinite or NaN, no comparison succeeds, and index 0 comes back.
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        const double d = std::abs(std::log(v / double(table[static_cast<size_t>(i)])));
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

// "+1.2%" for a deviation that shows at one decimal; empty otherwise.
QString Percent(double set, double asked) {
    // The percentage is rounded to one decimal before the check. 1000 Hz set for 1003 Hz gives
    // -0.3%, while 1000 Hz set for 1000.4 Hz prints as -0.0% and is dropped.
    const QString text = QString::asprintf("%+.1f%%", (set / asked - 1.0) * 100.0);
    return text == QLatin1String("+0.0%") || text == QLatin1String("-0.0%") ? QString() : text;
}

// These read the tables without clamping; callers pass indices already fitted within range.
double Hz(int index) {
    return double(FreqTable[static_cast<size_t>(index)]);
}
double Ratio(int index) {
    return double(QTable[static_cast<size_t>(index)]);
}

// Sorting both lists matches sections by rank whatever the line order. Asked {0.707, 0.707}
// against a single section {0.707} scores 10 for the missing section plus 0 for the matched pair.
double SortedDistance(std::vector<double> asked, std::vector<double> ref) {
    // A different number of sections is a different slope: that outweighs
    // any difference of Q.
    std::sort(asked.begin(), asked.end());
    std::sort(ref.begin(), ref.end());
    double d = 10.0 * std::abs(double(asked.size()) - double(ref.size()));
    for (size_t i = 0; i < std::min(asked.size(), ref.size()); ++i)
        d += std::abs(std::log(asked[i] / ref[i]));
    return d;
}

class Fitter {
public:
    // Uses the same slot rule as the exporter, so text exported from a page and imported into it
    // lands in the same slot.
    Fitter(const ParamModel &model, int page, int group)
        : model_(model), page_(page), slot_(model.BassMode <= 1 ? model.BassMode : 0),
          layout_(PageFilterLayout::Of(model, page, group)) {
        out_.Where = QStringLiteral("%1 (%2)").arg(PageNames::PageName(page, group),
                                                   PageNames::SlotName(slot_));
    }

    FilterImportResult Run(const FilterText::FilterList &list) {
        if (layout_.Locked) {
            // As on the console, whose controls are greyed then: nothing is set.
            for (const FilterLine &f : list.Filters)
                Skip(f, QStringLiteral("超低音自动控制开启, 本页不能编辑"));
            return out_;
        }
        // Bands are fitted at once in list order. Pass-filter lines are only collected here,
        // because one filter may span several lines anywhere in the list.
        std::vector<const FilterLine *> highPass, lowPass;
        size_t band = 0;
        bool anyBandLine = false;
        for (const FilterLine &f : list.Filters) {
            switch (f.Type) {
            case FilterType::Peaking:
            case FilterType::LowShelf:
            case FilterType::HighShelf:
                anyBandLine = true;
                // The n-th band line fills the n-th band of the layout. Band lines beyond the
                // page's band count are left out rather than overwriting earlier bands.
                if (band < layout_.Bands.size()) {
                    FitBand(f, layout_.Bands[band++]);
                } else {
                    Skip(f, layout_.Bands.empty()
                                ? QStringLiteral("本页没有均衡频段")
                                : QStringLiteral("本页只有 %1 个频段").arg(layout_.Bands.size()));
                }
                break;
            case FilterType::HighPass:
                highPass.push_back(&f);
                break;
            case FilterType::LowPass:
                lowPass.push_back(&f);
                break;
            case FilterType::Unsupported:
                Skip(f, QStringLiteral("不支持的类型 %1").arg(f.TypeWord));
                break;
            }
        }
        // This runs only when the list had at least one band line, so a list of pass filters alone
        // leaves every band untouched.
        if (anyBandLine && band < layout_.Bands.size()) FlattenFrom(band);
        FitPass(layout_.HighPass, highPass, QStringLiteral("高通滤波器"));
        FitPass(layout_.LowPass, lowPass, QStringLiteral("低通滤波器"));
        // No page field holds a preamp, so a nonzero one is reported as left out; a preamp of zero
        // needs nothing.
        if (list.PreampDb && *list.PreampDb != 0.0)
            out_.LeftOut.push_back(
                {list.PreampLine,
                 QStringLiteral("Preamp: %1 dB").arg(FilterText::DbText(*list.PreampDb)),
                 QStringLiteral("页面没有前级增益; 请用音量调整")});
        // Skips are added in several passes (bands, then each pass filter, then the preamp), so
        // they are sorted back into text order here.
        std::sort(
            out_.LeftOut.begin(), out_.LeftOut.end(),
            [](const FilterImportSkip &a, const FilterImportSkip &b) { return a.Line < b.Line; });
        return out_;
    }

private:
    const ParamItem &Item(int addr) const { return model_.ParamStore()[slot_][addr]; }

    // Comparing with the stored field keeps Writes to real changes. A value the page already holds
    // adds nothing to Writes.
    void Write(int addr, ParamField field, int32_t value) {
        if (ParamModel::GetField(Item(addr), field) != value)
            out_.Writes.push_back({addr, field, value});
    }

    void Skip(const FilterLine &f, const QString &reason) {
        out_.LeftOut.push_back({f.Line, FilterText::FormatBody(f), reason});
    }

    // The nearest table frequency within [low, high]; notes the deviation.
    int FitFreq(double asked, int low, int high, QStringList &dev) const {
        // Searches the whole table first and clamps afterwards. A clamped result is reported as
        // out of range with the value set, rather than as a percentage.
        const int nearest = NearestIndex(FreqTable, ValueTables::kFreqCount, asked);
        const int index = std::clamp(nearest, low, high);
        if (index != nearest)
            dev << QStringLiteral("Fc 超出范围, 限为 %1 Hz").arg(FilterText::HzText(Hz(index)));
        else if (const QString p = Percent(Hz(index), asked); !p.isEmpty())
            dev << QStringLiteral("Fc ") + p;
        return index;
    }

    static int32_t FitGain(double askedDb, QStringList &dev) {
        // The ±1000 dB pre-clamp keeps the product within int32 range before the cast, and
        // ClampGain then applies the stored limits. Example: +1.26 dB gives 13 tenths, raw 263,
        // set +1.3 dB, noted as Gain +0.04 dB.
        const double tenths = std::nearbyint(std::clamp(askedDb, -1000.0, 1000.0) * 10.0);
        const int32_t raw = Conversions::ClampGain(kGainZero + static_cast<int32_t>(tenths));
        const double setDb = (raw - kGainZero) / 10.0;
        // Out of range is detected by ClampGain having changed the raw value. Only then is the
        // limit reported instead of the rounding difference.
        if (raw != kGainZero + static_cast<int32_t>(tenths)) {
            dev << QStringLiteral("Gain 超出范围, 限为 %1 dB").arg(FilterText::DbText(setDb));
        } else {
            const QString d = QString::asprintf("%+.2f dB", setDb - askedDb);
            if (d != QLatin1String("+0.00 dB") && d != QLatin1String("-0.00 dB"))
                dev << QStringLiteral("Gain ") + d;
        }
        return raw;
    }

    // The nearest QTable entry up to maxIndex; notes the deviation.
    static int FitRatio(const QString &name, double asked, int maxIndex, QStringList &dev) {
        const int nearest = NearestIndex(QTable, ValueTables::kQCount, asked);
        // maxIndex lets shelves use a shorter stretch of the table than Q. The range check below
        // also catches asked values beyond either table end, even when the nearest entry itself
        // was not clamped.
        const int index = std::min(nearest, maxIndex);
        // The table holds 32-bit values: "0.40" is a hair below its entry.
        constexpr double kSlack = 1e-6;
        if (index != nearest || asked < Ratio(0) * (1 - kSlack) ||
            asked > Ratio(ValueTables::kQMaxIndex) * (1 + kSlack))
            dev << QStringLiteral("%1 超出范围, 限为 %2")
                       .arg(name, FilterText::RatioText(Ratio(index)));
        else if (const QString p = Percent(Ratio(index), asked); !p.isEmpty())
            dev << name + QLatin1Char(' ') + p;
        return index;
    }

    // The cookbook slope S of a shelf asked with a Q, a dB slope or nothing.
    static double ShelfSlope(const FilterLine &f, double setGainDb, QStringList &dev) {
        // An explicit S wins. Otherwise a dB/octave slope or a Q is converted and the conversion
        // is noted; with neither, S stays 1.
        if (f.S) return *f.S;
        double s = 1.0; // the steepest slope without overshoot
        if (f.SlopeDb) {
            // Maps 12 dB/octave to S = 1, so 6 dB/octave gives S = 0.5.
            s = *f.SlopeDb / 12.0;
            dev << QStringLiteral("%1 dB/倍频程 按 S = %2")
                       .arg(FilterText::HzText(*f.SlopeDb), FilterText::RatioText(s));
        } else if (f.Q) {
            // Inverts the cookbook relation 1/Q² = (A + 1/A)(1/S − 1) + 2, with A from the already
            // rounded gain. At 0 dB, A + 1/A = 2, so Q 0.707 gives denominator 1 and S = 1. A Q
            // large enough to make the denominator non-positive gives the largest double, which
            // FitRatio clamps to the top allowed entry.
            const double a = std::pow(10.0, setGainDb / 40.0);
            const double denominator = (1.0 / (*f.Q * *f.Q) - 2.0) / (a + 1.0 / a) + 1.0;
            s = denominator > 0 ? 1.0 / denominator : std::numeric_limits<double>::max();
            dev << QStringLiteral("Q %1 换算为 S").arg(FilterText::RatioText(*f.Q));
        }
        return s;
    }

    void FitBand(const FilterLine &f, int addr) {
        QStringList dev;
        const Conversions::FreqIndexRange range =
            Conversions::FreqEditRange(false, CurvePointKind::Band, page_);
        const int freq = FitFreq(f.Fc, range.low, range.high, dev);
        const int32_t gain = FitGain(f.GainDb, dev);
        FilterLine set;
        set.On = f.On;
        set.Type = f.Type;
        set.Fc = Hz(freq);
        set.GainDb = (gain - kGainZero) / 10.0;
        int qType = 0;
        if (f.Type == FilterType::Peaking) {
            // A peaking band writes QType 0 and Q and leaves SQ as stored, which is why the text
            // carries no S for peaking bands.
            const int q = FitRatio(QStringLiteral("Q"), *f.Q, ValueTables::kQMaxIndex, dev);
            Write(addr, ParamField::Q, q);
            set.Q = Ratio(q);
        } else {
            // Shelves write QType 1 for low and 2 for high, the codes the exporter reads back, and
            // leave Q as stored.
            qType = f.Type == FilterType::LowShelf ? 1 : 2;
            const double s = ShelfSlope(f, set.GainDb, dev);
            const int sq = FitRatio(QStringLiteral("S"), s, Conversions::kShelfIndexMax, dev);
            Write(addr, ParamField::SQ, sq);
            set.S = Ratio(sq);
        }
        Write(addr, ParamField::QType, qType);
        Write(addr, ParamField::Freq, freq);
        Write(addr, ParamField::Gain, gain);
        // Off is written as -1; the exporter treats any nonzero value as off.
        Write(addr, ParamField::EQdisabled, f.On ? 0 : -1);
        out_.Fitted.push_back({f.Line, MenuCatalogue::NameOfAddr(addr), FilterText::FormatBody(f),
                               FilterText::FormatBody(set), dev.join(QStringLiteral(", "))});
    }

    // Only the gain is reset; frequency, shape, slope and on-state of unlisted bands stay. The
    // note names the first and last unlisted band, or one name when only one remains.
    void FlattenFrom(size_t band) {
        for (size_t b = band; b < layout_.Bands.size(); ++b)
            Write(layout_.Bands[b], ParamField::Gain, kGainZero);
        const QString first = MenuCatalogue::NameOfAddr(layout_.Bands[band]);
        const QString last = MenuCatalogue::NameOfAddr(layout_.Bands.back());
        out_.Notes << (first == last ? first : first + QStringLiteral(" … ") + last) +
                          QStringLiteral(" 未列出, 增益设为 0.0 dB");
    }

    void FitPass(const PassFilterSlot &slot, const std::vector<const FilterLine *> &lines,
                 const QString &target) {
        if (lines.empty()) return;
        if (!slot.Present) {
            for (const FilterLine *f : lines) Skip(*f, QStringLiteral("本页没有%1").arg(target));
            return;
        }
        // One filter may be written as several identical sections at one
        // cut-off (a 24 dB filter as two lines); other lines do not fit.
        const FilterLine &first = *lines.front();
        std::vector<const FilterLine *> group;
        for (const FilterLine *f : lines) {
            // Grouping is by the first line's exact Fc and on-state. Q may differ between lines,
            // since the type choice below compares whole Q sets.
            if (f->Fc == first.Fc && f->On == first.On)
                group.push_back(f);
            else
                Skip(*f, QStringLiteral("本页只有一个%1").arg(target));
        }
        QStringList dev;
        int cut = 0;
        // An ON cut-off is kept one step inside the table ends because those ends are the off
        // positions. OFF uses the slot's own off index, which is negative when the slider cannot
        // switch off.
        if (first.On) {
            cut = FitFreq(first.Fc, std::max(slot.Range.low, ValueTables::kFreqMinIndex + 1),
                          std::min(slot.Range.high, ValueTables::kFreqMaxIndex - 1), dev);
        } else {
            cut = slot.OffIndex();
            if (cut < 0) {
                for (const FilterLine *f : group)
                    Skip(*f, QStringLiteral("本页的%1不能关闭").arg(target));
                return;
            }
        }
        std::vector<double> qs;
        // A line without Q counts as a Butterworth section, 1/√2 ≈ 0.707.
        for (const FilterLine *f : group) qs.push_back(f->Q.value_or(1.0 / std::sqrt(2.0)));
        int code = slot.FixedCode;
        if (slot.TypeAddr >= 0) {
            const int current = Item(slot.TypeAddr).Value;
            double best = std::numeric_limits<double>::infinity();
            // Scores each code the selector offers. When two codes score within 1e-9 of each
            // other, the code already stored wins, so re-importing does not flip between
            // equivalent types.
            for (int c : slot.Codes) {
                const double d =
                    SortedDistance(qs, PageFilterLayout::SectionQs(slot.Side, c, page_));
                const bool tie = std::abs(d - best) < 1e-9;
                if (d < best - 1e-9 || (tie && c == current)) best = d, code = c;
            }
            // A score of 0.01 in summed log ratios is about a 1% difference in Q; below it the
            // type counts as set as asked.
            if (best > 0.01)
                dev << QStringLiteral("类型取最接近的 %1")
                           .arg(PageFilterLayout::TypeName(slot.Side, code, page_));
            Write(slot.TypeAddr, ParamField::Value, code);
        } else if (SortedDistance(qs, PageFilterLayout::SectionQs(slot.Side, code, page_)) > 0.01) {
            dev << QStringLiteral("本页类型固定为 %1")
                       .arg(PageFilterLayout::TypeName(slot.Side, code, page_));
        }
        Write(slot.CutAddr, ParamField::Value, cut);

        QString asked = FilterText::FormatBody(first);
        const bool same = std::all_of(group.begin(), group.end(), [&](const FilterLine *f) {
            return FilterText::FormatBody(*f) == asked;
        });
        // Identical lines are shown once with a count, such as two equal sections as one body ×2.
        // Differing lines are joined with +.
        if (group.size() > 1 && same) {
            asked += QStringLiteral(" ×%1").arg(group.size());
        } else if (group.size() > 1) {
            QStringList bodies;
            for (const FilterLine *f : group) bodies << FilterText::FormatBody(*f);
            asked = bodies.join(QStringLiteral(" + "));
        }
        const QString side =
            slot.Side == FilterSide::HighPass ? QStringLiteral("HP") : QStringLiteral("LP");
        const QString set = QStringLiteral("%1 %2 Fc %3 Hz %4")
                                .arg(first.On ? QStringLiteral("ON") : QStringLiteral("OFF"), side,
                                     FilterText::HzText(Hz(cut)),
                                     PageFilterLayout::TypeName(slot.Side, code, page_));
        // The group is one entry under its first line's number, so it counts once in Summary's
        // total.
        out_.Fitted.push_back({first.Line, target, asked, set, dev.join(QStringLiteral(", "))});
    }

    const ParamModel &model_;
    int page_;
    int slot_;
    PageFilterLayout layout_;
    FilterImportResult out_;
};

} // namespace

// The header counts fitted entries, with a multi-line pass filter counted once, and left-out
// lines. Then come one line per fit, the notes, and the left-out list in text order.
QString FilterImportResult::Summary() const {
    QString text = QStringLiteral("导入到 %1: 已设置 %2 个滤波器").arg(Where).arg(Fitted.size());
    if (!LeftOut.empty()) text += QStringLiteral(", %1 项未导入").arg(LeftOut.size());
    text += QLatin1Char('\n');
    for (const FilterImportEntry &e : Fitted) {
        text += QStringLiteral("第 %1 行 → %2: %3 → %4").arg(e.Line).arg(e.Target, e.Asked, e.Set);
        if (!e.Deviation.isEmpty()) text += QStringLiteral(" (%1)").arg(e.Deviation);
        text += QLatin1Char('\n');
    }
    for (const QString &n : Notes) text += n + QLatin1Char('\n');
    if (!LeftOut.empty()) {
        text += QStringLiteral("未导入:\n");
        for (const FilterImportSkip &s : LeftOut)
            text += QStringLiteral("  第 %1 行: %2 — %3\n").arg(s.Line).arg(s.Asked, s.Reason);
    }
    return text;
}

namespace FilterImport {

FilterImportResult Fit(const ParamModel &model, int page, int effectEqGroup,
                       const FilterText::FilterList &list) {
    // Each call uses a fresh Fitter, so its result starts empty.
    return Fitter(model, page, effectEqGroup).Run(list);
}

TextImport FromText(const ParamModel &model, int page, int effectEqGroup, const QByteArray &bytes) {
    TextImport out;
    const FilterText::ReadResult read = FilterText::Read(bytes);
    // On a read failure, Result stays default-constructed: no writes and no entries.
    if (!read.ok()) {
        out.Error = read.Message();
        return out;
    }
    out.Result = Fit(model, page, effectEqGroup, *read.List);
    return out;
}

} // namespace FilterImport
