/*
 * Turns byte groups into date and time texts, using the open file's four date format choices and
 * twelve month names from the label store. Current gathers the choices and the names once;
 * FormatDateTimeGroup then renders each group from that snapshot, so one format can serve many
 * records.
 */
#include "records/RecordDateTime.h"

#include "core/DeviceString.h"
#include "core/clsAllLabels.h"
#include "model/clsDateFormat.h"

namespace {

// Month labels use twelve consecutive ids starting at this one, January first.
constexpr int kFirstMonthLabel = 12070718;

// At least two digits: 5 -> "05", 123 -> "123".
QString TwoDigits(quint8 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString Separator(quint8 choice) {
    switch (choice) {
        case 0:
            return QStringLiteral("/");
        case 1:
            return QStringLiteral("-");
        case 2:
            return QStringLiteral(".");
        default:
            return QString();
    }
}

}  // namespace

DateTimeFormat DateTimeFormat::Current() {
    DateTimeFormat format;
    // With no date format object, every choice stays 0; when more than four choices are returned,
    // only the first four are copied.
    if (gobjDateFormat) {
        const QList<quint8> choices = gobjDateFormat->GetDateFormat();
        for (int i = 0; i < 4 && i < choices.size(); ++i) format.choices[i] = choices.at(i);
    }
    QStringList ids;
    for (int m = 0; m < 12; ++m) ids << QString::number(kFirstMonthLabel + m);
    const KeyedCollection names = GetAllLabelsObject()->GetLanguageString(ids);
    for (const QString& id : ids) format.monthNames << names.Item(id).toString();
    return format;
}

QString FormatDateTimeGroup(const QByteArray& data, int groupOffset, const DateTimeRoles& roles,
                            const DateTimeFormat& format) {
    // Role r is read at position groupOffset + r + 1 of BytesToByte; for example, with
    // kShiftDateTimeRoles and offset 10, the day (role 4) is read at 15.
    const auto byteAt = [&](int role) { return BytesToByte(data, groupOffset + role + 1); };
    const QString day = TwoDigits(byteAt(roles.day));
    QString month = TwoDigits(byteAt(roles.month));
    // The year byte is prefixed with 20: 7 gives "2007", and 123 gives "20123".
    QString year = QStringLiteral("20") + TwoDigits(byteAt(roles.year));
    const QString time = TwoDigits(byteAt(roles.hours)) + QLatin1Char(':') +
                         TwoDigits(byteAt(roles.minutes)) + QLatin1Char(':') +
                         TwoDigits(byteAt(roles.seconds));

    // Year choice 0 keeps the last two characters, so "2007" becomes "07".
    if (format.choices[0] == 0) year = year.right(2);
    if (format.choices[1] == 1) {
        bool ok = false;
        const int number = month.toInt(&ok);
        // Only "01" to "12" are month numbers; "123" or "00" stay as they are.
        if (ok && month.size() == 2 && number >= 1 && number <= 12 &&
            number <= format.monthNames.size())
            month = format.monthNames.at(number - 1);
    }
    const QString sep = Separator(format.choices[3]);
    QString date;
    // Sequence 0 is month-day-year, 1 is year-month-day and 2 is day-month-year; for example,
    // choices {0,1,2,2} with day 5, month 3 and year 7 give "05.<third month label>.07 hh:mm:ss".
    // Any other sequence leaves the date empty, and the result then starts with the blank.
    switch (format.choices[2]) {
        case 0:
            date = month + sep + day + sep + year;
            break;
        case 1:
            date = year + sep + month + sep + day;
            break;
        case 2:
            date = day + sep + month + sep + year;
            break;
        default:
            break;
    }
    return date + QLatin1Char(' ') + time;
}
