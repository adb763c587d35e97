#include "model/clsPrinterLabels.h"

#include "core/DeviceString.h"
#include "core/clsAllLabels.h"
#include "model/clsLanguageLabels.h"

std::unique_ptr<clsPrinterLabels> gobjPrinterLabels;

QString clsPrinterLabels::GetPrinterLabel(int number) const {
    if (number < 0 || number >= kLabelCount) return QString();
    return m_labels[static_cast<size_t>(number)];
}

void clsPrinterLabels::SetPrinterLabel(int number, const QString& text) {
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
        const QByteArray reply = n < upload.size() ? upload.at(n) : QByteArray();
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

bool LoadDefaultPrinterLabels() {
    if (!gobjPrinterLabels) return false;
    const auto id = [](int number) { return QString::number(number); };
    const int customIds[7] = {30000004, 30000008, 30000012, 30000016, 30000020, 30000024, 30000028};
    QStringList ids;
    for (int i = 22160113; i <= 22160181; ++i)
        if (i != 22160177) ids << id(i);
    for (int customId : customIds) ids << id(customId);
    ids << QStringLiteral("03080219") << QStringLiteral("30000030");
    // All texts or none: a language file without one of them leaves every label as it was.
    const clsAllLabels* store = GetAllLabelsObject();
    for (const QString& labelId : ids) {
        if (!store->HasLabel(labelId)) {
            store->Text(labelId);  // logs the missing ID
            return false;
        }
    }
    clsPrinterLabels& labels = *gobjPrinterLabels;
    int label = 1;
    for (int i = 22160113; i <= 22160148; ++i) labels.SetPrinterLabel(label++, GetLabelText(id(i)));
    const QString shared = GetLabelText(QStringLiteral("22160149"));
    for (; label <= 42; ++label) labels.SetPrinterLabel(label, shared);
    for (int i = 22160150; i <= 22160171; ++i) labels.SetPrinterLabel(label++, GetLabelText(id(i)));
    const QString numbered = GetLabelText(QStringLiteral("22160172"));
    for (int digit = 1; digit <= 6; ++digit)
        labels.SetPrinterLabel(label++, numbered + QLatin1Char(' ') + QString::number(digit));
    labels.SetPrinterLabel(71, GetLabelText(QStringLiteral("22160173")));
    labels.SetPrinterLabel(72, GetLabelText(QStringLiteral("22160174")));
    labels.SetPrinterLabel(73, QString());
    labels.SetPrinterLabel(74, QString());
    labels.SetPrinterLabel(75, GetLabelText(QStringLiteral("22160175")));
    labels.SetPrinterLabel(76, GetLabelText(QStringLiteral("22160176")));
    labels.SetPrinterLabel(77, QString());
    labels.SetPrinterLabel(78, QString());
    const bool french = gobjLanguageLabels && gobjLanguageLabels->GetLanguage() == 1;
    labels.SetPrinterLabel(79, french ? QString(QChar(213)) : QStringLiteral("$"));
    for (int i = 22160178, n = 80; i <= 22160181; ++i, ++n)
        labels.SetPrinterLabel(n, GetLabelText(id(i)));
    for (int k = 0; k < 7; ++k) labels.SetPrinterLabel(91 + k, GetLabelText(id(customIds[k])));
    labels.SetPrinterLabel(98, GetLabelText(QStringLiteral("03080219")));
    labels.SetPrinterLabel(99, GetLabelText(QStringLiteral("30000030")));
    return true;
}
