#pragma once
// The download's 20 areas as data: for each, the list text, its progress steps for a firmware
// family, and the requests it sends, built from the open file's objects (the globals) when the
// area's turn comes. Download runs them in one loop.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

constexpr int kDownloadAreaCount = 20;
using DownloadSelection = std::array<quint8, kDownloadAreaCount>;

struct DownloadRequest {
    int row = -1;  // the set row; -1: no request, only its progress step
    quint8 variant = 0;
    QString code;         // the extra code the link puts in front of its error text
    QByteArray payload;   // never sent empty: an empty payload stops the download
    bool logged = false;  // a command-log line (logText) goes before the request
    QString logText;
    bool step = true;     // a progress step follows when the request is acknowledged
    QString errorPrefix;  // put in front of the link's error text ("(1) - ")
    QString emptyError;   // the error text when the payload is empty (else code " - NOT SENT")
};

// The label ID of area i's list text.
QString DownloadAreaLabel(int area);
// Area i's list text in the loaded language; the report formats without a leading "&".
QString DownloadAreaText(int area);
// The progress steps area i takes with a unit of `family`.
int DownloadAreaSteps(int area, const QString& family);
// The requests of area i for a unit of `family`, built now from the global objects.
QList<DownloadRequest> BuildDownloadRequests(int area, const QString& family);
