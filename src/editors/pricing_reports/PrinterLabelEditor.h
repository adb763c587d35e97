#pragma once
// The rules of the printer label editor, without widgets: which labels are offered (1 to 99 for
// a supported firmware family, else 1 to 83), each row's usage text and protection, the working
// texts and change marks, the edit row, the edit box's entry rules, and what OK stores.

#include <QString>
#include <QValidator>
#include <array>

#include "core/EntryState.h"

class PrinterLabelEditor {
  public:
    static constexpr int kMaxLabel = 99;
    static constexpr int kTextWidth = 24;

    struct Row {
        QString text;   // column 1: the working text, or "{blank}"
        QString usage;  // column 2
        bool protectedRow = false;
    };
    enum class OpenResult {
        Opened,            // the box takes the row's text and the focus
        RefusedReserved,   // 22240102 shown (labels 91 to 97)
        RefusedProtected,  // 22240103 shown
        Nothing,           // the Enter key on label 82
    };

    // familyId: the link's current firmware family ("F0A", "---", "").
    void Load(const QString& familyId);
    int LastLabel() const { return m_last; }  // N: 99 or 83
    const Row& RowOf(int label) const { return m_rows[label]; }
    QString WorkingText(int label) const { return m_texts[label]; }
    bool ChangeMark(int label) const { return m_marks[label]; }
    bool Changed() const { return m_changed; }
    int EditRow() const { return m_editRow; }
    QString EditText() const { return m_editText; }
    bool EditEnabled() const { return m_editEnabled; }

    // The one test of protection, on every path that opens a row.
    bool IsProtected(int label) const;
    // Double-click or the Enter key on a row.
    OpenResult OpenRow(int label, bool byEnterKey);
    // The Enter button with the box's text. False, with nothing changed, when no row is open
    // for editing: the box keeps its text.
    bool Enter(const QString& boxText);
    // Stores the marked labels after the C and C login; answers whether the editor closes.
    bool Ok();

  private:
    void Classify(int label);

    int m_last = 83;
    std::array<Row, kMaxLabel + 1> m_rows{};
    std::array<QString, kMaxLabel + 1> m_texts{};
    std::array<bool, kMaxLabel + 1> m_marks{};
    bool m_changed = false;
    int m_editRow = 0;
    QString m_editText = QStringLiteral(" ");
    EntryState m_editBox;  // the edit box: the row's text as it was opened
    bool m_editEnabled = true;
};

// The edit box's rules for typed and pasted text alike: capitals, no code 128 or above, none of
// ( ! ) , . : ; @ [ ] { | } ~, at most 24 characters.
class PrinterLabelValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    // The text as the rules make it: letters raised, refused characters dropped.
    static QString Filter(const QString& input);
};
