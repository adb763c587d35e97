#pragma once
// Dates and times in the unit's records: groups of bytes, one value (0 to 255) per byte, turned
// into texts in the open file's date format. Transaction records and shift reports lay the
// values out differently; the roles say which byte of a group holds which value.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

struct DateTimeRoles {
    int minutes;
    int hours;
    int day;
    int seconds;
    int month;
    int year;  // year within the century
};

// Transaction record group (6 bytes): minutes, hours, day, seconds, month, year.
inline constexpr DateTimeRoles kRecordDateTimeRoles{0, 1, 2, 3, 4, 5};
// Shift report group (7 bytes): seconds, minutes, hours, (not read), day, month, year.
inline constexpr DateTimeRoles kShiftDateTimeRoles{1, 2, 4, 0, 5, 6};

// The date format choices and month names of one rendering call.
struct DateTimeFormat {
    // Year format, month format, sequence, separator (see clsDateFormat).
    std::array<quint8, 4> choices{};
    QStringList monthNames;  // twelve texts, January first

    // The open file's date format (all choices 0 while none is open) and the month names of the
    // label store, fetched in one request.
    static DateTimeFormat Current();
};

// Renders the group that starts at the 0-based data offset `groupOffset` of `data`. Values are
// not tested against the calendar; bytes past the end of `data` read as 0.
QString FormatDateTimeGroup(const QByteArray& data, int groupOffset, const DateTimeRoles& roles,
                            const DateTimeFormat& format);
