/*
 * Writes a ParamTable as JSON text by hand. ModeTableJson walks the table, ItemJson formats one
 * in-use item as an object whose address is also split into kind and menu, and JsonString escapes
 * text values.
 */
#include "ModeFileJson.h"

#include <QStringList>

#include <utility>

QString JsonString(const QString &s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

namespace {

QString ItemJson(int addr, int slot, const ParamItem &i, const std::optional<QString> &name) {
    // Built piece by piece: a name must never be scanned for %n placeholders.
    const std::pair<const char *, QString> fields[] = {
        {"addr", QString::number(addr)},
        {"slot", QString::number(slot)},
        {"kind", QString::number(addr / 256)},
        {"menu", QString::number(addr % 256)},
        {"name", name ? JsonString(*name) : QStringLiteral("null")},
        {"itemKind", QString::number(i.ItemKind)},
        {"value", QString::number(i.Value)},
        {"qType", QString::number(i.QType)},
        {"freq", QString::number(i.Freq)},
        {"gain", QString::number(i.Gain)},
        {"q", QString::number(i.Q)},
        {"sq", QString::number(i.SQ)},
        {"perBassMode", QString::number(i.PerBassMode)},
        {"eqDisabled", QString::number(i.EQdisabled)},
    };
    QStringList parts;
    // The array order fixes the key order of every object.
    for (const auto &[key, value] : fields)
        parts << QLatin1Char('"') + QLatin1String(key) + QStringLiteral("\": ") + value;
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

QString ModeTableJson(const ParamTable &table, const ParamNameLookup &nameOf) {
    QStringList lines;
    // Address is the outer loop and slot the inner, so the entries for both slots of one address
    // sit next to each other.
    for (int a = 0; a < kAddrCount; ++a)
        for (int s = 0; s < kSlotCount; ++s)
            if (table[s][a].InUse != 0)
                lines << QStringLiteral("  ") + ItemJson(a, s, table[s][a], nameOf(a));
    if (lines.isEmpty()) return QStringLiteral("[]\n");
    return QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n]\n");
}
