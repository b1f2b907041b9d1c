#pragma once

#include <QString>
#include <QStringList>

// The row texts of the program manager's lists. Columns are separated by a
// tab and "| "; a device name is padded with PadText to 12 GBK bytes, so that
// six Chinese or twelve Latin characters fill its column.
namespace ProgramRows {

constexpr int kNameBytes = 12;

// List2: "模式号" + tab + "| 原配置        | 新配置".
QString DeviceHeader();
// List3: "文件号" + tab + "| 名称".
QString FileHeader();

// Device row r (0 ... 9): "模式 " + (r + 1) + tab + "| " + PadText(name, 12)
// + "  | " + file (empty when none is assigned).
QString DeviceRow(int row, const QString &name, const QString &file);
// File row k (0-based): "文件" + (k + 1) + tab + "| " + base name.
QString FileRow(int k, const QString &base);

// The same headers and rows as separate columns (number, name, file), for a
// list that lines its columns up itself; a device name keeps its padding.
QStringList DeviceColumns(int row, const QString &name, const QString &file);
QStringList FileColumns(int k, const QString &base);
QStringList DeviceHeaderColumns();
QStringList FileHeaderColumns();

} // namespace ProgramRows
