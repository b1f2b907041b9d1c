/*
 * Lists, page by page, the parameters in which two parameter tables differ, worded as the console
 * shows them. Between walks every address in use in either table, in ascending order. Compare
 * checks what the speaker runs at that address in the chosen slot. Only when that differs does it
 * build readouts of both tables and list each shown value that changed. Count, Name, Line and Text
 * then turn the resulting pages into a total and printable lines.
 */
#include "model/ParamDiff.h"

#include "model/PageNames.h"
#include "model/ParamReadout.h"

#include <QStringList>

#include <map>

namespace {

// ItemKind value that marks an equaliser band; band records are compared and printed by their six
// band fields instead of Value.
constexpr int kBandItem = 1;
// Shown on the side whose readout has no value under a key that the other readout has.
const QString kMissing = QStringLiteral("—");

// Only slot 0's InUse is consulted, whichever slot is being compared.
bool InUse(const ParamTable &t, int addr) {
    return t[0][addr].InUse != 0;
}

// A record counts as a band when either table marks it so, so both sides are judged by the same
// fields even if their kinds disagree.
bool IsBand(const ParamTable &a, const ParamTable &b, int addr) {
    return a[0][addr].ItemKind == kBandItem || b[0][addr].ItemKind == kBandItem;
}

// What the speaker runs of a record: a band's six band fields, else Value.
bool SameSound(const ParamItem &x, const ParamItem &y, bool band) {
    if (!band) return x.Value == y.Value;
    return x.QType == y.QType && x.Freq == y.Freq && x.Gain == y.Gain && x.Q == y.Q &&
           x.SQ == y.SQ && x.EQdisabled == y.EQdisabled;
}

// Fallback text when the speaker's values differ but the readouts show the same thing, e.g. "QType
// 0 Freq 40 Gain 280 Q 12 SQ 0 EQdisabled 0" for a band, or the bare Value otherwise.
QString RawText(const ParamItem &item, bool band) {
    if (!band) return QString::number(item.Value);
    return QStringLiteral("QType %1 Freq %2 Gain %3 Q %4 SQ %5 EQdisabled %6")
        .arg(item.QType)
        .arg(item.Freq)
        .arg(item.Gain)
        .arg(item.Q)
        .arg(item.SQ)
        .arg(item.EQdisabled);
}

// Switch values print as 开/关; any other value prints as its text, with a space and the unit when
// there is one.
QString Shown(const ReadoutValue &v) {
    if (v.isBool) return v.boolValue ? QStringLiteral("开") : QStringLiteral("关");
    if (v.unit.isEmpty()) return v.text;
    return v.text + QLatin1Char(' ') + v.unit;
}

// Values keyed by their readout key, in the order the readout lists them.
std::vector<ValueChange> Changes(const ParamReadout &ra, const ParamReadout &rb) {
    // B's values by key; each one matched from A is erased, so whatever remains after the first
    // loop exists only in B.
    std::map<QString, const ReadoutValue *> inB;
    for (const ReadoutValue &v : rb.values) inB[v.key] = &v;
    std::vector<ValueChange> out;
    // The single value of a parameter (key "value") gets no label, so its line shows only the name
    // and the two values.
    auto label = [](const ReadoutValue &v) {
        return v.key == QLatin1String("value") ? QString() : v.label;
    };
    for (const ReadoutValue &v : ra.values) {
        const auto it = inB.find(v.key);
        // A key that A has and B lacks compares against "—" and is always listed.
        const QString b = it == inB.end() ? kMissing : Shown(*it->second);
        if (it != inB.end()) inB.erase(it);
        if (Shown(v) != b) out.push_back({label(v), Shown(v), b});
    }
    // Walks rb.values rather than the map, so B-only values come out in B's readout order, after
    // all of A's.
    for (const ReadoutValue &v : rb.values)
        if (inB.count(v.key)) out.push_back({label(v), kMissing, Shown(v)});
    return out;
}

// slot is the slot actually read; shownSlot is stored in the result and is -1 for a value that
// both bass modes share.
void Compare(const ParamTable &a, const ParamTable &b, int addr, int slot, int shownSlot,
             std::vector<ParamDifference> &out) {
    const bool band = IsBand(a, b, addr);
    const ParamItem &x = a[slot][addr];
    const ParamItem &y = b[slot][addr];
    // Readouts are built only for records that differ, so equal addresses cost one field
    // comparison.
    if (SameSound(x, y, band)) return;
    const ParamReadout ra = ParamReadouts::Of(a, slot, addr);
    const ParamReadout rb = ParamReadouts::Of(b, slot, addr);
    ParamDifference d;
    d.addr = addr;
    d.slot = shownSlot;
    // Takes A's name unless A's readout has none, so a parameter missing from A still gets B's
    // name.
    d.name = ra.name.isEmpty() ? rb.name : ra.name;
    d.changes = Changes(ra, rb);
    // The raw values differ but every shown value matches, for example two values that display
    // alike; listing the raw records keeps the difference visible.
    if (d.changes.empty())
        d.changes.push_back({QStringLiteral("原始值"), RawText(x, band), RawText(y, band)});
    out.push_back(std::move(d));
}

} // namespace

