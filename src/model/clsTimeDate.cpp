/*
 * Turns a clock reading into the byte payloads that set the unit's time and date, and into
 * matching log texts. Each Format or Log call first stores the reading in the fields and then
 * builds bytes from them. The fields, and so GetTimeDate, reflect the last call.
 */
#include "model/clsTimeDate.h"

#include "core/Platform.h"
#include "core/modLog.h"
#include "model/ItemConversion.h"

std::unique_ptr<clsTimeDate> gobjTimeDate;

KeyedCollection clsTimeDate::GetTimeDate() const {
    KeyedCollection collection;
    collection.Add(QStringLiteral("Day"), ByteItem(m_day));
    collection.Add(QStringLiteral("Month"), ByteItem(m_month));
    collection.Add(QStringLiteral("Year"), ByteItem(m_year));
    collection.Add(QStringLiteral("Hour"), ByteItem(m_hour));
    collection.Add(QStringLiteral("Minute"), ByteItem(m_minute));
    collection.Add(QStringLiteral("Second"), ByteItem(m_second));
    return collection;
}

void clsTimeDate::SetTimeDate(const KeyedCollection& colTDate) {
    Q_UNUSED(colTDate);
}

void clsTimeDate::TakeReading(const QDateTime& when) {
    // The unit is set to the PC's local time, whatever time zone `when` carries.
    const QDateTime local = when.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // Negative years are clamped to 0, so the century and two-digit year bytes stay non-negative;
    // the year splits as year / 100 and year % 100.
    const int year = qMax(0, date.year());
    m_day = static_cast<quint8>(date.day());
    m_month = static_cast<quint8>(date.month());
    m_century = static_cast<quint8>(year / 100);
    m_year = static_cast<quint8>(year % 100);
    m_hour = static_cast<quint8>(time.hour());
    m_minute = static_cast<quint8>(time.minute());
    m_second = static_cast<quint8>(time.second());
}

QByteArray clsTimeDate::Payload(bool blnTime) const {
    QByteArray payload;
    if (blnTime) {
        for (const quint8 value : {m_hour, m_minute, m_second})
            payload.append(static_cast<char>(value));
    } else {
        // The date payload is four bytes, in the order century, year, month, day; the time payload
        // is three bytes.
        for (const quint8 value : {m_century, m_year, m_month, m_day}) {
            payload.append(static_cast<char>(value));
        }
    }
    return payload;
}

QByteArray clsTimeDate::FormatDownloadString(bool blnTime, const QDateTime& when) {
    TakeReading(when);
    return Payload(blnTime);
}

QString clsTimeDate::LogFormatDownloadString(bool blnTime, const QDateTime& when) {
    TakeReading(when);
    // The log is the hex of the same payload, so log and download agree for one reading.
    return FormatHexList(Payload(blnTime));
}

QByteArray clsTimeDate::FormatDownloadString(bool blnTime) {
    return FormatDownloadString(blnTime, Clock().Now());
}

QString clsTimeDate::LogFormatDownloadString(bool blnTime) {
    return LogFormatDownloadString(blnTime, Clock().Now());
}
