/*
 * Keeps the relay's slow-flow and advance-stop set points. It moves them between a keyed
 * collection, the 8-byte download payload, the unit's reply and the command log, always in the
 * same order, slow flow first.
 */
#include "model/clsRelay.h"

#include "model/ItemConversion.h"

std::unique_ptr<clsRelay> gobjRelay;

bool clsRelay::SetRelayValues(const KeyedCollection& colRelayValues) {
    float slowFlow = 0.0f;
    float advanceStop = 0.0f;
    // Both keys are read into locals first, so a missing or unconvertible second key still leaves
    // the stored pair untouched.
    if (!ReadSingle(colRelayValues, QStringLiteral("SlowFlow"), &slowFlow) ||
        !ReadSingle(colRelayValues, QStringLiteral("AdvanceStop"), &advanceStop))
        return false;
    m_slowFlow = slowFlow;
    m_advanceStop = advanceStop;
    return true;
}

KeyedCollection clsRelay::GetRelayValues() const {
    KeyedCollection collection;
    collection.Add(QStringLiteral("SlowFlow"), SingleItem(m_slowFlow));
    collection.Add(QStringLiteral("AdvanceStop"), SingleItem(m_advanceStop));
    return collection;
}

QByteArray clsRelay::FormatDownloadString() const {
    return SingleToBytes(m_slowFlow) + SingleToBytes(m_advanceStop);
}

bool clsRelay::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty() || strUpload[0].size() < kRecordLength) return false;
    m_slowFlow = BytesToSingle(strUpload[0], 1);
    m_advanceStop = BytesToSingle(strUpload[0], 5);
    return true;
}

QString clsRelay::LogFormatDownloadString() const {
    return JoinLogItems({LogSingle(m_slowFlow), LogSingle(m_advanceStop)});
}
