/*
 * Builds the program manager's list texts. Each header and row comes either as one string joined
 * with a tab and "| ", or as separate column strings. Row numbers are shown from 1, and device
 * names are padded with Conversions::PadText to kNameBytes.
 */
#include "library/ProgramRows.h"

#include "model/Conversions.h"

namespace ProgramRows {

namespace {

const QString kTab = QStringLiteral("\t");

} // namespace

QString DeviceHeader() {
    return QStringLiteral("模式号") + kTab + QStringLiteral("| 原配置        | 新配置");
}

QString FileHeader() {
    return QStringLiteral("文件号") + kTab + QStringLiteral("| 名称");
}

// The 0-based row is shown 1-based, so row 0 reads "模式 1". Because the name is padded first, the "
// | " before the file lines up from row to row.
QString DeviceRow(int row, const QString &name, const QString &file) {
    return QStringLiteral("模式 %1").arg(row + 1) + kTab + QStringLiteral("| ") +
           Conversions::PadText(name, kNameBytes) + QStringLiteral("  | ") + file;
}

QString FileRow(int k, const QString &base) {
    return QStringLiteral("文件%1").arg(k + 1) + kTab + QStringLiteral("| ") + base;
}

QStringList DeviceColumns(int row, const QString &name, const QString &file) {
    return {QStringLiteral("模式 %1").arg(row + 1), Conversions::PadText(name, kNameBytes), file};
}

QStringList FileColumns(int k, const QString &base) {
    return {QStringLiteral("文件%1").arg(k + 1), base};
}

QStringList DeviceHeaderColumns() {
    return {QStringLiteral("模式号"), QStringLiteral("原配置"), QStringLiteral("新配置")};
}

QStringList FileHeaderColumns() {
    return {QStringLiteral("文件号"), QStringLiteral("名称")};
}

} // namespace ProgramRows
