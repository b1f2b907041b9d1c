/*
 * Renders parameter readouts as JSON or as CSV text, keeping the order of the given vector.
 * JsonValue and CsvField do the per-value quoting that each format needs.
 */
#include "ReadableDump.h"

#include "ModeFileJson.h"
#include "model/PageNames.h"

#include <QStringList>

namespace {

QString JsonValue(const ReadoutValue &v) {
    if (v.isBool) return v.boolValue ? QStringLiteral("true") : QStringLiteral("false");
    // Number text is inserted as it is, so it has to be valid JSON number text already.
    return v.isNumber ? v.text : JsonString(v.text);
}

// Only fields holding a comma, quote, CR or LF are quoted, with inner quotes doubled: a"b becomes
// "a""b".
QString CsvField(const QString &s) {
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) &&
        !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')))
        return s;
    QString quoted = s;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString ReadoutJson(const std::vector<ParamReadout> &params) {
    QStringList lines;
    for (const ParamReadout &p : params) {
        QStringList parts;
        parts << QStringLiteral("\"addr\": %1").arg(p.addr)
              << QStringLiteral("\"slot\": %1").arg(p.slot);
        // Built piece by piece: a name must never be scanned for %n placeholders.
        parts << QStringLiteral("\"slotName\": ") + JsonString(PageNames::SlotName(p.slot));
        parts << QStringLiteral("\"page\": ") +
                     (p.page >= 0 ? QString::number(p.page) : QStringLiteral("null"));
        parts << QStringLiteral("\"channel\": ") + JsonString(p.channel);
        parts << QStringLiteral("\"name\": ") + JsonString(p.name);
        for (const ReadoutValue &v : p.values) {
            parts << JsonString(v.key) + QStringLiteral(": ") + JsonValue(v);
            if (!v.unit.isEmpty()) {
                // The unit key follows the value key: "value" gives "unit", and "freq" gives
                // "freqUnit".
                const QString unitKey = v.key == QLatin1String("value")
                                            ? QStringLiteral("unit")
                                            : v.key + QStringLiteral("Unit");
                parts << JsonString(unitKey) + QStringLiteral(": ") + JsonString(v.unit);
            }
        }
        lines << QStringLiteral("  {") + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (lines.isEmpty()) return QStringLiteral("[]\n");
    return QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n]\n");
}

QString ReadoutCsv(const std::vector<ParamReadout> &params) {
    const QString crlf = QStringLiteral("\r\n");
    // The header columns are in the same order as the row list below.
    QString text = QChar(0xFEFF) + QStringLiteral("地址,页面,通道,参数,份,项,值,单位") + crlf;
    for (const ParamReadout &p : params) {
        // One row per value, so a band with several values gives several rows that repeat the
        // address, page and names. A readout with no values gives no row.
        for (const ReadoutValue &v : p.values) {
            const QStringList row = {
                QString::number(p.addr),
                p.page >= 0 ? QString::number(p.page) : QString(),
                p.channel,
                p.name,
                PageNames::SlotName(p.slot),
                v.label,
                v.isBool ? (v.boolValue ? QStringLiteral("是") : QStringLiteral("否")) : v.text,
                v.unit};
            QStringList fields;
            for (const QString &f : row) fields << CsvField(f);
            text += fields.join(QLatin1Char(',')) + crlf;
        }
    }
    return text;
}
