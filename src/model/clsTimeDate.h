#pragma once
// Time and date: sets the unit's clock from the PC's clock. Nothing is read from the unit or a
// unit file; the fields hold the clock as last formed into a payload or a log text.
//
// A download of this area forms four texts (time log, time payload, date log, date payload).
// Read the clock once (Clock().Now()) and pass that reading to all four, so that what is
// logged is what is sent and the time and the date belong to one moment.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

#include "core/KeyedCollection.h"

class clsTimeDate {
  public:
    // "Day", "Month", "Year" (two digits), "Hour", "Minute", "Second".
    KeyedCollection GetTimeDate() const;
    // Accepts the values read from a unit file and drops them: they never change GetTimeDate.
    void SetTimeDate(const KeyedCollection& colTDate);

    // Takes `when` into the fields, then returns the time payload (hour, minute, second) when
    // blnTime is True, else the date payload (century, year, month, day).
    QByteArray FormatDownloadString(bool blnTime, const QDateTime& when);
    QString LogFormatDownloadString(bool blnTime, const QDateTime& when);
    // The same on a fresh reading of the clock.
    QByteArray FormatDownloadString(bool blnTime);
    QString LogFormatDownloadString(bool blnTime);

  private:
    void TakeReading(const QDateTime& when);
    QByteArray Payload(bool blnTime) const;

    quint8 m_day = 0, m_month = 0, m_year = 0;
    quint8 m_hour = 0, m_minute = 0, m_second = 0;
    quint8 m_century = 0;
};

extern std::unique_ptr<clsTimeDate> gobjTimeDate;
