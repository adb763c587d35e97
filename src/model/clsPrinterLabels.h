#pragma once
// The printer labels: the numbered texts (0 to 99) that the unit prints as captions on its
// delivery tickets and shift reports. Numbers 1 to 83 and 91 to 99 are edited and downloaded;
// 0 is only read from the unit and kept; 84 to 90 are not used by the unit.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "model/SettingsArea.h"

class clsPrinterLabels {
  public:
    static constexpr int kLabelCount = 100;
    static constexpr int kTextWidth = 24;

    // The text of label n; an empty text for a number outside 0 to 99.
    QString GetPrinterLabel(int number) const;
    // Stores the text of label 1 to 99; number 0 and numbers above 99 are ignored.
    void SetPrinterLabel(int number, const QString& text);
    // [number][text][NUL]; empty for a number outside 0 to 99.
    QByteArray FormatDownloadString(int number) const;
    // Element n is the reply for label n ([number][25 text bytes]) or empty when label n was
    // not read; every label 0 to 99 is replaced. "UNUSED" and "INUTILISE" read as empty texts.
    void StoreUploadString(const UploadStrings& upload);
    // Label n takes element n unchanged, for every element 0 to 99 of the list (label 0
    // included); elements beyond 99 are ignored.
    void LoadPrinterLabels(const QStringList& labels);

  private:
    std::array<QString, kLabelCount> m_labels;
};

extern std::unique_ptr<clsPrinterLabels> gobjPrinterLabels;

// Fills labels 1 to 83 and 91 to 99 of gobjPrinterLabels with the default texts of the language
// the label store is loaded in; label 79 (the currency sign) follows the unit's display language.
// Every label ID is checked first: when the store lacks one, no label changes, the missing ID is
// shown and logged, and the answer is False.
bool LoadDefaultPrinterLabels();
