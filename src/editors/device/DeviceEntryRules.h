#pragma once
// The rules of the sheet's 21 number boxes, without widgets: which keys a box takes, what it
// shows when it receives the focus, and the test it runs when it loses the focus. The window
// hands every focus and key event of the boxes here and carries out the verdict.
//
// The boxes: 15 preset boxes (tab 2, tested against the unit's display patterns), the two relay
// boxes (tab 3, 0 to 9999.99 cut to two decimals), the three delay boxes (tab 5, whole seconds
// 10 to 999) and the advance distance (tab 1, 0 to 127). Typed texts carry the unit's decimal
// symbol (gstrDecimalSymbol); the working values keep "." (see DeviceSheet.h).

#include <QChar>
#include <QString>
#include <optional>

#include "editors/device/DeviceSheet.h"

enum class DeviceBoxKind { None, Preset, Relay, Delay, Advance };

// The kind of a box by its object name.
DeviceBoxKind DeviceBoxKindOf(const QString& box);
// The index of a preset box (PresetBox), or -1.
int PresetBoxIndex(const QString& box);

// The typing limit of a box (8 in the decimal boxes, 3 in the others); -1 for no number box.
// It holds for typing and pasting only: a text the sheet puts into a box is shown whole.
int DeviceTypingLimit(const QString& box);

// Where the focus goes after a passed test, in addition to the move that ended the box's focus.
enum class FocusRoute { None, TabStrip, OK };

struct LostFocusVerdict {
    bool tested = false;  // False: the test did not run (skip mark, Cancel pressed)
    // The box left as it showed when it received the focus: it passes untested and shows again
    // what it showed before the focus came.
    bool untouched = false;
    QString message;              // the message to show first; empty for none
    int tab = -1;                 // the tab to show, -1 for none
    bool refocus = false;         // the box takes the focus back
    std::optional<QString> text;  // the box's new text, when it changes
    FocusRoute route = FocusRoute::None;
};

// The text of a "." number with the unit's decimal symbol, and back.
QString ToUnitText(const QString& pointText);
QString ToPointText(const QString& unitText);

class DeviceEntryRules {
  public:
    explicit DeviceEntryRules(clsDeviceSpecificsSheet& sheet) : m_sheet(sheet) {}

    // True when the typed character may enter the box whose whole text is `text`. Backspace
    // always passes.
    bool AcceptKey(const QString& box, QChar key, const QString& text) const;

    // The text a box shows when it receives the focus; nullopt when it keeps its text (the
    // delay and advance boxes). `current` is the box's text as the focus arrives; the text the
    // box then shows is its focus text.
    std::optional<QString> GotFocus(const QString& box,
                                    const std::optional<QString>& current = std::nullopt);

    // The test of a box losing the focus with `text` in it. `tabWithoutShift` and `shiftDown`
    // describe the move; `currencyTicked` is chkCurrEnable's tick.
    //
    // A box nobody changed passes untested: its text is still its focus text, or it is the value
    // the box was loaded with. A box holding a text the sheet refused is tested again; an
    // emptied delay or advance box that is still empty shows its refusal's message again. A
    // failed test records the refusal in the sheet, a passed one clears it.
    //
    // A press on Cancel switches the tests on leaving off; `forOk`, OK's own test of a box, runs
    // all the same, so an edit the box shows is stored or refused.
    LostFocusVerdict LostFocus(const QString& box, const QString& text, bool tabWithoutShift,
                               bool shiftDown, bool currencyTicked, bool forOk = false);
    // True when OK tests the box: it holds a text edited since its last test, or one the sheet
    // refused.
    bool EditedSinceTest(const QString& box, const QString& text) const;

    // The upper bound of the relay boxes as a range message shows it (the PC's decimal symbol).
    static QString RelayUpperBoundText();
    static constexpr float kRelayMaximum = 9999.99f;

  private:
    enum class Touch { Edited, Unedited, Loaded };
    Touch TouchOf(const QString& box, const QString& text) const;
    // Records or clears the refusal of a tested box.
    void NoteVerdict(const QString& box, const QString& text, const LostFocusVerdict& verdict,
                     bool refused);
    LostFocusVerdict PresetLostFocus(int box, const QString& text, bool tabWithoutShift,
                                     bool currencyTicked);
    LostFocusVerdict RelayLostFocus(const QString& box, const QString& text, bool tabWithoutShift,
                                    bool shiftDown);
    LostFocusVerdict WholeNumberLostFocus(const QString& box, const QString& text,
                                          bool tabWithoutShift, bool shiftDown);

    // True while a press on Cancel keeps the tests on leaving off (never for OK's tests).
    bool TestsOff() const { return m_sheet.blnCancelPressed && !m_forOk; }

    clsDeviceSpecificsSheet& m_sheet;
    bool m_forOk = false;
};

// A relay text (unit symbol) as a number in range: nullopt when it is empty, not a number, or
// outside 0 to 9999.99.
std::optional<float> RelayValue(const QString& unitText);
// A whole number typed into a delay or advance box: nullopt when the text is not digits only.
std::optional<int> WholeNumber(const QString& text);
