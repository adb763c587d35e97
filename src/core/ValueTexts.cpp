/*
 * Turns codes read from a unit into display texts. A LabelSet fetches a list of label IDs once
 * through a lookup and then answers texts by ID or by 1-based position, falling back to the ID or
 * the number itself. The helpers build eight-digit, zero-padded IDs from a base plus a code, and
 * also provide masks of eights, menu caption texts and fixed ID tables.
 */
#include "core/ValueTexts.h"

#include "core/clsAllLabels.h"
#include "core/modLog.h"

LabelLookup StoreLabelLookup() {
    // Each call of the returned lookup asks the shared label store at that moment.
    return [](const QStringList& ids) { return GetAllLabelsObject()->GetLanguageString(ids); };
}

LabelSet::LabelSet(const LabelLookup& lookup, const QStringList& ids)
    : m_lookup(lookup), m_ids(ids) {
    // Fetches every ID in one call; with a null lookup every text stays its own ID.
    const KeyedCollection texts = lookup ? lookup(ids) : KeyedCollection();
    m_texts.reserve(ids.size());
    for (const QString& id : ids) {
        // For a duplicate ID the later position replaces the index entry, so Text answers the last
        // copy's text while At still reaches each position.
        m_index.insert(id, static_cast<int>(m_texts.size()));
        const QVariant item = texts.Item(id);
        // An ID the lookup did not answer shows as the ID itself, e.g. "03080207".
        m_texts.append(item.isValid() ? item.toString() : id);
    }
}

QString LabelSet::Text(const QString& id) const {
    const auto found = m_index.constFind(id);
    if (found != m_index.constEnd()) return m_texts.at(found.value());
    // An unknown ID is logged and answered as itself, so the window shows the ID rather than
    // nothing.
    WriteLogLine(kMainLog, QStringLiteral("Label ID not in the fetched label set: ") + id);
    return id;
}

QString LabelSet::At(int position) const {
    // Positions follow the order of the IDs given to the constructor, starting at 1. Position 0 or
    // a position past Count is logged and answered as its number.
    if (position >= 1 && position <= Count()) return m_texts.at(position - 1);
    WriteLogLine(kMainLog,
                 QStringLiteral("Label position not in the fetched label set: %1").arg(position));
    return QString::number(position);
}

QString LabelIdText(int id) {
    // Zero-pads to eight digits: 3080207 gives "03080207".
    return QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'));
}

QStringList LabelIdRange(int first, int last) {
    QStringList ids;
    // Both ends are inclusive; a first above last gives an empty list.
    for (int id = first; id <= last; ++id) ids.append(LabelIdText(id));
    return ids;
}

QString CodeLabelId(int baseId, int code, int first, int last) {
    // An out-of-range code gives an empty ID, which LabelOrCodeText shows as the code's number:
    // code 7 with range 0 to 5 shows "7".
    if (code < first || code > last) return QString();
    return LabelIdText(baseId + code);
}

QString CodeLabelText(const LabelSet& labels, int baseId, int code, int first, int last) {
    return LabelOrCodeText(labels, CodeLabelId(baseId, code, first, last), code);
}

QString LabelOrCodeText(const LabelSet& labels, const QString& id, int code) {
    return id.isEmpty() ? QString::number(code) : labels.Text(id);
}

namespace {
// Writes digits minus decimals eights, then a point and the decimals as eights: (6, 2) gives
// "8888.88" and (6, 0) gives "888888".
QString EightsMask(int digits, int decimals) {
    QString mask(digits - decimals, QLatin1Char('8'));
    if (decimals > 0) mask += QLatin1Char('.') + QString(decimals, QLatin1Char('8'));
    return mask;
}
}  // namespace

QString ResolutionMask(int decimals) {
    // A decimals count outside 0 to 5 gives an empty mask.
    if (decimals < 0 || decimals > 5) return QString();
    return EightsMask(6, decimals);
}

QString TotalizerMask(int decimals) {
    if (decimals < 0 || decimals > 2) return QString();
    // TotalizerMask(2) gives "888888.88"; counts outside 0 to 2 give an empty mask.
    return EightsMask(8, decimals);
}

QString MenuCaptionText(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A single "&" is dropped, and "&&" keeps one literal "&": "Save && E&xit" gives "Save &
        // Exit". A trailing lone "&" is dropped too.
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                text += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        text += caption[i];
    }
    return text;
}

QString AssignmentText(const std::array<quint8, 6>& assign) {
    QStringList lines;
    for (size_t k = 0; k < assign.size(); ++k)
        if (assign[k] == 1) lines << QString::number(k);
    return lines.join(QLatin1Char(','));
}

QString TaxItemLabelId(int item) {
    // Items 6 and 255 have their own IDs, items 0 to 5 give "03080207" to "03080212", and any
    // other item gives an empty ID.
    if (item == 6) return QStringLiteral("03080219");
    if (item == 255) return QStringLiteral("03080218");
    return CodeLabelId(3080207, item, 0, 5);
}

QString StartModeLabelId(int element, int code) {
    // Elements 0 and 1 each have their own base for codes 0 to 2; any other element gives an empty
    // ID.
    if (element == 0) return CodeLabelId(4070504, code, 0, 2);
    if (element == 1) return CodeLabelId(4070508, code, 0, 2);
    return QString();
}

