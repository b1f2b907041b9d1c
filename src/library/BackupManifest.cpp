/*
 * Reads and writes the backup manifest with Qt's JSON classes and supplies the file-name and
 * checksum helpers the backup uses. ToJson adds one to each mode number for users, and FromJson
 * subtracts it again. FromJson rejects the whole text at the first bad field and reports the
 * reason through Fail. The checksum map is read before the mode list and the current file, because
 * each of those files must have an entry in it.
 */
#include "library/BackupManifest.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <set>

namespace {

const QString kFormat = QStringLiteral("tavimora-backup");
constexpr int kModeCount = 11;

// A plain name inside the folder: no separators, not "." or "..", no
// control characters.
bool PlainFileName(const QString &name) {
    // Both kinds of separator are refused on every platform. A name accepted here, with "." and
    // ".." excluded, therefore stays inside the folder when it is joined to it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) return false;
    return true;
}

bool Fail(QString *error, const QString &why) {
    // The reason is written with the common prefix only when error is given; the result is false
    // in every case.
    if (error) *error = QStringLiteral("备份清单无效: ") + why;
    return false;
}

} // namespace

QString BackupManifest::Digest(const QByteArray &bytes) {
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString BackupManifest::ModeFileName(int mode, const QString &name) {
    // The class covers backslash, '/', ':', '*', '?', '"', '<', '>', '|' and the control
    // characters 0x00 to 0x1f. Each match becomes '_' before the name is trimmed.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString clean = name;
    clean.replace(unsafe, QStringLiteral("_"));
    clean = clean.trimmed();
    // mode is 0-based, so mode 0 gives "01" and mode 10 gives "11". A name that is empty after
    // cleaning and trimming gives the number alone, for example "03.sp".
    const QString number = QStringLiteral("%1").arg(mode + 1, 2, 10, QLatin1Char('0'));
    return (clean.isEmpty() ? number : number + QLatin1Char(' ') + clean) + QStringLiteral(".sp");
}

const BackupModeEntry *BackupManifest::Mode(int mode) const {
    // A linear search. After FromJson each mode appears at most once, so the first match is the
    // only one.
    for (const BackupModeEntry &e : modes)
        if (e.mode == mode) return &e;
    return nullptr;
}

QByteArray BackupManifest::ToJson() const {
    QJsonArray modeList;
    for (const BackupModeEntry &e : modes)
        modeList.append(QJsonObject{{"mode", e.mode + 1}, {"name", e.name}, {"file", e.file}});
    QJsonObject sums;
    // std::map iterates in key order, so the checksums go out sorted by file name.
    for (const auto &[file, digest] : sha256) sums.insert(file, digest);
    const QJsonObject root{
        {"format", kFormat},
        {"formatVersion", kFormatVersion},
        {"created", created},
        {"tool", tool},
        {"speaker",
         QJsonObject{{"address", address}, {"variant", variant}, {"currentMode", currentMode + 1}}},
        {"modes", modeList},
        {"current", current},
        {"sha256", sums},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<BackupManifest> BackupManifest::FromJson(const QByteArray &json, QString *error) {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        Fail(error, QStringLiteral("不是 JSON 对象"));
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    // toInt(-1) makes a missing or non-numeric version fail the check instead of reading as 0.
    if (root.value("format").toString() != kFormat ||
        root.value("formatVersion").toInt(-1) != kFormatVersion) {
        Fail(error, QStringLiteral("格式或版本不符"));
        return std::nullopt;
    }
    BackupManifest m;
    const QJsonObject speaker = root.value("speaker").toObject();
    m.created = root.value("created").toString();
    m.tool = root.value("tool").toString();
    m.address = speaker.value("address").toString();
    m.variant = speaker.value("variant").toString();
    // A missing currentMode reads as 0 and becomes -1, which the range check below rejects. A 3 in
    // the file gives mode 2.
    m.currentMode = speaker.value("currentMode").toInt(0) - 1;
    m.current = root.value("current").toString();
    const QJsonObject sums = root.value("sha256").toObject();
    // Only exactly 64 lower-case hex digits are accepted, which is the form Digest writes.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (auto it = sums.begin(); it != sums.end(); ++it) {
        const QString digest = it.value().toString();
        if (!PlainFileName(it.key()) || !hex.match(digest).hasMatch()) {
            Fail(error, QStringLiteral("校验和条目 %1").arg(it.key()));
            return std::nullopt;
        }
        m.sha256[it.key()] = digest;
    }
    if (m.variant.isEmpty() || m.currentMode < 0 || m.currentMode >= kModeCount ||
        !root.value("modes").isArray()) {
        Fail(error, QStringLiteral("缺少音箱型号、当前模式或模式列表"));
        return std::nullopt;
    }
    std::set<int> seen;
    for (const QJsonValue &v : root.value("modes").toArray()) {
        const QJsonObject o = v.toObject();
        BackupModeEntry e{o.value("mode").toInt(0) - 1, o.value("name").toString(),
                          o.value("file").toString()};
        // seen.insert(...).second is false for a repeated mode, so a duplicate fails the entry.
        // The file must also be a plain name that has a checksum.
        if (e.mode < 0 || e.mode >= kModeCount || !seen.insert(e.mode).second ||
            !o.value("name").isString() || !PlainFileName(e.file) || !m.sha256.count(e.file)) {
            // The message shows the mode number as written in the file, not the shifted one.
            Fail(error, QStringLiteral("模式条目 %1").arg(o.value("mode").toInt(0)));
            return std::nullopt;
        }
        m.modes.push_back(std::move(e));
    }
    // An empty current passes without checks. A non-empty one must be plain and have a checksum,
    // like the mode files.
    if (!m.current.isEmpty() && (!PlainFileName(m.current) || !m.sha256.count(m.current))) {
        Fail(error, QStringLiteral("当前参数文件 %1").arg(m.current));
        return std::nullopt;
    }
    return m;
}
