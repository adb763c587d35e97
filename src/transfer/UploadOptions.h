#pragma once
// The upload's 29 options as data: which read row each one sends, with which parameter bytes,
// where each reply goes and which settings area parses it, how many progress steps it makes
// and how a failure names the request. Upload runs the table in one loop; only the few
// options marked Special need code of their own.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "model/SettingsArea.h"
#include "model/UnitObjectSet.h"

// How the replies of an option reach its parser.
enum class UploadPlacement {
    Alone,      // each reply, as element 0 of a list of its own, right after it arrives
    Collected,  // each reply at its request's element of one list, parsed after the last
};

// How a failure names the option: "16", or "24-57" with the request's parameter value. A request
// of a row other than the option's own names that row: "22(35)".
enum class UploadPrefix { Option, OptionAndParameter };

enum class UploadSpecial {
    None,
    HeadVersion,   // the board selector is set to the head board first
    BoardVersion,  // read only with head address 1, from the interface board, silence ignored
    ManualTables,  // a refused table is cleared and the upload goes on
};

struct UploadRequest {
    QByteArray params;             // the parameter bytes
    int value = 0;                 // the parameter as a failure names it
    int element = 0;               // the element that receives the reply (Collected)
    int row = -1;                  // another read row than the option's (-1: the option's)
    bool newFamiliesOnly = false;  // sent to F09 and F0A units only
};

// What a parser sees besides its list.
struct UploadTarget {
    const UnitObjectSet& set;
    QString family;   // the connected unit's family id
    int request = 0;  // the index of the request whose reply is parsed (Alone)
};

// Answers whether the area took the replies.
using UploadParser = std::function<bool(const UploadTarget&, const UploadStrings&)>;

struct UploadOption {
    int number = 0;
    QString labelId;  // the option's name
    int row = -1;     // the read row; -1 for an option that is not read
    QList<UploadRequest> requests;
    UploadPlacement placement = UploadPlacement::Alone;
    int listSize = 1;  // Collected: the elements of the list
    int marker = -1;   // -1, or the byte put in front of every reply
    UploadPrefix prefix = UploadPrefix::Option;
    bool stepPerReply = false;  // a step after each reply, else one after the option
    int steps = 0;              // the steps of a complete read
    UploadSpecial special = UploadSpecial::None;
    UploadParser parse;
};

// The 29 options, index = option number.
const QList<UploadOption>& UploadOptions();
// The progress steps of a complete upload, the same for every family (172).
int UploadStepCount();
// The two parameter bytes that ask for display label g (1..15): 2^g combined with the language
// code and with bit 0 (the language bit of a download) cleared, low byte first.
QByteArray FormatLabelGroupMask(quint8 g, qint16 language);
// A whole percentage of step / maximum, halves to even.
int ProgressPercent(int step, int maximum);