QString DateFormatLabelId(int choice, int code) {
    // Choices 0 and 1 tell only code 0 from every other code, while choices 2 and 3 tell codes 0
    // and 1 from every other code. Other choices give an empty ID.
    switch (choice) {
        case 0:
            return code == 0 ? QStringLiteral("12070709") : QStringLiteral("12070708");
        case 1:
            return code == 0 ? QStringLiteral("12070711") : QStringLiteral("12070710");
        case 2:
            return code == 0   ? QStringLiteral("12070712")
                   : code == 1 ? QStringLiteral("12070713")
                               : QStringLiteral("12070714");
        case 3:
            return code == 0   ? QStringLiteral("12070717")
                   : code == 1 ? QStringLiteral("12070715")
                               : QStringLiteral("12070716");
        default:
            return QString();
    }
}

// Thirteen IDs, as many as the flags GrantedRights takes.
const QStringList& RightLabelIds() {
    static const QStringList ids = {"06120107", "06120108", "06120109", "06120110", "06120112",
                                    "06120117", "06120118", "06120111", "06120115", "06120113",
                                    "06120119", "06120116", "06120114"};
    return ids;
}

QList<int> GrantedRights(const std::array<qint16, 13>& flags) {
    QList<int> granted;
    // Answers the 0-based positions whose flag is exactly 1: flags of 1 at positions 0 and 4 give
    // {0, 4}.
    for (size_t k = 0; k < flags.size(); ++k)
        if (flags[k] == 1) granted << static_cast<int>(k);
    return granted;
}

QString PrinterTypeLabelId(int type) {
    // Types 0 to 2 give "07070208" to "07070210".
    return CodeLabelId(7070208, type, 0, 2);
}

QString PrinterFontLabelId(int font) {
    return CodeLabelId(7070213, font, 0, 1);
}

const std::array<DisplayLabelRow, 11>& CurrencyDisplayLabels() {
    static const std::array<DisplayLabelRow, 11> rows = {{
        {"15130106", "PriceDollars"},
        {"15130107", "DollarPrice"},
        {"15130108", "PresetDollars"},
        {"15130109", "DollarRemain"},
        {"15130110", "DollarPreset"},
        {"15130119", "EnterPrice"},
        {"15130120", "ClearPrice"},
        {"15130121", "ChangePrice"},
        {"15130122", "PriceCode"},
        {"15130123", "NoPriceEntry"},
        {"15130124", "Price"},
    }};
    return rows;
}

const std::array<DisplayLabelRow, 4>& VolumeDisplayLabels() {
    static const std::array<DisplayLabelRow, 4> rows = {{
        {"15130113", "Gallons"},
        {"15130114", "PresetGallons"},
        {"15130115", "GallonsPreset"},
        {"15130116", "GallonsMinute"},
    }};
    return rows;
}

QString LanguageLabelId(int code) {
    // Code 0 has its own ID, and every other code shares the second one.
    return code == 0 ? QStringLiteral("15130117") : QStringLiteral("15130118");
}

QString ThousandsText(int code) {
    // Any code other than 0, 1 or 2 gives an empty text.
    switch (code) {
        case 0:
            return QStringLiteral(".");
        case 1:
            return QStringLiteral(",");
        case 2:
            return QStringLiteral("NIL");
        default:
            return QString();
    }
}

QString DirectionLabelId(bool direction) {
    return direction ? QStringLiteral("17140127") : QStringLiteral("17140126");
}

QString ProductTypeLabelId(int type, int lastType) {
    // The caller sets the upper end: with lastType 3, types 0 to 3 give "17140128" to "17140131".
    return CodeLabelId(17140128, type, 0, lastType);
}

QString InterlockLabelId(bool enabled, int lockType) {
    // A disabled interlock has one ID whatever its lock type; enabled lock types 0 to 2 give
    // "19130221" to "19130223".
    if (!enabled) return QStringLiteral("19130231");
    return CodeLabelId(19130221, lockType, 0, 2);
}

QString DisplaySourceLabelId(int source) {
    return CodeLabelId(19130229, source, 0, 1);
}

const std::array<CustomFieldRow, 7>& CustomFieldRows() {
    // Built once, on the first call, by a lambda run in place. Row n pairs its four IDs with names
    // numbered from 1, so row 0 gets "CustomField1Enable", "CustomField1" and "CF1".
    static const std::array<CustomFieldRow, 7> rows = [] {
        std::array<CustomFieldRow, 7> r{};
        static const char* const kIds[7][4] = {
            {"30000001", "30000002", "30000004", "30000005"},
            {"30000006", "30000007", "30000008", "30000009"},
            {"30000010", "30000011", "30000012", "30000013"},
            {"30000014", "30000015", "30000016", "30000017"},
            {"30000018", "30000019", "30000020", "30000021"},
            {"30000022", "30000023", "30000024", "30000025"},
            {"30000026", "30000027", "30000028", "30000029"},
        };
        for (int n = 0; n < 7; ++n) {
            r[static_cast<size_t>(n)] = {kIds[n][0],
                                         kIds[n][1],
                                         kIds[n][2],
                                         kIds[n][3],
                                         QStringLiteral("CustomField%1Enable").arg(n + 1),
                                         QStringLiteral("CustomField%1").arg(n + 1),
                                         QStringLiteral("CF%1").arg(n + 1)};
        }
        return r;
    }();
    return rows;
}

QList<quint8> LayoutItems(const QList<quint8>& items, int positions) {
    QList<quint8> listed;
    // Copies at most `positions` items and stops after the first 0, which is kept: {3, 5, 0, 7}
    // with 4 positions gives {3, 5, 0}.
    for (int i = 0; i < positions && i < items.size(); ++i) {
        listed << items[i];
        if (items[i] == 0) break;
    }
    return listed;
}
