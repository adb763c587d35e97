/*
 * Keeps the two logs as owned QFile objects in a two-slot array indexed by kMainLog and
 * kCommandLog, with a slot null while its log is closed. StartLogging closes whatever is open and
 * recreates both files, and EndLogging writes the closing heading before closing them. In between,
 * every line goes through WriteRaw, which encodes it with StringToAnsi, adds CR LF and flushes.
 * Lines sent to a closed log or an unknown index are dropped without notice. The remaining
 * functions format bytes and commands for command-log lines.
 */
#include "core/modLog.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <memory>

#include "core/DeviceString.h"
#include "core/Platform.h"

namespace {

const std::array<QString, 2> kLogFileNames = {QStringLiteral("QDT4Log.log"),
                                              QStringLiteral("QDT4Cmds.txt")};
std::array<std::unique_ptr<QFile>, 2> gLogs;

QFile* LogFile(int logIndex) {
    if (logIndex < 0 || logIndex >= int(gLogs.size())) return nullptr;
    return gLogs[logIndex].get();
}

void WriteRaw(QFile* file, const QString& text) {
    if (!file) return;
    file->write(StringToAnsi(text) + QByteArrayLiteral("\r\n"));
    // Flushing after each line puts it into the file at once instead of leaving it in QFile's
    // buffer.
    file->flush();
}

// Opens one log, created or emptied.
void OpenLog(int logIndex) {
    // Assigning destroys any QFile still held in the slot.
    gLogs[logIndex] = CreateObjectSafe(ProgramFile(kLogFileNames[logIndex]));
}

void CloseLogs() {
    for (auto& log : gLogs) {
        if (log) log->close();
        log.reset();
    }
}

}  // namespace

std::unique_ptr<QFile> CreateObjectSafe(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MessageBoxes().Show(QStringLiteral("Could not create the instance for: ") + path,
                            MsgButtons::OK, MsgIcon::Critical);
        ProgramEnd().EndProgram(1);
    }
    return file;
}

QString LogDateTime(const QDateTime& when) {
    const QLocale locale = QLocale::system();
    // The long time form without its time-zone name: hours, minutes and seconds.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Drops time-zone letters and the blanks around them, so a form such as "HH:mm:ss t" becomes
    // "HH:mm:ss".
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(when.time(), timeFormat.trimmed());
}

void StartLogging() {
    CloseLogs();
    OpenLog(kMainLog);
    WriteLogHeader(kMainLog,
                   QStringLiteral("Tarvo Tool - Start Logging: ") + LogDateTime(Clock().Now()));
    OpenLog(kCommandLog);
    WriteLogHeader(kCommandLog,
                   QStringLiteral("Tarvo Tool - Start Logging: ") + LogDateTime(Clock().Now()));
}

void EndLogging() {
    // Headings go out before CloseLogs; for a log that is not open WriteLogHeader does nothing.
    WriteLogHeader(kMainLog, QStringLiteral("End Logging: ") + LogDateTime(Clock().Now()));
    WriteLogHeader(kCommandLog, QStringLiteral("End Logging: ") + LogDateTime(Clock().Now()));
    CloseLogs();
}

bool IsLogging() {
    return gLogs[kMainLog] || gLogs[kCommandLog];
}

void WriteLogHeader(int logIndex, const QString& text) {
    QFile* file = LogFile(logIndex);
    if (!file) return;
    // Both frames are 63 characters long; the command log marks its frame with ":" and its heading
    // text with ":*".
    const QString frame = logIndex == kMainLog ? QString(63, u'=') : u':' + QString(62, u'*');
    WriteRaw(file, QString());
    WriteRaw(file, frame);
    WriteRaw(file, logIndex == kMainLog ? text : QStringLiteral(":*") + text);
    WriteRaw(file, frame);
    WriteRaw(file, QString());
}

void WriteLogLine(int logIndex, const QString& text) {
    WriteRaw(LogFile(logIndex), text);
}

QString FormatHexByte(quint8 value) {
    // Values under 16 get a leading zero: 6 gives "$06", 255 gives "$FF".
    return u'$' + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

QString FormatHexList(const QByteArray& data) {
    QStringList items;
    items.reserve(data.size());
    for (const char c : data) items.append(FormatHexByte(quint8(c)));
    return items.join(u',');
}

namespace {
QString FormatCommandCharacter(char c) {
    const quint8 code = quint8(c);
    // Codes 65 to 122, 'A' through 'z' and the six signs between them, are shown quoted; every
    // other code is shown in hex.
    if (code >= 65 && code <= 122) return u'\'' + QString(QChar(code)) + u'\'';
    return FormatHexByte(code);
}
}  // namespace

QString FormatLogCommand(char commandCode, char subCode, const QByteArray& data, bool hex) {
    QString text = FormatCommandCharacter(commandCode) + u',' + FormatCommandCharacter(subCode);
    // Example: 'E', code 6, data {1, 2} with hex gives "'E',$06,$01,$02;". Without hex the data is
    // written as text and no ";" follows.
    if (!data.isEmpty()) text += u',' + (hex ? FormatHexList(data) : AnsiToString(data));
    if (hex) text += u';';
    return text;
}