namespace ParamDiff {

std::vector<PageDifferences> Between(const ParamTable &a, const ParamTable &b, int slot) {
    std::vector<PageDifferences> pages;
    // Any slot other than 0, 1 or kBothSlots gives an empty result, which Text reports as "两者相同".
    if (slot != kBothSlots && slot != 0 && slot != 1) return pages;
    for (int addr = 0; addr < kAddrCount; ++addr) {
        if (!InUse(a, addr) && !InUse(b, addr)) continue;
        std::vector<ParamDifference> found;
        // Only addresses below kGlobalAddr can vary by bass mode; the flag counts when either
        // table sets it in slot 0.
        const bool perBassMode = addr < kGlobalAddr && (a[0][addr].PerBassMode != 0 ||
                                                        b[0][addr].PerBassMode != 0);
        if (perBassMode) {
            // With kBothSlots each slot is compared separately, so one address can yield two
            // differences, shown slots 0 and 1.
            for (int s = 0; s < 2; ++s)
                if (slot == kBothSlots || slot == s) Compare(a, b, addr, s, s, found);
        } else {
            // Globals live in slot 0; a shared value is mirrored into slot 1,
            // so a chosen slot holds what runs there.
            const int from = addr >= kGlobalAddr || slot == kBothSlots ? 0 : slot;
            Compare(a, b, addr, from, -1, found);
        }
        if (found.empty()) continue;
        // Addresses rise through the loop, so the kind never goes back down and each kind gets at
        // most one page; kinds with no differences get none.
        const int kind = addr / kMenuAddrsPerKind;
        if (pages.empty() || pages.back().kind != kind) {
            QString name = PageNames::KindName(kind);
            // A kind that PageNames has no name for is headed "其他".
            if (name.isEmpty()) name = QStringLiteral("其他");
            pages.push_back({kind, name, {}});
        }
        for (ParamDifference &d : found) pages.back().params.push_back(std::move(d));
    }
    return pages;
}

// Sums the parameter entries, so a per-bass-mode address that differs in both slots counts twice.
int Count(const std::vector<PageDifferences> &pages) {
    int n = 0;
    for (const PageDifferences &p : pages) n += static_cast<int>(p.params.size());
    return n;
}

// A slot below 0 marks one value for both bass modes, so no bass-mode suffix is added.
QString Name(const ParamDifference &param) {
    if (param.slot < 0) return param.name;
    return param.name + QStringLiteral("（") + PageNames::SlotName(param.slot) +
           QStringLiteral("）");
}

QString Line(const ParamDifference &param) {
    const QString line = Name(param);
    QStringList parts;
    for (const ValueChange &c : param.changes) {
        // Built piece by piece: names and values are never scanned for %n.
        QString part = c.label.isEmpty() ? QString() : c.label + QLatin1Char(' ');
        part += QStringLiteral(" A: ") + c.a + QStringLiteral("  B: ") + c.b;
        parts << part.trimmed();
    }
    return line + QStringLiteral("  ") + parts.join(QStringLiteral("；"));
}

QString Text(const std::vector<PageDifferences> &pages) {
    const int n = Count(pages);
    // An empty page list, or pages that hold no parameters, gives the single line "两者相同".
    if (n == 0) return QStringLiteral("两者相同\n");
    QString text;
    for (const PageDifferences &p : pages) {
        text += p.pageName + QLatin1Char('\n');
        for (const ParamDifference &d : p.params) text += QStringLiteral("  ") + Line(d) + '\n';
    }
    text += QStringLiteral("共 %1 处不同\n").arg(n);
    return text;
}

} // namespace ParamDiff
