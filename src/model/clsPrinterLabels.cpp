/*
 * Holds the 100 printer-label texts and converts each to and from the unit's per-label record. An
 * upload replaces every label and empties those with no reply, and LoadPrinterLabels copies a list
 * in. LoadDefaultPrinterLabels builds a table of default texts from label IDs in the label store
 * and writes it through SetPrinterLabel, which never touches label 0.
 */
#include "model/clsPrinterLabels.h"

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "model/clsLanguageLabels.h"

std::unique_ptr<clsPrinterLabels> gobjPrinterLabels;

QString clsPrinterLabels::GetPrinterLabel(int number) const {
    if (number < 0 || number >= kLabelCount) return QString();
    return m_labels[static_cast<size_t>(number)];
}

void clsPrinterLabels::SetPrinterLabel(int number, const QString& text) {
    // Label 0 is refused here, though it can still be read, downloaded, uploaded and set by
    // LoadPrinterLabels.
    if (number < 1 || number >= kLabelCount) return;
    m_labels[static_cast<size_t>(number)] = text;
}

QByteArray clsPrinterLabels::FormatDownloadString(int number) const {
    if (number < 0 || number >= kLabelCount) return QByteArray();
    QByteArray record;
    record.append(static_cast<char>(number));
    record.append(StringToAnsi(m_labels[static_cast<size_t>(number)]));
    record.append('\0');
    return record;
}

void clsPrinterLabels::StoreUploadString(const UploadStrings& upload) {
    for (int n = 0; n < kLabelCount; ++n) {
        // A missing element becomes an empty reply, so its label is cleared rather than kept.
        const QByteArray reply = n < upload.size() ? upload.at(n) : QByteArray();
        // Skips the number byte, stops at the first NUL and keeps at most 24 bytes; the comparison
        // is on these raw bytes, before conversion.
        const QByteArray text = TextBeforeNul(reply.mid(1)).left(kTextWidth);
        if (text == "UNUSED" || text == "INUTILISE")
            m_labels[static_cast<size_t>(n)].clear();
        else
            m_labels[static_cast<size_t>(n)] = AnsiToString(text);
    }
}

void clsPrinterLabels::LoadPrinterLabels(const QStringList& labels) {
    const int count = qMin(static_cast<int>(labels.size()), kLabelCount);
    for (int n = 0; n < count; ++n) m_labels[static_cast<size_t>(n)] = labels.at(n);
}

namespace {

// The default text of each label 1 to 99 that the defaults fill: a label ID, a label ID with a
// digit after it, or a fixed text (empty IDs stand for labels the defaults empty).
struct DefaultText {
    int number;
    QString labelId;
    QString suffix;
    QString fixed;
};

// Builds the list in label order: labels 1 to 36 take one ID each, 37 to 42 share one ID, 43 to 64
// take one each, and 65 to 70 share one ID with a space and a digit after it, so label 67 reads
// that text plus " 3". Labels 84 to 90 are never listed and keep their texts.
QList<DefaultText> DefaultTexts(bool french) {
    QList<DefaultText> texts;
    // IDs are written as eight zero-padded digits: 3080219 becomes "03080219".
    const auto id = [](int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); };
    int label = 1;
    for (int i = 22160113; i <= 22160148; ++i) texts.append({label++, id(i), {}, {}});
    for (; label <= 42; ++label) texts.append({label, id(22160149), {}, {}});
    for (int i = 22160150; i <= 22160171; ++i) texts.append({label++, id(i), {}, {}});
    for (int digit = 1; digit <= 6; ++digit)
        texts.append({label++, id(22160172), QLatin1Char(' ') + QString::number(digit), {}});
    texts.append({71, id(22160173), {}, {}});
    texts.append({72, id(22160174), {}, {}});
    // Entries with neither an ID nor a fixed text empty their label.
    texts.append({73, {}, {}, {}});
    texts.append({74, {}, {}, {}});
    texts.append({75, id(22160175), {}, {}});
    texts.append({76, id(22160176), {}, {}});
    texts.append({77, {}, {}, {}});
    texts.append({78, {}, {}, {}});
    texts.append({79, {}, {}, french ? QString(QChar(213)) : QStringLiteral("$")});
    for (int i = 22160178, n = 80; i <= 22160181; ++i, ++n) texts.append({n, id(i), {}, {}});
    const int customIds[7] = {30000004, 30000008, 30000012, 30000016, 30000020, 30000024, 30000028};
    for (int k = 0; k < 7; ++k) texts.append({91 + k, id(customIds[k]), {}, {}});
    texts.append({98, id(3080219), {}, {}});
    texts.append({99, id(30000030), {}, {}});
    return texts;
}

}  // namespace

bool LoadDefaultPrinterLabels() {
    if (!gobjPrinterLabels) return false;
    // Only language value 1 selects the French text of label 79.
    const bool french = gobjLanguageLabels && gobjLanguageLabels->GetLanguage() == 1;
    const QList<DefaultText> texts = DefaultTexts(french);
    // Every ID is checked before any label changes, so a language file without one of them
    // leaves the whole table as it was.
    const clsAllLabels* store = GetAllLabelsObject();
    for (const DefaultText& text : texts) {
        if (text.labelId.isEmpty() || store->Contains(text.labelId)) continue;
        WriteLogLine(kMainLog,
                     QStringLiteral("Label ID not in the language file: ") + text.labelId);
        MessageBoxes().Show(QStringLiteral("The language file holds no text for label ID ") +
                                text.labelId +
                                QStringLiteral(". The printer labels were not changed."),
                            MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    clsPrinterLabels& labels = *gobjPrinterLabels;
    for (const DefaultText& text : texts) {
        // An ID entry takes the store's text plus its suffix; an entry without an ID takes its
        // fixed text, which may be empty.
        labels.SetPrinterLabel(text.number, text.labelId.isEmpty()
                                                ? text.fixed
                                                : store->Text(text.labelId) + text.suffix);
    }
    return true;
}
