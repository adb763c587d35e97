#include "core/ValueTexts.h"

#include "core/clsAllLabels.h"
#include "core/modLog.h"

LabelLookup StoreLabelLookup() {
    return [](const QStringList& ids) { return GetAllLabelsObject()->GetLanguageString(ids); };
}

LabelSet::LabelSet(const LabelLookup& lookup, const QStringList& ids) : m_ids(ids) {
    const KeyedCollection texts = lookup ? lookup(ids) : KeyedCollection();
    m_texts.reserve(ids.size());
    for (const QString& id : ids) {
        m_index.insert(id, static_cast<int>(m_texts.size()));
        const QVariant item = texts.Item(id);
        m_texts.append(item.isValid() ? item.toString() : id);
    }
}

QString LabelSet::Text(const QString& id) const {
    const auto found = m_index.constFind(id);
    if (found != m_index.constEnd()) return m_texts.at(found.value());
    WriteLogLine(kMainLog, QStringLiteral("Label ID not in the fetched label set: ") + id);
    return id;
}

QString LabelSet::At(int position) const {
    if (position >= 1 && position <= Count()) return m_texts.at(position - 1);
    WriteLogLine(kMainLog,
                 QStringLiteral("Label position not in the fetched label set: %1").arg(position));
    return QString::number(position);
}

QString LabelIdText(int id) {
    return QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'));
}

QStringList LabelIdRange(int first, int last) {
    QStringList ids;
    for (int id = first; id <= last; ++id) ids.append(LabelIdText(id));
    return ids;
}

QString CodeLabelId(int baseId, int code, int first, int last) {
    if (code < first || code > last) return QString();
    return LabelIdText(baseId + code);
}

QString CodeLabelText(const LabelSet& labels, int baseId, int code, int first, int last) {
    const QString id = CodeLabelId(baseId, code, first, last);
    return id.isEmpty() ? QString::number(code) : labels.Text(id);
}

namespace {
QString EightsMask(int digits, int decimals) {
    QString mask(digits - decimals, QLatin1Char('8'));
    if (decimals > 0) mask += QLatin1Char('.') + QString(decimals, QLatin1Char('8'));
    return mask;
}
}  // namespace

QString ResolutionMask(int decimals) {
    if (decimals < 0 || decimals > 5) return QString();
    return EightsMask(6, decimals);
}

QString TotalizerMask(int decimals) {
    if (decimals < 0 || decimals > 2) return QString();
    return EightsMask(8, decimals);
}

QString MenuCaptionText(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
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
