#pragma once
// The unit's display language and its fifteen device display labels. The unit addresses label i
// (0 to 14) by bit i + 1 of a 16-bit mask; bit 0 of the same mask carries the language
// (set = French). Texts are held as given; the unit's field takes 24 characters.

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

class clsLanguageLabels {
  public:
    static constexpr int kLabelCount = 15;
    static constexpr int kTextWidth = 24;

    // The collection key of label index i (0 to 14), or an empty text outside that range.
    static QString LabelKey(int index);
    // The mask value of label index i (bit i + 1), or 0 outside 0 to 14.
    static quint16 LabelMask(int index);

    qint16 GetLanguage() const { return m_language; }
    void SetLanguage(qint16 language) { m_language = language; }

    // The fifteen texts in label-index order.
    KeyedCollection GetLanguageLabels() const;
    // Stores the fifteen texts. False, with nothing stored, when a key is missing.
    bool SetLanguageLabels(const KeyedCollection& labels);

    // Element 0: one read reply, [mask low][mask high][24 text bytes].
    void StoreUploadString(const UploadStrings& upload);
    // The download record of label index i: [mask low][mask high][text][NUL]; empty outside
    // 0 to 14.
    QByteArray FormatDownloadString(quint8 index) const;

    // The text of one label index (empty outside 0 to 14).
    QString LabelText(int index) const;

  private:
    qint16 m_language = 0;
    std::array<QString, kLabelCount> m_texts;
};

extern std::unique_ptr<clsLanguageLabels> gobjLanguageLabels;
